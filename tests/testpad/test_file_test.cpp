/*
 * Stores a list of problems through a Folder on a temporary directory and reads it back, checking
 * the exact bytes in between. Malformed files then go through the same reader, which must report
 * damage, hand out no problems and leave the bytes alone.
 */
#include "testpad/test_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace calc::testpad {
namespace {

TEST(TestFile, WrittenTestReadsBackInOrder) {
  test::TempDir dir;
  Folder disk(dir.path());
  EXPECT_EQ(readTest(disk).state, TestState::None);
  const std::vector<TestProblem> problems = {{0, "1/2 + 1/4 =", "3/4"}, {3, "7/3 =", "2 1/3"}};
  ASSERT_TRUE(writeTest(disk, problems));
  EXPECT_EQ(*disk.read(kTestFile), "CALCULIA TEST 1\r\n0|1/2 + 1/4 =|3/4\r\n3|7/3 =|2 1/3\r\n");
  const StoredTest test = readTest(disk);
  ASSERT_EQ(test.state, TestState::Stored);
  ASSERT_EQ(test.problems.size(), 2U);
  EXPECT_EQ(test.problems[1].topic, 3);
  EXPECT_EQ(test.problems[1].question, "7/3 =");
  EXPECT_EQ(test.problems[1].answer, "2 1/3");
  // An empty list is still a stored test, so the state stays Stored and does not fall back to
  // None, which stands for a disk with no test written.
  ASSERT_TRUE(writeTest(disk, {}));
  EXPECT_EQ(readTest(disk).state, TestState::Stored);
  EXPECT_TRUE(readTest(disk).problems.empty());
}

TEST(TestFile, AnythingButAWholeTestOfThisLayoutIsDamagedAndKept) {
  std::string sixteen = "CALCULIA TEST 1\r\n";
  // Each line is valid alone, so only their number can make this file damaged.
  for (int i = 0; i < 16; ++i) sixteen += "0|1 + 1 =|2\r\n";
  // The string with a NUL inside needs its length given, 17 header bytes plus 13, or it would end
  // at the NUL.
  const std::string cases[] = {
      "",
      "CALCULIA TEST 2\r\n",
      "CALCULIA TEST 1",
      "CALCULIA TEST 1\r\n0|1 + 1 =|2",
      "CALCULIA TEST 1\r\n0|1 + 1 =\r\n",
      "CALCULIA TEST 1\r\n1|bar|2\r\n",
      "CALCULIA TEST 1\r\n99|1 + 1 =|2\r\n",
      "CALCULIA TEST 1\r\nx|1 + 1 =|2\r\n",
      "CALCULIA TEST 1\r\n0|1 + 1 =|6/3\r\n",
      "CALCULIA TEST 1\r\n0||2\r\n",
      "CALCULIA TEST 1\r\n0|1 + 1 =|2|3\r\n",
      std::string("CALCULIA TEST 1\r\n0|1 \0 1 =|2\r\n", 30),
      sixteen,
  };
  for (const std::string& bytes : cases) {
    test::TempDir dir;
    Folder disk(dir.path());
    ASSERT_TRUE(disk.write(kTestFile, bytes));
    const StoredTest test = readTest(disk);
    EXPECT_EQ(test.state, TestState::Damaged) << bytes;
    EXPECT_TRUE(test.problems.empty());
    EXPECT_EQ(*disk.read(kTestFile), bytes);
  }
}

}  // namespace
}  // namespace calc::testpad
