// Prints the size of a PNG and how many colours it holds: "WIDTH HEIGHT COLOURS".
#include <cstdio>
#include <unordered_set>

#include "platform/png.h"
#include "platform/screen.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: png_colours FILE.png\n");
    return 2;
  }
  calc::Frame frame;
  if (!calc::readPng(argv[1], frame)) {
    std::fprintf(stderr, "png_colours: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::unordered_set<std::uint32_t> colours(frame.pixels.begin(), frame.pixels.end());
  std::printf("%d %d %zu\n", frame.width, frame.height, colours.size());
  return 0;
}
