#pragma once

#include "platform/screen.h"

namespace calc {

// Puts a frame on the page's canvas.
void showOnPage(const Frame& frame);

}  // namespace calc
