#include "reports/report_chart.h"

#include <gtest/gtest.h>

#include <string>

#include "ephemeris/hand_chart.h"
#include "reports/graph_printout.h"
#include "reports/progression_table.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

Chart NatalNamed(std::string name) {
  ChartRecord natal;
  natal.name = std::move(name);
  natal.moment = MomentFromDate(1963, 4, 2, 1.5);
  natal.geo_latitude = 55.0;
  natal.geo_longitude = 37.0;
  return testing::HandChart(natal);
}

// The header lines of the transit graph and the progression table are
// short strings: a long name cuts them at 255 characters, the date and the
// place falling off the end first.
TEST(ReportHeaderLine, ALongNameCutsTheLineAt255Characters) {
  struct Case {
    std::size_t name_length;
    std::string tail;  // the line's last characters
    std::size_t length;
  };
  const std::string place = "    Lat=55.0000 Long=37.0000";
  const std::string whole_tail = "  02.04.1963 01:30 GMT" + place;  // 50 characters after the name
  const Case cases[] = {
      {7, whole_tail, 8 + 7 + 50},
      {197, whole_tail, 255},            // exactly 255: nothing cut
      {198, whole_tail.substr(0, 49), 255},  // the last digit falls off
      {240, whole_tail.substr(0, 7), 255},
      {247, "", 255},                    // only "  Name: " and the name
      {254, "", 255},                    // the name itself cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name_length);
    const Chart natal = NatalNamed(std::string(c.name_length, 'A'));
    const std::string graph = GraphHeaderLine(natal);
    EXPECT_EQ(graph.size(), c.length);
    EXPECT_EQ(graph.substr(0, 8 + std::min<std::size_t>(c.name_length, 247)),
              "  Name: " + std::string(std::min<std::size_t>(c.name_length, 247), 'A'));
    EXPECT_EQ(graph.substr(graph.size() - c.tail.size()), c.tail);
    std::string table = ProgressionHeaderText(natal);
    EXPECT_EQ(table.size(), c.length);
    // The table's line says GMD where the graph's says GMT.
    const std::size_t gmd = table.find(" GMD ");
    if (gmd != std::string::npos) table.replace(gmd, 5, " GMT ");
    EXPECT_EQ(table, graph);
  }
}

}  // namespace
}  // namespace radix
