#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace calc {

// One line of a key script.
struct ScriptCommand {
  enum class Kind { Key, Type, Wait, Screen, Expect, Png, TraceOn, TraceOff, Quit, Close };
  Kind kind = Kind::Quit;
  std::string text;    // the key, the typed text, the expected text or the PNG file
  double seconds = 0;  // for Wait
  int line_number = 0;
};

// Parses one script line; nullopt for blank and comment lines. A bad line sets error.
std::optional<ScriptCommand> parseScriptLine(const std::string& line, int line_number,
                                             std::string& error);

// The key text a key name stands for ("ESC", "F1", "CTRL+P", "a"); empty when unknown.
std::string keyFromName(const std::string& name);

// Script lines read one at a time, from a whole file checked up front or from a stream read
// only when a command is needed.
class Script {
 public:
  // Reads and checks every line; false with error set on the first bad one.
  bool loadAll(std::istream& in, std::string& error);
  void streamFrom(std::istream& in) { stream_ = &in; }
  // The next command; nullopt at the end. A bad streamed line sets error.
  std::optional<ScriptCommand> next(std::string& error);

 private:
  std::vector<ScriptCommand> commands_;
  std::size_t at_ = 0;
  std::istream* stream_ = nullptr;
  int line_number_ = 0;
};

}  // namespace calc
