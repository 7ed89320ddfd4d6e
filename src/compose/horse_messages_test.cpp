// Message 172 through the receive table: the own horse's stamina, death and
// record, new names, the riders' records, the stable list, the shark record
// and its training, the race rooms while a race runs, and bodies cut short. The
// rows 3, 5-7 and 11 for other men are the world's tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/luck/shark_games.h"
#include "pets/horse_windows.h"
#include "world/pets.h"
#include "pets/shark_rooms.h"
#include "pets/shark_windows.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/horse_bodies.h"
#include "testkit/chat_window.h"
#include "testkit/social_service_fixture.h"
#include "testkit/wire_frames.h"
#include "world/wb_man.h"

namespace {

class HorseMessages : public SocialServiceFixture {
protected:
  void SetUp() override {
    SocialServiceFixture::SetUp();
    wb_Mans = std::make_unique<Twb_ManManager>();
    Own = wb_Mans->GetMan(wb_Mans->AddMan(1001));
    wb_Mans->MyRole = Own;
    Other = wb_Mans->GetMan(wb_Mans->AddMan(7));
  }
  void TearDown() override {
    HorseForm.reset();
    Gorp_SharkRaceMenu.reset();
    Gorp_SharkMenu.reset();
    SharkRace.reset();
    wb_Mans.reset();
    SocialServiceFixture::TearDown();
  }
  // Dispatches like the drain: a malformed body ends its own handling.
  void Get(const std::string& Body) {
    try {
      Receive(172, Body);
    } catch (const std::exception&) {
    }
  }
  void OwnHorse(uint8_t KindPlusOne, uint16_t Stamina, uint16_t Max) {
    THorseFields h;
    h.KindPlusOne = KindPlusOne;
    h.Stamina = Stamina;
    h.StaminaMax = Max;
    Get(OwnHorseBody(h));
  }
  Twb_Man* Own = nullptr;
  Twb_Man* Other = nullptr;
};

TEST_F(HorseMessages, TheOwnHorseRecordSetsTheHorseWithItsValues) {
  THorseFields h;
  h.KindPlusOne = 2;
  h.Name = GB("追风");
  h.Life = 25920;
  h.Stamina = 500;
  h.StaminaMax = 800;
  h.Last = 30;
  Get(OwnHorseBody(h));
  ASSERT_TRUE(Own->FHorse);
  EXPECT_EQ(Own->FHorse->FKind, 1);
  EXPECT_EQ(Own->FHorse->FName, GB("追风"));
  EXPECT_EQ(Own->FHorse->FLifeLeft, 25920);
  EXPECT_EQ(Own->FHorse->FStamina, 500);
  EXPECT_EQ(Own->FHorse->FStaminaMax, 800);
  EXPECT_EQ(OwnRole->FHorse[21], 30);
  Get(BodyBuilder().U8(13).U8(44));
  EXPECT_EQ(OwnRole->FHorse[21], 44);
  // A kind byte the six kinds do not hold: no horse, not a seventh row.
  h.KindPlusOne = 7;
  Get(OwnHorseBody(h));
  EXPECT_FALSE(Own->FHorse);
}

// A new name (2) and a new horse (6) keep the whole name the server gives,
// past ten bytes and without cutting into a character.
TEST_F(HorseMessages, ANewNameIsKeptWhole) {
  const std::string name = "a" + GB("追风逐电赤兔");
  OwnHorse(2, 500, 800);
  Get(BodyBuilder().U8(2).I32(1001).Bytes(name).Text());
  ASSERT_TRUE(Own->FHorse);
  EXPECT_EQ(Own->FHorse->FName, name);
  Get(BodyBuilder().U8(6).I32(7).U8(3).Bytes(name).Text());
  ASSERT_TRUE(Other->FHorse);
  EXPECT_EQ(Other->FHorse->FName, name);
}

TEST_F(HorseMessages, StaminaZeroTakesTheHorseAwayAndTellsWhy) {
  const struct {
    uint8_t KindPlusOne;
    const char* Notice;
  } cases[] = {{5, "马儿回马厩"}, {2, "马儿死亡"}, {1, "马儿死亡"}};
  for (const auto& c : cases) {
    QueuedNotices().clear();
    OwnHorse(c.KindPlusOne, 100, 1000);
    Own->Mount();
    ASSERT_TRUE(Own->FRiding);
    Get(BodyBuilder().U8(4).U16(0));
    EXPECT_FALSE(Own->FHorse) << int(c.KindPlusOne);
    EXPECT_FALSE(Own->FRiding) << "from under the rider";
    EXPECT_EQ(Notices(), std::vector<std::string>{GB(c.Notice)});
  }
}

TEST_F(HorseMessages, HungerIsToldBelowATenthOfTheMaximum) {
  OwnHorse(2, 800, 800);
  Get(BodyBuilder().U8(4).U16(80));
  EXPECT_TRUE(Notices().empty()) << "exactly a tenth";
  EXPECT_EQ(Own->FHorse->FStamina, 80);
  EXPECT_EQ(OwnRole->FHorse[17] | OwnRole->FHorse[18] << 8, 80);
  Get(BodyBuilder().U8(4).U16(79));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("马儿快饿死了")});
  // Without a horse the message changes nothing.
  Own->ClearHorse();
  QueuedNotices().clear();
  Get(BodyBuilder().U8(4).U16(0));
  EXPECT_TRUE(Notices().empty());
}

TEST_F(HorseMessages, RiderRecordsSetTheHorseBeforeTheRide) {
  Get(HorsesAndRidersBody({{7, 1, 3, "Night"}, {99, 1, 2, "X"}}));
  ASSERT_TRUE(Other->FHorse);
  EXPECT_EQ(Other->FHorse->FKind, 2);
  EXPECT_TRUE(Other->FRiding);
  EXPECT_EQ(Other->FHorse->FState, Twb_Horse::RiddenState);
}

TEST_F(HorseMessages, TheStableListOpensTheWindowOrSaysThereIsNone) {
  Get(BodyBuilder().U8(8));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("没有马匹可领")});
  EXPECT_FALSE(HorseForm);
  THorseFields h;
  h.Slot = 3;
  Get(StableListBody({h}));
  ASSERT_TRUE(HorseForm);
  EXPECT_EQ(HorseForm->FCount, 1);
  EXPECT_EQ(HorseForm->PageText(), "1/1");
  EXPECT_TRUE(HorseForm->FVisible);
}

TEST_F(HorseMessages, NoticesOfTheStable) {
  Get(BodyBuilder().U8(10).Bytes("Old"));
  Get(BodyBuilder().U8(12).U8(45));
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("马厩中的马儿 ") + "Old" + GB(" 老死"),
                                                 GB("马儿正在休息，需") + "45" + GB("秒才能领")}));
}

TEST_F(HorseMessages, TheSharkRecordAndItsTraining) {
  TSharkFields s;
  s.Training = 10;
  s.Satiety = 60;
  s.TimeC = 2.5;
  Get(SharkRecordBody(s));
  const auto& shark = StageCtrl->FShark;
  EXPECT_EQ(shark.Name, "Fin");
  EXPECT_EQ(shark.SharkId, 1);
  EXPECT_EQ(shark.Satiety, 60);
  EXPECT_EQ(shark.TimeC, 2.5);
  // The same training stores the rest without a word; a rise is told.
  Get(BodyBuilder().U8(15).U16(10).U8(3).U8(2));
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(shark.TrainingsToday, 3);
  EXPECT_EQ(shark.FreePoints, 2);
  Get(BodyBuilder().U8(19).U16(14).U8(5).U8(1));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("训练度上升") + "4"});
  EXPECT_EQ(shark.GamesToday, 5);
  EXPECT_EQ(shark.TrainingsToday, 3);
  Get(BodyBuilder().U8(21));
  EXPECT_EQ(StageCtrl->FShark.SharkId, 0);
}

TEST_F(HorseMessages, RoomMessagesWaitForNoRace) {
  SharkRace = std::make_unique<TGorp_SharkRace>();
  for (uint8_t sub : {23, 24, 25, 26, 27}) Get(BodyBuilder().U8(sub).U8(1));
  EXPECT_FALSE(Gorp_SharkRaceMenu);
  SharkRace->FRacerCount = 1;
  SharkRace->FRacers[0].Id = 2002;
  Get(BodyBuilder().U8(31).I32(2002));
  EXPECT_EQ(SharkRace->FRacers[0].GaveUp, 1) << "the race gets the body after its sub-code";
  SharkRace.reset();
  Get(BodyBuilder().U8(23).U16(0));
  ASSERT_TRUE(Gorp_SharkRaceMenu);
  EXPECT_TRUE(Gorp_SharkRaceMenu->FVisible) << "an empty list is shown";
}

// An opened table is told by its number's word, whatever the number; a
// number past ten has no word.
TEST_F(HorseMessages, AnOpenedTableIsToldForEveryNumber) {
  for (uint16_t table : {3, 10, 11, 0}) Get(BodyBuilder().U8(34).U16(table));
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("你成功开启第三桌"), GB("你成功开启第十桌"), GB("你成功开启第11桌")}));
}

TEST_F(HorseMessages, AShortBodyKeepsWhatCameBeforeTheEnd) {
  StageCtrl->FShark.Strength = 9;
  StageCtrl->FShark.Burst = 9;
  Get(BodyBuilder().U8(22).U8(1).U8(2));
  EXPECT_EQ(StageCtrl->FShark.Strength, 1);
  EXPECT_EQ(StageCtrl->FShark.Speed, 2);
  EXPECT_EQ(StageCtrl->FShark.Burst, 9) << "nothing read past the end";
  // An own record one byte short applies nothing.
  Get(OwnHorseBody({}).substr(0, 22));
  EXPECT_FALSE(Own->FHorse);
  Get(BodyBuilder().U8(50).I32(1234));
  EXPECT_EQ(OwnRole->FFunCoins, 1234u);
  Get(BodyBuilder().U8(52).U16(11).U16(12));
  EXPECT_EQ(StageCtrl->FMallFeatured[0], 11);
  EXPECT_EQ(StageCtrl->FMallFeatured[1], 12);
}

}  // namespace
