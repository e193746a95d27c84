// radix-tool-render: the render command of radix-tool as a program of its
// own (radix-tool starts it for "radix-tool render ..."), so that only it
// loads cairo. Takes the words after "render", or --wheel and the words
// of "radix-tool wheel".
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "base/signals.h"
#include "front/tool_commands.h"
#include "front/tool_support.h"

int main(int argc, char** argv) {
  const radix::StandardOutput output;  // a failed write keeps its reason
  radix::IgnoreFileSizeSignal();
  radix::IgnoreBrokenPipeSignal();
  const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (!words.empty() && words.front() == radix::kWheelModeWord)
    return radix::DeliveredOutput(
        radix::RunWheelCommand(std::span<const std::string>(words).subspan(1), std::cout, std::cerr), &output);
  return radix::DeliveredOutput(radix::RunRenderCommand(words, std::cout, std::cerr), &output);
}
