#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "bigwork/column_sheets.h"
#include "bigwork/lessons.h"
#include "bigwork/numbers.h"

namespace calc::bigwork {
namespace {

constexpr int kSeeds = 300;

// A row of the sheet as it will stand when every step is done: digits by column, and the
// column its point follows (-1 for none).
struct WrittenRow {
  std::map<int, char> digits;
  int point_after = -1;

  // The value without its point, and its places.
  Decimal value() const {
    Decimal d;
    for (const auto& [col, c] : digits) {
      d.digits = d.digits * 10 + (c - '0');
      if (point_after >= 0 && col > point_after) ++d.places;
    }
    return d;
  }
  std::string text() const {
    std::string t;
    for (const auto& [col, c] : digits) {
      t += c;
      if (col == point_after) t += '.';
    }
    return t;
  }
};

void take(std::map<int, WrittenRow>& rows, const Figure& f) {
  if (f.kind == Figure::Kind::Big && f.text.size() == 1 && f.text[0] >= '0' && f.text[0] <= '9') {
    rows[f.at.row].digits[f.at.col] = f.text[0];
  } else if (f.kind == Figure::Kind::Point) {
    rows[f.at.row].point_after = f.at.col;
  }
}

// The big digits of the problem (its figures) and of the finished sheet (figures and steps).
struct Rows {
  std::map<int, WrittenRow> given;
  std::map<int, WrittenRow> done;
  std::map<int, int> notes;  // last note digit written per column
};

Rows rowsOf(const Sheet& sheet) {
  Rows rows;
  for (const Figure& f : sheet.figures) {
    take(rows.given, f);
    take(rows.done, f);
  }
  for (const Step& step : sheet.steps) {
    if (step.spot == Step::Spot::Big) rows.done[step.at.row].digits[step.at.col] = step.digit;
    if (step.spot == Step::Spot::Note) rows.notes[step.at.col] = step.digit - '0';
    for (const Figure& f : step.then) take(rows.done, f);
  }
  return rows;
}

long scaledTo(const Decimal& d, int places) {
  return digitsTo(d, places);
}

std::string expectedText(long digits, int places) {
  return decimalText(Decimal{digits, places});
}

struct SeededDice {
  std::mt19937 engine;
  explicit SeededDice(unsigned seed) : engine(seed) {}
  Dice dice() {
    return [this](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); };
  }
};

// Every cell on the grid, a digit per step, a summary to show.
void expectFits(const Sheet& sheet) {
  ASSERT_FALSE(sheet.steps.empty());
  EXPECT_LE(sheet.summary.size(), 40u) << sheet.summary;
  const auto on_grid = [&](const Cell& at) {
    EXPECT_GE(at.col, 0) << sheet.summary;
    EXPECT_LT(at.col, kGridColumns) << sheet.summary;
    EXPECT_GE(at.row, 0) << sheet.summary;
    EXPECT_LT(at.row, kGridRows) << sheet.summary;
  };
  for (const Figure& f : sheet.figures) on_grid(f.at);
  for (const Step& step : sheet.steps) {
    EXPECT_TRUE(step.digit >= '0' && step.digit <= '9') << sheet.summary;
    EXPECT_FALSE(step.hint.empty()) << sheet.summary;
    for (const std::string& line : step.explain) EXPECT_LE(line.size(), 40u) << line;
    EXPECT_LE(step.hint.size(), 40u) << step.hint;
    if (step.spot != Step::Spot::Prompt) on_grid(step.at);
    for (const Figure& f : step.then) on_grid(f.at);
  }
}

class EveryLesson : public ::testing::TestWithParam<Lesson> {};

// The written answer of each problem equals the exact result, the carries and renamed
// digits are those of the column method, and everything fits the screen.
TEST_P(EveryLesson, ProblemsAreExactAndFit) {
  const Lesson lesson = GetParam();
  int across_zero = 0;
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    SeededDice dice(seed);
    const std::vector<Sheet> set = problemSet(lesson, dice.dice());
    ASSERT_EQ(set.size(), 10u);
    for (const Sheet& sheet : set) {
      expectFits(sheet);
      const Rows rows = rowsOf(sheet);
      if (lesson.op == Operation::Divide) {
        const Decimal dividend = rows.given.at(1).value();
        const int divisor = rows.given.at(1).digits.begin()->second - '0';
        const WrittenRow quotient_row = rows.done.at(0);
        // The divisor shares the dividend's row at the left.
        long n = 0;
        bool first = true;
        for (const auto& [col, c] : rows.given.at(1).digits) {
          if (first) {
            first = false;
            continue;
          }
          n = n * 10 + (c - '0');
        }
        long q = 0;
        int remainder = -1;
        bool after_r = false;
        for (const auto& [col, c] : quotient_row.digits) {
          if (col > rows.given.at(1).digits.rbegin()->first) after_r = true;
          if (after_r) {
            remainder = c - '0';
          } else {
            q = q * 10 + (c - '0');
          }
        }
        EXPECT_EQ(q, n / divisor) << sheet.summary;
        if (lesson.level_code == 2) {
          EXPECT_EQ(remainder, n % divisor) << sheet.summary;
          EXPECT_GT(remainder, 0) << sheet.summary;
        } else {
          EXPECT_EQ(remainder, -1) << sheet.summary;
        }
        if (lesson.level_code == 1) {
          EXPECT_EQ(n % divisor, 0) << sheet.summary;
        }
        if (lesson.level_code == 3) {
          // "=" is written: the quotient ends exactly at the stated places.
          EXPECT_EQ(n % divisor, 0) << sheet.summary;
          EXPECT_NE(sheet.note.find("DIVIDE TO " + std::to_string(dividend.places) + " PLACE"),
                    std::string::npos)
              << sheet.summary;
          EXPECT_GT(dividend.places, 0);
          EXPECT_EQ(quotient_row.point_after, rows.given.at(1).point_after) << sheet.summary;
        }
        continue;
      }
      const Decimal top = rows.given.at(1).value();
      const Decimal bottom = rows.given.at(2).value();
      const int answer_row = rows.done.rbegin()->first;
      const WrittenRow& answer = rows.done.at(answer_row);
      const int places = std::max(top.places, bottom.places);
      // A decimal given to add or to take away ends in a digit other than 0; the top of a
      // subtraction gets its missing places as 0s on purpose.
      if (lesson.op == Operation::Add && lesson.level_code == 3) {
        EXPECT_NE(top.digits % 10, 0) << sheet.summary;
      }
      if ((lesson.op == Operation::Add && lesson.level_code == 3) ||
          (lesson.op == Operation::Subtract && lesson.level_code == 4)) {
        EXPECT_NE(bottom.digits % 10, 0) << sheet.summary;
      }
      if (lesson.op == Operation::Add) {
        EXPECT_EQ(answer.text(),
                  expectedText(scaledTo(top, places) + scaledTo(bottom, places), places))
            << sheet.summary;
        // Each carry written over a column is the carry out of the column on its right.
        const long a = scaledTo(top, places);
        const long b = scaledTo(bottom, places);
        for (const auto& [col, carry] : rows.notes) {
          const int k = 9 - col;
          const long below = powerOfTen(k);
          EXPECT_EQ(carry, (a % below + b % below) / below) << sheet.summary << " col " << col;
        }
        if (lesson.level_code == 1) {
          EXPECT_TRUE(rows.notes.empty()) << sheet.summary;
        }
        if (lesson.level_code == 2) {
          EXPECT_FALSE(rows.notes.empty()) << sheet.summary;
        }
      } else if (lesson.op == Operation::Subtract) {
        const long a = scaledTo(top, places);
        const long b = scaledTo(bottom, places);
        EXPECT_EQ(answer.text(), expectedText(a - b, places)) << sheet.summary;
        // A 9 written over a 0 of the top is borrowing across a zero.
        bool zero_renamed = false;
        for (const auto& [col, digit] : rows.notes) {
          if (rows.given.at(1).digits.at(col) == '0' && digit == 9) zero_renamed = true;
        }
        if (zero_renamed) ++across_zero;
        if (lesson.level_code == 1) {
          EXPECT_TRUE(rows.notes.empty()) << sheet.summary;
        }
        if (lesson.level_code == 2) {
          EXPECT_FALSE(rows.notes.empty()) << sheet.summary;
          EXPECT_FALSE(zero_renamed) << sheet.summary;
        }
        if (lesson.level_code == 3) {
          EXPECT_TRUE(zero_renamed) << sheet.summary;
        }
      } else {
        const long product = top.digits * bottom.digits;
        EXPECT_EQ(answer.text(), expectedText(product, top.places + bottom.places))
            << sheet.summary;
        if (bottom.digits >= 10) {
          EXPECT_EQ(rows.done.at(3).value().digits, top.digits * (bottom.digits % 10));
          EXPECT_EQ(rows.done.at(4).value().digits, top.digits * (bottom.digits / 10) * 10);
        }
        if (lesson.level_code == 2) {
          EXPECT_GE(bottom.digits, 10) << sheet.summary;
        }
        if (lesson.level_code == 3) {
          EXPECT_GT(top.places + bottom.places, 0) << sheet.summary;
        }
      }
    }
  }
  if (lesson.op == Operation::Subtract && lesson.level_code == 3) {
    EXPECT_EQ(across_zero, kSeeds * 10);
  }
}

// The demonstrations are worked by the same rules.
TEST_P(EveryLesson, DemonstrationFits) {
  expectFits(GetParam().demonstration());
}

INSTANTIATE_TEST_SUITE_P(Bigwork, EveryLesson, ::testing::ValuesIn(allLessons()),
                         [](const ::testing::TestParamInfo<Lesson>& param_info) {
                           return "op" + std::to_string(static_cast<int>(param_info.param.op)) +
                                  "level" + std::to_string(param_info.param.level_code);
                         });

// A ten problems' set has no problem twice.
TEST(BigworkProblemSet, NoProblemTwice) {
  for (const Lesson& lesson : allLessons()) {
    SeededDice dice(7);
    const std::vector<Sheet> set = problemSet(lesson, dice.dice());
    for (std::size_t i = 0; i < set.size(); ++i) {
      for (std::size_t j = i + 1; j < set.size(); ++j) {
        EXPECT_NE(set[i].summary, set[j].summary);
      }
    }
  }
}

std::vector<std::string> explainLines(const Sheet& sheet) {
  std::vector<std::string> lines;
  for (const Step& step : sheet.steps)
    lines.insert(lines.end(), step.explain.begin(), step.explain.end());
  return lines;
}

bool hasLine(const Sheet& sheet, const std::string& line) {
  const std::vector<std::string> lines = explainLines(sheet);
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A column adds the digits it holds: a blank cell is no "+ 0"; one digit alone is "ONLY".
TEST(BigworkWording, ColumnsAddOnlyTheDigitsWritten) {
  const Sheet sum = additionSheet({1275, 2}, {35, 1});  // 12.75 + 3.5
  EXPECT_TRUE(hasLine(sum, "ADD THE HUNDREDTHS: ONLY 5"));
  EXPECT_TRUE(hasLine(sum, "ADD THE TENTHS: 7 + 5 = 12"));
  EXPECT_TRUE(hasLine(sum, "ADD THE ONES: 1 + 2 + 3 = 6"));
  EXPECT_TRUE(hasLine(sum, "ADD THE TENS: ONLY 1"));
  const Sheet lines = multiplicationSheet({46, 0}, {23, 0});  // 138 + 920
  EXPECT_TRUE(hasLine(lines, "ADD: 8 + 0 = 8"));
  EXPECT_TRUE(hasLine(lines, "ADD: 1 + 9 = 10"));
  EXPECT_TRUE(hasLine(lines, "ADD: ONLY 1"));
  for (const std::string& line : explainLines(lines)) {
    EXPECT_EQ(line.find("+ 0 +"), std::string::npos) << line;
  }
}

// "1 PLACE", never "1 PLACES".
TEST(BigworkWording, OnePlaceIsSingular) {
  const Sheet product = multiplicationSheet({25, 1}, {3, 0});  // 2.5 X 3
  EXPECT_TRUE(hasLine(product, "1 PLACE + 0 PLACES = 1"));
  EXPECT_TRUE(hasLine(product, "THE POINT GOES 1 PLACE FROM THE RIGHT"));
  for (const Lesson& lesson : allLessons()) {
    SeededDice dice(3);
    for (const Sheet& sheet : problemSet(lesson, dice.dice())) {
      for (const std::string& line : explainLines(sheet)) {
        EXPECT_EQ(line.find(" 1 PLACES"), std::string::npos) << line;
      }
      EXPECT_EQ(sheet.note.find("1 PLACES"), std::string::npos) << sheet.note;
    }
  }
}

// The sum's last carry is written left of the top number, and the "+" further left still.
TEST(BigworkLayout, TheSignStandsLeftOfTheSumsLastCarry) {
  const Sheet sum = additionSheet({95, 0}, {7, 0});
  int sign_col = -1;
  for (const Figure& f : sum.figures) {
    if (f.kind == Figure::Kind::Big && f.text == "+") sign_col = f.at.col;
  }
  ASSERT_GE(sign_col, 0);
  for (const Step& step : sum.steps) {
    if (step.spot == Step::Spot::Big) {
      EXPECT_GT(step.at.col, sign_col) << step.explain[0];
    }
  }
  EXPECT_EQ(sum.summary, "95 + 7 = 102");
}

}  // namespace
}  // namespace calc::bigwork
