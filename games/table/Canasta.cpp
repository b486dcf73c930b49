// Canasta's rules: the deal, the turn's draw or take, melds laid on the teams' slots, red threes,
// the frozen pile and its transfer, undo, the go-out question, the hand's scores and the game to
// 5000; the meld slots with their widgets.
#include "games/table/Canasta.h"

#include <cstdio>
#include <typeinfo>

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/Command.h"
#include "cardgame/Player.h"
#include "cardgame/RecordSupport.h"
#include "core/JSONValue.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "core/ReflectionManager.h"
#include "core/TextManager.h"
#include "games/table/CanastaPopups.h"
#include "gui/popup/MessageBoxPopup.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/NumberLabelWidget.h"
#include "gui/widgets/PressButtonWidget.h"

namespace Corvale
{
// The one Canasta game object, through which the popups reach the game.
Canasta Canasta::instance;

namespace
{
// Descending by rank with the ace high: twos and jokers end the hand.
constexpr i32 SORT_RANK_SUIT_DESCENDING_ACE_HIGH = 3;
constexpr i32 RANK_THREE = 3;
constexpr i32 RANK_FOUR = 4;
// Ace, then Four to King: the ranks that make a canasta and that the projection walks.
constexpr i32 MELD_RANKS_ACE_FOUR_TO_KING[] = {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
// Ace first, then King down to Four.
constexpr i32 MELD_RANKS_ACE_DOWN_TO_FOUR[] = {1, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4};

// Jokers and twos are the wild cards; null is not wild.
bool WildCheck(const Card* card)
{
   return card && (card->rank == RANK_JOKER || card->rank == RANK_TWO);
}

// Only hearts and diamonds threes are red threes; other threes are black and can only be melded
// when going out.
bool RedThreeCheck(const Card* card)
{
   return card && card->rank == RANK_THREE && (card->suit == SUIT_HEARTS || card->suit == SUIT_DIAMONDS);
}

bool IDHeldCheck(const Table<i32>& ids, i32 id)
{
   return ids.Find(id) >= 0;
}

// A colour "r|g|b|a" of the constants; a missing one keeps the default.
ColorRGBA8 ColorRead(const JSONValue* constants, const char* key, const ColorRGBA8& fallback)
{
   // Only a string item is read as a colour; a missing item or one of another type keeps the
   // fallback.
   const JSONValue* item = constants ? constants->ItemFind(key) : nullptr;
   return item && item->TypeGet() == JSONValue::TYPE_STRING ? item->ColorRGBA8ValueGet() : fallback;
}

// A JSON boolean, or a number that is not zero.
bool FlagRead(const JSONValue* object, const char* key)
{
   // The object must not be null, since it is used before any check.
   const JSONValue* item = object->ItemFind(key);
   if (!item)
   {
      return false;
   }
   if (item->TypeGet() == JSONValue::TYPE_BOOL)
   {
      return item->BoolValueGet();
   }
   if (item->TypeGet() == JSONValue::TYPE_NUMBER)
   {
      const double value = item->DoubleValueGet();
      // A NaN compares unequal to itself, so a NaN reads as false.
      return value == value && value != 0.0;
   }
   return false;
}

// Indexed by rank from ace at 1 to king at 13; index 0 holds no key.
const char* const RANK_SHORT_KEYS[] = {nullptr,
                                       "CardRankShortAce",
                                       "CardRankShortTwo",
                                       "CardRankShortThree",
                                       "CardRankShortFour",
                                       "CardRankShortFive",
                                       "CardRankShortSix",
                                       "CardRankShortSeven",
                                       "CardRankShortEight",
                                       "CardRankShortNine",
                                       "CardRankShortTen",
                                       "CardRankShortJack",
                                       "CardRankShortQueen",
                                       "CardRankShortKing"};
} // namespace

// Joker 50, ace and two 20, three to seven 5, eight to king 10, any other rank 0. A three in a
// hand counts 5 in the penalty, but a red slot's cards are scored as red threes in MeldPointsGet,
// not by this value.
i32 CanastaCardValueGet(i32 rank)
{
   if (rank == RANK_JOKER)
   {
      return 50;
   }
   if (rank == RANK_ACE || rank == RANK_TWO)
   {
      return 20;
   }
   if (rank >= RANK_THREE && rank <= 7)
   {
      return 5;
   }
   return rank >= 8 && rank <= RANK_KING ? 10 : 0;
}

// ---- Team, slot and widget ----

void CanastaTeam::Clear()
{
   // Resets the per-hand fields after the base Clear, so a reused team starts a hand with no
   // score, no going out and no recorded first meld.
   Team::Clear();
   handScore = 0;
   initialMeldMadeTurnBegin = false;
   wentOut = false;
}

void CanastaTeam::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<CanastaTeam>>("Corvale::CanastaTeam");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(Team).name());
   // Clear runs as the reflection's init method, so loaded teams start from the same reset state
   // before their fields are read.
   record->initMethod = &CanastaTeam::Clear;
   record->FieldAdd(&CanastaTeam::handScore, "handScore");
   record->FieldAdd(&CanastaTeam::initialMeldMadeTurnBegin, "initialMeldMadeTurnBegin");
   record->FieldAdd(&CanastaTeam::wentOut, "wentOut");
   ReflectionManager::TypeRegister(record);
}

i32 CanastaMeldSlot::SecondaryIDGet() const
{
   // Gives each slot of a team its own number. The red slot is 0, a black slot of rank three to
   // king is rank minus two (three gives 1, king gives 11), ace gives 12, and east-west slots add
   // 13; for example, the east-west king slot is 24.
   const i32 base = red ? 0 : (rank == RANK_ACE ? 12 : rank - 2);
   return base + (northSouth ? 0 : 13);
}

// Looks up each child by name; a missing child stays null, and Refresh then skips whatever uses
// it. The three counts are shown as plain integers.
void CanastaMeldWidget::Init(const char* widgetName, Widget* parentWidget, const JSONValue* specification)
{
   ContainerWidget::Init(widgetName, parentWidget, specification);
   button = dynamic_cast<PressButtonWidget*>(ChildGetByName("Button"));
   rankLabel = dynamic_cast<LabelWidget*>(ChildGetByName("RankLabel"));
   cardCountNatural = dynamic_cast<NumberLabelWidget*>(ChildGetByName("CardCountNatural"));
   cardCountMixed = dynamic_cast<NumberLabelWidget*>(ChildGetByName("CardCountMixed"));
   wildCount = dynamic_cast<NumberLabelWidget*>(ChildGetByName("WildCount"));
   runLabelNatural = dynamic_cast<LabelWidget*>(ChildGetByName("RunLabelNatural"));
   runLabelMixed = dynamic_cast<LabelWidget*>(ChildGetByName("RunLabelMixed"));
   wildLabel = dynamic_cast<LabelWidget*>(ChildGetByName("WildLabel"));
   canastaIndicator = dynamic_cast<LabelWidget*>(ChildGetByName("CanastaIndicator"));
   NumberLabelWidget* const numbers[] = {cardCountNatural, cardCountMixed, wildCount};
   for (NumberLabelWidget* number : numbers)
   {
      if (number)
      {
         number->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
      }
   }
}

// Unlinks both ways, so that the slot no longer points at a widget being torn down.
void CanastaMeldWidget::Deinit()
{
   if (slot)
   {
      slot->widget = nullptr;
      slot = nullptr;
   }
   ContainerWidget::Deinit();
}

// Counts only the meld pile, so cards still moving on the movement pile show once MeldSlotsStep
// has landed them. The canasta mark shows at seven or more cards, coloured natural when no card is
// wild. Only one of the natural and mixed count pairs is ever visible, and the wild count shows
// with any wild.
void CanastaMeldWidget::Refresh()
{
   if (!slot)
   {
      return;
   }
   PositionSet(slot->positionOffset);
   if (rankLabel)
   {
      const char* key =
          slot->rank >= RANK_ACE && slot->rank <= RANK_KING ? RANK_SHORT_KEYS[slot->rank] : nullptr;
      if (key)
      {
         rankLabel->TextKeySet(key);
      }
      rankLabel->TextColorSet(slot->rankTextColor);
   }
   i32 n = 0;
   i32 w = 0;
   const CardPile* pile = slot->meldPile;
   for (i32 i = 0; pile && i < pile->cards.count; ++i)
   {
      n++;
      w += WildCheck(pile->cards[i]) ? 1 : 0;
   }
   if (canastaIndicator)
   {
      canastaIndicator->VisibleSet(n >= 7);
      canastaIndicator->TextColorSet(w == 0 ? slot->canastaTextColorNatural : slot->canastaTextColorMixed);
   }
   // The counts are set only when all six widgets exist, so that they stay consistent with each
   // other.
   if (wildCount && wildLabel && cardCountMixed && runLabelMixed && cardCountNatural && runLabelNatural)
   {
      wildCount->ValueSet(w);
      wildCount->VisibleSet(w > 0);
      wildLabel->VisibleSet(w > 0);
      cardCountMixed->ValueSet(n);
      cardCountMixed->VisibleSet(w > 0);
      runLabelMixed->VisibleSet(w > 0);
      cardCountNatural->ValueSet(n);
      cardCountNatural->VisibleSet(n > 0 && w == 0);
      runLabelNatural->VisibleSet(n > 0 && w == 0);
   }
   // Chooses the look: an empty red slot gives "MeldEmptyRed", an empty black-three slot gives
   // "MeldEmptyBlack", other empty slots give "MeldEmpty", and filled slots give "MeldNatural" or
   // "MeldMixed".
   std::snprintf(
       look, sizeof(look), "%s",
       n == 0 ? (slot->red ? "MeldEmptyRed" : (slot->rank == RANK_THREE ? "MeldEmptyBlack" : "MeldEmpty"))
              : (w == 0 ? "MeldNatural" : "MeldMixed"));
   if (button)
   {
      char normal[32];
      char over[32];
      char down[32];
      // An empty slot uses its one look for every state; a filled one adds "Over" and "Down", for
      // example "MeldMixedOver".
      const bool empty = n == 0;
      std::snprintf(normal, sizeof(normal), "%s", look);
      std::snprintf(over, sizeof(over), "%s%s", look, empty ? "" : "Over");
      std::snprintf(down, sizeof(down), "%s%s", look, empty ? "" : "Down");
      button->StateAnimationSet(PRESS_BUTTON_UP_OUT, normal);
      button->StateAnimationSet(PRESS_BUTTON_UP_OVER, over);
      button->StateAnimationSet(PRESS_BUTTON_DOWN_OUT, down);
      button->StateAnimationSet(PRESS_BUTTON_DOWN_OVER, down);
      button->StateAnimationSet(PRESS_BUTTON_DISABLED, normal);
   }
}

// ---- Identity and set-up ----

void Canasta::ReflectionRegister()
{
   // Only these fields of the game are saved with its base; aiTurnFallback, aiPlayCalls and the
   // meld slots are not among them.
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<Canasta>>("Corvale::Canasta");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(NonSolitaireFrontendBasedCardGame).name());
   record->FieldAdd(&Canasta::state, "state");
   record->FieldAdd(&Canasta::cardDiscarded, "cardDiscarded");
   record->FieldAdd(&Canasta::discardPileFrozen, "discardPileFrozen");
   record->FieldAdd(&Canasta::discardPileFrozenTurnBegin, "discardPileFrozenTurnBegin");
   record->FieldAdd(&Canasta::cardFromDiscardPileID, "cardFromDiscardPileID");
   record->FieldAdd(&Canasta::goOutPermissionRequested, "goOutPermissionRequested");
   record->FieldAdd(&Canasta::goOutPermissionGranted, "goOutPermissionGranted");
   record->FieldAdd(&Canasta::handUndoList, "handUndoList");
   record->FieldAdd(&Canasta::discardUndoList, "discardUndoList");
   ReflectionManager::TypeRegister(record);
}

Team* Canasta::TeamCreate()
{
   // Makes the game's teams CanastaTeam objects, which is what every dynamic_cast to CanastaTeam
   // in this code relies on.
   return MemoryNew<CanastaTeam>(HEAP_DEFAULT);
}

// Resets the turn fields and makes the tables before the base Init. The meld slots and their piles
// are then made from the constants before GameNew deals, and the discard table reserves room for
// the whole 108-card deck.
void Canasta::Init()
{
   state = CanastaStateDraw;
   cardDiscarded = false;
   discardPileFrozen = false;
   discardPileFrozenTurnBegin = false;
   cardFromDiscardPileID = -1;
   goOutPermissionRequested = false;
   goOutPermissionGranted = false;
   aiTurnFallback = false;
   aiPlayCalls = 0;
   handUndoList = Table<i32>(allocatorDefault);
   handUndoList.Reserve(32);
   discardUndoList = Table<i32>(allocatorDefault);
   discardUndoList.Reserve(108);
   meldSlots = Table<CanastaMeldSlot*>(allocatorDefault);
   nextCardPileID = 0;
   CardGame::Init();
   MeldSlotsCreate();
   MeldWidgetsRefresh();
   ButtonsUpdate();
   GameNew();
}

// Makes one slot for each object in the constants' "Melds" array; any element that is not an
// object is skipped. Each slot gets a movement pile, where cards arrive, and a meld pile, where
// they settle, both carrying the slot's secondary number and no owner.
void Canasta::MeldSlotsCreate()
{
   const JSONValue* melds = constants ? constants->ItemGet("Melds") : &JSONValue::nullValue;
   if (melds->TypeGet() != JSONValue::TYPE_ARRAY)
   {
      WarningPrintf("Canasta::MeldSlotsCreate -- the constants hold no \"Melds\" array\n");
      return;
   }
   // The constants are not null here: without them melds is the null value, which is not an array,
   // and the function has already returned.
   const Point2F meldOffset = constants->ItemGet("MeldPilePositionOffset")->Point2FValueGet();
   const Point2F movementOffset = constants->ItemGet("MeldMovementPilePositionOffset")->Point2FValueGet();
   for (i32 i = 0; i < melds->CountGet(); ++i)
   {
      const JSONValue* element = melds->ElementGet(i);
      if (element->TypeGet() != JSONValue::TYPE_OBJECT)
      {
         continue;
      }
      CanastaMeldSlot* slot = MemoryNew<CanastaMeldSlot>(HEAP_DEFAULT);
      // When a slot cannot be kept it is deleted and creation stops; the slots made before it
      // stay.
      if (!slot || !meldSlots.Insert(slot, meldSlots.count))
      {
         MemoryDelete(slot);
         WarningPrintf("Canasta::MeldSlotsCreate -- unable to keep a meld slot\n");
         return;
      }
      slot->northSouth = FlagRead(element, "NorthSouth");
      slot->red = FlagRead(element, "Red");
      slot->rank = CardRankFromName(element->ItemGet("Rank")->StringValueGet());
      slot->positionOffset = element->ItemGet("PositionOffset")->Point2FValueGet();
      slot->rankTextColor =
          ColorRead(constants, slot->red ? "MeldRedRankTextColor" : "MeldRankTextColor", slot->rankTextColor);
      slot->canastaTextColorNatural =
          ColorRead(constants, "MeldCanastaTextColorNatural", slot->canastaTextColorNatural);
      slot->canastaTextColorMixed =
          ColorRead(constants, "MeldCanastaTextColorMixed", slot->canastaTextColorMixed);
      const char* const templates[] = {"CanastaMeldMovement", "CanastaMeld"};
      CardPile* made[2] = {nullptr, nullptr};
      // The first pass makes the movement pile and the second the meld pile, in the order that
      // made is read just below.
      for (i32 t = 0; t < 2; ++t)
      {
         JSONValue specification;
         specification.ObjectSet();
         specification.ItemStringSet("Inherited", templates[t]);
         specification.ItemStringSet("Type", t == 0 ? "MeldMovement" : "Meld");
         specification.ItemNumberSet("SecondaryID", slot->SecondaryIDGet());
         specification.ItemNumberSet("OwnerID", -1);
         made[t] = CardPileCreate(&specification);
      }
      slot->movementPile = made[0];
      slot->meldPile = made[1];
      // The layer may be set up already (it is pushed while the game starts): the widget now.
      MeldSlotWidgetCreate(slot);
      // Without a widget the slot's own offset places the piles; the trays sit at the origin.
      if (slot->movementPile)
      {
         // The piles sit at the slot's offset plus their own offset from the constants.
         slot->movementPile->PositionSet(
             Point2F{slot->positionOffset.x + movementOffset.x, slot->positionOffset.y + movementOffset.y});
      }
      if (slot->meldPile)
      {
         slot->meldPile->PositionSet(
             Point2F{slot->positionOffset.x + meldOffset.x, slot->positionOffset.y + meldOffset.y});
         slot->meldPile->CardsPositionUpdate(false);
      }
   }
}

// Called both when slots are made and from GUIInit. It does nothing without the team's tray (no
// layer yet), when the slot already has a widget, or without a template object, so a slot never
// gets two widgets.
void Canasta::MeldSlotWidgetCreate(CanastaMeldSlot* slot)
{
   ContainerWidget* tray = slot->northSouth ? meldTrayNorthSouth : meldTrayEastWest;
   const JSONValue* specification = constants ? constants->ItemGet("MeldTemplate") : &JSONValue::nullValue;
   if (!tray || slot->widget || specification->TypeGet() != JSONValue::TYPE_OBJECT)
   {
      return;
   }
   CanastaMeldWidget* widget = MemoryNew<CanastaMeldWidget>(HEAP_DEFAULT);
   if (!widget)
   {
      return;
   }
   widget->Init("CanastaMeld", tray, specification);
   widget->slot = slot;
   slot->widget = widget;
   tray->ChildAddLast(widget);
   widget->Refresh();
}

// Clears each widget's link to its slot before freeing the slot, so a later widget Refresh or
// Deinit never touches freed memory; the widgets themselves stay in their trays.
void Canasta::MeldSlotsRelease()
{
   for (i32 i = 0; i < meldSlots.count; ++i)
   {
      if (meldSlots[i]->widget)
      {
         meldSlots[i]->widget->slot = nullptr;
      }
      MemoryDelete(meldSlots[i]);
   }
   meldSlots = Table<CanastaMeldSlot*>();
}

// Clears the widget pointers before looking them up again, so any that the new layer lacks end up
// null instead of pointing into an old layer. Only then are the meld widgets made and the buttons,
// the frozen mark and the texts refreshed.
void Canasta::GUIInit(LayerWidget* pushedLayer)
{
   NonSolitaireFrontendBasedCardGame::GUIInit(pushedLayer);
   meldTrayNorthSouth = nullptr;
   meldTrayEastWest = nullptr;
   frozenIndicator = nullptr;
   mayIGoOutButton = nullptr;
   handEndButton = nullptr;
   if (pushedLayer)
   {
      meldTrayNorthSouth =
          dynamic_cast<ContainerWidget*>(pushedLayer->DescendantGetByPath("MeldTrayNorthSouth"));
      meldTrayEastWest = dynamic_cast<ContainerWidget*>(pushedLayer->DescendantGetByPath("MeldTrayEastWest"));
      frozenIndicator = pushedLayer->DescendantGetByPath("FrozenIndicator");
      mayIGoOutButton = dynamic_cast<PressButtonWidget*>(pushedLayer->DescendantGetByPath("MayIGoOutButton"));
      handEndButton = dynamic_cast<PressButtonWidget*>(pushedLayer->DescendantGetByPath("HandEndButton"));
   }
   if (mayIGoOutButton)
   {
      mayIGoOutButton->onClick = &Canasta::OnMayIGoOutClick;
      mayIGoOutButton->onClickUserData = this;
   }
   if (handEndButton)
   {
      handEndButton->onClick = &Canasta::OnHandEndClick;
      handEndButton->onClickUserData = this;
   }
   for (i32 i = 0; i < meldSlots.count; ++i)
   {
      MeldSlotWidgetCreate(meldSlots[i]);
   }
   FrozenIndicatorRefresh();
   ButtonsUpdate();
   TextsRefresh();
}

// Closes the phase popups before freeing the slots and tables they may read.
void Canasta::Deinit()
{
   PhasePopupsClose();
   MeldSlotsRelease();
   handUndoList = Table<i32>();
   discardUndoList = Table<i32>();
   meldTrayNorthSouth = nullptr;
   meldTrayEastWest = nullptr;
   frozenIndicator = nullptr;
   mayIGoOutButton = nullptr;
   handEndButton = nullptr;
   NonSolitaireFrontendBasedCardGame::Deinit();
}

void Canasta::Update(u32 elapsed)
{
   NonSolitaireFrontendBasedCardGame::Update(elapsed);
   // Cards land on their melds only while no state switch is pending and the layer, if any, is
   // enabled.
   if (!GameStateManager::switchPending && (!layer || layer->EnabledCheck()))
   {
      MeldSlotsStep();
   }
}

// Moves every card that has stopped animating from a slot's movement pile onto its meld pile, then
// lays the meld out again once.
void Canasta::MeldSlotsStep()
{
   for (i32 s = 0; s < meldSlots.count; ++s)
   {
      CanastaMeldSlot* slot = meldSlots[s];
      if (!slot->movementPile || !slot->meldPile)
      {
         continue;
      }
      bool arrived = false;
      for (i32 i = 0; i < slot->movementPile->cards.count;)
      {
         Card* card = slot->movementPile->cards[i];
         if (card->AnimatingCheck())
         {
            ++i;
            continue;
         }
         // CardAdd takes the card out of the movement pile, so the same index then holds the next
         // card; only animating cards advance the index.
         CardAdd(slot->meldPile, card);
         arrived = true;
      }
      if (arrived)
      {
         slot->meldPile->CardsPositionUpdate(true);
      }
   }
}

// ---- Piles, slots and lookups ----

CardPile* Canasta::StockGet()
{
   return CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
}

CardPile* Canasta::DiscardPileGet()
{
   return CardPileGet(CARD_PILE_TYPE_DISCARD, -1, -1);
}

CanastaMeldSlot* Canasta::MeldSlotGet(i32 rank, i32 teamID, bool red)
{
   for (i32 i = 0; i < meldSlots.count; ++i)
   {
      CanastaMeldSlot* slot = meldSlots[i];
      // Team 0 plays north-south and any other team id east-west; the first slot that matches
      // rank, side and colour is returned.
      if (slot->rank == rank && slot->northSouth == (teamID == 0) && slot->red == red)
      {
         return slot;
      }
   }
   return nullptr;
}

CanastaMeldSlot* Canasta::MeldSlotOfPileGet(const CardPile* pile)
{
   for (i32 i = 0; pile && i < meldSlots.count; ++i)
   {
      if (meldSlots[i]->meldPile == pile || meldSlots[i]->movementPile == pile)
      {
         return meldSlots[i];
      }
   }
   return nullptr;
}

CardPile* Canasta::MeldPileGet(i32 rank, i32 teamID, bool red)
{
   const CanastaMeldSlot* slot = MeldSlotGet(rank, teamID, red);
   return slot ? slot->meldPile : nullptr;
}

CardPile* Canasta::MeldMovementPileGet(i32 rank, i32 teamID, bool red)
{
   const CanastaMeldSlot* slot = MeldSlotGet(rank, teamID, red);
   return slot ? slot->movementPile : nullptr;
}

Widget* Canasta::MeldSlotWidgetGet(i32 index)
{
   return index >= 0 && index < meldSlots.count ? meldSlots[index]->widget : nullptr;
}

CardPile* Canasta::MeldSlotPileGet(i32 index)
{
   return index >= 0 && index < meldSlots.count ? meldSlots[index]->meldPile : nullptr;
}

Widget* Canasta::DropTargetWidgetGet(i32 index)
{
   return MeldSlotWidgetGet(index);
}

CardPile* Canasta::DropTargetCardPileGet(i32 index)
{
   return MeldSlotPileGet(index);
}

void Canasta::MeldWidgetsRefresh()
{
   for (i32 i = 0; i < meldSlots.count; ++i)
   {
      if (meldSlots[i]->widget)
      {
         meldSlots[i]->widget->Refresh();
      }
   }
}

i32 Canasta::ActiveTeamIDGet()
{
   const Team* team = TeamOfPlayerGet(PlayerActiveGet());
   return team ? team->id : -1;
}

CanastaTeam* Canasta::CanastaTeamGet(i32 teamID)
{
   // Null for a negative id, or when the team is not a CanastaTeam.
   return teamID >= 0 ? dynamic_cast<CanastaTeam*>(TeamGet(teamID)) : nullptr;
}

bool Canasta::CardInActiveHandCheck(const Card* card)
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   return card && hand && card->pile == hand;
}

// ---- Counts, points and the minimum ----

void Canasta::MeldCountsGet(i32 teamID, CanastaMeldCounts& counts)
{
   // Counts the team's black slots over both piles: a card of the slot's rank is natural, any
   // other is wild. A team id other than 0 is taken as team 1, and a slot whose rank is out of the
   // table's range is skipped.
   counts = CanastaMeldCounts();
   for (i32 s = 0; s < meldSlots.count; ++s)
   {
      const CanastaMeldSlot* slot = meldSlots[s];
      if (slot->red || slot->TeamIDGet() != (teamID == 0 ? 0 : 1) || slot->rank < 0 ||
          slot->rank >= CANASTA_RANKS)
      {
         continue;
      }
      const CardPile* const piles[] = {slot->movementPile, slot->meldPile};
      for (const CardPile* pile : piles)
      {
         for (i32 i = 0; pile && i < pile->cards.count; ++i)
         {
            if (pile->cards[i]->rank == slot->rank)
            {
               counts.naturals[slot->rank]++;
            }
            else
            {
               counts.wilds[slot->rank]++;
            }
         }
      }
   }
}

// Scores the team's slots over both piles. Red slots score 100 per card and 800 for all four, only
// with withRedThrees, and negative unless redThreesPositive. A black slot of under three cards
// counts only with countShortMelds. Seven or more cards add 500 with no wild or 300 with any. For
// example, six kings and a two give 6×10 + 20 + 300 = 380.
i32 Canasta::MeldPointsGet(i32 teamID, bool withRedThrees, bool redThreesPositive, bool countShortMelds)
{
   if (teamID < 0)
   {
      return 0;
   }
   i32 points = 0;
   for (i32 s = 0; s < meldSlots.count; ++s)
   {
      const CanastaMeldSlot* slot = meldSlots[s];
      if (slot->TeamIDGet() != (teamID == 0 ? 0 : 1))
      {
         continue;
      }
      const CardPile* const piles[] = {slot->movementPile, slot->meldPile};
      i32 n = 0;
      i32 wild = 0;
      i32 value = 0;
      for (const CardPile* pile : piles)
      {
         for (i32 i = 0; pile && i < pile->cards.count; ++i)
         {
            n++;
            wild += WildCheck(pile->cards[i]) ? 1 : 0;
            value += CanastaCardValueGet(pile->cards[i]->rank);
         }
      }
      if (slot->red)
      {
         if (withRedThrees)
         {
            const i32 red = n == 4 ? 800 : 100 * n;
            points += redThreesPositive ? red : -red;
         }
         continue;
      }
      if (n < 3 && !countShortMelds)
      {
         continue;
      }
      if (n >= 7)
      {
         points += wild == 0 ? 500 : 300;
      }
      points += value;
   }
   return points;
}

// The first meld's minimum follows the team's score when the hand began: below 0 it is 15, 0 to
// 1495 it is 50, 1496 to 2995 it is 90, and above that it is 120. Without a team it is 120.
i32 Canasta::InitialMeldMinimumGet(i32 teamID)
{
   const Team* team = teamID >= 0 ? TeamGet(teamID) : nullptr;
   if (!team)
   {
      return 120;
   }
   const i32 score = team->minigameScoreSubgameBegin;
   if (score < 0)
   {
      return 15;
   }
   if (score <= 1495)
   {
      return 50;
   }
   return score <= 2995 ? 90 : 120;
}

bool Canasta::InitialMeldMetCheck(i32 teamID)
{
   // Only melds of three or more cards count, and red threes never do.
   return teamID >= 0 && MeldPointsGet(teamID, false, true, false) >= InitialMeldMinimumGet(teamID);
}

// The values of every card left in the hands of all the team's players.
i32 Canasta::HandPenaltyGet(i32 teamID)
{
   const Team* team = teamID >= 0 ? TeamGet(teamID) : nullptr;
   i32 penalty = 0;
   for (i32 p = 0; team && p < team->playerIDs.count; ++p)
   {
      const CardPile* hand = PlayerHandGet(PlayerGet(team->playerIDs[p]));
      for (i32 i = 0; hand && i < hand->cards.count; ++i)
      {
         penalty += CanastaCardValueGet(hand->cards[i]->rank);
      }
   }
   return penalty;
}

bool Canasta::MeldCompleteCheck(i32 rank, i32 teamID)
{
   const CanastaMeldSlot* slot = MeldSlotGet(rank, teamID, false);
   if (!slot)
   {
      return false;
   }
   // Cards still moving count too, so a meld is complete as soon as its third card is dropped.
   const i32 n = (slot->meldPile ? slot->meldPile->cards.count : 0) +
                 (slot->movementPile ? slot->movementPile->cards.count : 0);
   return n >= 3;
}

i32 Canasta::MeldWildCountGet(i32 rank, i32 teamID)
{
   const CanastaMeldSlot* slot = MeldSlotGet(rank, teamID, false);
   i32 wild = 0;
   const CardPile* const piles[] = {slot ? slot->movementPile : nullptr, slot ? slot->meldPile : nullptr};
   for (const CardPile* pile : piles)
   {
      for (i32 i = 0; pile && i < pile->cards.count; ++i)
      {
         wild += WildCheck(pile->cards[i]) ? 1 : 0;
      }
   }
   return wild;
}

// ---- What may be laid, taken and ended ----

void Canasta::MessageShow(const char* textKey, bool report)
{
   // Only a local human on turn sees the message; the computer's refusals and every test with
   // report off are silent.
   const Player* active = PlayerActiveGet();
   if (report && active && active->local && active->human)
   {
      MessageBoxPopup::Show(textKey, "MessageBoxOK");
   }
}

bool Canasta::CardDropCheck(CardPile* pile, Card* card)
{
   // Silent, since it is asked while dragging; the refusal's message comes from
   // CardDropRefusedNotify.
   return CardDropTest(pile, card, false);
}

void Canasta::CardDropRefusedNotify(CardPile* pile, CardPile* oldPile, Card* card)
{
   NonSolitaireFrontendBasedCardGame::CardDropRefusedNotify(pile, oldPile, card);
   // The refusal's reason, asked again with its message.
   CardDropTest(pile, card, true);
}

// Rules for a card from the active hand in the play state. The discard pile goes to TurnEndCheck.
// Otherwise only the team's own black slots are accepted: the black-three slot takes a three only
// when every card in the hand is a black three, a wild joins a slot holding fewer than three
// wilds, and any other card must match the slot's rank.
bool Canasta::CardDropTest(CardPile* pile, Card* card, bool report)
{
   const Player* active = PlayerActiveGet();
   // In the question's state the partner is on turn for his answer only.
   if (!active || !pile || !card || !card->pile || state != CanastaStatePlay || !CardInActiveHandCheck(card))
   {
      return false;
   }
   if (pile == DiscardPileGet())
   {
      return TurnEndCheck(pile, card, report);
   }
   if (pile->type != CARD_PILE_TYPE_MELD && pile->type != CARD_PILE_TYPE_MELD_MOVEMENT)
   {
      return false;
   }
   const CanastaMeldSlot* slot = MeldSlotOfPileGet(pile);
   const i32 teamID = ActiveTeamIDGet();
   if (!slot || teamID < 0 || slot->TeamIDGet() != (teamID == 0 ? 0 : 1) || slot->red)
   {
      return false;
   }
   if (slot->rank == RANK_THREE)
   {
      if (WildCheck(card) || card->rank != RANK_THREE)
      {
         return false;
      }
      const CardPile* hand = card->pile;
      for (i32 i = 0; i < hand->cards.count; ++i)
      {
         if (hand->cards[i]->rank != RANK_THREE || RedThreeCheck(hand->cards[i]))
         {
            return false;
         }
      }
   }
   else if (WildCheck(card))
   {
      if (MeldWildCountGet(slot->rank, teamID) >= 3)
      {
         return false;
      }
   }
   else if (card->rank != slot->rank)
   {
      return false;
   }
   // Laying a card that is not the hand's last one is always allowed. The last one is allowed when
   // the taken pile's rest will refill the hand; otherwise laying it is a going out and must pass
   // the turn-end rules.
   if (card->pile->cards.count > 1 || PileRestArrivesCheck(pile, card))
   {
      return true;
   }
   return TurnEndCheck(pile, card, report);
}

bool Canasta::PileRestArrivesCheck(CardPile* pile, Card* card)
{
   // The rest of a pile taken this turn joins the hand once the taken card's meld holds three and
   // the first meld's minimum stands: a last card that brings that about does not go out. The
   // points are counted low (the card's own value only), so an empty hand is never left waiting.
   const Card* taken = cardFromDiscardPileID >= 0 ? CardGet(cardFromDiscardPileID) : nullptr;
   const CardPile* discard = DiscardPileGet();
   const i32 teamID = ActiveTeamIDGet();
   const CanastaMeldSlot* slot = MeldSlotOfPileGet(pile);
   // False without a card taken from the pile this turn or with the pile empty, and false for any
   // slot but the taken card's own.
   if (!taken || !discard || discard->cards.count == 0 || teamID < 0 || !slot ||
       slot != MeldSlotGet(taken->rank, teamID, false))
   {
      return false;
   }
   const i32 n = (slot->meldPile ? slot->meldPile->cards.count : 0) +
                 (slot->movementPile ? slot->movementPile->cards.count : 0);
   // The extra one is the card being dropped. For example, a taken king with one more king laid
   // gives n = 2, so the third king completes the meld, provided the points with that king's value
   // reach the minimum.
   return n + 1 >= 3 && MeldPointsGet(teamID, false, true, false) + CanastaCardValueGet(card->rank) >=
                            InitialMeldMinimumGet(teamID);
}

// Checks whether the turn may end with this card: a discard, or a lay that leaves at most one
// card. For a lay, the card is added to the counts at its slot's rank before the meld rules are
// tested.
bool Canasta::TurnEndCheck(CardPile* pile, Card* card, bool report)
{
   const i32 teamID = ActiveTeamIDGet();
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (teamID < 0 || !hand || !pile || !card)
   {
      return false;
   }
   CanastaMeldCounts counts;
   MeldCountsGet(teamID, counts);
   const bool toDiscard = pile == DiscardPileGet();
   if (!toDiscard)
   {
      const CanastaMeldSlot* slot = MeldSlotOfPileGet(pile);
      if (slot && !slot->red && slot->rank >= 0 && slot->rank < CANASTA_RANKS)
      {
         (WildCheck(card) ? counts.wilds : counts.naturals)[slot->rank]++;
      }
   }
   // A hand of one card is going out with it. That needs a canasta among ace and four to king, and
   // no refusal from the partner if he was asked.
   const bool goingOut = hand->cards.count < 2;
   if (goingOut)
   {
      bool canasta = false;
      for (i32 rank : MELD_RANKS_ACE_FOUR_TO_KING)
      {
         canasta = canasta || counts.naturals[rank] + counts.wilds[rank] >= 7;
      }
      if (!canasta)
      {
         MessageShow("CanastaCannotGoOutWithoutCanasta", report);
         return false;
      }
      if (goOutPermissionRequested && !goOutPermissionGranted)
      {
         MessageShow("CanastaPartnerProhibitsGoingOut", report);
         return false;
      }
   }
   i32 total = 0;
   for (i32 rank = RANK_ACE; rank <= RANK_KING; ++rank)
   {
      if (rank == RANK_TWO)
      {
         continue;
      }
      const i32 n = counts.naturals[rank];
      const i32 w = counts.wilds[rank];
      total += n + w;
      // Each rank with cards must have at least as many naturals as wilds, at least three cards
      // and at most three wilds; for example, two kings and one joker pass, while one king and two
      // jokers fail.
      if (n + w > 0 && (n < w || n + w < 3 || w > 3))
      {
         MessageShow("CanastaImproperMelds", report);
         return false;
      }
   }
   // A team with nothing melded may discard freely when not going out.
   if (total == 0 && !goingOut)
   {
      return true;
   }
   // Short melds are counted because the dropped card, not yet on its pile, may be what lifts a
   // two-card slot to three; its own value is added next.
   i32 points = MeldPointsGet(teamID, false, true, true);
   if (!toDiscard)
   {
      points += CanastaCardValueGet(card->rank);
   }
   if (points >= InitialMeldMinimumGet(teamID))
   {
      return true;
   }
   MessageShow("CanastaFinishInitialMeld", report);
   return false;
}

bool Canasta::DiscardTopTakeCheck()
{
   const CardPile* discard = DiscardPileGet();
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   const i32 teamID = ActiveTeamIDGet();
   const Card* top = discard ? discard->CardTopGet() : nullptr;
   // A three of either colour has no meld to take it to: red threes go to their own slot only.
   if (!top || !hand || teamID < 0 || WildCheck(top) || top->rank == RANK_THREE)
   {
      return false;
   }
   const i32 r = top->rank;
   const i32 h = hand->CardsOfRankCount(r);
   // A frozen pile, or a team still without its first meld, needs two natural cards of the top
   // card's rank in the hand.
   if ((discardPileFrozen || !InitialMeldMetCheck(teamID)) && h < 2)
   {
      return false;
   }
   CanastaMeldCounts counts;
   MeldCountsGet(teamID, counts);
   // The meld the top card would join: the natural cards in the hand and on the meld, plus it, and
   // wilds from the meld and the hand. The wilds counted are at most the naturals and at most
   // three. For example, one king in hand, no kings melded and one joker held gives 1 + 0 + 1 + 1
   // = 3, enough.
   const i32 m = counts.naturals[r];
   const i32 w = counts.wilds[r] + hand->CardsOfRankCount(RANK_JOKER) + hand->CardsOfRankCount(RANK_TWO);
   i32 helpers = h + m < w ? h + m : w;
   helpers = helpers < 3 ? helpers : 3;
   return h + m + 1 + helpers >= 3;
}

bool Canasta::DiscardPileTakeCheck()
{
   const i32 teamID = ActiveTeamIDGet();
   // Before the team's first meld, a take also needs the projected melds to reach the minimum.
   return DiscardTopTakeCheck() &&
          (InitialMeldMetCheck(teamID) || DiscardTakeMeldPointsProject() >= InitialMeldMinimumGet(teamID));
}

// Estimates the meld points a team without its first meld would have after taking the top card,
// from the meld counts and rank counts of the hand. The points start at the top card's value
// alone, not the team's earlier melds. The top card's rank is laid first with its naturals and, if
// still short of three, a wild. Then come pairs with a wild, ace first and king down, then every
// rank its naturals make three, and then two passes of wilds.
i32 Canasta::DiscardTakeMeldPointsProject()
{
   const CardPile* discard = DiscardPileGet();
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   const i32 teamID = ActiveTeamIDGet();
   const Card* top = discard ? discard->CardTopGet() : nullptr;
   if (!top || !hand || teamID < 0 || top->rank < RANK_ACE || top->rank > RANK_KING)
   {
      return 0;
   }
   CanastaMeldCounts counts;
   MeldCountsGet(teamID, counts);
   // N and W alias the counts, so each lay in the projection raises what later steps see.
   i32* const N = counts.naturals;
   i32* const W = counts.wilds;
   i32 copy[CANASTA_RANKS] = {};
   i32 blackThrees = 0;
   i32 left = hand->cards.count;
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      const Card* card = hand->cards[i];
      if (card->rank >= 0 && card->rank < CANASTA_RANKS)
      {
         copy[card->rank]++;
      }
      blackThrees += card->rank == RANK_THREE && !RedThreeCheck(card) ? 1 : 0;
   }
   i32 points = 0;
   auto naturalsMeld = [&](i32 rank, i32 k)
   {
      copy[rank] -= k;
      left -= k;
      N[rank] += k;
      points += k * CanastaCardValueGet(rank);
   };
   auto wildsHeld = [&]() { return copy[RANK_JOKER] + copy[RANK_TWO]; };
   auto wildMeld = [&](i32 rank)
   {
      const i32 wild = copy[RANK_JOKER] > 0 ? RANK_JOKER : RANK_TWO;
      copy[wild]--;
      left--;
      W[rank]++;
      points += CanastaCardValueGet(wild);
   };
   const i32 r = top->rank;
   N[r]++;
   points = CanastaCardValueGet(r);
   naturalsMeld(r, copy[r]);
   if (wildsHeld() > 0 && N[r] + W[r] < 3)
   {
      wildMeld(r);
   }
   for (i32 rank : MELD_RANKS_ACE_DOWN_TO_FOUR)
   {
      if (wildsHeld() == 0)
      {
         break;
      }
      if (N[rank] == 0 && copy[rank] == 2)
      {
         naturalsMeld(rank, 2);
         wildMeld(rank);
      }
   }
   for (i32 rank : MELD_RANKS_ACE_FOUR_TO_KING)
   {
      const i32 k = copy[rank];
      if (k > 0 && N[rank] + W[rank] + k >= 3)
      {
         naturalsMeld(rank, k);
      }
   }
   for (i32 pass = 0; pass < 2; ++pass)
   {
      for (i32 rank : MELD_RANKS_ACE_FOUR_TO_KING)
      {
         if (wildsHeld() == 0)
         {
            break;
         }
         if (pass == 0 && N[rank] >= 7 && W[rank] == 0)
         {
            continue;
         }
         // A meld takes wilds up to three in all and never more than its naturals; for example,
         // five naturals and one wild leave room for min(2, 4) = 2.
         i32 room = 3 - W[rank] < N[rank] - W[rank] ? 3 - W[rank] : N[rank] - W[rank];
         for (; room > 0 && wildsHeld() > 0; --room)
         {
            wildMeld(rank);
         }
      }
   }
   // A pile of one card adds nothing to the hand, so a hand left with only black threes, three or
   // more of them, can lay them and go out; they are counted at 5 each.
   if (discard->cards.count == 1 && left == blackThrees && blackThrees >= 3)
   {
      points += 5 * blackThrees;
   }
   return points;
}

// ---- The game, the deal and the turn ----

void Canasta::GameNew()
{
   // Deletes every card and rebuilds the deck as two decks plus four jokers, then zeroes the team
   // scores. The active player becomes dealer, and SubgameNew then moves the deal on.
   nextCardID = 0;
   CardsDelete();
   RefreshMark();
   NonSolitaireFrontendBasedCardGame::GameNew();
   TeamsPartnersAssign();
   for (i32 i = 0; i < teams.count; ++i)
   {
      teams[i]->minigameScore = 0;
   }
   CardPile* stock = StockGet();
   if (stock)
   {
      stock->DecksAdd(2);
      for (i32 j = 0; j < 4; ++j)
      {
         stock->CardCreate(RANK_JOKER, SUIT_NONE);
      }
   }
   const Player* dealer = PlayerActiveGet();
   dealerPlayerID = dealer ? dealer->id : -1;
   PlayerDealerSet(dealer);
   SubgameNew();
   TextsRefresh();
}

void Canasta::SubgameNew()
{
   NonSolitaireFrontendBasedCardGame::SubgameNew();
   state = CanastaStateDraw;
   goOutPermissionRequested = false;
   goOutPermissionGranted = false;
   discardPileFrozen = false;
   cardDiscarded = false;
   cardFromDiscardPileID = -1;
   handUndoList.Clear();
   discardUndoList.Clear();
   FrozenIndicatorRefresh();
   for (i32 i = 0; i < teams.count; ++i)
   {
      if (CanastaTeam* team = dynamic_cast<CanastaTeam*>(teams[i]))
      {
         team->handScore = 0;
         team->initialMeldMadeTurnBegin = false;
         team->wentOut = false;
      }
   }
   const Player* dealer = DealerGet();
   if (dealer)
   {
      // The deal moves one seat on and the next seat after the new dealer plays first; for
      // example, dealer 0 becomes dealer 1 and seat 2 starts.
      const Player* next = PlayerNextGet(dealer);
      DealerSet(next);
      PlayerDealerSet(next);
      const Player* first = next ? PlayerNextGet(next) : nullptr;
      if (first)
      {
         playerActiveID = first->id;
      }
   }
   RefreshMark();
   PlayerPanelFramesRefresh();
   CardPile* stock = StockGet();
   CardPile* discard = DiscardPileGet();
   if (!stock || !discard)
   {
      WarningPrintf("Canasta::SubgameNew -- the constants lack the Draw or the Discard pile\n");
      return;
   }
   CardsGatherShuffled(stock);
   ActionAnimationsWaitPost();
   // Sets every hand's sort order before the deal.
   HandsSort();
   i32 dealt = 0;
   for (i32 i = 0; i < players.count; ++i)
   {
      // Only players in both the game and this hand, with a hand pile, are dealt to.
      dealt += players[i]->minigameIn && players[i]->subgameIn && PlayerHandGet(players[i]) ? 1 : 0;
   }
   CardsDealToPlayers(stock, dealt * CANASTA_CARDS_DEALT, playerActiveID);
   CardsDealToPile(discard, stock, 1, true);
   HumanHandsFaceUpQueue();
   ActionTurnBeginPost();
   WinnerIconsRefresh();
   ButtonsUpdate();
   MeldWidgetsRefresh();
}

void Canasta::TurnBegin()
{
   // Read before the base TurnBegin runs, so that it still tells whether this is the hand's first
   // turn.
   const bool firstTurn = !subgameFirstTurnBegan;
   NonSolitaireFrontendBasedCardGame::TurnBegin();
   cardDiscarded = false;
   cardFromDiscardPileID = -1;
   goOutPermissionRequested = false;
   goOutPermissionGranted = false;
   handUndoList.Clear();
   discardUndoList.Clear();
   aiTurnFallback = false;
   aiPlayCalls = 0;
   SubgameEvent(CanastaStateDraw);
   if (CanastaTeam* team = CanastaTeamGet(ActiveTeamIDGet()))
   {
      // Remembered for the going-out bonus in HandEnd: 100 when the first meld stood at the start
      // of this turn, else 200.
      team->initialMeldMadeTurnBegin = InitialMeldMetCheck(team->id);
   }
   CardPile* discard = DiscardPileGet();
   const Card* top = discard ? discard->CardTopGet() : nullptr;
   // A wild or red-three upcard at the hand's first turn goes back to the stock, and the pile
   // starts frozen.
   if (firstTurn && top && (WildCheck(top) || RedThreeCheck(top)))
   {
      CardPileTopCardMoveQueue(discard, StockGet(), static_cast<u32>(delayCardDeal > 0 ? delayCardDeal : 0),
                               true);
      discardPileFrozen = true;
   }
   // Taken after the first upcard's freeze, so that an undo in the first turn keeps the pile frozen.
   discardPileFrozenTurnBegin = discardPileFrozen;
   FrozenIndicatorRefresh();
   ButtonsUpdate();
}

// Entering or leaving the question's state passes the turn to the active player's partner. Asking
// therefore moves the turn to the partner for the answer, and the Play event after the answer
// moves it back. Only a local human partner gets the popup.
void Canasta::SubgameEvent(i32 value)
{
   if (value != CanastaStateGoOutPermission && state != CanastaStateGoOutPermission)
   {
      state = value;
   }
   else
   {
      const Player* partner = TeamPartnersOtherGet(PlayerActiveGet());
      if (partner)
      {
         playerActiveID = partner->id;
      }
      PlayerPanelFramesRefresh();
      state = value;
      if (value == CanastaStateGoOutPermission && partner && partner->local && partner->human)
      {
         GoOutPermissionPopupShow();
      }
   }
   ButtonsUpdate();
}

void Canasta::GoOutPermissionPopupShow()
{
   // The question opens from ControlsRefresh once nothing is queued; here it only learns its game.
   CanastaGoOutPermissionPopup::instance.game = this;
}

void Canasta::GoOutPermissionPopupHide()
{
   CanastaGoOutPermissionPopup& popup = CanastaGoOutPermissionPopup::instance;
   // Closes the question only while it is open and not already closing.
   if (PopupManager::IndexGet(&popup) >= 0 && !popup.ClosingCheck())
   {
      popup.Close(true);
   }
}

void Canasta::ControlsRefresh()
{
   NonSolitaireFrontendBasedCardGame::ControlsRefresh();
   CanastaGoOutPermissionPopup::instance.game = this;
   // The question stays open only in its state, on a human's turn (the partner's, while it runs)
   // and during a hand.
   PhasePopupUpdate(&CanastaGoOutPermissionPopup::instance,
                    state == CanastaStateGoOutPermission && HumanTurnCheck() && SubgameRunningCheck());
}

void Canasta::GoOutPermissionAnswer(bool answer)
{
   if (state != CanastaStateGoOutPermission)
   {
      return;
   }
   // The answer is stored before the Play event that returns the turn, so that TurnEndCheck sees
   // it when the asker tries to go out.
   goOutPermissionGranted = answer;
   CharacterDialogRandomSay(PlayerActiveGet(), answer ? "CANASTA_YES" : "CANASTA_NO",
                            static_cast<u32>(delayDialog > 0 ? delayDialog : 0), 1.0f);
   ActionSubgameEventPost(CanastaStatePlay);
}

bool Canasta::Load(JSONValue* document)
{
   if (!NonSolitaireFrontendBasedCardGame::Load(document))
   {
      return false;
   }
   // After loading, the popups are closed and the meld piles are laid out again without animation,
   // with pending animations finished, before the displays are refreshed from the loaded fields.
   PhasePopupsClose();
   for (i32 s = 0; s < meldSlots.count; ++s)
   {
      if (meldSlots[s]->meldPile)
      {
         meldSlots[s]->meldPile->CardsPositionUpdate(false);
      }
   }
   CardAnimationsFinish();
   MeldWidgetsRefresh();
   FrozenIndicatorRefresh();
   ButtonsUpdate();
   TextsRefresh();
   return true;
}

void Canasta::HandsSort()
{
   for (i32 i = 0; i < players.count; ++i)
   {
      CardPile* hand = PlayerHandGet(players[i]);
      if (hand)
      {
         hand->sortType = SORT_RANK_SUIT_DESCENDING_ACE_HIGH;
         hand->Sort();
         hand->CardsPositionUpdate(true);
      }
   }
}

// ---- Texts, buttons and the indicator ----

void Canasta::TextsRefresh()
{
   NonSolitaireFrontendBasedCardGame::TextsRefresh();
   TeamPanelTextsClear();
   for (i32 i = 0; i < teams.count && i < 2; ++i)
   {
      TeamPanelNameSet(i, teams[i]);
   }
   TeamScoreLinesRefresh();
}

// Each team's line reads score, then meld points capped at the minimum over the minimum; for
// example, 2400 points with 70 melded shows "2400:   70/90".
void Canasta::TeamScoreLinesRefresh()
{
   for (i32 i = 0; i < teams.count && i < teamPanels.count; ++i)
   {
      const i32 minimum = InitialMeldMinimumGet(teams[i]->id);
      i32 points = MeldPointsGet(teams[i]->id, false, true, true);
      points = points < minimum ? points : minimum;
      char line[64];
      std::snprintf(line, sizeof(line), "%d:   %d/%d", teams[i]->minigameScore, points, minimum);
      TeamPanelTextSet(i, 2, line);
   }
}

void Canasta::FrozenIndicatorRefresh()
{
   if (frozenIndicator)
   {
      frozenIndicator->VisibleSet(discardPileFrozen);
   }
}

void Canasta::ButtonsUpdate()
{
   const bool human = HumanTurnCheck() && SubgameRunningCheck();
   const CardPile* stock = StockGet();
   const bool stockEmpty = !stock || stock->cards.count == 0;
   if (undoAllButton)
   {
      // Undo needs something laid or taken this turn and is off during the question.
      undoAllButton->EnabledSet(human && state != CanastaStateGoOutPermission &&
                                (handUndoList.count > 0 || discardUndoList.count > 0));
   }
   if (mayIGoOutButton)
   {
      mayIGoOutButton->EnabledSet(human && GoOutAskCheck());
   }
   if (handEndButton)
   {
      // Ending the hand is offered in the draw state with the stock empty and the pile takeable,
      // when the top card's meld is empty or the computer's own take rule would refuse it.
      const CardPile* discard = DiscardPileGet();
      const Card* top = discard ? discard->CardTopGet() : nullptr;
      const CardPile* meld = top ? MeldPileGet(top->rank, ActiveTeamIDGet(), false) : nullptr;
      const CardPile* moving = top ? MeldMovementPileGet(top->rank, ActiveTeamIDGet(), false) : nullptr;
      const bool meldEmpty = (!meld || meld->cards.count == 0) && (!moving || moving->cards.count == 0);
      handEndButton->EnabledSet(human && state == CanastaStateDraw && stockEmpty && DiscardPileTakeCheck() &&
                                (meldEmpty || !DiscardPileTakeAI()));
   }
}

void Canasta::OnMayIGoOutClick(PressButtonWidget* button, void* game)
{
   (void)button;
   Canasta* self = static_cast<Canasta*>(game);
   // The click only posts a command; CommandExecute checks the state again when it runs.
   if (self && self->HumanMayActCheck())
   {
      self->CommandCodePost(COMMAND_CANASTA_GO_OUT_ASK, 0);
   }
}

void Canasta::OnHandEndClick(PressButtonWidget* button, void* game)
{
   (void)button;
   Canasta* self = static_cast<Canasta*>(game);
   if (self && self->HumanMayActCheck())
   {
      self->CommandCodePost(COMMAND_CANASTA_HAND_END, 0);
   }
}

// ---- Moves ----

bool Canasta::CardChooseOnClickCheck(Card* card)
{
   const CardPile* stock = StockGet();
   const CardPile* discard = DiscardPileGet();
   // Only the stock's and the discard pile's top cards respond to a click.
   return card && ((stock && card == stock->CardTopGet()) || (discard && card == discard->CardTopGet()));
}

bool Canasta::CardPickUpCheck(Card* card)
{
   return state == CanastaStatePlay && HumanTurnCheck() && CardInActiveHandCheck(card);
}

void Canasta::CardChoose(Card* card)
{
   Player* active = PlayerActiveGet();
   CardPile* hand = PlayerHandGet(active);
   CardPile* stock = StockGet();
   CardPile* discard = DiscardPileGet();
   const i32 teamID = ActiveTeamIDGet();
   if (!card || !card->pile || !hand || !stock || !discard || teamID < 0 || !SubgameRunningCheck())
   {
      return;
   }
   // In the draw state, the stock's top card goes to the hand, face up only for a local human. The
   // pile's top card goes onto its own meld's movement pile when the take rules allow, and its
   // rest waits in Refresh for that meld to reach three.
   if (state == CanastaStateDraw)
   {
      if (card == stock->CardTopGet())
      {
         ActionSubgameEventPost(CanastaStatePlay);
         if (active->local && active->human)
         {
            CardFaceUpSet(card, true, true);
         }
         CardDropCommandQueue(hand, card, 0);
         return;
      }
      if (card != discard->CardTopGet())
      {
         return;
      }
      CardPile* target = MeldMovementPileGet(card->rank, teamID, false);
      if (!target || !DiscardPileTakeCheck())
      {
         // The refusal message is chosen in order: wild, three, a pile open after the first meld,
         // too few naturals, then too few points. It stays at the frozen message only when the
         // pile is frozen.
         const char* refusal = "CanastaTakingFrozenDiscardFailed";
         if (WildCheck(card))
         {
            refusal = "CannotTakeWildCard";
         }
         else if (card->rank == RANK_THREE)
         {
            refusal = "CannotTakeBlackThree";
         }
         else if (!discardPileFrozen && InitialMeldMetCheck(teamID))
         {
            refusal = "CannotPlayDiscardError";
         }
         else if (!discardPileFrozen && hand->CardsOfRankCount(card->rank) < 2)
         {
            refusal = "CanastaTakingDiscardNotEnoughNaturalsBeforeInitialMeld";
         }
         else if (!discardPileFrozen)
         {
            refusal = "CanastaTakingDiscardNotEnoughPointsBeforeInitialMeld";
         }
         MessageShow(refusal, true);
         return;
      }
      // Recorded as taken from the pile, so CardAddDoneNotify does not log it as laid from the
      // hand and an undo returns it to the pile.
      discardUndoList.Insert(card->id, discardUndoList.count);
      cardFromDiscardPileID = card->id;
      ActionSubgameEventPost(CanastaStatePlay);
      CardFaceUpSet(card, true, true);
      CardAddAndNotify(target, card);
      return;
   }
   if (card->pile != hand)
   {
      return;
   }
   // A click lays only aces, four to king and black threes, each onto its rank's slot after a test
   // that reports its refusal; wilds and red threes need a drag.
   const bool layable = card->rank == RANK_ACE || (card->rank >= RANK_FOUR && card->rank <= RANK_KING) ||
                        (card->rank == RANK_THREE && !RedThreeCheck(card));
   CardPile* target = layable ? MeldMovementPileGet(card->rank, teamID, false) : nullptr;
   if (target && CardDropTest(target, card, true))
   {
      CardDropCommandQueue(target, card, 0);
   }
}

void Canasta::CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card)
{
   NonSolitaireFrontendBasedCardGame::CardAddDoneNotify(pile, oldPile, card);
   if (!pile || !card)
   {
      return;
   }
   // A wild on the pile freezes it. Any discard marks the turn's card as discarded, which Refresh
   // reads to pass the turn.
   if (pile == DiscardPileGet())
   {
      if (WildCheck(card))
      {
         discardPileFrozen = true;
      }
      CardFaceUpSet(card, true, true);
      cardDiscarded = true;
   }
   else if (pile->type == CARD_PILE_TYPE_MELD || pile->type == CARD_PILE_TYPE_MELD_MOVEMENT)
   {
      // Cards reaching a meld from the hand are logged for undo; cards that came from the pile are
      // already in the pile's list.
      if (!IDHeldCheck(discardUndoList, card->id))
      {
         handUndoList.Insert(card->id, handUndoList.count);
      }
      CardFaceUpSet(card, true, true);
   }
   else
   {
      return;
   }
   RefreshMark();
   FrozenIndicatorRefresh();
   ButtonsUpdate();
}

void Canasta::CardPileCardAddedNotify(CardPile* pile, Card* card)
{
   (void)pile;
   (void)card;
   MeldWidgetsRefresh();
}

// Returns the turn's laid cards to the hand, face up only for a local human, and the taken cards
// to the pile, with the freeze as it was at the turn's start. Nothing is undone during the
// question.
void Canasta::TurnUndo()
{
   Player* active = PlayerActiveGet();
   CardPile* hand = PlayerHandGet(active);
   CardPile* discard = DiscardPileGet();
   if (!hand || !discard || state == CanastaStateGoOutPermission)
   {
      return;
   }
   const bool shown = active->local && active->human;
   for (i32 i = 0; i < handUndoList.count; ++i)
   {
      Card* card = CardGet(handUndoList[i]);
      if (card)
      {
         CardFaceUpSet(card, shown, true);
         CardAdd(hand, card);
      }
   }
   handUndoList.Clear();
   cardFromDiscardPileID = -1;
   const bool tookDiscard = discardUndoList.count > 0;
   // The pile's list holds the taken card first and then the rest from top to bottom, so replaying
   // it backwards rebuilds the pile with the taken card on top.
   for (i32 i = discardUndoList.count - 1; i >= 0; --i)
   {
      CardMoveQueue(discard, CardGet(discardUndoList[i]), 0, true);
   }
   discardUndoList.Clear();
   discardPileFrozen = discardPileFrozenTurnBegin;
   // A card drawn from the stock stays in the hand: the turn goes back to its draw only after a take.
   if (tookDiscard)
   {
      ActionSubgameEventPost(CanastaStateDraw);
   }
   RefreshMark();
   FrozenIndicatorRefresh();
   ButtonsUpdate();
}

bool Canasta::CommandExecute(const Command& command)
{
   // Each command is checked against the state when it runs, and a refused command is still
   // consumed by returning true.
   switch (command.type)
   {
   case COMMAND_UNDO_ALL:
      if (state != CanastaStateGoOutPermission)
      {
         TurnUndo();
      }
      return true;
   case COMMAND_CANASTA_PERMISSION_YES:
   case COMMAND_CANASTA_PERMISSION_NO:
      if (state == CanastaStateGoOutPermission)
      {
         GoOutPermissionAnswer(command.type == COMMAND_CANASTA_PERMISSION_YES);
      }
      return true;
   case COMMAND_CANASTA_GO_OUT_ASK:
      // Asking is allowed only in the play state and only once per turn.
      if (state == CanastaStatePlay && !goOutPermissionRequested && SubgameRunningCheck())
      {
         goOutPermissionRequested = true;
         CharacterDialogRandomSay(PlayerActiveGet(), "CANASTA_MAY_I_GO_OUT",
                                  static_cast<u32>(delayDialog > 0 ? delayDialog : 0), 1.0f);
         ActionSubgameEventPost(CanastaStateGoOutPermission);
         ButtonsUpdate();
      }
      return true;
   case COMMAND_CANASTA_HAND_END:
   {
      const CardPile* stock = StockGet();
      if (state == CanastaStateDraw && stock && stock->cards.count == 0 && SubgameRunningCheck())
      {
         HandEndWithHandsShown();
      }
      return true;
   }
   case COMMAND_CARD_DROP:
   {
      // Checked when it runs, for the computer as for the human.
      Card* card = nullptr;
      CardPile* pile = nullptr;
      if (!CardDropCommandTargetsGet(command, "Canasta::CommandExecute", &card, &pile))
      {
         return true;
      }
      const bool ruled = pile == DiscardPileGet() || pile->type == CARD_PILE_TYPE_MELD ||
                         pile->type == CARD_PILE_TYPE_MELD_MOVEMENT;
      if (ruled && !CardDropTest(pile, card, false))
      {
         return true;
      }
      return NonSolitaireFrontendBasedCardGame::CommandExecute(command);
   }
   default:
      return NonSolitaireFrontendBasedCardGame::CommandExecute(command);
   }
}

// ---- The computer player ----

namespace
{
// The whole deck: the bound for the plan's copy and for the discard candidates.
constexpr i32 CANASTA_CARDS = 108;
// Play calls in one turn after which the computer gives up its melds for an undo and a plain discard.
constexpr i32 AI_PLAY_CALLS_MAX = 40;
// Three first, Ace last: the discard passes' order.
constexpr i32 DISCARD_RANKS[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1};

i32 Smaller(i32 a, i32 b)
{
   return a < b ? a : b;
}

// A plan's scratch data: the hand's copy, the team's counts, the points gathered and, when executing,
// the slots the drops go to.
struct CanastaPlan
{
   Canasta* game = nullptr;
   i32 teamID = -1;
   bool execute = false;
   u32 delay = 0;
   // The first left entries are the cards the plan still holds; Take removes one by shifting the
   // rest down.
   Card* copy[CANASTA_CARDS] = {};
   i32 left = 0;
   // The pile cards that join the hand once the turn's discard card is melded; they count toward
   // the cards kept.
   i32 pileRest = 0;
   CanastaMeldCounts counts;
   i32 points = 0;
   // Cards laid by the plan, read as progress by MeldsAddPlan.
   i32 melded = 0;
   // Rank of the turn's discard card (taken, or counted as taken), -1 when none.
   i32 discardRank = -1;
   const CardPile* hand = nullptr;
   // The plan may empty the hand (going out); else it keeps two cards, see CardsSpareGet.
   bool outAllowed = false;
   // A discard card waits for its pile, which joins the hand only after the lays: the hand itself
   // keeps a card, since emptying it before would be a going out.
   bool pileWaits = false;

   i32 Count(i32 rank) const
   {
      i32 n = 0;
      for (i32 i = 0; i < left; ++i)
      {
         n += copy[i]->rank == rank ? 1 : 0;
      }
      return n;
   }
   i32 WildsHeld() const { return Count(RANK_JOKER) + Count(RANK_TWO); }
   // Copy cards still in the real hand; pile cards that stage 2 adds to the copy are not counted.
   i32 HandCardsLeft() const
   {
      i32 n = 0;
      for (i32 i = 0; i < left; ++i)
      {
         n += copy[i]->pile == hand ? 1 : 0;
      }
      return n;
   }
   // Takes the first card of that rank, unless the plan has no card left to spare.
   Card* Take(i32 rank)
   {
      for (i32 i = 0; i < left; ++i)
      {
         Card* card = copy[i];
         if (card->rank == rank)
         {
            if (CardsSpareGet() <= 0)
            {
               return nullptr;
            }
            for (i32 j = i + 1; j < left; ++j)
            {
               copy[j - 1] = copy[j];
            }
            left--;
            return card;
         }
      }
      return nullptr;
   }
   void Drop(i32 rank, Card* card)
   {
      // Points and counts move whether or not the drop is queued, so a dry run and an executed run
      // plan the same lays.
      points += CanastaCardValueGet(card->rank);
      melded++;
      if (execute)
      {
         // Queued to the movement pile, so the card lands on its meld in MeldSlotsStep once it
         // stops moving.
         game->CardDropCommandQueue(game->MeldMovementPileGet(rank, teamID, false), card, delay);
      }
   }
   void NaturalsMeld(i32 rank, i32 k)
   {
      for (; k > 0; --k)
      {
         Card* card = Take(rank);
         // Stops at the first card that cannot be spared, leaving the remaining count unlaid.
         if (!card)
         {
            return;
         }
         counts.naturals[rank]++;
         Drop(rank, card);
      }
   }
   void WildMeld(i32 rank)
   {
      // Uses a joker before a two.
      Card* card = Take(Count(RANK_JOKER) > 0 ? RANK_JOKER : RANK_TWO);
      if (card)
      {
         counts.wilds[rank]++;
         Drop(rank, card);
      }
   }
   i32 N(i32 rank) const { return counts.naturals[rank]; }
   i32 W(i32 rank) const { return counts.wilds[rank]; }
   // The wild cards a meld may still take: never more than three, never more than its naturals.
   i32 WildRoom(i32 rank) const { return Smaller(3 - W(rank), N(rank) - W(rank)); }
   // Two passes of wild cards onto melds; the first leaves a natural meld of seven or more alone.
   // With a goal, they stop once it is reached.
   void WildsSpread(i32 goal)
   {
      for (i32 pass = 0; pass < 2; ++pass)
      {
         for (i32 rank : MELD_RANKS_ACE_FOUR_TO_KING)
         {
            if (pass == 0 && N(rank) >= 7 && W(rank) == 0)
            {
               continue;
            }
            for (i32 room = WildRoom(rank);
                 room > 0 && WildsHeld() > 0 && CardsSpareGet() > 0 && points < goal; --room)
            {
               WildMeld(rank);
            }
         }
      }
   }
   // Every rank of which the copy holds exactly two and the team has no naturals: both and a wild.
   void PairsWithWild(i32 goal)
   {
      for (i32 rank : MELD_RANKS_ACE_DOWN_TO_FOUR)
      {
         if (points >= goal || WildsHeld() == 0 || CardsSpareGet() < 3)
         {
            return;
         }
         if (N(rank) == 0 && Count(rank) == 2)
         {
            NaturalsMeld(rank, 2);
            WildMeld(rank);
         }
      }
   }
   // The cards the plan may still take from its copy, the one rule every step keeps to. A plan
   // that may not go out leaves two, the pile still to come counted: one to discard and one to stay,
   // since a discard that empties the hand goes out. While a discard card waits for its pile the
   // hand itself keeps one. Below 0 when the hand already holds fewer than it must keep.
   i32 CardsSpareGet() const
   {
      // For example, a plan that may not go out, holding six cards with no pile to come, may spare
      // 6 + 0 - 2 = 4. With a discard card waiting and all six in the hand, the limit is min(4, 5)
      // = 4.
      const i32 spare = outAllowed ? left : left + pileRest - 2;
      return pileWaits ? Smaller(spare, HandCardsLeft() - 1) : spare;
   }
   // Naturals of each rank onto its meld when it reaches three cards, as many as the plan may
   // spare: a meld is laid whole or not at all.
   template <size_t count> void NaturalsAdd(const i32 (&ranks)[count])
   {
      for (i32 rank : ranks)
      {
         // Cards that would leave a rank short of three are not laid at all.
         const i32 k = Smaller(Count(rank), CardsSpareGet());
         if (k > 0 && N(rank) + W(rank) + k >= 3)
         {
            NaturalsMeld(rank, k);
         }
      }
   }
   // The meld of the turn's discard card: up to naturalsMax naturals of its rank, and one wild
   // card while it is short of three. Laid only when it reaches three with cards the plan may
   // spare, since its pile joins the hand only then; false otherwise, nothing laid.
   bool DiscardMeld(i32 naturalsMax)
   {
      const i32 r = discardRank;
      // For example, a discard king already counted, two kings held, naturalsMax 2 and four spare
      // gives k = 2, reaching three with no wild.
      const i32 spare = CardsSpareGet() > 0 ? CardsSpareGet() : 0;
      const i32 k = Smaller(Smaller(Count(r), naturalsMax), spare);
      // The wild needs a spare card beyond the naturals taken.
      const i32 wild = WildsHeld() > 0 && N(r) + W(r) + k < 3 && k < spare ? 1 : 0;
      if (N(r) + W(r) + k + wild < 3)
      {
         return false;
      }
      NaturalsMeld(r, k);
      if (wild > 0)
      {
         WildMeld(r);
      }
      return true;
   }
};

// The largest i32, so that checks against this goal never stop a step.
const i32 NO_GOAL = 0x7fffffff;

// The plan's start: the hand, the team's counts and points with melds in progress, and the turn's
// discard card. A card taken this turn already lies on its meld, counted there; the top card counted
// as taken adds itself.
bool PlanBegin(Canasta& game, CanastaPlan& plan, bool useDiscard, bool execute, bool outAllowed)
{
   const CardPile* hand = game.PlayerHandGet(game.PlayerActiveGet());
   CardPile* discard = game.DiscardPileGet();
   plan.game = &game;
   plan.teamID = game.ActiveTeamIDGet();
   // A hand larger than the copy array cannot be planned.
   if (!hand || !discard || plan.teamID < 0 || hand->cards.count > CANASTA_CARDS)
   {
      return false;
   }
   plan.hand = hand;
   plan.execute = execute;
   plan.delay = static_cast<u32>(game.delayAIAction > 0 ? game.delayAIAction : 0);
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      plan.copy[plan.left++] = hand->cards[i];
   }
   game.MeldCountsGet(plan.teamID, plan.counts);
   plan.points = game.MeldPointsGet(plan.teamID, false, true, true);
   const Card* taken = game.cardFromDiscardPileID >= 0 ? game.CardGet(game.cardFromDiscardPileID) : nullptr;
   const Card* top = discard->CardTopGet();
   // A card taken this turn already sits on its meld, so the whole pile is still to come.
   if (taken)
   {
      plan.discardRank = taken->rank;
      plan.pileRest = discard->cards.count;
   }
   else if (useDiscard && top && top->rank >= RANK_ACE && top->rank <= RANK_KING && top->rank != RANK_TWO &&
            top->rank != RANK_THREE)
   {
      plan.discardRank = top->rank;
      plan.pileRest = discard->cards.count - 1;
      plan.counts.naturals[top->rank]++;
      plan.points += CanastaCardValueGet(top->rank);
   }
   plan.outAllowed = outAllowed;
   // Any turn's discard card makes the hand keep a card until the pile arrives.
   plan.pileWaits = plan.discardRank >= 0;
   return true;
}
} // namespace

// Plans the first meld without going out. A discard card needs at least five cards between hand
// and pile and its meld of up to two naturals. After that come the remaining naturals, pairs with
// a wild and spread wilds, each stopping at the minimum. The result is whether the minimum is
// reached, and progress tells whether points grew.
bool Canasta::InitialMeldPlan(bool useDiscard, bool execute, bool* progress)
{
   CanastaPlan plan;
   if (!PlanBegin(*this, plan, useDiscard, execute, false))
   {
      return false;
   }
   const i32 start = plan.points;
   const i32 minimum = InitialMeldMinimumGet(plan.teamID);
   const i32 r = plan.discardRank;
   if (r >= 0 && (plan.left + plan.pileRest < 5 || !plan.DiscardMeld(2)))
   {
      return false;
   }
   plan.NaturalsAdd(MELD_RANKS_ACE_DOWN_TO_FOUR);
   plan.PairsWithWild(minimum);
   plan.WildsSpread(minimum);
   if (progress)
   {
      *progress = plan.points > start;
   }
   return plan.points >= minimum;
}

// After the first meld: the discard card's meld takes only the naturals it still needs for three,
// then every rank its naturals make three. It succeeds even with nothing laid, and progress
// reports whether anything was.
bool Canasta::MeldsAddPlan(bool useDiscard, bool execute, bool* progress)
{
   CanastaPlan plan;
   if (!PlanBegin(*this, plan, useDiscard, execute, false))
   {
      return false;
   }
   const i32 r = plan.discardRank;
   if (r >= 0)
   {
      // For example, a taken king on a meld of one king and one joker needs one more natural.
      i32 need = 3 - plan.W(r) - plan.N(r);
      need = need > 0 ? need : 0;
      if (plan.CardsSpareGet() < need || !plan.DiscardMeld(need))
      {
         return false;
      }
   }
   plan.NaturalsAdd(MELD_RANKS_ACE_DOWN_TO_FOUR);
   if (progress)
   {
      *progress = plan.melded > 0;
   }
   return true;
}

// Plans going out through that rank's canasta in two stages. Stage 1 reaches the first meld's
// minimum with the hand; pass 1 also forces a pair of the rank with a wild. Stage 2 adds the
// pile's cards to the copy, makes the rank's meld seven, tops up melds one to three short of seven
// and spreads the remaining wilds. The plan succeeds when at most one card, the discard, is left.
bool Canasta::GoOutPlan(bool useDiscard, bool executeStage1, bool executeStage2, i32 pass, i32 rank,
                        bool* progress)
{
   CanastaPlan plan;
   if (rank < RANK_ACE || rank > RANK_KING || !PlanBegin(*this, plan, useDiscard, executeStage1, true))
   {
      return false;
   }
   const i32 start = plan.points;
   const i32 minimum = InitialMeldMinimumGet(plan.teamID);
   const i32 r = plan.discardRank;
   if (progress)
   {
      *progress = false;
   }
   // Stage 1: the initial minimum.
   if (r >= 0 && !plan.DiscardMeld(plan.Count(r)))
   {
      return false;
   }
   plan.NaturalsAdd(MELD_RANKS_ACE_FOUR_TO_KING);
   if (pass == 1 && plan.points < minimum && plan.Count(rank) == 2 && plan.WildsHeld() > 0 &&
       plan.CardsSpareGet() >= 3)
   {
      plan.NaturalsMeld(rank, 2);
      plan.WildMeld(rank);
   }
   plan.PairsWithWild(minimum);
   plan.WildsSpread(minimum);
   if (plan.points < minimum)
   {
      return false;
   }
   // Stage 2: the rest of the hand, with the pile's other cards when it is taken.
   plan.execute = executeStage2;
   plan.pileWaits = false;
   const CardPile* discard = DiscardPileGet();
   // Taken means the pile holds cards beyond its top card, or any card once the top is already
   // taken.
   const bool pileTaken = r >= 0 && discard && discard->cards.count > (cardFromDiscardPileID >= 0 ? 0 : 1);
   if (r >= 0 && discard)
   {
      const i32 end = cardFromDiscardPileID >= 0 ? discard->cards.count : discard->cards.count - 1;
      for (i32 i = 0; i < end && plan.left < CANASTA_CARDS; ++i)
      {
         plan.copy[plan.left++] = discard->cards[i];
      }
   }
   plan.NaturalsAdd(MELD_RANKS_ACE_FOUR_TO_KING);
   const i32 size = plan.N(rank) + plan.W(rank);
   if (size < 7)
   {
      const i32 missing = 7 - size;
      // The canasta may use at most three wilds; for example, five naturals miss two and need two
      // wilds, while three naturals would need four and fail.
      if (7 - plan.N(rank) >= 4 || plan.WildsHeld() < missing)
      {
         return false;
      }
      for (i32 i = 0; i < missing; ++i)
      {
         plan.WildMeld(rank);
      }
   }
   plan.PairsWithWild(NO_GOAL);
   for (i32 k = 1; k <= 3; ++k)
   {
      for (i32 each : MELD_RANKS_ACE_FOUR_TO_KING)
      {
         if (plan.WildsHeld() >= k && plan.N(each) + plan.W(each) == 7 - k && k <= plan.WildRoom(each))
         {
            for (i32 i = 0; i < k; ++i)
            {
               plan.WildMeld(each);
            }
         }
      }
   }
   plan.WildsSpread(NO_GOAL);
   const i32 blackThrees = plan.Count(RANK_THREE);
   bool onlyBlackThrees = blackThrees >= 3 && blackThrees == plan.left;
   for (i32 i = 0; onlyBlackThrees && i < plan.left; ++i)
   {
      onlyBlackThrees = !RedThreeCheck(plan.copy[i]);
   }
   // A hand left with only black threes, three or more of them, lays them on their slot, but only
   // when no pile cards are joining.
   if (!pileTaken && onlyBlackThrees)
   {
      plan.NaturalsMeld(RANK_THREE, blackThrees);
   }
   if (progress)
   {
      *progress = plan.points > start;
   }
   return plan.left <= 1;
}

// Tries ace and four to king, each without and then with the forced pair. The first dry run that
// succeeds is run again for real when executing.
bool Canasta::GoOutPlanFind(bool useDiscard, bool execute, bool* progress)
{
   if (progress)
   {
      *progress = false;
   }
   for (i32 rank : MELD_RANKS_ACE_FOUR_TO_KING)
   {
      for (i32 pass = 0; pass < 2; ++pass)
      {
         if (GoOutPlan(useDiscard, false, false, pass, rank))
         {
            if (execute)
            {
               // With a taken card still waiting for its pile, the next call plans the rest.
               GoOutPlan(useDiscard, true, cardFromDiscardPileID < 0, pass, rank, progress);
            }
            return true;
         }
      }
   }
   return false;
}

bool Canasta::DiscardPileTakeAI()
{
   // The game's own take rule too: a take it refuses would be chosen again on every idle frame.
   if (!DiscardTopTakeCheck() || !DiscardPileTakeCheck())
   {
      return false;
   }
   // Takes for going out first, else for adding melds once the first meld stands, else for making
   // the first meld.
   if (GoOutPlanFind(true, false))
   {
      return true;
   }
   if (InitialMeldMetCheck(ActiveTeamIDGet()))
   {
      return MeldsAddPlan(true, false);
   }
   return InitialMeldPlan(true, false);
}

bool Canasta::GoOutAskCheck()
{
   const i32 teamID = ActiveTeamIDGet();
   // Asking needs a way to go out from the hand alone, and also a plan that can be laid before the
   // answer comes.
   if (goOutPermissionRequested || state != CanastaStatePlay || teamID < 0 || !GoOutPlanFind(false, false))
   {
      return false;
   }
   return InitialMeldMetCheck(teamID) ? MeldsAddPlan(false, false) : InitialMeldPlan(false, false);
}

// Chooses the computer's discard, or null when no card may end the turn.
Card* Canasta::AIDiscardChoose()
{
   CardPile* hand = PlayerHandGet(PlayerActiveGet());
   CardPile* discard = DiscardPileGet();
   const i32 teamID = ActiveTeamIDGet();
   if (!hand || !discard || teamID < 0 || hand->cards.count == 0)
   {
      return nullptr;
   }
   CanastaMeldCounts own;
   CanastaMeldCounts theirs;
   MeldCountsGet(teamID, own);
   MeldCountsGet(teamID == 0 ? 1 : 0, theirs);
   auto firstOfRank = [hand](i32 rank) -> Card*
   {
      if (rank != RANK_THREE)
      {
         return hand->CardRankFind(rank);
      }
      for (i32 i = 0; i < hand->cards.count; ++i)
      {
         if (hand->cards[i]->rank == rank && !RedThreeCheck(hand->cards[i]))
         {
            return hand->cards[i];
         }
      }
      return nullptr;
   };
   // Each pass's ranks by their totals, the earlier rank first on ties; then every card, the last
   // first: the first that the turn-end check accepts is discarded.
   Card* candidates[2 * CANASTA_RANKS + CANASTA_CARDS] = {};
   i32 count = 0;
   for (i32 pass = 0; pass < 2; ++pass)
   {
      i32 ranks[CANASTA_RANKS] = {};
      i32 totals[CANASTA_RANKS] = {};
      i32 n = 0;
      for (i32 rank : DISCARD_RANKS)
      {
         // The first pass skips ranks the other team has melded, threes excepted; the second takes
         // every rank.
         if (!firstOfRank(rank) ||
             (pass == 0 && rank != RANK_THREE && theirs.naturals[rank] + theirs.wilds[rank] > 0))
         {
            continue;
         }
         i32 inHand = 0;
         for (i32 i = 0; i < hand->cards.count; ++i)
         {
            inHand += hand->cards[i]->rank == rank && !RedThreeCheck(hand->cards[i]) ? 1 : 0;
         }
         const i32 total = own.naturals[rank] + own.wilds[rank] + inHand;
         i32 at = n;
         // An insertion sort by total that moves only strictly larger totals, so ties keep the
         // order of the discard ranks. For example, fives with total 2 and then sixes with total 1
         // end as sixes, fives.
         while (at > 0 && totals[at - 1] > total)
         {
            ranks[at] = ranks[at - 1];
            totals[at] = totals[at - 1];
            at--;
         }
         ranks[at] = rank;
         totals[at] = total;
         n++;
      }
      for (i32 i = 0; i < n; ++i)
      {
         candidates[count++] = firstOfRank(ranks[i]);
      }
   }
   for (i32 i = hand->cards.count - 1;
        i >= 0 && count < static_cast<i32>(sizeof(candidates) / sizeof(candidates[0])); --i)
   {
      candidates[count++] = hand->cards[i];
   }
   for (i32 i = 0; i < count; ++i)
   {
      if (CardDropTest(discard, candidates[i], false))
      {
         return candidates[i];
      }
   }
   return nullptr;
}

// Queues one step of the computer's turn; it is called again until a discard ends the turn. In the
// draw state it takes the pile when allowed and not in the fallback, else draws from the stock,
// else ends the hand. A computer partner always answers the question yes.
void Canasta::AITurnTake()
{
   if (!SubgameRunningCheck())
   {
      return;
   }
   const u32 delay = static_cast<u32>(delayAIAction > 0 ? delayAIAction : 0);
   CardPile* stock = StockGet();
   CardPile* discard = DiscardPileGet();
   CardPile* hand = PlayerHandGet(PlayerActiveGet());
   const i32 teamID = ActiveTeamIDGet();
   if (!stock || !discard || !hand || teamID < 0)
   {
      return;
   }
   if (state == CanastaStateDraw)
   {
      if (!aiTurnFallback && discard->CardTopGet() && DiscardPileTakeAI())
      {
         CardChooseCommandQueue(discard->CardTopGet(), delay);
      }
      else if (stock->CardTopGet())
      {
         CardChooseCommandQueue(stock->CardTopGet(), delay);
      }
      else
      {
         CommandCodePost(COMMAND_CANASTA_HAND_END, delay);
      }
      return;
   }
   if (state == CanastaStateGoOutPermission)
   {
      CommandCodePost(COMMAND_CANASTA_PERMISSION_YES, delay);
      return;
   }
   // After the discard, or with an empty hand, there is nothing left to queue.
   if (cardDiscarded || hand->cards.count == 0)
   {
      return;
   }
   aiPlayCalls++;
   // Planning stops after the cap or once the fallback started, leaving only the discard.
   if (!aiTurnFallback && aiPlayCalls <= AI_PLAY_CALLS_MAX)
   {
      // Going out is allowed when the partner was not asked, or when he was asked and said yes.
      bool goingOutAllowed = goOutPermissionGranted;
      if (!goOutPermissionRequested)
      {
         if (stock->cards.count > 0 && GoOutAskCheck())
         {
            CommandCodePost(COMMAND_CANASTA_GO_OUT_ASK, delay);
            return;
         }
         goingOutAllowed = true;
      }
      bool progress = false;
      if (goingOutAllowed && GoOutPlanFind(false, false))
      {
         GoOutPlanFind(false, true, &progress);
         // Drops were queued, so the turn waits for them before planning again.
         if (progress)
         {
            return;
         }
      }
      if (!InitialMeldMetCheck(teamID))
      {
         if (InitialMeldPlan(false, false))
         {
            InitialMeldPlan(false, true, &progress);
         }
      }
      else
      {
         MeldsAddPlan(false, true, &progress);
      }
      if (progress)
      {
         return;
      }
   }
   if (Card* card = AIDiscardChoose())
   {
      CardDropCommandQueue(discard, card, delay);
      return;
   }
   // No card may end the turn as it lies: back to its start, and a plain draw and discard.
   if (!aiTurnFallback && (handUndoList.count > 0 || discardUndoList.count > 0))
   {
      aiTurnFallback = true;
      CommandCodePost(COMMAND_UNDO_ALL, delay);
   }
}

// ---- The after-move check and the end of a hand ----

void Canasta::Refresh()
{
   if (!SubgameRunningCheck())
   {
      return;
   }
   CardPile* stock = StockGet();
   CardPile* discard = DiscardPileGet();
   if (!stock || !discard)
   {
      return;
   }
   bool over = false;
   // Counts the replacements already queued, since the queued moves have not taken cards from the
   // stock yet; a red three with no card left to replace it ends the hand.
   i32 stockLeft = stock->cards.count;
   const u32 dealDelay = static_cast<u32>(delayCardDeal > 0 ? delayCardDeal : 0);
   for (i32 p = 0; p < players.count; ++p)
   {
      Player* player = players[p];
      CardPile* hand = PlayerHandGet(player);
      const Team* team = TeamOfPlayerGet(player);
      CardPile* redSlot = team ? MeldMovementPileGet(RANK_THREE, team->id, true) : nullptr;
      for (i32 i = 0; hand && redSlot && i < hand->cards.count; ++i)
      {
         if (!RedThreeCheck(hand->cards[i]))
         {
            continue;
         }
         CardMoveQueue(redSlot, hand->cards[i], dealDelay, true);
         if (stockLeft > 0)
         {
            stockLeft--;
            CardPileTopCardMoveQueue(hand, stock, dealDelay, player->local && player->human);
         }
         else
         {
            over = true;
         }
      }
   }
   TeamScoreLinesRefresh();
   Player* active = PlayerActiveGet();
   CardPile* activeHand = PlayerHandGet(active);
   const i32 teamID = ActiveTeamIDGet();
   const Card* taken = CardGet(cardFromDiscardPileID);
   if (taken && activeHand && InitialMeldMetCheck(teamID) && MeldCompleteCheck(taken->rank, teamID))
   {
      cardFromDiscardPileID = -1;
      discardPileFrozen = false;
      const bool shown = active->local && active->human;
      // The pile is logged top card first, after the taken card, so TurnUndo can rebuild it; the
      // pile also thaws.
      for (i32 i = discard->cards.count - 1; i >= 0; --i)
      {
         discardUndoList.Insert(discard->cards[i]->id, discardUndoList.count);
      }
      while (discard->cards.count > 0)
      {
         Card* card = discard->CardTopGet();
         CardFaceUpSet(card, shown, false);
         CardAdd(activeHand, card);
      }
   }
   bool emptyHand = false;
   for (i32 p = 0; p < players.count; ++p)
   {
      const CardPile* hand = PlayerHandGet(players[p]);
      emptyHand = emptyHand || (hand && hand->cards.count == 0);
   }
   // The hand goes on while no hand is empty and no red three went unreplaced, as long as the
   // stock has cards, the turn is past its draw, or the pile can still be taken.
   if (!over && !emptyHand && (stock->cards.count > 0 || state != CanastaStateDraw || DiscardPileTakeCheck()))
   {
      if (cardDiscarded)
      {
         ActionPlayerAdvancePost();
      }
   }
   else
   {
      HandEndWithHandsShown();
   }
   FrozenIndicatorRefresh();
   ButtonsUpdate();
}

// Turns every hand face up and lays it out again before scoring.
void Canasta::HandEndWithHandsShown()
{
   for (i32 p = 0; p < players.count; ++p)
   {
      CardPile* hand = PlayerHandGet(players[p]);
      if (hand)
      {
         CardPileFaceUpSet(hand, true, true);
         hand->Sort();
         hand->CardsPositionUpdate(true);
      }
   }
   HandEnd();
}

void Canasta::HandEnd()
{
   for (i32 t = 0; t < teams.count; ++t)
   {
      CanastaTeam* team = dynamic_cast<CanastaTeam*>(teams[t]);
      if (!team)
      {
         continue;
      }
      // A team went out when any of its players' hands is empty.
      team->wentOut = false;
      for (i32 p = 0; p < team->playerIDs.count; ++p)
      {
         const CardPile* hand = PlayerHandGet(PlayerGet(team->playerIDs[p]));
         team->wentOut = team->wentOut || (hand && hand->cards.count == 0);
      }
   }
   for (i32 t = 0; t < teams.count; ++t)
   {
      CanastaTeam* team = dynamic_cast<CanastaTeam*>(teams[t]);
      const CanastaTeam* other = nullptr;
      for (i32 o = 0; o < teams.count && !other; ++o)
      {
         other = o != t ? dynamic_cast<CanastaTeam*>(teams[o]) : nullptr;
      }
      if (!team)
      {
         continue;
      }
      // Red threes count against a team only when the other team went out and this one never made
      // its first meld.
      const bool redPositive = !(other && other->wentOut && !InitialMeldMetCheck(team->id));
      // For example, two red threes, 400 in melds, 35 left in hand and going out with the first
      // meld made before the turn give 200 + 400 - 35 + 100 = 665.
      i32 score = MeldPointsGet(team->id, true, redPositive, false) - HandPenaltyGet(team->id);
      if (team->wentOut)
      {
         score += team->initialMeldMadeTurnBegin ? 100 : 200;
      }
      team->handScore = score;
      team->MinigameScoreAdd(score);
   }
   bool over = false;
   for (i32 t = 0; t < teams.count; ++t)
   {
      over = over || teams[t]->minigameScore >= CANASTA_WINNING_SCORE;
   }
   if (over)
   {
      Team* best = nullptr;
      bool tied = false;
      for (i32 t = 0; t < teams.count; ++t)
      {
         // The highest score wins only when no other team equals it; a tie is a draw unless a
         // local human is among the winners.
         teams[t]->minigameWinner = false;
         if (!best || teams[t]->minigameScore > best->minigameScore)
         {
            best = teams[t];
            tied = false;
         }
         else if (teams[t]->minigameScore == best->minigameScore)
         {
            tied = true;
         }
      }
      if (best && !tied)
      {
         best->minigameWinner = true;
      }
      TeamWinnersApply();
      if (LocalHumanWinnerCheck())
      {
         ActionGameWinPost();
      }
      else if (!best || tied)
      {
         ActionGameDrawPost();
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
   TextsRefresh();
   WinnerIconsRefresh();
}

void Canasta::ResultsShow()
{
   CanastaResultsPopup& popup = CanastaResultsPopup::instance;
   // Opens only when the popup is not already open.
   if (PopupManager::IndexGet(&popup) >= 0)
   {
      return;
   }
   popup.game = this;
   PopupManager::Open(&popup);
}

void Canasta::ResultsHide()
{
   if (PopupManager::IndexGet(&CanastaResultsPopup::instance) >= 0)
   {
      PopupManager::Close(&CanastaResultsPopup::instance);
   }
}
} // namespace Corvale
