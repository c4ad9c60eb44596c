#pragma once

#include <array>
#include <string>
#include <string_view>

// The texts a key read from the machine stands for, and the names key scripts give them. Every
// program and back-end spells a key through these, so the window, a script and the page agree.

namespace calc::keys {

inline constexpr std::string_view kEsc = "\x1b";
inline constexpr std::string_view kReturn = "\r";
inline constexpr std::string_view kBackspace = "\b";
inline constexpr std::string_view kTab = "\t";
inline constexpr std::string_view kSpace = " ";

// An extended key is a zero byte followed by the key's scan code.
inline constexpr char kHomeCode = 71;
inline constexpr char kUpCode = 72;
inline constexpr char kPgUpCode = 73;
inline constexpr char kLeftCode = 75;
inline constexpr char kRightCode = 77;
inline constexpr char kEndCode = 79;
inline constexpr char kDownCode = 80;
inline constexpr char kPgDnCode = 81;
inline constexpr char kInsCode = 82;
inline constexpr char kDelCode = 83;
inline constexpr char kF1Code = 59;  // F1 to F10 follow one another

namespace detail {
inline constexpr char kExtendedTexts[] = {0, kHomeCode,  0, kUpCode,  0, kPgUpCode, 0, kLeftCode,
                                          0, kRightCode, 0, kEndCode, 0, kDownCode, 0, kPgDnCode,
                                          0, kInsCode,   0, kDelCode};
constexpr std::string_view extendedAt(int index) {
  return {kExtendedTexts + 2 * index, 2};
}
}  // namespace detail

inline constexpr std::string_view kHome = detail::extendedAt(0);
inline constexpr std::string_view kUp = detail::extendedAt(1);
inline constexpr std::string_view kPgUp = detail::extendedAt(2);
inline constexpr std::string_view kLeft = detail::extendedAt(3);
inline constexpr std::string_view kRight = detail::extendedAt(4);
inline constexpr std::string_view kEnd = detail::extendedAt(5);
inline constexpr std::string_view kDown = detail::extendedAt(6);
inline constexpr std::string_view kPgDn = detail::extendedAt(7);
inline constexpr std::string_view kIns = detail::extendedAt(8);
inline constexpr std::string_view kDel = detail::extendedAt(9);

inline std::string extended(char scan_code) {
  return std::string{'\0', scan_code};
}

// F1 to F10.
inline std::string functionKey(int n) {
  return extended(static_cast<char>(kF1Code + n - 1));
}

// Ctrl with a letter A-Z gives the control character 1-26.
constexpr char ctrl(char letter) {
  return static_cast<char>(letter - 'A' + 1);
}
inline constexpr std::string_view kCtrlP = "\x10";
static_assert(kCtrlP[0] == ctrl('P'));

// A key with its name in a script (besides single printable characters, F1-F10 and CTRL+A-Z).
struct NamedKey {
  std::string_view name;
  std::string_view text;
};
inline constexpr std::array<NamedKey, 15> kNamedKeys = {{{"ESC", kEsc},
                                                         {"RETURN", kReturn},
                                                         {"BACKSPACE", kBackspace},
                                                         {"TAB", kTab},
                                                         {"SPACE", kSpace},
                                                         {"UP", kUp},
                                                         {"DOWN", kDown},
                                                         {"LEFT", kLeft},
                                                         {"RIGHT", kRight},
                                                         {"HOME", kHome},
                                                         {"END", kEnd},
                                                         {"PGUP", kPgUp},
                                                         {"PGDN", kPgDn},
                                                         {"INS", kIns},
                                                         {"DEL", kDel}}};

}  // namespace calc::keys
