/*
 * Draws the disk's small characters from stroke strings, writes them as a picture file with an
 * index, and reads both files back into the arrays the lessons use. The picture and the index walk
 * kLetterImageChars in the same order, so an offset in the index matches a rectangle in the
 * picture. On disk an offset counts bytes, in memory it counts 16-bit words. letterImageOf goes
 * the last step, from an image number over its word index to the image.
 */
#include "shared/fractions/letter_images.h"

#include <cmath>

#include "platform/draw_string.h"
#include "platform/picture.h"
#include "platform/screen.h"

namespace calc {

namespace {

// Strokes of each character on a 10 x 11 grid (x 0-9, y 0-10, the baseline at 10), in the
// order of kLetterImageChars. Every stroke is then drawn two pixels thick.
constexpr std::array<const char*, kLetterImageChars.size()> kStrokes = {
    "BM0,10 M4,0 M5,0 M9,10 BM2,6 M7,6",                                     // A
    "BM0,0 M0,10 M7,10 M9,8 M9,7 M7,5 M0,5 BM0,0 M7,0 M8,1 M8,3 M7,5",       // B
    "BM9,1 M8,0 M2,0 M0,2 M0,8 M2,10 M8,10 M9,9",                            // C
    "BM0,0 M0,10 M6,10 M9,7 M9,3 M6,0 M0,0",                                 // D
    "BM9,0 M0,0 M0,10 M9,10 BM0,5 M6,5",                                     // E
    "BM9,0 M0,0 M0,10 BM0,5 M6,5",                                           // F
    "BM9,1 M8,0 M2,0 M0,2 M0,8 M2,10 M8,10 M9,9 M9,6 M5,6",                  // G
    "BM0,0 M0,10 BM9,0 M9,10 BM0,5 M9,5",                                    // H
    "BM1,0 M8,0 BM1,10 M8,10 BM4,0 M4,10",                                   // I
    "BM3,0 M9,0 BM8,0 M8,8 M6,10 M2,10 M0,8",                                // J
    "BM0,0 M0,10 BM9,0 M1,6 BM3,4 M9,10",                                    // K
    "BM0,0 M0,10 M9,10",                                                     // L
    "BM0,10 M0,0 M4,6 M5,6 M9,0 M9,10",                                      // M
    "BM0,10 M0,0 M9,10 M9,0",                                                // N
    "BM2,0 M7,0 M9,2 M9,8 M7,10 M2,10 M0,8 M0,2 M2,0",                       // O
    "BM0,10 M0,0 M7,0 M9,2 M9,3 M7,5 M0,5",                                  // P
    "BM2,0 M7,0 M9,2 M9,8 M7,10 M2,10 M0,8 M0,2 M2,0 BM5,6 M9,10",           // Q
    "BM0,10 M0,0 M7,0 M9,2 M9,3 M7,5 M0,5 BM4,5 M9,10",                      // R
    "BM9,1 M8,0 M1,0 M0,1 M0,4 M1,5 M8,5 M9,6 M9,9 M8,10 M1,10 M0,9",        // S
    "BM0,0 M9,0 BM4,0 M4,10",                                                // T
    "BM0,0 M0,8 M2,10 M7,10 M9,8 M9,0",                                      // U
    "BM0,0 M4,10 M5,10 M9,0",                                                // V
    "BM0,0 M2,10 M4,4 M5,4 M7,10 M9,0",                                      // W
    "BM0,0 M9,10 BM9,0 M0,10",                                               // X
    "BM0,0 M4,5 M5,5 M9,0 BM4,5 M4,10",                                      // Y
    "BM0,0 M9,0 M0,10 M9,10",                                                // Z
    "BM3,0 M6,0 M8,2 M8,8 M6,10 M3,10 M1,8 M1,2 M3,0",                       // 0
    "BM2,2 M4,0 M4,10 BM1,10 M7,10",                                         // 1
    "BM0,2 M2,0 M7,0 M9,2 M9,4 M0,10 M9,10",                                 // 2
    "BM0,1 M1,0 M8,0 M9,1 M9,4 M8,5 M3,5 BM8,5 M9,6 M9,9 M8,10 M1,10 M0,9",  // 3
    "BM7,10 M7,0 M0,7 M9,7",                                                 // 4
    "BM9,0 M0,0 M0,5 M8,5 M9,6 M9,9 M8,10 M1,10 M0,9",                       // 5
    "BM8,0 M2,0 M0,2 M0,9 M1,10 M8,10 M9,9 M9,6 M8,5 M0,5",                  // 6
    "BM0,0 M9,0 M3,10",                                                      // 7
    "BM1,0 M8,0 M9,1 M9,4 M8,5 M1,5 M0,4 M0,1 M1,0 BM1,5 M0,6 M0,9 M1,10 M8,10 M9,9 M9,6 "
    "M8,5",                                                     // 8
    "BM9,5 M1,5 M0,4 M0,1 M1,0 M8,0 M9,1 M9,8 M7,10 M1,10",     // 9
    "BM4,2 M4,8 BM1,5 M7,5",                                    // +
    "BM1,5 M7,5",                                               // -
    "BM1,3 M7,3 BM1,7 M7,7",                                    // =
    "BM8,0 M1,10",                                              // /
    "BM4,9 M4,9",                                               // .
    "BM0,0 M1,0 M1,1 M0,1 BM8,0 M1,10 BM8,9 M9,9 M9,10 M8,10",  // %
    "BM4,1 M4,9 BM1,3 M7,7 BM7,3 M1,7",                         // *
    "BM0,2 M2,0 M7,0 M9,2 M9,3 M4,6 M4,7 BM4,10 M4,10",         // ?
    "BM4,0 M4,7 BM4,10 M4,10",                                  // !
    "BM5,8 M3,10",                                              // ,
    "BM4,2 M4,2 BM4,8 M4,8",                                    // :
    "BM6,0 M3,3 M3,7 M6,10",                                    // (
    "BM3,0 M6,3 M6,7 M3,10",                                    // )
    "BM4,0 M4,3",                                               // '
};

constexpr int kInk = 3;
// Two bytes go into one 16-bit word, so bytes past this count have no place in the array.
constexpr std::size_t kPictureBytes = 2 * kAlphabetWords;

}  // namespace

int letterImageNumber(char c) {
  // Numbers are positions plus 1, which leaves 0 to mean "not in the set": A is 1, Z is 26 and the
  // digit 0 is 27.
  const auto at = kLetterImageChars.find(c);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

Image drawLetterImage(char c) {
  const int k = letterImageNumber(c);
  if (k == 0) return {};
  // A sheet of its own for each character, so no strokes of the one before can show through.
  Screen sheet;
  sheet.selectGraphics();
  DrawState pen;
  pen.x = 0;
  pen.y = 0;
  pen.colour = kInk;
  // The strokes stand in the order of kLetterImageChars. A character added there without a string
  // in the same place of kStrokes would leave a null pointer at the end of the array.
  runDraw(sheet, pen, kStrokes[static_cast<std::size_t>(k - 1)]);
  Image image;
  image.width = kLetterWidth;
  image.height = kLetterHeight;
  image.pixels.assign(static_cast<std::size_t>(kLetterWidth) * kLetterHeight, 0);
  for (int y = 0; y < kLetterHeight; ++y) {
    for (int x = 0; x < kLetterWidth; ++x) {
      // A pixel is inked when it, its left, its upper or its upper left neighbour is on a stroke.
      // Strokes therefore grow one pixel right and down, from the 10 x 11 grid to the full 11 x 12
      // image: the point at 4,9 becomes the square 4-5, 9-10. The tests for 0 keep the reads
      // inside the sheet.
      const bool inked = sheet.pixel(x, y) == kInk || (x > 0 && sheet.pixel(x - 1, y) == kInk) ||
                         (y > 0 && sheet.pixel(x, y - 1) == kInk) ||
                         (x > 0 && y > 0 && sheet.pixel(x - 1, y - 1) == kInk);
      if (inked) image.pixels[static_cast<std::size_t>(y) * kLetterWidth + x] = kInk;
    }
  }
  return image;
}

std::string letterPicture() {
  std::string bytes;
  for (const char c : kLetterImageChars) bytes += imageArrayBytes(drawLetterImage(c));
  return pictureFile(bytes);
}

std::string letterIndex() {
  TextWriter out;
  std::size_t offset = 0;
  for (const char c : kLetterImageChars) {
    // The offset is written before this image's size is added, so the first one is 0. If a
    // rectangle took 40 bytes, the first three pairs would be 65 0, 66 40 and 67 80.
    out.number(static_cast<unsigned char>(c)).number(static_cast<double>(offset)).lineEnd();
    offset += imageArrayBytes(drawLetterImage(c)).size();
  }
  return out.content();
}

void ensureLetterImages(MissingFiles& disk) {
  // The two makers are handed over uncalled. A change to the strokes or to the character order has
  // to reach both files, since the offsets of one are sizes in the other.
  disk.add(kLetterPictureFile, letterPicture);
  disk.add(kLetterIndexFile, letterIndex);
}

// The array is not cleared here, so an entry without a pair in the file keeps the value the caller
// gave it. Entry 0 is not touched.
void readLetterIndex(const Folder& disk, std::array<std::int16_t, kAlphabetImages + 1>& index) {
  TextReader in(disk.read(kLetterIndexFile).value_or(""));
  for (int k = 1; k <= kAlphabetImages; ++k) {
    if (in.eof()) break;
    // The character code is read and dropped: the place of the pair in the file gives the image
    // its number.
    in.number();
    // A pair cut short after its first number reads its offset as 0.
    const double offset = in.number();
    // Bytes to words: a rectangle at byte 80 begins at word 40.
    index[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(std::lround(offset * 0.5));
  }
}

void readLetterPicture(const Folder& disk, std::array<std::int16_t, kAlphabetWords>& words) {
  const std::string bytes = pictureBody(disk.read(kLetterPictureFile).value_or(""));
  // A short or missing file leaves zeros in the words it does not reach.
  words.fill(0);
  for (std::size_t i = 0; i < bytes.size() && i < kPictureBytes; ++i) {
    auto& word = words[i / 2];
    // Through unsigned char first, or a byte of 128 and up would be extended by its sign and spill
    // into the other half of the word.
    const auto byte = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[i]));
    const auto bits = static_cast<std::uint16_t>(word);
    // An even byte sets the low half and an odd one the high half, each keeping the other: the
    // bytes 34 and 12 in hex make the word 1234.
    word = static_cast<std::int16_t>(i % 2 == 0 ? (bits & 0xFF00) | byte
                                                : (bits & 0x00FF) | (byte << 8));
  }
}

Image letterImageOf(const FractionCarryBlock& block, int k) {
  if (k < 1 || k > kAlphabetImages) return {};
  // A negative index turns into a huge number in this cast, so the one test below catches it
  // together with an index past the end.
  const auto first = static_cast<std::size_t>(block.alphabetIndex[static_cast<std::size_t>(k)]);
  if (first >= block.alphabetPicture.size()) return {};
  std::string bytes;
  // Where the rectangle ends is not worked out here, so the words from its first one to the end of
  // the picture are passed on. The low byte goes first, as readLetterPicture stored it.
  for (std::size_t w = first; w < block.alphabetPicture.size(); ++w) {
    const auto bits = static_cast<std::uint16_t>(block.alphabetPicture[w]);
    bytes += static_cast<char>(bits & 0xFF);
    bytes += static_cast<char>(bits >> 8);
  }
  return imageFromArrayBytes(bytes);
}

}  // namespace calc
