/*
 * Checks the constant tables that the fill functions put into a FractionCarryBlock: the report
 * tree, the maps from topics to report nodes, the hint messages, the glyph strings and the
 * colours. The expected values are written out here in full, so a change to a table has to be made
 * in both places. Many of the block's tables are counted from 1 while the lists here start at 0,
 * hence the + 1 in the comparisons; the glyph and colour tables start at 0.
 */
#include "shared/fractions/tables.h"

#include <gtest/gtest.h>

#include <vector>

#include "shared/glyphs.h"

namespace calc {
namespace {

// Runs the four fill steps on a new block, so no test sees changes made by another.
FractionCarryBlock filledBlock() {
  FractionCarryBlock block;
  fillFractionGlyphTable(block);
  fillLessonTables(block);
  resetReportTree(block);
  fillReportMaps(block);
  return block;
}

TEST(FractionTables, ReportTreeNamesAndChildren) {
  struct Node {
    int node;
    const char* name;
    int first_child;
    int last_child;
  };
  // Children of a node are one unbroken run of numbers, so the first and last describe them all:
  // node 2 has 6 to 10. A leaf has -1 for both.
  const Node nodes[] = {
      {1, "TOPICS", 2, 5},
      {2, "FRACTIONS", 6, 10},
      {3, "CONVERSIONS", 11, 16},
      {4, "EQUATIONS", 17, 19},
      {5, "RATIOS", -1, -1},
      {6, "FORMING", 20, 22},
      {7, "REDUCING", -1, -1},
      {8, "MULTIPLYING", 23, 25},
      {9, "DIVIDING", -1, -1},
      {10, "ADDING/SUBTRACTING", 26, 29},
      {11, "FRACTION TO DECIMAL", -1, -1},
      {12, "DECIMAL TO FRACTION", -1, -1},
      {13, "DECIMAL TO PERCENT", -1, -1},
      {14, "PERCENT TO DECIMAL", -1, -1},
      {15, "FRACTION TO PERCENT", -1, -1},
      {16, "PERCENT TO FRACTION", -1, -1},
      {17, "ADDING/SUBTRACTING", -1, -1},
      {18, "MULTIPLYING/DIVIDING", -1, -1},
      {19, "COMBINATION", -1, -1},
      {20, "INTRODUCTION", -1, -1},
      {21, "IMPROPER TO MIXED", -1, -1},
      {22, "MIXED TO IMPROPER", -1, -1},
      {23, "INTRODUCTION", -1, -1},
      {24, "CANCELLING", -1, -1},
      {25, "MIXED FRACTIONS", -1, -1},
      {26, "SAME DENOMINATOR", -1, -1},
      {27, "DIFFERENT DENOMINATOR", -1, -1},
      {28, "ADD MIXED", -1, -1},
      {29, "SUBTRACT MIXED", -1, -1},
  };
  const FractionCarryBlock block = filledBlock();
  for (const Node& n : nodes) {
    const auto i = static_cast<std::size_t>(n.node);
    EXPECT_EQ(block.nodeName[i], n.name) << n.node;
    EXPECT_EQ(block.reportTree[i][kFirstChild], n.first_child) << n.node;
    EXPECT_EQ(block.reportTree[i][kLastChild], n.last_child) << n.node;
    // The reset leaves these columns and both counts at -1, which cannot be mistaken for a real
    // count of 0.
    for (int column = kFirstShown; column <= kParent; ++column) {
      EXPECT_EQ(block.reportTree[i][static_cast<std::size_t>(column)], -1) << n.node;
    }
    EXPECT_EQ(block.nodeCorrect[i], -1);
    EXPECT_EQ(block.nodeWrong[i], -1);
    EXPECT_EQ(hasChildren(block, n.node), n.first_child > 0);
  }
}

TEST(FractionTables, ReportOrderAndTheReportNodesOfTopics) {
  // Leaves in the order of a walk down the tree: node 6 gives 20 to 22, then leaf 7, then 23 to 25
  // from node 8. Node 5, RATIOS, is a child of the root and comes last.
  const std::vector<int> order = {20, 21, 22, 7,  23, 24, 25, 9,  26, 27, 28,
                                  29, 11, 12, 13, 14, 15, 16, 17, 18, 19, 5};
  // The position is the lesson topic: the third entry, 21, means topic 3 counts under IMPROPER TO
  // MIXED. The 1s point at the root, for topics with no leaf of their own.
  const std::vector<int> lessons = {20, 1, 21, 22, 1,  7,  23, 24, 25, 1, 9,  26, 27, 28,
                                    29, 1, 1,  11, 12, 13, 14, 15, 16, 1, 17, 18, 19, 5};
  // This list must be as long as the lessons list, because one loop runs over both; the 1s at its
  // end fill it up to 28.
  const std::vector<int> races = {21, 22, 7,  23, 24, 25, 9,  26, 27, 28, 29, 1, 1, 11,
                                  12, 13, 14, 15, 16, 1,  17, 18, 19, 5,  1,  1, 1, 1};
  const FractionCarryBlock block = filledBlock();
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(block.reportOrder[i + 1], order[i]);
  for (std::size_t t = 0; t < lessons.size(); ++t) {
    // The first index picks the map, 1 for lessons and 2 for races.
    EXPECT_EQ(block.reportNodeOf[1][t + 1], lessons[t]) << "lesson topic " << t + 1;
    EXPECT_EQ(block.reportNodeOf[2][t + 1], races[t]) << "race topic " << t + 1;
  }
  // The report order holds every leaf once.
  std::vector<int> leaves;
  for (int node = 1; node <= kReportNodes; ++node) {
    if (!hasChildren(block, node)) leaves.push_back(node);
  }
  // The leaves were gathered in rising order, so a sorted copy can be compared directly. A node
  // missing from the report order or listed twice makes the two differ.
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, leaves);
}

TEST(FractionTables, HintMessages) {
  // The order is the message number, counted from 1, and other code relies on it: the 22nd text,
  // "DON'T INVERT THE FRACTION", is what feedback number 22 shows. Inserting a line would shift
  // every later message. *1, *2 and *3 mark where the first, second and third value go, in
  // whatever order the sentence needs, as in the fifth text.
  const std::vector<const char*> hints = {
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
  const FractionCarryBlock block = filledBlock();
  // Thirty counts the empty last text, which must be present as an entry too.
  ASSERT_EQ(hints.size(), 30U);
  for (std::size_t i = 0; i < hints.size(); ++i) EXPECT_EQ(block.hintMessages[i + 1], hints[i]);
}

TEST(FractionTables, GlyphsDenominatorsAndColours) {
  const FractionCarryBlock block = filledBlock();
  const GlyphDrawTable draw = glyphDrawStrings();
  for (std::size_t i = 0; i < draw.size(); ++i) {
    EXPECT_EQ(block.glyphDraw[i], draw[i]);
    EXPECT_EQ(block.glyphPaintX[i], glyphPaintXs()[i]);
    EXPECT_EQ(block.glyphPaintY[i], glyphPaintYs()[i]);
  }
  // One entry is also compared with literals, since the loop above would still pass if the shared
  // glyph table and the block changed together.
  EXPECT_EQ(block.glyphDraw[15], "bd15bl4 l2d4r4u4l4d2");
  EXPECT_EQ(block.glyphPaintX[15], -3);
  EXPECT_EQ(block.glyphPaintY[15], 17);
  // These have no prime factors but 2 and 5, so fractions over them end as decimals: 1/8 = 0.125.
  const std::vector<int> denominators = {2, 4, 5, 8, 10, 20};
  for (std::size_t i = 0; i < denominators.size(); ++i) {
    EXPECT_EQ(block.terminatingDenominators[i + 1], denominators[i]);
  }
  // A new block maps each of the 16 colours to itself.
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(block.colourOf[i], static_cast<int>(i));
}

}  // namespace
}  // namespace calc
