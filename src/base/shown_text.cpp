/*
 * Escapes control characters and malformed bytes in text, either in one call or on the way through
 * a stream. ShownTextBuffer collects bytes in pending_ until a line feed, a flush or its end, then
 * sends them through ShownText to its target. ShownStandardError puts such a buffer under
 * std::cerr and takes it out again. Utf8SequenceAt decides for both IsUtf8 and ShownText what is
 * well formed.
 */
#include "base/shown_text.h"

#include <cstdio>
#include <iostream>

#include "base/cp866.h"

namespace radix {

namespace {

// The length of the well-formed UTF-8 sequence at text[i], or 0.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
  const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) return 1;
  std::size_t length = 0;
  char32_t least = 0;
  // C0 and C1 could only begin overlong forms of ASCII, so they are no valid first bytes.
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
    least = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    least = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    least = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  // The mask keeps the payload of the first byte. For E2 82 AC it leaves 2, and the two following
  // bytes make it 82h and then 20ACh.
  char32_t c = b & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // Refuses overlong forms, values past the end of Unicode and surrogates: ED A0 80 would be
  // D800h.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

std::string Hex(unsigned value, const char* format) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = Utf8SequenceAt(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string ShownText(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = Utf8SequenceAt(utf8, i);
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (length == 0 || b < 0x20 || b == 0x7F) {
      out += Hex(b, "\\x%02X");
      // Only one byte is skipped, so a good character right after a broken one is still
      // recognised.
      ++i;
      continue;
    }
    const auto second = length == 2 ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    if (b == 0xC2 && second >= 0x80 && second <= 0x9F) {
      out += Hex(second, "\\u%04X");  // a C1 control character
    } else {
      out.append(utf8.substr(i, length));
    }
    i += length;
  }
  return out;
}

std::string ShownCp866Text(std::string_view cp866) {
  // Goes by way of UTF-8 because ShownText would take raw CP866 letters for malformed bytes. The
  // escapes are plain ASCII and survive the way back.
  return Cp866FromUtf8(ShownText(Cp866ToUtf8(cp866)));
}

namespace {

// Where a UTF-8 character that has begun but not ended starts in the last
// bytes of text (text.size() when none has).
std::size_t UnfinishedTail(std::string_view text) {
  // Three bytes are enough: the longest character has four, so an unfinished one has at most
  // three.
  const std::size_t reach = text.size() < 3 ? text.size() : 3;
  for (std::size_t back = 1; back <= reach; ++back) {
    const auto b = static_cast<unsigned char>(text[text.size() - back]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    // For a tail of E2 82 the first byte is found at back 2 and asks for 3 bytes, so the cut falls
    // before it.
    return length > back ? text.size() - back : text.size();
  }
  return text.size();
}

}  // namespace

// Nothing more can come, so an unfinished character goes out too, as \xHH escapes. The target must
// still be alive here.
ShownTextBuffer::~ShownTextBuffer() { Pass(pending_.size()); }

bool ShownTextBuffer::Pass(std::size_t end) {
  if (end == 0) return true;
  const std::string shown = ShownText(std::string_view(pending_).substr(0, end));
  // Erased before the write, so text the target refuses is not sent a second time.
  pending_.erase(0, end);
  return target_->sputn(shown.data(), static_cast<std::streamsize>(shown.size())) ==
         static_cast<std::streamsize>(shown.size());
}

ShownTextBuffer::int_type ShownTextBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize ShownTextBuffer::xsputn(const char* s, std::streamsize n) {
  for (std::streamsize i = 0; i < n; ++i) {
    if (s[i] != '\n') {
      pending_ += s[i];
      continue;
    }
    // The line feed bypasses ShownText, which would write it as \x0A.
    if (!Pass(pending_.size()) || target_->sputc('\n') == traits_type::eof()) return i;
  }
  return n;
}

int ShownTextBuffer::sync() {
  // std::cerr flushes after each output operation, so a character written in pieces meets a flush
  // halfway; its first bytes wait in pending_.
  if (!Pass(UnfinishedTail(pending_))) return -1;
  return target_->pubsync();
}

// buffer_ is built from old_, which therefore has to be declared before it.
ShownStandardError::ShownStandardError() : old_(std::cerr.rdbuf()), buffer_(old_) { std::cerr.rdbuf(&buffer_); }

ShownStandardError::~ShownStandardError() {
  std::cerr.flush();
  // Restored before buffer_ is destroyed, so std::cerr never points to a dead buffer; the
  // destructor of buffer_ then passes on what is left.
  std::cerr.rdbuf(old_);
}

}  // namespace radix
