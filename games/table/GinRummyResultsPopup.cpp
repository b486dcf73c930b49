// Gin Rummy's results: the sheet comes from the players' counters; the title names the match's,
// the game's or the hand's winner, who deals next.
#include "games/table/GinRummyResultsPopup.h"

#include <cstdio>

#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "games/table/GinRummy.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/NumberLabelWidget.h"

namespace Corvale
{
// The single results box for Gin Rummy; LayerInit and TitleRefresh read its game pointer and do
// nothing while it is null.
GinRummyResultsPopup GinRummyResultsPopup::instance;

// Sets the layer's name and the named enter and exit transitions, each with the flag that marks it
// as in use.
GinRummyResultsPopup::GinRummyResultsPopup()
{
   NultStrncpy(layerName, "GinRummyResults", sizeof(layerName));
   hasLayer = 1;
   customEnter = 1;
   NultStrncpy(enterTransition, "Enter", sizeof(enterTransition));
   customExit = 1;
   NultStrncpy(exitTransition, "Exit", sizeof(exitTransition));
}

// The base class prepares the layer first; the sheet and the title are filled only once a game is
// attached.
void GinRummyResultsPopup::LayerInit(LayerWidget* pushedLayer)
{
   MessageBoxPopup::LayerInit(pushedLayer);
   if (!game)
   {
      return;
   }
   SheetFill(pushedLayer);
   TitleRefresh();
}

void GinRummyResultsPopup::SheetFill(LayerWidget* layerWidget)
{
   if (!layerWidget)
   {
      return;
   }
   // Paths take the form "Panel.Player<id>.<counter>"; the longest here,
   // "Panel.Player1.UndercutOrGinBonus", is 32 characters, well inside the 64 bytes.
   char path[64];
   for (i32 i = 0; i < game->players.count; ++i)
   {
      // Players that are not GinRummyPlayer are skipped, so their rows keep whatever the layer
      // already shows.
      const GinRummyPlayer* player = dynamic_cast<const GinRummyPlayer*>(game->players[i]);
      if (!player)
      {
         continue;
      }
      // Each entry pairs a widget name under the player's panel with the counter it shows;
      // PointsForGame is the match score gained since this game began, so 180 now against 120 at
      // the game's start shows 60.
      const struct
      {
         const char* name;
         i32 value;
      } numbers[] = {{"Deadwood", player->deadwood},
                     {"DeadwoodPoints", player->deadwoodScore},
                     {"HandsWon", player->handsWonInGame},
                     {"UndercutOrGinBonus", player->undercutOrGinBonus},
                     {"LayoffPoints", player->layOffPoints},
                     {"HandScore", player->handScore},
                     {"GameScore", player->gameScore},
                     {"GameBonus", player->gameBonus},
                     {"PointsForGame", player->minigameScore - player->minigameScoreSubgameBegin},
                     {"MatchScore", player->minigameScore},
                     {"GamesWonInMatch", player->gamesWonInMatch}};
      for (const auto& number : numbers)
      {
         std::snprintf(path, sizeof(path), "Panel.Player%d.%s", player->id, number.name);
         // A missing widget, or one that is not a number label, is skipped, so a layout may leave
         // out any of these counters.
         NumberLabelWidget* label = dynamic_cast<NumberLabelWidget*>(layerWidget->DescendantGetByPath(path));
         if (label)
         {
            label->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
            label->ValueSet(number.value);
         }
      }
   }
}

void GinRummyResultsPopup::TitleRefresh()
{
   if (!game)
   {
      return;
   }
   LayerWidget* layerWidget = layer;
   // Without a layer the title stays null and the name loop below never runs, but the winner
   // search and the dealer update still happen.
   LabelWidget* title =
       layerWidget ? dynamic_cast<LabelWidget*>(layerWidget->DescendantGetByPath("Panel.Title")) : nullptr;
   char path[64];
   for (i32 i = 0; layerWidget && i < game->players.count; ++i)
   {
      const Player* player = game->players[i];
      std::snprintf(path, sizeof(path), "Panel.Player%d.PlayerName", player->id);
      LabelWidget* name = dynamic_cast<LabelWidget*>(layerWidget->DescendantGetByPath(path));
      if (name && player->DisplayNameGet())
      {
         name->TextSet(player->DisplayNameGet());
      }
   }
   // One pass finds whether anyone knocked, the first player flagged as match winner, and the
   // highest game and hand scores; the strict comparisons keep the earlier player on a tie.
   bool knocked = false;
   const GinRummyPlayer* matchWinner = nullptr;
   const GinRummyPlayer* gameBest = nullptr;
   const GinRummyPlayer* handBest = nullptr;
   for (i32 i = 0; i < game->players.count; ++i)
   {
      const GinRummyPlayer* player = dynamic_cast<const GinRummyPlayer*>(game->players[i]);
      if (!player)
      {
         continue;
      }
      knocked = knocked || player->knocker;
      matchWinner = !matchWinner && player->minigameWinner ? player : matchWinner;
      gameBest = !gameBest || player->gameScore > gameBest->gameScore ? player : gameBest;
      handBest = !handBest || player->handScore > handBest->handScore ? player : handBest;
   }
   // The dealer rule is the game's: the hand's winner deals, a hand without a knock keeps him.
   game->NextDealerSet();
   // Without a knock, or without any GinRummyPlayer, the title shows the no-winner text; the names
   // have already been set.
   if (!knocked || !handBest)
   {
      if (title)
      {
         title->TextKeySet("GinRummmy50thCardDrawnNoHandWinner");
      }
      return;
   }
   // The match winner outranks a game score above 100, which in turn outranks the best hand: a
   // player on 25 this hand loses the title to an opponent whose game score reaches 110
   // ("WinsTheGame").
   const GinRummyPlayer* named = handBest;
   const char* key = "WinsTheHand";
   if (matchWinner)
   {
      named = matchWinner;
      key = "WinsTheMatch";
   }
   else if (gameBest && gameBest->gameScore > 100)
   {
      named = gameBest;
      key = "WinsTheGame";
   }
   const char* name = named->DisplayNameGet();
   const char* wins = textManager.TextGet(key);
   // If the name, the text or the title widget is missing, the title keeps its old text; the name
   // runs straight into the localised suffix.
   if (title && name && wins)
   {
      char text[256];
      std::snprintf(text, sizeof(text), "%s%s", name, wins);
      title->TextSet(text);
   }
}

void GinRummyResultsPopup::ResultsContinue()
{
   if (!game)
   {
      return;
   }
   // Any result other than running means the match is decided, so a new match starts; otherwise
   // only the next hand is dealt.
   if (game->gameResult != MINIGAME_RESULT_RUNNING)
   {
      game->GameNew();
   }
   else
   {
      game->SubgameNew();
   }
}

// The user data is ignored; the game is reached through the popup itself, and a popup of any other
// class does nothing.
void GinRummyResultsPopup::OnOK(MessageBoxPopup* popup, PressButtonWidget* button, void* game)
{
   (void)button;
   (void)game;
   GinRummyResultsPopup* self = dynamic_cast<GinRummyResultsPopup*>(popup);
   if (self)
   {
      self->ResultsContinue();
   }
}
} // namespace Corvale
