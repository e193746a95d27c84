// radix-tool-render: the render command of radix-tool as a program of its
// own (radix-tool starts it for "radix-tool render ..."), so that only it
// loads cairo. Takes the words after "render".
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "base/shown_text.h"
#include "base/signals.h"
#include "app/tool_commands.h"
#include "app/tool_support.h"

int main(int argc, char** argv) {
  const radix::ShownStandardError shown_errors;  // every message on stderr escaped
  radix::IgnoreFileSizeSignal();  // a write past ulimit -f fails and is undone
  const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  return radix::DeliveredOutput(radix::RunRenderCommand(words, std::cout, std::cerr));
}
