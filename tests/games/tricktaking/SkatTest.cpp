// Skat headless: the legal play and the trick winners of suit, Grand and Null games, the matadors,
// the declarer's score, the bidding walks, the end of the game, the hand's sort order, commands
// in the wrong phase, and many seeded games of three seats driven through the commands by a
// random policy, judged by rules written out on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "app/profile/StatisticsStore.h"
#include "cardgame/CardNames.h"
#include "cardgame/Command.h"
#include "core/ReflectionTypeBasic.h"
#include "games/tricktaking/Skat.h"
#include "games/tricktaking/SkatPopups.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/ContainerWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/tricktaking/TestTrickGame.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
// ---- The rules written out on their own ----

const std::vector<i32> BID_AMOUNTS = {
    18,  20,  22,  23,  24,  27,  30,  33,  35,  36,  40,  44,  45,  46,  48,  50,  54,  55,  59,  60,  63,
    66,  70,  72,  77,  80,  81,  84,  88,  90,  96,  99,  100, 108, 110, 117, 120, 121, 126, 130, 132, 135,
    140, 143, 144, 150, 153, 154, 156, 160, 162, 165, 168, 170, 176, 180, 187, 192, 198, 204, 216, 240, 264};

// Jacks are recognised by rank alone, whatever their suit; in suit and Grand games every Jack is a
// trump, so the helpers below test RulesJack before they look at suits.
bool RulesJack(const Card* card)
{
   return card->rank == RANK_JACK;
}

// Whether the card may follow the led card in the contract, with the rest of the hand as given.
bool RulesLegal(const Card* card, const Card* lead, const std::vector<const Card*>& hand, i32 contract)
{
   // With no led card the seat leads, and any card of the hand may be led.
   if (!lead)
   {
      return true;
   }
   // none(match) is true when no card of the hand satisfies match. The hand includes the card
   // being judged, which does no harm: when that card matches, the clause before each none() has
   // already accepted it.
   auto none = [&hand](auto match) { return std::none_of(hand.begin(), hand.end(), match); };
   // Null has no trump and Jacks keep their suit, so only the led suit must be followed. For
   // example, with 9S led and a hand of JS AS JC, JS and AS follow, and JC is refused because
   // spades are held.
   if (contract == SKAT_CONTRACT_NULL)
   {
      return card->suit == lead->suit || none([lead](const Card* c) { return c->suit == lead->suit; });
   }
   if (contract == SKAT_CONTRACT_GRAND)
   {
      // In Grand with a plain card led, Jacks belong to no suit, so the Jack of the led suit
      // neither follows nor is forced. TD led to JD 7D AH allows 7D only; to JD AH alone, both
      // cards go.
      if (!RulesJack(lead))
      {
         return (!RulesJack(card) && card->suit == lead->suit) ||
                none([lead](const Card* c) { return !RulesJack(c) && c->suit == lead->suit; });
      }
      // A Jack led in Grand calls for Jacks only; a hand without one may play anything.
      return RulesJack(card) || none(RulesJack);
   }
   // In a suit game a led Jack counts as the trump suit. The contract number is compared directly
   // with card suits, so led then holds the trump suit's number.
   const i32 led = RulesJack(lead) ? contract : lead->suit;
   // A non-Jack of the led suit always follows, whether that suit is trump or not.
   if (!RulesJack(card) && card->suit == led)
   {
      return true;
   }
   // With a plain suit led, any other card is legal only when the hand has no non-Jack of that
   // suit. In Hearts, AS led to JS 7S AH allows 7S alone.
   if (led != contract)
   {
      return none([led](const Card* c) { return !RulesJack(c) && c->suit == led; });
   }
   // With trump led, Jacks and trump-suit cards both follow, and a hand with neither may play
   // anything. In Hearts, KH led to JS AS TD allows JS only.
   return RulesJack(card) || none([contract](const Card* c) { return RulesJack(c) || c->suit == contract; });
}

// How strongly a card of the trick stands: the highest wins; a card that cannot win is -1.
i32 RulesPower(const Card* card, const Card* lead, i32 contract)
{
   // Plain ranks from low to high without the Jack; a card's position in the string is its power,
   // so the Ace is highest.
   static const std::string plain = "789QKTA";
   // The Null order puts the Ten below the Jack, Queen and King, and the Jack in its natural
   // place.
   static const std::string null = "789TJQKA";
   // Indexed by the card's rank number: 1 is the Ace, 10 the Ten, 11 the Jack and 13 the King, the
   // same table Find uses.
   static const std::string names = "XA23456789TJQK";
   const char rank = names[static_cast<size_t>(card->rank)];
   if (contract == SKAT_CONTRACT_NULL)
   {
      // In Null only cards of the led suit can win, ranked by the Null string. For TH JH 9H the
      // powers are 3, 4 and 2, so JH wins.
      return card->suit == lead->suit ? static_cast<i32>(null.find(rank)) : -1;
   }
   if (RulesJack(card))
   {
      // Diamonds, Hearts, Spades, Clubs from low to high.
      static const i32 jackOrder[] = {1, 2, 0, 3};
      // Jacks score 100 to 103 in every suit and Grand game, above any other card and whatever was
      // led. The suit numbers follow Find's "HSDC" order, so Hearts maps to 1, Spades to 2,
      // Diamonds to 0 and Clubs to 3.
      return 100 + jackOrder[card->suit];
   }
   // Trump-suit cards sit at 50 plus their plain position, between the Jacks and plain cards;
   // Grand has no trump suit.
   if (contract != SKAT_CONTRACT_GRAND && card->suit == contract)
   {
      return 50 + static_cast<i32>(plain.find(rank));
   }
   // In a suit game a led Jack makes the trump suit the one to follow. In Grand a led Jack leaves
   // no suit: -1 matches no card, so only Jacks can score above -1.
   const i32 led = RulesJack(lead) ? (contract == SKAT_CONTRACT_GRAND ? -1 : contract) : lead->suit;
   // Off-suit plain cards get -1, so they never beat the leader's card, which scores at least 0
   // unless it is itself outranked.
   return card->suit == led ? static_cast<i32>(plain.find(rank)) : -1;
}

// Card points by rank, which add up to 120 over the 32 cards: 44 for the Aces, 40 for the Tens, 16
// for the Kings, 12 for the Queens and 8 for the Jacks.
i32 RulesCardPoints(const Card* card)
{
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

// Counts the top trumps held, or missed, in an unbroken run from the Jack of Clubs. Holding the
// Clubs Jack counts "with", lacking it counts "without". Null has no matadors.
i32 RulesMatadors(const std::vector<const Card*>& cards, i32 contract)
{
   if (contract == SKAT_CONTRACT_NULL)
   {
      return 0;
   }
   // In every suit and Grand game the four Jacks, from Clubs down to Diamonds, head the order.
   std::vector<std::pair<i32, i32>> order = {{RANK_JACK, SUIT_CLUBS},
                                             {RANK_JACK, SUIT_SPADES},
                                             {RANK_JACK, SUIT_HEARTS},
                                             {RANK_JACK, SUIT_DIAMONDS}};
   if (contract != SKAT_CONTRACT_GRAND)
   {
      // In a suit game the trump suit follows the Jacks. By Find's rank table these rank numbers
      // are the Ace, Ten, King, Queen, 9, 8 and 7, which gives eleven entries in all.
      for (i32 rank : {1, 10, 13, 12, 9, 8, 7})
      {
         order.push_back({rank, contract});
      }
   }
   auto held = [&cards](const std::pair<i32, i32>& wanted)
   {
      return std::any_of(cards.begin(), cards.end(),
                         [&wanted](const Card* c)
                         { return c->rank == wanted.first && c->suit == wanted.second; });
   };
   // When the Clubs Jack is held, the loop counts the held run; otherwise it counts the missed
   // run. For JD AH in Hearts, JC, JS and JH are missed and the held JD stops the count: without
   // 3.
   const bool with = held(order[0]);
   i32 count = 0;
   // The count cannot pass the end of the order, so Grand gives at most 4 and a suit game at most
   // 11. A Grand hand with no Jack at all counts without 4.
   while (count < static_cast<i32>(order.size()) && held(order[static_cast<size_t>(count)]) == with)
   {
      count++;
   }
   return count;
}

// What the declarer's hand is worth.
struct RulesHand
{
   // The contract number doubles as the trump suit number and as the index into the base values.
   // For a forfeit it is not read.
   i32 contract;
   // A positive announcement is added to the level as it stands, so Schwarz adds 2 and Open adds
   // 3. A negative value counts as none.
   i32 announcement;
   // False for a hand game, which adds one level; in Null it raises the value from 23 to 35, or
   // from 46 to 59 when open.
   bool pickedUp;
   bool resigned;
   // The bid that the game's value must reach, or the score turns into an overbid loss.
   i32 bid;
   // The declarer's twelve cards: its hand with the skat.
   std::vector<const Card*> cards;
   // Card points the declarer took, the skat's included, out of 120.
   i32 points;
   // Tricks won by the declarer, from 0 to 10.
   i32 tricks;
};

// Scores the declarer's hand from the rules alone, without asking the game, so the game's
// HandScoreGet can be checked against it.
i32 RulesScore(const RulesHand& h)
{
   // Base values indexed by contract number, which follows the suit order H S D C: Hearts 10,
   // Spades 11, Diamonds 9, Clubs 12, then Grand 24.
   const i32 bases[] = {10, 11, 9, 12, 24};
   // Rounds amount up to a multiple of base. For atLeast(12, 50): 61 / 12 = 5, and 5 × 12 = 60.
   auto atLeast = [](i32 base, i32 amount) { return (amount + base - 1) / base * base; };
   // A forfeit is charged as the cheapest game that could have met the bid, lost. Each suit and
   // Grand is valued with the matadors and the hand bonus, raised to the smallest multiple of its
   // base reaching the bid, and doubled.
   if (h.resigned)
   {
      i32 best = -1;
      for (i32 c = 0; c < 5; ++c)
      {
         const i32 value = (RulesMatadors(h.cards, c) + 1 + (h.pickedUp ? 0 : 1)) * bases[c];
         // For example, at bid 30 with 1 matador and the skat picked up, Hearts is worth 2 × 10 =
         // 20, which is raised to 30 and costs 60. Diamonds is worth 18, raised to 36, and costs
         // 72.
         const i32 loss = 2 * (value >= h.bid ? value : atLeast(bases[c], h.bid));
         best = best < 0 ? loss : std::min(best, loss);
      }
      // Null costs 23 picked up or 35 from the hand, but at least the bid, doubled. At bid 30 with
      // the skat picked up that is 60, which ties Hearts.
      const i32 null = h.pickedUp ? 23 : 35;
      return -std::min(best, 2 * std::max(null, h.bid));
   }
   // A Null's value depends only on whether it is open and whether it is played from the hand. A
   // bid above that value loses twice the bid, so 23 against a bid of 24 gives -48.
   if (h.contract == SKAT_CONTRACT_NULL)
   {
      const bool open = h.announcement == SKAT_ANNOUNCEMENT_OPEN;
      const i32 value = open ? (h.pickedUp ? 46 : 59) : (h.pickedUp ? 23 : 35);
      if (value < h.bid)
      {
         return -2 * h.bid;
      }
      // Null is won only by taking no trick, and a lost Null costs double. Open from the hand is
      // worth 59, so one trick taken gives -118.
      return h.tricks == 0 ? value : -2 * value;
   }
   const i32 announced = std::max(h.announcement, 0);
   // The level is the matadors, plus one for the game, plus one for a hand game, plus the
   // announcement's number.
   i32 level = RulesMatadors(h.cards, h.contract) + 1 + (h.pickedUp ? 0 : 1) + announced;
   // Schneider, with 90 or more points or with 30 or fewer, adds one level.
   level += (h.points >= 90 || h.points <= 30) ? 1 : 0;
   // Schwarz, with all ten tricks or none, adds one more.
   level += (h.tricks == 10 || h.tricks == 0) ? 1 : 0;
   const i32 base = bases[h.contract];
   // An overbid, where level × base misses the bid, loses twice the bid rounded up to the base.
   // Clubs with 2 from the hand and 75 points has level 4, and 4 × 12 = 48 < 50, so the score is
   // -2 × 60 = -120.
   if (level * base < h.bid)
   {
      return -2 * atLeast(base, h.bid);
   }
   // Any announcement needs 90 points; without one, 61 points win and 60 lose.
   bool won = h.points >= (announced > 0 ? 90 : 61);
   // Announced Schwarz, and Open above it, also need all ten tricks.
   if (announced >= SKAT_ANNOUNCEMENT_SCHWARZ)
   {
      won = won && h.tricks == 10;
   }
   // For a Grand from the hand with four matadors and 96 points in four tricks, the level is 4 + 1
   // + 1 + 1 = 7, giving 7 × 24 = 168. A lost game counts double.
   return won ? level * base : -2 * level * base;
}

// Builds the game's constants as JSON text: the delays, the defaults of the two settings, the
// admissible bids from BID_AMOUNTS, the Draw and Skat piles, and a Hand, Trick and Take pile for
// each of three seats, owned by the seat number.
std::string SkatConsts()
{
   std::string text =
       R"({"DelayCardDeal": 10, "DelayTrickTake": 300, "DelayAIAction": 50, "DelayGameOver": 200,
      "Settings": [{"Name": "CardSorting", "Default": "Descending"}, {"Name": "GameOverCondition", "Default": "6Hands"}],
      "ValidBidAmounts": [)";
   for (size_t i = 0; i < BID_AMOUNTS.size(); ++i)
   {
      // Every amount but the first is preceded by a comma.
      text += (i ? ", " : "") + std::to_string(BID_AMOUNTS[i]);
   }
   text += R"(], "CardPiles": [{"Type": "Draw", "Position": "400|300"},
      {"Type": "Skat", "Position": "460|100", "CardPositionOffset": "40|0"})";
   // The positions are indexed by owner seat: index 0 is seat 0, and so on.
   const char* const handPositions[] = {"480|620", "100|250", "800|250"};
   const char* const trickPositions[] = {"480|470", "400|380", "560|380"};
   const char* const takePositions[] = {"480|900", "-300|300", "1260|300"};
   for (int p = 0; p < 3; ++p)
   {
      const std::string owner = std::to_string(p);
      text += R"(, {"Type": "Hand", "OwnerID": )" + owner + R"(, "Position": ")" + handPositions[p] +
              R"(", "CardPositionOffset": "20|0"})";
      text += R"(, {"Type": "Trick", "OwnerID": )" + owner + R"(, "Position": ")" + trickPositions[p] + "\"}";
      text += R"(, {"Type": "Take", "OwnerID": )" + owner + R"(, "Position": ")" + takePositions[p] + "\"}";
   }
   // Closes the CardPiles array and the outer object; each pile object was already closed as it
   // was appended.
   text += "]}";
   return text;
}

// The game's document without its clock.
std::string FinalDocument(CardGame& game)
{
   // Saves into a new JSON value. The gameTimer entry under Frontend/Minigame is dropped, so two
   // runs of the same game compare equal however long each took.
   JSONTest::ValuePointer document(JSONValue::New(HEAP_DEFAULT));
   if (!game.Save(document.get()))
   {
      // A failed save yields a fixed marker text, so comparisons still run and fail visibly.
      return "<failed>";
   }
   document->ItemGet("Frontend")->ItemGet("Minigame")->ItemRemove("gameTimer");
   return JSONTest::TextWrite(document.get());
}

// Who acts for the seats in a test: nobody (the test sends the commands), a seeded random choice
// among the commands the phase takes (now and then a card the rules refuse), or the computer
// player.
enum class Seats
{
   // The test posts every command itself, and AITurnTake does nothing.
   DRIVEN,
   // AITurnTake picks among the phase's commands using the game's seeded random numbers.
   RANDOM,
   // Skat's own computer player acts, and CommandExecute checks each of its commands.
   COMPUTER
};

// Skat without its GUI layer. Every card the game accepts or refuses in play is judged by the
// rules, and the computer player's other commands by what the phase admits.
class CheckedSkat : public Skat
{
 public:
   const char* LayerNameGet() override { return nullptr; }
   // This name matches the record that SetUp registers with Skat as its base.
   const char* ReflectionTypeNameGet() override { return "Corvale::CheckedSkat"; }

   // Piles are looked up by type and owner seat; the skat pile has no owner.
   CardPile* Trick(i32 seat) { return CardPileGet(CARD_PILE_TYPE_TRICK, -1, seat); }
   CardPile* SkatPile() { return CardPileGet(CARD_PILE_TYPE_SKAT, -1, -1); }

   // The card led to the trick on the table, read from the Trick piles.
   const Card* RulesLeadGet()
   {
      // Cards reach the Trick piles in seat order from the leader, so with onTable cards down the
      // leader is that many seats back. If seat 2 is active with one card on the table, seat 1
      // led, and its top card is the lead.
      const i32 active = playerActiveID;
      i32 onTable = 0;
      for (i32 p = 0; p < 3; ++p)
      {
         onTable += Trick(p)->cards.count;
      }
      // An empty table means the active seat leads, and nullptr tells RulesLegal that anything
      // goes.
      return onTable ? Trick((active + 3 - onTable) % 3)->CardTopGet() : nullptr;
   }

   bool RulesAllowCheck(const Card* card)
   {
      const Player* active = PlayerActiveGet();
      const CardPile* hand = PlayerHandGet(active);
      // A card is refused outright outside play, when it is not in the active hand, or when the
      // active seat already has a card in its Trick pile for this trick.
      if (state != SKAT_STATE_PLAYING || !card || !hand || card->pile != hand ||
          Trick(active->id)->cards.count)
      {
         return false;
      }
      // The rules see the whole hand, the candidate card included.
      std::vector<const Card*> cards;
      for (i32 i = 0; i < hand->cards.count; ++i)
      {
         cards.push_back(hand->cards[i]);
      }
      return RulesLegal(card, RulesLeadGet(), cards, contractType);
   }

   // A computer's command that the rules would not have it send.
   bool ComputerCommandFaultCheck(const Command& command)
   {
      // Each command is judged by the phase and hand at the moment it runs, before Skat acts on
      // it.
      const CardPile* hand = PlayerHandGet(PlayerActiveGet());
      switch (command.type)
      {
      case COMMAND_CHOICE:
         // A bid counts as a fault only while bidding, when its amount is missing from the list or
         // below the next admissible one. Outside bidding this check lets it pass.
         return state == SKAT_STATE_BIDDING &&
                (std::find(BID_AMOUNTS.begin(), BID_AMOUNTS.end(), command.intParam0) == BID_AMOUNTS.end() ||
                 command.intParam0 < BidNextGet());
      case COMMAND_PASS_CARDS:
         // Laying away is a fault unless the phase is discarding and the hand holds twelve cards
         // with exactly two selected.
         return state != SKAT_STATE_DISCARDING || !hand || hand->cards.count != 12 ||
                hand->CardsSelectedCount() != 2;
      case SKAT_COMMAND_CONTRACT:
         // Valid contract numbers run from Hearts to Null.
         return command.intParam0 < SKAT_CONTRACT_HEARTS || command.intParam0 > SKAT_CONTRACT_NULL;
      case SKAT_COMMAND_ANNOUNCEMENT:
         // Any announcement other than none counts as a fault, and so does every forfeit.
         return command.intParam0 != SKAT_ANNOUNCEMENT_NONE;
      case SKAT_COMMAND_FORFEIT:
         return true;
      default:
         return false;
      }
   }

   // For computer seats, each command is counted and checked first. Every command except a card
   // play during play then goes straight to Skat.
   bool CommandExecute(const Command& command) override
   {
      if (seats == Seats::COMPUTER)
      {
         computerCommands++;
         violations += ComputerCommandFaultCheck(command) ? 1 : 0;
      }
      if (command.type != COMMAND_CARD_CHOOSE || state != SKAT_STATE_PLAYING)
      {
         return Skat::CommandExecute(command);
      }
      Card* card = CardGet(command.intParam0);
      // The card's pile before the command, used to see whether the game moved it.
      const CardPile* before = card ? card->pile : nullptr;
      const bool allowed = RulesAllowCheck(card);
      const bool result = Skat::CommandExecute(command);
      // A card that left its pile was accepted. Acceptance that disagrees with the rules in either
      // direction is one violation. An unknown id gives no card and counts as refused.
      violations += (card && card->pile != before) != allowed ? 1 : 0;
      cardsJudged++;
      return result;
   }

   // Queues the command with the game's AI delay, through the same queue the computer player uses.
   void Post(i32 type, i32 value = 0)
   {
      Command command;
      command.type = type;
      command.intParam0 = value;
      CommandPost(command, static_cast<u32>(delayAIAction));
   }

   // Draws from the game's own random source, so the choices follow the game's seeds.
   u32 RandomChoiceGet(u32 n) { return RandomIntGet(n); }

   // Takes the place of the computer player for RANDOM seats; COMPUTER seats fall through to
   // Skat's own turn.
   void AITurnTake() override
   {
      SkatPlayer* active = dynamic_cast<SkatPlayer*>(PlayerActiveGet());
      CardPile* hand = PlayerHandGet(active);
      if (seats == Seats::COMPUTER)
      {
         Skat::AITurnTake();
         return;
      }
      // Does nothing for DRIVEN seats, or when there is no active player or hand.
      if (seats != Seats::RANDOM || !active || !hand)
      {
         return;
      }
      switch (state)
      {
      case SKAT_STATE_BIDDING:
      {
         // Acts only when the active seat has its turn to bid.
         if (!BidTurnCheck())
         {
            return;
         }
         const i32 highest = BidHighestGet();
         // A holder facing a standing bid holds two times in three and passes otherwise.
         if (BidHolderCheck(active) && highest >= 0)
         {
            Post(RandomChoiceGet(3) ? COMMAND_31 : COMMAND_PASS);
         }
         else if (RandomChoiceGet(3) && BidAmountValidCheck(BidNextGet()))
         {
            // Any other seat names the next admissible amount two times in three, if that amount
            // is valid; otherwise it passes.
            Post(COMMAND_CHOICE, BidNextGet());
         }
         else
         {
            Post(COMMAND_PASS);
         }
         return;
      }
      case SKAT_STATE_SKAT_DECISION:
         // Takes up the skat two times in three and plays from the hand otherwise.
         Post(RandomChoiceGet(3) ? SKAT_COMMAND_PICK_UP : SKAT_COMMAND_HAND);
         return;
      case SKAT_STATE_DISCARDING:
      {
         // Selects one random card per turn until two are selected, then lays them away. Only the
         // selected count decides, so this may take several turns.
         if (hand->CardsSelectedCount() < 2)
         {
            CardChooseCommandQueue(hand->cards[static_cast<i32>(RandomChoiceGet(static_cast<u32>(hand->cards.count)))],
                                   static_cast<u32>(delayAIAction));
         }
         else
         {
            Post(COMMAND_PASS_CARDS);
         }
         return;
      }
      case SKAT_STATE_DECLARING:
         // Forfeits one time in four when the game offers a forfeit.
         if (resignAvailableWhileDeclaring && RandomChoiceGet(4) == 0)
         {
            Post(SKAT_COMMAND_FORFEIT);
            return;
         }
         // The announcement is posted before the contract: one time in four it is a random nonzero
         // value, otherwise none. The contract then comes from a random number that can reach
         // every contract up to Null.
         Post(SKAT_COMMAND_ANNOUNCEMENT, RandomChoiceGet(4) == 0 ? static_cast<i32>(RandomChoiceGet(3)) + 1 : 0);
         Post(SKAT_COMMAND_CONTRACT, static_cast<i32>(RandomChoiceGet(6)));
         return;
      case SKAT_STATE_PLAYING:
      {
         // The legal cards are collected by the rules written out here, not by the game's own
         // check.
         std::vector<Card*> legal;
         for (i32 i = 0; i < hand->cards.count; ++i)
         {
            if (RulesAllowCheck(hand->cards[i]))
            {
               legal.push_back(hand->cards[i]);
            }
         }
         // Now and then a card at random, which the game must refuse unless the rules allow it.
         Card* card = legal.empty() || RandomChoiceGet(8) == 0
                          ? hand->cards[static_cast<i32>(RandomChoiceGet(static_cast<u32>(hand->cards.count)))]
                          : legal[RandomChoiceGet(static_cast<u32>(legal.size()))];
         // The card is queued like any card choice, so it passes through CommandExecute and is
         // judged there.
         CardChooseCommandQueue(card, static_cast<u32>(delayAIAction));
         return;
      }
      default:
         return;
      }
   }

   // Stays DRIVEN until a test sets another policy.
   Seats seats = Seats::DRIVEN;
   // Counts disagreements between the game and the rules, plus faulted computer commands; the
   // seeded games require it to stay zero.
   i32 violations = 0;
   // Computer commands executed, accumulated across games.
   i32 computerCommands = 0;
   // Cards played and judged; SeededGamesPlay adds it up and resets it after each game.
   i32 cardsJudged = 0;
};

class SkatTest : public ::testing::Test
{
 protected:
   // Registers the enumerations and types the game reflects over, including CheckedSkat under its
   // own name with Skat as its base. Then writes the constants where the game reads them and
   // enters the game with fixed seeds.
   void SetUp() override
   {
      TestTrickGameTypesRegister();
      ReflectionTypeInt::EnumerationRegister<SkatAnnouncementType>("Corvale::SkatAnnouncementType");
      ReflectionTypeInt::EnumerationRegister<SkatContractType>("Corvale::SkatContractType");
      ReflectionTypeInt::EnumerationRegister<SkatState>("Corvale::SkatState");
      SkatPlayer::ReflectionRegister();
      Skat::ReflectionRegister();
      auto* record = MemoryNew<ReflectionTypeObjectTyped<CheckedSkat>>(HEAP_DEFAULT);
      record->Init("Corvale::CheckedSkat");
      record->BaseAdd(typeid(Skat).name());
      ReflectionManager::TypeRegister(record);
      harness.FileWrite("Scripts/Minigames/Skat.json", SkatConsts());
      harness.enteredConsts = SkatConsts();
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
      // All three seats start as computer seats; tests that need a human set one and restore it
      // afterwards.
      for (i32 i = 0; i < 3; ++i)
      {
         game.players[i]->human = false;
      }
   }

   void TearDown() override
   {
      harness.Leave();
      // Deiniting the reflection manager drops the registrations, so the next test's SetUp
      // registers them afresh.
      ReflectionManager::Deinit();
   }

   // Returns the profile's Skat settings, where CardSorting and GameOverCondition are read.
   JSONValue* Options() { return ProfileMinigameSettingsGet("Skat"); }
   SkatPlayer* Seat(i32 i) { return dynamic_cast<SkatPlayer*>(game.players[i]); }
   CardPile* Hand(i32 i) { return game.PlayerHandGet(game.players[i]); }
   // A card name is its rank then its suit, so "TS" is the Ten of Spades. The rank number comes
   // from the position in "XA23456789TJQK" (A is 1, T is 10, K is 13), and the suit from "HSDC"
   // (Hearts is 0, Clubs is 3).
   Card* Find(const std::string& name)
   {
      static const std::string ranks = "XA23456789TJQK";
      static const std::string suits = "HSDC";
      return harness.CardFind(static_cast<i32>(ranks.find(name[0])), static_cast<i32>(suits.find(name[1])));
   }
   std::vector<const Card*> Cards(const std::vector<std::string>& names)
   {
      std::vector<const Card*> found;
      for (const std::string& name : names)
      {
         found.push_back(Find(name));
      }
      return found;
   }

   // Every card back in the Draw pile, the hand's records empty, the contract declared by seat
   // 0 at the bid, and play begun.
   void TableClear(i32 contract, i32 announcement = 0, bool pickedUp = true, i32 bid = 18)
   {
      // Pending actions and animations are finished before and after gathering, so no queued move
      // shifts cards after the reset.
      game.ActionQueueClear();
      game.CardAnimationsFinish();
      game.CardsGather(game.CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1));
      game.CardAnimationsFinish();
      // HandBegin starts the records afresh, and any actions it queued are dropped at once.
      game.HandBegin();
      game.ActionQueueClear();
      for (i32 i = 0; i < 3; ++i)
      {
         // Seat 0 becomes the declarer by holding the only bid.
         Seat(i)->bid = i == 0 ? bid : SKAT_BID_NONE;
         Seat(i)->resigned = false;
      }
      game.contractType = static_cast<SkatContractType>(contract);
      game.announcementType = static_cast<SkatAnnouncementType>(announcement);
      game.declarerPickedUpSkat = pickedUp;
      game.finalSkatCardIDs.SizeSet(0);
      // The state is set directly without a deal, so each test places the cards it needs.
      game.state = SKAT_STATE_PLAYING;
   }

   // A trick led by the seat, each seat's card in play order to its Trick pile and history.
   void TrickLay(i32 leader, const std::vector<std::string>& cards)
   {
      // The leader starts the trick, and the other seats follow in ascending order modulo 3.
      game.playerActiveID = leader;
      game.TrickBegin();
      for (i32 k = 0; k < static_cast<i32>(cards.size()); ++k)
      {
         const i32 seat = (leader + k) % 3;
         // Each card is placed on its seat's Trick pile and also written into that seat's history
         // for the current trick index.
         harness.CardsPlace(game.Trick(seat), {cards[static_cast<size_t>(k)] + "*"});
         Seat(seat)->HistoryCardSet(game.trickIndexCurrent, Find(cards[static_cast<size_t>(k)]));
      }
   }

   // The trick's cards leave the table for the winner's Take pile at once.
   void TrickClose(i32 winner)
   {
      // Only the winner flag on the winner's history entry is set; TrickWinnerDetermine is not
      // called.
      Seat(winner)->HistoryEntryGet(game.trickIndexCurrent)->winner = true;
      for (i32 p = 0; p < 3; ++p)
      {
         CardPile* trick = game.Trick(p);
         while (trick->cards.count)
         {
            // Cards pass one at a time from the top of each Trick pile to the bottom of the
            // winner's Take pile.
            game.CardPileGet(CARD_PILE_TYPE_TAKE, -1, winner)->CardInsert(0, trick->CardTopGet());
         }
      }
   }

   // Frames until the active seat has the turn in the state, or false.
   bool TurnAwait(SkatState wanted)
   {
      // Waits up to 5000 frames. Besides the state, it waits for an idle harness and no card
      // animation, so the next command meets a settled table.
      for (i32 frame = 0; frame < 5000; ++frame)
      {
         if (game.state == wanted && harness.IdleCheck() && !game.CardsAnimatingCheck())
         {
            return true;
         }
         harness.Frame();
      }
      return false;
   }

   void Send(i32 type, i32 value = 0)
   {
      Command command;
      command.type = type;
      command.intParam0 = value;
      // The command is posted with no delay, then frames run until the game is idle. Failing to
      // settle within 3000 frames records a fatal failure.
      game.CommandPost(command, 0);
      ASSERT_TRUE(harness.RunUntilIdle(3000));
   }

   CardGameHarness harness;
   CheckedSkat game;
};

TEST_F(SkatTest, LegalPlay)
{
   struct Case
   {
      const char* what;
      i32 contract;
      const char* lead;
      std::vector<std::string> hand;
      std::string legal;
   };
   const Case cases[] = {
       {"leading: anything", SKAT_CONTRACT_HEARTS, "", {"JC", "7S", "AD"}, "JC 7S AD"},
       {"a plain suit led: its cards, not its Jack", SKAT_CONTRACT_HEARTS, "AS", {"JS", "7S", "AH"}, "7S"},
       {"void in the led suit: anything, the Jack too",
        SKAT_CONTRACT_HEARTS,
        "AS",
        {"JS", "AH", "8D"},
        "JS AH 8D"},
       {"a Jack led calls trumps: Jacks and hearts", SKAT_CONTRACT_HEARTS, "JD", {"JC", "7H", "AS"}, "JC 7H"},
       {"a trump led, only a Jack held", SKAT_CONTRACT_HEARTS, "KH", {"JS", "AS", "TD"}, "JS"},
       {"a trump led, no trump held", SKAT_CONTRACT_CLUBS, "9C", {"AH", "TS", "KD"}, "AH TS KD"},
       {"Grand: a suit led, its Jack is no follower", SKAT_CONTRACT_GRAND, "TD", {"JD", "7D", "AH"}, "7D"},
       {"Grand: only the Jack of the led suit", SKAT_CONTRACT_GRAND, "TD", {"JD", "AH"}, "JD AH"},
       {"Grand: a Jack led wants Jacks", SKAT_CONTRACT_GRAND, "JH", {"JD", "AH", "7H"}, "JD"},
       {"Grand: a Jack led, none held", SKAT_CONTRACT_GRAND, "JH", {"AH", "7H"}, "AH 7H"},
       {"Null: a Jack follows its own suit", SKAT_CONTRACT_NULL, "9S", {"JS", "AS", "JC"}, "JS AS"},
       {"Null: a Jack led is a spade", SKAT_CONTRACT_NULL, "JS", {"JC", "7S"}, "7S"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableClear(c.contract);
      // An empty lead means seat 0 leads a fresh trick.
      const bool led = c.lead[0] != '\0';
      if (led)
      {
         // Seat 2 leads, so seat 0 is next to play.
         TrickLay(2, {c.lead});
      }
      else
      {
         game.playerActiveID = 0;
         game.TrickBegin();
      }
      game.playerActiveID = 0;
      harness.CardsPlace(Hand(0), c.hand);
      std::string legal;
      for (const std::string& name : c.hand)
      {
         const bool playable = game.CardPlayableCheck(Find(name));
         // For each card, the game's check must agree with the rules. The accepted names, in hand
         // order, must also match the expected list.
         EXPECT_EQ(playable, game.RulesAllowCheck(Find(name))) << name;
         legal += playable ? (legal.empty() ? "" : " ") + name : "";
      }
      EXPECT_EQ(legal, c.legal);
   }
   // Outside play no card is playable, not even one the rules allow.
   game.state = SKAT_STATE_DECLARING;
   EXPECT_FALSE(game.CardPlayableCheck(Hand(0)->cards[0])) << "only while playing";
}

TEST_F(SkatTest, TrickWinner)
{
   struct Case
   {
      const char* what;
      i32 contract;
      // In play order from seat 0.
      std::vector<std::string> cards;
      i32 winner;
   };
   const Case cases[] = {
       {"the Ten beats the King", SKAT_CONTRACT_HEARTS, {"KS", "TS", "9S"}, 1},
       {"an off-suit Ace never wins", SKAT_CONTRACT_HEARTS, {"7S", "AD", "8S"}, 2},
       {"a low trump beats the led Ace", SKAT_CONTRACT_HEARTS, {"AS", "7H", "TS"}, 1},
       {"the Jack of Diamonds beats the trump Ace", SKAT_CONTRACT_HEARTS, {"AH", "JD", "TH"}, 1},
       {"Jacks by suit: Clubs over Spades", SKAT_CONTRACT_DIAMONDS, {"JS", "JC", "JH"}, 1},
       {"a Jack led in a suit game: trump suit cards follow", SKAT_CONTRACT_SPADES, {"JD", "AS", "AH"}, 0},
       {"Grand: the suit's cards lose to any Jack", SKAT_CONTRACT_GRAND, {"AC", "TC", "JD"}, 2},
       {"Grand: no trump but Jacks", SKAT_CONTRACT_GRAND, {"9H", "AH", "AS"}, 1},
       {"Null: the Jack ranks above the Ten", SKAT_CONTRACT_NULL, {"TH", "JH", "9H"}, 1},
       {"Null: the King below the Ace", SKAT_CONTRACT_NULL, {"KD", "AD", "AS"}, 1},
       {"Null: an off-suit card never wins", SKAT_CONTRACT_NULL, {"7C", "AH", "JD"}, 0},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableClear(c.contract);
      TrickLay(0, c.cards);
      Player* winner = nullptr;
      Card* best = nullptr;
      game.TrickWinnerDetermine(&winner, &best);
      ASSERT_NE(winner, nullptr);
      EXPECT_EQ(winner->id, c.winner);
      EXPECT_EQ(best, Find(c.cards[static_cast<size_t>(c.winner)]));
      // The rules written out agree.
      i32 strongest = 0;
      // The leader's card is the first candidate, and a later card replaces it only when strictly
      // stronger.
      for (i32 k = 1; k < 3; ++k)
      {
         const Card* lead = Find(c.cards[0]);
         if (RulesPower(Find(c.cards[static_cast<size_t>(k)]), lead, c.contract) >
             RulesPower(Find(c.cards[static_cast<size_t>(strongest)]), lead, c.contract))
         {
            strongest = k;
         }
      }
      EXPECT_EQ(strongest, c.winner);
   }
   // Against the best card so far of an open trick.
   TableClear(SKAT_CONTRACT_CLUBS);
   TrickLay(1, {"TS"});
   game.playerActiveID = 2;
   EXPECT_TRUE(game.CardBeatsTrickCheck(Find("AS")));
   EXPECT_TRUE(game.CardBeatsTrickCheck(Find("7C")));
   EXPECT_FALSE(game.CardBeatsTrickCheck(Find("KS")));
   EXPECT_FALSE(game.CardBeatsTrickCheck(Find("AH")));
}

TEST_F(SkatTest, Matadors)
{
   struct Case
   {
      const char* what;
      std::vector<std::string> cards;
      i32 contract;
      i32 count;
   };
   const Case cases[] = {
       {"with 2", {"JC", "JS", "JD", "AH"}, SKAT_CONTRACT_HEARTS, 2},
       {"without 3", {"JD", "AH"}, SKAT_CONTRACT_HEARTS, 3},
       {"with the whole suit: 11",
        {"JC", "JS", "JH", "JD", "AC", "TC", "KC", "QC", "9C", "8C", "7C"},
        SKAT_CONTRACT_CLUBS,
        11},
       {"with 5 into the suit", {"JC", "JS", "JH", "JD", "AS", "KS"}, SKAT_CONTRACT_SPADES, 5},
       {"Grand stops at four", {"JC", "JS", "JH", "JD", "AS"}, SKAT_CONTRACT_GRAND, 4},
       {"Grand without all four Jacks", {"AS", "TS"}, SKAT_CONTRACT_GRAND, 4},
       {"Null counts none", {"JC", "JS"}, SKAT_CONTRACT_NULL, 0},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      // The game counts from a Table, so the named cards are inserted into one in order.
      Table<Card*> held(allocatorTemp);
      for (const Card* card : Cards(c.cards))
      {
         held.Insert(const_cast<Card*>(card), held.count);
      }
      EXPECT_EQ(game.MatadorsInCardsGet(held, static_cast<SkatContractType>(c.contract)), c.count);
      EXPECT_EQ(RulesMatadors(Cards(c.cards), c.contract), c.count);
   }
   // The pile alone, or with the skat: the skat's Jack of Clubs makes "without 2" into "with 1".
   TableClear(SKAT_CONTRACT_GRAND);
   harness.CardsPlace(Hand(0), {"JH", "JD", "AS"});
   harness.CardsPlace(game.SkatPile(), {"JC", "7D"});
   // Hand JH JD AS alone lacks both top Jacks, so it plays without 2. With the skat's JC added it
   // plays with 1.
   EXPECT_EQ(game.MatadorsGet(Hand(0), false, SKAT_CONTRACT_GRAND), 2);
   EXPECT_EQ(game.MatadorsGet(Hand(0), true, SKAT_CONTRACT_GRAND), 1);
}

TEST_F(SkatTest, HandScore)
{
   struct Case
   {
      const char* what;
      i32 contract, announcement;
      bool pickedUp, resigned;
      i32 bid;
      // The declarer's twelve cards for the matadors (hand, then skat).
      std::vector<std::string> cards;
      // Tricks seat 0 won; the rest go to seat 1.
      std::vector<std::vector<std::string>> won;
      i32 lostTricks;
      i32 score;
   };
   const std::vector<std::string> fourJacks = {"JC", "JS", "JH", "JD", "AH", "TH", "KH", "AS", "TS", "KS"};
   const Case cases[] = {
       {"Grand from the hand with four, Schneider made",
        SKAT_CONTRACT_GRAND,
        0,
        false,
        false,
        18,
        {"JC", "JS", "JH", "JD", "AH", "TH", "KH", "AS", "TS", "KS", "7C", "8C"},
        {{"AH", "TH", "KH"}, {"AS", "TS", "KS"}, {"AD", "TD", "KD"}, {"AC", "TC", "7D"}},
        6,
        168},
       {"Clubs worth 48 after a bid of 50",
        SKAT_CONTRACT_CLUBS,
        0,
        false,
        false,
        50,
        {"JC", "JS", "AC", "TC"},
        {{"AH", "TH", "KH"}, {"AS", "TS", "KS"}, {"AD", "TD", "KD"}},
        7,
        -120},
       {"Hearts with 1 won on 61",
        SKAT_CONTRACT_HEARTS,
        0,
        true,
        false,
        18,
        {"JC", "JH"},
        {{"AH", "TH", "KH"}, {"AS", "TS", "KS"}, {"AD", "7D", "8D"}},
        7,
        20},
       {"Hearts with 1 lost on 60",
        SKAT_CONTRACT_HEARTS,
        0,
        true,
        false,
        18,
        {"JC", "JH"},
        {{"AH", "TH", "KH"}, {"AS", "TS", "KS"}, {"TD", "7D", "8D"}},
        7,
        -40},
       {"Diamonds without 1, Schwarz announced, one trick lost",
        SKAT_CONTRACT_DIAMONDS,
        2,
        false,
        false,
        18,
        {"JS", "AD"},
        {{"AH", "TH", "KH"},
         {"AS", "TS", "KS"},
         {"AD", "TD", "KD"},
         {"AC", "TC", "KC"},
         {"QH", "QS", "QD"},
         {"QC", "9H", "9S"},
         {"9D", "9C", "8H"},
         {"8S", "8D", "8C"},
         {"7H", "7S", "7D"}},
        1,
        // without 1, +1 hand, +2 Schwarz announced, +1 Schneider: 6 x 9.
        -108},
       {"Null from the hand, open, one trick taken",
        SKAT_CONTRACT_NULL,
        3,
        false,
        false,
        18,
        {},
        {{"7H", "8H", "9H"}},
        0,
        -118},
       {"Null won", SKAT_CONTRACT_NULL, 0, true, false, 23, {}, {}, 10, 23},
       {"Null worth 23 after a bid of 24", SKAT_CONTRACT_NULL, 0, true, false, 24, {}, {}, 10, -48},
       {"forfeit: the cheapest game, Diamonds",
        SKAT_CONTRACT_UNDECLARED,
        -1,
        true,
        true,
        18,
        {"JC", "JH", "JD", "AH", "TH", "7S", "8S", "9D", "QC", "KC", "7C", "8C"},
        {},
        0,
        -36},
       {"forfeit at a bid of 30: Hearts, tied by Null",
        SKAT_CONTRACT_UNDECLARED,
        -1,
        true,
        true,
        30,
        {"JC", "JH", "JD", "AH", "TH", "7S", "8S", "9D", "QC", "KC", "7C", "8C"},
        {},
        0,
        -60},
       {"forfeit from the hand: Null's 35 is the cheapest",
        SKAT_CONTRACT_UNDECLARED,
        -1,
        false,
        true,
        18,
        fourJacks,
        {},
        0,
        -70},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableClear(c.contract, c.announcement, c.pickedUp, c.bid);
      Seat(0)->resigned = c.resigned;
      // The declarer's cards: ten in the hand, the rest in the skat.
      std::vector<std::string> hand(c.cards.begin(), c.cards.begin() + std::min<size_t>(10, c.cards.size()));
      std::vector<std::string> skat(c.cards.begin() + static_cast<long>(hand.size()), c.cards.end());
      i32 points = 0;
      i32 tricks = 0;
      if (!c.resigned)
      {
         // Each won trick is laid and closed to seat 0, and its card points are summed for the
         // rules.
         for (const auto& trick : c.won)
         {
            TrickLay(0, trick);
            TrickClose(0);
            tricks++;
            for (const std::string& name : trick)
            {
               points += RulesCardPoints(Find(name));
            }
         }
         // Lost tricks are only history entries won by seat 1, with no cards, so the game counts
         // them as tricks without points.
         for (i32 t = 0; t < c.lostTricks; ++t)
         {
            game.playerActiveID = 1;
            game.TrickBegin();
            Seat(1)->HistoryEntryGet(game.trickIndexCurrent)->winner = true;
         }
      }
      else
      {
         // A forfeit plays no tricks; the cards go to hand and skat so the game can count matadors
         // from both.
         harness.CardsPlace(Hand(0), hand);
         harness.CardsPlace(game.SkatPile(), skat);
      }
      // For a declared contract the game's matador count is set from the rules; a forfeit keeps
      // the game's own value.
      game.matadorCount = c.contract >= 0 ? RulesMatadors(Cards(c.cards), c.contract) : game.matadorCount;
      RulesHand rules = {c.contract, c.announcement, c.pickedUp, c.resigned,
                         c.bid,      Cards(c.cards), points,     tricks};
      // Both the rules written out and the game must give the expected score.
      EXPECT_EQ(RulesScore(rules), c.score) << "the rules written out";
      EXPECT_EQ(game.HandScoreGet(), c.score);
   }
}

TEST_F(SkatTest, Bidding)
{
   // Seats named by their place from the dealer: F after it, M next, R the dealer itself.
   struct Case
   {
      const char* what;
      // "M18": M bids 18; "FH": F holds; "RP": R passes.
      std::vector<std::string> steps;
      // The declarer's place and bid, or "-" when the hand is passed out.
      std::string declarer;
      i32 bid;
   };
   const Case cases[] = {
       {"middle outbids the holder, the dealer passes", {"M18", "FH", "M20", "FP", "RP"}, "M", 20},
       {"middle passes, the dealer bids to the holder", {"MP", "R18", "FH", "R20", "FP"}, "R", 20},
       {"the holder keeps it", {"M18", "FH", "MP", "R20", "FH", "RP"}, "F", 20},
       {"after a pass the dealer bids to the new holder", {"M18", "FP", "R20", "MH", "R22", "MP"}, "R", 22},
       {"two passes leave the holder to open", {"MP", "RP", "F18"}, "F", 18},
       {"the holder at the top amount wins at once", {"M264", "FH"}, "F", 264},
       {"all pass", {"MP", "RP", "FP"}, "-", 0},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      game.GameNew();
      ASSERT_TRUE(TurnAwait(SKAT_STATE_BIDDING));
      const i32 dealer = game.dealerPlayerID;
      const i32 hands = game.handIndex;
      // F is one seat after the dealer, M two seats after, and R is the dealer. With dealer 1, F
      // is seat 2, M is seat 0 and R is seat 1.
      auto seatOf = [dealer](char place) { return (dealer + (place == 'F' ? 1 : place == 'M' ? 2 : 0)) % 3; };
      for (const std::string& step : c.steps)
      {
         SCOPED_TRACE(step);
         // Before each command, the step's seat must have the turn.
         ASSERT_EQ(game.playerActiveID, seatOf(step[0])) << "whose turn";
         if (step[1] == 'P')
         {
            Send(COMMAND_PASS);
         }
         else if (step[1] == 'H')
         {
            Send(COMMAND_31);
         }
         else
         {
            // The digits after the place letter are the amount, so "R22" bids 22.
            Send(COMMAND_CHOICE, std::stoi(step.substr(1)));
         }
      }
      ASSERT_TRUE(harness.RunUntilIdle(3000));
      // A passed-out hand is dealt again by the next dealer, and handIndex is unchanged.
      if (c.declarer == "-")
      {
         EXPECT_EQ(game.state, SKAT_STATE_BIDDING) << "dealt again";
         EXPECT_EQ(game.handIndex, hands) << "a passed-out hand does not count";
         EXPECT_EQ(game.dealerPlayerID, (dealer + 1) % 3);
         continue;
      }
      EXPECT_EQ(game.state, SKAT_STATE_SKAT_DECISION);
      const SkatPlayer* declarer = game.DeclarerGet();
      ASSERT_NE(declarer, nullptr);
      EXPECT_EQ(declarer->id, seatOf(c.declarer[0]));
      EXPECT_EQ(declarer->bid, c.bid);
      EXPECT_EQ(game.playerActiveID, declarer->id);
      // Non-declarers are left with a negative bid; only the declarer's bid stays zero or above.
      for (i32 i = 0; i < 3; ++i)
      {
         EXPECT_EQ(Seat(i)->bid < 0, Seat(i) != declarer) << "only the declarer keeps a bid";
      }
   }
}

TEST_F(SkatTest, BidNextAndRefusedBids)
{
   game.GameNew();
   ASSERT_TRUE(TurnAwait(SKAT_STATE_BIDDING));
   EXPECT_EQ(game.BidNextGet(), 18) << "the first amount";
   const i32 first = game.playerActiveID;
   // 19 is not in the list, 17 is below 18 and 300 is above 264, so each is refused and the bid
   // stays unset.
   for (i32 refused : {19, 17, 300})
   {
      Send(COMMAND_CHOICE, refused);
      EXPECT_EQ(Seat(first)->bid, SKAT_BID_NONE) << refused;
   }
   Send(COMMAND_31);
   EXPECT_EQ(Seat(first)->bid, SKAT_BID_NONE) << "no bid to hold, and not the holder";
   // 23 is in the list, so it stands as the first bid, and the next amount becomes 24.
   Send(COMMAND_CHOICE, 23);
   EXPECT_EQ(game.BidHighestGet(), 23);
   EXPECT_EQ(game.BidNextGet(), 24);
   // The seat to act after that bid must not be able to go below it.
   const i32 holder = game.playerActiveID;
   Send(COMMAND_CHOICE, 22);
   EXPECT_EQ(Seat(holder)->bid, SKAT_BID_NONE) << "not above the standing bid";
   // A standing bid of 264 leaves no higher amount, so the next amount stays 264.
   Seat(first)->bid = 264;
   EXPECT_EQ(game.BidNextGet(), 264) << "nothing above the top amount";

   // Without the list every bid from 0 up stands, the next one at the highest.
   JSONValue* saved = game.constants;
   // The empty object has no ValidBidAmounts list. The original pointer is restored before empty
   // goes out of scope.
   JSONTest::ValuePointer empty = JSONTest::TextParse(R"({})");
   game.constants = empty.get();
   EXPECT_EQ(game.BidNextGet(), 264);
   Seat(first)->bid = SKAT_BID_NONE;
   EXPECT_EQ(game.BidNextGet(), 0);
   game.constants = saved;
}

TEST_F(SkatTest, WrongPhaseCommandsChangeNothing)
{
   game.GameNew();
   ASSERT_TRUE(TurnAwait(SKAT_STATE_BIDDING));
   // The saved document before the out-of-phase commands; each command, sent with parameter 1,
   // must leave it unchanged.
   const std::string before = FinalDocument(game);
   for (i32 type : {SKAT_COMMAND_CONTRACT, SKAT_COMMAND_ANNOUNCEMENT, SKAT_COMMAND_FORFEIT,
                    SKAT_COMMAND_PICK_UP, SKAT_COMMAND_HAND, COMMAND_PASS_CARDS})
   {
      SCOPED_TRACE(type);
      Send(type, 1);
      EXPECT_EQ(FinalDocument(game), before);
   }
   Send(COMMAND_CARD_CHOOSE, Hand(game.playerActiveID)->cards[0]->id);
   EXPECT_EQ(FinalDocument(game), before) << "no card is played while bidding";

   // M bids, the others pass: M declares.
   Send(COMMAND_CHOICE, 18);
   Send(COMMAND_PASS);
   Send(COMMAND_PASS);
   ASSERT_EQ(game.state, SKAT_STATE_SKAT_DECISION);
   SkatPlayer* declarer = game.DeclarerGet();
   ASSERT_NE(declarer, nullptr);
   const std::string decision = FinalDocument(game);
   // During the skat decision, bidding commands, a contract and a forfeit are all ignored.
   for (i32 type : {static_cast<i32>(COMMAND_CHOICE), static_cast<i32>(COMMAND_PASS),
                    static_cast<i32>(COMMAND_31), SKAT_COMMAND_CONTRACT, SKAT_COMMAND_FORFEIT})
   {
      SCOPED_TRACE(type);
      Send(type, 18);
      EXPECT_EQ(FinalDocument(game), decision);
   }

   // Taken up, the skat's two cards join the hand; a second answer changes nothing.
   Command pickUp;
   pickUp.type = SKAT_COMMAND_PICK_UP;
   game.CommandPost(pickUp, 0);
   pickUp.type = SKAT_COMMAND_HAND;
   game.CommandPost(pickUp, 0);
   ASSERT_TRUE(TurnAwait(SKAT_STATE_DISCARDING));
   EXPECT_TRUE(game.declarerPickedUpSkat);
   EXPECT_EQ(Hand(declarer->id)->cards.count, 12);
   EXPECT_EQ(game.SkatPile()->cards.count, 0);

   // One card chosen: the discard is refused; three chosen: only two stay selected.
   Send(COMMAND_CARD_CHOOSE, Hand(declarer->id)->cards[0]->id);
   Send(COMMAND_PASS_CARDS);
   EXPECT_EQ(game.state, SKAT_STATE_DISCARDING);
   Send(COMMAND_CARD_CHOOSE, Hand(declarer->id)->cards[1]->id);
   Send(COMMAND_CARD_CHOOSE, Hand(declarer->id)->cards[2]->id);
   EXPECT_EQ(Hand(declarer->id)->CardsSelectedCount(), 2);
   // The test expects the hand's first two cards to be the two laid away into the skat.
   const i32 laid0 = Hand(declarer->id)->cards[0]->id;
   const i32 laid1 = Hand(declarer->id)->cards[1]->id;
   Send(COMMAND_PASS_CARDS);
   ASSERT_TRUE(TurnAwait(SKAT_STATE_DECLARING));
   EXPECT_EQ(Hand(declarer->id)->cards.count, 10);
   ASSERT_EQ(game.finalSkatCardIDs.count, 2);
   EXPECT_EQ((std::set<i32>{game.finalSkatCardIDs[0], game.finalSkatCardIDs[1]}),
             (std::set<i32>{laid0, laid1}));

   // The forfeit needs the skat to have cost matadors.
   game.resignAvailableWhileDeclaring = false;
   const std::string declaring = FinalDocument(game);
   Send(SKAT_COMMAND_FORFEIT);
   EXPECT_EQ(FinalDocument(game), declaring);
   game.resignAvailableWhileDeclaring = true;
   // An accepted forfeit is scored at once: the declarer loses points and the hand ends.
   const i32 scoreBefore = declarer->minigameScore;
   Send(SKAT_COMMAND_FORFEIT);
   EXPECT_TRUE(declarer->resigned);
   EXPECT_LT(declarer->minigameScore, scoreBefore);
   EXPECT_TRUE(game.subgameOver);
   const std::string scored = FinalDocument(game);
   // A second forfeit and a late contract must leave the saved state untouched.
   Send(SKAT_COMMAND_FORFEIT);
   Send(SKAT_COMMAND_CONTRACT, SKAT_CONTRACT_GRAND);
   EXPECT_EQ(FinalDocument(game), scored) << "scored once";
}

TEST_F(SkatTest, ContractsAndAnnouncementsOutsideTheirRangesAreRefused)
{
   game.players[0]->human = true;
   TableClear(SKAT_CONTRACT_HEARTS);
   game.state = SKAT_STATE_DECLARING;
   game.playerActiveID = 0;
   // Contract and announcement start unset, so only an accepted command can change them.
   game.contractType = static_cast<SkatContractType>(-1);
   game.announcementType = static_cast<SkatAnnouncementType>(-1);
   struct Case
   {
      i32 type;
      i32 value;
      const char* logged;
   };
   const Case cases[] = {
       {SKAT_COMMAND_CONTRACT, -1, "the contract -1"},
       {SKAT_COMMAND_CONTRACT, 6, "the contract 6"},
       {SKAT_COMMAND_ANNOUNCEMENT, -1, "the announcement"},
       {SKAT_COMMAND_ANNOUNCEMENT, 4, "the announcement"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.logged);
      const std::string before = FinalDocument(game);
      LogCapture log;
      Send(c.type, c.value);
      EXPECT_EQ(FinalDocument(game), before);
      // Each refusal logs a message that starts "Skat::CommandExecute -- " and goes on with the
      // case's text.
      EXPECT_TRUE(log.Contains(std::string("Skat::CommandExecute -- ") + c.logged)) << log.text;
   }
   // An Open announcement is accepted first; the Null contract that follows starts play.
   Send(SKAT_COMMAND_ANNOUNCEMENT, SKAT_ANNOUNCEMENT_OPEN);
   EXPECT_EQ(game.announcementType, SKAT_ANNOUNCEMENT_OPEN);
   Send(SKAT_COMMAND_CONTRACT, SKAT_CONTRACT_NULL);
   EXPECT_EQ(game.contractType, SKAT_CONTRACT_NULL);
   EXPECT_EQ(game.state, SKAT_STATE_PLAYING);
   game.players[0]->human = false;
}

TEST_F(SkatTest, DealAndSkat)
{
   game.GameNew();
   ASSERT_TRUE(TurnAwait(SKAT_STATE_BIDDING));
   // The 32 cards are dealt as three hands of ten and a face-down skat of two, whose ids are kept
   // in initialSkatCardIDs.
   EXPECT_EQ(game.cards.count, 32);
   for (i32 i = 0; i < 3; ++i)
   {
      EXPECT_EQ(Hand(i)->cards.count, 10);
   }
   ASSERT_EQ(game.SkatPile()->cards.count, 2);
   ASSERT_EQ(game.initialSkatCardIDs.count, 2);
   EXPECT_EQ((std::set<i32>{game.initialSkatCardIDs[0], game.initialSkatCardIDs[1]}),
             (std::set<i32>{game.SkatPile()->cards[0]->id, game.SkatPile()->cards[1]->id}));
   EXPECT_FALSE(game.SkatPile()->cards[0]->faceUp);
   // Bidding opens with the player before the dealer.
   EXPECT_EQ(game.playerActiveID, (game.dealerPlayerID + 2) % 3);
   EXPECT_EQ(game.handIndex, 0);
}

TEST_F(SkatTest, GameEnd)
{
   struct Case
   {
      const char* what;
      const char* option;
      i32 handIndex;
      std::vector<i32> scores;
      i32 result;
   };
   const Case cases[] = {
       {"the fifth of six hands", "6Hands", 4, {30, 0, 0}, MINIGAME_RESULT_RUNNING},
       {"the sixth of six hands, the human leads", "6Hands", 5, {30, 0, 0}, MINIGAME_RESULT_WON},
       {"an unknown option counts six", "Other", 5, {0, 30, 0}, MINIGAME_RESULT_LOST},
       {"the eleventh of twelve", "12Hands", 10, {0, 30, 0}, MINIGAME_RESULT_RUNNING},
       {"the thirty-sixth of thirty-six", "36Hands", 35, {0, 30, 0}, MINIGAME_RESULT_LOST},
       {"499 goes on", "500Points", 40, {499, -20, 0}, MINIGAME_RESULT_RUNNING},
       {"500 ends it", "500Points", 3, {10, 500, 0}, MINIGAME_RESULT_LOST},
       {"all below zero goes on", "500Points", 3, {-10, -500, -1}, MINIGAME_RESULT_RUNNING},
       {"1000 ends it", "1000Points", 3, {1000, 20, 0}, MINIGAME_RESULT_WON},
       {"a shared top score is a draw", "24Hands", 23, {40, 40, 0}, MINIGAME_RESULT_DRAWN},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      game.GameNew();
      Options()->ItemStringSet("GameOverCondition", c.option);
      game.players[0]->human = true;
      TableClear(SKAT_CONTRACT_HEARTS);
      // Nobody holds a bid: the hand scores nothing.
      Seat(0)->bid = SKAT_BID_NONE;
      // handIndex is the hand being scored, counted from 0, so index 5 is the sixth hand.
      game.handIndex = c.handIndex;
      for (i32 i = 0; i < 3; ++i)
      {
         game.players[i]->minigameScore = c.scores[static_cast<size_t>(i)];
      }
      game.HandScore();
      ASSERT_TRUE(harness.RunUntilIdle(3000));
      EXPECT_EQ(game.gameResult, c.result);
      // subgameOver is expected only when the game goes on to another hand.
      EXPECT_EQ(game.subgameOver, c.result == MINIGAME_RESULT_RUNNING);
      // The winner flag goes only to a single top score; a shared top leaves every flag false.
      const i32 top = *std::max_element(c.scores.begin(), c.scores.end());
      const bool shared = std::count(c.scores.begin(), c.scores.end(), top) > 1;
      for (i32 i = 0; i < 3 && c.result != MINIGAME_RESULT_RUNNING; ++i)
      {
         EXPECT_EQ(game.players[i]->minigameWinner, !shared && c.scores[static_cast<size_t>(i)] == top) << i;
      }
      // A win counts, but Skat keeps no best time: its length says nothing of the play.
      const char* profile = game.players[0]->name;
      ASSERT_NE(profile, nullptr);
      if (c.result == MINIGAME_RESULT_WON)
      {
         EXPECT_GT(StatisticGameGet("GamesWon", "Skat", profile), 0);
      }
      EXPECT_FALSE(StatisticGameCheck("BestWinTimeSecondsDefined", "Skat", profile));
      game.players[0]->human = false;
   }
   // Restores the default so later tests read six hands.
   Options()->ItemStringSet("GameOverCondition", "6Hands");
}

TEST_F(SkatTest, HandSortType)
{
   struct Case
   {
      const char* sorting;
      i32 contract;
      bool playing;
      i32 type;
   };
   // The Skat orders from 11 (descending) and 15 (ascending) by trump suit; Null by plain suits.
   const Case cases[] = {
       {"Descending", SKAT_CONTRACT_DIAMONDS, false, 13}, {"Descending", SKAT_CONTRACT_CLUBS, true, 14},
       {"Descending", SKAT_CONTRACT_GRAND, true, 11},     {"Descending", SKAT_CONTRACT_NULL, true, 1},
       {"Ascending", SKAT_CONTRACT_HEARTS, true, 15},     {"Ascending", SKAT_CONTRACT_SPADES, true, 16},
       {"Ascending", SKAT_CONTRACT_GRAND, false, 15},     {"Ascending", SKAT_CONTRACT_NULL, true, 5},
       {"Unsorted", SKAT_CONTRACT_SPADES, false, 12},     {"Unsorted", SKAT_CONTRACT_SPADES, true, 0},
       {"Other", SKAT_CONTRACT_CLUBS, false, 14},
   };
   game.players[0]->human = true;
   for (const Case& c : cases)
   {
      SCOPED_TRACE(std::string(c.sorting) + " " + std::to_string(c.contract));
      Options()->ItemStringSet("CardSorting", c.sorting);
      // The state chooses between the order used before play and the one used during play.
      game.state = c.playing ? SKAT_STATE_PLAYING : SKAT_STATE_BIDDING;
      game.handSortContractType = static_cast<SkatContractType>(c.contract);
      EXPECT_EQ(game.HandSortTypeGet(), c.type);
      game.HandsSort();
      EXPECT_EQ(Hand(0)->sortType, c.type);
      // Only the human seat's hand takes the sort type.
      EXPECT_EQ(Hand(1)->sortType, 0) << "a computer's hand stays as dealt";
   }
   Options()->ItemStringSet("CardSorting", "Descending");
   game.players[0]->human = false;
}

// ---- The computer player ----

TEST_F(SkatTest, ComputerContractAndEstimate)
{
   struct Case
   {
      const char* what;
      std::vector<std::string> hand;
      i32 contract;
      i32 estimate;
   };
   const Case cases[] = {
       {"two top Jacks and five hearts",
        {"JC", "JS", "AH", "TH", "KH", "9H", "8H", "7S", "8D", "9C"},
        SKAT_CONTRACT_HEARTS,
        30},
       {"a seven in every suit held, one high card",
        {"7H", "8H", "9H", "7S", "QS", "7D", "8D", "7C", "9C", "KC"},
        SKAT_CONTRACT_NULL,
        23},
       {"two Jacks and a full suit from the Ace",
        {"JC", "JD", "AS", "TS", "KS", "QS", "7H", "8H", "9D", "8C"},
        SKAT_CONTRACT_GRAND,
        48},
       {"two Jacks and four Aces",
        {"JS", "JD", "AS", "AH", "AD", "AC", "7H", "8H", "9D", "8C"},
        SKAT_CONTRACT_GRAND,
        48},
       {"nothing worth a game",
        {"JD", "AS", "9S", "8H", "9H", "KD", "QD", "TC", "8C", "KH"},
        SKAT_CONTRACT_UNDECLARED,
        0},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableClear(SKAT_CONTRACT_HEARTS);
      // Seat 1 holds no bid and is active; the contract and its estimate are read straight from
      // the game.
      Seat(1)->bid = SKAT_BID_NONE;
      game.playerActiveID = 1;
      harness.CardsPlace(Hand(1), c.hand);
      const SkatContractType contract = game.ContractChooseAI();
      EXPECT_EQ(contract, c.contract);
      EXPECT_EQ(game.GameValueEstimate(contract), c.estimate);
   }
}

TEST_F(SkatTest, ComputerBidding)
{
   struct Case
   {
      const char* what;
      // The seat that acts, and the other seats' bids.
      i32 active;
      std::vector<i32> bids;
      i32 expected;
   };
   // The hand is worth 30 in hearts; the dealer is seat 2, so seat 0 holds and seat 1 bids.
   const Case cases[] = {
       {"a bidder names 30 over 27", 1, {27, -1, -1}, 30},
       {"a bidder passes when 33 is next", 1, {30, -1, -1}, SKAT_BID_PASSED},
       {"the holder holds 30", 0, {-1, 30, -1}, 30},
       {"the holder passes at 33", 0, {-1, 33, -1}, SKAT_BID_PASSED},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableClear(SKAT_CONTRACT_HEARTS);
      game.state = SKAT_STATE_BIDDING;
      // With seat 2 dealing, seat 0 is the holder and seat 1 the bidder, as the cases state.
      game.DealerSet(game.players[2]);
      for (i32 i = 0; i < 3; ++i)
      {
         Seat(i)->bid = c.bids[static_cast<size_t>(i)];
      }
      game.playerActiveID = c.active;
      harness.CardsPlace(Hand(c.active), {"JC", "JS", "AH", "TH", "KH", "9H", "8H", "7S", "8D", "9C"});
      // BidAI posts its command, and RunUntilIdle lets it run before the bid is read.
      game.BidAI();
      ASSERT_TRUE(harness.RunUntilIdle(3000));
      EXPECT_EQ(Seat(c.active)->bid, c.expected);
   }
}

TEST_F(SkatTest, ComputerSkatDiscardAndDeclaration)
{
   // Void in two side suits: from the hand; in one: the skat is taken up.
   for (const auto& [hand, pickedUp] :
        {std::pair<std::vector<std::string>, bool>{
             {"JC", "JS", "AH", "TH", "KH", "9H", "8H", "7H", "AS", "KS"}, false},
         {{"JC", "JS", "AH", "TH", "KH", "9H", "8H", "7H", "AS", "KD"}, true}})
   {
      TableClear(SKAT_CONTRACT_HEARTS);
      game.state = SKAT_STATE_SKAT_DECISION;
      game.declarerPickedUpSkat = false;
      game.playerActiveID = 0;
      harness.CardsPlace(Hand(0), hand);
      // Both skat cards are low clubs.
      harness.CardsPlace(game.SkatPile(), {"7C", "8C"});
      game.SkatPickUpAI();
      ASSERT_TRUE(harness.RunUntilIdle(3000));
      EXPECT_EQ(game.declarerPickedUpSkat, pickedUp);
      EXPECT_EQ(game.state, pickedUp ? SKAT_STATE_DISCARDING : SKAT_STATE_DECLARING);
   }

   // Twelve cards for hearts: the shortest side suits go first, spades before clubs at one card
   // each, and never a Jack; one card chosen beforehand is put back.
   TableClear(SKAT_CONTRACT_HEARTS);
   game.state = SKAT_STATE_DISCARDING;
   game.playerActiveID = 0;
   harness.CardsPlace(Hand(0), {"JC", "JS", "AH", "TH", "KH", "9H", "8H", "7H", "AS", "7D", "8D", "KC"});
   // JC is selected beforehand, and the discard must not keep it.
   game.CardSelectedSet(Find("JC"), true);
   game.DiscardAI();
   ASSERT_TRUE(harness.RunUntilIdle(3000));
   ASSERT_EQ(game.state, SKAT_STATE_DECLARING);
   EXPECT_EQ(harness.PileText(game.SkatPile()).find('J'), std::string::npos);
   ASSERT_EQ(game.SkatPile()->cards.count, 2);
   // The skat must end up with AS and KC, the only spade and the only club, and with no Jack.
   EXPECT_EQ((std::set<const Card*>{game.SkatPile()->cards[0], game.SkatPile()->cards[1]}),
             (std::set<const Card*>{Find("AS"), Find("KC")}));
   EXPECT_EQ(Hand(0)->cards.count, 10);

   // The declaration: the contract of the hand, no announcement.
   game.DeclareAI();
   ASSERT_TRUE(harness.RunUntilIdle(3000));
   EXPECT_EQ(game.state, SKAT_STATE_PLAYING);
   EXPECT_EQ(game.contractType, SKAT_CONTRACT_HEARTS);
   EXPECT_EQ(game.announcementType, SKAT_ANNOUNCEMENT_NONE);
}

TEST_F(SkatTest, ComputerCardPlay)
{
   struct Case
   {
      const char* what;
      i32 contract;
      // Earlier tricks, each led by seat 0, and the current trick's cards from its leader.
      std::vector<std::vector<std::string>> earlier;
      i32 leader;
      std::vector<std::string> table;
      std::vector<std::string> hand;
      std::string card;
   };
   // Seat 0 declares.
   const Case cases[] = {
       {"Null: the declarer void in the led suit throws its highest",
        SKAT_CONTRACT_NULL,
        {},
        2,
        {"9S"},
        {"AH", "7D", "KC"},
        "AH"},
       {"Null: the declarer stays under the winning card",
        SKAT_CONTRACT_NULL,
        {},
        1,
        {"9S", "TS"},
        {"AS", "8S", "7S"},
        "8S"},
       {"a defender whose partner wins after the declarer gives the most points",
        SKAT_CONTRACT_HEARTS,
        {},
        0,
        {"7S", "AS"},
        {"TS", "8S", "AD"},
        "TS"},
       {"the declarer leads the top trump, which is sure",
        SKAT_CONTRACT_HEARTS,
        {},
        0,
        {},
        {"JC", "7S", "8D"},
        "JC"},
       {"a defender leads its short suit",
        SKAT_CONTRACT_HEARTS,
        {},
        1,
        {},
        {"7C", "KS", "QS", "8S", "9D", "8D"},
        "7C"},
       {"Grand: the declarer second to play takes the trick with its first Jack",
        SKAT_CONTRACT_GRAND,
        {},
        2,
        {"AD"},
        {"JC", "JH", "7S"},
        "JC"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableClear(c.contract);
      for (const auto& trick : c.earlier)
      {
         TrickLay(0, trick);
         TrickClose(0);
      }
      TrickLay(c.leader, c.table);
      // The seat to play is the one after the last card on the table; leader 2 with one card down
      // gives seat 0.
      const i32 seat = (c.leader + static_cast<i32>(c.table.size())) % 3;
      game.playerActiveID = seat;
      harness.CardsPlace(Hand(seat), c.hand);
      const Card* chosen = game.CardChooseAI();
      ASSERT_NE(chosen, nullptr);
      EXPECT_EQ(chosen, Find(c.card));
      // The chosen card must also pass the game's own legality check.
      EXPECT_TRUE(game.CardPlayableCheck(chosen));
   }
}

// ---- Popups ----

TEST_F(SkatTest, BidPopupAmountsAndWhatTheHumanFaces)
{
   SkatBidPopup& popup = SkatBidPopup::instance;
   popup.game = &game;
   TableClear(SKAT_CONTRACT_HEARTS);
   game.state = SKAT_STATE_BIDDING;
   game.DealerSet(game.players[2]);
   // Seat 1 bids against seat 0, which holds 20.
   Seat(0)->bid = 20;
   Seat(1)->bid = SKAT_BID_NONE;
   game.playerActiveID = 1;
   // Seat 1 bids against seat 0's 20, so it names an amount, starting at the next one, 22.
   EXPECT_TRUE(popup.AmountNamedCheck());
   popup.amount = game.BidNextGet();
   EXPECT_EQ(popup.amount, 22);
   // Stepping down cannot go below 22; two steps up walk the list from 22 to 23 to 24.
   popup.BidDecrease();
   EXPECT_EQ(popup.amount, 22) << "nothing below the least admissible amount";
   popup.BidIncrease();
   popup.BidIncrease();
   EXPECT_EQ(popup.amount, 24);
   popup.BidDecrease();
   EXPECT_EQ(popup.amount, 23);
   popup.amount = 264;
   popup.BidIncrease();
   EXPECT_EQ(popup.amount, 264) << "nothing above the top amount";

   // The holder against a remaining bidder holds rather than names an amount.
   Seat(0)->bid = SKAT_BID_NONE;
   Seat(1)->bid = 20;
   game.playerActiveID = 0;
   // Seat 0, holding against seat 1's bid of 20, holds rather than naming an amount.
   EXPECT_FALSE(popup.AmountNamedCheck());
   // The last bidder left names an amount.
   Seat(1)->bid = SKAT_BID_PASSED;
   Seat(2)->bid = SKAT_BID_PASSED;
   EXPECT_TRUE(popup.AmountNamedCheck());
   popup.game = nullptr;
}

// An arrow with no amount left to step to looks disabled: at the least admissible amount, at the
// top of the list, and in between both arrows act.
TEST_F(SkatTest, BidPopupArrowsAtTheEndsOfTheAmounts)
{
   // A minimal widget tree, built without specification files: a layer with a Panel holding
   // buttons named BidIncrease and BidDecrease.
   LayerWidget layer;
   layer.InitWithoutSpecification("SkatBid", nullptr);
   ContainerWidget panel;
   panel.InitWithoutSpecification("Panel", &layer);
   layer.ChildAddLast(&panel);
   PressButtonWidget up;
   up.InitWithoutSpecification("BidIncrease", &panel);
   panel.ChildAddLast(&up);
   PressButtonWidget down;
   down.InitWithoutSpecification("BidDecrease", &panel);
   panel.ChildAddLast(&down);

   SkatBidPopup& popup = SkatBidPopup::instance;
   popup.game = &game;
   popup.layer = &layer;
   TableClear(SKAT_CONTRACT_HEARTS);
   game.state = SKAT_STATE_BIDDING;
   game.DealerSet(game.players[2]);
   Seat(1)->bid = SKAT_BID_NONE;
   game.playerActiveID = 1;
   struct Case
   {
      const char* what;
      i32 holding;
      std::vector<i32> steps;
      i32 shown;
      bool upEnabled;
      bool downEnabled;
   };
   const Case cases[] = {
       {"no bid yet: 18 at the bottom", SKAT_BID_NONE, {}, 18, true, false},
       {"one up from 18", SKAT_BID_NONE, {1}, 20, true, true},
       {"back down to 18", SKAT_BID_NONE, {1, -1}, 18, true, false},
       {"against 20: 22 at the bottom", 20, {}, 22, true, false},
       {"against 240: 264 alone", 240, {}, 264, false, false},
       {"against 216: up to the top", 216, {1}, 264, false, true},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      Seat(0)->bid = c.holding;
      // For each case, LayerInit sets the shown amount to the least admissible one: 18 with no
      // bid, 22 against 20.
      popup.LayerInit(&layer);
      for (i32 step : c.steps)
      {
         if (step > 0)
         {
            popup.BidIncrease();
         }
         else
         {
            popup.BidDecrease();
         }
      }
      EXPECT_EQ(popup.amount, c.shown);
      EXPECT_EQ(up.EnabledCheck(), c.upEnabled);
      EXPECT_EQ(down.EnabledCheck(), c.downEnabled);
   }
   // The popup is a static instance shared across tests, so its pointers into these local widgets,
   // contract toggles included, are cleared before the widgets are deinited.
   popup.game = nullptr;
   popup.layer = nullptr;
   for (ToggleButtonWidget*& toggle : popup.contractToggles)
   {
      toggle = nullptr;
   }
   layer.Deinit();
   panel.Deinit();
   up.Deinit();
   down.Deinit();
}

TEST_F(SkatTest, ContractPopupAnnouncements)
{
   struct Case
   {
      i32 contract;
      bool pickedUp;
      std::string enabled;
   };
   // None, Schneider, Schwarz, Open.
   const Case cases[] = {
       {SKAT_CONTRACT_HEARTS, false, "NSWO"}, {SKAT_CONTRACT_GRAND, false, "NSWO"},
       {SKAT_CONTRACT_NULL, false, "N--O"},   {SKAT_CONTRACT_HEARTS, true, "----"},
       {SKAT_CONTRACT_GRAND, true, "----"},   {SKAT_CONTRACT_NULL, true, "N--O"},
   };
   for (const Case& c : cases)
   {
      std::string enabled;
      for (i32 a = 0; a < 4; ++a)
      {
         // Each announcement index from 0 to 3 shows as its letter when enabled and as '-'
         // otherwise.
         enabled += SkatContractPopup::AnnouncementEnabledCheck(a, c.contract, c.pickedUp) ? "NSWO"[a] : '-';
      }
      EXPECT_EQ(enabled, c.enabled) << c.contract << (c.pickedUp ? " picked up" : " from the hand");
   }
}

TEST_F(SkatTest, PopupsOfferedOncePerDecision)
{
   // The human declares and is asked about the skat: Yes and then No before the answer runs take
   // the skat once.
   game.players[0]->human = true;
   // The human declares while the other seats use the computer player.
   game.seats = Seats::COMPUTER;
   TableClear(SKAT_CONTRACT_HEARTS);
   game.state = SKAT_STATE_SKAT_DECISION;
   game.declarerPickedUpSkat = false;
   game.playerActiveID = 0;
   harness.CardsPlace(Hand(0), {"JC", "JS", "AH", "TH", "KH", "9H", "8H", "7H", "AS", "KD"});
   harness.CardsPlace(game.SkatPile(), {"7C", "8C"});
   // One frame brings up the pick-up question for the human declarer.
   harness.Frame();
   EXPECT_GE(PopupManager::IndexGet(&SkatPickUpPopup::instance), 0);
   // Yes and No are both pressed before any frame runs their answers.
   SkatPickUpPopup::YesPress(nullptr, nullptr, &game);
   SkatPickUpPopup::NoPress(nullptr, nullptr, &game);
   ASSERT_TRUE(TurnAwait(SKAT_STATE_DISCARDING));
   EXPECT_TRUE(game.declarerPickedUpSkat);
   EXPECT_EQ(Hand(0)->cards.count, 12);
   harness.Frame();
   EXPECT_LT(PopupManager::IndexGet(&SkatPickUpPopup::instance), 0) << "the question is not asked again";
   EXPECT_LT(PopupManager::IndexGet(&SkatContractPopup::instance), 0)
       << "nor the contract, before the discard";

   // Declaring: the contract popup, and the bid popup nowhere.
   game.state = SKAT_STATE_DECLARING;
   harness.Frame();
   EXPECT_GE(PopupManager::IndexGet(&SkatContractPopup::instance), 0);
   EXPECT_LT(PopupManager::IndexGet(&SkatBidPopup::instance), 0);
   game.state = SKAT_STATE_PLAYING;
   harness.Frame();
   harness.Frame();
   // Two frames after the phase change, the popup may still be closing.
   EXPECT_TRUE(PopupManager::IndexGet(&SkatContractPopup::instance) < 0 ||
               SkatContractPopup::instance.closing)
       << "closed once the phase no longer calls for it";
   game.players[0]->human = false;
}

// ---- Seeded games ----

struct Tally
{
   // Hands scored and judged.
   i32 hands = 0;
   // Hands in which all ten tricks were played.
   i32 playedOut = 0;
   // Hands that ended before the tenth trick without a forfeit.
   i32 endedEarly = 0;
   i32 forfeits = 0;
   // Null contracts.
   i32 nulls = 0;
   // Hands where the rules give the declarer a positive score.
   i32 won = 0;
   // Hands played without taking up the skat.
   i32 handGames = 0;
   // Games ending with a shared top score.
   i32 draws = 0;
};

// The end of a scored hand judged by the rules: each trick's winner, the 120 card points of a hand
// played out, the early end, and the declarer's score; the defenders score nothing.
void HandJudge(CheckedSkat& game, Tally& tally)
{
   SkatPlayer* declarer = game.DeclarerGet();
   ASSERT_NE(declarer, nullptr);
   tally.hands++;
   std::vector<const Card*> twelve;
   // The declarer's cards left in hand, none after ten tricks. The skat's two cards and their
   // points count for the declarer.
   const CardPile* hand = game.PlayerHandGet(declarer);
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      twelve.push_back(hand->cards[i]);
   }
   const CardPile* skat = game.SkatPile();
   i32 points = 0;
   for (i32 i = 0; i < skat->cards.count; ++i)
   {
      twelve.push_back(skat->cards[i]);
      points += RulesCardPoints(skat->cards[i]);
   }
   EXPECT_EQ(skat->cards.count, 2);
   const i32 contract = game.contractType;
   // The number of tricks played this hand, read from the declarer's history.
   const i32 tricksPlayed = declarer->trickHistory.count;
   i32 tricks = 0;
   i32 allPoints = points;
   bool ended = false;
   for (i32 t = 0; t < tricksPlayed; ++t)
   {
      EXPECT_FALSE(ended) << "a trick after the hand was decided";
      i32 leader = -1;
      for (i32 p = 0; p < 3; ++p)
      {
         // The leader is the seat whose history marks it as leading trick t.
         leader = game.TrickPlayerGet(p)->HistoryLeaderCheck(t) ? p : leader;
      }
      ASSERT_GE(leader, 0);
      const Card* lead = game.CardGet(game.TrickPlayerGet(leader)->HistoryCardGet(t));
      ASSERT_NE(lead, nullptr);
      i32 best = leader;
      i32 trickPoints = 0;
      for (i32 k = 0; k < 3; ++k)
      {
         const i32 p = (leader + k) % 3;
         const Card* card = game.CardGet(game.TrickPlayerGet(p)->HistoryCardGet(t));
         ASSERT_NE(card, nullptr) << "trick " << t << " seat " << p;
         trickPoints += RulesCardPoints(card);
         if (declarer->id == p)
         {
            twelve.push_back(card);
         }
         // As in TrickWinner, only a strictly stronger card takes the lead, so the first strongest
         // card wins.
         const Card* bestCard = game.CardGet(game.TrickPlayerGet(best)->HistoryCardGet(t));
         if (RulesPower(card, lead, contract) > RulesPower(bestCard, lead, contract))
         {
            best = p;
         }
      }
      for (i32 p = 0; p < 3; ++p)
      {
         EXPECT_EQ(game.TrickPlayerGet(p)->HistoryWinnerCheck(t), p == best) << "trick " << t;
      }
      allPoints += trickPoints;
      const bool declarerWon = best == declarer->id;
      tricks += declarerWon ? 1 : 0;
      points += declarerWon ? trickPoints : 0;
      // A Null ends when the declarer takes a trick. A suit or Grand game with Schwarz or Open
      // announced ends when the declarer loses one. Any later trick fails the check at the top of
      // the loop.
      ended = (contract == SKAT_CONTRACT_NULL && declarerWon) ||
              (contract != SKAT_CONTRACT_NULL && !declarerWon &&
               (game.announcementType == SKAT_ANNOUNCEMENT_SCHWARZ ||
                game.announcementType == SKAT_ANNOUNCEMENT_OPEN));
   }
   // A forfeit must have played no trick.
   if (declarer->resigned)
   {
      tally.forfeits++;
      EXPECT_EQ(tricksPlayed, 0);
   }
   else if (tricksPlayed == 10)
   {
      tally.playedOut++;
      // A hand played out must hold all 120 points between the skat and the ten tricks.
      EXPECT_EQ(allPoints, 120);
   }
   else
   {
      tally.endedEarly++;
      EXPECT_TRUE(ended) << "a hand ended after " << tricksPlayed << " tricks";
   }
   // Cards left in hand, plus the cards played, plus the skat, make twelve.
   EXPECT_EQ(twelve.size(), 12u);
   const RulesHand rules = {contract,
                            game.announcementType,
                            game.declarerPickedUpSkat,
                            declarer->resigned,
                            declarer->bid,
                            twelve,
                            points,
                            tricks};
   const i32 score = RulesScore(rules);
   tally.nulls += contract == SKAT_CONTRACT_NULL ? 1 : 0;
   tally.won += score > 0 ? 1 : 0;
   tally.handGames += game.declarerPickedUpSkat ? 0 : 1;
   for (i32 p = 0; p < 3; ++p)
   {
      const Player* player = game.players[p];
      // minigameScoreSubgameBegin holds each seat's score at the start of the hand. Only the
      // declarer's score may change, and by exactly the rules' score.
      EXPECT_EQ(player->minigameScore - player->minigameScoreSubgameBegin, player == declarer ? score : 0)
          << "seat " << p;
   }
}

// Plays until the game ends (or until stopFrame); framesOut counts the frames played.
bool GamePlay(CardGameHarness& harness, CheckedSkat& game, i32 maxFrames, Tally& tally, i32 stopFrame = -1,
              i32* framesOut = nullptr)
{
   for (i32 frame = 0; frame < maxFrames; ++frame)
   {
      // Holds the index of the frame about to run, so after a finished game it is the frame on
      // which the game ended.
      if (framesOut)
      {
         *framesOut = frame;
      }
      // At stopFrame it returns before running that frame, leaving the game mid-play for a save.
      if (frame == stopFrame)
      {
         return true;
      }
      harness.Frame();
      // Nothing is judged while actions are queued or cards are moving.
      if (game.actionQueue.count != 0 || game.CardsAnimatingCheck())
      {
         continue;
      }
      if (game.gameResult != MINIGAME_RESULT_RUNNING || game.subgameOver)
      {
         HandJudge(game, tally);
         if (game.gameResult != MINIGAME_RESULT_RUNNING)
         {
            const Player* top = game.PlayerScoreHighestGet();
            const bool shared = game.PlayerScoreCount(top->minigameScore) != 1;
            // With every seat a computer, as SeededGamesPlay sets, a game ends as a draw on a
            // shared top score and as a loss otherwise.
            EXPECT_EQ(game.gameResult, shared ? MINIGAME_RESULT_DRAWN : MINIGAME_RESULT_LOST);
            for (i32 p = 0; p < 3; ++p)
            {
               EXPECT_EQ(game.players[p]->minigameWinner, !shared && game.players[p] == top);
            }
            tally.draws += shared ? 1 : 0;
            return true;
         }
         // The results' OK.
         game.ResultsContinue();
      }
   }
   // Returns false when maxFrames ran out before the game ended.
   return false;
}

// Seeded games of three seats played by the given players; one game in ten is played again to a
// frame inside it, saved, loaded into a fresh instance and continued to the same end.
void SeededGamesPlay(CardGameHarness& harness, CheckedSkat& game, Seats seats, i32 games, Tally& tally)
{
   // The points limits are judged in GameEnd: random play seldom climbs to them.
   const char* const conditions[] = {"6Hands", "12Hands", "6Hands"};
   // Both settings are picked by seed % 3. Seed 1 gets 12Hands and Descending and must score 12
   // hands; the other seeds get six-hand games.
   const char* const sortings[] = {"Ascending", "Descending", "Unsorted"};
   i32 reloads = 0;
   i32 cards = 0;
   const auto start = std::chrono::steady_clock::now();
   harness.deckCards = 32;
   harness.ConservedEveryFrame();
   harness.frameMilliseconds = 400;
   for (i32 seed = 1; seed <= games; ++seed)
   {
      SCOPED_TRACE(seed);
      ProfileMinigameSettingsGet("Skat")->ItemStringSet("GameOverCondition", conditions[seed % 3]);
      ProfileMinigameSettingsGet("Skat")->ItemStringSet("CardSorting", sortings[seed % 3]);
      auto begin = [&](CheckedSkat& which)
      {
         // The seeds come from the seed number by two fixed multipliers, so a game and its replay
         // deal alike.
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         // The seat policy is set before GameNew, so the first turn already uses it.
         which.seats = seats;
         which.GameNew();
         for (i32 i = 0; i < 3; ++i)
         {
            which.players[i]->human = false;
         }
      };
      begin(game);
      i32 length = 0;
      const i32 handsBefore = tally.hands;
      ASSERT_TRUE(GamePlay(harness, game, 300000, tally, -1, &length)) << "the game hung";
      // Any disagreement with the rules, or any faulted computer command, stops this seed.
      ASSERT_EQ(game.violations, 0);
      cards += game.cardsJudged;
      game.cardsJudged = 0;
      EXPECT_EQ(tally.hands - handsBefore, seed % 3 == 1 ? 12 : 6) << "hands scored";
      // One game in ten is played again through a save and a load.
      if (seed % 10 != 0 && seed != games)
      {
         continue;
      }
      const std::string uninterrupted = FinalDocument(game);
      begin(game);
      Tally ignored;
      // The stop frame is 50 plus seed × 7919 modulo length - 100, with a floor of 1 on the
      // modulus. For seed 10 and length 1000, 79190 % 900 = 890, so the stop is frame 940; the
      // floor keeps the modulo positive in short games.
      const i32 stop = 50 + (seed * 7919) % std::max(1, length - 100);
      ASSERT_TRUE(GamePlay(harness, game, 300000, ignored, stop));
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      CheckedSkat fresh;
      fresh.seats = seats;
      // A new instance with other seeds, so its continuation can depend only on the loaded state.
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      ASSERT_TRUE(fresh.Load(saved.get()));
      // Saving straight after the load must reproduce the saved text exactly.
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      ASSERT_TRUE(GamePlay(harness, fresh, 300000, ignored)) << "the loaded game hung";
      EXPECT_EQ(fresh.violations, 0);
      // The continued game must end with the same document as the uninterrupted run.
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      reloads++;
      // The harness goes back to the original instance for the next seed.
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
   // Replays happen when seed % 10 is 0 and on the last seed: 30 for 300 games, 1 for 2.
   EXPECT_EQ(reloads, games / 10 + (games % 10 != 0 ? 1 : 0));
   const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   std::printf("%d games, %d hands (%d played out, %d early, %d forfeited), %d cards judged, %d draws, "
               "%.1f games per second\n",
               games, tally.hands, tally.playedOut, tally.endedEarly, tally.forfeits, cards, tally.draws,
               games / seconds);
}
TEST_F(SkatTest, SeededGames)
{
#ifdef CORVALE_SANITIZE
   // Two games, the second through a save and a load: under the sanitizers a game costs fifty times
   // as much.
   const i32 games = 2;
#else
   const i32 games = 300;
#endif
   Tally tally;
   SeededGamesPlay(harness, game, Seats::RANDOM, games, tally);
   // The tally checks need enough games; two games may not show every kind of hand.
   if (games >= 100)
   {
      EXPECT_GT(tally.playedOut, 0);
      EXPECT_GT(tally.endedEarly, 0) << "some Null or Schwarz game ended early";
      EXPECT_GT(tally.forfeits, 0);
      EXPECT_GT(tally.nulls, 0);
      EXPECT_GT(tally.won, 0);
      EXPECT_GT(tally.handGames, 0);
   }
}

TEST_F(SkatTest, ComputerGames)
{
#ifdef CORVALE_SANITIZE
   // Two games, the second through a save and a load: under the sanitizers a game costs fifty times
   // as much.
   const i32 games = 2;
#else
   const i32 games = 300;
#endif
   Tally tally;
   SeededGamesPlay(harness, game, Seats::COMPUTER, games, tally);
   // computerCommands accumulates over every game played on this instance.
   EXPECT_GT(game.computerCommands, 0);
   if (games >= 100)
   {
      EXPECT_GT(tally.playedOut, 0);
      EXPECT_GT(tally.won, 0);
      // Every computer forfeit is also counted as a violation by ComputerCommandFaultCheck.
      EXPECT_EQ(tally.forfeits, 0) << "the computer never forfeits";
   }
}

} // namespace
} // namespace TestSupport
} // namespace Corvale
