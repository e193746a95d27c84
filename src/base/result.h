// What a step of the computation half gives back: a value, or a Problem.
//
// A Problem is a code and the data the code needs (the file, the line, the
// field, the value given, the system's error number, a bound): never a
// sentence. The words are made at the edge, by the front end, in its own
// language: the workstation in Russian, radix-tool in English, the Python
// module as an exception. So one problem reads the same in every program of
// the same language, and a test checks the code and its data, not the text.
//
// Usage:
//   Result<PlutoTable> LoadPluto(const std::filesystem::path& path);
//   auto table = LoadPluto(path);
//   if (!table) return table.problem();   // pass the problem on, unchanged
//   Use(*table);
//
//   Status WriteAll(...);                 // a step with nothing to give back
//   if (auto done = WriteAll(...); !done) Show(done.problem());
//
// Adding a kind of problem is one code below and its words in the front
// ends that meet it (radix-tool's: front/problem_words.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace radix {

// Why a step did not give its value. The data a code uses is said beside it
// (the other fields of Problem stay empty or 0).
enum class ProblemCode : std::uint16_t {
  // A file, named by `file`; `error_number` is the system's error (0 when
  // the program itself refused).
  kCannotOpen,       // opening `file` failed
  kCannotRead,       // reading it failed
  kCannotWrite,      // writing it failed (a full disk, ulimit -f, a closed pipe)
  kCannotFlush,      // flushing it to the disk failed
  kCannotReplace,    // renaming the finished temporary file into its place failed
  kCannotClose,      // closing it failed
  kCannotCreateFolder,  // making the folder `file` failed
  kNotAFolder,       // `file` is there and is not a folder
  kNotRegularFile,   // `file` is a folder, a device, a FIFO ...: not read or not replaced
  kSymbolicLink,     // `file` is a symbolic link: not replaced
  kFileExists,       // `file` is already there and is never replaced
  kFileTooLarge,     // `file` holds more than `limit` bytes
  kFileMissing,      // no `file` in any of the folders of `value` (searched in turn)
  kFileDamaged,      // `file` is not what it should be; `field` says which part, `line` where
  kOutOfMemory,      // memory for `file` (or the step) could not be had

  // A text given on the command line, in a file or a form: `field` names it
  // (an option "--start", a record's field "latitude", a preferences key),
  // `value` is the text as given, `line` its line in `file` when there is one.
  kUnknownOption,     // `value` is no option of the command
  kMissingValue,      // option `field` needs a value
  kRepeatedOption,    // option `field` given twice
  kBadValue,          // `value` does not read as `field`
  kOutOfRange,        // `value` reads, but lies outside what `field` takes
  kMissingArgument,   // the command needs `field` and was not given it
  kExtraArgument,     // `value` is one argument more than the command takes (after `field`, when named)
  kConflictingOptions,  // `field` cannot go with `value` (another option)

  // A chart record line (a command line's words or a database file's line).
  kBadRecord,           // it does not read: `field` is the part at fault ("day", "latitude", ...)
  kRecordEmpty,         // there is no name
  kRecordWithoutDate,   // there is a name and no date after it
  kRecordCharacters,    // `value` holds characters the database's code page lacks
  kRecordTooLong,       // the line would pass `limit` characters
  kRecordOutsideCalendar,   // its moment lies outside the calendar the programs count in
  kRecordBeyondTheories,    // its date lies more than `limit` centuries from 1900

  // The computation itself.
  kTableNotLoaded,    // the table `file` is needed and not loaded
  kNoHousesAtPole,    // the latitude is a pole: no cusps
  kOppositePlaces,    // two places are antipodes: they have no mean place
};

// A problem: its code and its data; fields a code does not use stay empty.
struct Problem {
  ProblemCode code = ProblemCode::kBadValue;
  std::string file;        // a path or a file name as the file system has it
  std::int64_t line = 0;   // 1-based line of `file`; 0 for none
  std::string field;       // which option, argument, key or part of a record
  std::string value;       // the text as given (raw bytes; escaped when shown)
  int error_number = 0;    // the system's errno behind it; 0 for none
  std::int64_t limit = 0;  // the bound passed (bytes, a count), when there is one

  friend bool operator==(const Problem&, const Problem&) = default;
};

// A value of T, or the Problem why there is none.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}         // NOLINT: implicit on purpose
  Result(Problem problem) : state_(std::in_place_index<1>, std::move(problem)) {}  // NOLINT

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The value; only when ok().
  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // The problem; only when !ok().
  const Problem& problem() const { return std::get<1>(state_); }

 private:
  std::variant<T, Problem> state_;
};

// A step with nothing to give back: success, or the Problem.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;  // success
  Result(Problem problem) : problem_(std::move(problem)) {}  // NOLINT: implicit on purpose

  bool ok() const { return !problem_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Problem& problem() const { return *problem_; }

 private:
  std::optional<Problem> problem_;
};

using Status = Result<void>;

// A problem of a file: `code` for `file`, with the system's error.
inline Problem FileProblem(ProblemCode code, std::string file, int error_number = 0) {
  Problem problem;
  problem.code = code;
  problem.file = std::move(file);
  problem.error_number = error_number;
  return problem;
}

// A problem of a text given for `field`.
inline Problem ValueProblem(ProblemCode code, std::string field, std::string value = {}) {
  Problem problem;
  problem.code = code;
  problem.field = std::move(field);
  problem.value = std::move(value);
  return problem;
}

}  // namespace radix
