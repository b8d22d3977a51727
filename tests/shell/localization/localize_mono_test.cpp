/*
 * Checks how table texts become label texts, first as a plain function and then on live screens.
 * The parameterized cases call Format with a key, a casing and the line break switch. The binding
 * test builds a screen and a dialog from templates written by the test, changes the language on
 * the shared table, and reads the labels before and after both have walked out. The table must be
 * installed as a service before the managers build anything.
 */
#include "shell/localization/localize_mono.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/localization/localization.h"
#include "tests/support/shell_ui_fixture.h"

namespace {

using TypeText = shell::LocalizeMono::TypeText;

// In T.Lines the doubled backslash puts a backslash and the letter n into the cell, while the
// single escapes end the rows. T.Title is the one row filled in for both languages.
constexpr const char* kTable =
    "Key,English,VietNam\n"
    "T.Mixed,hello World,\n"
    "T.Lower,hello world,\n"
    "T.Upper,HELLO WORLD,\n"
    "T.Lines,One.\\nTwo.,\n"
    "T.Empty,,\n"
    "T.Title,Loading,Dang tai\n";

struct CaseRow {
  const char* key;
  TypeText type;
  // Whether a written backslash and n in the text become a real line break.
  bool newLine;
  const char* shown;
};

// GoogleTest finds this overload by the argument's type and uses it to describe a failing case.
void PrintTo(const CaseRow& c, std::ostream* os) {
  *os << c.key << " as " << static_cast<int>(c.type);
}

class LocalizeMonoCaseTest : public ::testing::TestWithParam<CaseRow> {};

TEST_P(LocalizeMonoCaseTest, Casing) {
  const CaseRow& c = GetParam();
  engine::Localization table;
  ASSERT_TRUE(table.readText(kTable));
  EXPECT_EQ(shell::LocalizeMono::Format(table, c.key, c.type, c.newLine), c.shown);
}

// Abc raises the first letter and leaves the rest, so "hello World" becomes "Hello World". AbcAbc
// also lowers the other letters, turning "HELLO WORLD" into "Hello World". The empty rows make
// sure that no first letter is assumed.
INSTANTIATE_TEST_SUITE_P(Cases, LocalizeMonoCaseTest,
                         ::testing::Values(CaseRow{"T.Mixed", TypeText::ABC, false, "HELLO WORLD"},
                                           CaseRow{"T.Mixed", TypeText::abc, false, "hello world"},
                                           CaseRow{"T.Lower", TypeText::Abc, false, "Hello world"},
                                           CaseRow{"T.Mixed", TypeText::Abc, false, "Hello World"},
                                           CaseRow{"T.Upper", TypeText::AbcAbc, false, "Hello World"},
                                           CaseRow{"T.Lines", TypeText::Abc, true, "One.\nTwo."},
                                           CaseRow{"T.Lines", TypeText::Abc, false, "One.\\nTwo."},
                                           CaseRow{"T.Empty", TypeText::Abc, false, ""},
                                           CaseRow{"T.Empty", TypeText::AbcAbc, true, ""}));

// A screen and a dialog fill their bound labels when they walk in and follow language changes
// until they walk out; the bindings come from the templates.
class LocalizeBindingTest : public testsupport::ShellUiTest {};

TEST_F(LocalizeBindingTest, LabelsFollowTheLanguageWhileShown) {
  auto& table = engine.setService(std::make_shared<engine::Localization>());
  ASSERT_TRUE(table.readText(kTable));
  // The %s is replaced by hand in withType, not by a printf call, so the rest of the JSON needs no
  // escaping.
  const std::string bound = R"({"template": 1, "components": [{"type": "%s"},
      {"type": "LocalizeMonoList", "localizeMonos": [{"textsLocalize": "Title", "key": "T.Title", "typeText": "ABC"}]}],
      "children": [{"name": "Title", "components": [{"type": "Text"}]}]})";
  auto withType = [&](const char* type) {
    std::string s = bound;
    s.replace(s.find("%s"), 2, type);
    return s;
  };
  writeAsset("ui/Views/EmptyView", withType("JournalView"));
  // The second screen has no bound labels; it is just somewhere to go, so that the first one walks
  // out.
  writeAsset("ui/Views/MenuView", R"({"template": 1, "components": [{"type": "JournalView"}]})");
  writeAsset("ui/Dialogs/MessageDialog", withType("JournalDialog"));
  makeManagers({"EmptyView", "MenuView"}, {"MessageDialog"});
  frames(3);

  auto label = [](engine::SceneObject& o) { return o.find("Title")->getComponent<engine::Text>()->text(); };
  // Both objects are kept by reference and read again after they have walked out, which relies on
  // their not being destroyed on leaving.
  engine::SceneObject& screen = shown()->object();
  EXPECT_EQ(label(screen), "LOADING");
  engine::SceneObject& dialog = shell::DialogManager::Show(core::DialogIndex::MessageDialog)->object();
  EXPECT_EQ(label(dialog), "LOADING");

  // The labels have to change during this call, as no frames are run before they are read. The ABC
  // casing still applies, so "Dang tai" reads "DANG TAI".
  table.setLanguage("VietNam");
  EXPECT_EQ(label(screen), "DANG TAI");
  EXPECT_EQ(label(dialog), "DANG TAI");

  shell::DialogManager::Hide();
  shell::ViewManager::SwitchView(core::ViewIndex::MenuView);
  frames(10);
  // A label still bound would now read "LOADING", so the old Vietnamese text shows that the
  // binding has ended.
  table.setLanguage("English");
  EXPECT_EQ(label(screen), "DANG TAI") << "a screen that walked out still follows the language";
  EXPECT_EQ(label(dialog), "DANG TAI") << "a closed dialog still follows the language";
}

}  // namespace
