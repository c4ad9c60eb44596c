// Beyond the numbered options: the child's progress over the last twelve weeks from the
// history of both disks. It only reads.
#include <optional>
#include <string>

#include "parents/options.h"
#include "parents/progress_chart.h"
#include "parents/screen_routines.h"
#include "platform/keys.h"

namespace calc::parents {

void progressCharts(Machine& machine, CarryBlock& block) {
  Operation op = isOperationText(block.operation) ? operationOf(block.operation) : Operation::Add;
  bool fraction_disk = false;
  machine.graphicsScreen();
  machine.graphicsColor(0, 1);
  for (;;) {
    const ProgressView view =
        progressView(machine, fraction_disk ? std::nullopt : std::optional<Operation>(op));
    drawProgress(machine, view);
    for (;;) {
      const std::string key = readKey(machine);
      if (key == keys::kEsc) return;
      if (keyIn(key, "Dd")) {
        fraction_disk = !fraction_disk;
        break;
      }
      if (keyIn(key, "Pp")) {
        printProgressReport(machine, block);
        break;
      }
      if (const std::string sign = signOfKey(key); !sign.empty()) {
        op = operationOf(sign);
        fraction_disk = false;
        break;
      }
    }
  }
}

}  // namespace calc::parents
