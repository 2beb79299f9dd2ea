// What `cmake --install` puts in place: the service beside the game, the README and its pages.

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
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

// Copies the finished build into the prefix, which replaces the one set when the build was
// configured, and returns the exit status, 0 on success.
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

  // The service is not told where its packs are and has to find the installed ones itself. Port 0
  // lets the system pick a free port, and the scores stay in the temporary folder.
  Process service({prefix / "bin/quillomar-service", "--listen", "127.0.0.1:0", "--data",
                   prefix / "scores.db"});
  // The line names the real port, which is read after the last colon. Waiting for it also keeps
  // the client from connecting before the service listens.
  const std::string listening = service.ReadLine();
  ASSERT_THAT(listening, MatchesRegex("Listening on http://127\\.0\\.0\\.1:[0-9]+"));
  RawClient client(std::stoi(listening.substr(listening.rfind(':') + 1)));
  client.Send("GET /quillomar/FrenchA.txt HTTP/1.1\r\n\r\n");
  const std::string answer = client.Read();
  EXPECT_THAT(answer, StartsWith("HTTP/1.1 200"));
  EXPECT_TRUE(answer.ends_with("\r\n\r\n" + *installed));
  EXPECT_THAT(service.Stop(SIGTERM), FieldsAre(0, _));
}

// The relative targets of a Markdown page's links and pictures, as written in it.
std::vector<std::string> RelativeLinks(const std::string& page) {
  // A target ends at white space, # or a closing bracket: page.md#part gives page.md, and a link
  // to #part alone does not match, as at least one character has to come before the #.
  const std::regex link(R"(\]\(([^)#\s]+)[^)]*\))");
  std::vector<std::string> targets;
  for (auto found = std::sregex_iterator(page.begin(), page.end(), link);
       found != std::sregex_iterator(); ++found) {
    const std::string target = (*found)[1];
    // A colon marks a scheme, as in https:, so such a link is not relative.
    if (target.find(':') == std::string::npos) targets.push_back(target);
  }
  return targets;
}

// A reader of the installed README follows its links to the pages beside it, and theirs in turn.
TEST(InstalledDocsTest, EachLinkOfEachPageLeadsToAnInstalledFile) {
  const TemporaryDirectory prefix;
  ASSERT_EQ(Install(prefix), 0);
  const platform::Path folder = prefix / "share/doc/Quillomar";
  const platform::Path readme = folder / "README.md";
  // Fails if the README is missing or its links are no longer recognised, when the loop below
  // could pass without checking a link.
  EXPECT_THAT(RelativeLinks(platform::ReadFile(readme).value_or("")), Contains("docs/driver.md"));
  std::vector<std::string> pages;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".md") continue;
    const platform::Path& page = entry.path();
    pages.push_back(page.lexically_relative(folder).string());
    // Links count from the folder of the page that they stand on, not from the README's.
    for (const std::string& target : RelativeLinks(platform::ReadFile(page).value_or(""))) {
      EXPECT_TRUE(platform::FileExists(page.parent_path() / target))
          << pages.back() << ": " << target;
    }
  }
  EXPECT_THAT(pages, Contains("docs/third-party.md"));
}

}  // namespace
}  // namespace quillomar
