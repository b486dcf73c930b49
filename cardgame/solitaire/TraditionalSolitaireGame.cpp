// Undo history, game end and results of the untimed solitaires. Undo replays through the piles'
// and cards' own operations, never through the recording wrappers, so taking back records nothing.
#include "cardgame/solitaire/TraditionalSolitaireGame.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <typeinfo>

#include "app/profile/ProfileStore.h"
#include "app/profile/StatisticsStore.h"
#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardWidget.h"
#include "cardgame/Player.h"
#include "cardgame/RecordSupport.h"
#include "core/Memory.h"
#include "core/TextManager.h"
#include "gui/GUIManager.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/NumberLabelWidget.h"
#include "platform/input/Keyboard.h"
#include "platform/input/PlatformKeys.h"

namespace Corvale
{
namespace
{
constexpr u32 KEY_Z = 'Z';
// There are two results layers, one with the score and one without, chosen by ScoreShownCheck.
// ResultsHide removes both.
constexpr const char* RESULTS_LAYER = "TraditionalSolitaireResults";
constexpr const char* RESULTS_LAYER_WITH_SCORE = "TraditionalSolitaireResultsWithScore";

} // namespace

// The search is depth first in child order and returns the first name match. A child that is not a
// container gives null from dynamic_cast, which ends that branch.
Widget* DescendantByNameFind(ContainerWidget* container, const char* name)
{
   for (i32 i = 0; container && name && i < container->children.count; ++i)
   {
      Widget* child = container->children[i];
      const char* childName = child ? child->NameGet() : nullptr;
      if (childName && std::strcmp(childName, name) == 0)
      {
         return child;
      }
      Widget* found = DescendantByNameFind(dynamic_cast<ContainerWidget*>(child), name);
      if (found)
      {
         return found;
      }
   }
   return nullptr;
}

// ---- UndoHistory ----

UndoHistory::~UndoHistory()
{
   // A capacity of 0 empties the history and frees every pooled node.
   CapacitySet(0);
}

// The history is cleared first, then the pool is freed, then capacity nodes are allocated ahead of
// time. An allocation failure stops early with fewer pooled nodes, and Push then allocates on
// demand.
void UndoHistory::CapacitySet(i32 capacityNew)
{
   Clear();
   while (freeNodes)
   {
      Node* next = freeNodes->older;
      MemoryDelete(freeNodes);
      freeNodes = next;
   }
   freeCount = 0;
   capacity = capacityNew > 0 ? capacityNew : 0;
   for (i32 i = 0; i < capacity; ++i)
   {
      Node* node = MemoryNew<Node>(HEAP_DEFAULT);
      if (!node)
      {
         break;
      }
      node->older = freeNodes;
      freeNodes = node;
      freeCount++;
   }
}

void UndoHistory::NodeRelease(Node* node)
{
   // Pooled plus live nodes are kept within capacity. For example, with capacity 100, 59 live
   // after the unlink and 41 pooled, the total is 100, which is not below 100, so the node is
   // deleted.
   if (freeCount + count < capacity)
   {
      node->newer = nullptr;
      node->older = freeNodes;
      freeNodes = node;
      freeCount++;
   }
   else
   {
      MemoryDelete(node);
   }
}

void UndoHistory::Clear()
{
   while (newest)
   {
      NewestRemove();
   }
}

void UndoHistory::Push(const UndoRecord& record)
{
   // A capacity of 0 turns recording off.
   if (capacity <= 0)
   {
      return;
   }
   // When the history is full, the oldest record is dropped. Its node goes back to the pool and is
   // taken straight back below.
   if (count >= capacity && oldest)
   {
      NodeUnlink(oldest);
   }
   Node* node = freeNodes;
   if (node)
   {
      freeNodes = node->older;
      freeCount--;
   }
   else
   {
      // If the pool is empty, a node is allocated. If that fails too, the record is dropped.
      node = MemoryNew<Node>(HEAP_DEFAULT);
      if (!node)
      {
         return;
      }
   }
   node->record = record;
   node->newer = nullptr;
   // Nodes link from newest toward older. The first push also becomes the oldest.
   node->older = newest;
   if (newest)
   {
      newest->newer = node;
   }
   newest = node;
   if (!oldest)
   {
      oldest = node;
   }
   count++;
}

void UndoHistory::NewestRemove()
{
   if (newest)
   {
      NodeUnlink(newest);
   }
}

// For each neighbour, the link, or the end pointer where there is no neighbour, is set to skip the
// node. Unlinking the newest sets newest to its older node and clears that node's newer link.
void UndoHistory::NodeUnlink(Node* node)
{
   (node->newer ? node->newer->older : newest) = node->older;
   (node->older ? node->older->newer : oldest) = node->newer;
   count--;
   NodeRelease(node);
}

// Undo needs a record that marks the start of a move; without one there is no boundary to stop at.
bool UndoHistory::MoveBeginsAnyCheck() const
{
   for (const Node* node = newest; node; node = node->older)
   {
      if (node->record.moveBegins)
      {
         return true;
      }
   }
   return false;
}

// ---- TraditionalSolitaireGame ----

void TraditionalSolitaireGame::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTypedAbstract<TraditionalSolitaireGame>>(
       "Corvale::TraditionalSolitaireGame");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(SolitaireGame).name());
   ReflectionManager::TypeRegister(record);
}

void TraditionalSolitaireGame::Init()
{
   undoHistory.Clear();
   // The pool is rebuilt at the full capacity on every Init.
   undoHistory.CapacitySet(UNDO_HISTORY_CAPACITY);
   undoMoveBegins = false;
   nextCardPileID = 0;
   SolitaireGame::Init();
}

void TraditionalSolitaireGame::Deinit()
{
   SolitaireGame::Deinit();
   // The base deinit runs first, then every history node is freed.
   undoHistory.CapacitySet(0);
}

void TraditionalSolitaireGame::Update(u32 elapsed)
{
   SolitaireGame::Update(elapsed);
   // Ctrl+Z is read only while no state switch is pending, the layer is enabled and this game is
   // the current state. The action queue must also be empty and no cards may be animating.
   if (GameStateManager::switchPending || (layer && !layer->EnabledCheck()) ||
       GameStateManager::current != this)
   {
      return;
   }
   const bool controlDown = KeyHeldCheck(VK_LCONTROL) || KeyHeldCheck(VK_RCONTROL);
   if (actionQueue.count == 0 && !CardsAnimatingCheck() && controlDown && KeyPressedCheck(KEY_Z))
   {
      Undo();
   }
}

void TraditionalSolitaireGame::TurnBegin()
{
   // The history is cleared only before the subgame's first turn, so nothing recorded before that
   // turn can be undone.
   if (!subgameFirstTurnBegan)
   {
      UndoHistoryClear();
   }
   SolitaireGame::TurnBegin();
}

bool TraditionalSolitaireGame::Load(JSONValue* document)
{
   // A loaded position starts with an empty history.
   UndoHistoryClear();
   return SolitaireGame::Load(document);
}

void TraditionalSolitaireGame::UndoHistoryClear()
{
   // The next record starts a move, so the first move after clearing can be undone as a whole.
   undoMoveBegins = true;
   undoHistory.Clear();
}

// Clearing is queued as an action, so it happens in order after the actions already queued, not at
// once.
void TraditionalSolitaireGame::UndoHistoryClearPost()
{
   Action action;
   action.Clear();
   action.type = ACTION_UNDO_HISTORY_CLEAR;
   action.startDelay = 0;
   action.applySpeed = true;
   ActionPush(action, 0);
}

void TraditionalSolitaireGame::UndoRecordPush(const UndoRecord* record)
{
   if (!record)
   {
      return;
   }
   // Each record keeps the seeds current when it was recorded, for replay. moveBegins is taken and
   // then reset, so only the first record after a boundary carries it.
   UndoRecord stored = *record;
   stored.seed1 = seed1;
   stored.seed2 = seed2;
   stored.moveBegins = undoMoveBegins;
   undoMoveBegins = false;
   undoHistory.Push(stored);
}

void TraditionalSolitaireGame::UndoRecordTyped(i32 type, i32 index, i32 pileID, i32 cardID, bool faceUp)
{
   UndoRecord record;
   record.type = type;
   record.index = index;
   record.pileID = pileID;
   record.cardID = cardID;
   record.faceUp = faceUp;
   UndoRecordPush(&record);
}

// The index, pile and face are read before the base call moves the card, so the record says where
// the card came from.
void TraditionalSolitaireGame::CardPlacedRecord(const Card* card)
{
   if (card && card->pile)
   {
      UndoRecordTyped(UNDO_RECORD_CARD_PLACED, card->pile->CardIndexGet(card), card->pile->id, card->id,
                      card->faceUp);
   }
}

void TraditionalSolitaireGame::CardPileShuffle(CardPile* pile)
{
   if (pile)
   {
      // The shuffle is recorded before it happens, with the seeds from before it.
      UndoRecordTyped(UNDO_RECORD_PILE_SHUFFLED, -1, pile->id, -1, false);
   }
   SolitaireGame::CardPileShuffle(pile);
}

void TraditionalSolitaireGame::CardInsert(CardPile* pile, i32 index, Card* card)
{
   // An insert at a negative index is not recorded.
   if (pile && index >= 0)
   {
      CardPlacedRecord(card);
   }
   SolitaireGame::CardInsert(pile, index, card);
}

void TraditionalSolitaireGame::CardAdd(CardPile* pile, Card* card)
{
   if (pile)
   {
      CardPlacedRecord(card);
   }
   SolitaireGame::CardAdd(pile, card);
}

void TraditionalSolitaireGame::CardAddToBottom(CardPile* pile, Card* card)
{
   if (pile)
   {
      CardPlacedRecord(card);
   }
   SolitaireGame::CardAddToBottom(pile, card);
}

void TraditionalSolitaireGame::CardStackAdd(CardPile* pile, Card* card)
{
   if (pile && card && card->pile)
   {
      // The stack is recorded by its base card and that card's pile before the move.
      UndoRecordTyped(UNDO_RECORD_STACK_MOVED, -1, card->pile->id, card->id, card->faceUp);
   }
   SolitaireGame::CardStackAdd(pile, card);
}

void TraditionalSolitaireGame::CardFaceUpSet(Card* card, bool faceUp, bool animate)
{
   // Only a real change is recorded, and the record keeps the old face.
   if (card && card->faceUp != faceUp)
   {
      UndoRecordTyped(UNDO_RECORD_CARD_TURNED, -1, card->pile ? card->pile->id : -1, card->id, card->faceUp);
   }
   SolitaireGame::CardFaceUpSet(card, faceUp, animate);
}

void TraditionalSolitaireGame::CardChoose(Card* card)
{
   // Each of these entry points marks a move start, so all records pushed beneath it form one undo
   // step.
   undoMoveBegins = true;
   SolitaireGame::CardChoose(card);
}

void TraditionalSolitaireGame::CardInsertAndNotify(CardPile* pile, i32 index, Card* card)
{
   undoMoveBegins = true;
   SolitaireGame::CardInsertAndNotify(pile, index, card);
}

void TraditionalSolitaireGame::CardAddAndNotify(CardPile* pile, Card* card)
{
   undoMoveBegins = true;
   SolitaireGame::CardAddAndNotify(pile, card);
}

void TraditionalSolitaireGame::CardStackAddAndNotify(CardPile* pile, Card* card)
{
   undoMoveBegins = true;
   SolitaireGame::CardStackAddAndNotify(pile, card);
}

bool TraditionalSolitaireGame::ActionExecute(const Action& action)
{
   // The action is handled here and reports true, so the base never sees it.
   if (action.type == ACTION_UNDO_HISTORY_CLEAR)
   {
      UndoHistoryClear();
      return true;
   }
   return SolitaireGame::ActionExecute(action);
}

bool TraditionalSolitaireGame::CommandExecute(const Command& command)
{
   if (command.type == COMMAND_UNDO)
   {
      Undo();
      return true;
   }
   return SolitaireGame::CommandExecute(command);
}

bool TraditionalSolitaireGame::UndoAllowedCheck()
{
   // Undo is refused while a state switch is pending, while actions are queued, or while cards are
   // animating.
   if (GameStateManager::switchPending || actionQueue.count > 0)
   {
      return false;
   }
   return !CardsAnimatingCheck();
}

void TraditionalSolitaireGame::Undo()
{
   // Nothing is undone unless some record marks a move start.
   if (undoHistory.count == 0 || !undoHistory.MoveBeginsAnyCheck())
   {
      return;
   }
   // Records are replayed newest first and removed, up to and including the one that began the
   // move. For example, with flags A(begins) B C(begins) D E, undo replays E, D and C, leaving A
   // and B.
   while (const UndoRecord* newest = undoHistory.NewestGet())
   {
      // The record is copied because NewestRemove returns or frees its node.
      const UndoRecord record = *newest;
      UndoRecordReplay(record);
      undoHistory.NewestRemove();
      if (record.moveBegins)
      {
         break;
      }
   }
   // This clears selection and sets every card widget at its card's position, so nothing from the
   // undone move stays on screen.
   for (i32 i = 0; i < cards.count; ++i)
   {
      Card* card = cards[i];
      card->SelectedSet(false);
      if (card->widget)
      {
         card->widget->PositionSet(card->PositionGet());
      }
   }
   RefreshMark();
   CardSpritesRefresh();
   cardPilesLayoutPending = true;
   cardLayersPending = true;
   cardsDraggableRefreshPending = true;
   StatisticGameAdd(1, "UndoUses", StatisticsNameGet(), profileCurrentName);
   StatisticGeneralAdd(1, "UndoUses", profileCurrentName);
   // The next record starts a new move.
   undoMoveBegins = true;
}

void TraditionalSolitaireGame::UndoRecordReplay(const UndoRecord& record)
{
   CardPile* pile = CardPileByIDGet(record.pileID);
   Card* card = CardGet(record.cardID);
   switch (record.type)
   {
   case UNDO_RECORD_CARD_PLACED:
      if (pile && card)
      {
         // A negative index is replayed as an insert at the bottom.
         const i32 index = record.index < 0 ? 0 : record.index;
         pile->CardInsert(index, card);
      }
      break;
   case UNDO_RECORD_STACK_MOVED:
      if (pile && card)
      {
         pile->CardStackAdd(card);
      }
      break;
   case UNDO_RECORD_CARD_TURNED:
      if (card)
      {
         card->FaceUpSet(record.faceUp, true);
      }
      break;
   case UNDO_RECORD_PILE_SHUFFLED:
      if (pile)
      {
         // The seeds from before the shuffle are restored before Unshuffle runs.
         seed1 = record.seed1;
         seed2 = record.seed2;
         pile->Unshuffle();
      }
      break;
   case UNDO_RECORD_GAME_WON:
   case UNDO_RECORD_GAME_LOST:
      // A win or loss record reopens the game only if it has ended: the result goes back to
      // running, the results layer is removed and dragging is updated.
      if (gameResult == MINIGAME_RESULT_WON || gameResult == MINIGAME_RESULT_LOST)
      {
         gameResult = MINIGAME_RESULT_RUNNING;
         ResultsHide();
         CardsDraggableUpdate();
      }
      break;
   default:
      break;
   }
   refreshPending = true;
   // Each replay ends with the record's seeds, so after an undo the random state matches the time
   // of the oldest record replayed.
   seed1 = record.seed1;
   seed2 = record.seed2;
}

i32 TraditionalSolitaireGame::ScoreGet()
{
   i32 total = 0;
   for (i32 i = 0; i < cardPiles.count; ++i)
   {
      // The score counts the cards on foundations. For example, foundations of 13 and 5 give 18.
      total += cardPiles[i]->type == CARD_PILE_TYPE_FOUNDATION ? cardPiles[i]->cards.count : 0;
   }
   return total;
}

void TraditionalSolitaireGame::GameEndRecord(i32 type, bool won)
{
   // The end is recorded before the base win or loss, so undo can reopen the game. The score is
   // stored on the first player only.
   UndoRecordTyped(type, -1, -1, -1, false);
   if (players.count > 0)
   {
      players[0]->minigameScore = ScoreGet();
   }
   if (won)
   {
      SolitaireGame::GameWin();
   }
   else
   {
      SolitaireGame::GameLose();
   }
}

void TraditionalSolitaireGame::GameWin()
{
   GameEndRecord(UNDO_RECORD_GAME_WON, true);
}

void TraditionalSolitaireGame::GameLose()
{
   GameEndRecord(UNDO_RECORD_GAME_LOST, false);
}

void TraditionalSolitaireGame::ResultsShow()
{
   const char* name = ScoreShownCheck() ? RESULTS_LAYER_WITH_SCORE : RESULTS_LAYER;
   // A push is skipped while the chosen layer already exists.
   if (GUIManager::WidgetGetByPath(name))
   {
      return;
   }
   GUIManager::Push(name, &TraditionalSolitaireGame::ResultsLayerFill, this);
}

void TraditionalSolitaireGame::ResultsLayerFill(LayerWidget* layer, void* game)
{
   TraditionalSolitaireGame* self = static_cast<TraditionalSolitaireGame*>(game);
   if (!layer || !self)
   {
      return;
   }
   LabelWidget* title = dynamic_cast<LabelWidget*>(DescendantByNameFind(layer, "Title"));
   if (title)
   {
      title->TextKeySet(self->gameResult == MINIGAME_RESULT_WON ? "TraditionalSolitaireWin"
                                                                : "TraditionalSolitaireLose");
   }
   NumberLabelWidget* time = dynamic_cast<NumberLabelWidget*>(DescendantByNameFind(layer, "Time"));
   if (time)
   {
      time->TextFormatFunctionSet(&TraditionalSolitaireTimeTextFormat, nullptr);
      // Whole seconds as the statistics keep them, so the two never read a second apart.
      time->ValueSet(static_cast<double>(self->GameTimeSecondsGet()));
   }
   NumberLabelWidget* scoreValue =
       dynamic_cast<NumberLabelWidget*>(DescendantByNameFind(layer, "ScoreValue"));
   Widget* scoreLabel = DescendantByNameFind(layer, "ScoreLabel");
   const bool scoreShown = self->ScoreShownCheck();
   if (scoreValue)
   {
      scoreValue->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
      scoreValue->ValueSet(static_cast<double>(self->ScoreGet()));
      // The score value and its label show or hide together.
      scoreValue->VisibleSet(scoreShown);
   }
   if (scoreLabel)
   {
      scoreLabel->VisibleSet(scoreShown);
   }
}

void TraditionalSolitaireGame::ResultsHide()
{
   // Both layers are removed because the score setting decides which one was pushed.
   GUIManager::Remove(RESULTS_LAYER_WITH_SCORE);
   GUIManager::Remove(RESULTS_LAYER);
}

bool TraditionalSolitaireTimeTextFormat(double seconds, char* buffer, u32 bufferSize, void* userData)
{
   (void)userData;
   if (!buffer || bufferSize == 0)
   {
      return false;
   }
   // Seconds are rounded up: 0.2 gives 1, a negative value gives 0, and the total is capped at
   // 2147483647.
   const double rounded = std::ceil(seconds > 0.0 ? seconds : 0.0);
   const long long total = rounded < 2147483647.0 ? static_cast<long long>(rounded) : 2147483647LL;
   const long long hours = total / 3600;
   const long long minutes = (total / 60) % 60;
   const long long rest = total % 60;
   // Each part in the form its own count takes: "1 Minute 5 Seconds".
   char hoursText[64];
   char minutesText[64];
   char secondsText[64];
   if (!textManager.TextCountFormat("TraditionalSolitaireHours", hours, hoursText, sizeof(hoursText)) ||
       !textManager.TextCountFormat("TraditionalSolitaireMinutes", minutes, minutesText,
                                    sizeof(minutesText)) ||
       !textManager.TextCountFormat("TraditionalSolitaireSeconds", rest, secondsText, sizeof(secondsText)))
   {
      buffer[0] = '\0';
      return false;
   }
   int written = 0;
   // 3725 seconds give hours 1, minutes 2 and seconds 5. 3605 still prints a zero minutes part, 65
   // prints minutes and seconds, and 5 prints seconds alone.
   if (hours > 0)
   {
      written = std::snprintf(buffer, bufferSize, "%s %s %s", hoursText, minutesText, secondsText);
   }
   else if (minutes > 0)
   {
      written = std::snprintf(buffer, bufferSize, "%s %s", minutesText, secondsText);
   }
   else
   {
      written = std::snprintf(buffer, bufferSize, "%s", secondsText);
   }
   // A write cut short by bufferSize returns false.
   return written >= 0 && static_cast<u32>(written) < bufferSize;
}

bool TraditionalSolitaireGame::FoundationNextCheck(const Card* card)
{
   for (i32 i = 0; card && i < cardPiles.count; ++i)
   {
      const CardPile* foundation = cardPiles[i];
      if (foundation->type != CARD_PILE_TYPE_FOUNDATION)
      {
         continue;
      }
      const Card* top = foundation->CardTopGet();
      // A foundation takes the card when its top has the same suit and a rank one lower, or when
      // it is empty and the card is an ace. Any one such foundation is enough.
      if (top ? top->suit == card->suit && top->rank + 1 == card->rank : card->rank == RANK_ACE)
      {
         return true;
      }
   }
   return false;
}

bool TraditionalSolitaireGame::CardsInterchangeableCheck(const Card* a, const Card* b, i32 suitRule)
{
   if (!a || !b || a->rank != b->rank)
   {
      return false;
   }
   // Rule 0 matches on rank alone. Rules 3 and 4 need CardSuitColorsMatchCheck. Every other rule
   // needs equal suits.
   switch (suitRule)
   {
   case 0:
      return true;
   case 3:
   case 4:
      return CardSuitColorsMatchCheck(a->suit, b->suit);
   default:
      return a->suit == b->suit;
   }
}

bool TraditionalSolitaireGame::CardMovableCheck(Card* card)
{
   // A top card only needs CardPickUpCheck. A card lower in its pile also needs
   // CardStackPickUpCheck.
   return CardPickUpCheck(card) && (card->pile->CardTopGet() == card || CardStackPickUpCheck(card));
}

bool TraditionalSolitaireGame::UsefulMoveNowCheck(i32 suitRule)
{
   for (i32 i = 0; i < cards.count; ++i)
   {
      Card* card = cards[i];
      CardPile* from = card->pile;
      if (!from || !CardMovableCheck(card))
      {
         continue;
      }
      const i32 index = from->CardIndexGet(card);
      const Card* under = index > 0 ? from->cards[index - 1] : nullptr;
      for (i32 p = 0; p < cardPiles.count; ++p)
      {
         CardPile* to = cardPiles[p];
         if (to == from || !CardDropCheck(to, card))
         {
            continue;
         }
         const Card* destinationTop = to->CardTopGet();
         if (to->type == CARD_PILE_TYPE_FOUNDATION)
         {
            // Any legal move to a foundation counts.
            return true;
         }
         // A card uncovered face down turns up: that move always changes the position, whatever
         // the rank under it matches.
         if (!under ? card->rank != RANK_KING || destinationTop
                    : !under->faceUp || !CardsInterchangeableCheck(under, destinationTop, suitRule) ||
                          FoundationNextCheck(under))
         {
            // With nothing under the card, only a king going to an empty pile is idle. With a card
            // under it, the move is idle only when that card is face up, matches the destination
            // top under suitRule, and cannot go to a foundation.
            return true;
         }
      }
   }
   return false;
}

namespace
{
// Positions the search below looks at before it gives up and lets the game go on.
constexpr i32 USEFUL_MOVE_SEARCH_POSITIONS_MAX = 512;

// Moves the cards of from, index up, in their order onto the top of to, and nothing else: no
// layout, no undo record, no notice. The tables keep their capacity when they shrink, so moving
// cards back where they came from never needs memory.
bool CardsBareMove(CardPile* from, i32 index, CardPile* to)
{
   // The cards from index to the top go onto the top of to, in order.
   const i32 moving = from->cards.count - index;
   for (i32 k = 0; k < moving; ++k)
   {
      Card* card = from->cards[index + k];
      if (!to->cards.Insert(card, to->cards.count))
      {
         // If an insert fails, the k cards already appended are dropped again, so to is as before
         // and from is untouched.
         to->cards.SizeSet(to->cards.count - k);
         return false;
      }
   }
   for (i32 k = 0; k < moving; ++k)
   {
      // Pile pointers change only after every insert has succeeded.
      from->cards[index + k]->pile = to;
   }
   from->cards.SizeSet(index);
   return true;
}
} // namespace

i32 TraditionalSolitaireGame::PositionRecord(Table<u8>* seen)
{
   // Each card's pile and place in it, in card order.
   const i32 size = cards.count * 2;
   // Each position takes 2 bytes per card, appended after the earlier ones. For example, 52 cards
   // take 104 bytes per position.
   const i32 start = seen->count;
   // Each byte holds an index or place plus one, so more than 254 piles or cards cannot be stored,
   // and the search returns -1.
   if (cardPiles.count > 254 || cards.count > 254 || !seen->SizeSet(start + size))
   {
      return -1;
   }
   u8* record = seen->data + start;
   for (i32 i = 0; i < cards.count; ++i)
   {
      const CardPile* pile = cards[i]->pile;
      const i32 place = pile ? pile->CardIndexGet(cards[i]) : -1;
      // A value of 0 means no pile; otherwise it is the pile's index in cardPiles plus one.
      record[2 * i] = static_cast<u8>(pile ? cardPiles.Find(const_cast<CardPile*>(pile)) + 1 : 0);
      record[2 * i + 1] = static_cast<u8>(place + 1);
   }
   // The new record is compared with each earlier one at a stride of size, which relies on the
   // card count staying fixed during the search. A repeat is removed again and returns 0.
   for (i32 k = 0; k < start; k += size)
   {
      if (std::memcmp(seen->data + k, record, static_cast<size_t>(size)) == 0)
      {
         seen->SizeSet(start);
         return 0;
      }
   }
   return 1;
}

bool TraditionalSolitaireGame::UsefulMoveReachableCheck(i32 suitRule, Table<u8>* seen, i32* positions)
{
   if (UsefulMoveNowCheck(suitRule))
   {
      return true;
   }
   const i32 recorded = PositionRecord(seen);
   if (recorded == 0)
   {
      // A position already visited adds nothing new.
      return false;
   }
   // Without memory to remember it, or past the limit, the game goes on.
   if (recorded < 0 || ++*positions > USEFUL_MOVE_SEARCH_POSITIONS_MAX)
   {
      return true;
   }
   for (i32 i = 0; i < cards.count; ++i)
   {
      Card* card = cards[i];
      CardPile* from = card->pile;
      if (!from || !CardMovableCheck(card))
      {
         continue;
      }
      const i32 index = from->CardIndexGet(card);
      for (i32 p = 0; p < cardPiles.count; ++p)
      {
         CardPile* to = cardPiles[p];
         if (to == from || !CardDropCheck(to, card))
         {
            continue;
         }
         // The count is taken before the move so that exactly those cards can be moved back.
         const i32 moving = from->cards.count - index;
         if (!CardsBareMove(from, index, to))
         {
            // A bare move fails only for lack of memory, and that is taken as the game going on.
            return true;
         }
         const bool found = UsefulMoveReachableCheck(suitRule, seen, positions);
         // The cards go back even when a move was found, so the real position is restored before
         // returning.
         CardsBareMove(to, to->cards.count - moving, from);
         if (found)
         {
            return true;
         }
      }
   }
   return false;
}

bool TraditionalSolitaireGame::UsefulMoveAnyCheck(i32 suitRule)
{
   if (UsefulMoveNowCheck(suitRule))
   {
      return true;
   }
   // Only trades between two cards of a rank that take the same cards are left, yet a trade is not
   // always idle: the two cards may lie on different cards (one alone in its column, say), and the
   // one it uncovers may then go where the other would not have cleared anything. So the positions
   // such moves reach are searched, the cards moved in their piles alone and put back: the game
   // goes on while one of them has a move that counts, or when there are too many to look at.
   Table<u8> seen(allocatorTemp);
   i32 positions = 0;
   return UsefulMoveReachableCheck(suitRule, &seen, &positions);
}

void TraditionalSolitaireGame::GameWinAfterCellsHome()
{
   // A negative deal delay is clamped to 0.
   const u32 delay = static_cast<u32>(delayCardDeal > 0 ? delayCardDeal : 0);
   for (i32 c = 0; c < cardPiles.count; ++c)
   {
      CardPile* cell = cardPiles[c];
      // Only reserve piles with ownerID -1 are looked at, and only their top card.
      Card* card = cell->type == CARD_PILE_TYPE_RESERVE && cell->ownerID == -1 ? cell->CardTopGet() : nullptr;
      for (i32 f = 0; card && f < cardPiles.count; ++f)
      {
         CardPile* foundation = cardPiles[f];
         if (foundation->type == CARD_PILE_TYPE_FOUNDATION && CardMoveToPileCheck(foundation, card))
         {
            // The refresh after this move sends the next one, or wins.
            CardMoveQueue(foundation, card, delay, true);
            // One card is queued per call.
            return;
         }
      }
   }
   // Once no cell card can move to a foundation, the game is won.
   GameWin();
}
} // namespace Corvale
