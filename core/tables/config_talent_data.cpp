/*
 * Answers value, level and price questions about talents by combining the table's rows with the
 * player's progress, which arrives through static callbacks. Lookups by talent share FindNode, so
 * they agree on which row counts.
 */
#include "core/tables/config_talent_data.h"

namespace core {

// The pointer refers into talentDatas and must not be kept across a change to that vector.
const ConfigTalentDataNode* ConfigTalentData::FindNode(ETalent talent) const {
  for (const auto& node : talentDatas)
    if (node.talent == talent) return &node;
  return nullptr;
}

float ConfigTalentData::GetTalentValue(ETalent talent, int level) const {
  const ConfigTalentDataNode* node = FindNode(talent);
  if (!node || level < 0 || level >= static_cast<int>(node->values.size())) return 0;
  return node->values[static_cast<size_t>(level)];
}

float ConfigTalentData::GetTalentMax(ETalent talent) const {
  const ConfigTalentDataNode* node = FindNode(talent);
  return node && !node->values.empty() ? node->values.back() : 0;
}

// A row without values gives -1, while a missing row gives 0.
int ConfigTalentData::GetTalentMaxLevel(ETalent talent) const {
  const ConfigTalentDataNode* node = FindNode(talent);
  return node ? static_cast<int>(node->values.size()) - 1 : 0;
}

// With five values, level 4 is the maximum. Without a row the limit becomes -1, so even an
// unlearnt talent (-1) reports as maxed.
bool ConfigTalentData::IsTalentMaxLevel(int talent) const {
  const ConfigTalentDataNode* node = FindNode(static_cast<ETalent>(talent));
  int count = node ? static_cast<int>(node->values.size()) : 0;
  return CurrentLevel(static_cast<ETalent>(talent)) >= count - 1;
}

int ConfigTalentData::UpgradeCoin() const {
  int bought = upgradeCountSource ? upgradeCountSource() : 0;
  // The cast makes the whole product a double, and only the increase is truncated: base 10, rate
  // 0.25 and 3 bought give 10 + trunc(7.5) = 17.
  return upgradeCoinBase + static_cast<int>(static_cast<double>(upCoinRate) * upgradeCoinBase * bought);
}

// Value counts are summed without subtracting one because learning a talent, from -1 to 0, is an
// upgrade too.
int ConfigTalentData::MaxTalentsUpgrade() const {
  int total = 0;
  for (const auto& node : talentDatas) total += static_cast<int>(node.values.size());
  return total;
}

void from_json(const engine::Json& j, ConfigTalentDataNode& r) {
  engine::readField(j, "name", r.name);
  ReadEnum(j, "talent", r.talent);
  engine::readField(j, "values", r.values);
}

void from_json(const engine::Json& j, ConfigTalentData& r) {
  engine::readField(j, "upgradeCoinBase", r.upgradeCoinBase);
  engine::readField(j, "upCoinRate", r.upCoinRate);
  engine::readField(j, "talentDatas", r.talentDatas);
  engine::readField(j, "autoName", r.autoName);
}

}  // namespace core
