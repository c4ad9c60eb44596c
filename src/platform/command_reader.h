#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace calc {

// Reads the letters and numbers of a draw or play string: letters in either case, blanks
// anywhere between, numbers cut at `limit` so that no input can overflow.
class CommandReader {
 public:
  struct Number {
    std::int64_t value = 0;
    bool has_sign = false;  // written with + or -
  };

  CommandReader(std::string_view text, std::int64_t limit) : text_(text), limit_(limit) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  char next() { return upper(text_[pos_++]); }

  void skipBlanks() {
    while (!atEnd() && isBlank(text_[pos_])) ++pos_;
  }

  // Takes c (after blanks) when it comes next.
  bool accept(char c) {
    skipBlanks();
    if (!atEnd() && upper(text_[pos_]) == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // Digits after blanks; nothing is taken when none follows.
  std::optional<std::int64_t> number() {
    const std::size_t start = pos_;
    skipBlanks();
    const auto value = digits();
    if (!value) pos_ = start;
    return value;
  }

  // An optional sign and digits; nothing is taken when no digit follows.
  std::optional<Number> signedNumber() {
    const std::size_t start = pos_;
    skipBlanks();
    Number result;
    bool negative = false;
    if (!atEnd() && (text_[pos_] == '+' || text_[pos_] == '-')) {
      negative = text_[pos_] == '-';
      result.has_sign = true;
      ++pos_;
      skipBlanks();
    }
    const auto value = digits();
    if (!value) {
      pos_ = start;
      return std::nullopt;
    }
    result.value = negative ? -*value : *value;
    return result;
  }

 private:
  static char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

  std::optional<std::int64_t> digits() {
    std::int64_t value = 0;
    bool any_digit = false;
    while (!atEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      any_digit = true;
      value = std::min(value * 10 + (text_[pos_] - '0'), limit_);
      ++pos_;
    }
    if (!any_digit) return std::nullopt;
    return value;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::int64_t limit_ = 0;
};

}  // namespace calc
