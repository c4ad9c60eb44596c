#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "playhub/answering_child.h"
#include "shared/data_files.h"

namespace calc {
namespace {

using test::AnsweringChild;
using test::ChildRun;
using test::Move;

std::string number(int n) {
  return " " + std::to_string(n) + " ";
}

// The per-fact file as it must read after the activity: level 9, then right and miss count of
// each cell, each number with a blank before and after, lines ending in CR LF.
std::string expectedFactFile(const FactStats& before, const AnsweringChild::Counts& counts) {
  std::string text = number(before.level) + "\r\n";
  for (std::size_t i = 0; i < 10; ++i) {
    for (std::size_t j = 0; j < 10; ++j) {
      text += number(static_cast<int>(before.right[i][j]) + counts.right[i][j]) +
              number(static_cast<int>(before.miss[i][j]) + counts.miss[i][j]) + "\r\n";
    }
  }
  return text;
}

std::string counterField(int right, int slow, int wrong) {
  std::string field(13, ' ');
  const auto put = [&](std::size_t at, int n) {
    const std::string text = " " + std::to_string(n);
    field.replace(at, text.size(), text);
  };
  put(0, right);
  put(4, slow);
  put(9, wrong);
  return field;
}

class ProblemsActivity : public ::testing::TestWithParam<const char*> {};

// Five sets of ten played through: every third problem too slowly, every fifth wrongly (each
// then answered again, right); the files afterwards hold exactly those counts.
TEST_P(ProblemsActivity, AFullRunSavesEveryAnswerInTheFiles) {
  ChildRun run;
  const std::string op = GetParam();
  run.child.lead_in = {op, "2", "1"};
  run.child.plan = [](int, int asked, const test::ReadProblem&) {
    if (asked % 5 == 4) return Move::Wrong;
    if (asked % 3 == 2) return Move::Slow;
    return Move::Right;
  };
  run.child.stop_when = "PLEASE CHOOSE ONE OF THE FOLLOWING";
  EXPECT_EQ(run.runFrom("WAKEUP1"), 0);

  const Folder disk(run.root() / "disk1");
  const Operation operation = operationOf(op);
  FactStats fresh;
  fresh.level = 9;
  for (auto& row : fresh.miss) row.fill(1);
  const auto& counts = run.child.counts;
  EXPECT_EQ(counts.rights, 50);
  EXPECT_GT(counts.slows, 0);
  EXPECT_GT(counts.wrongs, 0);
  EXPECT_EQ(disk.read(factFileName(operation)).value_or(""), expectedFactFile(fresh, counts));
  const std::string record = RecordFile(disk, "ALL100.DAT", 39).get(11 + operationIndex(operation));
  EXPECT_EQ(record.substr(0, 13), counterField(counts.rights, counts.slows, counts.wrongs));
  EXPECT_EQ(record.substr(13), std::string(26, '0'));

  // Each set ended with its review or its praise.
  int reviews = 0;
  int praises = 0;
  for (const std::string& screen : run.child.screens_seen) {
    if (screen.find("NEXT TIME YOU WILL KNOW THESE!") != std::string::npos) ++reviews;
    if (screen.find("VERY GOOD!! ALL 10 WERE CORRECT!!") != std::string::npos) ++praises;
  }
  EXPECT_EQ(reviews + praises, 5);
  EXPECT_GT(reviews, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, ProblemsActivity, ::testing::Values("+", "-", "X", "/"));

TEST(ProblemsActivity, AllRightGivesPraiseAndNoMisses) {
  ChildRun run;
  run.child.lead_in = {"X", "2", "1"};
  run.child.stop_when = "PLEASE CHOOSE ONE OF THE FOLLOWING";
  EXPECT_EQ(run.runFrom("WAKEUP1"), 0);
  int praises = 0;
  for (const std::string& screen : run.child.screens_seen) {
    if (screen.find("VERY GOOD!! ALL 10 WERE CORRECT!!") == 0) ++praises;
  }
  EXPECT_EQ(praises, 5);
  const Folder disk(run.root() / "disk1");
  EXPECT_EQ(RecordFile(disk, "ALL100.DAT", 39).get(13).substr(0, 13), counterField(50, 0, 0));
}

}  // namespace
}  // namespace calc
