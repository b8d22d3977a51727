/*
 * Makes the shared menu widgets buildable from templates by tying type, property and method names
 * to C++ classes and members. The strings are the contract with the template files: a renamed
 * string still compiles but no longer matches the JSON that uses it. Registration has to run
 * before the first template that names one of these types is built.
 */
#include "shell/widgets/widgets_register.h"

#include "engine/anim/skeleton.h"
#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "shell/widgets/small_widgets.h"
#include "shell/widgets/tool_tip.h"
#include "shell/widgets/top_ui_menu.h"

namespace shell {

// The engine argument stays unnamed because none of the registrations below takes it.
void registerWidgets(engine::Engine& /*engine*/) {
  engine::registerComponentType<ToolTip>("ToolTip")
      .property("rtfToolTip", &ToolTip::rtfToolTip)
      .property("rtfBg", &ToolTip::rtfBg)
      .property("txtTitle", &ToolTip::txtTitle)
      .property("txtInfo", &ToolTip::txtInfo)
      .property("btnClose", &ToolTip::btnClose)
      .method("OnClose", &ToolTip::OnClose);
  // rtfToolTip and rtfBg are bound to this class's own members under the same names as in ToolTip,
  // so a change to one list does not reach the other.
  engine::registerComponentType<ToolTipItem>("ToolTipItem")
      .property("rtfToolTip", &ToolTipItem::rtfToolTip)
      .property("rtfBg", &ToolTipItem::rtfBg)
      .property("imgIcon", &ToolTipItem::imgIcon)
      .property("spriteItems", &ToolTipItem::spriteItems)
      .property("txtValue", &ToolTipItem::txtValue)
      .method("OnClose", &ToolTipItem::OnClose);
  // vtParrent is left out on purpose: the bar finds that rectangle itself when enabled, so a
  // template has nothing to set.
  engine::registerComponentType<TopUIMenu>("TopUIMenu")
      .property("txtCoin", &TopUIMenu::txtCoin)
      .property("txtGem", &TopUIMenu::txtGem)
      .property("txtTicket", &TopUIMenu::txtTicket)
      .property("txtTicketSpin", &TopUIMenu::txtTicketSpin)
      .property("tfCoin", &TopUIMenu::tfCoin)
      .property("objX2", &TopUIMenu::objX2)
      .property("vtCoin", &TopUIMenu::vtCoin)
      .property("vtGem", &TopUIMenu::vtGem)
      .property("vtTicket", &TopUIMenu::vtTicket)
      .property("vtDogtag", &TopUIMenu::vtDogtag)
      .method("OnShowCoinPacks", &TopUIMenu::OnShowCoinPacks)
      .method("OnShowGemPacks", &TopUIMenu::OnShowGemPacks)
      .method("OnShowTicket", &TopUIMenu::OnShowTicket)
      .method("OnShowTicketSpin", &TopUIMenu::OnShowTicketSpin);
  engine::registerComponentType<UI2DManager>("UI2DManager")
      .property("UIList", &UI2DManager::UIList)
      .property("ravenetVS", &UI2DManager::ravenetVS)
      .property("vsIdle", &UI2DManager::vsIdle)
      .property("vsStart", &UI2DManager::vsStart)
      .property("ravenetBoss", &UI2DManager::ravenetBoss)
      .property("bossIdle", &UI2DManager::bossIdle)
      .property("bossStart", &UI2DManager::bossStart);
  engine::registerComponentType<UIFlashFX>("UIFlashFX")
      .property("Duration", &UIFlashFX::Duration)
      .property("Interval", &UIFlashFX::Interval)
      .property("mFlashFX", &UIFlashFX::mFlashFX);
  // Without properties or methods, the name alone lets a template attach the component.
  engine::registerComponentType<MenuIcon>("MenuIcon");
}

}  // namespace shell
