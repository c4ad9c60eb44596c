/*
 * Packs a person into a record of fixed-width fields and unpacks it again. buildRecord turns the
 * rows typed on a screen into a record, checking the birthday on the way; fieldChars is the base
 * of the reading side, on which fieldText, shownBirthday and birthdayOf rest. As fields are found
 * by position alone, every change to a record has to keep its length.
 */
#include "family/person_record.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/files.h"
#include "platform/numtext.h"

namespace calc::family {

namespace {

// The replaced stretch and the padded text must have the same width, or all later fields would
// shift.
void putField(std::string& record, Field field, std::string_view text) {
  record.replace(field.start, field.width, padField(text, field.width));
}

// A whole number typed between the slashes; none when the part holds no digit.
std::optional<long> typedNumber(std::string_view part) {
  if (std::none_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return std::lround(numValue(part));
}

bool hasDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string blankRecord() {
  return std::string(kRecordLength, ' ');
}

std::string fieldChars(std::string_view record, Field field) {
  // A view's substr throws when it starts beyond the end, so a record too short to reach the field
  // gives blanks instead.
  if (field.start >= record.size()) return std::string(field.width, ' ');
  return padField(record.substr(field.start, field.width), field.width);
}

std::string fieldText(std::string_view record, Field field) {
  return textBeforeDoubleBlank(fieldChars(record, field));
}

std::string shownBirthday(std::string_view record) {
  // The ten characters are the year, month and day slots (3 + 3 + 4) taken as one number; zero
  // means no birthday is shown.
  const std::string slots = fieldChars(record, Field{kYear.start, 10});
  if (numValue(slots) == 0) return "";
  return fieldChars(record, kMonth) + "/" + fieldChars(record, kDay) + "/" +
         fieldChars(record, kYear);
}

Birthday birthdayOf(std::string_view record) {
  Birthday birthday;
  const std::string year = fieldChars(record, kYear);
  birthday.year_2digit = static_cast<int>(std::lround(numValue(year)));
  birthday.month = static_cast<int>(std::lround(numValue(fieldChars(record, kMonth))));
  birthday.day = static_cast<int>(std::lround(numValue(fieldChars(record, kDay))));
  // A blank year and the year 2000 both give the value 0, so only the digit test tells them apart.
  birthday.year_known = hasDigit(year) && birthday.year_2digit >= 0 && birthday.year_2digit <= 99;
  return birthday;
}

std::string buildRecord(const PersonRows& rows) {
  std::string record = blankRecord();
  putField(record, kName, rows.name);
  const std::string_view typed = rows.birthday;
  const auto first = typed.find('/');
  // With fewer than two slashes second is npos and the birthday slots stay blank. For 7/4/1986 the
  // slashes are at 1 and 3, and the parts are 7, 4 and 1986.
  const auto second = first == std::string_view::npos ? first : typed.find('/', first + 1);
  if (second != std::string_view::npos) {
    const auto month = typedNumber(typed.substr(0, first));
    const auto day = typedNumber(typed.substr(first + 1, second - first - 1));
    const auto year = typedNumber(typed.substr(second + 1));
    // A date that cannot be one is not kept: its numbers would not fit their slots.
    if (month && day && year && *month >= 1 && *month <= 12 && *day >= 1 && *day <= 31 &&
        *year >= 0) {
      // Only the last two digits are kept, so 1986 is stored as 86. The slots run year, month,
      // day, not in the typed order.
      putField(record, kYear, numText(static_cast<double>(*year % 100)));
      putField(record, kMonth, numText(static_cast<double>(*month)));
      putField(record, kDay, numText(static_cast<double>(*day)));
    }
  }
  putField(record, kHair, rows.hair.substr(0, std::min(rows.hair.size(), kHair.width)));
  putField(record, kEye, rows.eye.substr(0, std::min(rows.eye.size(), kEye.width)));
  putField(record, kRelation, rows.relation);
  putField(record, kCity, rows.city);
  return record;
}

std::string fitRecord(std::string_view text) {
  return padField(text, kRecordLength);
}

void cutChildName(std::string& record) {
  // Twelve blanks replace characters 8 to 19, so the record keeps its length. It must already
  // reach the end of the name field, as it does after fitRecord or buildRecord.
  record.replace(kChildNameLength, kName.width - kChildNameLength, kName.width - kChildNameLength,
                 ' ');
}

}  // namespace calc::family
