#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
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
// - Once more than `waiting` wait, one connection is closed: of those that sit on half a request,
//   waiting or past their hold, the one that came first, other than the newcomer itself. A flood,
//   from one address or many, thus closes its own connections, and a player whose request comes
//   whole in a moment is never the one. Only when none sits on half a request does a waiter whose
//   whole request has come go: the latest of the address that has the most connections.
// Nothing depends on how an address sorts, only on when each connection came.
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
    // part of it that comes.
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

  explicit Places(const Limits& limits) : limits_(limits) {}

  Moves Arrived(Id id, const std::string& address, Clock::time_point now);
  Moves Progressed(Id id, Progress progress, Clock::time_point now);
  // Of its own accord: its client has gone, or it has cut itself. Of a connection that is no
  // longer known, such as one that was closed, nothing.
  Moves Ended(Id id, Clock::time_point now);
  Moves Review(Clock::time_point now);

 private:
  struct Address {
    size_t placed = 0;
    size_t all = 0;
  };
  using Addresses = std::map<std::string, Address>;
  struct Connection {
    // Its entry, which lasts as long as any connection of it.
    Addresses::iterator address;
    bool whole = false;
    bool placed = false;
    // Until when it may not give way, once it has a place.
    Clock::time_point held_until;
  };
  using Known = std::map<Id, Connection>;

  void Place(Known::iterator connection, Clock::time_point now, Moves& moves);
  void HoldUntil(Known::iterator connection, Clock::time_point until);
  void Close(Known::iterator connection, Moves& moves);
  // Gives what places it can to those who wait.
  void Fill(Clock::time_point now, Moves& moves);
  // Of those that may give way, the one whose hold lapsed first, of `address` alone if given.
  Known::iterator GivesWay(const Address* address, Clock::time_point now);
  // Of those that wait, or give way, the one to close once too many wait.
  Known::iterator TurnedAway(Id newcomer, Clock::time_point now);
  bool HasShare(const Address& address) const { return address.placed >= limits_.per_address; }

  const Limits limits_;
  Known known_;
  // Those that wait, in the order in which they came: those whose whole request has come, and
  // those that sit on part of one, or none.
  std::set<Id> waiting_whole_;
  std::set<Id> waiting_part_;
  // Those that have places, by when their holds lapse.
  std::set<std::pair<Clock::time_point, Id>> holds_;
  Addresses addresses_;
  size_t placed_ = 0;
  size_t waiting_ = 0;
};

}  // namespace quillomar
