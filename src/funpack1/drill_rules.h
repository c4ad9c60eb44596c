#pragma once

#include <string>

#include "shared/operations.h"

namespace calc::funpack1 {

// 100 facts, or 90 for division: the codes 0-89, of which those with b = 0 are never asked.
int drillFactTotal(Operation op);

// The fact of code v (a = v div 10, b = v mod 10): its big-text problem and its answer.
struct DrillFact {
  std::string text;  // "3 + 4 =", "12 - 4 =", "3 X 4 =", "12 / 4 ="
  int answer = 0;
};
DrillFact drillFact(Operation op, int code);
// Division codes with b = 0 would divide by zero; they are dropped unseen.
bool drillFactSkipped(Operation op, int code);

// Elapsed seconds as " M:SS" / "MM:SS": the last two characters of the minutes' number-to-text
// form, a colon, two digits of seconds.
std::string drillTimeText(long seconds);

// Whether a run of elapsed_seconds is within the goal time, compared as seconds, so a goal
// written with "0" before its minutes counts as well as one written with a blank. A goal that is
// no time compares as text, character by character.
bool drillTimeWithin(long elapsed_seconds, const std::string& goal);

// "100 ADDITION FACTS." ... "90 DIVISION FACTS."
std::string drillFactsLine(Operation op);

}  // namespace calc::funpack1
