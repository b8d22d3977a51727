/*
 * Runs the exchange of soul stones between neighbouring tiers, from tapping an inventory tile to
 * handing over the result. A tapped tile raises the shared OnSelected event; the enabled panel
 * hears it, fills the operation slots with a preview and lights the state image. Operate then
 * reads the tier back from the slot, not from the tap, checks it against the wallet, and pays. The
 * wallet's change event redraws the inventory tiles, while the operation slots change only on a
 * selection, a switch of view or the end of an operation.
 */
#include "heroes/convert/merge_split_stone.h"

#include <algorithm>
#include <memory>

#include "core/data/data_manager.h"
#include "core/tables/enum_names.h"
#include "core/tables/hero_data_record.h"
#include "engine/engine.h"
#include "heroes/common/hero_rows.h"
#include "heroes/common/rank_art.h"
#include "heroes/common/ui_helpers.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/dialogs/item_received_params.h"
#include "shell/dialogs/template_handles.h"
#include "shell/localization/localize_mono.h"
#include "shell/rewards/owed_rewards.h"
#include "shell/ui/dialog_manager.h"

namespace heroes {

namespace {

using shell::AudioManager;
using shell::MenuSoundIndex;

bool validTier(int tier) {
  return tier >= 0 && tier <= MergeSplitStone::kTopTier;
}

// Gives 0 without a loaded wallet, for a tier out of range and for a negative stored count, so
// callers can compare and display the result directly.
int held(int tier) {
  const core::DataManager* data = LoadedWallet();
  return data && validTier(tier) ? std::max(0, data->GetStone(tier)) : 0;
}

std::string background(int tier) {
  const auto& list = BlueprintBackgrounds();
  // The list starts with the fighters' ranks, and stones begin two places in: tier 0 takes entry
  // 2, tier 6 entry 8.
  const int at = tier + 2;
  return at >= 0 && at < static_cast<int>(list.size()) ? list[static_cast<size_t>(at)] : std::string();
}

std::string localized(engine::Engine& engine, const char* key) {
  return shell::localizationOf(engine).localize(key);
}

}  // namespace

std::string MergeSplitStone::StoneName(engine::Engine& engine, int tier) {
  // The same shift by two turns a tier into its rank, so the name and the background agree.
  return localized(engine, "Other.Soul") + " " + RankBadge(static_cast<core::ERank>(tier + 2));
}

// ------------------------------------------------------------------------------ ItemStone

void ItemStone::OnShow() {
  // Reads the count afresh from the wallet. A tile whose ID is -1 falls through to OnReset in the
  // other overload.
  OnShow(ID, held(ID));
}

void ItemStone::OnShow(int id, int value) {
  // A bad tier empties the tile instead of leaving the previous stone on view.
  if (!validTier(id)) {
    OnReset();
    return;
  }
  ID = id;
  // OnReset switches these two images off, so a slot that is filled again must switch them back
  // on.
  enable(imgAvatar, true);
  enable(imgStar, true);
  setSpriteIfAny(imgBackground.get(), background(id));
  setSpriteIfAny(imgAvatar.get(), StoneSprite(id));
  setText(txtValue, std::to_string(std::max(0, value)));
  setText(txtName, MergeSplitStone::StoneName(engine(), id));
  object().setActive(true);
}

void ItemStone::OnReset() {
  // With -1 here Operate sees no chosen tier, so emptying a slot also withdraws the selection it
  // stood for.
  ID = -1;
  setText(txtValue, "");
  setText(txtName, "");
  enable(imgAvatar, false);
  enable(imgStar, false);
  if (auto* bg = imgBackground.get()) bg->sprite = spriteReset;
}

void ItemStone::OnSelectedCard(bool on) {
  setActive(objSelect, on);
}

void ItemStone::OnClickButton() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // The event is static and carries only the tier, so a tile needs no link to its panel. An empty
  // tile raises -1, which OnSelectStone ignores.
  MergeSplitStone::OnSelected.raise(ID);
}

// ------------------------------------------------------------------------------ MergeSplitStone

void MergeSplitStone::onEnabled() {
  OnRefreshStone();
  OnShow(isMerge);
  if (core::DataManager* data = LoadedWallet()) {
    // The wallet is remembered so that onDisabled takes the listener off the very object it was
    // added to, whatever LoadedWallet gives by then.
    subscribedTo_ = data;
    itemChange_ = data->OnItemChange.add([this] { OnRefreshStone(); });
  }
  selected_ = OnSelected.add([this](int id) { OnSelectStone(id); });
}

void MergeSplitStone::onDisabled() {
  if (core::DataManager* data = subscribedTo_.get()) data->OnItemChange.remove(itemChange_);
  subscribedTo_.reset();
  OnSelected.remove(selected_);
  // Both ids go back to 0, their value while nothing is subscribed.
  itemChange_ = selected_ = 0;
}

void MergeSplitStone::OnRefreshStone() {
  for (auto& tile : itemStones)
    if (auto* t = tile.get()) t->OnShow();
}

void MergeSplitStone::EmptySlots() {
  for (auto& slot : mergeItems)
    if (auto* s = slot.get()) s->OnReset();
  if (auto* s = mergeItemTarget.get()) s->OnReset();
  if (auto* s = splitItem.get()) s->OnReset();
  for (auto& slot : splitItemsTarget)
    if (auto* s = slot.get()) s->OnReset();
}

void MergeSplitStone::PlayState(bool merge, bool update) {
  // The image is grey when update is false; only the image of the given operation is touched.
  engine::Image* state = (merge ? imgMergeState : imgSplitState).get();
  if (state) state->grey = !update;
}

void MergeSplitStone::OnShow(bool merge) {
  object().setActive(true);
  isMerge = merge;
  if (!groupObjects.empty()) setActive(groupObjects[0], merge);
  if (groupObjects.size() > 1) setActive(groupObjects[1], !merge);
  // Switching view drops the earlier choice: highlights, slots and the lit state all go, so a tier
  // picked for merging is not carried over to splitting.
  for (auto& tile : itemStones)
    if (auto* t = tile.get()) t->OnSelectedCard(false);
  EmptySlots();
  PlayState(merge, false);
  setText(txtDescMerge, localized(engine(), "Other.TipMerge"));
  setText(txtDescSplit, localized(engine(), "Other.TipSplit"));
}

void MergeSplitStone::OnSelectStone(int id) {
  if (!validTier(id)) return;
  // The highlight moves even when the tier is refused below, so the player sees which stone the
  // message is about.
  for (auto& tile : itemStones)
    if (auto* t = tile.get()) t->OnSelectedCard(t->ID == id);
  const int n = held(id);
  if (isMerge) {
    // The top tier has nothing above it to merge into. The slots are emptied first, so an earlier
    // valid choice can't be merged after the refusal.
    if (id >= kTopTier) {
      PlayState(true, false);
      EmptySlots();
      OnShowDialog(localized(engine(), "Other.WarningSoulMaximum"));
      return;
    }
    PlayState(true, true);
    setText(txtGemMerge, std::to_string(Price(id)));
    // The two slots show which stones are really there: with one held they read 1 and 0, with two
    // or more 1 and 1. The preview appears even when stones are short; Operate does the refusing.
    if (!mergeItems.empty())
      if (auto* s = mergeItems[0].get()) s->OnShow(id, n >= 1 ? 1 : 0);
    if (mergeItems.size() > 1)
      if (auto* s = mergeItems[1].get()) s->OnShow(id, n >= 2 ? 1 : 0);
    if (auto* s = mergeItemTarget.get()) s->OnShow(id + 1, 1);
    return;
  }
  // Tier 0 has nothing below it to split into, so it is turned away as the top tier is in merging.
  if (id <= 0) {
    PlayState(false, false);
    EmptySlots();
    OnShowDialog(localized(engine(), "Other.WarningSoulMinimum"));
    return;
  }
  PlayState(false, true);
  setText(txtGemSplit, std::to_string(Price(id)));
  // Shows 1, or 0 when none is held, since a split uses a single stone.
  if (auto* s = splitItem.get()) s->OnShow(id, std::min(n, 1));
  for (auto& slot : splitItemsTarget)
    if (auto* s = slot.get()) s->OnShow(id - 1, 1);
}

void MergeSplitStone::OnMerge() {
  Operate(true);
}

void MergeSplitStone::OnSplit() {
  Operate(false);
}

void MergeSplitStone::Operate(bool merge) {
  core::DataManager* data = LoadedWallet();
  // An empty slot carries -1, which fails validTier and ends in the "ChooseSoul" message.
  const ItemStone* given = merge ? (mergeItems.empty() ? nullptr : mergeItems[0].get()) : splitItem.get();
  const int t = given ? given->ID : -1;
  // Merging needs two stones and a tier above, splitting one stone and a tier below.
  const bool tierFits = merge ? validTier(t) && t < kTopTier : validTier(t) && t > 0;
  // The order matters: wallet and tier are settled before held, diamond and Price are asked, and
  // missing stones are reported before missing gems. Merging tier 2 at the default baseGem needs
  // two stones and 30 + 10 x 2 = 50 gems.
  const char* refusal = !data || !tierFits           ? "Other.ChooseSoul"
                        : held(t) < (merge ? 2 : 1)  ? "Other.NotEnoughSoul"
                        : data->diamond() < Price(t) ? "Other.NotEnoughGem"
                                                     : nullptr;
  if (refusal) {
    AudioManager::PlaySound(MenuSoundIndex::CLICK);
    OnShowDialog(localized(engine(), refusal));
    return;
  }
  AudioManager::PlaySound(MenuSoundIndex::OPEN_CARD);
  const int gotTier = merge ? t + 1 : t - 1;
  const int gotCount = merge ? 1 : 2;
  const std::string kind = merge ? "Merge_Stone_" : "Split_Stone_";
  const std::string spent = kind + std::to_string(t);
  const std::string got = kind + std::to_string(gotTier);
  // The debt is opened before anything is spent, so that the save made by the payment includes it.
  // Opened afterwards, a stop in between could leave the gems gone with no record of the stones
  // due.
  const int owed =
      shell::OwedRewards(engine()).Open(got, {{shell::OwedRewards::Kind::Stone, gotCount, gotTier}});
  data->SpendDiamond(Price(t), spent);  // its save makes the new stones owed
  data->SpendStone(t, merge ? 2 : 1, spent);
  data->UpdateDailyMission(merge ? kMergeMission : kSplitMission, 1);
  auto params = std::make_shared<shell::StoneDialogParams>(gotCount, gotTier, false, got);
  // Ties the dialog to the debt opened above; nothing here adds the new stones to the wallet.
  params->owedId = owed;
  shell::BaseDialog* dialog = shell::DialogManager::Show(core::DialogIndex::BuyZeniDialog, params);
  // The follow-up is attached only to a dialog that is really showing. It holds a handle, not a
  // bare pointer, because the panel may be gone when the dialog closes.
  if (dialog && dialog->isShow)
    dialog->onClose = [h = engine::Handle<MergeSplitStone>(this), merge, t] {
      if (auto* panel = h.get()) panel->AfterOperation(merge, t);
    };
}

void MergeSplitStone::AfterOperation(bool merge, int tier) {
  // Asks for as many stones as the next operation needs: of five, a merge leaves three and the
  // tier is chosen again, while of three it leaves one and the slots are emptied.
  if (merge ? held(tier) > 1 : held(tier) > 0) {
    OnSelectStone(tier);
    return;
  }
  EmptySlots();
  PlayState(merge, false);
}

void MergeSplitStone::OnShowDialog(const std::string& note) {
  shell::DialogManager::Show(core::DialogIndex::MessageDialog,
                             std::make_shared<shell::MessageDialogParams>(note));
}

// The strings are the names templates use for types, fields and button methods, so changing one
// here means changing the templates as well.
void registerStones() {
  auto tile = engine::registerComponentType<ItemStone>("ItemStone");
  tile.property("ID", &ItemStone::ID)
      .property("spriteReset", &ItemStone::spriteReset)
      .method("OnClickButton", &ItemStone::OnClickButton);
  shell::handleProperty(tile, "imgAvatar", &ItemStone::imgAvatar);
  shell::handleProperty(tile, "imgBackground", &ItemStone::imgBackground);
  shell::handleProperty(tile, "imgStar", &ItemStone::imgStar);
  shell::handleProperty(tile, "txtValue", &ItemStone::txtValue);
  shell::handleProperty(tile, "txtName", &ItemStone::txtName);
  shell::handleProperty(tile, "objSelect", &ItemStone::objSelect);

  auto panel = engine::registerComponentType<MergeSplitStone>("MergeSplitStone");
  panel.property("baseGem", &MergeSplitStone::baseGem)
      .method("OnMerge", &MergeSplitStone::OnMerge)
      .method("OnSplit", &MergeSplitStone::OnSplit);
  shell::handleListProperty(panel, "itemStones", &MergeSplitStone::itemStones);
  shell::handleListProperty(panel, "groupObjects", &MergeSplitStone::groupObjects);
  shell::handleListProperty(panel, "mergeItems", &MergeSplitStone::mergeItems);
  shell::handleProperty(panel, "mergeItemTarget", &MergeSplitStone::mergeItemTarget);
  shell::handleProperty(panel, "txtGemMerge", &MergeSplitStone::txtGemMerge);
  shell::handleProperty(panel, "txtDescMerge", &MergeSplitStone::txtDescMerge);
  shell::handleProperty(panel, "imgMergeState", &MergeSplitStone::imgMergeState);
  shell::handleProperty(panel, "splitItem", &MergeSplitStone::splitItem);
  shell::handleListProperty(panel, "splitItemsTarget", &MergeSplitStone::splitItemsTarget);
  shell::handleProperty(panel, "txtGemSplit", &MergeSplitStone::txtGemSplit);
  shell::handleProperty(panel, "txtDescSplit", &MergeSplitStone::txtDescSplit);
  shell::handleProperty(panel, "imgSplitState", &MergeSplitStone::imgSplitState);
}

}  // namespace heroes
