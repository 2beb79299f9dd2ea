#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/device.h"
#include "platform/services/store.h"

namespace platform {

// Stands in for the stores where no payment can be taken. It has the store that the device has,
// and every purchase ends as failed, with a text that says why.
class ClosedStore : public Store {
 public:
  ClosedStore(Loop& loop, const DeviceInfo& device) : name_(device.store), scope_(loop) {}

  bool IsAvailable(std::string_view name) const override;
  void Init(Scope& scope, std::string_view name, Listener listener) override;
  void Purchase(const std::vector<std::string>& products) override;
  void FinishTransaction(const Transaction&) override {}

  void InitAmazon(Scope& scope, Listener listener) override;
  void PurchaseFromAmazon(const std::string& product) override;

  void PayByCarrier(Scope& scope, const CarrierPayment& payment, BillingListener listener) override;

 private:
  void Decline(const Listener& listener, const std::string& product);

  std::string name_;
  Listener listener_;
  Listener amazon_listener_;
  Scope scope_;
};

}  // namespace platform
