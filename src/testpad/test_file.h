#pragma once

#include <vector>

#include "platform/files.h"
#include "testpad/test_problem.h"

namespace calc::testpad {

// The stored test, "TESTPAD.DAT" on the fraction disk: text lines ending in CR LF. Line 1 is
// the layout's name and version, "CALCULIA TEST 1". Each further line is one problem, in the
// order given, as three fields split by "|": the lesson topic (0 for a typed problem), the
// problem as shown and its answer, for example "3|7/3 =|2 1/3". At most 15 problems.
inline constexpr const char* kTestFile = "TESTPAD.DAT";

enum class TestState { None, Stored, Damaged };

struct StoredTest {
  TestState state = TestState::None;
  std::vector<TestProblem> problems;  // empty unless stored
};

// A file that is there but is not a whole test of this layout reads as damaged, and is left
// as it is.
StoredTest readTest(const Folder& disk);
bool writeTest(Folder& disk, const std::vector<TestProblem>& problems);

}  // namespace calc::testpad
