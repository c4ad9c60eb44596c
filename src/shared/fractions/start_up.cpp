#include "shared/fractions/start_up.h"

#include "shared/fractions/files.h"
#include "shared/fractions/letter_images.h"
#include "shared/fractions/tables.h"

namespace calc {

void readStudentFiles(Folder& disk, FractionCarryBlock& block) {
  const std::string name_record = readNameRecord(disk);
  block.soundFlag = static_cast<std::int16_t>(soundFlagOf(readSoundRecord(disk)));
  block.studentName = studentNameOf(name_record);
}

void fillStartTables(const Folder& disk, FractionCarryBlock& block) {
  readLetterIndex(disk, block.alphabetIndex);
  readLetterPicture(disk, block.alphabetPicture);
  fillFractionGlyphTable(block);
  fillLessonTables(block);
  resetReportTree(block);
  fillReportMaps(block);
}

void fillBlockIfStartedAlone(Folder& disk, FractionCarryBlock& block) {
  // Every program of the disk sets true to -1 at its start, so a block that went through one
  // holds it.
  if (block.trueValue == -1) return;
  readStudentFiles(disk, block);
  fillStartTables(disk, block);
}

}  // namespace calc
