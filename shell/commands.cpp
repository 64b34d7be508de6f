#include "shell/commands.h"

namespace mk {

Transfer runGlobalCommands(Game&) { return Transfer::dispatch(); }

}  // namespace mk
