/*
 * Presses the settings dialog's buttons by path and checks what reaches the saved prefs, the
 * texts, the audio and the opened links. The fixture opens the dialog through DialogManager and
 * reads saved values from the in-memory backend, so a setting that was written but not saved does
 * not pass. Prefs outlive a closed dialog, which lets a test seed a number first and then open the
 * dialog on it. The language tests also use the popup and check that the dialog's language row
 * follows it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app.h"
#include "engine/audio/audio_system.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui/selectable.h"
#include "services/purchases/in_app_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/settings/popup_language.h"
#include "shell/settings/setting_view.h"
#include "shell/ui/dialog_manager.h"
#include "tests/support/ui_root_fixture.h"

namespace {

using core::DialogIndex;
using shell::DialogManager;

class SettingsTest : public testsupport::UIRootTest {
 protected:
  // A fatal ASSERT cannot be used in a function that returns a value, so on a wrong view this
  // records the failure and returns null.
  shell::SettingView* open() {
    auto* view = dynamic_cast<shell::SettingView*>(DialogManager::Show(DialogIndex::SettingView));
    EXPECT_NE(view, nullptr);
    return view;
  }
  // A fatal failure in here leaves only this helper, and the calling test goes on. A button that
  // refuses the click fails with its path.
  static void press(engine::SceneObject& under, const std::string& path) {
    engine::SceneObject* o = under.find(path);
    ASSERT_NE(o, nullptr) << path;
    auto* button = o->getComponent<engine::Button>();
    ASSERT_TRUE(button && button->click()) << path << " could not be pressed";
  }
  // Looks at the object's own flag, not its parents', and takes a missing path as inactive.
  static bool active(engine::SceneObject& under, const std::string& path) {
    engine::SceneObject* o = under.find(path);
    return o && o->activeSelf();
  }
  /// The value made durable in the store (not only written).
  int stored(const std::string& key) {
    auto& backend = static_cast<engine::MemoryPrefsBackend&>(engine.prefs().backend());
    auto it = backend.stored.find(key);
    // The -1 marks a key that was never saved, distinct from a stored 0 or 1. The get throws if
    // the key holds something other than an int.
    return it == backend.stored.end() ? -1 : std::get<int>(it->second);
  }
  static bool playing(shell::MenuSoundIndex index) {
    for (auto& s : shell::AudioManager::I()->sounds)
      if (s.soundIndex == index) return s.source && s.source->isPlaying();
    return false;
  }
  static bool playing(shell::MusicIndex index) {
    for (auto& m : shell::AudioManager::I()->musics)
      if (m.musicIndex == index) return m.source && m.source->isPlaying();
    return false;
  }
  // Still finds the popup after it was closed, since closing deactivates it; activeSelf tells open
  // from closed.
  engine::SceneObject* popup() {
    return DialogManager::Existing()->FindSingleWindow("ui/Popup/PopupLanguage");
  }
};

// Each switch shows its stored value, stores the negation of what it showed when pressed,
// durably, and shows the new value.
TEST_F(SettingsTest, EverySwitchPersistsAndShowsItsNewValue) {
  for (const char* row : {"Sound", "Music", "Vibrate", "Notification"}) {
    SCOPED_TRACE(row);
    // The row name gives both key and paths: Sound leads to the key SoundOn and the objects
    // SoundRow/On and SoundRow/Off.
    const std::string key = std::string(row) + "On";
    shell::SettingView* view = open();
    ASSERT_NE(view, nullptr);
    engine::SceneObject& content = *view->object().find("Content");
    const std::string on = std::string(row) + "Row/On", off = std::string(row) + "Row/Off";
    EXPECT_TRUE(active(content, on));
    EXPECT_FALSE(active(content, off));

    // The visible half is the one to press: pressing On turns the setting off, so 0 is saved and
    // the Off half appears.
    press(content, on);
    EXPECT_EQ(stored(key), 0);
    EXPECT_FALSE(active(content, on));
    EXPECT_TRUE(active(content, off));

    // Read again on the next opening.
    DialogManager::Hide();
    view = open();
    EXPECT_FALSE(active(content, on));
    press(content, off);
    EXPECT_EQ(stored(key), 1);
    EXPECT_TRUE(active(content, on));
    DialogManager::Hide();
  }
}

TEST_F(SettingsTest, OpeningShowsTheStoredSettings) {
  engine.prefs().setInt("SoundOn", 0);
  engine.prefs().setInt("MusicOn", 1);
  engine.prefs().setInt("VibrateOn", 0);
  engine.prefs().setInt("NotificationOn", 7);  // only 1 is on
  shell::SettingView* view = open();
  engine::SceneObject& content = *view->object().find("Content");
  EXPECT_TRUE(active(content, "SoundRow/Off"));
  EXPECT_TRUE(active(content, "MusicRow/On"));
  EXPECT_TRUE(active(content, "VibrateRow/Off"));
  EXPECT_TRUE(active(content, "NotificationRow/Off"));
}

TEST_F(SettingsTest, TheLanguageRowNamesTheStoredLanguage) {
  struct Case {
    int stored;
    const char* shown;
  };
  // The last case, 7, matches none of the listed languages and falls back to English, the same
  // text as for 10.
  for (const Case c : {Case{10, "English"}, Case{39, "Vietnamese"}, Case{22, "日本語"}, Case{28, "Português"},
                       Case{34, "Español"}, Case{36, "ภาษาไทย"}, Case{7, "English"}}) {
    engine.prefs().setInt("language", c.stored);
    shell::SettingView* view = open();
    EXPECT_EQ(textAt(view->object(), "Content/LanguageRow/Current"), c.shown) << c.stored;
    EXPECT_EQ(textAt(view->object(), "Content/LanguageRow/Label"),
              localization().localize("Setting.Language"));
    DialogManager::Hide();
  }
}

TEST_F(SettingsTest, ChoosingALanguageStoresItSwitchesEveryTextAndClosesThePopup) {
  shell::SettingView* view = open();
  const std::string englishTitle = textAt(view->object(), "Content/Title");
  press(view->object(), "Content/LanguageRow/Change");
  ASSERT_TRUE(popup() && popup()->activeSelf());
  EXPECT_TRUE(DialogManager::Existing()->HasPopupLanguage());

  // One press saves 36, switches the active language to ThaiLan and closes the popup, while the
  // dialog behind it stays open.
  press(*popup(), "Content/Thai");
  EXPECT_FALSE(popup()->activeSelf());
  EXPECT_EQ(stored("language"), 36);
  EXPECT_EQ(localization().language(), "ThaiLan");
  EXPECT_EQ(textAt(view->object(), "Content/LanguageRow/Current"), "ภาษาไทย");
  // The open dialog's bound texts follow at once.
  EXPECT_NE(textAt(view->object(), "Content/Title"), englishTitle);
  EXPECT_EQ(textAt(view->object(), "Content/Title"), localization().localize("Setting.Title"));
  EXPECT_TRUE(view->isShow);
}

TEST_F(SettingsTest, PopupMarksTheStoredLanguageAndEnglishForUnknownNumbers) {
  struct Case {
    int stored;
    const char* marked;
  };
  for (const Case c : {Case{22, "Japanese"}, Case{36, "Thai"}, Case{7, "English"}}) {
    engine.prefs().setInt("language", c.stored);
    DialogManager::Existing()->ShowPopupLanguage(nullptr);
    auto* lang = popup()->getComponent<shell::PopupLanguage>();
    ASSERT_EQ(lang->bgSelectCountry.size(), 2u);
    for (const char* button : {"English", "Vietnamese", "Japanese", "Portuguese", "Spanish", "Thai"}) {
      auto* image = popup()->find(std::string("Content/") + button)->getComponent<engine::Image>();
      // Sprite 1 is the marked background and sprite 0 the plain one. With 22 stored only the
      // Japanese button may show sprite 1; with 7 it is the English one.
      EXPECT_EQ(image->sprite, lang->bgSelectCountry[std::string(button) == c.marked ? 1 : 0])
          << c.stored << " " << button;
    }
    DialogManager::Existing()->HidePopupLanguage();
  }
}

// The back key closes the popup first; its disable callback still refreshes the settings row.
TEST_F(SettingsTest, BackKeyClosesOnlyThePopupAndTheRowIsRefreshed) {
  shell::SettingView* view = open();
  view->OnShowTableLang();
  // Written straight to prefs while the popup is open, so no language button updates the row; the
  // new text can come only from the refresh on closing.
  engine.prefs().setInt("language", 22);
  DialogManager::Hide();
  EXPECT_FALSE(popup()->activeSelf());
  EXPECT_TRUE(view->isShow);
  EXPECT_EQ(textAt(view->object(), "Content/LanguageRow/Current"), "日本語");
  DialogManager::Hide();
  EXPECT_FALSE(view->isShow);
}

TEST_F(SettingsTest, ALanguageButtonOnTheDialogSwitchesAtOnce) {
  shell::SettingView* view = open();
  // The argument is a position in the language list, not the stored number: position 3 saves 28. A
  // position out of range, such as 99 below, falls back to English and saves 10.
  view->OnSelectLang(3);
  EXPECT_EQ(stored("language"), 28);
  EXPECT_EQ(localization().language(), "BDN");
  EXPECT_EQ(textAt(view->object(), "Content/LanguageRow/Current"), "Português");
  view->OnSelectLang(99);
  EXPECT_EQ(stored("language"), 10);
  EXPECT_EQ(localization().language(), "English");
}

// The click is heard only when the sound is on after the press.
TEST_F(SettingsTest, SoundSwitchClicksOnlyWhenTheSoundIsNowOn) {
  shell::SettingView* view = open();
  engine::SceneObject& content = *view->object().find("Content");
  // Turning the sound off must be silent: a click played before the new value took effect would be
  // heard here.
  press(content, "SoundRow/On");
  EXPECT_FALSE(playing(shell::MenuSoundIndex::CLICK));
  press(content, "SoundRow/Off");
  EXPECT_TRUE(playing(shell::MenuSoundIndex::CLICK));
}

// Music on starts the menu music even where a screen plays another; off stops what plays.
TEST_F(SettingsTest, MusicSwitchStopsTheCurrentTrackAndStartsTheMenuMusic) {
  shell::AudioManager::PlayMusic(shell::MusicIndex::WORLDMAP);
  ASSERT_TRUE(playing(shell::MusicIndex::WORLDMAP));
  shell::SettingView* view = open();
  engine::SceneObject& content = *view->object().find("Content");
  // Pressing On switches the music off, so both tracks must be silent. Pressing Off then brings up
  // the menu track and does not resume the world map one.
  press(content, "MusicRow/On");
  EXPECT_FALSE(playing(shell::MusicIndex::WORLDMAP));
  EXPECT_FALSE(playing(shell::MusicIndex::MENU));
  press(content, "MusicRow/Off");
  EXPECT_TRUE(playing(shell::MusicIndex::MENU));
  EXPECT_FALSE(playing(shell::MusicIndex::WORLDMAP));
}

TEST_F(SettingsTest, RestoreAsksThePurchasesFacade) {
  // The component has to exist before the restore button is pressed; the failure it logs shows
  // that the request arrived.
  engine.createObject("Purchases").addComponent<services::InAppManager>();
  shell::SettingView* view = open();
  engine::LogCapture logs;
  press(view->object(), "Content/RestoreButton");
  EXPECT_TRUE(logs.contains("RestorePurchases FAIL"));
}

TEST_F(SettingsTest, SocialPageOpensItsWebLinkWithoutTheApp) {
  shell::SettingView* view = open();
  press(view->object(), "Content/SocialButton");
  // Exactly one link may be opened. The ASSERT also protects the index access that follows, which
  // would be invalid on an empty list.
  ASSERT_EQ(engine.app().openedUrls().size(), 1u);
  EXPECT_EQ(engine.app().openedUrls()[0], view->socialWebLink);
}

}  // namespace
