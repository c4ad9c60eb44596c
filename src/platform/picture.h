#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/image.h"

namespace calc {

class Screen;

// Picture files: a 7-byte header (0xFD, 2-byte segment, 2-byte offset, 2-byte length, low
// byte first) and then the bytes of a memory area.
inline constexpr std::uint8_t kPictureMagic = 0xFD;
inline constexpr std::size_t kPictureHeaderSize = 7;
inline constexpr std::uint16_t kScreenSegment = 0xB800;

// Screen memory of the graphics page: 80 bytes a pixel row, four pixels a byte with the
// leftmost in the top two bits, even rows from byte 0 and odd rows from byte 0x2000.
inline constexpr std::size_t kScreenMemorySize = 0x4000;
inline constexpr std::size_t kOddRowsOffset = 0x2000;

std::string screenMemory(const Screen& screen);
// Puts bytes into screen memory from byte 0; bytes past the end of screen memory are dropped.
void loadScreenMemory(Screen& screen, std::string_view bytes);

// A whole picture file: the header for bytes, then the bytes (cut to 65535).
std::string pictureFile(std::string_view bytes, std::uint16_t segment = kScreenSegment,
                        std::uint16_t offset = 0);
// The bytes after the header, as many as the header's length and the file both hold; empty when
// the bytes are not a picture file.
std::string pictureBody(std::string_view file_bytes);
// The graphics page as a picture file.
std::string pictureFileBytes(const Screen& screen);

// A stored rectangle as the bytes of an image array: 2-byte width in bits (two a pixel), 2-byte
// height, then each row packed four pixels a byte like screen memory, padded to a whole byte.
std::string imageArrayBytes(const Image& image);
// The reverse; a short array gives the rows it holds in full and zero pixels after them.
Image imageFromArrayBytes(std::string_view bytes);

}  // namespace calc
