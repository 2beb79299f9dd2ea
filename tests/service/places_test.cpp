#include "service/places.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "service/http_server.h"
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
  // When its head has come, before the rest: a head that waits for 100 Continue, or a request
  // sent in pieces.
  std::optional<Duration> head_after = std::nullopt;
  // How long it takes its answer once that is made.
  Duration taking = 20ms;
  // Whether it reads its answer at all; one that does not is seen to take nothing after the first.
  bool reads = true;
  // How long it keeps its end open once it has its answer. The server lets go of it after a
  // second, whatever the client does.
  Duration keeps_open = 1ms;
  // When it hangs up of its own accord, as a flood that keeps only its newest does.
  std::optional<Duration> hangs_up_after = std::nullopt;
  // A player, rather than a flood.
  bool honest = true;
};

// The service's rules for places in a room of the size that the server takes from `descriptors`.
Places::Limits RulesFor(size_t descriptors) {
  const HttpServer::Rooms rooms = HttpServer::RoomsFor(descriptors);
  return {.places = rooms.places,
          .per_address = rooms.per_address,
          .waiting = rooms.waiting,
          .arrival = HttpServer::kArrivalTime,
          .answer = 2 * HttpServer::kArrivalTime};
}

// The smallest rooms that the server takes, those of a host that gives a process its common
// 1,024 descriptors, those here, and the largest.
const size_t kDescriptors[] = {0, 1024, 20000, HttpServer::kMostDescriptors};

// Clients, and a server that does what the rule says, on a made-up clock.
class World {
 public:
  // The server's own times, as the real one keeps them.
  static constexpr Duration kRequestTime = 10s;
  static constexpr Duration kDrainTime = 1s;
  static constexpr Duration kWatch = 500ms;

  explicit World(const Places::Limits& limits = {}) : places_(limits) {}

  static Script SentInPieces() { return {.whole_after = 600ms, .head_after = 300ms}; }

  void Come(Duration at, const std::string& address, const Script& script) {
    At(at, [this, address, script] {
      const Places::Id id = next_id_++;
      Client& client = clients_[id];
      client.address = address;
      client.script = script;
      client.came = now_;
      if (script.head_after) {
        At(now_ + *script.head_after, [this, id] { Progressed(id, Progress::kPart); });
      }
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
    // The most places that one address has held at once.
    size_t most_of_one_address = 0;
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
    outcome.most_of_one_address = most_of_one_address_;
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

  // Its answer is made at once, and taken steadily, as the server sees at each look; or, by one
  // that does not read, never taken beyond what the kernel takes in at first.
  void Answer(Places::Id id) {
    if (!clients_[id].script.reads) return Progressed(id, Progress::kAnswering);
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
    if (client.placed) --placed_at_[client.address];
    Apply(places_.Ended(id, now_));
  }

  void Apply(const Places::Moves& moves) {
    for (const Places::Id id : moves.closed) {
      Client& client = clients_[id];
      if (client.placed) --placed_at_[client.address];
      client.gone = true;
      client.turned_away = !client.answered;
    }
    for (const Places::Id id : moves.placed) {
      Client& client = clients_[id];
      client.placed = true;
      most_of_one_address_ = std::max(most_of_one_address_, ++placed_at_[client.address]);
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
  std::map<std::string, size_t> placed_at_;
  size_t most_of_one_address_ = 0;
};

// No player closed before its answer, each answered and placed within `longest_wait`, and no
// address given more than its share.
void ExpectEachPlayerServed(const World& world, Duration longest_wait, const std::string& where) {
  const auto outcome = world.Honest();
  EXPECT_THAT(outcome.turned_away, testing::IsEmpty()) << where;
  EXPECT_EQ(outcome.answered, outcome.honest) << where;
  EXPECT_LE(outcome.longest_wait, longest_wait) << where;
  EXPECT_LE(outcome.most_of_one_address, world.places().limits().per_address) << where;
}

// Floods of the kinds that the rows name, about 240 connections a second kept for six seconds
// unless a row says otherwise, and players meanwhile: at the flood's address and elsewhere, before
// it in the order of texts and after it, on slow links, and a burst of more than an address's
// share. In rooms of each size that the server takes where the flood stays within them.
TEST(PlacesTest, NoFloodShutsOutAPlayerAtItsAddressOrElsewhere) {
  const Script half_sent{.whole_after = std::nullopt, .hangs_up_after = 6s, .honest = false};
  Script waits_to_go_on = half_sent;
  waits_to_go_on.head_after = 1ms;
  const Script kept_open{.keeps_open = 60s, .honest = false};
  Script sends_nothing = half_sent;
  sends_nothing.hangs_up_after = 60s;
  const Script never_reads{.reads = false, .hangs_up_after = 4s, .honest = false};
  const Script reads_slowly{.taking = 40s, .honest = false};
  const std::vector<std::string> four = {"127.4.0.1", "127.4.0.2", "127.4.0.3", "127.4.0.4"};
  const struct {
    const char* flood;
    std::vector<std::string> addresses;
    Script script;
    double per_second = 240;
    Duration until = 20s;
  } floods[] = {
      {"half-sent from one address", {"127.0.0.1"}, half_sent},
      {"half-sent from many", LoopbackAddresses(400), half_sent},
      {"half-sent from two addresses that tie", {"127.0.0.5", "127.0.0.50"}, half_sent},
      {"heads that wait for 100 Continue", {"127.0.0.1"}, waits_to_go_on},
      {"heads that wait for 100 Continue from many", LoopbackAddresses(400), waits_to_go_on},
      {"whole requests kept open", {"127.0.0.1"}, kept_open},
      {"whole requests kept open from many", LoopbackAddresses(400), kept_open},
      {"connections that never send", {"127.0.0.1"}, sends_nothing},
      {"whole requests never read, from four addresses", four, never_reads, 600},
      {"slow readers from four addresses, a share each", four, reads_slowly, 240, 1070ms},
  };
  for (const size_t descriptors : {size_t{1024}, size_t{20000}, HttpServer::kMostDescriptors}) {
    for (const auto& [flood, addresses, script, per_second, until] : floods) {
      const Places::Limits limits = RulesFor(descriptors);
      World world(limits);
      world.Flood(0s, until, per_second, addresses, script);
      for (Duration at = 3s; at < 18s; at += 250ms) {
        for (const char* player : {"127.0.0.2", "127.0.0.9", "127.250.0.1", "10.0.0.1"}) {
          world.Come(at, player, {});
        }
        world.Come(at, "127.0.0.3", World::SentInPieces());
      }
      for (Duration at = 3s; at < 18s; at += 1500ms) world.Come(at, "127.0.0.1", {});
      // Three copies of the game behind one address, each asking for a whole pack at once.
      for (int i = 0; i < 102; ++i) world.Come(8s, "127.200.0.1", {.taking = 300ms});
      world.RunUntil(30s);

      ExpectEachPlayerServed(world, 2s, fmt::format("{} in rooms of {}", flood, limits.places));
    }
  }
}

// With every place held while answers are made, and every waiter's whole request come and had
// its time, the one that goes once too many wait is the latest of the address that has the most
// connections, and among addresses that tie, the latest of them, however they sort. Had they had
// no time, the newcomer would count among them, and go where its address ties.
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
  for (const Duration later : {Duration(2s), Duration(10ms)}) {
    for (const auto& [waiters, goes] : cases) {
      Places places({.places = 1, .per_address = 1, .waiting = 3, .arrival = 1s});
      places.Arrived(0, "10.0.0.1", now);
      places.Progressed(0, Progress::kWhole, now);
      for (Places::Id id = 1; id <= waiters.size(); ++id) {
        places.Arrived(id, waiters[id - 1], now);
        EXPECT_THAT(places.Progressed(id, Progress::kWhole, now).placed, testing::IsEmpty());
      }
      const auto moves = places.Arrived(9, "10.0.0.2", now + later);
      const bool all_tie = std::set(waiters.begin(), waiters.end()).size() == waiters.size();
      EXPECT_THAT(moves.closed, testing::ElementsAre(later < 1s && all_tie ? 9 : goes + 1))
          << testing::PrintToString(waiters);
    }
  }
}

// Each of a placed connection's holds lasts its time, and no longer: a whole request waiting for
// the only place takes it when the hold lapses, at the look that the rule asks for, or at once
// where it has lapsed already; of one address, no more than its share.
TEST(PlacesTest, EachHoldLastsItsTimeAndTheRuleLooksAgainWhenItLapses) {
  using Steps = std::vector<std::pair<Duration, Progress>>;
  const struct {
    const char* hold;
    // Of the connection that has the place, from 0.
    Steps steps;
    // When another's whole request comes, and when it should be placed: never, if no hold lapses.
    Duration waiter_comes;
    std::optional<Duration> placed_at;
  } cases[] = {
      {"half a request, from its place", {}, 500ms, 1s},
      {"half a request, from its head", {{900ms, Progress::kPart}}, 1500ms, 1900ms},
      {"a whole request, while its answer is made", {{0ms, Progress::kWhole}}, 5s, std::nullopt},
      {"an answer being taken, from each take",
       {{0ms, Progress::kWhole}, {500ms, Progress::kAnswering}, {1500ms, Progress::kAnswering}},
       2s,
       3500ms},
      {"an answer taken whole", {{0ms, Progress::kWhole}, {500ms, Progress::kIdle}}, 1s, 1s},
  };
  const Clock::time_point start{};
  for (const auto& [hold, steps, waiter_comes, placed_at] : cases) {
    Places places({.places = 1, .per_address = 1, .waiting = 4, .arrival = 1s, .answer = 2s});
    places.Arrived(1, "127.0.0.1", start);
    for (const auto& [at, progress] : steps) places.Progressed(1, progress, start + at);
    places.Arrived(2, "127.0.0.2", start + waiter_comes);
    auto moves = places.Progressed(2, Progress::kWhole, start + waiter_comes);
    std::optional<Duration> placed;
    if (!moves.placed.empty()) placed = waiter_comes;
    // As the server's timer would, with nothing else happening meanwhile.
    while (!placed && moves.review_at) {
      const Clock::time_point look = *moves.review_at;
      moves = places.Review(look);
      if (!moves.placed.empty()) placed = look - start;
    }
    EXPECT_EQ(placed, placed_at) << hold;
    if (placed) {
      EXPECT_THAT(moves.closed, testing::ElementsAre(1)) << hold;
    }
  }
  Places shared({.places = 4, .per_address = 2, .waiting = 4});
  for (Places::Id id = 1; id <= 3; ++id) {
    const size_t placed = shared.Arrived(id, "127.0.0.1", start).placed.size() +
                          shared.Progressed(id, Progress::kWhole, start).placed.size();
    EXPECT_EQ(placed, id <= 2 ? 1u : 0u);
  }
}

// Floods of every kind, at rates and from numbers of addresses drawn at random, in rooms of every
// size that the server takes, against players at addresses that do not flood, some in bursts and
// some on slow links. Each flood stays within what its rooms hold: the waiting room turns over no
// faster than a request has to arrive in, and those that rightly keep places, slow readers, leave
// half of them to others.
TEST(PlacesTest, NoPlayerAtAnAddressThatDoesNotFloodIsEverTurnedAway) {
  constexpr int kMixes = 48;
  constexpr Duration kFloodEnds = 12s;
  for (unsigned seed = 1; seed <= kMixes; ++seed) {
    std::mt19937 random(seed);
    const auto between = [&random](double low, double high) {
      return std::uniform_real_distribution<double>(low, high)(random);
    };
    const auto ms = [](double count) { return std::chrono::milliseconds(int64_t(count)); };
    const Places::Limits limits = RulesFor(kDescriptors[seed % std::size(kDescriptors)]);
    const double turnover = 1.5 * std::chrono::duration<double>(limits.arrival).count();
    World world(limits);
    // Of the waiting room, a quarter for the players' bursts.
    double room_left = 0.75 * double(limits.waiting);
    size_t slow_places_left = limits.places / 2;
    const int kinds = 1 + int(between(0, 3));
    for (int kind = 0; kind < kinds; ++kind) {
      Script script{.hangs_up_after = ms(between(500, 15000)), .honest = false};
      int addresses = 1 + int(between(0, 500));
      switch (int(between(0, 7))) {
        case 0:  // Half-sent.
          script.whole_after = std::nullopt;
          break;
        case 1:  // A head, or part of a body, and then nothing.
          script.whole_after = std::nullopt;
          script.head_after = ms(between(1, 500));
          break;
        case 2:  // Whole, and never reads its answer.
          script.reads = false;
          break;
        case 3: {  // Whole, and reads slowly: its place is its by right, while it fits.
          script.taking = ms(between(2000, 20000));
          addresses = std::min<int>(addresses, int(slow_places_left / limits.per_address));
          if (addresses == 0) script = {.whole_after = std::nullopt, .honest = false};
          addresses = std::max(addresses, 1);
          slow_places_left -= std::min(slow_places_left, addresses * limits.per_address);
          break;
        }
        case 4:  // Sends nothing.
          script.whole_after = std::nullopt;
          script.hangs_up_after = ms(between(500, 60000));
          break;
        case 5:  // Whole and kept open once answered.
          script.keeps_open = 60s;
          break;
        default:  // Whole at odd moments, or gone before then.
          script.whole_after = ms(between(100, 20000));
          break;
      }
      std::vector<std::string> from = LoopbackAddresses(addresses);
      if (between(0, 1) < 0.3) from = {fmt::format("127.9.0.{}", kind)};
      const double per_second = std::min(between(20, 3000), room_left / turnover);
      if (per_second < 1) continue;
      room_left -= per_second * turnover;
      world.Flood(ms(between(0, 4000)), kFloodEnds, per_second, from, script);
    }
    const int most_burst = int(std::min<size_t>(24, limits.waiting / 32));
    for (int player = 0; player < 8; ++player) {
      const std::string address = fmt::format("127.0.{}.{}", player, int(between(0, 255)));
      const Duration every = ms(between(500, 3000));
      const int burst = 1 + int(between(0, most_burst));
      Script script{.whole_after = ms(between(0, 50)), .taking = ms(between(1, 300))};
      if (between(0, 1) < 0.3) {
        script = World::SentInPieces();
        script.taking = ms(between(1, 300));
      }
      for (Duration at = ms(between(0, 3000)); at < kFloodEnds; at += every) {
        for (int i = 0; i < burst; ++i) world.Come(at, address, script);
      }
    }
    world.RunUntil(kFloodEnds + 25s);

    ExpectEachPlayerServed(world, 3s, fmt::format("mix {} in rooms of {}", seed, limits.places));
  }
}

}  // namespace
}  // namespace quillomar
