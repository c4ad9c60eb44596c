#include "shared/disk_merge.h"

#include <set>
#include <vector>

#include "platform/letter_case.h"
#include "shared/history_file.h"

namespace calc {
namespace {

std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) out.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

// Every line of both sides once: the server's in its order, then the device's new ones.
std::string mergeLines(std::string_view server, std::string_view device) {
  std::string out;
  std::set<std::string_view> seen;
  for (const std::string_view text : {server, device}) {
    for (const std::string_view line : lines(text)) {
      if (!seen.insert(line).second) continue;
      out.append(line);
      out.append("\r\n");
    }
  }
  return out;
}

}  // namespace

std::string mergeDiskFile(std::string_view /*disk*/, std::string_view name,
                          std::string_view /*base*/, std::string_view server,
                          std::string_view device) {
  if (sameIgnoringCase(name, kHistoryFileName)) return mergeLines(server, device);
  return std::string(device);
}

}  // namespace calc
