/*
 * Answers each line of standard input with one line on standard output, flushed at once so that a
 * program at the other end can wait for it.
 */
#include <exception>
#include <iostream>
#include <string>

#include "drive/commands.h"

int main(int argc, char** argv) try {
  const auto options =
      quillomar::ParseLaunchOptions(quillomar::Program::kDriver, {argv + 1, argv + argc});
  if (!options) return 0;
  quillomar::Driver driver(*options);
  // Exit is tested before reading, so quit ends the loop without waiting for another line.
  for (std::string line; !driver.engine().exit_requested() && std::getline(std::cin, line);) {
    std::cout << quillomar::Execute(driver, line) << '\n' << std::flush;
  }
  return 0;
} catch (const std::exception& error) {
  std::cerr << "quillomar-drive: " << error.what() << '\n';
  return 1;
}
