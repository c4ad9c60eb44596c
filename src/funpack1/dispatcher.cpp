#include "funpack1/activities.h"
#include "funpack1/funpack1.h"
#include "shared/birth_dates.h"

namespace calc::funpack1 {

void run(Machine& machine, CarryBlock& block) {
  if (block.activityKey == "DEMOADD") {
    // "/" and the division sign are both division; any sign but "-", "X" or division adds.
    runPictureProblems(machine, block, operationOf(block.operation));
  }
  if (block.activityKey == "CALENDER") runCalendar(machine, block, currentYear());
  runFactsDrill(machine, block);
}

}  // namespace calc::funpack1
