#include "platform/storage/database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/temporary_directory.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

class DatabaseTest : public ::testing::Test {
 protected:
  // A file with one row, closed, so that it has no side files.
  void SetUp() override {
    Database db(file_);
    ASSERT_TRUE(db.Execute("CREATE TABLE t (x)"));
    ASSERT_TRUE(db.Execute("INSERT INTO t VALUES ('first')"));
  }

  static std::vector<std::string> Rows(Database& db) {
    std::vector<std::string> rows;
    EXPECT_TRUE(db.Query("SELECT x FROM t", {}, [&](const Row& row) {
      rows.push_back(row.Text(0));
    })) << db.last_error();
    return rows;
  }

  quillomar::TemporaryDirectory directory_;
  Path file_ = directory_ / "results.db";
};

TEST_F(DatabaseTest, AnExceptionInAFeedFailsOnlyItsQuery) {
  Database db(file_);
  const Database::Take refuse = [](const Arguments&) { throw std::runtime_error("no room"); };

  EXPECT_FALSE(db.Feed("SELECT feed(x) FROM t", {}, refuse));
  EXPECT_EQ(db.last_error(), "no room");
  EXPECT_TRUE(db.Execute("INSERT INTO t VALUES ('second')"));
  EXPECT_THAT(Rows(db), ElementsAre("first", "second"));
}

}  // namespace
}  // namespace platform
