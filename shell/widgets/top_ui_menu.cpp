#include "shell/widgets/top_ui_menu.h"

#include <exception>
#include <memory>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/time/life_system_task.h"
#include "core/util/this_platform.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "shell/audio/audio_manager.h"
#include "shell/ui/dialog_manager.h"

namespace shell {

void TopUIMenu::onEnabled() {
  vtParrent = &engine::rectOf(object());
  OnRefreshItem();
  if (core::DataManager* data = core::DataManager::I(); data && !itemChange_) {
    subscribedTo_ = data;
    itemChange_ = data->OnItemChange.add([this] { OnRefreshItem(); });
  }
  if (tfCoin && core::ThisPlatform::IsIphoneX())
    tfCoin->setAnchoredPosition({-190, tfCoin->anchoredPosition().y});
  WriteFlyTargets();
}

// After the frame's layout, where the counters really are: the screen holding the bar is built
// off to the side and moved in later, and the canvas follows the window's size.
void TopUIMenu::onLateUpdate() {
  WriteFlyTargets();
}

void TopUIMenu::onDisabled() {
  if (core::DataManager* data = subscribedTo_.get()) data->OnItemChange.remove(itemChange_);
  subscribedTo_.reset();
  itemChange_ = 0;
}

// The counters' centres in the manager's own space, where the icons fly. Read through the real
// transforms, so the targets hold wherever the bar sits in the screen's tree.
void TopUIMenu::WriteFlyTargets() {
  DialogManager* manager = DialogManager::Existing();
  if (!manager) return;
  const engine::Transform& space = manager->object().transform();
  auto target = [&](engine::RectTransform* counter, engine::Vec3& out) {
    if (counter) out = space.inverseTransformPoint(counter->worldPosition());
  };
  target(vtTicket, manager->vtTargetTicketSpin);
  target(vtDogtag, manager->vtTargetDogtag);
  target(vtCoin, manager->vtTargetCoin);
  target(vtGem, manager->vtTargetDiamond);
}

void TopUIMenu::OnRefreshItem() {
  try {
    core::DataManager* data = core::DataManager::I();
    if (!data || !data->saveData) return;
    const bool x2 = core::GameManager::I() && core::GameManager::I()->isHasX2Gem();
    for (engine::SceneObject* badge : objX2)
      if (badge) badge->setActive(x2);
    if (txtCoin) txtCoin->setText(std::to_string(data->zeni()));
    if (txtGem) txtGem->setText(std::to_string(data->diamond()));
    if (txtTicket)
      txtTicket->setText(std::to_string(core::LifeSystemTask::LifeCurrent()) + "/" +
                         std::to_string(core::LifeSystemTask::MaxLife));
    if (txtTicketSpin) txtTicketSpin->setText(std::to_string(data->ticket_spin()));
  } catch (const std::exception& e) {
    engine::log::warning(std::string("[TopUIMenu] redraw skipped: ") + e.what());
  }
}

void TopUIMenu::OnShowCoinPacks() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  DialogManager::Show(core::DialogIndex::PopupIAP,
                      std::make_shared<PopupIapParams>(PopupIapParams::TypePopup::COINS));
}

void TopUIMenu::OnShowGemPacks() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  DialogManager::Show(core::DialogIndex::PopupIAP,
                      std::make_shared<PopupIapParams>(PopupIapParams::TypePopup::GEMS));
}

void TopUIMenu::OnShowTicket() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  DialogManager::Show(core::DialogIndex::PopupLife);
}

void TopUIMenu::OnShowTicketSpin() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  DialogManager::Show(core::DialogIndex::PopupTicketSpin);
}

}  // namespace shell
