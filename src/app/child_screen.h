#pragma once

#include <filesystem>
#include <optional>

#include "platform/machine.h"
#include "shared/children.h"

namespace calc {

// "WHO IS USING CALCULIA TODAY?": the children with a key each, + to add a child, - to remove
// one (asked twice), Esc to leave. The chosen child, or nullopt when the screen was left.
std::optional<Child> chooseChild(Machine& machine, const std::filesystem::path& data_root);

}  // namespace calc
