/*
 * The debug options are a process-wide object whose actions are wrapped in lambdas and registered
 * by name in a process-wide panel; the script commands look them up there and call them. Values
 * travel as strings and are parsed before they are stored. OnStartup must have run before the
 * options can be found by name, while the actions themselves look up the running battle, the
 * profile or the saved game at the time of the call.
 */
#include "battle/debug/qv_options.h"
#ifndef NDEBUG

#include "battle/debug/detect_leaks.h"
#include "battle/fighter/base_character.h"
#include "battle/in_game_manager.h"
#include "core/data/data_manager.h"
#include "core/profile/profile_assistant.h"
#include "core/tables/config_data_manager.h"
#include "engine/automation/script.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace battle::debug {

namespace {
constexpr const char* kCheat = "cheat";  // grants with this location are not reported

// Writes 0 straight into the entries of the fighters not in play, then takes the current one down
// through setHP. That order means the rest of the team already reads 0 HP when setHP runs.
void knockOut(BaseCharacter* f) {
  if (!f) return;
  for (size_t i = 0; i < f->baseCharInfos.size(); ++i)
    if (static_cast<int>(i) != f->currentChar) f->baseCharInfos[i].hp = 0;
  f->setHP(0);
}
}  // namespace

QvOptions& QvOptions::Current() {
  static QvOptions current;
  return current;
}

void QvOptions::SetUnlockToLevel(int value) {
  engine::log::info("value_" + std::to_string(value));
  unlockLevel = value;
  OnPropertyChanged("UnlockToLevel");
}

void QvOptions::ClearData(engine::Engine& engine) {
  if (auto* profile = core::ProfileAssistant::main) profile->ClearData();
  engine.prefs().removeAll();
  engine.prefs().save();
  engine::log::info("Clear Data");
}

// Needs a loaded save: without one it logs a warning and grants nothing. The grants come first and
// SaveGameData last, so one save covers them all.
void QvOptions::CheatCoin(engine::Engine&) {
  auto* data = core::DataManager::I();
  if (!data || !data->saveData) return engine::log::warning("[QvOptions] no saved game to fill");
  data->AddZeni(99999999, kCheat);
  data->AddDiamond(99999999, kCheat);
  data->AddTicketSpin(99999999, kCheat);
  // The index into the hero table serves as the hero id. Without the table the fragments are
  // skipped, but the stones are still granted.
  if (const auto& heroes = core::ConfigDataManager::configHeroData)
    for (size_t id = 0; id < heroes->records.size(); ++id)
      data->AddFragment(static_cast<int>(id), 99999, kCheat);
  for (int tier = 0; tier <= 6; ++tier) data->EarnStone(tier, 99999, kCheat);
  data->SaveGameData();
  engine::log::info("CheatCoin");
}

void QvOptions::LoseGame() {
  if (InGameManager* battle = InGameManager::current()) knockOut(battle->Player());
}

void QvOptions::WinGame() {
  if (InGameManager* battle = InGameManager::current()) knockOut(battle->NPC());
}

void QvOptions::OnPropertyChanged(const std::string& propertyName) {
  PropertyChanged.raise(propertyName);
  InterfacePropertyChangedEventHandler.raise(propertyName);
}

void QvOptions::OnStartup() {
  // addOptionContainer appends without looking for duplicates, so a second run would list each
  // option twice.
  static bool added = false;
  if (added) return;
  added = true;
  QvOptions& q = Current();
  // Parses a signed integer by stripping a leading minus and parsing the rest: "-5" gives n = 5
  // and stores -5. The limit of 1000000000 keeps the result within int, and a failed parse leaves
  // out untouched.
  auto integer = [](const std::string& v, int& out) {
    long long n = 0;
    const bool negative = !v.empty() && v[0] == '-';
    if (!engine::parseCount(negative ? v.substr(1) : v, n) || n > 1000000000) return false;
    out = static_cast<int>(negative ? -n : n);
    return true;
  };
  OptionsPanel::instance().addOptionContainer({
      {"UnlockToLevel", [&q] { return std::to_string(q.UnlockToLevel()); },
       [&q, integer](const std::string& v) {
         // Parsed into a local so that the setter does the storing, with its log line and change
         // event. TowerIdCard below has no setter, so it is written directly and raises the event
         // itself.
         int n = 0;
         if (!integer(v, n)) return false;
         q.SetUnlockToLevel(n);
         return true;
       }},
      {"TowerIdCard", [&q] { return std::to_string(q.TowerIdCard); },
       [&q, integer](const std::string& v) {
         if (!integer(v, q.TowerIdCard)) return false;
         q.OnPropertyChanged("TowerIdCard");
         return true;
       }},
      {"ClearData", nullptr,
       [&q](const std::string&) {
         if (engine::Engine* e = engine::Engine::current()) q.ClearData(*e);
         return true;
       }},
      {"CheatCoin", nullptr,
       [&q](const std::string&) {
         if (engine::Engine* e = engine::Engine::current()) q.CheatCoin(*e);
         return true;
       }},
      {"LoseGame", nullptr, [&q](const std::string&) { return q.LoseGame(), true; }},
      {"WinGame", nullptr, [&q](const std::string&) { return q.WinGame(), true; }},
  });
}

OptionsPanel& OptionsPanel::instance() {
  static OptionsPanel panel;
  return panel;
}

// The first option with the name wins. The pointer refers into the vector, so it must not be kept
// across a later addOptionContainer.
const OptionsPanel::Option* OptionsPanel::find(const std::string& name) const {
  for (const Option& o : options_)
    if (o.name == name) return &o;
  return nullptr;
}

void registerDebugCommands(engine::Script& script) {
  using Args = std::vector<std::string>;
  script.registerCommand(
      "debug-option",
      [](const Args& a) {
        return a.size() == 1 || a.size() == 2 ? std::string()
                                              : std::string("usage: debug-option NAME [VALUE]");
      },
      [](engine::Script::Context& c, const Args& a) -> std::string {
        const OptionsPanel::Option* option = OptionsPanel::instance().find(a[0]);
        if (!option) return "no debug option '" + a[0] + "'";
        // A name alone reads a value. A button has no reader, so "debug-option WinGame" falls
        // through to set with an empty string, which presses it.
        if (a.size() == 1 && option->read) {
          c.output += a[0] + " = " + option->read() + "\n";
          return {};
        }
        // The message reads a[1], which exists here because a readable option with no value has
        // already returned and the registered buttons return true. A new button has to keep to
        // that.
        if (!option->set(a.size() == 2 ? a[1] : std::string()))
          return "debug-option " + a[0] + ": bad value '" + a[1] + "'";
        return {};
      });
  script.registerCommand(
      "debug-leaks",
      [](const Args& a) { return a.empty() ? std::string() : std::string("usage: debug-leaks"); },
      [](engine::Script::Context& c, const Args&) -> std::string {
        // Repeating the command while an overlay exists adds no second one.
        if (!c.engine.findFirst<DetectLeaks>())
          c.engine.createObject("DetectLeaks").addComponent<DetectLeaks>();
        return {};
      });
}

}  // namespace battle::debug
#endif
