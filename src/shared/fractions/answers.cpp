/*
 * Does exact fraction arithmetic, writes values as answer texts and reads typed answers back. The
 * arithmetic goes through reduced, and a denominator of 0 passes through it to the text functions,
 * which return an empty text for it. In the other direction canBeTyped and allowedNext check the
 * shape of a text against the expected one, normalisedAnswer and withoutExtraZeros tidy it, and
 * valueOfAnswer gives a fraction that sameValue can compare. The functions share no state.
 */
#include "shared/fractions/answers.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace calc {

int commonDivisor(int a, int b) {
  if (a <= 0 || b <= 0) return 1;
  for (int k = std::min(a, b); k > 1; --k) {
    if (a % k == 0 && b % k == 0) return k;
  }
  return 1;
}

int commonMultiple(int a, int b) {
  // Dividing before multiplying keeps the step in between small: 4 and 6 give 4 / 2 * 6 = 12.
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
  // Dividing by a zero fraction puts 0 in the denominator, which reduced leaves there.
  return reduced({a.num * b.den, a.den * b.num});
}
bool sameValue(Fraction a, Fraction b) {
  // A typed answer may hold numbers far beyond any problem's: cross-multiply in 64 bits.
  return std::int64_t{a.num} * b.den == std::int64_t{b.num} * a.den;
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
  // 14/6 has whole 2 and rest 2, and 2/6 is reduced to 1/3, giving "2 1/3".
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
  // A decimal ends when the denominator is made of twos and fives: 20 comes down to 1, but 12
  // stops at 3.
  int rest = d;
  while (rest % 2 == 0) rest /= 2;
  while (rest % 5 == 0) rest /= 5;
  if (rest != 1) return "";
  // Enough places for any denominator of twos and fives the lessons use.
  long long scaled = n;
  int places = 0;
  // Each turn adds one decimal place, and the test above makes sure the loop ends. For 3/4, 3
  // becomes 30 and then 300, which gives 75 with two places.
  while (scaled % d != 0) {
    scaled *= 10;
    ++places;
  }
  std::string digits = std::to_string(scaled / d);
  if (places == 0) return digits;
  if (static_cast<int>(digits.size()) <= places) {
    // The point needs a digit before it: 1/20 gives "5" with two places, padded to "005" and then
    // written "0.05".
    digits.insert(0, static_cast<std::size_t>(places + 1) - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<std::size_t>(places), ".");
  return digits;
}

std::string percentForm(int n, int d) {
  const std::string number = decimalForm(100 * n, d);
  return number.empty() ? "" : number + "%";
}

namespace {

bool isDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool has(std::string_view text, char c) {
  return text.find(c) != std::string_view::npos;
}

// Digits only, and few enough that no sum or product of the lessons' sizes overflows.
std::optional<long long> digitsValue(std::string_view text) {
  // Nine digits at most also let the value fit an int, which the callers cast it to.
  if (text.empty() || text.size() > 9) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<Fraction> decimalValue(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) {
    const auto whole = digitsValue(text);
    if (!whole) return std::nullopt;
    return Fraction{static_cast<int>(*whole), 1};
  }
  const std::string_view whole_part = text.substr(0, point);
  const std::string_view places = text.substr(point + 1);
  // Nothing before the point counts as 0, so ".5" is read; "5." is refused because digitsValue
  // wants at least one digit.
  const auto whole = whole_part.empty() ? std::optional<long long>(0) : digitsValue(whole_part);
  const auto part = digitsValue(places);
  // The limit on both parts together keeps the scaled value and the power of ten within an int.
  if (!whole || !part || whole_part.size() + places.size() > 9) return std::nullopt;
  long long den = 1;
  for (std::size_t i = 0; i < places.size(); ++i) den *= 10;
  return reduced({static_cast<int>(*whole * den + *part), static_cast<int>(den)});
}

}  // namespace

std::optional<Fraction> valueOfAnswer(std::string_view text) {
  if (!text.empty() && text.back() == '%') {
    const auto number = decimalValue(text.substr(0, text.size() - 1));
    if (!number) return std::nullopt;
    return reduced({number->num, number->den * 100});
  }
  const std::size_t bar = text.find('/');
  if (bar == std::string_view::npos) return decimalValue(text);
  const std::size_t blank = text.find(' ');
  long long whole = 0;
  std::size_t start = 0;
  if (blank != std::string_view::npos) {
    // A blank after the bar cannot end a whole part, so such a text is refused.
    const auto w = blank < bar ? digitsValue(text.substr(0, blank)) : std::nullopt;
    if (!w) return std::nullopt;
    whole = *w;
    start = blank + 1;
  }
  const auto num = digitsValue(text.substr(start, bar - start));
  const auto den = digitsValue(text.substr(bar + 1));
  // The sum is made in long long and checked before the casts to int: "2 1/3" gives 2 * 3 + 1 = 7
  // over 3.
  if (!num || !den || *den == 0 || whole * *den + *num > 999'999'999) return std::nullopt;
  return Fraction{static_cast<int>(whole * *den + *num), static_cast<int>(*den)};
}

bool allowedNext(std::string_view typed, char c, std::string_view expected) {
  const bool after_digit = !typed.empty() && isDigit(typed.back());
  // A percent sign closes the answer, so not even a digit may follow.
  if (has(typed, '%')) return false;
  if (isDigit(c)) return true;
  switch (c) {
    case ' ':
    case '+':
      // Digits alone before it mean one blank at most, and none after a bar or point.
      return has(expected, ' ') && !typed.empty() &&
             std::all_of(typed.begin(), typed.end(), isDigit);
    case '/':
      return has(expected, '/') && !has(typed, '/') && after_digit;
    case '.':
      // No digit is needed before the point, so an answer may start with it; normalisedAnswer adds
      // the zero.
      return has(expected, '.') && !has(typed, '.') && !has(typed, '/');
    case '%':
      return has(expected, '%') && after_digit;
    case '_':
      return has(expected, '_') && after_digit;
    default:
      return false;
  }
}

bool canBeTyped(std::string_view text, std::string_view expected, std::size_t width) {
  if (text.size() > width) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!allowedNext(text.substr(0, i), text[i], expected)) return false;
  }
  return true;
}

namespace {

// One number of an answer, digits with at most one point, without the zeros it does not need.
std::string trimmedNumber(std::string_view number, int& removed) {
  std::string text(number);
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return isDigit(c) || c == '.'; })) {
    // A piece with any other character, such as the repeat bar, is left untouched.
    return text;
  }
  const std::size_t point = text.find('.');
  if (point != std::string::npos && point + 1 < text.size() &&
      text.find('.', point + 1) == std::string::npos) {
    std::size_t end = text.size();
    while (end > point + 1 && text[end - 1] == '0') --end;
    removed += static_cast<int>(text.size() - end);
    // With no decimals left the point goes too: "3.0" becomes "3", and one zero is counted.
    text.resize(end == point + 1 ? point : end);
  }
  const std::size_t whole_end = std::min(text.find('.'), text.size());
  // The last digit before the point stays, so "000" becomes "0" and "007.50" becomes "7.5".
  std::size_t lead = 0;
  while (lead + 1 < whole_end && text[lead] == '0') ++lead;
  removed += static_cast<int>(lead);
  return text.substr(lead);
}

}  // namespace

std::string withoutExtraZeros(std::string_view text, int* removed) {
  int zeros = 0;
  std::string result;
  std::string number;
  const auto flush = [&] {
    result += trimmedNumber(number, zeros);
    number.clear();
  };
  for (const char c : text) {
    if (c == ' ' || c == '/' || c == '%') {
      flush();
      result += c;
    } else {
      number += c;
    }
  }
  // The last number has no separator after it, so it needs its own flush.
  flush();
  // A mixed number's whole part of nothing ("0 3/4") or fraction part of nothing ("3 0/2").
  if (result.starts_with("0 ")) {
    result.erase(0, 2);
    ++zeros;
  }
  const std::size_t blank = result.find(' ');
  const std::size_t bar = result.find('/');
  // The numbers are already trimmed, so a zero numerator is exactly "0" and "3 00/2" is caught as
  // well. A denominator of 0 leaves the text alone.
  if (blank != std::string::npos && bar != std::string::npos && bar > blank &&
      result.substr(blank + 1, bar - blank - 1) == "0" &&
      digitsValue(result.substr(bar + 1)).value_or(0) > 0) {
    result.resize(blank);
    ++zeros;
  }
  if (removed != nullptr) *removed = zeros;
  return result;
}

std::string normalisedAnswer(std::string_view typed) {
  std::string text(typed);
  if (const auto plus_at = text.find('+'); plus_at != std::string::npos) text[plus_at] = ' ';
  if (!text.empty() && text[0] == '.') text.insert(0, "0");
  return text;
}

}  // namespace calc
