#pragma once
// Where the fragment shop draws its fighters. Core's data owns the interface; the game manager,
// which holds the weighted draws, implements it and registers it as an engine service.
namespace core {

class HeroDraw {
 public:
  virtual ~HeroDraw() = default;
  /// A fighter id: -1 favours low ranks, 1 high ranks, anything else draws evenly.
  virtual int RandomHero(int state) = 0;
};

}  // namespace core
