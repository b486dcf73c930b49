// The card game's data and set-up: constants, piles and cards, their widgets and containers, the
// move sounds, the trump indicator, and the per-frame work (motion, layout, layering, draggability).
#include "cardgame/CardGame.h"

#include <typeinfo>

#include "app/profile/ProfileStore.h"
#include "app/profile/SettingsApply.h"
#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardSort.h"
#include "cardgame/CardPileWidget.h"
#include "cardgame/CardWidget.h"
#include "cardgame/Player.h"
#include "cardgame/RecordSupport.h"
#include "core/Event.h"
#include "core/FileManager.h"
#include "core/JSONValue.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "core/StringHelpers.h"
#include "gui/GUIManager.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/ContainerWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "gui/widgets/StateContainerWidget.h"
#include "platform/input/Keyboard.h"
#include "platform/input/PlatformKeys.h"
#include "platform/sound/SoundManagerOpenAL.h"
#include "platform/sound/SoundSourceOpenAL.h"

namespace Corvale
{
namespace
{
// Indexed by the trumpIndication value, in the enum's order, to give the indicator widget's state
// name; for example TRUMP_INDICATION_NO_TRUMP, 6, selects "TrumpNoTrump".
const char* const TRUMP_INDICATION_NAMES[] = {"TrumpHearts",  "TrumpSpades",       "TrumpDiamonds",
                                              "TrumpClubs",   "TrumpHeartsBroken", "TrumpSpadesBroken",
                                              "TrumpNoTrump", "TrumpNoTrumpHigh",  "TrumpNoTrumpLow"};
// Must equal the number of names above; TrumpIndicatorUpdate uses it as the bound, so a value
// outside 0 to 8 hides the indicator rather than reading past the array.
constexpr i32 TRUMP_INDICATION_COUNT = 9;

// Null when the layer or the name is null, or when the descendant at that path is not a
// ContainerWidget.
ContainerWidget* LayerContainerFind(LayerWidget* layer, const char* name)
{
   return layer && name ? dynamic_cast<ContainerWidget*>(layer->DescendantGetByPath(name)) : nullptr;
}

// Out of its container, still alive: re-stacking moves card widgets between the containers.
void WidgetDetach(Widget* widget)
{
   // Only a ContainerWidget parent is detached from; a null widget, or one with no container
   // parent, is left as it is.
   ContainerWidget* parent = widget ? dynamic_cast<ContainerWidget*>(widget->ParentGet()) : nullptr;
   if (parent)
   {
      parent->ChildDetach(widget);
      widget->ParentSet(nullptr);
   }
}

// Appends a detached card widget to a card container.
void WidgetAppend(ContainerWidget* container, Widget* widget)
{
   // Takes no null checks: callers pass a container they have checked and a widget that has just
   // been detached.
   container->ChildAddLast(widget);
   widget->ParentSet(container);
}

// Either control key counts, so the left and right keys behave alike.
bool ControlDownCheck()
{
   return KeyHeldCheck(VK_LCONTROL) || KeyHeldCheck(VK_RCONTROL);
}
} // namespace

// Registers the type with Minigame as its base and its three saved fields; when the record can't
// be created, nothing is registered.
void CardGame::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTypedAbstract<CardGame>>("Corvale::CardGame");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(Minigame).name());
   record->FieldAdd(&CardGame::dealerPlayerID, "dealerPlayerID");
   record->FieldAdd(&CardGame::trumpSuit, "trumpSuit");
   record->FieldAdd(&CardGame::trumpIndication, "trumpIndication");
   ReflectionManager::TypeRegister(record);
}

// Each of these calls leaves its table empty, so destroying a game that has already been through
// Deinit loops over nothing.
CardGame::~CardGame()
{
   CardPilesDelete();
   CardsDelete();
   CardSoundsDeinit();
}

// Both the path check and the pile check run before any set-up, so a game that can't start
// allocates no piles or cards.
bool CardGame::StartCheck()
{
   // Every game deals into the piles its constants describe; without them it would wait for ever
   // for cards that never land. One line, and the menu stays.
   char path[MINIGAME_PATH_SIZE];
   if (!NultSnprintf(path, sizeof(path), "Scripts/Minigames/%s.json", GameNameGet()) ||
       !fileManagerResource || !fileManagerResource->Exists(path))
   {
      WarningPrintf("CardGame::StartCheck -- %s can't start without its constants \"%s\"\n", GameNameGet(),
                    path);
      return false;
   }
   ConstsLoad();
   // With no constants it reads JSONValue::nullValue, which is not an array, so the single check
   // below also covers the missing case.
   const JSONValue* specifications = constants ? constants->ItemGet("CardPiles") : &JSONValue::nullValue;
   if (specifications->TypeGet() != JSONValue::TYPE_ARRAY || specifications->CountGet() == 0)
   {
      WarningPrintf("CardGame::StartCheck -- %s can't start: its constants describe no card piles\n",
                    GameNameGet());
      // Freed and nulled here, so a game refused at start keeps no constants behind.
      MemoryDelete(constants);
      constants = nullptr;
      return false;
   }
   return true;
}

// Layout and layering start pending, so the first Update places and stacks whatever the piles
// hold.
void CardGame::Init()
{
   cardsDraggableRefreshPending = false;
   cardPilesLayoutPending = true;
   cardLayersPending = true;
   dealerPlayerID = -1;
   trumpSuit = -1;
   trumpIndication = TRUMP_INDICATION_NONE;
   cardMoveSoundCooldown = 0;
   cardPiles = Table<CardPile*>(allocatorDefault);
   cards = Table<Card*>(allocatorDefault);
   CardSoundsInit();
   // Seeded from the current keys, so a control key held at start is not seen as a change on the
   // first frame.
   controlWasDown = ControlDownCheck();

   Minigame::Init();
   // The settings menu changes the messy-cards flag while the game runs; its piles follow at once.
   EventMethodRegister(this, SETTINGS_CARDS_MESSY_CHANGE_EVENT, &CardGame::CardOffsetsRandomize, 0);

   // The delays stay 0 unless the constants are an object; the piles are created in array order,
   // which is the order every pile lookup searches.
   delayCardDeal = 0;
   delayCardFlip = 0;
   if (constants && constants->TypeGet() == JSONValue::TYPE_OBJECT)
   {
      delayCardDeal = ConstIntGet(constants, "DelayCardDeal");
      delayCardFlip = ConstIntGet(constants, "DelayCardFlip");
      const JSONValue* specifications = constants->ItemGet("CardPiles");
      if (specifications->TypeGet() == JSONValue::TYPE_ARRAY)
      {
         for (i32 i = 0; i < specifications->CountGet(); ++i)
         {
            CardPileCreate(specifications->ElementGet(i));
         }
      }
   }
}

// Both tables are made empty first, so CardSoundsDeinit can loop over them even when consts is
// null or sound is off.
void CardGame::CardSoundsInit()
{
   cardMoveSounds = Table<Sound*>(allocatorDefault);
   cardMoveSoundSources = Table<SoundSourceCommon*>(allocatorDefault);
   if (!consts)
   {
      return;
   }
   const JSONValue* names = consts->ItemGet("CardMoveSounds");
   if (names->TypeGet() == JSONValue::TYPE_ARRAY && soundManager.initialised)
   {
      cardMoveSounds.Reserve(names->CountGet());
      for (i32 i = 0; i < names->CountGet(); ++i)
      {
         const char* name = names->ElementGet(i)->StringValueGet();
         Sound* sound = name ? soundManager.Load(name) : nullptr;
         // A name that fails to load is skipped, so the table can be shorter than the array of
         // names.
         if (sound)
         {
            cardMoveSounds.Insert(sound, cardMoveSounds.count);
         }
      }
   }
   // A value of 0 or less creates no sources; each source that fails to create is skipped, so
   // asking for 4 with one failure leaves 3 in the pool.
   const i32 sourceCount = ConstIntGet(consts, "CardMoveSoundsConcurrentMax");
   if (sourceCount > 0 && soundManager.initialised)
   {
      cardMoveSoundSources.Reserve(sourceCount);
      for (i32 i = 0; i < sourceCount; ++i)
      {
         SoundSourceOpenAL* source = soundManager.SourceCreate();
         if (source)
         {
            source->Reset();
            cardMoveSoundSources.Insert(source, cardMoveSoundSources.count);
         }
      }
   }
}

// Unloads every sound, then releases and deletes every source, and leaves empty tables, so a
// second call does nothing.
void CardGame::CardSoundsDeinit()
{
   for (i32 i = 0; i < cardMoveSounds.count; ++i)
   {
      soundManager.Unload(cardMoveSounds[i]);
   }
   cardMoveSounds = Table<Sound*>();
   for (i32 i = 0; i < cardMoveSoundSources.count; ++i)
   {
      cardMoveSoundSources[i]->Release();
      MemoryDelete(cardMoveSoundSources[i]);
   }
   cardMoveSoundSources = Table<SoundSourceCommon*>();
}

// The four containers are found under the names the virtual getters give, and each is null when
// the layer lacks it. Widgets are made for the cards and piles that already exist, and the cards
// are re-stacked on the next Update.
void CardGame::GUIInit(LayerWidget* pushedLayer)
{
   Minigame::GUIInit(pushedLayer);
   cardContainerTop = LayerContainerFind(pushedLayer, CardContainerTopNameGet());
   cardContainerBottom = LayerContainerFind(pushedLayer, CardContainerBottomNameGet());
   cardPileContainer = LayerContainerFind(pushedLayer, CardPileContainerNameGet());
   helpLabelContainer = LayerContainerFind(pushedLayer, HelpLabelContainerNameGet());
   for (i32 i = 0; i < cards.count; ++i)
   {
      cards[i]->WidgetCreate();
   }
   for (i32 i = 0; i < cardPiles.count; ++i)
   {
      cardPiles[i]->WidgetCreate();
   }
   cardLayersPending = true;
   CardsDraggableUpdate();

   passCardsButton = ButtonCreate("PassCardsButtonIncluded", "PassCardsButton", "PassCardsButtonPosition",
                                  &CardGame::OnPassCardsClick);

   ContainerWidget* root = layer;
   // The indicator is added to the layer's root under the name "TrumpIndicator", which is the name
   // TrumpIndicatorUpdate looks for among the root's children.
   if (root && ConstFlagGet(constants, "TrumpIndicatorIncluded"))
   {
      const JSONValue* specification = constants->ItemGet("TrumpIndicatorWidget");
      if (specification->TypeGet() == JSONValue::TYPE_OBJECT)
      {
         StateContainerWidget* indicator = MemoryNew<StateContainerWidget>(HEAP_DEFAULT);
         if (indicator)
         {
            indicator->Init("TrumpIndicator", root, specification);
            root->ChildAdd(indicator);
            TrumpIndicatorUpdate();
         }
      }
   }
}

// A static button callback: game is cast back to the CardGame. The command is posted only while
// the human may act.
void CardGame::OnPassCardsClick(PressButtonWidget* button, void* game)
{
   (void)button;
   CardGame* self = static_cast<CardGame*>(game);
   if (self && self->HumanMayActCheck())
   {
      self->CommandCodePost(COMMAND_PASS_CARDS, 0);
   }
}

// Each pile is given Deinit before it is deleted; the table is left empty.
void CardGame::CardPilesDelete()
{
   for (i32 i = 0; i < cardPiles.count; ++i)
   {
      cardPiles[i]->Deinit();
      MemoryDelete(cardPiles[i]);
   }
   cardPiles = Table<CardPile*>();
}

void CardGame::Deinit()
{
   // Cards first, and their widgets destroyed now: a pile that lets go of its card styles unloads
   // the sprite files, which no card sprite may still hold then.
   CardsDelete();
   GUIManager::RemovedWidgetsDestroy();
   CardPilesDelete();
   GUIManager::RemovedWidgetsDestroy();
   cards = Table<Card*>();
   CardSoundsDeinit();
   // These are cleared so no later call reaches the widgets of the layer being left.
   cardContainerTop = cardContainerBottom = cardPileContainer = helpLabelContainer = nullptr;
   passCardsButton = nullptr;
   // From here on, a change of the messy-cards setting no longer reaches this game.
   Event::OwnerEventUnregister(SETTINGS_CARDS_MESSY_CHANGE_EVENT, this);
   Minigame::Deinit();
}

// Every pile's card list is emptied first, so no pile keeps pointers to the cards deleted below,
// and each pile's help labels follow that.
void CardGame::CardsDelete()
{
   for (i32 i = 0; i < cardPiles.count; ++i)
   {
      cardPiles[i]->cards.SizeSet(0);
      cardPiles[i]->HelpLabelsRefresh();
   }
   for (i32 i = 0; i < cards.count; ++i)
   {
      Card* card = cards[i];
      if (card->widget)
      {
         // The GUI destroys the widget once no walk runs; it must not reach back to the card.
         CardWidget* widget = card->widget;
         widget->card = nullptr;
         card->widget = nullptr;
         ContainerWidget* parent = dynamic_cast<ContainerWidget*>(widget->ParentGet());
         // When the parent can't take the widget out, the GUI's references to it are cleared
         // instead.
         if (!parent || !parent->ChildRemove(widget))
         {
            GUIManager::WidgetReferencesClear(widget);
         }
      }
      MemoryDelete(card);
   }
   // Size set to 0, so the table is emptied but kept for the cards of the next deal.
   cards.SizeSet(0);
}

bool CardGame::CardsMessyCheck()
{
   return cardsMessy;
}

// The profile's choice wins, then the default in consts; the result is null when neither has a
// string.
const char* CardGame::CardFrontStyleGet()
{
   // The settings menu's card page stores the choice in the profile, for every game alike.
   const char* style = profileCurrent ? profileCurrent->ItemGet("CardFrontStyle")->StringValueGet() : nullptr;
   if (!style && consts)
   {
      style = consts->ItemGet("CardFrontStyleDefault")->StringValueGet();
   }
   return style;
}

const char* CardGame::CardBackStyleGet()
{
   // The settings menu's card page stores the choice in the profile, for every game alike.
   const char* style = profileCurrent ? profileCurrent->ItemGet("CardBackStyle")->StringValueGet() : nullptr;
   if (!style && consts)
   {
      style = consts->ItemGet("CardBackStyleDefault")->StringValueGet();
   }
   return style;
}

// The card's id stays -1 here; CardGet never matches -1, so the card can't be looked up by ID
// until one is given.
Card* CardGame::CardCreate(i32 rank, i32 suit)
{
   Card* card = MemoryNew<Card>(HEAP_DEFAULT);
   if (!card)
   {
      WarningPrintf("CardGame::CardCreate -- unable to allocate a card\n");
      return nullptr;
   }
   card->game = this;
   card->suit = suit;
   card->SpriteUpdate();
   card->rank = rank;
   card->SpriteUpdate();
   card->WidgetCreate();
   // If the card can't be kept, it is deleted and null is returned, so the caller never holds a
   // card that the game doesn't own.
   if (!cards.Insert(card, cards.count))
   {
      WarningPrintf("CardGame::CardCreate -- unable to keep the card\n");
      MemoryDelete(card);
      return nullptr;
   }
   return card;
}

CardPile* CardGame::CardPileCreate(const JSONValue* specification)
{
   // A specification that is not an object makes no pile.
   if (!specification || specification->TypeGet() != JSONValue::TYPE_OBJECT)
   {
      return nullptr;
   }
   CardPile* pile = MemoryNew<CardPile>(HEAP_DEFAULT);
   if (!pile)
   {
      WarningPrintf("CardGame::CardPileCreate -- unable to allocate a pile\n");
      return nullptr;
   }
   pile->Init(this, specification);
   // The pile has already had Init, so it is given Deinit before it is deleted.
   if (!cardPiles.Insert(pile, cardPiles.count))
   {
      WarningPrintf("CardGame::CardPileCreate -- unable to keep the pile\n");
      pile->Deinit();
      MemoryDelete(pile);
      return nullptr;
   }
   return pile;
}

Card* CardGame::CardGet(i32 cardID)
{
   // -1 is the id of a card with no ID yet, so it returns null at once.
   if (cardID == -1)
   {
      return nullptr;
   }
   for (i32 i = 0; i < cards.count; ++i)
   {
      if (cards[i]->id == cardID)
      {
         return cards[i];
      }
   }
   return nullptr;
}

CardPile* CardGame::CardPileByIDGet(i32 pileID)
{
   for (i32 i = 0; i < cardPiles.count; ++i)
   {
      if (cardPiles[i]->id == pileID)
      {
         return cardPiles[i];
      }
   }
   return nullptr;
}

CardPile* CardGame::CardPileGet(i32 type, i32 secondaryID, i32 ownerID)
{
   for (i32 i = 0; i < cardPiles.count; ++i)
   {
      const CardPile* pile = cardPiles[i];
      // All three must match; PlayerHandGet passes -1 as the secondary ID of a hand.
      if (pile->type == type && pile->secondaryID == secondaryID && pile->ownerID == ownerID)
      {
         return cardPiles[i];
      }
   }
   return nullptr;
}

CardPile* CardGame::PlayerHandGet(const Player* player)
{
   return player ? CardPileGet(CARD_PILE_TYPE_HAND, -1, player->id) : nullptr;
}

Player* CardGame::DealerGet()
{
   return dealerPlayerID == -1 ? nullptr : PlayerGet(dealerPlayerID);
}

void CardGame::DealerSet(const Player* player)
{
   // Null clears the dealer to -1. PlayerDealerSet is given the result of the lookup, which is
   // null when no player has that id.
   dealerPlayerID = player ? player->id : -1;
   PlayerDealerSet(DealerGet());
}

// True as well when the game has no pile of that type at all.
bool CardGame::CardPilesOfTypeEmpty(i32 type)
{
   for (i32 i = 0; i < cardPiles.count; ++i)
   {
      if (cardPiles[i]->type == type && cardPiles[i]->cards.count > 0)
      {
         return false;
      }
   }
   return true;
}

CardPile* CardGame::TableauEmptyPileGet()
{
   for (i32 i = 0; i < cardPiles.count; ++i)
   {
      if (cardPiles[i]->type == CARD_PILE_TYPE_TABLEAU && cardPiles[i]->cards.count == 0)
      {
         return cardPiles[i];
      }
   }
   return nullptr;
}

void CardGame::TrumpIndicationSet(i32 value)
{
   // Only the four suit states are stored here; any other value leaves trumpIndication as it was.
   // The indicator is redrawn either way.
   if (value >= TRUMP_INDICATION_HEARTS && value <= TRUMP_INDICATION_CLUBS)
   {
      trumpIndication = value;
   }
   TrumpIndicatorUpdate();
}

void CardGame::TrumpIndicatorUpdate()
{
   // Only the layer's direct children are searched, which is where GUIInit adds the indicator;
   // with no indicator this does nothing.
   StateContainerWidget* indicator =
       layer ? dynamic_cast<StateContainerWidget*>(layer->ChildGetByName("TrumpIndicator")) : nullptr;
   if (!indicator)
   {
      return;
   }
   if (trumpIndication >= 0 && trumpIndication < TRUMP_INDICATION_COUNT)
   {
      indicator->StateSetByName(TRUMP_INDICATION_NAMES[trumpIndication]);
      indicator->VisibleSet(true);
   }
   else
   {
      indicator->VisibleSet(false);
   }
}

void CardGame::CardSpritesReload()
{
   // Each pile in turn releases its styles, loads them again under the current choice, and then
   // updates its cards' sprites.
   for (i32 i = 0; i < cardPiles.count; ++i)
   {
      cardPiles[i]->CardStylesRelease();
      cardPiles[i]->CardStylesLoad();
      cardPiles[i]->CardSpritesUpdate();
   }
}

// Registered for the messy-cards setting event: every card gets fresh jitter from its pile, and
// the piles are laid out on the next Update. With no piles, no layout is asked for.
void CardGame::CardOffsetsRandomize()
{
   for (i32 i = 0; i < cardPiles.count; ++i)
   {
      cardPilesLayoutPending = true;
      CardPile* pile = cardPiles[i];
      for (i32 j = 0; j < pile->cards.count; ++j)
      {
         pile->CardRandomize(pile->cards[j]);
      }
   }
}

void CardGame::Update(u32 elapsed)
{
   // refreshPending is read before the base update so that the update that clears it can be
   // noticed.
   const bool unjudged = refreshPending;
   Minigame::Update(elapsed);
   // Cards that settled before the table was judged were held back from dragging then.
   if (unjudged && !refreshPending)
   {
      cardsDraggableRefreshPending = true;
   }
   // On a state switch no card work is done in this frame.
   if (GameStateManager::switchPending)
   {
      return;
   }
   // Under a popup the game waits, yet its cards still go where their piles put them: a hand
   // sorted from a popup (a contract toggle) is laid out while the popup is still open.
   const bool paused = layer && !layer->EnabledCheck();
   if (!paused)
   {
      // Counts down without wrapping: a cooldown of 30 with 50 elapsed gives 0, not a huge u32.
      cardMoveSoundCooldown = cardMoveSoundCooldown > elapsed ? cardMoveSoundCooldown - elapsed : 0;
      const bool controlDown = ControlDownCheck();
      // Key press and release events are checked as well as the held state, so a control tap that
      // goes down and up within one frame still refreshes draggability.
      if (controlDown != controlWasDown || KeyPressedCheck(VK_LCONTROL) || KeyReleaseCheck(VK_LCONTROL) ||
          KeyPressedCheck(VK_RCONTROL) || KeyReleaseCheck(VK_RCONTROL))
      {
         CardsDraggableUpdate();
      }
      controlWasDown = controlDown;
   }

   for (i32 i = 0; i < cards.count; ++i)
   {
      cards[i]->Update(elapsed);
   }
   if (cardPilesLayoutPending)
   {
      CardPilesLayOut();
   }
   if (cardLayersPending)
   {
      CardLayersUpdate();
   }
   if (paused)
   {
      return;
   }
   // Draggability is worked out only once the action queue is empty, so cards that are still being
   // dealt are not judged half-way.
   if (cardsDraggableRefreshPending && actionQueue.count == 0)
   {
      cardsDraggableRefreshPending = false;
      CardsDraggableUpdate();
   }
   HelpLabelsUpdate();
}

void CardGame::CardPilesLayOut()
{
   // Cleared before laying out, and each pile moves its cards with animation.
   cardPilesLayoutPending = false;
   for (i32 i = 0; i < cardPiles.count; ++i)
   {
      cardPiles[i]->CardsPositionUpdate(true);
   }
}

void CardGame::CardLayersUpdate()
{
   // Without both containers the flag stays set, so re-stacking is tried again on the next frame.
   if (!cardContainerTop || !cardContainerBottom)
   {
      return;
   }
   cardLayersPending = false;
   // Every card that is in a pile is taken out first; then all are appended again in pile order
   // and card order, so dragged and moving cards go to the top container and the rest to the
   // bottom.
   for (i32 p = 0; p < cardPiles.count; ++p)
   {
      const CardPile* pile = cardPiles[p];
      for (i32 i = 0; i < pile->cards.count; ++i)
      {
         WidgetDetach(pile->cards[i]->widget);
      }
   }
   bool anyTop = false;
   for (i32 p = 0; p < cardPiles.count; ++p)
   {
      const CardPile* pile = cardPiles[p];
      for (i32 i = 0; i < pile->cards.count; ++i)
      {
         Card* card = pile->cards[i];
         if (!card->widget)
         {
            continue;
         }
         const bool top = card->dragLead || card->MoveRunningCheck();
         WidgetAppend(top ? cardContainerTop : cardContainerBottom, card->widget);
         anyTop = anyTop || top;
      }
   }
   if (!anyTop)
   {
      return;
   }

   // A dragged card over a pile that takes cards at a position is drawn where it would land.
   bool anyMarked = false;
   // Only drag leaders, whose dragLead points to themselves, are checked. The absolute point is
   // the top container's origin plus the widget's local position.
   for (i32 i = 0; i < cardContainerTop->ChildCountGet(); ++i)
   {
      CardWidget* widget = dynamic_cast<CardWidget*>(cardContainerTop->ChildGetAt(i));
      Card* card = widget ? widget->card : nullptr;
      if (!card || card->dragLead != card)
      {
         continue;
      }
      card->dropMarked = false;
      const Point2F origin = cardContainerTop->PositionAbsoluteGet();
      const Point2F local = widget->PositionGet();
      CardPile* over = CardPileUnderPointGet(Point2F{local.x + origin.x, local.y + origin.y});
      if (over && over->canDragWithin && over->sortType == CARD_SORT_TYPE_UNSORTED)
      {
         card->dropMarked = true;
         // The pile's index in cardPiles, compared with p below.
         card->dropPileIndex = cardPiles.Find(over);
         card->dropIndex = over->CardIndexAtPointGet(Point2F{local.x + origin.x, local.y + origin.y});
         anyMarked = true;
      }
   }
   if (!anyMarked)
   {
      return;
   }
   // The bottom container is rebuilt again so that marked leaders can be slotted in among its
   // cards.
   for (i32 p = 0; p < cardPiles.count; ++p)
   {
      const CardPile* pile = cardPiles[p];
      for (i32 i = 0; i < pile->cards.count; ++i)
      {
         Card* card = pile->cards[i];
         if (card->widget && !card->dragLead && !card->MoveRunningCheck())
         {
            WidgetDetach(card->widget);
         }
      }
   }
   for (i32 p = 0; p < cardPiles.count; ++p)
   {
      const CardPile* pile = cardPiles[p];
      for (i32 i = 0; i < pile->cards.count; ++i)
      {
         Card* card = pile->cards[i];
         if (!card->widget || card->dragLead || card->MoveRunningCheck())
         {
            continue;
         }
         // Scanned from the end because detaching shifts later children. A leader marked for pile
         // 1, index 2 moves to the bottom just before card 2 of pile 1 is appended, so it lies
         // above card 1 and below card 2; once moved, it is no longer in the top container and is
         // never appended twice.
         for (i32 t = cardContainerTop->ChildCountGet() - 1; t >= 0; --t)
         {
            CardWidget* widget = dynamic_cast<CardWidget*>(cardContainerTop->ChildGetAt(t));
            const Card* marked = widget ? widget->card : nullptr;
            if (marked && marked->dropMarked &&
                (marked->dropPileIndex < p || (marked->dropPileIndex == p && marked->dropIndex <= i)))
            {
               WidgetDetach(widget);
               WidgetAppend(cardContainerBottom, widget);
            }
         }
         WidgetAppend(cardContainerBottom, card->widget);
      }
   }
}

// A card may be dragged only when input is allowed, the human may act and the game's
// CardPickUpCheck agrees; while control is held, only cards already in a drag group qualify.
void CardGame::CardsDraggableUpdate()
{
   const bool inputAllowed = InputAllowedCheck();
   const bool humanMayAct = HumanMayActCheck();
   const bool controlDown = ControlDownCheck();
   for (i32 i = 0; i < cards.count; ++i)
   {
      Card* card = cards[i];
      const bool draggable =
          inputAllowed && humanMayAct && (!controlDown || card->dragLead) && CardPickUpCheck(card);
      if (card->widget)
      {
         card->widget->CanDragSet(draggable);
      }
   }
}

void CardGame::CardSpritesRefresh()
{
   for (i32 i = 0; i < cards.count; ++i)
   {
      cards[i]->SpriteUpdate();
   }
}

void CardGame::GameNew()
{
   // The old cards are deleted before the base starts the new game, so the new game's deal makes
   // its own.
   CardsDelete();
   RefreshMark();
   Minigame::GameNew();
   HelpLabelsUpdate();
}

// A loaded game may still have queued actions; draggability then waits until Update finds the
// queue empty.
bool CardGame::Load(JSONValue* document)
{
   // A refused document changed nothing, so there is nothing to refresh either.
   if (!Minigame::Load(document))
   {
      return false;
   }
   RefreshMark();
   TrumpIndicatorUpdate();
   HandsSort();
   HelpLabelsUpdate();
   if (actionQueue.count > 0)
   {
      cardsDraggableRefreshPending = true;
   }
   return true;
}

// Draggability is worked out again with the finished game's state; the same holds for losing and
// for a draw.
void CardGame::GameWin()
{
   Minigame::GameWin();
   CardsDraggableUpdate();
}

void CardGame::GameLose()
{
   Minigame::GameLose();
   CardsDraggableUpdate();
}

void CardGame::GameDraw()
{
   Minigame::GameDraw();
   CardsDraggableUpdate();
}

// The dealer mark is set again after the base refreshes the winner icons.
void CardGame::WinnerIconsRefresh()
{
   Minigame::WinnerIconsRefresh();
   PlayerDealerSet(DealerGet());
}

// The piles' help label texts follow the base's text refresh.
void CardGame::TextsRefresh()
{
   Minigame::TextsRefresh();
   for (i32 i = 0; i < cardPiles.count; ++i)
   {
      cardPiles[i]->HelpLabelTextsUpdate();
   }
}
} // namespace Corvale
