// Old Maid's rules: the 41-card deck, the opening round of discards, drawing from the nearest
// player before one who still holds cards, pairs discarded by choosing both cards, the end with
// the Joker's holder, and the computer player, which draws at random and discards its first pair.
#include "games/table/OldMaid.h"

#include <typeinfo>

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/Player.h"
#include "cardgame/RecordSupport.h"
#include "core/Log.h"
#include "core/ReflectionManager.h"
#include "games/table/OldMaidResultsPopup.h"
#include "gui/popup/PopupManager.h"

namespace Corvale
{
// The single Old Maid game object.
OldMaid OldMaid::instance;

// Records the four turn-state fields under the game's type name, with the base class linked
// through its typeid name.
void OldMaid::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<OldMaid>>("Corvale::OldMaid");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(NonSolitaireFrontendBasedCardGame).name());
   record->FieldAdd(&OldMaid::firstTurn, "firstTurn");
   record->FieldAdd(&OldMaid::firstRound, "firstRound");
   record->FieldAdd(&OldMaid::firstPlayerID, "firstPlayerID");
   record->FieldAdd(&OldMaid::cardTaken, "cardTaken");
   ReflectionManager::TypeRegister(record);
}

// The pile counter is reset before the base Init runs, and a game starts straight away.
void OldMaid::Init()
{
   nextCardPileID = 0;
   CardGame::Init();
   GameNew();
}

CardPile* OldMaid::DrawPileGet()
{
   return CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
}

CardPile* OldMaid::DiscardPileGet()
{
   return CardPileGet(CARD_PILE_TYPE_DISCARD, -1, -1);
}

// Adds one Joker and then the Ace through Ten in four suits, 1 + 10 × 4 = 41 cards, which matches
// OLD_MAID_DECK_SIZE; the loop assumes the ranks from RANK_ACE to RANK_TEN are consecutive.
void OldMaid::DeckBuild(CardPile* pile)
{
   if (!pile)
   {
      return;
   }
   pile->CardCreate(RANK_JOKER, SUIT_HEARTS);
   static const i32 suits[] = {SUIT_HEARTS, SUIT_SPADES, SUIT_DIAMONDS, SUIT_CLUBS};
   for (i32 rank = RANK_ACE; rank <= RANK_TEN; ++rank)
   {
      for (i32 suit : suits)
      {
         pile->CardCreate(rank, suit);
      }
   }
}

// Walks backwards from the player: with four seats and the player at index 0, it tries 3, then 2,
// then 1. The step stops short of the player count, so the player's own hand is never returned; an
// unseated player or fewer than two players gives null.
CardPile* OldMaid::DrawSourceGet(const Player* player)
{
   const i32 at = player ? players.Find(const_cast<Player*>(player)) : -1;
   if (at < 0 || players.count < 2)
   {
      return nullptr;
   }
   for (i32 step = 1; step < players.count; ++step)
   {
      CardPile* hand = PlayerHandGet(players[(at - step + players.count) % players.count]);
      if (hand && hand->cards.count > 0)
      {
         return hand;
      }
   }
   return nullptr;
}

// Pairs match on rank alone, whatever the suit; when none is found, first and second are left
// untouched.
bool OldMaid::PairFind(const CardPile* hand, Card** first, Card** second)
{
   for (i32 i = 0; hand && i < hand->cards.count; ++i)
   {
      for (i32 k = i + 1; k < hand->cards.count; ++k)
      {
         if (hand->cards[k]->rank == hand->cards[i]->rank)
         {
            *first = hand->cards[i];
            *second = hand->cards[k];
            return true;
         }
      }
   }
   return false;
}

// ---- A game ----

void OldMaid::GameNew()
{
   // Card IDs restart before the base reset. The active player becomes dealer, and the player
   // after him opens; firstPlayerID records that opener so TurnBegin can tell when the first round
   // ends.
   nextCardID = 0;
   NonSolitaireFrontendBasedCardGame::GameNew();
   firstTurn = true;
   firstRound = true;
   cardTaken = false;
   Player* dealer = PlayerActiveGet();
   DealerSet(dealer);
   const Player* first = dealer ? PlayerNextGet(dealer) : nullptr;
   if (first)
   {
      playerActiveID = first->id;
   }
   PlayerPanelFramesRefresh();
   firstPlayerID = playerActiveID;
   CardPile* draw = DrawPileGet();
   if (!draw || !DiscardPileGet())
   {
      WarningPrintf("OldMaid::GameNew -- the constants lack the Draw or the Discard pile\n");
      return;
   }
   // The deck is built and shuffled, then every card on the draw pile is dealt, starting with the
   // player after the opener.
   DeckBuild(draw);
   CardPileShuffle(draw);
   const Player* dealt = PlayerNextGet(PlayerActiveGet());
   CardsDealToPlayers(draw, draw->cards.count, dealt ? dealt->id : playerActiveID);
   HumanHandsFaceUpQueue();
   ActionTurnBeginPost();
   WinnerIconsRefresh();
}

void OldMaid::TurnBegin()
{
   NonSolitaireFrontendBasedCardGame::TurnBegin();
   cardTaken = false;
   // The first round ends when the turn comes back to the opener, but not on the game's very first
   // turn, because firstTurn is still true then. With seats 0 to 3 and opener 1, the turns of 1,
   // 2, 3 and 0 are the first round.
   if (firstRound && !firstTurn && playerActiveID == firstPlayerID)
   {
      firstRound = false;
   }
   firstTurn = false;
   RefreshMark();
}

// ---- Taking and discarding ----

void OldMaid::CardDoubleClick(Card* card)
{
   // Only the human on turn chooses; a computer's turn is its own.
   if (HumanMayActCheck())
   {
      // The base double-click then applies as usual.
      NonSolitaireFrontendBasedCardGame::CardDoubleClick(card);
   }
}

// Only cards in a player's hand count, and only while the game runs. A card in the player's own
// hand is raised and any raised card of another rank is lowered, so only one rank stays raised for
// Refresh to discard as a pair. A card in another hand is a draw.
void OldMaid::CardChoose(Card* card)
{
   const Player* active = PlayerActiveGet();
   CardPile* hand = PlayerHandGet(active);
   CardPile* pile = card ? card->pile : nullptr;
   if (!active || !hand || !pile || pile->type != CARD_PILE_TYPE_HAND ||
       gameResult != MINIGAME_RESULT_RUNNING)
   {
      return;
   }
   if (pile == hand)
   {
      for (i32 i = 0; i < hand->cards.count; ++i)
      {
         if (hand->cards[i]->rank != card->rank && hand->cards[i]->selected)
         {
            CardSelectedSet(hand->cards[i], false);
         }
      }
      CardSelectedSet(card, true);
      RefreshMark();
      return;
   }
   // A player who has emptied his hand is out: he draws no more.
   if (pile == DrawSourceGet(active) && !cardTaken && !firstRound && hand->cards.count > 0)
   {
      cardTaken = true;
      CardSelectedSet(card, false);
      CardAdd(hand, card);
      // The drawn card is face up only when a local human drew it.
      CardFaceUpSet(card, active->local && active->human, true);
   }
}

// Refresh does its work only once the draw pile is empty, that is, after the deal.
void OldMaid::Refresh()
{
   const Player* active = PlayerActiveGet();
   CardPile* hand = PlayerHandGet(active);
   CardPile* discard = DiscardPileGet();
   const CardPile* draw = DrawPileGet();
   // Not dealt yet (or no table to play on).
   if (!hand || !discard || !draw || draw->cards.count > 0)
   {
      return;
   }
   // Only the first two raised cards in pile order are taken. CardChoose leaves only one rank
   // raised, so two raised cards are a pair and go face up onto the discard pile.
   Card* selected[2] = {nullptr, nullptr};
   i32 selectedCount = 0;
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      if (hand->cards[i]->selected && selectedCount < 2)
      {
         selected[selectedCount++] = hand->cards[i];
      }
   }
   if (selectedCount == 2)
   {
      for (Card* card : selected)
      {
         CardSelectedSet(card, false);
         CardAdd(discard, card);
         CardFaceUpSet(card, true, true);
      }
      return;
   }
   // The player must still draw, so nothing else happens yet.
   if (!firstRound && !cardTaken && hand->cards.count > 0)
   {
      return;
   }
   Card* first = nullptr;
   Card* second = nullptr;
   // A pair is still left to discard, so the turn waits for it to be chosen.
   if (PairFind(hand, &first, &second))
   {
      return;
   }
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      if (hand->cards[i]->selected)
      {
         CardSelectedSet(hand->cards[i], false);
      }
   }
   // Once no pair is left, the cards still in all hands are counted, and the last player found
   // holding any is remembered.
   Player* holder = nullptr;
   i32 held = 0;
   for (i32 i = 0; i < players.count; ++i)
   {
      const CardPile* playerHand = PlayerHandGet(players[i]);
      if (playerHand && playerHand->cards.count > 0)
      {
         held += playerHand->cards.count;
         holder = players[i];
      }
   }
   // More than one card is still out, so play passes to the next player; in the first round this
   // is how each player moves on after discarding his pairs.
   if (held > 1)
   {
      ActionPlayerAdvancePost();
      return;
   }
   // One card is left, and since every other rank pairs off, it is the Joker; its holder's hand is
   // turned up. With no cards left, holder is null and every player is marked a winner.
   CardPileFaceUpQueue(PlayerHandGet(holder), 0);
   for (i32 i = 0; i < players.count; ++i)
   {
      players[i]->minigameWinner = players[i] != holder;
   }
   WinnerIconsRefresh();
   // A local human left holding the card loses; any other ending is posted as a draw.
   if (holder && holder->local && holder->human)
   {
      ActionGameLosePost();
   }
   else
   {
      ActionGameDrawPost();
   }
}

// ---- The computer ----

void OldMaid::AITurnTake()
{
   const Player* active = PlayerActiveGet();
   const CardPile* hand = PlayerHandGet(active);
   if (!hand)
   {
      return;
   }
   // A negative delay is treated as 0.
   const u32 delay = static_cast<u32>(delayAIAction > 0 ? delayAIAction : 0);
   // While a draw is still owed, the computer takes a card from the source hand at an index
   // RandomIntGet picks over the hand's card count.
   if (!cardTaken && !firstRound && hand->cards.count > 0)
   {
      const CardPile* source = DrawSourceGet(active);
      if (source)
      {
         CardChooseCommandQueue(
             source->cards[static_cast<i32>(RandomIntGet(static_cast<u32>(source->cards.count)))], delay);
      }
      return;
   }
   Card* first = nullptr;
   Card* second = nullptr;
   // Otherwise it chooses both cards of its first pair, so both are raised and Refresh discards
   // them; with no pair it queues nothing.
   if (PairFind(hand, &first, &second))
   {
      CardChooseCommandQueue(first, delay);
      CardChooseCommandQueue(second, delay);
   }
}

// ---- Results ----

void OldMaid::ResultsShow()
{
   // A box that is already open is not opened a second time.
   OldMaidResultsPopup& popup = OldMaidResultsPopup::instance;
   if (PopupManager::IndexGet(&popup) >= 0)
   {
      return;
   }
   popup.game = this;
   PopupManager::Open(&popup);
   // Set after the open: a closed box forgets its answers.
   popup.onOK = &OldMaidResultsPopup::ResultsContinue;
   popup.onOKUserData = this;
}

void OldMaid::ResultsHide()
{
   // The box is closed only when PopupManager lists it as open.
   if (PopupManager::IndexGet(&OldMaidResultsPopup::instance) >= 0)
   {
      PopupManager::Close(&OldMaidResultsPopup::instance);
   }
}
} // namespace Corvale
