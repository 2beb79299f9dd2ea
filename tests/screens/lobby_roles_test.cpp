/*
 * Plays a ball game with two paddles between a host and its guests without a network. Each role
 * works on a Court and hands what it sends to a callback that collects it, while messages to it go
 * in encoded. A message is a list of numbers whose first tells its kind: 1 numbers a guest, 2
 * carries the full state, 4 the paddle targets and 5 the ball.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "screens/lobby/roles.h"

namespace quillomar {
namespace {

using platform::Delivery;
using platform::EncodeMessage;
using platform::LanMessage;
using platform::Peer;
using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

constexpr Peer kAnn{7};
constexpr Peer kBob{8};
constexpr Peer kCy{9};

class HostRoleTest : public testing::Test {
 protected:
  using Sent = std::tuple<Peer, LanMessage, Delivery>;

  // Empties the list, so that the next check sees only what was sent after this one.
  std::vector<Sent> TakeSent() { return std::exchange(sent_, {}); }

  // Declared before host_, whose callback writes here, so that it outlives the host.
  std::vector<Sent> sent_;
  Court court_;
  HostRole host_{court_, [this](Peer to, const LanMessage& message, Delivery delivery) {
                   sent_.emplace_back(to, message, delivery);
                 }};
};

TEST_F(HostRoleTest, NumbersGuestsAndHandsPaddle1On) {
  host_.SendFullState();
  EXPECT_THAT(TakeSent(), IsEmpty());
  EXPECT_EQ(host_.broadcast_text(), "1 Player");

  host_.PlayerJoined(kAnn);
  const auto full_state = ElementsAre(2, 280, 280, 280, 360, _, _, 0, 0);
  EXPECT_THAT(TakeSent(), ElementsAre(Sent(kAnn, {1, 1}, Delivery::kWithPriority),
                                      FieldsAre(kAnn, full_state, Delivery::kWithPriority)));
  EXPECT_EQ(host_.broadcast_text(), "1 Players");
  host_.PlayerJoined(kBob);
  EXPECT_EQ(TakeSent().front(), Sent(kBob, {1, 2}, Delivery::kWithPriority));

  // Bob is number 2 and Cy never joined, so neither moves a paddle. Ann, as number 1, does, and
  // both guests hear of it.
  host_.Receive(kBob, EncodeMessage({4, 100}));
  host_.Receive(kCy, EncodeMessage({4, 100}));
  EXPECT_THAT(TakeSent(), IsEmpty());
  host_.Receive(kAnn, EncodeMessage({3, 200}));
  EXPECT_THAT(TakeSent(), ElementsAre(Sent(kAnn, {4, 200, 280}, Delivery::kOnce),
                                      Sent(kBob, {4, 200, 280}, Delivery::kOnce)));

  // With Ann gone Bob becomes number 1, and the message that was ignored before now sets the first
  // target to 100.
  host_.PlayerDropped(kAnn);
  EXPECT_THAT(TakeSent(), ElementsAre(Sent(kBob, {1, 1}, Delivery::kWithPriority)));
  EXPECT_EQ(host_.broadcast_text(), "1 Players");
  host_.Receive(kBob, EncodeMessage({4, 100}));
  host_.SendFullState();
  EXPECT_THAT(TakeSent().back(),
              FieldsAre(kBob, ElementsAre(2, 100, 280, _, _, _, _, 0, 0), Delivery::kOnce));
}

TEST_F(HostRoleTest, ReportsEachBounceAndCountsABallThatGetsPast) {
  host_.PlayerJoined(kAnn);
  // Starts the ball and steps until the host sends something, for at most 600 frames or 20 seconds
  // of play, so that a silent host fails the test instead of hanging it.
  const auto play_until_told = [this](Ball ball) {
    court_.state.ball = ball;
    sent_.clear();
    for (int frame = 0; frame < 600 && sent_.empty(); ++frame) host_.Step(1.0 / 30);
    EXPECT_THAT(sent_, ElementsAre(Sent(kAnn, ToNumbers(court_.state.ball), Delivery::kOnce)));
    return court_.state.ball;
  };
  EXPECT_EQ(play_until_told({.velocity = {300, 0}}).velocity, Vec2(-300, 0));
  // Not even the fastest ball at the slowest frame rate passes through a paddle.
  EXPECT_EQ(play_until_told({.velocity = {0, kFastestBall}}).velocity, Vec2(0, -kFastestBall));
  EXPECT_THAT(court_.state.scores, FieldsAre(0, 0));
  // At x 60 the ball misses the paddle, goes back to the middle and is counted: in the first score
  // when it was moving towards higher y, in the second when towards lower.
  EXPECT_EQ(play_until_told({{60, 360}, {0, 300}}).position, kCourtSize / 2);
  EXPECT_THAT(court_.state.scores, FieldsAre(1, 0));
  play_until_told({{60, 360}, {0, -300}});
  EXPECT_THAT(court_.state.scores, FieldsAre(1, 1));
}

TEST(GuestRoleTest, KeepsItsOwnPaddleOnlyOnceItIsNumbered1) {
  Court court;
  std::vector<LanMessage> sent;
  GuestRole guest(court, [&](const LanMessage& message) { sent.push_back(message); });
  guest.Receive(EncodeMessage({1, 2}));
  guest.Receive(EncodeMessage({4, 100, 110}));
  // A guest numbered 2 only watches: the move to 400 is neither kept nor sent.
  guest.MovePaddle(400);
  EXPECT_THAT(court.state.targets, FieldsAre(100, 110));

  guest.Receive(EncodeMessage({1, 1}));
  guest.MovePaddle(300);
  // The host's 100 is passed over for the guest's own 300, and only the other paddle follows.
  guest.Receive(EncodeMessage({4, 100, 120}));
  EXPECT_THAT(court.state.targets, FieldsAre(300, 120));
  EXPECT_THAT(sent, ElementsAre(LanMessage{4, 300}));

  // A full state replaces everything, the guest's own target included: 300 becomes 101.
  guest.Receive(EncodeMessage({2, 101, 102, 103, 104, 105, 106, 7, 8}));
  EXPECT_EQ(court.state, (CourtState{{101, 102}, {{103, 104}, {105, 106}}, {7, 8}}));
  guest.Receive(EncodeMessage({5, 51, 52, -53, 54}));
  EXPECT_EQ(court.state.ball, (Ball{{51, 52}, {-53, 54}}));
}

TEST(LobbyMessagesTest, DropsJunkAndKeepsTheRestWithinBounds) {
  const double infinity = std::numeric_limits<double>::infinity();
  // Each list has a wrong count of numbers, an unknown kind or a number that is not finite, and
  // neither parser takes it.
  for (const LanMessage& junk : std::vector<LanMessage>{{},
                                                        {4},
                                                        {4, 1, 2, 3},
                                                        {1, 1, 1},
                                                        {3, 1, 2},
                                                        {4.5, 1, 2},
                                                        {2, 1, 2, 3, 4, 5, 6, 7},
                                                        {5, 1, 2, 3},
                                                        {4, NAN},
                                                        {4, 1, NAN},
                                                        {5, 1, 2, 3, -infinity}}) {
    SCOPED_TRACE(testing::PrintToString(junk));
    EXPECT_FALSE(ParseHostMessage(EncodeMessage(junk)));
    EXPECT_FALSE(ParseGuestMessage(EncodeMessage(junk)));
  }
  EXPECT_FALSE(ParseGuestMessage(EncodeMessage({4, 100}) + "x"));
  // A paddle number this far out is refused, not brought within bounds as positions are.
  EXPECT_FALSE(ParseHostMessage(EncodeMessage({1, 1e300})));

  EXPECT_EQ(ParseGuestMessage(EncodeMessage({4, -1e300})), 70);
  // Finite values out of range go to the nearest limit: target 1e9 becomes 490, speed 1e300
  // becomes 900 and score -3 becomes 0.
  EXPECT_EQ(ParseHostMessage(EncodeMessage({2, -1, 1e9, 1e300, -5, 1e300, -1e300, -3, 1e300})),
            HostMessage(CourtState{{70, 490}, {{536, 0}, {900, -900}}, {0, kHighestScore}}));
}

}  // namespace
}  // namespace quillomar
