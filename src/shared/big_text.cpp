/*
 * Draws short sums in large characters on the machine's screen, and plays a random tune. Each
 * character is turned into a glyph index, which picks its outline and its fill point from parallel
 * tables, and the text moves on one fixed cell per character.
 */
#include "shared/big_text.h"

#include <string>

#include "platform/machine.h"

namespace calc {

namespace {

constexpr int kCell = 20;

}  // namespace

// The numbers are positions in the glyph tables, so a change here needs the same change there.
// Only a capital X is known.
std::optional<int> glyphIndexOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  switch (c) {
    case '+':
      return 10;
    case '-':
      return 11;
    case '/':
      return 12;
    case 'X':
      return 13;
    case '=':
      return 14;
    default:
      return std::nullopt;
  }
}

void drawGlyph(Machine& machine, const GlyphDrawTable& draw, const GlyphPaintTable& paint_x,
               const GlyphPaintTable& paint_y, int k, int x, int y, int colour) {
  if (k < 0 || k >= kGlyphCount) return;
  const auto i = static_cast<std::size_t>(k);
  // Outline and fill must agree on the colour, so it is taken as the page can show it.
  const int c = colour & 3;
  // The point makes (x, y) the start of the draw string.
  machine.pset(x, y, 0);
  machine.draw("C" + std::to_string(c) + draw[i]);
  // The fill spreads until it meets colour c, so the table's offset must land inside the closed
  // outline just drawn.
  machine.paint(x + paint_x[i], y + paint_y[i], c, c);
}

void drawGlyph(Machine& machine, const CarryBlock& block, int k, int x, int y, int colour) {
  drawGlyph(machine, block.glyphDraw, block.glyphPaintX, block.glyphPaintY, k, x, y, colour);
}

void drawBigText(Machine& machine, const GlyphDrawTable& draw, const GlyphPaintTable& paint_x,
                 const GlyphPaintTable& paint_y, std::string_view text, int x, int y, int colour) {
  if (machine.tracing()) {
    machine.trace("@big " + std::to_string(x) + " " + std::to_string(y) + " " +
                  std::to_string(colour) + " \"" + std::string(text) + "\"");
  }
  for (const char c : text) {
    if (const auto k = glyphIndexOf(c)) {
      drawGlyph(machine, draw, paint_x, paint_y, *k, x, y, colour);
    } else if (c == ' ') {
      // A space wipes its cell to colour 0, x to x + 19.
      machine.fillBox(x, y, x + kCell - 1, y + kCell - 1, 0);
    } else if (c == '_') {
      // The underline lies below the cell, reaches the next cell's first column so that neighbours
      // join, and ignores the colour asked for.
      machine.fillBox(x, y + 21, x + kCell, y + 22, 1);
    }
    // Unknown characters draw nothing but still take up a cell.
    x += kCell;
  }
}

void drawBigText(Machine& machine, const CarryBlock& block, std::string_view text, int x, int y,
                 int colour) {
  drawBigText(machine, block.glyphDraw, block.glyphPaintX, block.glyphPaintY, text, x, y, colour);
}

void playRandomTune(Machine& machine, const CarryBlock& block, const TuneTable& table) {
  if (!block.soundOn()) return;
  // A draw of 0.37 gives tune 3; an index past the table's end falls back to tune 0.
  const auto k = static_cast<std::size_t>(machine.rnd() * 10);
  machine.play(table[k < table.size() ? k : 0]);
}

}  // namespace calc
