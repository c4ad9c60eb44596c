/*
 * Builds the drawing strings and paint points of the big digits and signs, and the tables of
 * success and failure tunes. The tables are made afresh on every call and returned by value; the
 * fill functions copy them into a carry block or into tables the caller supplies. A glyph's string
 * and its two paint coordinates share one index, so the three tables must keep the same order.
 */
#include "shared/glyphs.h"

namespace calc {

namespace {

std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Exactly five tunes: tuneTable stores each twice, and a sixth would need twelve entries where the
// table has eleven.
constexpr std::array<const char*, 5> kHappy = {
    "L16 N40 N42 N44 L8 N47 L16 N44 L4 N47",
    "L4 N54 L8 N50 N52 N50",
    "L12 N52 L18 N48 N48 L2 N52",
    "L16 N50 N48 N50 N52 N50 N52 N54 N52 N54 L4 N56",
    "L16 N42 N42 N44 N42 N44 L4 N46",
};

constexpr std::array<const char*, 5> kSad = {
    "L4 N7 L2 N2",
    "L3 N20 L8 N22 L4 N23 L8 N20",
    "L3 N20 L8 N22 L4 N23 L8 N20 L4 N0 L2 N28",
    "L3 N20 N18 N16 L2 N14 ",
    "L2 n15 L32 N14 L8 N12",
};

// Tune 2 goes into entries 2 and 7. Entry 10 is never assigned and keeps the empty string it
// starts with.
TuneTable tuneTable(const std::array<const char*, 5>& tunes) {
  TuneTable table{};
  for (std::size_t i = 0; i < tunes.size(); ++i) {
    table[i] = tunes[i];
    table[i + tunes.size()] = tunes[i];
  }
  return table;
}

}  // namespace

// Entries 9 and 12 are built from 6 and 11, so those must be set first; otherwise an empty string
// would be copied in. The closing A0 in entry 9 turns the drawing angle back, as it would
// otherwise carry over to the next glyph.
GlyphDrawTable glyphDrawStrings() {
  GlyphDrawTable draw{};
  draw[0] =
      "BM+6,0 R7 D2 R1 D2 R1 D2 R1 D7 L1 D2 L1 D2 L1 D2 L7 U2 L1 U2 L1 U2 L1 U7 R1 U2 R1 U2 R1 "
      "U2 BM+2,4 R3 D2 R1 D2 R1 D3 L1 D2 L1 D2 L3 U2 L1 U2 L1 U3 R1 U2 R1 U2";
  draw[1] = "BM+9,0 R2 D17 R4 D2 L11 U2 R4 U13 L1 G2 L1 U2 E3 R2 U1";
  draw[2] =
      "BM+6,0 R5 D1 R2 F2 D3 L1 D2 L1 D1 L2 D1 L1 D1 L1 D5 R7 D3 L13 U4 R1 U2 R1 U2 R1 U2 R2 U1 "
      "R1 U1 R2 U4 L5 D2 L2 U4 R2 U1";
  draw[3] =
      "BM+5,0 R7 D1 R2 F2 D3 G2 D1 F2 D3 G2 D1 G2 L7 H2 U3 R2 F2 R3 E3 U1 H3 L1 U2 R1 E2 U2 L5 G2 "
      "D1 L2 U4 E2";
  draw[4] = "BM+10,0 R3 D8 R4 D3 L4 D8 L3 U8 L8 U3 E8 BM+0,4 D4 L4 U1 E3 R1";
  draw[5] = "BM+3,0 R13 D2 L9 D3 R4 F2 R1 D1 F2 D5 G4 L8 H1 U3 R3 F1 R2 E2 U4 H2 L3 D1 L3 U9";
  draw[6] =
      "BM+9,0 R5 G5 D1 L1 D4 R3 U1 R2 F2 D2 R1 D2 L1 D2 G2 L6 H2 U2 L1 U2 L1 U3 R1 U3 R1 U3 E4 "
      "BM-1,12 R5 D4 L5 U4";
  // Each run of six steps goes 6 left and 12 down, making a slanted edge. The inner edge ends at
  // (5,19), where the outer one stopped, which closes the outline for painting.
  draw[7] = "BM+3,0 R13 D7" + repeated("L1D2", 6) + "L5 BM-2,-19 D3 R9 D3" + repeated("L1D2", 6) +
            "L1 D1";
  draw[8] =
      "BM+6,0 R7 F2 D2 G3 D2 R2 F2 D4 L1 D2 G2 L7 H2 U2 L1 U4 E2 R2 U2 H3 U2 E2 BM+3,1 R1 F2 G2 "
      "L1 H2 E2 BM+0,10 R1 F1 R2 D4 L2 G1 L1 H1 L2 U4 R2 U1 R1";
  // A 6 drawn from the opposite corner with every direction reversed.
  draw[9] = "BM+19,19 A2" + draw[6] + "A0";
  draw[10] = "BM+8,3 R3 D5 R5 D3 L5 D5 L3 U5 L5 U3 R5 U5";
  draw[11] = "BM+3,8 R13 D3 L13 U3";
  // The minus bar with a dot above and below it.
  draw[12] = draw[11] + "BM+6,-5 R1 D1 L1 U1 BM+0,12 R1 D1 L1 U1";
  draw[13] = "BM+3,3 R2 F4 R1 E4 R2 D2 G4 D1 F4 D2 L2 H4 L1 G4 L2 U2 E4 U1 H4 U2";
  draw[14] = "BM+3,5 R13 D1 L13 D1 R13 BM+0,5 L13 D1 R13 D1 L13";
  return draw;
}

// Entry i pairs with entry i of glyphPaintYs. The division sign uses the minus bar's point, (4,9);
// its dots are two pixels square and are covered by their own lines.
GlyphPaintTable glyphPaintXs() {
  return {7, 10, 7, 6, 10, 4, 9, 4, 6, 6, 9, 4, 4, 4, 4};
}

GlyphPaintTable glyphPaintYs() {
  return {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 9, 9, 4, 6};
}

// Replaces all three tables whole, so nothing of their old contents remains.
void fillGlyphTable(GlyphDrawTable& draw, GlyphPaintTable& paint_x, GlyphPaintTable& paint_y) {
  draw = glyphDrawStrings();
  paint_x = glyphPaintXs();
  paint_y = glyphPaintYs();
}

void fillGlyphTable(CarryBlock& block) {
  fillGlyphTable(block.glyphDraw, block.glyphPaintX, block.glyphPaintY);
}

TuneTable happyTuneStrings() {
  return tuneTable(kHappy);
}

TuneTable sadTuneStrings() {
  return tuneTable(kSad);
}

void fillTuneTables(CarryBlock& block) {
  block.happyTunes = happyTuneStrings();
  block.sadTunes = sadTuneStrings();
}

}  // namespace calc
