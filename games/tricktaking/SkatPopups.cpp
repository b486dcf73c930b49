// Skat's popups: each posts the game's commands and leaves; only the contract toggles touch the
// game directly, to sort the human's hand by the contract in mind.
#include "games/tricktaking/SkatPopups.h"

#include <cstdio>
#include <cstring>

#include "cardgame/Command.h"
#include "cardgame/Player.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "games/tricktaking/Skat.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/NumberLabelWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "gui/widgets/ToggleButtonWidget.h"

namespace Corvale
{
SkatBidPopup SkatBidPopup::instance;
SkatPickUpPopup SkatPickUpPopup::instance;
SkatContractPopup SkatContractPopup::instance;
SkatResultsPopup SkatResultsPopup::instance;

namespace
{
template <class W> W* PathFind(LayerWidget* layer, const char* path)
{
   return layer ? dynamic_cast<W*>(layer->DescendantGetByPath(path)) : nullptr;
}

// The popups name their widgets from the layer's name, the layer's own children after it.
template <class W> W* LayerWidgetFind(LayerWidget* layer, const char* layerName, const char* path)
{
   // Strips a leading "layerName." from the path, because the lookup is relative to the layer
   // itself. For example, with "SkatBid" and "SkatBid.Panel.Bid", length is 7 and path[7] is '.',
   // so "Panel.Bid" is searched. A path without the prefix, such as "Panel.OpenHand", passes
   // unchanged. Reading path[length] is in range, because the strncmp match proves that at least
   // length characters precede it.
   const size_t length = std::strlen(layerName);
   const bool prefixed = std::strncmp(path, layerName, length) == 0 && path[length] == '.';
   return PathFind<W>(layer, prefixed ? path + length + 1 : path);
}

// Indexed by SkatContractType, so toggle i stands for contract i (Hearts 0 through Null 5). The
// paths are already relative to the layer and are used with PathFind directly.
const char* const contractToggleNames[SKAT_CONTRACT_TOGGLES] = {
    "Panel.ContractHearts", "Panel.ContractSpades", "Panel.ContractDiamonds",
    "Panel.ContractClubs",  "Panel.ContractGrand",  "Panel.ContractNull"};
// Indexed by SkatAnnouncementType (None 0 through Open 3). These paths carry the layer prefix, so
// they go through LayerWidgetFind.
const char* const announcementToggleNames[SKAT_ANNOUNCEMENT_TOGGLES] = {
    "SkatContract.Panel.AnnouncementNone", "SkatContract.Panel.AnnouncementSchneider",
    "SkatContract.Panel.AnnouncementSchwarz", "SkatContract.Panel.AnnouncementOpen"};

// Makes the popup push the named layer and play its "Enter" and "Exit" transitions. Each copy is
// bounded by the size of its field.
void PopupTransitionsSet(Popup* popup, const char* layerName)
{
   NultStrncpy(popup->layerName, layerName, sizeof(popup->layerName));
   popup->hasLayer = 1;
   popup->customEnter = 1;
   NultStrncpy(popup->enterTransition, "Enter", sizeof(popup->enterTransition));
   popup->customExit = 1;
   NultStrncpy(popup->exitTransition, "Exit", sizeof(popup->exitTransition));
}

// One checked toggle of the group at most: the pressed one, when it turned on.
void ToggleGroupPress(ToggleButtonWidget* const* toggles, i32 count, ToggleButtonWidget* pressed)
{
   // Does nothing when pressed is null or has just turned off. Unchecking the checked toggle
   // therefore leaves the whole group unchecked, and callers must handle that. Otherwise every
   // other toggle is turned off and the pressed one stays on.
   for (i32 i = 0; pressed && pressed->OnGet() && i < count; ++i)
   {
      if (toggles[i] && toggles[i] != pressed)
      {
         toggles[i]->OnSet(false);
      }
   }
}

// Turns on only the toggle at index. An index outside 0..count-1, such as -1, leaves every toggle
// off.
void ToggleGroupCheck(ToggleButtonWidget* const* toggles, i32 count, i32 index)
{
   for (i32 i = 0; i < count; ++i)
   {
      if (toggles[i])
      {
         toggles[i]->OnSet(i == index);
      }
   }
}

// Returns the first checked toggle. Because ToggleGroupPress keeps at most one on, this is the
// only checked toggle, or -1 when none is.
i32 ToggleGroupCheckedGet(ToggleButtonWidget* const* toggles, i32 count)
{
   for (i32 i = 0; i < count; ++i)
   {
      if (toggles[i] && toggles[i]->OnGet())
      {
         return i;
      }
   }
   return -1;
}

// The human sorts the hand by the contract in mind.
void HandSortContractSet(Skat* game, i32 contract)
{
   // HandsSort reorders through HandSortTypeGet, which reads handSortContractType. That is why the
   // field is set before the call.
   if (game)
   {
      game->handSortContractType = static_cast<SkatContractType>(contract);
      game->HandsSort();
   }
}
} // namespace

// ---- The bid ----

SkatBidPopup::SkatBidPopup()
{
   PopupTransitionsSet(this, "SkatBid");
}

// Counts the players who have not passed (bid other than SKAT_BID_PASSED). The human holds rather
// than names only when at least two remain and the human is the holder. For example, with nobody
// passed and the active player being the first non-passer after the dealer, remaining is 3 and the
// check is false, so Accept replaces Bid. With no game it answers true.
bool SkatBidPopup::AmountNamedCheck()
{
   if (!game)
   {
      return true;
   }
   i32 remaining = 0;
   for (i32 i = 0; i < game->players.count; ++i)
   {
      const SkatPlayer* player = dynamic_cast<SkatPlayer*>(game->players[i]);
      // A player that is not a SkatPlayer is not counted as remaining.
      remaining += player && player->bid != SKAT_BID_PASSED ? 1 : 0;
   }
   return remaining < 2 || game->PlayerActiveGet() != game->BidHolderGet();
}

void SkatBidPopup::LayerInit(LayerWidget* pushedLayer)
{
   if (!pushedLayer || !game)
   {
      return;
   }
   // named decides the layout. When naming, Bid, the arrows and the amount are shown; when
   // holding, only Accept is shown. Pass is shown in both cases.
   const bool named = AmountNamedCheck();
   const struct
   {
      const char* path;
      PressButtonCallback press;
      bool shown;
   } buttons[] = {{"SkatBid.Panel.Bid", &SkatBidPopup::BidPress, named},
                  {"SkatBid.Panel.Accept", &SkatBidPopup::AcceptPress, !named},
                  {"SkatBid.Panel.Pass", &SkatBidPopup::PassPress, true},
                  {"SkatBid.Panel.BidIncrease", &SkatBidPopup::IncreasePress, named},
                  {"SkatBid.Panel.BidDecrease", &SkatBidPopup::DecreasePress, named}};
   for (const auto& entry : buttons)
   {
      // A button missing from the layer is skipped. Each found button calls back with this popup
      // as its user data.
      PressButtonWidget* button = LayerWidgetFind<PressButtonWidget>(pushedLayer, "SkatBid", entry.path);
      if (button)
      {
         button->onClick = entry.press;
         button->onClickUserData = this;
         button->VisibleSet(entry.shown);
      }
   }
   // The amount and its caption follow the Bid button's visibility.
   for (const char* path : {"SkatBid.Panel.YourBidAmount", "SkatBid.Panel.YourBidLabel"})
   {
      Widget* widget = LayerWidgetFind<Widget>(pushedLayer, "SkatBid", path);
      if (widget)
      {
         widget->VisibleSet(named);
      }
   }
   // The amount always starts at the least admissible bid. AmountShow also sets the arrows'
   // enabled state from it.
   amount = game->BidNextGet();
   AmountShow();
   // These toggles only choose how the human's hand is sorted. No contract is declared here.
   for (i32 i = 0; i < SKAT_CONTRACT_TOGGLES; ++i)
   {
      contractToggles[i] = PathFind<ToggleButtonWidget>(pushedLayer, contractToggleNames[i]);
      if (contractToggles[i])
      {
         contractToggles[i]->onClick = &SkatBidPopup::ContractPress;
         contractToggles[i]->onClickUserData = this;
      }
   }
   // Pre-checks the toggle of the contract the hand is currently sorted by.
   ToggleGroupCheck(contractToggles, SKAT_CONTRACT_TOGGLES, game->handSortContractType);
   OpponentBidRefresh();
}

void SkatBidPopup::AmountShow()
{
   NumberLabelWidget* label =
       LayerWidgetFind<NumberLabelWidget>(layer, "SkatBid", "SkatBid.Panel.YourBidAmount");
   if (label)
   {
      label->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
      label->ValueSet(amount);
   }
   ArrowsEnable();
}

void SkatBidPopup::OpponentBidRefresh()
{
   LabelWidget* label = LayerWidgetFind<LabelWidget>(layer, "SkatBid", "SkatBid.Panel.OpponentBid");
   if (!label || !game)
   {
      return;
   }
   // A negative value means no standing bid. In that case the label shows "BidToDeclare" when
   // fewer than two players have not passed, and "NoBidYet" otherwise.
   const i32 highest = game->BidHighestGet();
   if (highest < 0)
   {
      i32 remaining = 0;
      for (i32 i = 0; i < game->players.count; ++i)
      {
         const SkatPlayer* player = dynamic_cast<SkatPlayer*>(game->players[i]);
         remaining += player && player->bid != SKAT_BID_PASSED ? 1 : 0;
      }
      label->TextKeySet(remaining < 2 ? "BidToDeclare" : "NoBidYet");
      return;
   }
   // Formats the text of "OpponentsBid" with the amount. For example, a standing 20 gives "<text>:
   // 20", or ": 20" when the text is missing. Output is cut to the 128-byte buffer.
   const char* opponents = textManager.TextGet("OpponentsBid");
   char line[128];
   std::snprintf(line, sizeof(line), "%s: %d", opponents ? opponents : "", highest);
   label->TextSet(line);
}

i32 SkatBidPopup::AmountUpGet()
{
   // Takes the first amount larger than the current one. This is the next step up only when
   // "ValidBidAmounts" is ascending, as the backward scan of AmountDownGet also assumes. With no
   // game, the table is empty and the amount stays.
   const Table<i32> amounts = game ? game->ValidBidAmountsGet() : Table<i32>();
   for (i32 i = 0; i < amounts.count; ++i)
   {
      if (amounts[i] > amount)
      {
         return amounts[i];
      }
   }
   return amount;
}

i32 SkatBidPopup::AmountDownGet()
{
   if (!game)
   {
      return amount;
   }
   const Table<i32> amounts = game->ValidBidAmountsGet();
   const i32 least = game->BidNextGet();
   // Scans from the end for the largest amount below the current one, but stops at the first
   // amount under BidNextGet. For example, with amounts 18, 20, 22, 23, a least of 20 and amount
   // 22, it returns 20. With amount 20, it reaches 18, which is under the least, breaks, and
   // returns 20 unchanged.
   for (i32 i = amounts.count - 1; i >= 0; --i)
   {
      if (amounts[i] < least)
      {
         break;
      }
      if (amounts[i] < amount)
      {
         return amounts[i];
      }
   }
   return amount;
}

void SkatBidPopup::BidIncrease()
{
   amount = AmountUpGet();
   AmountShow();
}

void SkatBidPopup::BidDecrease()
{
   amount = AmountDownGet();
   AmountShow();
}

void SkatBidPopup::ArrowsEnable()
{
   PressButtonWidget* up = LayerWidgetFind<PressButtonWidget>(layer, "SkatBid", "SkatBid.Panel.BidIncrease");
   PressButtonWidget* down =
       LayerWidgetFind<PressButtonWidget>(layer, "SkatBid", "SkatBid.Panel.BidDecrease");
   if (up)
   {
      // An arrow is enabled only when stepping would change the amount, so it is disabled at
      // either end of the admissible range.
      up->EnabledSet(AmountUpGet() != amount);
   }
   if (down)
   {
      down->EnabledSet(AmountDownGet() != amount);
   }
}

void SkatBidPopup::CommandSend(i32 type, i32 value)
{
   // Once the popup is closing, further presses post nothing, so a second press during the exit
   // cannot send a second command.
   if (closing)
   {
      return;
   }
   if (game)
   {
      Command command;
      command.type = type;
      command.intParam0 = value;
      game->CommandPost(command, 0);
   }
   // The popup leaves even when no game is set.
   Close(true);
}

void SkatBidPopup::BidPress(PressButtonWidget* button, void* popup)
{
   (void)button;
   SkatBidPopup* self = static_cast<SkatBidPopup*>(popup);
   if (self)
   {
      // The named amount travels in intParam0.
      self->CommandSend(COMMAND_CHOICE, self->amount);
   }
}

void SkatBidPopup::AcceptPress(PressButtonWidget* button, void* popup)
{
   (void)button;
   if (popup)
   {
      // Holding the standing bid carries no amount, so intParam0 is 0.
      static_cast<SkatBidPopup*>(popup)->CommandSend(COMMAND_31, 0);
   }
}

void SkatBidPopup::PassPress(PressButtonWidget* button, void* popup)
{
   (void)button;
   if (popup)
   {
      static_cast<SkatBidPopup*>(popup)->CommandSend(COMMAND_PASS, 0);
   }
}

void SkatBidPopup::IncreasePress(PressButtonWidget* button, void* popup)
{
   (void)button;
   if (popup)
   {
      static_cast<SkatBidPopup*>(popup)->BidIncrease();
   }
}

void SkatBidPopup::DecreasePress(PressButtonWidget* button, void* popup)
{
   (void)button;
   if (popup)
   {
      static_cast<SkatBidPopup*>(popup)->BidDecrease();
   }
}

void SkatBidPopup::ContractPress(u8 on, ToggleButtonWidget* button, void* popup)
{
   (void)on;
   SkatBidPopup* self = static_cast<SkatBidPopup*>(popup);
   if (!self || self->closing)
   {
      return;
   }
   // The `on` argument is ignored; the group's state is read back from the toggles instead.
   ToggleGroupPress(self->contractToggles, SKAT_CONTRACT_TOGGLES, button);
   const i32 checked = ToggleGroupCheckedGet(self->contractToggles, SKAT_CONTRACT_TOGGLES);
   // Pressing the checked contract again keeps the hand's order.
   if (checked >= 0)
   {
      HandSortContractSet(self->game, checked);
   }
   else if (self->game)
   {
      // Re-checks the toggle of the current sort contract, so the group never stays empty.
      ToggleGroupCheck(self->contractToggles, SKAT_CONTRACT_TOGGLES, self->game->handSortContractType);
   }
}

// ---- Taking up the skat ----

SkatPickUpPopup::SkatPickUpPopup()
{
   // Uses the generic yes/no layer with the default transitions. Only the texts and answers are
   // Skat's own.
   NultStrncpy(layerName, "MessageBoxYesNo", sizeof(layerName));
   hasLayer = 1;
}

void SkatPickUpPopup::LayerInit(LayerWidget* pushedLayer)
{
   TextSet("PickUpSkatQuestion", MESSAGE_BOX_TEXT_KEY);
   MessageBoxPopup::LayerInit(pushedLayer);
   // A closed box forgets its answers: they are given again at every opening.
   onYes = &SkatPickUpPopup::YesPress;
   // The user data is the game, not the popup, and both answers cast it to Skat. With no game,
   // neither answer posts anything.
   onYesUserData = game;
   onNo = &SkatPickUpPopup::NoPress;
   onNoUserData = game;
}

void SkatPickUpPopup::YesPress(MessageBoxPopup* popup, PressButtonWidget* button, void* game)
{
   (void)popup;
   (void)button;
   if (game)
   {
      // Taking up the skat posts SKAT_COMMAND_PICK_UP.
      static_cast<Skat*>(game)->CommandCodePost(SKAT_COMMAND_PICK_UP, 0);
   }
}

void SkatPickUpPopup::NoPress(MessageBoxPopup* popup, PressButtonWidget* button, void* game)
{
   (void)popup;
   (void)button;
   if (game)
   {
      // Declining posts SKAT_COMMAND_HAND, so the hand is played without the skat.
      static_cast<Skat*>(game)->CommandCodePost(SKAT_COMMAND_HAND, 0);
   }
}

// ---- The contract ----

SkatContractPopup::SkatContractPopup()
{
   PopupTransitionsSet(this, "SkatContract");
}

void SkatContractPopup::LayerInit(LayerWidget* pushedLayer)
{
   if (!pushedLayer || !game)
   {
      return;
   }
   for (i32 i = 0; i < SKAT_ANNOUNCEMENT_TOGGLES; ++i)
   {
      announcementToggles[i] =
          LayerWidgetFind<ToggleButtonWidget>(pushedLayer, "SkatContract", announcementToggleNames[i]);
      if (announcementToggles[i])
      {
         announcementToggles[i]->onClick = &SkatContractPopup::AnnouncementPress;
         announcementToggles[i]->onClickUserData = this;
      }
   }
   // The announcement resets to None at every opening.
   ToggleGroupCheck(announcementToggles, SKAT_ANNOUNCEMENT_TOGGLES, SKAT_ANNOUNCEMENT_NONE);
   for (i32 i = 0; i < SKAT_CONTRACT_TOGGLES; ++i)
   {
      contractToggles[i] = PathFind<ToggleButtonWidget>(pushedLayer, contractToggleNames[i]);
      if (contractToggles[i])
      {
         contractToggles[i]->onClick = &SkatContractPopup::ContractPress;
         contractToggles[i]->onClickUserData = this;
      }
   }
   const i32 sorted = game->handSortContractType;
   // A sort contract outside 0..5, such as SKAT_CONTRACT_UNDECLARED, presets Diamonds instead.
   ToggleGroupCheck(contractToggles, SKAT_CONTRACT_TOGGLES,
                    sorted >= 0 && sorted < SKAT_CONTRACT_TOGGLES ? sorted : SKAT_CONTRACT_DIAMONDS);
   PressButtonWidget* ok =
       LayerWidgetFind<PressButtonWidget>(pushedLayer, "SkatContract", "SkatContract.Panel.OK");
   if (ok)
   {
      ok->onClick = &SkatContractPopup::OKPress;
      ok->onClickUserData = this;
   }
   PressButtonWidget* resign =
       LayerWidgetFind<PressButtonWidget>(pushedLayer, "SkatContract", "SkatContract.Panel.Resign");
   if (resign)
   {
      resign->onClick = &SkatContractPopup::ResignPress;
      resign->onClickUserData = this;
      // The Forfeit button is usable only while resignAvailableWhileDeclaring is set. ResignPress
      // checks the flag again.
      resign->EnabledSet(game->resignAvailableWhileDeclaring);
   }
   // Enables the announcements that the preset contract admits.
   TogglesUpdate();
}

i32 SkatContractPopup::ContractCheckedGet()
{
   return ToggleGroupCheckedGet(contractToggles, SKAT_CONTRACT_TOGGLES);
}

bool SkatContractPopup::AnnouncementEnabledCheck(i32 announcement, i32 contract, bool pickedUp)
{
   // For example, after taking up the skat in Grand, all four announcements come out disabled; in
   // Null, None and Open stay enabled. With no contract checked (-1), the contract counts as not
   // Null. Disabling a toggle does not uncheck it.
   if (announcement == SKAT_ANNOUNCEMENT_SCHNEIDER || announcement == SKAT_ANNOUNCEMENT_SCHWARZ)
   {
      return !pickedUp && contract != SKAT_CONTRACT_NULL;
   }
   return !pickedUp || contract == SKAT_CONTRACT_NULL;
}

void SkatContractPopup::TogglesUpdate()
{
   const i32 contract = ContractCheckedGet();
   // Whether the declarer took up the skat is read from the game, so the popup shows the
   // declarer's actual situation.
   const bool pickedUp = game && game->declarerPickedUpSkat;
   for (i32 i = 0; i < SKAT_ANNOUNCEMENT_TOGGLES; ++i)
   {
      if (announcementToggles[i])
      {
         announcementToggles[i]->EnabledSet(AnnouncementEnabledCheck(i, contract, pickedUp));
      }
   }
}

void SkatContractPopup::ContractPress(u8 on, ToggleButtonWidget* button, void* popup)
{
   (void)on;
   SkatContractPopup* self = static_cast<SkatContractPopup*>(popup);
   if (!self || self->closing)
   {
      return;
   }
   ToggleGroupPress(self->contractToggles, SKAT_CONTRACT_TOGGLES, button);
   const i32 checked = self->ContractCheckedGet();
   if (self->game)
   {
      // Unchecking the checked contract leaves every contract toggle off. The sort then stays as
      // it was, and OK does nothing until a contract is checked again.
      HandSortContractSet(self->game, checked >= 0 ? checked : self->game->handSortContractType);
   }
   // Changing the contract clears any announcement chosen under the previous one and recomputes
   // which are enabled.
   ToggleGroupCheck(self->announcementToggles, SKAT_ANNOUNCEMENT_TOGGLES, SKAT_ANNOUNCEMENT_NONE);
   self->TogglesUpdate();
}

void SkatContractPopup::AnnouncementPress(u8 on, ToggleButtonWidget* button, void* popup)
{
   (void)on;
   SkatContractPopup* self = static_cast<SkatContractPopup*>(popup);
   if (self && !self->closing)
   {
      // The announcement group can end with none checked; OK then sends None.
      ToggleGroupPress(self->announcementToggles, SKAT_ANNOUNCEMENT_TOGGLES, button);
   }
}

void SkatContractPopup::OKPress(PressButtonWidget* button, void* popup)
{
   (void)button;
   SkatContractPopup* self = static_cast<SkatContractPopup*>(popup);
   const i32 contract = self ? self->ContractCheckedGet() : -1;
   // Nothing is posted without a checked contract, so the popup stays open.
   if (!self || self->closing || !self->game || contract < 0)
   {
      return;
   }
   // The announcement is posted first and the contract second, each as its own command, and only
   // then does the popup leave.
   const i32 announcement = ToggleGroupCheckedGet(self->announcementToggles, SKAT_ANNOUNCEMENT_TOGGLES);
   Command command;
   command.type = SKAT_COMMAND_ANNOUNCEMENT;
   command.intParam0 = announcement >= 0 ? announcement : SKAT_ANNOUNCEMENT_NONE;
   self->game->CommandPost(command, 0);
   command.type = SKAT_COMMAND_CONTRACT;
   command.intParam0 = contract;
   self->game->CommandPost(command, 0);
   self->Close(true);
}

void SkatContractPopup::ResignPress(PressButtonWidget* button, void* popup)
{
   (void)button;
   SkatContractPopup* self = static_cast<SkatContractPopup*>(popup);
   if (!self || self->closing || !self->game || !self->game->resignAvailableWhileDeclaring)
   {
      return;
   }
   // Only Yes is wired, and it goes to the game's HandForfeitConfirm. Any other answer just closes
   // the box and leaves the contract popup open.
   MessageBoxPopup* box = MessageBoxPopup::Show("HandForfeitConfirmation", "MessageBoxYesNo");
   if (box)
   {
      box->onYes = &Skat::HandForfeitConfirm;
      box->onYesUserData = self->game;
   }
}

// ---- Results ----

SkatResultsPopup::SkatResultsPopup()
{
   PopupTransitionsSet(this, "SkatResults");
}

void SkatResultsPopup::LayerInit(LayerWidget* pushedLayer)
{
   // The base set-up runs before the score labels are filled.
   MessageBoxPopup::LayerInit(pushedLayer);
   if (!pushedLayer || !game)
   {
      return;
   }
   char path[64];
   for (i32 i = 0; i < game->players.count; ++i)
   {
      const Player* player = game->players[i];
      const struct
      {
         const char* format;
         i32 value;
      } numbers[] = {{"Panel.ScoreChange%d", player->minigameScore - player->minigameScoreSubgameBegin},
                     {"Panel.Score%d", player->minigameScore}};
      for (const auto& number : numbers)
      {
         std::snprintf(path, sizeof(path), number.format, player->id);
         NumberLabelWidget* label = PathFind<NumberLabelWidget>(pushedLayer, path);
         if (label)
         {
            label->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
            label->ValueSet(number.value);
         }
      }
   }
   PressButtonWidget* review = PathFind<PressButtonWidget>(pushedLayer, "Panel.TrickReviewHand");
   if (review)
   {
      review->onClick = &SkatResultsPopup::TrickReviewHandPress;
      review->onClickUserData = this;
   }
   // The names and the title are filled by TextsRefresh, which also runs again when texts change.
   TextsRefresh();
}

void SkatResultsPopup::TextsRefresh()
{
   if (!layer || !game)
   {
      return;
   }
   char path[64];
   for (i32 i = 0; i < game->players.count; ++i)
   {
      const Player* player = game->players[i];
      std::snprintf(path, sizeof(path), "Panel.Name%d", player->id);
      LabelWidget* name = PathFind<LabelWidget>(layer, path);
      if (name)
      {
         name->TextSet(player->DisplayNameGet() ? player->DisplayNameGet() : "");
      }
   }
   LabelWidget* title = PathFind<LabelWidget>(layer, "Panel.Title");
   if (!title)
   {
      return;
   }
   // While the game runs, the title reads "Scores". After the game, it names the first player
   // marked minigameWinner, or reads "DefaultDraw" when no player is marked.
   if (game->gameResult == MINIGAME_RESULT_RUNNING)
   {
      title->TextKeySet("Scores");
      return;
   }
   const Player* winner = nullptr;
   for (i32 i = 0; i < game->players.count && !winner; ++i)
   {
      winner = game->players[i]->minigameWinner ? game->players[i] : nullptr;
   }
   if (!winner)
   {
      title->TextKeySet("DefaultDraw");
      return;
   }
   const char* wins = textManager.TextGet("DefaultWins");
   char line[256];
   // The winner's name and the "DefaultWins" text are joined with no separator, so any spacing
   // must come from the text itself.
   std::snprintf(line, sizeof(line), "%s%s", winner->DisplayNameGet() ? winner->DisplayNameGet() : "",
                 wins ? wins : "");
   title->TextSet(line);
}

void SkatResultsPopup::OKPress(MessageBoxPopup* popup, PressButtonWidget* button, void* game)
{
   (void)popup;
   (void)button;
   if (game)
   {
      // The user data is the game, not the popup, so the press continues the game directly.
      static_cast<Skat*>(game)->ResultsContinue();
   }
}

void SkatResultsPopup::TrickReviewHandPress(PressButtonWidget* button, void* popup)
{
   (void)button;
   SkatResultsPopup* self = static_cast<SkatResultsPopup*>(popup);
   // The review opens only while no game-state switch is pending.
   if (self && self->game && !GameStateManager::switchPending)
   {
      self->game->TrickReviewHandShow();
   }
}
} // namespace Corvale
