#include "wakeup2/wakeup2.h"

#include "shared/fractions/files.h"
#include "shared/fractions/tables.h"
#include "shared/fractions/letter_images.h"

namespace calc::wakeup2 {

void run(Machine& machine, FractionCarryBlock& block) {
  block.trueValue = -1;
  block.falseValue = 0;
  const std::string name_record = readNameRecord(machine.disk());
  block.soundFlag = static_cast<std::int16_t>(soundFlagOf(readSoundRecord(machine.disk())));
  block.studentName = studentNameOf(name_record);
  machine.softKeysOff();
  for (int key = 1; key <= 10; ++key) machine.clearSoftKey(key);
  machine.play("MF");
  readLetterIndex(machine.disk(), block.alphabetIndex);
  readLetterPicture(machine.disk(), block.alphabetPicture);
  fillFractionGlyphTable(block);
  fillLessonTables(block);
  resetReportTree(block);
  fillReportMaps(block);
  machine.chainTo("FRACHUB");
}

}  // namespace calc::wakeup2
