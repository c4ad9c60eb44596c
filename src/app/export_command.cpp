/*
 * Reads the export options, picks the children and writes their results, then the class summary
 * when no child was named. Options are all read before the data folder is looked at, so a usage
 * error writes nothing. Paths written go to standard output and complaints to standard error,
 * which lets a caller collect the file names alone. A file that cannot be read only marks the exit
 * status, while a failed write ends the command.
 */
#include "app/export_command.h"

#include <iostream>

#include "platform/date.h"
#include "shared/children.h"
#include "shared/progress_export.h"
#include "shared/results_export.h"

namespace calc {

namespace {

int usageError(const std::string& why, std::string_view usage) {
  std::cerr << "calculia export: " << why << '\n' << usage;
  return 2;
}

}  // namespace

int exportCommand(const std::vector<std::string>& args,
                  const std::filesystem::path& default_data_root, std::string_view usage) {
  std::filesystem::path data_root = default_data_root;
  std::filesystem::path out = ".";
  std::string child_name;
  Date today = localDate();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg != "--data-dir" && arg != "--child" && arg != "--out" && arg != "--date") {
      return usageError("unknown option " + arg, usage);
    }
    // Checked before stepping on to the value. The next argument is taken whatever it looks like:
    // --child --out asks for a child called --out.
    if (i + 1 >= args.size()) return usageError(arg + " needs a value", usage);
    const std::string& value = args[++i];
    if (arg == "--data-dir") data_root = value;
    if (arg == "--child") child_name = value;
    if (arg == "--out") out = value;
    if (arg == "--date") {
      const std::optional<Date> date = parseDate(value);
      if (!date) return usageError("--date wants a day as YYYY-MM-DD, not " + value, usage);
      today = *date;
    }
  }
  std::vector<Child> children = listChildren(data_root);
  if (!child_name.empty()) {
    const Child* named = findChild(children, child_name);
    if (named == nullptr) {
      std::cerr << "calculia export: no child named " << child_name << '\n';
      return 2;
    }
    // The braces copy the child before the vector is replaced, so this holds even though named may
    // point into that vector.
    children = {*named};
  }
  if (children.empty()) {
    std::cerr << "calculia export: no child has played yet in " << data_root.string() << '\n';
    return 1;
  }
  // Becomes 1 at the first unreadable file and stays so, while the remaining children are still
  // exported.
  int status = 0;
  for (const Child& child : children) {
    const ExportResult result = exportResults(child, out);
    for (const auto& file : result.written) std::cout << file.string() << '\n';
    for (const std::string& name : result.unreadable) {
      std::cerr << "calculia export: could not read " << (child.folder / name).string()
                << "; its rows are left out\n";
      status = 1;
    }
    // Checked after the lists are printed, so files written before the failure are still named.
    if (!result.ok) {
      std::cerr << "calculia export: " << result.error << '\n';
      return 1;
    }
  }
  // The whole class at a glance, when the whole class is exported.
  if (child_name.empty()) {
    // children still holds the whole list here, as only --child cuts it down.
    const ExportResult summary = exportClassSummary(children, out, today);
    for (const auto& file : summary.written) std::cout << file.string() << '\n';
    for (const std::string& path : summary.unreadable) {
      std::cerr << "calculia export: could not read " << path
                << "; class.csv leaves its counts out\n";
      status = 1;
    }
    if (!summary.ok) {
      std::cerr << "calculia export: " << summary.error << '\n';
      return 1;
    }
  }
  return status;
}

}  // namespace calc
