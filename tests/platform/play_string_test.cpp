/*
 * Checks how parsePlay turns a string of music commands into notes, each with a frequency, a
 * sounding time and a silent time. The table runs one string per case on a fresh PlayState and
 * compares the whole list of notes. The later tests keep one state over several calls, since
 * tempo, length, octave, style and the background flag live there and not in the string. The last
 * feeds it random strings and checks only the ranges.
 */
#include "platform/play_string.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace calc {
namespace {

// Equal-tempered pitch with note 34 as 440 Hz, twelve notes to a doubling. Note 58 is 24 higher,
// so it gives 440 * 4 = 1760 Hz.
double hz(int note) {
  return 440.0 * std::pow(2.0, (note - 34) / 12.0);
}

struct PlayCase {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  std::string name;
  std::string commands;
  // Rests are listed too, with frequency 0 and all their time in silence_ms; an empty list means
  // the string plays nothing.
  std::vector<Note> notes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlayCase; failures then show the command string.
void PrintTo(const PlayCase& c, std::ostream* out) {
  *out << '"' << c.commands << '"';
}

class PlayStringTest : public ::testing::TestWithParam<PlayCase> {};

// Every case starts from the defaults: octave 4, L4, T120, normal style.
TEST_P(PlayStringTest, GivesTheseNotes) {
  const PlayCase& c = GetParam();
  PlayState state;
  const std::vector<Note> notes = parsePlay(state, c.commands);
  // Stops the case here on a mismatch, because the loop below indexes both lists with the same i.
  ASSERT_EQ(notes.size(), c.notes.size()) << c.commands;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_NEAR(notes[i].freq_hz, c.notes[i].freq_hz, 0.01) << c.commands << " note " << i;
    EXPECT_NEAR(notes[i].sound_ms, c.notes[i].sound_ms, 0.001) << c.commands << " note " << i;
    EXPECT_NEAR(notes[i].silence_ms, c.notes[i].silence_ms, 0.001) << c.commands << " note " << i;
  }
}

// A quarter note at T120 lasts 500 ms: 7/8 sounding, 1/8 silent.
INSTANTIATE_TEST_SUITE_P(
    Strings, PlayStringTest,
    ::testing::Values(
        PlayCase{"NoteNumber34IsA440", "N34", {{440.0, 437.5, 62.5}}},
        PlayCase{"NoteNumberOneIsLowC", "N1", {{65.406, 437.5, 62.5}}},
        PlayCase{"TopNote", "N84", {{hz(84), 437.5, 62.5}}},
        PlayCase{"RestOfCurrentLength", "L2 N0", {{0.0, 0.0, 1000.0}}},
        PlayCase{"LengthEighth", "L8 N34", {{440.0, 218.75, 31.25}}},
        PlayCase{"TempoHalvesLength", "T60 N34", {{440.0, 875.0, 125.0}}},
        PlayCase{"TempoAndLength", "T240 L16 N34", {{440.0, 54.6875, 7.8125}}},
        PlayCase{"DotAddsHalf", "N34.", {{440.0, 656.25, 93.75}}},
        PlayCase{"DotsMultiply", "N34..", {{440.0, 984.375, 140.625}}},
        PlayCase{"DefaultOctaveIsFour", "A", {{hz(58), 437.5, 62.5}}},
        PlayCase{"OctaveTwoA", "O2 A", {{440.0, 437.5, 62.5}}},
        PlayCase{"OctaveZeroC", "O0C", {{hz(1), 437.5, 62.5}}},
        PlayCase{"SharpHash", "O2 A#", {{hz(35), 437.5, 62.5}}},
        PlayCase{"SharpPlus", "O2 A+", {{hz(35), 437.5, 62.5}}},
        PlayCase{"Flat", "O2 B-", {{hz(35), 437.5, 62.5}}},
        PlayCase{"FlatBelowTheLowestStays", "O0 C-", {{hz(1), 437.5, 62.5}}},
        PlayCase{"LengthAfterNote", "O2 A8 A", {{440.0, 218.75, 31.25}, {440.0, 437.5, 62.5}}},
        PlayCase{"LengthAndDotAfterNote", "O2 A8.", {{440.0, 328.125, 46.875}}},
        PlayCase{"OctaveDownUp", "O3 < C > > C", {{hz(25), 437.5, 62.5}, {hz(49), 437.5, 62.5}}},
        PlayCase{"OctaveStepsStopAtTheEnds",
                 "O0 < C O6 > C",
                 {{hz(1), 437.5, 62.5}, {hz(73), 437.5, 62.5}}},
        PlayCase{"Legato", "ML N34", {{440.0, 500.0, 0.0}}},
        PlayCase{"Staccato", "MS N34", {{440.0, 375.0, 125.0}}},
        PlayCase{"BackToNormal", "MS MN N34", {{440.0, 437.5, 62.5}}},
        PlayCase{"Pause", "P8", {{0.0, 0.0, 250.0}}},
        PlayCase{"PauseDotted", "P4.", {{0.0, 0.0, 750.0}}},
        PlayCase{"LowerCase", "l8 n34 o2 a", {{440.0, 218.75, 31.25}, {440.0, 218.75, 31.25}}},
        PlayCase{
            "BlanksSemicolonsAndX", " N 34 ;X; N34", {{440.0, 437.5, 62.5}, {440.0, 437.5, 62.5}}},
        PlayCase{"OutOfRangeValuesAreSkipped",
                 "L0 L65 T31 T256 O7 N85 P0 P65 N34",
                 {{440.0, 437.5, 62.5}}},
        PlayCase{"HugeNumbersAreSkipped", "L99999999999999999999 N34", {{440.0, 437.5, 62.5}}},
        PlayCase{"GarbageIsSkipped", "QZ#!?.,*&", {}},
        PlayCase{"MissingNumbers", "L N T O P", {{0.0, 0.0, 500.0}}}),
    [](const ::testing::TestParamInfo<PlayCase>& param_info) { return param_info.param.name; });

TEST(PlayString, SettingsLastFromOneStringToTheNext) {
  PlayState state;
  parsePlay(state, "T60 L8 O2 MS MB");
  EXPECT_EQ(state.tempo, 60);
  EXPECT_EQ(state.length, 8);
  EXPECT_EQ(state.octave, 2);
  EXPECT_EQ(state.style, PlayState::Style::Staccato);
  EXPECT_TRUE(state.background);
  // At T60 a quarter lasts 1000 ms, so L8 gives 500 ms. The sum is checked because the style only
  // divides that time between sound and silence. MF after the note still clears the background
  // flag.
  const auto notes = parsePlay(state, "A MF");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NEAR(notes[0].freq_hz, 440.0, 0.01);
  EXPECT_NEAR(notes[0].sound_ms + notes[0].silence_ms, 500.0, 0.001);
  EXPECT_FALSE(state.background);
}

// Each dot multiplies the length by 1.5, which over 10000 dots would overflow a double, so the
// growth has to be capped. Eight dots on a 500 ms note come to about 12814 ms, well under the
// limit checked here.
TEST(PlayString, ManyDotsStayFinite) {
  PlayState state;
  const auto notes = parsePlay(state, "N34" + std::string(10000, '.'));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(std::isfinite(notes[0].sound_ms));
  EXPECT_LT(notes[0].sound_ms + notes[0].silence_ms, 60000.0);
}

TEST(PlayString, RandomInputNeverCrashesAndStaysInRange) {
  // The fixed seed gives the same strings on every run, so a failure can be repeated.
  std::mt19937 random(99);
  const std::string alphabet = "ABCDEFGNOPLTMXSF<>#+-.; 0123456789zq";
  // Kept outside the loop so that settings left by one round carry into the next.
  PlayState state;
  for (int round = 0; round < 300; ++round) {
    std::string commands;
    for (int i = 0; i < 100; ++i) commands += alphabet[random() % alphabet.size()];
    for (const Note& note : parsePlay(state, commands)) {
      // Either a rest or a pitch from note 1 to note 84, which is seven octaves of twelve; the
      // margin allows for rounding.
      EXPECT_TRUE(note.freq_hz == 0.0 ||
                  (note.freq_hz >= hz(1) - 0.01 && note.freq_hz <= hz(84) + 0.01));
      EXPECT_GE(note.sound_ms, 0.0);
      EXPECT_GE(note.silence_ms, 0.0);
      // The longest note possible: a whole note at tempo 32 is 240000 / 32 = 7500 ms, and eight
      // counted dots stretch it to about 192217 ms.
      EXPECT_LE(note.sound_ms + note.silence_ms, 240000.0 / 32 * std::pow(1.5, 8) + 0.001);
    }
    EXPECT_GE(state.octave, 0);
    EXPECT_LE(state.octave, 6);
  }
}

}  // namespace
}  // namespace calc
