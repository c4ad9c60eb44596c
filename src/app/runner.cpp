#include "app/runner.h"

#include <iostream>
#include <optional>
#include <variant>
#include <vector>

#include "app/programs.h"
#include "platform/handover.h"
#include "shared/children_screen.h"
#include "shared/disk.h"

namespace calc {

int runPrograms(Machine& machine, const std::string& first) {
  CarryBlock block;
  FractionCarryBlock fraction_block;
  const ProgramInfo* program = findProgram(first);
  while (program != nullptr) {
    machine.useDisk(program->disk);
    prepareDisk(machine.disk(), program->disk);
    try {
      if (const auto* whole_number = std::get_if<ProgramEntry>(&program->entry)) {
        (*whole_number)(machine, block);
      } else {
        std::get<FractionProgramEntry>(program->entry)(machine, fraction_block);
      }
      return 0;  // a program that simply returns ends the run
    } catch (const HandOver& hand_over) {
      switch (hand_over.kind) {
        case HandOver::Kind::EndRun:
          return hand_over.exit_status;
        case HandOver::Kind::Chain:
          machine.trace("@chain " + hand_over.program);
          break;
        case HandOver::Kind::StartAfresh:
          machine.trace("@start " + hand_over.program);
          block = CarryBlock{};
          fraction_block = FractionCarryBlock{};
          break;
      }
      program = findProgram(hand_over.program);
      if (program == nullptr) {
        machine.trace("@missing " + hand_over.program);
        return 3;
      }
    }
  }
  return 2;
}

namespace {

// The child to start: named, chosen on the screen, or the only one (none in a new install,
// whose disks are the data root's own). nullopt when there is none to start (`status` says
// how the run ends).
struct Pick {
  std::optional<Child> child;
  bool on_screen = false;
  bool leave = false;
  int status = 0;
};

Pick pickChild(Machine& machine, const std::string& child_name, bool choose) {
  Pick pick;
  const std::filesystem::path& data_root = machine.dataRoot();
  const std::vector<Child> children = listChildren(data_root);
  if (!child_name.empty()) {
    if (const Child* named = findChild(children, child_name)) {
      pick.child = *named;
      return pick;
    }
    std::cerr << "calculia: no child named " << child_name;
    if (children.empty()) std::cerr << "; there are no children yet";
    for (std::size_t i = 0; i < children.size(); ++i) {
      std::cerr << (i == 0 ? "; the children are " : ", ") << children[i].name;
    }
    std::cerr << '\n';
    pick.leave = true;
    pick.status = 2;
  } else if (choose || children.size() > 1) {
    pick.child = childListScreen(machine, ChildListUse::Choose);
    pick.on_screen = true;
    pick.leave = !pick.child;
  } else if (children.size() == 1) {
    pick.child = children.front();
  } else {
    pick.child = Child{kNewChildName, data_root};
  }
  return pick;
}

// What standard error says of a lock file that keeps the disks closed, with how to mend it.
std::string lockFaultHelp(const FileLock& lock, const Child& child) {
  const std::string file = (child.folder / kInUseFile).string();
  if (lock.state() == FileLock::State::Planted) {
    return file + " is not a plain file (" + lock.error() + "): it is left alone, and " +
           child.name + "'s disks stay closed until it is taken away: rm '" + file + "'";
  }
  return file + " cannot be opened for writing by this account (" + lock.error() +
         "): another account made it read-only, so " + child.name +
         "'s disks stay closed here rather than open twice. Its owner (or root) mends it once " +
         "with: chmod a+rw '" + file + "' (see the README)";
}

bool keepsDisksClosed(const FileLock& lock) {
  return lock.state() == FileLock::State::ReadOnly || lock.state() == FileLock::State::Planted;
}

// Picks a child and locks their disks, asking again while they are busy; the exit status when
// the run ends before any program starts.
std::optional<int> openChildsDisks(Machine& machine, std::string child_name, bool choose,
                                   WhenBusy when_busy) {
  for (;;) {
    // A move of the disks that a program ended in the middle of is finished first.
    finishPairMove(machine.dataRoot());
    const Pick pick = pickChild(machine, child_name, choose);
    if (pick.leave) return pick.status;
    const Child& child = *pick.child;
    FileLock lock = lockChildDisks(child.folder);
    const auto retry = [&] {
      lock = lockChildDisks(child.folder);
      return lock.held();
    };
    if (keepsDisksClosed(lock)) {
      std::cerr << "calculia: " << lockFaultHelp(lock, child) << '\n';
      if (when_busy == WhenBusy::EndRun && !pick.on_screen) return 2;
      const BusyChoice choice = childLockFaultScreen(machine, lockFault(lock, kInUseFile), retry);
      if (choice == BusyChoice::Leave) return 0;
      if (choice == BusyChoice::ChooseAnother) {
        child_name.clear();
        choose = true;
        continue;
      }
    }
    if (lock.state() == FileLock::State::Busy) {
      if (when_busy == WhenBusy::EndRun && !pick.on_screen) {
        std::cerr << "calculia: " << playingElsewhere(child.name) << '\n';
        return 3;
      }
      const BusyChoice choice = childBusyScreen(machine, child.name, retry);
      if (choice == BusyChoice::Leave) return 0;
      if (choice == BusyChoice::ChooseAnother) {
        child_name.clear();
        choose = true;
        continue;
      }
    }
    if (lock.state() == FileLock::State::Failed) {
      // A share without a lock service: the child plays, but nothing keeps a second program off.
      std::cerr << "calculia: could not lock " << (child.folder / kInUseFile).string() << ": "
                << lock.error() << "; do not open " << child.name << "'s disks twice\n";
      // A window's player never sees standard error.
      machine.notice("THE DISKS COULD NOT BE LOCKED HERE");
    }
    // Another program may have moved the disks while this one waited for them.
    if (!childStillIn(machine.dataRoot(), child.folder)) continue;
    machine.useDiskRoot(child.folder);
    machine.holdDiskLock(std::move(lock));
    return std::nullopt;
  }
}

}  // namespace

int runForChild(Machine& machine, const std::string& child_name, bool choose,
                const std::string& first, WhenBusy when_busy) {
  // What saves cut short left in the data root and the printer folder.
  Folder(machine.dataRoot()).removeStaleTemporaries();
  machine.printer().removeLeftovers();
  try {
    if (const std::optional<int> status = openChildsDisks(machine, child_name, choose, when_busy)) {
      return *status;
    }
  } catch (const HandOver& hand_over) {
    return hand_over.kind == HandOver::Kind::EndRun ? hand_over.exit_status : 2;
  }
  const int status = runPrograms(machine, first);
  machine.holdDiskLock(FileLock{});  // the disks are free for the next run
  return status;
}

}  // namespace calc
