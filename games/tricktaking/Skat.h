// Skat's saved records and its answers to the trick base: three players, ten tricks, the phase of
// the hand, the contract and its announcement, and the cards of the skat. Its rules come later;
// until then the menus keep its placeholder.
#pragma once

#include "cardgame/tricktaking/TrickTakingGame.h"
#include "cardgame/tricktaking/TrickTakingGamePlayer.h"
#include "core/Table.h"

namespace Corvale
{
enum SkatAnnouncementType : i32
{
   SKAT_ANNOUNCEMENT_UNDECLARED = -1,
   SKAT_ANNOUNCEMENT_NONE = 0,
   SKAT_ANNOUNCEMENT_SCHNEIDER = 1,
   SKAT_ANNOUNCEMENT_SCHWARZ = 2,
   SKAT_ANNOUNCEMENT_OPEN = 3
};

enum SkatContractType : i32
{
   SKAT_CONTRACT_UNDECLARED = -1,
   SKAT_CONTRACT_HEARTS = 0,
   SKAT_CONTRACT_SPADES = 1,
   SKAT_CONTRACT_DIAMONDS = 2,
   SKAT_CONTRACT_CLUBS = 3,
   SKAT_CONTRACT_GRAND = 4,
   SKAT_CONTRACT_NULL = 5
};

enum SkatState : i32
{
   SKAT_STATE_HAND_START = 0,
   SKAT_STATE_DEALING = 1,
   SKAT_STATE_BIDDING = 2,
   SKAT_STATE_SKAT_DECISION = 3,
   SKAT_STATE_DISCARDING = 4,
   SKAT_STATE_DECLARING = 5,
   SKAT_STATE_PLAYING = 6
};

class SkatPlayer : public TrickTakingGamePlayer
{
 public:
   void Clear() override;
   const char* ReflectionTypeNameGet() const override { return "Corvale::SkatPlayer"; }

   static void ReflectionRegister();

   // -1 not acted this round, -2 passed, else the amount bid or held.
   i32 bid = -1;
   bool resigned = false;
};

class Skat : public TrickTakingGame
{
 public:
   static void ReflectionRegister();
   static Skat instance;

   i32 GameNumberGet() override { return 31; }
   const char* GameNameGet() override { return "Skat"; }
   const char* LayerNameGet() override { return "NonSolitaireFrontendBasedCardGame"; }
   const char* ReflectionTypeNameGet() override { return "Corvale::Skat"; }
   Player* PlayerCreate() override;
   i32 PlayersMinimumGet() override { return 3; }
   i32 PlayersMaximumGet() override { return 3; }
   i32 TricksPerHandGet() override { return 10; }
   const char* TrickReviewLayerNameGet() override { return "TrickReviewPrevious3Players"; }
   const char* TrickReviewHandLayerNameGet() override { return "TrickReviewHand3Players"; }
   // The card points decide the hand.
   bool TrickPointsShownCheck() override { return true; }

   void Init() override;
   void Deinit() override;

   // Saved.
   i32 handIndex = 0;
   SkatAnnouncementType announcementType = SKAT_ANNOUNCEMENT_UNDECLARED;
   SkatContractType contractType = SKAT_CONTRACT_UNDECLARED;
   SkatContractType handSortContractType = SKAT_CONTRACT_DIAMONDS;
   SkatState state = SKAT_STATE_HAND_START;
   bool declarerPickedUpSkat = false;
   i32 matadorCount = 0;
   bool resignAvailableWhileDeclaring = false;
   // The two cards dealt to the skat, and the two in it when the contract was declared.
   Table<i32> initialSkatCardIDs;
   Table<i32> finalSkatCardIDs;
};
} // namespace Corvale
