#include "app/export_command.h"

#include <iostream>

#include "shared/children.h"
#include "shared/results_export.h"

namespace calc {

namespace {

int usageError(const std::string& why, const char* usage) {
  std::cerr << "calculia export: " << why << '\n' << usage;
  return 2;
}

}  // namespace

int exportCommand(const std::vector<std::string>& args,
                  const std::filesystem::path& default_data_root, const char* usage) {
  std::filesystem::path data_root = default_data_root;
  std::filesystem::path out = ".";
  std::string child_name;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg != "--data-dir" && arg != "--child" && arg != "--out") {
      return usageError("unknown option " + arg, usage);
    }
    if (i + 1 >= args.size()) return usageError(arg + " needs a value", usage);
    const std::string& value = args[++i];
    if (arg == "--data-dir") data_root = value;
    if (arg == "--child") child_name = value;
    if (arg == "--out") out = value;
  }
  std::vector<Child> children = listChildren(data_root);
  if (!child_name.empty()) {
    const Child* named = findChild(children, child_name);
    if (named == nullptr) {
      std::cerr << "calculia export: no child named " << child_name << '\n';
      return 2;
    }
    children = {*named};
  }
  if (children.empty()) {
    std::cerr << "calculia export: no child has played yet in " << data_root.string() << '\n';
    return 1;
  }
  int status = 0;
  for (const Child& child : children) {
    const ExportResult result = exportResults(child, out);
    for (const auto& file : result.written) std::cout << file.string() << '\n';
    for (const std::string& name : result.unreadable) {
      std::cerr << "calculia export: could not read " << (child.folder / name).string()
                << "; its rows are left out\n";
      status = 1;
    }
    if (!result.ok) {
      std::cerr << "calculia export: " << result.error << '\n';
      return 1;
    }
  }
  return status;
}

}  // namespace calc
