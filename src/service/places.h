#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace quillomar {

// Who of the service's connections has a place, who waits for one, and who is closed to make
// room. It holds no sockets and keeps no time of its own: the server tells it of each connection's
// arrival, progress and end, with the time, and does what it answers. So every shape of flood can
// be tried on a made-up clock.
//
// - At most `places` connections have a place, `per_address` of them of one address. A newcomer
//   beyond these waits, and its request is read meanwhile. Waiters whose whole request has come
//   take places first, each in the order in which they came.
// - A connection keeps its place while its request arrives in good time (the arrival time from
//   its place, or from the last part of its request), while its answer is made, and while its
//   client takes the answer. Any other, idle or slow, gives way to a waiter whose whole request has
//   come: of the waiter's own address when that has its share, or else of any; of those, the one
//   whose hold lapsed first.
// - Once more than `waiting` wait, one connection is closed. A connection that came less than the
//   arrival time ago goes only when no other can. First go those that have sat on half a request
//   for longer, waiting or past their hold, the one that came first first; then, of the waiters
//   whose whole request has come and that came longer ago, the latest of the address that has the
//   most connections; only then, of those that have had no time, the latest of the most crowded
//   address. A flood, from one address or many, thus closes its own connections, and a player
//   whose request is on its way, or has just come, is never the one.
// Nothing depends on how an address sorts, only on when each connection came. Each step costs a
// few look-ups in ordered sets, beside one for each address that has its share and a waiter, so
// that rooms of many thousands cost little more than small ones.
class Places {
 public:
  using Clock = std::chrono::steady_clock;
  // Given by the server, in the order in which the connections come.
  using Id = uint64_t;

  struct Limits {
    size_t places = 256;
    size_t per_address = 64;
    size_t waiting = 256;
    // How long a request has to come whole once its connection has a place, and again from each
    // part of it that comes. A newcomer has as long before it can be closed to make room.
    Clock::duration arrival = std::chrono::seconds(1);
    // How long a client that is taking its answer keeps its place from each time it has taken
    // some: longer than the server takes between two looks.
    Clock::duration answer = std::chrono::seconds(2);
  };

  // How far a connection has come since it arrived with nothing.
  enum class Progress {
    // Part of its request has come.
    kPart,
    // Its whole request has come, body and all, or what to answer it is known already. Once it
    // has a place, it keeps it while its answer is made.
    kWhole,
    // Its client has taken some of its answer.
    kAnswering,
    // Its client has taken its whole answer, and the connection has nothing more to do.
    kIdle,
  };

  // What the server is to do. A connection that is closed is forgotten at once.
  struct Moves {
    std::vector<Id> placed;
    std::vector<Id> closed;
    // When to Review again, while some whose whole request has come wait for holds to lapse.
    std::optional<Clock::time_point> review_at;
  };

  explicit Places(const Limits& limits);
  Places(const Places&) = delete;
  Places& operator=(const Places&) = delete;

  Moves Arrived(Id id, const std::string& address, Clock::time_point now);
  Moves Progressed(Id id, Progress progress, Clock::time_point now);
  // Of its own accord: its client has gone, or it has cut itself. Of a connection that is no
  // longer known, such as one that was closed, nothing.
  Moves Ended(Id id, Clock::time_point now);
  Moves Review(Clock::time_point now);

  const Limits& limits() const { return limits_; }

 private:
  struct Address;
  // An address's entries in the indexes below, as they were made, so that they can be taken out
  // again once what they were made of has changed.
  struct Filed {
    std::optional<std::pair<Id, Address*>> open_whole;
    std::optional<std::pair<Id, Address*>> open_part;
    std::optional<std::pair<Id, Address*>> shared_whole;
    std::optional<std::tuple<size_t, Id, Address*>> crowded_aged;
    std::optional<std::tuple<size_t, Id, Address*>> crowded_waiting;
  };
  struct Address {
    size_t placed = 0;
    size_t all = 0;
    // Its waiters, in the order in which they came, and of those whose whole request has come, the
    // ones that came longer than the arrival time ago.
    std::set<Id> whole;
    std::set<Id> part;
    std::set<Id> aged_whole;
    // Its connections that have places, by when their holds lapse.
    std::set<std::pair<Clock::time_point, Id>> holds;
    Filed filed;
  };
  using Addresses = std::map<std::string, Address>;
  struct Connection {
    // Its entry, which lasts as long as any connection of it.
    Addresses::iterator address;
    Clock::time_point came;
    bool whole = false;
    bool placed = false;
    // Until when it may not give way, once it has a place.
    Clock::time_point held_until;
  };
  using Known = std::map<Id, Connection>;

  void Place(Known::iterator connection, Clock::time_point now, Moves& moves);
  void HoldUntil(Known::iterator connection, Clock::time_point until);
  void Unhold(Known::iterator connection);
  void Close(Known::iterator connection, Moves& moves);
  // Gives what places it can to those who wait.
  void Fill(Clock::time_point now, Moves& moves);
  // Of those with places that may give way, the one whose hold lapsed first, of `address` alone
  // if given; or none.
  std::optional<Id> GivesWay(const Address* address, Clock::time_point now) const;
  // Of those that wait, or give way, the one to close once too many wait.
  Id TurnedAway(Clock::time_point now);
  bool HasShare(const Address& address) const { return address.placed >= limits_.per_address; }
  // Brings the address's entries in the indexes up to date with what it holds.
  void Refile(Address& address);
  // Moves the holds of half-sent requests that have lapsed by `now`, and the waiters with whole
  // requests that have had their time by then, among those that may go.
  void Lapse(Clock::time_point now);
  // Forgets the waiter's part in what has had its time.
  void Unage(Known::iterator connection);

  const Limits limits_;
  Known known_;
  Addresses addresses_;
  size_t placed_ = 0;
  size_t waiting_ = 0;
  // Every connection that has a place, by when its hold lapses.
  std::set<std::pair<Clock::time_point, Id>> holds_;
  // Those that wait on part of a request, or none, in the order in which they came.
  std::set<Id> waiting_part_;
  // Of those with places whose requests have not come whole: those whose holds have not lapsed,
  // by when they lapse, and those whose holds have, in the order in which they came.
  std::set<std::pair<Clock::time_point, Id>> half_held_;
  std::set<Id> half_lapsed_;
  // Addresses below their share, by their first waiter whose whole request has come, and by
  // their first whose request has not.
  std::set<std::pair<Id, Address*>> open_whole_;
  std::set<std::pair<Id, Address*>> open_part_;
  // Addresses at their share that have waiters whose whole requests have come, by the first.
  std::set<std::pair<Id, Address*>> shared_whole_;
  // Waiters whose whole request has come, and that came too lately to have had their time, by when
  // they came.
  std::set<std::pair<Clock::time_point, Id>> young_whole_;
  // Addresses by how many connections they hold and then their latest waiter of a kind: of those
  // whose whole request has come and that have had their time, and of all waiters.
  std::set<std::tuple<size_t, Id, Address*>> crowded_aged_;
  std::set<std::tuple<size_t, Id, Address*>> crowded_waiting_;
};

}  // namespace quillomar
