#include "service/places.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace quillomar {

Places::Moves Places::Arrived(Id id, const std::string& address, Clock::time_point now) {
  Moves moves;
  if (known_.contains(id)) return moves;
  const auto entry = addresses_.try_emplace(address).first;
  ++entry->second.all;
  known_.emplace(id, Connection{.address = entry});
  ++waiting_;
  waiting_part_.insert(id);
  Fill(now, moves);
  while (waiting_ > limits_.waiting) {
    const auto turned_away = TurnedAway(id, now);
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
  if (progress == Progress::kWhole && !connection.whole) {
    connection.whole = true;
    if (!connection.placed) {
      waiting_part_.erase(id);
      waiting_whole_.insert(id);
    }
  }
  if (connection.placed) {
    switch (progress) {
      case Progress::kPart:
        HoldUntil(found, now + limits_.arrival);
        break;
      case Progress::kWhole:
        HoldUntil(found, Clock::time_point::max());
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
  Connection& placing = connection->second;
  (placing.whole ? waiting_whole_ : waiting_part_).erase(connection->first);
  placing.placed = true;
  placing.held_until = placing.whole ? Clock::time_point::max() : now + limits_.arrival;
  holds_.emplace(placing.held_until, connection->first);
  ++placing.address->second.placed;
  ++placed_;
  --waiting_;
  moves.placed.push_back(connection->first);
}

void Places::HoldUntil(Known::iterator connection, Clock::time_point until) {
  Clock::time_point& held_until = connection->second.held_until;
  holds_.erase({held_until, connection->first});
  held_until = until;
  holds_.emplace(held_until, connection->first);
}

void Places::Close(Known::iterator connection, Moves& moves) {
  const Id id = connection->first;
  const Connection& closing = connection->second;
  Address& address = closing.address->second;
  if (closing.placed) {
    holds_.erase({closing.held_until, id});
    --address.placed;
    --placed_;
  } else {
    (closing.whole ? waiting_whole_ : waiting_part_).erase(id);
    --waiting_;
  }
  if (--address.all == 0) addresses_.erase(closing.address);
  moves.closed.push_back(id);
  known_.erase(connection);
}

void Places::Fill(Clock::time_point now, Moves& moves) {
  // Those whose whole request has come first. Of an address that finds none to give way to it, the
  // later ones find none either.
  std::set<const Address*> unplaced;
  bool none_give_way = false;
  for (auto next = waiting_whole_.begin(); next != waiting_whole_.end();) {
    const auto waiter = known_.find(*next++);
    const Address* address = &waiter->second.address->second;
    const bool has_share = HasShare(*address);
    if (!has_share && placed_ < limits_.places) {
      Place(waiter, now, moves);
      continue;
    }
    if ((has_share && unplaced.contains(address)) || (!has_share && none_give_way)) continue;
    // It has a place, so it is never the waiter, nor the next.
    const auto gives_way = GivesWay(has_share ? address : nullptr, now);
    if (gives_way == known_.end()) {
      if (has_share) {
        unplaced.insert(address);
      } else {
        none_give_way = true;
      }
      continue;
    }
    Close(gives_way, moves);
    Place(waiter, now, moves);
  }
  // The others take only places that are free.
  for (auto next = waiting_part_.begin();
       next != waiting_part_.end() && placed_ < limits_.places;) {
    const auto waiter = known_.find(*next++);
    if (!HasShare(waiter->second.address->second)) Place(waiter, now, moves);
  }
  if (unplaced.empty() && !none_give_way) return;
  // The soonest that a hold may lapse.
  const auto lapses = holds_.upper_bound({now, std::numeric_limits<Id>::max()});
  if (lapses != holds_.end() && lapses->first != Clock::time_point::max()) {
    moves.review_at = lapses->first;
  }
}

Places::Known::iterator Places::GivesWay(const Address* address, Clock::time_point now) {
  for (auto each = holds_.begin(); each != holds_.end() && each->first <= now; ++each) {
    const auto connection = known_.find(each->second);
    if (address == nullptr || &connection->second.address->second == address) return connection;
  }
  return known_.end();
}

Places::Known::iterator Places::TurnedAway(Id newcomer, Clock::time_point now) {
  // Of those that sit on half a request, the first to have come: under a flood, one of its own.
  // The newcomer has had no time yet to send its request.
  std::optional<Id> half_sent;
  for (const Id id : waiting_part_) {
    if (id != newcomer) {
      half_sent = id;
      break;
    }
  }
  for (auto each = holds_.begin(); each != holds_.end() && each->first <= now; ++each) {
    if (!known_.at(each->second).whole)
      half_sent = std::min(half_sent.value_or(each->second), each->second);
  }
  if (half_sent) return known_.find(*half_sent);
  // Else every waiter but the newcomer has its whole request, and each waits for a place that is
  // held: the latest of the address that has the most connections.
  size_t most = 0;
  for (const Id id : waiting_whole_) most = std::max(most, known_.at(id).address->second.all);
  for (auto each = waiting_whole_.rbegin(); each != waiting_whole_.rend(); ++each) {
    if (known_.at(*each).address->second.all == most) return known_.find(*each);
  }
  return known_.find(newcomer);
}

}  // namespace quillomar
