// Fan Tan's rules: the deal of the whole deck with the dealer moving round the table, the
// placement rule of the twelve foundations, the automatic pass, the first empty hand winning at
// once, and the computer player, which lays the first card that fits.
#include "games/table/FanTan.h"

#include <typeinfo>

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/Command.h"
#include "cardgame/Player.h"
#include "cardgame/RecordSupport.h"
#include "core/Log.h"
#include "core/ReflectionManager.h"
#include "games/table/FanTanResultsPopup.h"
#include "gui/popup/PopupManager.h"

namespace Corvale
{
FanTan FanTan::instance;

namespace
{
// Starter ranks: seven by default, five or nine under the "FiveOrNine" setting.
constexpr i32 RANK_FIVE = 5;
constexpr i32 RANK_SEVEN = 7;

// A foundation's place in its group of three.
enum GroupPlace : i32
{
   // Foundation k is place k % 3 of group k / 3: foundation 4 is group 1's starter, 3 builds down
   // from it and 5 builds up.
   GROUP_DOWN = 0,
   GROUP_STARTER = 1,
   GROUP_UP = 2
};
} // namespace

// Only startersPlaced is reflected; starterSuits is rebuilt from the table in Load. Nothing is
// registered if the record cannot be made.
void FanTan::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<FanTan>>("Corvale::FanTan");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(NonSolitaireFrontendBasedCardGame).name());
   record->FieldAdd(&FanTan::startersPlaced, "startersPlaced");
   ReflectionManager::TypeRegister(record);
}

void FanTan::StartersClear()
{
   // -1 marks a slot with no starter suit yet.
   for (i32& suit : starterSuits)
   {
      suit = -1;
   }
   startersPlaced = 0;
}

void FanTan::Init()
{
   // Pile IDs restart before the base Init builds the piles, and a game is dealt at once.
   nextCardPileID = 0;
   CardGame::Init();
   StartersClear();
   GameNew();
}

void FanTan::Deinit()
{
   CardGame::Deinit();
}

CardPile* FanTan::DrawPileGet()
{
   return CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
}

CardPile* FanTan::FoundationGet(i32 index)
{
   return CardPileGet(CARD_PILE_TYPE_FOUNDATION, index, -1);
}

bool FanTan::StarterSuitPlacedCheck(i32 suit) const
{
   for (i32 placed : starterSuits)
   {
      if (placed == suit)
      {
         return true;
      }
   }
   return false;
}

void FanTan::HandsSort()
{
   HandsSortBySuit();
}

// ---- A game ----

void FanTan::GameNew()
{
   // Card IDs restart before the base GameNew.
   nextCardID = 0;
   NonSolitaireFrontendBasedCardGame::GameNew();
   StartersClear();
   CardPile* draw = DrawPileGet();
   // Checking the last foundation stands for checking all of them.
   if (!draw || !FoundationGet(FAN_TAN_FOUNDATIONS - 1))
   {
      WarningPrintf("FanTan::GameNew -- the constants lack the Draw pile or the twelve foundations\n");
      return;
   }
   draw->DecksAdd(1);
   CardPileShuffle(draw);
   HandsSort();
   // The whole deck is dealt, so the Draw pile ends empty; Refresh reads that as the deal being
   // done.
   CardsDeal(CARD_PILE_TYPE_HAND, draw, draw->cards.count, false, -1);
   HumanHandsFaceUpQueue();

   Player* dealer = DealerGet();
   if (dealer)
   {
      // The deal passes to the next player; with fewer than two players there is no dealer. With
      // no dealer yet, the active player deals.
      dealer = players.count >= 2 ? PlayerNextGet(dealer) : nullptr;
   }
   else
   {
      dealer = PlayerActiveGet();
   }
   dealerPlayerID = dealer ? dealer->id : -1;
   PlayerDealerSet(dealer);
   // The player after the dealer leads.
   const Player* first = dealer ? PlayerNextGet(dealer) : nullptr;
   if (first)
   {
      playerActiveID = first->id;
   }
   PlayerPanelFramesRefresh();
   ActionTurnBeginPost();
   HandsSortQueue();
}

bool FanTan::Load(JSONValue* document)
{
   if (!NonSolitaireFrontendBasedCardGame::Load(document))
   {
      return false;
   }
   // The suits are not saved: the starters on the table say which suits are open, so that a
   // second starter of an open suit is refused after a load as well.
   for (i32& suit : starterSuits)
   {
      suit = -1;
   }
   // opened counts starters found. Groups 0 to 3 look at foundations 1, 4, 7 and 10, so a seven of
   // spades on foundation 7 fills the first free slot with spades.
   i32 opened = 0;
   for (i32 group = 0; group < FAN_TAN_GROUPS; ++group)
   {
      const CardPile* starter = FoundationGet(3 * group + GROUP_STARTER);
      if (starter && starter->cards.count > 0)
      {
         starterSuits[opened++] = starter->cards[0]->suit;
      }
   }
   return true;
}

// ---- Placing cards ----

bool FanTan::CardChooseOnClickCheck(Card* card)
{
   (void)card;
   // A click never chooses a card.
   return false;
}

void FanTan::CardDoubleClick(Card* card)
{
   // Only the human on turn plays his own cards; a computer's hand is not his to play from.
   if (HumanMayActCheck())
   {
      NonSolitaireFrontendBasedCardGame::CardDoubleClick(card);
   }
}

bool FanTan::CardPickUpCheck(Card* card)
{
   const Player* active = PlayerActiveGet();
   const CardPile* pile = card ? card->pile : nullptr;
   // Only the active player's own piles, and only while the game runs, give up a card: from the
   // hand any card, from other piles only the top one.
   if (!active || !pile || pile->ownerID != active->id || gameResult != MINIGAME_RESULT_RUNNING)
   {
      return false;
   }
   return pile->type == CARD_PILE_TYPE_HAND || pile->CardTopGet() == card;
}

bool FanTan::CardDropCheck(CardPile* pile, Card* card)
{
   if (!pile || !card || pile->type != CARD_PILE_TYPE_FOUNDATION || pile->secondaryID < 0 ||
       pile->secondaryID >= FAN_TAN_FOUNDATIONS)
   {
      return false;
   }
   // Example: a seven of hearts on starter foundation 4 lets foundation 3 take the six of hearts
   // and foundation 5 the eight.
   const i32 place = pile->secondaryID % 3;
   const Card* top = pile->CardTopGet();
   if (place == GROUP_STARTER)
   {
      if (top)
      {
         return false;
      }
      const bool starterRank = SettingBoolGet("FiveOrNine")
                                   ? card->rank == RANK_FIVE || card->rank == RANK_NINE
                                   : card->rank == RANK_SEVEN;
      return starterRank && !StarterSuitPlacedCheck(card->suit);
   }
   if (!top)
   {
      // An empty down or up foundation builds on its group's starter: foundation 5 has place 2,
      // giving 5 - 2 + 1 = 4.
      const CardPile* starter = FoundationGet(pile->secondaryID - place + GROUP_STARTER);
      top = starter ? starter->CardTopGet() : nullptr;
      if (!top)
      {
         return false;
      }
   }
   const i32 step = place == GROUP_DOWN ? -1 : 1;
   return card->suit == top->suit && card->rank == top->rank + step;
}

bool FanTan::PlayableCheck(const CardPile* hand)
{
   // Tries every card of the hand on every foundation; a null hand has nothing playable.
   for (i32 c = 0; hand && c < hand->cards.count; ++c)
   {
      for (i32 k = 0; k < FAN_TAN_FOUNDATIONS; ++k)
      {
         if (CardDropCheck(FoundationGet(k), hand->cards[c]))
         {
            return true;
         }
      }
   }
   return false;
}

bool FanTan::CommandExecute(const Command& command)
{
   if (command.type == COMMAND_CARD_DROP)
   {
      // Computer and human drops pass the same rule as a choice does.
      Card* card = nullptr;
      CardPile* pile = nullptr;
      if (!CardDropCommandTargetsGet(command, "FanTan::CommandExecute", &card, &pile) ||
          !CardPickUpCheck(card) || !CardDropCheck(pile, card))
      {
         // A drop that breaks the rules is consumed here and never reaches the base game.
         return true;
      }
   }
   return NonSolitaireFrontendBasedCardGame::CommandExecute(command);
}

void FanTan::CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card)
{
   (void)oldPile;
   if (!pile || !card || pile->type != CARD_PILE_TYPE_FOUNDATION)
   {
      return;
   }
   // Each starter laid records its suit, at most one per group.
   if (pile->secondaryID % 3 == GROUP_STARTER && startersPlaced < FAN_TAN_GROUPS)
   {
      starterSuits[startersPlaced++] = card->suit;
   }
   CardFaceUpSet(card, true, true);
   // Every card laid on a foundation ends the turn.
   ActionPlayerAdvancePost();
}

// ---- The turn and the end ----

void FanTan::Refresh()
{
   const CardPile* draw = DrawPileGet();
   // Not dealt yet (or no table to play on).
   if (!draw || draw->cards.count > 0)
   {
      return;
   }
   // The first player in table order with an empty hand wins; the result is a win or a loss as
   // seen by the local human.
   for (i32 i = 0; i < players.count; ++i)
   {
      const CardPile* hand = PlayerHandGet(players[i]);
      if (!hand || hand->cards.count > 0)
      {
         continue;
      }
      players[i]->minigameWinner = true;
      WinnerIconsRefresh();
      if (LocalHumanWinnerCheck())
      {
         ActionGameWinPost();
      }
      else
      {
         ActionGameLosePost();
      }
      return;
   }
   // A player with no card that fits is passed automatically.
   if (!PlayableCheck(PlayerHandGet(PlayerActiveGet())))
   {
      ActionPlayerAdvancePost();
   }
}

void FanTan::AITurnTake()
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   // The computer queues the first card, in hand order, that fits the first foundation, in
   // foundation order; a negative delay counts as zero. If nothing fits it queues nothing, and
   // Refresh passes it.
   for (i32 c = 0; hand && c < hand->cards.count; ++c)
   {
      for (i32 k = 0; k < FAN_TAN_FOUNDATIONS; ++k)
      {
         CardPile* pile = FoundationGet(k);
         if (CardDropCheck(pile, hand->cards[c]))
         {
            CardDropCommandQueue(pile, hand->cards[c],
                                 static_cast<u32>(delayAIAction > 0 ? delayAIAction : 0));
            return;
         }
      }
   }
}

// ---- Results ----

void FanTan::ResultsShow()
{
   FanTanResultsPopup& popup = FanTanResultsPopup::instance;
   // An already open box is not opened twice.
   if (PopupManager::IndexGet(&popup) >= 0)
   {
      return;
   }
   popup.game = this;
   PopupManager::Open(&popup);
   // Set after the open: a closed box forgets its answers.
   popup.onOK = &FanTanResultsPopup::OnOK;
   popup.onOKUserData = this;
}

void FanTan::ResultsHide()
{
   if (PopupManager::IndexGet(&FanTanResultsPopup::instance) >= 0)
   {
      PopupManager::Close(&FanTanResultsPopup::instance);
   }
}
} // namespace Corvale
