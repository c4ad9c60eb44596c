#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace calc::server {

// The teacher's printouts as PDF bytes (A4), drawn with cairo in a font found by name as the
// printouts are; nothing when cairo fails.

struct CardPupil {
  std::string name;  // UTF-8
  std::string code;  // the sign-in code's digits
};

// Sign-in cards of cut-out size (85 x 54 mm, ten to a sheet, cut lines between): each
// pupil's name, the class and its code, and the sign-in code as digits and as pictures (under
// each digit that many dots, five to a row, a ring for 0, as the pupils' sign-in page shows).
std::optional<std::string> signInCardsPdf(const std::string& class_name,
                                          const std::string& class_code,
                                          const std::vector<CardPupil>& pupils);

// The class report for a parents' evening: the class table (as classTable gives it) with its
// rules, then a pupil a block with the mastery picture of each operation (pupilPage's).
std::optional<std::string> classReportPdf(const std::string& class_name,
                                          const nlohmann::json& table,
                                          const std::vector<nlohmann::json>& pages);

// A certificate for one pupil: what they did ("has mastered the addition facts"), the class,
// the date and the teacher.
std::optional<std::string> certificatePdf(const std::string& pupil, const std::string& class_name,
                                          const std::string& achievement, const std::string& date,
                                          const std::string& teacher);

}  // namespace calc::server
