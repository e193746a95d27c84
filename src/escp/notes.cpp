/*
 * Merges repeated events under one key, so that a long stream yields a short list.
 */
#include "escp/notes.h"

namespace radix::escp {

void NoteBook::Add(const std::string& key, std::size_t offset, const std::string& text) {
  // The size is the slot push_back fills next, so entries_ keeps the order of first appearance.
  const auto [it, inserted] = index_.try_emplace(key, entries_.size());
  if (inserted)
    entries_.push_back({offset, text, 1});
  else
    ++entries_[it->second].count;
}

std::vector<std::string> NoteBook::Lines() const {
  std::vector<std::string> lines;
  for (const Entry& e : entries_) {
    std::string line = "byte " + std::to_string(e.offset) + ": " + e.text;
    if (e.count > 1) line += " (" + std::to_string(e.count) + " times)";
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace radix::escp
