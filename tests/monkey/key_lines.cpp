#include "monkey/key_lines.h"

#include <array>
#include <string_view>

namespace calc::monkey {

namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Letters beyond ASCII, as a keyboard gives them (the names take the code page's).
constexpr std::array<std::string_view, 6> kAccented = {"\u00e9", "\u00eb", "\u00fc",
                                                       "\u00f1", "\u00c7", "\u00df"};
// The shifted digits and the signs the menus take ("1!+=Aa" chooses addition).
constexpr std::string_view kSigns = "!@#$%^&*()+-=/_,.;:?'";
constexpr std::array<std::string_view, 9> kMoves = {"UP",  "DOWN", "LEFT", "RIGHT", "HOME",
                                                    "END", "PGUP", "PGDN", "DEL"};
constexpr std::array<std::string_view, 6> kWaits = {"0.1", "0.3", "0.5", "1", "2", "5"};

enum class Pick {
  Digit,
  Letter,
  Accented,
  Sign,
  Return,
  Esc,
  Space,
  Backspace,
  Move,
  FKey,
  CtrlP,
  Wait
};

struct Weighted {
  Pick pick;
  int weight;
};

// Digits and Return carry most of a child's answers; Esc and Ctrl+P open the stop question and
// the parent options often enough to be reached from every screen.
constexpr std::array<Weighted, 12> kMix = {{{Pick::Digit, 30},
                                            {Pick::Letter, 12},
                                            {Pick::Accented, 1},
                                            {Pick::Sign, 5},
                                            {Pick::Return, 16},
                                            {Pick::Esc, 6},
                                            {Pick::Space, 5},
                                            {Pick::Backspace, 5},
                                            {Pick::Move, 5},
                                            {Pick::FKey, 3},
                                            {Pick::CtrlP, 2},
                                            {Pick::Wait, 11}}};

constexpr int totalWeight() {
  int total = 0;
  for (const Weighted& w : kMix) total += w.weight;
  return total;
}

}  // namespace

std::string KeyLines::next() {
  auto roll = static_cast<int>(below(totalWeight()));
  Pick pick = Pick::Digit;
  for (const Weighted& w : kMix) {
    if (roll < w.weight) {
      pick = w.pick;
      break;
    }
    roll -= w.weight;
  }
  const auto one = [this](std::string_view from) {
    return std::string(1, from[below(from.size())]);
  };
  switch (pick) {
    case Pick::Digit:
      return "key " + one(kDigits);
    case Pick::Letter:
      return "key " + one(kLetters);
    case Pick::Accented:
      return "key " + std::string(kAccented[below(kAccented.size())]);
    case Pick::Sign:
      return "key " + one(kSigns);
    case Pick::Return:
      return "key RETURN";
    case Pick::Esc:
      return "key ESC";
    case Pick::Space:
      return "key SPACE";
    case Pick::Backspace:
      return "key BACKSPACE";
    case Pick::Move:
      return "key " + std::string(kMoves[below(kMoves.size())]);
    case Pick::FKey:
      return "key F" + std::to_string(1 + below(10));
    case Pick::CtrlP:
      return "key CTRL+P";
    case Pick::Wait:
      return "wait " + std::string(kWaits[below(kWaits.size())]);
  }
  return "key RETURN";
}

KeyLineBuf::int_type KeyLineBuf::underflow() {
  if (left_ <= 0) return traits_type::eof();
  --left_;
  // The last line closes the window, so whatever activity is under way saves as it ends.
  line_ = (left_ == 0 ? std::string("close") : lines_.next()) + "\n";
  setg(line_.data(), line_.data(), line_.data() + line_.size());
  if (taken_) taken_();
  return traits_type::to_int_type(line_.front());
}

}  // namespace calc::monkey
