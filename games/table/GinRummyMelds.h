// The meld and deadwood search of the rummy games: the arrangement of a set of cards into sets,
// runs and lay-offs on another player's melds that leaves the least deadwood, and the discard that
// leaves the least. Gin Rummy plays by it; Rummy 500 frees its own candidates with MeldsClear.
#pragma once

#include "core/Table.h"
#include "core/Types.h"

namespace Corvale
{
class Card;
class CardPile;

enum MeldCandidateType : i32
{
   MELD_CANDIDATE_SET = 0,
   MELD_CANDIDATE_RUN = 1
};

// One possible meld. A lay-off run keeps its lower cards first, going down from the pile, then its
// upper ones going up; own runs are ascending.
class MeldCandidate
{
 public:
   i32 type = MELD_CANDIDATE_SET;
   CardPile* layoffPile = nullptr;
   Table<Card*> cards;
   bool derived = false;
   bool chosen = false;
   bool overlapping = false;
};

using MeldCandidateList = Table<MeldCandidate*>;

// Deadwood points of a card: ace 1, two to ten their rank, pictures 10.
i32 MeldCardValueGet(const Card* card);
MeldCandidate* MeldCreate(MeldCandidateList* list, i32 type, i32 capacity);
void MeldsClear(MeldCandidateList& list);
bool MeldsCardContainCheck(const MeldCandidateList& list, const Card* card);
// The value of the cards that no candidate of chosen holds (all of them without a list).
i32 DeadwoodValueGet(const MeldCandidateList* chosen, const Table<Card*>& cards);
void MeldCandidatesBuild(MeldCandidateList& list, const Table<Card*>& cards,
                         const Table<CardPile*>* layoffPiles);
// The least deadwood over every arrangement (-1 without cards); the chosen candidates are moved
// into out when given.
i32 MeldsBestFind(MeldCandidateList* out, const Table<Card*>& cards, const Table<CardPile*>* layoffPiles);
// The eligible hand card whose discard leaves the least deadwood, the first on ties; the card with
// excludedCardID never. Null and -1 when every card is excluded.
void DiscardBestFind(MeldCandidateList* out, Card** outCard, i32* outDeadwood, const Table<Card*>& hand,
                     const Table<Card*>& eligible, i32 excludedCardID);
} // namespace Corvale
