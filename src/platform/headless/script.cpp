/*
 * Turns script text into commands, either a whole stream ahead of the run or line by line as the
 * run asks for them. A parsed line gives a command, nothing for a blank or comment line, or
 * nothing with the error text set. The parser sets that text but does not clear it, so callers
 * must pass in an empty string, or a good line would be taken for a bad one.
 */
#include "platform/headless/script.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/cp437.h"
#include "platform/date.h"
#include "platform/keys.h"

namespace calc {

namespace {

// The error message for a wait states this limit as 604800, so the two must change together.
constexpr double kLongestWaitSeconds = 7.0 * kSecondsPerDay;

}  // namespace

// An empty result means an unknown key. The one-byte test comes first, so "F" is the letter and
// not an unfinished function key.
std::string keyFromName(const std::string& name) {
  if (name.size() == 1) {
    const auto code = static_cast<unsigned char>(name[0]);
    return code >= 32 && code < 127 ? name : std::string{};
  }
  for (const auto& key : keys::kNamedKeys) {
    if (name == key.name) return std::string(key.text);
  }
  // A letter of the code page written in UTF-8, "ë".
  if (const auto code = utf8ToCp437(name);
      code && code->size() == 1 && static_cast<unsigned char>((*code)[0]) >= 128) {
    return *code;
  }
  if (name.size() >= 2 && name[0] == 'F') {
    const std::string digits = name.substr(1);
    // Checked before atoi, which would read "1x" as 1. "F10" passes, while "F11" fails the range
    // test below and ends up unknown.
    if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() <= 2) {
      const int n = std::atoi(digits.c_str());
      if (n >= 1 && n <= 10) return keys::functionKey(n);
    }
  }
  if (name.size() == 6 && name.compare(0, 5, "CTRL+") == 0 && name[5] >= 'A' && name[5] <= 'Z') {
    return std::string(1, keys::ctrl(name[5]));
  }
  return {};
}

std::optional<ScriptCommand> parseScriptLine(const std::string& raw, int line_number,
                                             std::string& error) {
  std::string line = raw;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const auto first = line.find_first_not_of(" \t");
  if (first == std::string::npos || line[first] == '#') return std::nullopt;
  line.erase(0, first);
  const auto space = line.find(' ');
  const std::string word = line.substr(0, space);
  // Just one blank is taken off after the word, so "type" followed by two blanks and "A" types a
  // blank and then "A".
  const std::string rest = space == std::string::npos ? std::string{} : line.substr(space + 1);
  ScriptCommand command;
  command.line_number = line_number;
  const auto bad = [&](const std::string& why) {
    error = "script line " + std::to_string(line_number) + ": " + why + ": " + raw;
    return std::nullopt;
  };
  using Kind = ScriptCommand::Kind;
  if (word == "key") {
    std::string name = rest;
    // A name of one character is not trimmed, so that a single blank can name the space key.
    if (name.size() > 1) {
      while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
    }
    command.kind = Kind::Key;
    command.text = keyFromName(name);
    if (command.text.empty()) return bad("unknown key");
  } else if (word == "type") {
    if (rest.empty()) return bad("nothing to type");
    command.kind = Kind::Type;
    // The script is UTF-8: its letters are typed as the code page's.
    command.text = utf8ToCp437(rest).value_or(rest);
  } else if (word == "wait") {
    char* end = nullptr;
    // end must reach the end of the text, so "1.5s" is refused. An empty text would pass that test
    // and count as 0, hence its own check.
    command.seconds = std::strtod(rest.c_str(), &end);
    // Not a number or infinity either, and a week at most, so the clock can take it.
    if (rest.empty() || end == nullptr || *end != '\0' || !std::isfinite(command.seconds) ||
        command.seconds < 0 || command.seconds > kLongestWaitSeconds) {
      return bad("wait needs a number of seconds from 0 to 604800");
    }
    command.kind = Kind::Wait;
  } else if (word == "screen" && rest.empty()) {
    command.kind = Kind::Screen;
  } else if (word == "expect") {
    if (rest.empty()) return bad("nothing to expect");
    command.kind = Kind::Expect;
    command.text = rest;
  } else if (word == "png") {
    if (rest.empty()) return bad("png needs a file name");
    command.kind = Kind::Png;
    command.text = rest;
  } else if (word == "trace" && (rest == "on" || rest == "off")) {
    command.kind = rest == "on" ? Kind::TraceOn : Kind::TraceOff;
  } else if (word == "quit" && rest.empty()) {
    command.kind = Kind::Quit;
  } else if (word == "close" && rest.empty()) {
    command.kind = Kind::Close;
  } else {
    return bad("unknown command");
  }
  return command;
}

bool Script::loadAll(std::istream& in, std::string& error) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number in a message matches the line in the
    // script.
    ++number;
    auto command = parseScriptLine(line, number, error);
    // Stops at the first bad line; the commands before it stay in commands_.
    if (!error.empty()) return false;
    if (command) commands_.push_back(std::move(*command));
  }
  return true;
}

// No command and no error together mean that the script has ended.
std::optional<ScriptCommand> Script::next(std::string& error) {
  if (stream_ == nullptr) {
    if (at_ >= commands_.size()) return std::nullopt;
    return commands_[at_++];
  }
  std::string line;
  while (std::getline(*stream_, line)) {
    ++line_number_;
    auto command = parseScriptLine(line, line_number_, error);
    // Blank and comment lines give neither, so the loop reads on past them.
    if (!error.empty() || command) return command;
  }
  return std::nullopt;
}

}  // namespace calc
