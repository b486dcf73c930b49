// Hearts' results on its own layer.
#include "games/tricktaking/HeartsResultsPopup.h"

namespace Corvale
{
HeartsResultsPopup HeartsResultsPopup::instance;
} // namespace Corvale
