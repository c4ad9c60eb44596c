/*
 * Keeps one activity's fact statistics in memory, from load through count and firstTry to save and
 * finish. Nothing counted reaches the disk until save is called.
 */
#include "playhub/fact_results.h"

namespace calc::playhub {

FactResults FactResults::load(Machine& machine, Operation op) {
  return FactResults{op, readFactStats(machine.disk(), op), readReportCounters(machine.disk(), op)};
}

void FactResults::count(const FactEntry& fact, AnswerResult result) {
  const auto i = static_cast<std::size_t>(fact.first);
  const auto j = static_cast<std::size_t>(fact.second);
  // A negative operand turns into a huge size_t, so this one test stops both -1 and 10 before they
  // index the 10 by 10 tables; the report counters then stay unchanged too.
  if (i >= 10 || j >= 10) return;
  switch (result) {
    case AnswerResult::Right:
      if (!fact.appended) stats.right[i][j] += 1;
      ++counters.right;
      break;
    case AnswerResult::Slow:
      stats.miss[i][j] += 1;
      ++counters.slow;
      break;
    case AnswerResult::Wrong:
      stats.miss[i][j] += 1;
      ++counters.wrong;
      break;
  }
}

void FactResults::firstTry(const FactEntry& fact, bool right) {
  answers.add(fact.first, fact.second, right);
}

void FactResults::save(Machine& machine) const {
  writeReportCounters(machine.disk(), op, counters);
  writeFactStats(machine.disk(), op, stats);
}

void FactResults::finish(ActivityRecord& record) const {
  record.line().facts = answers.text();
  record.finish();
}

AnswerResult judge(int answer, int correct, double elapsed_s, double allowed_s) {
  // Correctness is tested before time, so a late wrong answer is Wrong; a right one at exactly the
  // limit is Right.
  if (answer != correct) return AnswerResult::Wrong;
  return elapsed_s > allowed_s ? AnswerResult::Slow : AnswerResult::Right;
}

}  // namespace calc::playhub
