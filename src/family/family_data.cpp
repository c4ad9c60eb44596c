/*
 * Tidies the facts before they are written: in each list the entries worth keeping are moved to
 * the front, the count is lowered to match, and the slots behind are emptied.
 */
#include "family/family_data.h"

#include <utility>

namespace calc::family {

namespace {

// For a person record the first character is the first of the name, so a record with other facts
// but no name is dropped.
bool kept(const std::string& text) {
  return !text.empty() && text.front() != ' ';
}

// Moves the entries that `keep` accepts to the front, in order; returns how many there are.
template <typename Entries, typename Keep>
int compactEntries(Entries& entries, int count, Keep keep) {
  // Swapping keeps the accepted entries in order and pushes the rejected ones back: from A, blank,
  // B the third is swapped with the second, giving A, B, blank and a count of 2.
  int kept_count = 0;
  for (int i = 0; i < count; ++i) {
    auto& entry = entries[static_cast<std::size_t>(i)];
    if (!keep(entry)) continue;
    if (i != kept_count) std::swap(entries[static_cast<std::size_t>(kept_count)], entry);
    ++kept_count;
  }
  return kept_count;
}

}  // namespace

void compact(FamilyData& data) {
  for (PersonList* list : {&data.sisters, &data.brothers, &data.friends, &data.relatives}) {
    list->count = compactEntries(list->entries, list->count, kept);
    for (std::size_t i = static_cast<std::size_t>(list->count); i < list->entries.size(); ++i) {
      list->entries[i] = blankRecord();
    }
  }
  data.hobby_count = compactEntries(data.hobbies, data.hobby_count, kept);
  data.pet_count =
      compactEntries(data.pets, data.pet_count, [](const Pet& pet) { return kept(pet.animal); });
  for (std::size_t i = static_cast<std::size_t>(data.pet_count); i < data.pets.size(); ++i) {
    data.pets[i] = Pet{};
  }
  for (std::size_t i = static_cast<std::size_t>(data.hobby_count); i < data.hobbies.size(); ++i) {
    data.hobbies[i].clear();
  }
}

}  // namespace calc::family
