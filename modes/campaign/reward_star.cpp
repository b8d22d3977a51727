/*
 * Draws a chapter's star track and pays out its rewards. RewardStar::SetUp takes the chapter from
 * the world map, counts its stars and hands them to each CellRewardStar, which combines its saved
 * record with its table row. A claim checks the saved flags again, records the gems as owed, marks
 * the cell, saves, and only then shows the dialog. A premium purchase stores its chapter first and
 * ends in UnlockPremium, reached from the store's answer while the game runs or from
 * GrantAfterRestart through the product registry. Cells keep display copies of the flags;
 * DataManager::rewardStar decides.
 */
#include "modes/campaign/reward_star.h"

#include <algorithm>

#include "core/data/data_manager.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/templates/registry.h"
#include "engine/tween/ui_tweens.h"
#include "modes/campaign/campaign_rules.h"
#include "modes/campaign/select_map_view.h"
#include "modes/common/view_helpers.h"
#include "services/purchases/in_app_manager.h"
#include "services/purchases/product_registry.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/item_received_params.h"
#include "shell/rewards/owed_rewards.h"
#include "shell/ui/dialog_manager.h"

namespace modes {

using shell::AudioManager;
using shell::MenuSoundIndex;

namespace {

// The products the panel's template names; their grants are registered at start-up.
constexpr const char* kFirstChapterProduct = "auraclash.startrack.first";
constexpr const char* kOtherChapterProduct = "auraclash.startrack";

// Null without a data manager or for a chapter outside the saved list, so callers must test it.
// The pointer refers into the vector itself: writes through it change the saved record directly,
// and it must not be kept across a resize.
core::RewardStarData* track(int chapter) {
  core::DataManager* data = core::DataManager::I();
  if (!data || chapter < 0 || static_cast<size_t>(chapter) >= data->rewardStar.size()) return nullptr;
  return &data->rewardStar[static_cast<size_t>(chapter)];
}

core::RewardStarNote* savedCell(int chapter, int id) {
  core::RewardStarData* t = track(chapter);
  if (!t || id < 0 || static_cast<size_t>(id) >= t->lstCell.size()) return nullptr;
  return &t->lstCell[static_cast<size_t>(id)];
}

// Bounds are checked against the table, not the saved list; the two may differ in length, so
// claims need both this and savedCell to be non-null.
const core::reward* tableCell(int chapter, int id) {
  const auto& table = core::ConfigDataManager::configStarReward;
  if (!table || chapter < 0 || static_cast<size_t>(chapter) >= table->MapId.size()) return nullptr;
  const auto& cells = table->MapId[static_cast<size_t>(chapter)].Reward;
  if (id < 0 || static_cast<size_t>(id) >= cells.size()) return nullptr;
  return &cells[static_cast<size_t>(id)];
}

bool premiumBought(int chapter) {
  const core::RewardStarData* t = track(chapter);
  return t && t->isUnlockPorvil;
}

void setInteractable(const engine::Handle<engine::Button>& b, bool on) {
  if (auto* p = b.get()) p->interactable = on;
}

/// Opens the item-received dialog for gems already recorded as owed; without a dialog they are
/// credited at once.
void showGems(int owedId, int gems) {
  auto params = std::make_shared<shell::GemDialogParams>(gems, false, RewardStar::kFreeLocation);
  params->owedId = owedId;
  if (!shell::DialogManager::Show(core::DialogIndex::BuyZeniDialog, params))
    if (auto* e = engine::Engine::current()) shell::OwedRewards(*e).CreditRest(owedId);
}

/// Records the gems as owed and the cell's flag in one save, then shows them.
template <typename Mark>
void claim(int gems, Mark mark) {
  engine::Engine* e = engine::Engine::current();
  core::DataManager* data = core::DataManager::I();
  if (!e || !data) return;
  // The order matters: the debt and the flag must both be in place before the one save below. The
  // mark runs at once, so callers may capture a record pointer in it.
  const int owed =
      shell::OwedRewards(*e).Open(RewardStar::kFreeLocation, {{shell::OwedRewards::Kind::Gem, gems}});
  mark();
  data->SaveRewardStar();  // both durable together: never claimed twice, never lost
  if (owed != 0) showGems(owed, gems);
}

}  // namespace

// ------------------------------------------------------------------------------ one cell

void CellRewardStar::SetUp(int stars, int map, int id) {
  _idItems = id;
  idmap = map;
  const core::RewardStarNote* saved = savedCell(map, id);
  const core::reward* row = tableCell(map, id);
  // A missing row gives need 0, which the bar below treats as full rather than dividing by zero.
  const int need = row ? row->starUnlock : 0;
  isUnlock = saved && saved->isUnlock;
  isClaim = saved && saved->isclaim;
  _isClaimIap = saved && saved->isCollect;
  const bool bought = premiumBought(map);

  if (auto* bar = imgProcess.get()) {
    bar->sprite = isUnlock ? sprProcesYelow : sprProcesBlue;
    // 20 stars of a needed 30 fill the bar to about 0.67; 45 of 30 are held at 1.
    const float fill =
        need > 0 ? std::clamp(static_cast<float>(stars) / static_cast<float>(need), 0.0f, 1.0f) : 1.0f;
    engine::tween::fillAmount(*bar, fill, kFillSeconds);
  }
  SetActive(imgLockButtonFree, !isUnlock);
  setInteractable(btnFree, isUnlock);
  // The premium button depends only on the cell being open, not on the purchase: a tap without the
  // premium track is what leads to the offer in OnCollect.
  setInteractable(btnIAP, isUnlock);
  SetActive(imgTick, isClaim);
  SetActive(imgtickIap, _isClaimIap);
  // The lock goes away only when the track is bought and the cell is open; ResetIap relies on the
  // same condition.
  SetActive(imgLockButtonIap, !bought || !isUnlock);
  SetActive(objTargetFree, isUnlock && !isClaim);
  SetActive(objTargetIap, isUnlock && !_isClaimIap);
  SetText(txtCelll, LocalizedText(RewardStar::kCollectKey, {std::to_string(need)}));
  SetText(txtProcess, std::to_string(stars) + "/" + std::to_string(need));
  SetText(txtMocStar, std::to_string(need));
  SetText(rewardGem, std::to_string(row ? row->valueGemFree : 0));
  SetText(rewardGemIap, std::to_string(row ? row->valueGemIap : 0));
}

void CellRewardStar::ResetUI(int map, int id) {
  if (auto* data = core::DataManager::I()) data->LoadDataRewardStar();
  // Looked up after the load, so the mark shows what was loaded. isUnlock stays as the last SetUp
  // left it.
  const core::RewardStarNote* saved = savedCell(map, id);
  isClaim = saved && saved->isclaim;
  SetActive(imgTick, isClaim);
  SetActive(objTargetFree, isUnlock && !isClaim);
}

void CellRewardStar::resetUIVip(int map, int id) {
  if (auto* data = core::DataManager::I()) data->LoadDataRewardStar();
  const core::RewardStarNote* saved = savedCell(map, id);
  _isClaimIap = saved && saved->isCollect;
  SetActive(imgtickIap, _isClaimIap);
  SetActive(objTargetIap, isUnlock && !_isClaimIap);
}

// Called once the premium track is bought, so the "not bought" half of SetUp's condition is gone
// and only the cell's own state remains.
void CellRewardStar::ResetIap() {
  SetActive(imgLockButtonIap, !isUnlock);
}

// ------------------------------------------------------------------------------ the panel

void RewardStar::onEnabled() {
  Localize();
  // The callback holds a bare this, so onDisabled has to unsubscribe; a panel that is closed and
  // opened again subscribes anew.
  languageChanged_.Subscribe(engine(), [this] { Localize(); });
  SetUp();
}

void RewardStar::onDisabled() {
  languageChanged_.Unsubscribe();
}

void RewardStar::Localize() {
  if (auto* list = object().getComponent<shell::LocalizeMonoList>())
    for (auto& binding : list->localizeMonos) binding.OnShow();
}

// Runs at each opening, as the world map may have moved to another chapter since. Claims and
// purchases then use the idMap stored here; without a world map it is chapter 0.
void RewardStar::SetUp() {
  SelectMapView* world = map.get();
  idMap = world ? world->idMap : 0;
  core::DataManager* data = core::DataManager::I();
  intStar = data ? campaign::ChapterStars(*data, idMap) : 0;
  for (size_t i = 0; i < CellReward.size(); ++i)
    if (CellRewardStar* cell = CellReward[i].get()) {
      cell->_idItems = static_cast<int>(i);
      cell->SetUp(intStar, idMap, static_cast<int>(i));
    }
  ShowBuyButton();
  engine::log::info("[RewardStar] chapter " + std::to_string(idMap));
}

void RewardStar::ShowBuyButton() {
  const bool bought = premiumBought(idMap);
  SetText(txtBuyIap, bought ? LocalizedText(kCompleteKey) : PriceOf(idMap));
  setInteractable(btnBuyIap, !bought);
}

std::string RewardStar::PriceOf(int chapter) const {
  // Chapter 0 has a fallback price of its own, matching the product split in ProductOf. The
  // fallback is also returned as it stands when there is no store.
  const std::string& fallback = chapter == 0 ? rewardStarUSD : rewardStarUSD2;
  auto* iap = services::InAppManager::Instance();
  return iap ? iap->GetPrice(ProductOf(chapter), fallback) : fallback;
}

static CellRewardStar* cellAt(std::vector<engine::Handle<CellRewardStar>>& cells, int id) {
  return id >= 0 && static_cast<size_t>(id) < cells.size() ? cells[static_cast<size_t>(id)].get() : nullptr;
}

void RewardStar::OnClaimFree(int id) {
  core::RewardStarNote* saved = savedCell(idMap, id);
  const core::reward* row = tableCell(idMap, id);
  // The saved record is tested, not the cell's copies, so a second tap after a claim stops here.
  if (!saved || !row || !saved->isUnlock || saved->isclaim) return;
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  claim(row->valueGemFree, [saved] {
    saved->isclaim = true;
    saved->isLastTrans = true;
  });
  if (CellRewardStar* cell = cellAt(CellReward, id)) cell->ResetUI(idMap, id);
}

// Three outcomes: an open, untaken cell on a bought track pays out; any other cell on a bought
// track does nothing beyond the click; without the purchase the player is offered the track.
void RewardStar::OnCollect(int id) {
  core::RewardStarNote* saved = savedCell(idMap, id);
  const core::reward* row = tableCell(idMap, id);
  if (!saved || !row) return;
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  const bool bought = premiumBought(idMap);
  if (saved->isUnlock && !saved->isCollect && bought) {
    claim(row->valueGemIap, [saved] { saved->isCollect = true; });
    if (CellRewardStar* cell = cellAt(CellReward, id)) cell->resetUIVip(idMap, id);
    return;
  }
  if (bought) return;
  // The message can outlast the panel, so its button goes through a handle and does nothing when
  // the panel is gone.
  ShowOptionMessage(LocalizedText(kOfferKey), PriceOf(idMap), [h = engine::Handle<RewardStar>(this)] {
    if (RewardStar* panel = h.get()) panel->UnlockPorvil();
  });
}

void RewardStar::UnlockPorvil() {
  if (premiumBought(idMap)) return;
  auto* iap = services::InAppManager::Instance();
  if (!iap) {
    engine::log::error("[RewardStar] no store to buy the premium track");
    return;
  }
  // Kept durably first: a purchase answered after a stop still opens this chapter's track.
  engine().prefs().setInt(kPendingChapterKey, idMap);
  engine().prefs().save();
  // Copied because idMap can change with the next SetUp while the store is still working.
  const int chapter = idMap;
  iap->PurchaseProduct(ProductOf(chapter), [h = engine::Handle<RewardStar>(this), chapter](bool success) {
    if (!success) return;
    // The grant does not depend on the panel: it may be closed by the time the store answers.
    UnlockPremium(chapter);
    // Redraws only if the panel still holds the purchased chapter; otherwise the next SetUp for
    // that chapter reads the new flag.
    if (RewardStar* panel = h.get(); panel && panel->idMap == chapter) panel->OnBuyComplete(true);
  });
}

void RewardStar::OnBuyComplete(bool success) {
  if (!success) return;
  if (!premiumBought(idMap)) UnlockPremium(idMap);
  ShowBuyButton();
  for (auto& cell : CellReward)
    if (CellRewardStar* c = cell.get()) c->ResetIap();
}

void RewardStar::OnClose() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  object().setActive(false);
  // Claims may have taken the last waiting reward, so the map's note is worked out again.
  if (SelectMapView* world = map.get()) world->CheckNoteStar();
}

bool RewardStar::UnlockPremium(int chapter) {
  core::RewardStarData* t = track(chapter);
  core::DataManager* data = core::DataManager::I();
  if (!t || !data) return false;
  // The pending key goes together with the flag: left behind, it would name a finished purchase at
  // the next restart.
  t->isUnlockPorvil = true;
  if (auto* e = engine::Engine::current()) e->prefs().remove(kPendingChapterKey);
  data->SaveRewardStar();
  return true;
}

bool RewardStar::GrantAfterRestart(engine::Engine& engine, bool firstChapterProduct) {
  core::DataManager* data = core::DataManager::I();
  if (!data || data->rewardStar.empty()) return false;  // kept by the store until the records load
  const int pending = engine.prefs().getInt(kPendingChapterKey, -1);
  // The stored chapter has to belong to the product: a pending 0 fits only the first-chapter
  // product, a pending 3 only the other, and -1 (no key) neither. It must also have a saved track.
  const bool pendingFits = pending >= 0 && (pending == 0) == firstChapterProduct && track(pending);
  int chapter = pendingFits ? pending : -1;
  // Fallback search, starting at chapter 0 or 1 by product. For the shared product with chapters 1
  // and 2 bought, it picks 3.
  if (chapter < 0)
    for (int c = firstChapterProduct ? 0 : 1; c < static_cast<int>(data->rewardStar.size()); ++c) {
      if (!premiumBought(c)) {
        chapter = c;
        break;
      }
      // The first-chapter product covers chapter 0 alone, so the search must not run on into the
      // others.
      if (firstChapterProduct) break;
    }
  if (chapter < 0) {
    engine::log::warning("[RewardStar] a premium track was bought with every track of its product open");
    // True although nothing was opened: false would leave the product with the store, and a retry
    // would find the same full list.
    return true;
  }
  return UnlockPremium(chapter);
}

// ------------------------------------------------------------------------------ registration

void registerRewardStar(engine::Engine& /*engine*/) {
  // The handlers look up the current engine when called and answer false without one, so the grant
  // is not reported as done.
  auto& products = services::ProductRegistry::global();
  products.Register(kFirstChapterProduct, [](const std::string&) {
    engine::Engine* e = engine::Engine::current();
    return e && RewardStar::GrantAfterRestart(*e, true);
  });
  products.Register(kOtherChapterProduct, [](const std::string&) {
    engine::Engine* e = engine::Engine::current();
    return e && RewardStar::GrantAfterRestart(*e, false);
  });

  auto cell = engine::registerComponentType<CellRewardStar>("CellRewardStar");
  references<CellRewardStar, engine::Button>(
      cell, {{"btnFree", &CellRewardStar::btnFree}, {"btnIAP", &CellRewardStar::btnIAP}});
  references<CellRewardStar, engine::Text>(cell, {{"rewardGem", &CellRewardStar::rewardGem},
                                                  {"rewardGemIap", &CellRewardStar::rewardGemIap},
                                                  {"txtProcess", &CellRewardStar::txtProcess},
                                                  {"txtMocStar", &CellRewardStar::txtMocStar},
                                                  {"txtCelll", &CellRewardStar::txtCelll}});
  references<CellRewardStar, engine::SceneObject>(cell,
                                                  {{"imgTick", &CellRewardStar::imgTick},
                                                   {"imgtickIap", &CellRewardStar::imgtickIap},
                                                   {"imgLockButtonFree", &CellRewardStar::imgLockButtonFree},
                                                   {"imgLockButtonIap", &CellRewardStar::imgLockButtonIap},
                                                   {"objTargetFree", &CellRewardStar::objTargetFree},
                                                   {"objTargetIap", &CellRewardStar::objTargetIap}});
  references<CellRewardStar, engine::Image>(cell, {{"imgProcess", &CellRewardStar::imgProcess}});
  cell.property("sprProcesYelow", &CellRewardStar::sprProcesYelow)
      .property("sprProcesBlue", &CellRewardStar::sprProcesBlue);

  auto panel = engine::registerComponentType<RewardStar>("RewardStar");
  panel.property("rewardStarSKU", &RewardStar::rewardStarSKU)
      .property("rewardStarUSD", &RewardStar::rewardStarUSD)
      .property("rewardStarSKU2", &RewardStar::rewardStarSKU2)
      .property("rewardStarUSD2", &RewardStar::rewardStarUSD2);
  panel.propertyFn<std::vector<CellRewardStar*>>(
      "CellReward", [](RewardStar& p, const std::vector<CellRewardStar*>& cells) {
        p.CellReward.assign(cells.begin(), cells.end());
      });
  references<RewardStar, SelectMapView>(panel, {{"map", &RewardStar::map}});
  references<RewardStar, engine::Text>(panel, {{"txtBuyIap", &RewardStar::txtBuyIap}});
  references<RewardStar, engine::Button>(panel, {{"btnBuyIap", &RewardStar::btnBuyIap}});
  panel.method("OnClaimFree", &RewardStar::OnClaimFree)
      .method("OnCollect", &RewardStar::OnCollect)
      .method("UnlockPorvil", &RewardStar::UnlockPorvil)
      .method("OnClose", &RewardStar::OnClose);
}

}  // namespace modes
