/*
 * Lists one directory through a DOS mask and turns the user's choice back into a file name.
 * PickFile takes the sorted host names from MatchingFiles, which converts each to CP866 for
 * MatchesMask and the sort but returns the host spelling. MatchPart does the wildcard work by
 * recursion on the rest of text and mask. PickFile keeps two lists in the same order, host names
 * and shown names, so one index serves both.
 */
#include "kit/file_picker.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/cp866.h"

namespace radix::kit {

namespace {

// Upper case of a CP866 letter (Latin and Cyrillic); other bytes as they are.
std::uint8_t UpperCp866(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 'A');
  if (c >= 0xA0 && c <= 0xAF) return static_cast<std::uint8_t>(c - 0xA0 + 0x80);  // а..п
  if (c >= 0xE0 && c <= 0xEF) return static_cast<std::uint8_t>(c - 0xE0 + 0x90);  // р..я
  if (c == 0xF1) return 0xF0;                                                      // ё
  return c;
}

// One part (name or extension) against its mask part.
bool MatchPart(std::string_view text, std::string_view mask) {
  // A used-up mask matches only used-up text; each successful match ends here.
  if (mask.empty()) return text.empty();
  const auto m = static_cast<std::uint8_t>(mask.front());
  if (m == '*') {
    // Tries each tail, the empty one included: for "DDD" against "dd*", the star meets "D", fails
    // with skip 0 and succeeds with skip 1.
    for (std::size_t skip = 0; skip <= text.size(); ++skip)
      if (MatchPart(text.substr(skip), mask.substr(1))) return true;
    return false;
  }
  if (m == '?') {
    // One character, or none once the text has run out.
    if (text.empty()) return MatchPart(text, mask.substr(1));
    return MatchPart(text.substr(1), mask.substr(1));
  }
  // A literal needs a character; this also keeps front() off an empty view.
  if (text.empty()) return false;
  if (UpperCp866(static_cast<std::uint8_t>(text.front())) != UpperCp866(m)) return false;
  return MatchPart(text.substr(1), mask.substr(1));
}

void SplitAtLastDot(std::string_view text, std::string_view& name, std::string_view& extension) {
  // "a.tar.gz" gives "a.tar" and "gz". A name without a dot gets an empty extension, so "README"
  // still matches "*.*".
  const std::size_t dot = text.rfind('.');
  if (dot == std::string_view::npos) {
    name = text;
    extension = {};
  } else {
    name = text.substr(0, dot);
    extension = text.substr(dot + 1);
  }
}

std::string UpperText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(UpperCp866(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
  if (mask.find('.') == std::string_view::npos) return MatchPart(name, mask);
  std::string_view name_part, name_extension, mask_part, mask_extension;
  SplitAtLastDot(name, name_part, name_extension);
  SplitAtLastDot(mask, mask_part, mask_extension);
  return MatchPart(name_part, mask_part) && MatchPart(name_extension, mask_extension);
}

std::vector<std::string> MatchingFiles(const std::string& directory, std::string_view mask) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator it(directory, error);
  if (error) return names;
  for (const auto end = std::filesystem::directory_iterator(); it != end; it.increment(error)) {
    if (error) break;
    std::error_code status_error;
    // A separate error code, so an entry whose status can't be read is skipped without ending the
    // listing.
    if (!it->is_regular_file(status_error) || status_error) continue;
    std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    if (MatchesMask(Cp866FromUtf8(name), mask)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string ua = UpperText(Cp866FromUtf8(a)), ub = UpperText(Cp866FromUtf8(b));
    // Names equal but for case, such as "a.txt" and "A.TXT", fall back to byte order, so the
    // result doesn't depend on the directory's own order.
    return ua != ub ? ua < ub : a < b;
  });
  return names;
}

std::optional<PickedFile> PickFile(Console& console, const FilePickOptions& options) {
  const std::vector<std::string> names = MatchingFiles(options.directory, options.mask);
  std::vector<std::string> shown;
  shown.reserve(names.size());
  for (const std::string& name : names) shown.push_back(Cp866FromUtf8(name));

  const int columns = std::max(options.columns, 1);
  const int width = std::max(options.column_width, 1);
  // The frame takes one column on each side: with the defaults the right edge is 20 + 4 * 14 + 1 =
  // 77, leaving 56 columns inside.
  const TextWindow area{options.left, options.top, options.left + columns * width + 1, options.bottom};
  // Items count from 1. The lambda refers to shown, which must outlive the list.
  PickList list(console, area, static_cast<int>(shown.size()), [&shown](int item) {
    // A blank before each name keeps the names apart from the bar's edge.
    return " " + shown[static_cast<std::size_t>(item - 1)];
  });
  list.SetColumns(columns);
  list.SetColours(options.colours);
  list.SetTitle(options.title.empty() ? " " + options.mask + " " : options.title);
  const PickOutcome outcome = list.Run();
  list.Close();
  // The item check also keeps the subtraction below from wrapping round.
  if (outcome.end != PickEnd::kSelected || outcome.item < 1) return std::nullopt;
  const auto index = static_cast<std::size_t>(outcome.item - 1);
  return PickedFile{names[index], shown[index]};
}

}  // namespace radix::kit
