// The notes of one interpretation: each kind of event once, with the byte
// at which it first happened and how often it happened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace radix::escp {

class NoteBook {
 public:
  // Counts one event of the kind `key`; the first one keeps `text` and the
  // byte offset.
  void Add(const std::string& key, std::size_t offset, const std::string& text);
  // "byte 12: TEXT" with " (N times)" for events that came again, in the
  // order of their first appearance.
  std::vector<std::string> Lines() const;

 private:
  struct Entry {
    std::size_t offset;
    std::string text;
    std::uint64_t count;
  };
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace radix::escp
