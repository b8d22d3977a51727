#include "app/runtime.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/app.h"
#include "engine/automation/input_commands.h"
#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/sdk/stand_ins.h"
#include "services/script_commands.h"

namespace app {

void setUpEngine(engine::Engine& e, const Options& o, const std::string& executablePath) {
  engine::seedRandomStreams(o.seed);
  auto application = std::make_shared<engine::Application>();
  application->dataFolder = o.dataDir.empty() ? engine::defaultDataFolder() : o.dataDir;
  application->deviceLanguage =
      o.language.empty() ? engine::Application::languageFromEnvironment() : engine::Application::languageFromCode(o.language);
  e.setApplication(application);
  e.setResources(std::make_shared<engine::Resources>(engine::Resources::findAssetsFolder(o.assets, executablePath)));
  e.setPrefs(std::make_shared<engine::Preferences>(
      std::make_unique<engine::SqlitePrefsBackend>(application->dataFolder + "/prefs.db")));
  engine::sdk::installStandIns(e);
}

int runHeadless(const Options& o, const std::string& executablePath, const HeadlessExtras& extras) {
  engine::Engine e;
  setUpEngine(e, o, executablePath);
  engine::FixedStepDriver driver(e);
  engine::Script script;
  engine::registerInputCommands(script);
  engine::sdk::registerStandInScriptCommands(script);
  services::registerScriptCommands(script);
  installGame(e, script);
  if (extras.install) extras.install(e, script);

  int status = 0;
  if (!o.script.empty()) {
    std::ifstream in(o.script);
    if (!in) {
      std::cerr << "auraclash: cannot read script " << o.script << "\n";
      return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error, output;
    if (!script.parse(ss.str(), o.script, error)) {
      std::cerr << "auraclash: " << error << "\n";
      return 2;
    }
    bool ok = script.run(e, driver, output, error);
    std::cout << output;
    if (!ok) {
      std::cerr << "auraclash: " << error << "\n";
      status = 1;
    }
  } else if (o.frames) {
    driver.runFrames(*o.frames);
  } else if (o.seconds) {
    driver.runSeconds(*o.seconds);
  } else {
    driver.runFrames(600);
  }
  if (extras.finish)
    if (int s = extras.finish(e); s != 0 && status == 0) status = s;
  e.quit();
  std::cout << "auraclash: " << e.time().frameCount << " frames, " << e.time().time << " game seconds, exit "
            << status << "\n";
  return status;
}

}  // namespace app
