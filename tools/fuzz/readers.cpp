// libFuzzer's way into the readers of outside bytes. The variable QUILLOMAR_FUZZ names the reader.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <set>

#include "core/achievements.h"
#include "core/music_player.h"
#include "dictionary/pack_files.h"
#include "platform/net/lan_discovery.h"
#include "play/word_builder.h"
#include "records/leaderboard.h"
#include "screens/lobby/roles.h"
#include "service/service.h"
#include "support/temporary_directory.h"

namespace quillomar {
namespace {

// libFuzzer records an abort as a crash, along with its input. Unlike assert, this also works
// where NDEBUG is defined.
void Require(bool holds) {
  if (!holds) std::abort();
}

const Path& Scratch() {
  static const TemporaryDirectory kDirectory;
  return kDirectory.path();
}

void ReadSettings(const std::string& bytes) {
  Settings settings({}, "");
  settings.Parse(bytes);
  Require(std::ranges::count(settings.Format(), '\n') == 16);
  // A volume of NaN fails this too, as its comparisons are false.
  Require(settings.music_volume() >= 0 && settings.music_volume() <= 1);
  Require(settings.song_number() >= 1 && settings.song_number() <= TotalSongs);
}

void ReadAchievements(const std::string& bytes) {
  Achievements achievements({});
  achievements.Parse(bytes);
  Require(std::ranges::count(achievements.Format(), '\n') == Achievement::kCount);
}

void ReadScores(const std::string& bytes) {
  std::set<Path> left_alone;
  const Columns columns = BoardColumns({.cache = "Fuzz"}, ParseBestScores(bytes), Scratch(),
                                       Language::kTurkish, left_alone);
  // A '|' from the input that got into only one column would make the counts differ.
  Require(std::ranges::count(columns.left, '|') == std::ranges::count(columns.right, '|'));
}

void ReadPackFile(const std::string& bytes) {
  const Path file = Scratch() / "pack file";
  platform::WriteFile(file, bytes);
  IsGoodPackFile(0, file);
  // Once accepted as the last pack file, the bytes must have a WAV length, which is read here
  // without a check.
  if (IsGoodPackFile(kPackSize - 1, file)) Require(std::isfinite(*platform::WavLengthMs(file)));

  WordLists lists;
  lists.AddLines(bytes);
  platform::Random random(1);
  WordBuilder word(lists, random);
  for (const char letter : bytes.substr(0, 6)) word.Append(letter, true);
}

void ReadLobbyPacket(const std::string& bytes) {
  platform::ParseServerAnswer(bytes, 1);
  platform::ParseMatchmakerList(bytes);

  Court court;
  // What the host sends is dropped. Both roles are given the same court, and after ten steps, a
  // third of a second, the ball must still be inside it.
  HostRole host(court, [](auto&&...) {});
  host.PlayerJoined({});
  host.Receive({}, bytes);
  GuestRole(court, {}).Receive(bytes);
  for (int frame = 0; frame < 10; ++frame) host.Step(1.0 / 30);
  Require(Rect{0, 0, kCourtSize.x, kCourtSize.y}.Contains(court.state.ball.position));
}

// The first byte chooses an operation, whose form is the rest. Without one, all is the request.
std::string RequestFrom(const std::string& bytes) {
  constexpr std::array kPaths{"/v1/createPlayer",     "/api/createScore",     "/api/getBestScores",
                              "/matchmaker/announce", "/matchmaker/withdraw", "/matchmaker/list"};
  // With six paths the remainder runs from 0 to 7: 0 to 5 post a form, 6 is a GET, and 7 sends the
  // bytes as they are. G is 71, and 71 % 8 = 7, so an input that starts with GET goes out whole.
  // Empty input reads the string's closing zero and gives 0.
  const size_t choice = static_cast<unsigned char>(bytes[0]) % (kPaths.size() + 2);
  if (choice > kPaths.size()) return bytes;
  const std::string rest = bytes.substr(std::min<size_t>(1, bytes.size()));
  if (choice == kPaths.size()) return "GET /quillomar/" + rest + " HTTP/1.1\r\n\r\n";
  // The key matches the service's, and so does the game if the rest is empty or begins with &,
  // which starts a new field.
  const std::string form = "api_key=k&game_id=g" + rest;
  return fmt::format(
      "POST {} HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
      "Connection: close\r\nContent-Length: {}\r\n\r\n{}",
      kPaths[choice], form.size(), form);
}

void AskTheService(const std::string& bytes) {
  // Started once, so all inputs of a process meet the same service and data file.
  static const Service kService({.api_key = "k",
                                 .game_id = "g",
                                 .data_file = Scratch() / "scores",
                                 .pack_directory = Scratch() / "packs"});
  const std::string url = kService.address().value_or("");
  const sockaddr_in address{.sin_family = AF_INET,
                            .sin_port = htons(std::stoi(url.substr(url.rfind(':') + 1))),
                            .sin_addr = {htonl(INADDR_LOOPBACK)}};
  const int line = socket(AF_INET, SOCK_STREAM, 0);
  Require(connect(line, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
  // Blank lines complete whatever head the bytes began.
  const std::string request = RequestFrom(bytes) + "\r\n\r\n";
  // If the service has hung up early, the flag makes send fail instead of ending the process by
  // SIGPIPE.
  send(line, request.data(), request.size(), MSG_NOSIGNAL);

  // This is 50 ms. An answer, a hang-up and silence are all accepted.
  const timeval patience{.tv_usec = 50000};
  setsockopt(line, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  char first = 0;
  recv(line, &first, 1, 0);
  // A reset leaves no port waiting, of which there would soon be none left.
  const linger reset{.l_onoff = 1};
  // The linger time stays 0, which is what makes close send a reset.
  setsockopt(line, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  close(line);
}

}  // namespace
}  // namespace quillomar

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillomar;
  static const std::map<std::string, void (*)(const std::string&)> kReaders{
      {"settings", ReadSettings}, {"achievements", ReadAchievements}, {"scores", ReadScores},
      {"pack", ReadPackFile},     {"lobby", ReadLobbyPacket},         {"service", AskTheService}};
  const char* name = std::getenv("QUILLOMAR_FUZZ");
  // An unknown name throws and so stops the fuzzer at its first input. Building the string from
  // both ends keeps zero bytes in it.
  kReaders.at(name != nullptr ? name : "settings")({data, data + size});
  return 0;
}
