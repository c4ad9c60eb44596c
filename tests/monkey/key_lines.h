#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <streambuf>
#include <string>

namespace calc::monkey {

// Seeded random script lines: keys of every kind the programs read (digits, letters, signs,
// Return, Esc, Space, Backspace, arrows, F-keys, Ctrl+P) and short waits. The same seed gives
// the same lines.
class KeyLines {
 public:
  explicit KeyLines(std::uint64_t seed) : random_(seed) {}
  // The next line, without its line end.
  std::string next();

 private:
  std::uint64_t below(std::uint64_t n) { return random_() % n; }
  std::mt19937_64 random_;
};

// The lines of a KeyLines, `line_count` of them, the last "close", as a stream a streamed
// Script reads one line at a time. Each line handed out is told to `taken`, so a watcher knows when
// the program last asked for input.
class KeyLineBuf : public std::streambuf {
 public:
  KeyLineBuf(std::uint64_t seed, std::int64_t line_count, std::function<void()> taken)
      : lines_(seed), left_(line_count), taken_(std::move(taken)) {}

 protected:
  int_type underflow() override;

 private:
  KeyLines lines_;
  std::int64_t left_ = 0;
  std::function<void()> taken_;
  std::string line_;
};

}  // namespace calc::monkey
