/*
 * Plays several copies of the game in one process and checks that they find each other, share a
 * match and cope with silence or junk. LobbyTest owns the players and drives them: Add starts a
 * copy in the lobby, AddHost opens a game and AddGuest joins one by the text of its row. Time
 * passes in the network only through Run, which gives each game one frame in turn, so tests call
 * it between an action and the check that depends on it. What a player sees is read from a dump of
 * its screen.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <list>

#include "drive/driver.h"
#include "platform/net/lan_discovery.h"
#include "platform/net/lan_link.h"
#include "service/service.h"
#include "support/temporary_directory.h"

namespace quillomar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// One copy of the game, waiting in its lobby.
class Player {
 public:
  Player(const std::string& name, std::vector<std::string> options) {
    options.insert(options.end(), {"--home", home_.path(), "--content", QUILLOMAR_BUILD_DIR,
                                   "--multiplayer-version", "--user-name", name});
    // Options are complete only here in the body, which is why game is an optional that is filled
    // late.
    game.emplace(ParseLaunchOptions(Program::kDriver, options).value());
    game->GoTo("multiplayerscreen");
    game->Wait(1500);
  }

  ScreenDump Look() { return DescribeScreen(game->engine()); }
  bool Shows(const std::string& text) { return Look().FindText(text) != nullptr; }
  Vec2 Find(const std::string& text) {
    // The dump is held in a variable so that it outlives the use of the pointer below.
    const ScreenDump screen = Look();
    const ShownObject* found = screen.FindText(text);
    // Throwing makes a tap on a missing text fail the test at once, with the text in the message.
    if (found == nullptr) throw std::runtime_error(text + " is not shown");
    return found->centre;
  }
  void Tap(const std::string& text) { game->Tap(Find(text)); }
  void DragOwnPaddle(double x) {
    const Vec2 paddle = Find("YOU");
    game->Press(paddle);
    // Only x changes. The paddle is found by its YOU label, so this works only for a player that
    // has one.
    game->Move({x, paddle.y});
    game->Release();
  }

  std::vector<std::string> TextsWith(const std::string& part) {
    auto texts = Look().TextsIn("");
    std::erase_if(texts, [&](const auto& text) { return text.find(part) == std::string::npos; });
    return texts;
  }
  std::vector<std::string> Rows() { return TextsWith(" Player"); }
  Vec2 Ball() { return Look().FindImage("coin.png")->centre; }

 private:
  // Declared before game, so the directory is there before the game starts and is removed only
  // after the game has ended.
  TemporaryDirectory home_;

 public:
  std::optional<Driver> game;
  // A game that has hung, or lost its network, says no goodbye.
  bool frozen = false;
};

class LobbyTest : public testing::Test {
 protected:
  // A loopback address of this process's own, so that tests that run side by side do not meet.
  static std::string Network(int port = 18651) {
    const int id = getpid();
    return fmt::format("127.{}.{}.{}:{}", 1 + (id >> 16), id >> 8 & 255, id & 255, port);
  }

  Player& Add(const std::string& name, std::vector<std::string> options = {}) {
    // The default goes to the front so that a --discovery-address given by the test comes later
    // and takes its place.
    options.insert(options.begin(), {"--discovery-address", Network()});
    return players_.emplace_back(name, options);
  }
  Player& AddHost(const std::string& name, const std::vector<std::string>& options = {}) {
    Player& host = Add(name, options);
    host.Tap("Host");
    return host;
  }
  // The row must match in full, player count included. The pause after Join gives the host's
  // announcement time to arrive, as Tap throws if the row is not there yet.
  Player& AddGuest(const std::string& row) {
    Player& guest = Add("Guest");
    guest.Tap("Join");
    Run(100);
    guest.Tap(row);
    Run(200);
    return guest;
  }

  // All games, frame by frame.
  void Run(double ms) {
    // Sixty frames make a second: Run(250) is 15 frames, and Run(1) still one, as 0 is less than
    // 0.06. Interleaving the games frame by frame keeps their clocks together.
    for (int frame = 0; frame < ms * 60 / 1000; ++frame) {
      for (Player& player : players_) {
        if (!player.game || player.frozen) continue;
        player.game->engine().RunFrame();
        player.game->Settle();
      }
    }
  }

 private:
  // A list, because tests hold references to players while more are added, and a vector would move
  // its elements when it grows.
  std::list<Player> players_;
};

TEST_F(LobbyTest, ThreeGamesKeepInStepAndPaddle1PassesOn) {
  Player& host = AddHost("Ann");
  EXPECT_FALSE(host.Shows("Join"));
  Player& first = AddGuest("Ann    1 Player");
  // The first guest has taken the free paddle, so this one only watches and has no YOU.
  Player& second = AddGuest("Ann    1 Players");
  EXPECT_TRUE(first.Shows("YOU"));
  EXPECT_FALSE(second.Shows("YOU"));

  // Only if the host has heard of the guest's move does the ball get past, so only then is there a
  // score; and only if the guests have heard of the host's does their ball follow the same path.
  host.DragOwnPaddle(490);
  first.DragOwnPaddle(100);
  for (int i = 0; i < 40; ++i) {
    Run(250);
    for (Player* guest : {&first, &second}) EXPECT_LT((guest->Ball() - host.Ball()).length(), 30);
  }
  EXPECT_LT(first.Find("YOU").x, 120);
  EXPECT_NE(host.TextsWith("Score: "), std::vector<std::string>(2, "Score: 0"));
  const auto scores = host.TextsWith("Score: ");
  EXPECT_EQ(second.TextsWith("Score: "), scores);

  const Vec2 paddle_1 = first.Find("YOU");
  first.game->Key("back");
  Run(500);
  // The seat passes on as it stands: the watcher's paddle is exactly where the leaving guest had
  // it.
  EXPECT_EQ(second.Find("YOU"), paddle_1);
  second.DragOwnPaddle(400);
  Run(2500);
  EXPECT_NEAR(second.Find("YOU").x, 400, 0.01);

  host.game->Tap("btnHome.png");
  Run(1500);
  EXPECT_TRUE(second.Shows("Host"));
  EXPECT_THAT(second.Rows(), IsEmpty());
  EXPECT_THAT(second.TextsWith("Score"), IsEmpty());
}

TEST_F(LobbyTest, EachServerGetsOneRowAndOneThatFallsSilentIsGivenUp) {
  Player& ann = AddHost("Ann");
  AddHost(std::string(200, 'W'));
  Player& guest = AddGuest("Ann    1 Player");
  Player& late = Add("Late");
  late.Tap("Join");
  // Long enough to be told of both servers repeatedly, which must still leave one row for each.
  Run(3000);
  EXPECT_TRUE(late.Shows("Scanning..."));
  ASSERT_THAT(late.Rows(), ElementsAre("Ann    1 Players", testing::EndsWith("W…    1 Player")));
  EXPECT_LT(late.Look().FindText(late.Rows()[1])->bounds().width, 590);

  // Ann's game gets no more frames, so neither the guest in it nor the one about to join hears
  // from her.
  ann.frozen = true;
  late.Tap("Ann    1 Players");
  // After 4 seconds of silence both still wait, and after 16 both are back in the lobby with her
  // row gone, so the limit lies between the two.
  Run(4000);
  for (Player* player : {&guest, &late}) EXPECT_FALSE(player->Shows("Join"));
  Run(12000);
  for (Player* player : {&guest, &late}) {
    EXPECT_TRUE(player->Shows("Join"));
    EXPECT_THAT(player->Rows(), ElementsAre(testing::StartsWith("WWW")));
  }
}

TEST_F(LobbyTest, TheMatchmakerFindsAGameOnAnotherNetwork) {
  const Service service({});
  const std::vector<std::string> matchmaker{"--matchmaker-address", service.address().value()};
  AddHost("Near", matchmaker);
  Player& far =
      AddHost("Far", {"--discovery-address", Network(18700), matchmaker[0], matchmaker[1]});
  Player& guest = Add("Guest", matchmaker);
  Run(100);
  guest.Tap("Join");
  Run(2100);
  EXPECT_THAT(guest.Rows(), UnorderedElementsAre("Near    1 Player", "Far    1 Player"));

  guest.Tap("Far    1 Player");
  Run(200);
  EXPECT_TRUE(guest.Shows("YOU"));
  far.game->Key("back");
  // Lets the work that leaving has started finish, so that the matchmaker can drop the row.
  far.game->Settle();
  Run(2100);
  EXPECT_THAT(guest.Rows(), ElementsAre("Near    1 Player"));
}

TEST_F(LobbyTest, JunkDoesNotDisturbAHost) {
  Player& host = AddHost("Ann");
  platform::Engine& stranger = Add("Stranger").game->engine();
  const platform::Endpoint discovery = platform::Endpoint::Parse(Network()).value();
  platform::Endpoint server;
  // The scanner and the link below run on the stranger's loop, so they make progress only during
  // Run. The address must be found before Connect uses it.
  const platform::ServerScanner scanner(stranger.loop, stranger.http, {discovery},
                                        [&](const auto& found) { server = found.address; });
  Run(100);
  platform::LanLink link(stranger.loop, platform::Endpoint::kThisMachine);
  const platform::Peer peer = link.Connect(server);
  Run(100);

  const platform::UdpSocket socket;
  platform::Random random(1);
  // Sizes go from an empty datagram to 1386 bytes. The fixed seed gives the same junk on every
  // run.
  for (size_t size = 0; size < 100; ++size) {
    std::string junk(size * 14, 0);
    for (char& byte : junk) byte = static_cast<char>(random.Next());
    socket.Send(server, junk);
    socket.Send(discovery, junk);
    link.Send(peer, platform::LanMessage(size, NAN), platform::Delivery::kWithPriority);
    Run(1);
  }
  // The stranger's link holds the second paddle, so the row already says Players and this guest
  // can only watch. Its ball close to the host's shows that the match goes on undisturbed.
  Player& guest = AddGuest("Ann    1 Players");
  EXPECT_FALSE(guest.Shows("YOU"));
  EXPECT_LT((guest.Ball() - host.Ball()).length(), 30);
}

}  // namespace
}  // namespace quillomar
