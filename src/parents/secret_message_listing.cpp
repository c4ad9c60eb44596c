#include "parents/options.h"
#include "parents/printing.h"
#include "parents/screen_routines.h"

namespace calc::parents {

// FUNPACK2 prints the messages in code and chains back here.
void listSecretMessages(Machine& machine, CarryBlock& block) {
  machine.cls();
  machine.printAt(10, 6, "WHICH OPERATION?  (+,-,X,/)");
  block.operation = operationKey(machine);
  machine.printLine();
  printerCheck(machine, {"CHECK THE PRINTER.", {"WHEN CORRECTED TOUCH ANY KEY.", " "}});
  block.parentRequest = 1;
  block.activityKey = "CRYPTO";
  machine.chainTo("FUNPACK2");
}

}  // namespace calc::parents
