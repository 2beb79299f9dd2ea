#include "platform/storage/leftovers.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

#include "support/locks.h"
#include "support/temporary_directory.h"
#include "support/wait_until.h"

namespace platform {
namespace {

using quillomar::WaitUntil;

TEST(DirectoryClaimTest, ACopyThatIsAloneSweepsBeforeAnyOtherTakesAClaimAndThenShares) {
  const quillomar::TemporaryDirectory directory;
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
  EXPECT_TRUE(WaitUntil([] { return quillomar::WaitsForAFileLock(getpid()); }));
  EXPECT_FALSE(second_swept);
  first_may_finish = true;
  first_copy.join();
  second_copy.join();
  EXPECT_TRUE(first->alone());
  EXPECT_FALSE(second->alone());

  first.reset();
  second.reset();
  EXPECT_TRUE(DirectoryClaim(directory.path(), [](bool) {}).alone());
}

}  // namespace
}  // namespace platform
