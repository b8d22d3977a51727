/*
 * Builds the contents of bought packs, shows them in slots and grants them once. A content builder
 * fills the params' list, `Setup` copies it and makes sure an owed-rewards entry stands behind it,
 * and the first `WalkIn` starts a delayed routine that ends in `OnGetReward`. `WalkOut` stops that
 * routine and settles what is left, so closing early loses nothing. `listData` doubles as the
 * marker for an outstanding grant: whichever path handles it clears it. `owedId_` and each item's
 * `owedPiece` tie the list to the record, so their numbering must agree with `Pieces`.
 */
#include "shop/packs/buy_pack_dialog.h"

#include <algorithm>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/tables/config_data_manager.h"
#include "engine/anim/skeleton.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "shell/audio/audio_manager.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"
#include "shop/shop_ui.h"

namespace shop {

namespace {

using Kind = shell::OwedRewards::Kind;
using T = BuyPackDialog::TypeItem;

// List items store the type as a plain int, and a scoped enum doesn't convert to one by itself.
constexpr int item(T t) {
  return static_cast<int>(t);
}

// The rows below are filled by position, so the field order matters: chapter 1 is 5 epic keys,
// 20000 coins, 1000 gems and 10 revivals.
struct KeyPack {
  int epicKeys, coins, gems, revivals;
};
/// By chapter; the last row serves chapter 4 and every other value.
constexpr KeyPack kKeyPacks[] = {{2, 10000, 500, 5},
                                 {5, 20000, 1000, 10},
                                 {5, 30000, 1500, 10},
                                 {20, 100000, 5000, 10},
                                 {50, 400000, 20000, 50}};

// Gems come before coins here, the reverse of `KeyPack`; level 0 is 1350 gems and 40000 coins.
struct SupplyPack {
  int gems, coins;
};
/// By supply level; the last row serves level 3 and every other value.
constexpr SupplyPack kSupplyPacks[] = {{1350, 40000}, {3000, 90000}, {6500, 195000}, {17500, 525000}};

// The row count comes from the array type, so a table can grow without a change here. In the
// five-row key table, index 2 gives the third row, while 7 and -1 both give the last.
template <typename R, size_t N>
const R& rowOf(const R (&rows)[N], int index) {
  return rows[index >= 0 && static_cast<size_t>(index) < N ? static_cast<size_t>(index) : N - 1];
}

// Takes a sprite name without folder or extension. An empty name counts as having no art, which
// lets callers go straight to their fallback.
bool artExists(engine::Engine& e, const std::string& sprite) {
  return !sprite.empty() && e.resources().exists("sprites/" + sprite + ".png");
}

}  // namespace

std::optional<Kind> PackPieceKind(int value) {
  // The cast accepts numbers that name no enumerator; they match no case and reach the final
  // return, so an unknown item has no owed piece.
  switch (static_cast<T>(value)) {
    case T::COIN:
      return Kind::Coin;
    case T::GEM:
      return Kind::Gem;
    case T::COMMON_KEY:
      return Kind::CommonKey;
    case T::EPIC_KEY:
      return Kind::EpicKey;
    case T::FREE_REVIVAL:
      return Kind::FreeRevival;
    case T::STONE:
      return Kind::Stone;
    case T::HERO:
      return Kind::Fragment;
    case T::TICKET_SPIN:
      return Kind::TicketSpin;
    case T::REMOVE_ADS:
      return std::nullopt;
  }
  return std::nullopt;
}

// ------------------------------------------------------------------------------ content builders

void BuyPackDialogParams::Start(const std::string& where) {
  // `owedId` is left alone, so a builder doesn't detach the params from an entry the seller has
  // set.
  location = where;
  listData.clear();
}

// The piece number starts at -1. `NumberPieces` has to run once the list is complete, or the grant
// passes over the items one by one.
void BuyPackDialogParams::Add(int kind, int value, int id) {
  listData.push_back({kind, value, id, -1});
}

void BuyPackDialogParams::OnGetPackKey(const std::string& where, int chapter) {
  Start(where);
  const KeyPack& p = rowOf(kKeyPacks, chapter);
  Add(item(T::EPIC_KEY), p.epicKeys);
  Add(item(T::COIN), p.coins);
  Add(item(T::GEM), p.gems);
  Add(item(T::FREE_REVIVAL), p.revivals);
}

void BuyPackDialogParams::OnGetPackGem(const std::string& where, int idPack) {
  Start(where);
  const SupplyPack& p = rowOf(kSupplyPacks, idPack);
  Add(item(T::GEM), p.gems);
  Add(item(T::COIN), p.coins);
}

// Makes six items, exactly `kMaxItems`. For a fighter the value is the fragment count and the id
// is the fighter.
void BuyPackDialogParams::OnGetStarterPack(const std::string& where) {
  Start(where);
  Add(item(T::GEM), 500);
  Add(item(T::COIN), 30000);
  for (int fighter : {0, 5, 10}) Add(item(T::HERO), 10, fighter);
  Add(item(T::COMMON_KEY), 1);
}

void BuyPackDialogParams::OnGetPack10(const std::string& where) {
  Start(where);
  Add(item(T::TICKET_SPIN), 10);
  Add(item(T::STONE), 100, 5);
  Add(item(T::GEM), 8000);
}

// Without the gems the list holds only the ad removal, so `Pieces` returns nothing for it.
void BuyPackDialogParams::OnGetPackRemoveAds(const std::string& where, bool isHasGem) {
  Start(where);
  if (isHasGem) Add(item(T::GEM), 1000);
  Add(item(T::REMOVE_ADS), 1);
}

void BuyPackDialogParams::OnPackBragoG5Fragment(const std::string& where) {
  Start(where);
  Add(item(T::HERO), 10, 14);
  Add(item(T::COIN), 50000);
}

// With both amounts at 0 or below the list stays empty, and the grant then has nothing to do.
void BuyPackDialogParams::OnGetValue(const std::string& where, int gem, int coin) {
  Start(where);
  if (gem > 0) Add(item(T::GEM), gem);
  if (coin > 0) Add(item(T::COIN), coin);
}

// Pairs the lists by index and stops at the shorter one. Ids {1, 2} with values {5, 0} give a
// single item: 5 stones of tier 1.
void BuyPackDialogParams::OnGetValueScroll(const std::string& where, const std::vector<int>& ids,
                                           const std::vector<int>& values) {
  Start(where);
  for (size_t i = 0; i < ids.size() && i < values.size(); ++i)
    if (values[i] > 0) Add(item(T::STONE), values[i], ids[i]);
}

// The condition must stay the same as in `NumberPieces`: a piece's place in this result is the
// number the item carries, and a mismatch would credit the wrong piece.
std::vector<shell::OwedRewards::Piece> BuyPackDialogParams::Pieces() const {
  std::vector<shell::OwedRewards::Piece> pieces;
  for (const PackData& d : listData)
    if (auto kind = PackPieceKind(d.item); kind && d.value > 0) pieces.push_back({*kind, d.value, d.id, 0});
  return pieces;
}

// Items without a piece use up no number. For gems, ad removal, coins and `first` = 2, the numbers
// are 2, -1 and 3.
void BuyPackDialogParams::NumberPieces(int first) {
  int next = first;
  for (PackData& d : listData) d.owedPiece = PackPieceKind(d.item) && d.value > 0 ? next++ : -1;
}

// ------------------------------------------------------------------------------ the dialog

void BuyPackDialog::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  // A grant still waiting from the previous opening would otherwise fire on the new list.
  stopRoutine(grant_);
  // Opened again while still open: what the earlier pack still owes is credited first.
  if (isShow && owedId_ != 0) shell::OwedRewards(engine()).CreditRest(owedId_);
  grantStarted_ = false;
  // Hides every slot first, since a shorter list fills fewer of them and the old items would stay
  // visible.
  for (engine::SceneObject* slot : slots) ui::ShowObject(slot, false);
  // Null params and params of another dialog both end up as a null `pack`.
  auto* pack = dynamic_cast<BuyPackDialogParams*>(params.get());
  if (!pack) {
    // Nothing to grant. Closing through the framework here would close the dialog beneath,
    // this one not being on the stack yet: it only switches itself off.
    engine::log::error("[BuyPackDialog] opened without a pack; closed");
    hasList_ = false;
    listData.clear();
    owedId_ = 0;
    object().setActive(false);
    return;
  }
  hasList_ = true;
  // A copy, so clearing it after the grant leaves the caller's params untouched.
  listData = pack->listData;
  // The list isn't cut: items beyond the slots are still granted, they just have no slot to appear
  // in.
  if (listData.size() > static_cast<size_t>(BuyPackDialogParams::kMaxItems)) {
    engine::log::error("[BuyPackDialog] " + std::to_string(listData.size()) + " items; only " +
                       std::to_string(BuyPackDialogParams::kMaxItems) + " are shown");
  }
  location = pack->location.empty() ? std::string(kDefaultLocation) : pack->location;
  owedId_ = pack->owedId;
  if (owedId_ == 0) {
    // Nothing was paid for it: the dialog records the list itself, so it is credited once.
    BuyPackDialogParams numbered = *pack;
    // Works on a copy and counts from 0, because the new entry holds exactly this list's pieces.
    numbered.NumberPieces();
    listData = numbered.listData;
    owedId_ = shell::OwedRewards(engine()).Open(location, numbered.Pieces());
    engine::Preferences& prefs = engine().prefs();
    // Writes the new entry out before the grant can start. A failed save is only logged, and the
    // dialog carries on.
    if (prefs.dirty() && !prefs.save())
      engine::log::error("[BuyPackDialog] the pack could not be made durable");
  }
  for (size_t i = 0; i < listData.size() && i < slots.size(); ++i) FillSlot(i, listData[i]);
  ui::ShowObject(objList2, listData.size() > static_cast<size_t>(kRowLength));
  // Each row is centred on the items it shows.
  const size_t shown = std::min(listData.size(), slots.size());
  for (size_t i = 0; i < shown; ++i) {
    auto* rect = slots[i] ? slots[i]->getComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    const size_t row = i / kRowLength;
    const size_t inRow = std::min(shown - row * kRowLength, static_cast<size_t>(kRowLength));
    // The offset from the row's centre, in slots. With six items the first row has four, at -1.5
    // to 1.5, so x is -300, -100, 100 and 300; the second has two, at -100 and 100. The height
    // stays as the template set it.
    const float k = static_cast<float>(i % kRowLength) - (static_cast<float>(inRow) - 1) / 2;
    rect->setAnchoredPosition({k * kSlotSpacing, rect->anchoredPosition().y});
  }
}

// `slot` must lie inside `slots`. The other per-slot lists are checked one by one, so a template
// with a shorter list only loses that part of the slot.
void BuyPackDialog::FillSlot(size_t slot, const BuyPackDialogParams::PackData& data) {
  ui::ShowObject(slots[slot], true);
  const T kind = static_cast<T>(data.item);
  const bool special = kind == T::STONE || kind == T::TICKET_SPIN || kind == T::HERO;
  // Stones, spin tickets and fighters share the skin and animation at index 0; the rest use their
  // own type number.
  const int look = special ? 0 : data.item;
  std::string icon;
  // Prefers the art of the stone's tier, and takes the general stone icon when the game manager,
  // the tier or the image file is missing.
  if (kind == T::STONE) {
    const core::GameManager* gm = core::GameManager::I();
    if (const std::string* art = gm ? ui::ValueAt(gm->spritesStone, data.id) : nullptr;
        art && artExists(engine(), *art))
      icon = *art;
    else if (const std::string* fallback = ui::ValueAt(sprites_icon, item(T::STONE)))
      icon = *fallback;
  } else if (kind == T::TICKET_SPIN) {
    // Shares the icon at index 6 with stones instead of using its own type number, 8.
    if (const std::string* s = ui::ValueAt(sprites_icon, 6)) icon = *s;
  } else if (kind == T::HERO) {
    const auto& heroes = core::ConfigDataManager::configHeroData;
    if (heroes && data.id >= 0 && static_cast<size_t>(data.id) < heroes->records.size())
      if (auto avatar = heroes->records[static_cast<size_t>(data.id)].OnGetAvatarRankCurrent();
          avatar && artExists(engine(), *avatar))
        icon = *avatar;
    // Reached with no hero table, an id outside it, or a portrait without an image file.
    if (icon.empty()) icon = spriteHeroFallback;
  } else if (const std::string* s = ui::ValueAt(sprites_icon, data.item)) {
    icon = *s;
  }
  if (slot < skeletons.size() && skeletons[slot]) {
    engine::UiSkeleton& skeleton = *skeletons[slot];
    skeleton.initialize();
    // The skin goes on before the reset to the setup pose, so that the pose is built from the new
    // skin; the looping animation starts last.
    if (const std::string* skin = ui::ValueAt(skinsRank, look)) skeleton.setSkin(*skin);
    skeleton.setToSetupPose();
    if (const std::string* anim = ui::ValueAt(anims, look)) skeleton.state().setAnimation(0, *anim, true);
  }
  if (engine::Image* image = slot < imgIcon.size() ? imgIcon[slot] : nullptr) {
    image->sprite = icon;
    image->preserveAspect = true;
  }
  if (engine::Text* value = slot < txtValue.size() ? txtValue[slot] : nullptr)
    value->setText("x" + std::to_string(data.value));
  if (engine::Image* marker = slot < imgManhghep.size() ? imgManhghep[slot] : nullptr)
    marker->setEnabled(kind == T::HERO);
  if (engine::Text* name = slot < txtName.size() ? txtName[slot] : nullptr) {
    const auto& heroes = core::ConfigDataManager::configHeroData;
    const bool known = heroes && data.id >= 0 && static_cast<size_t>(data.id) < heroes->records.size();
    // Other items carry id 0, which is also a valid fighter, so the kind has to be tested too or a
    // coin slot would show fighter 0's name. The empty text clears a name left from an earlier
    // opening.
    name->setText(kind == T::HERO && known ? heroes->records[static_cast<size_t>(data.id)].name
                                           : std::string());
  }
}

void BuyPackDialog::WalkIn() {
  BaseDialog::WalkIn();
  // The walk-in repeats whenever a dialog above closes: the grant is once per opening.
  if (!hasList_ || grantStarted_) return;
  grantStarted_ = true;
  // The handle is kept so that `WalkOut` or another `Setup` can stop the routine during its wait.
  grant_ = startRoutine(IEGrant());
}

// Stopping the routine during the wait means `OnGetReward` never runs for it, and the list stays
// outstanding.
engine::Routine BuyPackDialog::IEGrant() {
  co_await engine::wait::seconds(kGrantDelaySeconds);
  OnGetReward();
}

// Each item takes one of three ways: the ad removal is applied directly, flying kinds leave the
// record and are handed to the dialog manager, and the rest are credited from the record on the
// spot.
void BuyPackDialog::OnGetReward() {
  if (listData.empty()) return;
  shell::OwedRewards owed(engine());
  shell::DialogManager* manager = shell::DialogManager::Existing();
  for (size_t i = 0; i < listData.size(); ++i) {
    const BuyPackDialogParams::PackData& d = listData[i];
    // The ad removal has no piece in the record, so it is applied to the save data here and passed
    // over when none is loaded.
    if (static_cast<T>(d.item) == T::REMOVE_ADS) {
      if (core::DataManager* data = core::DataManager::I(); data && data->saveData) data->LockAds();
      continue;
    }
    // Items without a number can't be addressed one by one; if the entry does hold pieces for
    // them, `CreditRest` in `WalkOut` covers those.
    if (d.owedPiece < 0) continue;
    const auto kind = PackPieceKind(d.item);
    const bool flies = kind == Kind::Coin || kind == Kind::Gem || kind == Kind::TicketSpin;
    // `flies` is tested first because it is true only when `kind` holds a value, which the last
    // test reads. Without a dialog manager, or when the kind can't be credited now, the piece goes
    // through `Credit` without a flight.
    if (!flies || !manager || !shell::OwedRewards::CanCredit(engine(), *kind)) {
      owed.Credit(owedId_, d.owedPiece);
      continue;
    }
    // Off this record and onto the flight's, whose save makes both durable together.
    const std::optional<shell::OwedRewards::Piece> taken = owed.Take(owedId_, d.owedPiece);
    // Nothing taken means nothing to fly. The amount used below is the one the record held, not
    // the one in the list.
    if (!taken) continue;
    // The flight starts at the item's icon, or at the dialog's own position for an item beyond the
    // icons.
    engine::Image* icon = i < imgIcon.size() ? imgIcon[i] : nullptr;
    const engine::Vec3 from = icon ? icon->object().transform().position() : object().transform().position();
    switch (*kind) {
      case Kind::Coin:
        manager->OnClaimCoin(taken->amount, location, from, manager->vtTargetCoin, nullptr, nullptr);
        break;
      case Kind::Gem:
        manager->OnClaimDiamond(taken->amount, location, from, manager->vtTargetDiamond, nullptr, nullptr);
        break;
      // Only spin tickets get here, as `flies` lets through just coins, gems and tickets.
      default:
        manager->OnClaimTicketSpin(taken->amount, location, from, manager->vtTargetTicketSpin, nullptr,
                                   nullptr);
        break;
    }
  }
  // A second run grants nothing.
  listData.clear();
}

void BuyPackDialog::WalkOut() {
  BaseDialog::WalkOut();
  // Stopped before anything is settled, so the delayed grant can't run on a closed dialog.
  stopRoutine(grant_);
  // Closed before the grant: everything still owed goes to the wallet now.
  if (!listData.empty()) {
    // `CreditRest` works from the record, which doesn't hold the ad removal, so that one is
    // applied from the list.
    for (const auto& d : listData)
      if (static_cast<T>(d.item) == T::REMOVE_ADS)
        if (core::DataManager* data = core::DataManager::I(); data && data->saveData) data->LockAds();
    listData.clear();
  }
  // Runs after a completed grant as well, for pieces that the item-by-item pass left on the entry.
  if (owedId_ != 0) shell::OwedRewards(engine()).CreditRest(owedId_);
}

// Grants nothing itself: the rewards come from the delayed routine or, when that hasn't run yet,
// from `WalkOut`.
void BuyPackDialog::OnCollect() {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  shell::DialogManager::Hide();
}

// The strings are the names the template uses and must match it exactly; the members behind them
// can be renamed freely.
void registerBuyPackDialog(engine::Engine& /*engine*/) {
  shell::registerDialogType<BuyPackDialog>("BuyPackDialog")
      .property("objList2", &BuyPackDialog::objList2)
      .property("slots", &BuyPackDialog::slots)
      .property("skeletons", &BuyPackDialog::skeletons)
      .property("imgIcon", &BuyPackDialog::imgIcon)
      .property("imgManhghep", &BuyPackDialog::imgManhghep)
      .property("txtValue", &BuyPackDialog::txtValue)
      .property("txtName", &BuyPackDialog::txtName)
      .property("sprites_icon", &BuyPackDialog::sprites_icon)
      .property("skinsRank", &BuyPackDialog::skinsRank)
      .property("anims", &BuyPackDialog::anims)
      .property("spriteHeroFallback", &BuyPackDialog::spriteHeroFallback)
      .method("OnCollect", &BuyPackDialog::OnCollect);
}

}  // namespace shop
