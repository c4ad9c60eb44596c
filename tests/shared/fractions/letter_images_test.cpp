/*
 * Checks the small letter pictures as drawn, as stored in a picture file with a text index, and as
 * installed on a disk. The drawn image is the reference: the file test follows each index entry to
 * its bytes, decodes them and compares the pixels with a fresh drawing.
 */
#include "shared/fractions/letter_images.h"

#include <gtest/gtest.h>

#include "platform/picture.h"
#include "support/golden.h"
#include "support/quiet_machine.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

// Each image put side by side, one row of letters and one of digits and signs, 12 pixels apart.
TEST(LetterImages, RowsOfLetterImages) {
  test::QuietMachine quiet;
  Machine& machine = quiet.machine();
  machine.graphicsScreen();
  machine.graphicsColor(1, 1);
  machine.cls();
  for (std::size_t i = 0; i < kLetterImageChars.size(); ++i) {
    const int row = i < 26 ? 0 : 1;
    const int col = static_cast<int>(i < 26 ? i : i - 26);
    // The 27th image (i = 26) starts the second row at x = 4, y = 28.
    machine.putImage(4 + 12 * col, 8 + 20 * row, drawLetterImage(kLetterImageChars[i]),
                     PutAction::Overwrite);
  }
  EXPECT_TRUE(test::matchesGolden(machine.frame(), "letter_images"));
}

TEST(LetterImages, EveryImageHasInkInsideItsBoxAndNoTwoAreAlike) {
  for (std::size_t i = 0; i < kLetterImageChars.size(); ++i) {
    const Image image = drawLetterImage(kLetterImageChars[i]);
    ASSERT_EQ(image.width, kLetterWidth);
    ASSERT_EQ(image.height, kLetterHeight);
    EXPECT_NE(std::count(image.pixels.begin(), image.pixels.end(), 3), 0) << kLetterImageChars[i];
    // Comparing with the earlier images only is enough to cover each pair once.
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_NE(image.pixels, drawLetterImage(kLetterImageChars[j]).pixels)
          << kLetterImageChars[i] << " and " << kLetterImageChars[j];
    }
  }
  // A character without an image gives an empty one and number 0, so real numbers start at 1.
  EXPECT_EQ(drawLetterImage('a').width, 0);
  EXPECT_EQ(letterImageNumber('A'), 1);
  EXPECT_EQ(letterImageNumber('a'), 0);
}

TEST(LetterImages, FilesFitTheAreaAndTheIndexPointsAtEachImage) {
  const std::string bytes = pictureBody(letterPicture());
  EXPECT_LE(bytes.size(), 2U * kAlphabetWords);
  // The index lists character code and byte offset in turn, in the order of kLetterImageChars.
  // Offsets are even because the area is counted in two-byte words.
  TextReader index(letterIndex());
  for (const char c : kLetterImageChars) {
    EXPECT_EQ(index.number(), static_cast<unsigned char>(c));
    const auto offset = static_cast<std::size_t>(index.number());
    EXPECT_EQ(offset % 2, 0U);
    EXPECT_EQ(imageFromArrayBytes(bytes.substr(offset)).pixels, drawLetterImage(c).pixels) << c;
  }
  EXPECT_TRUE(index.eof());
}

TEST(LetterImages, MissingFilesAreMadeAndPresentOnesKept) {
  test::TempDir dir;
  Folder disk(dir.path());
  // A one-line index differs from the generated one, so an overwrite would show.
  disk.write(kLetterIndexFile, "65 0\r\n");
  MissingFiles missing(disk);
  ensureLetterImages(missing);
  EXPECT_TRUE(disk.writeAll(missing.files()));
  EXPECT_EQ(*disk.read(kLetterIndexFile), "65 0\r\n");
  EXPECT_EQ(*disk.read(kLetterPictureFile), letterPicture());
}

}  // namespace
}  // namespace calc
