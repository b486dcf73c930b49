// Crazy Eights' rules: the deal, drawing and playing with the penalties of Very Crazy Eights, the
// suit named after an eight, the turn's hand-over with skips and reversals, the automatic pass,
// the end of a hand and its scoring, and the computer player, which plays the first card that
// fits and keeps its eights for when nothing else does.
#include "games/table/CrazyEights.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <typeinfo>

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardSort.h"
#include "cardgame/Command.h"
#include "cardgame/Player.h"
#include "cardgame/PlayerPanel.h"
#include "cardgame/PlayerPanelWidget.h"
#include "cardgame/RecordSupport.h"
#include "core/JSONValue.h"
#include "core/Log.h"
#include "core/ReflectionManager.h"
#include "core/TextManager.h"
#include "games/table/CrazyEightsPopups.h"
#include "gui/popup/MessageBoxPopup.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/LabelWidget.h"

namespace Corvale
{
CrazyEights CrazyEights::instance;

namespace
{
constexpr i32 RANK_EIGHT = 8;
constexpr i32 CARDS_DEALT = 5;
constexpr i32 QUEEN_OF_HEARTS_PENALTY = 5;
constexpr i32 TWO_PENALTY = 2;
constexpr i32 DRAW_MANY = 6;
// The hand orders the "CardSorting" option gives the human's hand.
constexpr i32 SORT_SUIT_ASCENDING_ACE_LOW = 6;
constexpr i32 SORT_SUIT_DESCENDING_ACE_LOW = 2;
constexpr i32 SORT_RANK_ASCENDING_ACE_LOW = 7;

bool QueenOfHeartsCheck(const Card* card)
{
   return card && card->rank == RANK_QUEEN && card->suit == SUIT_HEARTS;
}
} // namespace

void CrazyEights::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<CrazyEights>>("Corvale::CrazyEights");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(NonSolitaireFrontendBasedCardGame).name());
   record->FieldAdd(&CrazyEights::choosingSuit, "choosingSuit");
   record->FieldAdd(&CrazyEights::consecutivePassCount, "consecutivePassCount");
   record->FieldAdd(&CrazyEights::lastTurnWasPassed, "lastTurnWasPassed");
   record->FieldAdd(&CrazyEights::cardDiscarded, "cardDiscarded");
   record->FieldAdd(&CrazyEights::cardDrawCount, "cardDrawCount");
   record->FieldAdd(&CrazyEights::playProceedsRight, "playProceedsRight");
   record->FieldAdd(&CrazyEights::skipNextPlayer, "skipNextPlayer");
   record->FieldAdd(&CrazyEights::penaltyDrawCount, "penaltyDrawCount");
   record->FieldAdd(&CrazyEights::nextPlayerPenaltyDrawCount, "nextPlayerPenaltyDrawCount");
   record->FieldAdd(&CrazyEights::respondToTwo, "respondToTwo");
   record->FieldAdd(&CrazyEights::nextPlayerRespondToTwo, "nextPlayerRespondToTwo");
   record->FieldAdd(&CrazyEights::respondToQueenOfHearts, "respondToQueenOfHearts");
   record->FieldAdd(&CrazyEights::nextPlayerRespondToQueenOfHearts, "nextPlayerRespondToQueenOfHearts");
   ReflectionManager::TypeRegister(record);
}

// ---- Identity, options and texts ----

const char* CrazyEights::DisplayNameGet()
{
   return VeryCrazyCheck() ? "VeryCrazyEights" : "CrazyEights";
}

bool CrazyEights::VeryCrazyCheck()
{
   const char* variation = SettingStringGet("Variation");
   return variation && std::strcmp(variation, "VeryCrazyEights") == 0;
}

i32 CrazyEights::TargetScoreGet()
{
   const char* condition = SettingStringGet("GameOverCondition");
   static const struct
   {
      const char* value;
      i32 target;
   } targets[] = {{"100Points", 100}, {"200Points", 200}, {"300Points", 300}, {"400Points", 400}};
   for (const auto& entry : targets)
   {
      if (condition && std::strcmp(condition, entry.value) == 0)
      {
         return entry.target;
      }
   }
   return 0;
}

i32 CrazyEights::PlayerPanelNameLineGet()
{
   return TargetScoreGet() > 0 ? 0 : 1;
}

void CrazyEights::FieldsClear()
{
   choosingSuit = false;
   consecutivePassCount = 0;
   lastTurnWasPassed = false;
   playProceedsRight = false;
   skipNextPlayer = false;
   penaltyDrawCount = 0;
   nextPlayerPenaltyDrawCount = 0;
   respondToTwo = false;
   nextPlayerRespondToTwo = false;
   respondToQueenOfHearts = false;
   nextPlayerRespondToQueenOfHearts = false;
   positionsSeen.clear();
   positionsSeenIndex.clear();
   turnPositionsFirst = 0;
}

void CrazyEights::Init()
{
   FieldsClear();
   cardDiscarded = false;
   cardDrawCount = 0;
   nextCardPileID = 0;
   CardGame::Init();
   GameNew();
}

void CrazyEights::Deinit()
{
   PhasePopupsClose();
   if (PopupManager::IndexGet(&CrazyEightsSuitPopup::instance) >= 0)
   {
      PopupManager::Close(&CrazyEightsSuitPopup::instance);
   }
   NonSolitaireFrontendBasedCardGame::Deinit();
}

void CrazyEights::TextsRefresh()
{
   NonSolitaireFrontendBasedCardGame::TextsRefresh();
   if (TargetScoreGet() <= 0)
   {
      return;
   }
   const char* label = textManager.TextGet("Score");
   for (i32 i = 0; i < playerPanels.count; ++i)
   {
      PlayerPanelWidget* widget = playerPanels[i]->widget;
      const Player* player = PlayerGet(playerPanels[i]->playerID);
      if (widget && player && widget->textLines.count > 1 && widget->textLines[1])
      {
         char line[128];
         std::snprintf(line, sizeof(line), "%s: %d", label ? label : "", player->minigameScore);
         widget->textLines[1]->TextSet(line);
      }
   }
}

void CrazyEights::Say(const Player* player, const char* line, float probability)
{
   CharacterDialogRandomSay(player, line, static_cast<u32>(delayDialog), probability);
}

void CrazyEights::MessageShow(const char* textKey)
{
   const Player* active = PlayerActiveGet();
   if (active && active->local && active->human)
   {
      MessageBoxPopup::Show(textKey, "MessageBoxOK");
   }
}

// ---- Piles and cards ----

CardPile* CrazyEights::DrawPileGet()
{
   return CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
}

CardPile* CrazyEights::DiscardPileGet()
{
   return CardPileGet(CARD_PILE_TYPE_DISCARD, -1, -1);
}

CardPile* CrazyEights::ActiveHandGet()
{
   return PlayerHandGet(PlayerActiveGet());
}

i32 CrazyEights::CardValueGet(const Card* card)
{
   if (!card)
   {
      return 0;
   }
   if (card->rank == RANK_EIGHT)
   {
      return 50;
   }
   return card->rank >= RANK_JACK ? 10 : card->rank;
}

void CrazyEights::CardPrintedSuitRestore(Card* card)
{
   // The deck is made suit by suit from ID 0, so the ID tells the suit the card was printed with.
   if (!card || card->rank != RANK_EIGHT || card->id < 0)
   {
      return;
   }
   const i32 printed = (card->id % 52) / 13;
   if (card->suit != printed)
   {
      card->suit = printed;
      card->SpriteUpdate();
   }
}

void CrazyEights::HandsSort()
{
   const i32 sorting = CardSortingGet();
   i32 order = SORT_SUIT_DESCENDING_ACE_LOW;
   if (sorting == CARD_SORTING_ASCENDING)
   {
      order = SORT_SUIT_ASCENDING_ACE_LOW;
   }
   else if (sorting == CARD_SORTING_UNSORTED)
   {
      order = subgameFirstTurnBegan ? CARD_SORT_TYPE_UNSORTED : SORT_RANK_ASCENDING_ACE_LOW;
   }
   for (i32 i = 0; i < players.count; ++i)
   {
      CardPile* hand = PlayerHandGet(players[i]);
      if (!hand)
      {
         continue;
      }
      // The pile keeps the order, so a drawn card finds its place in the human's hand.
      hand->sortType = players[i]->local && players[i]->human ? order : CARD_SORT_TYPE_UNSORTED;
      if (hand->sortType != CARD_SORT_TYPE_UNSORTED)
      {
         hand->Sort();
      }
   }
}

// ---- A game and its hands ----

void CrazyEights::GameNew()
{
   nextCardID = 0;
   NonSolitaireFrontendBasedCardGame::GameNew();
   CardPile* draw = DrawPileGet();
   if (draw)
   {
      draw->DecksAdd(1);
   }
   SubgameNew();
   TextsRefresh();
}

void CrazyEights::SubgameNew()
{
   NonSolitaireFrontendBasedCardGame::SubgameNew();
   FieldsClear();
   PhasePopupsClose();
   CardPile* draw = DrawPileGet();
   CardPile* discard = DiscardPileGet();
   if (draw && discard)
   {
      for (i32 i = 0; i < cards.count; ++i)
      {
         CardPrintedSuitRestore(cards[i]);
      }
      CardsGatherShuffled(draw);
      ActionAnimationsWaitPost();
      HandsSort();
      const Player* first = PlayerNextInSubgameGet(PlayerActiveGet());
      CardsDealToEachPlayer(draw, CARDS_DEALT, first ? first->id : playerActiveID);
      CardPileTopCardMoveQueue(discard, draw, static_cast<u32>(delayCardDeal > 0 ? delayCardDeal : 0), true);
      HumanHandsFaceUpQueue();
      ActionTurnBeginPost();
      HandsSortQueue();
   }
   else
   {
      WarningPrintf("CrazyEights::SubgameNew -- the constants lack the Draw or the Discard pile\n");
   }
   WinnerIconsRefresh();
   TextsRefresh();
}

void CrazyEights::TurnBegin()
{
   NonSolitaireFrontendBasedCardGame::TurnBegin();
   penaltyDrawCount = nextPlayerPenaltyDrawCount;
   respondToTwo = nextPlayerRespondToTwo;
   respondToQueenOfHearts = nextPlayerRespondToQueenOfHearts;
   nextPlayerPenaltyDrawCount = 0;
   nextPlayerRespondToTwo = false;
   nextPlayerRespondToQueenOfHearts = false;
   choosingSuit = false;
   cardDiscarded = false;
   cardDrawCount = 0;

   const Player* active = PlayerActiveGet();
   if (respondToQueenOfHearts)
   {
      Say(active, "CRAZY_EIGHTS_QUEEN_PLAYED_ON_ME");
   }
   else if (respondToTwo)
   {
      static const char* const lines[] = {
          "CRAZY_EIGHTS_I_PENALTY_DRAW_TWO", "CRAZY_EIGHTS_I_PENALTY_DRAW_FOUR",
          "CRAZY_EIGHTS_I_PENALTY_DRAW_SIX", "CRAZY_EIGHTS_I_PENALTY_DRAW_EIGHT"};
      if (penaltyDrawCount >= 2 && penaltyDrawCount <= 8 && penaltyDrawCount % 2 == 0)
      {
         Say(active, lines[penaltyDrawCount / 2 - 1]);
      }
   }
   consecutivePassCount = lastTurnWasPassed ? consecutivePassCount + 1 : 0;
   lastTurnWasPassed = false;
   turnPositionsFirst = static_cast<i32>(positionsSeen.size());
}

void CrazyEights::PlayerActiveAdvance()
{
   Player* active = PlayerActiveGet();
   auto step = [this](const Player* from)
   { return playProceedsRight ? PlayerPreviousInSubgameGet(from) : PlayerNextInSubgameGet(from); };
   Player* next = active ? step(active) : nullptr;
   if (next && skipNextPlayer)
   {
      Say(next, "CRAZY_EIGHTS_JACK_PLAYED_ON_ME");
      next = step(next);
   }
   if (next)
   {
      playerActiveID = next->id;
   }
   RefreshMark();
   PlayerPanelFramesRefresh();
   skipNextPlayer = false;
   TurnBegin();
}

// ---- Drawing and playing ----

bool CrazyEights::DrawAllowedCheck()
{
   const CardPile* draw = DrawPileGet();
   if (!draw || draw->cards.count == 0 || choosingSuit || cardDiscarded || !ActiveHandGet())
   {
      return false;
   }
   if (SettingBoolGet("OnlyDrawIfNecessary") && !respondToTwo && PlayChoose() != draw->CardTopGet())
   {
      return false;
   }
   // One card a turn, but a penalty is always drawn whole.
   const bool penaltyOutstanding = cardDrawCount < penaltyDrawCount;
   // The Queen of Hearts' five are all that is drawn: then the turn passes. A click on the stock in
   // the frame before the game passes it must not take a sixth.
   if (respondToQueenOfHearts && !penaltyOutstanding)
   {
      return false;
   }
   return !(SettingBoolGet("DrawOneOnly") && cardDrawCount > 0 && !respondToTwo && !penaltyOutstanding);
}

void CrazyEights::CardChoose(Card* card)
{
   CardPile* hand = ActiveHandGet();
   CardPile* draw = DrawPileGet();
   if (!card || !hand || choosingSuit || cardDiscarded || gameResult != MINIGAME_RESULT_RUNNING ||
       subgameOver)
   {
      return;
   }
   if (card->pile == draw)
   {
      if (card != draw->CardTopGet() || !DrawAllowedCheck())
      {
         return;
      }
      const Player* active = PlayerActiveGet();
      CardAdd(hand, card);
      cardDrawCount++;
      CardFaceUpSet(card, active->local && active->human, true);
      if (cardDrawCount >= DRAW_MANY)
      {
         Say(active, "CRAZY_EIGHTS_I_DRAW_MANY");
      }
      return;
   }
   if (card->pile != hand)
   {
      return;
   }
   if (cardDrawCount < penaltyDrawCount)
   {
      if (respondToTwo && cardDrawCount == 0)
      {
         if (card->rank == RANK_TWO)
         {
            NonSolitaireFrontendBasedCardGame::CardChoose(card);
         }
         else
         {
            MessageShow("PlayATwoOrDraw");
         }
      }
      else
      {
         MessageShow("YouMustDrawAPenaltyCard");
      }
      return;
   }
   NonSolitaireFrontendBasedCardGame::CardChoose(card);
}

bool CrazyEights::CardChooseOnClickCheck(Card* card)
{
   const CardPile* draw = DrawPileGet();
   const Player* active = PlayerActiveGet();
   // Only the human on turn draws by a click; computers post their own choices.
   return card && draw && card == draw->CardTopGet() && active && active->local && active->human &&
          DrawAllowedCheck();
}

bool CrazyEights::CardPickUpCheck(Card* card)
{
   const CardPile* hand = ActiveHandGet();
   return card && hand && card->pile == hand && !cardDiscarded && !choosingSuit;
}

bool CrazyEights::CardDropCheck(CardPile* pile, Card* card)
{
   const CardPile* discard = DiscardPileGet();
   const Card* top = discard ? discard->CardTopGet() : nullptr;
   if (!pile || pile != discard || !top || !CardPickUpCheck(card) || respondToQueenOfHearts)
   {
      return false;
   }
   if (cardDrawCount >= penaltyDrawCount)
   {
      return card->rank == top->rank || card->suit == top->suit || card->rank == RANK_EIGHT;
   }
   return card->rank == RANK_TWO && respondToTwo && cardDrawCount == 0;
}

void CrazyEights::CardDropRefusedNotify(CardPile* pile, CardPile* oldPile, Card* card)
{
   (void)oldPile;
   (void)card;
   if (!pile || pile != DiscardPileGet())
   {
      return;
   }
   if (respondToTwo && cardDrawCount == 0 && cardDrawCount < penaltyDrawCount)
   {
      MessageShow("PlayATwoOrDraw");
   }
   else if (cardDrawCount < penaltyDrawCount)
   {
      MessageShow("YouMustDrawAPenaltyCard");
   }
}

void CrazyEights::CardDoubleClick(Card* card)
{
   if (HumanMayActCheck())
   {
      NonSolitaireFrontendBasedCardGame::CardDoubleClick(card);
   }
}

void CrazyEights::CardRightClick(Card* card)
{
   // A right click plays as a double click does, and only the human's own cards.
   CardDoubleClick(card);
}

void CrazyEights::CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card)
{
   (void)oldPile;
   if (!pile || !card || pile != DiscardPileGet())
   {
      return;
   }
   const Player* active = PlayerActiveGet();
   const CardPile* hand = ActiveHandGet();
   CardFaceUpSet(card, true, true);
   cardDiscarded = true;
   RefreshMark();
   if (card->rank == RANK_EIGHT && hand && hand->cards.count > 0)
   {
      choosingSuit = true;
      return;
   }
   if (!VeryCrazyCheck())
   {
      return;
   }
   if (card->rank == RANK_TWO)
   {
      nextPlayerRespondToTwo = true;
      nextPlayerPenaltyDrawCount =
          respondToTwo && cardDrawCount == 0 ? penaltyDrawCount + TWO_PENALTY : TWO_PENALTY;
   }
   else if (card->rank == RANK_JACK)
   {
      skipNextPlayer = true;
      Say(active, "CRAZY_EIGHTS_JACK_PLAYED_ON_YOU");
   }
   else if (QueenOfHeartsCheck(card))
   {
      nextPlayerRespondToQueenOfHearts = true;
      nextPlayerPenaltyDrawCount = QUEEN_OF_HEARTS_PENALTY;
      Say(active, "CRAZY_EIGHTS_QUEEN_PLAYED_ON_YOU");
   }
   else if (card->rank == RANK_KING)
   {
      playProceedsRight = !playProceedsRight;
   }
}

bool CrazyEights::CommandExecute(const Command& command)
{
   switch (command.type)
   {
   case COMMAND_CRAZY_EIGHTS_SUIT:
   {
      const CardPile* discard = DiscardPileGet();
      Card* top = discard ? discard->CardTopGet() : nullptr;
      if (!choosingSuit || !top ||
          !CommandValueInRangeCheck("CrazyEights::CommandExecute", "the suit", command.intParam0, SUIT_HEARTS,
                                    SUIT_CLUBS))
      {
         return true;
      }
      top->suit = command.intParam0;
      top->SpriteUpdate();
      static const char* const lines[] = {"CRAZY_EIGHTS_I_CHOOSE_RED", "CRAZY_EIGHTS_I_CHOOSE_YELLOW",
                                          "CRAZY_EIGHTS_I_CHOOSE_GREEN", "CRAZY_EIGHTS_I_CHOOSE_BLUE"};
      Say(PlayerActiveGet(), lines[command.intParam0], 1.0f);
      choosingSuit = false;
      RefreshMark();
      return true;
   }
   case COMMAND_CRAZY_EIGHTS_SUIT_CANCEL:
   {
      CardPile* discard = DiscardPileGet();
      CardPile* hand = ActiveHandGet();
      const Player* active = PlayerActiveGet();
      if (!choosingSuit || !discard || !hand || !discard->CardTopGet())
      {
         return true;
      }
      CardMoveQueue(hand, discard->CardTopGet(), static_cast<u32>(delayCardDeal > 0 ? delayCardDeal : 0),
                    active->local && active->human);
      // Only the eight is taken back: the turn goes on as it stood before it, with the cards drawn
      // counted, the penalty faced and the passes counted. Begun anew, it would hand a second draw
      // to a player who may draw one card only, or a penalty paid already, and lose the pass a
      // turn that only draws an eight and plays it counts.
      choosingSuit = false;
      cardDiscarded = false;
      RefreshMark();
      return true;
   }
   case COMMAND_PASS:
      if (!choosingSuit && !cardDiscarded)
      {
         ActionPlayerAdvancePost();
      }
      return true;
   case COMMAND_CARD_DROP:
   {
      // A drop is checked again when it runs: the table may have changed since the drag.
      Card* card = nullptr;
      CardPile* pile = nullptr;
      if (!CardDropCommandTargetsGet(command, "CrazyEights::CommandExecute", &card, &pile) ||
          !CardDropCheck(pile, card))
      {
         return true;
      }
      return NonSolitaireFrontendBasedCardGame::CommandExecute(command);
   }
   default:
      return NonSolitaireFrontendBasedCardGame::CommandExecute(command);
   }
}

// ---- The end of a turn and of a hand ----

void CrazyEights::Refresh()
{
   CardPile* hand = ActiveHandGet();
   CardPile* draw = DrawPileGet();
   CardPile* discard = DiscardPileGet();
   if (!hand || !draw || !discard || choosingSuit)
   {
      return;
   }
   if (cardDiscarded)
   {
      if (hand->cards.count > 0)
      {
         ActionPlayerAdvancePost();
      }
      else
      {
         HandEnd();
      }
      return;
   }
   if (respondToQueenOfHearts && cardDrawCount >= penaltyDrawCount)
   {
      ActionPlayerAdvancePost();
      return;
   }
   if (SettingBoolGet("ReshuffleDiscards") && draw->cards.count == 0 && discard->cards.count > 1)
   {
      while (discard->cards.count > 1)
      {
         Card* card = discard->cards[0];
         CardPrintedSuitRestore(card);
         CardFaceUpSet(card, false, false);
         CardAdd(draw, card);
      }
      CardPileShuffleQueue(draw);
      return;
   }
   // Once the table comes round to a position a turn of this hand started from, the same turns can
   // only follow for ever (a pair of Kings or Jacks going round, each drawn and played on by players
   // who hold nothing else): the hand is blocked.
   if (cardDrawCount == 0 && PositionRepeatedCheck())
   {
      HandEnd();
      return;
   }
   // A player who holds nothing to play while nothing but eights is off the hands can only draw an
   // eight and play it on: his turn changes no hand and counts as a pass. Else such eights can go
   // round the table for ever, each player naming a suit the next one lacks. After a whole round of
   // them the hand is blocked, but only when the player now on turn is stuck as well: one who holds
   // a card to play goes on.
   if (cardDrawCount == 0 && !PlayableCardHeldCheck() && OnlyEightsOffTheHandsCheck())
   {
      lastTurnWasPassed = true;
      if (consecutivePassCount >= PlayersInSubgameCount())
      {
         HandEnd();
         return;
      }
   }
   Card* choice = PlayChoose();
   const Player* active = PlayerActiveGet();
   if (choice)
   {
      const char* drawing = SettingStringGet("CardDrawing");
      if (choice == draw->CardTopGet() && active->local && active->human && drawing &&
          std::strcmp(drawing, "Automatic") == 0)
      {
         CardChooseCommandQueue(choice, static_cast<u32>(delayAIAction));
      }
      return;
   }
   // Blocked only when nobody could play for a whole round and no card is left to draw.
   if (consecutivePassCount >= PlayersInSubgameCount() && draw->cards.count == 0)
   {
      HandEnd();
      return;
   }
   lastTurnWasPassed = true;
   CommandPassPost(static_cast<u32>(delayAIAction));
}

bool CrazyEights::OnlyEightsOffTheHandsCheck()
{
   for (const CardPile* pile :
        {static_cast<const CardPile*>(DrawPileGet()), static_cast<const CardPile*>(DiscardPileGet())})
   {
      for (i32 i = 0; pile && i < pile->cards.count; ++i)
      {
         if (pile->cards[i]->rank != RANK_EIGHT)
         {
            return false;
         }
      }
   }
   return true;
}

std::string CrazyEights::PositionGet()
{
   static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
   std::string position;
   auto pileAppend = [&position](const CardPile* pile)
   {
      for (i32 i = 0; pile && i < pile->cards.count; ++i)
      {
         const Card* card = pile->cards[i];
         if (card->id >= 0 && card->id < 52)
         {
            position += letters[card->id];
         }
         else
         {
            position += "(" + std::to_string(card->id) + ")";
         }
         // Only an eight carries a suit other than its printed one: the suit named for it.
         if (card->suit != (card->id % 52) / 13)
         {
            position += ":" + std::to_string(card->suit);
         }
      }
      position += '|';
   };
   for (i32 i = 0; i < players.count; ++i)
   {
      pileAppend(PlayerHandGet(players[i]));
   }
   pileAppend(DrawPileGet());
   pileAppend(DiscardPileGet());
   char state[96];
   std::snprintf(state, sizeof(state), "%d %d %d %d %d %d", playerActiveID, playProceedsRight ? 1 : 0,
                 penaltyDrawCount, respondToTwo ? 1 : 0, respondToQueenOfHearts ? 1 : 0,
                 consecutivePassCount);
   return position + state;
}

void CrazyEights::PositionSeenAdd(const std::string& position)
{
   if (positionsSeenIndex.emplace(position, static_cast<i32>(positionsSeen.size())).second)
   {
      positionsSeen.push_back(position);
   }
}

bool CrazyEights::PositionRepeatedCheck()
{
   const std::string position = PositionGet();
   const auto seen = positionsSeenIndex.find(position);
   if (seen == positionsSeenIndex.end())
   {
      PositionSeenAdd(position);
      return false;
   }
   // Cancelled suits can bring an unsorted hand back to an order the same turn had before; only a
   // turn that went by can come round again.
   return seen->second < turnPositionsFirst;
}

bool CrazyEights::PlayableCardHeldCheck()
{
   CardPile* hand = ActiveHandGet();
   CardPile* discard = DiscardPileGet();
   for (i32 i = 0; hand && i < hand->cards.count; ++i)
   {
      if (CardDropCheck(discard, hand->cards[i]))
      {
         return true;
      }
   }
   return false;
}

void CrazyEights::HandEnd()
{
   Player* winner = nullptr;
   i32 left = 0;
   for (i32 i = 0; i < players.count; ++i)
   {
      CardPile* hand = PlayerHandGet(players[i]);
      if (!hand)
      {
         continue;
      }
      CardPileFaceUpQueue(hand, static_cast<u32>(delayCardFlip > 0 ? delayCardFlip : 0));
      if (!winner && hand->cards.count == 0)
      {
         winner = players[i];
      }
      for (i32 c = 0; c < hand->cards.count; ++c)
      {
         left += CardValueGet(hand->cards[c]);
      }
   }
   const i32 target = TargetScoreGet();
   if (target > 0 && winner)
   {
      winner->MinigameScoreAdd(left);
   }
   for (i32 i = 0; i < players.count; ++i)
   {
      players[i]->iconWinnerVisible = players[i] == winner;
   }
   if (target <= 0 || (winner && winner->minigameScore >= target))
   {
      for (i32 i = 0; i < players.count; ++i)
      {
         players[i]->minigameWinner = players[i] == winner;
      }
      if (!winner)
      {
         ActionGameDrawPost();
      }
      else if (winner->local && winner->human)
      {
         ActionGameWinPost();
      }
      else
      {
         ActionGameLosePost();
      }
   }
   else
   {
      ActionSubgameOverPost();
   }
   WinnerIconsRefresh();
   TextsRefresh();
}

// ---- Saving and loading ----

bool CrazyEights::Save(JSONValue* document)
{
   if (!NonSolitaireFrontendBasedCardGame::Save(document))
   {
      return false;
   }
   JSONValue* saved = document->ItemGet("Frontend")->ItemArraySet("CrazyEightsPositions");
   bool written = saved != nullptr;
   for (size_t i = 0; written && i < positionsSeen.size(); ++i)
   {
      JSONValue* item = saved->ElementAdd();
      written = item && item->StringSet(positionsSeen[i].c_str());
   }
   const i32 turnPositions = static_cast<i32>(positionsSeen.size()) - turnPositionsFirst;
   written =
       written && document->ItemGet("Frontend")->ItemNumberSet("CrazyEightsTurnPositions", turnPositions);
   if (!written)
   {
      WarningPrintf("CrazyEights::Save -- unable to write the hand's positions\n");
   }
   return written;
}

bool CrazyEights::Load(JSONValue* document)
{
   if (!NonSolitaireFrontendBasedCardGame::Load(document))
   {
      return false;
   }
   positionsSeen.clear();
   positionsSeenIndex.clear();
   turnPositionsFirst = 0;
   const JSONValue* frontend = document->ItemGet("Frontend");
   const JSONValue* saved = frontend->ItemFind("CrazyEightsPositions");
   if (!saved)
   {
      return true;
   }
   if (saved->TypeGet() != JSONValue::TYPE_ARRAY)
   {
      WarningPrintf(
          "CrazyEights::Load -- \"CrazyEightsPositions\" is no array; the hand counts positions anew\n");
      return true;
   }
   for (i32 i = 0; i < saved->CountGet(); ++i)
   {
      const char* position = saved->ElementGet(i)->StringValueGet();
      if (!position)
      {
         WarningPrintf("CrazyEights::Load -- position %d is no text; it is left out\n", i);
         continue;
      }
      PositionSeenAdd(position);
   }
   // Without a sound count every position loaded is the turn on play's own: it cannot end the hand
   // wrongly, and a table that comes round at a later turn still does.
   const JSONValue* turn = frontend->ItemFind("CrazyEightsTurnPositions");
   const double count = turn && turn->TypeGet() == JSONValue::TYPE_NUMBER ? turn->DoubleValueGet() : -1.0;
   const i32 loaded = static_cast<i32>(positionsSeen.size());
   if (!(count >= 0.0 && count <= loaded && count == std::floor(count)))
   {
      WarningPrintf("CrazyEights::Load -- \"CrazyEightsTurnPositions\" is missing or no count of the %d "
                    "positions; the turn on play owns them all\n",
                    loaded);
      return true;
   }
   turnPositionsFirst = loaded - static_cast<i32>(count);
   return true;
}

void CrazyEights::ResultsShow()
{
   CrazyEightsResultsPopup& popup = CrazyEightsResultsPopup::instance;
   if (PopupManager::IndexGet(&popup) >= 0)
   {
      return;
   }
   popup.game = this;
   PopupManager::Open(&popup);
}

void CrazyEights::ResultsHide()
{
   if (PopupManager::IndexGet(&CrazyEightsResultsPopup::instance) >= 0)
   {
      PopupManager::Close(&CrazyEightsResultsPopup::instance);
   }
}

bool CrazyEights::HumanSuitChoiceCheck()
{
   const Player* active = PlayerActiveGet();
   return choosingSuit && active && active->local && active->human && gameResult == MINIGAME_RESULT_RUNNING &&
          !subgameOver;
}

void CrazyEights::ControlsRefresh()
{
   NonSolitaireFrontendBasedCardGame::ControlsRefresh();
   CrazyEightsSuitPopup::instance.game = this;
   PhasePopupUpdate(&CrazyEightsSuitPopup::instance, HumanSuitChoiceCheck());
}

// ---- The computer player ----

Card* CrazyEights::PlayChoose()
{
   CardPile* hand = ActiveHandGet();
   CardPile* draw = DrawPileGet();
   const CardPile* discard = DiscardPileGet();
   const Card* top = discard ? discard->CardTopGet() : nullptr;
   if (!hand || !draw || !top || choosingSuit || cardDiscarded)
   {
      return nullptr;
   }
   Card* drawTop = draw->CardTopGet();
   if (cardDrawCount < penaltyDrawCount)
   {
      if (respondToTwo && cardDrawCount == 0)
      {
         for (i32 i = 0; i < hand->cards.count; ++i)
         {
            if (hand->cards[i]->rank == RANK_TWO)
            {
               return hand->cards[i];
            }
         }
      }
      return drawTop;
   }
   // The Queen of Hearts allows no play once her cards are drawn; the turn passes on.
   if (respondToQueenOfHearts)
   {
      return nullptr;
   }
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      const Card* card = hand->cards[i];
      if (card->rank != RANK_EIGHT && (card->rank == top->rank || card->suit == top->suit))
      {
         return hand->cards[i];
      }
   }
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      if (hand->cards[i]->rank == RANK_EIGHT)
      {
         return hand->cards[i];
      }
   }
   if (SettingBoolGet("DrawOneOnly") && cardDrawCount > 0 && !respondToTwo)
   {
      return nullptr;
   }
   return drawTop;
}

i32 CrazyEights::SuitCountGet(const CardPile* hand, i32 suit)
{
   i32 count = 0;
   for (i32 i = 0; hand && i < hand->cards.count; ++i)
   {
      count += hand->cards[i]->suit == suit && hand->cards[i]->rank != RANK_EIGHT ? 1 : 0;
   }
   return count;
}

i32 CrazyEights::SuitChoiceGet()
{
   const CardPile* hand = ActiveHandGet();
   i32 counts[4] = {0, 0, 0, 0};
   for (i32 i = 0; hand && i < hand->cards.count; ++i)
   {
      const i32 suit = hand->cards[i]->suit;
      if (suit >= SUIT_HEARTS && suit <= SUIT_CLUBS)
      {
         counts[suit]++;
      }
   }
   i32 best = SUIT_HEARTS;
   for (i32 suit = SUIT_SPADES; suit <= SUIT_CLUBS; ++suit)
   {
      best = counts[suit] > counts[best] ? suit : best;
   }
   return best;
}

void CrazyEights::AITurnTake()
{
   if (choosingSuit)
   {
      Command12Post(SuitChoiceGet(), static_cast<u32>(delayAIAction));
      return;
   }
   Card* card = PlayChoose();
   if (card)
   {
      CardChooseCommandQueue(card, static_cast<u32>(delayAIAction));
   }
}
} // namespace Corvale
