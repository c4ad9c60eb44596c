#pragma once

#include "platform/machine.h"
#include "playhub/problem_generator.h"
#include "shared/data_files.h"
#include "shared/history_file.h"
#include "shared/operations.h"

namespace calc::playhub {

enum class AnswerResult { Right, Slow, Wrong };

// The per-fact counts and report-card counters an activity changes in memory and saves at its
// end.
struct FactResults {
  Operation op = Operation::Add;
  FactStats stats;
  ReportCounters counters;
  FactAnswers answers{};  // the first try at each problem, for the history

  static FactResults load(Machine& machine, Operation op);
  // Right: the fact's right count (not for an appended copy of a missed fact) and the right
  // counter; slow and wrong: the fact's miss count and the slow or wrong counter.
  void count(const FactEntry& fact, AnswerResult result);
  // A problem's first answer goes into the history as it is given, so a run that ends before
  // the problem is done keeps it; a correction after a miss is none.
  void firstTry(const FactEntry& fact, bool right);
  void save(Machine& machine) const;
  // The activity's history line, with the answers to its facts.
  void finish(ActivityRecord& record) const;
};

// Wrong when not the correct answer; slow when correct but over the limit.
AnswerResult judge(int answer, int correct, double elapsed_s, double allowed_s);

}  // namespace calc::playhub
