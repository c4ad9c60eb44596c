#pragma once

#include "family/family_data.h"
#include "platform/files.h"

namespace calc::family {

// ORDER, a text file of lines: the four address lines, the child's, father's and mother's
// records, then sisters, brothers, friends and relatives (each a count and its records), the
// phone, the pets (a count, then animal and name), the school and the hobbies (a count and
// its lines).
//
// Every line reads back whole, exactly as written: a comma typed into a record, or the blanks
// a record without a name begins with, never cut or shift it. A missing, short or damaged file
// gives what it holds up to the damage; the rest stays empty.
FamilyData readOrder(const Folder& disk);
bool writeOrder(Folder& disk, const FamilyData& data);

}  // namespace calc::family
