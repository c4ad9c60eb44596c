/*
 * Converts text between code page 437 and UTF-8 and classifies single bytes of that code page.
 * Both directions share the table kCp437, indexed by byte: decoding looks a character up, encoding
 * searches the upper half for it. Printable ASCII bypasses the table both ways.
 */
#include "platform/cp437.h"

#include "platform/cp437_table.h"

namespace calc {

std::string cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    // Codes 32 to 126 stand for themselves; control codes, 127 and the upper half take their
    // character from the table.
    const char32_t cp = code >= 32 && code < 127 ? code : kCp437[code];
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace calc

namespace calc {

namespace {

// The byte of a character outside ASCII, or nullopt when the code page has none.
std::optional<char> cp437Byte(char32_t cp) {
  for (std::size_t code = 128; code < kCp437.size(); ++code) {
    if (kCp437[code] == cp) return static_cast<char>(code);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> utf8ToCp437(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += text[i++];
      continue;
    }
    // Continuation bytes, 0xC0, 0xC1 and anything from 0xF8 up cannot start a character and give
    // length 0.
    const std::size_t length = lead >= 0xF0 && lead < 0xF8   ? 4
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                                                             : 0;
    if (length == 0) return std::nullopt;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. Bytes C3
    // A9 give 3, then 3 * 64 + 0x29 = 0xE9, e acute, which becomes byte 130.
    char32_t cp = lead & (0x3F >> (length - 1));
    std::size_t k = 1;
    for (; k < length && i + k < text.size(); ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (k < length) break;  // cut off at the end
    if (const auto byte = cp437Byte(cp)) out += *byte;
    i += length;
  }
  return out;
}

bool isCp437Letter(unsigned char code) {
  return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
         (code >= 128 && code <= 154) || (code >= 160 && code <= 165) || code == 225;
}

unsigned char cp437Upper(unsigned char code) {
  if (code >= 'a' && code <= 'z') return static_cast<unsigned char>(code - 'a' + 'A');
  switch (code) {
    case 129:  // u with diaeresis
      return 154;
    case 130:  // e acute
      return 144;
    case 132:  // a with diaeresis
      return 142;
    case 134:  // a with ring
      return 143;
    case 135:  // c cedilla
      return 128;
    case 145:  // ae
      return 146;
    case 148:  // o with diaeresis
      return 153;
    case 164:  // n tilde
      return 165;
    // Capitals, non-letters and letters without a capital here come back unchanged.
    default:
      return code;
  }
}

}  // namespace calc
