#include "shell/shell.h"

#include "shell/localization/localize_mono.h"
#include "shell/ui/ui_register.h"

namespace shell {

void installShell(engine::Engine& engine) {
  registerLocalization(engine);
  registerUi(engine);
}

}  // namespace shell
