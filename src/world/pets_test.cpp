// The companion: the care clock, the walk, the voice lines and the errand
// clock of the own pet.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "world/pets.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "testkit/chat_window.h"
#include "world/wb_man.h"

namespace {

// Gives each test an own character, id 1001, with pet 52001 in slot 1, and a second man, id 7, who
// has no pet until a test attaches one.
class Companion : public ::testing::Test {
protected:
  void SetUp() override {
    TickClock = 100000;
    wb_Mans = std::make_unique<Twb_ManManager>();
    OwnRole = std::make_unique<Twb_Role>();
    MakeChatWindow();
    Own = wb_Mans->GetMan(wb_Mans->AddMan(1001));
    wb_Mans->MyRole = Own;
    Other = wb_Mans->GetMan(wb_Mans->AddMan(7));
    // The slot and the attached pet must describe the same animal: the tests change the slot's
    // values and read the effects through the pet.
    OwnRole->FCurPet = 1;
    OwnRole->FPets[1].InUse = 1;
    OwnRole->FPets[1].Kind = 52001;
    OwnRole->FPets[1].Name = "Bai";
    AttachManPet(*Own, 52001, "Bai");
  }
  void TearDown() override {
    FreeChatWindow();
    OwnRole.reset();
    wb_Mans.reset();
    TickClock = 0;
  }
  Ttul_Pet& Pet() { return *Own->FPet; }
  // Hands over the queued texts and empties the queue, so each check sees only what was queued
  // since the one before.
  std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const TTickerNotice& n : QueuedNotices()) texts.push_back(n.Text);
    QueuedNotices().clear();
    return texts;
  }
  Twb_Man* Own = nullptr;
  Twb_Man* Other = nullptr;
};

TEST_F(Companion, HungerLowersMoodAndTamenessEveryTwoMinutes) {
  TQPetSlot& slot = OwnRole->FPets[1];
  slot.Satiety = 1;
  slot.Mood = 60;
  slot.Tameness = 30;
  Pet().CareTick();  // not two minutes yet
  EXPECT_EQ(slot.Satiety, 1);
  // Each step passes the two-minute mark by one millisecond. Mood and tameness fall by two over
  // both steps, while satiety goes from 1 to 0 and stays there.
  for (int step = 0; step < 2; ++step) {
    TickClock += 120001;
    Pet().CareTick();
  }
  EXPECT_EQ(slot.Satiety, 0);
  EXPECT_EQ(slot.Mood, 58);
  EXPECT_EQ(slot.Tameness, 28);
  EXPECT_EQ(Notices(), std::vector<std::string>(2, "Bai" + GB("需要喂食......")));
  // The mood kind follows the mood at every call.
  slot.Mood = 80;
  Pet().CareTick();
  EXPECT_EQ(slot.Emotion, 2);
  // Fatigue 180 is 90 per cent: the rest notice, two blanks inside.
  slot.Satiety = 80;
  slot.Fatigue = 180;
  TickClock += 120001;
  Pet().CareTick();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("宠物需要休息........  宠物需要休息........")});
}

TEST_F(Companion, LegsOfThreeThousandPixelsJump) {
  for (const int32_t leg : {2999, 3000}) {
    Pet().FPosX = 1000;
    Pet().FPosY = 1000;
    Pet().Stop();
    Pet().FDestX = 1000 + leg;
    Pet().FStartX = 1000;
    Pet().FWalking = 1;
    Pet().FWalkStart = TickClock;
    // Twenty milliseconds are far too short to walk such a leg, so standing at its end means the
    // pet jumped.
    TickClock += 20;
    Pet().Tick();
    EXPECT_EQ(Pet().FPosX == 1000 + leg, leg == 3000) << leg;
    EXPECT_EQ(Pet().FWalking, leg == 3000 ? 0 : 1) << leg;
  }
}

TEST_F(Companion, OtherPlayersPetsSayTheirKindsLine) {
  AttachManPet(*Other, 52011, "Hu");
  Other->FPet->Click();
  EXPECT_EQ(Other->FPet->FSpeech, GB("呼～呼～呼"));
  EXPECT_EQ(Other->FPet->FSpeechY, -130);
  AttachManPet(*Other, 52009, "Hu");
  // Emptied first, so the check below proves that a click on kind 52009 adds no line.
  Other->FPet->FSpeech.clear();
  Other->FPet->Click();
  EXPECT_EQ(Other->FPet->FSpeech, "");
  // The own ill pet speaks from the ill row.
  OwnRole->FPets[1].Ill = 1;
  // Which line comes is not fixed, so any of the row's seven is accepted.
  Pet().Click();
  const std::string ill[] = {GB("我病了！我觉得好难过喔！"), GB("我的头晕晕的！不想吃东西！"),
                             GB("我觉得好累！主人我们可不可以休息一下？"),
                             GB("呜~~~都是主人没照顾好我，害我生病了！"), GB("不要跟我说话,我不舒服"),
                             GB("医生呢? 医生在那里"), "!@#$%^&*"};
  EXPECT_NE(std::find(std::begin(ill), std::end(ill), Pet().FSpeech), std::end(ill)) << Pet().FSpeech;
}

TEST_F(Companion, ErrandsRunOutByTheirDuration) {
  Ttul_Pet& pet = Pet();
  OwnRole->FPets[1].Speed = 200;  // 2500 / 200 rounds to 12: 14 s
  pet.FErrands[0] = 1;
  // The time already spent counts too: 30000 ms exceed the 14 s even though the start passed in is
  // the present tick.
  pet.FErrandElapsed = 30000;
  EXPECT_TRUE(pet.IsErrandOver(TickClock));
  pet.FErrandElapsed = 0;
  // The limit itself still belongs to the errand: at 14000 ms it runs, at 14001 it is over. The
  // later pairs test the same edge.
  EXPECT_FALSE(pet.IsErrandOver(TickClock - 14000));
  EXPECT_TRUE(pet.IsErrandOver(TickClock - 14001));
  // Neither speed nor skill: the longest errand, 280 s.
  OwnRole->FPets[1].Speed = 0;
  EXPECT_FALSE(pet.IsErrandOver(TickClock - 280000));
  EXPECT_TRUE(pet.IsErrandOver(TickClock - 280001));
  // An outing lasts 22 s.
  pet.ClearErrandFlags();
  pet.FPlay = pet.FPlayTimer = 1;
  EXPECT_FALSE(pet.IsErrandOver(TickClock - 22000));
  EXPECT_TRUE(pet.IsErrandOver(TickClock - 22001));
}

TEST_F(Companion, TheNightGlowGoesByTheOwnPetsGrowth) {
  // The stage numbers do not rise with growth: past 10000 they run 1, 4, 3, 2. Each pair except
  // the first sits exactly on the lower limit of its stage.
  const std::pair<int32_t, int32_t> stages[] = {{9999, 0}, {10000, 1}, {40000, 4}, {80000, 3}, {100000, 2}};
  for (const auto& [growth, stage] : stages) {
    OwnRole->FPets[1].Growth = growth;
    EXPECT_EQ(GetQPetAuraStage(), stage) << growth;
  }
}

}  // namespace
