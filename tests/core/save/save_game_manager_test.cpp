/*
 * Checks how the save manager loads scrambled save files and hands each registered client its own
 * text. A file holds two parallel JSON arrays, keys and values, and exists in a mandatory and an
 * optional kind, with a backup whose name starts with an underscore. The manager is shared by the
 * whole process and holds raw pointers to clients, so the fixture empties both registries around
 * each test. Files are scrambled under the current device id, so a test that changes the id has to
 * do so after writing.
 */
#include "core/save/save_game_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "support/scratch.h"

using core::Vandframe::ISaveData;
using core::Vandframe::SaveGameManager;

namespace {

// Records what Load delivers. The initial "untouched" tells a client that was never called from
// one that received an empty text, and calls counts the deliveries.
class Client : public ISaveData {
 public:
  std::string GetData() override { return {}; }
  void SetData(const std::string& text) override {
    received = text;
    ++calls;
  }
  void RegisterSaveData() override {}
  std::string received = "untouched";
  int calls = 0;
};

class SaveGameManagerTest : public ::testing::Test {
 protected:
  SaveGameManagerTest() {
    folder = testsupport::scratchPath();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine.app().dataFolder = folder.string();
    engine.app().setDeviceUniqueIdentifier("0123456789abcdef0123456789abcdef");
    manager().mMandatory.clear();
    manager().mOptional.clear();
  }
  // The clients were locals of the test body and are gone by now, so their pointers must not stay
  // registered.
  ~SaveGameManagerTest() override {
    manager().mMandatory.clear();
    manager().mOptional.clear();
    std::filesystem::remove_all(folder);
  }
  static SaveGameManager& manager() { return SaveGameManager::I(); }

  // Scrambles the bytes in place with the manager's own routine, so Load can undo it. The stream
  // is a temporary and closes at the end of the statement, which means the file is complete before
  // a test calls Load.
  void writeScrambled(const std::string& name, const std::string& text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    manager().SimpleEncrypt(bytes);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  engine::Engine engine;
  std::filesystem::path folder;
};

TEST_F(SaveGameManagerTest, NoFilesReadsNothingAndLogsNothing) {
  Client a;
  manager().RegisterMandatoryData("a", &a);
  engine::LogCapture log;
  manager().Load(true, true);
  EXPECT_TRUE(log.lines().empty());
  // SetData was called with an empty text; without the call the client would still hold
  // "untouched".
  EXPECT_EQ(a.received, "");
}

TEST_F(SaveGameManagerTest, ClientsReceiveTheirTextFromTheFileOrItsBackup) {
  Client a, b, missing, opt;
  manager().RegisterMandatoryData("a", &a);
  manager().RegisterMandatoryData("b", &b);
  manager().RegisterMandatoryData("missing", &missing);
  manager().RegisterOptionalData("o", &opt);
  writeScrambled(SaveGameManager::MANDATORY_SAVE_NAME,
                 R"({"keys":["a","b","missing"],"values":["{\"level\":3}","Ō ünï",null]})");
  // The optional file exists under its backup name alone, so "x" can only have come from the
  // fallback.
  writeScrambled(std::string("_") + SaveGameManager::OPTIONAL_SAVE_NAME, R"({"keys":["o"],"values":["x"]})");
  manager().Load(true, true);
  EXPECT_EQ(a.received, R"({"level":3})");
  EXPECT_EQ(b.received, "Ō ünï");
  EXPECT_EQ(missing.received, "");
  EXPECT_EQ(opt.received, "x");

  // Only the kinds asked for are read.
  Client later;
  manager().RegisterOptionalData("o", &later);
  manager().Load(true, false);
  EXPECT_EQ(later.calls, 0);
}

TEST_F(SaveGameManagerTest, FileFromAnotherDeviceIsIgnored) {
  writeScrambled(SaveGameManager::MANDATORY_SAVE_NAME, R"({"keys":["a"],"values":["mine"]})");
  writeScrambled(SaveGameManager::OPTIONAL_SAVE_NAME, R"({"keys":["o"],"values":["mine"]})");
  engine.app().setDeviceUniqueIdentifier("ffffffffffffffffffffffffffffffff");
  Client a, o;
  manager().RegisterMandatoryData("a", &a);
  manager().RegisterOptionalData("o", &o);
  engine::LogCapture log;
  manager().Load(true, true);
  EXPECT_EQ(a.received, "");
  EXPECT_EQ(o.received, "");
  EXPECT_EQ(log.count(engine::LogKind::Error), 1u);  // only the optional kind reports it
}

TEST_F(SaveGameManagerTest, RefusesNamesOutsideTheDataFolder) {
  std::filesystem::create_directories(folder / "sub");
  std::ofstream(folder / "sub" / "f") << "x";
  std::vector<std::uint8_t> data;
  engine::LogCapture log;
  // sub/f really exists, so its refusal is due to the name and not to a missing file. The output
  // buffer has to stay empty after each refusal.
  for (const char* name : {"../f", "sub/f", "..", ".", "", "sub\\f"}) {
    EXPECT_FALSE(manager().LoadFromFile(name, data)) << name;
    EXPECT_TRUE(data.empty()) << name;
  }
  std::ofstream(folder / "plain") << "abc";
  EXPECT_TRUE(manager().LoadFromFile("plain", data));
  EXPECT_EQ(data.size(), 3u);
}

// Both members must be arrays of the same length and the keys must be strings, while an empty
// object counts as an empty dictionary. The size is compared only for texts that parse.
TEST(SaveGameDictionary, Forms) {
  struct Case {
    const char* text;
    bool parses;
    size_t size;
  } cases[] = {
      {"{}", true, 0},
      {R"({"keys":["a"],"values":["1"]})", true, 1},
      {R"({"keys":["a","b"],"values":["1"]})", false, 0},
      {R"({"keys":[1],"values":["1"]})", false, 0},
      {R"({"keys":"a","values":"1"})", false, 0},
      {"[]", false, 0},
      {"not json", false, 0},
  };
  for (const auto& c : cases) {
    auto d = SaveGameManager::ParseDictionary(c.text);
    EXPECT_EQ(d.has_value(), c.parses) << c.text;
    if (d) {
      EXPECT_EQ(d->size(), c.size) << c.text;
    }
  }
}

}  // namespace
