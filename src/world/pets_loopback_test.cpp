// The own pet end to end: the headless stage on the test clock against the
// local test gateway playing "pets_companion", the own man on map 1000. The
// pet list and the pet that goes along give him a companion with its label;
// it follows his walk, goes out on a sell errand whose time is over (the
// client asks the server twice, 3 s apart; the gateway checks the requests),
// comes back with the money under its return face, and the mercenary rows
// open the mercenary window and box the firing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "world/pets.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "social/services/mercenary_form.h"
#include "testkit/gateway_process.h"
#include "testkit/ground_writer.h"
#include "testkit/main_role.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

std::string PetsScenario() {
  return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/pets_companion.json"));
}

Ttul_Pet* OwnPet() { return OwnMan() ? OwnMan()->FPet.get() : nullptr; }

class PetsLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    LinkSampleFigures(DataFolder);
    MakeMainRole();
    FPreviousBackBuffer = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    WindowLoopback::TearDown();
    GameSet.reset();
    BackBuffer = std::move(FPreviousBackBuffer);
    MainRole.reset();
  }
  void DrawMap() {
    FillRows800(BackBuffer->Bits, 0x2945, 600);
    MenuHandler->BeginFrame();
    SceneCtrl->Draw();
  }
  // The map as the client shows it, written as build/<preset>/Name.
  void WriteScene(const std::string& Name) {
    DrawMap();
    CopyPicture(*BackBuffer, FFrame);
    BackSurface = &FFrame;
    SceneCtrl->DrawOverlay(FFrame);
    MenuHandler->Paint();
    WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }
  // Frame pixels of Colour inside R.
  int32_t PixelsOf(TColor565 Colour, const TRect& R) const {
    int32_t n = 0;
    for (int32_t y = std::max(R.Top, 0); y < std::min(R.Bottom, 600); ++y)
      for (int32_t x = std::max(R.Left, 0); x < std::min(R.Right, 800); ++x) n += FFrame.Pixel(x, y) == Colour;
    return n;
  }
  TPoint OnScreen(const Ttul_Pet& Pet) const {
    return TPoint{Pet.FPosX - MapCtrl->FViewLeft, Pet.FPosY - MapCtrl->FViewTop};
  }
  std::unique_ptr<Twb_PlainPic> FPreviousBackBuffer;
};

}  // namespace

TEST_F(PetsLoopback, ThePetFollowsRunsAnErrandAndComesBack) {
  GatewayProcess gateway(PetsScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return OwnPet() && Flushed(); })) << gateway.Output();
  EXPECT_EQ(OwnRole->FPets[1].InUse + OwnRole->FPets[2].InUse, 2);
  EXPECT_EQ(OwnRole->FCurPet, 1);
  Ttul_Pet& pet = *OwnPet();
  EXPECT_EQ(pet.FKind, 52001);
  EXPECT_EQ(pet.FPicture, 20504);
  EXPECT_EQ(pet.FName, GB("小白"));
  EXPECT_LE(std::abs(pet.FPosX - 400), 60);
  Later(200);
  // With the mouse away from it the pet carries no label.
  const TPoint at = OnScreen(pet);
  const TRect nameBand{at.X - 40, at.Y - 70, at.X + 40, at.Y - 50};
  const TRect satietyBand{at.X - 40, at.Y - 110, at.X + 60, at.Y - 90};
  MenuHandler->MouseMove(0, at.X + 250, at.Y + 100);
  WriteScene("pets_companion.png");
  EXPECT_EQ(PixelsOf(0xF800, nameBand), 0) << "no name";
  EXPECT_EQ(PixelsOf(0xFFE0, satietyBand), 0) << "no 饱食度";
  // Hovered, its name shows in red (satiety 20) under the satiety line.
  ASSERT_TRUE(HoverOverMapObject(&pet, at, [this] { DrawMap(); }));
  WriteScene("pets_companion_hovered.png");
  EXPECT_GT(PixelsOf(0xF800, nameBand), 10) << "the red name";
  EXPECT_GT(PixelsOf(0xFFE0, satietyBand), 10) << "饱食度20";
  // A press on the pet where the map drew it makes it speak.
  PressOnMap();
  WriteScene("pets_companion_speech.png");
  EXPECT_FALSE(pet.FSpeech.empty());

  // The own man walks; his pet sets off beside his destination.
  Press(400 - MapCtrl->FViewLeft, 520 - MapCtrl->FViewTop);
  ASSERT_TRUE(RunUntil([] { return OwnPet() && OwnPet()->FOut && Flushed(); })) << gateway.Output();
  // The walk request was the cue: the errand began, the pet went out.
  EXPECT_EQ(OwnPet()->FErrands[0], 1);
  EXPECT_EQ(StageCtrl->FPetBag[0].Item, 30001);
  // The map is drawn as time goes on: the drawing asks with 97 22 once the
  // errand's time is over, again 3 s later (the gateway checks both); the
  // answer brings the pet back.
  ASSERT_TRUE(RunUntil([this] {
    TickClock += 100;
    DrawMap();
    return OwnPet() && OwnPet()->FFaceShown && MercenaryForm && Flushed();
  })) << gateway.Output();
  Ttul_Pet& back = *OwnPet();
  EXPECT_EQ(back.FHappyReturn, 1);
  EXPECT_EQ(OwnRole->GetPetMoney(), 150);
  EXPECT_EQ(StageCtrl->FPetBag[0].Item, 0);
  EXPECT_EQ(StageCtrl->FPetBagCopy[0].Item, 0);
  EXPECT_EQ(back.FWalking, 1) << "it walks back from 250 px off";
  EXPECT_TRUE(MercenaryForm->FVisible);
  EXPECT_EQ(MessageForm->FCaption, GB("解雇佣兵成功"));
  WriteScene("pets_companion_return.png");
  Later(15000);
  DrawMap();
  SceneCtrl->DrawOverlay(FFrame);
  EXPECT_EQ(back.FFaceShown, 0) << "the face shows for 15 s";
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}
