/*
 * Checks two-bit colour graphics on a quiet machine: figures, area fill, stored images, and the
 * byte forms in which a page or an image is kept. Most tests draw through the machine and read the
 * page back by single points, by a count of one colour over the page, or as a whole frame compared
 * with a golden picture or an earlier frame. The memory and file tests turn the page into bytes
 * and, for pictures, load them back through the machine's disk. Cases share one page within a
 * test, so a cls comes before a count that older pixels would spoil.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/machine.h"
#include "platform/picture.h"
#include "support/golden.h"
#include "support/quiet_machine.h"

namespace calc {
namespace {

// GoogleTest builds a new fixture for each test, so no pixels, pen position or disk files carry
// over between them.
class GraphicsTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so quiet_ is ready although it is declared last.
  GraphicsTest() { machine().graphicsScreen(); }
  Machine& machine() { return quiet_.machine(); }

  int count(int colour) {
    int n = 0;
    for (int y = 0; y < Screen::kGfxHeight; ++y) {
      for (int x = 0; x < Screen::kGfxWidth; ++x) n += machine().point(x, y) == colour ? 1 : 0;
    }
    return n;
  }

  test::QuietMachine quiet_;
};

TEST_F(GraphicsTest, FiguresHaveExactPixelsAndMoveThePen) {
  machine().pset(5, 6, 2);
  EXPECT_EQ(machine().point(5, 6), 2);
  EXPECT_EQ(machine().pen().x, 5);
  EXPECT_EQ(machine().pen().y, 6);
  machine().draw("R2");  // from the point just set
  // The draw string names no colour and its line comes out in 3, not in the 2 given to pset.
  EXPECT_EQ(machine().point(7, 6), 3);

  machine().cls();
  machine().line(10, 10, 20, 15, 1);
  EXPECT_EQ(machine().point(10, 10), 1);
  EXPECT_EQ(machine().point(20, 15), 1);
  // One pixel for each column of the longer axis: x from 10 to 20 is 11.
  EXPECT_EQ(count(1), 11);
  EXPECT_EQ(machine().pen().x, 20);

  machine().cls();
  machine().box(30, 40, 20, 30, 3);  // corners in either order
  // Both corners count, so each side is 11 long; the four corner pixels belong to two sides each,
  // giving 40.
  EXPECT_EQ(count(3), 11 * 4 - 4);
  EXPECT_EQ(machine().point(25, 35), 0);

  machine().cls();
  machine().fillBox(-5, -5, 4, 4, 2);
  // Only 0 to 4 is on the page in both directions: 5 by 5.
  EXPECT_EQ(count(2), 25);
  machine().fillBox(400, 400, 500, 500, 2);
  machine().fillBox(315, 195, 330, 210, 1);
  EXPECT_EQ(count(1), 25);
  machine().line(-100, 5, 1000, 5, 3);  // clipped
  EXPECT_EQ(count(3), 320);
}

TEST_F(GraphicsTest, PaintFillsTheAreaBoundedByTheBorderColour) {
  // A ring in colour 1 with a colour-2 square and a colour-1 island inside it.
  machine().box(40, 40, 120, 100, 1);
  machine().box(41, 41, 119, 99, 1);
  machine().fillBox(60, 60, 70, 70, 2);
  machine().box(90, 60, 100, 80, 1);
  machine().line(45, 95, 80, 45, 2);
  machine().line(130, 20, 200, 160, 2);  // outside the ring
  machine().paint(50, 50, 3, 1);
  EXPECT_EQ(machine().point(65, 65), 3);  // other colours inside are filled over
  EXPECT_EQ(machine().point(45, 95), 3);
  EXPECT_EQ(machine().point(95, 70), 0);  // the bounded island stays
  EXPECT_EQ(machine().point(40, 40), 1);
  EXPECT_EQ(machine().point(20, 20), 0);
  EXPECT_EQ(machine().point(130, 20), 2);
  // Two nested outlines leave x 42 to 118 and y 42 to 98, so 77 by 57; the island takes out 11 by
  // 21, its own border included.
  EXPECT_EQ(count(3), 77 * 57 - 11 * 21);
  EXPECT_TRUE(test::matchesGolden(machine().frame(), "paint_fill"));
}

TEST_F(GraphicsTest, PutActionsCombineTheTwoBitColours) {
  struct Case {
    PutAction action;
    int stored;
    int under;
    int result;
  };
  const Case cases[] = {
      {PutAction::Overwrite, 1, 2, 1}, {PutAction::Inverse, 1, 2, 2}, {PutAction::Inverse, 0, 3, 3},
      {PutAction::And, 3, 2, 2},       {PutAction::And, 1, 2, 0},     {PutAction::Or, 1, 2, 3},
      {PutAction::Or, 0, 2, 2},        {PutAction::Xor, 3, 1, 2},     {PutAction::Xor, 2, 2, 0},
  };
  for (const Case& c : cases) {
    machine().pset(0, 0, c.stored);
    // Both corners are part of the image, so equal corners store a single pixel.
    const Image image = machine().getImage(0, 0, 0, 0);
    machine().pset(10, 10, c.under);
    machine().putImage(10, 10, image, c.action);
    EXPECT_EQ(machine().point(10, 10), c.result)
        << static_cast<int>(c.action) << " " << c.stored << " on " << c.under;
  }
}

TEST_F(GraphicsTest, ExclusiveOrTwiceRestoresTheBackground) {
  // A striped background, and a figure to store.
  for (int y = 0; y < Screen::kGfxHeight; y += 4) machine().fillBox(0, y, 319, y + 1, 1);
  // The figure's ground must be colour 0, since exclusive or with 0 leaves the stripes under it
  // unchanged.
  machine().fillBox(10, 10, 29, 29, 0);
  machine().draw("BM12,12 C3 R15 D15 L15 U15 BM+3,3 C2 R9 D9 L9 U9 BM+2,2 P2,2");
  const Image image = machine().getImage(10, 10, 29, 29);
  ASSERT_EQ(image.width, 20);
  ASSERT_EQ(image.height, 20);
  const Frame before = machine().frame();
  machine().putImage(150, 90, image, PutAction::Xor);
  EXPECT_TRUE(test::matchesGolden(machine().frame(), "xor_put"));
  machine().putImage(150, 90, image, PutAction::Xor);
  EXPECT_EQ(machine().frame().pixels, before.pixels);
  // Half off the page is clipped; so is a damaged image.
  machine().putImage(310, 190, image, PutAction::Overwrite);
  machine().putImage(-10, -10, image, PutAction::Xor);
  // Width and height still say 20 by 20, but only 7 of the 400 pixels are left.
  Image damaged = image;
  damaged.pixels.resize(7);
  machine().putImage(100, 100, damaged, PutAction::Overwrite);
  EXPECT_EQ(machine().getImage(500, 500, 600, 600).width, 0);
  EXPECT_EQ(machine().getImage(315, 195, 400, 400).width, 5);
}

TEST_F(GraphicsTest, ScreenMemoryLayout) {
  machine().pset(0, 0, 3);
  machine().pset(5, 1, 1);
  machine().pset(319, 199, 2);
  const std::string memory = screenMemory(machine().screen());
  ASSERT_EQ(memory.size(), kScreenMemorySize);
  // Four pixels share a byte, the leftmost in the top two bits: colour 3 at x 0 gives 0xC0.
  EXPECT_EQ(static_cast<unsigned char>(memory[0]), 0xC0);
  // Odd rows start at 0x2000. x 5 is the second pixel of byte 1, so colour 1 is shifted up by four
  // bits.
  EXPECT_EQ(static_cast<unsigned char>(memory[0x2000 + 1]), 0x10);
  // Row 199 is the hundredth odd row, hence 99 rows of 80 bytes before it.
  EXPECT_EQ(static_cast<unsigned char>(memory[0x2000 + 99 * 80 + 79]), 0x02);
  const std::string file = pictureFileBytes(machine().screen());
  ASSERT_EQ(file.size(), kPictureHeaderSize + kScreenMemorySize);
  // The explicit length is needed because the bytes hold zeros, at which a plain literal would
  // end.
  EXPECT_EQ(file.substr(0, 7), std::string("\xFD\x00\xB8\x00\x00\x00\x40", 7));
}

TEST_F(GraphicsTest, PictureFilesLoadIntoTheGraphicsPage) {
  machine().draw("BM0,0 C3 R319 D199 L319 U199 BM100,100 C1 R20 D20 BM+5,0 C2 E30");
  const Frame drawn = machine().frame();
  ASSERT_TRUE(machine().disk().write("pic.pic", pictureFileBytes(machine().screen())));
  machine().cls();
  EXPECT_TRUE(machine().loadPicture("PIC.PIC"));  // names are matched without case
  EXPECT_EQ(machine().frame().pixels, drawn.pixels);
  EXPECT_EQ(machine().loadPictureBytes("pic.pic"), screenMemory(machine().screen()));

  EXPECT_FALSE(machine().loadPicture("missing.pic"));
  EXPECT_EQ(machine().loadPictureBytes("missing.pic"), "");
  ASSERT_TRUE(machine().disk().write("bad.pic", "hello"));
  EXPECT_FALSE(machine().loadPicture("bad.pic"));
  ASSERT_TRUE(machine().disk().write("empty.pic", ""));
  EXPECT_FALSE(machine().loadPicture("empty.pic"));

  // A short file copies the rows it has: the first two even rows here.
  machine().cls();
  // The full page is built on a separate Screen, so the machine's page stays blank and colour 2
  // can only come from the file.
  std::string file = pictureFileBytes([] {
    Screen full;
    full.selectGraphics();
    for (int y = 0; y < Screen::kGfxHeight; ++y) {
      for (int x = 0; x < Screen::kGfxWidth; ++x) full.setPixel(x, y, 2);
    }
    return full;
  }());
  // 160 bytes are two rows of 80, and even rows come first in memory: rows 0 and 2 are filled, 1
  // and 4 stay blank.
  file.resize(kPictureHeaderSize + 160);
  ASSERT_TRUE(machine().disk().write("short.pic", file));
  EXPECT_TRUE(machine().loadPicture("short.pic"));
  EXPECT_EQ(count(2), 320 * 2);
  EXPECT_EQ(machine().point(319, 2), 2);
  EXPECT_EQ(machine().point(0, 1), 0);
  EXPECT_EQ(machine().point(0, 4), 0);
}

TEST(Picture, ImageArraysKeepTheirPixels) {
  Image image;
  image.width = 7;
  image.height = 3;
  // Seven is no multiple of four, so the rows start with 0, 3 and 2, and a shifted row would show.
  for (int i = 0; i < 21; ++i) image.pixels.push_back(static_cast<std::uint8_t>(i % 4));
  const std::string bytes = imageArrayBytes(image);
  // Seven pixels need 14 bits, rounded up to 2 bytes a row, after a 4-byte header.
  ASSERT_EQ(bytes.size(), 4u + 2 * 3);
  // The header holds the row width in bits, 14, then the height, 3, each low byte first.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x0E\x00\x03\x00", 4));
  const Image back = imageFromArrayBytes(bytes);
  EXPECT_EQ(back.width, 7);
  EXPECT_EQ(back.height, 3);
  EXPECT_EQ(back.pixels, image.pixels);
  // Damaged arrays: too short, or claiming more than a page.
  EXPECT_EQ(imageFromArrayBytes("ab").width, 0);
  const Image huge = imageFromArrayBytes(std::string("\xFF\xFF\xFF\xFF\x55", 5));
  EXPECT_EQ(huge.width, 320);
  EXPECT_EQ(huge.height, 200);
  // 0x55 is four pixels of colour 1; from the fifth on the data has run out and pixels read 0.
  EXPECT_EQ(huge.pixels[0], 1);
  EXPECT_EQ(huge.pixels[4], 0);
}

}  // namespace
}  // namespace calc
