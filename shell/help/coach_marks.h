#pragma once
// Coach marks: an overlay inside a screen's template that darkens the screen and lifts one
// control after another above the mask with its message bubble (and, optionally, a pointing
// hand). A sequence is armed by its owner through a preference key (1), runs once, and counts as
// seen (2) from its first step on.
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace shell {

/// Template ("TutorialView1", on the overlay object, best left inactive so that only OnShow
/// opens it): "viewname", "tfShowTuts", "tfShowTutParrents", "indexTransform", "objMessages",
/// "tfParent", "layouts", "isHandChild", "tfhands", "timeDelay" (seconds per step).
class TutorialView1 : public engine::Component {
 public:
  static constexpr int kArmed = 1;
  static constexpr int kSeen = 2;
  static constexpr float kMinimumDelaySeconds = 0.1f;

  std::string viewname;
  std::vector<engine::Handle<engine::SceneObject>> tfShowTuts;
  std::vector<engine::Handle<engine::SceneObject>> tfShowTutParrents;
  std::vector<int> indexTransform;
  std::vector<engine::Handle<engine::SceneObject>> objMessages;
  engine::Handle<engine::SceneObject> tfParent;
  std::vector<engine::Handle<engine::LayoutGroup>> layouts;
  /// The owner raises it when the highlighted control is pressed.
  engine::Event<> OnNextTutorial;
  int idTutorial = 0;
  bool isTutorialRunning = false;
  bool isHandChild = false;
  std::vector<engine::Handle<engine::SceneObject>> tfhands;
  std::vector<float> timeDelay;
  engine::Handle<engine::Image> imgRoot;

  /// Runs the sequence when it is armed; otherwise switches the overlay off.
  void OnShow();
  /// The next step.
  void NextTutorial();
  /// The first highlighted control becomes tf0's first child (picked by the owner at run time).
  void OnShowTutIndex0(engine::SceneObject* tf0);
  void SetTutorialId(int id) { idTutorial = id; }
  void HideCurrent();
  void OnTutorialComplete();
  void SetCompleted();

  void onEnabled() override;
  void onDisabled() override;

 private:
  engine::Routine IEShowStep();
  void StartStep();
  /// Control i back under its own parent at its sibling index.
  void PutBack(size_t i);
  void PutBackAllBut(int keep);
  void SetMask(bool on);
  engine::SceneObject* At(const std::vector<engine::Handle<engine::SceneObject>>& list, size_t i) const;

  engine::RoutineHandle step_;
  engine::ListenerId nextListener_ = 0;
};

}  // namespace shell
