// Gin Rummy's rules: the deal and the upcard offer, draws, discards and the knock, the lay-down with
// lay-offs, the scores of hands, games and matches, and the computer player at three skill levels.
#include "games/table/GinRummy.h"

#include <climits>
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
#include "games/table/GinRummyMelds.h"
#include "games/table/GinRummyResultsPopup.h"
#include "gui/popup/MessageBoxPopup.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "platform/sound/SoundManagerOpenAL.h"

namespace Corvale
{
// The single game object that the rest of the program reaches through GinRummy::instance.
GinRummy GinRummy::instance;

namespace
{
// Each player gets ten cards, so after a draw the active hand holds eleven until it discards.
constexpr i32 CARDS_DEALT = 10;
// Paid both for going gin and for an undercut, and recorded in undercutOrGinBonus for the results.
constexpr i32 GIN_BONUS = 25;
// The game ends once a player's gameScore reaches this, and the winner of the game is paid it
// again as a game bonus.
constexpr i32 GAME_POINTS = 100;
// Paid to each player for each hand they won in the game, once the game is over.
constexpr i32 LINE_BONUS = 25;
// After a plain discard, a stock holding fewer cards than this ends the hand with no winner; for
// example, 2 cards left means a drawn hand.
constexpr i32 STOCK_LEFT_MIN = 3;
// Ascending by rank with the ace low, ties by suit.
constexpr i32 SORT_RANK_SUIT_ACE_LOW = 7;

// Returns null for any player that is not a GinRummyPlayer, so every caller checks the result and
// skips such players.
GinRummyPlayer* AsGin(Player* player)
{
   return dynamic_cast<GinRummyPlayer*>(player);
}
} // namespace

// ---- The player ----

void GinRummyPlayer::Clear()
{
   // Clear resets the whole player, the knocker flag included, and is registered as the reflection
   // init method, so a player built from a record starts at zero.
   Player::Clear();
   knocker = false;
   CountersClear();
}

// Clears every counter, for the hand, for the game and for the match (gamesWonInMatch), so it is
// called only when a new match begins; SubgameNew clears just the hand's counters.
void GinRummyPlayer::CountersClear()
{
   layOffPoints = 0;
   deadwood = 0;
   deadwoodScore = 0;
   handScore = 0;
   undercutOrGinBonus = 0;
   handsWonInGame = 0;
   gameScore = 0;
   gameBonus = 0;
   gamesWonInMatch = 0;
}

// Registers the fields under these names so a saved game restores each player's scores by name.
void GinRummyPlayer::ReflectionRegister()
{
   auto* record =
       ReflectionRecordCreate<ReflectionTypeObjectTyped<GinRummyPlayer>>("Corvale::GinRummyPlayer");
   // With no record the type stays unregistered and nothing more is added.
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(Player).name());
   record->initMethod = &GinRummyPlayer::Clear;
   record->FieldAdd(&GinRummyPlayer::knocker, "knocker");
   record->FieldAdd(&GinRummyPlayer::layOffPoints, "layOffPoints");
   record->FieldAdd(&GinRummyPlayer::deadwood, "deadwood");
   record->FieldAdd(&GinRummyPlayer::deadwoodScore, "deadwoodScore");
   record->FieldAdd(&GinRummyPlayer::handScore, "handScore");
   record->FieldAdd(&GinRummyPlayer::undercutOrGinBonus, "undercutOrGinBonus");
   record->FieldAdd(&GinRummyPlayer::handsWonInGame, "handsWonInGame");
   record->FieldAdd(&GinRummyPlayer::gameScore, "gameScore");
   record->FieldAdd(&GinRummyPlayer::gamesWonInMatch, "gamesWonInMatch");
   ReflectionManager::TypeRegister(record);
}

// ---- Identity, options and set-up ----

void GinRummy::ReflectionRegister()
{
   // The turn flags are saved as well, so a game loaded in the middle of a turn picks up at the
   // same step of the draw, discard or knock.
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<GinRummy>>("Corvale::GinRummy");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(NonSolitaireFrontendBasedCardGame).name());
   record->FieldAdd(&GinRummy::nonDealerPassed, "nonDealerPassed");
   record->FieldAdd(&GinRummy::nonDealerFirstTurnEnded, "nonDealerFirstTurnEnded");
   record->FieldAdd(&GinRummy::dealerFirstTurnEnded, "dealerFirstTurnEnded");
   record->FieldAdd(&GinRummy::cardTaken, "cardTaken");
   record->FieldAdd(&GinRummy::cardDiscarded, "cardDiscarded");
   record->FieldAdd(&GinRummy::knocking, "knocking");
   record->FieldAdd(&GinRummy::handReviewEnd, "handReviewEnd");
   record->FieldAdd(&GinRummy::takenUpcardCardID, "takenUpcardCardID");
   record->FieldAdd(&GinRummy::gameIndex, "gameIndex");
   record->FieldAdd(&GinRummy::initialUpcardCardID, "initialUpcardCardID");
   record->FieldAdd(&GinRummy::history, "history");
   ReflectionManager::TypeRegister(record);
}

// The factory gives every seat a GinRummyPlayer, which is what lets AsGin succeed on each player.
Player* GinRummy::PlayerCreate()
{
   return MemoryNew<GinRummyPlayer>(HEAP_DEFAULT);
}

const char* GinRummy::DisplayNameGet()
{
   // The name follows the Variation setting, so Oklahoma Gin shows its own title.
   return OklahomaCheck() ? "OklahomaGin" : "GinRummy";
}

bool GinRummy::OklahomaCheck()
{
   // A missing setting counts as standard Gin Rummy.
   const char* variation = SettingStringGet("Variation");
   return variation && std::strcmp(variation, "OklahomaGin") == 0;
}

i32 GinRummy::MatchConditionGet()
{
   // The index found here is what HandScore's switch and the labels in TextsRefresh read as the
   // match condition, so this list keeps the same order as those uses.
   static const char* const values[] = {"300Points", "500Points", "1000Points", "1Game", "3Games", "5Games"};
   const char* condition = SettingStringGet("MatchOverCondition");
   for (i32 i = 0; condition && i < 6; ++i)
   {
      if (std::strcmp(condition, values[i]) == 0)
      {
         return i;
      }
   }
   // A missing or unknown setting plays to 500 points.
   return GIN_RUMMY_MATCH_500_POINTS;
}

// Every field is set before CardGame::Init so that the first GameNew, called below, deals into a
// clean state.
void GinRummy::Init()
{
   nonDealerPassed = false;
   nonDealerFirstTurnEnded = false;
   dealerFirstTurnEnded = false;
   cardTaken = false;
   cardDiscarded = false;
   knocking = false;
   handReviewEnd = 0;
   takenUpcardCardID = -1;
   gameIndex = 0;
   initialUpcardCardID = -1;
   history = Table<GinRummyHistoryItem>(allocatorDefault);
   // Reserving the limit up front means HistoryAdd never grows the table, because it removes the
   // oldest entries before it inserts.
   history.Reserve(GIN_RUMMY_HISTORY_MAX);
   nextCardPileID = 0;
   CardGame::Init();
   ButtonsUpdate();
   GameNew();
   // The knock sound is loaded only when the sound manager is ready; EffectSoundPlay receives a
   // null sound otherwise.
   knockSound = soundManager.initialised ? soundManager.Load("Sounds/Knock") : nullptr;
}

void GinRummy::GUIInit(LayerWidget* pushedLayer)
{
   NonSolitaireFrontendBasedCardGame::GUIInit(pushedLayer);
   // The deadwood label is optional; TextsRefresh skips it when it is null.
   deadwoodLabel =
       pushedLayer ? dynamic_cast<LabelWidget*>(pushedLayer->DescendantGetByPath("DeadwoodLabel")) : nullptr;
   if (pushedLayer && !deadwoodLabel)
   {
      WarningPrintf("GinRummy::GUIInit -- the layer lacks the label \"DeadwoodLabel\"\n");
   }
   ButtonsUpdate();
   TextsRefresh();
}

// The history table is released and the sound unloaded before the base class tears down the piles.
void GinRummy::Deinit()
{
   history = Table<GinRummyHistoryItem>();
   deadwoodLabel = nullptr;
   if (knockSound)
   {
      soundManager.Unload(knockSound);
      knockSound = nullptr;
   }
   NonSolitaireFrontendBasedCardGame::Deinit();
}

// ---- Piles ----

CardPile* GinRummy::StockGet()
{
   // The stock is the single draw pile and the discard pile the single discard pile of the layout.
   return CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
}

CardPile* GinRummy::DiscardPileGet()
{
   return CardPileGet(CARD_PILE_TYPE_DISCARD, -1, -1);
}

// Picks meld pile number index of the given player; a null player gives null, which every caller
// handles.
CardPile* GinRummy::MeldPileGet(const Player* player, i32 index)
{
   return player ? CardPileGet(CARD_PILE_TYPE_MELD, index, player->id) : nullptr;
}

void GinRummy::HandsSort()
{
   for (i32 i = 0; i < players.count; ++i)
   {
      CardPile* hand = PlayerHandGet(players[i]);
      if (!hand)
      {
         continue;
      }
      // Sorted as dealt; afterwards a drawn card joins the end, where the player looks for it.
      hand->sortType = subgameFirstTurnBegan ? CARD_SORT_TYPE_UNSORTED : SORT_RANK_SUIT_ACE_LOW;
      if (hand->sortType != CARD_SORT_TYPE_UNSORTED)
      {
         hand->Sort();
      }
      // Positions are refreshed whether or not the hand was sorted, so a card that has just been
      // drawn lands in its place.
      hand->CardsPositionUpdate(true);
   }
}

// ---- Rules questions ----

i32 GinRummy::KnockLimitGet()
{
   // The limit follows the first upcard of the hand, which Refresh records in initialUpcardCardID.
   const Card* upcard = CardGet(initialUpcardCardID);
   if (!OklahomaCheck() || !upcard)
   {
      // Standard Gin, or an upcard not yet recorded, allows a knock with up to 10 points of
      // deadwood.
      return 10;
   }
   if (upcard->rank == RANK_ACE)
   {
      // In Oklahoma an ace upcard allows no deadwood at all, so only gin may knock.
      return 0;
   }
   // Tens and face cards keep the limit at 10, and lower cards set it to their rank: a 7 upcard
   // allows a knock only with 7 points or less.
   return upcard->rank >= 10 ? 10 : upcard->rank;
}

bool GinRummy::UpcardOfferCheck()
{
   // The offer is over once anyone has taken a card this turn or the hand has ended.
   if (gameResult != MINIGAME_RESULT_RUNNING || subgameOver || cardTaken)
   {
      return false;
   }
   // The upcard is offered first to the non-dealer, and, only if the non-dealer passes, to the
   // dealer, until the dealer's first turn ends.
   return !nonDealerFirstTurnEnded || (nonDealerPassed && !dealerFirstTurnEnded);
}

bool GinRummy::DiscardKnockCheck(const Card* card)
{
   CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!hand || !card || card->pile != hand)
   {
      return false;
   }
   // Scores the ten cards that would remain after discarding this one; a hand of eleven with an
   // 8-point remainder may knock when the limit is 10.
   Table<Card*> rest;
   hand->CardsGet(rest);
   rest.Remove(const_cast<Card*>(card));
   const i32 deadwood = MeldsBestFind(nullptr, rest, nullptr);
   // A negative result from MeldsBestFind counts as a failure, and the knock is refused.
   return deadwood >= 0 && deadwood <= KnockLimitGet();
}

// Knocking is open only after this turn's draw and before its discard, and only once per turn.
bool GinRummy::KnockAllowedCheck()
{
   CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (gameResult != MINIGAME_RESULT_RUNNING || subgameOver || !cardTaken || cardDiscarded || knocking ||
       !hand)
   {
      return false;
   }
   // Tries every card in the hand as the discard, so each call scores the melds of the hand once
   // for each card.
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      if (DiscardKnockCheck(hand->cards[i]))
      {
         return true;
      }
   }
   return false;
}

void GinRummy::ButtonsUpdate()
{
   const Player* active = PlayerActiveGet();
   // The Pass and Knock buttons show only to a human sitting at this device whose turn it is;
   // Continue shows for anyone while a review is pending.
   const bool human = active && active->local && active->human;
   if (passButton)
   {
      passButton->VisibleSet(human && UpcardOfferCheck());
   }
   if (knockButton)
   {
      knockButton->VisibleSet(human && KnockAllowedCheck());
   }
   if (continueButton)
   {
      continueButton->VisibleSet(handReviewEnd != 0);
   }
}

// Holds the end of the hand on screen until Continue is pressed, but only when a local human is
// seated; it returns false otherwise, and the caller then ends the hand at once.
bool GinRummy::HandReviewHold(i32 end)
{
   bool seated = false;
   for (i32 i = 0; i < players.count; ++i)
   {
      seated = seated || (players[i]->local && players[i]->human);
   }
   if (!seated)
   {
      return false;
   }
   handReviewEnd = end;
   WinnerIconsRefresh();
   ButtonsUpdate();
   return true;
}

void GinRummy::HandReviewEnd()
{
   // The pending end is cleared before it is posted, so the Continue button hides and a second
   // Continue falls through to the default case and does nothing.
   const i32 end = handReviewEnd;
   handReviewEnd = 0;
   ButtonsUpdate();
   switch (end)
   {
   case GIN_RUMMY_REVIEW_SUBGAME_OVER:
      ActionSubgameOverPost();
      break;
   case GIN_RUMMY_REVIEW_GAME_WIN:
      ActionGameWinPost();
      break;
   case GIN_RUMMY_REVIEW_GAME_LOSE:
      ActionGameLosePost();
      break;
   default:
      break;
   }
}

void GinRummy::ControlsRefresh()
{
   // The buttons follow the game's changes (ButtonsUpdate); the knock test is too dear per frame.
   NonSolitaireFrontendBasedCardGame::ControlsRefresh();
}

void GinRummy::FirstTurnEndMark()
{
   // Marks the first turn of the active player as ended; the upcard offer reads these flags.
   const Player* dealer = DealerGet();
   const Player* active = PlayerActiveGet();
   if (!dealer)
   {
      (active ? nonDealerFirstTurnEnded : dealerFirstTurnEnded) = true;
      return;
   }
   (active == dealer ? dealerFirstTurnEnded : nonDealerFirstTurnEnded) = true;
}

void GinRummy::HistoryAdd(i32 playerID, GinRummyHistoryItemType type, i32 discardCardID, i32 drawnCardID)
{
   // Drops the oldest entries so the history never exceeds GIN_RUMMY_HISTORY_MAX.
   while (history.count >= GIN_RUMMY_HISTORY_MAX)
   {
      history.RemoveAt(0);
   }
   GinRummyHistoryItem item;
   item.playerID = playerID;
   item.type = type;
   item.discardCardID = discardCardID;
   item.drawnCardID = drawnCardID;
   history.Insert(item, history.count);
}

void GinRummy::Say(const Player* player, const char* line, float probability)
{
   // The line is spoken after the dialog delay, and only with the given probability.
   CharacterDialogRandomSay(player, line, static_cast<u32>(delayDialog), probability);
}

// ---- Texts ----

void GinRummy::TextsRefresh()
{
   NonSolitaireFrontendBasedCardGame::TextsRefresh();
   // The deadwood count is shown only to a human sitting at this device.
   if (deadwoodLabel)
   {
      bool shown = false;
      for (i32 i = 0; i < players.count; ++i)
      {
         CardPile* hand = PlayerHandGet(players[i]);
         if (!players[i]->human || !players[i]->local || !hand)
         {
            continue;
         }
         Table<Card*> cards;
         hand->CardsGet(cards);
         // The count is the best deadwood of the whole hand as it stands, eleven cards just after
         // a draw.
         const i32 deadwood = MeldsBestFind(nullptr, cards, nullptr);
         const char* format = textManager.TextGet("DeadwoodDuringPlay");
         char line[128];
         // A translation is a format only when it holds one number and nothing else to fill.
         const char* mark = format ? std::strstr(format, "%d") : nullptr;
         // Examples: "Deadwood: %d" passes and is used as the format; "%s %d" fails because of its
         // %s, and only the number is shown. A "%%" pair counts as a plain percent sign and is
         // allowed.
         bool single = mark && !std::strstr(mark + 2, "%d");
         for (const char* p = format; single && p && *p; ++p)
         {
            if (*p == '%' && p != mark && p[1] != '%' && (p == format || p[-1] != '%'))
            {
               single = false;
            }
         }
         if (single)
         {
            std::snprintf(line, sizeof(line), format, deadwood);
         }
         else
         {
            std::snprintf(line, sizeof(line), "%d", deadwood);
         }
         deadwoodLabel->TextSet(line);
         // The label stays hidden until the deal has given the hand its ten cards.
         shown = hand->cards.count >= CARDS_DEALT;
      }
      deadwoodLabel->VisibleSet(shown);
   }
   // Point matches show the match score on the panel's third line, and game-count matches show the
   // games won instead.
   const bool points = MatchConditionGet() <= GIN_RUMMY_MATCH_1000_POINTS;
   for (i32 i = 0; i < playerPanels.count; ++i)
   {
      PlayerPanelWidget* widget = playerPanels[i]->widget;
      GinRummyPlayer* player = AsGin(PlayerGet(playerPanels[i]->playerID));
      if (!widget || !player)
      {
         continue;
      }
      char line[128];
      const char* label = textManager.TextGet("GameScore");
      // Panels with fewer text lines get only the lines they have.
      if (widget->textLines.count > 1 && widget->textLines[1])
      {
         std::snprintf(line, sizeof(line), "%s %d", label ? label : "", player->gameScore);
         widget->textLines[1]->TextSet(line);
      }
      if (widget->textLines.count > 2 && widget->textLines[2])
      {
         label = textManager.TextGet(points ? "MatchScore" : "GamesWonInMatchShort");
         std::snprintf(line, sizeof(line), "%s %d", label ? label : "",
                       points ? player->minigameScore : player->gamesWonInMatch);
         widget->textLines[2]->TextSet(line);
      }
   }
   CommonPanelTextsClear();
   static const char* const conditions[] = {"300Points", "500Points", "1000Points",
                                            "1Game",     "3Games",    "5Games"};
   char line[160];
   const char* caption = textManager.TextGet("MatchMultipleGames");
   // The common panel's first line names the match condition, looked up with the index from
   // MatchConditionGet.
   const char* condition = textManager.TextGet(conditions[MatchConditionGet()]);
   std::snprintf(line, sizeof(line), "%s: %s", caption ? caption : "", condition ? condition : "");
   CommonPanelTextSet(0, line, 0);
   const Card* upcard = CardGet(initialUpcardCardID);
   // The rank and suit are checked against the table bounds before they are used to index the
   // arrays below.
   if (OklahomaCheck() && upcard && upcard->rank >= RANK_ACE && upcard->rank <= RANK_KING &&
       upcard->suit >= 0 && upcard->suit <= 3)
   {
      static const char* const ranks[] = {"CardRankShortAce",   "CardRankShortTwo",   "CardRankShortThree",
                                          "CardRankShortFour",  "CardRankShortFive",  "CardRankShortSix",
                                          "CardRankShortSeven", "CardRankShortEight", "CardRankShortNine",
                                          "CardRankShortTen",   "CardRankShortJack",  "CardRankShortQueen",
                                          "CardRankShortKing"};
      static const char* const suits[] = {"CardSuitHeartsSymbol", "CardSuitSpadesSymbol",
                                          "CardSuitDiamondsSymbol", "CardSuitClubsSymbol"};
      const char* name = textManager.TextGet("Upcard");
      const char* rank = textManager.TextGet(ranks[upcard->rank - 1]);
      const char* suit = textManager.TextGet(suits[upcard->suit]);
      std::snprintf(line, sizeof(line), "%s: %s%s", name ? name : "", rank ? rank : "", suit ? suit : "");
      CommonPanelTextSet(1, line, 0);
      // An ace upcard leaves nothing to knock with, so the panel says that gin is required instead
      // of showing a limit of 0.
      if (upcard->rank == RANK_ACE)
      {
         const char* gin = textManager.TextGet("GinRequired");
         CommonPanelTextSet(2, gin ? gin : "", 0);
      }
      else
      {
         const char* knock = textManager.TextGet("KnockAt");
         std::snprintf(line, sizeof(line), "%s: %d", knock ? knock : "", KnockLimitGet());
         CommonPanelTextSet(2, line, 0);
      }
   }
}

// ---- A match and its hands ----

void GinRummy::GameNew()
{
   // The card ids restart at zero and the old cards are deleted before the base class builds the
   // new match.
   nextCardID = 0;
   CardsDelete();
   RefreshMark();
   NonSolitaireFrontendBasedCardGame::GameNew();
   HelpLabelsUpdate();
   CardPile* stock = StockGet();
   if (stock)
   {
      // The stock gets a single deck of cards.
      stock->DecksAdd(1);
   }
   // The player who is active after the base set-up deals the first hand.
   DealerSet(PlayerActiveGet());
   for (i32 i = 0; i < players.count; ++i)
   {
      // Each counter is cleared, since a new match starts every score from zero.
      if (GinRummyPlayer* player = AsGin(players[i]))
      {
         player->knocker = false;
         player->CountersClear();
      }
   }
   // The cards are made anew with fresh ids: an older match's draws and discards name other cards.
   history.Clear();
   // gameIndex counts the games of the match that have already finished; SubgameNew raises it when
   // a game is over.
   gameIndex = 0;
   SubgameNew();
   TextsRefresh();
}

void GinRummy::SubgameNew()
{
   // Last hand's lay-offs are plain cards again.
   for (i32 c = 0; c < cards.count; ++c)
   {
      // Clears the lay-off tint that LayoffsOnMeldLay put on the cards.
      cards[c]->marked = false;
      cards[c]->ColorUpdate();
   }
   NonSolitaireFrontendBasedCardGame::SubgameNew();
   nonDealerPassed = false;
   nonDealerFirstTurnEnded = false;
   dealerFirstTurnEnded = false;
   cardTaken = false;
   cardDiscarded = false;
   knocking = false;
   takenUpcardCardID = -1;
   initialUpcardCardID = -1;
   const Player* dealer = DealerGet();
   // The player after the dealer is the non-dealer, who receives the first card and the first
   // offer of the upcard.
   if (dealer && players.count > 1)
   {
      const Player* next = PlayerNextGet(dealer);
      if (next)
      {
         playerActiveID = next->id;
      }
   }
   PlayerPanelFramesRefresh();
   bool gameEnded = false;
   for (i32 i = 0; i < players.count; ++i)
   {
      GinRummyPlayer* player = AsGin(players[i]);
      for (i32 m = 0; m < GIN_RUMMY_MELD_PILES; ++m)
      {
         // Every meld pile is hidden; MeldsLayDown and MeldPilesLayout show them again at the end
         // of the hand.
         if (CardPile* meld = MeldPileGet(players[i], m))
         {
            meld->VisibleSet(false);
            meld->HelpLabelsEnabledSet(false);
         }
      }
      if (!player)
      {
         continue;
      }
      player->knocker = false;
      player->layOffPoints = 0;
      player->deadwood = 0;
      player->deadwoodScore = 0;
      player->handScore = 0;
      player->undercutOrGinBonus = 0;
      // A gameScore of GAME_POINTS or more is still there from the hand that ended the game,
      // because HandScore leaves it in place for the results; this next hand is where the game
      // counters reset.
      gameEnded = gameEnded || player->gameScore > GAME_POINTS - 1;
   }
   if (gameEnded)
   {
      // The count stops at INT_MAX rather than overflowing.
      gameIndex = gameIndex < INT_MAX ? gameIndex + 1 : gameIndex;
      for (i32 i = 0; i < players.count; ++i)
      {
         if (GinRummyPlayer* player = AsGin(players[i]))
         {
            player->handsWonInGame = 0;
            player->undercutOrGinBonus = 0;
            player->gameScore = 0;
            player->gameBonus = 0;
         }
      }
   }
   CardPile* stock = StockGet();
   CardPile* discard = DiscardPileGet();
   if (stock && discard)
   {
      CardsGatherShuffled(stock);
      ActionAnimationsWaitPost();
      HandsSort();
      // Ten rounds, each giving one card to every player in the hand, beginning with the
      // non-dealer; with two players that comes to twenty cards.
      for (i32 round = 0; round < CARDS_DEALT; ++round)
      {
         const Player* player = PlayerActiveGet();
         for (i32 seat = 0; seat < players.count && player; ++seat)
         {
            CardPile* hand = PlayerHandGet(player);
            if (hand && player->minigameIn)
            {
               // A negative deal delay is treated as none.
               CardPileTopCardMoveQueue(hand, stock, static_cast<u32>(delayCardDeal > 0 ? delayCardDeal : 0),
                                        false);
            }
            player = PlayerNextGet(player);
         }
      }
      // The next card of the stock starts the discard pile face up, and Refresh records it as the
      // hand's first upcard.
      CardPileTopCardMoveQueue(discard, stock, static_cast<u32>(delayCardDeal > 0 ? delayCardDeal : 0), true);
      HumanHandsFaceUpQueue();
      ActionTurnBeginPost();
      // A second sort is queued after the deal, so the hands are sorted once their cards have
      // arrived.
      HandsSortQueue();
   }
   else
   {
      WarningPrintf("GinRummy::SubgameNew -- the constants lack the Draw or the Discard pile\n");
   }
   WinnerIconsRefresh();
   ButtonsUpdate();
}

void GinRummy::TurnBegin()
{
   NonSolitaireFrontendBasedCardGame::TurnBegin();
   // Each turn begins with no card taken, no discard made and no knock, and ButtonsUpdate then
   // shows Pass only while the offer is open.
   cardTaken = false;
   cardDiscarded = false;
   knocking = false;
   takenUpcardCardID = -1;
   ButtonsUpdate();
}

bool GinRummy::Load(JSONValue* document)
{
   if (!NonSolitaireFrontendBasedCardGame::Load(document))
   {
      return false;
   }
   // A loaded table gets its meld rows laid out, and its moves finished, so the cards appear in
   // their final places at once.
   MeldPilesLayout();
   CardAnimationsFinish();
   ButtonsUpdate();
   return true;
}

// ---- Moves ----

bool GinRummy::CardChooseOnClickCheck(Card* card)
{
   if (!card || !HumanMayActCheck())
   {
      return false;
   }
   const CardPile* stock = StockGet();
   const CardPile* discard = DiscardPileGet();
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   // Only the top card of the stock, the top card of the discard pile or a card in the active hand
   // may be clicked.
   return (stock && card == stock->CardTopGet()) || (discard && card == discard->CardTopGet()) ||
          (hand && card->pile == hand);
}

void GinRummy::CardChoose(Card* card)
{
   CardPile* hand = PlayerHandGet(PlayerActiveGet());
   CardPile* stock = StockGet();
   CardPile* discard = DiscardPileGet();
   if (!card || !hand || !stock || !discard || gameResult != MINIGAME_RESULT_RUNNING || subgameOver ||
       cardDiscarded)
   {
      return;
   }
   // A click has two meanings: before the draw it takes a top card to the end of the hand; after
   // the draw it discards a card from the hand.
   if (!cardTaken)
   {
      const bool fromDiscard = card == discard->CardTopGet();
      const bool fromStock = card == stock->CardTopGet();
      // During the offer only the upcard may be taken; the stock waits for an ordinary turn.
      if (fromDiscard || (fromStock && !UpcardOfferCheck()))
      {
         // The insert goes through CardInsertDoneNotify, which sets cardTaken and records the
         // draw, so the next click is read as a discard.
         CardInsertAndNotify(hand, hand->cards.count, card);
      }
      // A click on a card in the hand before the draw does nothing.
      return;
   }
   if (card->pile != hand)
   {
      return;
   }
   // While knocking, only a discard that leaves deadwood within the limit is played; any other
   // shows the explanation.
   if (knocking && !DiscardKnockCheck(card))
   {
      KnockRefusedShow();
      return;
   }
   // The add goes through CardAddDoneNotify, which sets cardDiscarded; Refresh then ends the turn.
   CardAddAndNotify(discard, card);
}

bool GinRummy::CardPickUpCheck(Card* card)
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   return card && hand && card->pile == hand;
}

bool GinRummy::CardDropCheck(CardPile* pile, Card* card)
{
   if (!pile || pile != DiscardPileGet() || !CardPickUpCheck(card) || !cardTaken || cardDiscarded)
   {
      return false;
   }
   // Dragging to the discard pile follows the same rules as clicking: one discard after the draw,
   // and within the knock limit while knocking.
   return !knocking || DiscardKnockCheck(card);
}

bool GinRummy::CardInsertCheck(CardPile* pile, i32 index, Card* card)
{
   (void)index;
   (void)card;
   // A card may be dropped into the active hand only before a card has been taken, which limits
   // every turn to one draw.
   return pile && pile == PlayerHandGet(PlayerActiveGet()) && !cardTaken;
}

void GinRummy::CardInsertDoneNotify(CardPile* pile, i32 index, CardPile* oldPile, Card* card)
{
   (void)index;
   Player* active = PlayerActiveGet();
   CardPile* stock = StockGet();
   CardPile* discard = DiscardPileGet();
   // Only a move from the stock or the discard pile into the active hand counts as the turn's
   // draw; other moves are ignored here.
   if (!pile || !card || !active || pile != PlayerHandGet(active) || (oldPile != stock && oldPile != discard))
   {
      return;
   }
   cardTaken = true;
   if (oldPile == discard)
   {
      // The taken upcard's id is passed to DiscardBestFind when the computer chooses its discard.
      takenUpcardCardID = card->id;
      HistoryAdd(active->id, GIN_RUMMY_HISTORY_ITEM_DISCARD_TAKE, -1, card->id);
   }
   else
   {
      const Card* top = discard ? discard->CardTopGet() : nullptr;
      // For a stock draw the history keeps the discard top that was passed over; AIDiscardsFilter
      // reads that as the player letting its rank go.
      HistoryAdd(active->id, GIN_RUMMY_HISTORY_ITEM_STOCK_DRAW, top ? top->id : -1, card->id);
   }
   // A drawn card is face up only for a local human, so the computer's cards stay hidden.
   CardFaceUpSet(card, active->local && active->human, true);
   RefreshMark();
   ButtonsUpdate();
}

void GinRummy::CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card)
{
   Player* active = PlayerActiveGet();
   if (!pile || !card || !active || pile != DiscardPileGet() || oldPile != PlayerHandGet(active))
   {
      return;
   }
   cardDiscarded = true;
   // The knocking discard is laid face down, and any other discard face up.
   CardFaceUpSet(card, !knocking, true);
   HistoryAdd(active->id, GIN_RUMMY_HISTORY_ITEM_DISCARD, card->id, -1);
   RefreshMark();
   ButtonsUpdate();
}

void GinRummy::CardDropRefusedNotify(CardPile* pile, CardPile* oldPile, Card* card)
{
   // Shows the explanation when a drag onto the discard pile was refused during a knock.
   if (knocking && pile && pile == DiscardPileGet() && oldPile &&
       oldPile == PlayerHandGet(PlayerActiveGet()) && card)
   {
      KnockRefusedShow();
   }
}

void GinRummy::KnockRefusedShow()
{
   const Player* active = PlayerActiveGet();
   // Only a local human gets the explanation; for anyone else nothing is shown.
   if (!active || !active->local || !active->human)
   {
      return;
   }
   MessageBoxPopup* box = MessageBoxPopup::Show("TooMuchDeadwoodForDiscardExplanation", "MessageBoxOK");
   if (box)
   {
      box->onOK = &GinRummy::OnKnockRefusedOK;
      box->onOKUserData = this;
   }
}

void GinRummy::OnKnockRefusedOK(MessageBoxPopup* popup, PressButtonWidget* button, void* game)
{
   (void)popup;
   (void)button;
   GinRummy* self = static_cast<GinRummy*>(game);
   if (self)
   {
      // Pressing OK withdraws the knock, so the player goes on to discard as an ordinary turn.
      self->knocking = false;
      self->ButtonsUpdate();
   }
}

bool GinRummy::CommandExecute(const Command& command)
{
   switch (command.type)
   {
   case COMMAND_PASS:
   {
      Player* active = PlayerActiveGet();
      const CardPile* discard = DiscardPileGet();
      if (!active || !UpcardOfferCheck())
      {
         // A pass outside the offer is ignored, but the command still counts as handled.
         return true;
      }
      const Card* top = discard ? discard->CardTopGet() : nullptr;
      HistoryAdd(active->id, GIN_RUMMY_HISTORY_ITEM_PASS, top ? top->id : -1, -1);
      // Only the non-dealer's pass gives the dealer the offer; once the dealer passes too, the
      // offer ends and the non-dealer next draws from the stock.
      if (active != DealerGet())
      {
         nonDealerPassed = true;
      }
      FirstTurnEndMark();
      ActionPlayerAdvancePost();
      ButtonsUpdate();
      return true;
   }
   case COMMAND_CONTINUE:
      HandReviewEnd();
      return true;
   case COMMAND_KNOCK:
      // The knock sets the knocking flag; the discard that follows must leave deadwood within the
      // limit.
      if (KnockAllowedCheck())
      {
         EffectSoundPlay(knockSound);
         knocking = true;
         ButtonsUpdate();
      }
      return true;
   case COMMAND_CARD_DROP:
   {
      // Checked again when it runs: the table may have changed since the drag.
      Card* card = nullptr;
      CardPile* pile = nullptr;
      if (!CardDropCommandTargetsGet(command, "GinRummy::CommandExecute", &card, &pile) ||
          !CardDropCheck(pile, card))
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

void GinRummy::AITurnTake()
{
   CardPile* hand = PlayerHandGet(PlayerActiveGet());
   CardPile* stock = StockGet();
   CardPile* discard = DiscardPileGet();
   // The computer does nothing after its discard or once the hand is over.
   if (!hand || !stock || !discard || cardDiscarded || gameResult != MINIGAME_RESULT_RUNNING || subgameOver)
   {
      return;
   }
   const u32 delay = static_cast<u32>(delayAIAction > 0 ? delayAIAction : 0);
   // After its draw, the computer's whole turn is the choice of a discard, together with a knock
   // if one is allowed.
   if (cardTaken)
   {
      AIDiscardChoose();
      return;
   }
   const bool take = AIDiscardTakeCheck();
   // During the offer the choice is between the upcard and a pass; the stock is not open yet.
   if (UpcardOfferCheck())
   {
      if (take)
      {
         CardChooseCommandQueue(discard->CardTopGet(), delay);
      }
      else
      {
         CommandPassPost(delay);
      }
      return;
   }
   if (take)
   {
      CardChooseCommandQueue(discard->CardTopGet(), delay);
   }
   else if (stock->CardTopGet())
   {
      CardChooseCommandQueue(stock->CardTopGet(), delay);
   }
}

bool GinRummy::AIDiscardTakeCheck()
{
   const CardPile* discard = DiscardPileGet();
   Card* top = discard ? discard->CardTopGet() : nullptr;
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!top || !hand)
   {
      return false;
   }
   Table<Card*> cards;
   hand->CardsGet(cards);
   // Difficulty 0, 1 and 2 are the three levels; level 1 differs only in how it discards, in
   // AIDiscardChoose.
   const i32 difficulty = DifficultyGet();
   // Easy grabs neighbours of its cards three times in four, meld or not.
   if (difficulty == 0 && RandomFloatGet() < 0.75f)
   {
      for (i32 i = 0; i < cards.count; ++i)
      {
         const Card* card = cards[i];
         // A neighbour is a card of the same rank, or of the same suit within two ranks: with a 7
         // of hearts on top, a 5 of hearts in hand is a neighbour.
         const i32 gap = card->rank > top->rank ? card->rank - top->rank : top->rank - card->rank;
         if (card->rank == top->rank || (card->suit == top->suit && gap <= 2))
         {
            return true;
         }
      }
   }
   // Adds the upcard to the hand to score the eleven-card hand that taking it would give.
   cards.Insert(top, cards.count);
   MeldCandidateList melds;
   Card* best = nullptr;
   i32 deadwood = -1;
   DiscardBestFind(&melds, &best, &deadwood, cards, cards, -1);
   bool take = false;
   // The hardest level also takes the upcard when keeping it leaves a discard that allows a knock
   // at once.
   if (difficulty == 2 && best && best != top && deadwood >= 0 && deadwood <= KnockLimitGet())
   {
      take = true;
   }
   else
   {
      // Otherwise the upcard is taken only when it is part of one of the melds of the best split.
      take = MeldsCardContainCheck(melds, top);
   }
   // The candidate melds are freed before the return.
   MeldsClear(melds);
   return take;
}

void GinRummy::AIDiscardChoose()
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!hand)
   {
      return;
   }
   Table<Card*> cards;
   hand->CardsGet(cards);
   Card* best = nullptr;
   i32 deadwood = -1;
   // Finds the discard that leaves the least deadwood, and the deadwood that it leaves.
   DiscardBestFind(nullptr, &best, &deadwood, cards, cards, takenUpcardCardID);
   const i32 limit = KnockLimitGet();
   // The middle level, when it cannot knock, avoids feeding the opponent, but only if some card
   // passes the filter.
   if (DifficultyGet() == 1 && (!best || deadwood > limit))
   {
      Table<Card*> eligible = cards;
      AIDiscardsFilter(eligible);
      Card* filtered = nullptr;
      i32 filteredDeadwood = -1;
      // The full hand is still scored as a whole; the filter only narrows which cards may be
      // discarded.
      DiscardBestFind(nullptr, &filtered, &filteredDeadwood, cards, eligible, takenUpcardCardID);
      if (filtered)
      {
         best = filtered;
         deadwood = filteredDeadwood;
      }
   }
   if (!best)
   {
      return;
   }
   const u32 delay = static_cast<u32>(delayAIAction > 0 ? delayAIAction : 0);
   // The knock is posted ahead of the discard whenever the discard leaves deadwood within the
   // limit.
   if (!knocking && deadwood >= 0 && deadwood <= limit)
   {
      CommandKnockPost(delay);
   }
   CardChooseCommandQueue(best, delay);
}

void GinRummy::AIDiscardsFilter(Table<Card*>& cards)
{
   const Player* active = PlayerActiveGet();
   const Player* opponent = nullptr;
   // The opponent is the first player who is not active.
   for (i32 i = 0; i < players.count && !opponent; ++i)
   {
      opponent = players[i] != active ? players[i] : nullptr;
   }
   if (!opponent)
   {
      return;
   }
   // A rank the opponent took from the discard pile, and has not let go of since, is one he
   // collects: keep it away from him.
   for (i32 c = cards.count - 1; c >= 0; --c)
   {
      bool collected = false;
      for (i32 h = 0; h < history.count; ++h)
      {
         const GinRummyHistoryItem& item = history[h];
         if (item.playerID != opponent->id)
         {
            continue;
         }
         if (item.type == GIN_RUMMY_HISTORY_ITEM_DISCARD_TAKE)
         {
            const Card* taken = CardGet(item.drawnCardID);
            collected = collected || (taken && taken->rank == cards[c]->rank);
         }
         else if (item.type == GIN_RUMMY_HISTORY_ITEM_DISCARD ||
                  item.type == GIN_RUMMY_HISTORY_ITEM_STOCK_DRAW)
         {
            const Card* left = CardGet(item.discardCardID);
            collected = collected && !(left && left->rank == cards[c]->rank);
         }
      }
      // The loop runs backwards, so removing a card does not skip the next one.
      if (collected)
      {
         cards.RemoveAt(c);
      }
   }
}

// ---- The end of a turn and of a hand ----

void GinRummy::Refresh()
{
   CardPile* discard = DiscardPileGet();
   // The first card seen on the discard pile after the deal is the hand's upcard, and
   // KnockLimitGet and HandScore read it.
   if (initialUpcardCardID == -1 && discard && discard->CardTopGet())
   {
      initialUpcardCardID = discard->CardTopGet()->id;
   }
   TextsRefresh();
   if (!cardDiscarded)
   {
      // Nothing more happens until this turn's discard.
      return;
   }
   FirstTurnEndMark();
   GinRummyPlayer* active = AsGin(PlayerActiveGet());
   if (!knocking || !active)
   {
      const CardPile* stock = StockGet();
      // With STOCK_LEFT_MIN cards or more left, play passes to the next player.
      if (!stock || stock->cards.count >= STOCK_LEFT_MIN)
      {
         ActionPlayerAdvancePost();
      }
      else
      {
         cardDiscarded = false;
         // With fewer, the hand is drawn: HandScore, with no knock, ends it with no winner.
         HandScore();
      }
      return;
   }
   // The hand is over: keep the turn state from starting it again.
   cardDiscarded = false;
   // The knocker lays down first; the defender then lays down its own melds and lays off onto the
   // knocker's melds, which cuts its deadwood before the score.
   GinRummyPlayer* defender = AsGin(PlayerOtherGet(active));
   MeldsLayDown(active, nullptr);
   if (defender)
   {
      LayoffsApply(active, defender);
   }
   MeldPilesLayout();
   ActionAnimationsWaitPost();
   HandScore();
   ButtonsUpdate();
}

void GinRummy::MeldsLayDown(GinRummyPlayer* player, const Table<CardPile*>* layoffPiles)
{
   CardPile* hand = PlayerHandGet(player);
   if (!player || !hand)
   {
      return;
   }
   Table<Card*> cards;
   hand->CardsGet(cards);
   MeldCandidateList melds;
   // MeldsBestFind splits the hand and returns its deadwood; with layoff piles given, some of the
   // melds it returns go onto those piles.
   const i32 deadwood = MeldsBestFind(&melds, cards, layoffPiles);
   i32 next = 0;
   i32 laidOff = 0;
   for (i32 i = 0; i < melds.count; ++i)
   {
      // A meld that names a layoff pile is laid off there, and its card values are added to
      // layOffPoints.
      if (CardPile* target = melds[i]->layoffPile)
      {
         LayoffsOnMeldLay(target, melds[i]->cards);
         for (i32 c = 0; c < melds[i]->cards.count; ++c)
         {
            laidOff += MeldCardValueGet(melds[i]->cards[c]);
         }
         continue;
      }
      // The player's own melds fill the meld piles in order, from number 0.
      CardPile* meld = MeldPileGet(player, next);
      if (!meld)
      {
         break;
      }
      next++;
      meld->VisibleSet(true);
      for (i32 c = 0; c < melds[i]->cards.count; ++c)
      {
         Card* card = melds[i]->cards[c];
         CardAdd(meld, card);
         CardFaceUpSet(card, true, true);
      }
   }
   MeldsClear(melds);
   // The cards left in the hand, the deadwood, go face up into the next free meld pile.
   CardPile* rest = MeldPileGet(player, next);
   if (rest && hand->cards.count > 0)
   {
      rest->VisibleSet(true);
      while (hand->cards.count > 0)
      {
         Card* card = hand->cards[hand->cards.count - 1];
         CardAdd(rest, card);
         CardFaceUpSet(card, true, true);
      }
   }
   // A negative deadwood is recorded as 0.
   player->deadwood = deadwood < 0 ? 0 : deadwood;
   player->layOffPoints = laidOff;
}

void GinRummy::LayoffsOnMeldLay(CardPile* meld, const Table<Card*>& cards)
{
   // Starts above the king, so that the lowest rank of the meld's cards replaces it.
   i32 low = RANK_KING + 1;
   for (i32 c = 0; c < meld->cards.count; ++c)
   {
      low = meld->cards[c]->rank < low ? meld->cards[c]->rank : low;
   }
   // A run's lower cards come first, each one further down: each goes under the one before.
   for (i32 c = 0; c < cards.count; ++c)
   {
      Card* card = cards[c];
      CardInsert(meld, card->rank < low ? 0 : meld->cards.count, card);
      // Tinted, so the player tells the lay-offs from the knocker's own cards.
      card->marked = true;
      card->ColorUpdate();
      CardFaceUpSet(card, true, true);
   }
}

void GinRummy::LayoffsApply(GinRummyPlayer* knocker, GinRummyPlayer* defender)
{
   // Every non-empty meld pile of the knocker is passed as a target for lay-offs.
   Table<CardPile*> piles;
   for (i32 m = 0; m < GIN_RUMMY_MELD_PILES; ++m)
   {
      CardPile* meld = MeldPileGet(knocker, m);
      if (meld && meld->cards.count > 0)
      {
         piles.Insert(meld, piles.count);
      }
   }
   MeldsLayDown(defender, &piles);
}

void GinRummy::MeldPilesLayout()
{
   if (!constants)
   {
      return;
   }
   const JSONValue* starts = constants->ItemGet("PlayerMeldPileStartingPositions");
   // Nothing is laid out unless the constants give a starting position for each player.
   if (starts->TypeGet() != JSONValue::TYPE_ARRAY || starts->CountGet() < players.count)
   {
      return;
   }
   const Point2F offset = constants->ItemGet("MeldPileOffset")->Point2FValueGet();
   const Point2F cardOffset = constants->ItemGet("MeldPileCardOffset")->Point2FValueGet();
   const float lastMax = constants->ItemGet("MeldRowLastCardXMax")->FloatValueGet();
   for (i32 i = 0; i < players.count; ++i)
   {
      Point2F at = starts->ElementGet(i)->Point2FValueGet();
      i32 piles = 0;
      i32 cards = 0;
      for (i32 m = 0; m < GIN_RUMMY_MELD_PILES; ++m)
      {
         const CardPile* meld = MeldPileGet(players[i], m);
         piles += meld && meld->cards.count > 0 ? 1 : 0;
         cards += meld ? meld->cards.count : 0;
      }
      // Many lay-offs on the knocker's melds would run his row off the table: its cards close up
      // just enough to keep the last one on it.
      Point2F step = cardOffset;
      // x of the row's last card. For example, with at.x 100, offset.x 20, 3 piles, 12 cards, card
      // step 30 and a limit of 400, it comes to 470, so the step shrinks to (400 - 100 - 40) / 11,
      // about 23.6.
      const float last =
          at.x + offset.x * static_cast<float>(piles - 1) + cardOffset.x * static_cast<float>(cards - 1);
      if (lastMax > 0.0f && cards > 1 && last > lastMax)
      {
         step.x = (lastMax - at.x - offset.x * static_cast<float>(piles - 1)) / static_cast<float>(cards - 1);
         // The step never goes below zero, which would reverse the row.
         step.x = step.x > 0.0f ? step.x : 0.0f;
      }
      for (i32 m = 0; m < GIN_RUMMY_MELD_PILES; ++m)
      {
         CardPile* meld = MeldPileGet(players[i], m);
         if (!meld)
         {
            continue;
         }
         // Only the piles that hold cards show; the deal hides them all.
         meld->VisibleSet(meld->cards.count > 0);
         meld->PositionSet(at);
         meld->cardPositionOffset = step;
         meld->CardsPositionUpdate(false);
         const float count = static_cast<float>(meld->cards.count);
         // Each pile starts after the previous one, moved by the pile offset plus the width of its
         // cards.
         at.x += offset.x + step.x * count;
         at.y += offset.y + step.y * count;
      }
   }
}

void GinRummy::HandScore()
{
   GinRummyPlayer* knocker = AsGin(PlayerActiveGet());
   GinRummyPlayer* defender = knocker ? AsGin(PlayerOtherGet(knocker)) : nullptr;
   const u32 overDelay = static_cast<u32>(delayGameOver > 0 ? delayGameOver : 0);
   auto subgameEnd = [&]()
   {
      ActionAnimationsWaitPost();
      ActionDelayPost(overDelay, true);
      ActionSubgameOverPost();
      WinnerIconsRefresh();
   };
   // A drawn hand, with no knock, pays nobody and shows no winner.
   if (!knocking || !knocker || !defender)
   {
      for (i32 i = 0; i < players.count; ++i)
      {
         players[i]->iconWinnerVisible = false;
      }
      subgameEnd();
      return;
   }
   knocker->knocker = true;
   defender->knocker = false;
   GinRummyPlayer* winner = knocker;
   GinRummyPlayer* loser = defender;
   // Gin pays the knocker 25 plus the defender's deadwood.
   if (knocker->deadwood == 0)
   {
      knocker->handScore += GIN_BONUS;
      knocker->undercutOrGinBonus = GIN_BONUS;
   }
   else if (knocker->deadwood >= defender->deadwood)
   {
      winner = defender;
      loser = knocker;
      defender->handScore += GIN_BONUS;
      defender->undercutOrGinBonus = GIN_BONUS;
   }
   winner->handsWonInGame++;
   // The winner is paid the loser's deadwood minus its own; a knocker with 4 against 20 scores 16.
   winner->deadwoodScore = loser->deadwood - winner->deadwood;
   winner->handScore += winner->deadwoodScore;
   const Card* upcard = CardGet(initialUpcardCardID);
   // In Oklahoma a spade upcard doubles the hand's score.
   if (OklahomaCheck() && upcard && upcard->suit == SUIT_SPADES)
   {
      winner->handScore *= 2;
   }
   winner->gameScore += winner->handScore;
   for (i32 i = 0; i < players.count; ++i)
   {
      players[i]->iconWinnerVisible = players[i] == winner;
   }
   // Below 100 the game goes on to another hand, after the review when a human is seated.
   if (winner->gameScore < GAME_POINTS)
   {
      if (!HandReviewHold(GIN_RUMMY_REVIEW_SUBGAME_OVER))
      {
         subgameEnd();
      }
      return;
   }
   winner->gamesWonInMatch++;
   // The game bonus of 100 is added before the shutout doubling: 110 points over four hands with a
   // scoreless loser gives 210, doubled to 420, plus a line bonus of 100, for 520.
   winner->gameScore += GAME_POINTS;
   winner->gameBonus = GAME_POINTS;
   if (loser->handsWonInGame == 0)
   {
      winner->gameScore *= 2;
   }
   winner->gameScore += LINE_BONUS * winner->handsWonInGame;
   winner->gameBonus += LINE_BONUS * winner->handsWonInGame;
   loser->gameScore += LINE_BONUS * loser->handsWonInGame;
   loser->gameBonus = LINE_BONUS * loser->handsWonInGame;
   // The match score gains the difference between the two game totals.
   winner->MinigameScoreAdd(winner->gameScore - loser->gameScore);
   bool matchOver = false;
   switch (MatchConditionGet())
   {
   case GIN_RUMMY_MATCH_300_POINTS:
      matchOver = winner->minigameScore >= 300;
      break;
   case GIN_RUMMY_MATCH_500_POINTS:
      matchOver = winner->minigameScore >= 500;
      break;
   case GIN_RUMMY_MATCH_1000_POINTS:
      matchOver = winner->minigameScore >= 1000;
      break;
   case GIN_RUMMY_MATCH_1_GAME:
      // gameIndex still counts the earlier games, so gameIndex + 1 is the number played, this one
      // included; for "3Games" the match ends when the third game ends, whoever won it.
      matchOver = gameIndex + 1 >= 1;
      break;
   case GIN_RUMMY_MATCH_3_GAMES:
      matchOver = gameIndex + 1 >= 3;
      break;
   default:
      matchOver = gameIndex + 1 >= 5;
      break;
   }
   if (!matchOver)
   {
      Say(winner, "CARD_SHARED_I_WIN_HAND", 0.5f);
      if (!HandReviewHold(GIN_RUMMY_REVIEW_SUBGAME_OVER))
      {
         subgameEnd();
      }
      return;
   }
   winner->minigameWinner = true;
   loser->minigameWinner = false;
   const double mine = winner->minigameScore;
   const double theirs = loser->minigameScore;
   if (mine <= 1.1 * theirs)
   {
      Say(winner, "GENERIC_I_WIN_HAND_SMALL", 0.5f);
   }
   if (mine < 2.0 * theirs)
   {
      Say(winner, "CARD_SHARED_I_WIN_HAND", 0.5f);
   }
   else
   {
      Say(winner, "GENERIC_I_WIN_HAND_BIG", 0.5f);
   }
   // The review ends in a win or a loss, depending on whether the winner is a local human.
   if (HandReviewHold(winner->local && winner->human ? GIN_RUMMY_REVIEW_GAME_WIN
                                                     : GIN_RUMMY_REVIEW_GAME_LOSE))
   {
      return;
   }
   // With no review, the game's end is posted straight away, after the animations and the
   // game-over delay.
   ActionAnimationsWaitPost();
   ActionDelayPost(overDelay, true);
   if (winner->local && winner->human)
   {
      ActionGameWinPost();
   }
   else
   {
      ActionGameLosePost();
   }
   WinnerIconsRefresh();
}

void GinRummy::NextDealerSet()
{
   bool knocked = false;
   for (i32 i = 0; i < players.count; ++i)
   {
      const GinRummyPlayer* player = AsGin(players[i]);
      knocked = knocked || (player && player->knocker);
   }
   // After a drawn hand the dealer does not change.
   if (!knocked)
   {
      return;
   }
   const GinRummyPlayer* best = nullptr;
   for (i32 i = 0; i < players.count; ++i)
   {
      const GinRummyPlayer* player = AsGin(players[i]);
      // The highest handScore, the winner of the hand, deals next; on a tie the earlier player
      // keeps it.
      if (player && (!best || player->handScore > best->handScore))
      {
         best = player;
      }
   }
   if (best)
   {
      DealerSet(best);
   }
}

void GinRummy::ResultsShow()
{
   GinRummyResultsPopup& popup = GinRummyResultsPopup::instance;
   // An open results box is not opened a second time.
   if (PopupManager::IndexGet(&popup) >= 0)
   {
      return;
   }
   popup.game = this;
   PopupManager::Open(&popup);
   // Set after the open: a closed box forgets its answers.
   popup.onOK = &GinRummyResultsPopup::OnOK;
   popup.onOKUserData = this;
}

void GinRummy::ResultsHide()
{
   // Closes the results box only when it is open.
   if (PopupManager::IndexGet(&GinRummyResultsPopup::instance) >= 0)
   {
      PopupManager::Close(&GinRummyResultsPopup::instance);
   }
}
} // namespace Corvale
