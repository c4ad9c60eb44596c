#pragma once

#include <string>
#include <string_view>

#include "shared/carry_block.h"

namespace calc {

// The four operations in the order of every per-operation table: "+", "-", "X", division.
enum class Operation { Add = 0, Subtract = 1, Multiply = 2, Divide = 3 };

// The operation of an operation text ("/" and the division sign are both division); Add for
// anything else.
Operation operationOf(std::string_view text);
bool isOperationText(std::string_view text);
int operationIndex(Operation op);
// "+", "-", "X" or "/".
std::string storedSign(Operation op);

// File names per operation.
std::string timeTestFileName(Operation op);  // mathdat SUBDAT multdat DIVDAT
std::string factFileName(Operation op);      // Plusdat minus.dat MULT.DAT DIV.DAT

}  // namespace calc
