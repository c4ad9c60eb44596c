#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace calc {

inline constexpr int kReportNodes = 29;   // report nodes 1-29; node 1 is the whole report
inline constexpr int kReportLeaves = 22;  // the leaves the report card reads, in order
inline constexpr int kLessonTopics = 28;
inline constexpr int kHintMessages = 30;
inline constexpr int kFractionGlyphs = 16;  // the big digits and signs, then the decimal point
inline constexpr int kAlphabetWords = 1601;
inline constexpr int kAlphabetImages = 100;

// Columns of the report tree.
inline constexpr int kFirstShown = 1;  // first sibling shown in the same report window
inline constexpr int kLastShown = 2;
inline constexpr int kParent = 3;
inline constexpr int kFirstChild = 4;
inline constexpr int kLastChild = 5;

// The variables that survive every chain between the programs of the fraction disk. Integers
// are 16-bit; true is -1 and false 0 throughout this disk. Tables keep the indexes they are
// known by: entry 0 of a table that counts from 1 is unused.
struct FractionCarryBlock {
  std::string studentName;          // also the name of the student's results file
  std::int16_t testEditorMode = 0;  // 0 give the test, 1 open the test editor
  std::int16_t soundFlag = 0;       // 1 on, 0 off
  std::int16_t topicNumber = 0;     // lesson topic 1-28 or race topic 1-24
  std::string menuPath;             // one digit a menu level
  std::array<std::int16_t, 16> colourOf{};
  // Row 1: report node of lesson topic t; row 2: of race topic t. Node 1 is not counted.
  std::array<std::array<std::int16_t, kLessonTopics + 1>, 3> reportNodeOf{};
  std::int16_t trueValue = 0;
  std::int16_t falseValue = 0;
  std::array<std::string, kFractionGlyphs> glyphDraw{};
  std::array<std::int16_t, kFractionGlyphs> glyphPaintX{};
  std::array<std::int16_t, kFractionGlyphs> glyphPaintY{};
  std::array<std::int16_t, kAlphabetWords> alphabetPicture{};     // the bytes of ALPH12.PIC
  std::array<std::int16_t, kAlphabetImages + 1> alphabetIndex{};  // first word of image k
  std::array<std::string, kHintMessages + 1> hintMessages{};
  std::array<std::int16_t, 7> terminatingDenominators{};
  std::int16_t demoFlag = 0;  // true: demonstration, false: problems
  std::array<std::string, kReportNodes + 1> nodeName{};
  std::string digitText;
  std::array<std::array<std::int16_t, 6>, kReportNodes + 1> reportTree{};  // -1 = none
  std::array<std::int16_t, kReportNodes + 1> nodeCorrect{};
  std::array<std::int16_t, kReportNodes + 1> nodeWrong{};
  std::array<std::int16_t, kReportLeaves + 1> reportOrder{};
};

}  // namespace calc
