// Message 183 through the receive table: the mercenary rows, the poison
// mines, the pet slots and care replies, errands, the pet bag and the pet
// trade.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Fight_Unit_type.h"
#include "world/follower_walk.h"
#include "pets/pet_messages.h"
#include "pets/pet_bag_windows.h"
#include "world/pets.h"
#include "pets/pet_shop_windows.h"
#include "pets/pet_trade_window.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/place_names.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "social/services/mercenary_form.h"
#include "testkit/chat_window.h"
#include "testkit/pet_bodies.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Sends hand-built message bodies through the receive table and checks what they leave in the
// role, the men on the map, the battle, the pet bag, the windows and the notice queue. A test
// builds a body, hands it to Receive, which dispatches it as message 183, and then reads the
// globals the handlers wrote. Those globals outlive a test, so SetUp builds the common ones and
// TearDown frees them. Battle, scene, game settings and pet windows are created only by the tests
// that need them, so their absence can be checked as well.
class PetMessages : public ::testing::Test {
protected:
  // The handlers reach their targets through globals, so these must stand before the first
  // Receive. The start tick of 50000 is not zero, so a stored time can be told from an unset one.
  void SetUp() override {
    InstallGameSeams();
    RegisterAllHandlers(Table);
    TickClock = 50000;
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    MessageForm = std::make_unique<Twb_MessageForm>();
    MakeChatWindow();
    Own = wb_Mans->GetMan(wb_Mans->AddMan(1001));
    // The own man carries the same id as the role, 1001, so a message that names 1001 reaches this
    // man; man 7 stands for everyone else.
    wb_Mans->MyRole = Own;
    Other = wb_Mans->GetMan(wb_Mans->AddMan(7));
  }
  void TearDown() override {
    // The code map is shared by the whole process. Setting the entries back to 0 unlinks the codes
    // from the rows Weigh gave them, so a later test doesn't inherit their weights.
    for (uint16_t code : FItems) ItemCodeMap[code] = 0;
    PetTradeForm.reset();
    PetListForm.reset();
    PetBankForm.reset();
    DZ_Fight.reset();
    SceneCtrl.reset();
    GameSet.reset();
    FreeChatWindow();
    MessageForm.reset();
    OwnRole.reset();
    wb_Mans.reset();
    PlayerManager.reset();
    StageCtrl.reset();
    TickClock = 0;
  }
  // Dispatches like the drain: a malformed body ends its own handling.
  void Receive(const std::string& Body) {
    // What the handler stored before it raised stays stored, and the tests of the fifth mercenary
    // and the bad mine cell check just that.
    try {
      Table.Dispatch(*StageCtrl, 183, Body);
    } catch (const std::exception&) {
    }
  }
  // Reading empties the queue, so a call returns the texts posted since the previous call, in
  // posting order.
  std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const TTickerNotice& n : QueuedNotices()) texts.push_back(n.Text);
    QueuedNotices().clear();
    return texts;
  }
  // Holds the last text shown. A handler that shows nothing leaves the earlier caption, so a test
  // has to set its own marker to see an empty text arrive.
  std::string Box() const { return MessageForm->FCaption; }
  void Player(int32_t Id, const std::string& Name) {
    PlayerManager->GetPlayer(PlayerManager->Add(Id))->SetName(Name);
  }
  // Rows are handed out from 300 by the number of codes so far: the first code gets 300, the
  // second 301. The row is blanked before use, and the code is remembered for TearDown.
  void Weigh(uint16_t Code, uint8_t Weight) {
    const uint16_t row = uint16_t(300 + FItems.size());
    ItemCodeMap[Code] = row;
    ItemTable[row] = TItemRecord{};
    ItemTable[row].Code = Code;
    ItemTable[row].Weight = Weight;
    FItems.push_back(Code);
  }
  // A pet lives in two places: the role's slot and the man's attached pet. Both are set up alike
  // here, so a test can see which of them a message changes. The reference is good only as long as
  // this pet stays attached.
  Ttul_Pet& OwnPetOf(int32_t Kind) {
    OwnRole->FCurPet = 1;
    OwnRole->FPets[1].InUse = 1;
    OwnRole->FPets[1].Kind = Kind;
    OwnRole->FPets[1].Name = "Bai";
    AttachManPet(*Own, Kind, "Bai");
    return *Own->FPet;
  }
  ReceiveTable Table;
  // Both men belong to wb_Mans; the pointers end with it in TearDown.
  Twb_Man* Own = nullptr;
  Twb_Man* Other = nullptr;
  std::vector<uint16_t> FItems;
};

// 0, 45-49 and those above 55 carry nothing for the client.
TEST_F(PetMessages, TheSubCodesOutsideTheFamilyAreDropped) {
  for (uint8_t sub : {0, 45, 49, 56, 255}) {
    EXPECT_EQ(Table.Below(183)->Entry(sub).Name, "Ignored") << int(sub);
    // Dispatched without Receive, so a raised error would fail the test instead of being
    // swallowed.
    Table.Dispatch(*StageCtrl, 183, BodyBuilder().U8(sub).U8(1).I32(900).Text());
  }
  EXPECT_TRUE(Notices().empty());
  EXPECT_FALSE(MessageForm && MessageForm->FVisible);
}

// --- Mercenaries -------------------------------------------------------------------

TEST_F(PetMessages, HireResultsStoreTheMoneyAndMarkAFreeSlot) {
  struct Case {
    uint8_t Result;
    int TakenBefore;
    uint32_t Money;
    int TakenAfter;
    std::string Box;
  };
  // A hire with all four slots taken still stores the money and reports success but marks nothing.
  // Result 3 is neither success nor failure: the money stays at 500 and the box gets an empty
  // text.
  const Case cases[] = {
      {1, 1, 900, 2, GB("雇用佣兵") + "Ah" + GB("成功") + "," + GB("欲使用佣兵请至佣兵商人处领取")},
      {1, 4, 900, 4, GB("雇用佣兵") + "Ah" + GB("成功") + "," + GB("欲使用佣兵请至佣兵商人处领取")},
      {2, 1, 900, 1, GB("雇用佣兵") + "Ah" + GB("失败") + "!"},
      {3, 1, 500, 1, ""},
  };
  for (const Case& c : cases) {
    for (int s = 1; s <= 4; ++s) OwnRole->FMercenaries[s].InUse = s <= c.TakenBefore;
    OwnRole->FMoney = 500;
    // The marker proves that result 3 really writes the empty text; an untouched box would still
    // read "old".
    MessageForm->FCaption = "old";
    Receive(BodyBuilder().U8(1).U8(0).U8(c.Result).I32(900).Bytes("Ah").Text());
    int taken = 0;
    for (int s = 1; s <= 4; ++s) taken += OwnRole->FMercenaries[s].InUse;
    EXPECT_EQ(taken, c.TakenAfter) << int(c.Result);
    EXPECT_EQ(OwnRole->FMoney, c.Money) << int(c.Result);
    EXPECT_EQ(Box(), c.Box) << int(c.Result);
  }
}

TEST_F(PetMessages, TheCurrentSlotFollowsFiringsAndRefusesSlotsPastFour) {
  // Fired slot, current before, current after.
  const int cases[][3] = {{2, 2, 0}, {1, 3, 2}, {4, 3, 3}, {7, 3, 3}};
  // Firing the current slot leaves none current. Firing slot 1 while 3 is current moves the
  // current one down to 2, since its mercenary moved too. Firing slot 4 behind 3 changes nothing,
  // and slot 7 is outside the range, though its success text is still shown.
  for (const auto& c : cases) {
    for (int s = 1; s <= 4; ++s) {
      OwnRole->FMercenaries[s].InUse = 1;
      OwnRole->FMercenaries[s].Kind = 43000 + s;
    }
    OwnRole->FCurMercenary = c[1];
    Receive(BodyBuilder().U8(5).U8(uint32_t(c[0])).U8(1).Text());
    EXPECT_EQ(Box(), GB("解雇佣兵成功"));
    EXPECT_EQ(OwnRole->FCurMercenary, c[2]) << c[0];
    // The later slots move down over a fired one; slot 7 moves nothing.
    EXPECT_EQ(OwnRole->FMercenaries[4].InUse, c[0] == 7 ? 1 : 0) << c[0];
  }
  Receive(BodyBuilder().U8(5).U8(1).U8(2).Text());
  EXPECT_EQ(Box(), GB("解雇佣兵失败"));
  Receive(BodyBuilder().U8(4).U8(4).Text());
  EXPECT_EQ(OwnRole->FCurMercenary, 4);
  // Slot 5 raises before anything is stored, so the 4 from the message before remains.
  Receive(BodyBuilder().U8(4).U8(5).Text());
  EXPECT_EQ(OwnRole->FCurMercenary, 4);
  // Storing the current mercenary puts it away.
  Receive(BodyBuilder().U8(2).U8(1).Text());
  EXPECT_EQ(OwnRole->FCurMercenary, 0);
}

// Builds a list for sub-code 3 or 7. Entry i has kind row i + 1, as rows count from 1, and the
// name "M" with i, so entry 0 is "M0" and lands in own slot 1. The values differ (experience 1, qi
// 2, maximum 3).
std::string Mercenaries(uint8_t Sub, int Count) {
  BodyBuilder b;
  b.U8(Sub).U8(uint32_t(Count));
  for (int i = 0; i < Count; ++i) b.U8(uint32_t(i + 1)).ByteText("M" + std::to_string(i)).U8(5).I32(1).I32(2).I32(3).U8(1);
  return b.Text();
}

TEST_F(PetMessages, MercenaryListsKeepTheSlotsPastTheListAndStopAtAFifth) {
  Receive(Mercenaries(7, 4));
  Receive(Mercenaries(7, 2));
  EXPECT_EQ(OwnRole->FMercenaries[2].Name, "M1");
  // "M2" comes from the first list: the second one has two entries and writes slots 1 and 2 only.
  EXPECT_EQ(OwnRole->FMercenaries[3].Name, "M2");
  EXPECT_EQ(OwnRole->FMercenaries[4].InUse, 1);
  // Cleared so that "M3" in slot 4 can only come from the list of five, whose first four entries
  // are stored before the fifth raises.
  for (int s = 1; s <= 4; ++s) OwnRole->FMercenaries[s] = TMercenarySlot{};
  Receive(Mercenaries(7, 5));
  EXPECT_EQ(OwnRole->FMercenaries[4].Name, "M3");
  // Empty lists: 7 shows nothing, 3 names what the page found missing.
  Receive(BodyBuilder().U8(7).U8(0).Text());
  EXPECT_TRUE(Notices().empty());
  // The lists above created the window. An empty list 3 picks its notice by the requested page: 2
  // for claiming, 3 for firing.
  MercenaryForm->FRequestedPage = 2;
  Receive(BodyBuilder().U8(3).U8(0).Text());
  MercenaryForm->FRequestedPage = 3;
  Receive(BodyBuilder().U8(3).U8(0).Text());
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("目前无多余佣兵可供领取..."), GB("目前无佣兵可解雇")}));
  // TearDown doesn't free this window, so the test that had it created does.
  MercenaryForm.reset();
}

// Records of men's mercenaries: unknown ids are skipped, not the rest; kind 0
// takes away the mercenary alone.
TEST_F(PetMessages, MenOnTheMapTakeAndLoseTheirMercenaries) {
  // An ordinary follower, there to show that taking the mercenary away leaves it alone.
  Other->SetFollower(47037);
  // The name field is always 10 bytes: three letters and seven NULs here. The handler cuts the
  // name at the first NUL, so "Bao" is what arrives.
  std::string name10 = std::string("Bao") + std::string(7, '\0');
  // Two unknown ids come first, so the record for man 7 is reached only if the handler passes over
  // them.
  Receive(BodyBuilder().U8(9).I32(-5).U16(43001).Bytes(name10).I32(99).U16(43001).Bytes(name10)
              .I32(7).U16(43002).Bytes(name10).Text());
  ASSERT_TRUE(Other->FMercenary);
  EXPECT_EQ(Other->FMercenary->GetName(), "Bao");
  Receive(BodyBuilder().U8(9).I32(7).U16(0).Bytes(std::string(10, '\0')).Text());
  EXPECT_FALSE(Other->FMercenary);
  EXPECT_TRUE(Other->FFollower) << "the other followers stay";
}

// The places behind a man go by the slot each companion fills: a mercenary,
// a third follower of a kind no table names and a fourth walk on places
// 0, 1 and 2, not all on place 0.
TEST_F(PetMessages, CompanionsWalkOnThePlacesOfTheirSlots) {
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  Other->SetX(1000);
  Other->SetY(1000);
  Receive(BodyBuilder().U8(9).I32(7).U16(43001).Bytes(std::string("Bao") + std::string(7, '\0')).Text());
  // The other followers come by message 188, which Receive can't send. The body holds two pairs of
  // man id and kind, both for man 7: the unnamed kind 12345 and then 59500.
  Table.Dispatch(*StageCtrl, 188, BodyBuilder().U8(62).I32(7).I32(12345).I32(7).I32(59500).Text());
  ASSERT_TRUE(Other->FMercenary && Other->FFollower3 && Other->FFollower4);
  Other->FDirection = 2;
  Other->WalkTo(2000, 2000);
  const Twb_Car* companions[] = {Other->FMercenary.get(), Other->FFollower3.get(), Other->FFollower4.get()};
  for (int32_t place = 0; place < 3; ++place) {
    // x and y go in as the man's goal and come back as the place beside it, so they start afresh
    // for each companion.
    int32_t x = 2000, y = 2000;
    FormationTarget(*Other, place == 2 ? 3 : 2, place, x, y);  // only the fourth counts itself
    EXPECT_EQ(companions[place]->FDestX, x) << place;
    EXPECT_EQ(companions[place]->FDestY, y) << place;
  }
  // Without this the loop would also pass if FormationTarget gave the same point for different
  // places.
  EXPECT_NE(Other->FMercenary->FDestX, Other->FFollower3->FDestX);
}

// --- Poison mines -------------------------------------------------------------------

TEST_F(PetMessages, MinesAreLaidRemovedAndSteppedOn) {
  Receive(BodyBuilder().U8(52).U16(9).U8(3).U8(4).Text());  // no battle: ignored
  DZ_Fight = std::make_unique<TDZ_Fight>();
  TDZ_Fight& f = *DZ_Fight;
  f.FOwnCamp = 2;
  // Four records: a plain cell, one on the last allowed column 250, one at 251 that raises, and
  // one behind it that is never read.
  Receive(BodyBuilder().U8(52).U16(9).U8(3).U8(4).U16(8).U8(250).U8(0).U16(7).U8(251).U8(1).U16(6).U8(5).U8(5).Text());
  EXPECT_EQ(f.Cell(3, 4).FMineCode, 9);
  EXPECT_EQ(f.Cell(3, 4).FMineCamp, 2);
  EXPECT_EQ(f.Cell(250, 0).FMineCode, 8);
  EXPECT_EQ(f.Cell(5, 5).FMineCode, 0);  // after the bad cell
  EXPECT_EQ(f.FMinedCount, 2);
  // The flag is raised after the last record, so a list that breaks off leaves it at 0 though two
  // cells are mined.
  EXPECT_EQ(f.FMinesChanged, 0);
  Receive(BodyBuilder().U8(54).U16(0).U8(3).U8(4).Text());
  EXPECT_EQ(f.Cell(3, 4).FMineCode, 0);
  // Removal blanks the entry where it stands and doesn't close the gap, so the second mine keeps
  // index 1.
  EXPECT_EQ(f.FMinedCells[0].X, 0);
  EXPECT_EQ(f.FMinedCells[1].X, 250);
  // A full list takes no more, though the cell is still mined.
  f.FMinedCount = TDZ_Fight::kMinedCells;
  Receive(BodyBuilder().U8(53).U16(5).U8(9).U8(9).Text());
  EXPECT_EQ(f.FMinedCount, TDZ_Fight::kMinedCells);
  EXPECT_EQ(f.Cell(9, 9).FMineCode, 5);
  // This list was read to its end, so the flag is up now even though the mined-cell list had no
  // room.
  EXPECT_EQ(f.FMinesChanged, 1);
  f.FAllFighters[3].FId = 20;
  Receive(BodyBuilder().U8(55).I32(20).Text());  // unknown player: nothing
  EXPECT_EQ(f.FAllFighters[3].FMineHit, 0);
  Player(20, "Li");
  Receive(BodyBuilder().U8(55).I32(20).Text());
  EXPECT_EQ(f.FAllFighters[3].FMineHit, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Li" + GB("踩到蛊毒地雷")});
}

// --- Pet slots and care --------------------------------------------------------------

TEST_F(PetMessages, PurchasesFillAFreeSlotAndListsKeepTheSlotsPastThem) {
  for (int s = 1; s <= 5; ++s) OwnRole->FPets[s].InUse = 1;
  OwnRole->FCurPet = 2;
  // With all five slots taken the purchase stores the money, but the current pet stays 2.
  Receive(BodyBuilder().U8(10).U8(0).U8(1).I32(300).Text());
  EXPECT_EQ(OwnRole->FMoney, 300u);
  EXPECT_EQ(OwnRole->FCurPet, 2);
  OwnRole->FPets[4].InUse = 0;
  PetTradeForm = std::make_unique<Ttul_PetTradeForm>();
  // A trade waiting for its result: the purchase message clears the mark and posts the trade's own
  // notice after the purchase notice.
  PetTradeForm->FResultPending = 1;
  Receive(BodyBuilder().U8(10).U8(0).U8(1).I32(200).Text());
  EXPECT_EQ(OwnRole->FCurPet, 4);
  EXPECT_EQ(PetTradeForm->FResultPending, 0);
  // Two purchase messages, but a single purchase notice.
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("购买Q宝成功!"), GB("完成Q宝交易!")}));

  std::vector<TPetFields> five(5);
  for (int i = 0; i < 5; ++i) five[size_t(i)].Name = "P" + std::to_string(i);
  five[4].Mood = 90;
  Receive(PetListBody(22, five));
  // Three default pets overwrite slots 1 to 3, while slot 5 keeps "P4" and the emotion 2 drawn
  // from mood 90.
  Receive(PetListBody(22, std::vector<TPetFields>(3)));
  EXPECT_EQ(OwnRole->FPets[3].Name, "Q");
  EXPECT_EQ(OwnRole->FPets[5].Name, "P4");
  EXPECT_EQ(OwnRole->FPets[5].Emotion, 2);
  EXPECT_EQ(OwnRole->FPets[5].InUse, 1);
  // List 22 fills the slots without a window. List 12 creates one, but not when it is empty or
  // breaks off at a sixth pet.
  EXPECT_FALSE(PetListForm);
  Receive(PetListBody(12, {}));
  EXPECT_FALSE(PetListForm);
  Receive(PetListBody(12, std::vector<TPetFields>(6)));  // a sixth is malformed
  EXPECT_FALSE(PetListForm);
  Receive(PetListBody(12, std::vector<TPetFields>(1)));
  EXPECT_TRUE(PetListForm);
}

TEST_F(PetMessages, TheStateAndTheWorkHelpReachTheCurrentPet) {
  Ttul_Pet& pet = OwnPetOf(52001);
  // The state body carries 2, yet the slot keeps this 1, while satiety and mood do get through.
  OwnRole->FPets[1].Ill = 1;
  TPetFields state;
  state.Kind = 52009;
  state.Name = "Xiao";
  state.Ill = 2;
  state.Satiety = 40;
  state.Mood = 10;
  Receive(PetStateBody(state));
  EXPECT_EQ(OwnRole->FPets[1].Ill, 1);
  EXPECT_EQ(OwnRole->FPets[1].Satiety, 40);
  EXPECT_EQ(OwnRole->GetPetEmotion(), 3);
  EXPECT_EQ(pet.FKind, 52009);
  EXPECT_EQ(pet.FPicture, 20507);
  EXPECT_EQ(pet.FName, "Xiao");
  Receive(BodyBuilder().U8(32).U8(0).U8(8).Text());
  Receive(BodyBuilder().U8(32).U8(10).U8(0).Text());
  Receive(BodyBuilder().U8(32).U8(7).U8(1).Text());
  Receive(BodyBuilder().U8(17).U8(1).Text());
  // The texts begin with "Xiao", the name the state message has just given, no longer "Bai". Four
  // messages yield three notices.
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Xiao", "Xiao" + GB("在旁边打著水，竟打了一条鱼上来@_@"),
                                                 "Xiao" + GB("吃完食物后,一脸满足的样子")}));
}

TEST_F(PetMessages, TheGoingPetRefusesSlotsPastFive) {
  OwnRole->FPets[2].InUse = 1;
  OwnRole->FPets[2].Kind = 52003;
  OwnRole->FPets[2].Satiety = 70;
  Receive(BodyBuilder().U8(14).U8(6).Text());
  EXPECT_EQ(OwnRole->FCurPet, 0);
  EXPECT_FALSE(Own->FPet);
  Receive(BodyBuilder().U8(14).U8(2).Text());
  EXPECT_EQ(OwnRole->FCurPet, 2);
  ASSERT_TRUE(Own->FPet);
  EXPECT_EQ(Own->FPet->FPicture, 20500);
  // The attached pet takes its satiety from the role's slot 2; the message itself carries only the
  // slot number.
  EXPECT_EQ(Own->FPet->FSatiety, 70);
}

// --- Errands ------------------------------------------------------------------------------

TEST_F(PetMessages, ErrandResultsTellWhatThePetBroughtBack) {
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  Ttul_Pet& pet = OwnPetOf(52001);
  OwnRole->FPets[1].Money = 500;
  AddPetBagItem(*StageCtrl, 30001, 10, 1);
  pet.FErrands[0] = 1;
  // The 350 is the pet's new total, not a gain. The notice tells the difference to the 500 it left
  // with, hence -150.
  Receive(PetErrandResultBody(1, 1, 350, {{30001, 10, 1}}));
  EXPECT_EQ(StageCtrl->FPetBag[0].Item, 0);
  EXPECT_EQ(OwnRole->GetPetMoney(), 350);
  EXPECT_EQ(pet.FErrands[0], 0);
  EXPECT_EQ(pet.FHappyReturn, 1);
  Player(20, "Li");
  Receive(PetSearchFoundBody(20, 9801, 100, 200));
  EXPECT_EQ(SceneCtrl->FMarkMap, 9801);
  // Map 9801 counts as overseas, so the mark is put at -2000, off the map, instead of at the sent
  // 100, 200.
  EXPECT_EQ(SceneCtrl->FMarkX, -2000);
  EXPECT_EQ(SceneCtrl->FMarkY, -2000);
  // No player 8 was added, so this notice has no name in it; the mark takes the sent position.
  Receive(PetSearchFoundBody(8, 9515, 100, 200));
  EXPECT_EQ(SceneCtrl->FMarkX, 100);
  pet.FPlay = pet.FPlayTimer = pet.FErrands[5] = 1;
  // The errand result above already raised this, so it is lowered to see sub-code 38 raise it
  // again.
  pet.FHappyReturn = 0;
  Receive(BodyBuilder().U8(38).U8(99).Text());
  EXPECT_EQ(pet.FPlay + pet.FPlayTimer + pet.FErrands[5], 0);
  EXPECT_EQ(pet.FHappyReturn, 1);
  EXPECT_EQ(Notices(),
            (std::vector<std::string>{GB("Q宝卖掉物品带回来-150元。"),
                                      GB("你的宠物已成功找到") + "Li" + GB("行踪  但此人正在海外 位置将不会显示于地图"),
                                      GB("你的宠物已成功找到行踪  此人正在") + GB(RegionNames[22]) + GB("的耕种区")}));
}

TEST_F(PetMessages, OutingsAndVisitsPostTheirNotices) {
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  Ttul_Pet& pet = OwnPetOf(52001);
  Receive(BodyBuilder().U8(33).I32(500).U8(1).Text());
  EXPECT_EQ(pet.FErrands[0], 1);
  EXPECT_EQ(pet.FErrandElapsed, 500);
  // The start of the errand is stamped with the clock set in SetUp.
  EXPECT_EQ(SceneCtrl->FPetWorkTime, 50000u);
  pet.FPlay = 1;
  Receive(BodyBuilder().U8(40).I32(1001).U16(52001).Text());  // on a sell errand: no outing notice
  EXPECT_EQ(pet.FOut, 1);
  Receive(BodyBuilder().U8(44).I32(99).U8(1).Text());
  EXPECT_EQ(Own->FFaceTrigger, 1);
  // No player 99 was added, so the visit's notice stands without a name, and it is posted twice.
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("你的宠物正在贩卖物品"), GB("的Q宝托送东西给你"),
                                                 GB("的Q宝托送东西给你")}));
  Receive(BodyBuilder().U8(41).I32(1001).U16(52001).Text());
  EXPECT_EQ(pet.FOut, 0);
  EXPECT_EQ(pet.FReturning, 1);
  // Another man's pet goes out of sight at once; kind 0 takes it away.
  AttachManPet(*Other, 52011, "Hu");
  Receive(BodyBuilder().U8(42).I32(7).U8(1).U8(99).Text());
  EXPECT_EQ(Other->FPet->FLost, 1);
  EXPECT_EQ(Other->FPet->FPlayTimer, 1);
  Receive(BodyBuilder().U8(23).I32(7).U16(0).Text());
  EXPECT_FALSE(Other->FPet);
}

// Another man walks off (message 6) and his pet follows on every frame of 40 ms. At speed 20
// a frame's step is 1.2 px along the leg, under one pixel on each axis of a diagonal.
TEST_F(PetMessages, APetFollowsItsOwnerLeftAndUp) {
  struct Leg {
    int32_t ToX, ToY;
  };
  for (const Leg leg : {Leg{900, 1000}, Leg{900, 900}, Leg{1100, 1000}}) {
    Other->FPosX = Other->FPosY = 1000;
    Other->FSpeed = 20;
    // Attached anew for each leg, after the man is back at 1000, so the distance below can be
    // measured from 1000.
    AttachManPet(*Other, 52011, "Hu");
    Ttul_Pet& pet = *Other->FPet;
    Table.Dispatch(*StageCtrl, 6,
                   BodyBuilder().I32(7).U16(1000).U16(1000).U16(uint32_t(leg.ToX)).U16(uint32_t(leg.ToY)).Text());
    ASSERT_EQ(pet.FDestX, leg.ToX);
    for (int frame = 0; frame < 10; ++frame) {
      // The clock moves only by hand; without this step no time would pass between two ticks.
      TickClock += 40;
      wb_Mans->Tick();
    }
    // 400 ms bring it 12 px along the leg, give or take the even-sum pixel.
    const double along = std::hypot(pet.FPosX - 1000, pet.FPosY - 1000);
    EXPECT_NEAR(along, 12, 2) << leg.ToX << "," << leg.ToY;
    // The direction is checked per axis. On the diagonal a frame brings about 0.85 px per axis, so
    // dropping the fraction on each frame would leave the pet standing. On the level legs it must
    // not drift upwards.
    EXPECT_EQ(pet.FPosX < 1000, leg.ToX < 1000) << leg.ToX << "," << leg.ToY;
    EXPECT_EQ(pet.FPosY < 1000, leg.ToY < 1000) << leg.ToX << "," << leg.ToY;
  }
}

// --- The pet bag ---------------------------------------------------------------------------

TEST_F(PetMessages, ThePetBagFillsRowByRowAndWeighsWhatItHolds) {
  Weigh(30001, 3);
  // One piece more than the bag's 100 cells. The weight counts what fits: 100 times 3 is 300.
  Receive(PetItemsBody(35, std::vector<TItemPiece>(101, {30001, 1, 1})));
  EXPECT_EQ(StageCtrl->FPetBag[99].Item, 30001);
  EXPECT_EQ(StageCtrl->FPetBagCopy[100].Item, 30001);
  EXPECT_EQ(StageCtrl->FPetBagCopy[101].Item, 0);
  EXPECT_EQ(StageCtrl->FPetBagWeight, 300);
  // A new list replaces the old contents. Neighbours in a row lie 25 cells apart, so the second
  // piece goes to 25 and the next one added to 50.
  Receive(PetItemsBody(35, {{30001, 1, 1}, {30002, 1, 1}}));
  EXPECT_EQ(StageCtrl->FPetBag[25].Item, 30002);  // row 0 of column 1
  AddPetBagItem(*StageCtrl, 30003, 1, 1);
  EXPECT_EQ(StageCtrl->FPetBag[50].Item, 30003);
  // Asking for two where one is held fails as a whole and takes nothing.
  EXPECT_FALSE(RemovePetBagItem(*StageCtrl, 30003, 2, 1));
  EXPECT_EQ(StageCtrl->FPetBag[50].Item, 30003);
}

TEST_F(PetMessages, PutsAndTakesCountOnlyWhatTheBagTookOrHeld) {
  Weigh(30001, 3);
  std::vector<TItemPiece> full(100, {30002, 1, 1});
  Receive(PetItemsBody(35, full));
  // Zeroed so that the checks below see only what the put and the take add or subtract.
  StageCtrl->FPetBagWeight = 0;
  Receive(PetItemsBody(36, {{30001, 1, 1}}));  // the bag is full
  EXPECT_EQ(StageCtrl->FPetBagWeight, 0);
  Receive(PetItemsBody(37, {{30001, 1, 1}}));  // nor did it hold one
  EXPECT_EQ(StageCtrl->FPetBagWeight, 0);
  Receive(PetItemsBody(35, {}));
  Receive(PetItemsBody(36, {{30001, 1, 1}}));
  EXPECT_EQ(StageCtrl->FPetBagWeight, 3);
  Receive(PetItemsBody(37, {{30001, 1, 1}}));
  EXPECT_EQ(StageCtrl->FPetBagWeight, 0);
  Receive(PetItemsBody(36, {}));
  // The success notices don't depend on the bag: the put into the full bag and the take of a
  // missing piece post them too. Only the empty put reports failure.
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("已成功将物品放于宠物身上"), GB("已成功从宠物身上取回物品"),
                                                 GB("已成功将物品放于宠物身上"), GB("已成功从宠物身上取回物品"),
                                                 GB("将物品放于宠物身上失败")}));
}

// --- The pet trade ---------------------------------------------------------------------------

TEST_F(PetMessages, PetTradesFollowTheSwitchAndTheWindow) {
  GameSet = std::make_unique<Twb_GameSet>();
  const std::string offer = BodyBuilder().U8(27).I32(20).I32(1001).U8(5).I32(100).U8(1).U8(2).U8(3).U8(4).U8(5)
                                .U8(6).U8(7).U8(0).U8(9).U16(52003).Text();
  Receive(offer);
  EXPECT_FALSE(PetTradeForm);
  // Until this option is on, an offer opens no window. Player 20 is added before the offer is
  // repeated, as the window shows the owner's name.
  GameSet->Option(15) = 1;  // Q 宝交易
  Player(20, "Li");
  Receive(offer);
  ASSERT_TRUE(PetTradeForm);
  EXPECT_EQ(PetTradeForm->FSide, Ttul_PetTradeForm::PartnerSide);
  EXPECT_EQ(PetTradeForm->FPet.Kind, 52003);
  EXPECT_EQ(PetTradeForm->FOwnerName, "Li");
  // The own confirmation posts no notice and leaves the window editable; the partner's does both.
  Receive(BodyBuilder().U8(31).U8(1).I32(1001).Text());  // the own confirmation
  EXPECT_EQ(PetTradeForm->FEditable, 1);
  Receive(BodyBuilder().U8(31).U8(1).I32(20).Text());
  EXPECT_EQ(PetTradeForm->FEditable, 0) << "the partner's confirmation ends the own editing";
  Receive(BodyBuilder().U8(30).Text());
  EXPECT_EQ(PetTradeForm->FResultPending, 1);
  PetTradeForm.reset();
  // Message 30 comes once with the window and once after it is gone, and two completion notices
  // are left.
  Receive(BodyBuilder().U8(30).Text());
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Li" + GB("已经确认交易"), GB("完成Q宝交易!"), GB("完成Q宝交易!")}));
}

// The owner's purse and the paid money are both the server's: their sum
// stays what a purse holds.
TEST_F(PetMessages, APetSoldForMoreThanThePurseHoldsFillsItAndGoesNoFurther) {
  // 4000000000 and 500000000 make 4500000000, past the 4294967295 that 32 bits hold. A plain
  // addition would wrap round to 205032704.
  OwnRole->FMoney = 4000000000u;
  PetTradeForm = std::make_unique<Ttul_PetTradeForm>();
  PetTradeForm->Open(Ttul_PetTradeForm::OwnerSide);
  // The price goes to the open window first; the purse is filled by message 30, and only on the
  // owner's side is there a sale to be paid for.
  Receive(BodyBuilder().U8(29).I32(0).I32(500000000).Text());
  Receive(BodyBuilder().U8(30).Text());
  EXPECT_EQ(OwnRole->FMoney, 4294967295u);
}

}  // namespace
