#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/machine.h"
#include "shared/children.h"

namespace calc {

enum class ChildListUse {
  // "WHO IS USING CALCULIA TODAY?" before any disk is open: a child's key picks the child.
  Choose,
  // From the parent options, on the disks of the child at the machine: R renames a child's
  // folder; the child at the machine is never taken away (their disks follow a move).
  Manage,
};

// The children with a key each, in the order they were added: + adds a child, - removes one
// (asked twice), Esc leaves. The child picked (Choose), else nullopt.
std::optional<Child> childListScreen(Machine& machine, ChildListUse use);

enum class BusyChoice { Free, ChooseAnother, Leave };

// "ANN IS PLAYING ON ANOTHER COMPUTER OR WINDOW", until the disks are free: R or Return tries
// again at once, and every few seconds `try_again` is asked by itself, so the disks open as
// soon as the other program lets them go (Free); C chooses another child, Esc leaves.
BusyChoice childBusyScreen(Machine& machine, std::string_view name,
                           const std::function<bool()>& try_again);
// The same keys for disks whose lock file is not as it must be (`fault`, as lockFault tells
// it): the disks stay closed until it is mended.
BusyChoice childLockFaultScreen(Machine& machine, std::string_view fault,
                                const std::function<bool()>& try_again);

}  // namespace calc
