#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/loop/scope.h"

namespace platform {

struct Transaction {
  // "purchased", "restored", "refunded", "cancelled", "failed", or a word of the store's own.
  std::string state;
  std::string product;
  // Of a failure.
  std::string error_type;
  std::string error_text;
  // Of the first transaction of a restored purchase.
  std::string original_identifier;
  std::string original_date;
};

struct CarrierPayment {
  std::string display_string;
  std::string product_name;
  std::string service_id;
  std::string in_app_secret;
  bool consumable = false;
};

// The three ways to pay: the device's in-app store, the Amazon purchase service and carrier
// billing. Listeners are always called later, never from within the request.
class Store {
 public:
  using Listener = std::function<void(const Transaction&)>;
  using BillingListener = std::function<void(const std::string& status)>;

  virtual ~Store() = default;

  // A store's name is "apple" or "google". Setting up again replaces the listener, and a store
  // that is not set up ignores purchases.
  virtual bool IsAvailable(std::string_view name) const = 0;
  virtual void Init(Scope& scope, std::string_view name, Listener listener) = 0;
  virtual void Purchase(const std::vector<std::string>& products) = 0;
  virtual void FinishTransaction(const Transaction& transaction) = 0;

  virtual void InitAmazon(Scope& scope, Listener listener) = 0;
  virtual void PurchaseFromAmazon(const std::string& product) = 0;

  virtual void PayByCarrier(Scope& scope, const CarrierPayment& payment,
                            BillingListener listener) = 0;
};

}  // namespace platform
