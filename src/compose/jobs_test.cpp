// The escort agency and the post office: the job messages through the
// receive table, consignment with its fee, runs and receiver, the goods
// list, the valuable jobs, the list box's paging and selection, and the
// post office's letter flow.
#include "trade/jobs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/talk_form.h"
#include "frame/wb_commandform.h"
#include "pets/pet_status_window.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/tables/npc_table.h"
#include "shell/wb_stage.h"
#include "testkit/auction_bodies.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/menu_pictures.h"
#include "testkit/tab_strips.h"
#include "testkit/wire_frames.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"

namespace {

using Strings = std::vector<std::string>;
using JobBodies::ConsignedBody;
using JobBodies::FailedBody;
using JobBodies::GoodsListBody;
using JobBodies::GoodsTakenBody;
using JobBodies::JobItemBody;
using JobBodies::JobListBody;
using JobBodies::RewardBody;
using JobGoods = JobBodies::TGoods;

constexpr uint16_t JobParcel = 47001, JobLetter = 47080, JobCloth = 2001, JobJade = 2002, JobCheap = 2003;

class JobsTest : public ItemWindowsFixture {
protected:
  JobsTest() {
    RegisterAllHandlers(FTable);
    TalkForm = std::make_unique<Twb_TalkForm>();
    Item(JobParcel, 20, "包裹");
    Item(JobLetter, 20, "信件");
    Item(JobCloth, 1, "布").Price = 1000;
    Item(JobJade, 1, "玉").Price = 10000;
    Item(JobCheap, 1, "草").Price = 10;
    OwnRole->FMoney = 100000;
  }
  ~JobsTest() override {
    for (auto* window : {static_cast<Twb_GrBasic*>(Dorv_TextInputForm.get())})
      if (window) MenuHandler->RemoveForm(window);
    Dorv_TextInputForm.reset();
    TVW_BodyGaurdHandle::CloseAll();
    VW_BodyGaurdHandle.reset();
    VW_PostOfficeHandle.reset();
    PetForm.reset();
    TalkForm.reset();
    MenuHandler->FlushQueues();
  }
  void Receive(uint8_t Code, const std::string& Body) {
    try {
      FTable.Dispatch(*StageCtrl, Code, Body);
    } catch (const std::exception&) {
    }
  }
  TVW_BodyGaurdHandle& Escort(uint8_t Kind) {
    VW_BodyGaurdHandle = std::make_unique<TVW_BodyGaurdHandle>(Kind);
    return *VW_BodyGaurdHandle;
  }
  // The consignment of Count pieces of Code up to the name question.
  void ConsignUpToTheName(uint16_t Code, uint8_t Count) {
    TVW_BodyGaurdHandle& handle = Escort(1);
    handle.OpenConsign();
    handle.ClickMode = 2;
    handle.SelectPiece(1, Code, 0, 5);
    TextInputForm->FEditor->SetText(std::to_string(Count));
    TextInputForm->OKClick();
    TalkForm->MouseDown(0, TalkForm->AnswerRects[0].Left, TalkForm->AnswerRects[0].Top);
  }

  ReceiveTable FTable;
};

// --- Job lists, items, rewards, failures ---------------------------------------------

TEST_F(JobsTest, TheJobListsShowTheRewardWithABlankBelow1001) {
  EXPECT_EQ(JobLine(1000), GB("报酬") + " 1000 " + GB("元的工作"));
  EXPECT_EQ(JobLine(1001), GB("报酬") + "1001 " + GB("元的工作"));
  Escort(3).JobKind = 4;
  Receive(77, JobListBody(4, {1000, 0, 1001}));
  ASSERT_TRUE(VW_BodyGaurdListCanSendForm);
  EXPECT_EQ(VW_BodyGaurdListCanSendForm->ListBox->Lines[2], JobLine(1001));
  // An empty list keeps the values; a negative one ends the message.
  Receive(77, JobListBody(4, {}));
  EXPECT_EQ(VW_BodyGaurdHandle->Jobs.size(), 3u);
  VW_BodyGaurdHandle->OnJobClick(1);
  EXPECT_TRUE(Requests().empty()) << "a job of value 0";
  VW_BodyGaurdHandle->OnJobClick(2);
  EXPECT_EQ(Requests(), Strings{Hex("43 04 E9 03 00 00")});
  EXPECT_FALSE(VW_BodyGaurdHandle);
}

TEST_F(JobsTest, RewardsShowSignedDifferencesAndFreeTheHandlers) {
  OwnRole->FMoney = 500;
  OwnRole->FWorldExp = 10;
  OwnRole->FFame = 7;
  Put(3, 0, JobParcel);
  Escort(4).FindJobItem();
  Receive(72, RewardBody(450, 30, 7));
  EXPECT_EQ(Notices(), (Strings{GB("获得金钱") + "-50", GB("获得江湖历练") + "20", GB("获得名声") + "0"}));
  EXPECT_EQ(OwnRole->FMoney, 450u);
  EXPECT_EQ(OwnRole->CountItem(JobParcel), 0);
  EXPECT_FALSE(VW_BodyGaurdHandle);
}

TEST_F(JobsTest, FailedJobsRemoveTheirPiecesAndNameTheirGroup) {
  Put(3, 0, JobLetter);
  Put(3, 1, 50000, 0, 0, 20);
  Put(3, 2, 54001);
  PetForm = std::make_unique<Ttul_PetForm>();
  Receive(107, FailedBody({{JobLetter, 0, 0, 1}, {50000, 0, 0, 1}}));
  EXPECT_EQ(OwnRole->CountItem(JobLetter), 0);
  EXPECT_EQ(OwnRole->CountItem(50000), 0) << "from the shortcut bar";
  EXPECT_EQ(Notices(), Strings{GB("代送驿站信件失败！")});
  EXPECT_EQ(PetForm->FFodderCount, 1) << "the pet window read its fodder again";
}

// 107 as a hostile server sent it: 60 KB of records naming 255 pieces of an
// item the bag does not hold, with 514 pieces in that bag. Each record ends
// at its first missing piece (trying all 255, three bag states each, froze
// the client for minutes); the bag keeps what it held, nothing is taken
// off, and a later record's letter still goes with its notice.
TEST_F(JobsTest, AFailedJobsPiecesEndAtTheFirstOneNotHeld) {
  constexpr uint16_t Pill = 28001, Absent = 50000;
  Item(Pill, 20, "丹");
  Item(Absent, 20);
  for (int32_t s = 0; s < 513; ++s) Put(3, s, Pill);
  Put(3, 513, JobLetter);
  std::vector<JobBodies::TFailed> records(10000, {Absent, 0, 0, 255});
  records.push_back({JobLetter, 0, 0, 1});
  Receive(107, FailedBody(records));
  EXPECT_EQ(OwnRole->CountItem(Pill), 513);
  EXPECT_EQ(OwnRole->CountItem(JobLetter), 0);
  EXPECT_EQ(OwnRole->FItemCount, 513);
  EXPECT_EQ(Notices(), Strings{GB("代送驿站信件失败！")});
  EXPECT_TRUE(Requests().empty()) << "nothing was taken off";
}

TEST_F(JobsTest, MoneyAndItemsOfTheAgencysAnswers) {
  Receive(74, ConsignedBody(5, 0, 321));
  EXPECT_EQ(OwnRole->FMoney, 321u);
  EXPECT_TRUE(Notices().empty()) << "code 0 changes only the money";
  Escort(3);
  Receive(76, JobItemBody(JobParcel, 0, 0, 900));
  EXPECT_EQ(OwnRole->CountItem(JobParcel), 1);
  EXPECT_EQ(OwnRole->FMoney, 900u);
  EXPECT_FALSE(VW_BodyGaurdHandle);
  Receive(75, GoodsTakenBody({{"", JobJade, 0, 1}, {"", JobJade, 0, 1}}));
  EXPECT_EQ(OwnRole->CountItem(JobJade), 2);
}

TEST_F(JobsTest, TheValuableJobNeedsAGuardMarkerBeforeACartMarker) {
  OwnRole->FBattleExpLow = 100000;
  OwnRole->FFame = 100;
  OwnRole->FWorldExp = 100;
  Put(5, 0, TVW_BodyGaurdHandle::ValuableCart);
  EXPECT_FALSE(Escort(3).CanTakeValuableJob());
  EXPECT_EQ(Notices(), Strings{GB("目前没有贵重镖可供运送...")});
  Put(3, 0, TVW_BodyGaurdHandle::ValuableGuard);
  EXPECT_TRUE(Escort(3).CanTakeValuableJob());
  VW_BodyGaurdHandle->ShowValuableJobMenu();
  EXPECT_TRUE(TalkForm->FVisible);
  TalkForm->MouseDown(0, TalkForm->AnswerRects[1].Left, TalkForm->AnswerRects[1].Top);
  EXPECT_EQ(Requests(), Strings{Hex("40 05")});
}

// --- Consignment ---------------------------------------------------------------------

TEST_F(JobsTest, TheFeeIsAFiftiethPartOfTheValueAndAtLeastAHundred) {
  struct Case {
    uint16_t Code;
    uint8_t Count;
    int64_t Fee;
  } cases[] = {{JobCloth, 1, 100}, {JobCheap, 1, 100}, {JobJade, 1, 500}, {JobJade, 3, 1500}};
  for (const Case& c : cases) {
    TVW_BodyGaurdHandle& handle = Escort(1);
    handle.PieceCode = c.Code;
    handle.Count = c.Count;
    EXPECT_EQ(handle.ConsignFee(), c.Fee) << c.Code;
  }
  // The fee times the count passes 32 bits.
  Item(JobJade, 1, "玉").Price = 2000000000;
  TVW_BodyGaurdHandle& handle = Escort(1);
  handle.PieceCode = JobJade;
  handle.Count = 255;
  EXPECT_EQ(handle.ConsignFee(), int64_t(100000000) * 255);
  handle.OpenConsign();
  handle.ConfirmConsign();
  EXPECT_EQ(Notices(), Strings{GB("您的钱不够喔")});
}

// The fee question after a left press on a bag cell shows the agency
// master, not whoever spoke in the dialogue window before.
TEST_F(JobsTest, TheFeeQuestionShowsTheAgencyMastersPortrait) {
  const ScopedMenuPictures pictures({"s46", "s47"});
  const uint16_t savedCount = NpcCountA;
  const TNpcRecord saved[2] = {NpcTableA[1], NpcTableA[2]};
  NpcTableA[1] = TNpcRecord{};
  NpcTableA[1].Id = 30001;
  NpcTableA[1].Portrait = 46;
  NpcTableA[1].Figure = 5;
  NpcTableA[2] = TNpcRecord{};
  NpcTableA[2].Id = TVW_BodyGaurdHandle::AgencyMasterNpc;
  NpcTableA[2].Portrait = 47;
  NpcTableA[2].Figure = 9;
  NpcCountA = 2;
  TalkForm->SetNpcById(30001);
  ASSERT_EQ(TalkForm->Portrait, MenuPictureNumber("s46"));

  Put(1, 0, JobCloth, 0, 5);
  Escort(1).OpenConsign();
  Frame(240, 200);
  MenuHandler->MouseDown(mbLeft, 0, 240, 200);
  MenuHandler->MouseUp(mbLeft, 0, 240, 200);
  ASSERT_TRUE(TalkForm->FVisible);
  EXPECT_EQ(TalkForm->Pages[0], GB("总共要100元请问您愿意托镖吗?"));
  EXPECT_EQ(TalkForm->Portrait, MenuPictureNumber("s47"));
  EXPECT_EQ(TalkForm->SpriteId, 9);

  NpcTableA[1] = saved[0];
  NpcTableA[2] = saved[1];
  NpcCountA = savedCount;
}

TEST_F(JobsTest, EqualChargesGoOutAsOneRequestEach) {
  for (int32_t s = 0; s < 4; ++s) Put(1, s, JobCloth, 0, s == 2 ? 3 : 5);
  ConsignUpToTheName(JobCloth, 4);
  ASSERT_TRUE(Dorv_TextInputForm);
  TVW_BodyGaurdHandle& handle = *VW_BodyGaurdHandle;
  // Lower charges than the first piece's go in front as the pieces are listed.
  EXPECT_EQ(handle.ConsignCharges, (std::vector<int32_t>{3, 5, 5, 5}));
  handle.ConsignCharges = {5, 5, 3, 5};
  handle.SendConsign("Wu");
  EXPECT_EQ(Requests(), (Strings{Hex("3D 02 57 75 D1 07 00 00 05 02"), Hex("3D 02 57 75 D1 07 00 00 03 01"),
                                 Hex("3D 02 57 75 D1 07 00 00 05 01")}));
  EXPECT_FALSE(VW_BodyGaurdHandle);
}

// Pieces sold or used leave holes: a right press on a cell offers every
// piece of its kind in the bag, also those behind a hole.
TEST_F(JobsTest, TheRightPressCountsThePiecesBehindEmptiedPlaces) {
  for (int32_t s = 0; s < 5; ++s) Put(1, s, s % 2 == 0 ? JobCloth : JobCheap, 0, 5);
  OwnRole->RemoveItems(JobCheap, 0, 5, 0, 2);
  ASSERT_EQ(OwnRole->FBagItemCount[0], 3);
  Escort(1).OpenConsign();
  Frame(240, 200);
  MenuHandler->MouseDown(mbRight, 0, 240, 200);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要托") + GB("布") + GB("的数量") + "1-3");
  EXPECT_EQ(VW_BodyGaurdHandle->ConsignCodes.size(), 3u);
}

TEST_F(JobsTest, ANameTooLongForItsLengthByteSendsNothing) {
  Put(1, 0, JobCloth, 0, 5);
  for (const std::string& name : {std::string(), std::string(256, 'a')}) {
    ConsignUpToTheName(JobCloth, 1);
    VW_BodyGaurdHandle->SendConsign(name);
    EXPECT_TRUE(Requests().empty()) << name.size();
    EXPECT_FALSE(VW_BodyGaurdHandle) << name.size();
    Dorv_TextInputForm->Close();
  }
  ConsignUpToTheName(JobCloth, 1);
  VW_BodyGaurdHandle->SendConsign(std::string(255, 'a'));
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(JobsTest, GoodsNamesAreCutAfterTenCharacters) {
  Escort(2);
  // An 11-byte GB name whose tenth byte begins its last character keeps
  // that character out whole.
  Receive(73, GoodsListBody({{"abcdefghij", JobJade, 0, 1},
                             {"abcdefghijk", JobJade, 0, 1},
                             {GB("a一二三四五"), JobJade, 0, 1},
                             {GB("一二三四五六"), JobJade, 0, 1}}));
  ASSERT_TRUE(VW_BodyGaurdReciveObjForm);
  const auto& lines = VW_BodyGaurdReciveObjForm->ListBox->Lines;
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].substr(25), "abcdefghij");
  EXPECT_EQ(lines[1].substr(25), "abcdefghij..");
  EXPECT_EQ(lines[2].substr(25), GB("a一二三四") + "..");
  EXPECT_EQ(lines[3].substr(25), GB("一二三四五") + "..");
  EXPECT_EQ(MenuHandler->FModalForm, VW_BodyGaurdReciveObjForm.get());
}

// --- List box ------------------------------------------------------------------------

TEST_F(JobsTest, TheListPagesByFourteenAndSelectsByShiftAndRightPress) {
  Escort(2);
  Receive(73, GoodsListBody(std::vector<JobGoods>(20, {"a", JobJade, 0, 1})));
  TVW_BodyGaurdReciveObjForm& window = *VW_BodyGaurdReciveObjForm;
  TVW_BodyGaurdListBox& box = *window.ListBox;
  window.PageDown();
  EXPECT_EQ(box.TopRow, 14);
  window.PageDown();
  EXPECT_EQ(box.TopRow, 14);
  window.PageUp();
  EXPECT_EQ(box.TopRow, 0);
  // A press on the text of a row: (origin + 20, origin + 10 + row x 15).
  auto press = [&](int32_t Line, uint8_t Shift) {
    const TRect r = box.ScreenRect();
    box.MouseDown(Shift, r.Left + 22, r.Top + 12 + 15 * Line);
  };
  press(2, 0);
  press(5, ssShift);
  EXPECT_TRUE(box.IsSelected(2) && box.IsSelected(3) && box.IsSelected(4) && box.IsSelected(5));
  const TRect r = box.ScreenRect();
  box.RightMouseDown(0, r.Left + 22, r.Top + 12 + 15 * 5);
  EXPECT_EQ(box.Current, 4);
  window.TakeSelected();
  EXPECT_EQ(Requests(), Strings{Hex("3F 03 04 05")});
}

TEST_F(JobsTest, ALongerListThanTheSelectionCoversSendsNothing) {
  Escort(2);
  Receive(73, GoodsListBody(std::vector<JobGoods>(241, {"a", JobJade, 0, 1})));
  TVW_BodyGaurdListBox& box = *VW_BodyGaurdReciveObjForm->ListBox;
  box.Selected[0] = true;
  VW_BodyGaurdReciveObjForm->TakeSelected();
  EXPECT_TRUE(Requests().empty());
  // A Shift range reaching past line 239 marks only what it can.
  box.Current = 230;
  box.TopRow = 238;
  const TRect r = box.ScreenRect();
  box.MouseDown(ssShift, r.Left + 22, r.Top + 12 + 15 * 2);
  EXPECT_TRUE(box.IsSelected(239));
  EXPECT_EQ(box.Current, 240);
}

// --- Post office ---------------------------------------------------------------------

TEST_F(JobsTest, ThePostOfficeListsJobsUnlessALetterIsCarried) {
  VW_PostOfficeHandle = std::make_unique<TVW_PostOfficeHandle>();
  std::vector<int32_t> values(14, 500);
  values[3] = 0;
  Receive(77, JobListBody(1, values));
  ASSERT_TRUE(VW_PostOfficeWorkForm);
  EXPECT_EQ(VW_PostOfficeWorkForm->ListBox->Count(), 14);
  VW_PostOfficeWorkForm->OnJobClick(3);
  EXPECT_TRUE(VW_PostOfficeHandle) << "a value-0 line keeps the window";
  VW_PostOfficeWorkForm->OnJobClick(4);
  EXPECT_EQ(Requests(), Strings{Hex("43 01 F4 01 00 00")});
  EXPECT_FALSE(VW_PostOfficeHandle);

  VW_PostOfficeHandle = std::make_unique<TVW_PostOfficeHandle>();
  Put(3, 0, JobLetter);
  Receive(77, JobListBody(1, {500}));
  EXPECT_EQ(Notices(), Strings{GB("您的身上已经有打工物品")});
  EXPECT_FALSE(MenuHandler->IsRegistered(VW_PostOfficeWorkForm.get()));
}

// Two pills used before the letter leave holes in bag 3: the letter behind
// them is still carried, so no second job is offered.
TEST_F(JobsTest, ALetterBehindEmptiedPlacesKeepsTheJobListShut) {
  constexpr uint16_t Pill = 28001;
  Item(Pill, 20, "丹");
  for (int32_t s = 0; s < 5; ++s) Put(3, s, Pill);
  Put(3, 5, JobLetter);
  OwnRole->RemoveItems(Pill, 0, 0, 0, 2);
  VW_PostOfficeHandle = std::make_unique<TVW_PostOfficeHandle>();
  Receive(77, JobListBody(1, {500}));
  EXPECT_EQ(Notices(), Strings{GB("您的身上已经有打工物品")});
  EXPECT_FALSE(MenuHandler->IsRegistered(VW_PostOfficeWorkForm.get()));
}

TEST_F(JobsTest, DeliveringWithoutALetterFreesTheHandler) {
  VW_PostOfficeHandle = std::make_unique<TVW_PostOfficeHandle>();
  VW_PostOfficeHandle->DeliverLetter();
  EXPECT_EQ(Notices(), Strings{GB("您的身上没有打工物品")});
  EXPECT_FALSE(VW_PostOfficeHandle);
  Receive(77, JobListBody(1, {500}));
  EXPECT_FALSE(VW_PostOfficeWorkForm);
  Put(3, 0, JobLetter, 4, 2);
  VW_PostOfficeHandle = std::make_unique<TVW_PostOfficeHandle>();
  VW_PostOfficeHandle->DeliverLetter();
  EXPECT_EQ(Requests(), Strings{Hex("3C E8 B7 04 00 02")});
}

// The consignment window's bag tabs overlap: the chosen bag's tab lies over
// both neighbours, the others from tab 4 down.
TEST_F(JobsTest, TheChosenBagsTabLiesOverItsNeighbours) {
  const ScopedMenuPictures pictures({}, TabStripPictures());
  Surface frame{800, 600};
  BackSurface = &frame;
  Escort(1).OpenConsign();
  ASSERT_TRUE(VW_BodyGaurdItemForm);
  TVW_BodyGaurdItemForm& window = *VW_BodyGaurdItemForm;
  PressMiddleOf(*window.Tabs[2]);
  ASSERT_EQ(window.Bag(), 3);
  Frame(0, 0);
  EXPECT_EQ(TabOverlapPixels(frame, window.Tabs),
            (std::vector<uint16_t>{TabStripColour(1, false), TabStripColour(3, true), TabStripColour(3, true)}));
  BackSurface = nullptr;
}

}  // namespace
