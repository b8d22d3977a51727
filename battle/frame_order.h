#pragma once
// The fight's frame. The engine runs update calls by execution order, then creation order, so the
// order below is fixed by these numbers (the fighters' AI alerts and the hit timing depend on it):
//
//   1. engine time, input sampling, tweens
//   2. battle controller        fight clock                                   kBattleController
//   3. HUD                      trailing HP bars, portrait and skill cooldowns kHud
//   4. player fighter           button locks, input, state step, transition    kPlayerFighter
//   5. NPC fighter              state step, transition, AI alert reset         kNpcFighter
//      (nothing while paused; the AI's delayed change counts down before the step and enters
//      its state after the alert reset, where a timed call would resume)
//      (each fighter then advances its knock-out switch)
//   6. movers                   gravity, arena contacts, landing               kMover
//   7. attack colliders         one box test per armed collider                kAttackCollider
//   8. skills, then their units                                                kSkill, kSkillUnit
//   9. effects that move themselves                                            kEffect
//  10. skeletons                animations advance, "Hit" events arm colliders (engine default 0)
//  11. routines and timed calls (engine routine phase)
//  12. camera                   framing and fight space (late update); shake
//  13. drawing, end-of-frame routines, deferred destroys (engine)
namespace battle::frame_order {

inline constexpr int kBattleController = -300;
inline constexpr int kHud = -250;
inline constexpr int kPlayerFighter = -200;
inline constexpr int kNpcFighter = -190;
inline constexpr int kMover = -100;
inline constexpr int kAttackCollider = -90;
inline constexpr int kSkill = -80;
inline constexpr int kSkillUnit = -70;
inline constexpr int kEffect = -60;

}  // namespace battle::frame_order
