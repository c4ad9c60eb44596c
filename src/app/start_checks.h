#pragma once

#include <filesystem>
#include <string>

namespace calc {

// What stops a window from opening before anything is tried: no display to put it on. ""
// when there may be one. An SDL video driver named in SDL_VIDEODRIVER is trusted to know.
std::string missingDisplay();

// Why the data root cannot hold the children's files: it cannot be made, is not a folder, or
// nothing can be written in it. "" when it can. Makes the folder (and its parents) when it
// is missing and leaves nothing else behind.
std::string unusableDataRoot(const std::filesystem::path& root);

}  // namespace calc
