#pragma once
// The spin-ticket offer (DialogIndex::PopupTicketSpin, template "PopupTicketSpin"): one store
// product worth 5 casino spin tickets, opened from the spin-ticket counter of the currency bar.
//
// The tickets are granted only through the purchase facade's verified answer: a buyer who waits
// gets them through the item-received dialog (the offer closes first), and a purchase the game
// stopped before granting is granted at the next start by the product registry, once.
//
// Template ("PopupTicketSpin", with BaseDialog's properties): "btnBuy", "txtCost", "sku", "Usd".
#include <memory>
#include <string>

#include "engine/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/ui/base_dialog.h"

namespace heroes {

class PopupTicketSpin : public shell::BaseDialog {
 public:
  static constexpr const char* kProduct = "auraclash.spintickets.pack5";
  static constexpr int kTickets = 5;
  static constexpr const char* kLocation = "PopupTicketSpin";

  engine::Handle<engine::Button> btnBuy;
  engine::Handle<engine::Text> txtCost;
  std::string sku = kProduct;
  std::string Usd = "$0.99";

  void WalkIn() override;
  void OnBuy();
  void OnBack();
  /// The facade's answer to this dialog's purchase.
  void OnPurchaseAnswer(bool success);

  /// The registry's grant of the product (a purchase no buyer waited for): the tickets at once.
  static bool GrantProduct(const std::string& productId);
};

void registerTicketSpin();

}  // namespace heroes
