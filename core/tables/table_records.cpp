/*
 * Fills table rows from JSON and gives the keyed row types their lookup by field name.
 * KdDataTable::ReadTable default-constructs a row and passes it to the matching from_json, which
 * overwrites the members it can read. KdDataTable::GetRecord asks FindField for a reader and
 * applies it to each row until one equals the key.
 */
#include "core/tables/table_records.h"

namespace core {

// Members keep their defaults when missing or of the wrong type.
#define READ(field) engine::readField(j, #field, r.field)
// Both macros turn the member name into the JSON key, so renaming a member also changes the key
// that is looked up. They expect the enclosing function to call its parameters j and r.
#define READ_ENUM(field) ReadEnum(j, #field, r.field)

// An unlisted name gives an empty reader, which GetRecord logs and answers with null. The match is
// case-sensitive.
FieldReader<ConfigBattleMapRecord> ConfigBattleMapRecord::FindField(std::string_view name) {
  if (name == "id") return [](const ConfigBattleMapRecord& r) { return FieldValue(r.id); };
  if (name == "name") return [](const ConfigBattleMapRecord& r) { return FieldValue(r.name); };
  if (name == "prefab") return [](const ConfigBattleMapRecord& r) { return FieldValue(r.prefab); };
  return nullptr;
}

// Both key fields are int, so the key must hold an int too: a FieldValue of 2.0f does not find id
// 2.
FieldReader<ConfigAIRecord> ConfigAIRecord::FindField(std::string_view name) {
  if (name == "id") return [](const ConfigAIRecord& r) { return FieldValue(r.id); };
  if (name == "diffcult") return [](const ConfigAIRecord& r) { return FieldValue(r.diffcult); };
  return nullptr;
}

// With "difficult" or "reward" as the key, rows can share a value and GetRecord returns just the
// first of them; id tells them apart, such as mode 2 at difficulty 1, which is 2 + 4 x 1 = 6.
FieldReader<ConfigGameModeRecord> ConfigGameModeRecord::FindField(std::string_view name) {
  if (name == "id") return [](const ConfigGameModeRecord& r) { return FieldValue(r.id); };
  if (name == "name") return [](const ConfigGameModeRecord& r) { return FieldValue(r.name); };
  if (name == "reward") return [](const ConfigGameModeRecord& r) { return FieldValue(r.reward); };
  if (name == "difficult") return [](const ConfigGameModeRecord& r) { return FieldValue(r.difficult); };
  return nullptr;
}

// For example "a,,b" gives "a", "" and "b".
std::vector<std::string> ConfigFighterRecord::GetLevelData() const {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t comma = level_data.find(',', start);
    if (comma == std::string::npos) {
      // After a trailing comma start equals the length, which substr accepts: "a," ends with an
      // empty item.
      out.push_back(level_data.substr(start));
      return out;
    }
    out.push_back(level_data.substr(start, comma - start));
    start = comma + 1;
  }
}

void from_json(const engine::Json& j, ConfigBattleMapRecord& r) {
  READ(id);
  READ(name);
  READ(prefab);
}

void from_json(const engine::Json& j, SLevel& r) {
  READ(npc1);
  READ(npc2);
  READ(npc3);
}

void from_json(const engine::Json& j, SMap& r) {
  READ(level);
}

void from_json(const engine::Json& j, ConfigFighterRecord& r) {
  READ(name_show);
  READ_ENUM(rank);
  READ(skin_name);
  READ(level_data);
}

void from_json(const engine::Json& j, ConfigAIRecord& r) {
  READ(id);
  READ(diffcult);
  READ(melee_range);
  READ(defend_move_range);
  READ(strong_atk_range);
  READ(defend_rate);
  READ(counter_atk_rate);
  READ(counter_strong_atk_rate);
  READ(counter_counter_rate);
  READ(counter_block_rate);
  READ(block_counter_rate);
  READ(melee_rate);
  READ(atk_combo_rate);
  READ(atk_strong_rate);
  READ(counter_tate);
  READ(stop_atk_rate);
  READ(dash_counter_rate);
  READ(dash_atk_combo_rate);
  READ(dash_atk_strong_rate);
  READ(dash_atk_counter_rate);
  READ(normal_skill_rate);
  READ(super_skill_rate);
  READ(ultra_skill_rate);
  READ(charge_rate);
  READ(transorm_rate);
  READ(action_delay);
  READ(idle_time);
}

void from_json(const engine::Json& j, ConfigGameModeRecord& r) {
  READ(id);
  READ(name);
  READ(reward);
  READ(limit_time);
  READ(trainer_img);
  READ(rule);
  READ(difficult);
}

// One layout serves both kinds of row; the members a row leaves out stay at 0 or empty.
void from_json(const engine::Json& j, ConfigDailyMissionRecord& r) {
  READ_ENUM(eView);
  READ_ENUM(idMission);
  READ(desciption);
  READ(target);
  READ(reward);
  READ(targets);
  READ(rewards);
  READ(txtQuestAchivement);
  READ_ENUM(reward_type);
}

void from_json(const engine::Json& j, GiftItem& r) {
  READ_ENUM(itemType);
  READ(value);
  READ(itemLevel);
}

void from_json(const engine::Json& j, GiftItems& r) {
  READ_ENUM(itemType);
  READ(value);
  READ(itemLevel);
}

// Without a readable itemType the cell stays GEM, unlike the gift types, which default to ZENIE.
void from_json(const engine::Json& j, reward& r) {
  READ_ENUM(itemType);
  READ(starUnlock);
  READ(valueGemFree);
  READ(valueGemIap);
}

void from_json(const engine::Json& j, IdMap& r) {
  READ(map);
  READ(Reward);
}

#undef READ
#undef READ_ENUM

}  // namespace core
