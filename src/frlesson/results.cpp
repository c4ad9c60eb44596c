/*
 * Carries the right and wrong counts between the student's stored results and lesson.counts, which
 * is indexed by topic while the store is indexed by report node. Loading comes first, since saving
 * writes what lesson.counts holds at that moment. Leaving for the menus saves before it chains.
 */
#include <algorithm>
#include <vector>

#include "frlesson/lesson.h"

namespace calc::frlesson {

namespace {

int nodeOf(const Lesson& lesson, int topic) {
  return lesson.block.reportNodeOf[1][static_cast<std::size_t>(topic)];
}

// The counts are 16-bit: a count stops at its largest (the file's fields stop it at 9999).
constexpr int kMostCount = 32767;

}  // namespace

void loadCounts(Lesson& lesson) {
  const ResultsTable stored = readResults(lesson.machine.disk(), lesson.block.studentName);
  for (int t = 1; t <= kLessonTopics; ++t) {
    const int node = nodeOf(lesson, t);
    // A topic without a valid report node is passed over; the test also keeps the index into
    // `stored` in range.
    if (node < 1 || node > kReportNodes) continue;
    NodeCounts counts = stored[static_cast<std::size_t>(node)];
    counts.correct = std::clamp(counts.correct, 0, kMostCount);
    counts.wrong = std::clamp(counts.wrong, 0, kMostCount);
    lesson.counts[static_cast<std::size_t>(t)] = counts;
  }
}

void saveCounts(Lesson& lesson) {
  std::vector<NodeRecord> records;
  for (int t = 1; t <= kLessonTopics; ++t) {
    const int node = nodeOf(lesson, t);
    if (node < 1 || node > kReportNodes) continue;
    NodeCounts counts = lesson.counts[static_cast<std::size_t>(t)];
    counts.correct = std::min(counts.correct, kMostCount);
    counts.wrong = std::min(counts.wrong, kMostCount);
    records.push_back({node, counts});
  }
  if (lesson.history) {
    HistoryLine& line = lesson.history->line();
    // Worked out afresh from the starting counts, so saving twice adds nothing twice. From 12
    // right and 3 wrong to 15 and 4 gives 3 right, 1 missed and 4 problems.
    line.right_first_try = line.missed = 0;
    for (std::size_t t = 1; t <= kLessonTopics; ++t) {
      line.right_first_try +=
          std::max(0, lesson.counts[t].correct - lesson.start_counts[t].correct);
      line.missed += std::max(0, lesson.counts[t].wrong - lesson.start_counts[t].wrong);
    }
    line.problems = line.right_first_try + line.missed;
  }
  writeNodeCounts(lesson.machine.disk(), lesson.block.studentName, records);
}

void backToMenus(Lesson& lesson) {
  saveCounts(lesson);
  lesson.machine.chainTo("FRACHUB");
}

}  // namespace calc::frlesson
