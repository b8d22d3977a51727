// The platform's UI widgets as template component types.
#include "engine/assert.h"
#include "engine/templates/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_lists.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/touch_controls.h"

namespace engine {
namespace {

// Names a template may write for an alignment, shared by Text and the layout groups. The tables
// here are filled during static initialization, so registration must not run from another file's
// static initializer, where they could still be empty.
const std::vector<std::pair<std::string, TextAlignment>> kAlignments = {
    {"UpperLeft", TextAlignment::UpperLeft},       {"UpperCenter", TextAlignment::UpperCenter},
    {"UpperRight", TextAlignment::UpperRight},     {"MiddleLeft", TextAlignment::MiddleLeft},
    {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
    {"LowerLeft", TextAlignment::LowerLeft},       {"LowerCenter", TextAlignment::LowerCenter},
    {"LowerRight", TextAlignment::LowerRight},
};
// Shared by Slider and Scrollbar, so both accept the same four spellings.
const std::vector<std::pair<std::string, SlideDirection>> kDirections = {
    {"LeftToRight", SlideDirection::LeftToRight},
    {"RightToLeft", SlideDirection::RightToLeft},
    {"BottomToTop", SlideDirection::BottomToTop},
    {"TopToBottom", SlideDirection::TopToBottom},
};

// Adds what the pressable widgets have in common. It takes the builder by reference, so the caller
// keeps using the same one for its own properties.
template <typename T>
void selectable(TypeBuilder<T>& b) {
  b.property("interactable", &Selectable::interactable);
}

// Adds the padding and alignment shared by the linear groups and the grid. Padding needs a
// function because one JSON list can have two forms.
template <typename T>
void layoutGroup(TypeBuilder<T>& b) {
  b.template propertyFn<std::vector<float>>("padding", [](T& g, const std::vector<float>& v) {
    // [left, right, top, bottom], or one value for all four
    if (v.size() == 1) g.padding = {v[0], v[0], v[0], v[0]};
    // [4, 8, 2, 6] gives left 4, right 8, top 2 and bottom 6, while [5] gives 5 on every side. A
    // list of another length leaves the padding as it was.
    if (v.size() == 4) g.padding = {v[0], v[1], v[2], v[3]};
  });
  b.property("childAlignment", &LayoutGroup::childAlignment, kAlignments);
}

// Registers a row or column group under the given name. Its properties come from LayoutGroup and
// LinearLayoutGroup, so T must derive from both.
template <typename T>
void linearGroup(ComponentRegistry& r, const char* name) {
  auto b = r.add<T>(name);
  layoutGroup(b);
  b.property("spacing", &LinearLayoutGroup::spacing)
      .property("childControlWidth", &LinearLayoutGroup::childControlWidth)
      .property("childControlHeight", &LinearLayoutGroup::childControlHeight)
      .property("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth)
      .property("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight)
      .property("reverseArrangement", &LinearLayoutGroup::reverseArrangement);
}

// "onClick": [{"target": "Path", "component": "Type", "method": "Name", "argument": 1}, …]
PropertyInfo onClickBindings() {
  // Built by hand because one value holds a list of bindings, its check needs the template's tree
  // and its apply needs the live objects.
  PropertyInfo p;
  p.name = "onClick";
  // A target may be built after the button, so applying waits until the whole tree exists.
  p.deferred = true;
  // Returns the first problem found, or an empty string when all bindings are good. The binding's
  // index goes into the message because the caller's pointer stops at onClick.
  p.check = [](const Json& j, const TemplateTree& tree) -> std::string {
    if (!j.is_array()) return "expected a list of {target, component, method} bindings";
    for (size_t i = 0; i < j.size(); ++i) {
      const Json& b = j[i];
      std::string at = "binding " + std::to_string(i) + ": ";
      if (!b.is_object() || !b.contains("component") || !b.contains("method") ||
          !b["component"].is_string() || !b["method"].is_string())
        return at + "needs \"component\" and \"method\" (and \"target\", the root when missing)";
      for (const auto& [key, value] : b.items())
        if (key != "target" && key != "component" && key != "method" && key != "argument")
          return at + "unknown key '" + key + "'";
      std::string target = b.value("target", std::string());
      // A missing target becomes the empty path, which the tree treats as the root. Null here
      // means no such object, while an object without components gets as far as the next test.
      const auto* types = tree.typesAt(target);
      if (!types) return at + "no object at '" + target + "' in this template";
      std::string typeName = b["component"].get<std::string>();
      // Names are compared as written in the template, so a binding must use the type name its
      // target lists. "RectTransform" also matches when the target has a rect block.
      if (std::find(types->begin(), types->end(), typeName) == types->end())
        return at + "no " + typeName + " on '" + target + "'";
      const ComponentType* type = ComponentRegistry::global().find(typeName);
      if (!type) return at + "unknown component type '" + typeName + "'";
      std::string method = b["method"].get<std::string>();
      // Maps each callable method to the kind of argument it takes; an empty kind means it takes
      // none.
      auto kind = type->methodArgumentKinds.find(method);
      if (kind == type->methodArgumentKinds.end()) return at + typeName + " has no method '" + method + "'";
      bool has = b.contains("argument");
      // An argument that would go unused is an error, just as a missing one is below.
      if (kind->second.empty() && has) return at + method + " takes no argument";
      if (!kind->second.empty()) {
        if (!has) return at + method + " needs an argument (" + kind->second + ")";
        const Json& a = b["argument"];
        // A kind other than int, float or bool is treated as a string. A float method accepts both
        // 2 and 2.5, but not true or "2".
        bool ok = kind->second == "int"     ? template_values::check<int>(a).empty()
                  : kind->second == "float" ? a.is_number()
                  : kind->second == "bool"  ? a.is_boolean()
                                            : a.is_string();
        if (!ok) return at + method + " takes " + kind->second + ", got " + template_values::describe(a);
      }
    }
    return {};
  };
  // Turns each binding into a listener on the button, looking up target and method once, now,
  // rather than at every click.
  p.apply = [](Component& c, const Json& j, const TemplateScope& scope) {
    // The cast holds because this property is added to the Button type alone.
    auto& button = static_cast<Button&>(c);
    for (const auto& b : j) {
      SceneObject* o = scope.objectAt(b.value("target", std::string()));
      const ComponentType* type = ComponentRegistry::global().find(b["component"].get<std::string>());
      ENGINE_ASSERT(o && type, "a click binding names what the template check found");
      // Skips the binding if execution goes on past a failed assertion.
      if (!o || !type) continue;
      Component* target = nullptr;
      // The first matching component wins, so with two of the same type on the target only the
      // earlier one gets the call.
      for (const auto& k : o->components())
        if (type->matches(*k)) {
          target = k.get();
          break;
        }
      auto method = type->methods.find(b["method"].get<std::string>());
      if (!target || method == type->methods.end()) continue;
      // The listener can outlive its target, so it holds a handle instead of a raw pointer. Once
      // the target is gone, the click does nothing for this binding.
      Handle<Component> h(target);
      auto fn = method->second;
      // Copied into the listener, because the template's JSON may be released after the build. A
      // method without an argument receives a null Json.
      Json argument = b.value("argument", Json());
      button.addListener([h, fn, argument] {
        if (Component* t = h.get()) fn(*t, argument);
      });
    }
  };
  return p;
}

// Where a UI object sits: its rect within its parent's.
void registerRectTransform(ComponentRegistry& r) {
  // The custom factory goes through rectOf, the same route buildNode takes for a "rect" block.
  // Anchors, pivot and size are applied before the position, and the offsets come last, so they
  // have the final say when a template gives both.
  r.add<RectTransform>("RectTransform", [](SceneObject& o) -> Component& { return rectOf(o); })
      .property("anchorMin", &RectTransform::setAnchorMin)
      .property("anchorMax", &RectTransform::setAnchorMax)
      .property("pivot", &RectTransform::setPivot)
      .property("sizeDelta", &RectTransform::setSizeDelta)
      .property("anchoredPosition", &RectTransform::setAnchoredPosition)
      .property("offsetMin", &RectTransform::setOffsetMin)
      .property("offsetMax", &RectTransform::setOffsetMax);
}

// The roots UI is drawn under, and the groups that fade or block a subtree.
void registerCanvases(ComponentRegistry& r) {
  // The template's scaleFactor is stored in constantScaleFactor; the two names differ on purpose
  // of the lookup, which uses only the string.
  r.add<Canvas>("Canvas")
      .property("sortOrder", &Canvas::sortOrder)
      .property("overrideSorting", &Canvas::overrideSorting)
      .property("worldSpace", &Canvas::worldSpace)
      .property("referenceResolution", &Canvas::referenceResolution)
      .property("screenMatchMode", &Canvas::screenMatchMode,
                {{"MatchWidthOrHeight", Canvas::ScreenMatch::MatchWidthOrHeight},
                 {"Expand", Canvas::ScreenMatch::Expand},
                 {"Shrink", Canvas::ScreenMatch::Shrink}})
      .property("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .property("scaleFactor", &Canvas::constantScaleFactor);
  r.add<CanvasGroup>("CanvasGroup")
      .property("alpha", &CanvasGroup::alpha)
      .property("interactable", &CanvasGroup::interactable)
      .property("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

// What a UI object shows: images, text, masks.
void registerGraphics(ComponentRegistry& r) {
  // The image's type is exposed as "imageType" because "type" in a components entry already names
  // the component and is skipped by the property check. Color and raycastTarget come from the
  // Graphic base.
  r.add<Image>("Image")
      .property("sprite", &Image::sprite)
      .property("color", &Graphic::color)
      .property("raycastTarget", &Graphic::raycastTarget)
      .property("imageType", &Image::type,
                {{"Simple", ImageType::Simple},
                 {"Sliced", ImageType::Sliced},
                 {"Tiled", ImageType::Tiled},
                 {"Filled", ImageType::Filled}})
      .property("fillMethod", &Image::fillMethod,
                {{"Horizontal", FillMethod::Horizontal},
                 {"Vertical", FillMethod::Vertical},
                 {"Radial90", FillMethod::Radial90},
                 {"Radial180", FillMethod::Radial180},
                 {"Radial360", FillMethod::Radial360}})
      .property("fillAmount", &Image::setFillAmount)
      .property("fillOrigin", &Image::fillOrigin)
      .property("fillClockwise", &Image::fillClockwise)
      .property("preserveAspect", &Image::preserveAspect)
      .property("grey", &Image::grey);
  // Repeats the two Graphic properties, since properties registered for Image do not carry over to
  // Text.
  r.add<Text>("Text")
      .property("text", &Text::setText)
      .property("color", &Graphic::color)
      .property("raycastTarget", &Graphic::raycastTarget)
      .property("fontSize", &Text::fontSize)
      .property("font", &Text::font)
      .property("alignment", &Text::alignment, kAlignments)
      .property("richText", &Text::richText)
      .property("wrap", &Text::wrap)
      .property("bestFit", &Text::bestFit)
      .property("minFontSize", &Text::minFontSize);
  r.add<Mask>("Mask").property("showMaskGraphic", &Mask::showMaskGraphic);
}

// What the player presses, toggles, slides or types into.
void registerSelectables(ComponentRegistry& r) {
  // The builder is kept in a variable so the shared helper can add to it before the widget's own
  // properties follow.
  auto button = r.add<Button>("Button");
  selectable(button);
  // Finds the type by name, so Button must already have been added above.
  r.addProperty("Button", onClickBindings());

  auto toggle = r.add<Toggle>("Toggle");
  selectable(toggle);
  // Goes through the setter without notification, so loading a template is not treated as the
  // player's toggling. The group is set after the state.
  toggle.property("isOn", &Toggle::setIsOnWithoutNotify)
      .property("graphic", &Toggle::graphic)
      .property("group", &Toggle::setGroup);
  r.add<ToggleGroup>("ToggleGroup").property("allowSwitchOff", &ToggleGroup::allowSwitchOff);

  auto slider = r.add<Slider>("Slider");
  selectable(slider);
  // Range and whole-number flag are registered ahead of value. With minValue 0, maxValue 10 and
  // value 7, both bounds are in place when 7 is set, whatever the order in the JSON.
  slider.property("minValue", &Slider::minValue)
      .property("maxValue", &Slider::maxValue)
      .property("wholeNumbers", &Slider::wholeNumbers)
      .property("direction", &Slider::direction, kDirections)
      .property("value", &Slider::setValueWithoutNotify)
      .property("fillRect", &Slider::fillRect)
      .property("handleRect", &Slider::handleRect);
  auto bar = r.add<Scrollbar>("Scrollbar");
  selectable(bar);
  // Direction and size are applied before value, which again uses the setter without notification.
  bar.property("direction", &Scrollbar::direction, kDirections)
      .property("size", &Scrollbar::size)
      .property("value", &Scrollbar::setValueWithoutNotify)
      .property("handleRect", &Scrollbar::handleRect);
  auto field = r.add<InputField>("InputField");
  selectable(field);
  // The limit comes before the text, so setText runs with the template's limit and not the default
  // one.
  field.property("characterLimit", &InputField::characterLimit)
      .property("text", &InputField::setText)
      .property("textComponent", &InputField::textComponent)
      .property("placeholder", &InputField::placeholder);
}

// A view that scrolls its content.
void registerScrollRect(ComponentRegistry& r) {
  // Scrollbars are registered as a type of their own; these two properties only connect a view to
  // them.
  r.add<ScrollRect>("ScrollRect")
      .property("content", &ScrollRect::content)
      .property("viewport", &ScrollRect::viewport)
      .property("horizontal", &ScrollRect::horizontal)
      .property("vertical", &ScrollRect::vertical)
      .property("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .property("verticalScrollbar", &ScrollRect::verticalScrollbar);
}

// Layouts that place and size children.
void registerLayouts(ComponentRegistry& r) {
  r.add<LayoutElement>("LayoutElement")
      .property("ignoreLayout", &LayoutElement::ignoreLayout)
      .property("preferredWidth", &LayoutElement::preferredWidth)
      .property("preferredHeight", &LayoutElement::preferredHeight);
  // Both calls use the same helper, so rows and columns accept exactly the same properties.
  linearGroup<HorizontalLayoutGroup>(r, "HorizontalLayoutGroup");
  linearGroup<VerticalLayoutGroup>(r, "VerticalLayoutGroup");
  // The grid shares padding and childAlignment with the linear groups, but not their child sizing
  // flags.
  auto grid = r.add<GridLayoutGroup>("GridLayoutGroup");
  layoutGroup(grid);
  // Spacing here is the grid's own member, not the one from LinearLayoutGroup, so the two are
  // registered separately.
  grid.property("cellSize", &GridLayoutGroup::cellSize)
      .property("spacing", &GridLayoutGroup::spacing)
      .property(
          "startAxis", &GridLayoutGroup::startAxis,
          {{"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}})
      .property("constraint", &GridLayoutGroup::constraint,
                {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                 {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                 {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}})
      .property("constraintCount", &GridLayoutGroup::constraintCount);
  r.add<ContentSizeFitter>("ContentSizeFitter")
      .property("fitWidth", &ContentSizeFitter::fitWidth)
      .property("fitHeight", &ContentSizeFitter::fitHeight);
}

// Long lists that build only the cells in view and recycle them.
void registerRecyclingLists(ComponentRegistry& r) {
  // The cell is a component type of its own, so a template can give the object that serves as a
  // cell its identifier.
  r.add<RecyclingCell>("RecyclingCell").property("identifier", &RecyclingCell::identifier);
  // The list is registered apart from ScrollRect and connected to its view through the scroll
  // property.
  r.add<RecyclingList>("RecyclingList")
      .property("scroll", &RecyclingList::scroll)
      .property("vertical", &RecyclingList::vertical)
      .property("spacing", &RecyclingList::spacing)
      .property("paddingStart", &RecyclingList::paddingStart)
      .property("paddingEnd", &RecyclingList::paddingEnd);
}

// On-screen controls: virtual buttons and sticks, the snapping carousel.
void registerTouchControls(ComponentRegistry& r) {
  // The "button" property belongs to VirtualButton and is unrelated to the Button component type
  // registered earlier.
  r.add<VirtualButton>("VirtualButton").property("button", &VirtualButton::button);
  r.add<VirtualJoystick>("VirtualJoystick")
      .property("radius", &VirtualJoystick::radius)
      .property("handle", &VirtualJoystick::handle);
  r.add<SnapCarousel>("SnapCarousel")
      .property("content", &SnapCarousel::content)
      .property("snapSpeed", &SnapCarousel::snapSpeed);
}

}  // namespace

// Fills the registry that both the check and the build consult, so it must run before a template
// using these types is validated. The groups do not depend on one another's order.
void registerUiComponentTypes(ComponentRegistry& r) {
  // A "rect" block is looked up under this type's name, so without this call a template with a
  // rect fails its check as an unknown component type.
  registerRectTransform(r);
  registerCanvases(r);
  registerGraphics(r);
  registerSelectables(r);
  registerScrollRect(r);
  registerLayouts(r);
  registerRecyclingLists(r);
  registerTouchControls(r);
}

}  // namespace engine
