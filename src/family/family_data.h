#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "family/person_record.h"

namespace calc::family {

inline constexpr int kListLimit = 20;
inline constexpr int kHobbyLimit = 9;
inline constexpr std::size_t kAddressWidth = 20;
inline constexpr std::size_t kPhoneWidth = 15;
inline constexpr std::size_t kPetWidth = 20;
inline constexpr std::size_t kHobbyWidth = 20;

// Brothers, sisters, friends or relatives. Entries past the count are blank records, so a list
// screen can open any of the twenty.
struct PersonList {
  PersonList() { entries.fill(blankRecord()); }
  std::array<std::string, kListLimit> entries;
  int count = 0;
};

struct Pet {
  std::string animal;
  std::string name;
};

// Everything the parent tells about the family, as ORDER keeps it.
struct FamilyData {
  std::array<std::string, 4> address;  // mailing name, street, city and state, zip
  std::string child = blankRecord();
  std::string father = blankRecord();
  std::string mother = blankRecord();
  PersonList sisters;
  PersonList brothers;
  PersonList friends;
  PersonList relatives;
  std::string phone;
  std::array<Pet, kListLimit> pets;
  int pet_count = 0;
  std::string school;
  std::array<std::string, kHobbyLimit> hobbies;
  int hobby_count = 0;
};

// Keeps, in order, the list entries whose text (a pet's animal) is not empty and does not begin
// with a blank; entries opened and left empty go.
void compact(FamilyData& data);

}  // namespace calc::family
