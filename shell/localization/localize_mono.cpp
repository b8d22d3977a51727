/*
 * Turns localization keys into label text and reads such bindings from templates. When a template
 * is processed, checkBindings reports malformed data and readBindings builds the LocalizeMono
 * list, resolving each label path to a handle. OnShow later looks up the key through the engine's
 * shared Localization service, applies line breaks and casing in Format, and fills the label.
 * LocalizeSubscription ties a callback to that service's language-changed event and removes it on
 * destruction.
 */
#include "shell/localization/localize_mono.h"

#include <memory>

#include "core/util/string_extensions.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/templates/registry.h"

namespace shell {

engine::Localization& localizationOf(engine::Engine& engine) {
  if (auto* l = engine.service<engine::Localization>()) return *l;
  return engine.setService(std::make_shared<engine::Localization>(&engine.resources()));
}

std::string LocalizeMono::Format(engine::Localization& localization, const std::string& key,
                                 TypeText typeText, bool isNewLine) {
  std::string text = localization.localize(key);
  // Breaks are converted before casing: upper-casing first would turn the n into N, and the pair
  // would no longer match. With ABC, Hi\nyou becomes HI, a break, YOU.
  if (isNewLine) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      // A backslash at the very end has no partner and is copied as it is.
      if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
        out += '\n';
        ++i;
      } else {
        out += text[i];
      }
    }
    text = std::move(out);
  }
  if (text.empty()) return text;
  switch (typeText) {
    case TypeText::abc:
      return localization.lower(text);
    case TypeText::ABC:
      return localization.upper(text);
    case TypeText::Abc:
      return core::StringExtensions::FirstCharToUpper(text);
    case TypeText::AbcAbc:
      return core::StringExtensions::ToTitleCase(text);
  }
  // Reached only by a value outside the four styles; the text then keeps the table's casing.
  return text;
}

void LocalizeMono::OnShow() {
  // The engine is taken from the label, since a binding holds none itself; a label that no longer
  // exists ends the call.
  engine::Text* label = textsLocalize.get();
  if (!label) return;
  label->setText(Format(localizationOf(label->engine()), key, typeText, isNewLine));
}

void LocalizeSubscription::Subscribe(engine::Engine& engine, std::function<void()> fn) {
  if (id_ != 0) return;
  // The engine is kept for Unsubscribe, which asks it for its current service, so it must outlive
  // the subscription.
  engine_ = &engine;
  localization_ = &localizationOf(engine);
  id_ = localization_->localizationChanged.add(std::move(fn));
}

void LocalizeSubscription::Unsubscribe() {
  if (id_ == 0) return;
  // The service may have been replaced since; the old one went with its listeners.
  if (engine_ && engine_->service<engine::Localization>() == localization_)
    localization_->localizationChanged.remove(id_);
  // Clearing the id makes a repeated Unsubscribe, such as the destructor's, do nothing and lets
  // Subscribe be used again.
  id_ = 0;
  localization_ = nullptr;
  engine_ = nullptr;
}

namespace {

const std::vector<std::pair<std::string, LocalizeMono::TypeText>>& typeTextNames() {
  static const std::vector<std::pair<std::string, LocalizeMono::TypeText>> names = {
      {"abc", LocalizeMono::TypeText::abc},
      {"ABC", LocalizeMono::TypeText::ABC},
      {"Abc", LocalizeMono::TypeText::Abc},
      {"AbcAbc", LocalizeMono::TypeText::AbcAbc},
  };
  return names;
}

// Accepts a style by name or by number. On failure out is untouched, so readBindings can ignore
// the result and keep the default, abc.
bool readTypeText(const engine::Json& j, LocalizeMono::TypeText& out) {
  if (j.is_string()) {
    for (const auto& [n, v] : typeTextNames())
      if (n == j.get<std::string>()) {
        out = v;
        return true;
      }
    return false;
  }
  int i = 0;
  // The range check must precede the cast: 2 becomes Abc, while 4 would give a value with no
  // enumerator.
  if (!engine::template_values::Reader<int>::read(j, i) || i < 0 || i > 3) return false;
  out = static_cast<LocalizeMono::TypeText>(i);
  return true;
}

// Returns an empty string when the list is valid, otherwise a message about the first problem,
// with the binding's zero-based index.
std::string checkBindings(const engine::Json& j, const engine::TemplateTree& tree) {
  using engine::template_values::describe;
  if (!j.is_array()) return "expected a list of bindings, got " + describe(j);
  for (size_t i = 0; i < j.size(); ++i) {
    const engine::Json& b = j[i];
    const std::string at = "binding " + std::to_string(i) + ": ";
    if (!b.is_object()) return at + "expected an object, got " + describe(b);
    // Unknown members are refused, so a misspelling such as isNewline is reported rather than
    // silently ignored.
    for (auto it = b.begin(); it != b.end(); ++it)
      if (it.key() != "textsLocalize" && it.key() != "key" && it.key() != "typeText" &&
          it.key() != "isNewLine")
        return at + "unknown member '" + it.key() + "'";
    if (!b.contains("key") || !b["key"].is_string() || b["key"].get<std::string>().empty())
      return at + "'key' must be a non-empty string";
    if (!b.contains("textsLocalize")) return at + "'textsLocalize' is missing";
    if (auto bad = engine::template_values::checkReference<engine::Text>(
            b["textsLocalize"], tree,
            [](const engine::Component& c) { return dynamic_cast<const engine::Text*>(&c); }, "Text");
        !bad.empty())
      return at + "textsLocalize: " + bad;
    LocalizeMono::TypeText t{};
    if (b.contains("typeText") && !readTypeText(b["typeText"], t))
      return at + "'typeText' must be abc, ABC, Abc, AbcAbc or 0..3";
    if (b.contains("isNewLine") && !b["isNewLine"].is_boolean()) return at + "'isNewLine' must be a boolean";
  }
  return {};
}

// More lenient than checkBindings: entries that are not objects are skipped, and a label path that
// leads nowhere leaves an empty handle, which OnShow passes over.
std::vector<LocalizeMono> readBindings(const engine::Json& j, const engine::TemplateScope& scope) {
  std::vector<LocalizeMono> out;
  if (!j.is_array()) return out;
  for (const auto& b : j) {
    if (!b.is_object()) continue;
    LocalizeMono m;
    m.key = b.value("key", std::string());
    if (b.contains("typeText")) readTypeText(b["typeText"], m.typeText);
    m.isNewLine = b.value("isNewLine", false);
    if (b.contains("textsLocalize") && b["textsLocalize"].is_string())
      if (engine::SceneObject* o = scope.objectAt(b["textsLocalize"].get<std::string>()))
        m.textsLocalize = o->getComponent<engine::Text>();
    out.push_back(std::move(m));
  }
  return out;
}

}  // namespace

engine::PropertyInfo localizeMonosProperty(
    std::function<std::vector<LocalizeMono>&(engine::Component&)> field) {
  // The field callback finds the list inside a component, so types that hold their own bindings
  // share this check and reading code.
  engine::PropertyInfo p;
  p.name = "localizeMonos";
  p.deferred = true;
  p.check = checkBindings;
  // Applying replaces the whole list; bindings already in the field are not kept.
  p.apply = [field](engine::Component& c, const engine::Json& j, const engine::TemplateScope& scope) {
    field(c) = readBindings(j, scope);
  };
  return p;
}

void registerLocalization(engine::Engine& /*engine*/) {
  // The type is registered first, because the property is then added to it under the same name.
  engine::registerComponentType<LocalizeMonoList>("LocalizeMonoList");
  engine::ComponentRegistry::global().addProperty(
      "LocalizeMonoList", localizeMonosProperty([](engine::Component& c) -> std::vector<LocalizeMono>& {
        // The cast relies on this property being attached to LocalizeMonoList alone; another type
        // needs its own callback.
        return static_cast<LocalizeMonoList&>(c).localizeMonos;
      }));
}

}  // namespace shell
