/*
 * Ties the text names that template data uses to the members and handlers of the battle
 * components. installBattle runs the register functions one after another, then gives the object
 * pools a way to build templates by path, and installs the battle scenes last. The register
 * functions pass nothing to each other; what they share is the engine's component registry. A
 * value stored in the form it is written in binds by member pointer, and one that needs converting
 * or splitting goes through a small setter lambda.
 */
#include "battle/battle.h"

#include "battle/ai/ai_control.h"
#include "battle/anim/ravenet_animator.h"
#include "battle/camera/backdrop.h"
#include "battle/camera/camera_fx_handle.h"
#include "battle/fighter/fighters.h"
#include "battle/fighter/hit_detection.h"
#include "battle/fighter/move_controller.h"
#include "battle/fx/fighter_effects.h"
#include "battle/hud/hub.h"
#include "battle/hud/in_game_gui.h"
#include "battle/hud/input_note.h"
#include "battle/in_game_manager.h"
#include "battle/map_info.h"
#include "battle/pause/pause_view.h"
#include "battle/player/player_control.h"
#include "battle/scenes/battle_scenes.h"
#include "battle/skills/skill_types.h"
#include "battle/tutorial/tutorial_scene.h"
#include "engine/anim/clip_animation.h"
#include "engine/anim/skeleton.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/pool/object_pool.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"
#include "engine/templates/registry.h"
#include "engine/templates/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/ui_register.h"

namespace battle {

namespace {

/// Layer masks are written as the list of their layers ("opMask": [9]).
engine::LayerMask maskOf(const std::vector<int>& layers) {
  // Starts with no bit set, so an empty list gives a mask that matches no layer.
  engine::LayerMask m = 0;
  // Bits are OR-ed together, so the order of the list does not matter and a repeated layer changes
  // nothing: [9, 9] gives the same mask as [9].
  for (int l : layers) m |= engine::layerBit(l);
  return m;
}

// Gives one effect member two template keys, since an item holds both a prefab and an offset:
// "auraPrefab" fills the prefab and "auraPrefabOffset" the offset. The member pointer picks the
// item, so the same code serves each effect of T. The builder comes in by value, which relies on
// its copies adding to the same registered type.
template <typename T>
void effectItem(engine::TypeBuilder<T> b, const char* name, FighterEffectItem T::*member) {
  // The word "template" is needed because the builder's type depends on T; without it the "<"
  // would be parsed as less-than. The lambda copies the member pointer, as it outlives this call.
  b.template propertyFn<std::string>(std::string(name),
                                     [member](T& t, const std::string& v) { (t.*member).prefab = v; });
  // Each setter writes only its own half of the item, so the two keys may come in either order,
  // and leaving one out keeps that half's default.
  b.template propertyFn<engine::Vec3>(std::string(name) + "Offset",
                                      [member](T& t, const engine::Vec3& v) { (t.*member).offset = v; });
}

// Registers the types that make up a fighter, its stage and its effects. Layer masks and effect
// items need setters here; the rest bind straight to their members.
void registerFighterTypes() {
  // The four bounds feed the camera: CameraFxHandle::targetFor keeps its view within them plus a
  // margin. The keys repeat the members' spelling, "p1SpawmPoint" included, and template data has
  // to match it letter for letter.
  engine::registerComponentType<MapInfo>("MapInfo")
      .property("left", &MapInfo::left)
      .property("right", &MapInfo::right)
      .property("sky", &MapInfo::sky)
      .property("ground", &MapInfo::ground)
      .property("p1SpawmPoint", &MapInfo::p1SpawmPoint)
      .property("p2SpawmPoint", &MapInfo::p2SpawmPoint);

  // EnemyMask cannot bind by member pointer, because the data holds a list of layer numbers while
  // the member holds the combined bits.
  engine::registerComponentType<FighterMoveController2D>("FighterMoveController2D")
      .propertyFn<std::vector<int>>(
          "EnemyMask", [](FighterMoveController2D& m, const std::vector<int>& v) { m.EnemyMask = maskOf(v); })
      .property("colliderSize", &FighterMoveController2D::colliderSize)
      .property("gravity", &FighterMoveController2D::gravity)
      .property("maxForce", &FighterMoveController2D::maxForce);

  // A generic lambda, so the same setter converts for PlayerControl and for NpcControl, each with
  // its own opMask member.
  auto opMaskOf = [](auto& f, const std::vector<int>& v) { f.opMask = maskOf(v); };
  engine::registerComponentType<PlayerControl>("PlayerControl")
      .propertyFn<std::vector<int>>("opMask", opMaskOf);
  engine::registerComponentType<NpcControl>("NpcControl").propertyFn<std::vector<int>>("opMask", opMaskOf);
  // Registered by name with no keys, so a template can attach it but sets no value on it through
  // this builder.
  engine::registerComponentType<AIControl>("AIControl");
  engine::registerComponentType<CheckAtkCollider>("CheckAtkCollider")
      .propertyFn<std::vector<int>>(
          "opMask", [](CheckAtkCollider& c, const std::vector<int>& v) { c.opMask = maskOf(v); });
  engine::registerComponentType<HitboxArea>("HitboxArea");
  engine::registerComponentType<RavenetAnimator>("RavenetAnimator");

  // The builder is kept in a variable because effectItem is a free function and cannot be part of
  // a call chain.
  auto spam = engine::registerComponentType<FighterEffectSpam>("FighterEffectSpam");
  effectItem(spam, "auraPrefab", &FighterEffectSpam::auraPrefab);
  effectItem(spam, "chargeKiGround1Prefab", &FighterEffectSpam::chargeKiGround1Prefab);
  effectItem(spam, "chargeKiGround2Prefab", &FighterEffectSpam::chargeKiGround2Prefab);
  effectItem(spam, "tranformAuraPrefab", &FighterEffectSpam::tranformAuraPrefab);
  effectItem(spam, "superAuraFx", &FighterEffectSpam::superAuraFx);
  effectItem(spam, "jumpFXPrefab", &FighterEffectSpam::jumpFXPrefab);
  effectItem(spam, "moveFXPrefab", &FighterEffectSpam::moveFXPrefab);
  effectItem(spam, "smokeFXPrefab", &FighterEffectSpam::smokeFXPrefab);
  effectItem(spam, "groundSmash", &FighterEffectSpam::groundSmash);
  effectItem(spam, "blockFxPrefab", &FighterEffectSpam::blockFxPrefab);
  effectItem(spam, "fxChangeHero", &FighterEffectSpam::fxChangeHero);
  // Not an effect item, so it binds as a single key without an "Offset" partner.
  spam.property("effectScaleSize", &FighterEffectSpam::effectScaleSize);

  engine::registerComponentType<GhostEffect>("GhostEffect")
      .property("skeletonGhost", &GhostEffect::skeletonGhost);
  engine::registerComponentType<FxHero>("FxHero")
      .property("skeleton", &FxHero::skeleton)
      .property("anim_rank", &FxHero::anim_rank);
  engine::registerComponentType<HighLightSkill>("HighLightSkill")
      .property("highlightSkeleton", &HighLightSkill::highlightSkeleton)
      .property("anim", &HighLightSkill::anim)
      .property("anim_boss", &HighLightSkill::anim_boss)
      .property("imgBG", &HighLightSkill::imgBG)
      .property("sprites_bg", &HighLightSkill::sprites_bg);
  engine::registerComponentType<FxSkill>("FxSkill")
      .property("hlSkill", &FxSkill::hlSkill)
      .property("myCanvas", &FxSkill::myCanvas);
  engine::registerComponentType<AutoMoveFX>("AutoMoveFX")
      .property("moveDirection", &AutoMoveFX::moveDirection)
      .property("speed", &AutoMoveFX::speed);
  engine::registerComponentType<AutoDestroyFX>("AutoDestroyFX")
      .property("lifeTime", &AutoDestroyFX::lifeTime);
}

// Registers the camera rig and the backdrop parts. CameraFxHandle copies its start, minimum and
// maximum sizes into working values in SetP and ResetShow, so changing one of these later shows
// only after the next such call. The smoothing times and the two widths are read anew on each
// framing update.
void registerCameraTypes() {
  engine::registerComponentType<CameraFxHandle>("CameraFxHandle")
      .property("orthographicSizeStart", &CameraFxHandle::orthographicSizeStart)
      .property("orthographicSizeMin", &CameraFxHandle::orthographicSizeMin)
      .property("orthographicSizeMax", &CameraFxHandle::orthographicSizeMax)
      .property("smoothChangeSize", &CameraFxHandle::smoothChangeSize)
      .property("smoothShowP1", &CameraFxHandle::smoothShowP1)
      .property("smoothMove", &CameraFxHandle::smoothMove)
      .property("smoothMoveP1", &CameraFxHandle::smoothMoveP1)
      .property("minCamWidth", &CameraFxHandle::minCamWidth)
      .property("maxCamWidth", &CameraFxHandle::maxCamWidth);
  // The full strength of a normal shake; a short one starts at a third of it.
  engine::registerComponentType<CameraShake>("CameraShake")
      .property("maxShakeAmount", &CameraShake::maxShakeAmount);
  engine::registerComponentType<FollowCamera>("FollowCamera").property("ratio", &FollowCamera::ratio);
  // Only the y part of a written offset lasts, since Parallax::onUpdate overwrites x with time ×
  // speed each frame.
  engine::registerComponentType<Parallax>("Parallax")
      .property("speed", &Parallax::speed)
      .property("offset", &Parallax::offset)
      .property("renderer", &Parallax::renderer);
  // The y part of a written angle is where the spin begins. The z part is replaced at start by the
  // object's own rotation.
  engine::registerComponentType<Rotate>("Rotate").property("angle", &Rotate::angle);
  // "rend" may be left out: the component then looks for a renderer on its own object when it
  // starts.
  engine::registerComponentType<ScrollTexture>("ScrollTexture")
      .property("scrollSpeed", &ScrollTexture::scrollSpeed)
      .property("rend", &ScrollTexture::rend);
}

// Registers the fight's on-screen interface. Most keys here point at other objects or pictures of
// the interface, and each must keep the exact case of the string given, as in "IMG_AVATAR".
void registerHudTypes() {
  engine::registerComponentType<CharHub>("CharHub")
      .property("imgIcon", &CharHub::imgIcon)
      .property("imgHpProgress", &CharHub::imgHpProgress)
      .property("btnSelect", &CharHub::btnSelect)
      .property("imgVien", &CharHub::imgVien)
      .property("sprVien", &CharHub::sprVien)
      .property("sprVienDen", &CharHub::sprVienDen)
      .property("imgDelay", &CharHub::imgDelay)
      .property("txtDelay", &CharHub::txtDelay);
  engine::registerComponentType<Hub>("Hub")
      .property("charHubs", &Hub::charHubs)
      .property("IMG_AVATAR", &Hub::IMG_AVATAR)
      .property("IMG_HP", &Hub::IMG_HP)
      .property("IMG_DELAYHP", &Hub::IMG_DELAYHP)
      .property("TXT_KI", &Hub::TXT_KI)
      .property("IMG_KI", &Hub::IMG_KI)
      .property("isShowHit", &Hub::isShowHit)
      .property("hitTimer", &Hub::hitTimer)
      .property("animationHit", &Hub::animationHit)
      .property("hitAnim", &Hub::hitAnim)
      .property("imgNumHits", &Hub::imgNumHits)
      .property("sprNums", &Hub::sprNums);
  engine::registerComponentType<LockInput>("LockInput")
      .property("touchButtonSprite", &LockInput::touchButtonSprite)
      .property("spriteLock", &LockInput::spriteLock)
      .property("normalSprite", &LockInput::normalSprite);
  engine::registerComponentType<CoolDownSkill>("CoolDownSkill")
      .property("objCoolDown", &CoolDownSkill::objCoolDown)
      .property("imgCoolDown", &CoolDownSkill::imgCoolDown)
      .property("txtCoolDown", &CoolDownSkill::txtCoolDown);
  engine::registerComponentType<InputNote>("InputNote")
      .property("lockUltra", &InputNote::lockUltra)
      .property("lockSurge", &InputNote::lockSurge)
      .property("lockKi", &InputNote::lockKi)
      .property("lockFlash", &InputNote::lockFlash)
      .property("txtNoti", &InputNote::txtNoti)
      .property("coolDownSurge", &InputNote::coolDownSurge)
      .property("coolDownUltra", &InputNote::coolDownUltra);
  // Besides its fields this type publishes a method by name, so data can refer to the handler
  // "OnPause" as text. Renaming the C++ method does not change that name.
  engine::registerComponentType<InGameGUI>("InGameGUI")
      .property("p1Hub", &InGameGUI::p1Hub)
      .property("p2Hub", &InGameGUI::p2Hub)
      .property("skePlay", &InGameGUI::skePlay)
      .property("winImg", &InGameGUI::winImg)
      .property("loseImg", &InGameGUI::loseImg)
      .property("menuBtn", &InGameGUI::menuBtn)
      .property("pushBtn", &InGameGUI::pushBtn)
      .property("tfControlLeft", &InGameGUI::tfControlLeft)
      .property("tfControlRight", &InGameGUI::tfControlRight)
      .property("tfControl", &InGameGUI::tfControl)
      .property("objLuckyCard", &InGameGUI::objLuckyCard)
      .property("objFreeSpin", &InGameGUI::objFreeSpin)
      .property("tfAllUI", &InGameGUI::tfAllUI)
      .method("OnPause", &InGameGUI::OnPause);
}

// Registers what can interrupt a fight. PauseView goes through the shell's view registration,
// while the two popups are ordinary components; all three publish their handlers by name.
void registerInterruptionTypes() {
  shell::registerViewType<PauseView>("PauseView")
      .method("OnResume", &PauseView::OnResume)
      .method("OnHelp", &PauseView::OnHelp)
      .method("OnExit", &PauseView::OnExit);
  engine::registerComponentType<PopupPausePVP>("PopupPausePVP")
      .method("OnYes", &PopupPausePVP::OnYes)
      .method("OnNo", &PopupPausePVP::OnNo);
  engine::registerComponentType<PopupRevive>("PopupRevive")
      .property("imgProgress", &PopupRevive::imgProgress)
      .property("btnNoThank", &PopupRevive::btnNoThank)
      .property("btnRevive", &PopupRevive::btnRevive)
      .property("btnReviveGem", &PopupRevive::btnReviveGem)
      .property("txtGem", &PopupRevive::txtGem)
      .property("btnFree", &PopupRevive::btnFree)
      .property("objTutorial", &PopupRevive::objTutorial)
      .property("objNormal", &PopupRevive::objNormal)
      .property("txtFreeRevival", &PopupRevive::txtFreeRevival)
      .property("btnFreeRevival", &PopupRevive::btnFreeRevival)
      .property("txtDesc", &PopupRevive::txtDesc)
      .property("txtTitle", &PopupRevive::txtTitle)
      .method("OnFreeRevival", &PopupRevive::OnFreeRevival);
}

// Registers the tutorial. Nine controls share one shape, so a table and a loop give each of them
// two keys, 18 in all, before the remaining fields are bound one by one.
void registerTutorialTypes() {
  auto lessons = engine::registerComponentType<TutorialScene>("TutorialScene");
  // One row of the table. The member pointer names a TutObj inside whichever TutorialScene the
  // setter is later given, not inside a particular scene.
  struct Control {
    const char* name;
    TutObj TutorialScene::*member;
  };
  // The setters below copy c.member into m because they run long after the loop; a reference to c
  // would dangle once its pass ended. A new control needs a row here and a TutObj member.
  for (Control c :
       {Control{"objMoveJoystic", &TutorialScene::objMoveJoystic},
        Control{"objCharge", &TutorialScene::objCharge}, Control{"objATK", &TutorialScene::objATK},
        Control{"objKi", &TutorialScene::objKi}, Control{"objSurge", &TutorialScene::objSurge},
        Control{"objTeleport", &TutorialScene::objTeleport}, Control{"objBlock", &TutorialScene::objBlock},
        Control{"objUltra", &TutorialScene::objUltra},
        Control{"objChangeHero", &TutorialScene::objChangeHero}}) {
    // A control's highlight by path, and the lesson's text key beside it ("objATKHint").
    lessons.propertyFn<engine::SceneObject*>(
        c.name, [m = c.member](TutorialScene& t, engine::SceneObject* o) { (t.*m).fxObj = o; });
    // The name is made a std::string first, as two character pointers cannot be added: "objKi"
    // becomes "objKiHint". What is stored is the text key, not the text itself.
    lessons.propertyFn<std::string>(
        std::string(c.name) + "Hint",
        [m = c.member](TutorialScene& t, const std::string& key) { (t.*m).hintKey = key; });
  }
  lessons.property("objFxSelectChange", &TutorialScene::objFxSelectChange)
      .property("objLock", &TutorialScene::objLock)
      .property("objAlert", &TutorialScene::objAlert)
      .property("targetMoveDistance", &TutorialScene::targetMoveDistance)
      .property("objTargetNPC", &TutorialScene::objTargetNPC)
      .property("txtMoveHere", &TutorialScene::txtMoveHere)
      .property("txtLesson", &TutorialScene::txtLesson)
      .property("rtfBlockControl", &TutorialScene::rtfBlockControl)
      .property("rtfPanel", &TutorialScene::rtfPanel);
  // This property comes ready-made from a shell helper, so it is added through the registry
  // instead of the builder. The type name must equal the one registered above.
  engine::ComponentRegistry::global().addProperty(
      "TutorialScene",
      shell::localizeMonosProperty([](engine::Component& c) -> std::vector<shell::LocalizeMono>& {
        // The cast is unchecked and holds because the property belongs to "TutorialScene" alone.
        // The explicit reference return type matters: without it the lambda would return a copy,
        // and the component's own list would stay unfilled.
        return static_cast<TutorialScene&>(c).localizeMonos;
      }));
  engine::registerComponentType<TutorialUltraSkill>("TutorialUltraSkill");
}

}  // namespace

// Works in two stages: the resolver decides whether a path can be built, and the factory it
// returns builds one object on each call.
void installTemplatePools(engine::Engine& engine) {
  // The resolver holds the engine by reference, so it must not be called after that engine is
  // gone.
  engine::ObjectPool::setTemplateResolver(
      engine, [&engine](const std::string& path) -> engine::TemplateFactory {
        // An empty factory answers that no resource exists at this path.
        if (!engine.resources().exists(path)) return {};
        // The path is copied into the factory, which outlives the string passed to the resolver.
        // The engine arrives as a parameter, so nothing else needs capturing.
        return [path](engine::Engine& e) -> engine::SceneObject& {
          // The resource may exist and still fail to build, which shows as null here. The factory
          // returns a reference, so it needs some object in either case.
          if (engine::SceneObject* built = engine::Templates::of(e).instantiate(path)) return *built;
          return e.createObject(
              path);  // logged by the template loader; an empty stand-in keeps the pool whole
        };
      });
}

// The component types are registered before the scenes are installed, so their names are known by
// the time a scene is built from templates. The shell's types come earlier still, as PauseView
// relies on the shell's view registration.
void installBattle(engine::Engine& engine) {
  registerFighterTypes();
  registerCameraTypes();
  registerHudTypes();
  registerSkillTypes();
  registerInterruptionTypes();
  registerTutorialTypes();
  // Only stores the resolver; no template is built until a pool asks for one.
  installTemplatePools(engine);
  installBattleScenes();
}

}  // namespace battle
