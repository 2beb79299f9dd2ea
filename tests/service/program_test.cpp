// The service as a program of its own, so that the memory that it holds is its own.

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/storage/files.h"
#include "service/http_server.h"
#include "support/loopback_addresses.h"
#include "support/process.h"
#include "support/raw_client.h"
#include "support/temporary_directory.h"
#include "support/wait_until.h"

namespace quillomar {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::StartsWith;
using Clock = std::chrono::steady_clock;

constexpr char kProgram[] = QUILLOMAR_BUILD_DIR "/quillomar-service";

std::vector<std::string> CommandIn(const TemporaryDirectory& directory, const std::string& listen) {
  return {kProgram,  "--listen",         listen, "--data", directory / "scores.db",
          "--packs", directory / "packs"};
}

// The same command, with the descriptors that it may hold limited to `soft`, and to `hard` once it
// raises its own limit.
std::vector<std::string> Limited(size_t soft, size_t hard, std::vector<std::string> command) {
  command.insert(command.begin(), {"prlimit", fmt::format("--nofile={}:{}", soft, hard), "--"});
  return command;
}

// The rooms of a host that lets a process hold 1,024 descriptors and no more, which a flood fills
// with fewer connections than a test can open.
std::vector<std::string> OnASmallHost(const TemporaryDirectory& directory) {
  return Limited(1024, 1024, CommandIn(directory, "127.0.0.1:0"));
}

class ServiceProgram {
 public:
  explicit ServiceProgram(const TemporaryDirectory& directory)
      : ServiceProgram(CommandIn(directory, "127.0.0.1:0")) {}
  explicit ServiceProgram(std::vector<std::string> command) : process_(std::move(command)) {
    std::string line;
    while (!(line = process_.ReadLine()).starts_with("Listening on ")) told_ += line + '\n';
    port_ = std::stoi(line.substr(line.rfind(':') + 1));
    while ((line = process_.ReadLine()).starts_with("Listening on ")) {
    }
    if (std::sscanf(line.c_str(),
                    "Serving %zu connections at once, %zu of one address, and %zu more waiting, of "
                    "the %zu",
                    &rooms_.places, &rooms_.per_address, &rooms_.waiting, &descriptors_) != 4) {
      ADD_FAILURE() << "no rooms in: " << line;
    }
  }

  int port() const { return port_; }
  // As it said once it listened.
  const HttpServer::Rooms& rooms() const { return rooms_; }
  size_t descriptors() const { return descriptors_; }
  // What it said before it listened.
  const std::string& told() const { return told_; }

  // The most that it has held in memory at once, in bytes.
  size_t PeakBytes() const {
    const std::string status =
        platform::ReadFile(fmt::format("/proc/{}/status", process_.id())).value_or("");
    const size_t at = status.find("VmHWM:");
    return at == std::string::npos ? 0 : std::stoul(status.substr(at + 6)) * 1024;
  }

  // Of the connections and listeners, those that it holds open.
  size_t Sockets() const {
    size_t sockets = 0;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(fmt::format("/proc/{}/fd", process_.id()), error)) {
      sockets += std::filesystem::read_symlink(entry, error).string().starts_with("socket:");
    }
    return sockets;
  }

  std::string Exchange(const std::string& request, const char* from = "127.0.0.1") const {
    RawClient client(port_, from);
    client.Send(request);
    return client.Read();
  }

 private:
  Process process_;
  int port_ = 0;
  std::string told_;
  HttpServer::Rooms rooms_{0, 0, 0};
  size_t descriptors_ = 0;
};

// Each part of a request that is held whole until it ends: a chunk's size line with its
// extensions, and the trailer.
TEST(ServiceProgramTest, HoldsLittleOfARequestWhoseChunkLineOrTrailerNeverEnds) {
  constexpr int kClientsOfEach = 4;
  constexpr size_t kSentBytes = 16 << 20;
  // A connection holds a few kilobytes; the rest is room for the sanitizers' own bookkeeping, and
  // still far less than what was sent.
  constexpr size_t kMostGrowth = 32 << 20;
  const std::string head =
      "GET /quillomar/FrenchA.txt HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
  std::string trailer_lines;
  while (trailer_lines.size() < (64 << 10))
    trailer_lines += "X-More: " + std::string(90, 'a') + "\r\n";
  const struct {
    std::string start;
    std::string filler;
  } endless[] = {
      {head + "1;", std::string(64 << 10, 'e')},
      {head + "1\r\na\r\n0\r\n", trailer_lines},
  };
  const TemporaryDirectory directory;
  const ServiceProgram service(directory);
  ASSERT_THAT(service.Exchange("GET /quillomar/FrenchA.txt HTTP/1.1\r\n\r\n"),
              StartsWith("HTTP/1.1 404"));
  const size_t before = service.PeakBytes();

  std::deque<RawClient> clients;
  for (const auto& [start, filler] : endless) {
    for (int i = 0; i < kClientsOfEach; ++i) {
      RawClient& client = clients.emplace_back(service.port());
      client.Send(start);
      for (size_t sent = 0; sent < kSentBytes && client.Send(filler); sent += filler.size()) {
      }
    }
  }
  for (RawClient& client : clients) EXPECT_THAT(client.Read(), StartsWith("HTTP/1.1 400"));
  EXPECT_LT(service.PeakBytes() - before, kMostGrowth);
}

TEST(ServiceProgramTest, ReadsAPackFileOnceForAllTheFirstRequestsOfItAtOnce) {
  constexpr size_t kFileBytes = 32 << 20;
  constexpr int kReaders = 64;
  const TemporaryDirectory directory;
  platform::WriteFile(directory / "packs" / "SlovenianP.txt", std::string(kFileBytes, 'P'));
  const ServiceProgram service(directory);
  const size_t before = service.PeakBytes();

  std::deque<RawClient> readers;
  for (int i = 0; i < kReaders; ++i) {
    readers.emplace_back(service.port(), i % 2 ? "127.0.0.2" : "127.0.0.3");
  }
  for (RawClient& reader : readers) reader.Send("GET /quillomar/SlovenianP.txt HTTP/1.1\r\n\r\n");
  for (RawClient& reader : readers) {
    EXPECT_THAT(reader.Read(10s, " 200 "), StartsWith("HTTP/1.1 200"));
  }
  // One copy, and room for what else the answers hold.
  EXPECT_LT(service.PeakBytes() - before, 2 * kFileBytes);
}

TEST(ServiceProgramTest, AnswersEveryOneOfMoreRequestsAtOnceThanAnAddressHasPlacesFor) {
  // Three copies of the game behind one address, each fetching a pack of 34 files at once.
  constexpr int kRequests = 102;
  const TemporaryDirectory directory;
  platform::WriteFile(directory / "packs" / "FrenchA.txt", "MOT\n");
  const ServiceProgram service(directory);
  std::deque<RawClient> clients;
  for (int i = 0; i < kRequests; ++i) clients.emplace_back(service.port());
  // Every connection is open, and taken in with its listener, before the first request goes. A
  // service that closes some of them to make room never holds them all.
  WaitUntil([&] { return service.Sockets() > kRequests; }, 5s);
  for (RawClient& client : clients) client.Send("GET /quillomar/FrenchA.txt HTTP/1.1\r\n\r\n");
  int whole = 0;
  for (RawClient& client : clients) whole += client.Read(10s).ends_with("\r\n\r\nMOT\n");
  EXPECT_EQ(whole, kRequests);
}

TEST(ServiceProgramTest, AnAddressThatHoldsConnectionsIdleHoldsFewWaitingAndLetsItsNewcomerIn) {
  const TemporaryDirectory directory;
  const ServiceProgram service(OnASmallHost(directory));
  const HttpServer::Rooms& rooms = service.rooms();
  // More than its share and all who may wait together.
  const size_t idle_count = rooms.per_address + rooms.waiting + 100;
  std::deque<RawClient> idle;
  for (size_t i = 0; i < idle_count; ++i) idle.emplace_back(service.port());
  // Until they have had their time, they go before the newcomer only if it is of another address.
  std::this_thread::sleep_for(2 * HttpServer::kArrivalTime);
  EXPECT_THAT(service.Exchange("POST /matchmaker/list HTTP/1.1\r\nContent-Length: 0\r\n\r\n"),
              StartsWith("HTTP/1.1 200"));
  // Accepted after all of the idle ones. Beside the places and the waiting: the listener, and the
  // connection that gave way to the newcomer, which may not be closed yet.
  EXPECT_LE(service.Sockets(), rooms.per_address + rooms.waiting + 2);
}

// Players at the flood's address, if it has one, and at addresses that sort before and after its.
TEST(ServiceProgramTest, NoFloodOfHalfSentRequestsFromOneAddressOrManyShutsOutWholeOnes) {
  constexpr int kRounds = 10;
  constexpr char kRequest[] = "GET /quillomar/FrenchA.txt HTTP/1.1\r\n";
  const std::string half_sent = std::string(kRequest) + "Host: 127.0.0.1\r\n";
  // A whole head, but never the body for which it is told to go on.
  const std::string waits_to_go_on =
      "POST /api/createScore HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
      "Content-Length: 100\r\nExpect: 100-continue\r\n\r\n";
  const struct {
    const char* flood;
    std::vector<std::string> from;
    std::string sent;
  } floods[] = {
      {"half-sent from one address", {"127.0.0.1"}, half_sent},
      {"half-sent from many", LoopbackAddresses(400), half_sent},
      {"heads that wait for 100 Continue", {"127.0.0.1"}, waits_to_go_on},
  };
  const TemporaryDirectory directory;
  platform::WriteFile(directory / "packs" / "FrenchA.txt", "MOT\n");
  for (const auto& [flood, from, sent] : floods) {
    const ServiceProgram service(OnASmallHost(directory));
    std::deque<RawClient> flooding;
    const auto send_more = [&](size_t count) {
      for (size_t i = 0; i < count; ++i) {
        flooding.emplace_back(service.port(), from[flooding.size() % from.size()].c_str())
            .Send(sent);
      }
    };
    // More than all the places and all who may wait together, and more still between the whole
    // requests.
    send_more(service.rooms().places + service.rooms().waiting + 100);
    // A newcomer at a flooding address can be let in only once the flood's connections have had
    // the time that it has itself.
    std::this_thread::sleep_for(2 * HttpServer::kArrivalTime);
    std::map<std::string, int> answered;
    for (int round = 0; round < kRounds; ++round) {
      send_more(20);
      for (const char* player : {"127.0.0.1", "127.0.0.2", "127.200.0.1"}) {
        answered[player] +=
            service.Exchange(std::string(kRequest) + "\r\n", player).ends_with("\r\n\r\nMOT\n");
      }
    }
    EXPECT_THAT(answered, testing::Each(testing::Pair(testing::_, kRounds))) << flood;
  }
}

// Four addresses open connections at a fast rate, each a whole request for a large file that its
// client never reads, and hang up after four seconds; a player elsewhere sends its request a few
// milliseconds after it connects, again and again. On a small host the flood overflows the waiting
// room many times over, and it is the flood's own connections that go.
TEST(ServiceProgramTest, WholeRequestsThatAreNeverReadCloseNoPlayerElsewhere) {
  constexpr int kPerSecond = 600;
  constexpr auto kKept = 4s;
  constexpr int kPlayers = 40;
  const TemporaryDirectory directory;
  platform::WriteFile(directory / "packs" / "SlovenianP.txt", std::string(3 << 20, 'P'));
  platform::WriteFile(directory / "packs" / "FrenchA.txt", "MOT\n");
  for (const auto& command : {OnASmallHost(directory), CommandIn(directory, "127.0.0.1:0")}) {
    const ServiceProgram service(command);
    std::atomic<bool> done = false;
    std::thread flooding([&] {
      std::deque<std::pair<Clock::time_point, RawClient>> open;
      for (int sent = 0; !done; ++sent) {
        const auto now = Clock::now();
        while (!open.empty() && now - open.front().first > kKept) open.pop_front();
        open.emplace_back(std::piecewise_construct, std::forward_as_tuple(now),
                          std::forward_as_tuple(service.port(),
                                                fmt::format("127.4.0.{}", 1 + sent % 4).c_str(), 1))
            .second.Send("GET /quillomar/SlovenianP.txt HTTP/1.1\r\n\r\n");
        std::this_thread::sleep_for(std::chrono::microseconds(1'000'000 / kPerSecond));
      }
    });
    // Once the waiting room of the small host has filled.
    std::this_thread::sleep_for(2s);
    int answered = 0;
    for (int i = 0; i < kPlayers; ++i) {
      RawClient player(service.port(), "127.0.7.1");
      std::this_thread::sleep_for(3ms);
      player.Send("GET /quillomar/FrenchA.txt HTTP/1.1\r\n\r\n");
      answered += player.Read(10s).ends_with("\r\n\r\nMOT\n");
      std::this_thread::sleep_for(100ms);
    }
    done = true;
    flooding.join();
    EXPECT_EQ(answered, kPlayers) << "in rooms of " << service.rooms().places;
  }
}

// Clients that each take a large pack file steadily but slowly, about 16 KB a second, from
// `addresses` addresses with a share of connections each, for as long as they last.
class SlowReaders {
 public:
  static constexpr size_t kBytesALook = 1600;
  static constexpr auto kLook = 100ms;

  SlowReaders(const ServiceProgram& service, int addresses) {
    for (size_t i = 0; i < addresses * HttpServer::kConnectionsPerAddress; ++i) {
      const auto from = fmt::format("127.0.5.{}", 1 + i / HttpServer::kConnectionsPerAddress);
      readers_.emplace_back(service.port(), from.c_str(), 4096)
          .Send("GET /quillomar/SlovenianP.txt HTTP/1.1\r\n\r\n");
    }
    reading_ = std::thread([this] {
      while (!done_) {
        for (RawClient& reader : readers_) reader.ReadSome(kBytesALook);
        std::this_thread::sleep_for(kLook);
      }
    });
  }
  SlowReaders(const SlowReaders&) = delete;
  SlowReaders& operator=(const SlowReaders&) = delete;
  ~SlowReaders() { StillReadingAtTheEnd(); }

  // Stops reading, and tells how many were still being answered.
  size_t StillReadingAtTheEnd() {
    done_ = true;
    if (reading_.joinable()) reading_.join();
    size_t reading = 0;
    for (RawClient& reader : readers_) reading += !reader.closed();
    return reading;
  }
  size_t size() const { return readers_.size(); }

 private:
  std::deque<RawClient> readers_;
  std::atomic<bool> done_ = false;
  std::thread reading_;
};

// Readers that take a large file steadily but slowly keep their places by right: from four
// addresses, all that the least rooms hold. Players at eight other addresses are served as ever.
TEST(ServiceProgramTest, SlowReadersFromAFewAddressesLeaveRoomForPlayersElsewhere) {
  const TemporaryDirectory directory;
  platform::WriteFile(directory / "packs" / "SlovenianP.txt", std::string(3 << 20, 'P'));
  const ServiceProgram service(directory);
  SlowReaders readers(service, 4);
  // Long past the time that a reader that had stopped would be held.
  std::this_thread::sleep_for(3 * HttpServer::kArrivalTime);
  int answered = 0;
  int asked = 0;
  for (int round = 0; round < 3; ++round) {
    for (int player = 1; player <= 8; ++player, ++asked) {
      answered += service
                      .Exchange("POST /matchmaker/list HTTP/1.1\r\nContent-Length: 0\r\n\r\n",
                                fmt::format("127.0.6.{}", player).c_str())
                      .starts_with("HTTP/1.1 200");
    }
  }
  EXPECT_EQ(answered, asked);
  EXPECT_EQ(readers.StillReadingAtTheEnd(), readers.size());
}

// With its address's share held by readers that will take minutes, more of its requests wait;
// their clients give up, and the service lets go of them at once rather than when they would
// have had places, answering no one.
TEST(ServiceProgramTest, LetsGoOfWaitersWhoseClientsGiveUp) {
  constexpr size_t kWaiters = 300;
  // With room for a busy machine.
  constexpr auto kPatience = 5s;
  const TemporaryDirectory directory;
  platform::WriteFile(directory / "packs" / "SlovenianP.txt", std::string(3 << 20, 'P'));
  const ServiceProgram service(directory);
  SlowReaders readers(service, 1);
  ASSERT_TRUE(WaitUntil([&] { return service.Sockets() > readers.size(); }, kPatience));
  const size_t held = service.Sockets();
  {
    std::deque<RawClient> waiters;
    for (size_t i = 0; i < kWaiters; ++i) {
      waiters.emplace_back(service.port(), "127.0.5.1")
          .Send("GET /quillomar/SlovenianP.txt HTTP/1.1\r\n\r\n");
    }
    EXPECT_TRUE(WaitUntil([&] { return service.Sockets() >= held + kWaiters; }, kPatience));
  }
  EXPECT_TRUE(WaitUntil([&] { return service.Sockets() <= held; }, kPatience))
      << service.Sockets() - held << " still held";
  EXPECT_EQ(readers.StillReadingAtTheEnd(), readers.size());
}

TEST(ServiceProgramTest, LetsGoOfClientsThatKeepTheirEndOpenOnceTheyHaveTheirAnswers) {
  constexpr int kClients = 5;
  // The drain time, and the watch that sees the whole answer taken, with room for a busy machine.
  constexpr auto kPatience = 10s;
  const TemporaryDirectory directory;
  platform::WriteFile(directory / "packs" / "FrenchA.txt", "MOT\n");
  const ServiceProgram service(directory);
  const size_t before = service.Sockets();
  std::deque<RawClient> clients;
  for (int i = 0; i < kClients; ++i) {
    RawClient& client = clients.emplace_back(service.port());
    client.Send("GET /quillomar/FrenchA.txt HTTP/1.1\r\n\r\n");
    EXPECT_THAT(client.Read(), testing::EndsWith("\r\n\r\nMOT\n"));
    EXPECT_TRUE(client.closed());
  }
  EXPECT_TRUE(WaitUntil([&] { return service.Sockets() == before; }, kPatience))
      << service.Sockets() - before << " still held";
}

TEST(ServiceProgramTest, NamesAtStartEachFileThatItCannotUseAndWhy) {
  const TemporaryDirectory directory;
  const std::string folder = directory.path().string();
  platform::WriteFile(directory / "notes.txt", "not a score\n");
  platform::MakeDirectories(directory / "packs");
  const struct {
    std::string data;
    std::string packs;
    std::vector<std::string> told;
  } cases[] = {
      {folder,
       folder + "/missing",
       {"the data file " + folder + ": it is a folder",
        "the packs folder " + folder + "/missing: it does not exist"}},
      {folder + "/notes.txt",
       folder + "/notes.txt",
       {"the data file " + folder + "/notes.txt: it is not a database",
        "the packs folder " + folder + "/notes.txt: it is not a folder"}},
      {folder + "/notes.txt/scores.db",
       folder + "/packs",
       {"the data file " + folder + "/notes.txt/scores.db: " + folder +
        "/notes.txt is not a folder"}},
      {folder + "/new/scores.db", folder + "/packs", {}},
  };
  for (const auto& [data, packs, told] : cases) {
    const ServiceProgram service(
        {kProgram, "--listen", "127.0.0.1:0", "--data", data, "--packs", packs});
    std::string expected;
    for (const std::string& line : told)
      expected += "warning: the service cannot use " + line + '\n';
    EXPECT_EQ(service.told(), expected);
  }
  EXPECT_FALSE(std::filesystem::exists(directory / "new"));
}

TEST(ServiceProgramTest, SaysWhyItCannotListen) {
  const TemporaryDirectory directory;
  const ServiceProgram first(directory);
  const std::string listen = fmt::format("127.0.0.1:{}", first.port());
  EXPECT_THAT(
      Process(CommandIn(directory, listen)).Wait(),
      testing::FieldsAre(1, HasSubstr("cannot listen on " + listen + ": Address already in use")));
}

}  // namespace
}  // namespace quillomar
