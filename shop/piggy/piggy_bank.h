#pragma once
// The piggy bank: a gem jar that campaign results fill and that can be bought ("smashed") once a
// day when full, for the jar's full amount in gems; each purchase moves the jar to the next of
// three ranks (0 → 1 → 2 → 0). The jar is core's PiggyBankData ("com.piggybank.data");
// PopupPiggybank is its dialog (DialogIndex::DialogBigBank, template "PiggyBankDialog").
//
// The three ranks are store products, registered in services::ProductRegistry: the same grant
// runs for a purchase answered while the dialog waits and for one the store hands over at a later
// start, and only after the purchase facade has verified it.
#include <array>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "shell/ui/base_dialog.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace core {
class DataManager;
}

namespace shop {

/// The store products of the three ranks, in rank order.
inline const std::array<std::string, 3> kPiggyProducts{
    "auraclash.piggybank.rank1", "auraclash.piggybank.rank2", "auraclash.piggybank.rank3"};
/// The analytics location of the jar's gems.
inline constexpr const char* kPiggyLocation = "PiggyBank";

/// The rank a product buys, or -1.
int PiggyRankOfProduct(const std::string& productId);

/// The jar's purchase: moves the jar from `rank` to the next rank's start, marks it bought today,
/// and puts the rank's full amount of gems on the owed-rewards record, whose id it answers (0
/// when the saved game is not loaded: nothing is granted). Not flushed: the purchase facade's save
/// makes it durable with its own mark of the transaction.
int SmashPiggyBank(int rank);

/// The registry's grant of a jar product: SmashPiggyBank, then the gems credited at once.
bool GrantPiggyProduct(const std::string& productId);

/// Template ("PopupPiggybank", with BaseDialog's properties): "piggySKU" (three product ids),
/// "priceDefault" (three price texts), "strTitles" (three title keys), "txtTitle", "txtProcess",
/// "btnBuy", "txtBuy", "sliderPiggybank", "txtLable", "objNoteBuy", "txtCurrenScore",
/// "txtMaxScore", "sprRankBg" (three jar sprites), "imgPiggybank", and the hint keys
/// "txtWarning", "txtLableBuyOn", "txtLebleBuyDone", "txtComplete", "txtBoughtTitle".
class PopupPiggybank : public shell::BaseDialog {
 public:
  static constexpr double kBarSeconds = 2;
  static constexpr double kCounterSeconds = 1;
  /// What the debug K key adds to the jar.
  static constexpr int kDebugFill = 1000;

  std::vector<std::string> piggySKU{kPiggyProducts.begin(), kPiggyProducts.end()};
  std::vector<std::string> priceDefault;
  std::vector<std::string> strTitles;
  engine::Text* txtTitle = nullptr;
  engine::Text* txtProcess = nullptr;
  engine::Button* btnBuy = nullptr;
  engine::Text* txtBuy = nullptr;
  engine::Slider* sliderPiggybank = nullptr;
  engine::Text* txtLable = nullptr;
  engine::SceneObject* objNoteBuy = nullptr;
  engine::Text* txtCurrenScore = nullptr;
  engine::Text* txtMaxScore = nullptr;
  std::vector<std::string> sprRankBg;
  engine::Image* imgPiggybank = nullptr;
  /// Localization keys of the hints and labels.
  std::string txtWarning = "Piggy.NotFull";
  std::string txtLableBuyOn = "Piggy.Full";
  std::string txtLebleBuyDone = "Piggy.KeepFighting";
  std::string txtComplete = "Piggy.Complete";
  std::string txtBoughtTitle = "Piggy.Title";

  void WalkIn() override;
  void WalkOut() override;
  void StartFilling();
  void CheckFull();
  /// The buy button.
  void OnBuyPiggy();
  /// The purchase facade's answer.
  void OnBuyComplete(bool success);
  /// The close button.
  void OnBack();
  void onUpdate() override;
  void onDestroyed() override;

 private:
  std::string Text(const std::string& key);
  void Unsubscribe();
  engine::ListenerId itemListener_ = 0;
  engine::Handle<core::DataManager> itemSource_;
  /// The rank whose product is with the store.
  int buyingRank_ = -1;
};

/// Registers the dialog and the jar's products.
void registerPiggyBank(engine::Engine& engine);

}  // namespace shop
