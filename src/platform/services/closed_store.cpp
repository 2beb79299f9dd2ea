/*
 * Takes purchase requests and answers them 300 ms later with a failure, as long as a listener is
 * set. Init and InitAmazon keep a listener each, and both purchase paths end in Decline. A carrier
 * payment keeps nothing: its answer is timed on the caller's scope.
 */
#include "platform/services/closed_store.h"

#include <utility>

namespace platform {
namespace {

constexpr double kAnswerMs = 300;
constexpr char kReason[] = "This version cannot take payments. Nothing was charged.";

}  // namespace

bool ClosedStore::IsAvailable(std::string_view name) const {
  return name == name_ && (name == "apple" || name == "google");
}

void ClosedStore::Init(Scope& scope, std::string_view name, Listener listener) {
  // A name that is not available leaves listener_ as it was. While that is empty, Purchase gives
  // no answer.
  if (IsAvailable(name)) listener_ = scope.Guard(std::move(listener));
}

void ClosedStore::Purchase(const std::vector<std::string>& products) {
  for (const std::string& product : products) Decline(listener_, product);
}

void ClosedStore::InitAmazon(Scope& scope, Listener listener) {
  amazon_listener_ = scope.Guard(std::move(listener));
}

void ClosedStore::PurchaseFromAmazon(const std::string& product) {
  Decline(amazon_listener_, product);
}

void ClosedStore::PayByCarrier(Scope& scope, const CarrierPayment&, BillingListener listener) {
  scope.After(kAnswerMs,
              [listener = std::move(listener)] { listener(std::string("failed. ") + kReason); });
}

void ClosedStore::Decline(const Listener& listener, const std::string& product) {
  if (!listener) return;
  // The lambda copies both, as the references may be gone when the timer fires. Three products
  // give three timers and three answers.
  scope_.After(kAnswerMs, [listener, product] {
    listener({.state = "failed",
              .product = product,
              .error_type = "unavailable",
              .error_text = kReason});
  });
}

}  // namespace platform
