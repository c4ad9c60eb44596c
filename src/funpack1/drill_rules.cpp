/*
 * Holds the rules of the facts drill without touching the screen: how a code from 0 to 99 becomes
 * a problem with its answer, which codes are dropped, and how times are written and compared with
 * the goal.
 */
#include "funpack1/drill_rules.h"

#include "funpack1/screen_text.h"
#include "platform/numtext.h"
#include "shared/data_files.h"

namespace calc::funpack1 {

int drillFactTotal(Operation op) {
  return op == Operation::Divide ? 90 : 100;
}

DrillFact drillFact(Operation op, int code) {
  const int a = code / 10;
  const int b = code % 10;
  switch (op) {
    case Operation::Subtract:
      // Built backwards from the answer, so no difference is negative and no division leaves a
      // remainder: code 84 gives "12 - 4 =" with 8, and as a division code 34 gives "12 / 4 ="
      // with 3.
      return {plainNumText(a + b) + " - " + plainNumText(b) + " =", a};
    case Operation::Multiply:
      return {plainNumText(a) + " X " + plainNumText(b) + " =", a * b};
    case Operation::Divide:
      return {plainNumText(a * b) + " / " + plainNumText(b) + " =", a};
    case Operation::Add:
      break;
  }
  return {plainNumText(a) + " + " + plainNumText(b) + " =", a + b};
}

bool drillFactSkipped(Operation op, int code) {
  return op == Operation::Divide && code % 10 == 0;
}

std::string drillTimeText(long seconds) {
  const std::string minutes = numText(static_cast<double>(seconds / 60));
  const long secs = seconds % 60;
  // 65 seconds give " 1:05"; from 100 minutes on the leading digits are cut off.
  const std::string last_two = minutes.size() > 2 ? minutes.substr(minutes.size() - 2) : minutes;
  return last_two + ":" + (secs < 10 ? "0" : "") + std::to_string(secs);
}

bool drillTimeWithin(long elapsed_seconds, const std::string& goal) {
  if (const auto goal_seconds = drillGoalSeconds(goal)) return elapsed_seconds <= *goal_seconds;
  return drillTimeText(elapsed_seconds) <= goal;
}

std::string drillFactsLine(Operation op) {
  switch (op) {
    case Operation::Subtract:
      return "100 SUBTRACTION FACTS.";
    case Operation::Multiply:
      return "100 MULTIPLICATION FACTS.";
    case Operation::Divide:
      return "90 DIVISION FACTS.";
    case Operation::Add:
      break;
  }
  return "100 ADDITION FACTS.";
}

}  // namespace calc::funpack1
