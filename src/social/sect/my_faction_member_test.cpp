// The sect member window: reading its data (also cut short), the post rows
// and member rows, the rules of giving a post and saving the posts.
#include "social/sect/my_faction_member.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "testkit/sect_bodies.h"
#include "testkit/wire_frames.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"
#include "world/wb_player.h"

class SectMembers : public SectFixture {
protected:
  SectMembers() {
    for (int32_t id = 1; id <= 4; ++id) JoinSect(id, Sect);
    Status.Sect = GB("青龙");
    Status.Master = "P1";
    Status.Money = 1234;
    Status.Members = 4;
    Status.Features[0] = -3;
    Status.Features[1] = 0;
  }
  TDorv_MyFactionMember& OpenWindow(uint8_t Mode, const std::string& Data) {
    Dorv_MyFactionMember = std::make_unique<TDorv_MyFactionMember>(Mode);
    MenuHandler->AddForm(Dorv_MyFactionMember.get());
    Dorv_MyFactionMember->Open(Data);
    return *Dorv_MyFactionMember;
  }
  std::string Data() const {
    return SectMemberData(Status, {"P2", "", "", "", "", "", "", ""},
                          {{"P2", GB("长老"), 1}, {"P3", "", 1}, {"P4", "", 0}});
  }
  TSectStatusFields Status;
};

TEST_F(SectMembers, MasterModeShowsPostsMembersAndTheDirectorysIds) {
  FactionManager->GetFaction(FactionManager->IndexOf(Sect))->FOfficerIds[0] = 2;
  TDorv_MyFactionMember& window = OpenWindow(1, Data());
  EXPECT_EQ(window.FStatus.SectName.Text(), GB("青龙"));
  EXPECT_EQ(window.FStatus.Money, 1234u);
  ASSERT_EQ(window.FPostRows.size(), 8u);
  EXPECT_EQ(window.FPostRows[0], GB("位阶封号") + "    P2" + std::string(14, ' '));
  EXPECT_EQ(window.FPostRows[1], std::string(28, ' '));
  EXPECT_EQ(window.FPostIds[0], 2);
  const std::string pad(14, ' ');
  EXPECT_EQ(window.FMemberRows, (std::vector<std::string>{"P2" + pad + GB("长老"), "P3" + pad,
                                                          "P4" + pad + GB("(见习生)")}));
  EXPECT_EQ(MenuHandler->FModalForm, &window);
  // The sign texts of the features: -3 brings its own minus, 0 a plus.
  EXPECT_EQ(window.FSignTexts[0], "");
  EXPECT_EQ(window.FSignTexts[1], "+");
}

TEST_F(SectMembers, ViewModeListsHeadingsPostsAndMembersInOneList) {
  TDorv_MyFactionMember& window = OpenWindow(2, Data());
  ASSERT_EQ(window.FMemberRows.size(), 13u);
  EXPECT_EQ(window.FMemberRows[0], GB("    指令    负责人员"));
  EXPECT_EQ(window.FMemberRows[9], std::string(10, ' ') + GB("门派人员清单"));
  EXPECT_TRUE(window.FPostRows.empty());
}

TEST_F(SectMembers, CutDataReadsWholePartsOnly) {
  const std::string full = Data();
  // The status record cut short: the missing bytes read 0.
  TDorv_MyFactionMember& window = OpenWindow(1, full.substr(0, 45));
  EXPECT_EQ(window.FStatus.SectName.Text(), GB("青龙"));
  EXPECT_EQ(window.FStatus.Money, 0u);
  EXPECT_TRUE(window.FMembers.empty());
  window.Close();
  // Three members counted, two and a half there.
  TDorv_MyFactionMember& again = OpenWindow(1, full.substr(0, full.size() - 10));
  EXPECT_EQ(again.FMembers.size(), 2u);
  again.Close();
  // A name slot whose length byte says more than its 16 bytes is cut.
  std::string data = SectMemberData(Status, {}, {{std::string(16, 'N'), "", 1}});
  data[104 + 136 + 2] = 40;
  EXPECT_EQ(OpenWindow(1, data).FMembers.at(0).Name, std::string(16, 'N'));
}

TEST_F(SectMembers, GivingPostsFollowsItsRules) {
  TDorv_MyFactionMember& window = OpenWindow(1, Data());
  const int32_t p2 = 2, p3 = 3;
  window.FPostIds[1] = p2;  // P2 holds post 2
  struct TCase {
    int32_t Post;  // 0-based
    const char* Name;
    const char* Notice;
    int32_t Holder;  // the post's id after the answer
  };
  const std::vector<TCase> cases = {
      {0, "P2", "同一指令不能同一个人", 0},
      {2, "P2", "", p2},
      {4, "P9", "此人不在线上", 0},
      {4, "P4", "不能设定见习生", 0},
      {4, "P2", "", p2},
      {6, "P2", "一人最多只能有三项指令", 0},
      {6, "P3", "", p3},
  };
  for (const TCase& c : cases) {
    window.FSelected = c.Post;
    window.OnHolderEntered(true, c.Name);
    EXPECT_EQ(LastNotice(), GB(c.Notice)) << c.Post << " " << c.Name;
    EXPECT_EQ(window.FPostIds[c.Post], c.Holder) << c.Post << " " << c.Name;
  }
  EXPECT_EQ(window.FPostRows[6], GB("物品管理") + "    P3");
  // An empty answer clears the post; saving sends 0 for it.
  window.FSelected = 6;
  window.OnHolderEntered(true, "");
  EXPECT_EQ(window.FPostRows[6], GB("物品管理") + std::string(20, ' '));
  window.SavePosts();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A1 07 00 00 00 00 02 00 00 00 02 00 00 00 00 00 00 00"
                                                 " 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")});
  EXPECT_EQ(LastNotice(), GB("权责分配设定完成"));
  EXPECT_EQ(FactionManager->GetFaction(FactionManager->IndexOf(Sect))->FOfficerIds[2], 2);
  EXPECT_FALSE(Dorv_MyFactionMember);
}

TEST_F(SectMembers, APostClickAsksWithTheFormalMembersAsSuggestions) {
  TDorv_MyFactionMember& window = OpenWindow(1, Data());
  window.FPostIds[0] = 2;
  window.MouseDown(0, window.FLeft + 200, window.FTop + 195);  // post 1's row
  ASSERT_TRUE(Dorv_TextInputForm);
  EXPECT_EQ(*Dorv_TextInputForm->FList, (std::vector<std::string>{"P2", "P3"}));
  EXPECT_EQ(Dorv_TextInputForm->FEditor->FText, "P2");
  EXPECT_EQ(window.FSelected, 0);
  Dorv_TextInputForm->FEditor->SetText("P3");
  Dorv_TextInputForm->OK();
  EXPECT_EQ(window.FPostIds[0], 3);
  // A typed blank clears the post, as the prompt says.
  window.MouseDown(0, window.FLeft + 200, window.FTop + 195);
  ASSERT_TRUE(Dorv_TextInputForm);
  Dorv_TextInputForm->FEditor->SetText(" ");
  Dorv_TextInputForm->OK();
  EXPECT_EQ(LastNotice(), "");
  EXPECT_EQ(window.FPostIds[0], 0);
  EXPECT_EQ(window.FPostRows[0], GB("位阶封号") + std::string(20, ' '));
}

// View mode: the headings take no click; a post row names its holder, a
// member row its member; a player not online is told, one online closes
// the window for the private chat.
TEST_F(SectMembers, ViewModeClicksNameHoldersAndMembers) {
  TDorv_MyFactionMember& window =
      OpenWindow(2, SectMemberData(Status, {"Gone", "", "", "", "", "", "", ""}, {{"P3", "", 1}}));
  const auto click = [&](int32_t Row) { window.MouseDown(0, window.FLeft + 400, window.FTop + 88 + 20 * Row); };
  click(0);
  click(9);
  EXPECT_TRUE(TakeNotices().empty());
  click(1);  // post 1, held by a player not online
  EXPECT_EQ(LastNotice(), GB("此人不在线上"));
  ASSERT_TRUE(Dorv_MyFactionMember);
  click(10);
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_FALSE(Dorv_MyFactionMember);
}
