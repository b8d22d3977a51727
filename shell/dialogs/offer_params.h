#pragma once
// Parameter records of the shop's sale offers that other layers open: the combo offer
// (DialogIndex::PackCombo) on a chosen page and the chapter key pack (DialogIndex::PopupPackChap1)
// of a chapter. Declared in the shell so that any layer can open them by their index.
#include "shell/ui/base_dialog.h"

namespace shell {

/// The position among the combo pages still on sale to open on; -1: where it was left.
class PopupComboParams : public DialogParams {
 public:
  PopupComboParams() = default;
  explicit PopupComboParams(int position) : id(position) {}
  int id = -1;
};

/// The chapter (0-based) whose key pack is offered.
class PopupPackChapterParams : public DialogParams {
 public:
  PopupPackChapterParams() = default;
  explicit PopupPackChapterParams(int chapter) : chapter(chapter) {}
  int chapter = 0;
};

}  // namespace shell
