#pragma once

#include <string>

#include "app/runner.h"
#include "platform/machine.h"
#include "platform/remote/server_url.h"

namespace calc {

// A pupil of a school server, as the command line names them.
struct ServerPupil {
  ServerUrl url;
  std::string class_name;  // its name or its class code
  std::string pupil;
  std::string code;  // the pupil's sign-in code
};

// Runs programs from `first` on the pupil's disks from the school server: signed in, leased to
// this computer, played on the copy in the data root and sent back as each file is saved. A
// pupil playing elsewhere is told as a busy child is (`when_busy`); with no server to reach,
// play goes on from the copy of an earlier run, when there is one.
int runForServerPupil(Machine& machine, const ServerPupil& pupil, const std::string& first,
                      WhenBusy when_busy);

}  // namespace calc
