// radix-tool's words for a Problem: one English line (no line end) for each
// code, from the problem's data; the Python module and any other English
// front end take the same. Texts from outside (a name, a path, a value
// given) are passed as they are: the stream they go to escapes them.
#pragma once

#include <string>

#include "base/result.h"

namespace radix {

std::string ProblemText(const Problem& problem);

}  // namespace radix
