/*
 * Fills the two displays of a fighter in the shop: the small carousel card and the detail panel
 * with stats, rank and skills. Both start from the fighter's hero row and leave what is on screen
 * untouched when there is no such row. Nothing is observed, so OnShow and OnShowInfor have to be
 * called again after a level, rank, unlock or fragment change. The last function registers both
 * component types with their properties, and the card's methods, under string names.
 */
#include "heroes/shop/shop_item.h"

#include "core/data/data_manager.h"
#include "engine/engine.h"
#include "engine/templates/registry.h"
#include "heroes/common/fighter_stats.h"
#include "heroes/common/hero_rows.h"
#include "heroes/common/rank_art.h"
#include "heroes/common/shown_sprite.h"
#include "heroes/common/ui_helpers.h"
#include "shell/dialogs/template_handles.h"
#include "shell/localization/localize_mono.h"

namespace heroes {

namespace {
// The first sprite is for a full bar and the second for a partly filled one. A list too short for
// the index gives an empty name instead of reading past its end.
std::string progressSprite(const std::vector<std::string>& sprites, bool full) {
  const size_t i = full ? 0 : 1;
  return i < sprites.size() ? sprites[i] : std::string();
}
int fragments(int id) {
  const auto* data = core::DataManager::I();
  return data ? data->GetFragment(id) : 0;
}
}  // namespace

// ------------------------------------------------------------------------------ ShopItem

void ShopItem::onCreated() {
  // A carousel set beforehand is kept. Otherwise the search climbs from the parent and stops at
  // the nearest ancestor that has one; if none does, magnetic stays empty and Jump does nothing.
  if (!magnetic)
    for (auto* o = object().parent(); o && !magnetic; o = o->parent())
      magnetic = o->getComponent<engine::SnapCarousel>();
}

void ShopItem::OnShow(int id) {
  const core::HeroDataRecord* row = heroRow(id);
  if (!row) return;
  fighterIndex_ = id;
  const int held = fragments(id);
  const int needed = row->ValueStoneRequire();
  // A fighter that needs no fragments never counts as full, so it gets the second bar sprite and
  // no upgrade arrow.
  const bool full = needed > 0 && held >= needed;
  if (auto* bar = img_progressFragment.get()) {
    // 7 fragments of 10 fill 0.7 of the bar. The test for zero avoids a division by zero and draws
    // the bar filled.
    bar->setFillAmount(needed > 0 ? static_cast<float>(held) / static_cast<float>(needed) : 1.0f);
    bar->sprite = progressSprite(sprite_progress, full);
  }
  setText(txt_progress, std::to_string(held) + "/" + std::to_string(needed));
  setActive(obj_progress, row->getLevel() < row->getMaxLevel_RankCurrent());
  if (auto* t = txtLevel.get()) t->setEnabled(false);
  const core::ERank rank = row->getRank();
  // The arrow needs both enough fragments and a rank still below the fighter's highest.
  setActive(objArrowUpgrade, static_cast<int>(rank) < static_cast<int>(row->getMaxRank()) && full);
  const bool unlocked = row->getUnlocked();
  setActive(objLock, !unlocked);
  // Comes before the rank background and badge are looked up below.
  EnsureRankArt(engine());
  if (auto* bg = imgBackground.get()) bg->sprite = RankBackground(static_cast<int>(rank));
  if (auto* badge = imgRank.get()) badge->sprite = RankSprite(static_cast<int>(rank));
  if (auto* portrait = img_fighter.get()) {
    const std::string wanted = row->getSprite(false);
    const bool shown = SpriteExists(engine(), wanted);
    // A locked portrait not drawn yet falls back to the first portrait, greyed.
    portrait->sprite = shown ? wanted : ShownSprite(engine(), row->getSprite(true), kPortraitFallback);
    // Grey needs both conditions: a locked fighter whose own portrait exists keeps its colours,
    // and so does an unlocked one drawn with the fallback.
    portrait->grey = !unlocked && !shown;
  }
}

void ShopItem::Jump(int id) {
  // Asking for the card already selected is ignored, so no scroll is started towards the place
  // where the carousel stands.
  auto* carousel = magnetic.get();
  if (carousel && carousel->currentSelectedIndex() != id) carousel->scrollToIndex(id, true);
}

void ShopItem::OnSelectedCard() {
  if (auto* a = anim.get()) a->setBool("Selected", true);
}

void ShopItem::OnUnSelectedCard() {
  if (auto* a = anim.get()) a->setBool("Selected", false);
}

// ------------------------------------------------------------------------------ InforHero

std::string StatText(int value, const std::string& increment) {
  // StatText(120, "+8") reads as "120 +8", each part in its own colour. An empty increment leaves
  // the value and a trailing space on show.
  return "<color=#00e4fe>" + std::to_string(value) + "</color> <color=#75FA59>" + increment + "</color>";
}

void InforHero::OnShowInfor(int id) {
  static constexpr const char* kNoStat = "-";
  const core::HeroDataRecord* row = heroRow(id);
  if (!row) return;
  // Without the fighter's tuning asset its stats read as dashes; the rest is the hero row's and
  // still shows, so the panel never keeps the fighter shown before.
  const auto stats = GetCharacterInfor(id);
  engine::Localization& texts = shell::localizationOf(engine());
  EnsureRankArt(engine());
  const bool unlocked = row->getUnlocked();
  const int level = row->getLevel();
  const int cap = row->getMaxLevel_RankCurrent();

  // The effects mark a fighter that can still grow, so they are off for a locked one and at
  // MaxLevel.
  for (const auto& effect : objEffect) setActive(effect, unlocked && level < row->MaxLevel);
  if (unlocked) {
    const int held = fragments(id);
    if (auto* bar = img_progressFragment.get()) {
      // The panel measures against a fixed 10, unlike the card, which uses the row's own
      // requirement: 4 fragments give 0.4 and "4/10". The cast keeps this from being an integer
      // division.
      bar->setFillAmount(static_cast<float>(held) / 10.0f);
      bar->sprite = progressSprite(sprite_progress, held >= 10);
    }
    setText(txt_progress, std::to_string(held) + "/10");
  }

  setText(txtHpTitle, unlocked ? "HP" : texts.localize("Heroes.MaxHP"));
  setText(txtSpeedTitle, texts.localize(unlocked ? "Heroes.Speed" : "Heroes.MaxSpeed"));
  setText(txtAttackTitle, texts.localize(unlocked ? "Heroes.Damage" : "Heroes.MaxDamage"));
  setText(txtKITitle, unlocked ? "ENERGY" : texts.localize("Heroes.MaxKI"));

  // A locked fighter is shown as it would be at its level cap, which is why the titles above
  // switch to their maximum wording. With a cap of 20, an unlocked fighter at stored level 4 reads
  // its stats at 4 and a locked one at 20.
  const int at = unlocked ? level : cap;
  const bool grows = unlocked && level + 1 <= row->MaxLevel;
  // If a stat is 100 now and 112 at the next level, this gives "+12"; a locked or fully grown
  // fighter gets an empty text. The next value is computed by the caller either way, so the stat
  // functions are also asked for the level after the last one shown.
  auto increment = [grows](int next, int now) {
    return grows ? "+" + std::to_string(next - now) : std::string();
  };
  // front() on an empty list is undefined, so a row without rank-up values counts as 0.
  const int firstKi = row->rankup.MAX_KI.empty() ? 0 : row->rankup.MAX_KI.front();
  if (stats) {
    setText(txtHp, StatText(stats->getMaxHP(at), increment(stats->getMaxHP(at + 1), stats->getMaxHP(at))));
    setText(txtAttack,
            StatText(stats->totalDamage(at), increment(stats->totalDamage(at + 1), stats->totalDamage(at))));
    setText(txtSpeed, StatText(stats->totalMoveSpeed(at),
                               increment(stats->totalMoveSpeed(at + 1), stats->totalMoveSpeed(at))));
    setText(txtKI, std::to_string(unlocked ? static_cast<int>(stats->getMaxKI()) : firstKi));
  } else {
    for (const auto* t : {&txtHp, &txtAttack, &txtSpeed}) setText(*t, kNoStat);
    // A locked fighter's energy comes from the hero row and not the tuning asset, so it can be
    // shown even when the other stats are dashes.
    setText(txtKI, unlocked ? std::string(kNoStat) : std::to_string(firstKi));
  }

  // Locked fighters advertise the highest rank they can reach; the badge, the rank text and the
  // level colour all follow this choice.
  const core::ERank rank = unlocked ? row->getRank() : row->getMaxRank();
  const int r = static_cast<int>(rank);
  if (auto* badge = imgRank.get()) badge->sprite = RankSprite(r);
  setText(txtRank, "<color=#00e4fe>" + texts.localize(unlocked ? "Heroes.Rank" : "Heroes.MaxRank") +
                       "</color> <color=#" + HexRGBA(RankColor(r)) + ">" + RankName(rank) + "</color>");
  if (auto* t = txtLevel.get()) {
    // Levels are stored from zero and shown from one, so stored level 0 with a cap of 10 reads
    // 1/10. A locked fighter shows 1 whatever is stored.
    t->setText(texts.localize("Heroes.Level") + " " +
               (unlocked ? std::to_string(level + 1) : std::string("1")) + "/" + std::to_string(cap));
    t->color = RankColor(r);
  }

  const int steps = row->getRank_Upped();
  auto skillSprite = [&](const std::vector<core::HeroDataRecord::ButtonSkillSprite>& perStep,
                         const core::HeroDataRecord::ButtonSkillSprite& single, const char* fallback) {
    // The rank-up count indexes the list directly: with three sprites, a count of 2 takes the last
    // one, while 3 is out of range and falls back to the single sprite. The single one is also
    // used when the row does not vary its icons by rank.
    const std::string& name =
        row->useIconSkillWithRank && steps >= 0 && steps < static_cast<int>(perStep.size())
            ? perStep[static_cast<size_t>(steps)].normal
            : single.normal;
    return ShownSprite(engine(), name, fallback);
  };
  if (auto* i = imgSkill_1.get())
    i->sprite = skillSprite(row->btnSurgeSprites, row->btnSurgeSprite, kBeamFallback);
  if (auto* i = imgSkill_2.get())
    i->sprite = skillSprite(row->btnUltraSprites, row->btnUltraSprite, kUltimateFallback);
  setText(txtSkill_1, row->SkillSurgeName);
  setText(txtSkill_2, row->SkillUltraName);
}

void registerShopItems() {
  // The strings are the registered names and are separate from the C++ members, so renaming a
  // member does not call for changing its string.
  auto card = engine::registerComponentType<ShopItem>("ShopItem");
  shell::handleProperty(card, "img_fighter", &ShopItem::img_fighter);
  shell::handleProperty(card, "imgBackground", &ShopItem::imgBackground);
  shell::handleProperty(card, "imgRank", &ShopItem::imgRank);
  shell::handleProperty(card, "img_progressFragment", &ShopItem::img_progressFragment);
  card.property("sprite_progress", &ShopItem::sprite_progress);
  shell::handleProperty(card, "txt_progress", &ShopItem::txt_progress);
  shell::handleProperty(card, "txtLevel", &ShopItem::txtLevel);
  shell::handleProperty(card, "objLock", &ShopItem::objLock);
  shell::handleProperty(card, "obj_progress", &ShopItem::obj_progress);
  shell::handleProperty(card, "objArrowUpgrade", &ShopItem::objArrowUpgrade);
  shell::handleProperty(card, "anim", &ShopItem::anim);
  shell::handleProperty(card, "magnetic", &ShopItem::magnetic);
  card.method("Jump", &ShopItem::Jump)
      .method("OnClickCard", &ShopItem::OnClickCard)
      .method("OnSelectedCard", &ShopItem::OnSelectedCard)
      .method("OnUnSelectedCard", &ShopItem::OnUnSelectedCard);

  auto panel = engine::registerComponentType<InforHero>("InforHero");
  using TextField = engine::Handle<engine::Text> InforHero::*;
  // These fields share one type, a handle to a text, so a table of member pointers and one loop
  // can register them. Images, lists and plain values have other types and are registered one at a
  // time below.
  const std::pair<const char*, TextField> texts[] = {
      {"txtHp", &InforHero::txtHp},
      {"txtSpeed", &InforHero::txtSpeed},
      {"txtAttack", &InforHero::txtAttack},
      {"txtLevel", &InforHero::txtLevel},
      {"txtRank", &InforHero::txtRank},
      {"txtKI", &InforHero::txtKI},
      {"txtHpTitle", &InforHero::txtHpTitle},
      {"txtSpeedTitle", &InforHero::txtSpeedTitle},
      {"txtAttackTitle", &InforHero::txtAttackTitle},
      {"txtKITitle", &InforHero::txtKITitle},
      {"txtSkill_1", &InforHero::txtSkill_1},
      {"txtSkill_2", &InforHero::txtSkill_2},
      {"txt_progress", &InforHero::txt_progress},
  };
  for (const auto& [name, field] : texts) shell::handleProperty(panel, name, field);
  shell::handleProperty(panel, "imgRank", &InforHero::imgRank);
  shell::handleProperty(panel, "imgSkill_1", &InforHero::imgSkill_1);
  shell::handleProperty(panel, "imgSkill_2", &InforHero::imgSkill_2);
  shell::handleProperty(panel, "img_progressFragment", &InforHero::img_progressFragment);
  shell::handleListProperty(panel, "objEffect", &InforHero::objEffect);
  panel.property("sprite_progress", &InforHero::sprite_progress)
      .property("nameSkill1s", &InforHero::nameSkill1s)
      .property("nameSkill2s", &InforHero::nameSkill2s);
}

}  // namespace heroes
