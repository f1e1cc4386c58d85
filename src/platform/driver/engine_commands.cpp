#include "platform/driver/engine_commands.h"

#include "platform/driver/driver.h"

namespace tb {

void addSubsystemCommands(Driver& driver) { (void)driver; }

}  // namespace tb
