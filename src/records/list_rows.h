#pragma once

#include <string>

#include "core/results_reader.h"
#include "ui/columns.h"

// The rows of the statistics screens.

namespace quillomar {

struct ListRows {
  Columns columns;
  // The same rows as HTML.
  std::string mail;
  // The words, games or levels listed; a summary does not count.
  int count = 0;
};

// What the rows are made from.
struct ListSource {
  ResultsReader results;
  Language language;
  LocalTime now;
  // For the list that shows one length at a time.
  int word_length = 0;
};

// A summary of the period over its best words, or nothing if there was no play in it.
ListRows TodayRows(const ListSource& source);
ListRows WeekRows(const ListSource& source);
ListRows AllTimeRows(const ListSource& source);

ListRows BestWordRows(const ListSource& source);
ListRows MostUsedRows(const ListSource& source);
ListRows WordLengthRows(const ListSource& source);

ListRows BestGameRows(const ListSource& source);
ListRows HighestScoreRows(const ListSource& source);
ListRows FastestLevelRows(const ListSource& source);

}  // namespace quillomar
