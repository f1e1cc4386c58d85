#pragma once
// The culture that date-time text is written and read in: the "culture"
// setting when it names one, else the environment's locale.
#include "platform/device/culture.h"

namespace tb {
class Engine;
}

namespace tb::game {

Culture deviceCulture(Engine& engine);

}  // namespace tb::game
