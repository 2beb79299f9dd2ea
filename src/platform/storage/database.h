#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/files.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace platform {

// One row of a query's result; valid only during the visit. Columns count from 0, and a value of
// another type (NULL included) is converted the way SQLite converts it.
class Row {
 public:
  explicit Row(sqlite3_stmt* statement) : statement_(statement) {}

  int size() const;
  std::string Text(int column) const;
  int64_t Integer(int column) const;
  double Real(int column) const;
  bool IsNull(int column) const;

 private:
  sqlite3_stmt* statement_;
};

// What a query hands to feed() for one row; valid only during the visit. Arguments count from 0,
// and are converted as Row converts columns.
class Arguments {
 public:
  Arguments(int count, sqlite3_value** values) : count_(count), values_(values) {}

  int size() const { return count_; }
  std::string_view Text(int index) const;
  int64_t Integer(int index) const;

 private:
  int count_;
  sqlite3_value** values_;
};

// An SQLite connection in WAL mode, for one thread at a time. Values reach a statement only as
// bound text. Nothing throws: a statement that fails returns false, as does every statement on a
// database that could not be opened.
class Database {
 public:
  using Values = std::vector<std::string>;
  using Take = std::function<void(const Arguments&)>;

  // Creates the file if it is missing. A file that may not be written is only read, and leaves no
  // side files behind; side files that an earlier reader left read-only beside a file that may be
  // written again are given the file's permissions. A symbolic link is followed to the file that it
  // leads to, beside which SQLite keeps the side files; a link into a folder that is missing stays
  // unopened, as the folder may be a disk that is not there.
  explicit Database(const Path& path);
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  // Whether the file could be opened. A database that is not open fails every statement and is
  // unwritable().
  bool is_open() const { return connection_ != nullptr; }
  // The file itself, links followed.
  const Path& file() const { return file_; }

  // How long a statement waits for another connection to let go of the file before it fails as
  // locked(); 250 ms to begin with.
  void SetBusyTimeout(std::chrono::milliseconds wait);

  bool Execute(std::string_view sql, const Values& values = {});
  bool Query(std::string_view sql, const Values& values,
             const std::function<void(const Row&)>& visit);
  // Runs a query that calls the aggregate feed(...), and hands `take` the arguments of each call.
  // No result row is made of them, so over many rows this costs far less than a visit of each.
  bool Feed(std::string_view sql, const Values& values, const Take& take);

  // Commits if `work` returns true, and rolls back otherwise. Within another transaction it stands
  // or falls as a part of that one, and a part that falls leaves the rest as it was.
  bool Transaction(const std::function<bool()>& work);

  // Whether a statement has found that the file is corrupt or no database at all. A file that is
  // merely locked or read-only is not damaged.
  bool damaged() const { return damaged_; }
  // Whether SQLite refuses the file's schema without calling the file damaged, as it refuses that
  // of a later format. Nothing of such a file can be read, so it counts as damaged() from then on.
  // Meant for after a statement has failed.
  bool RefusesSchema();
  // Whether the file takes no writes, as found on opening it or by a statement: it or a side file
  // is read-only, its disk is full or failing, or it cannot be opened at all.
  bool unwritable() const { return unwritable_; }
  // The file to blame when unwritable(): the database itself, or one of its side files that could
  // not be given back the right to be written.
  const Path& unwritable_file() const { return unwritable_file_; }
  // Whether the last statement that failed did so because another connection held the file.
  bool locked() const { return locked_; }
  const std::string& last_error() const { return last_error_; }

 private:
  void MendSideFiles(const Path& path);
  sqlite3_stmt* Prepare(std::string_view sql);
  void NoteFailure(int code);

  Path file_;
  sqlite3* connection_ = nullptr;
  std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
  // Where feed() hands its arguments, during Feed.
  const Take* take_ = nullptr;
  bool damaged_ = false;
  bool unwritable_ = false;
  bool locked_ = false;
  Path unwritable_file_;
  std::string last_error_;
};

}  // namespace platform
