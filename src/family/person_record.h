#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace calc::family {

// A person as ORDER keeps one: 90 characters at fixed places, padded with blanks.
inline constexpr std::size_t kRecordLength = 90;
inline constexpr std::size_t kChildNameLength = 8;

struct Field {
  std::size_t start = 0;  // 0-based
  std::size_t width = 0;
};
inline constexpr Field kName{0, 20};
inline constexpr Field kYear{20, 3};  // last two digits, as number-to-text
inline constexpr Field kMonth{23, 3};
inline constexpr Field kDay{26, 4};
inline constexpr Field kHair{30, 10};
inline constexpr Field kEye{40, 10};
inline constexpr Field kRelation{50, 20};  // relatives only
inline constexpr Field kCity{70, 20};      // relatives only

std::string blankRecord();
// The characters of a field as stored.
std::string fieldChars(std::string_view record, Field field);
// A field's text up to its first two blanks in a row; empty for a blank field.
std::string fieldText(std::string_view record, Field field);

// The birthday as "month/day/year" with the blanks of the slots, or "" when none is stored.
std::string shownBirthday(std::string_view record);

struct Birthday {
  bool year_known = false;  // the year slot holds a number: " 0" is 2000, blanks are none
  int year_2digit = 0;
  int month = 0;
  int day = 0;

  bool hasMonth() const { return month >= 1 && month <= 12; }
  bool complete() const { return year_known && hasMonth() && day >= 1 && day <= 31; }
};
Birthday birthdayOf(std::string_view record);

// The record the person screen holds: the rows as harvested. A birthday is kept only when it
// is a month/day/year with two "/", a month 1-12 and a day 1-31.
struct PersonRows {
  std::string name;
  std::string birthday;
  std::string hair;
  std::string eye;
  std::string relation;
  std::string city;
};
std::string buildRecord(const PersonRows& rows);

// A record as loaded: exactly 90 characters, with the child's name cut to 8 when asked.
std::string fitRecord(std::string_view text);
void cutChildName(std::string& record);

}  // namespace calc::family
