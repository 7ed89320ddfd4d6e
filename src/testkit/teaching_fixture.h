#pragma once
// The world of the master and apprentice tests: the martial-art tables of a
// few arts of known strength, the own character (id 1001, in sect 120 unless
// a test clears it) with his basic arts, the player directory (players 7 and
// 8 named "Ann" and "Bob"), the dialogs, the chat window and the request
// builder; and the receive table with every handler.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/receive_table.h"
#include "testkit/data_folder.h"
#include "testkit/request_builder_fixture.h"

// The arts of the fixture's tables: code, strength at level 100 and the
// 1-based basic art they build on.
namespace TeachArts {
constexpr uint16_t Strength30 = 1001;  // base basic art 3 (剑)
constexpr uint16_t Strength33 = 1201;  // base basic art 12 (搏击格斗)
constexpr uint16_t Strength26 = 1101;  // base basic art 1
constexpr uint16_t KillMove = 1005;    // strength 10, base basic art 1 (刀)
constexpr uint16_t Weak = 1303;        // strength 10, no kill move
}  // namespace TeachArts

class TeachingFixture : public ::testing::Test {
protected:
  struct StageFirst {
    StageFirst();
    ~StageFirst();
  } Stage;
  ScopedDataFolder Data;
  ScopedRequestBuilder Requests;
  ReceiveTable Table;

  void SetUp() override;
  void TearDown() override;
  void Receive(uint8_t Code, const std::string& Body);
  // The notices given since the last call, oldest first.
  std::vector<std::string> Notices();
  // The own player's sect (0 none).
  void SetOwnSect(uint16_t Sect);
};

// Bodies of message 185 and of 119 and 145.
namespace MasterBodies {
// 185/12: [12] then [code:2][level:2] pairs.
std::string TeachingList(const std::vector<std::pair<uint16_t, uint16_t>>& Pairs);
// 185/Sub with a player id.
std::string WithId(uint8_t Sub, int32_t Id);
// 185/24: the art code and [index][value:4] pairs.
std::string LearnConditions(uint16_t Code, const std::vector<std::pair<uint8_t, int32_t>>& Pairs);
// 185/27: [code:2][strength] records.
std::string SelfArtPowers(const std::vector<std::pair<uint16_t, uint8_t>>& Powers);
// 185/36 and 38: [code:2][durability:2][charges][count:2] records.
struct TBoxItem {
  uint16_t Code, Durability;
  uint8_t Charges;
  uint16_t Count;
};
std::string BoxItems(uint8_t Sub, const std::vector<TBoxItem>& Items);
// 119: [code:2][durability:2][charges][count] records.
std::string MasterItems(const std::vector<TBoxItem>& Items);
// 145: [recommender:4][recommended:4].
std::string MentorRecommended(int32_t From, int32_t To);
}  // namespace MasterBodies
