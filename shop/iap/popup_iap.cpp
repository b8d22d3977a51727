/*
 * Runs the frame of the shop: one panel visible at a time, its toggle, tab colour and title kept
 * in step, and the red dots. Setup reads the wanted panel from the parameters, fits the layout to
 * the device and wires the toggles; after that a tab tap or another panel's request goes through
 * GoToPanel. Both paths end in ApplyPanel, so the visible state is set in one place. WalkIn
 * computes the dots and subscribes to wallet changes, and WalkOut or the hidden callback ends that
 * subscription.
 */
#include "shop/iap/popup_iap.h"

#include "core/data/data_manager.h"
#include "core/profile/current_user.h"
#include "core/util/this_platform.h"
#include "engine/anim/skeleton.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "shell/audio/audio_manager.h"
#include "shell/ui/ui_register.h"
#include "shop/shop_ui.h"

namespace shop {

namespace {

// Moves a rect sideways and keeps the y from its template; a null rect is skipped.
void setX(engine::RectTransform* rect, float x) {
  if (!rect) return;
  engine::Vec2 p = rect->anchoredPosition();
  rect->setAnchoredPosition({x, p.y});
}

// A schedule that does not exist counts as not running, which the dots below read as something
// ready to collect.
template <typename S>
bool counting(const std::shared_ptr<S>& schedule) {
  return schedule && schedule->IsCounDown();
}

}  // namespace

void PopupIAP::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  auto* iap = dynamic_cast<shell::PopupIapParams*>(params.get());
  if (!iap) {
    // Every caller names a panel. Closing through the framework here would close the dialog
    // beneath, this one not being on the stack yet: it only switches itself off.
    engine::log::error("[PopupIAP] opened without a panel; closed");
    object().setActive(false);
    return;
  }
  // Both start equal; GoToPanel later moves targetPanel, while startingPanel keeps the panel the
  // shop was opened with.
  targetPanel = startingPanel = static_cast<int>(iap->targetPanel);

  const auto& user = core::CurrentUser::main();
  const bool superSale = user && counting(user->_X2SuperSaleSchedule);
  // The sale needs a second skin entry. With one entry during a sale the test is 1 > 1, so no skin
  // is set and the icons stay as they are; without a sale that entry, skin[0], is used.
  if (const std::string* s = skin.size() > (superSale ? 1u : 0u) ? &skin[superSale ? 1 : 0] : nullptr)
    for (engine::UiSkeleton* icon : {skeletonCoin, skeletonGem})
      if (icon) {
        icon->initialize();
        icon->setSkin(*s);
      }

  if (core::ThisPlatform::IsTablet()) {
    if (tfContent) tfContent->transform().setLocalScale({0.7f, 0.7f, 1});
    if (tfHandTutorial) tfHandTutorial->setAnchoredPosition({155, 8});
    if (rectTitle) rectTitle->setAnchoredPosition({363, -74});
  }
  const bool wide = core::ThisPlatform::IsIphoneX();
  setX(tfButtonBack, wide ? 100.0f : 48.0f);
  setX(tfTab, wide ? 140.0f : 67.0f);

  for (int i = 0; i < static_cast<int>(toggles.size()); ++i) {
    engine::Toggle* toggle = toggles[static_cast<size_t>(i)];
    if (!toggle) continue;
    // Only the toggle turning on switches; the one turning off says nothing.
    toggle->onValueChanged.clear();
    // The list is cleared first so that a repeated Setup leaves one listener per toggle. The
    // handle lets a toggle that outlives the dialog call into nothing.
    toggle->onValueChanged.add([self = engine::Handle<PopupIAP>(this), i](bool on) {
      if (PopupIAP* shop = self.get(); shop && on) shop->GoToPanel(i);
    });
  }
  // Both arguments are equal here, so the opening tab is the one that cannot be tapped.
  ApplyPanel(startingPanel, targetPanel);
  if (engine::Text* tab = ui::ItemAt(txtNameTabs, startingPanel); tab && txtTitle)
    txtTitle->setText(tab->text());
  isShow = true;
  // The fragment shop comes later: nothing to collect there yet.
  ui::ShowObject(objCheckFragNote, false);
}

// Makes toggles, panels and tab colours agree on one index. The lists are walked separately, so
// they may differ in length and hold nulls; an index outside them hides every panel.
void PopupIAP::ApplyPanel(int shown, int interactableExcept) {
  for (int i = 0; i < static_cast<int>(toggles.size()); ++i)
    if (engine::Toggle* toggle = toggles[static_cast<size_t>(i)]) {
      // Setting the toggle silently matters: a notification would call GoToPanel again, with a
      // second click sound.
      toggle->setIsOnWithoutNotify(i == shown);
      toggle->interactable = i != interactableExcept;
    }
  for (int i = 0; i < static_cast<int>(panels.size()); ++i)
    ui::ShowObject(panels[static_cast<size_t>(i)], i == shown);
  for (int i = 0; i < static_cast<int>(txtNameTabs.size()); ++i)
    if (engine::Text* text = txtNameTabs[static_cast<size_t>(i)]; text && colorsNameTab.size() >= 2)
      text->color = colorsNameTab[i == shown ? 0 : 1];
}

void PopupIAP::WalkIn() {
  BaseDialog::WalkIn();
  // The tab texts are localized now: the title follows them.
  if (engine::Text* tab = ui::ItemAt(txtNameTabs, targetPanel); tab && txtTitle)
    txtTitle->setText(tab->text());
  // Runs on each walk-in, before the subscription check, so the dots are also fresh when a dialog
  // above has closed.
  ShowCoin();
  core::DataManager* data = core::DataManager::I();
  // A source still held means the listener is in place, and adding another would recompute the
  // dots twice per change. Without a data manager the next walk-in tries again.
  if (itemSource_ || !data) return;
  itemSource_ = data;
  itemListener_ = data->OnItemChange.add([self = engine::Handle<PopupIAP>(this)] {
    if (PopupIAP* shop = self.get()) shop->ShowCoin();
  });
}

void PopupIAP::WalkOut() {
  BaseDialog::WalkOut();
  Unsubscribe();
}

// Removes the listener from the manager it was added to, not from whichever is current. Clearing
// the source makes a second call do nothing and lets the next WalkIn subscribe again.
void PopupIAP::Unsubscribe() {
  if (core::DataManager* data = itemSource_.get()) data->OnItemChange.remove(itemListener_);
  itemSource_.reset();
  itemListener_ = 0;
}

// Without a profile only the packs dot is hidden; the others keep their last state.
void PopupIAP::ShowCoin() {
  const auto& user = core::CurrentUser::main();
  core::DataManager* data = core::DataManager::I();
  ui::ShowObject(objPacksNote, false);
  if (!user) return;
  // Lit unless both timers are running. With the free gems still waiting but the video gems ready,
  // !(true && false) lights the dot.
  ui::ShowObject(objGemsNote, !(counting(user->_freeGemSchedule) && counting(user->_freeGemVideoSchedule)));
  ui::ShowObject(objCoinsNote,
                 !(counting(user->_freeCoinSchedule) && counting(user->_freeCoinVideoSchedule)));
  const bool loaded = data && data->saveData;
  const bool commonKey = loaded && data->commonkey() > 0;
  const bool epicKey = loaded && data->epickey() > 0;
  // One timer that has run out, or one key of either kind, is enough. With both timers running, no
  // common key and 2 epic keys, chest is false but epicKey lights the dot.
  const bool chest =
      !counting(user->_CommonChestSchedule) || !counting(user->_EpicChestSchedule) || commonKey;
  ui::ShowObject(objChestNote, chest || epicKey);
}

// Serves the toggles and direct calls from other panels alike. A number outside 0 to 4 returns
// before the sound and leaves the current panel as it was.
void PopupIAP::GoToPanel(int panelNumber) {
  if (panelNumber < 0 || panelNumber >= kPanels) {
    engine::log::error("[PopupIAP] no panel " + std::to_string(panelNumber));
    return;
  }
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  targetPanel = panelNumber;
  ApplyPanel(targetPanel, targetPanel);
  if (engine::Text* tab = ui::ItemAt(txtNameTabs, targetPanel); tab && txtTitle)
    txtTitle->setText(tab->text());
}

void PopupIAP::Back() {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  shell::DialogManager::Hide();
}

// The strings are the names templates use to fill the fields and bind the buttons, so renaming a
// member must leave its string alone unless the templates change too.
void registerPopupIAP(engine::Engine& /*engine*/) {
  shell::registerDialogType<PopupIAP>("PopupIAP")
      .property("panels", &PopupIAP::panels)
      .property("toggles", &PopupIAP::toggles)
      .property("txtNameTabs", &PopupIAP::txtNameTabs)
      .property("colorsNameTab", &PopupIAP::colorsNameTab)
      .property("txtTitle", &PopupIAP::txtTitle)
      .property("objPacksNote", &PopupIAP::objPacksNote)
      .property("objGemsNote", &PopupIAP::objGemsNote)
      .property("objCoinsNote", &PopupIAP::objCoinsNote)
      .property("objChestNote", &PopupIAP::objChestNote)
      .property("objCheckFragNote", &PopupIAP::objCheckFragNote)
      .property("objChest", &PopupIAP::objChest)
      .property("objGem", &PopupIAP::objGem)
      .property("objPack", &PopupIAP::objPack)
      .property("skeletonCoin", &PopupIAP::skeletonCoin)
      .property("skeletonGem", &PopupIAP::skeletonGem)
      .property("skin", &PopupIAP::skin)
      .property("tfContent", &PopupIAP::tfContent)
      .property("tfButtonBack", &PopupIAP::tfButtonBack)
      .property("tfTab", &PopupIAP::tfTab)
      .property("tfHandTutorial", &PopupIAP::tfHandTutorial)
      .property("rectTitle", &PopupIAP::rectTitle)
      .property("shopFragment", &PopupIAP::shopFragment)
      .method("Back", &PopupIAP::Back)
      .method("GoToPanel", &PopupIAP::GoToPanel);
}

}  // namespace shop
