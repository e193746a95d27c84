#include "escp/strike_list.h"

#include "base/cp866.h"

namespace radix::escp {

std::string StrikeList(const Printout& printout) {
  std::string out;
  out.reserve(printout.strikes.size() * 16);
  auto number = [&out](std::int64_t n) {
    out += ' ';
    out += std::to_string(n);
  };
  for (const Strike& s : printout.strikes) {
    out += 'S';
    number(s.page);
    number(s.x);
    number(s.y);
    out += '\n';
  }
  for (const TextRun& t : printout.texts) {
    out += 'T';
    number(t.page);
    number(t.x);
    number(t.y);
    out += ' ';
    out += Cp866ToUtf8(t.text);
    out += '\n';
  }
  return out;
}

}  // namespace radix::escp
