// A report of F5's choice in the workstation, whichever it is: printed (the
// printer test, the End hint, the printer's job ended, a failure shown, the
// charts' notes told) or written into its file in the buffer directory, as
// its row's workstation flow says (report_module.h). The reports are
// computed in src/reports; this is where they meet the printer, the files,
// the message boxes and the End key.
#pragma once

#include <string>
#include <string_view>

#include "base/cp866.h"
#include "jobs/job.h"
#include "kit/console.h"
#include "reports/report_table.h"
#include "screens/graph_print_run.h"
#include "screens/report_steps.h"
#include "shell/program_state.h"

namespace radix {

inline constexpr std::string_view kNextPageMessage = "Нажите любую клавишу для продолжения печати"_cp;
inline constexpr std::string_view kPaperChangeMessage = "Поменяйте бумагу и нажмите любую клавишу"_cp;

// A print run of a report: End between two rows or years or while the
// printer takes nothing, the page message of the progression table and the
// paper message of the state matrix (each waits for a key).
class TablePrintHost final : public PrintRunHost {
 public:
  TablePrintHost(kit::Console& console, ProgramState& state) : PrintRunHost(console, state), console_(console) {}
  void WaitForNextPage() override;
  void WaitForPaperChange() override;

 private:
  kit::Console& console_;
};

// The job of a report of the workstation: the natal chart (slot 1) as F5
// computed it, the transit chart's record (slot 2) when the report needs
// it, the settings, and the report's parameters.
JobRequest WorkstationJob(const ProgramState& state, const ReportParameters& parameters);
// That job run with the program's tables: what ReportSteps::run_report is
// in the program. Slot 2 itself is not changed.
ReportOutcome RunWorkstationReport(ProgramState& state, const ReportParameters& parameters, ByteSink& sink,
                                   ReportHost& host);

// "Не могу создать файл с именем:", the file's name, the advice to change the
// chart's name and, when there is one, the system's reason (UTF-8) in
// brackets: one line each.
std::string CannotCreateFileText(std::string_view file_name, std::string_view reason);

// The report of the parameters through steps.run_report. To the printer
// (file_name empty): the printer test ("Принтер не готов к работе" and back
// when it fails); the End hint on the saved screen, the printer asked once
// more, "Печать завершена" at the end, each where the report's flow says;
// the printer's job ended, a failure shown; the screen put back; the charts'
// notes told. Into the file of that CP866 name: created or replaced whole
// (a file that cannot be created, or a write that fails, is shown; an old
// file stays as it was).
void PrintReport(kit::Console& console, ProgramState& state, const ReportSteps& steps,
                 const ReportParameters& parameters, std::string_view file_name = {});

// The report F5 left for the main loop (state.pending_report), printed
// through steps.print_report and forgotten; nothing when there is none.
void PrintPendingReport(kit::Console& console, ProgramState& state, const ReportSteps& steps);

}  // namespace radix
