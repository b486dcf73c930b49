// The popups of table poker: the ante (pay or sit the hand out), the bet (check, call, bet, raise
// or fold with an amount chosen in steps) and the results at the end of the game. Their buttons
// post commands; the game carries them out in the order of its queue.
#pragma once

#include "gui/popup/MessageBoxPopup.h"

namespace Corvale
{
class TablePokerGame;

class TablePokerGameAntePopup : public Popup
{
 public:
   TablePokerGameAntePopup();

   static TablePokerGameAntePopup instance;

   void Open() override;
   void LayerInit(LayerWidget* pushedLayer) override;
   void Deinit() override;
   void Update(u32 elapsed) override;

   static void OnAnteClick(PressButtonWidget* button, void* popup);
   static void OnSitOutClick(PressButtonWidget* button, void* popup);

   TablePokerGame* game = nullptr;

 private:
   // The answers are live only while the game takes them.
   void AnswersEnable(LayerWidget* answersLayer);
};

class TablePokerGameBetPopup : public Popup
{
 public:
   TablePokerGameBetPopup();

   static TablePokerGameBetPopup instance;

   void Open() override;
   void LayerInit(LayerWidget* pushedLayer) override;
   void Deinit() override;
   void Update(u32 elapsed) override;

   // What the buttons show for the game's active player, and the amount back at the minimum.
   void ChoicesCompute();
   // The amount one step up or down, kept within the round's limits.
   void AmountIncrease();
   void AmountDecrease();

   static void OnFoldClick(PressButtonWidget* button, void* popup);
   static void OnCheckClick(PressButtonWidget* button, void* popup);
   static void OnCallClick(PressButtonWidget* button, void* popup);
   static void OnBetClick(PressButtonWidget* button, void* popup);
   static void OnRaiseClick(PressButtonWidget* button, void* popup);
   static void OnIncreaseClick(PressButtonWidget* button, void* popup);
   static void OnDecreaseClick(PressButtonWidget* button, void* popup);

   TablePokerGame* game = nullptr;
   bool checkShown = false;
   bool callShown = false;
   bool betShown = false;
   bool raiseShown = false;
   bool raiseEnabled = false;
   bool stepsShown = false;
   bool amountShown = false;
   i32 minimum = 0;
   i32 maximum = 0;
   i32 amount = 0;

 private:
   // Posts the command when the human may act, then leaves once.
   void Answer(i32 commandType, i32 value, u32 delay);
   void AmountShow();
   // The answers are live only while the game takes them.
   void AnswersEnable(LayerWidget* answersLayer);
};

class TablePokerGameResultsPopup : public MessageBoxPopup
{
 public:
   TablePokerGameResultsPopup();

   static TablePokerGameResultsPopup instance;

   void Open() override;
   void LayerInit(LayerWidget* pushedLayer) override;
   void TextsRefresh() override;

   // The title: the one winner's name, a draw between several, or everyone out of money.
   // kind is MESSAGE_BOX_TEXT_PLAIN (line filled) or MESSAGE_BOX_TEXT_KEY (key returned).
   static const char* TitleGet(TablePokerGame* game, char* line, u32 size, i32* kind);
   static void OnResultsOK(MessageBoxPopup* popup, PressButtonWidget* button, void* game);

   TablePokerGame* game = nullptr;
};
} // namespace Corvale
