// What `cmake --install` puts in place: the service beside the game, the README and its pages.

#include <gmock/gmock.h>

#include <csignal>
#include <regex>
#include <string>
#include <vector>

#include "platform/storage/files.h"
#include "support/process.h"
#include "support/raw_client.h"
#include "support/temporary_directory.h"

namespace quillomar {
namespace {

using testing::_;
using testing::Contains;
using testing::FieldsAre;
using testing::MatchesRegex;
using testing::StartsWith;

int Install(const TemporaryDirectory& prefix) {
  return Process({CMAKE_COMMAND, "--install", QUILLOMAR_BUILD_DIR, "--prefix", prefix.path()})
      .Wait()
      .status;
}

TEST(InstalledServiceTest, ServesThePacksInstalledWithIt) {
  const TemporaryDirectory prefix;
  ASSERT_EQ(Install(prefix), 0);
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

// A reader of the installed README follows its links to the pages beside it.
TEST(InstalledReadmeTest, EachOfItsLinksLeadsToAnInstalledFile) {
  const TemporaryDirectory prefix;
  ASSERT_EQ(Install(prefix), 0);
  const platform::Path readme = prefix / "share/doc/Quillomar/README.md";
  const std::string text = platform::ReadFile(readme).value_or("");
  const std::regex link(R"(\]\(([^)#\s]+)[^)]*\))");
  std::vector<std::string> targets;
  for (auto found = std::sregex_iterator(text.begin(), text.end(), link);
       found != std::sregex_iterator(); ++found) {
    const std::string target = (*found)[1];
    if (target.find(':') == std::string::npos) targets.push_back(target);
  }
  EXPECT_THAT(targets, Contains("docs/driver.md"));
  for (const std::string& target : targets) {
    EXPECT_TRUE(platform::FileExists(readme.parent_path() / target)) << target;
  }
}

}  // namespace
}  // namespace quillomar
