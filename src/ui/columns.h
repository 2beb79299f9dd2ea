#pragma once

#include <string>

namespace quillomar {

// The texts of two columns in the letter code, line for line. "|" ends a line.
struct Columns {
  std::string left;
  std::string right;

  // A "|" in a stored text would put the columns out of step, so it is dropped.
  void AddRow(std::string label = "", std::string value = "") {
    std::erase(label, '|');
    std::erase(value, '|');
    left += label + '|';
    right += value + '|';
  }
};

}  // namespace quillomar
