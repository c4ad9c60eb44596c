#pragma once

#include <filesystem>

#include "platform/screen.h"

namespace calc {

// Frames as 8-bit RGB PNG files.
bool writePng(const Frame& frame, const std::filesystem::path& file);
bool readPng(const std::filesystem::path& file, Frame& frame);

}  // namespace calc
