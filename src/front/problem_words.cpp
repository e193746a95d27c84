/*
 * Builds the English line for a Problem from its code and the data fields that code uses.
 * ProblemText is one switch: system failures join the path with the system's reason, option
 * problems name the option or quote the given value, and record-line problems take fixed words,
 * some with a limit or a range. Nothing is kept between calls and nothing is printed; the caller
 * gets a new string.
 */
#include "front/problem_words.h"

#include <cstring>

#include "chart/record_line.h"
#include "jobs/chart_source.h"

namespace radix {

namespace {

// Zero means that no system error was recorded, and strerror(0) would read like a success. Both
// branches become a std::string, so strerror's own buffer is copied before a later call can change
// it.
std::string SystemReason(int error_number) {
  return error_number != 0 ? std::strerror(error_number) : std::string("unknown error");
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string ProblemText(const Problem& p) {
  // There is no default case, so a compiler that checks enum switches can point out a code added
  // without words here.
  switch (p.code) {
    case ProblemCode::kCannotOpen: return "cannot open " + p.file + ": " + SystemReason(p.error_number);
    case ProblemCode::kCannotRead: return "cannot read " + p.file + ": " + SystemReason(p.error_number);
    case ProblemCode::kCannotWrite: return "cannot write " + p.file + ": " + SystemReason(p.error_number);
    case ProblemCode::kCannotFlush: return "cannot flush " + p.file + ": " + SystemReason(p.error_number);
    case ProblemCode::kCannotReplace: return "cannot replace " + p.file + ": " + SystemReason(p.error_number);
    case ProblemCode::kCannotClose: return "cannot close " + p.file + ": " + SystemReason(p.error_number);
    case ProblemCode::kCannotCreateFolder: return "cannot make the folder " + p.file + ": " + SystemReason(p.error_number);
    case ProblemCode::kNotAFolder: return p.file + ": not a folder";
    case ProblemCode::kNotRegularFile: return p.file + ": not a regular file";
    case ProblemCode::kSymbolicLink: return p.file + ": a symbolic link, not replaced";
    case ProblemCode::kFileExists: return p.file + ": File exists";
    case ProblemCode::kFileTooLarge: return p.file + ": larger than " + std::to_string(p.limit) + " bytes";
    case ProblemCode::kFileMissing: return "cannot find " + p.file + " (looked in: " + p.value + ")";
    case ProblemCode::kFileDamaged:
      return p.file + ": damaged" + (p.field.empty() ? "" : " (" + p.field + ")") +
             (p.line > 0 ? " at line " + std::to_string(p.line) : "");
    case ProblemCode::kOutOfMemory: return "not enough memory";
    case ProblemCode::kUnknownOption: return "unknown option " + Quoted(p.value);
    case ProblemCode::kMissingValue: return "missing value after " + p.field;
    case ProblemCode::kRepeatedOption: return p.field + " is given twice";
    case ProblemCode::kBadValue: return p.field + ": " + Quoted(p.value) + " does not read";
    case ProblemCode::kOutOfRange: return p.field + ": " + Quoted(p.value) + " is out of range";
    case ProblemCode::kMissingArgument: return "missing " + p.field;
    case ProblemCode::kExtraArgument:
      return "stray argument " + Quoted(p.value) + (p.field.empty() ? "" : " after " + p.field);
    case ProblemCode::kConflictingOptions: return p.field + " cannot go with " + p.value;
    // The field is mapped back to a record-line error, so the words come from RecordLineErrorText
    // and not from a second list here.
    case ProblemCode::kBadRecord:
      return "invalid record line: " + std::string(RecordLineErrorText(RecordLineErrorOfField(p.field)));
    case ProblemCode::kRecordEmpty: return "empty record line";
    case ProblemCode::kRecordWithoutDate: return "the record line has no date after the name";
    case ProblemCode::kRecordCharacters: return "the line holds characters that code page 866 lacks";
    case ProblemCode::kRecordTooLong:
      return "the name is too long: the record line would pass " + std::to_string(p.limit) + " characters";
    case ProblemCode::kRecordOutsideCalendar:
      return "the record line's date lies outside the calendar (" + std::string(kToolMomentRangeText) + ")";
    case ProblemCode::kRecordBeyondTheories:
      return "the record line's date lies more than " + std::to_string(p.limit) + " centuries from 1900";
    case ProblemCode::kTableNotLoaded: return "the table " + p.file + " is not loaded";
    case ProblemCode::kNoHousesAtPole: return "no houses at the pole";
  }
  // Reached only when the code holds a value that no case above lists.
  return "unknown problem";
}

}  // namespace radix
