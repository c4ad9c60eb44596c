#pragma once

#include <filesystem>
#include <memory>

#include "app/options.h"
#include "platform/backend.h"
#include "platform/headless/script.h"
#include "platform/or_error.h"

namespace calc {

// The back end a run's options ask for, and the key script a headless one reads from.
struct ChosenBackend {
  std::unique_ptr<Script> script;  // outlives the back end, which reads it
  std::unique_ptr<Backend> backend;
};

// Opens the back end: headless, the page in a browser build, else the window. A run that
// cannot start makes no data folder: the display is asked for first, and the data root is
// made only then. A failure is the whole line to show after "calculia: ".
OrError<ChosenBackend> chooseBackend(const Options& options,
                                     const std::filesystem::path& data_root);

}  // namespace calc
