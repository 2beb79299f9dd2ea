#pragma once

#include "platform/storage/database.h"

namespace quillomar {

// Creates the results tables, or brings those of an earlier version up to date: the language and
// rating columns, their values, and the indexes. A database that is up to date is only read.
bool MigrateResults(platform::Database& db);

}  // namespace quillomar
