/*
 * Builds the family's products, shows them as progress on the screen and writes three files from
 * them. The function never returns: it ends by starting WAKEUP1 or, after a failed write, by going
 * back to PARENTS.
 */
#include "family/recording.h"

#include "family/personal_messages.h"
#include "family/screen_editor.h"
#include "shared/family_files.h"
#include "shared/message_files.h"

namespace calc::family {

void recordForCalculia(Machine& machine, const FamilyData& data, int current_year) {
  machine.color(15, 0);
  machine.cls();
  machine.printLine("PLEASE WAIT A FEW MINUTES");
  machine.printLine("WHILE THE INFORMATION IS");
  machine.printLine("RECORDED");
  const FamilyProducts products = makeProducts(data, current_year);
  machine.cls();
  for (const std::string& label : products.progress) machine.printLine(label);
  for (std::size_t i = 0; i < products.messages.size(); ++i) machine.print(".");
  Folder& disk = machine.disk();
  // All three writes are tried before any result is tested, so one failure does not keep the
  // others from being written.
  const bool birthdays = writeBirthdays(disk, products.birthdays);
  const bool friends = writeFriendList(disk, products.friend_list);
  const bool messages = writeMess(disk, products.child_name, products.messages);
  if (birthdays && friends && messages) machine.startAfresh("wakeup1");
  machine.cls();
  centre(machine, 10, "THE MESSAGES COULD NOT BE RECORDED.");
  centre(machine, 12, "PRESS ANY KEY TO GO ON");
  freshKey(machine);
  machine.chainTo("PARENTS");
}

}  // namespace calc::family
