/*
 * Takes tips by whichever payment route the device has, and reports the outcome in alerts.
 * ChooseStore connects a store and the callback for its transactions, which has to happen before
 * SendTip asks that store for a purchase. Carrier payments need no such setup, as their callback
 * travels with the request. The callbacks run on the engine's scope rather than a scene's.
 */
#include "screens/credits/tips.h"

#include <fmt/core.h>

#include <string>
#include <utility>

#include "core/device_profiles.h"

namespace quillomar {
namespace {

using platform::Engine;
using platform::Transaction;

bool TargetsAmazon(const platform::DeviceInfo& device) { return device.store == "amazon"; }

// Goes by how the model name begins, so whatever follows "Nook" or "BNRV" makes no difference.
bool BillsByCarrier(const platform::DeviceInfo& device) {
  return device.model.starts_with("Nook") || device.model.starts_with("BNRV");
}

void Tell(Engine& engine, std::string title, std::string message = "") {
  engine.alerts.Show(engine.scope, {std::move(title), std::move(message)});
}

// A state not listed here still gets a text, so the player sees an alert for it too. The failed
// and restored texts draw on further fields of the transaction.
std::string Describe(const Transaction& transaction) {
  const std::string& state = transaction.state;
  if (state == "purchased") return "Transaction successful!";
  if (state == "refunded") return "A previously purchased product was refunded by the store.";
  if (state == "cancelled") return "Transaction cancelled by user.";
  if (state == "restored") {
    return fmt::format("Restoring transaction:\n   Original ID: {}\n   Original date: {}",
                       transaction.original_identifier, transaction.original_date);
  }
  if (state == "failed") {
    return fmt::format("Transaction failed, type: {} {}", transaction.error_type,
                       transaction.error_text);
  }
  return "Unknown event";
}

void PayByCarrier(Engine& engine, const TipTier& tier, const CarrierService& service) {
  const platform::CarrierPayment payment{.display_string = tier.carrier_name,
                                         .product_name = tier.carrier_name,
                                         .service_id = service.id,
                                         .in_app_secret = service.secret,
                                         .consumable = false};
  engine.store->PayByCarrier(engine.scope, payment, [&engine](const std::string& status) {
    Tell(engine, "Fortumo", "Result=" + status);
  });
}

}  // namespace

void ChooseStore(Engine& engine) {
  platform::Store& store = *engine.store;
  // Tested first, so a device set for Amazon does not reach the other stores or the alert at the
  // end.
  if (TargetsAmazon(engine.device)) {
    return store.InitAmazon(engine.scope, [&engine](const Transaction& transaction) {
      Tell(engine, "Info", transaction.state);
    });
  }
  // The first available store wins and ends the function; the alert below is reached when neither
  // is there.
  for (const char* name : {"apple", "google"}) {
    if (!store.IsAvailable(name)) continue;
    return store.Init(engine.scope, name, [&engine](const Transaction& transaction) {
      Tell(engine, "Info", Describe(transaction));
      // Done whatever the state, failed and cancelled included, because app stores deliver an
      // unfinished transaction again.
      engine.store->FinishTransaction(transaction);
    });
  }
  Tell(engine, "Store purchases are not available, please try again later");
}

// The tier indexes the dollar amounts, the tip tiers and the carrier services alike, so it must be
// within all three and their orders must agree.
void SendTip(Engine& engine, const ServiceSettings& services, size_t tier) {
  const int dollars = kTipDollars[tier];
  // The amount is part of the product's name: a 5 dollar tip ends in ".supportdeveloper5".
  const std::string product = fmt::format("{}.supportdeveloper{}", services.store_package, dollars);
  // Checked before the other two tests, so an Apple device takes the ordinary store whatever its
  // store or model fields say.
  const bool isApple = PlatformFlags(engine.device).isApple;
  if (!isApple && TargetsAmazon(engine.device)) {
    engine.store->PurchaseFromAmazon(product);
  } else if (!isApple && BillsByCarrier(engine.device)) {
    PayByCarrier(engine, kTipTiers[tier], services.carrier_services[tier]);
  } else {
    engine.store->Purchase({product});
  }
  Tell(engine, "Thank you!", fmt::format("Your ${} support is appreciated :)", dollars));
}

}  // namespace quillomar
