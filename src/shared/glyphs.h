#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shared/carry_block.h"

namespace calc {

inline constexpr int kGlyphCount = 15;
inline constexpr int kTuneCount = 11;

using GlyphDrawTable = std::array<std::string, kGlyphCount>;
using GlyphPaintTable = std::array<std::int16_t, kGlyphCount>;
using TuneTable = std::array<std::string, kTuneCount>;

// The big digits and signs: 0-9, then + - division sign X =. Each draw string starts at the
// cell's top-left corner; the paint point lies inside the outline.
GlyphDrawTable glyphDrawStrings();
GlyphPaintTable glyphPaintXs();
GlyphPaintTable glyphPaintYs();
void fillGlyphTable(GlyphDrawTable& draw, GlyphPaintTable& paint_x, GlyphPaintTable& paint_y);
void fillGlyphTable(CarryBlock& block);

// Success and failure tunes: five each, repeated in entries 5-9; entry 10 is empty.
TuneTable happyTuneStrings();
TuneTable sadTuneStrings();
void fillTuneTables(CarryBlock& block);

}  // namespace calc
