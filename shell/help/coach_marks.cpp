/*
 * Runs an armed coach-mark sequence one step per press. OnShow checks the preference key and
 * starts step 0; each later OnNextTutorial event reaches NextTutorial, which starts IEShowStep
 * again. That routine puts earlier controls back, waits, then lifts the control at idTutorial
 * under tfParent and increments idTutorial, so between steps it names the next step. The
 * template's lists are parallel, one entry per step. Switching the overlay off restores the
 * controls and layouts and marks the sequence seen.
 */
#include "shell/help/coach_marks.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/ui/rect_transform.h"

namespace shell {
namespace {
// The hand sits this far below the centre of the control it points at.
constexpr engine::Vec2 kHandOffset{0, -50};
}  // namespace

engine::SceneObject* TutorialView1::At(const std::vector<engine::Handle<engine::SceneObject>>& list,
                                       size_t i) const {
  // Null past the end, so a side list may be shorter than tfShowTuts and the step goes without
  // that part.
  return i < list.size() ? list[i].get() : nullptr;
}

void TutorialView1::OnShow() {
  // The remote feature lock never holds in this game, so only the key decides.
  if (engine().prefs().getInt(viewname, 0) != kArmed) {
    object().setActive(false);
    return;
  }
  object().setActive(true);
  idTutorial = 0;
  StartStep();
  isTutorialRunning = true;
  // Layout groups stay off during the sequence so that lifting a control out does not rearrange
  // its siblings; onDisabled turns them on again.
  for (auto& l : layouts)
    if (engine::LayoutGroup* g = l.get()) g->setEnabled(false);
}

void TutorialView1::NextTutorial() {
  StartStep();
}

void TutorialView1::StartStep() {
  // One step at a time: a second press while a step waits restarts that wait instead of
  // skipping the step.
  step_.stop();
  step_ = startRoutine(IEShowStep());
}

void TutorialView1::OnShowTutIndex0(engine::SceneObject* tf0) {
  // Must run before step 0 lifts its control, because PutBack(0) moves whatever entry 0 holds at
  // that time.
  if (!tf0 || tf0->childCount() == 0 || tfShowTuts.empty()) return;
  tfShowTuts[0] = tf0->child(0);
}

void TutorialView1::PutBack(size_t i) {
  engine::SceneObject* control = At(tfShowTuts, i);
  engine::SceneObject* parent = At(tfShowTutParrents, i);
  if (!control || !parent) return;
  control->setParent(parent, true);
  if (i < indexTransform.size()) control->setSiblingIndex(indexTransform[i]);
}

void TutorialView1::PutBackAllBut(int keep) {
  for (size_t i = 0; i < tfShowTuts.size(); ++i) {
    if (static_cast<int>(i) == keep) continue;
    // The hand returns to its message before the control goes home; otherwise it would travel
    // along as the control's child.
    if (isHandChild)
      if (engine::SceneObject* hand = At(tfhands, i))
        if (engine::SceneObject* message = At(objMessages, i)) hand->setParent(message, true);
    if (engine::SceneObject* message = At(objMessages, i)) message->setActive(false);
    PutBack(i);
  }
}

void TutorialView1::SetMask(bool on) {
  if (engine::Image* mask = imgRoot.get()) mask->setEnabled(on);
}

engine::Routine TutorialView1::IEShowStep() {
  PutBackAllBut(idTutorial);
  SetMask(false);
  float delay = idTutorial >= 0 && static_cast<size_t>(idTutorial) < timeDelay.size()
                    ? timeDelay[static_cast<size_t>(idTutorial)]
                    : 0.0f;
  co_await engine::wait::seconds(std::max(delay, kMinimumDelaySeconds));
  SetMask(true);
  engine().prefs().setInt(viewname, kSeen);
  PutBackAllBut(idTutorial);
  // idTutorial is read again after the wait, so a SetTutorialId made meanwhile decides which
  // control is lifted.
  const size_t current = static_cast<size_t>(std::max(idTutorial, 0));
  if (engine::SceneObject* control = At(tfShowTuts, current)) {
    if (engine::SceneObject* lifted = tfParent.get()) control->setParent(lifted, true);
    if (engine::SceneObject* message = At(objMessages, current)) message->setActive(true);
    if (isHandChild)
      if (engine::SceneObject* hand = At(tfhands, current)) {
        // Reparenting that keeps the world position can change the local z, so the earlier depth
        // is restored after placing the hand.
        const float depth = hand->transform().localPosition().z;
        hand->setParent(control, true);
        engine::rectOf(*hand).setAnchoredPosition(kHandOffset);
        engine::Vec3 p = hand->transform().localPosition();
        hand->transform().setLocalPosition({p.x, p.y, depth});
        hand->setActive(true);
      }
  }
  idTutorial += 1;
  // With two controls, steps 0 and 1 leave idTutorial at 1 and 2; the third run finds no control,
  // makes it 3 and closes the overlay.
  if (idTutorial > static_cast<int>(tfShowTuts.size())) OnTutorialComplete();
}

void TutorialView1::HideCurrent() {
  // idTutorial is already one past the shown step: while control 0 is up it is 1, so control 0 is
  // put back.
  PutBackAllBut(idTutorial);
  SetMask(false);
}

void TutorialView1::OnTutorialComplete() {
  SetCompleted();
  object().setActive(false);
}

void TutorialView1::SetCompleted() {
  engine().prefs().setInt(viewname, kSeen);
  for (size_t i = 0; i < tfShowTuts.size(); ++i) PutBack(i);
  if (isHandChild)
    for (auto& h : tfhands)
      if (engine::SceneObject* hand = h.get()) hand->setActive(false);
}

void TutorialView1::onEnabled() {
  if (auto* own = object().getComponent<engine::Image>()) imgRoot = own;
  nextListener_ = OnNextTutorial.add([h = engine::Handle<TutorialView1>(this)] {
    if (TutorialView1* self = h.get()) self->NextTutorial();
  });
}

void TutorialView1::onDisabled() {
  OnNextTutorial.remove(nextListener_);
  nextListener_ = 0;
  for (auto& l : layouts)
    if (engine::LayoutGroup* g = l.get()) g->setEnabled(true);
  isTutorialRunning = false;
  SetCompleted();
}

}  // namespace shell
