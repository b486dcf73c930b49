// The trick-taking base: hands and tricks, the trick piles' order, the default winner rule and the
// trick review button.
#include "cardgame/tricktaking/TrickTakingGame.h"

#include <algorithm>
#include <typeinfo>

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardPileWidget.h"
#include "cardgame/CardQueries.h"
#include "cardgame/CardWidget.h"
#include "cardgame/Command.h"
#include "cardgame/RecordSupport.h"
#include "cardgame/Team.h"
#include "cardgame/tricktaking/TrickReviewPopup.h"
#include "cardgame/tricktaking/TrickTakingGamePlayer.h"
#include "core/JSONValue.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/ContainerWidget.h"
#include "gui/widgets/PressButtonWidget.h"

namespace Corvale
{
namespace
{
// Sort types 5 (AscendingSuitRankAceLow) and 1 (DescendingSuitRankAceHigh).
constexpr i32 HAND_SORT_ASCENDING = 5;
constexpr i32 HAND_SORT_DESCENDING = 1;

// Ranks compare with an ace counted as RANK_ACE_HIGH instead of its own rank; TrickWinnerDetermine
// uses this only between cards of the same suit.
i32 RankAceHighGet(const Card* card)
{
   return card->rank == RANK_ACE ? RANK_ACE_HIGH : card->rank;
}

// A suit outside the range from SUIT_HEARTS to SUIT_CLUBS, SUIT_NONE among them, makes the callers
// play without a trump.
bool SuitValidCheck(i32 suit)
{
   return suit >= SUIT_HEARTS && suit <= SUIT_CLUBS;
}
} // namespace

// When the record cannot be created nothing is registered. Only trickIndexCurrent is added as this
// type's own field; the base's fields come in through BaseAdd.
void TrickTakingGame::ReflectionRegister()
{
   auto* record =
       ReflectionRecordCreate<ReflectionTypeObjectTypedAbstract<TrickTakingGame>>("Corvale::TrickTakingGame");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(NonSolitaireFrontendBasedCardGame).name());
   record->FieldAdd(&TrickTakingGame::trickIndexCurrent, "trickIndexCurrent");
   ReflectionManager::TypeRegister(record);
}

void TrickTakingGame::Init()
{
   // Set before the base Init runs, so that Init sees it at zero.
   nextCardPileID = 0;
   NonSolitaireFrontendBasedCardGame::Init();
   // Read after the base Init; a negative value is clamped to zero where TrickTake posts the
   // delay.
   delayTrickTake = ConstIntGet(constants, "DelayTrickTake");
}

void TrickTakingGame::GUIInit(LayerWidget* pushedLayer)
{
   NonSolitaireFrontendBasedCardGame::GUIInit(pushedLayer);
   // Created after the base GUI so it joins that layer, then shown or hidden at once by the
   // current trick index.
   trickReviewPreviousButton =
       ButtonCreate("TrickReviewPreviousButtonIncluded", "TrickReviewPreviousButton",
                    "TrickReviewPreviousButtonPosition", &TrickTakingGame::OnTrickReviewPreviousClick);
   TrickReviewButtonUpdate();
}

void TrickTakingGame::Deinit()
{
   // Cleared before the base teardown so TrickReviewButtonUpdate, which checks it, no longer
   // touches the widget.
   trickReviewPreviousButton = nullptr;
   NonSolitaireFrontendBasedCardGame::Deinit();
}

bool TrickTakingGame::Load(JSONValue* document)
{
   // The base's result is returned as is, after the trick piles are redrawn and relaid in either
   // case.
   const bool loaded = NonSolitaireFrontendBasedCardGame::Load(document);
   // The document holds the piles' order and visibility; only the drawing order, which it does
   // not hold, follows them. Arranging afresh would change what a save right after writes.
   const Table<CardPile*> piles = TrickPilesGet();
   TrickPileWidgetsOrder(piles);
   for (i32 i = 0; i < piles.count; ++i)
   {
      piles[i]->CardSpritesUpdate();
   }
   cardPilesLayoutPending = true;
   return loaded;
}

void TrickTakingGame::ControlsRefresh()
{
   TrickReviewButtonUpdate();
}

bool TrickTakingGame::BusyCheck()
{
   // The game waits while the player looks back at the tricks.
   return NonSolitaireFrontendBasedCardGame::BusyCheck() || TrickReviewPopup::OpenCheck();
}

// A null player, or one that keeps no trick history, counts as not having played.
bool TrickTakingGame::TrickSeatPlayedCheck(const Player* player)
{
   const TrickTakingGamePlayer* seat = dynamic_cast<const TrickTakingGamePlayer*>(player);
   return seat && seat->HistoryCardGet(trickIndexCurrent) >= 0;
}

bool TrickTakingGame::TrickPlayAllowedCheck(const Player* player)
{
   const TrickTakingGamePlayer* seat = dynamic_cast<const TrickTakingGamePlayer*>(player);
   // Before the first TrickBegin, and for a player with no entry for the current index, this is
   // false: no trick is open to that seat.
   return seat && seat->HistoryEntryGet(trickIndexCurrent) && seat->HistoryCardGet(trickIndexCurrent) < 0;
}

bool TrickTakingGame::TrickPileTakesCardCheck(const CardPile* pile)
{
   // A null pile takes nothing. A Trick pile whose owner is not a trick player is treated as not
   // yet played to, so it takes the card.
   return pile && (pile->type != CARD_PILE_TYPE_TRICK || !TrickSeatPlayedCheck(PlayerGet(pile->ownerID)));
}

void TrickTakingGame::CardInsertAndNotify(CardPile* pile, i32 index, Card* card)
{
   // A refused card is dropped here without any notice; the card stays where it was.
   if (TrickPileTakesCardCheck(pile))
   {
      NonSolitaireFrontendBasedCardGame::CardInsertAndNotify(pile, index, card);
   }
}

void TrickTakingGame::CardAddAndNotify(CardPile* pile, Card* card)
{
   if (TrickPileTakesCardCheck(pile))
   {
      NonSolitaireFrontendBasedCardGame::CardAddAndNotify(pile, card);
   }
}

void TrickTakingGame::CardStackAddAndNotify(CardPile* pile, Card* card)
{
   if (TrickPileTakesCardCheck(pile))
   {
      NonSolitaireFrontendBasedCardGame::CardStackAddAndNotify(pile, card);
   }
}

CardPile* TrickTakingGame::CardDropPileGet(Card* card, const Point2F& point)
{
   CardPile* under = NonSolitaireFrontendBasedCardGame::CardDropPileGet(card, point);
   // The base's pile stands when there is no card, when it is the card's own pile (a drag back
   // home), or when the drop check accepts the card there.
   if (!card || (under && (under == card->pile || CardDropCheck(under, card))))
   {
      return under;
   }
   // A pile lying on the trick's place that refuses the card (a kitty, say) leaves the drop to the
   // trick.
   CardPile* trick =
       card->pile && card->pile->type == CARD_PILE_TYPE_HAND && TrickPlaceContainsCheck(card, point)
           ? CardPileGet(CARD_PILE_TYPE_TRICK, -1, card->pile->ownerID)
           : nullptr;
   // Without a Trick pile for the Hand's owner the base's pile, possibly null, is returned.
   return trick ? trick : under;
}

bool TrickTakingGame::CommandExecute(const Command& command)
{
   if (command.type == COMMAND_CARD_DROP)
   {
      Card* card = nullptr;
      CardPile* pile = nullptr;
      // Returning true ends the command here and keeps the base from running a drop it cannot
      // resolve.
      if (!CardDropCommandTargetsGet(command, "TrickTakingGame::CommandExecute", &card, &pile))
      {
         return true;
      }
      // The refusal names the card's present pile as the source, so the card is shown going back
      // there.
      if (!CardDropCheck(pile, card))
      {
         CardDropRefusedNotify(pile, card->pile, card);
         return true;
      }
   }
   return NonSolitaireFrontendBasedCardGame::CommandExecute(command);
}

bool TrickTakingGame::TrickPlaceContainsCheck(const Card* card, const Point2F& point)
{
   if (!card || !card->widget)
   {
      return false;
   }
   // The card widget's bounds give the offset and size. For example, a pile at (100, 50) with
   // bounds x -10, y -20, width 60, height 80 adds the box (90, 30, 60, 80). The box grows to
   // cover every Trick pile, and its edges count as inside. With no Trick pile widget the box
   // stays empty and the check fails.
   const Box2F size = card->widget->BoundsGet();
   Box2F place;
   for (i32 i = 0; i < cardPiles.count; ++i)
   {
      const CardPile* pile = cardPiles[i];
      if (pile->type == CARD_PILE_TYPE_TRICK && pile->widget)
      {
         const Point2F at = pile->widget->PositionAbsoluteGet();
         place.Include(Box2F{at.x + size.x, at.y + size.y, size.width, size.height});
      }
   }
   return !place.EmptyCheck() && point.x >= place.x && point.x <= place.x + place.width &&
          point.y >= place.y && point.y <= place.y + place.height;
}

void TrickTakingGame::OnTrickReviewPreviousClick(PressButtonWidget* button, void* game)
{
   (void)button;
   // A click while a game state switch is pending is ignored.
   if (game && !GameStateManager::switchPending)
   {
      static_cast<TrickTakingGame*>(game)->TrickReviewShow();
   }
}

TrickTakingGamePlayer* TrickTakingGame::TrickPlayerGet(i32 index)
{
   // An index out of range, or a player that is not a TrickTakingGamePlayer, gives null.
   return index >= 0 && index < players.count ? dynamic_cast<TrickTakingGamePlayer*>(players[index])
                                              : nullptr;
}

Card* TrickTakingGame::TrickCardGet(const TrickTakingGamePlayer* player, i32 trickIndex)
{
   // The history holds a card ID, which CardGet turns back into the card.
   return player ? CardGet(player->HistoryCardGet(trickIndex)) : nullptr;
}

void TrickTakingGame::HandBegin()
{
   // A negative trick count is clamped to zero before it sizes the reservation.
   const i32 tricks = std::max(TricksPerHandGet(), 0);
   for (i32 i = 0; i < players.count; ++i)
   {
      TrickTakingGamePlayer* player = TrickPlayerGet(i);
      if (player)
      {
         // Each hand replaces the history with a fresh table, so entries from the hand before are
         // gone.
         player->trickHistory = Table<TrickTakingGamePlayerHistoryEntry>(allocatorDefault);
         player->trickHistory.Reserve(tricks);
      }
   }
   // Set to -1 so the first TrickBegin opens trick 0. The piles are then arranged before any
   // leader exists.
   trickIndexCurrent = -1;
   NonSolitaireFrontendBasedCardGame::SubgameNew();
   TrickPilesArrange();
   TrickReviewButtonUpdate();
}

void TrickTakingGame::TrickCardPlay(Card* card)
{
   const Player* active = PlayerActiveGet();
   CardPile* hand = PlayerHandGet(active);
   // Only a card lying in the active player's own Hand can be played.
   if (!card || !hand || card->pile != hand)
   {
      return;
   }
   CardPile* trick = CardPileGet(CARD_PILE_TYPE_TRICK, -1, active->id);
   // When that player has no Trick pile, the refusal is still notified, with a null target.
   if (trick && CardDropCheck(trick, card))
   {
      CardAddAndNotify(trick, card);
   }
   else
   {
      CardDropRefusedNotify(trick, hand, card);
   }
}

void TrickTakingGame::TeamGameEndPost()
{
   // The winner flags go onto the players first; the icons and the local human check then read
   // them.
   TeamWinnersApply();
   WinnerIconsRefresh();
   if (LocalHumanWinnerCheck())
   {
      ActionGameWinPost();
   }
   else if (teams.count >= 2 && teams[0]->minigameWinner != teams[1]->minigameWinner)
   {
      ActionGameLosePost();
   }
   else
   {
      ActionGameDrawPost();
   }
}

void TrickTakingGame::ResultsContinue()
{
   if (gameResult == MINIGAME_RESULT_RUNNING)
   {
      SubgameNew();
   }
   else
   {
      GameNew();
   }
}

void TrickTakingGame::TrickBegin()
{
   // The index moves first, then each history gets one entry appended. Opened once per trick from
   // -1, each entry's position therefore matches its trick index.
   trickIndexCurrent++;
   for (i32 i = 0; i < players.count; ++i)
   {
      TrickTakingGamePlayer* player = TrickPlayerGet(i);
      if (player)
      {
         TrickTakingGamePlayerHistoryEntry entry;
         // Only the player whose turn it is when the trick opens is marked as leader.
         entry.leader = player->id == playerActiveID;
         player->trickHistory.Insert(entry, player->trickHistory.count);
      }
   }
   TrickPilesArrange();
   TrickReviewButtonUpdate();
}

i32 TrickTakingGame::TrickPointsGet(i32 trickIndex)
{
   // The base's CardPointsGet gives zero, so here every trick is worth zero unless a game
   // overrides it.
   i32 points = 0;
   for (i32 i = 0; i < players.count; ++i)
   {
      const Card* card = TrickCardGet(TrickPlayerGet(i), trickIndex);
      if (card)
      {
         points += CardPointsGet(card);
      }
   }
   return points;
}

i32 TrickTakingGame::HandSortTypeGet()
{
   return CardSortingGet() == CARD_SORTING_ASCENDING ? HAND_SORT_ASCENDING : HAND_SORT_DESCENDING;
}

bool TrickTakingGame::TrickCompleteCheck()
{
   // Players without a trick history are skipped. With no trick players at all, the trick counts
   // as complete.
   for (i32 i = 0; i < players.count; ++i)
   {
      TrickTakingGamePlayer* player = TrickPlayerGet(i);
      if (player && player->HistoryCardGet(trickIndexCurrent) < 0)
      {
         return false;
      }
   }
   return true;
}

// Players are taken in table order and the first card played seeds the best. A card replaces the
// best when it is the same suit and higher, when it is a trump over a non-trump, or when it is of
// the led suit over a best that is neither trump nor led. For example, with hearts led and spades
// trump, the hearts 10, clubs ace, hearts king and spades 2 give the best as the hearts 10, then
// the hearts king, then the spades 2.
void TrickTakingGame::TrickWinnerDetermine(Player** playerOut, Card** cardOut)
{
   const Card* lead = TrickLeadCardGet();
   const i32 ledSuit = lead ? lead->suit : SUIT_NONE;
   const i32 trump = SuitValidCheck(trumpSuit) ? trumpSuit : SUIT_NONE;
   Player* bestPlayer = nullptr;
   Card* best = nullptr;
   for (i32 i = 0; i < players.count; ++i)
   {
      TrickTakingGamePlayer* player = TrickPlayerGet(i);
      Card* card = TrickCardGet(player, trickIndexCurrent);
      if (!card)
      {
         continue;
      }
      bool better = !best;
      if (best)
      {
         const bool bestTrump = trump != SUIT_NONE && best->suit == trump;
         const bool cardTrump = trump != SUIT_NONE && card->suit == trump;
         better = (card->suit == best->suit && RankAceHighGet(card) > RankAceHighGet(best)) ||
                  (cardTrump && !bestTrump) ||
                  (ledSuit != SUIT_NONE && card->suit == ledSuit && !bestTrump && best->suit != ledSuit);
      }
      if (better)
      {
         best = card;
         bestPlayer = player;
      }
   }
   if (playerOut)
   {
      *playerOut = bestPlayer;
   }
   if (cardOut)
   {
      *cardOut = best;
   }
}

bool TrickTakingGame::TrickProgressRefresh()
{
   const TrickTakingGamePlayer* active = dynamic_cast<TrickTakingGamePlayer*>(PlayerActiveGet());
   // Nothing happens until the active player's card is down. A trick that already has a winner is
   // never taken twice, even while the take delay runs.
   if (!active || trickIndexCurrent < 0 || active->HistoryCardGet(trickIndexCurrent) < 0 ||
       TrickWinnerGet(trickIndexCurrent))
   {
      return false;
   }
   if (!TrickCompleteCheck())
   {
      // An incomplete trick only passes the turn.
      ActionPlayerAdvancePost();
      return false;
   }
   Player* winner = nullptr;
   Card* best = nullptr;
   TrickWinnerDetermine(&winner, &best);
   // A null winner means no card was found for the trick, and the trick stays on the table.
   if (!winner)
   {
      return false;
   }
   TrickTake(winner);
   TextsRefresh();
   // While any Hand still holds cards, the winner becomes the active player and leads the next
   // trick. Otherwise true tells the caller the hand is over.
   for (i32 i = 0; i < players.count; ++i)
   {
      const CardPile* hand = PlayerHandGet(players[i]);
      if (hand && hand->cards.count > 0)
      {
         playerActiveID = winner->id;
         PlayerPanelFramesRefresh();
         ActionTurnBeginPost();
         return false;
      }
   }
   return true;
}

void TrickTakingGame::TrickTake(Player* player)
{
   TrickTakingGamePlayer* winner = dynamic_cast<TrickTakingGamePlayer*>(player);
   // The winner flag is set before the delay, so TrickWinnerGet sees the trick as taken while its
   // cards are still flying.
   TrickTakingGamePlayerHistoryEntry* entry = winner ? winner->HistoryEntryGet(trickIndexCurrent) : nullptr;
   if (entry)
   {
      entry->winner = true;
   }
   ActionDelayPost(static_cast<u32>(std::max(delayTrickTake, 0)), true);
   CardPile* take = player ? CardPileGet(CARD_PILE_TYPE_TAKE, -1, player->id) : nullptr;
   if (!take)
   {
      return;
   }
   // Every Trick pile's cards are queued onto the winner's Take pile at index 0, the winner's own
   // trick card included.
   for (i32 p = 0; p < cardPiles.count; ++p)
   {
      const CardPile* pile = cardPiles[p];
      if (pile->type != CARD_PILE_TYPE_TRICK)
      {
         continue;
      }
      for (i32 c = 0; c < pile->cards.count; ++c)
      {
         CardMoveQueue(take, pile->cards[c], 0, true);
      }
   }
}

Player* TrickTakingGame::TrickLeaderGet(i32 trickIndex)
{
   return TrickFlaggedPlayerGet(trickIndex, &TrickTakingGamePlayerHistoryEntry::leader);
}

Player* TrickTakingGame::TrickWinnerGet(i32 trickIndex)
{
   return TrickFlaggedPlayerGet(trickIndex, &TrickTakingGamePlayerHistoryEntry::winner);
}

// The flag is a pointer to a member, so leader and winner share this one search in table order.
Player* TrickTakingGame::TrickFlaggedPlayerGet(i32 trickIndex, bool TrickTakingGamePlayerHistoryEntry::*flag)
{
   for (i32 i = 0; i < players.count; ++i)
   {
      TrickTakingGamePlayer* player = TrickPlayerGet(i);
      const TrickTakingGamePlayerHistoryEntry* entry = player ? player->HistoryEntryGet(trickIndex) : nullptr;
      if (entry && entry->*flag)
      {
         return player;
      }
   }
   return nullptr;
}

Card* TrickTakingGame::TrickLeadCardGet()
{
   // Null while the trick has no leader or the leader has not played yet.
   return TrickCardGet(dynamic_cast<TrickTakingGamePlayer*>(TrickLeaderGet(trickIndexCurrent)),
                       trickIndexCurrent);
}

i32 TrickTakingGame::TrickCardsPlayedCount()
{
   i32 count = 0;
   for (i32 i = 0; i < players.count; ++i)
   {
      const TrickTakingGamePlayer* player = TrickPlayerGet(i);
      count += player && player->HistoryCardGet(trickIndexCurrent) >= 0 ? 1 : 0;
   }
   return count;
}

bool TrickTakingGame::SuitPlayedCheck(i32 suit)
{
   return CardOfHandPlayedCheck(RANK_NONE, suit);
}

bool TrickTakingGame::CardPlayedCheck(i32 rank, i32 suit)
{
   return CardOfHandPlayedCheck(rank, suit);
}

// Tricks 0 through trickIndexCurrent are scanned for every player. Before the first trick the loop
// does not run and the answer is false.
bool TrickTakingGame::CardOfHandPlayedCheck(i32 rank, i32 suit)
{
   for (i32 i = 0; i < players.count; ++i)
   {
      const TrickTakingGamePlayer* player = TrickPlayerGet(i);
      for (i32 t = 0; player && t <= trickIndexCurrent; ++t)
      {
         const Card* card = TrickCardGet(player, t);
         if (card && card->suit == suit && (rank == RANK_NONE || card->rank == rank))
         {
            return true;
         }
      }
   }
   return false;
}

bool TrickTakingGame::TrickCardFollowsSuitCheck(const Card* card)
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!card || !hand || card->pile != hand)
   {
      return false;
   }
   const Card* lead = TrickLeadCardGet();
   // With no lead card any card follows. Otherwise the card must match the led suit, unless the
   // Hand is void in it.
   return !lead || card->suit == lead->suit || hand->CardsOfSuitCount(lead->suit) == 0;
}

i32 TrickTakingGame::BidEstimate(const Player* player)
{
   const CardPile* hand = PlayerHandGet(player);
   if (!hand)
   {
      return 0;
   }
   const bool trumpValid = trumpSuit >= SUIT_HEARTS && trumpSuit <= SUIT_CLUBS;
   i32 trumps = 0;
   i32 aces = 0;
   i32 kings = 0;
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      const Card* card = hand->cards[i];
      // Trumps are counted apart; aces and kings count only outside the trump suit.
      if (trumpValid && card->suit == trumpSuit)
      {
         trumps++;
      }
      else
      {
         aces += card->rank == RANK_ACE ? 1 : 0;
         kings += card->rank == RANK_KING ? 1 : 0;
      }
   }
   // The unbroken run of top trumps from the ace down: each is a sure trick.
   i32 top = 0;
   if (trumpValid)
   {
      const i32 order[13] = {RANK_ACE, RANK_KING, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
      while (top < 13 && hand->CardByRankAndSuitGet(order[top], trumpSuit))
      {
         top++;
      }
   }
   // For example, five trumps with the ace and king on top (a run of 2), one side ace and one side
   // king give (3 + 2 × 3 + 1) / 2 = 5. Without a valid trump both trumps and top are zero.
   return (std::max(0, trumps - top) + 2 * (top + aces) + kings) / 2;
}

Card* TrickTakingGame::TrickCardChooseAI()
{
   Player* active = PlayerActiveGet();
   const CardPile* hand = PlayerHandGet(active);
   if (!hand || hand->cards.count == 0)
   {
      return nullptr;
   }
   const Table<Card*>& cards = hand->cards;
   const i32 trump = SuitValidCheck(trumpSuit) ? trumpSuit : SUIT_NONE;
   // Without a trump every card is "not of the trump suit".
   auto offTrumpLowest = [&cards, trump]()
   {
      Card* card = trump == SUIT_NONE ? CardsLowestGet(cards) : CardsOffSuitLowestGet(cards, trump);
      return card ? card : CardsLowestGet(cards);
   };
   const Card* lead = TrickLeadCardGet();
   // On a lead, the highest card outside trumps is chosen while trumps exist and none has been
   // played this hand. Otherwise the Hand's highest card leads.
   if (!lead)
   {
      Card* card =
          trump != SUIT_NONE && !SuitPlayedCheck(trump) ? CardsOffSuitHighestGet(cards, trump) : nullptr;
      return card ? card : CardsHighestGet(cards);
   }
   const i32 led = lead->suit;
   const bool holdsLed = CardsSuitCount(cards, led) > 0;
   Player* winner = nullptr;
   Card* winning = nullptr;
   TrickWinnerDetermine(&winner, &winning);
   // A partner already winning gets the lowest card of the led suit, or the lowest non-trump when
   // the Hand is void in it.
   if (winner && winner != active && winner == TeamPartnersOtherGet(active))
   {
      return holdsLed ? CardsSuitLowestGet(cards, led) : offTrumpLowest();
   }
   if (holdsLed)
   {
      // A card of the led suit beats only a winner of that suit.
      Card* card =
          winning && winning->suit == led ? CardsSuitLowestAboveGet(cards, winning->rank, led) : nullptr;
      return card ? card : CardsSuitLowestGet(cards, led);
   }
   Card* card = nullptr;
   // When void in the led suit, the player trumps: it takes the lowest trump above a trump winner,
   // or its lowest trump over a non-trump winner. Failing that, it throws its lowest non-trump.
   if (trump != SUIT_NONE && winning)
   {
      card = winning->suit == trump ? CardsSuitLowestAboveGet(cards, winning->rank, trump)
                                    : CardsSuitLowestGet(cards, trump);
   }
   return card ? card : offTrumpLowest();
}

void TrickTakingGame::TrickReviewButtonUpdate()
{
   if (trickReviewPreviousButton)
   {
      // Shown only when the constant includes the button and at least one trick before the current
      // one exists to review.
      trickReviewPreviousButton->VisibleSet(ConstFlagGet(constants, "TrickReviewPreviousButtonIncluded") &&
                                            trickIndexCurrent >= 1);
   }
}

bool TrickTakingGame::TrickCardAddedRecord(CardPile* pile, Card* card)
{
   TrickTakingGamePlayer* active = dynamic_cast<TrickTakingGamePlayer*>(PlayerActiveGet());
   // Any other pile, a null card, or an active player with no history leaves the card unrecorded.
   if (!pile || !card || pile->type != CARD_PILE_TYPE_TRICK || !active)
   {
      return false;
   }
   CardFaceUpSet(card, true, true);
   // The card is recorded under the active player, not under the pile's owner.
   active->HistoryCardSet(trickIndexCurrent, card);
   TrickPilesArrange();
   RefreshMark();
   return true;
}

void TrickTakingGame::LocalHumanHandsSortOnce()
{
   for (i32 i = 0; i < players.count; ++i)
   {
      // Only hands of players who are both local and human are sorted.
      CardPile* hand = players[i]->local && players[i]->human ? PlayerHandGet(players[i]) : nullptr;
      if (hand)
      {
         hand->SortOnce(HandSortTypeGet());
      }
   }
}

Table<CardPile*> TrickTakingGame::TrickPilesGet()
{
   Table<CardPile*> piles(allocatorTemp);
   for (i32 i = 0; i < cardPiles.count; ++i)
   {
      if (cardPiles[i]->type == CARD_PILE_TYPE_TRICK)
      {
         piles.Insert(cardPiles[i], piles.count);
      }
   }
   return piles;
}

void TrickTakingGame::TrickPileWidgetsOrder(const Table<CardPile*>& piles)
{
   // Each container is handled once. The child slots held by its trick pile widgets are sorted and
   // handed out in pile order. For example, piles A, B and C at child indices 7, 3 and 5 take 3, 5
   // and 7 in turn, so A is drawn first. Other children keep their slots.
   Table<ContainerWidget*> containersDone(allocatorTemp);
   for (i32 i = 0; i < piles.count; ++i)
   {
      CardPileWidget* widget = piles[i]->widget;
      ContainerWidget* container = widget ? dynamic_cast<ContainerWidget*>(widget->ParentGet()) : nullptr;
      if (!container || containersDone.Find(container) >= 0)
      {
         continue;
      }
      containersDone.Insert(container, containersDone.count);
      Table<Widget*> group(allocatorTemp);
      Table<i32> places(allocatorTemp);
      for (i32 j = i; j < piles.count; ++j)
      {
         Widget* other = piles[j]->widget;
         const i32 place = other && other->ParentGet() == container ? container->ChildIndexGet(other) : -1;
         if (place >= 0)
         {
            group.Insert(other, group.count);
            places.Insert(place, places.count);
         }
      }
      places.Sort([](i32 a, i32 b) { return a < b; });
      for (i32 k = 0; k < group.count; ++k)
      {
         container->children[places[k]] = group[k];
      }
   }
}

void TrickTakingGame::TrickPilesArrange()
{
   Table<CardPile*> piles = TrickPilesGet();
   // The game's table keeps the play order, so that without a leader the last one stands.
   const Player* leader = TrickLeaderGet(trickIndexCurrent);
   if (leader)
   {
      // The slots the Trick piles hold in the game's table, so the sorted piles go back into those
      // same places.
      Table<i32> slots(allocatorTemp);
      for (i32 i = 0; i < cardPiles.count; ++i)
      {
         if (cardPiles[i]->type == CARD_PILE_TYPE_TRICK)
         {
            slots.Insert(i, slots.count);
         }
      }
      const i32 leaderID = leader->id;
      piles.Sort(
          [leaderID](CardPile* a, CardPile* b)
          {
             // Owners with an ID at or above the leader's come first, each group ascending. With
             // leader 2 and owners 0 to 3 the order is 2, 3, 0, 1.
             const bool aFirst = a->ownerID >= leaderID;
             const bool bFirst = b->ownerID >= leaderID;
             return aFirst != bFirst ? aFirst : a->ownerID < b->ownerID;
          });
      for (i32 i = 0; i < piles.count; ++i)
      {
         cardPiles[slots[i]] = piles[i];
      }
   }

   // The leader's card is drawn first and the last card given on top.
   TrickPileWidgetsOrder(piles);

   // Piles of owners out of the minigame or the subgame are hidden, and only the first empty pile
   // in play order is shown.
   bool emptyShown = false;
   for (i32 i = 0; i < piles.count; ++i)
   {
      CardPile* pile = piles[i];
      const Player* owner = PlayerGet(pile->ownerID);
      bool shown = true;
      if (owner && (!owner->minigameIn || !owner->subgameIn))
      {
         shown = false;
      }
      else if (pile->cards.count == 0)
      {
         shown = !emptyShown;
         emptyShown = true;
      }
      pile->VisibleSet(shown);
      pile->CardSpritesUpdate();
   }
   cardPilesLayoutPending = true;
}

TrickReviewHandPopup* TrickTakingGame::TrickReviewHandPopupCreate()
{
   // The popup is made on the default heap and handed to TrickReviewPopupOpen.
   return MemoryNew<TrickReviewHandPopup>(HEAP_DEFAULT);
}

void TrickTakingGame::TrickReviewShow()
{
   const char* layerName = TrickReviewLayerNameGet();
   // Trick 0 has nothing before it, so the review needs the current index to be 1 or more; it then
   // shows the trick just before.
   if (trickIndexCurrent <= 0 || !layerName)
   {
      return;
   }
   TrickReviewPopupOpen(MemoryNew<TrickReviewPopup>(HEAP_DEFAULT), this, layerName, trickIndexCurrent - 1);
}

void TrickTakingGame::TrickReviewHandShow()
{
   const char* layerName = TrickReviewHandLayerNameGet();
   if (!layerName)
   {
      return;
   }
   // The hand review opens on trick 0.
   TrickReviewPopupOpen(TrickReviewHandPopupCreate(), this, layerName, 0);
}
} // namespace Corvale
