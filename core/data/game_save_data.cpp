/*
 * Sets the main saved record's starting values and turns it to and from JSON text. Both directions
 * walk the one member table in visitMembers: toJson passes a single Writer through it, while
 * fromJson builds a new Reader for each member of the text and walks the table to find the entry
 * with that name. Loading starts from a constructed record, and a value that does not fit is
 * logged and reported without stopping the load.
 */
#include "core/data/game_save_data.h"

#include <charconv>

#include "engine/json.h"
#include "engine/log.h"

namespace core {

DailyTaskData* DailyTaskMap::find(int taskID) {
  for (auto& [k, v] : entries_)
    if (k == taskID) return &v;
  return nullptr;
}

const DailyTaskData* DailyTaskMap::find(int taskID) const {
  for (const auto& [k, v] : entries_)
    if (k == taskID) return &v;
  return nullptr;
}

// The reference points into the vector, so a later call that adds an entry can move the storage
// and leave it dangling. Use it before adding another mission.
DailyTaskData& DailyTaskMap::getOrAdd(int taskID) {
  if (auto* d = find(taskID)) return *d;
  entries_.emplace_back(taskID, DailyTaskData{});
  return entries_.back().second;
}

GameSaveData::GameSaveData(const SaveDate& now) {
  lastFreeCasino = now.minusOneYear();
  if (starterPackTime.year() < 2000) starterPackTime = now;
}

// Fields not assigned here, such as isUnlockAds, buffgold, lastLogin and totalIapPurchased, keep
// what they held, so on a used record this does less than constructing a new one.
void GameSaveData::InitData(const SaveDate& now) {
  isGetFreeVideoReward = false;
  stone_0 = stone_1 = stone_2 = stone_3 = stone_4 = stone_5 = stone_6 = 0;
  freeRevival = dayLogin = commonkey = epickey = zeni = ticket_spin = diamond = 0;
  rewardVideoView = lastHeroChoose = playedDay = 0;
  get_online_reward_counter = -1;
  get_online_reward_counter_video = -1;
  lastFreeCasino = now.minusOneYear();
  starterPackTime = now;
}

int* GameSaveData::stone(int tier) {
  switch (tier) {
    case 0:
      return &stone_0;
    case 1:
      return &stone_1;
    case 2:
      return &stone_2;
    case 3:
      return &stone_3;
    case 4:
      return &stone_4;
    case 5:
      return &stone_5;
    case 6:
      return &stone_6;
    default:
      return nullptr;
  }
}

namespace {

// One table drives both directions so the stored order cannot drift between them.
template <typename Record, typename Visitor>
void visitMembers(Record& r, Visitor&& v) {
  // The keys are the stored format: under a changed key, the value in an older text finds no entry
  // and the member stays at its starting value. A member left out of this table is neither written
  // nor read.
  v("cv", r.codeVersion);
  v("stone_0", r.stone_0);
  v("stone_1", r.stone_1);
  v("stone_2", r.stone_2);
  v("stone_3", r.stone_3);
  v("stone_4", r.stone_4);
  v("stone_5", r.stone_5);
  v("stone_6", r.stone_6);
  v("isGetFreeVideoReward", r.isGetFreeVideoReward);
  v("isUnlockAds", r.isUnlockAds);
  v("get_online_reward_counter", r.get_online_reward_counter);
  v("get_online_reward_counter_video", r.get_online_reward_counter_video);
  v("freeRevival", r.freeRevival);
  v("commonkey", r.commonkey);
  v("epickey", r.epickey);
  v("ticket_spin", r.ticket_spin);
  v("zeni", r.zeni);
  v("diamond", r.diamond);
  v("buffgold", r.buffgold);
  v("dayLogin", r.dayLogin);
  v("playedDay", r.playedDay);
  // Computed from playedDay, so there is no field for a Reader to fill. With playedDay = 30,
  // Week() is min(4, 3) = 3 and DailyGiftDay() is 3 * 7 + 2 = 23.
  v.derived("Week", r.Week());
  v.derived("DailyGiftDay", r.DailyGiftDay());
  v("ratingCounter", r.ratingCounter);
  v("rewardVideoView", r.rewardVideoView);
  v("doubleDailyTaskReward", r.doubleDailyTaskReward);
  v("refreshDailyTaskReward", r.refreshDailyTaskReward);
  v("dailyDiamondRemain", r.dailyDiamondRemain);
  v("zolvaneAdsWatched", r.zolvaneAdsWatched);
  v("futureAdsWatched", r.futureAdsWatched);
  v("zolvane3AdsWatched", r.zolvane3AdsWatched);
  v("blueSarnekAdsWatched", r.blueSarnekAdsWatched);
  v("totalAdsWatched", r.totalAdsWatched);
  v("totalIapPurchased", r.totalIapPurchased);
  v("dt", r.dailyTask);
  v("lastHeroChoose", r.lastHeroChoose);
  v("lastLogin", r.lastLogin);
  v("lastFreeCasino", r.lastFreeCasino);
  v("starterPackTime", r.starterPackTime);
}

struct Writer {
  engine::OrderedJson& j;
  void operator()(const char* key, int value) { j[key] = value; }
  void operator()(const char* key, bool value) { j[key] = value; }
  void operator()(const char* key, const SaveDate& value) { j[key] = value.toText(); }
  void operator()(const char* key, const DailyTaskMap& map) {
    engine::OrderedJson dt = engine::OrderedJson::object();
    // Type 3 with number 2, claimed, becomes "3":{"n":2,"ic":true}. JSON keys are text, so the
    // type is written in decimal and Reader parses it back.
    for (const auto& [type, task] : map.entries()) {
      engine::OrderedJson t = engine::OrderedJson::object();
      t["n"] = task.number;
      t["ic"] = task.isClaimed;
      dt[std::to_string(type)] = std::move(t);
    }
    j[key] = std::move(dt);
  }
  void derived(const char* key, int value) { j[key] = value; }
};

// Assigns the one member named `key`, if any; a value of the wrong type is ignored.
struct Reader {
  std::string_view key;
  const engine::OrderedJson& value;
  bool clean = true;  // false once a member was not what it should be

  void misfit(const char* name, const std::string& why) {
    clean = false;
    engine::log::warning(std::string("saved game: \"") + name + "\" " + why + "; its default is used");
  }
  void operator()(const char* name, int& out) {
    if (key != name) return;
    const engine::IntegerFit fit = engine::toInteger(value, out);
    if (fit != engine::IntegerFit::Fits)
      misfit(name, "holds " + value.dump() +
                       (fit == engine::IntegerFit::OutOfRange ? ", beyond a whole number's range"
                                                              : ", not a number"));
  }
  void operator()(const char* name, bool& out) {
    if (key != name) return;
    if (value.is_boolean()) {
      out = value.get<bool>();
    } else {
      misfit(name, "holds " + value.dump() + ", not true or false");
    }
  }
  void operator()(const char* name, SaveDate& out) {
    if (key != name) return;
    auto d = value.is_string() ? SaveDate::parse(value.get<std::string>()) : std::nullopt;
    if (d) {
      out = *d;
    } else {
      misfit(name, "holds " + value.dump() + ", not a date");
    }
  }
  void operator()(const char* name, DailyTaskMap& out) {
    if (key != name) return;
    if (!value.is_object()) {
      misfit(name, "is not a table of missions");
      return;
    }
    // Cleared only after the type check, so a value that is not a table leaves the map as it was.
    out.clear();
    for (const auto& [k, v] : value.items()) {
      int type = 0;
      auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), type);
      // The whole key must be a number: "12x" parses as 12 but stops before the end, so it is
      // refused. Only that mission is skipped; the rest are still read.
      if (ec != std::errc{} || end != k.data() + k.size()) {
        misfit(name, "has a mission key \"" + k + "\" that is not a number");
        continue;
      }
      DailyTaskData& task = out.getOrAdd(type);
      // Keys such as "7" and "07" give the same type and so the same entry; resetting it lets the
      // later one replace the earlier as a whole.
      task = {};
      const auto n = v.is_object() ? v.find("n") : v.end();
      if (n != v.end() && engine::toInteger(*n, task.number) != engine::IntegerFit::Fits)
        misfit(name, "has a mission count " + n->dump() + " that does not fit");
      engine::readField(v, "ic", task.isClaimed);
    }
  }
  void derived(const char*, int) {}  // recomputed, never read back
};

}  // namespace

std::string GameSaveData::toJson() const {
  engine::OrderedJson j = engine::OrderedJson::object();
  j["playedDay_"] = playedDay;
  Writer w{j};
  visitMembers(*this, w);
  return j.dump();
}

std::optional<GameSaveData> GameSaveData::fromJson(std::string_view text, const SaveDate& now, bool* clean) {
  engine::OrderedJson j = engine::parseOrderedJson(text);
  // `clean` is not written on this path, so test the result before reading it.
  if (!j.is_object()) return std::nullopt;
  GameSaveData r(now);
  // In text order, so of "playedDay_" and "playedDay" the later one wins.
  bool allFit = true;
  for (const auto& [key, value] : j.items()) {
    // The alias lets a text that has only "playedDay_" still fill playedDay. A name that matches
    // no table entry is dropped without clearing `clean`, and the next toJson leaves it out.
    Reader reader{key == "playedDay_" ? std::string_view("playedDay") : std::string_view(key), value};
    visitMembers(r, reader);
    allFit = allFit && reader.clean;
  }
  if (clean) *clean = allFit;
  return r;
}

}  // namespace core
