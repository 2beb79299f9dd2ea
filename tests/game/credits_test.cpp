/*
 * Drives the credits screen through a launched game and checks tipping, transaction messages and
 * the scrolling text. OpenWithScriptedStore swaps a recording store into the engine before the
 * screen opens, so set-up calls are caught as well as purchases. A test then taps a tip or calls
 * the kept listener itself, and compares the recorded calls and the alerts shown. The reference to
 * the store holds until the next launch, because the engine owns the store.
 */
#include <fmt/format.h>

#include "game/game_test.h"

namespace quillomar {
namespace {

using platform::Transaction;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// A store that writes down what is asked of it, and answers as the test says.
class ScriptedStore : public platform::Store {
 public:
  explicit ScriptedStore(std::string name) : name_(std::move(name)) {}

  bool IsAvailable(std::string_view name) const override { return name == name_; }
  void Init(Scope& scope, std::string_view name, Listener given) override {
    calls.emplace_back(name);
    // Kept as wrapped by the caller's scope, so a test calling it goes through the same guard as a
    // real answer would.
    listener = scope.Guard(given);
  }
  void Purchase(const std::vector<std::string>& products) override {
    calls.push_back(fmt::format("buy [{}]", fmt::join(products, ",")));
  }
  void FinishTransaction(const Transaction& ended) override {
    calls.push_back("finish " + ended.state);
  }
  void InitAmazon(Scope& scope, Listener given) override { Init(scope, "amazon", given); }
  void PurchaseFromAmazon(const std::string& product) override {
    calls.push_back("buy " + product);
  }
  // The billing listener is dropped, so a carrier payment made through this store never gets an
  // answer.
  void PayByCarrier(Scope&, const platform::CarrierPayment& payment, BillingListener) override {
    calls.push_back(fmt::format("bill {}|{}|{}|{}|{}", payment.display_string, payment.product_name,
                                payment.service_id, payment.in_app_secret, payment.consumable));
  }

  std::vector<std::string> calls;
  Listener listener;

 private:
  std::string name_;
};

class CreditsTest : public GameTest {
 protected:
  ScriptedStore& OpenWithScriptedStore(const std::string& device) {
    Launch({"--device", device, "--store-package", "p", "--carrier-service-id-5", "id",
            "--carrier-secret-5", "secret"});
    // The store takes the name the launched device expects, so IsAvailable says yes to that name
    // and no to others.
    auto store = std::make_unique<ScriptedStore>(game().engine().device.store);
    ScriptedStore& scripted = *store;
    game().engine().store = std::move(store);
    game().GoTo("credit");
    return scripted;
  }

  // Closes them all, and returns them oldest first.
  std::vector<std::string> TakeAlerts() {
    std::vector<std::string> texts;
    for (const auto& alert : Look().alerts) texts.push_back(alert.title + "/" + alert.message);
    while (!Look().alerts.empty()) game().Answer("OK");
    return texts;
  }

  // The credits text is recognised by the '|' in it. The result is a copy from one moment, so
  // following the scroll means calling this again.
  ShownObject Thanks() {
    for (const ShownObject& object : Look().objects) {
      if (object.text && object.text->find('|') != std::string::npos) return object;
    }
    throw std::runtime_error("no thank-you text");
  }
};

TEST_F(CreditsTest, EachDeviceAsksForTheTipInItsOwnWay) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"ipad", {"apple", "buy [p.supportdeveloper5]"}},
      {"android", {"google", "buy [p.supportdeveloper5]"}},
      {"kindle-fire", {"amazon", "buy p.supportdeveloper5"}},
      {"nook", {"bill Tip - Support Developer |Tip - Support Developer |id|secret|false"}},
      {"desktop", {"buy [p.supportdeveloper5]"}},
  };
  for (const auto& [device, calls] : cases) {
    SCOPED_TRACE(device);
    const ScriptedStore& store = OpenWithScriptedStore(device);
    // Devices whose store is set up on opening have a recorded call by now and show no alert. Nook
    // and desktop have none, and show one alert instead.
    EXPECT_EQ(TakeAlerts().size(), store.calls.empty() ? 1U : 0U);
    game().Tap("btnSmallTip3.png");
    EXPECT_THAT(store.calls, ElementsAreArray(calls));
    // The thanks appear on the tap itself: the scripted store has not answered the purchase at
    // this point.
    EXPECT_THAT(TakeAlerts(), ElementsAre("Thank you!/Your $5 support is appreciated :)"));
  }
}

TEST_F(CreditsTest, ReportsAndFinishesEveryTransactionEvenAfterTheScreenIsLeft) {
  const std::pair<Transaction, std::string> cases[] = {
      {{"purchased"}, "Transaction successful!"},
      {{.state = "restored", .original_identifier = "17", .original_date = "May"},
       "Restoring transaction:\n   Original ID: 17\n   Original date: May"},
      {{"refunded"}, "A previously purchased product was refunded by the store."},
      {{"cancelled"}, "Transaction cancelled by user."},
      {{.state = "failed", .error_type = "a", .error_text = "b"}, "Transaction failed, type: a b"},
      {{"deferred"}, "Unknown event"},
  };
  const ScriptedStore& store = OpenWithScriptedStore("iphone");
  // Leaving first proves that the listener outlives the credits screen; the answers below all
  // arrive on the main menu.
  game().Key("back");
  WaitForScene("mainmenu");
  for (const auto& [transaction, message] : cases) {
    store.listener(transaction);
    EXPECT_THAT(TakeAlerts(), ElementsAre("Info/" + message));
    EXPECT_EQ(store.calls.back(), "finish " + transaction.state);
  }

  // This launch replaces the engine, so the earlier store reference must not be used from here on.
  // Amazon answers are shown as the bare state, and no finish call follows them.
  const ScriptedStore& amazon = OpenWithScriptedStore("kindle-fire");
  amazon.listener({"purchased"});
  EXPECT_THAT(TakeAlerts(), ElementsAre("Info/purchased"));
  EXPECT_THAT(amazon.calls, ElementsAre("amazon"));
}

TEST_F(CreditsTest, CarrierBillingSaysWhyItFailedAndTipsCanBeSwitchedOff) {
  Launch({"--device", "nook"});
  game().GoTo("credit");
  // The whole sentence is the alert's title and its message is empty, hence the slash at the end.
  EXPECT_THAT(TakeAlerts(),
              ElementsAre("Store purchases are not available, please try again later/"));
  game().Tap("btnSmallTip8.png");
  game().Wait(1000);
  // Order matters here: the thanks come at the tap, and the failed billing result is reported
  // after them.
  EXPECT_THAT(TakeAlerts(), ElementsAre("Thank you!/Your $200 support is appreciated :)",
                                        testing::StartsWith("Fortumo/Result=failed. ")));

  Launch({"--device", "iphone", "--show-in-app-purchase=false"});
  game().GoTo("credit");
  EXPECT_FALSE(Shows("btnSmallTip.png"));
  // With tips switched off, a tap near the corner must do nothing, and opening the screen must not
  // raise the unavailable-store alert either.
  game().Tap(Vec2{40, 40});
  EXPECT_THAT(TakeAlerts(), IsEmpty());
}

TEST_F(CreditsTest, TheWholeTextRollsPastTheTipButtonsAndComesRoundAgain) {
  for (const char* held : {"--landscape=false", "--landscape"}) {
    Launch({"--device", "iphone", held});
    game().GoTo("credit");
    game().Wait(1500);
    EXPECT_GE(Thanks().bounds().left, 80);
    Rect highest = Thanks().bounds();
    // The text climbs, so its top shrinks from frame to frame until it starts again lower down.
    // The loop stops at that jump, leaving in highest the last position before it; the cap of 2000
    // keeps a text that never restarts from hanging the test.
    for (int frame = 0; frame < 2000 && Thanks().bounds().top <= highest.top; ++frame) {
      highest = Thanks().bounds();
      game().Wait(1);
    }
    const double height = Look().size.y;
    EXPECT_LT(highest.bottom(), height - 64);
    // The restart point depends on orientation: on a screen 480 high it would be 480 - 128 = 352
    // in portrait and 480 - 64 = 416 in landscape.
    EXPECT_NEAR(Thanks().bounds().top, height - (shared().screen.portrait() ? 128 : 64), 0.01);
  }
}

}  // namespace
}  // namespace quillomar
