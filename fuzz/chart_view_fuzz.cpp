// The chart view (F4) on arbitrary record lines, object marks and aspect
// sets, turned with arbitrary keys: every page fits the screen (at most 21
// lines of at most 78 characters under its heading), the page counter stays
// within the pages, and nothing of the working charts changes.
//
// Input: the first byte chooses the standard object set (or every object),
// the next three the aspects; then the record line up to a line feed; each
// byte after it is one key of the view (PgDn, PgUp, Home, Tab, F1, Esc).
#include <cstddef>
#include <cstdint>
#include <string>

#include "chart/catalogue.h"
#include "chart/chart_list.h"
#include "kit/keys.h"
#include "kit/scripted_terminal.h"
#include "screens/chart_view.h"
#include "shell/startup.h"
#include "fuzz_require.h"

namespace {

using namespace radix;
using namespace radix::kit::keys;

void RequirePagesFit(const ChartViewCharts& charts, ChartShown shown) {
  for (const ChartPage& page : ChartPages(charts, shown)) {
    Require(page.lines.size() <= static_cast<std::size_t>(kChartPageLines));
    Require(page.heading.size() <= 78);
    for (const std::string& line : page.lines) Require(line.size() <= 78);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  ProgramState state;
  SetStartState(state, 0);
  if (data[0] % 6 == 5) {
    state.charts[kNatalSlot].marks.fill(kMarkCounted);
  } else {
    state.charts[kNatalSlot].marks = StandardObjectSet(data[0] % 6 + 1);
  }
  state.settings.current_aspects.bits = (data[1] | data[2] << 8 | data[3] << 16) & 0x7FFFEu;  // 1..18
  std::size_t at = 4;
  std::string line;
  while (at < size && data[at] != '\n') line += static_cast<char>(data[at++]);
  ++at;
  state.chart_list.Entry(3).text = line;
  state.chart_list.list_cursor = 3;
  const ChartSlot natal = state.charts[kNatalSlot];

  kit::ScriptedTerminal terminal;
  terminal.SetExhaustedKey(kEsc);  // message boxes, and the view's end
  kit::Console console(terminal);
  const std::optional<ChartViewCharts> charts = ChartViewChartsAt(console, state, 3);
  if (!charts) return 0;
  RequirePagesFit(*charts, ChartShown::kNatal);
  RequirePagesFit(*charts, ChartShown::kTransit);

  static constexpr kit::KeyCode kKeys[] = {kPgDn, kPgUp, kHome, kTab, kF1, kEsc};
  ChartView view(*charts, state.settings, {});
  view.Draw(console);
  for (; at < size; ++at) {
    const kit::KeyCode key = kKeys[data[at] % 6];
    if (key == kEsc || key == kF1) continue;  // the loop's keys; the help is tried in the tests
    view.HandleKey(console, key);
    Require(view.Page() >= 0 && view.Page() < view.PageCount());
  }
  Require(state.charts[kNatalSlot].name == natal.name && state.charts[kNatalSlot].moment == natal.moment);
  return 0;
}
