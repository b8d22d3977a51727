/*
 * Runs two linked popups: a gift popup that offers a fighter, and a celebration that unlocks that
 * fighter or only announces an evolve. Pressing the gift's button, directly or after a rewarded
 * video, opens the celebration with the fighter's id, and closing the celebration starts the gift
 * popup's closing clip and then its destruction. Within the celebration, Setup checks the id and
 * attaches the skeleton listeners, WalkIn fills the texts and queues the animations, and their
 * callbacks reveal the stats and then the back button. Registration binds both to their templates
 * and gives the battle HUD a function that builds the gift popup.
 */
#include "heroes/unlock/popup_unlock.h"

#include <exception>

#include "battle/hud/in_game_gui.h"
#include "battle/hud/result_popups.h"
#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/game/tutorial_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/templates/templates.h"
#include "engine/tween/ui_tweens.h"
#include "heroes/common/fighter_stats.h"
#include "heroes/common/hero_rows.h"
#include "heroes/common/ui_helpers.h"
#include "heroes/preview/hero_ui_manager.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/own_texts.h"
#include "shell/dialogs/template_handles.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"

namespace heroes {

using shell::AudioManager;
using shell::MenuSoundIndex;

std::string GiftVideoPlacement(int idHero) {
  return "Unlock_Hero_" + std::to_string(idHero);
}

// ------------------------------------------------------------------------------ PopupUnlock

void PopupUnlock::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  auto* p = dynamic_cast<PopupUnlockParams*>(params.get());
  // Missing params and params of another dialog's type both give a null p. The check comes before
  // ID is stored, so a rejected id never reaches the field the other methods read.
  if (!p || !validHero(p->ID)) {
    // Only this dialog closes: the one beneath stays open.
    if (p) engine::log::warning("[PopupUnlock] no fighter " + std::to_string(p->ID));
    object().setActive(false);
    return;
  }
  ID = p->ID;
  isRankup = p->isRankup;
  Subscribe();
  if (auto* b = btnBack.get())
    b->setListener([self = engine::Handle<PopupUnlock>(this)] {
      if (auto* me = self.get()) me->OnBack();
    });
}

// Setup may run again on the same dialog, so the address of the animation state already listened
// to is remembered. Without that test a second Setup would add a second pair of listeners and each
// event would be handled twice. A different state object gets listeners of its own.
void PopupUnlock::Subscribe() {
  auto* fx = skeletonFx.get();
  if (!fx) return;
  fx->initialize(false);
  if (listenedState_ == &fx->state()) return;
  engine::Handle<PopupUnlock> self(this);
  // The event's name is not looked at, so every event the skeleton raises triggers the reveal. A
  // further event added to the animation would replay the info clip and the slide. The captured
  // handle is tested because the listener may fire after the dialog has gone.
  eventListener_ = fx->state().event.add([self](const engine::TrackEntry&, const engine::SkeletonEventData&) {
    if (auto* me = self.get()) me->OnEventFxUpgrade();
  });
  completeListener_ = fx->state().complete.add([self](const engine::TrackEntry& entry) {
    if (auto* me = self.get()) me->OnComplete(entry.name());
  });
  listenedState_ = &fx->state();
}

void PopupUnlock::WalkIn() {
  BaseDialog::WalkIn();
  // Blocks OnBack from here until OnComplete receives "end". Each path through the rest of this
  // method must lead to that call, or the player could not leave.
  isSkipDevice = true;
  AudioManager::PlaySound(MenuSoundIndex::UNLOCK);
  if (auto* preview = heroUI.get()) preview->OnShow(ID, true);
  showObject(txtName, false);
  showObject(btnBack, false);
  if (auto* r = tfChar.get()) r->setAnchoredPosition({-11, -123});
  // The stats panel starts at x 1179 and later slides to infoShownX. With the default of 330 it
  // travels 849 units to the left.
  if (auto* r = tfInfo.get()) r->setAnchoredPosition({1179, -50});
  if (isRankup)
    OnShowRankup();
  else
    OnShowUnlock();
  // Comes after the unlock, so the figures are read from the row in its new state.
  ShowStats();

  engine::UiSkeleton* fx = skeletonFx.get();
  // Both names are required: the reveal depends on events during the celebration, and the back
  // button appears only when "end" completes.
  const bool playable = fx && fx->initialized() && fx->hasAnimation("uprank") && fx->hasAnimation("end");
  if (!playable) {
    // Without its animation the celebration would never end: reveal and finish at once.
    engine::log::warning("[PopupUnlock] the celebration has no \"uprank\" and \"end\" to play");
    // The same two steps the listeners would take, in the same order. The literal "end" is what
    // gets past the name test in OnComplete, which shows the back button and clears isSkipDevice.
    OnEventFxUpgrade();
    OnComplete("end");
    return;
  }
  fx->object().setActive(true);
  // Both use track 0, with "end" queued behind "uprank", so the completion listener hears from
  // each in turn.
  fx->state().setAnimation(0, "uprank", false);
  fx->state().addAnimation(0, "end", false);
}

void PopupUnlock::OnShowUnlock() {
  core::HeroDataRecord* row = heroRow(ID);
  if (!row) return;
  engine::Localization& texts = shell::localizationOf(engine());
  setText(txtName, texts.localize("Other.YouUnlock") + " " + texts.upper(row->name));
  // The unlock and the save happen as the dialog opens, before the celebration's animation starts,
  // so they do not depend on the player watching it through.
  row->setUnlocked();
  if (auto* data = core::DataManager::I(); data && data->saveData) data->SaveGameData();
  // The celebrated fighter leads the team, and no other slot keeps a second copy of it.
  if (auto* gm = core::GameManager::I()) PutInSlot(*gm, 1, ID);
}

void PopupUnlock::OnShowRankup() {
  // The row is const here: an evolve has its name and stats shown, and nothing about the fighter
  // is changed.
  const core::HeroDataRecord* row = heroRow(ID);
  if (!row) return;
  engine::Localization& texts = shell::localizationOf(engine());
  setText(txtName, texts.localize("Other.EvolveFor") + " " + texts.upper(row->name));
}

void PopupUnlock::ShowStats() {
  const core::HeroDataRecord* row = heroRow(ID);
  if (!row) return;
  // The fighter as the player now owns it: during the tutorial fight every fighter is lent at
  // its top level, which read "Level 40/30" here.
  const int level = row->getSavedLevel();
  const core::ERank rank = row->getRank();
  const auto stats = GetCharacterInfor(ID);
  // Without the fighter's tuning asset its stats read as dashes, not as the last celebration's.
  setText(txtDmg, stats ? std::to_string(stats->totalDamage(level)) : "-");
  setText(txtHp, stats ? std::to_string(stats->getMaxHP(level)) : "-");
  setText(txtSpeed, stats ? std::to_string(stats->totalMoveSpeed(level)) : "-");
  // KI and the level cap come from the row and not from the tuning asset, so they are shown even
  // when the other stats are dashes.
  setText(txtKI, std::to_string(row->GetKI_RankCurrent()));
  // Saved levels count from 0 and are shown from 1: a saved level of 9 with a cap of 30 reads
  // "Level 10/30".
  setText(txtLevel,
          "Level " + std::to_string(level + 1) + "/" + std::to_string(row->getMaxLevel_RankCurrent()));
  setText(txtRank, "<color=#00e4fe>Rank</color> <color=#75FA59> " + RankName(rank) + " </color>");
  const int r = static_cast<int>(rank);
  // A rank without an entry in spriteRank leaves the badge's present sprite alone instead of
  // reading past the list.
  if (auto* badge = imgRank.get(); badge && r >= 0 && r < static_cast<int>(spriteRank.size()))
    badge->sprite = spriteRank[static_cast<size_t>(r)];
}

void PopupUnlock::OnEventFxUpgrade() {
  if (auto* preview = heroUI.get()) preview->OnShow(ID, true);
  if (auto* clip = anim_showinfo.get()) clip->play();
  showObject(txtName, true);
  if (auto* r = tfInfo.get()) engine::tween::anchoredPositionX(*r, infoShownX, 0.4);
}

void PopupUnlock::OnComplete(const std::string& animation) {
  // "uprank" completes through the same listener and is ignored, so the back button waits for the
  // second animation.
  if (animation != "end") return;
  showObject(btnBack, true);
  isSkipDevice = false;
}

void PopupUnlock::OnBack() {
  // Hiding the button is not enough, as OnBack is also registered as a method that can be called
  // by name.
  if (isSkipDevice) return;
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  shell::DialogManager::Hide(this);
}

// ------------------------------------------------------------------------------ the gift popup

void PopupUnlockHeroByAds::Show(int id, bool unlockAds) {
  // Both fields are set before the lookup because Off reads them. For an unknown id Off finds no
  // row either, so it grants nothing and only destroys the popup.
  idHero = id;
  isUnlockAds = unlockAds;
  const core::HeroDataRecord* row = heroRow(id);
  if (!row) {
    engine::log::error("[PopupUnlockHeroByAds] no fighter " + std::to_string(id) + " to give");
    Off();
    return;
  }
  shell::LocalizeOwnTexts(object());
  setText(txtName, row->name);
  if (auto* preview = heroUI.get())
    preview->OnShow(id, true);
  else
    engine::log::warning("heroUI is null!");
  if (auto* b = btnUnlock.get()) {
    b->object().setActive(true);
    b->setListener([self = engine::Handle<PopupUnlockHeroByAds>(this)] {
      if (auto* me = self.get()) me->OnClickUnlock();
    });
  }
  // The stored flag alone picks the routine: 0 or no value runs IEShowTut, anything else runs
  // IEShowClose.
  pending_ = startRoutine(engine().prefs().getInt(kFirstShownKey, 0) != 0 ? IEShowClose() : IEShowTut());
  setActive(objAds, !core::TutorialState::isTutorial);
}

engine::Routine PopupUnlockHeroByAds::IEShowTut() {
  // Written and saved before the wait, so a first showing cut short still counts as shown.
  engine().prefs().setInt(kFirstShownKey, 1);
  engine().prefs().save();
  setActive(objExit, false);
  if (auto* b = btnUnlock.get()) b->interactable = false;
  // The wait polls its own copy of the handle. A missing or destroyed clip makes the condition
  // false, which ends the wait and enables the button again instead of leaving it dead.
  engine::Handle<engine::ClipAnimation> clip = anim;
  co_await engine::wait::whileTrue([clip] { return clip && clip->isPlaying(); });
  if (auto* b = btnUnlock.get()) b->interactable = true;
}

engine::Routine PopupUnlockHeroByAds::IEShowClose() {
  setActive(objExit, false);
  co_await engine::wait::seconds(2);
  setActive(objExit, true);
}

void PopupUnlockHeroByAds::OnClickUnlock() {
  if (!isUnlockAds) {
    OnUnlockSafe();
    return;
  }
  // Without an ads manager nothing on the popup has changed, so the button can be pressed again.
  auto* ads = services::AdsManager::Instance();
  if (!ads) {
    engine::log::error("[PopupUnlockHeroByAds] AdsManager.Instance is null!");
    return;
  }
  ads->ShowRewardBasedVideo(
      GiftVideoPlacement(idHero), [self = engine::Handle<PopupUnlockHeroByAds>(this)](bool rewarded) {
        // An unfinished video also leaves the popup as it was, open for another try.
        if (!rewarded) {
          engine::log::info("[PopupUnlockHeroByAds] Ads not completed, unlock cancelled.");
          return;
        }
        PopupUnlockHeroByAds* me = self.get();
        // The handle covers a popup already gone; destroyPending covers one that still exists but
        // is marked for destruction.
        if (!me || me->object().destroyPending()) {
          engine::log::warning("[PopupUnlockHeroByAds] Popup already destroyed before reward callback.");
          return;
        }
        try {
          // Stopping IEShowClose during its 2 seconds would leave objExit hidden for good, which
          // is why the exit is shown explicitly just below.
          me->stopAllRoutines();
        } catch (const std::exception& e) {
          engine::log::warning(std::string("[PopupUnlockHeroByAds] ") + e.what());
        }
        if (auto* exit = me->objExit.get())
          exit->setActive(true);
        else
          engine::log::warning("[PopupUnlockHeroByAds] objExit is null!");
        me->OnUnlockSafe();
      });
}

void PopupUnlockHeroByAds::OnUnlockSafe() {
  if (object().destroyPending()) return;
  // Callers are a button listener and the video callback. Standard exceptions end here as a log
  // entry and do not travel up into either.
  try {
    OnUnlock();
  } catch (const std::exception& e) {
    engine::log::error(std::string("[PopupUnlockHeroByAds] OnUnlock error: ") + e.what());
  }
}

void PopupUnlockHeroByAds::OnUnlock() {
  // Hidden first, so a second press cannot open another celebration for the same gift.
  showObject(btnUnlock, false);
  shell::BaseDialog* dialog = shell::DialogManager::Show(core::DialogIndex::PopupUnlock,
                                                         std::make_shared<PopupUnlockParams>(idHero, false));
  engine::Handle<PopupUnlockHeroByAds> self(this);
  auto closeMe = [self] {
    if (auto* me = self.get()) me->startRoutine(me->IEOff());
  };
  // The gift popup stays underneath until the celebration closes. If no dialog is showing there is
  // no close to wait for, so the popup starts closing at once.
  if (dialog && dialog->isShow)
    dialog->onClose = closeMe;
  else
    closeMe();
}

engine::Routine PopupUnlockHeroByAds::IEOff() {
  auto* clip = anim.get();
  if (!clip) {
    engine::log::warning("Animation component is null!");
    Off();
    co_return;
  }
  clip->play("PopupUnlockByAdsClose");
  engine::Handle<engine::ClipAnimation> watched = anim;
  co_await engine::wait::whileTrue([watched] { return watched && watched->isPlaying(); });
  // Last on purpose: Off destroys the object this routine runs on.
  Off();
}

void PopupUnlockHeroByAds::Off() {
  // Closing a free gift keeps the fighter; a video gift closed unwatched gives nothing.
  if (core::HeroDataRecord* row = heroRow(idHero); row && !isUnlockAds && !row->getUnlocked())
    row->setUnlocked();
  engine().destroy(&object());
}

// ------------------------------------------------------------------------------ registration

void registerUnlockPopups() {
  // The quoted names are the keys the templates use, so renaming one here means changing the
  // templates too.
  auto b = shell::registerDialogType<PopupUnlock>("PopupUnlock");
  b.property("spriteRank", &PopupUnlock::spriteRank).property("infoShownX", &PopupUnlock::infoShownX);
  shell::handleProperty(b, "heroUI", &PopupUnlock::heroUI);
  shell::handleProperty(b, "skeletonFx", &PopupUnlock::skeletonFx);
  shell::handleProperty(b, "txtName", &PopupUnlock::txtName);
  shell::handleProperty(b, "txtDmg", &PopupUnlock::txtDmg);
  shell::handleProperty(b, "txtHp", &PopupUnlock::txtHp);
  shell::handleProperty(b, "txtKI", &PopupUnlock::txtKI);
  shell::handleProperty(b, "txtSpeed", &PopupUnlock::txtSpeed);
  shell::handleProperty(b, "txtRank", &PopupUnlock::txtRank);
  shell::handleProperty(b, "txtLevel", &PopupUnlock::txtLevel);
  shell::handleProperty(b, "btnBack", &PopupUnlock::btnBack);
  shell::handleProperty(b, "anim_showinfo", &PopupUnlock::anim_showinfo);
  shell::handleProperty(b, "tfChar", &PopupUnlock::tfChar);
  shell::handleProperty(b, "tfInfo", &PopupUnlock::tfInfo);
  shell::handleProperty(b, "imgRank", &PopupUnlock::imgRank);
  b.method("OnBack", &PopupUnlock::OnBack);

  auto gift = engine::registerComponentType<PopupUnlockHeroByAds>("PopupUnlockHeroByAds");
  shell::handleProperty(gift, "anim", &PopupUnlockHeroByAds::anim);
  shell::handleProperty(gift, "heroUI", &PopupUnlockHeroByAds::heroUI);
  shell::handleProperty(gift, "txtName", &PopupUnlockHeroByAds::txtName);
  shell::handleProperty(gift, "btnUnlock", &PopupUnlockHeroByAds::btnUnlock);
  shell::handleProperty(gift, "objAds", &PopupUnlockHeroByAds::objAds);
  shell::handleProperty(gift, "objExit", &PopupUnlockHeroByAds::objExit);
  gift.method("Off", &PopupUnlockHeroByAds::Off);

  // The battle's end offers its fighter gift through this; the HUD waits for the object to go.
  battle::ResultPopups::installUnlock(
      [](battle::InGameGUI& hud, int heroId, bool byVideo) -> engine::SceneObject* {
        engine::SceneObject* root =
            engine::Templates::of(hud.engine()).instantiate(PopupUnlockHeroByAds::kTemplate, &hud.object());
        auto* popup = root ? root->getComponent<PopupUnlockHeroByAds>() : nullptr;
        if (!popup) {
          engine::log::error(std::string("[InGameGUI] ") + PopupUnlockHeroByAds::kTemplate +
                             " could not be built");
          // A root that lacks the component is removed again, so no unusable object stays under
          // the HUD, and null reports that there is no popup.
          if (root) hud.engine().destroy(root);
          return nullptr;
        }
        popup->Show(heroId, byVideo);
        return root;
      });
}

}  // namespace heroes
