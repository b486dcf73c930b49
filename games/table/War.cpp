// War's rules: the play of the top card, the battle and the war decided when the table is idle,
// the war limit, the draw of a game whose piles can only come round again, and the computer, which
// plays as a click on its own pile would.
#include "games/table/War.h"

#include <cstdio>
#include <cstring>
#include <typeinfo>

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/PlayerPanel.h"
#include "cardgame/PlayerPanelWidget.h"
#include "cardgame/RecordSupport.h"
#include "core/JSONValue.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "core/ReflectionManager.h"
#include "core/TextManager.h"
#include "games/table/WarResultsPopup.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/LabelWidget.h"

namespace Corvale
{
// The single War object; ResultsShow hands it to the results popup as that popup's game.
War War::instance;

// ---- The player ----

void WarPlayer::Clear()
{
   // The base resets what every player holds, and warsWon is zeroed here too, since the reflection
   // record names Clear as the init method.
   Player::Clear();
   warsWon = 0;
}

void WarPlayer::ReflectionRegister()
{
   // Registers WarPlayer under its type name with Player as its base, so that warsWon is saved and
   // loaded with the game; a null record registers nothing.
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<WarPlayer>>("Corvale::WarPlayer");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(Player).name());
   record->initMethod = &WarPlayer::Clear;
   record->FieldAdd(&WarPlayer::warsWon, "warsWon");
   ReflectionManager::TypeRegister(record);
}

// ---- The rules on the piles alone ----

i32 WarBattleWinnerGet(i32 rank0, i32 rank1, bool peace)
{
   // The ace is ranked as RANK_ACE_HIGH, so that it counts above the king and not below the two.
   const i32 high0 = rank0 == RANK_ACE ? RANK_ACE_HIGH : rank0;
   const i32 high1 = rank1 == RANK_ACE ? RANK_ACE_HIGH : rank1;
   // Equal ranks start a war. Otherwise, e.g. a 5 against a 9: normally (5 > 9) is false, so seat
   // 1 wins; in peace false != true picks seat 0, the lower card.
   if (high0 == high1)
   {
      return -1;
   }
   // In peace the lower card wins, but the ace stays the highest card, so it always loses.
   return (high0 > high1) != peace ? 0 : 1;
}

namespace
{
// A pile of ranks, the bottom first.
struct WarRankPile
{
   // ranks holds the bottom card at index 0; count points at the caller's count, so every take and
   // put changes WarPosition::counts directly.
   u8* ranks;
   i32* count;

   // The top card is the last one, so taking it only shortens the count; callers take only from
   // piles they have checked hold a card.
   u8 TopTake() { return ranks[--*count]; }
   // The bottom card sits at index 0, so the rest shift down one place; this is how the table
   // takes a war's hidden cards, from cards[0] up.
   u8 BottomTake()
   {
      const u8 rank = ranks[0];
      std::memmove(ranks, ranks + 1, static_cast<size_t>(*count - 1));
      --*count;
      return rank;
   }
   // Shifts the whole pile up one place to free index 0 for the new bottom card.
   void BottomPut(u8 rank)
   {
      std::memmove(ranks + 1, ranks, static_cast<size_t>(*count));
      ranks[0] = rank;
      ++*count;
   }
};
} // namespace

bool WarPosition::operator==(const WarPosition& other) const
{
   // Counts must match and, when the war limit is in play, so must the wars won; without it the
   // wars are ignored, so positions differing only in them still count as a repeat.
   if (counts[0] != other.counts[0] || counts[1] != other.counts[1] || warsCounted != other.warsCounted ||
       (warsCounted && (wars[0] != other.wars[0] || wars[1] != other.wars[1])))
   {
      return false;
   }
   // Only the first counts[s] ranks of each pile are compared; the rest of each buffer may hold
   // old values.
   return std::memcmp(ranks[0], other.ranks[0], static_cast<size_t>(counts[0])) == 0 &&
          std::memcmp(ranks[1], other.ranks[1], static_cast<size_t>(counts[1])) == 0;
}

i32 WarPosition::WinnerSeatGet(i32 warLimit) const
{
   // Seat 0 loses on an empty pile or when seat 1 reaches the limit, and this is tested first, so
   // when both seats meet an end, seat 1 is named; a warLimit of 0 turns the war test off.
   if (counts[0] == 0 || (warLimit > 0 && wars[1] >= warLimit))
   {
      return 1;
   }
   if (counts[1] == 0 || (warLimit > 0 && wars[0] >= warLimit))
   {
      return 0;
   }
   return -1;
}

void WarPosition::RoundPlay(bool peace, i32 warCards)
{
   // draw[s] works on this position's own buffers, so the round changes the position in place.
   WarRankPile draw[2] = {{ranks[0], &counts[0]}, {ranks[1], &counts[1]}};
   // trick[s] holds what seat s has laid down this round, first card first.
   u8 trick[2][52];
   i32 trickCounts[2] = {0, 0};
   // A game that has already ended by cards plays no round.
   if (counts[0] == 0 || counts[1] == 0)
   {
      return;
   }
   // Each seat turns up its top card.
   for (i32 s = 0; s < 2; ++s)
   {
      trick[s][trickCounts[s]++] = draw[s].TopTake();
   }
   bool inWar = false;
   for (;;)
   {
      // The last card of each trick is the face-up one that decides this battle.
      const i32 winner =
          WarBattleWinnerGet(trick[0][trickCounts[0] - 1], trick[1][trickCounts[1] - 1], peace);
      if (winner >= 0)
      {
         // Player 0's cards, then player 1's, each from the bottom of the trick, go one by one
         // under the winner's pile.
         for (i32 s = 0; s < 2; ++s)
         {
            for (i32 i = 0; i < trickCounts[s]; ++i)
            {
               draw[winner].BottomPut(trick[s][i]);
            }
         }
         // Only a battle won after a tie counts as a war, and it is counted only when the wars can
         // end the game.
         if (inWar && warsCounted)
         {
            wars[winner]++;
         }
         return;
      }
      // A tie: these counts are what is left after the face-up cards were taken.
      const i32 d0 = counts[0];
      const i32 d1 = counts[1];
      if (d0 == 0 || d1 == 0)
      {
         // Each trick goes home under its own pile, its top card last.
         for (i32 s = 0; s < 2; ++s)
         {
            for (i32 i = trickCounts[s] - 1; i >= 0; --i)
            {
               draw[s].BottomPut(trick[s][i]);
            }
         }
         return;
      }
      // From here on, whichever seat wins has won a war.
      inWar = true;
      if (d0 == 1 || d1 == 1)
      {
         // The bottom cards, face up, decide it.
         for (i32 s = 0; s < 2; ++s)
         {
            trick[s][trickCounts[s]++] = draw[s].BottomTake();
         }
         continue;
      }
      // Each seat lays down up to warCards hidden cards but keeps one for its next face-up card:
      // warCards 3 with piles of 2 and 10 gives n = min(3, 1, 9) = 1.
      i32 n = warCards;
      n = n < d0 - 1 ? n : d0 - 1;
      n = n < d1 - 1 ? n : d1 - 1;
      for (i32 i = 0; i < n; ++i)
      {
         for (i32 s = 0; s < 2; ++s)
         {
            trick[s][trickCounts[s]++] = draw[s].BottomTake();
         }
      }
      // Each seat then turns up its top card and the loop decides again, so a further tie leads
      // into another war.
      for (i32 s = 0; s < 2; ++s)
      {
         trick[s][trickCounts[s]++] = draw[s].TopTake();
      }
   }
}

i32 WarPosition::LoopRoundsGet(bool peace, i32 warCards, i32 warLimit, i32 roundsMax) const
{
   // Brent's search for a repeat: the tortoise waits at powers of two while the hare runs on.
   if (WinnerSeatGet(warLimit) >= 0)
   {
      return -1;
   }
   // The hare starts one round ahead; period counts the hare's rounds since the tortoise last
   // jumped to it, and power is the length of the current stretch.
   WarPosition tortoise = *this;
   WarPosition hare = *this;
   hare.RoundPlay(peace, warCards);
   i32 power = 1;
   i32 period = 1;
   for (i32 rounds = 1; hare != tortoise; ++rounds)
   {
      // A position the game ends in answers -1, since the game stops there, and roundsMax bounds
      // the search.
      if (hare.WinnerSeatGet(warLimit) >= 0 || rounds >= roundsMax)
      {
         return -1;
      }
      // After power rounds without a meeting, the tortoise jumps to the hare and the stretch
      // doubles: 1, 2, 4, 8. When the two meet, period is the loop's length.
      if (power == period)
      {
         tortoise = hare;
         power *= 2;
         period = 0;
      }
      hare.RoundPlay(peace, warCards);
      period++;
   }
   // The first position of the loop: a second walker starts one period ahead.
   tortoise = *this;
   hare = *this;
   for (i32 i = 0; i < period; ++i)
   {
      hare.RoundPlay(peace, warCards);
   }
   i32 lead = 0;
   // Both step together until they meet at the loop's first position; lead counts the rounds to
   // it. For P0, P1, P2, P1 again: period 2, they meet at P1 after 1 round, so 1 is returned.
   while (tortoise != hare)
   {
      tortoise.RoundPlay(peace, warCards);
      hare.RoundPlay(peace, warCards);
      lead++;
   }
   return lead;
}

// ---- Identity, set-up and texts ----

void War::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<War>>("Corvale::War");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(NonSolitaireFrontendBasedCardGame).name());
   // inWar is saved, so that a loaded game resumes a war that was under way.
   record->FieldAdd(&War::inWar, "inWar");
   ReflectionManager::TypeRegister(record);
}

Player* War::PlayerCreate()
{
   // Players made here are WarPlayers, which every dynamic_cast to WarPlayer in this file relies
   // on.
   return MemoryNew<WarPlayer>(HEAP_DEFAULT);
}

void War::Init()
{
   nextCardPileID = 0;
   CardGame::Init();
   // A missing or non-numeric DelayShowCards leaves delayShowCards at its previous value.
   const JSONValue* value = constants ? constants->ItemGet("DelayShowCards") : nullptr;
   if (value && (value->TypeGet() == JSONValue::TYPE_NUMBER || value->TypeGet() == JSONValue::TYPE_BOOL))
   {
      delayShowCards = ConstIntGet(constants, "DelayShowCards");
   }
   // Init ends by dealing a new game.
   GameNew();
}

CardPile* War::DrawPileGet(i32 seat)
{
   return CardPileGet(CARD_PILE_TYPE_DRAW, seat, -1);
}

CardPile* War::TrickPileGet(i32 seat)
{
   return CardPileGet(CARD_PILE_TYPE_TRICK, seat, -1);
}

i32 War::WarsWonGet(i32 seat)
{
   // A seat with no player, or with one that is not a WarPlayer, has won no wars.
   const WarPlayer* player = dynamic_cast<WarPlayer*>(PlayerByIndexGet(seat));
   return player ? player->warsWon : 0;
}

i32 War::WarCardsGet()
{
   // RoundPlay and Refresh both take their war size from here, so the forecast and the table bury
   // the same number of cards.
   return SettingBoolGet("WarPeace") ? 5 : 3;
}

i32 War::WarLimitGet()
{
   // An unset or unknown condition gives 0, which means no war limit.
   const char* condition = SettingStringGet("GameEndCondition");
   if (!condition)
   {
      return 0;
   }
   static const struct
   {
      const char* value;
      i32 limit;
   } limits[] = {{"3Wars", 3}, {"6Wars", 6}, {"9Wars", 9}};
   for (const auto& entry : limits)
   {
      if (std::strcmp(condition, entry.value) == 0)
      {
         return entry.limit;
      }
   }
   return 0;
}

i32 War::BattleWinnerGet(i32 rank0, i32 rank1)
{
   // The peace setting is read on each call, so a change takes effect from the next battle.
   return WarBattleWinnerGet(rank0, rank1, SettingBoolGet("WarPeace"));
}

i32 War::WinnerSeatGet()
{
   // Mirrors WarPosition::WinnerSeatGet on the live piles: seat 0's loss is tested first, so when
   // both seats meet an end, seat 1 is named; a missing pile never counts as empty.
   const CardPile* draw0 = DrawPileGet(0);
   const CardPile* draw1 = DrawPileGet(1);
   const i32 limit = WarLimitGet();
   if ((draw0 && draw0->cards.count == 0) || (limit > 0 && WarsWonGet(1) >= limit))
   {
      return 1;
   }
   if ((draw1 && draw1->cards.count == 0) || (limit > 0 && WarsWonGet(0) >= limit))
   {
      return 0;
   }
   return -1;
}

void War::TextsRefresh()
{
   CardGame::TextsRefresh();
   const char* label = textManager.TextGet("WarsLabelShort");
   for (i32 i = 0; i < playerPanels.count; ++i)
   {
      PlayerPanelWidget* widget = playerPanels[i]->widget;
      const Player* player = PlayerGet(playerPanels[i]->playerID);
      const i32 seat = PlayerIndexGet(player);
      if (!widget || !player || seat < 0)
      {
         continue;
      }
      const CardPile* draw = DrawPileGet(seat);
      char line[128];
      // Lines after the third are left alone.
      for (i32 l = 0; l < widget->textLines.count && l < 3; ++l)
      {
         LabelWidget* text = widget->textLines[l];
         if (!text)
         {
            continue;
         }
         if (l == 0)
         {
            const char* shown = player->DisplayNameGet();
            text->TextSet(shown ? shown : "");
            continue;
         }
         if (l == 1)
         {
            std::snprintf(line, sizeof(line), "%d", draw ? draw->cards.count : 0);
         }
         else
         {
            std::snprintf(line, sizeof(line), "%s: %d", label ? label : "", WarsWonGet(seat));
         }
         text->TextSet(line);
      }
   }
}

// ---- A game ----

void War::GameNew()
{
   // Card IDs restart at 0 before the base builds the new game.
   nextCardID = 0;
   NonSolitaireFrontendBasedCardGame::GameNew();
   CardPile* draw0 = DrawPileGet(0);
   CardPile* draw1 = DrawPileGet(1);
   if (draw0 && draw1)
   {
      // One deck goes into seat 0's pile and is shuffled; then up to 26 cards, each taken from
      // index 0 and turned face down, go under seat 1's pile, so a 52-card deck splits 26 and 26.
      draw0->DecksAdd(1);
      CardPileShuffle(draw0);
      for (i32 i = 0; i < 26 && draw0->cards.count > 0; ++i)
      {
         Card* card = draw0->cards[0];
         CardFaceUpSet(card, false, false);
         CardAddToBottom(draw1, card);
      }
   }
   else
   {
      WarningPrintf("War::GameNew -- the constants lack a draw pile of each player\n");
   }
   // No war is running, and the forecast must search afresh from the new deal.
   inWar = false;
   forecastKnown = false;
   for (i32 i = 0; i < players.count; ++i)
   {
      WarPlayer* player = dynamic_cast<WarPlayer*>(players[i]);
      if (player)
      {
         player->warsWon = 0;
      }
   }
   ActionTurnBeginPost();
   TextsRefresh();
}

void War::TurnBegin()
{
   NonSolitaireFrontendBasedCardGame::TurnBegin();
   TextsRefresh();
}

// ---- Playing ----

Card* War::PlayableCardGet()
{
   // The active seat may play only the top card of its draw pile, and only while the game runs.
   const i32 seat = PlayerIndexGet(PlayerActiveGet());
   CardPile* draw = DrawPileGet(seat);
   const CardPile* trick = TrickPileGet(seat);
   if (!draw || !trick || gameResult != MINIGAME_RESULT_RUNNING)
   {
      return nullptr;
   }
   const Card* top = trick->CardTopGet();
   // A face-up card on top: this player has already played this round.
   if (top && top->faceUp)
   {
      return nullptr;
   }
   return draw->CardTopGet();
}

bool War::CardChooseOnClickCheck(Card* card)
{
   (void)card;
   // Any clicked card is passed on; CardChoose keeps only the playable one.
   return true;
}

void War::CardChoose(Card* card)
{
   if (!card || card != PlayableCardGet())
   {
      return;
   }
   // Queued to the seat's trick pile after delayCardDeal, with the true flag that Refresh passes
   // for the cards it turns up.
   CardMoveQueue(TrickPileGet(PlayerIndexGet(PlayerActiveGet())), card, static_cast<u32>(delayCardDeal),
                 true);
}

void War::AITurnTake()
{
   // The computer queues a choose command for the card a click on its pile would play, after
   // delayAIAction.
   Card* card = PlayableCardGet();
   if (card)
   {
      CardChooseCommandQueue(card, static_cast<u32>(delayAIAction));
   }
}

void War::Refresh()
{
   // Runs after each move: it decides whose turn it is and, once both face-up cards lie on the
   // table, the battle.
   TextsRefresh();
   CardPile* trick0 = TrickPileGet(0);
   CardPile* trick1 = TrickPileGet(1);
   CardPile* draw0 = DrawPileGet(0);
   CardPile* draw1 = DrawPileGet(1);
   const i32 seat = PlayerIndexGet(PlayerActiveGet());
   CardPile* own = TrickPileGet(seat);
   // The active player's trick is empty until it plays, so nothing is decided yet; EndCheck may
   // still end the game between rounds.
   if (!trick0 || !trick1 || !draw0 || !draw1 || !own || own->cards.count == 0)
   {
      EndCheck();
      return;
   }
   const Card* c0 = trick0->CardTopGet();
   const Card* c1 = trick1->CardTopGet();
   if (!inWar)
   {
      // In a plain battle, a single card on the table means the other player still has to play.
      if (!c0 || !c1)
      {
         ActionPlayerAdvancePost();
         EndCheck();
         return;
      }
   }
   else
   {
      // In a war, the turn passes once the active player has turned up its card; the battle waits
      // until both top cards are face up.
      if (own->CardTopGet()->faceUp)
      {
         ActionPlayerAdvancePost();
      }
      // An empty pile waits for its card as a face-down one does.
      if (!c0 || !c1 || !c0->faceUp || !c1->faceUp)
      {
         return;
      }
   }

   // Both cards stay in view for delayShowCards before any card moves.
   ActionDelayPost(static_cast<u32>(delayShowCards), true);
   const i32 winner = BattleWinnerGet(c0->rank, c1->rank);
   if (winner >= 0)
   {
      // Every card, seat 0's trick first and each trick in order, goes under the winner's pile, as
      // RoundPlay puts them, so the forecast keeps step with the table.
      CardPile* pile = DrawPileGet(winner);
      for (CardPile* trick : {trick0, trick1})
      {
         for (i32 i = 0; i < trick->cards.count; ++i)
         {
            // The war's hidden cards show while the table waits.
            CardFaceUpSet(trick->cards[i], true, true);
            CardMoveToBottomQueue(pile, trick->cards[i], static_cast<u32>(delayCardDeal));
         }
      }
      WarPlayer* player = dynamic_cast<WarPlayer*>(PlayerByIndexGet(winner));
      // A battle decided while inWar is set is a war won.
      if (inWar && player)
      {
         player->warsWon++;
      }
      inWar = false;
      TextsRefresh();
      ActionPlayerAdvancePost();
      EndCheck();
      return;
   }

   // A tie: the war is fought with the cards left in the draw piles.
   const i32 d0 = draw0->cards.count;
   const i32 d1 = draw1->cards.count;
   const u32 delay = static_cast<u32>(delayCardDeal);
   if (d0 == 0 || d1 == 0)
   {
      // No card to fight the war with: the cards go home and the war is off.
      for (i32 s = 0; s < 2; ++s)
      {
         CardPile* trick = TrickPileGet(s);
         for (i32 i = trick->cards.count - 1; i >= 0; --i)
         {
            CardMoveToBottomQueue(DrawPileGet(s), trick->cards[i], delay);
         }
      }
      inWar = false;
      return;
   }
   // With one card left in a pile, each seat's bottom card is turned up at once; n below is then
   // 0.
   if (d0 == 1 || d1 == 1)
   {
      CardMoveQueue(trick0, draw0->cards[0], delay, true);
      CardMoveQueue(trick1, draw1->cards[0], delay, true);
   }
   // Hidden cards come from index 0 up, the bottom of the pile, as BottomTake takes them, and each
   // seat keeps one card to turn up: 3 war cards against piles of 4 and 3 gives n = 2.
   i32 n = WarCardsGet();
   n = n < d0 - 1 ? n : d0 - 1;
   n = n < d1 - 1 ? n : d1 - 1;
   for (i32 i = 0; i < n; ++i)
   {
      CardMoveQueue(trick0, draw0->cards[i], delay, false);
      CardMoveQueue(trick1, draw1->cards[i], delay, false);
   }
   // The war is on, and the next face-up pair decides it.
   inWar = true;
   for (i32 i = 0; i < players.count; ++i)
   {
      CharacterDialogRandomSay(players[i], "WAR_TIME_FOR_WAR", static_cast<u32>(delayDialog), 1.0f);
   }
   ActionPlayerAdvancePost();
}

bool War::PositionGet(WarPosition* position)
{
   for (i32 s = 0; s < 2; ++s)
   {
      const CardPile* draw = DrawPileGet(s);
      const CardPile* trick = TrickPileGet(s);
      // The position is whole only between rounds, with both trick piles empty; more than 52 cards
      // would not fit in ranks.
      if (!draw || !trick || trick->cards.count > 0 || draw->cards.count > 52)
      {
         return false;
      }
      position->counts[s] = draw->cards.count;
      for (i32 i = 0; i < draw->cards.count; ++i)
      {
         // Ranks are stored from index 0, the bottom card, as WarRankPile expects.
         position->ranks[s][i] = static_cast<u8>(draw->cards[i]->rank);
      }
      position->wars[s] = WarsWonGet(s);
   }
   // Without a war limit the wars won change nothing ahead, so they take no part in a repeat.
   position->warsCounted = WarLimitGet() > 0;
   return true;
}

bool War::LoopReachedCheck()
{
   WarPosition position;
   if (!PositionGet(&position))
   {
      return false;
   }
   const bool peace = SettingBoolGet("WarPeace");
   const i32 warCards = WarCardsGet();
   const i32 warLimit = WarLimitGet();
   // A change of the peace or war-limit setting voids the forecast.
   forecastKnown = forecastKnown && peace == forecastPeace && warLimit == forecastWarLimit;
   // When the table has moved on, the old position played one round by the rules must give the new
   // one; the rounds to the loop then drop by one, with -1 and 0 kept as they are. A mismatch, as
   // after a load, searches again.
   if (forecastKnown && position != forecastPosition)
   {
      WarPosition next = forecastPosition;
      next.RoundPlay(peace, warCards);
      forecastKnown = position == next;
      forecastLoopRounds -= forecastLoopRounds > 0 ? 1 : 0;
   }
   if (!forecastKnown)
   {
      // A million rounds is weeks of play; a search that long is given up as a game that ends.
      forecastLoopRounds = position.LoopRoundsGet(peace, warCards, warLimit, 1 << 20);
      forecastKnown = true;
      forecastPeace = peace;
      forecastWarLimit = warLimit;
   }
   forecastPosition = position;
   // 0 means this position already lies on the loop: a forecast of 2 reaches 0 two rounds later.
   return forecastLoopRounds == 0;
}

void War::EndCheck()
{
   const CardPile* trick0 = TrickPileGet(0);
   const CardPile* trick1 = TrickPileGet(1);
   // The end is judged only between rounds, when both tricks have been cleared.
   if ((trick0 && trick0->cards.count > 0) || (trick1 && trick1->cards.count > 0))
   {
      return;
   }
   const i32 winner = WinnerSeatGet();
   // A winner settles the game first; the loop search runs only while nobody has won.
   if (winner < 0 && LoopReachedCheck())
   {
      // The piles will only ever come back round to this: nobody can win, the game is a draw.
      for (i32 i = 0; i < players.count; ++i)
      {
         players[i]->minigameWinner = false;
      }
      WinnerIconsRefresh();
      ActionGameDrawPost();
      return;
   }
   if (winner < 0)
   {
      return;
   }
   for (i32 i = 0; i < players.count; ++i)
   {
      players[i]->minigameWinner = i == winner;
   }
   WinnerIconsRefresh();
   // A win by seat 0 posts the win action, and a win by seat 1 posts the lose action.
   if (winner == 0)
   {
      ActionGameWinPost();
   }
   else
   {
      ActionGameLosePost();
   }
}

void War::ResultsShow()
{
   WarResultsPopup& popup = WarResultsPopup::instance;
   // A results box that is already open is left as it is.
   if (PopupManager::IndexGet(&popup) >= 0)
   {
      return;
   }
   popup.game = this;
   PopupManager::Open(&popup);
   // Set after the open: a closed box forgets its answers.
   popup.onOK = &WarResultsPopup::OnOK;
   popup.onOKUserData = this;
}

void War::ResultsHide()
{
   if (PopupManager::IndexGet(&WarResultsPopup::instance) >= 0)
   {
      PopupManager::Close(&WarResultsPopup::instance);
   }
}
} // namespace Corvale
