/*
 * Maps operation texts to the enum, and the enum to its sign and file names through tables indexed
 * by its value, so each table must keep the enumerators' order.
 */
#include "shared/operations.h"

#include <array>

namespace calc {

// Unknown text ends as Add, the same as "+"; a caller that must tell them apart asks
// isOperationText first, as the progress counts do.
Operation operationOf(std::string_view text) {
  if (text == "-") return Operation::Subtract;
  if (text == "X") return Operation::Multiply;
  if (text == "/" || text == std::string_view(&kDivisionSign, 1)) return Operation::Divide;
  return Operation::Add;
}

bool isOperationText(std::string_view text) {
  return text == "+" || text == "-" || text == "X" || text == "/" ||
         text == std::string_view(&kDivisionSign, 1);
}

int operationIndex(Operation op) {
  return static_cast<int>(op);
}

std::string storedSign(Operation op) {
  static const std::array<std::string, 4> kSigns = {"+", "-", "X", "/"};
  return kSigns[static_cast<std::size_t>(operationIndex(op))];
}

std::string timeTestFileName(Operation op) {
  static const std::array<std::string, 4> kNames = {"mathdat", "SUBDAT", "multdat", "DIVDAT"};
  return kNames[static_cast<std::size_t>(operationIndex(op))];
}

std::string factFileName(Operation op) {
  static const std::array<std::string, 4> kNames = {"Plusdat", "minus.dat", "MULT.DAT", "DIV.DAT"};
  return kNames[static_cast<std::size_t>(operationIndex(op))];
}

}  // namespace calc
