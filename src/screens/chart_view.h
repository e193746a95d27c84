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
#include "screens/wheel_job.h"
#include "shell/program_state.h"
#include "shell/settings.h"

namespace radix {

inline constexpr std::string_view kChartViewHelpTitle = "Карта на экране"_cp;
inline constexpr std::string_view kEntryUnreadableMessage = "Запись под курсором не читается"_cp;
inline constexpr std::string_view kWheelUnavailableMessage = "Колесо карты пока недоступно"_cp;

inline constexpr std::uint8_t kChartViewAttribute = 0x1F;
inline constexpr std::uint8_t kChartViewHeadingAttribute = 0x1E;
inline constexpr std::uint8_t kChartViewHeaderAttribute = 0x70;

inline constexpr std::string_view kWheelWrittenMessage = "Колесо карты записано в файл "_cp;
inline constexpr std::string_view kWheelFailedMessage = "Не могу записать колесо карты в файл "_cp;
inline constexpr std::string_view kWheelExistsTitle = " Файл уже есть "_cp;
inline constexpr std::string_view kReplaceWheelItems = "Заменить старый файл&Оставить старый файл@"_cp;
inline constexpr std::string_view kWheelKeptMessage = "Колесо карты не записано, оставлен файл "_cp;

// The job for what the view shows, into the buffer directory: the chart's
// whole name made safe with ".pdf", or ".tr.pdf" for the bi-wheel
// (BufferFileOfWholeName).
WheelJob WheelJobFor(const ChartViewCharts& charts, ChartShown shown, const Settings& settings);
// The message after the writer's answer: the file's name, or why not (CP866).
std::string WheelMessage(const WheelJob& job, const std::optional<std::string>& failure);

// The two charts of the view for the entry under the cursor, computed: the
// entry with the natal marks (entry 1 is the natal chart itself) and the
// transit chart with the reports' transit objects. nullopt when the entry
// does not read. The computations' messages are shown (as for every chart).
std::optional<ChartViewCharts> ChartViewChartsAt(kit::Console& console, ProgramState& state, int entry);

class ChartView final : public kit::View {
 public:
  // The wheel goes into the settings' buffer directory; an empty writer
  // says that wheels are not available.
  ChartView(ChartViewCharts charts, const Settings& settings, WheelWriter write_wheel);
  void Draw(kit::Console& console) override;
  kit::ViewOutcome HandleKey(kit::Console& console, kit::KeyCode key) override;
  kit::KeyHelp Help() const override;
  bool LeavesClockRow() const override { return true; }

  ChartShown Shown() const { return shown_; }
  int Page() const { return page_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }

 private:
  void Show(ChartShown shown);
  void DrawPage(kit::Screen& screen) const;

  ChartViewCharts charts_;
  const Settings& settings_;
  WheelWriter write_wheel_;
  ChartShown shown_ = ChartShown::kNatal;
  std::vector<ChartPage> pages_;
  int page_ = 0;
};

// The key of the main screen's table.
KeyOutcome OpenChartView(MainScreenContext& context);

}  // namespace radix
