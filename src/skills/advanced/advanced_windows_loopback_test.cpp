// The advanced-skill item windows end to end: the headless stage against
// the local test gateway after the world entry. The radar blinks and
// sweeps, its claim goes out and the own resource object closes it; a
// repair deal opens, the owner places a damaged sword and the other side
// cancels; an alchemy chain of three runs goes through the stove; a
// refining sends its codes after five seconds; a bullet goes into a gun.
// The gateway checks every request in order; frames of the windows are
// written as pictures to look at.
#include <gtest/gtest.h>

#include <string>

#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "items/ComPos.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/advanced/GunBulletLoaded.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/advanced/HighLevelSkillRepair.h"
#include "skills/advanced/Radar.h"
#include "skills/advanced/StoneMaker.h"
#include "testkit/gateway_process.h"
#include "testkit/own_man.h"
#include "testkit/recipe_writer.h"
#include "testkit/window_loopback.h"
#include "ui/dorv_grid.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_player.h"
#include "testkit/test_paths.h"

namespace {

// Radar: area 42 at level 3 to the right, then level 0, the claim, and the
// own resource object of area 42. Repair: player 2002 repairs the own
// sword 11190 (charges 5 of 10, recipe 1, key 0x0102), then cancels.
// Alchemy: kind 1 at level 10, option 2 (recipe 3), three runs. Then the
// refining and a bullet loaded into gun 1 (14901, key 0x0304, charges 2).
const std::string Scenario = WorldEntryOn1201() + R"(
  {"send": [{"code": 189, "body": "01 01 03 03 2a 00"}]},
  {"expect": {"code": 160, "body": "02 2a 00 01"}},
  {"send": [{"code": 189, "fields": [["u8", 2], ["u16", 59001], ["i32", 1001], ["u16", 42], ["u16", 300], ["u16", 300], ["u8", 1]]}]},
  {"send": [{"code": 189, "body": "0b d2 07 00 00 e9 03 00 00"}]},
  {"expect": {"code": 160, "body": "0c b6 2b 02 01 05 01 00"}},
  {"send": [{"code": 189, "body": "0c b6 2b 02 01 05 01"}, {"code": 189, "body": "11 d2 07 00 00 02"}]},
  {"send": [{"code": 189, "body": "22 01 0a 00 64 00 00 00"}]},
  {"expect": {"code": 160, "body": "1d 03 00"}},
  {"send": [{"code": 189, "body": "23"}]},
  {"expect": {"code": 160, "body": "1e"}},
  {"send": [{"code": 189, "body": "24 63 f0 05 00 01 01"}]},
  {"expect": {"code": 160, "body": "1d 03 00"}},
  {"send": [{"code": 189, "body": "23"}]},
  {"expect": {"code": 160, "body": "1e"}},
  {"send": [{"code": 189, "body": "24 63 f0 05 00 01 01"}]},
  {"expect": {"code": 160, "body": "1d 03 00"}},
  {"send": [{"code": 189, "body": "23"}]},
  {"expect": {"code": 160, "body": "1e"}},
  {"send": [{"code": 189, "body": "24 63 f0 05 00 01 01"}]},
  {"expect": {"code": 158, "body": "4d"}},
  {"expect": {"code": 158, "body": "4e bf 8c d3 8c 00 00"}},
  {"expect": {"code": 163, "body": "07 35 3a 04 03 02"}},
  {"expect_close": {}}
]})";

// The alchemy stove's instructions, used from bag 3.
constexpr uint16_t StoveItem = 58256;

class AdvancedWindowsLoopback : public WindowLoopback {
protected:
  void TearDown() override {
    if (Radar) Radar->CloseForm();
    if (HighLevelSkillRepair) HighLevelSkillRepair->CloseWindow();
    if (GoldStoveForm) GoldStoveForm->CloseForm();
    if (StoneMaker) StoneMaker->CloseForm();
    if (GunBulletLoaded) GunBulletLoaded->CloseForm();
    if (MenuHandler) MenuHandler->FlushQueues();
    ComPos.reset();
    for (uint16_t code : FCodes) {
      ItemTable[ItemCodeMap[code]] = TItemRecord{};
      ItemCodeMap[code] = 0;
    }
    WindowLoopback::TearDown();
  }
  void Row(uint16_t Code, uint8_t Kind, const char* Name, uint8_t UseType = 0, uint8_t Full = 1) {
    const uint16_t row = uint16_t(29900 + FCodes.size());
    ItemCodeMap[Code] = row;
    TItemRecord& r = ItemTable[row];
    r = TItemRecord{};
    r.Code = Code;
    r.Kind = Kind;
    r.Name.Assign(GB(Name));
    r.UseType = UseType;
    r.FullCharges = Full;
    FCodes.push_back(Code);
  }
  // Item rows, recipes and bags for the windows.
  void Prepare() {
    Row(11190, 1, "日系进阶剑", 11, 10);
    Row(44080, 18, "水晶");
    Row(61539, 18, "二级器具宝物");
    Row(StoveItem, 18, "炼金炉");
    TComPosRecipe sword = MakeRecipe(11190, {{44080, 1}});
    sword.Level = 3;
    sword.Skills[0] = {210001, 0};
    const std::string bytes = RecipeFileBytes(
        {sword, MakeRecipe(61538, {{44080, 1}}), MakeRecipe(61539, {{44080, 2}})});
    ComPos = std::make_unique<TMirt_ComPos>();
    ComPos->LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    for (int i = 0; i < 6; ++i) OwnRole->FBag3[i] = TBagSlot{int16_t(44080), 1, 1, 1, 0, 0};
    OwnRole->FBag3[6] = TBagSlot{int16_t(StoveItem), 1, 1, 1, 0, 0};
    OwnRole->FBagTop[2] = 7;
    OwnRole->FStrength = 50;
    PlayerRecord(2002).SetName("Ann");
    CommandForm->FGuns.push_back(Rpelk_GunInfo{GB("火枪"), "3", 14901, 0x0304, 2, 6, 0, 6});
  }
  std::vector<uint16_t> FCodes;
};

TEST_F(AdvancedWindowsLoopback, RadarRepairAlchemyRefiningAndBullets) {
  GatewayProcess gateway(Scenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  Prepare();

  // The radar: twelve blinks 400 ms apart, then the yellow sweep.
  ASSERT_TRUE(RunUntil([] { return Radar != nullptr; })) << gateway.Output();
  EXPECT_EQ(Radar->FLeft, 690);
  EXPECT_EQ(Radar->FTop, 344);
  for (int i = 0; i < 12; ++i) {
    Later(401);
    Frame();
  }
  EXPECT_EQ(Radar->FBlinks, 12);
  Later(201);
  WriteFrame("advanced_radar.png");
  EXPECT_EQ(Radar->FSweepFrame, 1);
  // Level 0 shows the claim button; its press claims the area.
  Radar->FLevel = 0;
  Frame();
  ASSERT_TRUE(Radar->FClaimButton->FVisible);
  Radar->FClaimButton->OnClick(0);
  ASSERT_TRUE(RunUntil([] { return Radar == nullptr; })) << gateway.Output();

  // The repair: the owner's window, the damaged sword placed, the need text.
  ASSERT_TRUE(RunUntil([] { return HighLevelSkillRepair != nullptr; })) << gateway.Output();
  EXPECT_TRUE(Noticed("Ann要修复你的物品"));
  EXPECT_TRUE(HighLevelSkillRepair->FItemCell->OnDropCheck(11190, 0x0102, 5, 0, 0, ""));
  EXPECT_EQ(Tpelk_HighLevelSkillRepair::NeedText(HighLevelSkillRepair->Grade(),
                                                 HighLevelSkillRepair->ClassCode(), 11190),
            GB("每一颗修复晶能修复1成") + GB(" 修复此物品需日系") + "3" + GB("级修复晶"));
  WriteFrame("advanced_repair.png");
  ASSERT_TRUE(RunUntil([] { return HighLevelSkillRepair == nullptr; })) << gateway.Output();
  EXPECT_TRUE(Noticed("对方已取消要修复"));

  // The alchemy stove: the instructions, the stove, option 2 for 3 runs.
  ASSERT_TRUE(RunUntil([] { return OwnRole->FAlchemyKind == 1; })) << gateway.Output();
  UseFromBag3(StoveItem);
  ASSERT_TRUE(ExplainForm && ExplainForm->FVisible);
  WriteFrame("advanced_stove_explain.png");
  PressMiddle(*ExplainForm->FButton);
  ASSERT_TRUE(GoldStoveForm);
  PressMiddle(*GoldStoveForm->FStartButton);
  PressListRow(2);
  EXPECT_EQ(HighLevelSkill->FStoveProduct, 61539);
  EXPECT_EQ(TextInputForm->FPrompt, GB("目前身上有3份原料可以合成「二级器具宝物」，你要系统自动帮你合成吗？"));
  TextInputForm->FEditor->SetText("3");
  PressMiddle(*TextInputForm->FOKButton);
  for (int run = 1; run <= 3; ++run) {
    ASSERT_TRUE(RunUntil([] { return GoldStoveForm->FRunStart != 0; })) << gateway.Output();
    EXPECT_EQ(MouseCursor->FShape, 89);
    Later(Tpelk_GoldStoveForm::RunMs + 1);
    if (run == 1) WriteFrame("advanced_stove.png");
    ASSERT_TRUE(RunUntil([run] { return OwnRole->CountItem(61539) == run; })) << gateway.Output();
    EXPECT_TRUE(Noticed("得到二级器具宝物"));
    if (run < 3) GoldStoveForm->FRunStart = 0;
  }
  EXPECT_EQ(HighLevelSkill->FStoveRemaining, 0);
  GoldStoveForm->CloseForm();

  // Refining: two crystals, then the request after five seconds, with the
  // sample fire and smoke.
  ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "pic/ItemNpc5.mrg"),
                              DataFolder + "pic\\ItemNpc5.mrg"));
  OpenStoneMaker();
  ASSERT_TRUE(StoneMaker->FSlots[0]->OnDropCheck(36031, 1, 1, 0, 0, ""));
  ASSERT_TRUE(StoneMaker->FSlots[1]->OnDropCheck(36051, 1, 1, 0, 0, ""));
  StoneMaker->FRefineButton->OnClick(0);
  Later(1000);
  WriteFrame("advanced_refining.png");
  Later(4001);
  Frame();
  EXPECT_EQ(StoneMaker->FRefineStart, 0u);
  StoneMaker->CloseForm();

  // A bullet dragged into the magazine of gun 1.
  OwnRole->FBag3[6] = TBagSlot{int16_t(Tpelk_GunBulletLoaded::Bullet), 1, 1, 1, 0, 0};
  OwnRole->FBagTop[2] = 7;
  Dorv_Form->GunLoadChoice(1);
  ASSERT_TRUE(GunBulletLoaded);
  WriteFrame("advanced_bullets.png");
  EXPECT_TRUE(GunBulletLoaded->FMagazine->OnDropCheck(Tpelk_GunBulletLoaded::Bullet, 1, 1, 0, 0, ""));
  ASSERT_TRUE(RunUntil([] { return Flushed(); }));
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
