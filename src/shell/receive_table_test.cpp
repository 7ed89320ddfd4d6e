/*
 * Drives the receive table in two ways and checks what its entries hold and what a dispatch
 * reaches. The first group fills a bare table with recorders that append to a shared log, so the
 * log shows which handlers ran, in what order and with which body. The second group fills the
 * table with RegisterAllHandlers and compares names, owners and kinds with expected rows, almost
 * without dispatching. Each test gets a new stage, table and log from the fixture, so
 * registrations in one test cannot collide with those of another.
 */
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
  // Log is captured by reference and must be alive whenever the handler runs. Name is captured by
  // copy, because callers pass literals whose temporary string is gone once Recorder returns.
  return [&Log, Name](Twb_StageCtrl&, uint8_t Code, const std::string& Body) {
    // The code is written in decimal and the body follows unchanged: code 9 with body "x" is
    // logged as "9:x".
    Log.emplace_back(Name, std::to_string(Code) + ":" + Body);
  };
}

// Holds what a dispatch needs. The stage is there because a handler takes a reference to one; the
// recorders never touch it.
class ReceiveTableTest : public ::testing::Test {
protected:
  void TearDown() override {
    // The stage goes first, while MsgSender and Commute still exist. Those two are not members of
    // the fixture, so without the resets they would carry over into the next test of the same
    // process.
    Stage.reset();
    MsgSender.reset();
    Commute.reset();
  }
  std::unique_ptr<Twb_StageCtrl> Stage = std::make_unique<Twb_StageCtrl>();
  ReceiveTable Table;
  // Destroyed before Table, since members go in reverse order. The recorders still held by Table
  // then refer to a dead log, which is harmless as long as nothing dispatches during teardown.
  Calls Log;
};

}  // namespace

// Takes one code from empty to placeholder to handler, then tries each registration that must be
// refused, first on the table and then on a sub-code table.
TEST_F(ReceiveTableTest, PlaceholderIsReplacedOnceAndDoubleRegistrationFails) {
  Table.Placeholder(9, "OnCode9");
  Table.Dispatch(*Stage, 9, "x");  // a placeholder ignores the message
  Table.Register(9, "OnCode9", Recorder(Log, "real"));
  EXPECT_EQ(Table.Entry(9).Kind, ReceiveEntryKind::Handler);
  Table.Dispatch(*Stage, 9, "x");
  // Two dispatches but one record: the first met the placeholder and left no trace.
  EXPECT_EQ(Log, (Calls{{"real", "9:x"}}));

  EXPECT_THROW(Table.Register(9, "again", Recorder(Log, "again")), Exception);
  EXPECT_THROW(Table.Placeholder(9, "late"), Exception);
  Table.Placeholder(10, "OnCode10");
  EXPECT_THROW(Table.Placeholder(10, "OnCode10"), Exception);
  // The refused range 200..203 starts at a free code and meets the taken 201 second. Filling while
  // checking would leave 200 registered after the exception, so the whole range has to be checked
  // before anything is written.
  Table.Register(201, 202, "range", Recorder(Log, "r"));
  EXPECT_THROW(Table.Register(200, 203, "range", Recorder(Log, "r")), Exception);
  EXPECT_EQ(Table.Entry(200).Kind, ReceiveEntryKind::Empty) << "a refused range takes nothing";
  // Code 9 has a plain handler. Split counts as a registration and is refused, and Subcodes raises
  // instead of answering an empty table, because the code was never split.
  EXPECT_THROW(Table.Split(9, "split"), Exception);
  EXPECT_THROW(Table.Subcodes(9), Exception);

  SubcodeTable& sub = Table.Split(20, "family");
  // Puts placeholders on 1..5; the next line replaces only 3, so 1, 2, 4 and 5 remain
  // placeholders.
  sub.Placeholder(1, 5, "early");
  sub.Register(3, 3, "three", Recorder(Log, "three"));
  // Of 3..4, sub-code 4 is a placeholder and could be replaced, but 3 already has a handler, and
  // one taken sub-code refuses the whole range.
  EXPECT_THROW(sub.Register(3, 4, "dup", Recorder(Log, "dup")), Exception);
  // A range with First above Last is a range error, not an empty range that silently registers
  // nothing.
  EXPECT_THROW(sub.Placeholder(6, 5, "backwards"), ERangeError);
  // 5 still has its early placeholder, so 5..6 is refused; the next check shows that the free 6
  // was not filled on the way.
  EXPECT_THROW(sub.Placeholder(5, 6, "dup"), Exception);
  EXPECT_EQ(sub.Entry(6).Kind, ReceiveEntryKind::Empty);
  EXPECT_EQ(&Table.Subcodes(20), &sub);
}

TEST_F(ReceiveTableTest, EmptyCodesAndCodesOutsideTheTableAreIgnored) {
  // Covers the full range, where a uint8_t loop counter compared with 255 would wrap and never
  // end. It also gives every code a handler, so a wrongly accepted code cannot go unnoticed below.
  Table.Register(0, 255, "all", Recorder(Log, "all"));
  // Narrowed to uint8_t, -1 would become 255 and 256 would become 0. Both have handlers here, so a
  // dispatch that narrowed before checking the range would log extra calls.
  Table.Dispatch(*Stage, -1, "a");
  Table.Dispatch(*Stage, 256, "b");
  Table.Dispatch(*Stage, 255, "c");
  EXPECT_EQ(Log, (Calls{{"all", "255:c"}}));
  ReceiveTable empty;
  empty.Dispatch(*Stage, 7, "d");
  EXPECT_EQ(Log.size(), 1u);
}

// Every code of the catalogue has an entry under the catalogue's name of its
// handler; the codes the catalogue leaves without a handler have none.
TEST_F(ReceiveTableTest, ComposedTableCoversTheCatalogue) {
  RegisterAllHandlers(Table);
  // First and Last are inclusive, and 210..251 is the one row covering more than a single code.
  // Codes left out, such as 12 and 254, must stay empty, so giving one of them a handler also
  // needs a row here.
  const struct {
    int First, Last;
    const char* Name;
  } catalogue[] = {
      {1, 1, "OnLoginResult"}, {2, 2, "OnMenAppear"}, {3, 3, "OnCode3"}, {4, 4, "OnChatLine"},
      {5, 5, "OnDisconnectNotice"}, {6, 6, "OnMenWalk"}, {7, 7, "OnManPlace"},
      {8, 8, "OnOwnMapChange"}, {9, 9, "OnShopGoods"}, {10, 10, "OnShopBuyResult"}, {11, 11, "OnItemCount"},
      {13, 13, "OnItemsDropped"}, {16, 16, "OnDropRefused"}, {17, 17, "OnOwnedItemGone"},
      {19, 19, "OnManEmote"}, {20, 20, "OnNotice"}, {21, 21, "OnNickname"},
      {22, 22, "OnPasswordResult"}, {23, 23, "OnEquip"}, {24, 24, "OnUnequip"},
      {26, 26, "RecvResult"}, {27, 27, "OnShopPrices"}, {28, 28, "OnTeamFollow"},
      {29, 29, "OnManFallen"}, {30, 30, "OnEnterWorld"}, {31, 31, "OnTradeRequest"},
      {32, 32, "OnTradeItemMessage"}, {33, 33, "OnTradeMoney"}, {34, 34, "OnTradeDone"}, {35, 35, "OnTradeEvent"},
      {36, 36, "OnItemsGiven"}, {37, 37, "OnCreateRoleResult"}, {38, 38, "OnBankMoney"},
      {39, 39, "OnBankItemMoved"}, {40, 40, "OnBankAccount"}, {41, 41, "OnRelicPermission"},
      {42, 42, "RecvTeamFormed"}, {43, 43, "RecvTeamDisbanded"}, {44, 44, "RecvTeamKick"}, {45, 45, "RecvTeamLeave"},
      {46, 46, "RecvTeamInvite"}, {47, 47, "RecvSocialUpdate"}, {48, 48, "OnMenAppearance"},
      {49, 49, "OnMapArrival"}, {50, 50, "OnDuelMessage"}, {51, 51, "OnClockValues"},
      {52, 52, "OnShopSellResult"}, {53, 53, "OnItemsGone"}, {54, 54, "OnRoleDeleted"},
      {55, 55, "OnSellsChannel"}, {56, 56, "OnSellsResult"}, {57, 57, "OnCode57"}, {58, 58, "OnSellsBid"},
      {60, 60, "OnSellsCounter"}, {61, 61, "OnGroundItems"}, {62, 62, "RecvMailList"}, {63, 63, "RecvMailNotice"},
      {64, 64, "OnPlayerRecords"}, {66, 66, "OnRelics"}, {67, 67, "OnSectRecord"},
      {68, 68, "OnOrgRecords"}, {69, 69, "OnPartyMembers"}, {70, 70, "RecvMailLetter"},
      {71, 71, "OnWorkItemGot"}, {72, 72, "OnJobReward"}, {73, 73, "OnEscortGoodsList"}, {74, 74, "OnEscortConsigned"},
      {75, 75, "OnEscortGoodsTaken"}, {76, 76, "OnJobItemGot"}, {77, 77, "OnJobList"}, {78, 78, "RecvOrgRecommend"},
      {79, 79, "RecvOrgFounded"}, {80, 80, "RecvOrgLeaderHandover"}, {81, 81, "RecvOrgRankChanged"}, {82, 82, "RecvOrgMoney"},
      {83, 83, "RecvOrgTitleGiven"}, {84, 84, "RecvOrgInvite"}, {85, 85, "RecvOrgJoinAnswer"}, {86, 86, "RecvOrgExpel"},
      {87, 87, "RecvOrgLeave"}, {88, 88, "RecvOrgRankList"}, {89, 89, "RecvOrgRules"}, {90, 90, "RecvOrgDismissVote"},
      {91, 91, "RecvOrgLeaderDismissed"}, {92, 92, "RecvOrgOnlineMembers"}, {93, 93, "DispatchNoticeMessage"},
      {94, 94, "OnTalkText"}, {95, 95, "OnRestResult"}, {96, 96, "OnPlayersOnline"},
      {97, 97, "OnMenEnter"}, {98, 98, "OnManLeave"}, {99, 99, "OnVitalMaxima"},
      {100, 100, "OnGatherResult"}, {101, 101, "OnWorkFlagValues"}, {102, 102, "OnPlantResult"},
      {103, 103, "OnAreaStates"}, {104, 104, "OnStudyReply"}, {105, 105, "OnToolWear"},
      {106, 106, "OnToolUseResult"}, {107, 107, "OnJobFailed"}, {108, 108, "OnAreaTimers"},
      {109, 109, "OnWorkFlags"}, {110, 110, "OnReadiedArt"}, {111, 111, "OnNeiliResult"},
      {112, 112, "OnPracticeResult"}, {113, 113, "OnManTeleport"}, {114, 114, "OnRoleValues"},
      {115, 115, "OnServerList"}, {116, 116, "HandleHunterLicence"}, {117, 117, "OnConsider"},
      {118, 118, "OnRoleValues3"}, {119, 119, "RecvMasterItems"}, {120, 120, "OnSellLine"},
      {121, 121, "OnServerList"}, {122, 122, "OnArtsRemoved"}, {123, 123, "OnAttributes"},
      {124, 124, "RecvSectLeave"}, {125, 125, "HandleEventPackReply"}, {126, 126, "OnManFlash"},
      {127, 127, "OnIntimidateResult"}, {128, 128, "OnArtProgress"}, {129, 129, "OnSceneSwitch"},
      {130, 130, "OnManKind"}, {131, 131, "OnRelicsAdded"}, {132, 132, "OnRelicRefused"},
      {133, 133, "RecvOrgDissolved"}, {134, 134, "OnManFollower"}, {135, 135, "OnManMarkLevel"},
      {136, 136, "OnStorageFee"}, {138, 138, "OnRoleNotice"}, {139, 139, "OnRestPrice"},
      {140, 140, "HandleGmNotice"}, {141, 141, "HandlePlayerAddress"}, {142, 142, "OnChecksumRequest"},
      {143, 143, "OnArtUseResult"}, {144, 144, "OnServerList"}, {145, 145, "RecvMentorRecommended"},
      {146, 146, "OnCardTopUpResult"}, {147, 147, "OnItemState"}, {148, 148, "OnReferrerPrompt"},
      {149, 149, "OnMapMarks"}, {150, 150, "OnPlayerSect"}, {151, 151, "OnCode151"},
      {152, 152, "RecvOrgMassMail"}, {153, 153, "OnRoleEffect"}, {154, 154, "RecvDiceTable"},
      {155, 155, "RecvDiceResult"}, {156, 156, "HandleLockedList"}, {157, 157, "OnAccountPoints"},
      {158, 158, "OnManItemEffect"}, {159, 159, "OnRoleRecord"}, {161, 161, "OnBountyStates"},
      {162, 162, "OnBountyTaken"}, {164, 164, "HandleLotteryTicket"}, {165, 165, "HandleLotteryDraw"},
      {166, 166, "HandleLotteryChat"}, {167, 167, "OnManBadge"}, {168, 168, "OnDropDone"},
      {169, 169, "HandleMsg169"}, {170, 170, "OnArtsList"}, {171, 171, "RecvTeamDice"},
      {172, 172, "HandleHorseSharkMessage"}, {173, 173, "RecvOrgDiplomacy"}, {174, 174, "RecvWedding"},
      {175, 175, "OnJail"}, {176, 176, "OnRebirth"}, {177, 177, "HandleMapSpectacle"},
      {178, 178, "OnAlmsResult"}, {179, 179, "RecvPartnerMessage"}, {180, 180, "RecvHeadquarters"},
      {181, 181, "HandleSocialEventMessage"}, {182, 182, "OnCode182"}, {183, 183, "HandleMsg183Pets"},
      {184, 184, "HandleActivityMessage"}, {185, 185, "RecvServiceMessage"}, {186, 186, "HandleShipMessage"},
      {187, 187, "RecvHomeLayout"}, {188, 188, "RecvHouseService"}, {189, 189, "HandleMsg189Features"},
      {190, 190, "OnFamily190"}, {191, 191, "RecvSectAndChild"}, {194, 194, "HandleSeaZoneMessage"},
      {198, 198, "ForwardBattleMessage"}, {199, 199, "OnServiceChat"}, {209, 209, "OnBattleStart"},
      {210, 251, "ForwardBattleMessage"}, {252, 252, "HandleWarkind19Message"},
      {253, 253, "ForwardBattleMessage"}, {255, 255, "OnShowLength"}};
  std::set<int> listed;
  for (const auto& row : catalogue)
    for (int code = row.First; code <= row.Last; ++code) {
      listed.insert(code);
      EXPECT_EQ(Table.Entry(static_cast<uint8_t>(code)).Name, row.Name) << code;
    }
  // The reverse check: the loop above would not notice an entry that no row lists.
  for (int code = 0; code < 256; ++code) {
    const ReceiveEntry& entry = Table.Entry(static_cast<uint8_t>(code));
    if (listed.count(code)) {
      // Accepts a placeholder as well as a handler, so a code passes here before its owner is
      // built.
      EXPECT_NE(entry.Kind, ReceiveEntryKind::Empty) << code;
    }
    else
      EXPECT_EQ(entry.Kind, ReceiveEntryKind::Empty) << code;
  }

  // Samples both ends of each range of message 50: 0 and 2, 3 and 11, 12 and 255. A boundary moved
  // by one shows up as the neighbour's name.
  const std::pair<int, const char*> of50[] = {{0, "OnDuelMessage"}, {2, "OnDuelMessage"},
                                             {3, "OnBattleSideValues"}, {11, "OnBattleSideValues"},
                                             {12, "HandleMsg50Events"}, {255, "HandleMsg50Events"}};
  for (const auto& [sub, name] : of50)
    EXPECT_EQ(Table.Subcodes(50).Entry(static_cast<uint8_t>(sub)).Name, name) << sub;
  // Samples both ends of 1..10, 11..30 and 31..50, and the neighbours 0 and 51 just outside them.
  const std::pair<int, const char*> of151[] = {
      {0, ""}, {1, "RecvShortMessage"}, {10, "RecvShortMessage"}, {11, "HandleWordCardMessage"},
      {30, "HandleWordCardMessage"}, {31, "HandleLottoMessage"}, {50, "HandleLottoMessage"}, {51, ""}};
  for (const auto& [sub, name] : of151)
    EXPECT_EQ(Table.Subcodes(151).Entry(static_cast<uint8_t>(sub)).Name, name) << sub;
}

TEST_F(ReceiveTableTest, Message151GoesByItsSubCode) {
  // Registers the shell's part alone. It splits 151 but leaves these sub-codes without handlers,
  // so the recorders can take them; over handlers of other owners, Register would raise.
  Shell::RegisterHandlers(Table);
  SubcodeTable& sub = Table.Subcodes(151);
  sub.Register(1, 10, "OnCode151", Recorder(Log, "send"));
  sub.Register(11, 30, "HandleWordCardMessage", Recorder(Log, "ball"));
  sub.Register(31, 50, "HandleLottoMessage", Recorder(Log, "lotto"));
  // The first bytes are 0, 1, 11, 31 and 51; 0 and 51 have no handler and are dropped. The string
  // is built from a count and a char because a literal starting with a zero byte would convert to
  // an empty string.
  for (char first : {'\x00', '\x01', '\x0B', '\x1F', '\x33'})
    Table.Dispatch(*Stage, 151, std::string(1, first) + "z");
  // Handlers get the whole body, sub-code byte included. The "z" is not a hex digit, so it ends
  // the escape before it.
  EXPECT_EQ(Log, (Calls{{"send", "151:\x01z"}, {"ball", "151:\x0Bz"}, {"lotto", "151:\x1Fz"}}));
  // An empty body has no byte to choose a sub-code by, which is an error, unlike a sub-code that
  // merely has no handler. Code 50 is split too and behaves the same.
  EXPECT_THROW(Table.Dispatch(*Stage, 151, ""), ERangeError);
  EXPECT_THROW(Table.Dispatch(*Stage, 50, ""), ERangeError);
}

// A sub-code told apart by a second byte: the second-level table goes by
// the body's second byte, a body without it is a range error, and the
// failure line names both sub-codes and the handler reached.
TEST_F(ReceiveTableTest, ASecondLevelTableGoesByTheSecondByte) {
  // Set before the registrations, because an entry keeps the owner current at the time it is made.
  Table.SetOwner("owner");
  SubcodeTable& sub = Table.Split(93, "RecvNoticeMessage");
  SubcodeTable& pairs = sub.Split(2, "pairs");
  EXPECT_EQ(&sub.Subcodes(2), &pairs);
  // Sub-code 3 was never split and raises; sub-code 2 already counts as handled through its split,
  // so splitting it again raises too.
  EXPECT_THROW(sub.Subcodes(3), Exception);
  EXPECT_THROW(sub.Split(2, "again"), Exception);
  pairs.Register(1, 1, "first", Recorder(Log, "first"));
  pairs.Placeholder(2, 2, "later");
  sub.Register(5, 5, "single", Recorder(Log, "single"));
  // The owner set on the receive table reaches entries two levels down.
  EXPECT_EQ(pairs.Entry(1).Owner, "owner");
  // The bodies reach a handler at 2/1, a placeholder at 2/2, an empty entry at 2/3 and a handler
  // at 5, so only the first and last are logged.
  for (const std::string body : {"\x02\x01z", "\x02\x02z", "\x02\x03z", "\x05z"})
    Table.Dispatch(*Stage, 93, body);
  EXPECT_EQ(Log, (Calls{{"first", "93:\x02\x01z"}, {"single", "93:\x05z"}}));
  // The first byte leads to the second-level table, which needs a second byte that this body
  // lacks.
  EXPECT_THROW(Table.Dispatch(*Stage, 93, "\x02"), ERangeError);

  EXPECT_EQ(Table.Describe(93, "\x02\x01z"), "code 93, sub-code 2/1, handler first");
  // Describe does not raise where Dispatch does: it stops at the deepest level the body reaches
  // and names the entry there, here the split itself.
  EXPECT_EQ(Table.Describe(93, "\x02"), "code 93, sub-code 2, handler pairs");
  EXPECT_EQ(Table.Describe(93, "\x05"), "code 93, sub-code 5, handler single");
  EXPECT_EQ(Table.Describe(93, ""), "code 93, handler RecvNoticeMessage");
  // Code 94 is not split, so its body byte is not reported as a sub-code. Code 300 below lies
  // outside the table and gives the number alone.
  EXPECT_EQ(Table.Describe(94, "\x01"), "code 94, handler (none)");
  EXPECT_EQ(Table.Describe(300, ""), "code 300");
}

// The sub-codes of 93 and 190 as their owners register them.
TEST_F(ReceiveTableTest, TheSharedFamiliesAreFilledByTheirOwners) {
  RegisterAllHandlers(Table);
  const SubcodeTable& of93 = Table.Subcodes(93);
  const struct {
    // Body bytes from the first on: {2, 4} is the second-level entry 4 below sub-code 2, while {5}
    // is an entry of the sub-code table itself.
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
    // Steps down for all but the last number. Paths here have at most two, so Below runs at most
    // once and the assertion catches its null before the table is used.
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
  // Gaps between the owners' sub-codes; a registration that spreads into one of them fails here.
  for (int sub : {0, 6, 7, 8, 30, 49, 53, 255})
    EXPECT_EQ(of190.Entry(uint8_t(sub)).Kind, ReceiveEntryKind::Empty) << sub;
  EXPECT_EQ(Table.Entry(1).Owner, "shell");
  EXPECT_EQ(Table.Entry(182).Owner, "skills");
}

// Messages 181 and 184 are split by the shell; each feature registers its
// own sub-codes under the names the games' table gave them.
TEST_F(ReceiveTableTest, TheEventAndActivityMessagesAreFilledByTheirOwners) {
  RegisterAllHandlers(Table);
  // The split entry belongs to the folder that made the split, while the entries below it carry
  // the owners that filled them.
  EXPECT_EQ(Table.Entry(181).Owner, "shell");
  EXPECT_EQ(Table.Entry(184).Owner, "shell");
  // Names repeat across owners: 181/16 and 181/26 are both HandleSocialEventMessage, one from
  // games/luck and one from trade. Only the owner column tells them apart.
  const struct {
    int Code, Sub;
    const char* Name;
    const char* Owner;
  } entries[] = {{181, 1, "OnPairPractice", "games/luck"},      {181, 15, "TDorv_StitchQA.Open", "events"},
                 {181, 16, "HandleSocialEventMessage", "games/luck"}, {181, 17, "TDorv_GuessLightHandler", "events"},
                 {181, 25, "TDorv_GuessLightHandler", "events"}, {181, 26, "HandleSocialEventMessage", "trade"},
                 {181, 27, "HandleSocialEventMessage", "trade"}, {181, 32, "OnLuckGameMessage", "trade"},
                 {181, 33, "HandleSocialEventMessage", "games/luck"}, {184, 3, "SetItemDurability", "games/luck"},
                 {184, 4, "TDorv_LetCashGift.Start", "events"},   {184, 11, "TDorv_Treasure.Open", "events"},
                 {184, 12, "HandleActivityMessage", "games/luck"}, {184, 13, "TDorv_Bonus.Open", "trade"},
                 {184, 96, "TDorv_StitchQA.Open", "events"},      {184, 160, "HandleActivityMessage", "travel"},
                 {184, 161, "HandleActivityMessage", "travel"},   {184, 174, "TDorv_StitchQA.Open", "events"},
                 {184, 182, "TDorv_StitchQA.Open", "events"},     {184, 184, "TDorv_StitchQA.Open", "events"},
                 {184, 185, "HandleActivityMessage", "games/luck"}};
  for (const auto& e : entries) {
    const ReceiveEntry& entry = Table.Subcodes(uint8_t(e.Code)).Entry(uint8_t(e.Sub));
    // The kind is checked separately because a placeholder can carry the same name and owner as a
    // handler.
    EXPECT_EQ(entry.Kind, ReceiveEntryKind::Handler) << e.Code << "/" << e.Sub;
    EXPECT_EQ(entry.Name, e.Name) << e.Code << "/" << e.Sub;
    EXPECT_EQ(entry.Owner, e.Owner) << e.Code << "/" << e.Sub;
  }
}

// Message 50's events from 12 on: each folder's rows over the events'
// placeholder, which keeps a sub-code without a row named and ignored.
TEST_F(ReceiveTableTest, Message50RowsAreFilledByTheirOwners) {
  RegisterAllHandlers(Table);
  const SubcodeTable& of50 = Table.Subcodes(50);
  // Rows 12 and 26 share name and owner and differ only in kind: 12 has a handler, 26 still has
  // the placeholder.
  const struct {
    int SubCode;
    const char* Name;
    const char* Owner;
    ReceiveEntryKind Kind;
  } rows[] = {{12, "HandleMsg50Events", "events", ReceiveEntryKind::Handler},
              {22, "EventBattle", "contests", ReceiveEntryKind::Handler},
              {56, "PlayersMatchData", "contests", ReceiveEntryKind::Handler},
              {57, "TableList", "contests", ReceiveEntryKind::Handler},
              {96, "SlotMachineOpened", "games/luck", ReceiveEntryKind::Handler},
              {130, "HandleMsg50Events", "events", ReceiveEntryKind::Handler},
              {26, "HandleMsg50Events", "events", ReceiveEntryKind::Placeholder},
              {255, "HandleMsg50Events", "events", ReceiveEntryKind::Placeholder}};
  for (const auto& r : rows) {
    const ReceiveEntry& entry = of50.Entry(uint8_t(r.SubCode));
    EXPECT_EQ(entry.Name, r.Name) << r.SubCode;
    EXPECT_EQ(entry.Owner, r.Owner) << r.SubCode;
    EXPECT_EQ(entry.Kind, r.Kind) << r.SubCode;
  }
  // 0x1A is 26, a placeholder row above, so the message is dropped without an exception.
  EXPECT_NO_THROW(Table.Dispatch(*Stage, 50, std::string("\x1A\x01", 2)));
}
