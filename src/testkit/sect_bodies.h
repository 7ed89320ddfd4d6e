#pragma once
// Bodies of the player-founded sect messages for tests: the 104-byte sect
// status record, the 27-byte member record, the data of the member window
// and message 191 bodies; and a fixture with the sect windows' world.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/receive_table.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/simulate_writer.h"
#include "testkit/world_bodies.h"

// The fields of a status record a test sets; the rest are 0.
struct TSectStatusFields {
  std::string Master, Founder, Sect;
  uint32_t Money = 0, Expense = 0, PayDay = 0, FoundDate = 0;
  uint16_t Members = 0;
  uint8_t Points = 0, SkillValue = 0;
  uint32_t SkillCount = 0;
  std::array<int16_t, 10> Features{};
  uint16_t RecallVotes = 0, MergeVotes = 0, MergeState = 0;
};
std::string SectStatusRecord(const TSectStatusFields& Fields);

struct TSectMember {
  std::string Name, Title;
  uint8_t Formal = 1;
};
std::string SectMemberRecord(const TSectMember& Member);

// The member window's data: the status record, the eight holder names (17
// bytes each) and the counted member records.
std::string SectMemberData(const TSectStatusFields& Status, const std::array<std::string, 8>& Holders,
                           const std::vector<TSectMember>& Members);

// The sect's 1570-byte rule block: fifteen rules (a length byte and 100
// bytes each; rules past the list are empty) and five 11-byte punishment
// records (missing ones are zero).
struct TSectPunishmentFields {
  uint8_t Ticked = 0;
  int32_t Lower = 0, Upper = 0;
  uint8_t Kind = 0, Minutes = 0;
};
std::string SectPunishmentRecord(const TSectPunishmentFields& Fields);
std::string SectRuleBlock(const std::vector<std::string>& Rules,
                          const std::vector<TSectPunishmentFields>& Punishments = {});

// The chronicle's 1755 bytes: fifteen entries of a length byte and 116
// bytes, each the title padded with blanks to 16 bytes and the text;
// entries past the list are empty (length 0).
struct TChronicleEntry {
  std::string Title, Text;
};
std::string SectChronicleData(const std::vector<TChronicleEntry>& Entries);

// Message 191: the sub-code, then the body.
std::string Sect191(uint8_t SubCode, const std::string& Body = std::string());

// Players 1-4 ("P1" ... "P4") in the directory, the own man (id 1) on map
// 1000 with his role, sect 120 ("青龙") mastered by player 1 held by the
// sect directory, the window manager, the shared dialogs and the command
// menu, the chat window, the message 191/124 handlers and the requests.
class SectFixture : public ::testing::Test {
protected:
  static constexpr int32_t OwnId = 1;
  static constexpr uint16_t Sect = 120;
  SectFixture();
  ~SectFixture() override;
  void Receive(uint8_t Code, const std::string& Body);
  // Puts the player (own or other) into a sect of the directory.
  void JoinSect(int32_t PlayerId, uint16_t SectId);
  // The notices since the last call.
  std::vector<std::string> TakeNotices();
  std::string LastNotice();
  // The requests since the last call.
  std::vector<std::string> Sent();

  // The stage controller makes a connection of its own: it comes first, so
  // that the requests stay in the test's.
  struct StageFirst {
    StageFirst();
    ~StageFirst();
  } Stage;
  ScopedRequestBuilder Requests;
  ReceiveTable Table;
};

// The sect lists of the shared list window. 191/8: the counted 27-byte
// member records.
std::string SectRollBody(const std::vector<TSectMember>& Members);
// 191/17: the counted storehouse entries.
struct TSectStored {
  uint16_t Code = 0, Key = 0;
  uint8_t Byte = 0;
  uint16_t Count = 0;
};
std::string SectStoreBody(const std::vector<TSectStored>& Entries);
// 191/24: the counted 23-byte records of the punished members.
struct TSectPunished {
  int32_t Id = 0;
  std::string Name;
  uint8_t Kind = 1, Minutes = 0;
};
std::string SectPunishedBody(const std::vector<TSectPunished>& Members);
// 191/43: the day's highest number of elders online, then the 25-byte
// records of the warned members.
struct TSectWarned {
  int32_t Id = 0;
  std::string Name;
  uint8_t Letters = 0;
  uint16_t Votes = 0;
  uint8_t MayVote = 1;
};
std::string SectWarnedBody(uint16_t Elders, const std::vector<TSectWarned>& Members);
// 185/46 and 185/47: player id, master's name (length byte) and the
// formal-member flag (0 a trainee) per member.
struct TSectListedMember {
  int32_t Id = 0;
  std::string Master;
  uint8_t Formal = 1;
};
std::string SectMemberListBody(const std::vector<TSectListedMember>& Members);
