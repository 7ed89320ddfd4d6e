// Inventory item use for manuals and sect items: the graduation items by
// sect, the training books' level bounds and event hours, the secret
// manuals' question, the drill items of reserved characters and the
// practice and training books.
#include "items/item_use.h"

#include <gtest/gtest.h>

#include "frame/wb_commandform.h"
#include "items/wb_itemform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/item_table.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/windows/ZovDrillWugon.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/own_man.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

class ManualUse : public ItemWindowsFixture {
protected:
  ~ManualUse() override {
    MenuHandler->FHideQueue.clear();
    if (ZovDrillWugon) MenuHandler->RemoveForm(ZovDrillWugon.get());
    ZovDrillWugon.reset();
    ServerDate = 0;
  }
  void Press(int Bag, int Cell) {
    ItemForm->FTag = Bag;
    ItemForm->RefreshScrollRanges();
    ItemForm->FCells[Cell]->RightMouseDown(0, 0, 0);
  }
  void Learn(uint16_t Art, uint16_t Level) {
    OwnRole->FArts[OwnRole->FArtCount++] = TWugonSlot{0, Level, 0, Art};
  }
  bool Asked() { return OKCancelForm->FVisible; }
};

TEST_F(ManualUse, GraduationItemsBySect) {
  Item(33719, 30);
  Item(63589, 30);
  Put(3, 0, 33719);
  Put(3, 1, 63589);
  struct Case {
    uint16_t Sect;
    int Cell;
    const char* Refusal;  // nullptr: the question
  } cases[] = {{0, 0, "你没有门派 无法使用此指令"},
               {101, 0, "您是玩家门派,不可使用此物品"},
               {100, 0, nullptr},
               {99, 1, "您是NPC终身门派,不可使用此物品"},
               {100, 1, nullptr}};
  for (const Case& c : cases) {
    PlayerRecord(OwnRole->FId).FSectId = c.Sect;
    OKCancelForm->FPrompt.clear();
    Press(3, c.Cell);
    if (c.Refusal) {
      EXPECT_EQ(Notices(), std::vector<std::string>{GB(c.Refusal)}) << c.Sect;
      EXPECT_TRUE(OKCancelForm->FPrompt.empty()) << c.Sect;
    } else {
      EXPECT_TRUE(Notices().empty()) << c.Sect;
      EXPECT_FALSE(OKCancelForm->FPrompt.empty()) << c.Sect;
    }
  }
}

TEST_F(ManualUse, TrainingBooksStopAtTwoHundred) {
  Item(33553, 30).TaughtArt = 3101;
  Put(3, 0, 33553);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("等级不足")}) << "not learned";
  Learn(3101, 200);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("等级超过200级")});
  OwnRole->FArts[0].Level = 199;
  OwnRole->FLearnPoints = 0;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("学习点数不足")}) << "the book test decides";
  EXPECT_TRUE(Requests().empty());
}

TEST_F(ManualUse, EventBooksFollowTheServerClockBothEndsIncluded) {
  Item(57001, 30).TaughtArt = 3101;
  Put(3, 0, 57001);
  Learn(3101, 50);
  OwnRole->FLearnPoints = 0;
  const double day = 46000;
  struct Case {
    int32_t Second;
    bool Refused;
  } cases[] = {{20 * 3600 - 1, false}, {20 * 3600, true}, {22 * 3600, true}, {22 * 3600 + 1, false}};
  for (const Case& c : cases) {
    ServerDate = day + c.Second / 86400.0;
    Press(3, 0);
    EXPECT_EQ(Notices(), std::vector<std::string>{GB(c.Refused ? "活动期间无法使用" : "学习点数不足")})
        << c.Second;
  }
}

TEST_F(ManualUse, SecretManualQuestionNamesTheArt) {
  Item(33704, 30);
  Item(57968, 30);
  Put(3, 0, 33704);
  Put(3, 1, 57968);
  StageCtrl->FOnlineTime = 216000;
  OwnRole->FManualPending = 1;
  Press(3, 0);
  ASSERT_TRUE(Asked());
  EXPECT_EQ(OwnRole->FManualPending, 0);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("「使用秘笈,将可获得武功200级，确定要使用吗？」"));
  OKCancelForm->OKClick();
  EXPECT_EQ(Requests().size(), 1u) << "OK uses the slot";
  MenuHandler->FlushQueues();
  Press(3, 1);
  ASSERT_TRUE(Asked());
  EXPECT_NE(OKCancelForm->FPrompt.find(GB("秘传武功丙")), std::string::npos) << "entry 2";
  OKCancelForm->CancelClick();
  StageCtrl->FOnlineTime = 0;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("条件不足,无法阅读")});
}

TEST_F(ManualUse, DrillItemsOfReservedCharactersDoNothing) {
  Item(28285, 30);
  Put(3, 0, 28285);
  wb_Mans->MyRole->FId = 200;
  Press(3, 0);
  EXPECT_FALSE(ZovDrillWugon);
  EXPECT_TRUE(Notices().empty());
  wb_Mans->MyRole->FId = 1001;
  Press(3, 0);
  ASSERT_TRUE(ZovDrillWugon);
}

TEST_F(ManualUse, PracticeAndTrainingBooksAskTheAdvancedSkills) {
  Item(58679, 30);
  Item(58901, 30);
  Put(3, 0, 58679);
  Put(3, 1, 58901);
  // The practice book without its advanced-skill record: the controller
  // refuses and the tick it was given is cleared again.
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你尚无此进阶技能")});
  EXPECT_EQ(uint16_t(CommandForm->FUseItemCode), 58679);
  EXPECT_EQ(HighLevelSkill->FPracticeTime, 0u);
  // The training book with a basic life skill at 30: the practice starts.
  OwnRole->FJing = 100;
  OwnRole->FLifeSkills[0].Level = 30;
  Press(3, 1);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9E 31 00 00")});
  EXPECT_EQ(HighLevelSkill->FPracticeMode, 2);
  // On a cart the training book is refused before the controller.
  OwnRole->FCartId = 5;
  Press(3, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("目前状态不能修练")});
  EXPECT_TRUE(Requests().empty());
  OwnRole->FCartId = 0;
}

}  // namespace
