// The scores after each hand of Hearts and at the game's end.
#pragma once

#include "cardgame/tricktaking/PlayerScoresResultsPopup.h"

namespace Corvale
{
class HeartsResultsPopup : public PlayerScoresResultsPopup
{
 public:
   HeartsResultsPopup() : PlayerScoresResultsPopup("HeartsResults") {}

   static HeartsResultsPopup instance;
};
} // namespace Corvale
