/*
 * Reads the stored test from its lines of text and writes it back in the same layout. Reading is
 * all or nothing: a line that breaks a rule makes the whole file damaged, and no problems read
 * before it are handed on. Writing checks nothing, so its caller must pass problems that readTest
 * will accept.
 */
#include "testpad/test_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace calc::testpad {

namespace {

constexpr std::string_view kHeader = "CALCULIA TEST 1";
constexpr std::string_view kLineEnd = "\r\n";

std::optional<TestProblem> problemOf(std::string_view line) {
  const std::size_t first = line.find('|');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = line.find('|', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::string_view topic = line.substr(0, first);
  // At most two digits reach stoi, so it cannot throw.
  if (topic.empty() || topic.size() > 2 || topic.find_first_not_of("0123456789") != topic.npos) {
    return std::nullopt;
  }
  // The last field takes the rest of the line; a further "|" ends up in the answer, where
  // wellPosedAnswer refuses it.
  TestProblem problem{std::stoi(std::string(topic)),
                      std::string(line.substr(first + 1, second - first - 1)),
                      std::string(line.substr(second + 1))};
  if (problem.topic != 0 && !testTopic(problem.topic)) return std::nullopt;
  if (!wellPosedQuestion(problem.question) || !wellPosedAnswer(problem.answer)) {
    return std::nullopt;
  }
  return problem;
}

}  // namespace

StoredTest readTest(const Folder& disk) {
  if (disk.state(kTestFile) == FileState::Missing) return {};
  const std::optional<std::string> bytes = disk.read(kTestFile);
  const StoredTest damaged{TestState::Damaged, {}};
  if (!bytes) return damaged;
  std::string_view rest = *bytes;
  StoredTest test{TestState::Stored, {}};
  bool header = true;
  while (!rest.empty()) {
    const std::size_t end = rest.find(kLineEnd);
    // A last line without its CR LF counts as damage.
    if (end == std::string_view::npos) return damaged;
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + kLineEnd.size());
    if (header) {
      if (line != kHeader) return damaged;
      header = false;
      continue;
    }
    const std::optional<TestProblem> problem = problemOf(line);
    if (!problem || test.problems.size() == kMostProblems) return damaged;
    test.problems.push_back(*problem);
  }
  // An empty file skips the loop, so the header is still due.
  if (header) return damaged;
  return test;
}

bool writeTest(Folder& disk, const std::vector<TestProblem>& problems) {
  std::string bytes(kHeader);
  bytes += kLineEnd;
  for (const TestProblem& problem : problems) {
    bytes += std::to_string(problem.topic) + "|" + problem.question + "|" + problem.answer;
    bytes += kLineEnd;
  }
  return disk.write(kTestFile, bytes);
}

}  // namespace calc::testpad
