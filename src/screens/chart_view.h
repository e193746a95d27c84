// F4 on the main screen: the chart of the list entry under the cursor on
// the screen, page by page (screens/chart_view_pages.h), with keys to turn
// the pages, to switch between the chart and the transit chart against it,
// and to write the wheel of what is shown as a PDF into the buffer
// directory. Esc goes back to the list. A view run by kit::RunModal.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp866.h"
#include "kit/console.h"
#include "kit/key_help.h"
#include "kit/view.h"
#include "screens/chart_view_pages.h"
#include "screens/main_screen.h"
#include "shell/program_state.h"

namespace radix {

inline constexpr std::string_view kChartViewHelpTitle = "Карта на экране"_cp;
inline constexpr std::string_view kEntryUnreadableMessage = "Запись под курсором не читается"_cp;
inline constexpr std::string_view kWheelUnavailableMessage = "Колесо карты пока недоступно"_cp;

inline constexpr std::uint8_t kChartViewAttribute = 0x1F;
inline constexpr std::uint8_t kChartViewHeadingAttribute = 0x1E;
inline constexpr std::uint8_t kChartViewHeaderAttribute = 0x70;

// Writes the wheel of the chart (and, when given, the transit chart around
// it) and returns the message to show: the file's name, or why not (CP866).
using WheelWriter = std::function<std::string(const ChartViewCharts& charts, ChartShown shown)>;

// The two charts of the view for the entry under the cursor, computed: the
// entry with the natal marks (entry 1 is the natal chart itself) and the
// transit chart with the reports' transit objects. nullopt when the entry
// does not read. The computations' messages are shown (as for every chart).
std::optional<ChartViewCharts> ChartViewChartsAt(kit::Console& console, ProgramState& state, int entry);

class ChartView final : public kit::View {
 public:
  ChartView(ChartViewCharts charts, WheelWriter write_wheel);
  void Draw(kit::Console& console) override;
  kit::ViewOutcome HandleKey(kit::Console& console, kit::KeyCode key) override;
  kit::KeyHelp Help() const override;

  ChartShown Shown() const { return shown_; }
  int Page() const { return page_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }

 private:
  void Show(ChartShown shown);
  void DrawPage(kit::Screen& screen) const;

  ChartViewCharts charts_;
  WheelWriter write_wheel_;
  ChartShown shown_ = ChartShown::kNatal;
  std::vector<ChartPage> pages_;
  int page_ = 0;
};

// The key of the main screen's table.
KeyOutcome OpenChartView(MainScreenContext& context);

}  // namespace radix
