// The point, record, forgetting and internal-force windows end to end: the
// headless stage against the local test gateway after the world entry. The
// gateway checks every request in order; frames of the four windows are
// written as pictures to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/Mirt_Effect.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"
#include "scene/wb_scene.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/windows/RecordWugon.h"
#include "skills/windows/UseForce.h"
#include "skills/windows/VW_DelSkill.h"
#include "skills/windows/ZovDrillWugon.h"
#include "testkit/gateway_process.h"
#include "testkit/table_writers.h"
#include "testkit/toolkit_harness.h"
#include "testkit/window_loopback.h"
#include "ui/wb_dialogs.h"

namespace {

// The allocation of skill value to 1001 after its cap, the records, the
// forgetting of two life skills and its answer, the restoring of jing.
const std::string WindowsScenario = WorldEntryOn1201() + R"(
  {"expect": {"code": 49, "body": "10"}},
  {"send": [{"code": 50, "body": "17 e9 03 c4 00 40 42 0f 00"}]},
  {"expect": {"code": 49, "body": "0e e9 03 65 00"}},
  {"send": [{"code": 184, "body": "05 e9 03 64 00 d2 04 0a 00"}]},
  {"expect": {"code": 152, "body": "b5 d2 04"}},
  {"expect": {"code": 106, "body": "03 03 41 42 43 03 58 59 5a 00 00 1e 04 00 64"}},
  {"send": [{"code": 122, "body": "03 00 00 05"}]},
  {"expect": {"code": 98, "body": "02"}},
  {"expect_close": {}}
]})";

class SkillWindowsLoopback : public WindowLoopback {
protected:
  void TearDown() override {
    ZovDrillWugon.reset();
    RecordWugon.reset();
    VW_DelSKillForm.reset();
    PickSkillPtForm.reset();
    UseForce.reset();
    WindowLoopback::TearDown();
    KFManager.reset();
  }
  // 1001 at level 195 with 990,000 proficiency, life skills 0 and 4 at 40
  // and 100, internal force readied.
  void PrepareCharacter() {
    WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFName.dat", KFNameFileBytes({KFNameRecord(1001, "太祖长拳")}));
    WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
    KFManager = std::make_unique<TVW_KFManager>();
    OwnRole->FArts[0] = {0, 195, 990000, 1001};
    OwnRole->FArtCount = 1;
    OwnRole->FLifeSkills[0] = {40, 123};
    OwnRole->FLifeSkills[4] = {100, 0};
    OwnRole->FNeili = 100;
    OwnRole->FMaxNeili = 300;
    OwnRole->FReadiedArts[5] = 1001;
  }
};

TEST_F(SkillWindowsLoopback, PointsRecordsForgettingAndInternalForce) {
  GatewayProcess gateway(WindowsScenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  PrepareCharacter();

  // The book of skill value: the caps come, the last step of 1001 takes 101.
  OpenPointAllocation(58495);
  ASSERT_TRUE(ZovDrillWugon);
  ASSERT_TRUE(RunUntil([] { return ZovDrillWugon->CapTable[0].ArtId == 1001; })) << gateway.Output();
  WriteFrame("point_window.png");
  Press(ZovDrillWugon->FLeft + 50, ZovDrillWugon->FTop + 85);
  EXPECT_EQ(ZovDrillWugon->MaxInput, 101);
  TextInputForm->FEditor->FText = "101";
  PressMiddle(*TextInputForm->FOKButton);
  Press(ZovDrillWugon->OkButton->ScreenRect());
  EXPECT_EQ(OKCancelForm->FAnswerKey, std::string("\x0E\xE9\x03\x65\x00", 5));
  PressMiddle(*OKCancelForm->FOKButton);
  EXPECT_TRUE(Noticed("使用「武技天书(满)」"));
  EXPECT_FALSE(ZovDrillWugon);

  // The records: 1001 listed, 1234 reported unknown.
  ASSERT_TRUE(RunUntil([] { return RecordWugon && Flushed(); })) << gateway.Output();
  EXPECT_EQ(RecordWugon->FRowCount, 1);
  EXPECT_EQ(RecordWugon->FLevels, std::vector<uint16_t>{100});
  WriteFrame("record_window.png");
  RecordWugon->Close();

  // Forgetting 30 levels of life skill 0 and 100 of life skill 4.
  // The NPC's service 17 opens the window, as the map script runs it.
  ServiceTables services;
  RegisterAllServices(services);
  TMirt_Effect effect;
  effect.NumB = 17;
  services.Npc.Run(17, TServiceCall{*SceneCtrl, effect, TEffectSource{}});
  ASSERT_TRUE(VW_DelSKillForm);
  WriteFrame("forget_window.png");
  const TPoint list = VW_DelSKillForm->ListBox->GetClientOrigin();
  Press(list.X + 50, list.Y + 13);
  ASSERT_TRUE(PickSkillPtForm);
  Press(PickSkillPtForm->FLeft + 15, PickSkillPtForm->FTop + 45 + 40 + 5);  // 30个等级
  Press(list.X + 50, list.Y + 13 + 4 * 15);
  ASSERT_TRUE(PickSkillPtForm);
  Press(PickSkillPtForm->FLeft + 95, PickSkillPtForm->FTop + 45 + 80 + 5);  // 100个等级
  Press(VW_DelSKillForm->DeleteButton->ScreenRect());
  SubmitPasswordConfirm(3, "abc", "xyz");
  ASSERT_TRUE(RunUntil([] { return OwnRole->FLifeSkills[0].Level == 5 && Noticed("删除成功"); }))
      << gateway.Output();
  EXPECT_EQ(OwnRole->FLifeSkills[0].Exp, 0);

  // Restoring jing with internal force.
  OpenInnerForceWindow();
  ASSERT_TRUE(UseForce);
  WriteFrame("inner_force_window.png");
  Press(UseForce->FLeft + 150, UseForce->FTop + 85);
  EXPECT_FALSE(UseForce);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
