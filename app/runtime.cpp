#include "app/runtime.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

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
  if (o.size) {
    application->screenWidth = o.size->width;
    application->screenHeight = o.size->height;
  }
  application->deviceLanguage =
      o.language.empty() ? engine::Application::languageFromEnvironment() : engine::Application::languageFromCode(o.language);
  e.setApplication(application);
  e.setResources(std::make_shared<engine::Resources>(engine::Resources::findAssetsFolder(o.assets, executablePath)));
  e.setPrefs(std::make_shared<engine::Preferences>(
      std::make_unique<engine::SqlitePrefsBackend>(application->dataFolder + "/prefs.db")));
  engine::sdk::installStandIns(e);
}

void startGame(engine::Engine& e, engine::Script& script, const HeadlessExtras& extras) {
  engine::registerInputCommands(script);
  engine::sdk::registerStandInScriptCommands(script);
  services::registerScriptCommands(script);
  installGame(e, script);
  if (extras.install) extras.install(e, script);
}

void registerScreenshotCommand(engine::Script& script,
                               std::function<std::string(engine::Engine&, const std::string& path)> take) {
  script.registerCommand(
      "screenshot",
      [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "screenshot needs one file name (FILE.png)";
        if (!args[0].ends_with(".png") && !args[0].ends_with(".PNG")) return "screenshot writes PNG: FILE.png";
        return {};
      },
      [take = std::move(take)](engine::Script::Context& c, const std::vector<std::string>& args) -> std::string {
        std::string error = take(c.engine, args[0]);
        if (!error.empty()) return "screenshot " + args[0] + ": " + error;
        c.output += "screenshot " + args[0] + "\n";
        return {};
      });
}

std::optional<int> runRequested(engine::Engine& e, engine::StepDriver& driver, const Options& o,
                                engine::Script& script) {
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
    if (ok) return 0;
    std::cerr << "auraclash: " << error << "\n";
    return 1;
  }
  if (o.frames) {
    driver.runFrames(*o.frames);
    return 0;
  }
  if (o.seconds) {
    driver.runSeconds(*o.seconds);
    return 0;
  }
  return std::nullopt;
}

int finishRun(engine::Engine& e, const HeadlessExtras& extras, int status) {
  if (extras.finish)
    if (int s = extras.finish(e); s != 0 && status == 0) status = s;
  e.quit();
  std::cout << "auraclash: " << e.time().frameCount << " frames, " << e.time().time << " game seconds, exit "
            << status << "\n";
  return status;
}

int runHeadless(const Options& o, const std::string& executablePath, const HeadlessExtras& extras) {
  engine::Engine e;
  setUpEngine(e, o, executablePath);
  if (extras.prepare) extras.prepare(e);
  engine::FixedStepDriver driver(e);
  engine::Script script;
  startGame(e, script, extras);
  std::optional<int> status = runRequested(e, driver, o, script);
  if (status == 2) return 2;  // the script could not be read: nothing ran
  if (!status) {
    driver.runFrames(600);
    status = 0;
  }
  return finishRun(e, extras, *status);
}

}  // namespace app
