#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"

namespace {

using Calls = std::vector<std::pair<std::string, std::string>>;  // (handler, code:body)

// A handler that records its name, the code and the body.
ReceiveHandler Recorder(Calls& Log, const std::string& Name) {
  return [&Log, Name](Twb_StageCtrl&, uint8_t Code, const std::string& Body) {
    Log.emplace_back(Name, std::to_string(Code) + ":" + Body);
  };
}

class ReceiveTableTest : public ::testing::Test {
protected:
  void TearDown() override {
    Stage.reset();
    MsgSender.reset();
    Commute.reset();
  }
  std::unique_ptr<Twb_StageCtrl> Stage = std::make_unique<Twb_StageCtrl>();
  ReceiveTable Table;
  Calls Log;
};

}  // namespace

TEST_F(ReceiveTableTest, PlaceholderIsReplacedOnceAndDoubleRegistrationFails) {
  Table.Placeholder(9, "OnCode9");
  Table.Dispatch(*Stage, 9, "x");  // a placeholder ignores the message
  Table.Register(9, "OnCode9", Recorder(Log, "real"));
  EXPECT_EQ(Table.Entry(9).Kind, ReceiveEntryKind::Handler);
  Table.Dispatch(*Stage, 9, "x");
  EXPECT_EQ(Log, (Calls{{"real", "9:x"}}));

  EXPECT_THROW(Table.Register(9, "again", Recorder(Log, "again")), Exception);
  EXPECT_THROW(Table.Placeholder(9, "late"), Exception);
  Table.Placeholder(10, "OnCode10");
  EXPECT_THROW(Table.Placeholder(10, "OnCode10"), Exception);
  Table.Register(201, 202, "range", Recorder(Log, "r"));
  EXPECT_THROW(Table.Register(200, 203, "range", Recorder(Log, "r")), Exception);
  EXPECT_EQ(Table.Entry(200).Kind, ReceiveEntryKind::Empty) << "a refused range takes nothing";
  EXPECT_THROW(Table.Split(9, "split"), Exception);
  EXPECT_THROW(Table.Subcodes(9), Exception);

  SubcodeTable& sub = Table.Split(20, "family");
  sub.Placeholder(1, 5, "early");
  sub.Register(3, 3, "three", Recorder(Log, "three"));
  EXPECT_THROW(sub.Register(3, 4, "dup", Recorder(Log, "dup")), Exception);
  EXPECT_THROW(sub.Placeholder(6, 5, "backwards"), ERangeError);
  EXPECT_THROW(sub.Placeholder(5, 6, "dup"), Exception);
  EXPECT_EQ(sub.Entry(6).Kind, ReceiveEntryKind::Empty);
  EXPECT_EQ(&Table.Subcodes(20), &sub);
}

TEST_F(ReceiveTableTest, EmptyCodesAndCodesOutsideTheTableAreIgnored) {
  Table.Register(0, 255, "all", Recorder(Log, "all"));
  Table.Dispatch(*Stage, -1, "a");
  Table.Dispatch(*Stage, 256, "b");
  Table.Dispatch(*Stage, 255, "c");
  EXPECT_EQ(Log, (Calls{{"all", "255:c"}}));
  ReceiveTable empty;
  empty.Dispatch(*Stage, 7, "d");
  EXPECT_EQ(Log.size(), 1u);
}

// Every code of the catalogue has an entry with its handler's name; the
// codes the catalogue leaves without a handler have none.
TEST_F(ReceiveTableTest, ComposedTableCoversTheCatalogue) {
  RegisterAllHandlers(Table);
  // The codes of the catalogue; all others are ignored.
  std::set<int> listed = {
      1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  13,  16,  17,  19,  20,  21,  22,
      23,  24,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  41,
      42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  60,
      61,  62,  63,  64,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,
      80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95,  96,  97,
      98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115,
      116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133,
      134, 135, 136, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152,
      153, 154, 155, 156, 157, 158, 159, 161, 162, 164, 165, 166, 167, 168, 169, 170, 171, 172,
      173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190,
      191, 194, 198, 199, 209, 252, 253, 255};
  for (int code = 210; code <= 251; ++code) listed.insert(code);
  for (int code = 0; code < 256; ++code) {
    const ReceiveEntry& entry = Table.Entry(static_cast<uint8_t>(code));
    if (listed.count(code))
      EXPECT_NE(entry.Kind, ReceiveEntryKind::Empty) << code;
    else
      EXPECT_EQ(entry.Kind, ReceiveEntryKind::Empty) << code;
  }
  const std::pair<int, const char*> names[] = {
      {1, "OnLoginResult"},       {26, "HandleResultMessage"}, {50, "OnDuelMessage"},
      {93, "RecvNoticeMessage"}, {119, "OnCode119"}, {121, "OnServerList"},
      {151, "OnCode151"},         {169, "OnCode169"},     {183, "OnCode183"},
      {187, "OnCode187"},         {188, "OnCode188"},     {189, "OnCode189"},
      {198, "ForwardBattleMessage"}, {209, "OnBattleStart"}, {230, "ForwardBattleMessage"},
      {190, "OnFamily190"},       {252, "HandleWarkind19Message"}, {253, "ForwardBattleMessage"},
      {255, "OnShowLength"}};
  for (const auto& [code, name] : names)
    EXPECT_EQ(Table.Entry(static_cast<uint8_t>(code)).Name, name) << code;

  const std::pair<int, const char*> of50[] = {{0, "OnDuelMessage"}, {2, "OnDuelMessage"},
                                             {3, "OnBattleSideValues"}, {11, "OnBattleSideValues"},
                                             {12, "HandleMsg50Events"}, {255, "HandleMsg50Events"}};
  for (const auto& [sub, name] : of50)
    EXPECT_EQ(Table.Subcodes(50).Entry(static_cast<uint8_t>(sub)).Name, name) << sub;
  const std::pair<int, const char*> of151[] = {
      {0, ""}, {1, "OnCode151"}, {10, "OnCode151"}, {11, "OnBallCardMessage"},
      {30, "OnBallCardMessage"}, {31, "OnLottoMessage"}, {50, "OnLottoMessage"}, {51, ""}};
  for (const auto& [sub, name] : of151)
    EXPECT_EQ(Table.Subcodes(151).Entry(static_cast<uint8_t>(sub)).Name, name) << sub;
}

TEST_F(ReceiveTableTest, Message151GoesByItsSubCode) {
  Shell::RegisterHandlers(Table);
  SubcodeTable& sub = Table.Subcodes(151);
  sub.Register(1, 10, "OnCode151", Recorder(Log, "send"));
  sub.Register(11, 30, "OnBallCardMessage", Recorder(Log, "ball"));
  sub.Register(31, 50, "OnLottoMessage", Recorder(Log, "lotto"));
  for (char first : {'\x00', '\x01', '\x0B', '\x1F', '\x33'})
    Table.Dispatch(*Stage, 151, std::string(1, first) + "z");
  EXPECT_EQ(Log, (Calls{{"send", "151:\x01z"}, {"ball", "151:\x0Bz"}, {"lotto", "151:\x1Fz"}}));
  EXPECT_THROW(Table.Dispatch(*Stage, 151, ""), ERangeError);
  EXPECT_THROW(Table.Dispatch(*Stage, 50, ""), ERangeError);
}

// A sub-code told apart by a second byte: the second-level table goes by
// the body's second byte, a body without it is a range error, and the
// failure line names both sub-codes and the handler reached.
TEST_F(ReceiveTableTest, ASecondLevelTableGoesByTheSecondByte) {
  Table.SetOwner("owner");
  SubcodeTable& sub = Table.Split(93, "RecvNoticeMessage");
  SubcodeTable& pairs = sub.Split(2, "pairs");
  EXPECT_EQ(&sub.Subcodes(2), &pairs);
  EXPECT_THROW(sub.Subcodes(3), Exception);
  EXPECT_THROW(sub.Split(2, "again"), Exception);
  pairs.Register(1, 1, "first", Recorder(Log, "first"));
  pairs.Placeholder(2, 2, "later");
  sub.Register(5, 5, "single", Recorder(Log, "single"));
  EXPECT_EQ(pairs.Entry(1).Owner, "owner");
  for (const std::string body : {"\x02\x01z", "\x02\x02z", "\x02\x03z", "\x05z"})
    Table.Dispatch(*Stage, 93, body);
  EXPECT_EQ(Log, (Calls{{"first", "93:\x02\x01z"}, {"single", "93:\x05z"}}));
  EXPECT_THROW(Table.Dispatch(*Stage, 93, "\x02"), ERangeError);

  EXPECT_EQ(Table.Describe(93, "\x02\x01z"), "code 93, sub-code 2/1, handler first");
  EXPECT_EQ(Table.Describe(93, "\x02"), "code 93, sub-code 2, handler pairs");
  EXPECT_EQ(Table.Describe(93, "\x05"), "code 93, sub-code 5, handler single");
  EXPECT_EQ(Table.Describe(93, ""), "code 93, handler RecvNoticeMessage");
  EXPECT_EQ(Table.Describe(94, "\x01"), "code 94, handler (none)");
  EXPECT_EQ(Table.Describe(300, ""), "code 300");
}

// The sub-codes of 93 and 190 as their owners register them.
TEST_F(ReceiveTableTest, TheSharedFamiliesAreFilledByTheirOwners) {
  RegisterAllHandlers(Table);
  const SubcodeTable& of93 = Table.Subcodes(93);
  const struct {
    std::vector<int> Path;
    const char* Name;
    const char* Owner;
  } entries93[] = {{{1, 1}, "RunPickUpBox", "trade"},        {{1, 3}, "RunPickUpBox", "trade"},
                   {{2, 1}, "RecvEffectRefused", "role"},    {{2, 4}, "RecvEffectFlags", "role"},
                   {{3, 2}, "RecvMoveRefused", "chat"},      {{4, 1}, "RecvDailyLoginState", "events"},
                   {{4, 2}, "RecvDailyRewardResult", "events"}, {{5}, "RecvTableNotice", "chat"},
                   {{6}, "RecvArtProficiency", "skills"},    {{7}, "RecvTableSystemMessage", "chat"},
                   {{8, 3}, "RecvSectKillRanking", "role"},  {{9, 2}, "RecvMallCatalogue", "trade"},
                   {{10, 1}, "RecvSparInvite", "chat"},      {{11, 1}, "RecvBattleCountdown", "battle"},
                   {{12}, "RecvCardRechargeResult", "trade"}};
  for (const auto& e : entries93) {
    const SubcodeTable* table = &of93;
    for (size_t i = 0; i + 1 < e.Path.size(); ++i) table = table->Below(uint8_t(e.Path[i]));
    ASSERT_NE(table, nullptr) << e.Name;
    const ReceiveEntry& entry = table->Entry(uint8_t(e.Path.back()));
    EXPECT_EQ(entry.Name, e.Name);
    EXPECT_EQ(entry.Owner, e.Owner) << e.Name;
  }
  EXPECT_EQ(of93.Entry(13).Kind, ReceiveEntryKind::Empty);
  const SubcodeTable& of190 = Table.Subcodes(190);
  const std::pair<int, const char*> owners190[] = {
      {1, "skills"}, {2, "events"}, {4, "chat"},    {9, "items"},   {11, "social"}, {16, "games/luck"},
      {17, "social"}, {18, "skills"}, {22, "skills"}, {24, "role"}, {29, "role"},   {50, "items"},
      {52, "social"}};
  for (const auto& [sub, owner] : owners190) EXPECT_EQ(of190.Entry(uint8_t(sub)).Owner, owner) << sub;
  for (int sub : {0, 6, 7, 8, 30, 49, 53, 255})
    EXPECT_EQ(of190.Entry(uint8_t(sub)).Kind, ReceiveEntryKind::Empty) << sub;
  EXPECT_EQ(Table.Entry(1).Owner, "shell");
  EXPECT_EQ(Table.Entry(182).Owner, "skills");
}
