/*
 * Takes a run from its options to an exit code. runHeadless shows the order: setUpEngine prepares
 * log, language, assets and the player's store, startGame registers the commands and installs the
 * game, runRequested does the work asked for and finishRun closes the run. Set-up problems travel
 * as strings, where empty means success, and outcomes as exit codes. There, 2 stands for a set-up
 * or script that could not be used and 1 for a run that failed.
 */
#include "app/runtime.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "core/tables/config_data_manager.h"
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
#include "shell/boot/boot_rules.h"

namespace app {

namespace {

// The console shows warnings and errors (every line with --verbose); the file has every line.
void openLog(const std::string& dataFolder, bool verbose) {
  engine::log::setConsoleLevel(verbose ? engine::LogKind::Info : engine::LogKind::Warning);
  std::error_code ec;
  // With an error code the call does not throw. A folder that cannot be created shows up when the
  // log file is opened, and the run goes on without the file.
  std::filesystem::create_directories(dataFolder, ec);
  const std::string file = dataFolder + "/auraclash.log";
  if (!engine::log::openFile(file))
    engine::log::warning("cannot write the log file " + file + "; logging to the console only");
}

}  // namespace

std::string setUpEngine(engine::Engine& e, const Options& o, const std::string& executablePath) {
  engine::seedRandomStreams(o.seed);
  auto application = std::make_shared<engine::Application>();
  application->dataFolder = o.dataDir.empty() ? engine::defaultDataFolder() : o.dataDir;
  if (o.size) {
    application->screenWidth = o.size->width;
    application->screenHeight = o.size->height;
  }
  // Opened before the language is settled, so that the warning below can reach the log file too.
  openLog(application->dataFolder, o.verbose);
  application->deviceLanguage = o.language.empty() ? engine::Application::languageFromEnvironment()
                                                   : engine::Application::languageFromCode(o.language);
  // A language the game has no texts for plays in English, and says so.
  if (!o.language.empty() && application->deviceLanguage != "English" &&
      shell::boot::languageForDevice(application->deviceLanguage) == shell::boot::LanguageNumber::English) {
    engine::log::warning("--language " + o.language +
                         ": the game has no texts in that language; English is used");
    application->deviceLanguage = "English";
  }
  e.setApplication(application);
  if (!o.assets.empty())
    if (std::string problem = engine::Resources::assetsFolderProblem(o.assets); !problem.empty())
      return "--assets " + o.assets + ": the folder " + problem;
  e.setResources(
      std::make_shared<engine::Resources>(engine::Resources::findAssetsFolder(o.assets, executablePath)));

  const std::string dataFlag = o.dataDir.empty() ? "the data folder " : "--data-dir ";
  std::error_code ec;
  // openLog has already tried this but kept its error to itself. Repeating it does no harm to an
  // existing folder and gives a reason for the message.
  std::filesystem::create_directories(application->dataFolder, ec);
  // If creating failed, the second test is skipped and ec keeps the cause. "not a folder" is the
  // answer when neither call reported an error.
  if (ec || !std::filesystem::is_directory(application->dataFolder, ec))
    return dataFlag + application->dataFolder + ": cannot keep the player's data there (" +
           (ec ? ec.message() : "not a folder") + ")";
  auto store = std::make_unique<engine::SqlitePrefsBackend>(application->dataFolder + "/prefs.db");
  // Tested before ownership moves into Preferences, while openError can still be asked.
  if (!store->isOpen())
    return dataFlag + application->dataFolder + ": cannot keep the player's data there (" +
           store->openError() + ")";
  e.setPrefs(std::make_shared<engine::Preferences>(std::move(store)));
  engine::sdk::installStandIns(e);
  return {};
}

// Reads static state of the data tables, so it can be asked at the end of a run, as finishRun
// does; an empty table name means that no table stopped the start.
std::string runProblem(engine::Engine&) {
  const std::string& table = core::ConfigDataManager::StoppedAt();
  if (table.empty()) return {};
  return "start-up stopped: the data table '" + table + "' is missing, unreadable or empty";
}

void startGame(engine::Engine& e, engine::Script& script, const HeadlessExtras& extras) {
  engine::registerInputCommands(script);
  engine::sdk::registerStandInScriptCommands(script);
  services::registerScriptCommands(script);
  installGame(e, script);
  // Comes last, so the extra commands are added when the game is already installed and its first
  // scene requested.
  if (extras.install) extras.install(e, script);
}

void registerScreenshotCommand(engine::Script& script,
                               std::function<std::string(engine::Engine&, const std::string& path)> take) {
  // take returns an empty string on success; any other text becomes the command's error.
  script.registerCommand(
      "screenshot",
      [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "screenshot needs one file name (FILE.png)";
        // Only these two spellings pass: "a.Png" is refused.
        if (!args[0].ends_with(".png") && !args[0].ends_with(".PNG"))
          return "screenshot writes PNG: FILE.png";
        return {};
      },
      [take = std::move(take)](engine::Script::Context& c,
                               const std::vector<std::string>& args) -> std::string {
        std::string error = take(c.engine, args[0]);
        if (!error.empty()) return "screenshot " + args[0] + ": " + error;
        c.output += "screenshot " + args[0] + "\n";
        return {};
      });
}

// The first request wins: a script before --frames, --frames before --seconds. An empty result
// means that nothing was requested and leaves the choice to the caller.
std::optional<int> runRequested(engine::Engine& e, engine::StepDriver& driver, const Options& o,
                                engine::Script& script) {
  if (!o.script.empty()) {
    std::error_code ec;
    std::ifstream in(o.script);
    // The file type is tested as well as the stream, because opening a folder as a stream succeeds
    // on some systems.
    if (!std::filesystem::is_regular_file(o.script, ec) || !in) {
      const char* why = !std::filesystem::exists(o.script, ec)        ? "no such file"
                        : std::filesystem::is_directory(o.script, ec) ? "it is a folder"
                                                                      : "not a readable file";
      std::cerr << "auraclash: cannot read script " << o.script << ": " << why << "\n";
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
    // Printed before the outcome is tested, so a failed script still shows what it produced up to
    // that point.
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
  // Runs before e.quit, while there is still a game to draw. An earlier failure keeps its status:
  // after a script that ended with 1, finish cannot change it.
  if (extras.finish)
    if (int s = extras.finish(e); s != 0 && status == 0) status = s;
  if (std::string problem = runProblem(e); !problem.empty()) {
    std::cerr << "auraclash: " << problem << "\n";
    if (status == 0) status = 1;
  }
  // Quitting comes before the log is completed, so lines written while quitting are still part of
  // it.
  e.quit();
  engine::log::openFile("");  // the run's log is complete
  std::cout << "auraclash: " << e.time().frameCount << " frames, " << e.time().time << " game seconds, exit "
            << status << "\n";
  return status;
}

int runHeadless(const Options& o, const std::string& executablePath, const HeadlessExtras& extras) {
  engine::Engine e;
  if (std::string problem = setUpEngine(e, o, executablePath); !problem.empty()) {
    std::cerr << "auraclash: " << problem << "\n";
    return 2;
  }
  if (extras.prepare) extras.prepare(e);
  engine::FixedStepDriver driver(e);
  engine::Script script;
  startGame(e, script, extras);
  std::optional<int> status = runRequested(e, driver, o, script);
  // An empty optional is not equal to 2, so a run without a request goes on to the default below.
  // Returning here skips finishRun and with it the final screenshot.
  if (status == 2) return 2;  // the script could not be read: nothing ran
  if (!status) {
    // Gives a bare --headless a fixed length, so it ends by itself.
    driver.runFrames(600);
    status = 0;
  }
  return finishRun(e, extras, *status);
}

}  // namespace app
