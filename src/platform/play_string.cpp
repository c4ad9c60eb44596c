#include "platform/play_string.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/command_reader.h"

namespace calc {

namespace {

// Numbers beyond every valid range are cut here so they cannot overflow.
constexpr std::int64_t kNumberLimit = 100000;
// Dots past this many add nothing, so a string of dots cannot make a note last for ever.
constexpr int kMaxDots = 8;

int dots(CommandReader& in) {
  int count = 0;
  while (in.accept('.')) ++count;
  return count;
}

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
    CommandReader in(commands, kNumberLimit);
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
          const int dot_count = dots(in);
          if (!n || *n > 84) break;
          if (*n == 0) {
            rest(state_.length, dot_count);
          } else {
            sound(noteHz(static_cast<int>(*n)), state_.length, dot_count);
          }
          break;
        }
        case 'P': {
          const auto n = in.number();
          const int dot_count = dots(in);
          if (n && (*n < 1 || *n > 64)) break;
          rest(n ? static_cast<int>(*n) : state_.length, dot_count);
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
  void noteCommand(CommandReader& in, char letter) {
    int semitone = kSemitone[letter - 'A'];
    if (in.accept('#') || in.accept('+')) {
      ++semitone;
    } else if (in.accept('-')) {
      --semitone;
    }
    int length = state_.length;
    if (const auto n = in.number(); n && *n >= 1 && *n <= 64) length = static_cast<int>(*n);
    const int dot_count = dots(in);
    // A sharp or flat past either end of the 84 notes stays on the end note.
    const int note = std::clamp(state_.octave * 12 + semitone, 0, 83) + 1;
    sound(noteHz(note), length, dot_count);
  }

  void styleCommand(CommandReader& in) {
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
