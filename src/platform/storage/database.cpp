#include "platform/storage/database.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <cctype>
#include <exception>
#include <system_error>

#include "platform/log.h"

namespace platform {
namespace {

// Long enough for another copy of the game to finish a write, short enough not to feel like a hang.
constexpr std::chrono::milliseconds kBusyTimeout{250};

// The files in which SQLite keeps a database's log and what its readers share.
constexpr const char* kSideFiles[] = {"-wal", "-shm"};

void FeedStep(sqlite3_context* context, int count, sqlite3_value** values) {
  const auto* take = *static_cast<const Database::Take* const*>(sqlite3_user_data(context));
  if (take == nullptr) return;
  // An exception must not unwind through SQLite's own frames; the statement fails instead.
  try {
    (*take)(Arguments(count, values));
  } catch (const std::exception& error) {
    sqlite3_result_error(context, error.what(), -1);
  } catch (...) {
    sqlite3_result_error(context, "feed() failed", -1);
  }
}

void FeedEnd(sqlite3_context* context) { sqlite3_result_null(context); }

// A URI of the file, which alone can carry the flags of an opening.
std::string UriOf(const Path& path, std::string_view flags) {
  std::string uri = "file://";
  std::error_code error;
  for (const unsigned char byte : std::filesystem::absolute(path, error).string()) {
    const bool plain =
        std::isalnum(byte) != 0 || std::string_view("/-._~").find(byte) != std::string_view::npos;
    uri += plain ? std::string(1, static_cast<char>(byte)) : fmt::format("%{:02X}", byte);
  }
  return fmt::format("{}?{}", uri, flags);
}

bool HasLog(const Path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path.string() + "-wal", error);
  return !error && size > 0;
}

}  // namespace

int Row::size() const { return sqlite3_column_count(statement_); }

std::string Row::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  if (text == nullptr) return {};
  return {text, text + sqlite3_column_bytes(statement_, column)};
}

int64_t Row::Integer(int column) const { return sqlite3_column_int64(statement_, column); }

double Row::Real(int column) const { return sqlite3_column_double(statement_, column); }

bool Row::IsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::string_view Arguments::Text(int index) const {
  const unsigned char* text = sqlite3_value_text(values_[index]);
  if (text == nullptr) return {};
  return {reinterpret_cast<const char*>(text),
          static_cast<size_t>(sqlite3_value_bytes(values_[index]))};
}

int64_t Arguments::Integer(int index) const { return sqlite3_value_int64(values_[index]); }

Database::Database(const Path& path) : file_(LinkTarget(path)), unwritable_file_(file_) {
  MakeDirectories(path.parent_path());
  const bool read_only = IsReadOnly(file_);
  int code = SQLITE_OK;
  if (read_only) {
    // SQLite would make the side files with the file's own mode, and they would go on refusing
    // writes once the player lets the file take them again. Only a log holds anything to read.
    code = sqlite3_open_v2(UriOf(file_, HasLog(file_) ? "mode=ro" : "mode=ro&immutable=1").c_str(),
                           &connection_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  } else {
    MendSideFiles(file_);
    code = sqlite3_open(file_.c_str(), &connection_);
  }
  if (code != SQLITE_OK) {
    NoteFailure(code);
    unwritable_ = true;
    sqlite3_close(connection_);
    connection_ = nullptr;
    return;
  }
  SetBusyTimeout(kBusyTimeout);
  // Only the statements of this program may call it, not a view or a trigger stored in the file.
  sqlite3_create_function_v2(connection_, "feed", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                             static_cast<void*>(&take_), nullptr, FeedStep, FeedEnd, nullptr);
  if (read_only) {
    unwritable_ = true;
    return;
  }
  // With a write-ahead log a commit survives the death of the process without waiting for the disk.
  Execute("PRAGMA journal_mode = WAL");
  Execute("PRAGMA synchronous = NORMAL");
}

void Database::MendSideFiles(const Path& path) {
  // An earlier run that could only read the file may have left them read-only.
  for (const char* suffix : kSideFiles) {
    const Path side = path.string() + suffix;
    if (!IsReadOnly(side)) continue;
    std::error_code error;
    std::filesystem::permissions(side, std::filesystem::status(path, error).permissions(), error);
    if (IsReadOnly(side)) {
      Warn("{} is read-only, so nothing can be written into {}", side.string(), path.string());
      unwritable_file_ = side;
      unwritable_ = true;
    }
  }
}

Database::~Database() {
  for (const auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  // Closing would otherwise fold the log into the file, and a damaged one must stay as it is.
  if (damaged_ && connection_ != nullptr) {
    sqlite3_db_config(connection_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
  sqlite3_close(connection_);
}

void Database::SetBusyTimeout(std::chrono::milliseconds wait) {
  if (is_open()) sqlite3_busy_timeout(connection_, static_cast<int>(wait.count()));
}

bool Database::Execute(std::string_view sql, const Values& values) {
  return Query(sql, values, [](const Row&) {});
}

bool Database::Query(std::string_view sql, const Values& values,
                     const std::function<void(const Row&)>& visit) {
  sqlite3_stmt* statement = Prepare(sql);
  if (statement == nullptr) return false;
  int index = 0;
  for (const std::string& value : values) {
    sqlite3_bind_text(statement, ++index, value.data(), static_cast<int>(value.size()),
                      SQLITE_STATIC);
  }
  int code = SQLITE_OK;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) visit(Row(statement));
  if (code != SQLITE_DONE) NoteFailure(code);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code == SQLITE_DONE;
}

bool Database::Feed(std::string_view sql, const Values& values, const Take& take) {
  take_ = &take;
  const bool done = Query(sql, values, [](const Row&) {});
  take_ = nullptr;
  return done;
}

bool Database::Transaction(const std::function<bool()>& work) {
  // Within another transaction, a savepoint lets this part fail on its own.
  if (is_open() && sqlite3_get_autocommit(connection_) == 0) {
    if (!Execute("SAVEPOINT part")) return false;
    if (work() && Execute("RELEASE part")) return true;
    Execute("ROLLBACK TO part");
    Execute("RELEASE part");
    return false;
  }
  if (!Execute("BEGIN IMMEDIATE")) return false;
  if (work() && Execute("COMMIT")) return true;
  if (sqlite3_get_autocommit(connection_) == 0) Execute("ROLLBACK");
  return false;
}

bool Database::RefusesSchema() {
  if (!is_open()) return false;
  // Made anew, as a statement kept from before would not read the schema again.
  sqlite3_stmt* statement = nullptr;
  const int code =
      sqlite3_prepare_v2(connection_, "SELECT 1 FROM sqlite_schema", -1, &statement, nullptr);
  sqlite3_finalize(statement);
  // Any other failure is the file's own trouble, such as a lock or a damaged page, or the disk's.
  if (code != SQLITE_ERROR) return false;
  last_error_ = sqlite3_errmsg(connection_);
  damaged_ = true;
  return true;
}

sqlite3_stmt* Database::Prepare(std::string_view sql) {
  if (connection_ == nullptr) return nullptr;
  if (const auto found = statements_.find(sql); found != statements_.end()) return found->second;
  sqlite3_stmt* statement = nullptr;
  const int code = sqlite3_prepare_v3(connection_, sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (code != SQLITE_OK) {
    NoteFailure(code);
    return nullptr;
  }
  statements_.emplace(sql, statement);
  return statement;
}

void Database::NoteFailure(int code) {
  locked_ = code == SQLITE_BUSY || code == SQLITE_LOCKED;
  damaged_ = damaged_ || code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
  unwritable_ = unwritable_ || code == SQLITE_READONLY || code == SQLITE_FULL ||
                code == SQLITE_IOERR || code == SQLITE_CANTOPEN || code == SQLITE_PERM;
  last_error_ = connection_ != nullptr ? sqlite3_errmsg(connection_) : sqlite3_errstr(code);
}

}  // namespace platform
