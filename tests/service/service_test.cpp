/*
 * Runs a real service inside the test process and talks to it over loopback, mostly as a game
 * would. The fixture starts one on a data file in a temporary directory, and a test can replace it
 * to see what outlasts a restart. Good requests go through an HTTP client driven by the test's own
 * loop, while raw clients send hand-written requests from other loopback addresses, which the
 * service counts as other machines. The date is a shared field that tests move by hand, so scores
 * and hosted games age without waiting. Checks look at statuses, boards, lists, files on disk,
 * captured warnings, and the time or memory that the service takes.
 */
#include "service/service.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <set>
#include <thread>

#include "platform/native/line_editor.h"
#include "platform/net/http_client.h"
#include "platform/net/lan_discovery.h"
#include "platform/storage/database.h"
#include "support/bad_disk.h"
#include "support/raw_client.h"
#include "support/temporary_directory.h"
#include "support/wait_until.h"

namespace quillomar {
namespace {

using namespace std::chrono_literals;
using platform::FormFields;
using platform::HttpResponse;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// "Within a second" on a quiet machine, with room for a busy one. Far less than the request's
// deadline or an answer's stall time.
constexpr auto kProbePatience = 5s;

// Members are destroyed from the last up, so the client and its loop go before the service, and
// the service goes before the directory that holds its files.
class ServiceTest : public testing::Test {
 protected:
  // Runs after all the members below are built, so the calendar and the address that Restart sets
  // up have somewhere to live.
  ServiceTest() { Restart(directory_ / "scores.db"); }

  // Replaces the running service. `emplace` destroys the old one before it builds the new one, so
  // two services do not hold the same data file at once. The address is read again because the new
  // service may listen on another port, and `value()` throws if it listens on none, which fails
  // the test there.
  void Restart(const platform::Path& data_file) {
    // The calendar reads `day_` at each call, so a test changes the date of a running service by
    // setting the field: 5 gives 23:00 local time on 2026-03-05.
    service_.emplace(ServiceOptions{
        .api_key = "key",
        .game_id = "game",
        .data_file = data_file,
        .pack_directory = directory_ / "packs",
        .calendar = [this] { return std::chrono::local_days(2026y / 3 / day_.load()) + 23h; }});
    address_ = service_->address().value();
  }

  // `fields` come first, so they overrule the good ones.
  HttpResponse Post(const std::string& path, FormFields fields) {
    // Each path gets the whole set, whether it uses a field or not, so a test names just the
    // fields that it changes. The first of two fields with one name has to win on the service's
    // side for that to work.
    fields.insert(fields.end(), {{"api_key", "key"},
                                 {"game_id", "game"},
                                 {"username", "Ann"},
                                 {"unique_id", "Ann-1"},
                                 {"score", "1"},
                                 {"data", "07091"},
                                 {"data", "07091"},
                                 {"order_by", "score"},
                                 {"limit", "99"}});
    HttpResponse result;
    // The callback writes into a local by reference, so the client has to settle before this
    // returns. Without an answer, the result keeps its default status and the check on Settle
    // fails.
    http_.PostForm(scope_, address_ + path, fields, [&](const auto& answer) { result = answer; });
    EXPECT_TRUE(Settle(http_));
    return result;
  }

  // Leaves `day_` at the day of the score, so whatever is asked afterwards is asked on that day.
  void Submit(int day, const std::string& name, const std::string& score) {
    day_ = day;
    EXPECT_TRUE(Post("/api/createScore", {{"username", name}, {"score", score}}).succeeded());
  }

  // Gives each row as "name score", in the order of the answer. `dump()` writes the score as it
  // stands in the JSON, so one sent as a string would show its quotes and match no expected row. A
  // body that is not JSON throws.
  std::vector<std::string> Board(const FormFields& fields = {}) {
    std::vector<std::string> rows;
    for (const auto& row : nlohmann::json::parse(Post("/api/getBestScores", fields).body)) {
      rows.push_back(row["Player"]["username"].get<std::string>() + " " +
                     row["Score"]["score"].dump());
    }
    return rows;
  }

  int port() const { return std::stoi(address_.substr(address_.rfind(':') + 1)); }

  // The answer to a form posted from another loopback address, if it comes in good time.
  std::string PostFrom(const std::string& from, const std::string& path,
                       const std::string& form) const {
    // Unlike Post, this adds no fields and encodes nothing: the caller writes the form just as it
    // goes out, keys included. What comes back is the raw answer, status line and headers first.
    // It touches nothing of the fixture but the address, so several threads may call it at once.
    RawClient client(port(), from.c_str());
    client.Send(
        fmt::format("POST {} HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}", path, form.size(), form));
    return client.Read(kProbePatience);
  }
  // The list of hosted games needs no keys or fields, which makes it the smallest request that
  // shows whether the service still answers an address.
  std::string Probe(const char* from) const { return PostFrom(from, "/matchmaker/list", ""); }

  TemporaryDirectory directory_;
  // Atomic because the service reads it through the calendar on its own threads while the test
  // sets it.
  std::atomic<int> day_ = 1;
  std::optional<Service> service_;
  std::string address_;
  platform::Loop loop_{60};
  platform::Scope scope_{loop_};
  platform::HttpClient http_{loop_};
};

// The names carry what a form or JSON could spoil: `&` and `=` separate form fields, and `\xff` is
// not valid UTF-8, so it comes back as the replacement character.
TEST_F(ServiceTest, BoardsHonourTheWindowTheOrderAndTheLimitAcrossARestart) {
  EXPECT_TRUE(Post("/v1/createPlayer", {}).succeeded());
  Submit(5, "Early", "1000");
  Submit(6, "Zoë & A=B", "90");
  Submit(7, "Tie", "90");
  Submit(7, "Best", "200");
  Submit(8, "Bad\xff", "-5");
  Restart(directory_ / "scores.db");

  // Equal scores stand in the order in which they were stored, so the 90 of day 6 comes before the
  // 90 of day 7.
  EXPECT_THAT(Board(), ElementsAre("Early 1000", "Best 200", "Zoë & A=B 90", "Tie 90", "Bad� -5"));
  // Both ends of the window count, and the dates may come in either order. Days 6 to 7 leave out
  // Early, of day 5, and Bad, of day 8.
  EXPECT_THAT(Board({{"end_date", "'2026-03-07'"}, {"start_date", "'2026-03-06'"}}),
              ElementsAre("Best 200", "Zoë & A=B 90", "Tie 90"));
  EXPECT_THAT(Board({{"limit", "1"}}), ElementsAre("Early 1000"));
}

// Each case spoils one field of an otherwise good request, so the refusal can only come from that
// field. The long number does not fit in 64 bits, and 2026-02-30 has the form of a date without
// being one.
TEST_F(ServiceTest, RefusesMalformedRequestsAndStoresNothing) {
  const struct {
    const char* path;
    const char* field;
    std::string value;
  } cases[] = {
      {"/api/createScore", "api_key", "other"},
      {"/api/createScore", "game_id", "other"},
      {"/api/createScore", "username", ""},
      {"/api/createScore", "username", std::string(9000, 'A')},
      {"/api/createScore", "score", "12x"},
      {"/api/createScore", "score", "99999999999999999999"},
      {"/v1/createPlayer", "unique_id", ""},
      {"/api/getBestScores", "api_key", "other"},
      {"/api/getBestScores", "limit", "-1"},
      {"/api/getBestScores", "order_by", "id; DROP TABLE scores"},
      {"/api/getBestScores", "start_date", "'2026-02-30'"},
      {"/api/getBestScores", "end_date", "today"},
  };
  for (const auto& [path, field, value] : cases) {
    // Dividing by 100 takes any status from 400 to 499, as wrong keys and wrong values are refused
    // with different ones.
    EXPECT_EQ(Post(path, {{field, value}}).status / 100, 4) << path << " " << field;
  }
  // An empty board shows that none of the refused scores was stored before its fault was found.
  EXPECT_THAT(Board(), ElementsAre());
}

// The game that sent them shows only an empty board, so the host hears why.
TEST_F(ServiceTest, TellsOnStandardErrorOfEachRequestWhoseKeysItDoesNotKnow) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Post("/api/getBestScores", {{"api_key", "other"}}).status, 403);
  EXPECT_EQ(Post("/api/createScore", {{"game_id", "other"}}).status, 403);
  EXPECT_EQ(Post("/v1/createPlayer", {{"api_key", "other"}, {"game_id", "other"}}).status, 403);
  EXPECT_EQ(Post("/v1/createPlayer", {{"api_key", "other"}, {"game_id", "other"}}).status, 403);
  // This one has good keys and a bad limit. It is refused too, but must leave no warning, which
  // the last check confirms.
  EXPECT_EQ(Post("/api/getBestScores", {{"limit", "-1"}}).status, 400);
  // The service has to be gone before the text is collected, so that all it has to say, the count
  // of repeats included, has been written.
  service_.reset();
  const std::string told = testing::internal::GetCapturedStderr();
  const std::string refused = "warning: the service refused ";
  // The line break belongs to the match: it keeps a message about one key from being taken for the
  // longer one that names both.
  EXPECT_THAT(told,
              HasSubstr(refused + "/api/getBestScores from 127.0.0.1: an api_key that it does "
                                  "not know\n"));
  EXPECT_THAT(told, HasSubstr(refused + "/api/createScore from 127.0.0.1: a game_id that it does "
                                        "not know\n"));
  EXPECT_THAT(told, HasSubstr(refused + "/v1/createPlayer from 127.0.0.1: an api_key and a game_id "
                                        "that it does not know\n"));
  // The repeat is counted, as failures are.
  EXPECT_THAT(told, HasSubstr(refused + "/v1/createPlayer from 127.0.0.1 1 more times: an api_key "
                                        "and a game_id that it does not know\n"));
  EXPECT_THAT(told, Not(HasSubstr("limit")));
}

// A directory stands where the data file should be. The service must still start, or Restart would
// throw, and must answer 500 rather than pass off an empty board as a real one.
TEST_F(ServiceTest, OwnsUpToADataFileThatItCannotUse) {
  Restart(directory_.path());
  EXPECT_EQ(Post("/api/createScore", {}).status, 500);
  EXPECT_EQ(Post("/api/getBestScores", {}).status, 500);
}

// As any user but root would. Where a link stands tells nothing of where the file that it leads to
// and its journal are written.
TEST_F(ServiceTest, JudgesADataFileWhereItIsOpenedAndStoresWhereverItSaysItCan) {
  namespace fs = std::filesystem;
  const platform::Path open = directory_ / "open";
  const platform::Path shut = directory_ / "shut";
  platform::MakeDirectories(open);
  platform::MakeDirectories(shut);
  // The links cross over: one stands in the shut folder and leads to the open one, the other the
  // reverse. Only the folder led to should decide. Both are made before the shut folder loses its
  // write permission, which making a link there needs.
  fs::create_symlink(open / "scores.db", shut / "link.db");
  fs::create_symlink(shut / "scores.db", open / "link.db");
  const std::string lost = open.string() + "/lost/scores.db/";
  const std::string kept = open.string() + "/kept.db/";
  const std::string dotted = open.string() + "/dotted.db/.";
  const std::string up = open.string() + "/up/new/..";
  const std::string refused = shut.string() + "/new.db/";
  fs::create_symlink(lost, open / "lost.db");
  fs::create_symlink(kept, open / "kept-link.db");
  fs::create_symlink(dotted, open / "dotted-link.db");
  fs::create_symlink(up, open / "up.db");
  fs::create_symlink(refused, open / "refused.db");
  fs::permissions(shut, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const auto leads = [](const std::string& target, const char* ending) {
    return fmt::format("it leads to {}, which ends in {} and so names a folder", target, ending);
  };
  // `made` stands for a file that does not exist yet. The link to kept.db is tried twice for this:
  // the score posted in the first round creates the file, so the second expects the message
  // without its last words. Those two cases must keep their order.
  const auto kept_in = [](const platform::Path& file, bool made) {
    return fmt::format("; the scores are kept in {} instead{}", file.string(),
                       made ? ", a file made when first needed" : "");
  };
  // Root would write into the shut folder regardless of its permissions. Linux threads take their
  // rights from the thread that starts them, so this must stand before the loop restarts the
  // service.
  const HeedingPermissions heeding;
  // An empty `why` means that no complaint is expected. `status` is what a good score then gets,
  // so the message is held against what the service really does.
  const struct {
    platform::Path data;
    std::string why;
    int status;
  } cases[] = {
      {shut / "link.db", "", 200},
      {open / "link.db", "its folder " + shut.string() + " cannot be written: Permission denied",
       500},
      {open.string() + "/new.db/", "it ends in a slash, which names a folder", 500},
      {open / "new.db" / ".", R"(it ends in ".", which names a folder)", 500},
      {open / "new" / "..", R"(it ends in "..", which names a folder)", 500},
      {open / "lost.db", "it leads to " + lost + ", which ends in a slash and so names a folder",
       500},
      // Earlier versions stored the scores where such a link leads, without its ending, and they
      // are still kept there.
      {open / "kept-link.db", leads(kept, "a slash") + kept_in(open / "kept.db", true), 200},
      {open / "kept-link.db", leads(kept, "a slash") + kept_in(open / "kept.db", false), 200},
      {open / "dotted-link.db", leads(dotted, R"(".")") + kept_in(open / "dotted.db", true), 200},
      {open / "refused.db", leads(refused, "a slash"), 500},
      // SQLite would read it as the folder above, and make a file in place of that missing folder.
      {open / "up.db", leads(up, R"("..")"), 500},
      {"",
       "the name is empty, so no scores are kept: each player, score and board asked of the "
       "service is refused, and the packs and the lobby are served as ever",
       500},
  };
  for (const auto& [data, why, status] : cases) {
    SCOPED_TRACE(data);
    // Asked before the restart, since the service may create the file and so change the message.
    const auto told = UnusableFiles({.data_file = data});
    const std::string name = data.empty() ? R"("")" : data.string();
    EXPECT_EQ(told, why.empty()
                        ? std::vector<std::string>{}
                        : std::vector<std::string>{fmt::format("the data file {}: {}", name, why)});
    Restart(data);
    EXPECT_EQ(Post("/api/createScore", {}).status, status);
  }
  // These are the three files that the cases answered with 200 had to write, each at the place
  // that its message or link gave.
  EXPECT_TRUE(fs::is_regular_file(open / "scores.db"));
  EXPECT_TRUE(fs::is_regular_file(open / "kept.db"));
  EXPECT_TRUE(fs::is_regular_file(open / "dotted.db"));
  // A refused name must leave no file or folder behind, not even a missing folder on its way.
  for (const char* never : {"new.db", "new", "lost", "up"}) {
    EXPECT_FALSE(fs::exists(open / never)) << never;
  }
  EXPECT_FALSE(fs::exists(shut / "new.db"));
}

TEST_F(ServiceTest, ServesAWholePackAtOnceAndNothingOutsideIt) {
  constexpr int kFiles = 33;
  const auto name = [](int i) { return "French_" + std::to_string(i) + ".txt"; };
  // Length and letter both differ from file to file, so swapped or cut answers show. File 0 is
  // empty, and file 32 holds 640,000 bytes.
  const auto contents = [](int i) { return std::string(i * 20'000, 'A' + i); };
  for (int i = 0; i < kFiles; ++i) platform::WriteFile(directory_ / "packs" / name(i), contents(i));
  // Stands right beside the pack folder, where one step up from it leads.
  platform::WriteFile(directory_ / "secret.txt", "secret");

  // These only start the downloads. They run together once Settle drives the loop, with the bad
  // names among them.
  for (int i = 0; i < kFiles; ++i) {
    http_.Download(scope_, address_ + "/quillomar/" + name(i), directory_ / name(i));
  }
  // The step up is tried both encoded and plain, and the empty name asks for the folder itself.
  for (const char* bad : {"..%2Fsecret.txt", "../secret.txt", "Missing.txt", ""}) {
    // `bad` is captured by value because the callback runs after this loop has ended.
    http_.Download(scope_, address_ + "/quillomar/" + bad, directory_ / "bad",
                   [bad](const HttpResponse& answer) { EXPECT_EQ(answer.status, 404) << bad; });
  }
  ASSERT_TRUE(Settle(http_));
  for (int i = 0; i < kFiles; ++i) {
    // Compares inside EXPECT_TRUE so that a mismatch prints the file's number rather than both
    // contents.
    EXPECT_TRUE(platform::ReadFile(directory_ / name(i)) == contents(i)) << i;
  }
}

// What a service in this process holds in memory.
size_t ResidentBytes() {
  const std::string status = platform::ReadFile("/proc/self/status").value_or("");
  // The kernel gives this line in kB: "VmRSS: 2048 kB" becomes 2,097,152 bytes. The count covers
  // the whole process, the test's own clients and strings included. Without the line the result is
  // 0.
  const size_t at = status.find("VmRSS:");
  return at == std::string::npos ? 0 : std::stoul(status.substr(at + 6)) * 1024;
}

TEST_F(ServiceTest, AnAddressThatHoldsIdleConnectionsLeavesRoomForOthers) {
  constexpr int kOthers = 10;
  constexpr int kIdle = 400;
  // A deque builds each client in place and does not move it when more are added, as a vector
  // would.
  std::deque<RawClient> others;
  // These connect before the flood, so a service that closed whichever connection had been idle
  // longest would close them first.
  for (int i = 0; i < kOthers; ++i) others.emplace_back(port(), "127.0.0.3");
  std::deque<RawClient> idle;
  for (int i = 0; i < kIdle; ++i) idle.emplace_back(port());
  EXPECT_THAT(Probe("127.0.0.2"), StartsWith("HTTP/1.1 200"));
  // The flood made room within its own share: the others' connections, idle longer, still stand.
  for (RawClient& other : others) {
    other.Send("POST /matchmaker/list HTTP/1.1\r\nContent-Length: 0\r\n\r\n");
    EXPECT_THAT(other.Read(kProbePatience), StartsWith("HTTP/1.1 200"));
  }
}

TEST_F(ServiceTest, ReadersThatTakeAlmostNothingOfAPackFileHoldLittleAndLeaveRoomForOthers) {
  // Larger than what the kernel takes in for a reader with the least buffer that it allows.
  constexpr size_t kFileBytes = 3 << 20;
  constexpr int kLeastBuffer = 1;
  // 150 MiB is what 50 whole copies of the 3 MiB file would take, so a service that kept a copy
  // for each of many readers would go past it.
  constexpr size_t kMostBytes = 150 << 20;
  platform::WriteFile(directory_ / "packs" / "SlovenianP.txt", std::string(kFileBytes, 'P'));
  std::deque<RawClient> readers;
  // Takes every place that the service has. Each address opens as many connections as one may hold
  // before the next address takes over, so no reader is turned away for its address.
  for (size_t i = 0; i < HttpServer::Rooms{}.places; ++i) {
    const auto from = fmt::format("127.0.0.{}", 10 + i / HttpServer::kConnectionsPerAddress);
    readers.emplace_back(port(), from.c_str(), kLeastBuffer)
        .Send("GET /quillomar/SlovenianP.txt HTTP/1.1\r\n\r\n");
  }
  size_t answered = 0;
  for (RawClient& reader : readers)
    answered += reader.Read(5s, " 200 ").starts_with("HTTP/1.1 200");
  // All the readers must have been answered and still be connected, or the memory measured next
  // would say little.
  EXPECT_EQ(answered, readers.size());
  EXPECT_LT(ResidentBytes(), kMostBytes);
  // With every place taken by a stalled reader, a newcomer from another address must still get in.
  EXPECT_THAT(Probe("127.0.0.2"), StartsWith("HTTP/1.1 200"));
}

TEST_F(ServiceTest, StopsAtOnceWhileAClientSaysNothing) {
  const int idle = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address{AF_INET, htons(port()), {htonl(INADDR_LOOPBACK)}};
  ASSERT_EQ(connect(idle, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  Board();  // By now the idle client has been accepted too.
  // Waiting for the client would take the request's whole deadline.
  EXPECT_LT(TimeOf([&] { service_.reset(); }), HttpServer::kRequestTime / 2);
  // Closed only after the timing: an earlier close would end the connection that the service is
  // meant to cut off by itself.
  close(idle);
}

TEST_F(ServiceTest, ClientsThatSendTheirRequestsSlowlyHoldUpNobodyElse) {
  constexpr int kSlowClients = 64;
  // Longer than the request's deadline, so that a service that waits for them cannot answer.
  constexpr int kMostRounds = 150;
  // 150 rounds of 100 ms drip for about 15 seconds at most.
  std::deque<RawClient> slow;
  for (int i = 0; i < kSlowClients; ++i) {
    // The blank line that ends the headers is not sent, so none of these requests is ever
    // complete.
    slow.emplace_back(port()).Send("POST /matchmaker/list HTTP/1.1\r\n");
  }
  std::atomic<bool> answered = false;
  std::thread dripping([&] {
    for (int round = 0; round < kMostRounds && !answered; ++round) {
      // One more header line each round keeps the connections active, so they are slow rather than
      // idle.
      for (RawClient& client : slow) client.Send("X-Slow: 1\r\n");
      std::this_thread::sleep_for(100ms);
    }
  });
  EXPECT_LT(TimeOf([&] { EXPECT_TRUE(Post("/matchmaker/list", {}).succeeded()); }), kProbePatience);
  // Ends the dripping early. The checks above do not leave the test when they fail, so the join is
  // reached, and the thread is done before the clients that it uses are destroyed.
  answered = true;
  dripping.join();
}

// The fixture's service holds the port. The second one must be built without throwing and report
// that it has no address.
TEST_F(ServiceTest, HasNoAddressWhenItsPortIsTaken) {
  EXPECT_EQ(Service({.port = port()}).address(), std::nullopt);
}

TEST_F(ServiceTest, ListsHostedGamesUntilTheyWithdrawOrFallSilent) {
  // The name is the same as the id, so `listed` can show which game it found: id a on port 5 reads
  // "a5".
  const auto tell = [this](const std::string& operation, const char* id, const char* port) {
    return Post("/matchmaker/" + operation, {{"id", id}, {"port", port}, {"name", id}}).status;
  };
  const auto listed = [this] {
    std::vector<std::string> games;
    for (const auto& [card, address, through_matchmaker] :
         platform::ParseMatchmakerList(Post("/matchmaker/list", {}).body)) {
      EXPECT_TRUE(address.loopback());
      games.push_back(card.name + std::to_string(address.port));
    }
    return games;
  };
  day_ = 7;
  // The second "a" renews the first entry instead of adding one.
  for (const char* id : {"a", "b", "c", "a"}) EXPECT_EQ(tell("announce", id, "5"), 200);
  // A port ends at 65535, so this game is refused and must not show in the list.
  EXPECT_EQ(tell("announce", "d", "70000"), 400);
  tell("withdraw", "b", "5");
  EXPECT_THAT(listed(), ElementsAre("a5", "c5"));

  // The clock jumps a whole day, so the games of day 7 count as silent. Only c speaks up again,
  // with its new port.
  day_ = 8;
  tell("announce", "c", "6");
  EXPECT_THAT(listed(), ElementsAre("c6"));
}

TEST_F(ServiceTest, OneMachineCannotFillTheListOfHostedGames) {
  const auto announce = [this](const std::string& id) {
    return Post("/matchmaker/announce", {{"id", id}, {"port", "5"}}).status;
  };
  size_t accepted = 0;
  // Each id is new, so each request asks for one more entry from the same address. Those past the
  // address's share are refused, though the list as a whole has room.
  for (size_t i = 0; i < Matchmaker::kMaxEntries; ++i)
    accepted += announce(std::to_string(i)) == 200;
  EXPECT_EQ(accepted, Matchmaker::kMaxEntriesPerSender);
  // Game 0 is already listed, so this renews it and needs no further entry, even with the share
  // used up.
  EXPECT_EQ(announce("0"), 200);

  RawClient other(port(), "127.0.0.2");
  const std::string form = "api_key=key&game_id=game&id=a&port=5";
  other.Send(fmt::format("POST /matchmaker/announce HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}",
                         form.size(), form));
  EXPECT_THAT(other.Read(), StartsWith("HTTP/1.1 200"));
}

TEST_F(ServiceTest, AFullListOfHostedGamesMakesRoomFromTheAddressThatHoldsTheMost) {
  // As many addresses as it takes to fill the list when each uses its full share.
  constexpr size_t kHosts = Matchmaker::kMaxEntries / Matchmaker::kMaxEntriesPerSender;
  const auto host = [](size_t i) { return fmt::format("127.0.1.{}", i); };
  const auto announce = [this](const std::string& from, const std::string& id) {
    // Twelve characters are just the length of "HTTP/1.1 200".
    return PostFrom(from, "/matchmaker/announce", "port=5&id=" + id).substr(0, 12);
  };
  const auto listed = [this] {
    std::set<std::string> games;
    const std::string answer = Probe("127.0.0.1");
    // The body starts after the blank line, four characters past where that is found.
    for (const auto& game : nlohmann::json::parse(answer.substr(answer.find("\r\n\r\n") + 4))) {
      games.insert(game["host"].get<std::string>() + " " + game["id"].get<std::string>());
    }
    return games;
  };
  for (size_t i = 0; i < kHosts; ++i) {
    for (size_t game = 0; game < Matchmaker::kMaxEntriesPerSender; ++game) {
      ASSERT_EQ(announce(host(i), std::to_string(game)), "HTTP/1.1 200");
    }
  }
  // An address with a full share is refused and does not push out its own games or another's.
  EXPECT_EQ(announce(host(0), "one more"), "HTTP/1.1 429");

  EXPECT_EQ(announce("127.0.0.2", "new"), "HTTP/1.1 200");
  EXPECT_EQ(announce("127.0.0.3", "new"), "HTTP/1.1 200");
  const auto games = listed();
  EXPECT_EQ(games.size(), Matchmaker::kMaxEntries);
  EXPECT_TRUE(games.contains("127.0.0.2 new") && games.contains("127.0.0.3 new"));
  // Of the addresses that hold the most, the oldest games gave way, one from each.
  for (const char* gone : {"127.0.1.0 0", "127.0.1.1 0"})
    EXPECT_FALSE(games.contains(gone)) << gone;
  EXPECT_TRUE(games.contains("127.0.1.0 1") && games.contains("127.0.1.2 0"));
}

TEST_F(ServiceTest, HoldsAnAddressToItsRateOfWritesWhileAnotherIsServed) {
  constexpr int kWrites = 60;
  int stored = 0;
  int refused = 0;
  const auto lasted = TimeOf([&] {
    for (int i = 0; i < kWrites; ++i) {
      const int status = Post("/api/createScore", {{"username", "Flood"}}).status;
      stored += status == 200;
      refused += status == 429;
    }
  });
  // Each write is either stored or refused with 429. Any other status breaks the sum.
  EXPECT_EQ(stored + refused, kWrites);
  // An address may spend its burst at once and then gains writes with time, so the bound grows
  // with how long the loop took. The last 1 leaves room for rounding. There is no lower bound, as
  // a slow machine may see few refusals.
  EXPECT_LE(stored,
            ScoreOperations::kWriteBurst +
                ScoreOperations::kWritesPerSecond * std::chrono::duration<double>(lasted).count() +
                1);
  EXPECT_THAT(PostFrom("127.0.0.2", "/api/createScore",
                       "api_key=key&game_id=game&username=Bo&unique_id=Bo-1&score=5"),
              StartsWith("HTTP/1.1 200"));
  // Every stored score has a row of its own, though one player sent them all, and Bo adds one.
  // That is at most 61 rows, within the limit of 99 that Post asks for.
  EXPECT_EQ(Board().size(), stored + 1);
}

TEST_F(ServiceTest, RegistersTheLongestNameThatTheNameFieldTakes) {
  // Each "é" takes two bytes, and the length is counted in bytes: a limit of 5 would give a name
  // of 6. The unique id is two bytes longer still.
  std::string name;
  while (name.size() < platform::LineEditor::kLongestText) name += "é";
  const FormFields player{{"username", name}, {"unique_id", name + "-1"}};
  EXPECT_EQ(Post("/v1/createPlayer", player).status, 200);
  FormFields score = player;
  score.emplace_back("score", "7");
  EXPECT_EQ(Post("/api/createScore", score).status, 200);
  const auto board = Board();
  ASSERT_EQ(board.size(), 1);
  EXPECT_TRUE(board[0] == name + " 7");
}

// A board that read every row would take a good part of a second here, and one that held the
// writes back would hold them for all the boards before it.
TEST_F(ServiceTest, AnswersBoardsFromAnIndexWhileScoresAreWritten) {
  constexpr int kRows = 2'000'000;
  constexpr int kBoarders = 16;
  constexpr int kWrites = 10;
  constexpr auto kQuick = 500ms;
  const platform::Path file = directory_ / "many.db";
  {
    // The inner block closes this connection before the service opens the file.
    platform::Database many(file);
    // Made without an index, so the service has to add one to a table that is already full.
    ASSERT_TRUE(many.Execute(
        "CREATE TABLE scores (id INTEGER PRIMARY KEY, unique_id TEXT, username TEXT, platform "
        "TEXT, score INTEGER, data TEXT, day TEXT)"));
    // Counts i from 1 to 2,000,000. Scores run from 0 to 100002 and days from 01 to 09: i = 9
    // gives score 9 on 2026-03-01. A score of 100003 therefore beats every row made here.
    ASSERT_TRUE(many.Execute(fmt::format(
        "INSERT INTO scores (unique_id, username, platform, score, data, day) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {}) "
        "SELECT 'P-1', 'P', 'Linux', i % 100003, '1', '2026-03-0' || (1 + i % 9) FROM n",
        kRows)));
  }
  Restart(file);
  day_ = 9;
  // Which opens the file and indexes it, a long while on a busy machine.
  const std::string first = "api_key=key&game_id=game&order_by=score&limit=1";
  // Sent by hand because PostFrom would give up after kProbePatience, and indexing may take
  // longer.
  RawClient opening(port());
  opening.Send(fmt::format("POST /api/getBestScores HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}",
                           first.size(), first));
  ASSERT_THAT(opening.Read(300s), StartsWith("HTTP/1.1 200"));

  std::atomic<bool> written = false;
  // Each thread writes only its own slot, and the slots are read after the joins, so no lock is
  // needed.
  std::vector<std::chrono::steady_clock::duration> slowest_boards(kBoarders);
  std::vector<std::thread> boarders;
  boarders.reserve(kBoarders);
  for (int i = 0; i < kBoarders; ++i) {
    boarders.emplace_back([&, i] {
      // Threads take turns by i % 3: no window, days 8 to 9, or days 2 to 9. A narrow, a wide and
      // an open window must all be quick.
      static const std::string kWindows[] = {"", "&end_date='2026-03-09'&start_date='2026-03-08'",
                                             "&start_date='2026-03-02'&end_date='2026-03-09'"};
      const std::string form =
          "api_key=key&game_id=game&order_by=score&limit=99" + kWindows[i % std::size(kWindows)];
      while (!written) {
        std::string answer;
        const auto lasted =
            TimeOf([&] { answer = PostFrom("127.0.0.2", "/api/getBestScores", form); });
        EXPECT_THAT(answer, StartsWith("HTTP/1.1 200"));
        slowest_boards[i] = std::max(slowest_boards[i], lasted);
      }
    });
  }
  std::chrono::steady_clock::duration slowest_write{};
  for (int i = 0; i < kWrites; ++i) {
    // The writes stay on the test's own thread, which drives the client and its loop. The boarders
    // use raw clients instead.
    slowest_write = std::max(slowest_write, TimeOf([&] { Submit(9, "Writer", "100003"); }));
  }
  // The boarders ask again until this is set, so it has to come before the joins.
  written = true;
  for (std::thread& boarder : boarders) boarder.join();
  EXPECT_LT(slowest_write, kQuick);
  EXPECT_LT(*std::ranges::max_element(slowest_boards), kQuick);
  // The three new scores are on the board at once, ahead of all the older rows.
  EXPECT_THAT(Board({{"limit", "3"}}),
              ElementsAre("Writer 100003", "Writer 100003", "Writer 100003"));
}

TEST_F(ServiceTest, AListenerOnEveryAddressListsAGameHostedOnIpv4) {
  // A second service beside the fixture's, listening on IPv6 for every address.
  const Service every({.host = "::"});
  const auto tell = [&every](const std::string& operation, const std::string& form) {
    RawClient client(every.port().value());
    client.Send(fmt::format("POST /matchmaker/{} HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}",
                            operation, form.size(), form));
    return client.Read();
  };
  EXPECT_THAT(tell("announce", "id=a&port=5&name=Ann"), StartsWith("HTTP/1.1 200"));
  const std::string answer = tell("list", "");
  const auto games = nlohmann::json::parse(answer.substr(answer.find("\r\n\r\n") + 4));
  ASSERT_EQ(games.size(), 1);
  // Such a listener sees an IPv4 peer as ::ffff:127.0.0.1. The list must give the plain IPv4 form.
  EXPECT_EQ(games[0]["host"], "127.0.0.1");
}

}  // namespace
}  // namespace quillomar
