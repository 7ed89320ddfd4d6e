// Creating a general martial art end to end: the headless stage against the
// local test gateway after the world entry. The server sends the created
// art table and lets the player create; the client goes through the kind,
// the weapon and the self-challenge, the reference art and the name, the
// light builder with a local preview, and finishes; the server's results
// teach the art. The gateway checks every request in order; frames of the
// steps, the builder and the preview are written as pictures to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_Unit.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/created/BuildLight.h"
#include "skills/created/KFDemo.h"
#include "skills/created/MainWugon.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/created_art_fixture.h"
#include "testkit/gateway_process.h"
#include "testkit/picture_fill.h"
#include "testkit/table_writers.h"
#include "testkit/window_loopback.h"
#include "ui/wb_dialogs.h"
#include "testkit/test_paths.h"

namespace {

// Record 23456 (category 3, lights 1-4, sound 5, "AB") and 23457.
const char* const TableBody =
    "03 a0 5b 02 00 01 02 03 04 05 02 41 42 00 00 00 00 00 00 00 00 00 00 00 00"
    " a1 5b 0b 00 01 02 03 04 05 01 43 00 00 00 00 00 00 00 00 00 00 00 00 00";

const std::string CreationScenario = WorldEntryOn1201() + R"(
  {"expect": {"code": 150, "body": "00"}},
  {"send": [{"code": 182, "body": "00 05"},
            {"code": 182, "body": ")" + std::string(TableBody) + R"("},
            {"code": 182, "body": "12 00"},
            {"code": 182, "body": "05 d2 07 00 00 02"}]},
  {"expect": {"code": 150, "body": "06 d2 07 00 00 02"}},
  {"expect": {"code": 150, "body": "0d 02"}},
  {"expect": {"code": 48, "fields": [["i32", 0], ["hex", "01 01 00 09 01 03"], ["u32", 11002],
                                     ["skip", 4], ["u16", 0], ["u16", 0]]}},
  {"send": [{"code": 182, "body": "07 01 01"}]},
  {"expect": {"code": 150, "fields": [["hex", "04 b1 04 02 01 02 03 04"], ["skip", 1],
                                      ["text", "飞剑"]]}},
  {"send": [{"code": 182, "body": "04 01"}, {"code": 182, "body": "0f 10 27 3c 00"},
            {"code": 182, "body": "10 10 27 02 00 01 02 03 04 07 b7 c9 bd a3"}]},
  {"expect_close": {}}
]})";

class CreatedArtLoopback : public WindowLoopback {
protected:
  void TearDown() override {
    EditLight.reset();
    if (KFDemo) KFDemo->Close();
    CloseLightBuilder();
    if (MainWugon) MainWugon->Close();
    ItemTable[ItemCodeMap[SwordCode]] = TItemRecord{};
    ItemCodeMap[SwordCode] = 0;
    WindowLoopback::TearDown();
    KFManager.reset();
    if (FMadeBattleController) DZ.reset();
  }
  // The own character meets set 1 with a sword in hand, a sword art of
  // level 60 learnt and readied and 基本剑法 at 60.
  void PrepareCharacter() {
    TKFAttrRecord sword;
    sword.Id = 1201;
    sword.Kind = 3;
    sword.Category1 = 3;
    TKFNameRecord name;
    name.Id = 1201;
    name.Name.Assign(GB("青锋剑法"));
    WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({sword}));
    WriteFixtureFile(DataFolder + "dat\\KFName.dat", KFNameFileBytes({name}));
    WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
    KFManager = std::make_unique<TVW_KFManager>();
    // The battle controller keeps the answers of the information queries.
    if (!DZ) {
      DZ = std::make_unique<TDZ>();
      FMadeBattleController = true;
    }
    OwnRole->FBattleExpLow = 5000000;
    OwnRole->FBasicSkills[5].Level = 60;
    OwnRole->FFame = OwnRole->FWorldExp = 2000;
    OwnRole->FInsight = 45;
    OwnRole->FLearnPoints = 65200;
    OwnRole->FBasicSkills[2].Level = 60;
    OwnRole->SetArt(1201, 60, 0);
    OwnRole->FReadiedArts[2] = 1201;
    ItemTable[SwordRow].Code = SwordCode;
    ItemTable[SwordRow].Kind = 2;
    ItemCodeMap[SwordCode] = SwordRow;
    OwnRole->FEquipment[6].ItemId = int16_t(SwordCode);
    WriteLightTiles(64);
    WritePreviewPieces({1, 2, 3, 4});
  }
  // The scene's picture of the frame, then the windows over it.
  void WriteScene(const std::string& Name) {
    if (!BackSurface) BackSurface = &FFrame;
    MenuHandler->BeginFrame();
    FillRows800(BackBuffer->Bits, 0, 600);
    SceneCtrl->Draw();
    CopyPicture(*BackBuffer, FFrame);
    SceneCtrl->DrawOverlay(FFrame);
    MenuHandler->Paint();
    WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }
  bool FMadeBattleController = false;
  static constexpr uint16_t SwordCode = 12001, SwordRow = 29990;
};

TEST_F(CreatedArtLoopback, AGeneralArtFromTheKindToItsLight) {
  GatewayProcess gateway(CreationScenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  PrepareCharacter();
  MsgSender->SendBattleInfoQuery(0, 0);

  // The table, then step 1; an invitation meanwhile is refused at once.
  ASSERT_TRUE(RunUntil([] { return MainWugon && StageCtrl->FCreatedArtCount == 2 && Flushed(); }))
      << gateway.Output();
  EXPECT_EQ(DZ->FInfoAnswers[0], 5);
  EXPECT_EQ(KFManager->GetKFName(23456), "AB");
  EXPECT_EQ(KFManager->GetCreatedArtCategory(2345603), 3);
  EXPECT_EQ(MainWugon->FStep, 1);
  MainWugon->ChooseEntry(0);
  WriteFrame("created_art_step1.png");
  MainWugon->FOKButton->OnMouseDown();

  // Step 2: the sword, then the self-challenge.
  ASSERT_TRUE(MainWugon);
  EXPECT_EQ(MainWugon->FStep, 2);
  MainWugon->ChooseEntry(0);
  EXPECT_EQ(MainWugon->FChosenText, GB("剑"));
  WriteFrame("created_art_step2.png");
  MainWugon->FOKButton->OnMouseDown();
  EXPECT_EQ(OKCancelForm->FPrompt, GB("自创武功前，必须自我挑战成功，你现在是否愿意接受跟自己战斗？"));
  PressMiddle(*OKCancelForm->FOKButton);

  // Won: step 3 with the reference list.
  ASSERT_TRUE(RunUntil([] { return MainWugon && MainWugon->FStep == 3; })) << gateway.Output();
  EXPECT_EQ(MainWugon->FPop->FRows, std::vector<std::string>{GB("青锋剑法")});
  MainWugon->ChooseEntry(0);
  MainWugon->FEditor->SetText(GB("飞剑"));
  WriteFrame("created_art_step3.png");
  MainWugon->FNameButton->OnMouseDown();
  ASSERT_TRUE(BuildLight);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::LightBuilder);
  EXPECT_EQ(BuildLight->FArtLevel, 30);  // 0.025 x 60 + 0.025 x 60 + 0.45 x 60

  // Four lights and a sound, previewed, then finished.
  for (int32_t i = 1; i <= 4; ++i) {
    const TPoint from = TDorv_BuildLight::TilePos(i), to = TDorv_BuildLight::SlotPos(i);
    BuildLight->MouseDown(0, 0, from.X + 40, from.Y + 40);
    BuildLight->MouseMove(0, to.X + 40, to.Y + 40);
    if (i == 4) {
      BuildLight->FDragFrame = 3;
      WriteScene("created_art_builder.png");
    }
    BuildLight->MouseUp(0, 0, to.X + 40, to.Y + 40);
  }
  LightForm->ChooseSound(0);
  LightForm->PreviewClick();
  ASSERT_TRUE(EditLight);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::ArtPreview);
  // Eight steps of the light (its stopwatch runs on the monotonic clock),
  // then a frame that takes their rectangles: piece 2 shows.
  for (int k = 0; k < 8; ++k) EditLight->Step();
  SceneCtrl->Draw();
  EXPECT_EQ(EditLight->FPieceB, 1);
  WriteScene("created_art_preview.png");
  Later(300);
  PressMiddle(*KFDemo->FCloseButton);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::LightBuilder);
  LightForm->FinishClick();
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定要完成此自创「飞剑」武功？"));
  PressMiddle(*OKCancelForm->FOKButton);
  EXPECT_FALSE(BuildLight);

  // The art is learnt and its record arrives.
  ASSERT_TRUE(RunUntil([] { return StageCtrl->FCreatedArtCount == 3 && Flushed(); })) << gateway.Output();
  EXPECT_TRUE(Noticed("自创一般武学成功"));
  EXPECT_EQ(OwnRole->GetSkillLevel(10000), 60);
  EXPECT_EQ(OwnRole->FLearnPoints, 0);
  EXPECT_EQ(OwnRole->FJing, 1);
  EXPECT_EQ(KFManager->GetKFName(10000), GB("飞剑"));
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
