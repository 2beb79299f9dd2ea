#include "core/results_database.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <iterator>

#include "core/rating.h"
#include "core/results_schema.h"
#include "platform/log.h"

namespace quillomar {

using platform::Database;

namespace {

// A frame must never wait for another program to let go of the file: what it keeps from being
// written is held back instead.
constexpr std::chrono::milliseconds kNoWait{0};
// At the end of the run nothing is on the screen any more, and held back results would have to
// wait for the next start.
constexpr std::chrono::milliseconds kWaitAtClose{1000};

// Where the game's key stands among the values of every operation, and the word, its score and
// its level among those of a word.
constexpr size_t kKeyValue = 2;
constexpr size_t kWordValue = 4;
constexpr size_t kScoreValue = 5;
constexpr size_t kLevelValue = 6;

// Each insert names its columns, so that a table that another program has given more of them
// still takes the game's rows.
constexpr const char* kAddWord =
    "INSERT INTO worddata (date, time, gameid, gameseed, word, score, level, language)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
constexpr const char* kGameKeyTaken =
    "SELECT 1 FROM gameresults WHERE gameid = ?1"
    " UNION ALL SELECT 1 FROM worddata WHERE gameid = ?1 LIMIT 1";
constexpr const char* kAddGame =
    "INSERT INTO gameresults"
    " (date, time, gameid, gameseed, words, score, gametime, language, quillomar)"
    " VALUES (?1, ?2, ?3, ?4, '0', '0', '0', ?5, '0')";
constexpr const char* kSetGameLanguage = "UPDATE gameresults SET language = ?4 WHERE gameid = ?3";
// The held files that a start has written, by name, so that one whose start was ended before it
// could remove the file is not written again.
constexpr const char* kWasHandedOver = "SELECT 1 FROM handedover WHERE name = ?1";
constexpr const char* kHandedOver = "INSERT INTO handedover (name) VALUES (?1)";
constexpr const char* kAddLevel[] = {
    "UPDATE gameresults SET words = ?10, score = ?11, gametime = ?12, quillomar = ?13"
    " WHERE gameid = ?3",
    "INSERT INTO levelresults"
    " (date, time, gameid, levelid, words, score, leveltime, language, quillomar)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
};

// How an operation is named where held results are left for the next start, and how many values
// it has.
struct Form {
  const char* name;
  size_t values;
};
constexpr Form kForms[] = {{"game", 5}, {"word", 8}, {"level", 13}, {"language", 4}};

// Marks, in the text of held results, whether a write's key is the one that the file gave its
// game, or the one that it was set up with, to be followed once the game's row is written.
constexpr char kKeyFinal = '=';
constexpr char kKeyAsked = '+';
// Of the lines of a held file that cannot be read, those named on standard error one by one.
constexpr size_t kUnreadLinesNamed = 10;

std::string Escaped(std::string_view value) {
  std::string escaped;
  for (const char c : value) {
    if (c == '\\' || c == '\t' || c == '\n') escaped += '\\';
    escaped += c == '\t' ? 't' : c == '\n' ? 'n' : c;
  }
  return escaped;
}

std::string Unescaped(std::string_view value) {
  std::string plain;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      plain += value[i];
      continue;
    }
    const char next = value[++i];
    plain += next == 't' ? '\t' : next == 'n' ? '\n' : next;
  }
  return plain;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

void ResultsDatabase::SetUpResultsDatabase() {
  Open();
  if (!db_) return;
  // The player hears at once of a file that is only read. Whatever an earlier run held back stays
  // where it is until the file takes writes again.
  if (db_->unwritable()) {
    Report(ResultsTrouble::Kind::kUnwritable, db_->unwritable_file());
  } else {
    TakeHandedOver();
  }
  Use([this](Database&) { return up_to_date_; });
  WritePending();
}

void ResultsDatabase::Close() {
  if (db_ && (!pending_.empty() || !handed_over_writes_.empty())) {
    db_->SetBusyTimeout(kWaitAtClose);
    WritePending();
  }
  if (!pending_.empty()) {
    const size_t held = pending_.size();
    if (platform::Handover::Leave(file_, HeldText())) {
      platform::Warn("{}: {} {} the next start, as the file is still held", file_.string(), held,
                     held == 1 ? "result waits for" : "results wait for");
    } else {
      platform::Warn("{}: {} {} lost, as the file is still held", file_.string(), held,
                     held == 1 ? "result is" : "results are");
    }
  }
  // What earlier runs left and this one could not write stays in their files.
  for (const HandedOver& handed_over : handed_over_writes_) {
    platform::Warn("{} still waits for the next start, as the results file is still held",
                   handed_over_->texts()[handed_over.text].file.string());
  }
  handed_over_writes_.clear();
  handed_over_.reset();
  pending_.clear();
  keys_.clear();
  db_.reset();
}

void ResultsDatabase::AddGame(const GameState& game, Language language, LocalTime set_up_at) {
  Store(Operation::kGame, {DateKey(set_up_at), TimeKey(set_up_at), game.GameID, game.GameSeed.text,
                           LanguageKey(language)});
}

void ResultsDatabase::SetGameLanguage(const GameState& game, Language language) {
  // Only the key and the language count; the first two values stand where every other operation
  // has its date and time, so that the key is the third here too.
  Store(Operation::kLanguage, {"", "", game.GameID, LanguageKey(language)});
}

void ResultsDatabase::AddWord(const GameState& game, Language language, const std::string& word,
                              int score, LocalTime accepted_at) {
  Store(Operation::kWord,
        {DateKey(accepted_at), TimeKey(accepted_at), game.GameID, game.GameSeed.text, word,
         std::to_string(score), std::to_string(game.level), LanguageKey(language)});
}

void ResultsDatabase::AddLevel(const GameState& game, Language language, LocalTime ended_at) {
  using std::to_string;
  Store(Operation::kLevel,
        {DateKey(ended_at), TimeKey(ended_at), game.GameID, to_string(game.level),
         to_string(game.LevelWordsCorrect.size()), to_string(game.levelscore),
         to_string(game.LastLevelTime), LanguageKey(language), AveragesOf(LevelTally(game)).rating,
         to_string(game.GameWordsCorrect.size()), to_string(game.score), to_string(game.GameTime),
         AveragesOf(GameTally(game)).rating});
  // The level's figures are what the player looks for next.
  ReportHeld();
}

std::optional<std::string> ResultsDatabase::GameKey(const std::string& key) const {
  const auto found = keys_.find(key);
  if (found == keys_.end()) return key;
  const std::shared_ptr<Key>& game = found->second;
  if (!game->given.empty()) return game->given;
  // Until its row is written, the file's rows of that key are another game's.
  if (std::ranges::any_of(pending_, [&](const Write& write) {
        return write.operation == Operation::kGame && write.key == game;
      })) {
    return std::nullopt;
  }
  return key;
}

std::vector<StoredWord> ResultsDatabase::HeldWords(const std::string& key,
                                                   std::optional<int> level) const {
  const auto found = keys_.find(key);
  const std::shared_ptr<Key> game = found == keys_.end() ? nullptr : found->second;
  std::vector<StoredWord> words;
  for (const Write& write : pending_) {
    const Database::Values& values = write.values;
    if (write.operation != Operation::kWord || write.key != game || values[kKeyValue] != key ||
        (level && values[kLevelValue] != std::to_string(*level))) {
      continue;
    }
    int64_t score = 0;
    const std::string& points = values[kScoreValue];
    std::from_chars(points.data(), points.data() + points.size(), score);
    words.push_back({values[kWordValue], score});
  }
  return words;
}

bool ResultsDatabase::WritePending() {
  // What earlier runs left comes first, a file at a time.
  while (!handed_over_writes_.empty()) {
    HandedOver& handed_over = handed_over_writes_.front();
    const Outcome outcome = Run(handed_over);
    if (outcome == Outcome::kLocked) return false;
    if (outcome == Outcome::kDone) {
      handed_over_->Finish(handed_over.text);
    } else {
      // Kept for a later start, which may find the disk with room again.
      const Path& file = handed_over_->texts()[handed_over.text].file;
      platform::Warn("{} waits for a later start, as its results cannot be written", file.string());
      Report(ResultsTrouble::Kind::kUnwritable, file_);
      handed_over_->Release(handed_over.text);
    }
    handed_over_writes_.pop_front();
  }
  while (!pending_.empty()) {
    if (Run(pending_.front()) == Outcome::kLocked) return false;
    // Written, or failed for a reason that waiting does not mend.
    pending_.pop_front();
  }
  // The player need not hear of what has been written after all.
  if (std::erase_if(troubles_, [](const ResultsTrouble& trouble) {
        return trouble.kind == ResultsTrouble::Kind::kHeld;
      }) > 0) {
    reported_.erase(ResultsTrouble::Kind::kHeld);
  }
  return true;
}

void ResultsDatabase::ReportHeld() {
  if (!pending_.empty()) Report(ResultsTrouble::Kind::kHeld, file_);
}

void ResultsDatabase::Open() {
  db_.emplace(file_);
  up_to_date_ = false;
  if (!db_->is_open()) {
    // In the place of the file stands a folder, a link that leads nowhere, or nothing may be made.
    platform::Warn("{}: {}; no results are stored in this run", file_.string(), db_->last_error());
    Report(ResultsTrouble::Kind::kUnwritable, file_);
    db_.reset();
    return;
  }
  db_->SetBusyTimeout(kNoWait);
}

void ResultsDatabase::Store(Operation operation, Database::Values values) {
  if (!db_) return;
  Write write{operation, std::move(values), nullptr};
  const std::string& key = write.values[kKeyValue];
  if (operation == Operation::kGame) {
    write.key = keys_[key] = std::make_shared<Key>(Key{key, {}});
  } else if (const auto found = keys_.find(key); found != keys_.end()) {
    write.key = found->second;
  }

  const bool held = !pending_.empty();
  pending_.push_back(std::move(write));
  if (!WritePending() && !held) {
    platform::Warn("{}: {}; the results wait until it is free", file_.string(), db_->last_error());
  }
}

ResultsDatabase::Outcome ResultsDatabase::Run(Write& write) {
  const Outcome outcome = Use([&](Database& db) {
    // A word is a single statement, which needs no transaction of its own.
    return write.operation == Operation::kWord ? Apply(db, write)
                                               : db.Transaction([&] { return Apply(db, write); });
  });
  if (outcome != Outcome::kDone && write.operation == Operation::kGame && write.key) {
    write.key->given.clear();
  }
  return outcome;
}

ResultsDatabase::Outcome ResultsDatabase::Run(HandedOver& handed_over) {
  const std::string name = handed_over_->texts()[handed_over.text].file.filename().string();
  const Outcome outcome = Use([&](Database& db) {
    return db.Transaction([&] {
      bool written = false;
      if (!db.Query(kWasHandedOver, {name}, [&](const platform::Row&) { written = true; })) {
        return false;
      }
      // By a start that was ended before it could remove the file.
      if (written) return true;
      return std::ranges::all_of(handed_over.writes,
                                 [&](Write& write) { return Apply(db, write); }) &&
             db.Execute(kHandedOver, {name});
    });
  });
  if (outcome != Outcome::kDone) {
    for (Write& write : handed_over.writes) {
      if (write.operation == Operation::kGame && write.key) write.key->given.clear();
    }
  }
  return outcome;
}

bool ResultsDatabase::Apply(Database& db, Write& write) {
  Database::Values values = write.values;
  if (write.operation != Operation::kGame) {
    // Under the key that the file has given the game's row, once it has.
    if (write.key && !write.key->given.empty()) values[kKeyValue] = write.key->given;
    if (write.operation == Operation::kWord) return db.Execute(kAddWord, values);
    if (write.operation == Operation::kLanguage) return db.Execute(kSetGameLanguage, values);
    return std::ranges::all_of(kAddLevel, [&](const char* sql) { return db.Execute(sql, values); });
  }
  // The first free second from the one that the game was set up in, decided where the row is
  // written, so that no other copy can take it meanwhile.
  for (bool taken = true; taken;) {
    taken = false;
    if (!db.Query(kGameKeyTaken, {values[kKeyValue]},
                  [&](const platform::Row&) { taken = true; })) {
      return false;
    }
    if (taken) values[kKeyValue] = NextGameKey(values[kKeyValue]);
  }
  if (!db.Execute(kAddGame, values)) return false;
  if (write.key) write.key->given = values[kKeyValue];
  return true;
}

void ResultsDatabase::Read(const std::function<bool(Database&)>& work) {
  WritePending();
  Use(work);
}

ResultsDatabase::Outcome ResultsDatabase::Use(const std::function<bool(Database&)>& work) {
  const auto attempt = [&] {
    if (!up_to_date_) {
      // Another program may have had the file locked at start-up.
      up_to_date_ = MigrateResults(*db_);
      // Without its tables nothing can be written into a new file.
      if (!up_to_date_ && db_->locked()) return false;
    }
    return work(*db_);
  };
  if (!db_) return Outcome::kFailed;
  if (attempt()) return Outcome::kDone;
  if (db_->locked()) return Outcome::kLocked;
  platform::Warn("{}: {}", file_.string(), db_->last_error());
  // A file of a later format is refused whole, and would lose every row without a word.
  if (db_->damaged() || db_->RefusesSchema()) {
    // A file that cannot even be renamed takes nothing more in this run.
    if (!ReplaceDamagedFile()) {
      Report(ResultsTrouble::Kind::kUnwritable, file_);
      return Outcome::kFailed;
    }
    if (attempt()) return Outcome::kDone;
  }
  if (db_->unwritable()) Report(ResultsTrouble::Kind::kUnwritable, db_->unwritable_file());
  return Outcome::kFailed;
}

bool ResultsDatabase::ReplaceDamagedFile() {
  // Where a link leads, so that the link leads to the new file, and the side files that SQLite
  // keeps beside it go with the old one.
  const Path damaged = db_->file();
  db_.reset();
  const Path aside = platform::NameAside(damaged, "damaged");
  if (!platform::RenameFile(damaged, aside)) return false;
  // The log may hold rows that the file does not yet.
  for (const char* suffix : {"-wal", "-shm"}) {
    platform::RenameFile(damaged.string() + suffix, aside.string() + suffix);
  }
  platform::Warn("the damaged results are kept as {}", aside.string());
  Report(ResultsTrouble::Kind::kDamaged, aside);
  Open();
  return db_.has_value();
}

void ResultsDatabase::Report(ResultsTrouble::Kind kind, const Path& file) {
  if (reported_.insert(kind).second) troubles_.push_back({kind, file});
}

std::string ResultsDatabase::HeldText() const {
  std::string text;
  for (const Write& write : pending_) {
    const bool asked = write.key && write.key->given.empty();
    text += kForms[static_cast<size_t>(write.operation)].name;
    text += '\t';
    text += asked ? kKeyAsked : kKeyFinal;
    for (size_t i = 0; i < write.values.size(); ++i) {
      const std::string& value =
          i == kKeyValue && write.key && !asked ? write.key->given : write.values[i];
      text += '\t' + Escaped(value);
    }
    text += '\n';
  }
  return text;
}

void ResultsDatabase::TakeHandedOver() {
  handed_over_.emplace(file_);
  const std::vector<platform::Handover::Text>& texts = handed_over_->texts();
  for (size_t text = 0; text < texts.size(); ++text) {
    std::optional<std::vector<Write>> writes = ReadHeldText(texts[text]);
    if (writes) {
      handed_over_writes_.push_back({text, std::move(*writes)});
    } else {
      // Perhaps of a later version, which can still write it whole.
      handed_over_->SetAside(text, "this version cannot read all of it");
    }
  }
}

std::optional<std::vector<ResultsDatabase::Write>> ResultsDatabase::ReadHeldText(
    const platform::Handover::Text& text) const {
  std::vector<Write> writes;
  size_t unread = 0;
  // The games of this text, by the key that they were set up with.
  std::map<std::string, std::shared_ptr<Key>> games;
  size_t number = 0;
  platform::ForEachLine(text.contents, [&](std::string_view line) {
    ++number;
    const std::vector<std::string_view> fields = Fields(line);
    const auto form = std::ranges::find(kForms, fields.front(), &Form::name);
    if (form == std::end(kForms) || fields.size() != form->values + 2 ||
        (fields[1] != std::string_view(&kKeyAsked, 1) &&
         fields[1] != std::string_view(&kKeyFinal, 1))) {
      // By number only, as the line may be anything at all.
      if (++unread <= kUnreadLinesNamed) {
        platform::Warn("{}: line {} is not a result that this version can read", text.file.string(),
                       number);
      }
      return;
    }
    Write write{static_cast<Operation>(form - std::begin(kForms)), {}, nullptr};
    for (size_t i = 2; i < fields.size(); ++i) write.values.push_back(Unescaped(fields[i]));
    const std::string& key = write.values[kKeyValue];
    if (write.operation == Operation::kGame) {
      write.key = games[key] = std::make_shared<Key>(Key{key, {}});
    } else if (fields[1][0] == kKeyAsked) {
      write.key = games[key];
    }
    writes.push_back(std::move(write));
  });
  if (unread > kUnreadLinesNamed) {
    platform::Warn("{}: nor are {} more lines", text.file.string(), unread - kUnreadLinesNamed);
  }
  if (unread > 0) return std::nullopt;
  return writes;
}

}  // namespace quillomar
