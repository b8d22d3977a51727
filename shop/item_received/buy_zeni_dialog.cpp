/*
 * Shows one granted reward with its picture and amount, credits it through an owed-rewards entry,
 * and lets a rewarded video raise it. Setup turns the incoming record into fields, opens or looks
 * up the entry, and credits hero fragments on the spot; WalkIn picks the multiplier and credits
 * the other kinds. An earned video opens a second entry for the bonus, and WalkOut credits what is
 * left in both. The flags granted_, multiplierChosen_ and isX2_ hold these steps to one run per
 * opening, so Setup has to come before the rest.
 */
#include "shop/item_received/buy_zeni_dialog.h"

#include <algorithm>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/item_received_params.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"
#include "shop/common/owed_delivery.h"

namespace shop {

namespace {

using Kind = shell::OwedRewards::Kind;
using shell::AudioManager;
using shell::MenuSoundIndex;

/// What every record says, whatever its type.
struct RecordView {
  BuyZeniDialog::TypeItem type;
  int amount = 0;
  int id = 0;
  // Points into the record itself, so Setup can clear the offer there; it is valid only while the
  // params object lives, as is the location pointer.
  bool* isX2 = nullptr;
  const std::string* location = nullptr;
  int owedId = 0;
};

// Tries one record class. On a match it fills out through the member pointers; a null or different
// record returns false and leaves out as it was. Classes without an id pass no id pointer and get
// id 0.
template <typename P>
bool view(const std::shared_ptr<shell::DialogParams>& params, BuyZeniDialog::TypeItem type, RecordView& out,
          int P::*amount, int P::*id = nullptr) {
  auto* p = dynamic_cast<P*>(params.get());
  if (!p) return false;
  out = {type, p->*amount, id ? p->*id : 0, &p->isX2, &p->location, p->owedId};
  return true;
}

bool readRecord(const std::shared_ptr<shell::DialogParams>& params, RecordView& out) {
  using T = BuyZeniDialog::TypeItem;
  // The chain stops at the first class that matches, and that line decides the item type. A new
  // reward class needs its own line here, otherwise Setup sees no record and closes the dialog.
  return view<shell::BuyZeniDialogParams>(params, T::COIN, out, &shell::BuyZeniDialogParams::zeni) ||
         view<shell::GemDialogParams>(params, T::GEM, out, &shell::GemDialogParams::value) ||
         view<shell::HeroFragmentDialogParams>(params, T::HERO, out, &shell::HeroFragmentDialogParams::value,
                                               &shell::HeroFragmentDialogParams::id) ||
         view<shell::CommonKeyDialogParams>(params, T::COMMON_KEY, out,
                                            &shell::CommonKeyDialogParams::value) ||
         view<shell::EpicKeyDialogParams>(params, T::EPIC_KEY, out, &shell::EpicKeyDialogParams::value) ||
         view<shell::StoneDialogParams>(params, T::STONE, out, &shell::StoneDialogParams::value,
                                        &shell::StoneDialogParams::id) ||
         view<shell::TicketSpinDialogParams>(params, T::TICKET_SPIN, out,
                                             &shell::TicketSpinDialogParams::value);
}

void setActive(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

// The id is the row's index in the table. A missing table, a negative id or one past the end gives
// null, which callers must check.
const core::HeroDataRecord* hero(int id) {
  const auto& table = core::ConfigDataManager::configHeroData;
  if (!table || id < 0 || static_cast<size_t>(id) >= table->records.size()) return nullptr;
  return &table->records[static_cast<size_t>(id)];
}

/// Sets a sprite only when its art exists, so a missing portrait never shows a placeholder name.
void setSpriteIfPresent(engine::Engine& engine, engine::Image* image, const std::string& sprite) {
  if (image && !sprite.empty() && engine.resources().exists("sprites/" + sprite + ".png"))
    image->sprite = sprite;
}

}  // namespace

const char* BuyZeniDialog::TypeItemName(TypeItem type) {
  switch (type) {
    case TypeItem::COIN:
      return "COIN";
    case TypeItem::GEM:
      return "GEM";
    case TypeItem::HERO:
      return "HERO";
    case TypeItem::COMMON_KEY:
      return "COMMON_KEY";
    case TypeItem::EPIC_KEY:
      return "EPIC_KEY";
    case TypeItem::STONE:
      return "STONE";
    case TypeItem::TICKET_SPIN:
      return "TICKET_SPIN";
  }
  return "COIN";
}

// The prefix stays X2_ for a tripled offer too: gems give X2_GEM in both cases.
std::string BuyZeniDialog::VideoLocation() const {
  return std::string("X2_") + TypeItemName(typeItem);
}

// Maps the shown type to the kind stored in an owed entry, with HERO becoming Fragment. A name
// before :: is looked up among types and namespaces, so Kind::Coin in here means the alias and not
// this method.
Kind BuyZeniDialog::Kind() const {
  switch (typeItem) {
    case TypeItem::COIN:
      return Kind::Coin;
    case TypeItem::GEM:
      return Kind::Gem;
    case TypeItem::HERO:
      return Kind::Fragment;
    case TypeItem::COMMON_KEY:
      return Kind::CommonKey;
    case TypeItem::EPIC_KEY:
      return Kind::EpicKey;
    case TypeItem::STONE:
      return Kind::Stone;
    case TypeItem::TICKET_SPIN:
      return Kind::TicketSpin;
  }
  return Kind::Coin;
}

// ------------------------------------------------------------------------------ opening

void BuyZeniDialog::Setup(std::shared_ptr<shell::DialogParams> params) {
  // State of an earlier opening is cleared first; a leftover bonusOwedId_ would be passed to
  // CreditRest again in WalkOut.
  granted_ = false;
  multiplierChosen_ = false;
  tripled_ = false;
  bonusOwedId_ = 0;
  RecordView record{};
  hasRecord_ = readRecord(params, record);
  if (!hasRecord_) {
    // No reward to show: the dialog never grants what an earlier opening showed.
    engine::log::error("[BuyZeniDialog] opened without a reward record; closed");
    owedId_ = 0;
    object().setActive(false);
    return;
  }
  engine::Preferences& prefs = engine().prefs();
  const int videosToday = prefs.getInt(kRemainingKey, 0);
  typeItem = record.type;
  setActive(objGroupCoin, typeItem != TypeItem::HERO);
  setActive(objCardHero, typeItem == TypeItem::HERO);
  setActive(objRemaining, *record.isX2 && videosToday < kDailyVideos);
  // With 6 videos watched today the offer stands, with 7 it is withdrawn. The withdrawal is
  // written into the record as well, so a later reader of the same params sees no offer.
  if (videosToday >= kDailyVideos) *record.isX2 = false;
  isX2_ = *record.isX2;
  location = *record.location;
  ID = record.id;
  value = record.amount;

  if (imgMoney) {
    // Hero and stone have no slot in spritesMoney, so later types move down: COMMON_KEY is 3 but
    // uses sprite 2, TICKET_SPIN is 6 but uses sprite 4. A new TypeItem needs an entry here, since
    // the table is indexed without a check.
    static constexpr int kIcon[] = {0, 1, -1, 2, 3, -1, 4};  // by TypeItem
    const int icon = kIcon[static_cast<int>(typeItem)];
    if (icon >= 0 && static_cast<size_t>(icon) < spritesMoney.size())
      imgMoney->sprite = spritesMoney[static_cast<size_t>(icon)];
    if (typeItem == TypeItem::STONE) {
      const core::GameManager* gm = core::GameManager::I();
      // ID is the stone's tier here; without a manager or a sprite for that tier, spriteStone is
      // shown.
      const bool tierArt = gm && ID >= 0 && static_cast<size_t>(ID) < gm->spritesStone.size();
      imgMoney->sprite = tierArt ? gm->spritesStone[static_cast<size_t>(ID)] : spriteStone;
    }
  }
  ShowAmount(value);
  if (btnExit) btnExit->setListener([this] { OnOK(); });
  if (btnVideo) {
    btnVideo->setListener([this] { OnX2Rward(); });
    btnVideo->object().setActive(isX2_);
  }
  if (btnClaim) {
    btnClaim->setListener([this] { OnClaim(); });
    btnClaim->object().setActive(!isX2_);
  }

  shell::OwedRewards owed(engine());
  // A nonzero owedId means the reward was recorded before the dialog opened, so no second entry is
  // made. If that entry is gone, granted_ goes up and WalkIn credits nothing.
  owedId_ = record.owedId;
  if (owedId_ == 0) {
    // Nothing was paid for it: the dialog records the reward itself, so it is credited once.
    owedId_ = owed.Open(location, {{Kind(), value, ID}});
    if (prefs.dirty()) prefs.save();
  } else if (!owed.Find(owedId_)) {
    engine::log::warning("[BuyZeniDialog] the reward of entry " + std::to_string(owedId_) +
                         " is credited already");
    granted_ = true;
  }

  if (typeItem == TypeItem::HERO) {
    // Before anything shows: the progress below includes these fragments.
    if (!granted_) CreditEntry(owedId_);
    granted_ = true;
    if (const core::HeroDataRecord* row = hero(ID))
      setSpriteIfPresent(engine(), imgIconHero, row->getSprite2(true));
    DrawFragmentProgress();
  }
  // Counted before WalkIn reads it, so this opening is included: a counter at 5 becomes 6 here and
  // WalkIn offers X3.
  if (isX2_) ++BuyZeniDialogCounter;
  OnRemaining();
}

void BuyZeniDialog::WalkIn() {
  BaseDialog::WalkIn();
  if (!hasRecord_) return;
  // Chosen at the first walk-in and kept, so the label and the later bonus agree. After an X3 the
  // count restarts at 0.
  if (!multiplierChosen_) {
    multiplierChosen_ = true;
    if (BuyZeniDialogCounter >= 6) {
      tripled_ = true;
      BuyZeniDialogCounter = 0;
    }
    if (txtX2) txtX2->setText(tripled_ ? "X3" : "X2");
  }
  if (!granted_) {
    // The flag goes up before the credit, so a repeated walk-in does not credit the entry twice.
    granted_ = true;
    CreditEntry(owedId_);
  }
}

void BuyZeniDialog::WalkOut() {
  BaseDialog::WalkOut();
  stopRoutine(exitDelay_);
  // Closed before everything was credited: the rest goes to the wallet now.
  shell::OwedRewards owed(engine());
  // An id of 0 means there is no entry, as when no bonus was earned or Setup found no record.
  for (int id : {owedId_, bonusOwedId_})
    if (id != 0) owed.CreditRest(id);
  engine::log::info("get reward");
}

void BuyZeniDialog::OnDialogShown() {
  exitDelay_ = startRoutine(IEStart());
}

engine::Routine BuyZeniDialog::IEStart() {
  // The exit button stays hidden for 2 seconds. The handle in exitDelay_ lets WalkOut and an
  // unearned video cut the wait short.
  SetExitShown(false);
  co_await engine::wait::seconds(kExitDelaySeconds);
  SetExitShown(true);
}

void BuyZeniDialog::SetExitShown(bool shown) {
  if (btnExit) btnExit->object().setActive(shown);
}

void BuyZeniDialog::ShowAmount(int amount) {
  if (txtValue) txtValue->setText("x" + std::to_string(amount));
}

// ------------------------------------------------------------------------------ crediting

void BuyZeniDialog::CreditEntry(int owedId) {
  DeliverOwed(engine(), owedId,
              imgMoney ? imgMoney->object().transform().position() : object().transform().position());
}

// Reads the current fragment count, so the credit has to come first, as in Setup and
// OnVideoClosed; called earlier it would draw the old count. Without data or a hero row the
// widgets stay as they were.
void BuyZeniDialog::DrawFragmentProgress() {
  core::DataManager* data = core::DataManager::I();
  const core::HeroDataRecord* row = hero(ID);
  if (!data || !row) return;
  const int have = data->GetFragment(ID);
  int need = 0;
  // An unlocked hero takes its need from its own row, a locked one from the first upgrade record;
  // without that table need stays 0.
  if (row->getUnlocked()) {
    need = row->ValueStoneRequire();
  } else if (const auto& upgrades = core::ConfigDataManager::configHeroUpgrade;
             upgrades && !upgrades->records.empty()) {
    need = upgrades->records[0].GetFragmentUnlock(ID).value;
  }
  const bool enough = have >= need;
  setActive(objArrow, enough);
  if (imgProgress) {
    // With 30 of 40 fragments the bar gets 0.75, the second sprite and the text 30/40. A need of 0
    // fills the bar, which also avoids dividing by zero.
    imgProgress->setFillAmount(need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 1.0f);
    const size_t art = enough ? 0 : 1;
    if (art < spritesProgress.size()) imgProgress->sprite = spritesProgress[art];
  }
  if (txtPogress) txtPogress->setText(std::to_string(have) + "/" + std::to_string(need));
}

// ------------------------------------------------------------------------------ buttons

void BuyZeniDialog::OnRemaining() {
  if (txtRemaining)
    txtRemaining->setText(std::to_string(engine().prefs().getInt(kRemainingKey, 0)) + "/" +
                          std::to_string(kDailyVideos));
}

void BuyZeniDialog::OnOK() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  shell::DialogManager::Hide();
}

void BuyZeniDialog::OnClaim() {
  OnOK();
}

void BuyZeniDialog::OnX2Rward() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  services::AdsManager* ads = services::AdsManager::Instance();
  // Without an ads manager the click counts as an unearned video, so the exit button appears at
  // once.
  if (!ads) {
    OnVideoClosed(false);
    return;
  }
  // The answer can arrive after the dialog is gone; the handle then gives null and the answer is
  // dropped.
  ads->ShowRewardBasedVideo(VideoLocation(), [self = engine::Handle<BuyZeniDialog>(this)](bool earned) {
    if (BuyZeniDialog* dialog = self.get()) dialog->OnVideoClosed(earned);
  });
}

void BuyZeniDialog::OnVideoClosed(bool earned) {
  if (!earned) {
    // The offer stays open for another try, and the exit button no longer waits for its delay.
    stopRoutine(exitDelay_);
    SetExitShown(true);
    return;
  }
  // Once per opening: the video button is gone after the first answer.
  if (!isX2_) return;
  isX2_ = false;
  engine::Preferences& prefs = engine().prefs();
  // This is the part beyond the first grant: for a value of 50, X2 adds 50 and X3 adds 100. The
  // amount shown further down is the total, x100 or x150.
  const int bonus = (tripled_ ? 2 : 1) * value;
  // The bonus is owed from the moment the video has paid for it: both go in one save.
  bonusOwedId_ = shell::OwedRewards(engine()).Open(location, {{Kind(), bonus, ID}});
  prefs.setInt(kRemainingKey, prefs.getInt(kRemainingKey, 0) + 1);
  if (!prefs.save()) engine::log::error("[BuyZeniDialog] the bonus could not be made durable");
  OnRemaining();
  if (btnVideo) btnVideo->object().setActive(false);
  if (btnClaim) btnClaim->object().setActive(true);
  CreditEntry(bonusOwedId_);
  ShowAmount((tripled_ ? 3 : 2) * value);
  if (typeItem == TypeItem::HERO) DrawFragmentProgress();
}

// ------------------------------------------------------------------------------ BuyDiamondDialog

void BuyDiamondDialog::OnOK() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  shell::DialogManager::Hide();
}

// ------------------------------------------------------------------------------ registration

void registerItemReceived(engine::Engine& /*engine*/) {
  // The strings are the names the template uses, so they must match its spelling, txtPogress and
  // OnX2Rward included.
  shell::registerDialogType<BuyZeniDialog>("BuyZeniDialog")
      .property("txtValue", &BuyZeniDialog::txtValue)
      .property("imgMoney", &BuyZeniDialog::imgMoney)
      .property("spritesMoney", &BuyZeniDialog::spritesMoney)
      .property("spriteStone", &BuyZeniDialog::spriteStone)
      .property("objGroupCoin", &BuyZeniDialog::objGroupCoin)
      .property("objCardHero", &BuyZeniDialog::objCardHero)
      .property("imgIconHero", &BuyZeniDialog::imgIconHero)
      .property("imgProgress", &BuyZeniDialog::imgProgress)
      .property("txtPogress", &BuyZeniDialog::txtPogress)
      .property("spritesProgress", &BuyZeniDialog::spritesProgress)
      .property("objArrow", &BuyZeniDialog::objArrow)
      .property("btnExit", &BuyZeniDialog::btnExit)
      .property("btnVideo", &BuyZeniDialog::btnVideo)
      .property("btnClaim", &BuyZeniDialog::btnClaim)
      .property("txtX2", &BuyZeniDialog::txtX2)
      .property("txtRemaining", &BuyZeniDialog::txtRemaining)
      .property("objRemaining", &BuyZeniDialog::objRemaining)
      .method("OnOK", &BuyZeniDialog::OnOK)
      .method("OnClaim", &BuyZeniDialog::OnClaim)
      .method("OnX2Rward", &BuyZeniDialog::OnX2Rward);
  shell::registerDialogType<BuyDiamondDialog>("BuyDiamondDialog")
      .property("LBL_DIAMOND", &BuyDiamondDialog::LBL_DIAMOND)
      .method("OnOK", &BuyDiamondDialog::OnOK);
}

}  // namespace shop
