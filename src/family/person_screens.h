#pragma once

#include <string>

#include "family/family_data.h"
#include "platform/machine.h"

namespace calc::family {

enum class PersonKind { Child, Father, Mother, Brother, Sister, Friend, Relative };

// The child's, father's or mother's screen. The child's name is kept to 8 letters.
void editPerson(Machine& machine, std::string& record, PersonKind kind);
// A list screen, from its first entry; PgUp and PgDn move between the twenty entries.
void editList(Machine& machine, PersonList& list, PersonKind kind);

}  // namespace calc::family
