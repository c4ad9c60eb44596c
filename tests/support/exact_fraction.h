#pragma once

// Exact fractions for the tests, kept apart from the lessons' own arithmetic: std::gcd and
// whole numbers only, so an expected answer never comes from the code it checks.

#include <numeric>
#include <string>

namespace calc::test {

struct Exact {
  long long num = 0;
  long long den = 1;
};

inline Exact lowest(Exact f) {
  const long long g = std::gcd(f.num, f.den);
  return g == 0 ? f : Exact{f.num / g, f.den / g};
}
inline Exact add(Exact a, Exact b) {
  return lowest({a.num * b.den + b.num * a.den, a.den * b.den});
}
inline Exact sub(Exact a, Exact b) {
  return lowest({a.num * b.den - b.num * a.den, a.den * b.den});
}
inline Exact mul(Exact a, Exact b) {
  return lowest({a.num * b.num, a.den * b.den});
}
inline Exact div(Exact a, Exact b) {
  return lowest({a.num * b.den, a.den * b.num});
}

inline std::string fractionText(Exact f) {
  f = lowest(f);
  if (f.den == 1) return std::to_string(f.num);
  return std::to_string(f.num) + "/" + std::to_string(f.den);
}
inline std::string mixedText(Exact f) {
  f = lowest(f);
  const long long whole = f.num / f.den;
  const Exact rest{f.num % f.den, f.den};
  if (rest.num == 0) return std::to_string(whole);
  return (whole > 0 ? std::to_string(whole) + " " : "") + fractionText(rest);
}
// Long division until it ends; the lessons only give fractions that end.
inline std::string decimalText(Exact f) {
  f = lowest(f);
  std::string text = std::to_string(f.num / f.den);
  long long rest = f.num % f.den;
  if (rest == 0) return text;
  text += ".";
  for (int places = 0; rest != 0 && places < 12; ++places) {
    rest *= 10;
    text += static_cast<char>('0' + rest / f.den);
    rest %= f.den;
  }
  return text;
}
inline std::string percentText(Exact f) {
  return decimalText(mul(f, {100, 1})) + "%";
}

// "3/4", "2 1/3", "5", "0.75" or "35%" back to a fraction.
inline Exact parseExact(const std::string& text) {
  // Nothing a number: an equation's side.
  if (text.empty() || text.find_first_not_of("0123456789 /.%") != std::string::npos) return {0, 0};
  if (text.back() == '%') return mul(parseExact(text.substr(0, text.size() - 1)), {1, 100});
  if (const auto blank = text.find(' '); blank != std::string::npos) {
    return add(parseExact(text.substr(0, blank)), parseExact(text.substr(blank + 1)));
  }
  if (const auto bar = text.find('/'); bar != std::string::npos) {
    return lowest({std::stoll(text.substr(0, bar)), std::stoll(text.substr(bar + 1))});
  }
  if (const auto point = text.find('.'); point != std::string::npos) {
    const std::string digits = text.substr(0, point) + text.substr(point + 1);
    long long den = 1;
    for (std::size_t i = point + 1; i < text.size(); ++i) den *= 10;
    return lowest({std::stoll(digits.empty() ? "0" : digits), den});
  }
  return {std::stoll(text), 1};
}

}  // namespace calc::test
