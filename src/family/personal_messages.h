#pragma once

#include <string>
#include <vector>

#include "family/family_data.h"
#include "shared/family_files.h"

namespace calc::family {

// What the family facts become: the lines of the progress screen, the friend list, the
// birthdays and the personal messages (lines joined by code 13, none over 13 characters).
struct FamilyProducts {
  std::string child_name;
  std::vector<std::string> progress;
  std::vector<std::string> friend_list;
  std::vector<BirthdayRecord> birthdays;
  std::vector<std::string> messages;
};

// current_year decides the century of a two-digit birth year.
FamilyProducts makeProducts(const FamilyData& data, int current_year);

}  // namespace calc::family
