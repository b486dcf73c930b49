// Rummy 500's rules: the deal, takes from the stock or deep into the discard pile, melds and lay-offs
// on the shared piles with undo, the discard, going out and passing, the hand scores and the
// computer player.
#include "games/table/Rummy500.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <typeinfo>

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardSort.h"
#include "cardgame/Command.h"
#include "cardgame/PlayerPanel.h"
#include "cardgame/PlayerPanelWidget.h"
#include "cardgame/RecordSupport.h"
#include "core/JSONValue.h"
#include "core/ReflectionManager.h"
#include "core/TextManager.h"
#include "games/table/Rummy500ResultsPopup.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "core/Color.h"

namespace Corvale
{
Rummy500 Rummy500::instance;

namespace
{
// Each player is dealt 13 cards.
constexpr i32 CARDS_DEALT = 13;
// These are sort-type numbers, compared with pile and hand sortType; CardsSortBy looks up the
// comparison one below the given number.
constexpr i32 SORT_RANK_SUIT_DESCENDING_ACE_HIGH = 3;
constexpr i32 SORT_RANK_SUIT_ACE_LOW = 7;
constexpr i32 SORT_RANK_SUIT_ACE_HIGH = 8;
// At most two rows of meld piles are used, however many starting positions the constants list.
constexpr i32 MELD_ROWS_MAX = 2;

Rummy500Player* AsRummy(Player* player)
{
   return dynamic_cast<Rummy500Player*>(player);
}

// A linear search through the ID list.
bool IDHeldCheck(const Table<i32>& ids, i32 id)
{
   return ids.Find(id) >= 0;
}

// CardSortFunctionGet is indexed by sortType - 1, so a sort-type number maps to the comparison one
// slot below it.
void CardsSortBy(Table<Card*>& cards, i32 sortType)
{
   const CardSortFunction before = CardSortFunctionGet(sortType - 1);
   cards.QuickSort([before](Card* a, Card* b) { return before(a, b); });
}
} // namespace

// ---- The player ----

void Rummy500Player::Clear()
{
   // Installs a fresh ID table from the default allocator with room for 52 IDs, then clears the
   // counters; the reflection record calls this as its init method.
   Player::Clear();
   meldedCardIDs = Table<i32>(allocatorDefault);
   meldedCardIDs.Reserve(52);
   CountersClear();
}

void Rummy500Player::Deinit()
{
   // The table is swapped for an empty one before the base Deinit.
   meldedCardIDs = Table<i32>();
   Player::Deinit();
}

// Runs at each new game and each new hand, so meldedCardIDs only ever holds the cards this player
// melded in the current hand.
void Rummy500Player::CountersClear()
{
   meldPoints = 0;
   deadwood = 0;
   meldedCardIDs.Clear();
}

void Rummy500Player::ReflectionRegister()
{
   auto* record =
       ReflectionRecordCreate<ReflectionTypeObjectTyped<Rummy500Player>>("Corvale::Rummy500Player");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(Player).name());
   record->initMethod = &Rummy500Player::Clear;
   record->deinitMethod = &Rummy500Player::Deinit;
   record->FieldAdd(&Rummy500Player::meldPoints, "meldPoints");
   record->FieldAdd(&Rummy500Player::deadwood, "deadwood");
   record->FieldAdd(&Rummy500Player::meldedCardIDs, "meldedCardIDs");
   ReflectionManager::TypeRegister(record);
}

// ---- Identity, options and set-up ----

void Rummy500::ReflectionRegister()
{
   // Records the turn-state fields under the game's type name, with the base class linked through
   // its typeid name.
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<Rummy500>>("Corvale::Rummy500");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(NonSolitaireFrontendBasedCardGame).name());
   record->FieldAdd(&Rummy500::allHandsVisible, "allHandsVisible");
   record->FieldAdd(&Rummy500::cardTaken, "cardTaken");
   record->FieldAdd(&Rummy500::cardDiscarded, "cardDiscarded");
   record->FieldAdd(&Rummy500::playerPassed, "playerPassed");
   record->FieldAdd(&Rummy500::takenDiscardCardID, "takenDiscardCardID");
   record->FieldAdd(&Rummy500::takenDiscardWasTopCard, "takenDiscardWasTopCard");
   record->FieldAdd(&Rummy500::meldedCardIDs, "meldedCardIDs");
   ReflectionManager::TypeRegister(record);
}

Player* Rummy500::PlayerCreate()
{
   return MemoryNew<Rummy500Player>(HEAP_DEFAULT);
}

bool Rummy500::LowCardsFivePointsCheck()
{
   const char* value = SettingStringGet("LowCardValue");
   return value && std::strcmp(value, "5Points") == 0;
}

bool Rummy500::TopDiscardMustBeMeldedCheck()
{
   return SettingBoolGet("TopDiscardMustBeMeldedIfDrawn");
}

// Resets the turn state, then after the base Init reads the meld layout numbers from the
// constants, using 0 for all of them when there are no constants. The buttons are updated and a
// game is started.
void Rummy500::Init()
{
   allHandsVisible = false;
   cardTaken = false;
   cardDiscarded = false;
   playerPassed = false;
   takenDiscardCardID = -1;
   takenDiscardWasTopCard = false;
   meldedCardIDs = Table<i32>(allocatorDefault);
   meldedCardIDs.Reserve(52);
   nextCardPileID = 0;
   CardGame::Init();
   auto number = [this](const char* key)
   { return constants ? constants->ItemGet(key)->FloatValueGet() : 0.0f; };
   meldPileOffsetMax = number("MeldPileOffsetMax");
   meldPileCardOffsetMin = number("MeldPileCardOffsetMin");
   meldPileCardOffsetMax = number("MeldPileCardOffsetMax");
   meldPileRowWidthMax = number("MeldPileRowWidthMax");
   meldPileRowWidthStepSize = number("MeldPileRowWidthStepSize");
   ButtonsUpdate();
   GameNew();
}

void Rummy500::GUIInit(LayerWidget* pushedLayer)
{
   NonSolitaireFrontendBasedCardGame::GUIInit(pushedLayer);
   ButtonsUpdate();
   TextsRefresh();
}

void Rummy500::Deinit()
{
   meldedCardIDs = Table<i32>();
   NonSolitaireFrontendBasedCardGame::Deinit();
}

// ---- Piles and values ----

CardPile* Rummy500::StockGet()
{
   return CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
}

CardPile* Rummy500::DiscardPileGet()
{
   return CardPileGet(CARD_PILE_TYPE_DISCARD, -1, -1);
}

CardPile* Rummy500::MeldPileGet(i32 index)
{
   return CardPileGet(CARD_PILE_TYPE_MELD, index, -1);
}

// An ace counts 15 when high, otherwise 1, or 5 under the "5Points" setting. Ten and every rank
// above it count 10. Two to nine count their rank, or 5 under that setting, so a seven gives 7 or
// 5. A null card counts 0.
i32 Rummy500::CardValueGet(const Card* card, bool aceHigh)
{
   if (!card)
   {
      return 0;
   }
   const bool five = LowCardsFivePointsCheck();
   if (card->rank == RANK_ACE)
   {
      return aceHigh ? 15 : (five ? 5 : 1);
   }
   if (card->rank >= RANK_TEN)
   {
      return 10;
   }
   return five ? 5 : card->rank;
}

// Aces count high unless the pile is a single suit with no king. A set of aces mixes suits and
// gives 15 each; Q-K-A of one suit holds a king and gives 15; A-2-3 of one suit gives the low
// value. An empty pile counts low; a null pile counts high.
bool Rummy500::PileAceHighCheck(const CardPile* pile)
{
   if (!pile)
   {
      return true;
   }
   for (i32 i = 0; i < pile->cards.count; ++i)
   {
      if (pile->cards[i]->suit != pile->cards[0]->suit || pile->cards[i]->rank == RANK_KING)
      {
         return true;
      }
   }
   return false;
}

// Adds up the cards the player melded, on meld piles holding at least pileCardsMin cards, each
// valued with its own pile's ace rule.
i32 Rummy500::PlayerMeldValueGet(const Rummy500Player* player, i32 pileCardsMin)
{
   i32 value = 0;
   for (i32 m = 0; player && m < RUMMY500_MELD_PILES; ++m)
   {
      const CardPile* pile = MeldPileGet(m);
      if (!pile || pile->cards.count < pileCardsMin)
      {
         continue;
      }
      const bool aceHigh = PileAceHighCheck(pile);
      for (i32 i = 0; i < pile->cards.count; ++i)
      {
         if (IDHeldCheck(player->meldedCardIDs, pile->cards[i]->id))
         {
            value += CardValueGet(pile->cards[i], aceHigh);
         }
      }
   }
   return value;
}

bool Rummy500::CardInActiveHandCheck(const Card* card)
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   return card && hand && card->pile == hand;
}

// ---- Rules questions ----

bool Rummy500::DiscardTakeCheck(Card* card, bool strict)
{
   // A discard may be taken only while the hand runs and nothing has been taken this turn. When
   // not strict, the top card is free unless the setting says it must be melded. Otherwise the
   // card must appear in some meld or lay-off built from the hand plus this card and every card
   // above it.
   CardPile* discard = DiscardPileGet();
   CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!SubgameRunningCheck() || cardTaken || !card || !discard || !hand || card->pile != discard)
   {
      return false;
   }
   if (!strict && card == discard->CardTopGet() && !TopDiscardMustBeMeldedCheck())
   {
      return true;
   }
   Table<Card*> candidates;
   hand->CardsGet(candidates);
   // The cards from this one to the end of the pile all come along, because a take moves the whole
   // stack into the hand; taking the third card from the end brings three cards.
   for (i32 i = discard->CardIndexGet(card); i < discard->cards.count; ++i)
   {
      candidates.Insert(discard->cards[i], candidates.count);
   }
   Table<CardPile*> table;
   TableMeldPilesGet(table);
   MeldCandidateList melds;
   MeldsFind(melds, candidates, &table);
   const bool usable = MeldsCardContainCheck(melds, card);
   MeldsClear(melds);
   return usable;
}

bool Rummy500::DiscardCheck(Card* card)
{
   // A discard is allowed only after a take, and only once per turn with no pass. The card taken
   // from the discard pile can never go straight back; while it is still in the hand, no discard
   // is allowed if it came from below the top or if the setting demands melding, so it must be
   // melded first. Every meld pile must also be valid.
   if (!SubgameRunningCheck() || !cardTaken || cardDiscarded || playerPassed || !card)
   {
      return false;
   }
   if (takenDiscardCardID >= 0)
   {
      if (card->id == takenDiscardCardID)
      {
         return false;
      }
      const Card* taken = CardGet(takenDiscardCardID);
      if (taken && taken->pile && taken->pile->type == CARD_PILE_TYPE_HAND &&
          (!takenDiscardWasTopCard || TopDiscardMustBeMeldedCheck()))
      {
         return false;
      }
   }
   return MeldsValidCheck();
}

bool Rummy500::MeldDropCheck(CardPile* pile, Card* card)
{
   // A drop onto a meld pile needs a candidate built from the hand alone that holds the card and
   // fits this pile: a lay-off onto it when the pile has cards, or a new meld when it is empty.
   // Only this pile is offered for lay-offs.
   CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!SubgameRunningCheck() || !cardTaken || cardDiscarded || !pile || !card || !hand ||
       pile->type != CARD_PILE_TYPE_MELD)
   {
      return false;
   }
   Table<Card*> cards;
   hand->CardsGet(cards);
   Table<CardPile*> target;
   if (pile->cards.count > 0)
   {
      target.Insert(pile, 0);
   }
   MeldCandidateList melds;
   MeldsFind(melds, cards, &target);
   bool allowed = false;
   for (i32 i = 0; i < melds.count && !allowed; ++i)
   {
      const MeldCandidate* meld = melds[i];
      const bool fits = meld->layoffPile == pile || (!meld->layoffPile && pile->cards.count == 0);
      allowed = fits && meld->cards.Find(card) >= 0;
   }
   MeldsClear(melds);
   return allowed;
}

bool Rummy500::MeldsValidCheck()
{
   // Every non-empty meld pile must hold at least three cards and be either a set (one rank) or a
   // run (one suit, each card one rank above the card before it, in pile order). The check relies
   // on MeldPilesLayout having sorted each pile.
   for (i32 m = 0; m < RUMMY500_MELD_PILES; ++m)
   {
      const CardPile* pile = MeldPileGet(m);
      if (!pile || pile->cards.count == 0)
      {
         continue;
      }
      if (pile->cards.count < 3)
      {
         return false;
      }
      bool set = true;
      bool run = true;
      // An ace counts as RANK_ACE_HIGH unless the pile is sorted ace-low, so Q-K-A passes in the
      // ace-high order and A-2-3 passes in the ace-low order.
      const bool aceHigh = pile->sortType != SORT_RANK_SUIT_ACE_LOW;
      for (i32 i = 1; i < pile->cards.count; ++i)
      {
         const Card* below = pile->cards[i - 1];
         const Card* card = pile->cards[i];
         set = set && card->rank == below->rank;
         const i32 a = aceHigh && below->rank == RANK_ACE ? RANK_ACE_HIGH : below->rank;
         const i32 b = aceHigh && card->rank == RANK_ACE ? RANK_ACE_HIGH : card->rank;
         run = run && card->suit == below->suit && b == a + 1;
      }
      if (!set && !run)
      {
         return false;
      }
   }
   return true;
}

// Passing is possible only when the stock is empty and nothing has been taken this turn.
bool Rummy500::PassAllowedCheck()
{
   const CardPile* stock = StockGet();
   return SubgameRunningCheck() && !cardTaken && stock && stock->cards.count == 0;
}

// Takes back the last card melded this turn, removing it from both the turn's list and the
// player's list, and returns it to the hand. This works only between the take and the discard;
// TurnBegin clears the turn's list, so earlier turns' melds stay down.
void Rummy500::MeldUndo()
{
   Rummy500Player* active = AsRummy(PlayerActiveGet());
   CardPile* hand = PlayerHandGet(active);
   if (!active || !hand || !cardTaken || cardDiscarded || playerPassed || meldedCardIDs.count == 0)
   {
      return;
   }
   const i32 id = meldedCardIDs[meldedCardIDs.count - 1];
   meldedCardIDs.RemoveAt(meldedCardIDs.count - 1);
   active->meldedCardIDs.Remove(id);
   Card* card = CardGet(id);
   if (card)
   {
      CardAdd(hand, card);
   }
   RefreshMark();
   ButtonsUpdate();
}

void Rummy500::MeldUndoAll()
{
   // The count starts one above the current one, so the loop runs at least once; it stops as soon
   // as a call leaves the count unchanged, which happens when MeldUndo refuses.
   i32 before = meldedCardIDs.count + 1;
   while (meldedCardIDs.count > 0 && meldedCardIDs.count < before)
   {
      before = meldedCardIDs.count;
      MeldUndo();
   }
}

void Rummy500::ButtonsUpdate()
{
   // The buttons show only on a human's turn: Pass is visible only when passing is allowed, and
   // both undo buttons are enabled only while this turn has melded cards.
   const bool human = HumanTurnCheck();
   if (passButton)
   {
      passButton->VisibleSet(human && PassAllowedCheck());
   }
   const bool undo = human && meldedCardIDs.count > 0;
   if (undoButton)
   {
      undoButton->EnabledSet(undo);
   }
   if (undoAllButton)
   {
      undoAllButton->EnabledSet(undo);
   }
}

void Rummy500::ControlsRefresh()
{
   NonSolitaireFrontendBasedCardGame::ControlsRefresh();
   ButtonsUpdate();
}

// ---- Texts and order ----

void Rummy500::TextsRefresh()
{
   // The second and third panel lines show the match score and the value of the player's cards on
   // piles of three or more; a missing label gives text such as ": 120".
   NonSolitaireFrontendBasedCardGame::TextsRefresh();
   for (i32 i = 0; i < playerPanels.count; ++i)
   {
      PlayerPanelWidget* widget = playerPanels[i]->widget;
      Rummy500Player* player = AsRummy(PlayerGet(playerPanels[i]->playerID));
      if (!widget || !player)
      {
         continue;
      }
      char line[128];
      for (i32 k = 1; k < widget->textLines.count && k < 3; ++k)
      {
         if (widget->textLines[k])
         {
            widget->textLines[k]->TextScaleSet(Point2F{RUMMY500_PANEL_LINE_SCALE, RUMMY500_PANEL_LINE_SCALE});
         }
      }
      if (widget->textLines.count > 1 && widget->textLines[1])
      {
         const char* label = textManager.TextGet("Score");
         std::snprintf(line, sizeof(line), "%s: %d", label ? label : "", player->minigameScore);
         widget->textLines[1]->TextSet(line);
      }
      if (widget->textLines.count > 2 && widget->textLines[2])
      {
         const char* label = textManager.TextGet("Melds");
         std::snprintf(line, sizeof(line), "%s: %d", label ? label : "", PlayerMeldValueGet(player, 3));
         widget->textLines[2]->TextSet(line);
      }
   }
}

void Rummy500::HandsSort()
{
   // The local human's hand follows the sorting setting. Under "unsorted" it is sorted for the
   // deal and left alone once the first turn has begun.
   i32 human = SORT_RANK_SUIT_ACE_HIGH;
   const i32 sorting = CardSortingGet();
   if (sorting == CARD_SORTING_DESCENDING)
   {
      human = SORT_RANK_SUIT_DESCENDING_ACE_HIGH;
   }
   else if (sorting == CARD_SORTING_UNSORTED)
   {
      // Dealt in order, so the player finds his cards; later takes stay where they land.
      human = subgameFirstTurnBegan ? CARD_SORT_TYPE_UNSORTED : SORT_RANK_SUIT_ACE_HIGH;
   }
   const i32 shown =
       sorting == CARD_SORTING_DESCENDING ? SORT_RANK_SUIT_DESCENDING_ACE_HIGH : SORT_RANK_SUIT_ACE_HIGH;
   for (i32 i = 0; i < players.count; ++i)
   {
      CardPile* hand = PlayerHandGet(players[i]);
      if (!hand)
      {
         continue;
      }
      if (players[i]->human && players[i]->local)
      {
         hand->sortType = human;
      }
      else
      {
         // Other hands stay unsorted, except when every hand is shown at the end of a hand; then
         // they are sorted ace-high, or descending under that setting.
         hand->sortType = allHandsVisible ? shown : CARD_SORT_TYPE_UNSORTED;
      }
      if (hand->sortType != CARD_SORT_TYPE_UNSORTED)
      {
         hand->Sort();
      }
      hand->CardsPositionUpdate(true);
   }
}

void Rummy500::MeldPilesLayout()
{
   // Each pile is placed in the row that has used the least width, the first such row on a tie,
   // after the piles already in it. An empty pile takes up no width, so the next pile lands on the
   // same spot.
   if (!constants)
   {
      return;
   }
   const JSONValue* starts = constants->ItemGet("MeldPileStartingPositions");
   // Without an array of starting positions, nothing is laid out.
   const i32 rows = starts->TypeGet() == JSONValue::TYPE_ARRAY
                        ? (starts->CountGet() < MELD_ROWS_MAX ? starts->CountGet() : MELD_ROWS_MAX)
                        : 0;
   if (rows == 0)
   {
      return;
   }
   Point2F origin[MELD_ROWS_MAX];
   float used[MELD_ROWS_MAX] = {0.0f, 0.0f};
   for (i32 r = 0; r < rows; ++r)
   {
      // An unreadable entry gives 0|0.
      origin[r] = starts->ElementGet(r)->Point2FValueGet();
   }
   i32 rowOf[RUMMY500_MELD_PILES];
   for (i32 m = 0; m < RUMMY500_MELD_PILES; ++m)
   {
      rowOf[m] = 0;
      CardPile* pile = MeldPileGet(m);
      if (!pile)
      {
         continue;
      }
      i32 row = 0;
      for (i32 r = 1; r < rows; ++r)
      {
         row = used[r] < used[row] ? r : row;
      }
      rowOf[m] = row;
      pile->PositionSet(Point2F{origin[row].x + used[row], origin[row].y});
      pile->cardPositionOffset = Point2F{meldPileCardOffsetMax, 0.0f};
      if (pile->cards.count > 0)
      {
         // Width used is the card count times the widest card spacing, plus the gap between piles;
         // three cards at 40 with a gap of 30 use 150.
         used[row] += static_cast<float>(pile->cards.count) * meldPileCardOffsetMax + meldPileOffsetMax;
      }
   }
   float widest = 0.0f;
   for (i32 r = 0; r < rows; ++r)
   {
      widest = used[r] > widest ? used[r] : widest;
   }
   // When the widest row is over the limit, it is rounded up to a whole number of steps and every
   // pile is scaled toward its row's origin. For example, a limit of 800, a step of 100 and a
   // widest row of 930 round to 1000, giving f = 0.8: a pile at origin + 500 moves to origin +
   // 400, and a spacing range of 20 to 40 gives 20 + 20 × 0.8 = 36.
   if (widest > meldPileRowWidthMax && widest > 0.0f)
   {
      // A step of 0 or less leaves the width as measured rather than dividing by it.
      const float rounded = meldPileRowWidthStepSize > 0.0f
                                ? std::ceil(widest / meldPileRowWidthStepSize) * meldPileRowWidthStepSize
                                : widest;
      const float f = meldPileRowWidthMax / rounded;
      for (i32 m = 0; m < RUMMY500_MELD_PILES; ++m)
      {
         CardPile* pile = MeldPileGet(m);
         if (!pile)
         {
            continue;
         }
         const float rowX = origin[rowOf[m]].x;
         pile->cardPositionOffset =
             Point2F{meldPileCardOffsetMin + (meldPileCardOffsetMax - meldPileCardOffsetMin) * f, 0.0f};
         pile->PositionSet(Point2F{rowX + (pile->position.x - rowX) * f, pile->position.y});
      }
   }
   // Only the first empty pile is shown, with its help labels, as the place for a new meld; every
   // later empty pile is hidden.
   bool emptyShown = false;
   for (i32 m = 0; m < RUMMY500_MELD_PILES; ++m)
   {
      CardPile* pile = MeldPileGet(m);
      if (!pile)
      {
         continue;
      }
      // Showing a pile redraws its cards: only when it changes.
      const bool shown = pile->cards.count > 0 || !emptyShown;
      if (pile->visible != shown)
      {
         pile->VisibleSet(shown);
      }
      if (pile->cards.count == 0)
      {
         pile->HelpLabelsEnabledSet(shown);
         emptyShown = true;
         continue;
      }
      pile->HelpLabelsEnabledSet(false);
      const Card* last = pile->cards[pile->cards.count - 1];
      // A pile holding more than one card of its last card's rank is a set. Otherwise it is sorted
      // ace-low when it holds both an ace and a two (A-2-3), and ace-high in every other case
      // (Q-K-A); MeldsValidCheck reads this order.
      const bool set = pile->CardsOfRankCount(last->rank) > 1;
      const bool aceAndTwo = pile->CardsOfRankCount(RANK_ACE) > 0 && pile->CardsOfRankCount(RANK_TWO) > 0;
      pile->sortType = !set && aceAndTwo ? SORT_RANK_SUIT_ACE_LOW : SORT_RANK_SUIT_ACE_HIGH;
      pile->Sort();
      pile->CardsPositionUpdate(true);
   }
   // Cards the computer laid down take the tint; cards taken back lose it.
   CardColorsRefresh();
}

// A card is tinted when it lies on a meld pile and its ID is in the meld list of a player who is
// not a local human.
void Rummy500::CardColorsRefresh()
{
   for (i32 c = 0; c < cards.count; ++c)
   {
      Card* card = cards[c];
      bool computers = false;
      for (i32 i = 0; i < players.count && !computers; ++i)
      {
         const Rummy500Player* player = AsRummy(players[i]);
         computers = player && !(player->human && player->local) && card->pile &&
                     card->pile->type == CARD_PILE_TYPE_MELD && IDHeldCheck(player->meldedCardIDs, card->id);
      }
      card->marked = computers;
      card->ColorUpdate();
   }
}

// ---- A game and its hands ----

void Rummy500::GameNew()
{
   // Card IDs restart and the old cards are deleted before the base reset; one deck goes into the
   // stock, the active player is made dealer, and the counters are cleared before SubgameNew deals
   // the first hand.
   nextCardID = 0;
   CardsDelete();
   RefreshMark();
   NonSolitaireFrontendBasedCardGame::GameNew();
   HelpLabelsUpdate();
   CardPile* stock = StockGet();
   if (stock)
   {
      stock->DecksAdd(1);
   }
   DealerSet(PlayerActiveGet());
   for (i32 i = 0; i < players.count; ++i)
   {
      if (Rummy500Player* player = AsRummy(players[i]))
      {
         player->CountersClear();
      }
   }
   SubgameNew();
   TextsRefresh();
}

void Rummy500::SubgameNew()
{
   // Leaves the end-of-hand view, so moves are accepted again.
   allHandsVisible = false;
   NonSolitaireFrontendBasedCardGame::SubgameNew();
   // The raised taken card is lowered before its ID is forgotten.
   if (Card* taken = CardGet(takenDiscardCardID))
   {
      CardSelectedSet(taken, false);
   }
   takenDiscardCardID = -1;
   takenDiscardWasTopCard = false;
   meldedCardIDs.Clear();
   cardTaken = false;
   cardDiscarded = false;
   playerPassed = false;
   // The deal passes to the player after the current dealer, and the player after the new dealer
   // opens.
   const Player* dealer = DealerGet();
   if (dealer)
   {
      const Player* next = PlayerNextGet(dealer);
      DealerSet(next);
      const Player* first = next ? PlayerNextGet(next) : nullptr;
      if (first)
      {
         playerActiveID = first->id;
      }
   }
   RefreshMark();
   PlayerPanelFramesRefresh();
   for (i32 i = 0; i < players.count; ++i)
   {
      if (Rummy500Player* player = AsRummy(players[i]))
      {
         player->CountersClear();
      }
   }
   CardPile* stock = StockGet();
   CardPile* discard = DiscardPileGet();
   if (!stock || !discard)
   {
      WarningPrintf("Rummy500::SubgameNew -- the constants lack the Draw or the Discard pile\n");
      return;
   }
   // All cards are gathered into the stock and shuffled, the meld rows are laid out and the hands
   // sorted, then 13 cards go to each player starting with the opener, and one card is turned onto
   // the discard pile.
   CardsGatherShuffled(stock);
   ActionAnimationsWaitPost();
   MeldPilesLayout();
   HandsSort();
   CardsDealToEachPlayer(stock, CARDS_DEALT, playerActiveID);
   CardsDealToPile(discard, stock, 1, true);
   HumanHandsFaceUpQueue();
   ActionTurnBeginPost();
   HandsSortQueue();
   WinnerIconsRefresh();
   ButtonsUpdate();
}

void Rummy500::TurnBegin()
{
   NonSolitaireFrontendBasedCardGame::TurnBegin();
   // Each turn starts with no take, no discard, no pass and nothing to undo; the previous turn's
   // taken card is lowered.
   cardTaken = false;
   cardDiscarded = false;
   playerPassed = false;
   meldedCardIDs.Clear();
   if (Card* taken = CardGet(takenDiscardCardID))
   {
      CardSelectedSet(taken, false);
   }
   takenDiscardCardID = -1;
   takenDiscardWasTopCard = false;
   ButtonsUpdate();
}

bool Rummy500::Load(JSONValue* document)
{
   if (!NonSolitaireFrontendBasedCardGame::Load(document))
   {
      return false;
   }
   // After a load, the meld rows, the finished card positions, the tints and the buttons are
   // rebuilt from the restored piles.
   MeldPilesLayout();
   CardAnimationsFinish();
   CardColorsRefresh();
   ButtonsUpdate();
   return true;
}

// ---- Moves ----

bool Rummy500::CardChooseOnClickCheck(Card* card)
{
   // A click acts on the top card of the stock or on any card in the discard pile.
   const CardPile* stock = StockGet();
   const CardPile* discard = DiscardPileGet();
   return card && ((stock && card == stock->CardTopGet()) || (discard && card->pile == discard));
}

// Once the hand is over and all hands are shown, nothing moves. The stock's top card is taken only
// when nothing has been taken yet; a discard-pile card is taken together with every card above it;
// a card in the hand is discarded.
void Rummy500::CardChoose(Card* card)
{
   CardPile* hand = PlayerHandGet(PlayerActiveGet());
   CardPile* stock = StockGet();
   CardPile* discard = DiscardPileGet();
   if (!card || !hand || !stock || !discard || !SubgameRunningCheck() || allHandsVisible)
   {
      return;
   }
   if (card == stock->CardTopGet() && !cardTaken)
   {
      CardAddAndNotify(hand, card);
   }
   else if (card->pile == discard && DiscardTakeCheck(card, false))
   {
      CardStackAddAndNotify(hand, card);
   }
   else if (card->pile == hand && DiscardCheck(card))
   {
      CardAddAndNotify(discard, card);
   }
}

bool Rummy500::CardPickUpCheck(Card* card)
{
   return HumanMayActCheck() && CardInActiveHandCheck(card);
}

// Only cards in the active hand can be dropped, and only onto the discard pile or a meld pile.
bool Rummy500::CardDropCheck(CardPile* pile, Card* card)
{
   if (!pile || !CardInActiveHandCheck(card))
   {
      return false;
   }
   if (pile == DiscardPileGet())
   {
      return DiscardCheck(card);
   }
   if (pile->type == CARD_PILE_TYPE_MELD)
   {
      return MeldDropCheck(pile, card);
   }
   return false;
}

// A card from the stock marks the take, and it shows face up only to a local human. A card from
// the hand onto the discard pile marks the discard. Any card added to a meld pile is appended to
// both the player's and the turn's lists, so MeldUndo returns the last one first.
void Rummy500::CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card)
{
   Rummy500Player* active = AsRummy(PlayerActiveGet());
   CardPile* hand = PlayerHandGet(active);
   if (!pile || !card || !active || !hand)
   {
      return;
   }
   if (pile == hand && oldPile == StockGet())
   {
      cardTaken = true;
      CardFaceUpSet(card, active->local && active->human, true);
   }
   else if (oldPile == hand && pile == DiscardPileGet())
   {
      cardDiscarded = true;
      CardFaceUpSet(card, true, true);
   }
   else if (pile->type == CARD_PILE_TYPE_MELD)
   {
      CardFaceUpSet(card, true, true);
      active->meldedCardIDs.Insert(card->id, active->meldedCardIDs.count);
      meldedCardIDs.Insert(card->id, meldedCardIDs.count);
   }
   else
   {
      // Every other move, including an undo back into the hand, ends here without a refresh.
      return;
   }
   RefreshMark();
   ButtonsUpdate();
}

// Runs when a discard stack starts moving into the active hand. It marks the take, records the
// chosen card and whether it was the top one, and turns that card and every card after it face up
// only for a local human.
void Rummy500::CardStackAddBeginNotify(CardPile* pile, CardPile* oldPile, Card* card)
{
   Player* active = PlayerActiveGet();
   CardPile* hand = PlayerHandGet(active);
   if (!pile || !card || !oldPile || pile != hand || oldPile != DiscardPileGet())
   {
      return;
   }
   cardTaken = true;
   takenDiscardCardID = card->id;
   takenDiscardWasTopCard = card == oldPile->CardTopGet();
   // Raised in the hand: the card that must be melded.
   CardSelectedSet(card, true);
   const bool shown = active->local && active->human;
   for (i32 i = oldPile->CardIndexGet(card); i >= 0 && i < oldPile->cards.count; ++i)
   {
      CardFaceUpSet(oldPile->cards[i], shown, true);
   }
   RefreshMark();
   ButtonsUpdate();
}

void Rummy500::CardPileCardAddedNotify(CardPile* pile, Card* card)
{
   (void)pile;
   (void)card;
   // Every card added to any pile lays the meld rows out again.
   MeldPilesLayout();
}

bool Rummy500::CommandExecute(const Command& command)
{
   switch (command.type)
   {
   case COMMAND_PASS:
      // Pass, Undo and Undo All always report the command as handled, even when the move is
      // refused.
      if (!playerPassed && PassAllowedCheck())
      {
         playerPassed = true;
         RefreshMark();
         ButtonsUpdate();
      }
      return true;
   case COMMAND_UNDO:
      MeldUndo();
      return true;
   case COMMAND_UNDO_ALL:
      MeldUndoAll();
      return true;
   case COMMAND_CARD_DROP:
   {
      // Checked when it runs, for the computer as for the human.
      Card* card = nullptr;
      CardPile* pile = nullptr;
      if (!CardDropCommandTargetsGet(command, "Rummy500::CommandExecute", &card, &pile) ||
          !CardDropCheck(pile, card))
      {
         // A drop that fails its check is swallowed and reported as handled, so it never reaches
         // the base class.
         return true;
      }
      return NonSolitaireFrontendBasedCardGame::CommandExecute(command);
   }
   default:
      return NonSolitaireFrontendBasedCardGame::CommandExecute(command);
   }
}

// ---- The computer player ----

void Rummy500::AITurnTake()
{
   // Each call takes one step: the take first, then melding, which ends in a discard once nothing
   // more can be melded.
   if (!SubgameRunningCheck() || allHandsVisible)
   {
      return;
   }
   if (!cardTaken)
   {
      AITake();
   }
   else if (!cardDiscarded && !playerPassed)
   {
      AIMeldStep();
   }
}

void Rummy500::AITake()
{
   CardPile* stock = StockGet();
   CardPile* discard = DiscardPileGet();
   if (cardTaken || !stock || !discard)
   {
      return;
   }
   const u32 delay = static_cast<u32>(delayAIAction > 0 ? delayAIAction : 0);
   // The discard pile is scanned from index 0 upward, and the first card the strict check allows
   // is taken. Failing that, the stock's top card is taken; with the stock empty, the computer
   // passes.
   for (i32 i = 0; i < discard->cards.count; ++i)
   {
      if (DiscardTakeCheck(discard->cards[i], true))
      {
         CardChooseCommandQueue(discard->cards[i], delay);
         return;
      }
   }
   if (stock->CardTopGet())
   {
      CardChooseCommandQueue(stock->CardTopGet(), delay);
      return;
   }
   CommandPassPost(delay);
}

void Rummy500::AIMeldStep()
{
   CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!hand || !cardTaken || cardDiscarded || playerPassed)
   {
      return;
   }
   Table<Card*> cards;
   hand->CardsGet(cards);
   Table<CardPile*> table;
   TableMeldPilesGet(table);
   MeldCandidateList melds;
   MeldsFind(melds, cards, &table);
   const Card* taken = CardGet(takenDiscardCardID);
   const bool takenHeld = taken && taken->pile && taken->pile->type == CARD_PILE_TYPE_HAND;
   MeldCandidate* best = nullptr;
   i32 bestValue = 0;
   // While the card taken from the discard pile is still in the hand, only candidates that include
   // it count. Among those, the highest MeldValueGet wins, with the first kept on a tie.
   for (i32 i = 0; i < melds.count; ++i)
   {
      if (takenHeld && melds[i]->cards.Find(const_cast<Card*>(taken)) < 0)
      {
         continue;
      }
      const i32 value = MeldValueGet(melds[i]);
      if (!best || value > bestValue)
      {
         best = melds[i];
         bestValue = value;
      }
   }
   // A lay-off goes to its own pile; a new meld goes to the first empty meld pile. With no
   // candidate or no empty pile, the computer discards instead.
   CardPile* target = best ? best->layoffPile : nullptr;
   for (i32 m = 0; best && !target && m < RUMMY500_MELD_PILES; ++m)
   {
      CardPile* pile = MeldPileGet(m);
      target = pile && pile->cards.count == 0 ? pile : nullptr;
   }
   if (!best || !target)
   {
      MeldsClear(melds);
      AIDiscard();
      return;
   }
   const u32 delay = static_cast<u32>(delayAIAction > 0 ? delayAIAction : 0);
   // One drop is queued per card, and each is checked again when it runs; one candidate is melded
   // per call, so later calls lay down the rest.
   for (i32 i = 0; i < best->cards.count; ++i)
   {
      CardDropCommandQueue(target, best->cards[i], delay);
   }
   MeldsClear(melds);
}

void Rummy500::AIDiscard()
{
   CardPile* hand = PlayerHandGet(PlayerActiveGet());
   CardPile* discard = DiscardPileGet();
   if (!hand || !discard || !cardTaken || cardDiscarded || playerPassed)
   {
      return;
   }
   // The card taken from the discard pile is never discarded.
   Table<Card*> choices;
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      if (hand->cards[i]->id != takenDiscardCardID)
      {
         choices.Insert(hand->cards[i], choices.count);
      }
   }
   if (choices.count == 0)
   {
      return;
   }
   CardsSortBy(choices, SORT_RANK_SUIT_ACE_HIGH);
   Table<CardPile*> table;
   TableMeldPilesGet(table);
   // Whether the discard pile, with the card on it, offers the next player a meld or a lay-off.
   auto gives = [&](Card* extra)
   {
      Table<Card*> pile;
      discard->CardsGet(pile);
      if (extra)
      {
         pile.Insert(extra, pile.count);
      }
      MeldCandidateList melds;
      MeldsFind(melds, pile, &table);
      const bool any = melds.count > 0;
      MeldsClear(melds);
      return any;
   };
   // The choices are sorted ace-high and the first is the default. When the pile offers the next
   // player nothing yet, the first card that keeps it that way is chosen instead; when it already
   // offers something, or every card would give something, the default stays.
   Card* chosen = choices[0];
   if (!gives(nullptr))
   {
      for (i32 i = 0; i < choices.count; ++i)
      {
         if (!gives(choices[i]))
         {
            chosen = choices[i];
            break;
         }
      }
   }
   CardChooseCommandQueue(chosen, static_cast<u32>(delayAIAction > 0 ? delayAIAction : 0));
}

// ---- The end of a turn and of a hand ----

void Rummy500::Refresh()
{
   // The texts and tints are refreshed on every call.
   TextsRefresh();
   CardColorsRefresh();
   if (allHandsVisible || !SubgameRunningCheck())
   {
      return;
   }
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   // A player has gone out after taking a card when his hand is empty and all melds are valid.
   const bool goneOut = cardTaken && hand && hand->cards.count == 0 && MeldsValidCheck();
   if (cardDiscarded)
   {
      // After a plain discard, play passes to the next player. Before the discard, nothing happens
      // unless the player has gone out or passed; either of those ends the hand, whether or not a
      // card was discarded.
      if (!goneOut && !playerPassed)
      {
         ActionPlayerAdvancePost();
         return;
      }
   }
   else if (!goneOut && !playerPassed)
   {
      return;
   }
   // The hand ends: all hands are turned up and sorted, then scored.
   allHandsVisible = true;
   for (i32 i = 0; i < players.count; ++i)
   {
      CardPileFaceUpSet(PlayerHandGet(players[i]), true, true);
   }
   HandsSort();
   HandScore();
   ButtonsUpdate();
}

void Rummy500::HandScore()
{
   // Each card on a pile of three or more scores, at its pile's ace value, for the first player
   // whose list holds it.
   for (i32 m = 0; m < RUMMY500_MELD_PILES; ++m)
   {
      const CardPile* pile = MeldPileGet(m);
      if (!pile || pile->cards.count < 3)
      {
         continue;
      }
      const bool aceHigh = PileAceHighCheck(pile);
      for (i32 c = 0; c < pile->cards.count; ++c)
      {
         const Card* card = pile->cards[c];
         for (i32 i = 0; i < players.count; ++i)
         {
            Rummy500Player* player = AsRummy(players[i]);
            if (player && IDHeldCheck(player->meldedCardIDs, card->id))
            {
               const i32 value = CardValueGet(card, aceHigh);
               player->meldPoints += value;
               player->MinigameScoreAdd(value);
               break;
            }
         }
      }
   }
   for (i32 i = 0; i < players.count; ++i)
   {
      Rummy500Player* player = AsRummy(players[i]);
      const CardPile* hand = PlayerHandGet(players[i]);
      if (!player)
      {
         continue;
      }
      // Deadwood counts every card left in the hand, with aces high at 15.
      player->deadwood = 0;
      for (i32 c = 0; hand && c < hand->cards.count; ++c)
      {
         player->deadwood += CardValueGet(hand->cards[c], true);
      }
   }
   // Under "SubtractFromLoser" each player loses his own deadwood; otherwise each player gains the
   // first other player's deadwood. With deadwoods of 0 and 23, the default gives the first player
   // +23, while subtracting gives the second player -23.
   const char* scoring = SettingStringGet("UnmeldedCardScoring");
   const bool subtract = scoring && std::strcmp(scoring, "SubtractFromLoser") == 0;
   for (i32 i = 0; i < players.count; ++i)
   {
      Rummy500Player* player = AsRummy(players[i]);
      if (!player)
      {
         continue;
      }
      if (subtract)
      {
         player->MinigameScoreAdd(-player->deadwood);
         continue;
      }
      for (i32 j = 0; j < players.count; ++j)
      {
         const Rummy500Player* other = AsRummy(players[j]);
         if (other && other != player)
         {
            player->MinigameScoreAdd(other->deadwood);
            break;
         }
      }
   }
   // The single highest match score wins once it reaches RUMMY500_WINNING_SCORE; any tie for the
   // top, or a score below that, only ends the hand.
   Player* best = nullptr;
   bool tied = false;
   for (i32 i = 0; i < players.count; ++i)
   {
      if (!best || players[i]->minigameScore > best->minigameScore)
      {
         best = players[i];
         tied = false;
      }
      else if (players[i]->minigameScore == best->minigameScore)
      {
         tied = true;
      }
   }
   // A negative delay is treated as 0.
   const u32 overDelay = static_cast<u32>(delayGameOver > 0 ? delayGameOver : 0);
   ActionAnimationsWaitPost();
   if (best && !tied && best->minigameScore >= RUMMY500_WINNING_SCORE)
   {
      best->minigameWinner = true;
      ActionDelayPost(overDelay, true);
      // A local human who wins gets the win; a computer winner means a loss for the player.
      if (best->local && best->human)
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
      ActionDelayPost(overDelay, true);
      ActionSubgameOverPost();
   }
   WinnerIconsRefresh();
}

void Rummy500::ResultsShow()
{
   // A box that is already open is not opened a second time.
   Rummy500ResultsPopup& popup = Rummy500ResultsPopup::instance;
   if (PopupManager::IndexGet(&popup) >= 0)
   {
      return;
   }
   popup.game = this;
   PopupManager::Open(&popup);
}

void Rummy500::ResultsHide()
{
   // The box is closed only when PopupManager lists it as open.
   if (PopupManager::IndexGet(&Rummy500ResultsPopup::instance) >= 0)
   {
      PopupManager::Close(&Rummy500ResultsPopup::instance);
   }
}
} // namespace Corvale
