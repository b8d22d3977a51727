/*
 * Covers which resource paths are accepted, how Resources loads, caches and lets go of files under
 * a root folder, and the exact text form of the XML writer together with the limits of the parser.
 * The loading test works on a scratch folder that is filled before it and deleted after it; the
 * other two need no files.
 */
#include "engine/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/xml.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

// Doubtful paths are refused, not normalised: even "./a" and "a/", which name something harmless,
// fail.
TEST(ResourcePaths, RefusesEscapesAndEmptySegments) {
  struct Case {
    const char* path;
    bool ok;
  } cases[] = {{"DataTable/ConfigAI", true},
               {"Localization", true},
               {"../etc/passwd", false},
               {"a/../../b", false},
               {"/etc/passwd", false},
               {"a//b", false},
               {"a/", false},
               {"", false},
               {"a\\b", false},
               {"./a", false}};
  for (const auto& c : cases) EXPECT_EQ(engine::Resources::validPath(c.path), c.ok) << c.path;
}

class ResourceFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testsupport::scratchPath();
    fs::create_directories(root / "DataTable");
    std::ofstream(root / "DataTable" / "Thing.json") << R"({"rows":[1,2,3]})";
    std::ofstream(root / "secret.txt") << "outside";
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(ResourceFolder, LoadsCachesAndRefuses) {
  engine::Resources res((root).string());
  auto j = res.loadJson("DataTable/Thing");
  ASSERT_TRUE(j);
  EXPECT_EQ((*j)["rows"].size(), 3u);
  // This compares pointers, so the second load must return the very same object, not an equal
  // copy.
  EXPECT_EQ(res.loadJson("DataTable/Thing"), j);  // cached

  engine::LogCapture logs;
  EXPECT_EQ(res.loadText("DataTable/Missing"), nullptr);
  EXPECT_EQ(res.loadText("DataTable/../secret"), nullptr);
  EXPECT_EQ(res.loadText((root / "secret").string()), nullptr);  // absolute
  // Each of the three failed loads gives null and one warning, whether the file is absent or the
  // path is refused.
  EXPECT_EQ(logs.count(engine::LogKind::Warning), 3u);

  // The test's own reference has to go first, since an entry still held elsewhere does not count
  // as unused.
  j.reset();
  EXPECT_GE(res.unloadUnused(), 1u);
}

TEST(Xml, WriterFormAndCappedParser) {
  pugi::xml_document doc;
  auto user = doc.append_child("user");
  user.append_attribute("id") = "";
  user.append_attribute("name") = "A&B \"x\"";
  user.append_child("life").append_attribute("time") = "5";
  user.append_child("empty");
  EXPECT_EQ(engine::writeXml(doc),
            "<user id=\"\" name=\"A&amp;B &quot;x&quot;\">\n  <life time=\"5\" />\n  <empty />\n</user>");
  auto parsed = engine::parseXml(engine::writeXml(doc));
  ASSERT_TRUE(parsed);
  EXPECT_STREQ(parsed->child("user").attribute("name").value(), "A&B \"x\"");

  // The text is 104 characters long and well formed, so it is the cap of 50 alone that makes the
  // parser return null.
  EXPECT_EQ(engine::parseXml(std::string(100, ' ') + "<a/>", 50), nullptr);
  // A document type with an entity is skipped, the entity never expanded.
  auto withEntity = engine::parseXml("<!DOCTYPE a [<!ENTITY big \"boom\">]><a>&big;</a>");
  // Refusing the whole document would be acceptable too; only an accepted one must lack the
  // entity's text.
  if (withEntity) {
    EXPECT_EQ(std::string(withEntity->child("a").text().get()).find("boom"), std::string::npos);
  }
}

}  // namespace
