/*
 * Writes strikes and text runs as lines of blank-separated fields. StrikeList gathers a stored
 * printout into one string, while StrikeLines sends each event to a stream as it comes; both use
 * the same two helpers, so the lines look alike.
 */
#include "escp/strike_list.h"

#include "base/cp866.h"

namespace radix::escp {

namespace {

void AppendStrike(std::string& out, const Strike& s) {
  out += 'S';
  for (const std::int64_t n : {s.page, s.x, s.y}) {
    out += ' ';
    out += std::to_string(n);
  }
  out += '\n';
}

void AppendText(std::string& out, const TextRun& t) {
  out += 'T';
  for (const std::int64_t n : {t.page, t.x, t.y}) {
    out += ' ';
    out += std::to_string(n);
  }
  out += ' ';
  // The text comes last because it may hold blanks itself: everything after the fourth blank
  // belongs to it.
  out += Cp866ToUtf8(t.text);
  out += '\n';
}

}  // namespace

void StrikeLines::AddStrike(const Strike& strike) {
  std::string line;
  AppendStrike(line, strike);
  out_ << line;
}

void StrikeLines::AddText(const TextRun& text) {
  std::string line;
  AppendText(line, text);
  out_ << line;
}

std::string StrikeList(const Printout& printout) {
  std::string out;
  out.reserve(printout.strikes.size() * 16);
  for (const Strike& s : printout.strikes) AppendStrike(out, s);
  for (const TextRun& t : printout.texts) AppendText(out, t);
  return out;
}

}  // namespace radix::escp
