/*
 * Writes a frame as a PNG row by row through libpng, and reads one back with libpng's simplified
 * interface. Pixels change between three bytes in the file and one number in the frame, with red
 * in bits 16 to 23, green in 8 to 15 and blue lowest. A failed read leaves the frame as it was,
 * because it is filled only after decoding has succeeded.
 */
#include "platform/png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace calc {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool writePng(const Frame& frame, const std::filesystem::path& file) {
  FilePtr out(std::fopen(file.c_str(), "wb"));
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Made before setjmp, so that a jump back skips no constructor and the row is still freed on
  // return.
  std::vector<png_byte> row(static_cast<std::size_t>(frame.width) * 3);
  // libpng reports an error by jumping back here, so this must stand before the calls that write.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out.get());
  png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const std::uint32_t rgb = frame.pixels[static_cast<std::size_t>(y) * frame.width + x];
      row[x * 3] = static_cast<png_byte>(rgb >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(rgb >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(rgb);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool readPng(const std::filesystem::path& file, Frame& frame) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  // The size follows from the format, which must be set first: 320 by 200 pixels at three bytes
  // take 192000.
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  frame.width = static_cast<int>(image.width);
  frame.height = static_cast<int>(image.height);
  frame.pixels.assign(static_cast<std::size_t>(frame.width) * frame.height, 0);
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    frame.pixels[i] = (std::uint32_t{bytes[i * 3]} << 16) | (std::uint32_t{bytes[i * 3 + 1]} << 8) |
                      bytes[i * 3 + 2];
  }
  return true;
}

}  // namespace calc
