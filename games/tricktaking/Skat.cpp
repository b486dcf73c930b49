// Skat's rules: the 32-card deal and the skat, the bidding, taking up the skat or playing from the
// hand, the two cards laid away, the contract and its announcement, the legal play and the trick
// winner of suit, Grand and Null games, the matadors, the declarer's score with overbids and
// forfeits, and the end of the game by hands or by points.
#include "games/tricktaking/Skat.h"

#include <algorithm>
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
#include "core/Log.h"
#include "core/TextManager.h"
#include "games/tricktaking/SkatPopups.h"
#include "gui/GUIManager.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/Widget.h"

namespace Corvale
{
// The single game object; the popups' `game` pointers are set to it in `ControlsRefresh`.
Skat Skat::instance;

namespace
{
// Sort types by number: the Skat orders by trump suit from 11 (descending) and 15 (ascending), and
// Null's plain orders by suit with the ace high.
constexpr i32 SORT_SKAT_DESCENDING_FIRST = 11;
constexpr i32 SORT_SKAT_ASCENDING_FIRST = 15;
constexpr i32 SORT_SUIT_DESCENDING_ACE_HIGH = 1;
constexpr i32 SORT_SUIT_ASCENDING_ACE_HIGH = 5;

// Ten cards go to each seat. The same number is also the trick count that marks a Schwarz in
// `HandScoreGet`.
constexpr i32 SKAT_HAND_SIZE = 10;
// The 32 cards hold 30 card points per suit, 120 in all. `HandScoreGet` takes the defenders' share
// as 120 minus the declarer's.
constexpr i32 SKAT_CARD_POINTS = 120;
// The suit Grand gives the four Jacks when asking who follows whom.
constexpr i32 SUIT_JACKS = 4;

// Base values by contract: Hearts, Spades, Diamonds, Clubs, Grand, Null.
const i32 contractBaseValues[] = {10, 11, 9, 12, 24, 23};
// This table is indexed by `contractType`, in the same order as `contractBaseValues`.
const char* const contractTextKeys[] = {"CardSuitHearts", "CardSuitSpades",    "CardSuitDiamonds",
                                        "CardSuitClubs",  "SkatContractGrand", "SkatContractNull"};
// The popups' layers, loaded with the game so that the first bid opens at once.
const char* const popupLayers[] = {"SkatBid", "SkatContract", "SkatResults"};

// This table is indexed by `announcementType`, and only read for values above
// `SKAT_ANNOUNCEMENT_NONE`.
const char* const announcementTextKeys[] = {"", "SkatAnnouncementSchneider", "SkatAnnouncementSchwarz",
                                            "SkatAnnouncementOpen"};

// The suit contracts share their numbers with the card suits: `CardTrumpCheck` compares
// `card->suit` with the contract, and `SuitEffectiveGet` returns the contract as a suit.
bool SuitContractCheck(i32 contract)
{
   return contract >= SKAT_CONTRACT_HEARTS && contract <= SKAT_CONTRACT_CLUBS;
}

// The suit a card follows as: a Jack joins the trump suit, or the Jacks' own group in Grand.
i32 SuitEffectiveGet(const Card* card, i32 contract)
{
   // In Null a Jack keeps its own suit. In a Hearts game, the Jack of Clubs follows as a Heart. In
   // Grand, every Jack falls into `SUIT_JACKS`, a fifth group apart from the four suits.
   if (card->rank != RANK_JACK || contract == SKAT_CONTRACT_NULL)
   {
      return card->suit;
   }
   return SuitContractCheck(contract) ? contract : SUIT_JACKS;
}

// Null's order: Ace, King, Queen, Jack, Ten, 9, 8, 7.
i32 NullRankGet(const Card* card)
{
   // This ranks the Ace above the King, so in Null an Ace beats a King of its suit.
   return card->rank == RANK_ACE ? RANK_ACE_HIGH : card->rank;
}

// The smallest multiple of base that is at least amount.
i32 MultipleAtLeastGet(i32 base, i32 amount)
{
   // A base or amount of zero or less gives the amount, floored at 0. This also keeps the division
   // below from dividing by zero.
   if (base <= 0 || amount <= 0)
   {
      return std::max(amount, 0);
   }
   // For example, base 12 and amount 50 give (50 + 11) / 12 × 12 = 60.
   return (amount + base - 1) / base * base;
}

// In both the open and closed cases, the value when the skat was picked up is the lower of the
// two.
i32 NullValueGet(bool pickedUp, bool open)
{
   if (open)
   {
      return pickedUp ? 46 : 59;
   }
   return pickedUp ? 23 : 35;
}
} // namespace

// This is also the reflection init method. It resets the bid to -1 and clears the forfeit flag,
// after the base player's own reset.
void SkatPlayer::Clear()
{
   TrickTakingGamePlayer::Clear();
   bid = -1;
   resigned = false;
}

void SkatPlayer::ReflectionRegister()
{
   // If the record cannot be created, the type is not registered.
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<SkatPlayer>>("Corvale::SkatPlayer");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TrickTakingGamePlayer).name());
   record->initMethod = &SkatPlayer::Clear;
   record->FieldAdd(&SkatPlayer::bid, "bid");
   record->FieldAdd(&SkatPlayer::resigned, "resigned");
   ReflectionManager::TypeRegister(record);
}

void Skat::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<Skat>>("Corvale::Skat");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TrickTakingGame).name());
   // These fields are saved with the game, so a loaded game resumes mid-hand with its phase,
   // contract and skat intact.
   record->FieldAdd(&Skat::handIndex, "handIndex");
   record->FieldAdd(&Skat::announcementType, "announcementType");
   record->FieldAdd(&Skat::contractType, "contractType");
   record->FieldAdd(&Skat::handSortContractType, "handSortContractType");
   record->FieldAdd(&Skat::state, "state");
   record->FieldAdd(&Skat::declarerPickedUpSkat, "declarerPickedUpSkat");
   record->FieldAdd(&Skat::matadorCount, "matadorCount");
   record->FieldAdd(&Skat::resignAvailableWhileDeclaring, "resignAvailableWhileDeclaring");
   record->FieldAdd(&Skat::initialSkatCardIDs, "initialSkatCardIDs");
   record->FieldAdd(&Skat::finalSkatCardIDs, "finalSkatCardIDs");
   ReflectionManager::TypeRegister(record);
}

Player* Skat::PlayerCreate()
{
   return MemoryNew<SkatPlayer>(HEAP_DEFAULT);
}

void Skat::Init()
{
   // The same resets as `SubgameNew`, so the object is consistent before the base `Init` runs.
   handIndex = 0;
   announcementType = SKAT_ANNOUNCEMENT_UNDECLARED;
   contractType = SKAT_CONTRACT_UNDECLARED;
   handSortContractType = SKAT_CONTRACT_DIAMONDS;
   state = SKAT_STATE_HAND_START;
   declarerPickedUpSkat = false;
   matadorCount = 0;
   resignAvailableWhileDeclaring = false;
   // The skat holds two cards; a loaded game fills the tables.
   initialSkatCardIDs = Table<i32>(allocatorDefault);
   initialSkatCardIDs.Reserve(2);
   finalSkatCardIDs = Table<i32>(allocatorDefault);
   finalSkatCardIDs.Reserve(2);
   // Without a table layer (headless) there is nothing to show the popups over.
   for (const char* layer : popupLayers)
   {
      // Without a table layer, a null name is preloaded, matching the null name undone in
      // `Deinit`.
      GUIManager::Preload(LayerNameGet() ? layer : nullptr);
   }
   // The base `Init` comes first. The discard button is updated while there is no pass button yet,
   // which returns at once, and then the first game is dealt.
   TrickTakingGame::Init();
   DiscardButtonUpdate();
   GameNew();
}

void Skat::Deinit()
{
   // The preloads are undone with the same names chosen in `Init`.
   for (const char* layer : popupLayers)
   {
      GUIManager::UndoPreload(LayerNameGet() ? layer : nullptr);
   }
   PhasePopupsClose();
   ResultsHide();
   // Fresh empty tables release the reserved storage.
   initialSkatCardIDs = Table<i32>();
   finalSkatCardIDs = Table<i32>();
   TrickTakingGame::Deinit();
}

void Skat::GUIInit(LayerWidget* pushedLayer)
{
   // The base makes the discard (pass-cards) button and the previous-trick review button.
   TrickTakingGame::GUIInit(pushedLayer);
   // The pass-cards button only exists after the base `GUIInit`, so its state is set here.
   DiscardButtonUpdate();
}

void Skat::TextsRefresh()
{
   TrickTakingGame::TextsRefresh();
   // The declarer is the first seat with a bid of zero or more. During bidding this may be any
   // bidder, which is why the contract is only shown while playing.
   const SkatPlayer* declarer = DeclarerGet();
   for (i32 i = 0; i < playerPanels.count; ++i)
   {
      PlayerPanelWidget* widget = playerPanels[i]->widget;
      const SkatPlayer* player = SkatPlayerGet(playerPanels[i]->playerID);
      if (!widget || !player)
      {
         continue;
      }
      char line[128] = "";
      const char* text = nullptr;
      if (player->bid == SKAT_BID_PASSED)
      {
         text = textManager.TextGet("Pass");
      }
      else if (player->bid == SKAT_BID_NONE)
      {
         // Up to and through bidding, an unbid seat shows nothing. Later, the only seats without a
         // bid are those `BiddingAdvance` cleared, so they are labelled as the defenders.
         text = state <= SKAT_STATE_BIDDING ? "" : textManager.TextGet("Defenders");
      }
      else if (state != SKAT_STATE_PLAYING || player != declarer || contractType < SKAT_CONTRACT_HEARTS ||
               contractType > SKAT_CONTRACT_NULL)
      {
         // In every other case the second line shows "label: bid", for example during the skat
         // decision or for a declarer whose contract is not yet valid.
         const char* label = textManager.TextGet("BidAmountLabelShort");
         std::snprintf(line, sizeof(line), "%s: %d", label ? label : "", player->bid);
      }
      else
      {
         // Only reached while playing with a contract from Hearts to Null, so the index is in
         // range.
         const char* contract = textManager.TextGet(contractTextKeys[contractType]);
         const char* hand = textManager.TextGet("SkatHand");
         // A declarer who took the skat shows the bid and contract. A hand game adds the Hand
         // text.
         if (declarerPickedUpSkat)
         {
            std::snprintf(line, sizeof(line), "%d %s", player->bid, contract ? contract : "");
         }
         else
         {
            std::snprintf(line, sizeof(line), "%d %s %s", player->bid, contract ? contract : "",
                          hand ? hand : "");
         }
      }
      // A panel with fewer text lines simply skips that line.
      if (widget->textLines.count > 1 && widget->textLines[1])
      {
         widget->textLines[1]->TextSet(text ? text : line);
      }
      const char* announcement = "";
      // The announcement shows only for the declarer during play.
      if (state == SKAT_STATE_PLAYING && player == declarer && announcementType > SKAT_ANNOUNCEMENT_NONE &&
          announcementType <= SKAT_ANNOUNCEMENT_OPEN)
      {
         const char* found = textManager.TextGet(announcementTextKeys[announcementType]);
         announcement = found ? found : "";
      }
      if (widget->textLines.count > 2 && widget->textLines[2])
      {
         widget->textLines[2]->TextSet(announcement);
      }
   }
}

// ---- A game and its hands ----

void Skat::GameNew()
{
   // The card ids restart at zero, so the 32 cards created below get fresh ids for this game.
   handIndex = 0;
   nextCardID = 0;
   TrickTakingGame::GameNew();
   PhasePopupsClose();
   CardPile* draw = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
   // Eight ranks from 7 to Ace in each of four suits give the 32-card deck.
   static const i32 ranks[] = {RANK_ACE, 7, 8, RANK_NINE, RANK_TEN, RANK_JACK, RANK_QUEEN, RANK_KING};
   for (i32 suit = SUIT_HEARTS; draw && suit <= SUIT_CLUBS; ++suit)
   {
      for (i32 rank : ranks)
      {
         draw->CardCreate(rank, suit);
      }
   }
   // The active seat becomes the dealer here. `SubgameNew` then moves the deal on one seat before
   // the first hand.
   Player* active = PlayerActiveGet();
   dealerPlayerID = active ? active->id : -1;
   PlayerDealerSet(active);
   // `SubgameNew` adds one, so the first hand gets index 0.
   handIndex = -1;
   SubgameNew();
   TextsRefresh();
}

void Skat::SubgameNew()
{
   // `HandBegin` runs before any per-hand field is reset.
   HandBegin();
   // The increment stops at `INT_MAX` rather than overflowing.
   handIndex = handIndex < INT_MAX ? handIndex + 1 : handIndex;
   announcementType = SKAT_ANNOUNCEMENT_UNDECLARED;
   contractType = SKAT_CONTRACT_UNDECLARED;
   handSortContractType = SKAT_CONTRACT_DIAMONDS;
   declarerPickedUpSkat = false;
   matadorCount = 0;
   resignAvailableWhileDeclaring = false;
   // Emptied here and filled again by this hand's deal and declaration.
   initialSkatCardIDs.SizeSet(0);
   finalSkatCardIDs.SizeSet(0);
   StateSet(SKAT_STATE_HAND_START);
   for (i32 i = 0; i < players.count; ++i)
   {
      SkatPlayer* player = dynamic_cast<SkatPlayer*>(players[i]);
      if (player)
      {
         player->bid = SKAT_BID_NONE;
         player->resigned = false;
      }
   }

   // The deal rotates one seat clockwise each hand. With fewer than two players there is no dealer
   // and no first seat.
   Player* dealer = players.count >= 2 ? DealerGet() : nullptr;
   dealer = dealer ? PlayerNextGet(dealer) : nullptr;
   DealerSet(dealer);
   PlayerDealerSet(dealer);
   // The seat after the dealer starts as active. The bidding phase then moves the turn to its own
   // first bidder.
   Player* first = dealer ? PlayerNextGet(dealer) : nullptr;
   if (first)
   {
      playerActiveID = first->id;
   }
   PlayerPanelFramesRefresh();

   CardPile* draw = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
   CardPile* skat = CardPileGet(CARD_PILE_TYPE_SKAT, -1, -1);
   // Without these piles the hand cannot be dealt, so the phase stays at `HAND_START`.
   if (!draw || !skat)
   {
      WarningPrintf("Skat::SubgameNew -- the constants lack a Draw or a Skat pile\n");
      TextsRefresh();
      DiscardButtonUpdate();
      return;
   }
   // All cards are gathered back into the draw pile and shuffled before the deal.
   CardsGatherShuffled(draw);
   skat->VisibleSet(true);
   skat->CardSpritesUpdate();
   HandsSort();
   ActionAnimationsWaitPost();
   // The deal leaves the two bottom cards over; they become the skat.
   if (draw->cards.count >= 2)
   {
      // The ids are stored in the order `cards[1]`, then `cards[0]`. The deal itself happens in
      // `StateSet(SKAT_STATE_DEALING)`, reached through the posted event.
      initialSkatCardIDs.Insert(draw->cards[1]->id, initialSkatCardIDs.count);
      initialSkatCardIDs.Insert(draw->cards[0]->id, initialSkatCardIDs.count);
   }
   ActionSubgameEventPost(SKAT_STATE_DEALING);
   TextsRefresh();
}

void Skat::StateSet(SkatState stateNew)
{
   state = stateNew;
   switch (stateNew)
   {
   case SKAT_STATE_DEALING:
   {
      HandsSort();
      CardPile* draw = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
      if (draw)
      {
         // Ten cards go to each seat, starting from the active seat. The cards left over after ten
         // per seat go to the skat.
         CardsDealToEachPlayer(draw, SKAT_HAND_SIZE, playerActiveID);
         CardsDeal(CARD_PILE_TYPE_SKAT, draw, draw->cards.count - players.count * SKAT_HAND_SIZE, false, -1);
         HumanHandsFaceUpQueue();
      }
      // Bidding begins as a further queued event, after the deal's actions.
      ActionSubgameEventPost(SKAT_STATE_BIDDING);
      break;
   }
   case SKAT_STATE_BIDDING:
   {
      // The player before the dealer bids first to the one after the dealer.
      Player* dealer = DealerGet();
      Player* first = dealer ? PlayerPreviousGet(dealer) : nullptr;
      if (first)
      {
         playerActiveID = first->id;
      }
      PlayerPanelFramesRefresh();
      TextsRefresh();
      ActionTurnBeginPost();
      break;
   }
   case SKAT_STATE_SKAT_DECISION:
   case SKAT_STATE_DISCARDING:
   case SKAT_STATE_DECLARING:
   {
      // On entering `DECLARING`, the skat as it now stands is recorded. After a pick-up that is
      // the two discards; in a hand game it is the dealt skat. `DeclarerCardPointsGet` counts
      // these cards.
      if (stateNew == SKAT_STATE_DECLARING)
      {
         const CardPile* skat = CardPileGet(CARD_PILE_TYPE_SKAT, -1, -1);
         for (i32 i = 0; skat && i < skat->cards.count; ++i)
         {
            finalSkatCardIDs.Insert(skat->cards[i]->id, finalSkatCardIDs.count);
         }
      }
      const SkatPlayer* declarer = DeclarerGet();
      if (declarer)
      {
         // The skat decision, the discard and the declaration all belong to the declarer, so the
         // turn goes to them.
         playerActiveID = declarer->id;
      }
      PlayerPanelFramesRefresh();
      TextsRefresh();
      ActionTurnBeginPost();
      break;
   }
   case SKAT_STATE_PLAYING:
   {
      // From now on the hands sort by the chosen contract.
      handSortContractType = contractType;
      HandsSort();
      const SkatPlayer* declarer = DeclarerGet();
      // Matadors are counted over the declarer's hand plus the skat pile. In Null the count is 0,
      // because `MatadorsInCardsGet` rejects that contract.
      matadorCount = MatadorsGet(PlayerHandGet(declarer), true, contractType);
      CardPile* skat = CardPileGet(CARD_PILE_TYPE_SKAT, -1, -1);
      if (skat)
      {
         // The skat leaves the table during play. `HandScore` shows it again, face up.
         CardPileVisibleQueue(skat, false);
      }
      CardPile* declarerHand = PlayerHandGet(declarer);
      if (announcementType == SKAT_ANNOUNCEMENT_OPEN && declarerHand)
      {
         // An open game turns the declarer's hand face up for everyone.
         CardPileFaceUpQueue(declarerHand, 0);
      }
      TextsRefresh();
      Player* dealer = DealerGet();
      // The seat after the dealer leads the first trick.
      Player* leader = dealer ? PlayerNextGet(dealer) : nullptr;
      if (leader)
      {
         playerActiveID = leader->id;
      }
      PlayerPanelFramesRefresh();
      ActionTurnBeginPost();
      break;
   }
   default:
      break;
   }
}

void Skat::TurnBegin()
{
   TrickTakingGame::TurnBegin();
   TrickPilesArrange();
   SkatPlayer* active = dynamic_cast<SkatPlayer*>(PlayerActiveGet());
   switch (state)
   {
   case SKAT_STATE_BIDDING:
      // The active seat's stored bid is cleared. This lets `BidTurnCheck` accept a new answer,
      // makes `BiddingAdvance` wait for it, and keeps a holder's old bid out of `BidHighestGet`
      // until they answer.
      if (active)
      {
         // The player acts again.
         active->bid = SKAT_BID_NONE;
      }
      TextsRefresh();
      break;
   case SKAT_STATE_SKAT_DECISION:
      TextsRefresh();
      break;
   case SKAT_STATE_PLAYING:
      // A new trick starts when none has begun yet or the current one is complete.
      if (trickIndexCurrent < 0 || TrickCompleteCheck())
      {
         TrickBegin();
      }
      break;
   default:
      break;
   }
   // The button may need to appear or vanish as the turn passes.
   DiscardButtonUpdate();
}

void Skat::AITurnTake()
{
   const Player* active = PlayerActiveGet();
   // The AI does nothing for a seat without a hand.
   if (!active || !PlayerHandGet(active))
   {
      return;
   }
   switch (state)
   {
   case SKAT_STATE_BIDDING:
      BidAI();
      break;
   case SKAT_STATE_SKAT_DECISION:
      SkatPickUpAI();
      break;
   case SKAT_STATE_DISCARDING:
      DiscardAI();
      break;
   case SKAT_STATE_DECLARING:
      DeclareAI();
      break;
   case SKAT_STATE_PLAYING:
   {
      // A card is only queued when this seat may play to the trick.
      Card* card = TrickPlayAllowedCheck(active) ? CardChooseAI() : nullptr;
      if (card)
      {
         CardChooseCommandQueue(card, static_cast<u32>(std::max(delayAIAction, 0)));
      }
      break;
   }
   default:
      break;
   }
}

// ---- Bidding ----

Table<i32> Skat::ValidBidAmountsGet()
{
   // The temporary allocator means the table is for immediate use, such as each bidding check, and
   // is not kept.
   Table<i32> amounts(allocatorTemp);
   // With no constants, or an entry that is not an array, the list is empty, and callers then
   // accept any amount above the highest bid.
   const JSONValue* list = constants ? constants->ItemGet("ValidBidAmounts") : &JSONValue::nullValue;
   if (list->TypeGet() != JSONValue::TYPE_ARRAY)
   {
      return amounts;
   }
   for (i32 i = 0; i < list->CountGet(); ++i)
   {
      const JSONValue* entry = list->ElementGet(i);
      if (entry->TypeGet() == JSONValue::TYPE_BOOL)
      {
         // A boolean entry counts as 1 or 0. Other kinds of entry are skipped.
         amounts.Insert(entry->BoolValueGet() ? 1 : 0, amounts.count);
      }
      else if (entry->TypeGet() == JSONValue::TYPE_NUMBER)
      {
         const double number = entry->DoubleValueGet();
         // Numbers are clamped to the `i32` range and truncated. For example, 20.7 becomes 20 and
         // 1e12 becomes `INT_MAX`.
         amounts.Insert(number >= INT_MAX ? INT_MAX
                                          : (number <= INT_MIN ? INT_MIN : static_cast<i32>(number)),
                        amounts.count);
      }
   }
   return amounts;
}

bool Skat::BidTurnCheck()
{
   const SkatPlayer* active = dynamic_cast<SkatPlayer*>(PlayerActiveGet());
   // A seat may answer only while its bid is `SKAT_BID_NONE`, that is after `TurnBegin` cleared it
   // and before it answers.
   return state == SKAT_STATE_BIDDING && active && active->bid == SKAT_BID_NONE;
}

Player* Skat::BidHolderGet()
{
   Player* dealer = DealerGet();
   Player* player = dealer;
   // The walk starts at the seat after the dealer and goes once round the table. The first seat
   // that has not passed holds the bid, even if it has not yet answered. The result is null when
   // all have passed or there is no dealer.
   for (i32 step = 0; dealer && step < players.count; ++step)
   {
      player = PlayerNextGet(player);
      const SkatPlayer* seat = dynamic_cast<SkatPlayer*>(player);
      if (seat && seat->bid != SKAT_BID_PASSED)
      {
         return player;
      }
   }
   return nullptr;
}

i32 Skat::BidHighestGet()
{
   // Only bids of zero or more count. The result is `SKAT_BID_NONE` when no seat has one.
   i32 highest = SKAT_BID_NONE;
   for (i32 i = 0; i < players.count; ++i)
   {
      const SkatPlayer* player = dynamic_cast<SkatPlayer*>(players[i]);
      if (player && player->bid >= 0)
      {
         highest = std::max(highest, player->bid);
      }
   }
   return highest;
}

i32 Skat::BidNextGet()
{
   const Table<i32> amounts = ValidBidAmountsGet();
   if (amounts.count == 0)
   {
      // With no list of amounts, the next bid is just the highest so far (at least 0).
      // `BidAmountValidCheck` then requires something strictly above it.
      return std::max(BidHighestGet(), 0);
   }
   const i32 highest = BidHighestGet();
   if (highest < 0)
   {
      return amounts[0];
   }
   // The list is read in its stored order. For example, with {18, 20, 22} and a highest bid of 20,
   // the answer is 22. Past the end of the list, the highest bid itself is returned, which no
   // check accepts.
   for (i32 i = 0; i < amounts.count; ++i)
   {
      if (amounts[i] > highest)
      {
         return amounts[i];
      }
   }
   return highest;
}

bool Skat::BidAmountValidCheck(i32 amount)
{
   const Table<i32> amounts = ValidBidAmountsGet();
   // A bid must be above the highest bid and at least the next amount. When a list exists, it must
   // also appear in the list.
   if (amount <= BidHighestGet() || amount < BidNextGet())
   {
      return false;
   }
   return amounts.count == 0 || amounts.Find(amount) >= 0;
}

SkatPlayer* Skat::DeclarerGet()
{
   // During bidding, the first seat in order with a bid. Once `BiddingAdvance` clears the other
   // seats, this is the holder alone.
   for (i32 i = 0; i < players.count; ++i)
   {
      SkatPlayer* player = dynamic_cast<SkatPlayer*>(players[i]);
      if (player && player->bid >= 0)
      {
         return player;
      }
   }
   return nullptr;
}

void Skat::BiddingAdvance()
{
   const SkatPlayer* active = dynamic_cast<SkatPlayer*>(PlayerActiveGet());
   // Nothing happens until the active seat has answered.
   if (!active || active->bid == SKAT_BID_NONE)
   {
      return;
   }
   Player* holder = BidHolderGet();
   if (!holder)
   {
      // All passed: the hand is dealt again and does not count.
      handIndex--;
      // `handIndex` was lowered just above so that `SubgameNew`'s increment leaves the redealt
      // hand with the same number.
      ActionSubgameNewPost(static_cast<u32>(std::max(delayGameOver, 0)));
      return;
   }
   // Seats that have not yet answered count as remaining.
   i32 remaining = 0;
   for (i32 i = 0; i < players.count; ++i)
   {
      const SkatPlayer* player = dynamic_cast<SkatPlayer*>(players[i]);
      remaining += player && player->bid != SKAT_BID_PASSED ? 1 : 0;
   }
   const Table<i32> amounts = ValidBidAmountsGet();
   const i32 highest = BidHighestGet();
   // A holder who has bid the last listed amount cannot be outbid, so bidding ends at once.
   const bool holderAtMaximum =
       holder == active && amounts.count > 0 && active->bid == amounts[amounts.count - 1];
   // For example, after two passes and a bid of 18, `remaining` is 1 and `highest` is 18, so
   // bidding ends. If two seats have passed and the third has not yet bid, `highest` is negative
   // and the third seat still gets a turn.
   if ((remaining < 2 && highest >= 0) || holderAtMaximum)
   {
      for (i32 i = 0; i < players.count; ++i)
      {
         SkatPlayer* player = dynamic_cast<SkatPlayer*>(players[i]);
         if (player && player != holder)
         {
            // The other seats' bids are reset to `SKAT_BID_NONE` so that `DeclarerGet` finds only
            // the holder.
            player->bid = SKAT_BID_NONE;
         }
      }
      StateSet(SKAT_STATE_SKAT_DECISION);
      return;
   }
   // A pass hands the turn on from the holder, a bid or a hold from the dealer.
   Player* from = active->bid == SKAT_BID_PASSED ? holder : DealerGet();
   Player* next = nullptr;
   Player* walk = from;
   // The walk skips passed seats and the seat that just bid or held. After a pass, the holder
   // itself can be next.
   for (i32 step = 0; walk && step < players.count && !next; ++step)
   {
      walk = PlayerNextGet(walk);
      const SkatPlayer* seat = dynamic_cast<SkatPlayer*>(walk);
      if (seat && seat->bid != SKAT_BID_PASSED && (active->bid == SKAT_BID_PASSED || seat != active))
      {
         next = walk;
      }
   }
   if (!next)
   {
      // No eligible seat is found, so the turn stays where it is.
      return;
   }
   playerActiveID = next->id;
   // The refresh and turn start are posted so the next bidder is asked through the usual turn
   // flow.
   RefreshMark();
   PlayerPanelFramesRefresh();
   ActionTurnBeginPost();
}

bool Skat::CommandExecute(const Command& command)
{
   SkatPlayer* active = dynamic_cast<SkatPlayer*>(PlayerActiveGet());
   // Commands arriving after the game or hand has ended are ignored.
   const bool running = gameResult == MINIGAME_RESULT_RUNNING && !subgameOver;
   switch (command.type)
   {
   case COMMAND_CHOICE:
   case COMMAND_PASS:
   case COMMAND_31:
   {
      // Refused bidding commands still return true, so they are treated as handled and do not
      // reach the base class.
      if (!running || !BidTurnCheck())
      {
         return true;
      }
      if (command.type == COMMAND_CHOICE)
      {
         if (!BidAmountValidCheck(command.intParam0))
         {
            WarningPrintf("Skat::CommandExecute -- the bid %d is not a valid amount now\n",
                          command.intParam0);
            return true;
         }
         active->bid = command.intParam0;
      }
      else if (command.type == COMMAND_PASS)
      {
         active->bid = SKAT_BID_PASSED;
      }
      else
      {
         // Only the holder answers a standing bid by holding it.
         const i32 highest = BidHighestGet();
         // A hold needs a standing bid and a seat that `BidHolderCheck` accepts. It then copies
         // the highest bid as that seat's answer.
         if (highest < 0 || !BidHolderCheck(active))
         {
            return true;
         }
         active->bid = highest;
      }
      // `RefreshMark` leads to `Refresh`, where `BiddingAdvance` passes the turn on.
      TextsRefresh();
      RefreshMark();
      return true;
   }
   case SKAT_COMMAND_PICK_UP:
   case SKAT_COMMAND_HAND:
   {
      // Once per hand: a second answer before the phase changes would take the skat twice.
      if (!running || state != SKAT_STATE_SKAT_DECISION || !active || active != DeclarerGet() ||
          declarerPickedUpSkat)
      {
         return true;
      }
      // A hand game takes no cards and skips the discard, going straight to the declaration.
      if (command.type == SKAT_COMMAND_HAND)
      {
         declarerPickedUpSkat = false;
         StateSet(SKAT_STATE_DECLARING);
         return true;
      }
      declarerPickedUpSkat = true;
      CardPile* hand = PlayerHandGet(active);
      CardPile* skat = CardPileGet(CARD_PILE_TYPE_SKAT, -1, -1);
      // This is computed before the skat joins the hand. The forfeit is offered only when the
      // Grand matador count including the skat is below the count without it.
      resignAvailableWhileDeclaring =
          MatadorsGet(hand, true, SKAT_CONTRACT_GRAND) < MatadorsGet(hand, false, SKAT_CONTRACT_GRAND);
      if (hand && skat)
      {
         if (active->local && active->human)
         {
            // Only a local human sees the skat turned face up as it is taken.
            CardPileFaceUpSet(skat, true, true);
         }
         // The skat's two cards go into the hand, and the discard brings the hand back to ten.
         CardPileCardsMove(hand, skat);
         HandsSort();
      }
      ActionAnimationsWaitPost();
      // The discard phase starts after the pick-up animations.
      ActionSubgameEventPost(SKAT_STATE_DISCARDING);
      return true;
   }
   case COMMAND_PASS_CARDS:
   {
      const CardPile* hand = PlayerHandGet(active);
      // Only two cards: the declarer keeps ten.
      if (running && state == SKAT_STATE_DISCARDING && active && active == DeclarerGet() && hand &&
          hand->CardsSelectedCount() == 2)
      {
         // Only exactly two selected cards are accepted; any other count is ignored.
         CardsDiscard();
      }
      return true;
   }
   case SKAT_COMMAND_ANNOUNCEMENT:
      if (running && state == SKAT_STATE_DECLARING && active && active == DeclarerGet() &&
          CommandValueInRangeCheck("Skat::CommandExecute", "the announcement", command.intParam0,
                                   SKAT_ANNOUNCEMENT_NONE, SKAT_ANNOUNCEMENT_OPEN))
      {
         // An announcement must arrive before the contract, because the contract moves the hand to
         // `PLAYING`.
         announcementType = static_cast<SkatAnnouncementType>(command.intParam0);
      }
      return true;
   case SKAT_COMMAND_CONTRACT:
      // A declarer who forfeited cannot also choose a contract.
      if (running && state == SKAT_STATE_DECLARING && active && active == DeclarerGet() &&
          !active->resigned &&
          CommandValueInRangeCheck("Skat::CommandExecute", "the contract", command.intParam0,
                                   SKAT_CONTRACT_HEARTS, SKAT_CONTRACT_NULL))
      {
         contractType = static_cast<SkatContractType>(command.intParam0);
         // Choosing the contract starts play at once.
         StateSet(SKAT_STATE_PLAYING);
      }
      return true;
   case SKAT_COMMAND_FORFEIT:
      // Only while declaring and once: elsewhere there is no declarer to score, or it scored.
      if (running && state == SKAT_STATE_DECLARING && active && active == DeclarerGet() &&
          !active->resigned && resignAvailableWhileDeclaring)
      {
         // The hand is scored straight away, with `HandScoreGet` taking the forfeit branch.
         active->resigned = true;
         HandScore();
      }
      return true;
   default:
      // Every other command, including playing a card, goes to the base trick-taking game.
      return TrickTakingGame::CommandExecute(command);
   }
}

void Skat::CardsDiscard()
{
   // This runs only during the discard phase.
   if (state != SKAT_STATE_DISCARDING)
   {
      return;
   }
   CardPile* hand = PlayerHandGet(PlayerActiveGet());
   CardPile* skat = CardPileGet(CARD_PILE_TYPE_SKAT, -1, -1);
   for (i32 i = 0; hand && skat && i < hand->cards.count; ++i)
   {
      Card* card = hand->cards[i];
      if (card->selected)
      {
         CardSelectedSet(card, false);
         // Each selected card is deselected and queued to move to the skat after the deal delay.
         CardMoveQueue(skat, card, static_cast<u32>(std::max(delayCardDeal, 0)), false);
      }
   }
   DiscardButtonUpdate();
   // The declaration follows once the moves are queued.
   ActionSubgameEventPost(SKAT_STATE_DECLARING);
}

void Skat::DiscardButtonUpdate()
{
   if (!passCardsButton)
   {
      return;
   }
   const Player* active = PlayerActiveGet();
   // The button shows only for a local human declarer during a running discard phase.
   const bool shown = active && active->local && active->human && gameResult == MINIGAME_RESULT_RUNNING &&
                      !subgameOver && state == SKAT_STATE_DISCARDING;
   const CardPile* hand = PlayerHandGet(DeclarerGet());
   passCardsButton->VisibleSet(shown);
   // It is enabled only when exactly two cards are selected.
   passCardsButton->EnabledSet(shown && hand && hand->CardsSelectedCount() == 2);
}

void Skat::ControlsRefresh()
{
   // The popups' `game` pointers are set on every refresh, so each popup acts on this object.
   TrickTakingGame::ControlsRefresh();
   // Also after a load in the discard, which no turn start follows.
   DiscardButtonUpdate();
   // Each popup is offered once per decision: closed when the phase no longer calls for it, opened
   // only when nothing is queued (so not again while its answer waits in the queue).
   SkatBidPopup::instance.game = this;
   SkatPickUpPopup::instance.game = this;
   SkatContractPopup::instance.game = this;
   const SkatPlayer* active = dynamic_cast<SkatPlayer*>(PlayerActiveGet());
   const bool human = active && HumanTurnCheck() && gameResult == MINIGAME_RESULT_RUNNING && !subgameOver;
   // The bid popup is wanted only while the local human still owes an answer.
   PhasePopupUpdate(&SkatBidPopup::instance, human && BidTurnCheck());
   PhasePopupUpdate(&SkatPickUpPopup::instance, human && state == SKAT_STATE_SKAT_DECISION &&
                                                    !declarerPickedUpSkat && active == DeclarerGet());
   PhasePopupUpdate(&SkatContractPopup::instance,
                    human && state == SKAT_STATE_DECLARING && active == DeclarerGet() && !active->resigned);
}

void Skat::ResultsShow()
{
   SkatResultsPopup& popup = SkatResultsPopup::instance;
   // The popup is not opened again while it is already open.
   if (PopupManager::IndexGet(&popup) >= 0)
   {
      return;
   }
   popup.game = this;
   PopupManager::Open(&popup);
   // Set after the open: a closed box forgets its answers.
   popup.onOK = &SkatResultsPopup::OKPress;
   popup.onOKUserData = this;
}

void Skat::ResultsHide()
{
   if (PopupManager::IndexGet(&SkatResultsPopup::instance) >= 0)
   {
      PopupManager::Close(&SkatResultsPopup::instance);
   }
}

void Skat::HandForfeitConfirm(MessageBoxPopup* popup, PressButtonWidget* button, void* game)
{
   (void)popup;
   (void)button;
   // The game comes in as the confirm box's user data.
   Skat* skat = static_cast<Skat*>(game);
   if (!skat)
   {
      return;
   }
   // The forfeit is posted as a command, so it passes the checks in `CommandExecute`. The contract
   // popup then closes if it is open.
   skat->CommandCodePost(SKAT_COMMAND_FORFEIT, 0);
   if (PopupManager::IndexGet(&SkatContractPopup::instance) >= 0)
   {
      SkatContractPopup::instance.Close(true);
   }
}

// ---- Playing ----

bool Skat::CardTrumpCheck(const Card* card)
{
   // Null has no trumps.
   if (!card || contractType == SKAT_CONTRACT_NULL)
   {
      return false;
   }
   // For example, in Spades the Jack of Hearts and the Seven of Spades are both trumps. In Grand
   // only the four Jacks are.
   return card->rank == RANK_JACK || (SuitContractCheck(contractType) && card->suit == contractType);
}

bool Skat::CardPlayableCheck(const Card* card)
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   // The card must be in the active seat's hand during play.
   if (state != SKAT_STATE_PLAYING || !card || !hand || card->pile != hand)
   {
      return false;
   }
   const Card* lead = TrickLeadCardGet();
   if (!lead)
   {
      // A card that leads the trick may be any card.
      return true;
   }
   const i32 led = SuitEffectiveGet(lead, contractType);
   // A card of the led suit, as `SuitEffectiveGet` counts suits, may always be played.
   if (SuitEffectiveGet(card, contractType) == led)
   {
      return true;
   }
   // Any other card is refused while the hand still holds the led suit. For example, when a Hearts
   // game's Jack of Clubs is led, a seat holding hearts must play a heart or a Jack.
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      if (SuitEffectiveGet(hand->cards[i], contractType) == led)
      {
         return false;
      }
   }
   return true;
}

bool Skat::CardBeatsCheck(const Card* card, const Card* best)
{
   // A missing card never wins, and any card beats a missing best card.
   if (!card)
   {
      return false;
   }
   if (!best)
   {
      return true;
   }
   if (contractType == SKAT_CONTRACT_NULL)
   {
      // In Null only a higher card of the same suit takes over; a discard from another suit never
      // does.
      return card->suit == best->suit && NullRankGet(card) > NullRankGet(best);
   }
   const bool cardTrump = CardTrumpCheck(card);
   const bool bestTrump = CardTrumpCheck(best);
   if (cardTrump != bestTrump)
   {
      // A trump always beats a non-trump.
      return cardTrump;
   }
   // Two trumps, or two cards of one plain suit, compare by strength: Ace, Ten, King, Queen, 9...
   return (cardTrump || card->suit == best->suit) && SkatCardStrengthDifferenceGet(card, best) > 0;
}

bool Skat::CardBeatsTrickCheck(const Card* card)
{
   Card* best = nullptr;
   // The current best card of the trick is found first, then compared with the candidate.
   TrickWinnerDetermine(nullptr, &best);
   return CardBeatsCheck(card, best);
}

void Skat::TrickWinnerDetermine(Player** playerOut, Card** cardOut)
{
   // The leader's card starts as the best. If it is missing, the trick has no winner yet.
   Player* bestPlayer = TrickLeaderGet(trickIndexCurrent);
   Card* best = TrickCardGet(dynamic_cast<TrickTakingGamePlayer*>(bestPlayer), trickIndexCurrent);
   if (!best)
   {
      bestPlayer = nullptr;
   }
   // Every seat's card is compared in turn, and the best is replaced whenever `CardBeatsCheck`
   // favours the newcomer.
   for (i32 i = 0; best && i < players.count; ++i)
   {
      TrickTakingGamePlayer* player = TrickPlayerGet(i);
      Card* card = TrickCardGet(player, trickIndexCurrent);
      if (card && card != best && CardBeatsCheck(card, best))
      {
         best = card;
         bestPlayer = player;
      }
   }
   if (playerOut)
   {
      *playerOut = bestPlayer;
   }
   if (cardOut)
   {
      *cardOut = best;
   }
}

bool Skat::CardChooseOnClickCheck(Card* card)
{
   (void)card;
   // A single click selects while discarding; a double click plays.
   return state == SKAT_STATE_DISCARDING;
}

bool Skat::CardPickUpCheck(Card* card)
{
   const Player* active = PlayerActiveGet();
   const CardPile* hand = PlayerHandGet(active);
   return state == SKAT_STATE_PLAYING && card && hand && card->pile == hand && TrickPlayAllowedCheck(active);
}

bool Skat::CardDropCheck(CardPile* pile, Card* card)
{
   // Only the active seat's own trick pile accepts a drop, and only a card that may be played.
   return pile && pile->type == CARD_PILE_TYPE_TRICK && pile->ownerID == playerActiveID &&
          CardPickUpCheck(card) && CardPlayableCheck(card);
}

void Skat::CardChoose(Card* card)
{
   const Player* active = PlayerActiveGet();
   CardPile* hand = PlayerHandGet(active);
   // Choices are ignored unless they are from the active hand in a running hand.
   if (!card || !hand || card->pile != hand || gameResult != MINIGAME_RESULT_RUNNING || subgameOver)
   {
      return;
   }
   if (state == SKAT_STATE_DISCARDING)
   {
      // A click toggles the card's selection, with at most two selected at once.
      if (card->selected)
      {
         CardSelectedSet(card, false);
      }
      else if (hand->CardsSelectedCount() < 2)
      {
         CardSelectedSet(card, true);
      }
      DiscardButtonUpdate();
      return;
   }
   if (state != SKAT_STATE_PLAYING)
   {
      return;
   }
   CardPile* trick = CardPileGet(CARD_PILE_TYPE_TRICK, -1, active->id);
   // A card that may not be played is handed back through `CardDropRefusedNotify`.
   if (trick && CardDropCheck(trick, card))
   {
      CardAddAndNotify(trick, card);
   }
   else
   {
      CardDropRefusedNotify(trick, hand, card);
   }
}

void Skat::CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card)
{
   (void)oldPile;
   TrickTakingGamePlayer* active = dynamic_cast<TrickTakingGamePlayer*>(PlayerActiveGet());
   if (!pile || !card || pile->type != CARD_PILE_TYPE_TRICK || !active)
   {
      return;
   }
   // The card is turned face up, stored in the seat's trick history, and the trick piles are laid
   // out again.
   CardFaceUpSet(card, true, true);
   active->HistoryCardSet(trickIndexCurrent, card);
   TrickPilesArrange();
   RefreshMark();
}

void Skat::Refresh()
{
   // During bidding, each refresh tries to move the auction on.
   if (state == SKAT_STATE_BIDDING)
   {
      BiddingAdvance();
      return;
   }
   if (state != SKAT_STATE_PLAYING)
   {
      return;
   }
   const TrickTakingGamePlayer* active = dynamic_cast<TrickTakingGamePlayer*>(PlayerActiveGet());
   // The check runs once per completed trick: only when the active seat has played to it and no
   // winner has been recorded.
   if (active && trickIndexCurrent >= 0 && active->HistoryCardGet(trickIndexCurrent) >= 0 &&
       !TrickWinnerGet(trickIndexCurrent) && TrickCompleteCheck())
   {
      // A trick that decides the game ends the hand before the last: the declarer's first trick in
      // Null, a defender's first against an announced Schwarz or an open suit or Grand game.
      Player* winner = nullptr;
      TrickWinnerDetermine(&winner, nullptr);
      const bool declarerWon = winner && winner == DeclarerGet();
      // For example, in Null the declarer taking any trick ends the hand at once. In a suit game
      // announced Schwarz, the defenders' first trick does the same.
      const bool early =
          (contractType == SKAT_CONTRACT_NULL && declarerWon) ||
          (contractType != SKAT_CONTRACT_NULL && !declarerWon &&
           (announcementType == SKAT_ANNOUNCEMENT_SCHWARZ || announcementType == SKAT_ANNOUNCEMENT_OPEN));
      if (winner && early)
      {
         TrickTake(winner);
         TextsRefresh();
         HandScore();
         return;
      }
   }
   // Otherwise, the hand is scored when `TrickProgressRefresh` reports true.
   if (TrickProgressRefresh())
   {
      HandScore();
   }
}

// ---- Card values, matadors and scoring ----

i32 Skat::CardPointsGet(const Card* card)
{
   // Ace 11, Ten 10, King 4, Queen 3, Jack 2: 30 per suit, 120 in all.
   if (!card)
   {
      return 0;
   }
   switch (card->rank)
   {
   case RANK_ACE:
      return 11;
   case RANK_TEN:
      return 10;
   case RANK_KING:
      return 4;
   case RANK_QUEEN:
      return 3;
   case RANK_JACK:
      return 2;
   default:
      return 0;
   }
}

i32 Skat::MatadorsInCardsGet(const Table<Card*>& held, SkatContractType contract)
{
   // Null has no matadors.
   if (contract < SKAT_CONTRACT_HEARTS || contract > SKAT_CONTRACT_GRAND)
   {
      return 0;
   }
   struct Entry
   {
      i32 rank;
      i32 suit;
   };
   // The sequence holds up to 11 entries: the four Jacks, from Clubs to Diamonds, then the seven
   // trump-suit cards in a suit game. Grand uses only the four Jacks.
   Entry sequence[11] = {{RANK_JACK, SUIT_CLUBS},
                         {RANK_JACK, SUIT_SPADES},
                         {RANK_JACK, SUIT_HEARTS},
                         {RANK_JACK, SUIT_DIAMONDS}};
   i32 length = 4;
   if (SuitContractCheck(contract))
   {
      for (i32 rank : {static_cast<i32>(RANK_ACE), static_cast<i32>(RANK_TEN), static_cast<i32>(RANK_KING),
                       static_cast<i32>(RANK_QUEEN), 9, 8, 7})
      {
         sequence[length++] = {rank, contract};
      }
   }
   auto heldCheck = [&held](const Entry& entry)
   {
      for (i32 i = 0; i < held.count; ++i)
      {
         if (held[i] && held[i]->rank == entry.rank && held[i]->suit == entry.suit)
         {
            return true;
         }
      }
      return false;
   };
   // With the top matador: the unbroken run held; without: the run missing before the first held.
   const bool with = heldCheck(sequence[0]);
   i32 count = 0;
   // For example, in a Clubs game a hand with the Jacks of Clubs and Spades but not of Hearts
   // counts 2 ("with 2"). A hand whose highest Jack is the Jack of Hearts also counts 2 ("without
   // 2").
   while (count < length && heldCheck(sequence[count]) == with)
   {
      count++;
   }
   return count;
}

i32 Skat::MatadorsGet(const CardPile* pile, bool skatAdded, SkatContractType contract)
{
   Table<Card*> held(allocatorTemp);
   // With `skatAdded`, the skat pile's cards count as held too.
   const CardPile* skat = skatAdded ? CardPileGet(CARD_PILE_TYPE_SKAT, -1, -1) : nullptr;
   for (const CardPile* source : {pile, skat})
   {
      for (i32 i = 0; source && i < source->cards.count; ++i)
      {
         held.Insert(source->cards[i], held.count);
      }
   }
   return MatadorsInCardsGet(held, contract);
}

i32 Skat::DeclarerCardPointsGet()
{
   const SkatPlayer* declarer = DeclarerGet();
   i32 points = 0;
   // Points from every trick the declarer won are counted, plus the recorded skat's.
   for (i32 t = 0; declarer && t < declarer->trickHistory.count; ++t)
   {
      if (declarer->HistoryWinnerCheck(t))
      {
         points += TrickPointsGet(t);
      }
   }
   // The skat counts for the declarer. In a hand game the recorded skat is the one dealt, because
   // `finalSkatCardIDs` is recorded at declaring.
   for (i32 i = 0; i < finalSkatCardIDs.count; ++i)
   {
      points += CardPointsGet(CardGet(finalSkatCardIDs[i]));
   }
   return points;
}

i32 Skat::HandScoreGet()
{
   const SkatPlayer* declarer = DeclarerGet();
   if (!declarer)
   {
      return 0;
   }
   const i32 bid = declarer->bid;
   const bool pickedUp = declarerPickedUpSkat;
   // After a forfeit, the declarer loses the cheapest game that could have been declared.
   if (declarer->resigned)
   {
      const CardPile* hand = PlayerHandGet(declarer);
      i32 kept = 0;
      for (i32 contract = SKAT_CONTRACT_HEARTS; contract <= SKAT_CONTRACT_GRAND; ++contract)
      {
         const i32 base = contractBaseValues[contract];
         const i32 level =
             MatadorsGet(hand, true, static_cast<SkatContractType>(contract)) + 1 + (pickedUp ? 0 : 1);
         const i32 value = level * base;
         // For example, Hearts (base 10) at level 2 with a bid of 23 gives a value of 20, below
         // the bid. That raises it to 30, and the loss is 60.
         const i32 loss = 2 * (value >= bid ? value : MultipleAtLeastGet(base, bid));
         if (contract == SKAT_CONTRACT_HEARTS || loss < kept)
         {
            kept = loss;
         }
      }
      const i32 nullValue = pickedUp ? 23 : 35;
      const i32 nullLoss = 2 * (nullValue >= bid ? nullValue : bid);
      // The smaller of the lowest suit or Grand loss and the Null loss is charged as a negative
      // score.
      return -std::min(kept, nullLoss);
   }
   const i32 tricks = declarer->TricksTakenCount();
   if (contractType == SKAT_CONTRACT_NULL)
   {
      // Null scores by its fixed value. It loses double the bid if overbid, and otherwise wins
      // only with no tricks taken.
      const i32 value = NullValueGet(pickedUp, announcementType == SKAT_ANNOUNCEMENT_OPEN);
      if (value < bid)
      {
         return -2 * bid;
      }
      return tricks == 0 ? value : -2 * value;
   }
   if (contractType < SKAT_CONTRACT_HEARTS || contractType > SKAT_CONTRACT_GRAND)
   {
      return 0;
   }
   const i32 base = contractBaseValues[contractType];
   const i32 points = DeclarerCardPointsGet();
   const bool announced = announcementType > SKAT_ANNOUNCEMENT_NONE;
   // For example, "with 2" and a picked-up skat give level 3. A hand game adds 1.
   i32 level = matadorCount + 1 + (pickedUp ? 0 : 1);
   // The announcement's own enum value is added to the level.
   level += announced ? static_cast<i32>(announcementType) : 0;
   // Schneider: either side holding 90 or more points adds 1.
   level += points >= 90 || SKAT_CARD_POINTS - points >= 90 ? 1 : 0;
   // Schwarz: all ten tricks, or none, adds 1.
   level += tricks == SKAT_HAND_SIZE || tricks == 0 ? 1 : 0;
   const i32 value = level * base;
   // An overbid loses double the smallest multiple of the base that reaches the bid. For example,
   // base 12 and bid 50 give -120.
   if (value < bid)
   {
      return -2 * MultipleAtLeastGet(base, bid);
   }
   // A Schneider or higher announcement needs 90 points; otherwise 61 wins.
   bool won = points >= (announced ? 90 : 61);
   if (announcementType == SKAT_ANNOUNCEMENT_SCHWARZ || announcementType == SKAT_ANNOUNCEMENT_OPEN)
   {
      // An announced Schwarz or open game also needs all ten tricks.
      won = won && tricks == SKAT_HAND_SIZE;
   }
   // A lost game costs double its value.
   return won ? value : -2 * value;
}

void Skat::HandScore()
{
   ActionAnimationsWaitPost();
   CardPile* skat = CardPileGet(CARD_PILE_TYPE_SKAT, -1, -1);
   if (skat)
   {
      // The skat is shown face up for the results.
      CardPileVisibleQueue(skat, true);
      CardPileFaceUpQueue(skat, 0);
   }
   SkatPlayer* declarer = DeclarerGet();
   if (declarer)
   {
      // The whole hand score goes to the declarer alone.
      declarer->MinigameScoreAdd(HandScoreGet());
   }
   TextsRefresh();
   const SkatGameOverCondition condition = GameOverConditionGet();
   static const i32 handLimits[] = {6, 12, 24, 36};
   const Player* leader = PlayerScoreHighestGet();
   bool goesOn = true;
   if (condition <= SKAT_GAME_OVER_36_HANDS)
   {
      // `handIndex` counts from 0, so with the 6-hand setting, hand index 5 gives 5 + 1 < 6, which
      // is false, and the game ends.
      goesOn = handIndex + 1 < handLimits[condition];
   }
   else
   {
      // With a points limit, play continues until the leader reaches 500 or 1000.
      goesOn = !leader || leader->minigameScore < (condition == SKAT_GAME_OVER_500_POINTS ? 500 : 1000);
   }
   if (goesOn)
   {
      ActionSubgameOverPost();
      return;
   }
   // A shared top score, or no leader at all, makes a draw.
   const bool shared = !leader || PlayerScoreCount(leader->minigameScore) != 1;
   for (i32 i = 0; i < players.count; ++i)
   {
      // Only a sole leader is flagged as the winner.
      players[i]->minigameWinner = !shared && players[i] == leader;
   }
   WinnerIconsRefresh();
   if (shared)
   {
      ActionGameDrawPost();
   }
   else if (LocalHumanWinnerCheck())
   {
      ActionGameWinPost();
   }
   else
   {
      ActionGameLosePost();
   }
}

SkatGameOverCondition Skat::GameOverConditionGet()
{
   // The setting's text selects the enum by its position in `names`.
   const char* value = SettingStringGet("GameOverCondition");
   static const char* const names[] = {"6Hands", "12Hands", "24Hands", "36Hands", "500Points", "1000Points"};
   for (i32 i = 0; value && i < 6; ++i)
   {
      if (std::strcmp(value, names[i]) == 0)
      {
         return static_cast<SkatGameOverCondition>(i);
      }
   }
   // A missing or unknown setting plays six hands.
   return SKAT_GAME_OVER_6_HANDS;
}

// ---- The computer player ----

namespace
{
// Sort types by number: strongest first by trump suit from 19, Grand 23, by card value 24, and by
// rank with the Ace high for Null.
constexpr i32 SORT_SKAT_STRENGTH_FIRST = 19;
constexpr i32 SORT_SKAT_STRENGTH_GRAND = 23;
constexpr i32 SORT_SKAT_VALUE = 24;
constexpr i32 SORT_RANK_DESCENDING_ACE_HIGH = 3;

void CardsSortByType(Table<Card*>& cards, i32 sortType)
{
   const CardSortFunction before = CardSortFunctionGet(sortType - 1);
   if (before)
   {
      // Cards are ordered by the comparison function for that sort type.
      cards.Sort([before](Card* a, Card* b) { return before(a, b); });
   }
}

bool AceOrTenCheck(const Card* card)
{
   return card->rank == RANK_ACE || card->rank == RANK_TEN;
}

i32 NonJacksOfSuitCount(const Table<Card*>& cards, i32 suit)
{
   i32 count = 0;
   for (i32 i = 0; i < cards.count; ++i)
   {
      count += cards[i]->rank != RANK_JACK && cards[i]->suit == suit ? 1 : 0;
   }
   return count;
}

bool CardHeldCheck(const Table<Card*>& cards, i32 rank, i32 suit)
{
   for (i32 i = 0; i < cards.count; ++i)
   {
      if (cards[i]->rank == rank && cards[i]->suit == suit)
      {
         return true;
      }
   }
   return false;
}

const i32 jackSuitsHighFirst[] = {SUIT_CLUBS, SUIT_SPADES, SUIT_HEARTS, SUIT_DIAMONDS};
// A plain suit from its strongest card down.
const i32 plainRanksHighFirst[] = {RANK_ACE, RANK_TEN, RANK_KING, RANK_QUEEN, RANK_NINE, 8, 7};
} // namespace

SkatContractType Skat::ContractChooseAI()
{
   const SkatPlayer* active = dynamic_cast<SkatPlayer*>(PlayerActiveGet());
   const CardPile* hand = PlayerHandGet(active);
   if (!active || !hand)
   {
      return SKAT_CONTRACT_UNDECLARED;
   }
   const Table<Card*>& cards = hand->cards;
   // In the first pass, the AI's bid bounds which games it considers.
   const i32 limit = active->bid;
   i32 jacks = 0;
   i32 aces = 0;
   i32 nullBad = 0;
   for (i32 i = 0; i < cards.count; ++i)
   {
      jacks += cards[i]->rank == RANK_JACK ? 1 : 0;
      aces += cards[i]->rank == RANK_ACE ? 1 : 0;
      const i32 rank = cards[i]->rank;
      // Sevens, eights, nines and Queens count as low for Null; every other card counts as a bad
      // card.
      nullBad += rank == 7 || rank == 8 || rank == RANK_NINE || rank == RANK_QUEEN ? 0 : 1;
   }
   // Null also needs a Seven in each suit held.
   bool sevensEverywhere = true;
   for (i32 suit = SUIT_HEARTS; suit <= SUIT_CLUBS; ++suit)
   {
      if (hand->CardsOfSuitCount(suit) > 0 && !CardHeldCheck(cards, 7, suit))
      {
         sevensEverywhere = false;
      }
   }
   // Holding the Jack of Clubs, Grand's estimate is (matadors + 1) × 24, for example 72 "with 2".
   // Without it, the estimate is 48.
   const i32 grandLimit = CardHeldCheck(cards, RANK_JACK, SUIT_CLUBS)
                              ? (MatadorsGet(hand, false, SKAT_CONTRACT_GRAND) + 1) * 24
                              : 48;
   // The first pass keeps to games worth the bid. If none qualifies, the second pass ignores the
   // bid.
   for (i32 pass = 0; pass < 2; ++pass)
   {
      const bool limited = pass == 0;
      // For example, a ten-card hand qualifies for Null with at most two bad cards.
      if ((!limited || limit <= 23) && sevensEverywhere && nullBad <= cards.count - 8)
      {
         return SKAT_CONTRACT_NULL;
      }
      if (!limited || limit <= grandLimit)
      {
         // A suit holding Ace, Ten, King and Queen together counts as deciding.
         i32 deciding = -1;
         for (i32 suit = SUIT_HEARTS; suit <= SUIT_CLUBS && deciding < 0; ++suit)
         {
            if (CardHeldCheck(cards, RANK_ACE, suit) && CardHeldCheck(cards, RANK_TEN, suit) &&
                CardHeldCheck(cards, RANK_KING, suit) && CardHeldCheck(cards, RANK_QUEEN, suit))
            {
               deciding = suit;
            }
         }
         // Grand needs two Jacks and either a deciding suit or all four Aces.
         if (jacks >= 2 && (deciding >= 0 || aces == 4))
         {
            return SKAT_CONTRACT_GRAND;
         }
      }
      i32 best = -1;
      i32 bestTrumps = 0;
      for (i32 suit = SUIT_HEARTS; suit <= SUIT_CLUBS; ++suit)
      {
         // In the first pass, suits estimated below the bid are skipped.
         if (limited && GameValueEstimate(static_cast<SkatContractType>(suit)) < limit)
         {
            continue;
         }
         // Trumps are all the Jacks plus the suit's other cards. Ties keep the earlier suit.
         const i32 trumps = jacks + NonJacksOfSuitCount(cards, suit);
         if (best < 0 || trumps > bestTrumps)
         {
            best = suit;
            bestTrumps = trumps;
         }
      }
      // A suit game needs at least six trumps.
      if (best >= 0 && bestTrumps >= 6)
      {
         return static_cast<SkatContractType>(best);
      }
   }
   // No game qualifies, so the result is undeclared.
   return SKAT_CONTRACT_UNDECLARED;
}

i32 Skat::GameValueEstimate(SkatContractType contract)
{
   if (contract == SKAT_CONTRACT_NULL)
   {
      return 23;
   }
   if (contract < SKAT_CONTRACT_HEARTS || contract > SKAT_CONTRACT_GRAND)
   {
      return 0;
   }
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!hand)
   {
      return 0;
   }
   const i32 base = contractBaseValues[contract];
   // Without the Jack of Clubs, the value assumes level 2.
   if (!hand->CardByRankAndSuitGet(RANK_JACK, SUIT_CLUBS))
   {
      return base * 2;
   }
   // For example, holding the Jacks of Clubs and Spades in Spades (base 11) gives 11 × 3 = 33.
   return base * (MatadorsGet(hand, false, contract) + 1);
}

void Skat::BidAI()
{
   const SkatPlayer* active = dynamic_cast<SkatPlayer*>(PlayerActiveGet());
   if (!BidTurnCheck() || !PlayerHandGet(active))
   {
      return;
   }
   // An undeclared choice estimates 0, so the AI passes at any positive amount.
   const i32 estimate = GameValueEstimate(ContractChooseAI());
   const i32 highest = BidHighestGet();
   // The holder answers by holding the standing bid, not by raising it.
   const bool holding = BidHolderCheck(active) && highest >= 0;
   const i32 amount = holding ? highest : BidNextGet();
   Command command;
   command.type = COMMAND_PASS;
   // A bid the game would refuse (nothing above the top amount) is a pass.
   if (amount <= estimate && (holding || BidAmountValidCheck(amount)))
   {
      // A hold is sent as `COMMAND_31` and a raise as `COMMAND_CHOICE` with the amount.
      command.type = holding ? COMMAND_31 : COMMAND_CHOICE;
      command.intParam0 = holding ? 0 : amount;
   }
   // Without an affordable amount, the command stays a pass.
   CommandPost(command, static_cast<u32>(std::max(delayAIAction, 0)));
}

void Skat::SkatPickUpAI()
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!hand || declarerPickedUpSkat)
   {
      return;
   }
   // Counts suits with no cards other than Jacks.
   i32 voids = 0;
   for (i32 suit = SUIT_HEARTS; suit <= SUIT_CLUBS; ++suit)
   {
      voids += NonJacksOfSuitCount(hand->cards, suit) == 0 ? 1 : 0;
   }
   // The skat is taken unless two or more suits are void.
   CommandCodePost(voids < 2 ? SKAT_COMMAND_PICK_UP : SKAT_COMMAND_HAND,
                   static_cast<u32>(std::max(delayAIAction, 0)));
}

void Skat::DiscardAI()
{
   CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!hand)
   {
      return;
   }
   const u32 delay = static_cast<u32>(std::max(delayAIAction, 0));
   Table<Card*> cards(allocatorTemp);
   // Choosing an already selected card unselects it, so these queued choices clear any earlier
   // selection before the two picks.
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      if (hand->cards[i]->selected)
      {
         CardChooseCommandQueue(hand->cards[i], delay);
      }
      cards.Insert(hand->cards[i], cards.count);
   }
   const SkatContractType contract = ContractChooseAI();
   Table<Card*> taken(allocatorTemp);
   // For Null, or with no game in view, the two highest cards by rank, Ace high, are laid away.
   if (contract == SKAT_CONTRACT_NULL || contract == SKAT_CONTRACT_UNDECLARED)
   {
      CardsSortByType(cards, SORT_RANK_DESCENDING_ACE_HIGH);
      for (i32 i = 0; i < cards.count && taken.count < 2; ++i)
      {
         taken.Insert(cards[i], taken.count);
      }
   }
   else
   {
      // Grand has no trump suit, so it uses the Grand strength order.
      const i32 trump = SuitContractCheck(contract) ? static_cast<i32>(contract) : SUIT_NONE;
      CardsSortByType(cards,
                      trump != SUIT_NONE ? SORT_SKAT_STRENGTH_FIRST + trump : SORT_SKAT_STRENGTH_GRAND);
      // The suits from the shortest; equal lengths keep the order Hearts, Spades, Diamonds, Clubs.
      i32 suits[4] = {SUIT_HEARTS, SUIT_SPADES, SUIT_DIAMONDS, SUIT_CLUBS};
      i32 counts[4];
      for (i32 s = 0; s < 4; ++s)
      {
         counts[s] = NonJacksOfSuitCount(cards, suits[s]);
      }
      for (i32 s = 1; s < 4; ++s)
      {
         for (i32 k = s; k > 0 && counts[suits[k]] < counts[suits[k - 1]]; --k)
         {
            std::swap(suits[k], suits[k - 1]);
         }
      }
      // This scans from the weakest end of the strength order and takes a suit's non-Jack cards
      // until two are chosen.
      auto takeWeakest = [&cards, &taken](i32 suit)
      {
         for (i32 i = cards.count - 1; i >= 0 && taken.count < 2; --i)
         {
            if (cards[i]->rank != RANK_JACK && cards[i]->suit == suit)
            {
               taken.Insert(cards[i], taken.count);
            }
         }
      };
      // The shortest side suits are emptied first, which can leave voids.
      for (i32 s = 0; s < 4 && taken.count < 2; ++s)
      {
         if (suits[s] != trump && counts[suits[s]] > 0)
         {
            takeWeakest(suits[s]);
         }
      }
      // Only when the side suits run out are trumps laid away.
      if (taken.count < 2 && trump != SUIT_NONE)
      {
         takeWeakest(trump);
      }
   }
   for (i32 i = 0; i < taken.count; ++i)
   {
      CardChooseCommandQueue(taken[i], delay);
   }
   // The pass is queued after the choices, with the same delay.
   CommandCodePost(COMMAND_PASS_CARDS, delay);
}

void Skat::DeclareAI()
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!hand)
   {
      return;
   }
   SkatContractType contract = ContractChooseAI();
   if (contract == SKAT_CONTRACT_UNDECLARED)
   {
      i32 most = -1;
      for (i32 suit = SUIT_HEARTS; suit <= SUIT_CLUBS; ++suit)
      {
         const i32 count = NonJacksOfSuitCount(hand->cards, suit);
         // A strict comparison means ties keep the earlier suit.
         if (count > most)
         {
            most = count;
            contract = static_cast<SkatContractType>(suit);
         }
      }
   }
   Command command;
   command.type = SKAT_COMMAND_ANNOUNCEMENT;
   command.intParam0 = SKAT_ANNOUNCEMENT_NONE;
   // The announcement is posted before the contract, because the contract ends the declaring
   // phase.
   CommandPost(command, 0);
   command.type = SKAT_COMMAND_CONTRACT;
   command.intParam0 = contract;
   CommandPost(command, 0);
}

Card* Skat::CardChooseAI()
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!hand)
   {
      return nullptr;
   }
   Table<Card*> strongest(allocatorTemp);
   // Only legal cards are kept, in two lists: one sorted by strength, one by value.
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      if (CardPlayableCheck(hand->cards[i]))
      {
         strongest.Insert(hand->cards[i], strongest.count);
      }
   }
   Table<Card*> valuable(allocatorTemp);
   for (i32 i = 0; i < strongest.count; ++i)
   {
      valuable.Insert(strongest[i], valuable.count);
   }
   Card* card = nullptr;
   if (contractType == SKAT_CONTRACT_NULL)
   {
      CardsSortByType(strongest, SORT_RANK_DESCENDING_ACE_HIGH);
      card = CardChooseNullAI(strongest);
   }
   else if (contractType == SKAT_CONTRACT_GRAND)
   {
      CardsSortByType(strongest, SORT_SKAT_STRENGTH_GRAND);
      CardsSortByType(valuable, SORT_SKAT_VALUE);
      card = CardChooseGrandAI(strongest, valuable);
   }
   else if (SuitContractCheck(contractType))
   {
      CardsSortByType(strongest, SORT_SKAT_STRENGTH_FIRST + contractType);
      CardsSortByType(valuable, SORT_SKAT_VALUE);
      card = CardChooseSuitAI(strongest, valuable);
   }
   // When no strategy picks a card, the first legal card is played.
   return card ? card : (strongest.count > 0 ? strongest[0] : nullptr);
}

namespace
{
// The first card of the list that passes, or null.
template <class Test> Card* CardFirstGet(const Table<Card*>& cards, Test test)
{
   for (i32 i = 0; i < cards.count; ++i)
   {
      if (test(cards[i]))
      {
         return cards[i];
      }
   }
   return nullptr;
}

Card* CardLastGet(const Table<Card*>& cards)
{
   return cards.count > 0 ? cards[cards.count - 1] : nullptr;
}

// Suit and Grand games share their play; Grand differs in its trumps and in what counts as void.
Card* TrumpGameCardChoose(Skat* game, const Table<Card*>& strongest, const Table<Card*>& valuable, bool grand)
{
   // The declarer plays to win tricks; the defenders play to win them and feed points to a winning
   // partner.
   const Player* active = game->PlayerActiveGet();
   const SkatPlayer* declarer = game->DeclarerGet();
   const bool leading = !game->TrickLeadCardGet();
   const i32 trump = grand ? SUIT_NONE : static_cast<i32>(game->contractType);
   auto beats = [game](const Card* card) { return game->CardBeatsTrickCheck(card); };
   auto plain = [](const Card* card) { return !AceOrTenCheck(card); };
   if (active && active == declarer)
   {
      if (!leading)
      {
         // When the declarer plays last, the first card in value order that wins is chosen, or
         // else the last in value order.
         if (game->TrickCardsPlayedCount() >= 2)
         {
            Card* card = CardFirstGet(valuable, beats);
            return card ? card : CardLastGet(valuable);
         }
         // Playing second, the declarer prefers a winning Jack in Grand, or in a suit game a
         // winning trump that is not the trump Ace or Ten.
         Card* card =
             CardFirstGet(strongest,
                          [&](const Card* c)
                          {
                             return beats(c) && (grand ? c->rank == RANK_JACK
                                                       : game->CardTrumpCheck(c) &&
                                                             !(c->suit == trump && AceOrTenCheck(c)));
                          });
         card = card ? card : CardFirstGet(strongest, [&](const Card* c) { return beats(c) && plain(c); });
         card = card ? card : CardFirstGet(strongest, beats);
         return card ? card : CardLastGet(valuable);
      }
      // When leading, the declarer leads a card no remaining card can beat, then a short-suit
      // card, then the strongest card other than an Ace or Ten.
      Card* card =
          CardFirstGet(valuable, [game](const Card* c) { return game->CardHighestRemainingCheck(c); });
      card = card ? card : game->ShortSuitCardGet(strongest);
      card = card ? card : CardFirstGet(strongest, plain);
      return card ? card : (strongest.count > 0 ? strongest[0] : nullptr);
   }
   if (!leading)
   {
      // Before the declarer has played, a defender tries a winning card other than an Ace or Ten.
      if (!game->TrickSeatPlayedCheck(declarer))
      {
         Card* card = CardFirstGet(strongest, [&](const Card* c) { return plain(c) && beats(c); });
         return card ? card : CardLastGet(valuable);
      }
      Player* winner = nullptr;
      game->TrickWinnerDetermine(&winner, nullptr);
      const Player* partner = game->PartnerGet(active);
      if (partner && game->TrickSeatPlayedCheck(partner) && winner == partner)
      {
         // When the partner already leads the trick, the first card in value order is given to
         // them.
         return valuable.count > 0 ? valuable[0] : nullptr;
      }
      Card* card = CardFirstGet(valuable, beats);
      return card ? card : CardLastGet(valuable);
   }
   Card* card = game->ShortSuitCardGet(strongest);
   auto side = [trump](const Card* c)
   { return c->rank != RANK_JACK && c->suit != trump && !AceOrTenCheck(c); };
   // A leading defender prefers a side card of a suit the declarer has not yet shown void in.
   card = card ? card
               : CardFirstGet(strongest,
                              [&](const Card* c)
                              {
                                 return side(c) && !(grand ? game->PlayerVoidPlainCheck(declarer, c->suit)
                                                           : game->PlayerVoidCheck(declarer, c->suit));
                              });
   card = card ? card : CardFirstGet(strongest, side);
   card = card ? card : CardFirstGet(strongest, plain);
   return card ? card : (strongest.count > 0 ? strongest[0] : nullptr);
}
} // namespace

Card* Skat::CardChooseSuitAI(const Table<Card*>& strongest, const Table<Card*>& valuable)
{
   return TrumpGameCardChoose(this, strongest, valuable, false);
}

Card* Skat::CardChooseGrandAI(const Table<Card*>& strongest, const Table<Card*>& valuable)
{
   return TrumpGameCardChoose(this, strongest, valuable, true);
}

Card* Skat::CardChooseNullAI(const Table<Card*>& strongest)
{
   const Player* active = PlayerActiveGet();
   const SkatPlayer* declarer = DeclarerGet();
   const Card* lead = TrickLeadCardGet();
   // A card that would not take the trick; in Null, staying under is the aim.
   auto under = [this](const Card* card) { return !CardBeatsTrickCheck(card); };
   Card* first = strongest.count > 0 ? strongest[0] : nullptr;
   if (!lead)
   {
      // The list runs from the highest card down, so the last card is the lowest. A leader plays
      // its lowest card.
      return CardLastGet(strongest);
   }
   Player* winner = nullptr;
   Card* winning = nullptr;
   TrickWinnerDetermine(&winner, &winning);
   if (active != declarer)
   {
      // When the declarer has not yet played, the defender plays the highest card that stays
      // under, or else the lowest.
      if (!TrickSeatPlayedCheck(declarer))
      {
         Card* card = CardFirstGet(strongest, under);
         return card ? card : CardLastGet(strongest);
      }
      const Player* partner = PartnerGet(active);
      if (partner && TrickSeatPlayedCheck(partner) && winner == partner)
      {
         // When the partner leads the trick, the highest card is thrown off.
         return first;
      }
      Card* card = CardFirstGet(strongest, under);
      return card ? card : first;
   }
   // As last to play, the declarer plays its highest card that stays under, or else the lowest.
   if (TrickCardsPlayedCount() >= 2)
   {
      Card* card = CardFirstGet(strongest, under);
      return card ? card : CardLastGet(strongest);
   }
   // When able to follow the winning card's suit, the declarer plays its lowest card.
   if (!winning || CardFirstGet(strongest, [winning](const Card* c) { return c->suit == winning->suit; }))
   {
      return CardLastGet(strongest);
   }
   // Void in the suit: the highest card goes.
   return first;
}

bool Skat::CardHighestRemainingCheck(const Card* card)
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!card || !hand || contractType == SKAT_CONTRACT_NULL || contractType < SKAT_CONTRACT_HEARTS ||
       contractType > SKAT_CONTRACT_GRAND)
   {
      return false;
   }
   // A card counts as gone once it is in this hand or has been played.
   auto gone = [this, hand](i32 rank, i32 suit)
   { return hand->CardByRankAndSuitGet(rank, suit) || CardPlayedCheck(rank, suit); };
   const bool grand = contractType == SKAT_CONTRACT_GRAND;
   const i32 trump = grand ? SUIT_NONE : static_cast<i32>(contractType);
   // The trumps from the strongest: the four Jacks, then the trump suit.
   struct Entry
   {
      i32 rank;
      i32 suit;
   };
   Entry trumps[11];
   i32 trumpCount = 0;
   for (i32 suit : jackSuitsHighFirst)
   {
      trumps[trumpCount++] = {RANK_JACK, suit};
   }
   // In Grand the trumps are only the four Jacks.
   for (i32 i = 0; !grand && i < 7; ++i)
   {
      trumps[trumpCount++] = {plainRanksHighFirst[i], trump};
   }
   // A trump is highest once every stronger trump is gone.
   if (CardTrumpCheck(card))
   {
      for (i32 i = 0; i < trumpCount; ++i)
      {
         if (trumps[i].rank == card->rank && trumps[i].suit == card->suit)
         {
            return true;
         }
         if (!gone(trumps[i].rank, trumps[i].suit))
         {
            return false;
         }
      }
      return true;
   }
   // A plain card can be highest only once every trump is gone and every stronger card of its suit
   // is gone.
   for (i32 i = 0; i < trumpCount; ++i)
   {
      if (!gone(trumps[i].rank, trumps[i].suit))
      {
         return false;
      }
   }
   for (i32 rank : plainRanksHighFirst)
   {
      if (rank == card->rank)
      {
         return true;
      }
      if (!gone(rank, card->suit))
      {
         return false;
      }
   }
   return true;
}

Card* Skat::ShortSuitCardGet(const Table<Card*>& cards)
{
   // Side suits holding an Ace or Ten are never chosen.
   const i32 trump = SuitContractCheck(contractType) ? static_cast<i32>(contractType) : SUIT_NONE;
   i32 shortest = SUIT_NONE;
   i32 shortestCount = 0;
   for (i32 suit = SUIT_HEARTS; suit <= SUIT_CLUBS; ++suit)
   {
      if (suit == trump)
      {
         continue;
      }
      const bool high =
          CardFirstGet(cards, [suit](const Card* c)
                       { return c->rank != RANK_JACK && c->suit == suit && AceOrTenCheck(c); }) != nullptr;
      if (high)
      {
         continue;
      }
      const i32 count = NonJacksOfSuitCount(cards, suit);
      if (shortest == SUIT_NONE || count < shortestCount)
      {
         shortest = suit;
         shortestCount = count;
      }
   }
   // Only a singleton qualifies. When the shortest suit is a void, no card matches and the result
   // is null.
   if (shortest == SUIT_NONE || shortestCount > 1)
   {
      return nullptr;
   }
   return CardFirstGet(cards,
                       [shortest](const Card* c) { return c->rank != RANK_JACK && c->suit == shortest; });
}

bool Skat::PlayerVoidCheck(const Player* player, i32 suit)
{
   const TrickTakingGamePlayer* seat = dynamic_cast<const TrickTakingGamePlayer*>(player);
   // A seat has shown a void by failing to follow a suit it did not lead, by suit as
   // `SuitEffectiveGet` counts it.
   for (i32 t = 0; seat && t <= trickIndexCurrent; ++t)
   {
      const Player* leader = TrickLeaderGet(t);
      const Card* lead = TrickCardGet(dynamic_cast<const TrickTakingGamePlayer*>(leader), t);
      const Card* own = TrickCardGet(seat, t);
      if (leader != player && lead && own && SuitEffectiveGet(lead, contractType) == suit &&
          SuitEffectiveGet(own, contractType) != suit)
      {
         return true;
      }
   }
   return false;
}

bool Skat::PlayerVoidPlainCheck(const Player* player, i32 suit)
{
   const TrickTakingGamePlayer* seat = dynamic_cast<const TrickTakingGamePlayer*>(player);
   for (i32 t = 0; seat && t <= trickIndexCurrent; ++t)
   {
      const Player* leader = TrickLeaderGet(t);
      const Card* lead = TrickCardGet(dynamic_cast<const TrickTakingGamePlayer*>(leader), t);
      const Card* own = TrickCardGet(seat, t);
      // Here, Jacks never count as following a plain suit.
      if (leader != player && lead && own && lead->rank != RANK_JACK && lead->suit == suit &&
          (own->rank == RANK_JACK || own->suit != suit))
      {
         return true;
      }
   }
   return false;
}

Player* Skat::PartnerGet(const Player* player)
{
   const Player* declarer = DeclarerGet();
   // Only a defender has a partner: the other seat that is neither it nor the declarer.
   if (!player || !declarer || player == declarer)
   {
      return nullptr;
   }
   for (i32 i = 0; i < players.count; ++i)
   {
      if (players[i] != player && players[i] != declarer)
      {
         return players[i];
      }
   }
   return nullptr;
}

// ---- Sorting ----

i32 Skat::HandSortTypeForContractGet(SkatContractType contract)
{
   const i32 sorting = CardSortingGet();
   // The unsorted setting applies only during play; before that, hands still sort.
   if (sorting == CARD_SORTING_UNSORTED && state == SKAT_STATE_PLAYING)
   {
      return CARD_SORT_TYPE_UNSORTED;
   }
   const bool ascending = sorting == CARD_SORTING_ASCENDING;
   if (contract == SKAT_CONTRACT_NULL)
   {
      return ascending ? SORT_SUIT_ASCENDING_ACE_HIGH : SORT_SUIT_DESCENDING_ACE_HIGH;
   }
   // Grand sorts as Hearts: its Jacks lead and the suits follow in their order.
   const i32 suit = SuitContractCheck(contract) ? static_cast<i32>(contract) : static_cast<i32>(SUIT_HEARTS);
   // For example, Spades in descending order gives 11 + the Spades suit number.
   return (ascending ? SORT_SKAT_ASCENDING_FIRST : SORT_SKAT_DESCENDING_FIRST) + suit;
}

void Skat::HandsSort()
{
   const i32 order = HandSortTypeForContractGet(handSortContractType);
   for (i32 i = 0; i < players.count; ++i)
   {
      CardPile* hand = PlayerHandGet(players[i]);
      if (!hand)
      {
         continue;
      }
      // Only local human hands are sorted.
      hand->sortType = players[i]->local && players[i]->human ? order : CARD_SORT_TYPE_UNSORTED;
      if (hand->sortType != CARD_SORT_TYPE_UNSORTED)
      {
         hand->Sort();
      }
   }
   HelpLabelsUpdate();
   // The layout and layers are rebuilt after sorting.
   cardPilesLayoutPending = true;
   cardLayersPending = true;
}
} // namespace Corvale
