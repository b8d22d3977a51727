/*
 * Runs script text that taps, presses and reads a sample popup, and checks both the effects and
 * the exact error messages. Each scene registers the input commands on its script first, then
 * parses the text and runs it through a fixed-step driver, so a failure may come from either stage
 * and is reported with the script name and line. The last test does the same through the real
 * executable.
 */
#include "engine/automation/input_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/automation/script.h"
#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "support/paths.h"
#include "support/scratch.h"
#include "support/ui_fixture.h"

namespace {

// The sample popup on a canvas; OK writes "Confirmed" into the message, and ATK presses are counted.
struct PopupScene {
  engine::Engine e;
  engine::FixedStepDriver driver{e};
  engine::Script script;
  int attacks = 0;
  PopupScene() {
    engine::registerInputCommands(script);
    auto& canvas = testsupport::makeCanvas(e, "Canvas");
    auto* popup = engine::Templates::of(e).instantiate("ui/Samples/ConfirmPopup", &canvas);
    auto* message = popup->find("Panel/Message")->getComponent<engine::Text>();
    popup->find("Panel/OkButton")->getComponent<engine::Button>()->addListener([message] {
      message->setText("Confirmed");
    });
    // buttonPressed is true only on the frame the button goes down, so holding ATK for 0.1 s adds
    // one, not one per frame.
    e.inputSampling.add([this] { attacks += engine::Input::of(e).buttonPressed("ATK"); });
  }
  bool run(const std::string& text, std::string& error) {
    std::string output;
    // Text that does not parse is refused whole, before any of its commands touches the scene.
    if (!script.parse(text, "test.script", error)) return false;
    return script.run(e, driver, output, error);
  }
};

TEST(InputCommands, TapAndExpectPass) {
  PopupScene s;
  std::string error;
  // Later lines depend on earlier ones: the message reads Confirmed only once the tap has reached
  // OK. The first expectation includes the bold tags because the raw text is compared.
  EXPECT_TRUE(
      s.run("expect Canvas/ConfirmPopup/Panel/Message \"<b>Ready?</b>\"\n"
            "tap Canvas/ConfirmPopup/Panel/OkButton\n"
            "expect Canvas/ConfirmPopup/Panel/Message Confirmed\n"
            "expect Canvas/ConfirmPopup/Panel/CancelButton/Label Cancel\n"
            "press ATK 0.1\n"
            "axis -1 0.5 0.1\n"
            "key Back\n"
            "wait 0.2\n",
            error))
      << error;
  EXPECT_EQ(s.attacks, 1);
}

TEST(InputCommands, FailuresNameTheLine) {
  struct Case {
    std::string text, want;
  } cases[] = {
      {"tap Canvas/ConfirmPopup/Panel/OkButton\nexpect Canvas/ConfirmPopup/Panel/Message Ready\n",
       "test.script:2: expect: 'Canvas/ConfirmPopup/Panel/Message' shows \"Confirmed\", expected \"Ready\""},
      {"\nexpect Canvas/Nowhere x\n", "test.script:2: expect: no object at 'Canvas/Nowhere'"},
      {"expect Canvas/ConfirmPopup/Panel x\n",
       "test.script:1: expect: 'Canvas/ConfirmPopup/Panel' shows no text"},
      {"axis 2 0 1\n", "test.script:1: usage: axis H V SECONDS"},
      {"press ATK\n", "test.script:1: usage: press BUTTON SECONDS"},
  };
  for (const auto& c : cases) {
    // A fresh popup for each case, as the tap in the first one changes the message.
    PopupScene s;
    std::string error;
    EXPECT_FALSE(s.run(c.text, error)) << c.text;
    // rfind from position 0 tests that the error begins with the wanted text.
    EXPECT_EQ(error.rfind(c.want, 0), 0u) << error;
  }
  // A tap on a button under another element fails and says what covers it.
  PopupScene s;
  // Added after the popup and large enough to lie over the button.
  auto& cover = testsupport::makeBox(s.e, *s.e.findByPath("Canvas"), "Cover", {0, 0}, {1920, 1080});
  cover.addComponent<engine::Image>();
  std::string error;
  EXPECT_FALSE(s.run("tap Canvas/ConfirmPopup/Panel/OkButton\n", error));
  EXPECT_EQ(error, "test.script:1: tap: 'Canvas/ConfirmPopup/Panel/OkButton' is covered by 'Canvas/Cover'");
}

TEST(InputCommands, PressRefusesAButtonTheGameDidNotDeclare) {
  PopupScene s;
  engine::Input::of(s.e).declareButtons({"ATK", "BLOCK"});
  std::string error;
  // Parsing has no engine to ask for button names, so JUMP is refused only when its line runs,
  // after the first two have passed.
  EXPECT_FALSE(s.run("press BLOCK 0.1\nwait 0.2\npress JUMP 0.1\n", error));
  EXPECT_EQ(error, "test.script:3: press: no button 'JUMP'; the buttons are ATK, BLOCK");
}

TEST(InputCommands, TheExecutableRunsThemFromAScript) {
  namespace fs = std::filesystem;
  const testsupport::ScratchFolder scratch;
  const fs::path& dir = scratch.path();
  {
    // The inner scope closes the file, so its text is on disk before the program starts.
    std::ofstream out(dir / "run.script");
    out << "press ATK 0.1\naxis 1 0 0.1\nkey Back\nwait 0.2\nexpect Nowhere Ready\n";
  }
  // popen reads standard output only, so errors are redirected into it.
  std::string cmd = test::executablePath() + " --headless --data-dir " + (dir / "data").string() +
                    " --script " + (dir / "run.script").string() + " 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  int status = pclose(pipe);
  fs::remove_all(dir);
  EXPECT_NE(status, 0);
  EXPECT_NE(output.find("run.script:5: expect: no object at 'Nowhere'"), std::string::npos) << output;
}
}  // namespace
