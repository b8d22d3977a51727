#pragma once
// The window run: the same game, script commands and fixed logic step as a headless run; the
// window draws, reads input and plays sound, and its driver paces the steps to real time.
// Built only where the drawing library is (AURACLASH_HAS_WINDOW).
#include <string>

#include "app/options.h"
#include "app/runtime.h"

namespace app {

struct WindowRunSettings {
  bool hidden = false;  ///< tests watch nothing: the window is drawn but not shown
};

/// Opens the window and runs the options' script, frames or seconds, else until the window is
/// closed. Returns the exit code (2 when no window can be opened).
int runWindow(const Options& options, const std::string& executablePath, const HeadlessExtras& extras = {},
              const WindowRunSettings& settings = {});

}  // namespace app
