/*
 * Holds the fixed texts and numbers of the fraction programs and copies them into the carry block,
 * from which the other code then reads them. Most block tables count from 1, so the fill loops
 * either start at 1 or shift the index by one. The report tree and the report order describe the
 * same nodes and must be changed together.
 */
#include "shared/fractions/tables.h"

#include <cstddef>

#include "shared/fractions/hint_message.h"
#include "shared/fractions/topics.h"
#include "shared/glyphs.h"

namespace calc {

namespace {

// The index is the node number that kChildren and kReportOrder use, so entry 0 is only a filler
// and a name can't move without renumbering both.
constexpr std::array<const char*, kReportNodes + 1> kNodeNames = {
    "",
    "TOPICS",
    "FRACTIONS",
    "CONVERSIONS",
    "EQUATIONS",
    "RATIOS",
    "FORMING",
    "REDUCING",
    "MULTIPLYING",
    "DIVIDING",
    "ADDING/SUBTRACTING",
    "FRACTION TO DECIMAL",
    "DECIMAL TO FRACTION",
    "DECIMAL TO PERCENT",
    "PERCENT TO DECIMAL",
    "FRACTION TO PERCENT",
    "PERCENT TO FRACTION",
    "ADDING/SUBTRACTING",
    "MULTIPLYING/DIVIDING",
    "COMBINATION",
    "INTRODUCTION",
    "IMPROPER TO MIXED",
    "MIXED TO IMPROPER",
    "INTRODUCTION",
    "CANCELLING",
    "MIXED FRACTIONS",
    "SAME DENOMINATOR",
    "DIFFERENT DENOMINATOR",
    "ADD MIXED",
    "SUBTRACT MIXED",
};

// First and last child of nodes 1-10; the nodes after them are leaves.
struct Children {
  // Children are numbered without gaps, so an inclusive first and last describe them all; -1 in
  // both marks a leaf.
  std::int16_t first = 0;
  std::int16_t last = 0;
};
// Node 10 owns 26 to 29, for example. Each child's number is higher than its parent's, which the
// backward summing in readFractionReport relies on.
constexpr std::array<Children, 11> kChildren = {{
    {-1, -1},
    {2, 5},
    {6, 10},
    {11, 16},
    {17, 19},
    {-1, -1},
    {20, 22},
    {-1, -1},
    {23, 25},
    {-1, -1},
    {26, 29},
}};

// The leaves as a walk down the tree meets them: node 6's children 20 to 22, then leaf 7, then
// node 8's children 23 to 25. An inner node listed here would have its count replaced by its
// children's sum.
constexpr std::array<std::int16_t, kReportLeaves> kReportOrder = {
    20, 21, 22, 7, 23, 24, 25, 9, 26, 27, 28, 29, 11, 12, 13, 14, 15, 16, 17, 18, 19, 5};

// Indexed by HintMessage, so the order must match that enum; the marks *1 to *3 stand for the
// values a Hint carries.
constexpr std::array<const char*, kHintMessages + 1> kHints = {
    "",
    "VERY GOOD",
    "TRY AGAIN",
    "REMEMBER TO DIVIDE*1 BY*2",
    "DON'T FORGET THE WHOLE NUMBER PART",
    "FIRST MULTIPLY*1 X*3 BEFORE ADDING*2",
    "YES, BUT REDUCE AS WELL",
    "SWITCH THE NUMERATOR AND DENOMINATOR",
    "REMEMBER TO CANCEL IN THE NUMERATOR",
    "REMEMBER TO CANCEL IN THE DENOMINATOR",
    "DON'T FORGET TO CANCEL THE COMMON FACTOR",
    "MULTIPLY, DON'T ADD",
    "MULTIPLY THE DENOMINATOR ALSO",
    "MULTIPLY THE NUMERATOR ALSO",
    "REMEMBER TO INVERT THE SECOND FRACTION",
    "REMEMBER TO DIVIDE, NOT MULTIPLY",
    "INVERT*1 /*2, AND THEN MULTIPLY",
    "MOVE DECIMAL TWO PLACES TO THE RIGHT",
    "DON'T FORGET THE DECIMAL SIGN",
    "SUBTRACT, DON'T ADD",
    "ADD, DON'T SUBTRACT",
    "YOU ENTERED THE WRONG DENOMINATOR",
    "DON'T INVERT THE FRACTION",
    "YOU MISSED THE DENOMINATOR",
    "YOU MISSED THE NUMERATOR",
    "GOOD, BUT BE MORE CAREFUL NEXT TIME",
    "DON'T FORGET THE PERCENT SIGN",
    "MOVE DECIMAL TWO PLACES TO THE LEFT",
    "MOVE DECIMAL TO LEFT, NOT RIGHT",
    "DON'T FORGET THE DECIMAL PART",
    "",
};
static_assert(kHints.size() == HintMessage::NoMessage + 1);

// Their only prime factors are 2 and 5, so every fraction over them has a decimal that ends, such
// as 3/8 = 0.375.
constexpr std::array<std::int16_t, 6> kTerminatingDenominators = {2, 4, 5, 8, 10, 20};

constexpr const char* kDecimalPointDraw = "bd15bl4 l2d4r4u4l4d2";
constexpr std::int16_t kDecimalPointPaintX = -3;
constexpr std::int16_t kDecimalPointPaintY = 17;

}  // namespace

void fillFractionGlyphTable(FractionCarryBlock& block) {
  const GlyphDrawTable draw = glyphDrawStrings();
  const GlyphPaintTable paint_x = glyphPaintXs();
  const GlyphPaintTable paint_y = glyphPaintYs();
  for (std::size_t i = 0; i < draw.size(); ++i) {
    block.glyphDraw[i] = draw[i];
    block.glyphPaintX[i] = paint_x[i];
    block.glyphPaintY[i] = paint_y[i];
  }
  // The decimal point is written after the loop, into slot kGlyphCount of all three tables.
  block.glyphDraw[kGlyphCount] = kDecimalPointDraw;
  block.glyphPaintX[kGlyphCount] = kDecimalPointPaintX;
  block.glyphPaintY[kGlyphCount] = kDecimalPointPaintY;
}

void fillLessonTables(FractionCarryBlock& block) {
  for (std::size_t i = 1; i < kHints.size(); ++i) block.hintMessages[i] = kHints[i];
  for (std::size_t i = 0; i < kTerminatingDenominators.size(); ++i) {
    // Shifted by one to fill entries 1 to 6, so 20 lands in entry 6.
    block.terminatingDenominators[i + 1] = kTerminatingDenominators[i];
  }
  for (std::size_t i = 0; i < block.colourOf.size(); ++i) {
    // Each colour starts out mapped to itself.
    block.colourOf[i] = static_cast<std::int16_t>(i);
  }
}

// The whole tree is set to -1 first and the parents' ranges are written second; in the other order
// the ranges would be wiped. Nodes above 10 keep -1 and so count as leaves.
void resetReportTree(FractionCarryBlock& block) {
  for (std::size_t n = 1; n <= kReportNodes; ++n) {
    block.nodeCorrect[n] = -1;
    block.nodeWrong[n] = -1;
    block.nodeName[n] = kNodeNames[n];
    for (std::size_t column = 1; column <= kLastChild; ++column) block.reportTree[n][column] = -1;
  }
  for (std::size_t n = 1; n < kChildren.size(); ++n) {
    block.reportTree[n][kFirstChild] = kChildren[n].first;
    block.reportTree[n][kLastChild] = kChildren[n].last;
  }
}

void fillReportMaps(FractionCarryBlock& block) {
  for (std::size_t i = 0; i < kReportOrder.size(); ++i) block.reportOrder[i + 1] = kReportOrder[i];
  // The row is as long as the lessons' row: race topics 25-28 are none and get node 1.
  for (int t = 1; t <= kLessonTopics; ++t) {
    const auto at = static_cast<std::size_t>(t);
    // Row 1 maps lesson topics to nodes, row 2 race topics.
    block.reportNodeOf[1][at] = static_cast<std::int16_t>(lessonTopic(t).report_node);
    block.reportNodeOf[2][at] = static_cast<std::int16_t>(raceReportNode(t));
  }
}

bool hasChildren(const FractionCarryBlock& block, int node) {
  if (node < 1 || node > kReportNodes) return false;
  // Testing for more than 0 makes both -1 and the 0 of an unfilled row mean no children.
  return block.reportTree[static_cast<std::size_t>(node)][kFirstChild] > 0;
}

}  // namespace calc
