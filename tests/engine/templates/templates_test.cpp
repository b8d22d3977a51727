/*
 * Exercises the path from template JSON to live scene objects, using a test component registered
 * with properties and a callable method. The type must be registered before a document that names
 * it is parsed into objects, so the tests that use it call the registration helper first.
 * Successful loads are checked for values, resolved references and button bindings. Failing ones
 * must yield a single located error, a null root and an unchanged object count. The remaining
 * tests load template assets by path through the engine's resources.
 */
#include "engine/templates/templates.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "support/ui_fixture.h"

namespace {

// A game-side component as a later layer would register it.
class PriceTag : public engine::Component {
 public:
  int price = 0;
  std::string productId;
  std::vector<std::string> sprites;
  engine::Text* label = nullptr;
  engine::SceneObject* badge = nullptr;
  // Starts at -1, a value the document does not use, so a created call that never came can be told
  // from one that came with a price.
  int priceAtCreation = -1;
  bool labelAtCreation = false;
  std::vector<int> bought;
  // Copies what is visible at this moment. Checking the fields after instantiation could not show
  // whether they were set before or after this call.
  void onCreated() override {
    priceAtCreation = price;
    labelAtCreation = label != nullptr;
  }
  void buy(int count) { bought.push_back(count); }
};

// The static flag makes repeated calls harmless: several tests need the type, and whichever runs
// first in the process registers it.
void registerTestTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::registerComponentType<PriceTag>("PriceTag")
      .property("price", &PriceTag::price)
      .property("productId", &PriceTag::productId)
      .property("sprites", &PriceTag::sprites)
      .property("label", &PriceTag::label)
      .property("badge", &PriceTag::badge)
      .method("Buy", &PriceTag::buy);
}

// The extra text is pasted after the children array and before the closing brace, so a non-empty
// value has to begin with a comma to keep the JSON valid.
engine::Json offer(const std::string& extra = "") {
  return engine::parseJson(R"({
    "template": 1, "name": "Offer",
    "rect": { "sizeDelta": [300, 200] },
    "components": [ { "type": "PriceTag", "price": 120, "productId": "gems.small", "sprites": ["a", "b"],
                      "label": "Body/Price", "badge": "Badge" } ],
    "children": [
      { "name": "Body", "rect": {}, "children": [
          { "name": "Price", "rect": {}, "components": [ { "type": "Text", "text": "120" } ] },
          { "name": "Buy", "rect": { "sizeDelta": [100, 50] }, "components": [ { "type": "Image" },
              { "type": "Button", "onClick": [ { "component": "PriceTag", "method": "Buy", "argument": 3 } ] } ] } ] },
      { "name": "Badge", "active": false }
    ])" + extra + "}");
}

TEST(Templates, InstantiateSetsValuesAndReferencesBeforeTheCreatedCalls) {
  registerTestTypes();
  engine::Engine e;
  auto& canvas = testsupport::makeCanvas(e, "Canvas");
  engine::LogCapture logs;
  // The last argument is a world position: the root is expected at exactly (100, 200, 0) although
  // it is parented to the canvas.
  auto* root = engine::Templates::of(e).instantiateJson(offer(), "test/Offer.json", &canvas,
                                                        engine::Vec3{100, 200, 0});
  // Puts the first logged line into the failure message, and checks for an empty log first because
  // indexing it would be invalid.
  ASSERT_NE(root, nullptr) << (logs.lines().empty() ? "" : logs.lines()[0].text);
  EXPECT_EQ(root->path(), "Canvas/Offer");
  EXPECT_EQ(root->transform().position(), (engine::Vec3{100, 200, 0}));
  auto* tag = root->getComponent<PriceTag>();
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->priceAtCreation, 120);
  EXPECT_TRUE(tag->labelAtCreation);
  EXPECT_EQ(tag->productId, "gems.small");
  EXPECT_EQ(tag->sprites, (std::vector<std::string>{"a", "b"}));
  // Both references are written as object paths relative to the template root. The field's type
  // decides what is stored: a Text pointer gets the component on that object, a SceneObject
  // pointer gets the object itself.
  EXPECT_EQ(tag->label, root->find("Body/Price")->getComponent<engine::Text>());
  EXPECT_EQ(tag->badge, root->find("Badge"));
  EXPECT_FALSE(tag->badge->activeSelf());
  EXPECT_FLOAT_EQ(engine::rectOf(*root->find("Body/Buy")).width(), 100);

  // The button's own object holds just an Image and a Button, while PriceTag sits on the root, so
  // the click proves that the binding reaches a component on another object. The document's
  // argument 3 arrives as buy's count.
  EXPECT_TRUE(root->find("Body/Buy")->getComponent<engine::Button>()->click());
  EXPECT_EQ(tag->bought, (std::vector<int>{3}));
}

TEST(Templates, ErrorsNameTheFileAndThePlaceInIt) {
  registerTestTypes();
  struct Case {
    const char* what;
    std::string json;
    // Compared as a substring, so a case may give the whole message or, as for the bad enum, leave
    // out the file name and the tail of the list.
    std::string want;
  } cases[] = {
      {"unknown type",
       R"({"template": 1, "name": "P", "children": [{"name": "Body", "components": [{"type": "Imag"}]}]})",
       "ui/P.json: /children/0/components/0/type (object 'P/Body'): unknown component type 'Imag'"},
      {"unknown property",
       R"({"template": 1, "name": "P", "components": [{"type": "Text"}, {"type": "PriceTag", "prise": 3}]})",
       "ui/P.json: /components/1/prise (object 'P', PriceTag): unknown property 'prise' of PriceTag"},
      {"wrong value", R"({"template": 1, "components": [{"type": "PriceTag", "price": "cheap"}]})",
       "ui/P.json: /components/0/price (object 'P', PriceTag): expected a whole number, got \"cheap\""},
      {"missing reference", R"({"template": 1, "components": [{"type": "PriceTag", "label": "Nope"}]})",
       "ui/P.json: /components/0/label (object 'P', PriceTag): no object at 'Nope' in this template"},
      {"reference of the wrong type",
       R"({"template": 1, "components": [{"type": "PriceTag", "label": "Icon"}], "children": [{"name": "Icon", "components": [{"type": "Image"}]}]})",
       "ui/P.json: /components/0/label (object 'P', PriceTag): no component of the wanted type on 'Icon'"},
      {"unknown method",
       R"({"template": 1, "components": [{"type": "PriceTag"}, {"type": "Button", "onClick": [{"component": "PriceTag", "method": "Sell"}]}]})",
       "ui/P.json: /components/1/onClick (object 'P', Button): binding 0: PriceTag has no method 'Sell'"},
      {"bad enum", R"({"template": 1, "components": [{"type": "Text", "alignment": "Middle"}]})",
       "/components/0/alignment (object 'P', Text): expected one of UpperLeft,"},
      {"unknown key", R"({"template": 1, "children": [{"name": "A", "actve": false}]})",
       "ui/P.json: /children/0/actve (object 'P/A'): unknown key 'actve'"},
      {"no marker", R"({"name": "P"})", "ui/P.json: /template: expected the template marker"},
  };
  engine::Engine e;
  for (const auto& c : cases) {
    auto errors = engine::Templates::validateJson(engine::parseJson(c.json), "ui/P.json");
    // One mistake must give one error. The assertion also protects the errors[0] access below.
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_NE(errors[0].find(c.want), std::string::npos) << c.what << ": " << errors[0];
    // A template with errors builds nothing.
    engine::LogCapture logs;
    // Taken right before the attempt, so the comparison afterwards shows that no partly built
    // objects stay behind, even when the mistake sits in a child or in a later component.
    size_t before = e.objectCount();
    EXPECT_EQ(engine::Templates::of(e).instantiateJson(engine::parseJson(c.json), "ui/P.json"), nullptr)
        << c.what;
    EXPECT_EQ(e.objectCount(), before) << c.what;
    EXPECT_TRUE(logs.contains(engine::LogKind::Error, c.want)) << c.what;
  }
}

TEST(Templates, EveryAssetTemplateLoads) {
  engine::Engine e;
  auto& templates = engine::Templates::of(e);
  auto all = templates.listTemplates();
  // Without this check an empty list would skip the loop and the test would pass having loaded
  // nothing.
  ASSERT_FALSE(all.empty()) << "no templates under " << e.resources().root();
  for (const auto& path : all) {
    auto errors = templates.validate(path);
    // Reports each error as a non-fatal failure, so one broken template does not hide problems in
    // the ones after it.
    for (const auto& err : errors) ADD_FAILURE() << err;
    if (!errors.empty()) continue;
    engine::LogCapture logs;
    auto* root = templates.instantiate(path);
    EXPECT_NE(root, nullptr) << path;
    EXPECT_EQ(logs.count(engine::LogKind::Error) + logs.count(engine::LogKind::Exception), 0u) << path;
    // Lets the new objects live through a frame before they are removed; the same engine is reused
    // for the next template.
    e.step(1.0 / 60);
    if (root) e.destroy(root);
  }
}

TEST(Templates, LoadsByPathAndNamesTheRootAfterTheFile) {
  engine::Engine e;
  auto& canvas = testsupport::makeCanvas(e, "Canvas");
  auto* popup = engine::Templates::of(e).instantiate("ui/Samples/ConfirmPopup", &canvas);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->find("Panel/Message")->getComponent<engine::Text>()->text(), "<b>Ready?</b>");
  EXPECT_FLOAT_EQ(engine::rectOf(*popup).width(), 1920);  // stretched over its parent
  // Starts after the successful load, so the error found below belongs to the missing path.
  engine::LogCapture logs;
  EXPECT_EQ(engine::Templates::of(e).instantiate("ui/Samples/Missing"), nullptr);
  EXPECT_TRUE(logs.contains(engine::LogKind::Error, "ui/Samples/Missing: no such template"));
}
}  // namespace
