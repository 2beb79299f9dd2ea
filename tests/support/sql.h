#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/database.h"

namespace quillomar {

// Runs one statement on a database file. Each row comes back with its columns joined by "|".
inline std::vector<std::string> RunSql(const platform::Path& file, const std::string& statement) {
  platform::Database db(file);
  std::vector<std::string> rows;
  const bool succeeded = db.Query(statement, {}, [&](const platform::Row& row) {
    std::string& text = rows.emplace_back();
    for (int i = 0; i < row.size(); ++i) text += (i > 0 ? "|" : "") + row.Text(i);
  });
  EXPECT_TRUE(succeeded) << statement << ": " << db.last_error();
  return rows;
}

}  // namespace quillomar
