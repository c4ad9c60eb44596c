// The worked examples of the conversions between fractions, decimals and percents.

#include "frlesson/script.h"
#include "shared/fractions/answers.h"

namespace calc::frlesson {

namespace {

std::string w(int value) {
  return wholeText(value);
}

// The digits of a whole number with a decimal point `places` from the right ("75", 1 gives
// "7.5"; "5", 2 gives "0.05").
std::string withPoint(int digits, int places) {
  // Zeros go in front until a digit is left of the point: 5 with 2 places grows to 005 and then
  // 0.05.
  std::string text = w(digits);
  if (places == 0) return text;
  while (static_cast<int>(text.size()) <= places) text.insert(0, "0");
  text.insert(text.size() - static_cast<std::size_t>(places), ".");
  return text;
}

}  // namespace

// Traced with 3/4: 0 is asked at cell 27, the points go to 40 and 28, then 7 is asked at 29 and 5
// at 30, which reads 0.75 over 3.00.
void fractionToDecimalScript(Script& s) {
  const Fraction f = s.p.first;
  const std::string n = w(f.num);
  const std::string d = w(f.den);
  s.say("To convert to decimal, we divide ", n + " by " + d);
  s.codes({"1D-37", "1N-39"});
  // The bracket: from under the divisor, up between it and the dividend, and over it.
  Machine& m = s.machine();
  m.pset(cellX(39) - 35, cellY(39) + 8, 0);
  m.draw("C3r32u34r140");
  s.pause();
  // Long division: each digit of the quotient over the dividend's digit it is worked at, the
  // dividend growing a 0 for every place.
  const int last_digit = 38 + static_cast<int>(n.size());
  s.say("How many times does " + d + " go into " + n + "?");
  s.ask(last_digit - 12, w(f.num / f.den));
  s.say("We write a decimal point and a 0");
  s.show(last_digit + 1, ".");
  s.show(last_digit - 11, ".");
  s.show(last_digit + 2, "0");
  s.pause();
  int rest = f.num % f.den;
  // Ends only when the remainder reaches 0, so the fraction must have a decimal that ends: 3/4
  // leaves 3, 2, 0, but 1/3 would leave 1 for ever.
  for (int place = 1; rest != 0; ++place) {
    const int part = rest * 10;
    const int digit = part / f.den;
    s.say("How many times does " + d + " go into " + w(part) + "?");
    s.ask(last_digit - 11 + place, w(digit));
    rest = part - digit * f.den;
    // The products of all places share this one row, so the last one goes before the next is
    // shown.
    s.wipe(49, kCellsPerRow);
    s.show(49, w(digit) + "X" + d + "=" + w(digit * f.den));
    if (rest == 0) {
      s.say(w(part) + " - " + w(digit * f.den) + " leaves 0,", "so the division ends");
    } else {
      s.say(w(part) + " - " + w(digit * f.den) + " leaves " + w(rest) + ",",
            "so we write another 0");
      s.show(last_digit + 2 + place, "0");
    }
    s.pause();
  }
  s.show(s.afterItems(), s.p.answer);
  s.close(s.p.items[0] + " is the same as " + s.p.answer);
}

void decimalToFractionScript(Script& s) {
  const Fraction f = s.p.first;
  const std::string decimal = s.p.items[0];
  // Counts the characters after the point, which the text has to contain: 0.75 has 2 places.
  const int places = static_cast<int>(decimal.size() - decimal.find('.') - 1);
  int power = 1;
  for (int i = 0; i < places; ++i) power *= 10;
  // The decimal without its point: 3/4 with power 100 gives 300 / 4 = 75. Multiplying first keeps
  // the integer division exact.
  const int digits = f.num * power / f.den;
  // The decimal over 1, then numerator and denominator ten times as big until the numerator
  // is whole.
  int cell = 13 + s.show(13, decimal + "/1");
  int over = 1;
  for (int k = 1; k <= places; ++k) {
    over *= 10;
    s.say("We can multiply the numerator",
          std::string("and denominator by 10 ") + (k > 1 ? "more" : ""));
    // Each form follows the one before on the same row, so the cell moves on by the sign and by
    // what the step took: 0.75/1 = 7.5/10 = 75/100.
    s.sign('=', cell++);
    cell += s.ask(cell, withPoint(digits, places - k) + "/" + w(over));
  }
  // The step is left out when reducing changes nothing: 75/100 goes on to 3/4, while 3/10 is
  // already the answer.
  if (fractionForm(digits, power) != plainFraction(digits, power)) {
    s.say("We now reduce to lowest terms");
    s.ask(s.afterItems(), s.p.answer);
  }
  s.close(decimal + " is the same as " + s.p.answer);
}

void decimalToPercentScript(Script& s) {
  // The numerator is used as the hundredths without scaling, so the problem must hold its fraction
  // over 100, 0.5 as 50/100 and not as 1/2.
  const int hundredths = s.p.first.num;
  const std::string decimal = s.p.items[0];
  s.say("Percent means part of 100", decimal + " is what over 100?");
  const int cell = 13 + s.show(13, decimal);
  s.sign('=', cell);
  s.ask(cell + 1, w(hundredths) + "/100", StepTakes::Numerator);
  s.say("We have taken " + w(hundredths) + " parts in 100", "Write it as a percent");
  s.ask(s.afterItems(), s.p.answer);
  s.close(decimal + " is the same as " + s.p.answer);
}

void percentToDecimalScript(Script& s) {
  const int percent = s.p.first.num;
  s.say("Percent means parts of 100", s.p.items[0] + " is what over 100?");
  // The cells are fixed here: the sign at 16 leaves 13 to 15 for what is drawn first.
  s.code("1 -13");
  s.sign('=', 16);
  s.ask(17, w(percent) + "/100", StepTakes::Numerator);
  s.say("We divide " + w(percent) + " by 100", "Write it as a decimal");
  // The numerator step has one expected number, but here the form of the decimal is left open and
  // its value decides.
  s.ask(s.afterItems(), s.p.answer, StepTakes::Value);
  s.close(s.p.items[0] + " is the same as " + s.p.answer);
}

void fractionToPercentScript(Script& s) {
  const Fraction f = s.p.first;
  // Kept as text because the hundredths need not be whole: 3/8 gives 300 / 8 = 37.5, asked as
  // 37.5/100.
  const std::string hundredths = decimalForm(100 * f.num, f.den);
  s.say("Percent means parts of 100", s.p.items[0] + " is what over 100?");
  s.codes({"1U-13", "c=-15"});
  s.ask(16, hundredths + "/100", StepTakes::Numerator);
  s.say("We have taken " + hundredths + " parts in 100", "Write it as a percent");
  // The same layout one row lower: cells 13, 15 and 16 become 25, 27 and 28.
  s.codes({"1U-25", "c=-27"});
  s.ask(28, s.p.answer);
  s.close(s.p.items[0] + " is the same as " + s.p.answer);
}

void percentToFractionScript(Script& s) {
  const int percent = s.p.first.num;
  s.say("Percent means parts in 100", "We have " + w(percent) + " parts in 100");
  s.code("1 -13");
  s.sign('=', 16);
  s.ask(17, w(percent) + "/100");
  // Asked only when the answer differs from the percent over 100: 75 goes on to 3/4, while 7/100
  // is finished.
  if (s.p.answer != plainFraction(percent, 100)) {
    s.say("Now we reduce to lowest terms");
    s.ask(s.afterItems(), s.p.answer);
  }
  s.close(s.p.items[0] + " is the same as " + s.p.answer);
}

}  // namespace calc::frlesson
