#include "base/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/cp866.h"

namespace radix {
namespace {

// The workstation's message: the operation, a system error in the program's
// own Russian words (the system's text for the rarer ones) and the
// program's own reasons in Russian; the fields stay as radix-tool prints
// them.
TEST(FileErrorText, SaysTheOperationAndTheReasonInRussian) {
  struct Case {
    FileError error;
    const char* says;
  };
  const Case cases[] = {
      {SystemFileError("FAST.ddd", "open", ENOENT), "FAST.ddd: открытие: нет такого файла или папки"},
      {SystemFileError("FAST.ddd", "read", EISDIR), "FAST.ddd: чтение: это папка"},
      {SystemFileError("FAST.ddd", "write", ENOSPC), "FAST.ddd: запись: нет места на диске"},
      {SystemFileError("FAST.ddd", "write", EFBIG), "FAST.ddd: запись: файл слишком велик"},
      {SystemFileError("FAST.ddd", "open", EACCES), "FAST.ddd: открытие: нет доступа"},
      {SystemFileError("a/b", "open", ENOTDIR), "a/b: открытие: в пути не папка"},
      {SystemFileError("a", "open", ELOOP), "a: открытие: слишком много символических ссылок"},
      {SystemFileError("a", "replace", EROFS), "a: замена файла: диск только для чтения"},
      {SystemFileError("a", "close", EIO), "a: закрытие: ошибка ввода-вывода"},
      {SystemFileError("a", "flush", 0), "a: сброс на диск: неизвестная ошибка"},
      {FileError{"huge.ddd", "read", "too large for a chart database (over 16 MiB)"},
       "huge.ddd: чтение: слишком велик для базы карт (больше 16 МиБ)"},
      {FileError{"FAST.ddd", "open", "not a regular file"}, "FAST.ddd: открытие: не обычный файл"},
      {FileError{"/dev/lp0", "write", "the printer took no data for 3 s"},
       "/dev/lp0: запись: принтер не принимает данные 3 с"},
      {FileError{"|lp", "close", "the command ended with exit status 12"},
       "|lp: закрытие: команда завершилась с кодом 12"},
      // Unknown to the program: as they stand.
      {FileError{"a", "seek", "a reason of its own"}, "a: seek: a reason of its own"},
      {FileError{"a", "write", "the printer took no data for x s"}, "a: запись: the printer took no data for x s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    EXPECT_EQ(Cp866ToUtf8(FileErrorText(c.error)), c.says);
  }
  // The fields keep the system's words for radix-tool.
  EXPECT_EQ(SystemFileError("a", "open", ENOENT).reason, std::strerror(ENOENT));
}

// A system error the program has no words of its own for is said in the
// system's.
TEST(FileErrorText, ARareSystemErrorInTheSystemsWords) {
  EXPECT_EQ(SystemReasonText(EXDEV), std::strerror(EXDEV));
  EXPECT_EQ(SystemReasonText(ENOENT), "нет такого файла или папки");
  EXPECT_EQ(SystemReasonText(0), "неизвестная ошибка");
}

// A reason another program wrote in English comes back in the
// workstation's words when it is one the program knows.
TEST(FileErrorText, AReasonInEnglishInTheWorkstationsWords) {
  EXPECT_EQ(ReasonTextOf(std::strerror(ENOSPC)), "нет места на диске");
  EXPECT_EQ(ReasonTextOf("a symbolic link, not replaced"), "символическая ссылка, не заменена");
  EXPECT_EQ(ReasonTextOf(std::strerror(EXDEV)), std::strerror(EXDEV));
  EXPECT_EQ(ReasonTextOf("something else"), "something else");
}

}  // namespace
}  // namespace radix
