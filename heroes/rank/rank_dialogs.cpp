/*
 * Runs two dialogs: PopupRankup raises a fighter by one step, paid with fragments and gems or with
 * watched videos, and InforRankDialog pages through the fighter's steps. PopupRankup::Setup stores
 * the price and video target of one fighter, which the buttons then use. Both ways of paying end
 * in OnUpRank and then PopupUnlock. Video counts live in the preferences, so they outlast the
 * dialog. InforRankDialog::Setup decides how many pages there are, and WalkIn then scrolls to the
 * starting one through OnGoTo.
 */
#include "heroes/rank/rank_dialogs.h"

#include <algorithm>
#include <cmath>

#include "core/data/data_manager.h"
#include "core/profile/current_user.h"
#include "core/time/schedules.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/templates/templates.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "heroes/common/hero_rows.h"
#include "heroes/common/rank_art.h"
#include "heroes/common/ui_helpers.h"
#include "heroes/preview/hero_ui_manager.h"
#include "heroes/preview/message_shop_view_dialog.h"
#include "heroes/unlock/popup_unlock.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/dialogs/template_handles.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"
#include "shell/widgets/top_ui_menu.h"

namespace heroes {

using shell::AudioManager;
using shell::MenuSoundIndex;

namespace {
// gainText(130, 100) shows 130 followed by +30. The plus sign is fixed text, so next is expected
// not to be below now.
std::string gainText(int next, int now) {
  return "<color=#00e4fe>" + std::to_string(next) + "</color> <color=#75FA59>+" + std::to_string(next - now) +
         " </color>";
}
/// The fighter can take one more rank-up step.
bool canRankUp(const core::HeroDataRecord& row) {
  // MaxRank_CanUp is itself a reachable step: with 4, a fighter at step 3 can go on and one at
  // step 4 cannot.
  return row.getUnlocked() && row.getRank_Upped() < row.MaxRank_CanUp;
}
}  // namespace

// Rank value 1 needs 5 videos, 2 needs 15 and 3 needs 25. Rank value 0 would give -5, so the floor
// of 1 applies.
int VideoRankupTarget(core::ERank rank) {
  return std::max(1, static_cast<int>(rank) * 10 - 5);
}
// Rank value 1 costs 400 gems and 3 costs 1200; rank value 0 is free.
int GemRankupPrice(core::ERank rank) {
  return static_cast<int>(rank) * 400;
}
// The key holds no rank, so a fighter's daily allowance carries over from one rank to the next,
// unlike the progress count under progressKey.
std::string RemainingVideosKey(int idHero) {
  return "remaining.rankup.hero." + std::to_string(idHero);
}

int RankPageCount(const core::HeroDataRecord& row) {
  // MaxLevel_UpRank counts from 0: 59 gives 60 / 10 = 6 pages, and 54 gives 5 because the division
  // drops the rest. The result is then held to the ranks listed and to MaxRank_CanUp + 1, as step
  // 0 has a page too. With 8 ranks and a MaxRank_CanUp of 4, those 6 pages become 5.
  const int pages = (row.MaxLevel_UpRank + 1) / 10;
  return std::clamp(pages, 0, std::min(static_cast<int>(row.ranks.size()), row.MaxRank_CanUp + 1));
}

// ------------------------------------------------------------------------------ InforRankup

void InforRankup::OnShow(int idHero, const core::HeroDataRecord& row, const FighterStats* stats) {
  // Both sides use the fighter's present level, so the figures on the next side show what the step
  // alone changes.
  const int level = row.getLevel();
  if (auto* preview = heroui.get()) {
    if (isCurrentRank)
      preview->OnShow(idHero, true);
    else
      preview->OnShowNextRank(idHero);
  }
  EnsureRankArt(engine());
  const int rank = static_cast<int>(isCurrentRank ? row.getRank() : row.getRankNext());
  if (auto* badge = imgRank.get()) badge->sprite = RankSprite(rank);
  if (auto* t = txtLevel.get()) {
    t->color = RankColor(rank);
    const int cap = isCurrentRank ? row.getMaxLevel_RankCurrent() : row.getMaxLevel_RankNext();
    // The level counts from 0 and the cap from 1: level 9 under a cap of 20 reads "10/20".
    t->setText(shell::localizationOf(engine()).localize("Heroes.Level") + " " + std::to_string(level + 1) +
               "/" + std::to_string(cap));
  }
  // Without stats the preview, badge and level are already drawn, and the figures keep the text
  // they had.
  if (!stats) return;
  // Speed is the same plain figure on both sides; the other three get the gain format on the next
  // side.
  setText(txtSpeed, std::to_string(stats->totalMoveSpeed(level)));
  if (isCurrentRank) {
    setText(txtDamage, std::to_string(stats->totalDamage(level)));
    setText(txtKI, std::to_string(row.GetKI_RankCurrent()));
    setText(txtHP, std::to_string(stats->getMaxHP(level)));
  } else {
    setText(txtDamage, gainText(stats->totalDamage_NextRank(level), stats->totalDamage(level)));
    setText(txtKI, gainText(row.GetKI_RankNext(), row.GetKI_RankCurrent()));
    setText(txtHP, gainText(stats->getMaxHP_NextRank(level), stats->getMaxHP(level)));
  }
}

// ------------------------------------------------------------------------------ PopupRankup

void PopupRankup::OnDialogCreated() {
  // The top bar comes from the template's own reference, else from one already among the children,
  // else from a new one built at "TopBarSlot". When none of these works topui stays empty, and
  // OnRankup has another way to the gem shop.
  if (topui) return;
  if (auto* existing = object().getComponentInChildren<shell::TopUIMenu>(true)) {
    topui = existing;
    return;
  }
  engine::SceneObject* slot = object().find("TopBarSlot");
  engine::SceneObject* bar =
      slot ? engine::Templates::of(engine()).instantiate(shell::TopUIMenu::kTemplate, &object()) : nullptr;
  if (!bar) return;
  // A bar exists only when the slot was found, so slot is not null here.
  bar->setSiblingIndex(slot->siblingIndex() + 1);
  topui = bar->getComponent<shell::TopUIMenu>();
}

// Joins the fighter's save key and the name of its present rank, so a new rank starts a new count
// of videos. Once the fighter has moved up, this gives a different key, which is why OnVideo takes
// it before the video starts.
std::string PopupRankup::progressKey() const {
  const core::HeroDataRecord* row = heroRow(IDHero);
  return row ? row->saveKey + RankName(row->getRank()) : std::string();
}

void PopupRankup::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  auto* p = dynamic_cast<PopupRankupParams*>(params.get());
  core::HeroDataRecord* row = p ? heroRow(p->idHero) : nullptr;
  // Params of another kind or an unknown id leave the fighter and prices of the previous Setup in
  // place; the unknown id is also logged.
  if (!row) {
    if (p) engine::log::warning("[PopupRankup] no fighter " + std::to_string(p->idHero));
    return;
  }
  IDHero = p->idHero;
  // Shared by both sides. It may be null, which InforRankup::OnShow accepts.
  characterInfo = GetCharacterInfor(IDHero);
  if (auto* side = heroCurrent.get()) side->OnShow(IDHero, *row, characterInfo.get());
  if (auto* side = heroNext.get()) side->OnShow(IDHero, *row, characterInfo.get());

  const core::DataManager* data = LoadedWallet();
  const int held = data ? data->GetFragment(IDHero) : 0;
  const int needed = row->ValueStoneRequire();
  // 30 of 40 fragments give 0.75 and a red count. A step that needs none counts as full, which
  // also avoids the division. The value is not capped: 50 of 40 gives 1.25.
  const float x = needed > 0 ? static_cast<float>(held) / static_cast<float>(needed) : 1.0f;
  setActive(objUP, x >= 1);
  if (auto* bar = imgProgressStone.get()) bar->setFillAmount(x);
  setText(txtStoneRequire, "<color=" + std::string(x >= 1 ? "white" : "red") + ">" + std::to_string(held) +
                               "</color>/" + std::to_string(needed));

  // Kept in a member so that the price shown, the colour test and the amount OnRankup spends are
  // the same number.
  gemRequire = GemRankupPrice(row->getRank());
  setText(txtGemRequire, std::to_string(gemRequire));

  if (auto* b = btnRankUpVideo.get()) {
    b->object().setActive(true);
    b->setListener([self = engine::Handle<PopupRankup>(this)] {
      if (auto* me = self.get()) me->OnVideo();
    });
  }
  totalVideoRankUp = VideoRankupTarget(row->getRank());
  // Target and count have to be set before UpdateTextVideo, which draws from both.
  videoCount = engine().prefs().getInt(progressKey(), 0);
  UpdateTextVideo();
}

void PopupRankup::WalkIn() {
  BaseDialog::WalkIn();
  OnShowTextPriceColor();
  // Comparing with itemSource_ keeps a second WalkIn without a WalkOut between from adding the
  // listener twice, since itemListener_ can remember just one to remove.
  if (auto* data = core::DataManager::I(); data && itemSource_.get() != data) {
    itemListener_ = data->OnItemChange.add([self = engine::Handle<PopupRankup>(this)] {
      if (auto* me = self.get()) me->OnShowTextPriceColor();
    });
    itemSource_ = data;
  }
}

void PopupRankup::WalkOut() {
  BaseDialog::WalkOut();
  // Removes the listener from the manager it was added to, not from whichever is current. If that
  // manager is gone the handle is empty and there is nothing to remove.
  if (auto* data = itemSource_.get()) data->OnItemChange.remove(itemListener_);
  itemSource_.reset();
}

void PopupRankup::OnShowTextPriceColor() {
  const core::DataManager* data = LoadedWallet();
  // With no wallet loaded the price is red, as if the gems were short.
  if (auto* t = txtGemRequire.get())
    t->color = data && data->diamond() >= gemRequire ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1};
}

void PopupRankup::UpdateTextVideo() {
  // A fighter with no stored value has its full daily allowance.
  const int remaining = engine().prefs().getInt(RemainingVideosKey(IDHero), kVideosPerDay);
  auto* ads = services::AdsManager::Instance();
  const bool ready = remaining > 0 && ads && ads->IsVideoReady();
  // For rank value 1 the target is 5, so 2 watched videos fill 0.4 of the bar and the count below
  // reads 3.
  if (auto* bar = imgVideoProgress.get())
    bar->setFillAmount(
        totalVideoRankUp > 0 ? static_cast<float>(videoCount) / static_cast<float>(totalVideoRankUp) : 0);
  setText(txtVideoCount, std::to_string(std::max(0, totalVideoRankUp - videoCount)));
  if (auto* t = txtVideoRemaining.get()) {
    t->setText(std::to_string(remaining));
    t->color = ready ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
  }
  setActive(objAnimVideoReady, ready);
}

void PopupRankup::OnVideo() {
  core::HeroDataRecord* row = heroRow(IDHero);
  if (!row || !canRankUp(*row)) return;
  auto& prefs = engine().prefs();
  const int remaining = prefs.getInt(RemainingVideosKey(IDHero), kVideosPerDay);
  if (remaining <= 0) {
    // Writes a plain 0 over a value that may have gone below it, so the label redrawn next does
    // not show a negative number.
    prefs.setInt(RemainingVideosKey(IDHero), 0);
    UpdateTextVideo();
    // The time left comes from the user's one-day schedule, and dots stand in when there is no
    // user or schedule.
    const auto& user = core::CurrentUser::main();
    const std::string countdown =
        user && user->_OnedaySchedule ? user->_OnedaySchedule->GetTimer() : std::string("...");
    shell::DialogManager::Show(core::DialogIndex::MessageDialog,
                               std::make_shared<shell::MessageDialogParams>(
                                   "The video ads will refresh tomorrow.\nNext ad available in "
                                   "<color=red><b><size=30>" +
                                   countdown + "</size></b></color>."));
    return;
  }
  auto* ads = services::AdsManager::Instance();
  if (!ads) {
    engine::log::warning("[PopupRankup] no ads manager: no video");
    return;
  }
  // The answer counts for the fighter and the step asked for, even when the dialog has moved on.
  const int id = IDHero;
  const std::string key = progressKey();
  const int target = totalVideoRankUp;
  // The answer may come after the dialog is gone, so the callback reaches the preferences through
  // the engine and not through this.
  engine::Engine* e = &engine();
  ads->ShowRewardBasedVideo(
      "PopupRankUp", [self = engine::Handle<PopupRankup>(this), id, key, target, e](bool rewarded) {
        // An unrewarded video costs nothing: neither the count nor the daily allowance changes.
        if (!rewarded) return;
        core::HeroDataRecord* asked = heroRow(id);
        // Asked again because the fighter may have taken its last step while the video ran.
        if (!asked || !canRankUp(*asked)) return;
        auto& prefs = e->prefs();
        // The stored count is read afresh instead of using videoCount, which may belong to another
        // fighter by now.
        const int count = prefs.getInt(key, 0) + 1;
        prefs.setInt(RemainingVideosKey(id),
                     std::max(0, prefs.getInt(RemainingVideosKey(id), kVideosPerDay) - 1));
        prefs.setInt(key, count);
        // Both numbers are saved together before any rank-up, so the watched video stays counted
        // if the program stops here.
        prefs.save();
        PopupRankup* me = self.get();
        // The open dialog is touched only while it is on screen and still on the fighter the video
        // was for.
        const bool showing = me && me->isShow && me->IDHero == id;
        if (showing) {
          me->videoCount = count;
          me->UpdateTextVideo();
        }
        // With a target of 5, answers one to four stop here and the fifth takes the step.
        if (count < target) return;
        asked->OnUpRank();
        // An open dialog has to be hidden first, which Celebrate does. Otherwise the unlock popup
        // is shown directly, so the player still sees the new rank.
        if (showing)
          me->Celebrate(id);
        else
          shell::DialogManager::Show(core::DialogIndex::PopupUnlock,
                                     std::make_shared<PopupUnlockParams>(id, true));
      });
}

void PopupRankup::OnRankup() {
  core::HeroDataRecord* row = heroRow(IDHero);
  core::DataManager* data = LoadedWallet();
  if (!row || !data || !canRankUp(*row)) return;
  engine::Localization& texts = shell::localizationOf(engine());
  const int held = data->GetFragment(IDHero);
  const int needed = row->ValueStoneRequire();
  // Gems are tested before fragments, so a player short of both hears about the gems first. The
  // step is not taken and nothing is spent on either path.
  if (data->diamond() < gemRequire) {
    AudioManager::PlaySound(MenuSoundIndex::CLICK);
    auto params = std::make_shared<shell::MessageWithOptionDialogParams>();
    params->msg = ShortageText(texts, "Heroes.Gem");
    params->option = texts.localize("Heroes.Go");
    // Copies the handle to the top bar, so the option still works once this dialog is gone:
    // without a bar it opens the gem page of PopupIAP.
    params->OnOptionButton = [bar = topui] {
      if (auto* b = bar.get())
        b->OnShowGemPacks();
      else
        shell::DialogManager::Show(core::DialogIndex::PopupIAP, std::make_shared<shell::PopupIapParams>(
                                                                    shell::PopupIapParams::TypePopup::GEMS));
    };
    shell::DialogManager::Show(core::DialogIndex::MessageWithOptionDialog, params);
    return;
  }
  if (held < needed) {
    shell::DialogManager::Show(
        core::DialogIndex::MessageShopViewDialog,
        std::make_shared<MessageShopViewDialogParams>(held, needed, ShortageText(texts, "Heroes.Fragment")));
    return;
  }
  // The step first: a stop between it and the two payments leaves the player ahead, never behind.
  const int id = IDHero;
  // The fragment need was read before this call, because ValueStoneRequire asked afterwards could
  // answer for the new step.
  row->OnUpRank();
  data->AddFragment(id, -needed, "PopupRankup");
  data->SpendDiamond(gemRequire, "PopupRankup");
  Celebrate(id);
}

void PopupRankup::Celebrate(int id) {
  // The callback takes the id by value and nothing from this dialog, which is on its way out when
  // it runs.
  shell::DialogManager::HideAndRun(this, [id] {
    shell::DialogManager::Show(core::DialogIndex::PopupUnlock, std::make_shared<PopupUnlockParams>(id, true));
  });
}

void PopupRankup::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  shell::DialogManager::Hide(this);
}

// ------------------------------------------------------------------------------ InforRankDialog

void InforRankPage::OnShowHero(int idHero, int rank_anim, int rank_skin, bool isLocked) {
  // Switches both objects back on, since an earlier fighter with fewer pages may have turned this
  // page off through OnDiableHero.
  setActive(objMe, true);
  setActive(objRank, true);
  if (auto* preview = heroUI.get()) preview->OnShowRank(idHero, rank_anim, rank_skin);
  setActive(imgLock, isLocked);
  EnsureRankArt(engine());
  // rank_anim carries the rank value of the page's step, so it picks the badge, while rank_skin is
  // the step number.
  if (auto* badge = imgrank.get()) badge->sprite = RankSprite(rank_anim);
}

void InforRankPage::OnDiableHero() {
  setActive(objMe, false);
  setActive(objRank, false);
}

void InforRankDialog::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  engine::Handle<InforRankDialog> self(this);
  auto wire = [&self](const engine::Handle<engine::Button>& button, void (InforRankDialog::*fn)()) {
    // Missing buttons are skipped, and the listener's own handle makes a late press on a closed
    // dialog do nothing.
    if (auto* b = button.get())
      b->setListener([self, fn] {
        if (auto* me = self.get()) (me->*fn)();
      });
  };
  wire(btnNext, &InforRankDialog::OnNext);
  wire(btnPrev, &InforRankDialog::OnPrev);
  wire(btnBack, &InforRankDialog::OnBack);
  // Sets the horizontal place of the back button in code and keeps the height the template gave
  // it.
  if (auto* back = btnBack ? btnBack->object().getComponent<engine::RectTransform>() : nullptr)
    back->setAnchoredPosition({-120, back->anchoredPosition().y});

  // Other params or an invalid id keep the fighter shown before.
  if (auto* p = dynamic_cast<InforRankParams*>(params.get()); p && validHero(p->ID)) idHero = p->ID;
  const core::HeroDataRecord* row = heroRow(idHero);
  if (!row) {
    engine::log::warning("[InforRankDialog] no fighter to show");
    return;
  }
  setText(txtName, shell::localizationOf(engine()).upper(row->name));
  const bool unlocked = row->getUnlocked();
  const int steps = row->getRank_Upped();
  // An unlocked fighter opens on its present step. For a locked one the page from before is kept,
  // and the clamp below fits it to this fighter's pages.
  if (unlocked) index_start = steps;
  // The template's page objects are a further limit: 6 possible pages with 5 objects give 5.
  totalRank = std::min(RankPageCount(*row), static_cast<int>(heroes.size()));
  index_start = std::clamp(index_start, 0, std::max(0, totalRank - 1));
  for (int j = 0; j < static_cast<int>(heroes.size()); ++j) {
    InforRankPage* page = heroes[static_cast<size_t>(j)].get();
    if (!page) continue;
    // RankPageCount never exceeds the number of ranks, so ranks[j] exists for every j below
    // totalRank. An unlocked fighter at step 2 has pages 0 to 2 open and the later ones locked; a
    // fighter not yet unlocked has them all locked.
    if (j < totalRank)
      page->OnShowHero(idHero, static_cast<int>(row->ranks[static_cast<size_t>(j)]), j,
                       !unlocked || j > steps);
    else
      page->OnDiableHero();
  }
}

void InforRankDialog::WalkIn() {
  BaseDialog::WalkIn();
  // Relies on Setup having fixed totalRank and index_start for this fighter.
  OnGoTo(index_start);
}

void InforRankDialog::OnGoTo(int index) {
  // Holds the index to the pages that exist and have a scroll position: with 5 of both, 7 becomes
  // 4 and -1 becomes 0. OnNext and OnPrev add or subtract 1 without a check of their own and rely
  // on this.
  index = std::clamp(index, 0, std::max(0, std::min(totalRank, static_cast<int>(pos.size())) - 1));
  index_start = index;
  // The previous button goes away on the first page and the next button on the last; with a single
  // page both are off.
  if (auto* b = btnPrev.get()) b->object().setActive(index > 0);
  if (auto* b = btnNext.get()) b->object().setActive(index < totalRank - 1);
  if (auto* strip = rectTf.get())
    engine::tween::anchoredPositionX(*strip, pos[static_cast<size_t>(index)], 0.5).setSnapping(true);
  for (int j = 0; j < static_cast<int>(heroes.size()); ++j) {
    InforRankPage* page = heroes[static_cast<size_t>(j)].get();
    if (!page) continue;
    const bool shown = j == index;
    // All pages are tweened at each move, not just the two that change, so a page left halfway by
    // a quick second press still ends at its proper size.
    if (auto* me = page->objMe.get()) engine::tween::scaleLocal(*me, shown ? 1.2f : 0.9f, 0.5);
    if (auto* badge = page->objRank.get()) engine::tween::scaleLocal(*badge, shown ? 1.1f : 0.9f, 0.5);
    // Raises the badge of the page in view to 20 and returns the others to 0. The setter reads x
    // again at each step, so only the height is animated.
    if (auto* icon = page->imgrank ? page->imgrank->object().getComponent<engine::RectTransform>() : nullptr)
      engine::tween::to([icon] { return icon->anchoredPosition().y; },
                        [h = engine::Handle<engine::RectTransform>(icon)](float y) {
                          if (auto* r = h.get()) r->setAnchoredPosition({r->anchoredPosition().x, y});
                        },
                        shown ? 20.0f : 0.0f, 0.5)
          .setTarget(*icon);
  }
}

void InforRankDialog::OnNext() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  OnGoTo(index_start + 1);
}

void InforRankDialog::OnPrev() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  OnGoTo(index_start - 1);
}

void InforRankDialog::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  shell::DialogManager::Hide(this);
}

// ------------------------------------------------------------------------------ registration

void registerRankDialogs() {
  auto side = engine::registerComponentType<InforRankup>("InforRankup");
  shell::handleProperty(side, "heroui", &InforRankup::heroui);
  shell::handleProperty(side, "imgRank", &InforRankup::imgRank);
  shell::handleProperty(side, "txtLevel", &InforRankup::txtLevel);
  shell::handleProperty(side, "txtDamage", &InforRankup::txtDamage);
  shell::handleProperty(side, "txtKI", &InforRankup::txtKI);
  shell::handleProperty(side, "txtHP", &InforRankup::txtHP);
  shell::handleProperty(side, "txtSpeed", &InforRankup::txtSpeed);
  side.property("isCurrentRank", &InforRankup::isCurrentRank);

  auto up = shell::registerDialogType<PopupRankup>("PopupRankup");
  shell::handleProperty(up, "heroCurrent", &PopupRankup::heroCurrent);
  shell::handleProperty(up, "heroNext", &PopupRankup::heroNext);
  shell::handleProperty(up, "imgStoneRequire", &PopupRankup::imgStoneRequire);
  shell::handleProperty(up, "imgProgressStone", &PopupRankup::imgProgressStone);
  shell::handleProperty(up, "imgVideoProgress", &PopupRankup::imgVideoProgress);
  shell::handleProperty(up, "txtStoneRequire", &PopupRankup::txtStoneRequire);
  shell::handleProperty(up, "txtGemRequire", &PopupRankup::txtGemRequire);
  shell::handleProperty(up, "txtVideoCount", &PopupRankup::txtVideoCount);
  shell::handleProperty(up, "txtVideoRemaining", &PopupRankup::txtVideoRemaining);
  shell::handleProperty(up, "objUP", &PopupRankup::objUP);
  shell::handleProperty(up, "objAnimVideoReady", &PopupRankup::objAnimVideoReady);
  shell::handleProperty(up, "btnRankUpVideo", &PopupRankup::btnRankUpVideo);
  shell::handleProperty(up, "topui", &PopupRankup::topui);
  // OnVideo is not offered to templates: its button gets a listener in Setup.
  up.method("OnRankup", &PopupRankup::OnRankup).method("OnBack", &PopupRankup::OnBack);

  auto page = engine::registerComponentType<InforRankPage>("InforRankPage");
  shell::handleProperty(page, "heroUI", &InforRankPage::heroUI);
  shell::handleProperty(page, "imgLock", &InforRankPage::imgLock);
  shell::handleProperty(page, "imgrank", &InforRankPage::imgrank);
  shell::handleProperty(page, "objMe", &InforRankPage::objMe);
  shell::handleProperty(page, "objRank", &InforRankPage::objRank);

  auto info = shell::registerDialogType<InforRankDialog>("InforRankDialog");
  shell::handleListProperty(info, "heroes", &InforRankDialog::heroes);
  shell::handleProperty(info, "rectTf", &InforRankDialog::rectTf);
  shell::handleProperty(info, "btnNext", &InforRankDialog::btnNext);
  shell::handleProperty(info, "btnPrev", &InforRankDialog::btnPrev);
  shell::handleProperty(info, "btnBack", &InforRankDialog::btnBack);
  shell::handleProperty(info, "txtName", &InforRankDialog::txtName);
  info.method("OnGoTo", &InforRankDialog::OnGoTo)
      .method("OnNext", &InforRankDialog::OnNext)
      .method("OnPrev", &InforRankDialog::OnPrev)
      .method("OnBack", &InforRankDialog::OnBack);
}

}  // namespace heroes
