// Cribbage square's deal, placing rules, the starter and the scoring of the four rows and four
// columns, and its own results with the time and the score.
#include "games/solitaire/CribbageSquareSolitaire.h"

#include <cstdio>
#include <typeinfo>

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/RecordSupport.h"
#include "gui/GUIManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/NumberLabelWidget.h"

namespace Corvale
{
CribbageSquareSolitaire CribbageSquareSolitaire::instance;

namespace
{
// One name both detects an open results layer and pushes or removes it, so a second push never
// stacks another copy.
constexpr const char* RESULTS_LAYER = "CribbageSquareSolitaireResults";
// The rank value the starter must have for the Jack bonus added in ScoreGet.
constexpr i32 RANK_JACK_VALUE = 11;
} // namespace

void CribbageSquareSolitaire::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<CribbageSquareSolitaire>>(
       "Corvale::CribbageSquareSolitaire");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TraditionalSolitaireGame).name());
   ReflectionManager::TypeRegister(record);
}

void CribbageSquareSolitaire::Init()
{
   // The labels of an earlier visit went with its layer.
   for (NumberLabelWidget*& label : lineLabels)
   {
      label = nullptr;
   }
   // The scorer is reset between the base Init and GameNew, so the first deal starts with no
   // starter or hand left over from an earlier visit.
   TraditionalSolitaireGame::Init();
   scorer.cards = Table<Card*>(allocatorDefault);
   scorer.starter = nullptr;
   for (Card*& card : scorer.hand)
   {
      card = nullptr;
   }
   GameNew();
}

void CribbageSquareSolitaire::Deinit()
{
   // Deinit undoes Init: the scorer's table is replaced by one with no allocator before the base
   // game goes.
   scorer.cards = Table<Card*>(static_cast<Allocator*>(nullptr));
   scorer.starter = nullptr;
   for (Card*& card : scorer.hand)
   {
      card = nullptr;
   }
   TraditionalSolitaireGame::Deinit();
   for (NumberLabelWidget*& label : lineLabels)
   {
      label = nullptr;
   }
}

void CribbageSquareSolitaire::GUIInit(LayerWidget* pushedLayer)
{
   TraditionalSolitaireGame::GUIInit(pushedLayer);
   // Labels are looked up as Row0, Row1, ... then Col0, Col1, ...; an index below
   // CRIBBAGE_SQUARE_SIDE is a row and the rest are columns, the same order ScoreGet walks.
   for (i32 i = 0; i < 2 * CRIBBAGE_SQUARE_SIDE; ++i)
   {
      // Eight bytes fit "Row" or "Col" with up to four digits and the terminator.
      char name[8];
      std::snprintf(name, sizeof(name), i < CRIBBAGE_SQUARE_SIDE ? "Row%d" : "Col%d",
                    i % CRIBBAGE_SQUARE_SIDE);
      lineLabels[i] =
          pushedLayer ? dynamic_cast<NumberLabelWidget*>(pushedLayer->DescendantGetByPath(name)) : nullptr;
      // A missing label stays null and is skipped everywhere after this; the warning is given only
      // when there was a layer to search.
      if (!lineLabels[i])
      {
         if (pushedLayer)
         {
            WarningPrintf("CribbageSquareSolitaire::GUIInit -- the layer has no number label %s\n", name);
         }
         continue;
      }
      // Each label starts hidden at zero and shows only once its line is scored.
      lineLabels[i]->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
      lineLabels[i]->ValueSet(0.0);
      lineLabels[i]->VisibleSet(false);
   }
}

// Cells are tableau piles numbered row by row: cell = CRIBBAGE_SQUARE_SIDE * row + column.
CardPile* CribbageSquareSolitaire::CellGet(i32 cell)
{
   return CardPileGet(CARD_PILE_TYPE_TABLEAU, cell, -1);
}

CardPile* CribbageSquareSolitaire::StockGet()
{
   return CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
}

// The reserve pile holds the one card waiting to be placed; CardPickUpCheck lets only its cards be
// picked up.
CardPile* CribbageSquareSolitaire::NextCardGet()
{
   return CardPileGet(CARD_PILE_TYPE_RESERVE, -1, -1);
}

CardPile* CribbageSquareSolitaire::DiscardGet()
{
   return CardPileGet(CARD_PILE_TYPE_WASTE, -1, -1);
}

void CribbageSquareSolitaire::LabelsHide()
{
   for (NumberLabelWidget* label : lineLabels)
   {
      if (label)
      {
         label->ValueSet(0.0);
         label->VisibleSet(false);
      }
   }
}

void CribbageSquareSolitaire::GameNew()
{
   // History is cleared before the base GameNew, so no move of the last game can be taken back
   // into this one.
   undoMoveBegins = true;
   UndoHistoryClear();
   TraditionalSolitaireGame::GameNew();
   CardPile* stock = StockGet();
   if (!stock)
   {
      WarningPrintf("CribbageSquareSolitaire::GameNew -- the constants declare no stock pile\n");
      return;
   }
   stock->DecksAdd(1);
   CardPileShuffle(stock);
   // One card goes from the shuffled deck to the next-card pile; Refresh deals each later one.
   CardsDealToEachPile(CARD_PILE_TYPE_RESERVE, stock, 1, true);
   CardPile* discard = DiscardGet();
   if (discard)
   {
      discard->VisibleSet(!SettingBoolGet("NoWastePile"));
   }
   LabelsHide();
   ActionTurnBeginPost();
}

bool CribbageSquareSolitaire::CardPickUpCheck(Card* card)
{
   return card && card->pile && card->pile->type == CARD_PILE_TYPE_RESERVE;
}

bool CribbageSquareSolitaire::CardDropCheck(CardPile* pile, Card* card)
{
   if (!pile || !card)
   {
      return false;
   }
   switch (pile->type)
   {
   case CARD_PILE_TYPE_TABLEAU:
      // A cell takes a single card and keeps it, since only reserve cards can be picked up.
      return pile->cards.count == 0;
   case CARD_PILE_TYPE_WASTE:
      // The discard takes cards up to CRIBBAGE_SQUARE_DISCARDS_MAX, and takes none under
      // NoWastePile.
      return !SettingBoolGet("NoWastePile") && pile->cards.count < CRIBBAGE_SQUARE_DISCARDS_MAX;
   default:
      return false;
   }
}

bool CribbageSquareSolitaire::SquareFullCheck()
{
   for (i32 cell = 0; cell < CRIBBAGE_SQUARE_CELLS; ++cell)
   {
      const CardPile* pile = CellGet(cell);
      // A missing cell pile counts as not full, so the game never ends on a square the constants
      // lack.
      if (!pile || pile->cards.count == 0)
      {
         return false;
      }
   }
   return true;
}

void CribbageSquareSolitaire::Refresh()
{
   PlayableCardsHighlight();
   // Highlighting runs on every pass; dealing and the end of game run only while the player may
   // act and the game is running.
   if (!MayActCheck() || gameResult != MINIGAME_RESULT_RUNNING)
   {
      return;
   }
   CardPile* stock = StockGet();
   if (!SquareFullCheck())
   {
      CardPile* next = NextCardGet();
      // The next card is refilled only once the last one has been placed, and not from an empty
      // stock.
      if (next && next->cards.count == 0 && stock && stock->cards.count > 0)
      {
         CardsDealToPile(next, stock, 1, true);
      }
      return;
   }
   // The square is full: the starter shows, so the player sees what the hands were scored with.
   Card* starter = stock ? stock->CardTopGet() : nullptr;
   if (starter && !starter->faceUp)
   {
      CardFaceUpSet(starter, true, true);
   }
   // ScoreGet also fills and shows the line labels, so they appear together with the result.
   if (ScoreGet() >= CRIBBAGE_SQUARE_WIN_SCORE)
   {
      ActionGameWinPost();
   }
   else
   {
      ActionGameLosePost();
   }
}

i32 CribbageSquareSolitaire::LineScoreGet(i32 index, bool column)
{
   const CardPile* stock = StockGet();
   scorer.starter = stock ? stock->CardTopGet() : nullptr;
   for (i32 i = 0; i < CRIBBAGE_SQUARE_SIDE; ++i)
   {
      // For a side of 4, row 1 reads cells 4, 5, 6 and 7, and column 2 reads cells 2, 6, 10 and
      // 14.
      const i32 cell = column ? index + CRIBBAGE_SQUARE_SIDE * i : CRIBBAGE_SQUARE_SIDE * index + i;
      const CardPile* pile = CellGet(cell);
      // An empty or missing cell leaves a null in the hand.
      scorer.hand[i] = pile ? pile->CardTopGet() : nullptr;
   }
   return scorer.Score();
}

i32 CribbageSquareSolitaire::ScoreGet()
{
   i32 total = 0;
   for (i32 i = 0; i < 2 * CRIBBAGE_SQUARE_SIDE; ++i)
   {
      // An index below CRIBBAGE_SQUARE_SIDE scores that row; the rest score column i minus the
      // side.
      const i32 points = LineScoreGet(i % CRIBBAGE_SQUARE_SIDE, i >= CRIBBAGE_SQUARE_SIDE);
      total += points;
      if (lineLabels[i])
      {
         lineLabels[i]->ValueSet(static_cast<double>(points));
         lineLabels[i]->VisibleSet(true);
      }
   }
   const CardPile* stock = StockGet();
   const Card* starter = stock ? stock->CardTopGet() : nullptr;
   // The stock's top card is the starter; a Jack there adds CRIBBAGE_SQUARE_JACK_STARTER_BONUS
   // once to the total, not once per line.
   return total + (starter && starter->rank == RANK_JACK_VALUE ? CRIBBAGE_SQUARE_JACK_STARTER_BONUS : 0);
}

void CribbageSquareSolitaire::UndoRecordReplay(const UndoRecord& record)
{
   if (record.type == UNDO_RECORD_GAME_WON || record.type == UNDO_RECORD_GAME_LOST)
   {
      // Taking back a win or a loss hides the line labels that its scoring showed.
      LabelsHide();
   }
   TraditionalSolitaireGame::UndoRecordReplay(record);
}

void CribbageSquareSolitaire::ResultsShow()
{
   if (GUIManager::WidgetGetByPath(RESULTS_LAYER))
   {
      return;
   }
   GUIManager::Push(RESULTS_LAYER, &CribbageSquareSolitaire::ResultsLayerFill, this);
}

void CribbageSquareSolitaire::ResultsLayerFill(LayerWidget* layer, void* game)
{
   // The game comes back through the void pointer that ResultsShow gave to Push.
   CribbageSquareSolitaire* self = static_cast<CribbageSquareSolitaire*>(game);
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
   NumberLabelWidget* score = dynamic_cast<NumberLabelWidget*>(DescendantByNameFind(layer, "Score"));
   if (score)
   {
      score->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
      // Scored afresh through ScoreGet, which also refreshes the line labels.
      score->ValueSet(static_cast<double>(self->ScoreGet()));
   }
}

void CribbageSquareSolitaire::ResultsHide()
{
   GUIManager::Remove(RESULTS_LAYER);
}
} // namespace Corvale
