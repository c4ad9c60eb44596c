/*
 * Plays a server pupil's disks from a copy on this computer. The steps depend on their order: find
 * the pupil, lock the local copy, sign in, take the lease when online, download, and only then run
 * the programs with a hook that reports each save. A pupil busy here or elsewhere goes through
 * whenBusy, which either waits on screen or ends the run. Afterwards the hook is removed, the
 * remote side is finished and the lock given up, in that order.
 */
#include "app/remote_run.h"

#include <functional>
#include <iostream>

#include "platform/handover.h"
#include "platform/remote/remote_disks.h"
#include "shared/children.h"
#include "shared/children_screen.h"
#include "shared/disk_merge.h"

namespace calc {
namespace {

constexpr const char* kUnreachableText = "THE SCHOOL SERVER CANNOT BE REACHED: PLAYING ON HERE";

int cannotStart(const std::string& why) {
  std::cerr << "calculia: " << why << '\n';
  return 2;
}

// What happens when the pupil is busy elsewhere: nothing (free now), or how the run ends.
enum class Busy { Free, Leave, ChooseAnother, EndRun };

// try_again makes a fresh attempt and says whether it worked, so Free means the caller now has
// what it was waiting for. With EndRun no screen is shown and try_again is not called.
Busy whenBusy(Machine& machine, const std::string& name, WhenBusy when_busy,
              const std::function<bool()>& try_again) {
  if (when_busy == WhenBusy::EndRun) {
    std::cerr << "calculia: " << playingElsewhere(name) << '\n';
    return Busy::EndRun;
  }
  switch (childBusyScreen(machine, name, try_again)) {
    case BusyChoice::Free:
      return Busy::Free;
    case BusyChoice::ChooseAnother:
      return Busy::ChooseAnother;
    case BusyChoice::Leave:
      break;
  }
  return Busy::Leave;
}

}  // namespace

int runForServerPupil(Machine& machine, const ServerPupil& pupil, const std::string& first,
                      WhenBusy when_busy) {
  RemoteDisks remote(pupil.url, machine.dataRoot(), pupil.class_name, pupil.pupil, pupil.code,
                     mergeDiskFile);
  // Put together here because both find and signIn can end with it.
  const std::string unreachable = "the school server at " + pupil.url.origin + pupil.url.prefix +
                                  " cannot be reached, and this computer has no copy of " +
                                  pupil.pupil + "'s disks";
  switch (remote.find()) {
    case RemoteDisks::Opened::Refused:
      return cannotStart(remote.why());
    case RemoteDisks::Opened::Unreachable:
      return cannotStart(unreachable);
    // Offline goes on like Online: play can start without the server.
    case RemoteDisks::Opened::Online:
    case RemoteDisks::Opened::Offline:
      break;
  }
  const std::string name = remote.pupilName().empty() ? pupil.pupil : remote.pupilName();
  // One program at a time on this computer's copy, as on a child's own disks.
  std::error_code ec;
  // The folder must be there before its disks can be locked.
  std::filesystem::create_directories(remote.folder(), ec);
  FileLock lock = lockChildDisks(remote.folder());
  Busy busy = Busy::Free;
  try {
    if (lock.state() == FileLock::State::Busy) {
      busy = whenBusy(machine, name, when_busy, [&] {
        // Assigns to the outer lock, so when the busy screen ends with Free the lock is already
        // held.
        lock = lockChildDisks(remote.folder());
        return lock.held();
      });
    }
    if (busy == Busy::Free) {
      switch (remote.signIn()) {
        case RemoteDisks::Opened::Refused:
          return cannotStart(remote.why());
        case RemoteDisks::Opened::Unreachable:
          return cannotStart(unreachable);
        case RemoteDisks::Opened::Online:
          // Asked for only when online, and only after the local lock, so two programs on this
          // computer settle it between themselves first.
          if (remote.takeLease() == RemoteDisks::Leased::HeldElsewhere) {
            busy = whenBusy(machine, name, when_busy, [&] {
              return remote.takeLease() != RemoteDisks::Leased::HeldElsewhere;
            });
          }
          break;
        case RemoteDisks::Opened::Offline:
          break;
      }
    }
  } catch (const HandOver& hand_over) {
    // The busy screen can end the run by throwing. An EndRun carries its own exit status; other
    // kinds have no program to go to yet and give 2.
    return hand_over.kind == HandOver::Kind::EndRun ? hand_over.exit_status : 2;
  }
  switch (busy) {
    case Busy::Free:
      break;
    case Busy::EndRun:
      return 3;
    case Busy::Leave:
      return 0;
    case Busy::ChooseAnother:
      // Given up before the choosing screen, or this pupil's copy would stay locked while another
      // child plays.
      lock.release();
      return runForChild(machine, "", true, first, when_busy);
  }
  remote.download();
  // Comes after the download, so the programs start from the files it brought.
  machine.useDiskRoot(remote.folder());
  machine.holdDiskLock(std::move(lock));
  // The hook refers to the local remote, so it must be taken off before this function returns.
  machine.setSaveHook(
      [&remote](const std::string& disk, const std::string& file) { remote.saved(disk, file); });
  remote.startRenewals([&machine, &name](RemoteDisks::News news) {
    machine.notice(news == RemoteDisks::News::Unreachable ? kUnreachableText
                                                          : playingElsewhere(name));
  });
  const int status = runPrograms(machine, first);
  machine.setSaveHook({});
  remote.finish();
  // An empty lock takes the pupil's place only after finish(), which keeps the copy locked until
  // the remote side is done with it.
  machine.holdDiskLock(FileLock{});
  return status;
}

}  // namespace calc
