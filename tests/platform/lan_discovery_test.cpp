/*
 * Feeds broken and untidy answers to the two parsers and checks which servers come through and
 * with what texts.
 */
#include "platform/net/lan_discovery.h"

#include <gmock/gmock.h>

namespace platform {
namespace {

TEST(LanDiscoveryTest, TakesOnlyWellFormedServersAndTidiesTheirTexts) {
  // Port 65545 is 65536 + 9 and would pass as 9 if it were cut to sixteen bits unchecked.
  for (const char* junk :
       {"", "\xff\xfe", "[]", "7", R"({"id":"a"})", R"({"port":9})", R"({"id":"a","port":0})",
        R"({"id":"a","port":-9})", R"({"id":"a","port":65545})", R"({"id":"a","port":"9"})"}) {
    EXPECT_FALSE(ParseServerAnswer(junk, Endpoint::kThisMachine)) << junk;
  }
  // Only "b" stays, as 3 is no object and "example.org" no numeric address. Its name loses the
  // zero character and the line break, and "é", which would take it from 63 to 65 bytes, is
  // dropped whole.
  const auto servers = ParseMatchmakerList(
      R"([3, {"id":"a","port":9,"host":"example.org"},
          {"id":"b","port":9,"host":"10.0.0.2","text":5,"name":"A\u0000\n)" +
      std::string(62, 'n') + R"(é"}])");
  ASSERT_EQ(servers.size(), 1U);
  EXPECT_EQ(servers[0].address, (Endpoint{0x0A000002, 9}));
  EXPECT_EQ(servers[0].card.name, "A" + std::string(62, 'n'));
  EXPECT_EQ(servers[0].card.broadcast_text, "");
}

}  // namespace
}  // namespace platform
