// Floods of what the map keeps per character, end to end against the local
// test gateway: more distinct characters than the table holds, long speech
// lines of one character and 2,000 teams founded with long names. The
// tables stay at their bounds, the texts are cut, the newest is the one
// shown, and the map takes the next character that comes.
#include <gtest/gtest.h>

#include <string>

#include "platform/gb_text.h"
#include "testkit/gateway_process.h"
#include "testkit/world_loopback.h"
#include "world/wb_man.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

constexpr int32_t FirstCrowdId = 20001;
constexpr int32_t CrowdSize = 3000;  // more than Twb_ManManager::kCapacity
constexpr int32_t CrowdPerMessage = 1000;
constexpr int32_t LateComer = 40001;

// One message 97 of Count characters from Id on, on map 1201 at (0, 0) with
// nothing shown.
std::string CrowdMessage(int32_t Id, int32_t Count) {
  std::string fields;
  for (int32_t k = 0; k < Count; ++k)
    fields += std::string(fields.empty() ? "" : ", ") + "[\"i32\", " + std::to_string(Id + k) +
              "], [\"u16\", 1201], [\"skip\", 48]";
  return R"({"code": 97, "fields": [)" + fields + "]}";
}

// The crowd in three messages, then the first of it goes offline (the map
// and the player directory let him go) and a newcomer arrives at (140, 120).
std::string CrowdScenario() {
  std::string steps = WorldEntryOn1201();
  for (int32_t at = 0; at < CrowdSize; at += CrowdPerMessage)
    steps += R"(  {"send": [)" + CrowdMessage(FirstCrowdId + at, CrowdPerMessage) + "]},\n";
  steps += R"(  {"send": [{"code": 5, "fields": [["i32", )" + std::to_string(FirstCrowdId) + R"(], ["u8", 0]]},
            {"code": 97, "fields": [["i32", )" + std::to_string(LateComer) + R"(], ["u16", 1201], ["u16", 140], ["u16", 120], ["skip", 44]]}]},
  {"expect_close": {}}
]})";
  return steps;
}

// Player 7001 "ABC" in the directory and on the map; 20 of his local lines
// (channel 7, no item links) of 60,000 bytes, then one of another character.
// A man keeps one speech, each line replacing the last: what is bounded is
// its length, so a few long lines show it (2,000 would spend most of a
// minute in the chat window's filters).
const std::string SpeechScenario = WorldEntryOn1201() + R"(
  {"send": [{"code": 64, "fields": [["i32", 7001], ["bstr", "ABC"], ["bstr", ""], ["u8", 1], ["u8", 2], ["u16", 0], ["u16", 0], ["u16", 0]]},
            {"code": 97, "fields": [["i32", 7001], ["u16", 1201], ["u16", 140], ["u16", 120], ["skip", 44]]}]},
  {"send": [{"code": 4, "fields": [["u8", 7], ["i32", 7001], ["u8", 0], ["text", {"repeat": "某", "bytes": 60000}]]}], "repeat": 20},
  {"send": [{"code": 4, "fields": [["u8", 7], ["i32", 7001], ["u8", 0], ["text", {"repeat": "乙", "bytes": 60000}]]}]},
  {"expect_close": {}}
]})";

// 2,000 foundings of the own character's team with 60,000-byte names, then
// one more under another party number.
const std::string TeamScenario = WorldEntryOn1201() + R"(
  {"send": [{"code": 42, "fields": [["i32", 1001], ["u16", 5], ["text", {"repeat": "某", "bytes": 60000}]]}], "repeat": 2000},
  {"send": [{"code": 42, "fields": [["i32", 1001], ["u16", 6], ["text", {"repeat": "某", "bytes": 60000}]]}]},
  {"expect_close": {}}
]})";

// Text over and over up to Bytes bytes.
std::string Repeated(const std::string& Text, size_t Bytes) {
  std::string out;
  while (out.size() + Text.size() <= Bytes) out += Text;
  return out;
}

using ManFloodsLoopback = WorldLoopback;

TEST_F(ManFloodsLoopback, ACrowdBeyondTheTableIsRefusedAndTheMapGoesOn) {
  GatewayProcess gateway(CrowdScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return wb_Mans && wb_Mans->FindMan(LateComer); })) << gateway.Output();
  // The held men stayed (the own man among them) and the table is full, as
  // is the directory their records went to; the ids after they filled were
  // refused, and the one who went offline made room in both.
  EXPECT_EQ(wb_Mans->ManCount, Twb_ManManager::kCapacity);
  ASSERT_TRUE(PlayerManager);
  EXPECT_EQ(PlayerManager->FCount, Twb_PlayerManager::kCapacity);
  ASSERT_TRUE(wb_Mans->MyRole);
  EXPECT_EQ(wb_Mans->MyRole->FId, 1001);
  EXPECT_EQ(wb_Mans->FindMan(FirstCrowdId), nullptr);
  EXPECT_NE(wb_Mans->FindMan(FirstCrowdId + 1), nullptr);
  EXPECT_EQ(wb_Mans->FindMan(FirstCrowdId + CrowdSize - 1), nullptr);
  EXPECT_EQ(wb_Mans->FindMan(LateComer)->GetX(), 140);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

TEST_F(ManFloodsLoopback, LongSpeechIsCutAndTheNewestShown) {
  GatewayProcess gateway(SpeechScenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  const std::string newest = Repeated(GB("乙"), Twb_Man::SpeechBytes);
  ASSERT_TRUE(RunUntil([&] {
    const Twb_Man* abc = wb_Mans ? wb_Mans->FindMan(7001) : nullptr;
    return abc && abc->FSayText == newest;
  })) << gateway.Output();
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

TEST_F(ManFloodsLoopback, TeamNamesAreCutToTheirField) {
  GatewayProcess gateway(TeamScenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return PartyManager && PartyManager->IndexOf(6) >= 0; }))
      << gateway.Output();
  // Each founding replaced the leader's team: one team, its name cut.
  const std::string cut = Repeated(GB("某"), Twb_Party::NameBytes);
  EXPECT_EQ(GroupManager->FCount, 1);
  const Twb_Group* team = GroupManager->FindGroup(1001);
  ASSERT_TRUE(team);
  EXPECT_EQ(team->FName, cut);
  EXPECT_EQ(GroupManager->FOwnGroup, team);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
