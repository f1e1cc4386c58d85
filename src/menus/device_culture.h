#pragma once
// The culture that date-time text is written and read in: the "culture"
// setting when it names one, else the environment's locale.
#include "platform/device/culture.h"

namespace tb {
class EngineServices;
}

namespace tb::game {

Culture deviceCulture(EngineServices& engine);

}  // namespace tb::game
