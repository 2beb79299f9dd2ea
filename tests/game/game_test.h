#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drive/driver.h"
#include "support/temporary_directory.h"

namespace quillomar {

void PrintTo(const StartedSound& sound, std::ostream* out);

// The whole game under the driver, in a home of its own, on Saturday 7 March 2026 at 09:35. A test
// fails if the game asked for a resource that does not exist.
class GameTest : public ::testing::Test {
 protected:
  // Ends the running game, if any, and starts it with these options and the same home.
  void Launch(const std::vector<std::string>& options = {});
  void Quit();
  void TearDown() override { Quit(); }

  Driver& game() { return *driver_; }
  Shared& shared() { return driver_->application().shared(); }
  Path documents() const { return home_ / "documents"; }

  // What is on the screen, leaving the sounds for the next Dump.
  ScreenDump Look() { return DescribeScreen(driver_->engine()); }
  bool Shows(const std::string& image) { return Look().FindImage(image) != nullptr; }
  const std::string& scene() { return driver_->engine().scenes.current(); }

  // Runs frames until that scene has been entered, and fails the test if it is not in time.
  void WaitForScene(const std::string& name, double limit_ms = 10000);

  // What a player follows of a level: the clock, and where each object in play is and how it is
  // turned. It stands still while the game does.
  std::string PlayAsSeen();
  // From the main menu to the first frame of level 1.
  void StartGame(const std::string& number);
  // Pulls a framed screen's list up by a finger, over and over, as far as it goes.
  void DragListUp();
  // The sounds started on a channel since the last dump.
  std::vector<std::string> Heard(int channel);
  // Runs SQL on the results file; each row comes back with its columns joined by "|".
  std::vector<std::string> Sql(const std::string& statement);

  TemporaryDirectory home_;

 private:
  std::unique_ptr<Driver> driver_;
};

}  // namespace quillomar
