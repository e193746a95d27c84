// radix-tool synastry "LINE1" "LINE2" [--aspects LIST] [--speeds]
//   [--format text|tsv|jsonl] [options]
//
// Two people's charts against each other: the aspects of the first chart's
// objects to the second's (each chart's own marks, the aspects' own orbs, as
// in the chart view), each with its orb and, with --speeds, whether it is
// applying; each chart's objects in the other's houses; in the text format
// the grid as well.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "aspects/aspect_catalogue.h"
#include "base/cp866.h"
#include "base/fixed_text.h"
#include "base/text.h"
#include "chart/catalogue.h"
#include "events/motion.h"
#include "events/position_source.h"
#include "front/options.h"
#include "front/rows.h"
#include "front/tool_commands.h"
#include "front/tool_support.h"
#include "pair/synastry.h"

namespace radix {

namespace {

constexpr std::string_view kCommand = "synastry";

// Filled word by word by ApplyOwnOption while the arguments are walked; members that no word
// touches keep the defaults given here.
struct SynastryOptions {
  std::string positional;  // the two record lines' words
  ToolChartOptions chart;
  enum class Format { kText, kTsv, kJsonl } format = Format::kText;
  bool speeds = false;
};

// The flag says whether the option takes a value, so --speeds leaves the following word alone. The
// list is joined to the chart options before the arguments are walked.
constexpr ToolOption kOwnOptions[] = {{"--aspects", true}, {"--format", true}, {"--speeds", false}};

// Handles the command's own three options and passes any other word to ApplyChartOption, whose
// complaint is returned unchanged. An empty result means the option was accepted.
std::optional<std::string> ApplyOwnOption(std::string_view word, const std::string& value, SynastryOptions& o) {
  if (word == "--aspects") {
    std::string problem;
    // When the list is refused, the reason is left in problem; the aspects already in the options
    // are replaced only after a successful parse.
    const std::optional<AspectSet> set = ParseAspectList(value, problem);
    if (!set) return problem;
    o.chart.aspects = *set;
  } else if (word == "--format") {
    if (value == "text") o.format = SynastryOptions::Format::kText;
    else if (value == "tsv") o.format = SynastryOptions::Format::kTsv;
    else if (value == "jsonl") o.format = SynastryOptions::Format::kJsonl;
    else return "--format must be text, tsv or jsonl";
  } else if (word == "--speeds") {
    o.speeds = true;
  } else {
    return ApplyChartOption(word, value, o.chart);
  }
  return std::nullopt;
}

// The two lines: each a name and a data word.
std::optional<std::string> SplitLines(const std::string& positional, std::string& first, std::string& second) {
  std::vector<std::string> words;
  // When no space is left, find returns npos and min turns it into the text's size, so the last
  // word is taken and at moves past the end. Repeated spaces give end equal to at and add no empty
  // word.
  for (std::size_t at = 0; at < positional.size();) {
    const std::size_t end = std::min(positional.find(' ', at), positional.size());
    if (end > at) words.push_back(positional.substr(at, end - at));
    at = end + 1;
  }
  // Two charts of a name and a data word each make exactly four words. The words carry no mark of
  // which chart they belong to, so a name with a space in it would make five and is refused.
  if (words.size() != 4) return "give two chart lines, \"NAME D.M.Y.H:MMSS(LAT,LON)\" each";
  first = words[0] + ' ' + words[1];
  second = words[2] + ' ' + words[3];
  return std::nullopt;
}

// The motions stay empty unless speeds were asked for.
struct ComputedChart {
  Chart chart;
  std::optional<ObjectMotions> motions;
};

// Runs one chart line through the whole job with the options both charts share. An empty result
// means the job could not be started; err is handed to StartToolJob, so the caller only returns a
// status.
std::optional<ComputedChart> Compute(const SynastryOptions& o, const std::string& line, bool speeds,
                                     std::ostream& err) {
  const JobRequest request = ToolJobRequest(o.chart, line);
  const std::optional<EphemerisTables> tables = StartToolJob(request, kCommand, err);
  if (!tables) return std::nullopt;
  const JobResult job = RunChartJob(request, *tables);
  PrintChartNotes(job.notes, err);
  // The chart is copied out of the job's result, because the result and the tables end with this
  // function.
  ComputedChart computed{*job.natal, std::nullopt};
  // The motions are taken at the chart's own moment, with the same options and tables as its
  // positions. They are skipped without --speeds, since only the applying column needs them.
  if (speeds)
    computed.motions = ChartDailyMotions(computed.chart.positions, computed.chart.input.moment(),
                                         TheorySource(request.options, *tables));
  return computed;
}

std::string NameOf(const Chart& chart) { return ShownText(Cp866ToUtf8(chart.record().name)); }
std::string_view ObjectName(ObjectId object) { return ObjectRecordOf(object).name; }

// Rounding to whole minutes comes before the split into degrees, so 1.999 becomes 120 minutes and
// prints as 2°00', never as 1°60'. Minutes below ten get a leading zero: 5.1 prints as 5°06'.
std::string OrbText(double orb) {
  const long minutes = std::lround(orb * 60.0);
  return std::to_string(minutes / 60) + "\u00b0" + (minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60) + "'";
}

// There are three states: no value gives an empty text, so the column stays blank when it is not
// known whether the aspect applies.
std::string_view ApplyingText(const std::optional<bool>& applying) {
  if (!applying) return "";
  return *applying ? "applying" : "separating";
}

// The first chart's objects are the rows and the second's the columns, in the list as in the grid.
// PadRight keeps the columns aligned.
void PrintText(const Chart& a, const Chart& b, const Synastry& s, std::ostream& out) {
  out << "synastry: " << NameOf(a) << " (rows) and " << NameOf(b) << " (columns)\n\n";
  for (const SynastryAspect& item : s.aspects) {
    out << "  " << PadRight(std::string(ObjectName(item.first)), 16) << PadRight(AspectName(item.aspect), 14)
        << PadRight(std::string(ObjectName(item.second)), 16) << PadRight(OrbText(item.orb), 9)
        << ApplyingText(item.applying) << '\n';
  }
  out << "\ngrid:\n     ";
  for (ObjectId column : s.grid.columns) out << PadRight(ObjectRecordOf(column).code, 4);
  out << '\n';
  for (std::size_t r = 0; r < s.grid.rows.size(); ++r) {
    out << PadRight(ObjectRecordOf(s.grid.rows[r]).code, 5);
    for (std::size_t c = 0; c < s.grid.columns.size(); ++c) {
      // An aspect of 0 is an empty cell and prints as a dot, without looking up a catalogue row
      // for it. The short names are in code page 866 and are converted like the chart names.
      const AspectCell& cell = s.grid.At(r, c);
      out << PadRight(cell.aspect ? Cp866ToUtf8(AspectCatalogueRow(cell.aspect).short_name) : ".", 4);
    }
    out << '\n';
  }
  // Called twice with the charts exchanged. The houses are those of the host, so the host alone
  // decides whether there is a list: without houses the heading ends in "none" and the objects are
  // not printed.
  const auto houses = [&out](const Chart& guest, const Chart& host, const std::vector<PlacedObject>& placed) {
    out << '\n' << NameOf(guest) << "'s objects in " << NameOf(host) << "'s houses:";
    if (!host.positions.houses_computed()) out << " none (the chart has no houses)";
    out << '\n';
    if (!host.positions.houses_computed()) return;
    for (const PlacedObject& p : placed) out << "  " << PadRight(std::string(ObjectName(p.object)), 16) << "house " << p.house << '\n';
  };
  houses(a, b, s.first_in_second);
  houses(b, a, s.second_in_first);
}

void PrintTsv(const Synastry& s, std::ostream& out) {
  // Both kinds of row share these seven columns, and the fields that do not apply stay empty. An
  // aspect row therefore ends in a tab, for its empty house.
  out << "row\tfirst\tsecond\taspect\torb\tapplying\thouse\n";
  for (const SynastryAspect& item : s.aspects) {
    out << "aspect\t" << ObjectName(item.first) << '\t' << ObjectName(item.second) << '\t' << AspectName(item.aspect)
        << '\t' << FixedText(item.orb, 6) << '\t' << ApplyingText(item.applying) << "\t\n";
  }
  // The object stands in the column of the chart it comes from: under "first" here, with five tabs
  // leading to the house, and under "second" in the next loop, with one empty field before it and
  // four tabs after.
  for (const PlacedObject& p : s.first_in_second) out << "first_in_second\t" << ObjectName(p.object) << "\t\t\t\t\t" << p.house << '\n';
  for (const PlacedObject& p : s.second_in_first) out << "second_in_first\t\t" << ObjectName(p.object) << "\t\t\t\t" << p.house << '\n';
}

// Writes one object a line, with the "row" member telling the kinds apart. Names go through
// AppendJsonString for quoting, while numbers and literals are added as they are.
void PrintJsonl(const Synastry& s, std::ostream& out) {
  for (const SynastryAspect& item : s.aspects) {
    std::string line = "{\"row\":\"aspect\",\"first\":";
    AppendJsonString(line, ObjectName(item.first));
    line += ",\"second\":";
    AppendJsonString(line, ObjectName(item.second));
    line += ",\"aspect\":";
    AppendJsonString(line, AspectName(item.aspect));
    // The catalogue number is given beside the name, so a reader need not parse the words.
    // Applying is true, false, or null when it is not known.
    line += ",\"aspect_number\":" + std::to_string(item.aspect) + ",\"orb\":" + FixedText(item.orb, 6) +
            ",\"applying\":" + (item.applying ? (*item.applying ? "true" : "false") : "null") + "}\n";
    out << line;
  }
  // The row names passed in are put between quotes unescaped, so they have to be plain words, as
  // the two below are.
  const auto placed = [&out](std::string_view row, const std::vector<PlacedObject>& objects) {
    for (const PlacedObject& p : objects) {
      std::string line = "{\"row\":\"" + std::string(row) + "\",\"object\":";
      AppendJsonString(line, ObjectName(p.object));
      line += ",\"house\":" + std::to_string(p.house) + "}\n";
      out << line;
    }
  };
  placed("first_in_second", s.first_in_second);
  placed("second_in_first", s.second_in_first);
}

}  // namespace

int RunSynastryCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (WantsHelp(args)) {
    out << ToolUsageLine(kCommand) << "\n"
        << "  The aspects of the first chart's objects to the second's: each chart's\n"
           "  own marks say which of its objects take aspects, each aspect counts\n"
           "  within its own orb (as in the chart view); then each chart's objects\n"
           "  in the other's houses (none where a chart has no houses: a pole).\n"
           "  options:\n"
           "    --aspects LIST|setN   as for the reports (default 1,2,3,4,5)\n"
           "    --speeds              applying or separating, from the daily motions\n"
           "    --format text|tsv|jsonl  text (the list, the grid, the houses; default)\n"
        << ChartOptionsHelp() << LocalTimeOptionsHelp()
        << "  (the line --place and --local make stands where they stand among the\n"
           "  words: one of the two charts.)\n"
           "  example: radix-tool synastry \"A 2.4.1963.1:3000(55.0000,37.0000)\" "
           "\"B 14.8.1947.12:3000(28.3600,77.1200)\"\n";
    return kToolOk;
  }
  SynastryOptions o;
  const auto apply = [&o](std::string_view word, const std::string& value) { return ApplyOwnOption(word, value, o); };
  // The walker takes a single list, so the shared chart options and the command's own are joined
  // into one. It collects the words that are not options in o.positional.
  std::vector<ToolOption> options(std::begin(kChartOptions), std::end(kChartOptions));
  options.insert(options.end(), std::begin(kOwnOptions), std::end(kOwnOptions));
  if (std::optional<std::string> problem = WalkToolArguments(args, options, o.positional, apply))
    return ToolUsageError(err, kCommand, *problem);
  std::string first_line, second_line;
  if (std::optional<std::string> problem = SplitLines(o.positional, first_line, second_line))
    return ToolUsageError(err, kCommand, *problem);
  // The charts are computed in the order given, so the first one's notes come first, and a failure
  // there ends the command before the second is started.
  const std::optional<ComputedChart> a = Compute(o, first_line, o.speeds, err);
  if (!a) return kToolUsageError;
  const std::optional<ComputedChart> b = Compute(o, second_line, o.speeds, err);
  if (!b) return kToolUsageError;
  // A null pointer stands for motions that were not computed. The pointers lead into a and b,
  // which live until the end of the function.
  const Synastry s = ComputeSynastry(a->chart, b->chart, o.chart.aspects, o.chart.chart.cusp_orb,
                                     a->motions ? &*a->motions : nullptr, b->motions ? &*b->motions : nullptr);
  switch (o.format) {
    case SynastryOptions::Format::kText: PrintText(a->chart, b->chart, s, out); break;
    case SynastryOptions::Format::kTsv: PrintTsv(s, out); break;
    case SynastryOptions::Format::kJsonl: PrintJsonl(s, out); break;
  }
  // Flushes standard output before the status is given, so a write that fails only at the end
  // still turns success into kToolFileError.
  return DeliveredOutput(kToolOk);
}

}  // namespace radix
