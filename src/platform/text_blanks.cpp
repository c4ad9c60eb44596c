/*
 * Pads and trims text for fixed-width columns and records; the two trims of the end share
 * withoutTrailing() and differ only in the characters they drop.
 */
#include "platform/text_blanks.h"

namespace calc {

namespace {

std::string withoutTrailing(std::string text, std::string_view dropped) {
  // When the text holds nothing but dropped characters, the search gives npos, and npos + 1 wraps
  // to 0, so all of it goes.
  text.erase(text.find_last_not_of(dropped) + 1);
  return text;
}

}  // namespace

std::string leftAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string rightAligned(std::string_view text, std::size_t width) {
  std::string out(width > text.size() ? width - text.size() : 0, ' ');
  return out.append(text);
}

std::string rightAligned(long value, std::size_t width) {
  return rightAligned(std::to_string(value), width);
}

std::string withoutOuterBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string withoutTrailingBlanks(std::string text) {
  return withoutTrailing(std::move(text), " ");
}

std::string withoutTrailingPadding(std::string text) {
  using namespace std::string_view_literals;
  // The sv literal keeps the zero byte in the set; a plain C string would end before it and drop
  // blanks only.
  return withoutTrailing(std::move(text), " \0"sv);
}

}  // namespace calc
