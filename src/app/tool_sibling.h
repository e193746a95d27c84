// Starting one of the programs installed beside radix-tool in its place,
// with the words given (execv: on success it never returns).
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace radix {

// Runs `program` (a file name in radix-tool's own folder) with the words as
// its arguments in place of this process. Returns only when it could not be
// started: kToolFileError, after "WHO: cannot start PATH: reason" on err.
int StartSiblingProgram(std::string_view program, std::span<const std::string> words, std::ostream& out,
                        std::ostream& err, std::string_view who);

}  // namespace radix
