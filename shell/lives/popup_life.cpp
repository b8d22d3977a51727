/*
 * Sells a fixed batch of lives for gems or for a rewarded video. Both paths end in flyLives, which
 * hands the batch to DialogManager's claim together with the point to fly from. The video count
 * lives in the preferences: WalkIn shows it, OnFree checks it before a video and raises it after a
 * rewarded one. The description is refreshed every frame from the current user's life timer.
 */
#include "shell/lives/popup_life.h"

#include <memory>

#include "core/data/data_manager.h"
#include "core/profile/current_user.h"
#include "core/time/life_system_task.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/dialog_manager.h"

namespace shell {

namespace {

// Lives fly from the dialog's dog tag to the lives counter of the currency bar.
void flyLives(engine::Vec3 from) {
  DialogManager* manager = DialogManager::I();
  if (!manager) return;
  manager->OnClaimDogtag(PopupLife::kLivesBought, from, manager->vtTargetDogtag, nullptr, nullptr);
}

std::string newLines(std::string text) {
  // Turns a typed backslash and n into a real line break. The two characters become one, so
  // searching on from at + 1 starts just behind the new break.
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
    text.replace(at, 2, "\n");
  return text;
}

}  // namespace

engine::Vec3 PopupLife::FlyFrom() const {
  // Without a dog tag in the template, the lives start from the dialog's own position.
  return tfDogtag ? tfDogtag->worldPosition() : object().transform().position();
}

void PopupLife::ShowVideosUsed(int used) {
  if (txtRemaining) txtRemaining->setText(std::to_string(used) + "/" + std::to_string(kVideosPerDay));
}

void PopupLife::WalkIn() {
  BaseDialog::WalkIn();
  ShowVideosUsed(engine().prefs().getInt(kVideosUsedKey, 0));
}

void PopupLife::onUpdate() {
  // The text is set anew on each update so the countdown keeps moving; until a user with a life
  // system exists, the label keeps its text.
  const auto& user = core::CurrentUser::main();
  if (!txtDesc || !user || !user->lifeSystem) return;
  engine::Localization& texts = localizationOf(engine());
  const core::LifeSystemTask& lives = *user->lifeSystem;
  txtDesc->setText(lives.IsFull() ? texts.localize("Other.DogtagFull")
                                  : texts.localize("Other.DogtagDesc", {lives.GetTimer()}));
}

void PopupLife::OnGem() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  core::DataManager* data = core::DataManager::I();
  // Exactly 50 gems are enough. With fewer, or with no save data loaded, control falls through to
  // the message below, whose button opens the shop on its gems page.
  if (data && data->saveData && data->diamond() >= kPriceGems) {
    data->SpendDiamond(kPriceGems, "PopupLife");
    flyLives(FlyFrom());
    return;
  }
  engine::Localization& texts = localizationOf(engine());
  auto params = std::make_shared<MessageWithOptionDialogParams>();
  params->msg = newLines(texts.localize("Heroes.NotiValue", {texts.localize("Heroes.Gem")}));
  params->option = texts.localize("Other.OK");
  params->OnOptionButton = [] {
    DialogManager::Show(core::DialogIndex::PopupIAP,
                        std::make_shared<PopupIapParams>(PopupIapParams::TypePopup::GEMS));
  };
  DialogManager::Show(core::DialogIndex::MessageWithOptionDialog, params);
}

void PopupLife::OnFree() {
  const int used = engine().prefs().getInt(kVideosUsedKey, 0);
  // Counts 0, 1 and 2 go on to a video; at 3 the press ends here, without even the click sound.
  if (used > kVideosPerDay - 1) return;
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  services::AdsManager* ads = services::AdsManager::Instance();
  if (!ads) {
    engine::log::warning("[PopupLife] no ads manager: no video");
    return;
  }
  // The dialog may be gone by the time the video ends, so the callback holds a handle to it, plus
  // the engine and a start position taken now that do not depend on it.
  engine::Handle<PopupLife> self(this);
  const engine::Vec3 from = FlyFrom();
  engine::Engine* e = &engine();
  ads->ShowRewardBasedVideo("", [self, from, used, e](bool rewarded) {
    if (!rewarded) return;
    // The count first: the claim's own durable save then covers both.
    e->prefs().setInt(kVideosUsedKey, used + 1);
    // A dialog that is still there gives its present position; otherwise the one saved before the
    // video is used.
    flyLives(self ? self->FlyFrom() : from);
    if (PopupLife* me = self.get()) me->ShowVideosUsed(used + 1);
  });
}

void PopupLife::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  DialogManager::Hide();
}

}  // namespace shell
