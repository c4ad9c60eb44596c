#include "platform/play_string.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace calc {

namespace {

// Numbers beyond every valid range are cut here so they cannot overflow.
constexpr std::int64_t kNumberLimit = 100000;
// Dots past this many add nothing, so a string of dots cannot make a note last for ever.
constexpr int kMaxDots = 8;

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  char next() { return upper(text_[pos_++]); }

  void skipBlanks() {
    while (!atEnd() && isBlank(text_[pos_])) ++pos_;
  }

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
    std::int64_t value = 0;
    bool any_digit = false;
    while (!atEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      any_digit = true;
      value = std::min(value * 10 + (text_[pos_] - '0'), kNumberLimit);
      ++pos_;
    }
    if (!any_digit) {
      pos_ = start;
      return std::nullopt;
    }
    return value;
  }

  int dots() {
    int count = 0;
    while (accept('.')) ++count;
    return count;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Semitones of C D E F G A B above C.
constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // indexed from 'A'

// Note n of the 84 (1 is the C of octave 0): the A of octave 2, note 34, is 440 Hz.
double noteHz(int n) {
  return 440.0 * std::pow(2.0, (n - 34) / 12.0);
}

class Player {
 public:
  Player(PlayState& state, std::vector<Note>& out) : state_(state), out_(out) {}

  void run(std::string_view commands) {
    Reader in(commands);
    while (!in.atEnd()) {
      const char c = in.next();
      if (c >= 'A' && c <= 'G') {
        noteCommand(in, c);
        continue;
      }
      switch (c) {
        case 'O':
          if (const auto n = in.number(); n && *n <= 6) state_.octave = static_cast<int>(*n);
          break;
        case '<':
          state_.octave = std::max(0, state_.octave - 1);
          break;
        case '>':
          state_.octave = std::min(6, state_.octave + 1);
          break;
        case 'L':
          if (const auto n = in.number(); n && *n >= 1 && *n <= 64) {
            state_.length = static_cast<int>(*n);
          }
          break;
        case 'T':
          if (const auto n = in.number(); n && *n >= 32 && *n <= 255) {
            state_.tempo = static_cast<int>(*n);
          }
          break;
        case 'N': {
          const auto n = in.number();
          const int dots = in.dots();
          if (!n || *n > 84) break;
          if (*n == 0) {
            rest(state_.length, dots);
          } else {
            sound(noteHz(static_cast<int>(*n)), state_.length, dots);
          }
          break;
        }
        case 'P': {
          const auto n = in.number();
          const int dots = in.dots();
          if (n && (*n < 1 || *n > 64)) break;
          rest(n ? static_cast<int>(*n) : state_.length, dots);
          break;
        }
        case 'M':
          styleCommand(in);
          break;
        default:
          // Blanks, ";", substring references (X) and anything unknown.
          break;
      }
    }
  }

 private:
  void noteCommand(Reader& in, char letter) {
    int semitone = kSemitone[letter - 'A'];
    if (in.accept('#') || in.accept('+')) {
      ++semitone;
    } else if (in.accept('-')) {
      --semitone;
    }
    int length = state_.length;
    if (const auto n = in.number(); n && *n >= 1 && *n <= 64) length = static_cast<int>(*n);
    const int dots = in.dots();
    // A sharp or flat past either end of the 84 notes stays on the end note.
    const int note = std::clamp(state_.octave * 12 + semitone, 0, 83) + 1;
    sound(noteHz(note), length, dots);
  }

  void styleCommand(Reader& in) {
    in.skipBlanks();
    if (in.atEnd()) return;
    switch (in.next()) {
      case 'N':
        state_.style = PlayState::Style::Normal;
        break;
      case 'L':
        state_.style = PlayState::Style::Legato;
        break;
      case 'S':
        state_.style = PlayState::Style::Staccato;
        break;
      case 'F':
        state_.background = false;
        break;
      case 'B':
        state_.background = true;
        break;
      default:
        break;
    }
  }

  // A note of 1/length of a whole note at the tempo, each dot adding half again.
  double lengthMs(int length, int dots) const {
    return 240000.0 / (static_cast<double>(state_.tempo) * length) *
           std::pow(1.5, std::min(dots, kMaxDots));
  }

  void sound(double freq_hz, int length, int dots) {
    const double total_ms = lengthMs(length, dots);
    double part = 7.0 / 8.0;
    if (state_.style == PlayState::Style::Legato) part = 1.0;
    if (state_.style == PlayState::Style::Staccato) part = 3.0 / 4.0;
    out_.push_back(Note{freq_hz, total_ms * part, total_ms * (1.0 - part)});
  }

  void rest(int length, int dots) { out_.push_back(Note{0.0, 0.0, lengthMs(length, dots)}); }

  PlayState& state_;
  std::vector<Note>& out_;
};

}  // namespace

std::vector<Note> parsePlay(PlayState& state, std::string_view commands) {
  std::vector<Note> notes;
  Player(state, notes).run(commands);
  return notes;
}

}  // namespace calc
