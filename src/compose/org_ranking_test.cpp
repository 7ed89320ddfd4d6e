// The organisation contest's ranking window and notices, the visa and the
// zodiac draw through the contests' sub-code table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/wb_noteform.h"
#include "frame/dorv_form.h"
#include "events/service_windows.h"
#include "platform/gb_text.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/contest_bodies.h"
#include "testkit/msg50_bodies.h"
#include "testkit/own_man.h"
#include "ui/wb_menu.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

using Strings = std::vector<std::string>;

// Each test sends a raw message body through the handlers registered in the constructor, then
// checks the window, the notices or the own character. Organisations 12 and 30 are the only ones
// this fixture adds to the directory.
class OrgRanking : public Msg50Fixture {
protected:
  OrgRanking() {
    Contests::RegisterHandlers(Table);
    AddOrg(12, "Tigers");
    AddOrg(30, "Cranes");
  }
  ~OrgRanking() override {
    // The menu handler was given a bare pointer, so the form is taken off it before the owner
    // frees it. The zodiac draw is what creates this form.
    if (Gorp_BallForm) MenuHandler->RemoveForm(Gorp_BallForm.get());
    Gorp_BallForm.reset();
    NoteForm2.reset();
  }
  static void AddOrg(int16_t Id, const std::string& Name) {
    // Add returns the entry's index, which is what GetOrg takes, not the organisation's id.
    OrgManager->GetOrg(OrgManager->Add(Id))->FName = Name;
  }
  void Receive169(const std::string& Body) { Table.Dispatch(*StageCtrl, 169, Body); }
  // The rows of the ranking window, or none when it is not shown.
  static Strings Rows() { return Dorv_Form->FVisible ? Dorv_Form->Rows : Strings{}; }
  ReceiveTable Table;
};

TEST_F(OrgRanking, TheRecommendationRanksShowTheRecordsAndTheOwnOrganisation) {
  // The last row belongs to the own character, 1001: its name is looked up from this id, 30 giving
  // Cranes, while the ranked rows use the names sent.
  PlayerRecord(1001).FOrgId = 30;
  Receive169(RankingBody(77, {{1, 900, "Tigers"}, {2, 800, "Cranes"}, {3, 5, ""}}));
  ASSERT_TRUE(Dorv_Form->FVisible);
  EXPECT_EQ(Dorv_Form->Title, GB("天下第一帮 - 举荐值排名"));
  EXPECT_EQ(Dorv_Form->Header, GB("   名次      举荐值  组织名称"));
  EXPECT_EQ(Rows(), (Strings{"", "   1         900     Tigers", "   2         800     Cranes",
                             "   3         5       -", "   " + GB("所属组织") + "  77      Cranes"}));
}

TEST_F(OrgRanking, TheVoteTableNumbersItsRowsAndNamesOrganisationsFromTheDirectory) {
  // Ids 0 and 99 have no directory entry and show as a dash, and so does the own row, as no
  // organisation is set here.
  Receive169(OrgPointsBody({{12, 400}, {0, 300}, {99, 200}}, 50));
  EXPECT_EQ(Rows(), (Strings{"", "   1         400     Tigers", "   2         300     -",
                             "   3         200     -", "   " + GB("所属组织") + "  50      -"}));
  Dorv_Form->Close();
  MenuHandler->FlushQueues();
  // A table cut short reads the missing values as 0.
  Receive169(Msg50Body(215).Byte(1).Int32(30).Int32(9));
  // The body ends after id 30 and value 9, so row 1 is Cranes with 9; the later ids read as 0,
  // which names no organisation.
  EXPECT_EQ(Rows(), (Strings{"", "   1         9       Cranes", "   2         0       -", "   3         0       -",
                             "   " + GB("所属组织") + "  0       -"}));
}

TEST_F(OrgRanking, TheContestNoticesGoByKindAndResult) {
  // Kind 2 with result 1 is checked after the loop because its body carries one more byte, the
  // value put into the notice.
  const struct {
    uint8_t Kind, Result;
    const char* Notice;  // empty: none
  } cases[] = {
      {2, 0, "没有组织不能使用"}, {2, 2, "不是投票时间"},   {2, 3, ""},
      {3, 0, "不是排名前三的组织"}, {3, 10, "参战失败！"}, {3, 11, ""},
      {4, 2, "战斗结束，接下来发送获胜组织的奖励"},        {4, 3, ""},
      {5, 0, ""},
  };
  for (const auto& c : cases) {
    Receive169(Msg50Body(215).Byte(c.Kind).Byte(c.Result));
    // Taking the notices also empties them, so each case sees just its own.
    EXPECT_EQ(TakeNotices(), *c.Notice ? Strings{GB(c.Notice)} : Strings{}) << int(c.Kind) << "/" << int(c.Result);
  }
  Receive169(Msg50Body(215).Byte(2).Byte(1).Byte(42));
  EXPECT_EQ(TakeNotices(), Strings{GB("使用成功，当前组织举荐值为：42")});
  EXPECT_FALSE(Dorv_Form->FVisible);
}

TEST_F(OrgRanking, TheVisaAndTheZodiacDraw) {
  Receive169(Msg50Body(212).Byte(1).Byte(0));
  Receive169(Msg50Body(212).Byte(1).Byte(5));
  Receive169(Msg50Body(212).Byte(1).Byte(14));
  Receive169(Msg50Body(212).Byte(1).Byte(15));
  // Four results give three notices: 0 is the failure, 5 the dragon, fifth of the zodiac, and only
  // one of 14 and 15 is told.
  EXPECT_EQ(TakeNotices(), (Strings{GB("签注失败或没有签注"), GB("签注:祥『龙』献瑞"), GB("签注:选择组数")}));
  NoteForm2 = std::make_unique<Twb_NoteForm2>();
  // 13 lies past the twelve signs, so neither the window nor a note appears; 12 is the last one
  // accepted.
  Receive169(Msg50Body(212).Byte(2).Byte(13));
  EXPECT_FALSE(Gorp_BallForm);
  EXPECT_EQ(NoteForm2->RowCount(), 0);
  Receive169(Msg50Body(212).Byte(2).Byte(12));
  ASSERT_TRUE(Gorp_BallForm);
  EXPECT_EQ(Gorp_BallForm->FSign, 12);
  ASSERT_EQ(NoteForm2->RowCount(), 1);
  EXPECT_EQ(NoteForm2->Row(0).Text, GB("元宵生肖猜猜乐开奖了！"));
  Receive169(Msg50Body(212).Byte(3));
  EXPECT_EQ(wb_Mans->MyRole->FZodiacPrize, 1);
}

}  // namespace
