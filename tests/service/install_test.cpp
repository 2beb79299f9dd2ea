// The service as `cmake --install` puts it beside the game.

#include <gmock/gmock.h>

#include <csignal>
#include <string>

#include "platform/storage/files.h"
#include "support/process.h"
#include "support/raw_client.h"
#include "support/temporary_directory.h"

namespace quillomar {
namespace {

using testing::_;
using testing::FieldsAre;
using testing::MatchesRegex;
using testing::StartsWith;

TEST(InstalledServiceTest, ServesThePacksInstalledWithIt) {
  const TemporaryDirectory prefix;
  ASSERT_EQ(Process({CMAKE_COMMAND, "--install", QUILLOMAR_BUILD_DIR, "--prefix", prefix.path()})
                .Wait()
                .status,
            0);
  const auto installed = platform::ReadFile(prefix / "share/quillomar/packs/quillomar/FrenchA.txt");
  ASSERT_TRUE(installed);

  Process service({prefix / "bin/quillomar-service", "--listen", "127.0.0.1:0", "--data",
                   prefix / "scores.db"});
  const std::string listening = service.ReadLine();
  ASSERT_THAT(listening, MatchesRegex("Listening on http://127\\.0\\.0\\.1:[0-9]+"));
  RawClient client(std::stoi(listening.substr(listening.rfind(':') + 1)));
  client.Send("GET /quillomar/FrenchA.txt HTTP/1.1\r\n\r\n");
  const std::string answer = client.Read();
  EXPECT_THAT(answer, StartsWith("HTTP/1.1 200"));
  EXPECT_TRUE(answer.ends_with("\r\n\r\n" + *installed));
  EXPECT_THAT(service.Stop(SIGTERM), FieldsAre(0, _));
}

}  // namespace
}  // namespace quillomar
