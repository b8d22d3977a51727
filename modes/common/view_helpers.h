#pragma once
// Small helpers the arena, tournament and PvP screens share: optional references, localized
// texts, the loading curtain, the option message and whether a screen or dialog can be built.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game/navigation.h"
#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "modes/common/screen_availability.h"

namespace modes {

inline void SetActive(const engine::Handle<engine::SceneObject>& o, bool on) {
  if (auto* p = o.get()) p->setActive(on);
}
inline void SetText(const engine::Handle<engine::Text>& t, std::string text) {
  if (auto* p = t.get()) p->setText(std::move(text));
}
/// Sets the sprite; an empty name draws the image's plain colour.
inline void SetSprite(const engine::Handle<engine::Image>& i, std::string sprite) {
  if (auto* p = i.get()) p->sprite = std::move(sprite);
}

/// The current language's text of a key (with its {n} arguments).
std::string LocalizedText(const std::string& key, const std::vector<std::string>& args = {});

/// The loading curtain, then the switch; nothing (but the log line) when the screen cannot be
/// built, so the player is never left on an empty screen.
void SwitchWithCurtain(core::ViewIndex index, std::shared_ptr<core::ViewParams> params = nullptr);

/// The option message: the text, an option button (its caption; empty keeps the template's)
/// running onOption after the dialog closes.
void ShowOptionMessage(const std::string& msg, const std::string& option, std::function<void()> onOption);

/// The menu's loading curtain fades out (every screen's walk-in).
void EndLoadingCurtain(engine::Engine& engine);

/// Gems flying from one rectangle to another (the currency bar's gem counter when `to` is
/// null), credited at `location` as they land. Nothing without a dialog manager.
void FlyGems(int value, const std::string& location, const engine::RectTransform* from,
             const engine::RectTransform* to);

/// The shared currency bar on a screen, placed right after the screen's child `afterChild` so
/// the screen's popups (later children) cover it. Once per screen object.
void AddCurrencyBar(engine::SceneObject& screen, const char* afterChild);

/// The picture of a fighter-table row (a portrait by fighter id); empty outside the table.
std::string FighterPortrait(int fighterId);
/// A hero's wide avatar of its current rank (locked look when it is locked); the fighter
/// portrait of the same id while the hero's own art is not in the assets.
std::string HeroPortrait(int heroId);

/// Template properties that set references: each name fills its Handle member with the object
/// or component at the property's path.
template <typename T, typename U>
void references(engine::TypeBuilder<T>& builder,
                std::initializer_list<std::pair<const char*, engine::Handle<U> T::*>> fields) {
  for (const auto& entry : fields) {
    const auto field = entry.second;  // a copy: structured bindings cannot be captured by every compiler
    builder.template propertyFn<U*>(entry.first, [field](T& target, U* value) { target.*field = value; });
  }
}

}  // namespace modes
