/*
 * Builds the player profile, ties its timers to it and turns both into XML and back. Each task
 * holds a plain pointer to its profile, while the clock may share ownership of the task, so that
 * pointer is cleared before the profile dies or drops the task. A profile that was just
 * constructed or deserialized is not ticking yet: setMain makes it current and then registers its
 * tasks. Saving goes out through UserUtils, which calls back into Serialize for the text.
 */
#include "core/profile/current_user.h"

#include <charconv>

#include "core/profile/user_utils.h"
#include "engine/app.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace core {

namespace {
// Empty when no engine is current, so a profile can be built without one.
std::string deviceIdentifier() {
  auto* e = engine::Engine::current();
  return e ? e->app().deviceUniqueIdentifier() : std::string();
}

// The whole text must be one number that fits an int: "12" passes, while "", "12a", "+5" and
// 3000000000 fail. On "12a" out has already become 12, so do not use it after a false result.
bool parseInt32(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc{} && ptr == end;
}
}  // namespace

// Every task is given this object's address, which is why the class cannot be copied: a copy would
// share tasks that still point at the first profile.
CurrentUser::CurrentUser()
    : onlineRewardSchedule(std::make_shared<OnlineRewardSchedule>(this)),
      _freeCoinSchedule(std::make_shared<FreeCoinSchedule>(this)),
      _freeCoinVideoSchedule(std::make_shared<FreeCoinVideoSchedule>(this)),
      _freeGemSchedule(std::make_shared<FreeGemSchedule>(this)),
      _freeGemVideoSchedule(std::make_shared<FreeGemVideoSchedule>(this)),
      _CommonChestSchedule(std::make_shared<CommonChestSchedule>(this)),
      _EpicChestSchedule(std::make_shared<EpicChestSchedule>(this)),
      _OnedaySchedule(std::make_shared<OnedaySchedule>(this)),
      _FreeSpinVideoSchedule(std::make_shared<FreeSpinVideoSchedule>(this)),
      _X2SuperSaleSchedule(std::make_shared<X2SuperSaleSchedule>(this)),
      _SaleHeroSchedule(std::make_shared<SaleHeroSchedule>(this)),
      lifeSystem(std::make_shared<LifeSystemTask>(this)),
      hardwareID(deviceIdentifier()) {}

// The clock may still hold the tasks; they must not reach back into a gone profile.
CurrentUser::~CurrentUser() {
  detachTasks();
}

void CurrentUser::detachTasks() {
  // Only pointers that still name this profile are cleared, so a task handed to another owner
  // keeps it. Null tasks are skipped and a second call does nothing. A new countdown task must
  // join this list, or it would keep a dangling pointer.
  for (CountdownSchedule* s : std::initializer_list<CountdownSchedule*>{
           onlineRewardSchedule.get(), _freeCoinSchedule.get(), _freeCoinVideoSchedule.get(),
           _freeGemSchedule.get(), _freeGemVideoSchedule.get(), _CommonChestSchedule.get(),
           _EpicChestSchedule.get(), _OnedaySchedule.get(), _FreeSpinVideoSchedule.get(),
           _X2SuperSaleSchedule.get(), _SaleHeroSchedule.get()})
    if (s && s->user == this) s->user = nullptr;
  if (lifeSystem && lifeSystem->user == this) lifeSystem->user = nullptr;
}

// Returns a reference to the static slot, so a later setMain changes what it shows. Copy the
// shared_ptr to keep one profile alive across such a call.
const std::shared_ptr<CurrentUser>& CurrentUser::main() {
  return main_;
}

void CurrentUser::setMain(std::shared_ptr<CurrentUser> profile) {
  // Assigned before Initialize, so IsCurrent() is already true when the tasks reach the clock. The
  // previous profile is destroyed here if nobody else owns it, and its destructor detaches its
  // tasks. Passing null just uninstalls.
  main_ = std::move(profile);
  if (main_) main_->Initialize();
}

void CurrentUser::Initialize() {
  TrueTime::Schedule(onlineRewardSchedule);
  TrueTime::Schedule(_freeCoinSchedule);
  TrueTime::Schedule(_freeCoinVideoSchedule);
  TrueTime::Schedule(_freeGemSchedule);
  TrueTime::Schedule(_freeGemVideoSchedule);
  TrueTime::Schedule(_CommonChestSchedule);
  TrueTime::Schedule(_EpicChestSchedule);
  TrueTime::Schedule(_OnedaySchedule);
  TrueTime::Schedule(_FreeSpinVideoSchedule);
  TrueTime::Schedule(_X2SuperSaleSchedule);
  TrueTime::Schedule(_SaleHeroSchedule);
  TrueTime::Schedule(lifeSystem);
}

// Writes this object even when it is not the installed profile; there is one storage key, so it
// replaces whatever was saved there.
void CurrentUser::Save() {
  UserUtils::WriteProfileOnDevice(*this);
}

pugi::xml_node CurrentUser::Serialize(pugi::xml_node parent) const {
  pugi::xml_node root = parent.append_child("user");
  // Left out when unset, and Deserialize accepts its absence.
  if (lastSave) root.append_attribute("lastSave").set_value(lastSave->toString().c_str());
  root.append_attribute("id").set_value(userID.c_str());
  root.append_attribute("device").set_value(hardwareID.c_str());
  root.append_attribute("name").set_value(name.c_str());
  root.append_attribute("cc").set_value(cc.c_str());
  root.append_attribute("currentMaxRank").set_value(std::to_string(currentMaxRank).c_str());
  // Names and tasks must pair up exactly as in Deserialize, which refuses a profile lacking any of
  // these children. Adding a task to both tables therefore makes every profile stored earlier
  // unreadable, unless the reader is told to tolerate the gap.
  const std::pair<const char*, const ScheduledTask*> children[] = {
      {Str_Life_Element, lifeSystem.get()},
      {Str_onlineReward_Element, onlineRewardSchedule.get()},
      {Str_freeCoinSchedule_Element, _freeCoinSchedule.get()},
      {Str_freeCoinVideoSchedule_Element, _freeCoinVideoSchedule.get()},
      {Str_freeGemSchedule_Element, _freeGemSchedule.get()},
      {Str_freeGemVideoSchedule_Element, _freeGemVideoSchedule.get()},
      {Str_CommonChestSchedule_Element, _CommonChestSchedule.get()},
      {Str_EpicChestSchedule_Element, _EpicChestSchedule.get()},
      {Str_FreeSpinVideoSchedule, _FreeSpinVideoSchedule.get()},
      {Str_OnedaySchedule_Element, _OnedaySchedule.get()},
      {Str_X2SuperSaleSchedule, _X2SuperSaleSchedule.get()},
      {Str_HeroSaleSchedule, _SaleHeroSchedule.get()},
  };
  for (const auto& [element, task] : children) task->Serialize(root.append_child(element));
  return root;
}

// Missing attributes keep the constructor's defaults, but a lastSave or currentMaxRank that is
// present and malformed rejects the whole profile, as does a missing or unreadable child. The
// result is not registered with the clock.
std::shared_ptr<CurrentUser> CurrentUser::Deserialize(const pugi::xml_node& root) {
  auto p = std::make_shared<CurrentUser>();
  if (auto a = root.attribute("lastSave")) {
    p->lastSave = DateTime::parse(a.value());
    if (!p->lastSave) return nullptr;
  }
  if (auto a = root.attribute("name")) p->name = a.value();
  if (auto a = root.attribute("cc")) p->cc = a.value();
  if (auto a = root.attribute("currentMaxRank"))
    if (!parseInt32(a.value(), p->currentMaxRank)) return nullptr;
  if (auto a = root.attribute("id")) p->userID = a.value();
  // The stored identifier replaces the one just read from the device, so a profile carries the
  // identifier it was saved with.
  if (auto a = root.attribute("device")) p->hardwareID = a.value();

  // Fresh tasks of p replace the ones made by its constructor.
  p->detachTasks();
  // The tasks point at p's object, whose address stays the same when the shared_ptr is returned.
  p->lifeSystem = std::make_shared<LifeSystemTask>(p.get());
  p->onlineRewardSchedule = std::make_shared<OnlineRewardSchedule>(p.get());
  p->_freeCoinSchedule = std::make_shared<FreeCoinSchedule>(p.get());
  p->_freeCoinVideoSchedule = std::make_shared<FreeCoinVideoSchedule>(p.get());
  p->_freeGemSchedule = std::make_shared<FreeGemSchedule>(p.get());
  p->_freeGemVideoSchedule = std::make_shared<FreeGemVideoSchedule>(p.get());
  p->_CommonChestSchedule = std::make_shared<CommonChestSchedule>(p.get());
  p->_EpicChestSchedule = std::make_shared<EpicChestSchedule>(p.get());
  p->_FreeSpinVideoSchedule = std::make_shared<FreeSpinVideoSchedule>(p.get());
  p->_OnedaySchedule = std::make_shared<OnedaySchedule>(p.get());
  p->_X2SuperSaleSchedule = std::make_shared<X2SuperSaleSchedule>(p.get());
  p->_SaleHeroSchedule = std::make_shared<SaleHeroSchedule>(p.get());
  const std::pair<const char*, ScheduledTask*> children[] = {
      {Str_Life_Element, p->lifeSystem.get()},
      {Str_onlineReward_Element, p->onlineRewardSchedule.get()},
      {Str_freeCoinSchedule_Element, p->_freeCoinSchedule.get()},
      {Str_freeCoinVideoSchedule_Element, p->_freeCoinVideoSchedule.get()},
      {Str_freeGemSchedule_Element, p->_freeGemSchedule.get()},
      {Str_freeGemVideoSchedule_Element, p->_freeGemVideoSchedule.get()},
      {Str_CommonChestSchedule_Element, p->_CommonChestSchedule.get()},
      {Str_EpicChestSchedule_Element, p->_EpicChestSchedule.get()},
      {Str_FreeSpinVideoSchedule, p->_FreeSpinVideoSchedule.get()},
      {Str_OnedaySchedule_Element, p->_OnedaySchedule.get()},
      {Str_X2SuperSaleSchedule, p->_X2SuperSaleSchedule.get()},
      {Str_HeroSaleSchedule, p->_SaleHeroSchedule.get()},
  };
  for (const auto& [element, task] : children) {
    // Looked up by name, so the order of the children in the text does not matter, and of
    // duplicates the first is used. On failure p is released and its destructor detaches the new
    // tasks.
    const pugi::xml_node child = root.child(element);
    if (!child || !task->Deserialize(child)) return nullptr;
  }
  return p;
}

}  // namespace core
