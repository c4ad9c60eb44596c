#pragma once

#include <optional>
#include <string_view>

#include "shared/carry_block.h"
#include "shared/glyphs.h"

namespace calc {

class Machine;

// The glyph a character of big text draws: digits 0-9, "+", "-", "/" (the division sign), "X",
// "="; nothing for any other character.
std::optional<int> glyphIndexOf(char c);

// One big glyph k with its top-left corner at (x, y): outlined in colour and filled.
void drawGlyph(Machine& machine, const GlyphDrawTable& draw, const GlyphPaintTable& paint_x,
               const GlyphPaintTable& paint_y, int k, int x, int y, int colour);
void drawGlyph(Machine& machine, const CarryBlock& block, int k, int x, int y, int colour);

// Text in 20-pixel cells from (x, y): glyphs, a blank clears its cell, "_" draws the answer
// line under the cell.
void drawBigText(Machine& machine, const GlyphDrawTable& draw, const GlyphPaintTable& paint_x,
                 const GlyphPaintTable& paint_y, std::string_view text, int x, int y, int colour);
void drawBigText(Machine& machine, const CarryBlock& block, std::string_view text, int x, int y,
                 int colour);

// Plays entry int(rnd * 10) of a tune table when the sound is on.
void playRandomTune(Machine& machine, const CarryBlock& block, const TuneTable& table);

}  // namespace calc
