#pragma once

#include <string>
#include <vector>

namespace platform {

// What one of a game network's views says, apart from how it looks.
struct NetworkPage {
  struct Row {
    std::string label;
    std::string value;
    bool dimmed = false;
  };
  struct Section {
    std::string heading;
    std::vector<Row> rows;
  };

  std::string title;
  std::string subtitle;
  std::vector<Section> sections;
};

}  // namespace platform
