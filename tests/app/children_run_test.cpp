#include <gtest/gtest.h>

#include "app/runner.h"
#include "platform/disk_names.h"
#include "playhub/answering_child.h"
#include "shared/children.h"
#include "shared/data_files.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

using test::AnsweringChild;

// Plays one Problems activity of `op` on the install, as `child_name` (or as the child picked
// with `choice` on the choosing screen when no name is given); the child's answers.
AnsweringChild::Counts playProblems(const std::filesystem::path& root, const std::string& op,
                                    const std::string& child_name, const std::string& choice,
                                    std::vector<std::string>* screens = nullptr) {
  AnsweringChild child;
  Machine machine(child, root);
  child.attach(machine);
  const std::deque<std::string> menu_keys = {op, "2", "1"};
  if (choice.empty()) {
    child.lead_in = menu_keys;
  } else {
    // The menu keys come after the choice, so that none of them is taken as one.
    child.reply_first = [&](const std::string& screen) {
      if (screen.find("WHO IS USING CALCULIA TODAY?") == std::string::npos) return std::string();
      child.lead_in = menu_keys;
      return choice;
    };
  }
  child.plan = [](int, int asked, const test::ReadProblem&) {
    return asked % 4 == 3 ? test::Move::Wrong : test::Move::Right;
  };
  child.stop_when = "PLEASE CHOOSE ONE OF THE FOLLOWING";
  EXPECT_EQ(runForChild(machine, child_name, false, "WAKEUP1"), 0);
  if (screens != nullptr) *screens = child.screens_seen;
  return child.counts;
}

// The per-fact file holds a new disk's counts plus the child's answers.
void expectAnswers(const Folder& disk, Operation op, const AnsweringChild::Counts& counts) {
  const FactStats saved = readFactStats(disk, op);
  int rights = 0;
  int misses = 0;
  for (std::size_t i = 0; i < 10; ++i) {
    for (std::size_t j = 0; j < 10; ++j) {
      EXPECT_EQ(saved.miss[i][j], 1 + counts.miss[i][j]) << i << "," << j;
      rights += static_cast<int>(saved.right[i][j]);
      misses += static_cast<int>(saved.miss[i][j]) - 1;
    }
  }
  EXPECT_GT(rights, 0);
  EXPECT_EQ(misses, counts.wrongs);
}

void expectUntouched(const Folder& disk, Operation op) {
  const FactStats saved = readFactStats(disk, op);
  const FactStats fresh = newFactStats();
  EXPECT_EQ(saved.right, fresh.right);
  EXPECT_EQ(saved.miss, fresh.miss);
}

TEST(ChildrenRun, EachChildsAnswersGoToTheirOwnDisk) {
  const test::TempDir root;
  ASSERT_TRUE(addChild(root.path(), "ANNA").ok);
  ASSERT_TRUE(addChild(root.path(), "BEN").ok);

  // Anna picks herself on the choosing screen, which lists both; Ben is named.
  std::vector<std::string> screens;
  const auto anna = playProblems(root.path(), "+", "", "1", &screens);
  ASSERT_FALSE(screens.empty());
  EXPECT_NE(screens.front().find("1. ANNA"), std::string::npos) << screens.front();
  EXPECT_NE(screens.front().find("2. BEN"), std::string::npos) << screens.front();
  const auto ben = playProblems(root.path(), "-", "ben", "");
  EXPECT_GT(anna.wrongs, 0);
  EXPECT_GT(ben.wrongs, 0);

  Folder anna_disk(root.path() / "children" / "ANNA" / kWholeNumberDisk);
  Folder ben_disk(root.path() / "children" / "BEN" / kWholeNumberDisk);
  expectAnswers(anna_disk, Operation::Add, anna);
  expectUntouched(anna_disk, Operation::Subtract);
  expectAnswers(ben_disk, Operation::Subtract, ben);
  expectUntouched(ben_disk, Operation::Add);
  EXPECT_EQ(readReportCounters(anna_disk, Operation::Subtract).right, 0);
  EXPECT_EQ(readReportCounters(ben_disk, Operation::Add).right, 0);

  // Ben again, picked on the choosing screen this time: his second set adds to his own file.
  const auto ben_again = playProblems(root.path(), "-", "", "2");
  const FactStats both = readFactStats(ben_disk, Operation::Subtract);
  int misses = 0;
  for (const auto& row : both.miss) {
    for (const double miss : row) misses += static_cast<int>(miss) - 1;
  }
  EXPECT_EQ(misses, ben.wrongs + ben_again.wrongs);
  expectAnswers(anna_disk, Operation::Add, anna);
}

TEST(ChildrenRun, OneChildStartsAsBeforeAndAnUnknownNameIsRefused) {
  const test::TempDir root;
  AnsweringChild child;
  Machine machine(child, root.path());
  child.attach(machine);
  child.stop_when = "WHICH WOULD YOU LIKE TO LEARN?";
  EXPECT_EQ(runForChild(machine, "", false, "WAKEUP1"), 0);
  // A new install: the disks are the data root's own, as one child's always were.
  EXPECT_TRUE(std::filesystem::exists(root.path() / kWholeNumberDisk / "Plusdat"));
  EXPECT_FALSE(std::filesystem::exists(root.path() / "children"));

  EXPECT_EQ(runForChild(machine, "../disk1", false, "WAKEUP1"), 2);
  EXPECT_EQ(runForChild(machine, "FRIEND", false, "WAKEUP1"), 0);
}

}  // namespace
}  // namespace calc
