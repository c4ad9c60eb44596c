#pragma once

namespace calc {

// The feedback messages by what they tell; each one's value is its number in the block's
// table of messages. Unscoped so that a message still reads as its number where one is
// wanted (the table's index, a saved trace).
enum HintMessage : int {
  VeryGood = 1,
  TryAgain,
  RememberToDivide,  // "*1 BY*2": the improper fraction's numerator and denominator
  ForgotWholeNumberPart,
  MultiplyBeforeAdding,  // "*1 X*3 BEFORE ADDING*2": whole part, denominator, numerator
  ReduceAsWell,
  SwitchNumeratorAndDenominator,
  CancelInNumerator,
  CancelInDenominator,
  CancelCommonFactor,
  MultiplyNotAdd,
  MultiplyDenominatorAlso,
  MultiplyNumeratorAlso,
  InvertSecondFraction,
  DivideNotMultiply,
  InvertThenMultiply,  // "*1 /*2": the second fraction
  DecimalTwoPlacesRight,
  ForgotDecimalSign,
  SubtractNotAdd,
  AddNotSubtract,
  WrongDenominator,
  DontInvert,
  MissedDenominator,
  MissedNumerator,
  BeMoreCareful,
  ForgotPercentSign,
  DecimalTwoPlacesLeft,
  DecimalLeftNotRight,
  ForgotDecimalPart,
  NoMessage,  // empty
  // Past the table: what to change about a right value written with zeros it does not need.
  // Such an answer is asked again and is not counted wrong; the texts are kept beside the
  // table's, which stays as the disk has it.
  WithoutExtraZero,
  WithoutExtraZeros,
};

}  // namespace calc
