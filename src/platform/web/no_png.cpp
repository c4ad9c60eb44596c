// The browser build has no PNG library: a png line of a key script reports that it could not
// write the file, and the page shows frames on its canvas instead.
#include "platform/png.h"

namespace calc {

bool writePng(const Frame&, const std::filesystem::path&) {
  return false;
}

bool readPng(const std::filesystem::path&, Frame&) {
  return false;
}

}  // namespace calc
