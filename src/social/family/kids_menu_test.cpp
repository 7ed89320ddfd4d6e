/*
 * Drives the menu by its real entry points and checks what comes out: the page opened, the notices
 * queued or the requests recorded. The fixture puts the own child into a ChildWorld, and OpenMenu
 * makes a new menu for a press. Most tests call Choose directly, while the answers of the rename
 * prompt and the target pick are given by calling RenameAnswer and PickNanny in their place.
 */
#include "social/family/kids_menu.h"

#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "social/family/child_menu.h"
#include "social/family/children.h"
#include "testkit/chat_window.h"
#include "testkit/child_world.h"
#include "testkit/toolkit_harness.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"

namespace {

// The stage controller replaces the request queue: it comes before the world.
struct KidsStageFirst {
  KidsStageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
  // A base is built before the members and destroyed after them, so the stage controller outlives
  // the world and the harness.
  ~KidsStageFirst() { StageCtrl.reset(); }
};

class KidsMenuTest : public ::testing::Test, protected KidsStageFirst {
protected:
  KidsMenuTest() {
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    Own = ChildManager->GetChild(
        ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(ChildWorld::OwnId)));
  }
  ~KidsMenuTest() override {
    KidsMenu.reset();
    ChildMenu.reset();
    TextInputForm.reset();
  }
  // The form has to be registered with the handler before Open shows it. The reference is dead
  // once an entry closes the menu, so tests then look at the global KidsMenu instead.
  TDorv_KidsMenu& OpenMenu() {
    KidsMenu = std::make_unique<TDorv_KidsMenu>();
    MenuHandler->AddForm(KidsMenu.get());
    KidsMenu->Open();
    H.Tick();
    return *KidsMenu;
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> texts;
    for (const auto& n : QueuedNotices()) texts.push_back(n.Text);
    return texts;
  }
  ToolkitHarness H;
  ChildWorld W;
  TDorv_ChildMan* Own = nullptr;
};

std::string Request(uint8_t SubCode, const std::string& Payload = std::string()) {
  return std::string(1, '\xA4') + char(SubCode) + Payload;
}

}  // namespace

// Offsets are taken from the window's corner at 280, 65. A button's last pixel still counts: 45 +
// 93 = 138 and 80 + 42 = 122 hit entry 1, while 139 and 123 miss.
TEST_F(KidsMenuTest, EntriesLieInTwoColumnsOfSixButtons) {
  TDorv_KidsMenu& menu = OpenMenu();
  EXPECT_TRUE(menu.FVisible);
  EXPECT_EQ(MenuHandler->FModalForm, &menu);
  EXPECT_EQ(menu.FTexts[11], GB("更换保姆"));
  struct Case {
    int32_t X, Y, Entry;
  } cases[] = {{45, 80, 1},   {138, 122, 1}, {139, 100, 0}, {45, 123, 0},  {45, 130, 2},
               {175, 80, 7},  {268, 372, 12}, {175, 373, 0}, {100, 79, 0}, {160, 200, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(menu.EntryAt(280 + c.X, 65 + c.Y), c.Entry) << c.X << "," << c.Y;
  H.Move(280 + 60, 65 + 90);
  // A frame must run between the move and the press, since painting is what sets the hovered
  // control.
  H.Frame();
  H.Press();
  EXPECT_FALSE(KidsMenu);
  ASSERT_TRUE(ChildMenu);
  EXPECT_EQ(ChildMenu->FPageMode, 1);
}

TEST_F(KidsMenuTest, AboardOnlyTheStatusEquipmentRenameAndSkillListAct) {
  Own->BoatId = 3;
  OpenMenu().Choose(4);
  EXPECT_FALSE(KidsMenu);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("目前状态，无法使用此指令")});
  OpenMenu().Choose(7);
  EXPECT_FALSE(KidsMenu);
  EXPECT_EQ(W.ChildRequests(), std::vector<std::string>{Request(13)});
}

TEST_F(KidsMenuTest, AStoppedChildRefusesWorkEntriesButShowsItsStatus) {
  Own->Mode = 7;
  OpenMenu().Choose(3);
  EXPECT_FALSE(KidsMenu);
  EXPECT_FALSE(ChildMenu);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请先停止小孩做技能状态")});
  Own->Look = 130;
  Own->Name.Assign("Kid");
  OpenMenu().Choose(1);
  ASSERT_TRUE(ChildMenu);
  EXPECT_EQ(ChildMenu->FPageMode, 1);
  EXPECT_EQ(ChildMenu->FPortrait, "hgd103");
  EXPECT_EQ(ChildMenu->FName, "Kid");
  // One child menu at a time.
  Own->Mode = 0;
  OpenMenu().Choose(10);
  EXPECT_EQ(ChildMenu->FPageMode, 1);

  // Mode 4 is busy too but gets the general notice; only Mode 7 has its own. The earlier notice is
  // still queued, hence back().
  Own->Mode = 4;
  OpenMenu().Choose(12);
  EXPECT_EQ(Notices().back(), GB("目前状态，无法使用此指令"));
}

TEST_F(KidsMenuTest, TheBagPagesOpenOnACompactedBag) {
  struct Case {
    int32_t Entry, Page;
    bool Compacted;
  } cases[] = {{2, 3, true}, {3, 4, true}, {11, 6, true}, {5, 5, false}};
  for (const Case& c : cases) {
    // A child menu left open would keep its old page, so it is dropped before each entry is tried.
    ChildMenu.reset();
    for (auto& section : ChildManager->FBag)
      for (TChildBagSlot& slot : section) slot = TChildBagSlot{};
    ChildManager->FBag[1][2].Code = 30100;
    ChildManager->FBag[1][2].Durability = 4;
    OpenMenu().Choose(c.Entry);
    ASSERT_TRUE(ChildMenu) << c.Entry;
    EXPECT_EQ(ChildMenu->FPageMode, c.Page);
    EXPECT_EQ(ChildManager->FBag[1][0].Code, c.Compacted ? 30100 : 0) << c.Entry;
    EXPECT_EQ(ChildManager->FBag[1][2].Code, c.Compacted ? 0 : 30100) << c.Entry;
    EXPECT_EQ(ChildManager->FBag[1][c.Compacted ? 0 : 2].Durability, 4) << c.Entry;
  }
}

// Entry 7 would normally send a request. With no own child to act on, Choose closes the menu
// before any other check, without a notice.
TEST_F(KidsMenuTest, WithoutTheOwnChildAnEntryOnlyCloses) {
  ChildManager->FOwnChild = nullptr;
  OpenMenu().Choose(7);
  EXPECT_FALSE(KidsMenu);
  EXPECT_TRUE(W.ChildRequests().empty());
  EXPECT_TRUE(Notices().empty());
}

// An empty answer closes the menu silently, and a refused name closes it with a notice. The final
// list holds the request for Hero alone, which shows that neither of the first two sent anything.
TEST_F(KidsMenuTest, RenameHidesTheMenuUntilTheAnswerClosesIt) {
  OpenMenu().Choose(6);
  ASSERT_TRUE(KidsMenu);
  EXPECT_FALSE(KidsMenu->FVisible);
  KidsMenu->RenameAnswer(true, std::string());
  EXPECT_FALSE(KidsMenu);
  EXPECT_TRUE(W.ChildRequests().empty());
  EXPECT_TRUE(Notices().empty());

  OpenMenu().Choose(6);
  KidsMenu->RenameAnswer(true, "a b");
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请输入适当的文字")});
  OpenMenu().Choose(6);
  KidsMenu->RenameAnswer(true, "Hero");
  EXPECT_FALSE(KidsMenu);
  EXPECT_EQ(W.ChildRequests(), std::vector<std::string>{Request(12, "Hero")});
}

// The distances fit an own man at 400, 300. X 551 is 151 away and refused; 550, 311 is the root of
// 150 * 150 + 11 * 11, about 150.4, and accepted. Man 3003 stands only 50 away, so his refusal can
// come only from the spouse check.
TEST_F(KidsMenuTest, TheNannyIsTheSpouseWithin150Pixels) {
  OwnRole->FSpouseId = 2002;
  W.PutMan(2002, 0, 0);
  W.PutMan(3003, 450, 300);
  Twb_Man& spouse = *wb_Mans->FindMan(2002);
  OpenMenu().Choose(12);
  EXPECT_FALSE(KidsMenu);
  struct Case {
    int32_t Id, X, Y;
    const char* Notice;  // nullptr: sent
  } cases[] = {{2002, 550, 300, nullptr},
               {2002, 550, 311, nullptr},  // 150.4 rounds to 150
               {2002, 551, 300, "距离太远"},
               {3003, 450, 300, "对方不是你的配偶"}};
  for (const Case& c : cases) {
    // Notices and requests pile up across cases, so both are emptied before each pick.
    QueuedNotices().clear();
    W.Requests.Clear();
    Twb_Man& man = c.Id == 2002 ? spouse : *wb_Mans->FindMan(c.Id);
    man.FPosX = c.X;
    man.FPosY = c.Y;
    MenuHandler->FHovered = THoveredRef(static_cast<TMapObject*>(&man));
    TDorv_KidsMenu::PickNanny();
    if (c.Notice) {
      EXPECT_EQ(Notices(), std::vector<std::string>{GB(c.Notice)}) << c.X;
      EXPECT_TRUE(W.ChildRequests().empty());
    } else {
      EXPECT_TRUE(Notices().empty());
      // The payload is the man id in four bytes, lowest first: 2002 is 07D2 in hex, hence D2 07 00
      // 00.
      EXPECT_EQ(W.ChildRequests(), std::vector<std::string>{Request(22, std::string("\xD2\x07\0\0", 4))}) << c.Y;
    }
  }
}
