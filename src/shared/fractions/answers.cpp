#include "shared/fractions/answers.h"

#include <algorithm>

namespace calc {

int commonDivisor(int a, int b) {
  if (a <= 0 || b <= 0) return 1;
  for (int k = std::min(a, b); k > 1; --k) {
    if (a % k == 0 && b % k == 0) return k;
  }
  return 1;
}

int commonMultiple(int a, int b) {
  return a / commonDivisor(a, b) * b;
}

Fraction reduced(Fraction f) {
  if (f.den == 0) return f;
  if (f.num == 0) return {0, 1};
  const int g = commonDivisor(f.num, f.den);
  return {f.num / g, f.den / g};
}

Fraction plus(Fraction a, Fraction b) {
  return reduced({a.num * b.den + b.num * a.den, a.den * b.den});
}
Fraction minus(Fraction a, Fraction b) {
  return reduced({a.num * b.den - b.num * a.den, a.den * b.den});
}
Fraction times(Fraction a, Fraction b) {
  return reduced({a.num * b.num, a.den * b.den});
}
Fraction dividedBy(Fraction a, Fraction b) {
  return reduced({a.num * b.den, a.den * b.num});
}
bool sameValue(Fraction a, Fraction b) {
  return a.num * b.den == b.num * a.den;
}

std::string wholeText(int value) {
  return std::to_string(value);
}

std::string fractionForm(int n, int d) {
  if (d == 0) return "";
  if (n == 0) return "0";
  if (n % d == 0) return wholeText(n / d);
  const Fraction r = reduced({n, d});
  return wholeText(r.num) + "/" + wholeText(r.den);
}
std::string fractionForm(Fraction f) {
  return fractionForm(f.num, f.den);
}

std::string mixedForm(int n, int d) {
  if (d == 0) return "";
  if (n == 0) return "0";
  const int whole = n / d;
  const int rest = n % d;
  if (rest == 0) return wholeText(whole);
  const std::string fraction = fractionForm(rest, d);
  return whole > 0 ? wholeText(whole) + " " + fraction : fraction;
}
std::string mixedForm(Fraction f) {
  return mixedForm(f.num, f.den);
}

std::string plainFraction(int n, int d) {
  if (d == 0) return "";
  return wholeText(n) + "/" + wholeText(d);
}

std::string plainMixed(int n, int d) {
  if (d == 0) return "";
  const int whole = n / d;
  const int rest = n % d;
  if (rest == 0) return wholeText(whole);
  const std::string fraction = plainFraction(rest, d);
  return whole > 0 ? wholeText(whole) + " " + fraction : fraction;
}

std::string decimalForm(int n, int d) {
  if (d <= 0 || n < 0) return "";
  int rest = d;
  while (rest % 2 == 0) rest /= 2;
  while (rest % 5 == 0) rest /= 5;
  if (rest != 1) return "";
  // Enough places for any denominator of twos and fives the lessons use.
  long long scaled = n;
  int places = 0;
  while (scaled % d != 0) {
    scaled *= 10;
    ++places;
  }
  std::string digits = std::to_string(scaled / d);
  if (places == 0) return digits;
  if (static_cast<int>(digits.size()) <= places) {
    digits.insert(0, static_cast<std::size_t>(places + 1) - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<std::size_t>(places), ".");
  return digits;
}

std::string percentForm(int n, int d) {
  const std::string number = decimalForm(100 * n, d);
  return number.empty() ? "" : number + "%";
}

std::string normalisedAnswer(std::string_view typed) {
  std::string text(typed);
  if (const auto plus_at = text.find('+'); plus_at != std::string::npos) text[plus_at] = ' ';
  if (!text.empty() && text[0] == '.') text.insert(0, "0");
  return text;
}

}  // namespace calc
