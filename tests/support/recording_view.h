#pragma once
// A stand-in screen that keeps what it was opened with; one definition for every fixture.
#include <memory>

#include "shell/ui/view_manager.h"

namespace testing_support {

class RecordingView : public shell::View {
 public:
  std::shared_ptr<core::ViewParams> params;
  int setups = 0;
  void Setup(std::shared_ptr<core::ViewParams> p) override {
    View::Setup(p);
    params = p;
    ++setups;
  }
};

}  // namespace testing_support
