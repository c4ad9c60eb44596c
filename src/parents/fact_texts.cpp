/*
 * Words a fact and the guide to the mastery grid so that a is the row and b the column, with b
 * standing for the answer in subtraction and division.
 */
#include "parents/fact_texts.h"

#include "platform/numtext.h"
#include "platform/text_blanks.h"

namespace calc::parents {

std::string factText(Operation op, int a, int b) {
  int first = a;
  int second = b;
  // The first number is worked out from a and the answer b: 4 and 8 give 12 - 4, and b itself is
  // not written.
  if (op == Operation::Subtract) {
    first = a + b;
    second = a;
  } else if (op == Operation::Divide) {
    first = a * b;
    second = a;
  }
  // numText() brings the blank after the sign.
  return rightAligned(std::to_string(first), 3) + " " + storedSign(op) + numText(second);
}

std::vector<std::string> gridLegend(Operation op) {
  switch (op) {
    case Operation::Subtract:
      return {"DOWN: NUMBER", "TAKEN AWAY", "ACROSS: ANSWER", "12 - 4 = 8 IS", "ROW 4, COLUMN 8"};
    case Operation::Divide:
      return {"DOWN: DIVISOR", "ACROSS: ANSWER", "12 / 4 = 3 IS", "ROW 4, COLUMN 3"};
    case Operation::Add:
    case Operation::Multiply:
      break;
  }
  return {"DOWN: FIRST", "NUMBER, ACROSS:", "SECOND NUMBER"};
}

std::string gridHeading(Operation op) {
  switch (op) {
    case Operation::Subtract:
      return "NUMBER TAKEN AWAY DOWN, ANSWER ACROSS: 12 - 4 = 8 IS ROW 4, COLUMN 8";
    case Operation::Divide:
      return "DIVISOR DOWN, ANSWER ACROSS: 12 / 4 = 3 IS ROW 4, COLUMN 3";
    case Operation::Add:
    case Operation::Multiply:
      break;
  }
  return "FIRST NUMBER DOWN, SECOND NUMBER ACROSS";
}

}  // namespace calc::parents
