// Fallback factories for subsystems whose full versions live elsewhere; each
// full version replaces its factory here when it lands.
#include "platform/ui/ui_system.h"

#include <memory>

namespace tb {


}  // namespace tb
