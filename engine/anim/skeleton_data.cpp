/*
 * Builds SkeletonData from JSON, either directly through parse or by asset path through load. Both
 * ways end in a Parser that fills one shared SkeletonData: it descends into the base document
 * first, then lays the current document's skins, default skin and animations over the result. A
 * faulty item is reported through fail and skipped, so later steps work only with entries that
 * passed their checks.
 */
#include "engine/anim/skeleton_data.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

// The first document has depth 0, so a chain of eight bases still loads and a ninth is refused.
// This limit is what ends a cycle, since visited paths are not remembered.
constexpr int kMaxBaseDepth = 8;

// Both pointers are borrowed and may be null: without errors the faults go to the log, without
// resources a base is refused.
struct Parser {
  std::string source;
  std::vector<std::string>* errors;
  Resources* resources;

  void fail(const std::string& where, const std::string& what) const {
    std::string line = source + ": " + where + ": " + what;
    if (errors)
      errors->push_back(line);
    else
      log::warning("skeleton data " + line);
  }

  void parseInto(SkeletonData& data, const Json& json, int depth) const {
    if (!json.is_object()) {
      fail("(root)", "not a JSON object");
      return;
    }
    // The base must be merged before any field below is read, because those fields override or
    // extend what it left in data. A base that fails is reported, and this document's own content
    // is still read.
    if (auto base = json.find("base"); base != json.end()) {
      if (!base->is_string()) {
        fail("base", "not a text");
      } else if (!resources) {
        fail("base", "cannot be resolved here");
      } else if (depth >= kMaxBaseDepth) {
        fail("base", "bases nest too deep (a cycle?)");
      } else if (auto doc = resources->loadJson(base->get<std::string>())) {
        // The inner parser carries the base's path as its source, so faults name the file they are
        // in, while errors still collect in the same list.
        Parser inner{base->get<std::string>(), errors, resources};
        inner.parseInto(data, *doc, depth + 1);
      } else {
        fail("base", "'" + base->get<std::string>() + "' not found");
      }
    }
    readField(json, "name", data.name);

    if (auto skins = json.find("skins"); skins != json.end()) {
      if (!skins->is_array()) fail("skins", "not a list");
      for (size_t i = 0; skins->is_array() && i < skins->size(); ++i) {
        const Json& s = (*skins)[i];
        std::string where = "skins[" + std::to_string(i) + "]";
        // A skin already present is passed over without a fault, so a document may repeat skins of
        // its base.
        if (!s.is_string() || s.get<std::string>().empty()) {
          fail(where, "not a skin name");
        } else if (!data.hasSkin(s.get<std::string>())) {
          data.skins.push_back(s.get<std::string>());
        }
      }
    }
    // A base without skins has already received "default" here, so a child listing only "red" ends
    // with "default", "red".
    if (data.skins.empty()) data.skins.push_back("default");
    // Checked after the skins are merged, so a skin from the base is a valid choice. A refused
    // value leaves the base's default in place.
    if (auto skin = json.find("defaultSkin"); skin != json.end()) {
      if (!skin->is_string() || !data.hasSkin(skin->get<std::string>()))
        fail("defaultSkin", "not one of the skins");
      else
        data.defaultSkin = skin->get<std::string>();
    }
    if (data.defaultSkin.empty()) data.defaultSkin = data.skins.front();

    if (auto anims = json.find("animations"); anims != json.end()) {
      if (!anims->is_array()) fail("animations", "not a list");
      // Names are tracked per document: a repeat within one file is a fault, while a name known
      // from the base is a replacement.
      std::vector<std::string> seen;
      for (size_t i = 0; anims->is_array() && i < anims->size(); ++i)
        parseAnimation(data, (*anims)[i], "animations[" + std::to_string(i) + "]", seen);
    }
  }

  // Collects everything in a local and merges it only at the end, so a rejected animation leaves
  // the base's one of that name untouched.
  void parseAnimation(SkeletonData& data, const Json& j, const std::string& where,
                      std::vector<std::string>& seen) const {
    SkeletonAnimationData a;
    if (!j.is_object() || !readField(j, "name", a.name) || a.name.empty()) {
      fail(where, "an animation needs a name");
      return;
    }
    std::string at = where + " '" + a.name + "'";
    if (std::find(seen.begin(), seen.end(), a.name) != seen.end()) {
      fail(at, "the name is used twice");
      return;
    }
    // Noted before the duration check, so a second entry of this name is refused even if this one
    // is dropped below.
    seen.push_back(a.name);
    auto d = j.find("duration");
    if (d == j.end() || !d->is_number() || !std::isfinite(d->get<double>()) || d->get<double>() < 0) {
      fail(at + ".duration", "needs a duration of 0 seconds or more");
      return;
    }
    a.duration = d->get<double>();
    readField(j, "pose", a.pose);
    if (auto events = j.find("events"); events != j.end()) {
      if (!events->is_array()) fail(at + ".events", "not a list");
      for (size_t k = 0; events->is_array() && k < events->size(); ++k) {
        const Json& e = (*events)[k];
        std::string ew = at + ".events[" + std::to_string(k) + "]";
        SkeletonEventData ev;
        // For a non-object, t is only a placeholder; the first branch reports the item before t is
        // read.
        auto t = e.is_object() ? e.find("time") : e.end();
        if (!e.is_object() || !readField(e, "name", ev.name) || ev.name.empty()) {
          fail(ew, "an event needs a name");
        } else if (t == e.end() || !t->is_number() || !(t->get<double>() >= 0) ||
                   t->get<double>() > a.duration) {
          // The negated comparison also catches NaN. The end itself is allowed: with a duration of
          // 0.5, time 0.5 passes and 0.6 does not.
          fail(ew, "needs a time within the animation");
        } else {
          ev.time = t->get<double>();
          a.events.push_back(std::move(ev));
        }
      }
      // Stable, so events sharing a time keep their authored order: A at 0.3, B at 0.1, C at 0.3
      // become B, A, C.
      std::stable_sort(
          a.events.begin(), a.events.end(),
          [](const SkeletonEventData& x, const SkeletonEventData& y) { return x.time < y.time; });
    }
    auto existing = std::find_if(data.animations.begin(), data.animations.end(),
                                 [&](const SkeletonAnimationData& o) { return o.name == a.name; });
    // The replacement is whole: pose and events are not merged with the old ones, but the
    // animation keeps its position in the list.
    if (existing != data.animations.end())
      *existing = std::move(a);  // replaces the base file's animation
    else
      data.animations.push_back(std::move(a));
  }
};

}  // namespace

// The pointer refers into the animations vector, so it holds only while this object lives and the
// vector is not changed.
const SkeletonAnimationData* SkeletonData::findAnimation(std::string_view animation) const {
  for (const auto& a : animations)
    if (a.name == animation) return &a;
  return nullptr;
}

bool SkeletonData::hasSkin(std::string_view skin) const {
  return std::find(skins.begin(), skins.end(), skin) != skins.end();
}

std::vector<std::string> SkeletonData::animationNames() const {
  std::vector<std::string> out;
  out.reserve(animations.size());
  for (const auto& a : animations) out.push_back(a.name);
  return out;
}

// The result is never null; faults show only in errors or the log.
std::shared_ptr<SkeletonData> SkeletonData::parse(const Json& json, const std::string& source,
                                                  std::vector<std::string>* errors, Resources* resources) {
  auto data = std::make_shared<SkeletonData>();
  Parser{source, errors, resources}.parseInto(*data, json, 0);
  return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::load(Resources& resources, const std::string& path,
                                                       std::vector<std::string>* errors) {
  if (errors) {  // a validating load reads afresh so every fault is reported
    auto doc = resources.loadJson(path);
    if (!doc) {
      errors->push_back(path + ": not found or not JSON");
      return nullptr;
    }
    return parse(*doc, path, errors, &resources);
  }
  // This path passes no error list, so faults found while parsing are logged. A missing document
  // gives null.
  resources.registerLoader<SkeletonData>(
      [](Resources& r, const std::string& p) -> std::shared_ptr<SkeletonData> {
        auto doc = r.loadJson(p);
        return doc ? parse(*doc, p, nullptr, &r) : nullptr;
      });
  return resources.load<SkeletonData>(path);
}

}  // namespace engine
