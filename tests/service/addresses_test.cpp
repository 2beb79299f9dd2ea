/*
 * Checks which URLs are given out for a service, from the address and port that it listens on.
 */
#include "service/addresses.h"

#include <gmock/gmock.h>

#include <string>

namespace quillomar {
namespace {

using testing::AnyOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;

TEST(UrlsToHandOutTest, NameTheMachinesOwnAddressesForEveryAddress) {
  // Both stand for every interface and lead nowhere as a URL, so the machine's own addresses have
  // to take their place.
  for (const char* every : {"0.0.0.0", "::"}) {
    const auto urls = UrlsToHandOut(every, 8650);
    EXPECT_THAT(urls, Not(IsEmpty())) << every;
    for (const std::string& url : urls) {
      // An IPv6 address needs its brackets, or its colons would run into the port's.
      EXPECT_THAT(url, MatchesRegex("http://([0-9.]+|\\[[0-9a-f:]+\\]):8650")) << every;
      EXPECT_THAT(url, Not(AnyOf(HasSubstr("0.0.0.0"), HasSubstr("[::]")))) << every;
    }
    if (std::string(every) == "0.0.0.0") {
      EXPECT_THAT(urls, Each(Not(HasSubstr("["))));
    }
  }
  EXPECT_THAT(UrlsToHandOut("192.0.2.7", 80), ElementsAre("http://192.0.2.7:80"));
  EXPECT_THAT(UrlsToHandOut("::1", 80), ElementsAre("http://[::1]:80"));
}

}  // namespace
}  // namespace quillomar
