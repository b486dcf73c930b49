// Gin Rummy for two, with Oklahoma Gin: the upcard offer, draws and discards, the knock, the
// lay-down with lay-offs, and the hand, game and match scores.
#pragma once

#include "cardgame/GinRummyHistoryItem.h"
#include "cardgame/NonSolitaireFrontendBasedCardGame.h"
#include "cardgame/Player.h"
#include "core/Table.h"

namespace Corvale
{
class Card;
class CardPile;
class LabelWidget;
class Sound;

constexpr i32 GIN_RUMMY_HISTORY_MAX = 100;
constexpr i32 GIN_RUMMY_MELD_PILES = 6;

enum GinRummyMatchCondition : i32
{
   GIN_RUMMY_MATCH_300_POINTS = 0,
   GIN_RUMMY_MATCH_500_POINTS,
   GIN_RUMMY_MATCH_1000_POINTS,
   GIN_RUMMY_MATCH_1_GAME,
   GIN_RUMMY_MATCH_3_GAMES,
   GIN_RUMMY_MATCH_5_GAMES
};

// How a hand held for the player's reading ends once he goes on.
enum GinRummyReviewEnd : i32
{
   GIN_RUMMY_REVIEW_NONE = 0,
   GIN_RUMMY_REVIEW_SUBGAME_OVER,
   GIN_RUMMY_REVIEW_GAME_WIN,
   GIN_RUMMY_REVIEW_GAME_LOSE
};

class GinRummyPlayer : public Player
{
 public:
   void Clear() override;
   const char* ReflectionTypeNameGet() const override { return "Corvale::GinRummyPlayer"; }
   static void ReflectionRegister();
   void CountersClear();

   bool knocker = false;
   i32 layOffPoints = 0;
   i32 deadwood = 0;
   i32 deadwoodScore = 0;
   i32 handScore = 0;
   i32 undercutOrGinBonus = 0;
   i32 handsWonInGame = 0;
   i32 gameScore = 0;
   // Not saved: the results show it for the hand that ends a game.
   i32 gameBonus = 0;
   i32 gamesWonInMatch = 0;
};

class GinRummy : public NonSolitaireFrontendBasedCardGame
{
 public:
   static void ReflectionRegister();
   static GinRummy instance;

   i32 GameNumberGet() override { return 12; }
   const char* GameNameGet() override { return "GinRummy"; }
   const char* DisplayNameGet() override;
   const char* LayerNameGet() override { return "GinRummy"; }
   const char* ReflectionTypeNameGet() override { return "Corvale::GinRummy"; }
   i32 PlayersMinimumGet() override { return 2; }
   i32 PlayersMaximumGet() override { return 2; }
   Player* PlayerCreate() override;

   void Init() override;
   void GUIInit(LayerWidget* pushedLayer) override;
   void Deinit() override;
   void TextsRefresh() override;
   void GameNew() override;
   void SubgameNew() override;
   void TurnBegin() override;
   void AITurnTake() override;
   bool Load(JSONValue* document) override;
   bool CommandExecute(const Command& command) override;
   void Refresh() override;
   void ResultsShow() override;
   void ResultsHide() override;
   void ControlsRefresh() override;
   void HandsSort() override;
   void CardChoose(Card* card) override;
   bool CardChooseOnClickCheck(Card* card) override;
   bool CardPickUpCheck(Card* card) override;
   bool CardDropCheck(CardPile* pile, Card* card) override;
   bool CardInsertCheck(CardPile* pile, i32 index, Card* card) override;
   void CardInsertDoneNotify(CardPile* pile, i32 index, CardPile* oldPile, Card* card) override;
   void CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card) override;
   void CardDropRefusedNotify(CardPile* pile, CardPile* oldPile, Card* card) override;

   CardPile* StockGet();
   CardPile* DiscardPileGet();
   CardPile* MeldPileGet(const Player* player, i32 index);
   bool OklahomaCheck();
   i32 MatchConditionGet();
   i32 KnockLimitGet();
   bool UpcardOfferCheck();
   bool KnockAllowedCheck();
   // Whether the active hand without card keeps its least deadwood within the knock limit.
   bool DiscardKnockCheck(const Card* card);
   void FirstTurnEndMark();
   void HistoryAdd(i32 playerID, GinRummyHistoryItemType type, i32 discardCardID, i32 drawnCardID);
   // Lays the player's best melds and his deadwood face up on his Meld piles, and his lay-offs on
   // the given piles.
   void MeldsLayDown(GinRummyPlayer* player, const Table<CardPile*>* layoffPiles);
   void LayoffsApply(GinRummyPlayer* knocker, GinRummyPlayer* defender);
   // Lays the defender's lay-off cards on the knocker's meld they extend, where the table shows
   // what they were laid off on: a run's lower cards under its lowest, the others on top.
   void LayoffsOnMeldLay(CardPile* meld, const Table<Card*>& cards);
   void MeldPilesLayout();
   void HandScore();
   // The hand's winner deals the next hand; a hand without a knock keeps the dealer.
   void NextDealerSet();
   void ButtonsUpdate();
   // Holds the hand's end for the player to read the table, when one is seated; false without one.
   bool HandReviewHold(i32 end);
   // The hand's end that was held, posted once the player goes on.
   void HandReviewEnd();

   // The computer player: whether to take the discard pile's top card, the discard (with a knock
   // first when it brings the hand within the limit), and Medium's removal of the ranks the
   // opponent last took from the discard pile.
   bool AIDiscardTakeCheck();
   void AIDiscardChoose();
   void AIDiscardsFilter(Table<Card*>& cards);

   bool nonDealerPassed = false;
   bool nonDealerFirstTurnEnded = false;
   bool dealerFirstTurnEnded = false;
   bool cardTaken = false;
   bool cardDiscarded = false;
   bool knocking = false;
   // After a knock the table shows the melds and lay-offs until the player goes on (Continue);
   // then the hand ends this way. 0 while nothing waits.
   i32 handReviewEnd = 0;
   i32 takenUpcardCardID = -1;
   i32 gameIndex = 0;
   i32 initialUpcardCardID = -1;
   Table<GinRummyHistoryItem> history;

 protected:
   void Say(const Player* player, const char* line, float probability);
   void KnockRefusedShow();
   static void OnKnockRefusedOK(MessageBoxPopup* popup, PressButtonWidget* button, void* game);

   LabelWidget* deadwoodLabel = nullptr;
   Sound* knockSound = nullptr;
};
} // namespace Corvale
