#include "service/places.h"

#include <algorithm>
#include <limits>

namespace quillomar {
namespace {

constexpr auto kNever = Places::Clock::time_point::max();

template <typename Key>
void Refiled(std::set<Key>& index, std::optional<Key>& filed, std::optional<Key> now_filed) {
  if (filed == now_filed) return;
  if (filed) index.erase(*filed);
  if (now_filed) index.insert(*now_filed);
  filed = std::move(now_filed);
}

}  // namespace

Places::Places(const Limits& limits) : limits_(limits) {}

Places::Moves Places::Arrived(Id id, const std::string& address, Clock::time_point now) {
  Moves moves;
  if (known_.contains(id)) return moves;
  const auto entry = addresses_.try_emplace(address).first;
  ++entry->second.all;
  entry->second.part.insert(id);
  known_.emplace(id, Connection{.address = entry, .came = now});
  ++waiting_;
  waiting_part_.insert(id);
  Refile(entry->second);
  Fill(now, moves);
  while (waiting_ > limits_.waiting) {
    const auto turned_away = known_.find(TurnedAway(now));
    const bool had_place = turned_away->second.placed;
    Close(turned_away, moves);
    if (had_place) Fill(now, moves);
  }
  return moves;
}

Places::Moves Places::Progressed(Id id, Progress progress, Clock::time_point now) {
  Moves moves;
  const auto found = known_.find(id);
  if (found == known_.end()) return moves;
  Connection& connection = found->second;
  Address& address = connection.address->second;
  const bool came_whole = progress == Progress::kWhole && !connection.whole;
  if (came_whole) connection.whole = true;
  if (!connection.placed) {
    if (came_whole) {
      address.part.erase(id);
      address.whole.insert(id);
      waiting_part_.erase(id);
      if (connection.came + limits_.arrival <= now) {
        address.aged_whole.insert(id);
      } else {
        young_whole_.emplace(connection.came, id);
      }
      Refile(address);
    }
  } else {
    switch (progress) {
      case Progress::kPart:
        // Once its whole request has come, it is held while its answer is made.
        if (!connection.whole) HoldUntil(found, now + limits_.arrival);
        break;
      case Progress::kWhole:
        HoldUntil(found, kNever);
        break;
      case Progress::kAnswering:
        HoldUntil(found, now + limits_.answer);
        break;
      case Progress::kIdle:
        HoldUntil(found, now);
        break;
    }
  }
  Fill(now, moves);
  return moves;
}

Places::Moves Places::Ended(Id id, Clock::time_point now) {
  Moves moves;
  const auto found = known_.find(id);
  if (found == known_.end()) return moves;
  Close(found, moves);
  moves.closed.clear();  // It has closed itself.
  Fill(now, moves);
  return moves;
}

Places::Moves Places::Review(Clock::time_point now) {
  Moves moves;
  Fill(now, moves);
  return moves;
}

void Places::Place(Known::iterator connection, Clock::time_point now, Moves& moves) {
  const Id id = connection->first;
  Connection& placing = connection->second;
  Address& address = placing.address->second;
  if (placing.whole) {
    address.whole.erase(id);
    Unage(connection);
  } else {
    address.part.erase(id);
    waiting_part_.erase(id);
  }
  placing.placed = true;
  ++address.placed;
  ++placed_;
  --waiting_;
  placing.held_until = placing.whole ? kNever : now + limits_.arrival;
  holds_.emplace(placing.held_until, id);
  address.holds.emplace(placing.held_until, id);
  if (!placing.whole) half_held_.emplace(placing.held_until, id);
  Refile(address);
  moves.placed.push_back(id);
}

void Places::HoldUntil(Known::iterator connection, Clock::time_point until) {
  Unhold(connection);
  Connection& holding = connection->second;
  holding.held_until = until;
  holds_.emplace(until, connection->first);
  holding.address->second.holds.emplace(until, connection->first);
  if (!holding.whole) half_held_.emplace(until, connection->first);
}

void Places::Unhold(Known::iterator connection) {
  const Id id = connection->first;
  const Connection& holding = connection->second;
  holds_.erase({holding.held_until, id});
  holding.address->second.holds.erase({holding.held_until, id});
  half_held_.erase({holding.held_until, id});
  half_lapsed_.erase(id);
}

void Places::Close(Known::iterator connection, Moves& moves) {
  const Id id = connection->first;
  const Connection& closing = connection->second;
  Address& address = closing.address->second;
  if (closing.placed) {
    Unhold(connection);
    --address.placed;
    --placed_;
  } else {
    (closing.whole ? address.whole : address.part).erase(id);
    Unage(connection);
    waiting_part_.erase(id);
    --waiting_;
  }
  --address.all;
  Refile(address);
  if (address.all == 0) addresses_.erase(closing.address);
  moves.closed.push_back(id);
  known_.erase(connection);
}

void Places::Fill(Clock::time_point now, Moves& moves) {
  bool blocked = false;
  // Those whose whole request has come first. An address that has its share takes only the places
  // of its own that may give way; giving one up for another leaves its share as it was.
  std::vector<Address*> shared;
  shared.reserve(shared_whole_.size());
  for (const auto& [first, address] : shared_whole_) shared.push_back(address);
  for (Address* address : shared) {
    while (!address->whole.empty()) {
      const auto gives_way = GivesWay(address, now);
      if (!gives_way) {
        blocked = true;
        break;
      }
      const Id waiter = *address->whole.begin();
      Close(known_.find(*gives_way), moves);
      Place(known_.find(waiter), now, moves);
    }
  }
  // The others in the order in which they came, into free places or those of any that give way.
  while (!open_whole_.empty()) {
    const Id waiter = open_whole_.begin()->first;
    if (placed_ >= limits_.places) {
      const auto gives_way = GivesWay(nullptr, now);
      if (!gives_way) {
        blocked = true;
        break;
      }
      Close(known_.find(*gives_way), moves);
      // The place freed may have given its address room below its share, and so an earlier
      // waiter of that address a turn first.
      continue;
    }
    Place(known_.find(waiter), now, moves);
  }
  // The others take only places that are free.
  while (placed_ < limits_.places && !open_part_.empty()) {
    Place(known_.find(open_part_.begin()->first), now, moves);
  }
  if (!blocked) return;
  // The soonest that a hold may lapse.
  const auto lapses = holds_.upper_bound({now, std::numeric_limits<Id>::max()});
  if (lapses != holds_.end() && lapses->first != kNever) moves.review_at = lapses->first;
}

std::optional<Places::Id> Places::GivesWay(const Address* address, Clock::time_point now) const {
  const auto& holds = address ? address->holds : holds_;
  if (holds.empty() || holds.begin()->first > now) return std::nullopt;
  return holds.begin()->second;
}

Places::Id Places::TurnedAway(Clock::time_point now) {
  // Of those that have sat on half a request for longer than its time, the first to have come:
  // under a flood, one of its own.
  Lapse(now);
  std::optional<Id> half_sent;
  if (!waiting_part_.empty()) {
    const Id first = *waiting_part_.begin();
    if (known_.at(first).came + limits_.arrival <= now) half_sent = first;
  }
  if (!half_lapsed_.empty()) {
    half_sent = std::min(half_sent.value_or(*half_lapsed_.begin()), *half_lapsed_.begin());
  }
  if (half_sent) return *half_sent;
  // Else the latest waiter of the address that has the most connections: of those whose whole
  // request has come and that have had their time, and only then of all, who have all had none.
  if (!crowded_aged_.empty())
    return *std::get<Address*>(*crowded_aged_.rbegin())->aged_whole.rbegin();
  return std::get<1>(*crowded_waiting_.rbegin());
}

void Places::Refile(Address& address) {
  const bool has_share = HasShare(address);
  const auto first_whole = address.whole.empty()
                               ? std::nullopt
                               : std::optional(std::pair(*address.whole.begin(), &address));
  const auto first_part = address.part.empty()
                              ? std::nullopt
                              : std::optional(std::pair(*address.part.begin(), &address));
  Refiled(open_whole_, address.filed.open_whole, has_share ? std::nullopt : first_whole);
  Refiled(shared_whole_, address.filed.shared_whole, has_share ? first_whole : std::nullopt);
  Refiled(open_part_, address.filed.open_part, has_share ? std::nullopt : first_part);
  using Crowd = std::tuple<size_t, Id, Address*>;
  Refiled(crowded_aged_, address.filed.crowded_aged,
          address.aged_whole.empty()
              ? std::nullopt
              : std::optional(Crowd(address.all, *address.aged_whole.rbegin(), &address)));
  std::optional<Id> latest;
  if (!address.whole.empty()) latest = *address.whole.rbegin();
  if (!address.part.empty()) latest = std::max(latest.value_or(0), *address.part.rbegin());
  Refiled(crowded_waiting_, address.filed.crowded_waiting,
          latest ? std::optional(Crowd(address.all, *latest, &address)) : std::nullopt);
}

void Places::Lapse(Clock::time_point now) {
  while (!half_held_.empty() && half_held_.begin()->first <= now) {
    half_lapsed_.insert(half_held_.begin()->second);
    half_held_.erase(half_held_.begin());
  }
  while (!young_whole_.empty() && young_whole_.begin()->first + limits_.arrival <= now) {
    const Id id = young_whole_.begin()->second;
    young_whole_.erase(young_whole_.begin());
    Address& address = known_.at(id).address->second;
    address.aged_whole.insert(id);
    Refile(address);
  }
}

void Places::Unage(Known::iterator connection) {
  young_whole_.erase({connection->second.came, connection->first});
  connection->second.address->second.aged_whole.erase(connection->first);
}

}  // namespace quillomar
