// The pet windows end to end: the headless stage on the test clock against
// the local test gateway playing "pet_windows", the own man on map 1000 with
// his pet, two fodders and a sword. The command menu opens the status window;
// feeding, the growth points, the pet bag and the buy errand each send their
// request (the gateway checks the bytes) and show the server's answers.
#include <gtest/gtest.h>

#include <string>

#include "engine/groleuse.h"
#include "engine/wb_graph.h"
#include "pets/pet_bag_windows.h"
#include "pets/pet_item_cell.h"
#include "pets/pet_skill_windows.h"
#include "pets/pet_status_window.h"
#include "world/pets.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

std::string PetWindowsScenario() {
  return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/pet_windows.json"));
}

class PetWindowsLoopback : public WindowLoopback {
protected:
  // The game display starts as the program starts it, so that the windows
  // draw the pet with the sample figures.
  void SetUp() override {
    WindowLoopback::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartGameDisplay());
    GameSet = std::make_unique<Twb_GameSet>();
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    UseSampleItems();
  }
  void TearDown() override {
    PetLifeSkillForm.reset();
    Pelk_PetSkillForm.reset();
    PetInputEditForm.reset();
    PetBankForm.reset();
    PetForm.reset();
    WindowLoopback::TearDown();
    GameSet.reset();
  }
  void RightPress(const Twb_GrBasic& Control) {
    const TRect r = Control.ScreenRect();
    const int32_t x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    MenuHandler->MouseMove(0, x, y);
    Frame();
    MenuHandler->MouseDown(1, 0, x, y);
    MenuHandler->MouseUp(1, 0, x, y);
  }
  void OpenStatus() {
    RunMenuCell(2, 17);  // the pet status command
    ASSERT_TRUE(RunUntil([] { return PetForm && PetForm->FVisible && Flushed(); }));
  }
};

}  // namespace

TEST_F(PetWindowsLoopback, FeedSpendPointsLoadThePetAndSendItShopping) {
  GatewayProcess gateway(PetWindowsScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] {
    return OwnMan() && OwnMan()->FPet && OwnRole->CountItem(11005) == 1 && OwnRole->GetPetMoney() == 500 && Flushed();
  })) << gateway.Output();

  OpenStatus();
  Ttul_PetForm& status = *PetForm;
  ASSERT_EQ(status.FFodderCount, 2);
  EXPECT_EQ(status.FPet.Name, GB("小白"));
  // The right fodder is sent; the wrong one only draws the notice.
  RightPress(*status.FCells[0]);
  RightPress(*status.FCells[1]);
  EXPECT_TRUE(Noticed("你喂错饲料啦...."));
  ASSERT_TRUE(RunUntil([] { return Noticed("小白吃完食物后,一脸满足的样子") && PetForm && PetForm->FFodderCount == 1; }))
      << gateway.Output();
  EXPECT_EQ(uint16_t(PetForm->FFodder[0].Code), 54002) << "the fed piece went";
  WriteFrame("pet_status_window.png");

  // Growth points: two to learning, one to speed.
  PressMiddle(*status.FButtons[5]);
  ASSERT_TRUE(status.FPointForm);
  Ttul_PetPointForm& points = *status.FPointForm;
  ASSERT_TRUE(RunUntil([&points] { return points.FVisible && Flushed(); }));
  EXPECT_EQ(points.FPoints, 5);
  Later(300);
  PressMiddle(*points.FPlus[0]);
  Later(300);
  PressMiddle(*points.FPlus[0]);
  Later(300);
  PressMiddle(*points.FPlus[3]);
  EXPECT_EQ(points.FPoints, 2);
  WriteFrame("pet_point_window.png");
  PressMiddle(*points.FOKButton);
  EXPECT_EQ(OwnRole->GetPetGrowthPoints(), 2);

  // The pet bag: the sword of bag 1 onto the pet, then OK.
  ASSERT_TRUE(RunUntil([&points] { return !points.FVisible && Flushed(); }));
  PressMiddle(*PetForm->FButtons[6]);
  ASSERT_TRUE(PetBankForm);
  ASSERT_TRUE(RunUntil([] { return !PetForm && PetBankForm->FVisible && Flushed(); }));
  Tzov_PetBankForm& bank = *PetBankForm;
  Drag(*bank.FBagCells[0], *bank.FPetCells[0]);
  EXPECT_EQ(bank.FPetGrid[0][0].Item, 11005);
  EXPECT_EQ(OwnRole->CountItem(11005), 0);
  WriteFrame("pet_bag_window.png");
  PressMiddle(*bank.FOKButton);
  ASSERT_TRUE(RunUntil([] { return Noticed("已成功将物品放于宠物身上") && Flushed(); })) << gateway.Output();
  EXPECT_FALSE(PetBankForm);
  EXPECT_EQ(StageCtrl->FPetBag[0].Item, 11005);

  // The buy errand through the status window's skills and the skill window.
  OpenStatus();
  PressMiddle(*PetForm->FButtons[4]);
  ASSERT_TRUE(RunUntil([] { return !PetForm && Pelk_PetSkillForm && Pelk_PetSkillForm->FVisible && Flushed(); }));
  const Tpelk_PetSkillForm& skills = *Pelk_PetSkillForm;
  Press(skills.FLeft + 20, skills.FTop + 120 + 21 + 5);  // the buy line
  ASSERT_TRUE(RunUntil([] { return !Pelk_PetSkillForm && PetLifeSkillForm && PetLifeSkillForm->FVisible && Flushed(); }));
  Tzov_PetLifeSkillForm& errand = *PetLifeSkillForm;
  EXPECT_EQ(errand.FMode, Tzov_PetLifeSkillForm::Buy);
  ASSERT_EQ(errand.FShopList[0][0].Code, 11005);
  Drag(*errand.FCells[0], *errand.FCells[18]);
  EXPECT_EQ(errand.FPetMoney, 390u);
  EXPECT_EQ(errand.FTotal, 110u);
  EXPECT_EQ(errand.FChosenList[0][0].Code, 11005);
  WriteFrame("pet_errand_window.png");
  PressMiddle(*errand.FOKButton);
  EXPECT_TRUE(Noticed("Q宝帮忙购买物品中...."));
  EXPECT_EQ(OwnMan()->FPet->FErrands[1], 1) << "the buy errand runs";
  ASSERT_TRUE(RunUntil([] { return !PetLifeSkillForm && Flushed(); }));
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}
