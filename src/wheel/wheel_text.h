// The texts of the chart wheel, in Russian: positions, dates and times,
// places, and the header's lines.
#pragma once

#include <string>

#include "aspects/chart_summary.h"
#include "wheel/wheel.h"

namespace radix::wheel {

std::string DegreeText(int degree);  // "15°"
std::string MinuteText(int minute);  // "07'"
// "15°♌07'"
std::string PositionText(double longitude);

// "2.04.1963, 1:30" (seconds when there are any: "1:30:15").
std::string DateTimeText(int year, int month, int day, double hour);
// "55°45' с. ш., 37°37' в. д."
std::string PlaceText(double latitude, double longitude);
// "Рождение: 2.04.1963, 1:30 по Гринвичу; местное время 4:30 (Гринвич +3 ч)":
// the local time of the chart's clock ("местное время 10:45:17 по местному
// среднему времени (Гринвич +2 ч 30 мин 17 с)"), else of the correction in
// hours (5.5: "+5 ч 30 мин").
std::string MomentLine(std::string_view what, const ChartRecord& chart, const std::optional<WheelClock>& clock,
                       double correction);
// "Место: Дели, 28°39' с. ш., 77°14' в. д.; пояс Asia/Kolkata" (the label
// "Место"): the place's name and zone when the chart's clock names them.
std::string PlaceLine(std::string_view label, const ChartRecord& chart, const std::optional<WheelClock>& clock);

}  // namespace radix::wheel
