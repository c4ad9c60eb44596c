// Pixel drawing of the Machine and the picture files of screen memory.

#include <algorithm>
#include <optional>

#include "platform/draw_string.h"
#include "platform/machine.h"
#include "platform/picture.h"

namespace calc {

namespace {

constexpr int kWidth = Screen::kGfxWidth;
constexpr int kHeight = Screen::kGfxHeight;
constexpr int kBytesPerRow = kWidth / 4;

// Keeps the low two bits, so a larger number wraps round: 4 becomes 0 and 5 becomes 1.
int colourOf(int colour) {
  return colour & 3;
}

// Even rows lie together from byte 0 and odd rows from kOddRowsOffset, so rows 6 and 7 are both at
// index y / 2 = 3 of their half. A byte holds four pixels. Neither x nor y may be negative.
std::size_t screenByte(int x, int y) {
  return (y % 2 == 0 ? 0 : kOddRowsOffset) + static_cast<std::size_t>(y / 2) * kBytesPerRow +
         static_cast<std::size_t>(x / 4);
}

// The leftmost pixel of a byte sits in its top two bits: x % 4 of 0, 1, 2, 3 gives shifts of 6, 4,
// 2, 0.
int shiftOf(int x) {
  return 6 - 2 * (x % 4);
}

// Low byte first: 0x40 0x01 reads as 0x0140. The casts keep a byte of 0x80 or more from being
// sign-extended, and the caller must make sure that at + 1 lies inside bytes.
std::uint16_t word(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                    (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

void appendWord(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

// Corners in either order, cut to the page; nothing when the rectangle misses it.
struct Rect {
  int x1 = 0;
  int y1 = 0;
  int x2 = -1;
  int y2 = -1;
};

std::optional<Rect> clipped(int x1, int y1, int x2, int y2) {
  // The corners are put in order, then the low end is raised to 0 and the high end lowered to the
  // last pixel. A span wholly outside comes out reversed, which the next test catches: -5 to -2
  // becomes 0 to -2.
  Rect r{std::max(std::min(x1, x2), 0), std::max(std::min(y1, y2), 0),
         std::min(std::max(x1, x2), kWidth - 1), std::min(std::max(y1, y2), kHeight - 1)};
  if (r.x1 > r.x2 || r.y1 > r.y2) return std::nullopt;
  return r;
}

}  // namespace

// --- Machine ----------------------------------------------------------------------------------
// Like the original's "last point referenced", every figure leaves the draw pen at its last point.

void Machine::pset(int x, int y, int colour) {
  screen_.setPixel(x, y, colourOf(colour));
  pen_.x = x;
  pen_.y = y;
  screen_.markDirty();
}

void Machine::line(int x1, int y1, int x2, int y2, int colour) {
  drawLine(screen_, x1, y1, x2, y2, colourOf(colour));
  pen_.x = x2;
  pen_.y = y2;
  screen_.markDirty();
}

void Machine::box(int x1, int y1, int x2, int y2, int colour) {
  const int c = colourOf(colour);
  drawLine(screen_, x1, y1, x2, y1, c);
  drawLine(screen_, x2, y1, x2, y2, c);
  drawLine(screen_, x2, y2, x1, y2, c);
  drawLine(screen_, x1, y2, x1, y1, c);
  pen_.x = x2;
  pen_.y = y2;
  screen_.markDirty();
}

void Machine::fillBox(int x1, int y1, int x2, int y2, int colour) {
  // Set before the clipping, so a rectangle that misses the page still moves the pen, and to the
  // corner asked for, not the cut one.
  pen_.x = x2;
  pen_.y = y2;
  const auto r = clipped(x1, y1, x2, y2);
  if (!r) return;
  screen_.fillRect(r->x1, r->y1, r->x2, r->y2, colourOf(colour));
}

void Machine::paint(int x, int y, int fill_colour, int border_colour) {
  paintArea(screen_, x, y, colourOf(fill_colour), colourOf(border_colour));
  pen_.x = x;
  pen_.y = y;
  screen_.markDirty();
}

// Copies the part on the page row by row, one byte a pixel, so the image can be smaller than asked
// for: corners (-2, 0) and (5, 3) give 6 by 4 pixels. The pen stays where it is.
Image Machine::getImage(int x1, int y1, int x2, int y2) const {
  Image image;
  const auto r = clipped(x1, y1, x2, y2);
  if (!r) return image;
  image.width = r->x2 - r->x1 + 1;
  image.height = r->y2 - r->y1 + 1;
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (int y = r->y1; y <= r->y2; ++y) {
    for (int x = r->x1; x <= r->x2; ++x) {
      image.pixels.push_back(static_cast<std::uint8_t>(screen_.pixel(x, y)));
    }
  }
  return image;
}

void Machine::putImage(int x, int y, const Image& image, PutAction action) {
  // Combining with what is there leaves a character under the image legible.
  const bool combines =
      action == PutAction::And || action == PutAction::Or || action == PutAction::Xor;
  if (image.width <= 0 || image.height <= 0) return;
  // A damaged image (fewer pixels than its size says) puts only the pixels it has.
  const std::size_t available = image.pixels.size();
  for (int row = 0; row < image.height; ++row) {
    const int py = y + row;
    if (py < 0 || py >= kHeight) continue;
    for (int col = 0; col < image.width; ++col) {
      const int px = x + col;
      if (px < 0 || px >= kWidth) continue;
      // Counted from the image's own row and column, so pixels cut off at the left or top do not
      // shift the rest.
      const std::size_t at = static_cast<std::size_t>(row) * image.width + col;
      if (at >= available) return;
      const int stored = image.pixels[at] & 3;
      const int under = screen_.pixel(px, py);
      int out = stored;
      switch (action) {
        case PutAction::Overwrite:
          break;
        case PutAction::Inverse:
          out = ~stored & 3;
          break;
        case PutAction::And:
          out = under & stored;
          break;
        case PutAction::Or:
          out = under | stored;
          break;
        case PutAction::Xor:
          // Putting the same image twice at one place brings back what was there: 3 ^ 1 is 2, and
          // 2 ^ 1 is 3 again.
          out = under ^ stored;
          break;
      }
      screen_.setPixel(px, py, out, combines ? Screen::Text::Keep : Screen::Text::Erase);
    }
  }
  screen_.markDirty();
}

void Machine::draw(std::string_view commands) {
  runDraw(screen_, pen_, commands);
  screen_.markDirty();
}

bool Machine::loadPicture(std::string_view name) {
  const std::optional<std::string> bytes = disk_.read(name);
  return bytes && showPicture(*bytes);
}

bool Machine::showPicture(std::string_view file_bytes) {
  if (file_bytes.empty() || static_cast<std::uint8_t>(file_bytes.front()) != kPictureMagic)
    return false;
  // The programs load their pictures at the start of screen memory, whatever address the
  // header names.
  loadScreenMemory(screen_, pictureBody(file_bytes));
  screen_.markDirty();
  return true;
}

std::string Machine::loadPictureBytes(std::string_view name) const {
  // A file that cannot be read counts as an empty string, which gives an empty result, so the
  // caller cannot tell it from a file without a picture header.
  return pictureBody(disk_.read(name).value_or(std::string()));
}

// --- picture files ----------------------------------------------------------------------------

std::string screenMemory(const Screen& screen) {
  // The buffer must start as zeros because the pixels are OR-ed in. Pixels 1, 2, 3, 0 make the
  // bits 01 10 11 00, which is 0x6C.
  std::string memory(kScreenMemorySize, '\0');
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t at = screenByte(x, y);
      memory[at] = static_cast<char>(static_cast<std::uint8_t>(memory[at]) |
                                     ((screen.pixel(x, y) & 3) << shiftOf(x)));
    }
  }
  return memory;
}

void loadScreenMemory(Screen& screen, std::string_view bytes) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t at = screenByte(x, y);
      // Goes on to the next pixel rather than stopping: with short data an odd row can lie beyond
      // the end while the even row after it is still inside. Pixels without data keep their
      // colour.
      if (at >= bytes.size()) continue;
      screen.setPixel(x, y, (static_cast<std::uint8_t>(bytes[at]) >> shiftOf(x)) & 3);
    }
  }
}

std::string pictureFile(std::string_view bytes, std::uint16_t segment, std::uint16_t offset) {
  // The header holds the length in 16 bits, so what lies beyond 65535 bytes is dropped rather than
  // letting the length wrap round.
  const std::size_t length = std::min<std::size_t>(bytes.size(), 0xFFFF);
  std::string out;
  out.reserve(kPictureHeaderSize + length);
  out += static_cast<char>(kPictureMagic);
  appendWord(out, segment);
  appendWord(out, offset);
  appendWord(out, static_cast<std::uint16_t>(length));
  out.append(bytes.substr(0, length));
  return out;
}

std::string pictureBody(std::string_view file_bytes) {
  if (file_bytes.size() < kPictureHeaderSize ||
      static_cast<std::uint8_t>(file_bytes[0]) != kPictureMagic) {
    return {};
  }
  // The length follows the magic byte and two words, 1 + 2 + 2 = 5, as pictureFile writes them.
  // substr stops where the data ends, so a file cut short gives a shorter body.
  const std::size_t length = word(file_bytes, 5);
  return std::string(file_bytes.substr(kPictureHeaderSize, length));
}

std::string pictureFileBytes(const Screen& screen) {
  return pictureFile(screenMemory(screen));
}

std::string imageArrayBytes(const Image& image) {
  // The width is stored doubled, as two bits a pixel, so 0x7FFF is the largest that fits in a
  // word: 32767 * 2 = 65534.
  const int width = std::clamp(image.width, 0, 0x7FFF);
  const int height = std::clamp(image.height, 0, 0xFFFF);
  const std::size_t row_bytes = (static_cast<std::size_t>(width) + 3) / 4;
  std::string out;
  appendWord(out, static_cast<std::uint16_t>(width * 2));
  appendWord(out, static_cast<std::uint16_t>(height));
  out.resize(4 + row_bytes * height, '\0');
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      const std::size_t at = static_cast<std::size_t>(row) * width + col;
      if (at >= image.pixels.size()) return out;
      char& byte = out[4 + row * row_bytes + col / 4];
      byte = static_cast<char>(static_cast<std::uint8_t>(byte) |
                               ((image.pixels[at] & 3) << shiftOf(col)));
    }
  }
  return out;
}

Image imageFromArrayBytes(std::string_view bytes) {
  Image image;
  if (bytes.size() < 4) return image;
  // No stored rectangle is larger than the page; a bigger size is a damaged array.
  image.width = std::min<int>(word(bytes, 0) / 2, kWidth);
  image.height = std::min<int>(word(bytes, 2), kHeight);
  // Taken from the stored width, not the cut one, or the rows after the first would be read from
  // the wrong place. A stored 10 means 5 pixels, and (5 + 3) / 4 = 2 bytes a row.
  const std::size_t row_bytes = (static_cast<std::size_t>(word(bytes, 0) / 2) + 3) / 4;
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
  for (int row = 0; row < image.height; ++row) {
    for (int col = 0; col < image.width; ++col) {
      const std::size_t at = 4 + row * row_bytes + col / 4;
      if (at >= bytes.size()) return image;
      image.pixels[static_cast<std::size_t>(row) * image.width + col] =
          static_cast<std::uint8_t>((static_cast<std::uint8_t>(bytes[at]) >> shiftOf(col)) & 3);
    }
  }
  return image;
}

}  // namespace calc
