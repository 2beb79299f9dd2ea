/*
 * Checks how several copies of a program claim one directory: the copy that is alone sweeps it
 * while the next one waits, and a holder that never lets go is waited for only so long. A claim's
 * constructor blocks while it waits or sweeps, so each contested claim is made on a thread of its
 * own. Flags tell the test how far a thread has come, and the captured standard error shows what a
 * waiting claim says.
 */
#include "platform/storage/leftovers.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

#include "support/locks.h"
#include "support/standard_error.h"
#include "support/temporary_directory.h"
#include "support/wait_until.h"

namespace platform {
namespace {

using quillomar::WaitUntil;
using ::testing::HasSubstr;

// The claim says on standard error what it waits for.
constexpr char kWaits[] = "waiting up to";

TEST(DirectoryClaimTest, ACopyThatIsAloneSweepsBeforeAnyOtherTakesAClaimAndThenShares) {
  const quillomar::TemporaryDirectory directory;
  quillomar::StandardError told;
  std::atomic<bool> first_sweeps = false;
  std::atomic<bool> first_may_finish = false;
  std::atomic<bool> second_swept = false;
  std::unique_ptr<DirectoryClaim> first;
  std::thread first_copy([&] {
    first = std::make_unique<DirectoryClaim>(directory.path(), [&](bool alone) {
      EXPECT_TRUE(alone);
      first_sweeps = true;
      WaitUntil([&] { return first_may_finish.load(); });
    });
  });
  ASSERT_TRUE(WaitUntil([&] { return first_sweeps.load(); }));

  std::unique_ptr<DirectoryClaim> second;
  std::thread second_copy([&] {
    second = std::make_unique<DirectoryClaim>(directory.path(), [&](bool alone) {
      EXPECT_FALSE(alone);
      second_swept = true;
    });
  });
  // The message proves that the second copy has reached its wait. Without it, the next check could
  // pass merely because that thread had not started yet.
  EXPECT_TRUE(WaitUntil([&] { return told.text().find(kWaits) != std::string::npos; }));
  EXPECT_FALSE(second_swept);
  // Has to come before the joins: the first copy stays in its callback for this flag, and the
  // second waits for the first.
  first_may_finish = true;
  first_copy.join();
  second_copy.join();
  EXPECT_TRUE(first->alone());
  EXPECT_FALSE(second->alone());
  EXPECT_TRUE(second_swept);

  first.reset();
  second.reset();
  EXPECT_TRUE(DirectoryClaim(directory.path(), [](bool) {}).alone());
}

// A copy stopped in its sweep, or another program, may hold the directory for ever. The drafts in
// it may be the holder's, still being written.
TEST(DirectoryClaimTest, AHolderThatNeverLetsGoIsNamedAndWaitedForOnlyAFewSeconds) {
  const quillomar::TemporaryDirectory directory;
  quillomar::HeldLock holder(directory.path());
  quillomar::StandardError told;
  std::atomic<bool> claimed = false;
  // Needs no atomic, unlike claimed, because it is read only after the join.
  bool swept = false;
  std::unique_ptr<DirectoryClaim> claim;
  std::thread copy([&] {
    claim = std::make_unique<DirectoryClaim>(directory.path(), [&](bool) { swept = true; });
    claimed = true;
  });
  EXPECT_TRUE(WaitUntil([&] { return claimed.load(); }, std::chrono::seconds(60)));
  // Let go only now, so the claim above must have given up by itself and not because the directory
  // came free.
  holder.LetGo();
  copy.join();

  EXPECT_FALSE(swept);
  EXPECT_FALSE(claim->alone());
  // The lock is held by this very process, so the message must give its own number and name. The
  // name read here ends in a line break, which substr cuts off below.
  const std::string name = ReadFile("/proc/self/comm").value();
  const std::string said = told.text();
  EXPECT_THAT(said,
              HasSubstr(fmt::format("{} is held by process {} ({}): {}", directory.path().string(),
                                    getpid(), name.substr(0, name.size() - 1), kWaits)));
  EXPECT_THAT(said, HasSubstr("starting without removing what killed copies left there"));
}

}  // namespace
}  // namespace platform
