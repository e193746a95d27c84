/*
 * Builds file errors with English words and turns them into Russian text by searching three
 * constant tables. An error number is looked up in the system table; without a number, the
 * reason's English wording is matched against the program's own rows. A search that finds nothing
 * falls back to the text it was given or to the system's wording, so there is still something to
 * show. FileErrorText joins file, operation and reason in UTF-8 and converts the joined line to
 * CP866 once.
 */
#include "base/file_error.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "base/cp866.h"

namespace radix {

namespace {

// The English side is the lookup key and must match the wording of whoever reports the reason to
// the letter; a reason reworded elsewhere would stay in English.
struct Words {
  std::string_view english;
  std::string_view russian;
};

constexpr Words kOperations[] = {
    {"open", "открытие"},   {"read", "чтение"},     {"write", "запись"},
    {"flush", "сброс на диск"}, {"replace", "замена файла"}, {"close", "закрытие"},
};

// Rows are found by number in SystemReasonText and by strerror's text in ReasonTextOf, so one
// table serves both.
struct SystemWords {
  int error_number;
  std::string_view russian;
};

constexpr SystemWords kSystemReasons[] = {
    {ENOENT, "нет такого файла или папки"},
    {EACCES, "нет доступа"},
    {EPERM, "действие не разрешено"},
    {ENOSPC, "нет места на диске"},
    {EDQUOT, "исчерпана квота диска"},
    {EISDIR, "это папка"},
    {ENOTDIR, "в пути не папка"},
    {EFBIG, "файл слишком велик"},
    {EROFS, "диск только для чтения"},
    {ELOOP, "слишком много символических ссылок"},
    {ENAMETOOLONG, "слишком длинное имя"},
    {EEXIST, "файл уже есть"},
    {EBUSY, "устройство или файл занят"},
    {ETXTBSY, "файл занят"},
    {EMFILE, "открыто слишком много файлов"},
    {ENFILE, "в системе открыто слишком много файлов"},
    {ENOMEM, "не хватает памяти"},
    {EIO, "ошибка ввода-вывода"},
    {ENXIO, "нет такого устройства"},
    {ENODEV, "нет такого устройства"},
    {EPIPE, "получатель закрыл канал"},
    {EAGAIN, "ресурс временно недоступен"},
    {EINVAL, "недопустимый аргумент"},
    {EBADF, "файл не открыт"},
};

// The program's own reasons. A "%d" stands for a whole number, carried over.
constexpr Words kOwnReasons[] = {
    {"unknown error", "неизвестная ошибка"},
    {"not a regular file", "не обычный файл"},
    {"not a regular file or a pipe", "не обычный файл и не канал"},
    {"not a regular file, not replaced", "не обычный файл, не заменён"},
    {"a symbolic link, not replaced", "символическая ссылка, не заменена"},
    {"not enough memory", "не хватает памяти"},
    {"too large for a chart database (over %d MiB)", "слишком велик для базы карт (больше %d МиБ)"},
    {"the text ends at a Ctrl-Z before the end of the file; a line added after it could never be read",
     "текст кончается знаком Ctrl-Z до конца файла; добавленную после него строку не прочесть"},
    {"the name has characters CP866 lacks", "в имени есть знаки, которых нет в CP866"},
    {"the disk took only part of the line", "на диск записана только часть строки"},
    {"another program holds the file; nothing was added", "файл занят другой программой; ничего не добавлено"},
    {"another program holds the file; the report was not added", "файл занят другой программой; отчёт не добавлен"},
    {"no printer", "нет принтера"},
    {"the printer took no data; the rest of the report was dropped",
     "принтер не принимает данные; остаток отчёта не напечатан"},
    {"the printer took no data for %d s", "принтер не принимает данные %d с"},
    {"the command has not finished; it is left to finish on its own", "команда не закончилась; она закончит сама"},
    {"the command ended with exit status %d", "команда завершилась с кодом %d"},
    {"the command was ended by signal %d", "команда прервана сигналом %d"},
    {"the command ended abnormally", "команда завершилась аварийно"},
    {"a value the file cannot keep", "значение, которое файл не сохранит"},
};

// The reason in Russian when it matches the row (its "%d" any run of digits).
bool Translate(std::string_view reason, const Words& row, std::string& out) {
  const std::size_t hole = row.english.find("%d");
  if (hole == std::string_view::npos) {
    if (reason != row.english) return false;
    out = row.russian;
    return true;
  }
  const std::string_view before = row.english.substr(0, hole);
  const std::string_view after = row.english.substr(hole + 2);
  // The strict size test leaves at least one character for the number and keeps the two fixed
  // parts from overlapping. For "the command ended with exit status 3" the part after the hole is
  // empty and the digits are "3".
  if (reason.size() <= before.size() + after.size() || reason.substr(0, before.size()) != before ||
      reason.substr(reason.size() - after.size()) != after)
    return false;
  const std::string_view digits = reason.substr(before.size(), reason.size() - before.size() - after.size());
  // Digits only: a sign or a space in the number's place makes the row fail.
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
  // A row with %d in its English needs one in its Russian too, since this position is used without
  // a check.
  const std::size_t russian_hole = row.russian.find("%d");
  out = std::string(row.russian.substr(0, russian_hole)) + std::string(digits) +
        std::string(row.russian.substr(russian_hole + 2));
  return true;
}

}  // namespace

// Zero is kept from strerror, whose text for it would read as success; "unknown error" is also a
// row of kOwnReasons, so ReasonText can translate it.
FileError SystemFileError(std::string file, std::string operation, int error_number) {
  return FileError{std::move(file), std::move(operation),
                   error_number != 0 ? std::strerror(error_number) : "unknown error", error_number};
}

std::string OperationText(std::string_view operation) {
  for (const Words& row : kOperations)
    if (row.english == operation) return std::string(row.russian);
  return std::string(operation);
}

std::string SystemReasonText(int error_number) {
  if (error_number == 0) return "неизвестная ошибка";
  for (const SystemWords& row : kSystemReasons)
    if (row.error_number == error_number) return std::string(row.russian);
  return std::strerror(error_number);
}

// Works back from the text to its row: strerror is asked again for each row, so a match needs a
// reason worded under the same locale.
std::string ReasonTextOf(std::string_view english_reason) {
  for (const SystemWords& row : kSystemReasons)
    if (english_reason == std::strerror(row.error_number)) return std::string(row.russian);
  return OwnReasonText(english_reason);
}

std::string OwnReasonText(std::string_view reason) {
  std::string out;
  // Translate writes to out only on a match, so a failed row leaves nothing behind for the next.
  for (const Words& row : kOwnReasons)
    if (Translate(reason, row, out)) return out;
  return std::string(reason);
}

// The number wins over the stored reason text whenever it is set.
std::string ReasonText(const FileError& error) {
  return error.error_number != 0 ? SystemReasonText(error.error_number) : OwnReasonText(error.reason);
}

std::string FileErrorText(const FileError& error) {
  return Cp866FromUtf8(error.file + ": " + OperationText(error.operation) + ": " + ReasonText(error));
}

}  // namespace radix
