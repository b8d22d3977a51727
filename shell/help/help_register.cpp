// The coach-mark overlay and the how-to-play, help and credit screens as template component types.
#include "engine/templates/registry.h"
#include "shell/dialogs/template_handles.h"
#include "shell/help/coach_marks.h"
#include "shell/help/help_views.h"
#include "shell/ui/ui_register.h"

namespace shell {

void registerHelp(engine::Engine& /*engine*/) {
  // The quoted names are what templates refer to, so renaming a C++ member must leave its string
  // alone.
  auto marks = engine::registerComponentType<TutorialView1>("TutorialView1");
  marks.property("viewname", &TutorialView1::viewname);
  // The handle helpers take the registration object as an argument, so it is kept in a variable
  // and the chain of calls is broken around them.
  handleListProperty(marks, "tfShowTuts", &TutorialView1::tfShowTuts);
  handleListProperty(marks, "tfShowTutParrents", &TutorialView1::tfShowTutParrents);
  marks.property("indexTransform", &TutorialView1::indexTransform);
  handleListProperty(marks, "objMessages", &TutorialView1::objMessages);
  handleProperty(marks, "tfParent", &TutorialView1::tfParent);
  handleListProperty(marks, "layouts", &TutorialView1::layouts);
  marks.property("isHandChild", &TutorialView1::isHandChild);
  handleListProperty(marks, "tfhands", &TutorialView1::tfhands);
  // SetTutorialId and OnShowTutIndex0 are not bound here; the owner calls them from C++.
  marks.property("timeDelay", &TutorialView1::timeDelay)
      .method("OnShow", &TutorialView1::OnShow)
      .method("NextTutorial", &TutorialView1::NextTutorial)
      .method("HideCurrent", &TutorialView1::HideCurrent)
      .method("OnTutorialComplete", &TutorialView1::OnTutorialComplete);

  // Registered as a view, unlike the overlay above, which is a plain component inside another
  // screen's template.
  auto tutorial = registerViewType<TutorialView>("TutorialView");
  handleListProperty(tutorial, "tutorialStep", &TutorialView::tutorialStep);
  tutorial.method("OnNext", &TutorialView::OnNext)
      .method("OnPre", &TutorialView::OnPre)
      .method("OnBack", &TutorialView::OnBack);

  // These two screens have no template fields of their own, only the close button's handler.
  registerViewType<HelpView>("HelpView").method("OnClose", &HelpView::OnClose);
  registerViewType<CreditView>("CreditView").method("OnClose", &CreditView::OnClose);
}

}  // namespace shell
