#pragma once

#include <string_view>
#include <vector>

namespace calc {

// Settings of the play language that last from one play string to the next.
struct PlayState {
  enum class Style { Normal, Legato, Staccato };
  int octave = 4;
  int length = 4;   // L n: 1/n of a whole note
  int tempo = 120;  // T n: quarter notes a minute
  Style style = Style::Normal;
  bool background = false;  // MB: the program goes on while the notes sound
};

// One sound of a play string: freq_hz 0 is a rest.
struct Note {
  double freq_hz = 0;
  double sound_ms = 0;
  double silence_ms = 0;
};

// Turns a play string into notes (A-G with # + -, O, < >, L, N, P, T, dots, MF MB MN ML MS).
std::vector<Note> parsePlay(PlayState& state, std::string_view commands);

}  // namespace calc
