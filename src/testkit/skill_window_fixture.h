#pragma once
// A test of the martial-art windows: the art tables with the names the test
// gives, the window manager, the shared dialogs, the chat window's notices,
// the cursor, the scene, the player directory and the own role, and the
// request builder on a connection whose queue the test reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ScopedDataFolder;
class ScopedRequestBuilder;

class SkillWindowFixture : public ::testing::Test {
protected:
  // Names (UTF-8) of the arts the tables know.
  explicit SkillWindowFixture(std::vector<std::pair<int32_t, const char*>> ArtNames = {});
  ~SkillWindowFixture() override;

  // Appends a learned art to the own role.
  void Learn(uint16_t Id, uint16_t Level, int32_t Proficiency = 0);
  // The notices on the chat window since the last call (GB).
  std::vector<std::string> TakeNotices();
  // The requests queued since the last call, in order.
  std::vector<std::string> TakeRequests();
  // Runs the window manager's deferred hides, shows and releases.
  void Flush();

private:
  std::unique_ptr<ScopedDataFolder> FData;
  std::unique_ptr<ScopedRequestBuilder> FRequests;
};
