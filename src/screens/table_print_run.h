// F5 items 3 and 4 in the workstation: the progression table printed from
// inside the main screen, and the state matrix to the printer or to its
// .grd file. The reports are computed in src/reports; this is where they
// meet the printer, the files, the message boxes and the End key.
#pragma once

#include <string>
#include <string_view>

#include "base/cp866.h"
#include "kit/console.h"
#include "reports/report_table.h"
#include "screens/graph_print_run.h"
#include "shell/program_state.h"

namespace radix {

inline constexpr std::string_view kNextPageMessage = "Нажите любую клавишу для продолжения печати"_cp;
inline constexpr std::string_view kPaperChangeMessage = "Поменяйте бумагу и нажмите любую клавишу"_cp;

// A print run of a table: End between two years or while the printer takes
// nothing, the page message of the progression table and the paper message
// of the state matrix (each waits for a key).
class TablePrintHost final : public PrintRunHost {
 public:
  TablePrintHost(kit::Console& console, ProgramState& state) : PrintRunHost(console, state), console_(console) {}
  void WaitForNextPage() override;
  void WaitForPaperChange() override;

 private:
  kit::Console& console_;
};

// The progression table of the natal chart as F5 left it: the printer test
// ("Принтер не готов к работе" and back when it fails), the End hint on the
// saved screen, the hundred years (computed in a working copy: the transit
// chart keeps its start date), the printer's job ended; a printer failure is
// shown and the program goes on.
void PrintProgressionTableRun(kit::Console& console, ProgramState& state);
// The same for the report of any row printed from the main screen.
void PrintTableRun(kit::Console& console, ProgramState& state, const ReportRecord& report);

// "Не могу создать файл с именем:", the file's name, the advice to change the
// chart's name and, when there is one, the system's reason (UTF-8) in
// brackets: one line each.
std::string CannotCreateFileText(std::string_view file_name, std::string_view reason);

// The state matrix of the natal chart (computed again first, its notes not
// told again: F5 has told them) to the printer
// (the printer test as for the other reports; the paper message after the
// second and fourth pair of signs; the job ended) or into the file of that
// CP866 name, created or replaced. A file that cannot be created, or a write
// that fails, is shown; nothing else changes.
void BuildStateMatrixRun(kit::Console& console, ProgramState& state, bool to_printer, std::string_view file_name);
// The same for the report of any row to the printer or a file.
void PrintOrWriteRun(kit::Console& console, ProgramState& state, const ReportRecord& report, bool to_printer,
                     std::string_view file_name);

}  // namespace radix
