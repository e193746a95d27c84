// The file pick list: the files of one directory whose names match a DOS
// mask, in a framed pick list of several columns. Only the files of that
// directory are offered (sub-directories are not listed and cannot be
// entered), so the picked name always names a file in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/console.h"
#include "kit/pick_list.h"

namespace radix::kit {

// True when the file name matches the mask as on DOS: the name and the mask
// are each split at their last "." into a name part and an extension; in
// each part "*" matches any run of characters and "?" any one character
// (or none at the end of the part); letters compare without regard to case
// (Latin and Cyrillic, CP866). A mask without "." is matched against the
// whole name. Examples: "*.dd*" matches "FAST.DDD" and "a.ddd", not "a.txt"
// or "ddd".
bool MatchesMask(std::string_view name, std::string_view mask);

// The names of the regular files in the directory (host names, as the file
// system gives them) that match the mask, sorted without regard to case.
// Names that begin with "." are left out. A directory that cannot be read
// gives no names.
std::vector<std::string> MatchingFiles(const std::string& directory, std::string_view mask);

struct FilePickOptions {
  std::string directory = ".";   // host path of the directory listed
  std::string mask = "*.*";      // CP866 (ASCII in practice)
  int left = 20;                 // outer edge of the frame
  int top = 8;
  int bottom = 23;
  int columns = 4;
  int column_width = 14;         // the frame's right edge follows from these
  PickColours colours{0x70, 0x70, 0x7F, 0x0F, 0x0F, 0x78};
  std::string title;             // CP866; empty: the mask with a blank on each side
};

struct PickedFile {
  std::string host_name;    // the name as the file system has it, no directory part
  std::string cp866_name;   // the same name in CP866
};

// Shows the list and lets the user pick; nullopt for Esc. With no matching
// files the list is empty and only Esc ends it.
std::optional<PickedFile> PickFile(Console& console, const FilePickOptions& options);

}  // namespace radix::kit
