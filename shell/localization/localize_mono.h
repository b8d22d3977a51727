#pragma once
// Localized text bindings: a label, its key in the localization table and a casing style.
// Screens and dialogs hold them and fill their labels when they walk in and whenever the
// language changes.
//
// Templates set them with the component "LocalizeMonoList" on the screen's or dialog's own
// object (View and BaseDialog pick up every such list on their object):
//   { "type": "LocalizeMonoList", "localizeMonos": [
//       { "textsLocalize": "Panel/Title", "key": "Other.Loading", "typeText": "ABC", "isNewLine": false } ] }
// "textsLocalize" is a path below the template's root to an object with a Text; "typeText" is
// a name (abc, ABC, Abc, AbcAbc) or its number; "typeText" and "isNewLine" may be left out.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/localization/localization.h"
#include "engine/object.h"
#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"

namespace shell {

/// The engine's localization service; installed (reading the default table on first lookup)
/// when nobody has installed one yet.
engine::Localization& localizationOf(engine::Engine& engine);

class LocalizeMono {
 public:
  enum class TypeText : int { abc = 0, ABC = 1, Abc = 2, AbcAbc = 3 };

  engine::Handle<engine::Text> textsLocalize;
  std::string key;
  TypeText typeText = TypeText::abc;
  bool isNewLine = false;

  /// Fills the label with the current language's text for key, cased per typeText; a
  /// backslash followed by n becomes a line break when isNewLine is set. No label: nothing.
  void OnShow();
  /// The text OnShow would set.
  static std::string Format(engine::Localization& localization, const std::string& key, TypeText typeText,
                            bool isNewLine);
};

/// A component holding bindings set from a template (see the header comment).
class LocalizeMonoList : public engine::Component {
 public:
  std::vector<LocalizeMono> localizeMonos;
};

/// Runs OnShow on every binding, and keeps them refreshed on language changes while
/// subscribed. Screens and dialogs own one each.
class LocalizeSubscription {
 public:
  LocalizeSubscription() = default;
  ~LocalizeSubscription() { Unsubscribe(); }
  LocalizeSubscription(const LocalizeSubscription&) = delete;
  LocalizeSubscription& operator=(const LocalizeSubscription&) = delete;

  /// Subscribes fn to the language-changed event (once: a second call changes nothing).
  void Subscribe(engine::Engine& engine, std::function<void()> fn);
  void Unsubscribe();
  bool subscribed() const { return id_ != 0; }

 private:
  engine::Engine* engine_ = nullptr;
  engine::Localization* localization_ = nullptr;
  engine::ListenerId id_ = 0;
};

/// The template property "localizeMonos" (see the header comment) writing into the field a
/// component keeps its bindings in; for types that hold bindings themselves.
engine::PropertyInfo localizeMonosProperty(
    std::function<std::vector<LocalizeMono>&(engine::Component&)> field);

/// Registers LocalizeMonoList with the template system.
void registerLocalization(engine::Engine& engine);

}  // namespace shell
