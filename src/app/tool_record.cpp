// radix-tool record "LINE"
#include "app/tool_commands.h"
#include "app/tool_support.h"

namespace radix {

int RunRecordCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (WantsHelp(args)) {
    out << ToolUsageLine("record") << "\n";
    return kToolOk;
  }
  return ToolUsageError(err, "record", "not available yet");
}

}  // namespace radix
