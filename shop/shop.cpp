#include "shop/shop.h"

#include "shop/item_received/buy_zeni_dialog.h"
#include "shop/piggy/piggy_bank.h"

namespace shop {

void installShop(engine::Engine& engine) {
  registerItemReceived(engine);
  registerPiggyBank(engine);
}

}  // namespace shop
