/*
 * Checks the organisation directory alone and the answers to organisation commands against a small
 * set of players. Directory tests build their own manager and feed it hand-made message bodies.
 * Answer tests share global managers that the fixture sets up; each calls a command and compares
 * the notices queued and the request bytes sent with what is expected. Reading either list empties
 * it, so a later look sees only what came after.
 */
#include "world/wb_org.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "social/org/wb_orgrankform.h"
#include "testkit/chat_window.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/world_bodies.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

using Names = std::vector<std::string>;

// The organisation directory, the player directory with the own character
// 1 in organisation 5 and players 2 ("Ann", organisation 5), 3 ("Bob", no
// organisation) and 4 ("Cy", organisation 6), the chat window and a
// connection that keeps what is sent.
class OrgAnswerTest : public ::testing::Test {
protected:
  // OwnRole and player record 1 carry the same id, which is how a command can tell "Me" from the
  // other players.
  OrgAnswerTest() {
    OrgManager = std::make_unique<Twb_OrgManager>();
    MakeChatWindow();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(1);
    AddPlayer(1, "Me", 5);
    AddPlayer(2, "Ann", 5);
    AddPlayer(3, "Bob", 0);
    AddPlayer(4, "Cy", 6);
  }
  // These globals outlive the test object, so each is emptied here, or the next test would start
  // with this one's players and windows. The rank window and the menu handler are made only in
  // some tests; resetting an empty pointer does nothing.
  ~OrgAnswerTest() override {
    OrgRankForm.reset();
    MenuHandler.reset();
    FreeChatWindow();
    OrgManager.reset();
    wb_Mans.reset();
    OwnRole.reset();
    PlayerManager.reset();
  }
  static void AddPlayer(int32_t Id, const std::string& Name, uint16_t Org) {
    Twb_Player& player = *PlayerManager->GetPlayer(PlayerManager->Add(Id));
    player.SetName(Name);
    player.FOrgId = Org;
  }
  // What was sent since the last look.
  std::vector<std::string> Sent() {
    // The queue is copied before it is cleared, so a second call without a new command returns an
    // empty list.
    std::vector<std::string> sent = Requests.Queued();
    Requests.Clear();
    return sent;
  }
  Names Notices() {
    Names texts;
    for (const auto& notice : QueuedNotices()) texts.push_back(notice.Text);
    QueuedNotices().clear();
    return texts;
  }
  static std::string Id4(int32_t Id) { return IntToLEBytes4(Id); }

  // As a member it is built before the fixture's constructor body and destroyed after the
  // destructor body, so it is there for the whole life of the managers.
  ScopedRequestBuilder Requests;
};

}  // namespace

TEST(OrgDirectory, EntriesGiveRanksByPlaceAndHolesAreRefilled) {
  Twb_OrgManager orgs;
  BodyBuilder entry;
  entry.I32(11);
  // Player 11 holds place 1 and player 19 place 9; the other 13 places are vacant. Place 9 falls
  // among the last eight, hence rank 4 below.
  for (int place = 2; place <= 15; ++place) entry.I32(place == 9 ? 19 : 0);
  entry.ByteText(std::string(24, 'n')).Bytes("next");
  std::string text = entry.Text();
  Twb_Organization& org = *orgs.GetOrg(orgs.Add(3));
  org.ReadEntry(text);
  // All 24 name bytes are consumed although 20 are kept; otherwise the next entry would start
  // inside this name.
  EXPECT_EQ(text, "next");
  EXPECT_EQ(org.FName, std::string(20, 'n'));
  EXPECT_EQ(org.GetRankOf(11), 1);
  EXPECT_EQ(org.GetRankOf(19), 4);
  EXPECT_EQ(org.GetRankOf(12), -1);
  // Id 0 marks a vacant place, so it must give no rank even though 13 places hold it.
  EXPECT_EQ(org.GetRankOf(0), -1);
  EXPECT_EQ(org.GetRankName(1), "");
  // Four bytes stand where the member ids alone need 15 x 4 = 60. The text must keep its size
  // after the throw.
  std::string cut = BodyBuilder().I32(1).Text();
  EXPECT_THROW(org.ReadEntry(cut), EReadError);
  EXPECT_EQ(cut.size(), 4u);

  // A second record of an id is added all the same; IndexOf finds the first.
  EXPECT_EQ(orgs.Add(3), 1);
  EXPECT_EQ(orgs.IndexOf(3), 0);
  // Id 4 goes to slot 2. Removing id 3 then empties slot 0 only, and the used count stays 3
  // because slot 2 is still held.
  orgs.Add(4);
  orgs.Remove(3);
  EXPECT_EQ(orgs.Count(), 3);
  EXPECT_EQ(orgs.GetName(0), "");  // a hole reads empty
  EXPECT_EQ(orgs.Add(5), 0);
  // Slot 2 was the last one used, so the count drops to 2: id 5 in slot 0 and the second id 3 in
  // slot 1.
  orgs.Remove(4);
  EXPECT_EQ(orgs.Count(), 2);
  EXPECT_EQ(orgs.FCount, 2);
}

TEST(OrgDirectory, HeadquartersHoldersKeepTheRestAndRefuseATenth) {
  Twb_OrgManager orgs;
  orgs.FHqOrgIds[7] = 99;
  orgs.FHqOrgIds[8] = 98;
  // The count byte is 2, so only headquarters 1 and 2 change, and the holders 99 and 98 set above
  // must survive.
  orgs.ReadHqHolders(BodyBuilder().U8(6).U8(2).U16(5).U16(6).Text());
  EXPECT_EQ(orgs.FHqOrgIds[0], 5);
  EXPECT_EQ(orgs.FHqOrgIds[1], 6);
  EXPECT_EQ(orgs.FHqOrgIds[7], 99);
  EXPECT_EQ(orgs.FHqOrgIds[8], 98);
  BodyBuilder ten;
  ten.U8(6).U8(10);
  for (int i = 1; i <= 10; ++i) ten.U16(uint32_t(i));
  // The ninth id is stored before the tenth throws, so 8 and 9 have replaced 99 and 98.
  EXPECT_THROW(orgs.ReadHqHolders(ten.Text()), ERangeError);
  EXPECT_EQ(orgs.FHqOrgIds[7], 8);
  EXPECT_EQ(orgs.FHqOrgIds[8], 9);
}

TEST_F(OrgAnswerTest, MyRankWaitsForTheOwnOrganisation) {
  EXPECT_EQ(OrgManager->GetMyRank(), -1);
  Twb_Organization& org = *OrgManager->GetOrg(OrgManager->Add(5));
  EXPECT_EQ(OrgManager->GetMyRank(), -1);
  // Place 2 now holds player 1 with rank 2. Before this the organisation was first not held, then
  // held without him, and both gave -1.
  org.FMembers[1] = {1, 2};
  EXPECT_EQ(OrgManager->GetMyRank(), 2);
}

TEST_F(OrgAnswerTest, NameCommandsCheckThePlayerDirectory) {
  OrgManager->OnRecommendName(true, "Nobody");
  OrgManager->OnRecommendName(false, "Ann");
  OrgManager->OnRecommendName(true, "Ann");
  OrgManager->OnAbdicateName(true, "Me");
  OrgManager->OnAbdicateName(true, "Ann");
  OrgManager->OnRecruitName(true, "Ann");
  OrgManager->OnRecruitName(true, "Bob");
  OrgManager->OnJoinAnswer(false, "Nobody");
  OrgManager->OnJoinAnswer(true, "Cy");
  OrgManager->OnJoinAnswer(false, "Cy");
  OrgManager->OnWithdrawAmount(true, 300);
  OrgManager->OnDonateAmount(true, 5);
  // In call order the notices come from Nobody, Me, the recruiting of Ann, who is in organisation
  // 5, and that of Bob, who is in none. Bob's also sends a request. The join answer to Nobody
  // gives neither notice nor request.
  EXPECT_EQ(Notices(), (Names{GB("此人目前不在线上"), GB("你已经是帮主了"), GB("此人已被招收"), GB("招收讯息已送出")}));
  // The refusal needs an explicit length of 2, since a plain literal would end at its zero byte.
  EXPECT_EQ(Sent(), (Names{"D" + Id4(2), "G" + Id4(2), "N" + Id4(3), "O\x01" + Id4(4),
                           std::string("O\0", 2) + Id4(4), "I\x01" + Id4(300), "I\x02" + Id4(5)}));
}

TEST_F(OrgAnswerTest, FoundingNamesAreCheckedForBlanksAndLength) {
  // Sixteen bytes are eight two-byte GB characters, the longest name accepted; one byte more is
  // refused.
  OrgManager->OnFoundOrgName(true, std::string(16, 'a'));
  OrgManager->OnFoundOrgName(true, std::string(17, 'a'));
  OrgManager->OnFoundOrgName(true, "\xA1\xA1\xA1\xA1 ");
  EXPECT_EQ(Notices(), (Names{GB("名字不能超过8个字"), GB("组织名字不能空白")}));
  EXPECT_EQ(Sent(), Names{"E" + std::string(16, 'a')});
  // The literal is split because "a" and "b" are hex digits and would otherwise be read as part of
  // the escape before them.
  EXPECT_EQ(Twb_OrgManager::TrimOrgName("\xA1\xA1" "ab\xA1\xA1\t"), "ab");
}

TEST_F(OrgAnswerTest, RankChangesAndTitles) {
  Twb_Organization& own = *OrgManager->GetOrg(OrgManager->Add(5));
  own.FMembers[3] = {2, 3};  // Ann holds place 4
  AddPlayer(5, "Dee", 5);   // in the organisation, in no place
  // A null Notice means that no notice may appear, and an empty Request that nothing may be sent.
  struct Case {
    const char* Text;
    const char* Notice;
    std::string Request;
  };
  // The number before "@#@" cuts the name from the value: "3@#@Ann6" is the name "Ann" and the
  // rank "6", outside 2 to 5. Zed is not in the player directory, so his request carries id 0 and
  // his name.
  const Case ranks[] = {
      {"0@#@5", "姓名不能空白", ""},
      {"3@#@Ann ", "位阶不能空白", ""},
      {"3@#@Ann1", "请输入2~5数字", ""},
      {"3@#@Ann6", "请输入2~5数字", ""},
      {"3@#@Ann 5", nullptr, "H" + Id4(2) + "\x05"},
      {"2@#@Me3", "帮主可以让位，位阶不能改变", ""},
      {"2@#@Cy3", "此人不是帮内人", ""},
      {"3@#@Zed4", nullptr, "H" + Id4(0) + "\x04" + "Zed"},
      // A length past the text takes what is there.
      {"9@#@Ann", "位阶不能空白", ""},
  };
  for (const Case& c : ranks) {
    SCOPED_TRACE(c.Text);
    OrgManager->OnChangeRank(true, c.Text);
    EXPECT_EQ(Notices(), c.Notice ? Names{GB(c.Notice)} : Names{});
    EXPECT_EQ(Sent(), c.Request.empty() ? Names{} : Names{c.Request});
  }
  // Dee belongs to organisation 5 but holds no place, which is too low for a title. A title of
  // blanks alone is refused, while " x " is sent with its blanks.
  const Case titles[] = {
      {"0@#@x", "姓名不能空白", ""},
      {"17@#@aaaaaaaaaaaaaaaaax", "不可超过八个字", ""},
      {"3@#@Ann  ", "封号不能空白", ""},
      {"3@#@Zedx", "此人目前不在线上", ""},
      {"2@#@Cyx", "此人不是帮内人", ""},
      {"3@#@Deex", "此人位阶太低，不足封号", ""},
      {"3@#@Ann x ", nullptr, "M" + Id4(2) + " x "},
  };
  for (const Case& c : titles) {
    SCOPED_TRACE(c.Text);
    OrgManager->OnGiveTitle(true, c.Text);
    EXPECT_EQ(Notices(), c.Notice ? Names{GB(c.Notice)} : Names{});
    EXPECT_EQ(Sent(), c.Request.empty() ? Names{} : Names{c.Request});
  }
  OrgManager->OnChangeRank(false, "3@#@Ann5");
  OrgManager->OnGiveTitle(false, "3@#@Annx");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(OrgAnswerTest, ButtonsAndBids) {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  OrgManager->OnRankListButton("EditRule");
  OrgManager->OnRankListButton("ViewRank");
  OrgManager->OnRulesButton("ViewRule");
  // Of the four bids only the last is sent: the others have a price of 0, a headquarters above 9
  // or a cancelled prompt.
  OrgManager->OnBidAmount(true, 0);
  OrgManager->FBidHq = 10;
  OrgManager->OnBidAmount(true, 500);
  OrgManager->FBidHq = 9;
  OrgManager->OnBidAmount(false, 500);
  OrgManager->OnBidAmount(true, 500);
  const Names sent = Sent();
  // This stops the test on a wrong count, because the lines below index the list.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], "Q\x02");
  EXPECT_EQ(sent[1], "Q\x03");
  // The third byte is the headquarters number, 9; the rest of the bid is not compared.
  EXPECT_EQ(sent[2].substr(0, 3), "\x92\x02\x09");
  // The rank window answers into the rank change.
  OrgManager->GetOrg(OrgManager->Add(5))->FMembers[3] = {2, 3};
  OrgManager->OnRulesButton("ChangeRank");
  ASSERT_TRUE(OrgRankForm);
  EXPECT_EQ(OrgRankForm->FMode, 2);
  OrgRankForm->FNameEditor->SetText("Ann");
  OrgRankForm->FValueEditor->SetText("4");
  // The window's two fields must end in the same request as the text "3@#@Ann4" given to
  // OnChangeRank.
  OrgRankForm->OnSetRank();
  EXPECT_EQ(Sent(), Names{"H" + Id4(2) + "\x04"});
}

TEST_F(OrgAnswerTest, MergeRefusesTheOwnOrganisationAndDissolveSendsThePassword) {
  wb_Mans = std::make_unique<Twb_ManManager>();
  // The merge check needs an own man: he has id 1, whose player record names organisation 5,
  // called "mine" below.
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(1));
  OrgManager->GetOrg(OrgManager->Add(5))->FName = "mine";
  MergeOrgAnswer(true, "mine");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Notices(), Names{GB("你耍我呀,自己的组织怎么合并?!")});
  MergeOrgAnswer(false, "other");
  MergeOrgAnswer(true, "other");
  DissolveOrgAnswer(false, "pw");
  DissolveOrgAnswer(true, "pw");
  // Both requests share the letter O with the join answer; the second byte tells them apart, 4 for
  // merging and 2 for dissolving.
  EXPECT_EQ(Sent(), (Names{"O\x04other", "O\x02pw"}));
}
