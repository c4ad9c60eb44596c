#pragma once

#include "frachub/menu_session.h"

namespace calc::frachub {

// The main menu and every menu below it; returns when the student chooses to stop.
void mainMenu(MenuSession& session);

// "Go to Disk I": the whole-number disk when it is in the drive; otherwise the student is asked
// to change disks. Returns on Esc.
void goToDiskOne(Machine& machine);

}  // namespace calc::frachub
