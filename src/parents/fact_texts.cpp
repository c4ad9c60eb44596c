#include "parents/fact_texts.h"

#include "platform/numtext.h"
#include "platform/text_blanks.h"

namespace calc::parents {

namespace {}  // namespace

std::string factText(Operation op, int a, int b) {
  int first = a;
  int second = b;
  if (op == Operation::Subtract) {
    first = a + b;
    second = a;
  } else if (op == Operation::Divide) {
    first = a * b;
    second = a;
  }
  return rightAligned(std::to_string(first), 3) + " " + storedSign(op) + numText(second);
}

}  // namespace calc::parents
