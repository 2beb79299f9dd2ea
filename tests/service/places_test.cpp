#include "service/places.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/loopback_addresses.h"

namespace quillomar {
namespace {

using namespace std::chrono_literals;
using Clock = Places::Clock;
using Progress = Places::Progress;
using Duration = Clock::duration;

// What a client does, from when its connection is taken in.
struct Script {
  // When its whole request has come; never, for one that sits on half of it.
  std::optional<Duration> whole_after = 2ms;
  // Whether part of it comes at once, such as a whole head that waits for 100 Continue.
  bool part_at_once = false;
  // How long it takes its answer once that is made.
  Duration taking = 20ms;
  // How long it keeps its end open once it has its answer. The server lets go of it after a
  // second, whatever the client does.
  Duration keeps_open = 1ms;
  // When it hangs up of its own accord, as a flood that keeps only its newest does.
  std::optional<Duration> hangs_up_after = std::nullopt;
  // A player, rather than a flood.
  bool honest = true;
};

// Clients, and a server that does what the rule says, on a made-up clock.
class World {
 public:
  // The server's own times, as the real one keeps them.
  static constexpr Duration kRequestTime = 10s;
  static constexpr Duration kDrainTime = 1s;
  static constexpr Duration kWatch = 500ms;

  explicit World(const Places::Limits& limits = {}) : places_(limits) {}

  void Come(Duration at, const std::string& address, const Script& script) {
    At(at, [this, address, script] {
      const Places::Id id = next_id_++;
      Client& client = clients_[id];
      client.address = address;
      client.script = script;
      client.came = now_;
      if (script.part_at_once) At(now_ + 1ms, [this, id] { Progressed(id, Progress::kPart); });
      if (script.whole_after) At(now_ + *script.whole_after, [this, id] { CameWhole(id); });
      if (script.hangs_up_after) At(now_ + *script.hangs_up_after, [this, id] { End(id); });
      Apply(places_.Arrived(id, address, now_));
    });
  }

  // Many clients of one script, `per_second` of them, from the addresses in turn.
  void Flood(Duration from, Duration until, double per_second,
             const std::vector<std::string>& addresses, const Script& script) {
    const auto gap =
        std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1 / per_second));
    size_t turn = 0;
    for (Duration at = from; at < until; at += gap) {
      Come(at, addresses[turn++ % addresses.size()], script);
    }
  }

  void RunUntil(Duration end) {
    while (!events_.empty() && events_.begin()->first.first <= Clock::time_point(end)) {
      const auto event = events_.begin();
      now_ = event->first.first;
      const auto act = std::move(event->second);
      events_.erase(event);
      act();
    }
    now_ = Clock::time_point(end);
  }

  struct Outcome {
    static constexpr size_t kShown = 5;
    int honest = 0;
    int answered = 0;
    // The first few.
    std::vector<std::string> turned_away;
    Duration longest_wait{};
  };
  // Of the honest clients that came: those answered, and those closed before they had their
  // answer.
  Outcome Honest() const {
    Outcome outcome;
    for (const auto& [id, client] : clients_) {
      if (!client.script.honest) continue;
      ++outcome.honest;
      outcome.answered += client.answered;
      if (client.turned_away && outcome.turned_away.size() < Outcome::kShown) {
        outcome.turned_away.push_back(fmt::format(
            "{} at {} ms", client.address,
            std::chrono::duration_cast<std::chrono::milliseconds>(client.came.time_since_epoch())
                .count()));
      }
      outcome.longest_wait = std::max(outcome.longest_wait, client.waited);
    }
    return outcome;
  }

  const Places& places() const { return places_; }

 private:
  struct Client {
    std::string address;
    Script script;
    Clock::time_point came;
    bool whole = false;
    bool placed = false;
    bool answered = false;
    bool gone = false;
    bool turned_away = false;
    Duration waited{};
  };

  void At(Duration at, std::function<void()> act) { At(Clock::time_point(at), std::move(act)); }
  void At(Clock::time_point at, std::function<void()> act) {
    events_.emplace(std::pair(at, sequence_++), std::move(act));
  }

  void CameWhole(Places::Id id) {
    Client& client = clients_[id];
    if (client.gone) return;
    client.whole = true;
    Progressed(id, Progress::kWhole);
    if (client.placed) Answer(id);
  }

  void Progressed(Places::Id id, Progress progress) {
    if (!clients_[id].gone) Apply(places_.Progressed(id, progress, now_));
  }

  // Its answer is made at once, and taken steadily, as the server sees at each look.
  void Answer(Places::Id id) {
    const Clock::time_point done = now_ + clients_[id].script.taking;
    for (auto look = now_; look < done; look += kWatch) {
      At(look, [this, id] { Progressed(id, Progress::kAnswering); });
    }
    At(done, [this, id] {
      Client& client = clients_[id];
      if (client.gone) return;
      client.answered = true;
      Progressed(id, Progress::kIdle);
      At(now_ + std::min(client.script.keeps_open, kDrainTime), [this, id] { End(id); });
    });
  }

  void End(Places::Id id) {
    Client& client = clients_[id];
    if (client.gone) return;
    client.gone = true;
    Apply(places_.Ended(id, now_));
  }

  void Apply(const Places::Moves& moves) {
    for (const Places::Id id : moves.closed) {
      Client& client = clients_[id];
      client.gone = true;
      client.turned_away = !client.answered;
    }
    for (const Places::Id id : moves.placed) {
      Client& client = clients_[id];
      client.placed = true;
      client.waited = now_ - client.came;
      // The server's own deadline for the whole request.
      At(now_ + kRequestTime, [this, id] {
        if (!clients_[id].whole) End(id);
      });
      if (client.whole) Answer(id);
    }
    // One look at a time, as the server's one timer, moved only ever sooner.
    if (moves.review_at && (!review_due_ || *moves.review_at < *review_due_)) {
      const Clock::time_point at = *moves.review_at;
      review_due_ = at;
      At(at, [this, at] {
        if (review_due_ != at) return;
        review_due_.reset();
        Apply(places_.Review(now_));
      });
    }
  }

  Places places_;
  std::map<Places::Id, Client> clients_;
  std::map<std::pair<Clock::time_point, uint64_t>, std::function<void()>> events_;
  uint64_t sequence_ = 0;
  Places::Id next_id_ = 1;
  std::optional<Clock::time_point> review_due_;
  Clock::time_point now_;
};

// A flood of the kind that each row names, about 240 connections a second that it keeps open
// for six seconds, and players meanwhile: at the flood's address and elsewhere, before it in
// the order of texts and after it, and a burst of more than an address's share.
TEST(PlacesTest, NoFloodShutsOutAPlayerAtItsAddressOrElsewhere) {
  const Script half_sent{.whole_after = std::nullopt, .hangs_up_after = 6s, .honest = false};
  Script waits_to_go_on = half_sent;
  waits_to_go_on.part_at_once = true;
  Script kept_open{.keeps_open = 60s, .honest = false};
  Script sends_nothing = half_sent;
  sends_nothing.hangs_up_after = 60s;
  const struct {
    const char* flood;
    std::vector<std::string> addresses;
    Script script;
  } floods[] = {
      {"half-sent from one address", {"127.0.0.1"}, half_sent},
      {"half-sent from many", LoopbackAddresses(400), half_sent},
      {"half-sent from two addresses that tie", {"127.0.0.5", "127.0.0.50"}, half_sent},
      {"heads that wait for 100 Continue", {"127.0.0.1"}, waits_to_go_on},
      {"heads that wait for 100 Continue from many", LoopbackAddresses(400), waits_to_go_on},
      {"whole requests kept open", {"127.0.0.1"}, kept_open},
      {"whole requests kept open from many", LoopbackAddresses(400), kept_open},
      {"connections that never send", {"127.0.0.1"}, sends_nothing},
  };
  for (const auto& [flood, addresses, script] : floods) {
    World world;
    world.Flood(0s, 20s, 240, addresses, script);
    for (Duration at = 3s; at < 18s; at += 250ms) {
      for (const char* player : {"127.0.0.2", "127.0.0.9", "127.250.0.1", "10.0.0.1"}) {
        world.Come(at, player, {});
      }
    }
    for (Duration at = 3s; at < 18s; at += 1500ms) world.Come(at, "127.0.0.1", {});
    // Three copies of the game behind one address, each asking for a whole pack at once.
    for (int i = 0; i < 102; ++i) world.Come(8s, "127.200.0.1", {.taking = 300ms});
    world.RunUntil(30s);

    const auto outcome = world.Honest();
    EXPECT_THAT(outcome.turned_away, testing::IsEmpty()) << flood;
    EXPECT_EQ(outcome.answered, outcome.honest) << flood;
    EXPECT_LE(outcome.longest_wait, 2s) << flood;
  }
}

// With every place held while answers are made, and every waiter's whole request come, the one
// that goes once too many wait is the latest of the address that has the most connections, and
// among addresses that tie, the latest of them, however they sort.
TEST(PlacesTest, OfWaitersWithWholeRequestsTheLatestOfTheMostCrowdedGoes) {
  const Clock::time_point now{};
  const struct {
    std::vector<std::string> waiters;
    size_t goes;
  } cases[] = {
      {{"127.0.0.2", "127.0.0.3", "127.0.0.4"}, 2}, {{"127.0.0.4", "127.0.0.3", "127.0.0.2"}, 2},
      {{"127.0.0.3", "127.0.0.2", "127.0.0.3"}, 2}, {{"127.0.0.2", "127.0.0.3", "127.0.0.2"}, 2},
      {{"127.0.0.2", "127.0.0.2", "127.0.0.3"}, 1}, {{"127.0.0.3", "127.0.0.3", "127.0.0.2"}, 1},
  };
  for (const auto& [waiters, goes] : cases) {
    Places places({.places = 1, .per_address = 1, .waiting = 3});
    places.Arrived(0, "10.0.0.1", now);
    places.Progressed(0, Progress::kWhole, now);
    for (Places::Id id = 1; id <= waiters.size(); ++id) {
      places.Arrived(id, waiters[id - 1], now);
      EXPECT_THAT(places.Progressed(id, Progress::kWhole, now).placed, testing::IsEmpty());
    }
    const auto moves = places.Arrived(9, "10.0.0.2", now);
    EXPECT_THAT(moves.closed, testing::ElementsAre(goes + 1)) << testing::PrintToString(waiters);
  }
}

// Floods of every kind, at rates and from numbers of addresses drawn at random, against players
// at addresses that do not flood, some in bursts.
TEST(PlacesTest, NoPlayerAtAnAddressThatDoesNotFloodIsEverTurnedAway) {
  constexpr int kMixes = 40;
  for (unsigned seed = 1; seed <= kMixes; ++seed) {
    std::mt19937 random(seed);
    const auto between = [&random](double low, double high) {
      return std::uniform_real_distribution<double>(low, high)(random);
    };
    const auto ms = [](double count) { return std::chrono::milliseconds(int64_t(count)); };
    World world;
    const int kinds = 1 + int(between(0, 3));
    for (int kind = 0; kind < kinds; ++kind) {
      Script script{.honest = false};
      switch (int(between(0, 4))) {
        case 0:
          script.whole_after = std::nullopt;
          break;
        case 1:
          script.whole_after = std::nullopt;
          script.part_at_once = true;
          break;
        case 2:
          script.keeps_open = 60s;
          break;
        default:
          script.whole_after = ms(between(100, 20000));
          break;
      }
      script.hangs_up_after = ms(between(500, 15000));
      std::vector<std::string> addresses = LoopbackAddresses(1 + int(between(0, 500)));
      if (between(0, 1) < 0.3) addresses = {fmt::format("127.9.0.{}", kind)};
      world.Flood(ms(between(0, 5000)), 20s, between(20, 800), addresses, script);
    }
    for (int player = 0; player < 8; ++player) {
      const std::string address = fmt::format("127.0.{}.{}", player, int(between(0, 255)));
      // Together well within the service's places, had it no flood to serve.
      const Duration every = ms(between(500, 3000));
      const int burst = 1 + int(between(0, 24));
      const Script script{.whole_after = ms(between(0, 50)), .taking = ms(between(1, 300))};
      for (Duration at = ms(between(0, 3000)); at < 20s; at += every) {
        for (int i = 0; i < burst; ++i) world.Come(at, address, script);
      }
    }
    world.RunUntil(40s);

    const auto outcome = world.Honest();
    EXPECT_THAT(outcome.turned_away, testing::IsEmpty()) << "mix " << seed;
    EXPECT_EQ(outcome.answered, outcome.honest) << "mix " << seed;
  }
}

}  // namespace
}  // namespace quillomar
