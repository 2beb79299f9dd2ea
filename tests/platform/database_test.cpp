/*
 * Exercises a SQLite-backed database class against a real file in a temporary directory. The
 * fixture leaves a closed file with one row before each test. The tests then open that file again,
 * after changing its permissions, putting side files beside it or going through a link, and read
 * the rows back to see what was kept.
 */
#include "platform/storage/database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/bad_disk.h"
#include "support/temporary_directory.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
namespace fs = std::filesystem;

constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read;
constexpr fs::perms kWritable = kReadOnly | fs::perms::owner_write;

class DatabaseTest : public ::testing::Test {
 protected:
  // A file with one row, closed, so that it has no side files.
  void SetUp() override {
    Database db(file_);
    // A fatal failure here keeps googletest from running the test body, so each test may count on
    // the row 'first'.
    ASSERT_TRUE(db.Execute("CREATE TABLE t (x)"));
    ASSERT_TRUE(db.Execute("INSERT INTO t VALUES ('first')"));
  }

  // A failed query marks the test as failed with the database's own message, but still returns the
  // rows gathered until then.
  static std::vector<std::string> Rows(Database& db) {
    std::vector<std::string> rows;
    EXPECT_TRUE(db.Query("SELECT x FROM t", {}, [&](const Row& row) {
      rows.push_back(row.Text(0));
    })) << db.last_error();
    return rows;
  }
  // Appends to the path as text, so "results.db" with "-wal" gives "results.db-wal" in the same
  // folder.
  Path Side(const char* suffix) const { return file_.string() + suffix; }
  // A link to the file from another folder, as a player may keep the file among others.
  Path Link() {
    const Path link = directory_ / "elsewhere" / "linked.db";
    // Looks at the link itself, not at its target. A second call must skip the creation, which
    // throws when the path exists.
    if (!fs::is_symlink(link)) {
      fs::create_directories(link.parent_path());
      // A relative target is resolved from the link's own folder, so elsewhere/../results.db leads
      // to file_.
      fs::create_symlink("../results.db", link);
    }
    return link;
  }

  quillomar::TemporaryDirectory directory_;
  Path file_ = directory_ / "results.db";
};

TEST_F(DatabaseTest, AnExceptionInAFeedFailsOnlyItsQuery) {
  Database db(file_);
  const Database::Take refuse = [](const Arguments&) { throw std::runtime_error("no room"); };

  EXPECT_FALSE(db.Feed("SELECT feed(x) FROM t", {}, refuse));
  EXPECT_EQ(db.last_error(), "no room");
  // The same connection must go on working after the exception, so it is used again here.
  EXPECT_TRUE(db.Execute("INSERT INTO t VALUES ('second')"));
  EXPECT_THAT(Rows(db), ElementsAre("first", "second"));
}

TEST_F(DatabaseTest, AFileThatMayOnlyBeReadIsReadAndLeavesNothingThatBlocksLaterWrites) {
  const HeedingPermissions heeding;
  fs::permissions(file_, kReadOnly);
  {
    Database db(file_);
    EXPECT_THAT(Rows(db), ElementsAre("first"));
    EXPECT_TRUE(db.unwritable());
    EXPECT_EQ(db.unwritable_file(), file_);
    EXPECT_FALSE(db.Execute("INSERT INTO t VALUES ('lost')"));
  }
  EXPECT_FALSE(fs::exists(Side("-wal")));
  EXPECT_FALSE(fs::exists(Side("-shm")));

  fs::permissions(file_, kWritable);
  Database db(file_);
  EXPECT_TRUE(db.Execute("INSERT INTO t VALUES ('second')")) << db.last_error();
  EXPECT_THAT(Rows(db), ElementsAre("first", "second"));
}

TEST_F(DatabaseTest, AFileThatMayOnlyBeReadShowsWhatIsStillInItsLogThroughALinkToo) {
  // Stays open throughout: when the last connection closes, SQLite moves the log into the main
  // file, and the readers would find nothing left in the log.
  Database writer(file_);
  ASSERT_TRUE(writer.Execute("INSERT INTO t VALUES ('logged')"));
  const HeedingPermissions heeding;
  fs::permissions(file_, kReadOnly);

  for (const Path& opened : {file_, Link()}) {
    Database reader(opened);
    EXPECT_THAT(Rows(reader), ElementsAre("first", "logged")) << opened;
  }
}

TEST_F(DatabaseTest, SideFilesLeftReadOnlyBesideAWritableFileAreGivenItsPermissions) {
  const std::vector<std::vector<const char*>> left_behind = {{"-wal"}, {"-shm"}, {"-wal", "-shm"}};
  const HeedingPermissions heeding;
  for (const auto& suffixes : left_behind) {
    for (const char* suffix : suffixes) {
      WriteFile(Side(suffix), "");
      fs::permissions(Side(suffix), kReadOnly);
    }
    {
      // SQLite keeps them beside the file that a link leads to.
      Database db(suffixes.size() == 2 ? Link() : file_);
      EXPECT_FALSE(db.unwritable()) << suffixes.back();
      EXPECT_TRUE(db.Execute("INSERT INTO t VALUES ('more')")) << db.last_error();
      for (const char* suffix : suffixes) {
        // Compared while the database is open, since closing it may remove the side files.
        EXPECT_EQ(fs::status(Side(suffix)).permissions(), fs::status(file_).permissions());
      }
    }
    RemoveFile(Side("-wal"));
    RemoveFile(Side("-shm"));
  }
}

}  // namespace
}  // namespace platform
