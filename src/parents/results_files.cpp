/*
 * Exports the results as CSV files and tells the parent where they are, which files could not be
 * read, or why nothing was written. It then waits for a key.
 */
#include <filesystem>
#include <string>

#include "parents/options.h"
#include "parents/screen_routines.h"
#include "shared/results_export.h"

namespace calc::parents {

void resultsFiles(Machine& machine, CarryBlock& block) {
  machine.cls();
  const ExportResult result = exportIntoPrinterFolder(machine);
  if (result.ok && !result.written.empty()) {
    // All is named from the first written file's folder, so the list must not be empty here.
    const std::filesystem::path folder = result.written.front().parent_path();
    centredLine(machine, 8, "THE RESULTS ARE WRITTEN AS CSV FILES");
    centredLine(machine, 10, "IN THE FOLDER");
    // Named as the parent finds it in the data folder.
    const std::string shown = "printer/" + folder.filename().string() + "/";
    centredLine(machine, 12, shown.substr(0, 39));
    if (!result.unreadable.empty()) {
      // Never a new disk's values in their place: those rows are left out.
      setColour(machine, block, 14);
      centredLine(machine, 14, "BUT THESE FILES COULD NOT BE READ,");
      centredLine(machine, 15, "SO THEIR RESULTS ARE LEFT OUT:");
      int row = 16;
      for (const std::string& name : result.unreadable) {
        // The screen has room for four names, rows 16 to 19; every name still goes out as a
        // notice.
        if (row <= 19) centredLine(machine, row++, name.substr(0, 39));
        machine.notice("COULD NOT READ " + name);
      }
      setColour(machine, block, 15);
    }
  } else {
    setColour(machine, block, 14);
    centredLine(machine, 8, "THE RESULTS COULD NOT BE WRITTEN.");
    centredLine(machine, 10, result.error.substr(0, 39));
    setColour(machine, block, 15);
  }
  // Printed last, because a name on row 19 also blanks row 20.
  centredLine(machine, 20, "TOUCH ANY KEY TO CONTINUE");
  waitAnyKey(machine);
}

}  // namespace calc::parents
