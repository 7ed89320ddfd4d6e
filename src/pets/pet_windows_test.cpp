// The pet windows: feeding and the status values, the item cell's panel and
// blanks, the growth points, the pet bag's staging and money, the errand
// window's prices, modes and ways out, the skill windows and the game time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "items/wb_iteminfo.h"
#include "pets/pet_bag_windows.h"
#include "pets/pet_item_cell.h"
#include "pets/pet_skill_windows.h"
#include "pets/pet_status_window.h"
#include "world/pets.h"
#include "pets/pet_trade_window.h"
#include "pets/pet_window_parts.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/font_fixtures.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/menu_pictures.h"
#include "testkit/own_man.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/tab_strips.h"
#include "testkit/world_bodies.h"
#include "testkit/wire_frames.h"
#include "text/CVCode.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_player.h"

namespace {

using Strings = std::vector<std::string>;

// The fixture keeps one current pet in slot 1 and mirrors it on the map. Each test opens one
// window through a helper, acts on it, then compares what Requests() and Notices() return. Both
// hand back only what gathered since their last call, so every call also clears the way for the
// next check.
class PetWindows : public ItemWindowsFixture {
protected:
  // The pet exists twice: as the record in OwnRole->FPets[1] and as the companion attached to
  // OwnMan(). A test that changes one side leaves the other as set here unless it writes both, as
  // Learn does.
  PetWindows() {
    TickClock = 100000;
    OwnRole->FCurPet = 1;
    TQPetSlot& pet = OwnRole->FPets[1];
    pet.InUse = 1;
    pet.Kind = 52001;
    pet.Name = "Bai";
    pet.Strength = pet.Stamina = 60;  // carries 20
    pet.Mood = 80;
    pet.GrowthPoints = 5;
    AttachManPet(*OwnMan(), 52001, "Bai");
    for (uint16_t code : {54001, 54002, 54008, 54009, 54010}) Item(code, 20);
  }
  // The windows live in globals that outlast a test, so they are freed here, while the base
  // fixture and its MenuHandler still exist. The flush then clears what is still queued, so
  // nothing carries over into the next test.
  ~PetWindows() override {
    PetLifeSkillForm.reset();
    Pelk_PetSkillForm.reset();
    Pelk_SelSkillForm.reset();
    PetInputEditForm.reset();
    PetBankForm.reset();
    PetForm.reset();
    PetTradeForm.reset();
    MenuHandler->FlushQueues();
  }
  Ttul_Pet& Pet() { return *OwnMan()->FPet; }
  // Replaces the global window, opens it and drops the notices that opening raised, so a test sees
  // only those of its own actions.
  Ttul_PetForm& Status() {
    PetForm = std::make_unique<Ttul_PetForm>();
    MenuHandler->AddForm(PetForm.get());
    PetForm->Open();
    Notices();
    return *PetForm;
  }
  // Unlike Status() and Errand(), this neither opens the window nor drops notices.
  Tzov_PetBankForm& Bank() {
    PetBankForm = std::make_unique<Tzov_PetBankForm>();
    MenuHandler->AddForm(PetBankForm.get());
    return *PetBankForm;
  }
  // The window picks its mode and fills its shop list while it is built, so skills, errand flags
  // and item prices must be set before this call.
  Tzov_PetLifeSkillForm& Errand() {
    PetLifeSkillForm = std::make_unique<Tzov_PetLifeSkillForm>();
    MenuHandler->AddForm(PetLifeSkillForm.get());
    Notices();
    return *PetLifeSkillForm;
  }
  // Writes the skill to the role's record and to the companion. The tests use index 0 for selling,
  // 1 for buying, 2 for depositing and 4 for delivering.
  void Learn(int Skill) {
    OwnRole->FPets[1].SkillValues[Skill] = 10;
    Pet().FLifeSkillExp[Skill] = 10;
  }
  static void RightPress(Twb_GrBasic& Cell) { Cell.RightMouseDown(0, 0, 0); }
};

// --- The status window -----------------------------------------------------------------

TEST_F(PetWindows, FodderFeedsByItsKindOfPet) {
  // Item codes travel low byte first: 54008 is 0xD2F8 and goes out as F8 D2. Wrong fodder gives a
  // notice and no request; 54009 goes out under 0F in place of 0D, and 54010 under 0E without its
  // code.
  const struct {
    uint16_t Fodder;
    int32_t Kind;
    Strings Sent;
    Strings Noticed;
  } cases[] = {
      {54008, 52001, {Hex("97 0D F8 D2")}, {}},
      {54002, 52001, {}, {GB("你喂错饲料啦....")}},
      {54002, 52009, {Hex("97 0D F2 D2")}, {}},
      {54001, 52013, {Hex("97 0D F1 D2")}, {}},
      {54009, 52001, {Hex("97 0F F9 D2")}, {}},
      {54010, 52005, {Hex("97 0E")}, {}},
  };
  for (const auto& c : cases) {
    // Only the record's kind changes; the companion attached by the fixture is not touched here.
    // The kind is set before Status() builds the window.
    OwnRole->FPets[1].Kind = c.Kind;
    Put(3, 0, c.Fodder);
    Ttul_PetForm& status = Status();
    RightPress(*status.FCells[0]);
    EXPECT_EQ(Requests(), c.Sent) << c.Fodder << " " << c.Kind;
    EXPECT_EQ(Notices(), c.Noticed) << c.Fodder << " " << c.Kind;
    // Empties the bag by hand for the next row. Bags are numbered from 1 but FBagTop from 0, so
    // bag 3 pairs with FBagTop[2].
    OwnRole->GetBag(3)[0] = TBagSlot{};
    OwnRole->FBagTop[2] = 0;
  }
}

TEST_F(PetWindows, ThirteenFoddersScrollByRowsAndAByteOfEntriesFeeds) {
  // Four cells make a row, so 13 fodders fill rows 0 to 3 and row 3 holds entry 12 alone. Five
  // steps either way overshoot on purpose, to show that the first row stops at 3 and at 0.
  for (int i = 0; i < 13; ++i) Put(3, i, 54008);
  Ttul_PetForm& status = Status();
  EXPECT_EQ(status.FRowLimit, 6);
  for (int i = 0; i < 5; ++i) status.RowsDown();
  EXPECT_EQ(status.FFirstRow, 3) << "the last row alone at the top";
  for (int i = 0; i < 5; ++i) status.RowsUp();
  EXPECT_EQ(status.FFirstRow, 0);
  // Entry 256 is no byte: nothing is fed (not entry 0).
  status.FFirstRow = 64;
  // Cell 0 under first row 64 stands for entry 64 * 4 = 256. Cut to a byte that would become 0 and
  // feed the first fodder, so the empty request list shows that the entry is refused before it is
  // narrowed.
  RightPress(*status.FCells[0]);
  EXPECT_TRUE(Requests().empty());
  status.FFirstRow = 0;
  RightPress(*status.FCells[0]);
  EXPECT_EQ(Requests(), Strings{Hex("97 0D F8 D2")});
}

TEST_F(PetWindows, StatusColoursAtTheirBounds) {
  const TColor565 red = 0xF800, yellow = 0xFFE0, white = 0xFFFF;
  // Each bound is tried on both sides: tameness is red up to 40, yellow from 41 to 50 and white
  // from 51. Fatigue runs the other way, so its high values are the red ones.
  EXPECT_EQ(Ttul_PetForm::TamenessColour(40), red);
  EXPECT_EQ(Ttul_PetForm::TamenessColour(41), yellow);
  EXPECT_EQ(Ttul_PetForm::TamenessColour(50), yellow);
  EXPECT_EQ(Ttul_PetForm::TamenessColour(51), white);
  EXPECT_EQ(Ttul_PetForm::SatietyColour(30), red);
  EXPECT_EQ(Ttul_PetForm::SatietyColour(31), yellow);
  EXPECT_EQ(Ttul_PetForm::SatietyColour(51), white);
  EXPECT_EQ(Ttul_PetForm::FatigueColour(120), white);
  EXPECT_EQ(Ttul_PetForm::FatigueColour(122), yellow);
  EXPECT_EQ(Ttul_PetForm::FatigueColour(182), red);
  EXPECT_STREQ(Ttul_PetForm::MoodText(1), "");
  EXPECT_STREQ(Ttul_PetForm::MoodText(4), "伤心");
}

TEST_F(PetWindows, ANameOfTenBytesIsSentElevenAsksAgain) {
  Ttul_PetForm& status = Status();
  // The name follows the two command bytes as raw bytes. The limit counts bytes, not characters,
  // so a name in GB Chinese, at two bytes a character, has room for five.
  status.RenameAnswer(true, "0123456789");
  EXPECT_EQ(Requests(), Strings{Hex("97 08") + "0123456789"});
  // Too long, empty and declined answers all end without a request; the single check below covers
  // the three.
  status.RenameAnswer(true, "0123456789A");
  status.RenameAnswer(true, "");
  status.RenameAnswer(false, "abc");
  EXPECT_TRUE(Requests().empty());
}

TEST_F(PetWindows, AnIllPetIgnoresScoldingAndAPetWithMoneyIsKept) {
  OwnRole->FPets[1].Ill = 1;
  Ttul_PetForm& status = Status();
  status.LoadPet();
  status.ScoldClick();
  status.PunishClick();
  // A money value of 1 is enough to block abandoning, and the block shows as a notice with no
  // request.
  OwnRole->FPets[1].Money = 1;
  status.AbandonClick();
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Notices(), (Strings{GB("生病的Q宝,对你的责骂毫无反应"), GB("生病的Q宝,对你的处罚毫无反应"),
                                GB("目前Q宝还有金钱或物品,无法抛弃")}));
}

TEST_F(PetWindows, TheActionButtonSendsThePetToPlayAndItAsksBackWhenTheOutingIsOver) {
  // Server messages go through the real handler table, so the reply that marks the pet as out
  // takes the same path as in play.
  ReceiveTable table;
  RegisterAllHandlers(table);
  Ttul_PetForm& status = Status();
  status.FButtons[7]->OnClick(0);
  EXPECT_EQ(Requests(), (Strings{Hex("97 23")}));
  // The clock moves only when the test moves it, so this is the very tick of the press, and the
  // limits below count from it.
  const uint32_t pressed = TickClock;
  table.Dispatch(*StageCtrl, 183, BodyBuilder().U8(40).I32(OwnMan()->FId).U16(52001).Text());
  EXPECT_EQ(Notices(), (Strings{GB("Q宝出去游玩了.......")}));
  ASSERT_EQ(Pet().FOut, 1);
  // The outing lasts 22 s from the press; the drawing then asks the server
  // every 3 s.
  const auto drawnUntil = [&](uint32_t Ms) {
    // Steps the clock by 100 ms and draws each time, because the question to the server is raised
    // by drawing. The limit counts from the press, not from the previous call, and only requests
    // since that call come back.
    while (TickClock - pressed < Ms) {
      TickClock += 100;
      Pet().Draw(0, 0);
    }
    return Requests();
  };
  // The outing ends at 22 s and the first question needs more than 3 s on top, so nothing has gone
  // out at 25000. One falls by 25200, and the next, 3 s later, by 28300.
  EXPECT_TRUE(drawnUntil(22000).empty());
  EXPECT_TRUE(drawnUntil(25000).empty());
  EXPECT_EQ(drawnUntil(25200), (Strings{Hex("97 22")}));
  EXPECT_EQ(drawnUntil(28300), (Strings{Hex("97 22")}));
}

// --- The item cell -------------------------------------------------------------------------

TEST_F(PetWindows, ThePanelShowsOnceAfterFourHundredMillisecondsPerVisit) {
  Put(3, 0, 54008);
  Ttul_PetItemImage& cell = *Status().FCells[0];
  cell.MouseEnter();
  // Exactly 400 ms is still too early; the panel needs more than that, which the extra millisecond
  // below supplies.
  TickClock += 400;
  cell.Paint();
  EXPECT_EQ(ItemInfoForm->FCode, 0);
  TickClock += 1;
  cell.Paint();
  EXPECT_EQ(ItemInfoForm->FCode, 54008);
  // Clearing the code by hand makes a second showing visible: if the cell showed its panel again
  // during this visit, FCode would return to 54008.
  ItemInfoForm->FCode = 0;
  TickClock += 1000;
  cell.Paint();
  EXPECT_EQ(ItemInfoForm->FCode, 0) << "once a visit";
  // Leaving and entering again starts a new visit with a fresh wait, counted from the new entry.
  cell.MouseLeave();
  cell.MouseEnter();
  TickClock += 401;
  cell.Paint();
  EXPECT_EQ(ItemInfoForm->FCode, 54008);
}

// A fodder an NPC shop has priced (code 27) shows that price on its panel.
TEST_F(PetWindows, AFoddersPanelShowsItsShopPrice) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  Put(3, 0, 54008, 7, 2);
  // The message names the same code, 7 and 2 as the piece put in the bag, so the price of 120
  // applies to that piece.
  table.Dispatch(*StageCtrl, 27, BodyBuilder().U16(54008).U16(7).U8(2).I32(120).Text());
  // The middle of the cell in screen coordinates, since the mouse is steered through whole frames
  // here instead of calling the cell directly.
  const TRect r = Status().FCells[0]->ScreenRect();
  const int32_t x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
  Frame(x, y);  // found under the mouse
  Frame(x, y);  // entered
  // The wait begins with the entering frame, so the clock may move only after it. The next frame
  // then paints the panel.
  TickClock += 401;
  Frame(x, y);
  ASSERT_EQ(ItemInfoForm->FCode, 54008);
  EXPECT_EQ(ItemInfoForm->LKind->FCaption, GB("价格 ") + "120 " + GB("两"));
}

TEST_F(PetWindows, BlockedBagPiecesEscortGoodsAndTradedPetsStayBlank) {
  Item(11001, 1);
  // The two pieces differ only in their state, 16 against 15, so the blank cell can come from
  // nothing but the state.
  Put(1, 0, 11001, 0, 0, 16);
  Put(1, 1, 11001, 0, 0, 15);
  Tzov_PetBankForm& bank = Bank();
  bank.FBagCells[0]->Paint();
  bank.FBagCells[1]->Paint();
  EXPECT_EQ(bank.FBagCells[0]->FEmpty, 1) << "state 16";
  EXPECT_EQ(bank.FBagCells[1]->FEmpty, 0);
  // A pet in the trade list draws nothing and shows no panel.
  PetTradeForm = std::make_unique<Ttul_PetTradeForm>();
  PetTradeForm->Open(Ttul_PetTradeForm::PartnerSide);
  PetTradeForm->AddEntry(52001, 0, 0);
  Ttul_PetItemImage* trade = MakePetItemCell(PetTradeForm.get(), 0, 0, 0, 0, Ttul_PetItemImage::TradeKind);
  Ttul_PetItemImage::TEntry entry;
  EXPECT_FALSE(trade->ReadEntry(entry));
  // A locked offer takes no right press at all: the modal state stays.
  Put(1, 0, 11001, 3, 1);
  PetTradeForm->AddEntry(11001, 3, 1);
  // Drops whatever is waiting, so the checks below see only what the two right presses send.
  Requests();
  PetTradeForm->FEditable = 0;
  // A press that is taken ends the modal state, so FModal tells whether the cell handled the press
  // at all, not merely whether it sent something.
  MenuHandler->SetModal(true, PetTradeForm.get());
  RightPress(*trade);
  EXPECT_TRUE(MenuHandler->FModal);
  EXPECT_EQ(Requests(), Strings{});
  PetTradeForm->FEditable = 1;
  RightPress(*trade);
  EXPECT_FALSE(MenuHandler->FModal);
  // After the command bytes come 11001 as F9 2A, then 3 as the two bytes 03 00: the values of the
  // piece added just before, not those of the pet.
  EXPECT_EQ(Requests(), Strings{Hex("97 17 02 F9 2A 03 00 01 01")});
}

// --- Growth points -----------------------------------------------------------------------

TEST_F(PetWindows, GrowthPointsMoveOneAtATimeAndOnlyIncreasesAreSent) {
  // The pet starts with 5 points and strength 60. Speed at 199 sits one below its ceiling of 200,
  // so of two raises only the first takes a point and 4 remain.
  OwnRole->FPets[1].Learning = 10;
  OwnRole->FPets[1].Speed = 199;
  Ttul_PetPointForm points;
  points.Open();
  points.Increase(3);
  points.Increase(3);
  EXPECT_EQ(points.FPoints, 4) << "199 takes one point";
  // Three raises bring strength to 63 and leave 1 point. Three of the four lowerings give those
  // points back, and the fourth is ignored at the loaded 60, so 4 points are free again.
  for (int i = 0; i < 3; ++i) points.Increase(1);
  for (int i = 0; i < 4; ++i) points.Decrease(1);
  EXPECT_EQ(points.FValues[1], 60) << "not below the loaded value";
  points.Increase(0);
  points.Increase(0);
  points.Confirm();
  // Each pair is the value's index plus one, then its increase: 01 02 is index 0 raised by two, 04
  // 01 is speed raised by one. Strength ended where it began and is left out.
  EXPECT_EQ(Requests(), Strings{Hex("97 12 01 02 04 01")}) << "no pair for strength";
  EXPECT_EQ(OwnRole->GetPetGrowthPoints(), 2);
  // Cancel forgets; with no points nothing moves and OK sends nothing.
  points.Open();
  // Two points are left after the confirm, so the third raise has nothing to spend. Cancel drops
  // the raises, and opening again reads the untouched 2 from the record.
  points.Increase(0);
  points.Increase(0);
  points.Increase(0);
  points.Cancel();
  points.Open();
  EXPECT_EQ(points.FPoints, 2);
  OwnRole->FPets[1].GrowthPoints = 0;
  points.Open();
  points.Increase(2);
  points.Confirm();
  EXPECT_TRUE(Requests().empty());
  // No current pet: zeros, and plus does nothing.
  OwnRole->FCurPet = 0;
  points.Open();
  points.Increase(0);
  // With current pet 0 no slot is read, so the values of slot 1 must not show through.
  EXPECT_EQ(points.FValues, (std::array<uint8_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(points.FPoints, 0);
}

// --- The pet bag window --------------------------------------------------------------------

TEST_F(PetWindows, CancelUndoesEveryStagedMoveOnBothSides) {
  // The weights are set low so that the pet's load of 20 cannot refuse a deposit.
  Item(11001, 1).Weight = 1;
  Item(11002, 1).Weight = 1;
  Item(11003, 1).Weight = 1;
  Put(1, 0, 11001);
  Put(1, 1, 11002);
  StageCtrl->FPetBag[0] = Rtul_ItemType{11003, 7, 1, 0};
  Tzov_PetBankForm& bank = Bank();
  bank.DepositFromBag(1, 0);
  bank.DepositFromBag(1, 1);
  bank.Withdraw(0, 0);
  // A withdrawal lands in the character's bag at once, before anything is sent. That is why Cancel
  // has to take it back as well as return the deposits.
  EXPECT_EQ(OwnRole->CountItem(11003), 1);
  bank.Cancel();
  // The window is freed when the queues are flushed, not inside Cancel, so the reference must not
  // be used after this line.
  MenuHandler->FlushQueues();
  EXPECT_EQ(OwnRole->CountItem(11001), 1);
  EXPECT_EQ(OwnRole->CountItem(11002), 1);
  EXPECT_EQ(OwnRole->CountItem(11003), 0) << "the withdrawal is taken back too";
  EXPECT_FALSE(PetBankForm);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(PetWindows, InAndOutBeforeOKSendsNothingAndOnlyEqualPiecesCancel) {
  Item(11001, 1).Weight = 1;
  Put(1, 0, 11001, 5, 1);
  // Place 1 is taken by a piece of the same code with durability 9, so the deposit of durability 5
  // goes to the free place 0.
  StageCtrl->FPetBag[1] = Rtul_ItemType{11001, 9, 1, 0};
  Tzov_PetBankForm& bank = Bank();
  bank.DepositFromBag(1, 0);
  bank.Withdraw(0, 0);  // the piece just put in (durability 5)
  bank.Commit();
  EXPECT_TRUE(Requests().empty());
  // Lets the committed window go before Bank() builds the next one. The piece is back in bag 1,
  // row 0, ready to be deposited again.
  MenuHandler->FlushQueues();
  // A different piece of the same code is no pair.
  Tzov_PetBankForm& again = Bank();
  again.DepositFromBag(1, 0);
  again.Withdraw(0, 1);  // durability 9
  again.Commit();
  // The withdrawal (97 1D) is sent ahead of the deposit (97 1C) although it was staged second. The
  // durabilities 09 00 and 05 00 keep the two apart.
  EXPECT_EQ(Requests(), (Strings{Hex("97 1D F9 2A 09 00 01"), Hex("97 1C F9 2A 05 00 01")}));
}

TEST_F(PetWindows, TheBackpackGoesOnAnEmptyPetAndComesOffLast) {
  Item(PetBackpackItem, 20);
  Item(11001, 1);
  Put(3, 0, PetBackpackItem);
  // Any item already on the pet is enough to refuse the backpack.
  StageCtrl->FPetBag[0] = Rtul_ItemType{11001, 0, 0, 0};
  Tzov_PetBankForm& bank = Bank();
  bank.DepositFromBag(3, 0);
  EXPECT_EQ(Notices(), Strings{GB("放入宠物背包失败,请先清空宠物身上其他物品")});
  MenuHandler->FlushQueues();
  PetBankForm.reset();
  StageCtrl->FPetBag[1] = Rtul_ItemType{PetBackpackItem, 0, 0, 0};
  Tzov_PetBankForm& two = Bank();
  // With the piece still at place 0 and this deposit, two items are carried beside the backpack at
  // place 1, so it may not come off.
  Put(1, 0, 11001);
  two.DepositFromBag(1, 0);
  two.Withdraw(0, 1);  // the backpack while two items are carried
  EXPECT_EQ(Notices(), Strings{GB("取下宠物背包失败,请先清空宠物身上其他物品")});
  MenuHandler->FlushQueues();
  EXPECT_FALSE(PetBankForm) << "the whole window cancels";
  EXPECT_EQ(OwnRole->CountItem(11001), 1) << "the deposit went back";
}

TEST_F(PetWindows, AFullPetTakesNoMoreWithoutANotice) {
  // Zero weight and strength 200 take the load limit out of play, so the refusal can come only
  // from the 100 occupied places.
  Item(11001, 1).Weight = 0;
  for (int i = 0; i < 100; ++i) StageCtrl->FPetBag[i] = Rtul_ItemType{11001, 0, 0, 0};
  OwnRole->FPets[1].Strength = 200;
  Put(1, 0, 11001);
  Tzov_PetBankForm& bank = Bank();
  bank.DepositFromBag(1, 0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(bank.FDepositList.empty());
}

TEST_F(PetWindows, TheMoneyWindowChecksItsAmount) {
  Bank();
  OwnRole->FMoney = 2000000;
  OwnRole->FPets[1].Money = 400000;
  // The pet may hold 1,000,000: 400,000 plus 600,000 just fits and one more does not. Amounts go
  // out in four bytes, low byte first, so 600,000 (0x927C0) becomes C0 27 09 00. Text with a
  // letter is dropped silently, while an empty field gives a notice.
  const struct {
    const char* Typed;
    bool Withdraw;
    Strings Sent;
    Strings Noticed;
  } cases[] = {
      {"600000", false, {Hex("97 1F C0 27 09 00")}, {}},
      {"600001", false, {}, {GB("宠物金额上限已满")}},
      {"12a", false, {}, {}},
      {"", false, {}, {GB("请输入正确数字")}},
      {"400001", true, {}, {GB("宠物身上无那么多金额！")}},
      {"400000", true, {Hex("97 20 80 1A 06 00")}, {}},
  };
  // Confirm sends a request without changing the pet's money itself, so every row starts from the
  // same 400,000. The flush at the end lets the old window finish closing before the next is made.
  for (const auto& c : cases) {
    PetInputEditForm = std::make_unique<Tzov_InputEditForm>();
    PetInputEditForm->ChooseWithdraw(c.Withdraw);
    PetInputEditForm->FEditor->SetText(c.Typed);
    PetInputEditForm->Confirm();
    EXPECT_EQ(Requests(), c.Sent) << c.Typed;
    EXPECT_EQ(Notices(), c.Noticed) << c.Typed;
    MenuHandler->FlushQueues();
  }
}

TEST_F(PetWindows, TheWithdrawCapIsWorkedOutIn64Bits) {
  Bank();
  OwnRole->FFortune = 250;  // a cap of 2,500,000,000 for these looks
  OwnMan()->FPlayer = &PlayerRecord(1001);
  OwnMan()->FPlayer->FLook = 11;
  // 4,294,000,000 plus the 1,000,000 withdrawn is 4,295,000,000, which passes 2^32. In 32 bits it
  // would wrap to 32,704 and seem far below the cap.
  OwnRole->FMoney = 4294000000u;
  OwnRole->FPets[1].Money = 1000000;
  PetInputEditForm = std::make_unique<Tzov_InputEditForm>();
  PetInputEditForm->ChooseWithdraw(true);
  PetInputEditForm->FEditor->SetText("1000000");
  PetInputEditForm->Confirm();
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Notices(), Strings{GB("玩家金额上限已满")});
}

// --- The errand window ---------------------------------------------------------------------

TEST_F(PetWindows, ErrandPricesRoundHalvesToEven) {
  // Buying costs a tenth more than the price and selling brings seven tenths of it. A price of 5
  // gives 5.5 and 3.5, rounded to 6 and 4; a price of 25 gives 27.5, rounded to 28.
  EXPECT_EQ(PetBuyingPrice(100), 110u);
  EXPECT_EQ(PetSellingPrice(100), 70u);
  EXPECT_EQ(PetBuyingPrice(5), 6u);
  EXPECT_EQ(PetSellingPrice(5), 4u);
  EXPECT_EQ(PetBuyingPrice(25), 28u);
}

TEST_F(PetWindows, TheShopHoldsTwoHundredThirtyEightAndMatchesTheRangeScan) {
  Learn(1);
  Tzov_PetLifeSkillForm& errand = Errand();
  // Rows 0 to 78 fill three columns, 237 entries, and row 79 adds one more, so the last two of
  // these 240 are dropped. The codes repeat every eight entries, which shows that duplicates are
  // not merged.
  for (int i = 0; i < 240; ++i) errand.AddShopEntry(uint16_t(11001 + i % 8), 1, 1);
  int shown = 0;
  for (const auto& column : errand.FShopList)
    for (const TPetErrandEntry& e : column) shown += e.Code != 0;
  EXPECT_EQ(shown, 238);
  EXPECT_EQ(errand.FShopList[1][79].Code, 0) << "row 79 takes column 0 only";
  // The counter is wider than a code because a 16-bit one would wrap at 65535 and never end the
  // loop.
  for (uint32_t code = 0; code < 65536; ++code)
    ASSERT_EQ(IsPetShopItem(uint16_t(code)), IsPetShopItemByRanges(uint16_t(code))) << code;
}

TEST_F(PetWindows, BuyingSpendsThePetsMoneyAndTheArrowsDiscardTheChoice) {
  Learn(1);
  Item(11001, 1).Price = 100;
  ItemTable[ItemCodeMap[11001]].UseType = 1;
  const uint16_t rows = ItemRowCount;
  // The window scans the item table up to ItemRowCount while it is built, so the count is raised
  // just for that moment and put back afterwards.
  ItemRowCount = std::max<uint16_t>(ItemRowCount, ItemCodeMap[11001]);
  OwnRole->FPets[1].Money = 500;
  Tzov_PetLifeSkillForm& errand = Errand();
  ItemRowCount = rows;
  ASSERT_EQ(errand.FShopList[0][0].Code, 11001);
  // Dropping shop cell 0 chooses its item: 100 costs 110, so 500 falls to 390. Cell 18 is the
  // first cell of the chosen list, and dropping it undoes the purchase.
  errand.FCells[0]->OnDragDrop(errand.FCells[0], nullptr);
  EXPECT_EQ(errand.FPetMoney, 390u);
  EXPECT_EQ(errand.FTotal, 110u);
  errand.FCells[18]->OnDragDrop(errand.FCells[18], nullptr);
  EXPECT_EQ(errand.FPetMoney, 500u);
  errand.FCells[0]->OnDragDrop(errand.FCells[0], nullptr);
  // Forward and back ends in the mode it started from, yet the choice is gone: each change of mode
  // discards it.
  errand.NextMode();
  errand.PrevMode();
  EXPECT_EQ(errand.FChosenCount, 0);
  EXPECT_EQ(errand.FChosenList[0][0].Code, 0);
  EXPECT_EQ(errand.FTotal, 0u);
}

// The errand's title reads "让 Bai 去城内购买物品": with only 让's glyph
// inked, ink of the title's colour shows where the title begins.
TEST_F(PetWindows, TheErrandTitleOpensWithRang) {
  Learn(1);
  // Fonts are indexed by Big5, so the GB pair is converted first to find the glyph. Only that
  // glyph gets ink, a full 12 by 12 block, which keeps the rest of the title from adding to the
  // count.
  const std::string rang = GB("让");
  const uint16_t big5 = GBPairToBig5(uint8_t(rang[0]), uint8_t(rang[1]));
  TFontImage image;
  for (int c = 0; c < 12; ++c)
    for (int r = 0; r < 12; ++r) image.SetSmallFull(Twb_Chinese::GlyphIndex(uint8_t(big5 >> 8), uint8_t(big5)), c, r);
  LoadFontImage(image);
  InitializeTextSurfaces(2);
  Surface frame{800, 600};
  // The frame is a local surface, so the global pointer must be put back before the function
  // returns.
  Surface* const saved = BackSurface;
  BackSurface = &frame;
  Tzov_PetLifeSkillForm& errand = Errand();
  errand.SetVisible(true);
  Frame(0, 0);
  int inked = 0;
  // Counts title-coloured pixels in a 14 by 14 area around the expected place of the first glyph.
  // The threshold leaves room for a small shift but not for another character standing first.
  for (int32_t y = 372; y < 386; ++y)
    for (int32_t x = 248; x < 262; ++x) inked += frame.Pixel(x, y) == PetTextPlain;
  BackSurface = saved;
  FinalizeTextSurfaces();
  FreeFonts();
  EXPECT_GT(inked, 20);
}

// The window's texts and pictures stand at fixed places on the screen: in
// deliver mode the friend's name box lies on the name editor, left of where
// it would fall if it were placed from the window's corner.
TEST_F(PetWindows, TheDeliverNameBoxLiesOnTheNameEditor) {
  const uint16_t boxColour = 0x07FF;
  const ScopedMenuPictures menu({}, {{"yes003", BuildCachePicEntry(8, 8, std::vector<uint16_t>(8 * 8, boxColour))}});
  Learn(4);
  // The flag is set before the window is built, so that it opens in deliver mode.
  Pet().FErrands[4] = 1;
  Surface frame{800, 600};
  Surface* const saved = BackSurface;
  BackSurface = &frame;
  Tzov_PetLifeSkillForm& errand = Errand();
  ASSERT_EQ(errand.FMode, Tzov_PetLifeSkillForm::Deliver);
  errand.SetVisible(true);
  Frame(0, 0);
  // The same offset is read twice, once from the screen's origin and once from the window's
  // corner. The box's colour may appear only at the first.
  const uint16_t atScreen = frame.Pixel(403, 74), fromCorner = frame.Pixel(errand.FLeft + 403, errand.FTop + 74);
  BackSurface = saved;
  EXPECT_EQ(atScreen, boxColour);
  EXPECT_NE(fromCorner, boxColour);
}

TEST_F(PetWindows, ClosingClearsTheErrandFlagsSendingDoesNot) {
  Learn(2);  // deposit
  Item(11001, 1);
  StageCtrl->FPetBagCopy[0] = Rtul_ItemType{11001, 3, 1, 0};
  Pet().FErrands[2] = 1;
  // Closing without sending calls the errand off, so the flag has to drop.
  Errand().Close();
  EXPECT_EQ(Pet().FErrands[2], 0);
  MenuHandler->FlushQueues();
  Pet().FErrands[2] = 1;
  Tzov_PetLifeSkillForm& errand = Errand();
  EXPECT_EQ(errand.FMode, Tzov_PetLifeSkillForm::Deposit);
  errand.FCells[0]->OnDragDrop(errand.FCells[0], nullptr);
  errand.Send();
  // The durability 3 of the chosen piece follows its code as 03 00.
  EXPECT_EQ(Requests(), Strings{Hex("97 1E 03 F9 2A 03 00 01")});
  EXPECT_EQ(Notices(), Strings{GB("Q宝帮忙寄放物品中.....")});
  // After sending, the pet is really on its errand, so the flag must outlive the window that the
  // flush below frees.
  EXPECT_EQ(Pet().FErrands[2], 1);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(PetLifeSkillForm);
}

TEST_F(PetWindows, AnUnknownFriendKeepsTheWindowAndEveryWayOutFreesTheFriendList) {
  Learn(4);  // deliver
  Item(11001, 1);
  StageCtrl->FPetBagCopy[0] = Rtul_ItemType{11001, 3, 1, 0};
  GameSet->FFriendNames = {"Lin"};
  Pet().FErrands[4] = 1;
  Tzov_PetLifeSkillForm& errand = Errand();
  errand.FCells[0]->OnDragDrop(errand.FCells[0], nullptr);
  errand.FNameEditor->SetText("Nobody");
  errand.Send();
  // A name that is not among the friends stops the sending but not the window: the choice stays,
  // and another name can be tried.
  EXPECT_EQ(Notices(), Strings{GB("名称输入错误，或此人不在线上，请重新输入！")});
  ASSERT_TRUE(PetLifeSkillForm);
  EXPECT_EQ(errand.FChosenList[0][0].Code, 11001);
  errand.OpenFriendList();
  ASSERT_TRUE(errand.FFriendPop);
  errand.SetFriendName(5);  // no such entry
  EXPECT_EQ(errand.FNameEditor->FText, "");
  errand.SetFriendName(0);
  EXPECT_EQ(errand.FNameEditor->FText, "Lin");
  // A weak token can watch the pop-up without keeping it alive, so its expiry proves that the
  // pop-up was freed.
  const std::weak_ptr<const void> pop = errand.FFriendPop->LifeToken();
  errand.Close();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(PetLifeSkillForm);
  // The pop-up went with the window: a press on where it stood reaches nothing freed.
  EXPECT_TRUE(pop.expired());
  EXPECT_EQ(MenuHandler->FPopup, nullptr);
}

TEST_F(PetWindows, TheErrandFlagUpkeepWaitsForACompanion) {
  Learn(1);
  Tzov_PetLifeSkillForm& errand = Errand();
  errand.SetVisible(true);
  // With two flags raised, painting keeps only one of them.
  Pet().FErrands[3] = Pet().FErrands[1] = 1;
  errand.PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(Pet().FErrands[1], 1) << "buy comes first";
  EXPECT_EQ(Pet().FErrands[3], 0);
  // From here on Pet() must not be called, as it dereferences the companion that has just been
  // freed.
  DetachManPet(*OwnMan());
  errand.PaintAndHitTest(*MenuHandler);
  EXPECT_TRUE(errand.FVisible);
}

// --- The skill windows and the game time ------------------------------------------------------

TEST_F(PetWindows, AnUnlearnedSkillIsNoticedAndADevelopedOneIsNotChosenAgain) {
  Pelk_PetSkillForm = std::make_unique<Tpelk_PetSkillForm>();
  MenuHandler->AddForm(Pelk_PetSkillForm.get());
  Pelk_PetSkillForm->Fill();
  Pelk_PetSkillForm->PickLine(0);
  EXPECT_EQ(Notices(), Strings{"Bai" + GB("没有贩卖物品的生活技能")});
  EXPECT_FALSE(PetLifeSkillForm);
  // The same line that raised a notice now opens the errand window, because the skill is learned
  // on both sides.
  Learn(0);
  Pelk_PetSkillForm->PickLine(0);
  ASSERT_TRUE(PetLifeSkillForm);
  EXPECT_EQ(PetLifeSkillForm->FMode, Tzov_PetLifeSkillForm::Sell);
  EXPECT_FALSE(PetLifeSkillForm->FFriendButton->FVisible);

  Pelk_SelSkillForm = std::make_unique<Tpelk_SelSkillForm>();
  MenuHandler->AddForm(Pelk_SelSkillForm.get());
  Pelk_SelSkillForm->Show();
  Pelk_SelSkillForm->Choose(0);
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Notices(), Strings{GB("你的Q宝已开发过此生活技能")});
  // Skills are numbered from 1 on the wire, so index 5 is sent as 06. Skill 0 was refused above
  // because it has a value already.
  Pelk_SelSkillForm->Choose(5);
  EXPECT_EQ(Requests(), Strings{Hex("97 1B 06")});
}

TEST(PetGameTime, FormatsMonthDayAndDoubleHour) {
  EXPECT_EQ(FormatGameTime(0, 0), GB(" 1月 1日子时0刻"));
  // A year is 34560 units, a month 2880, a day 96 and a double hour 8. Eleven months and nine days
  // gone give month 12, day 10; the remaining 95 is 11 * 8 + 7, the last double hour at 7.
  EXPECT_EQ(FormatGameTime(34560 + 2880 * 11 + 96 * 9 + 95, 0), GB("12月10日亥时7刻"));
  EXPECT_EQ(FormatGameTime(2880 + 96, 1), GB(" 2月 2日"));
  EXPECT_EQ(FormatGameTime(34560 + 2880 * 10 + 96 * 11, 1), GB("11月12日"));
  // Form 0 gives date and hour, form 1 the date alone and form 2 just the count of whole years.
  EXPECT_EQ(FormatGameTime(34560 * 3, 2), "3");
  EXPECT_EQ(FormatTwoDigits(9), " 9");
  EXPECT_EQ(FormatTwoDigits(10), "10");
  // A negative time still yields day 1, never a zero or negative day.
  EXPECT_EQ(SplitGameDate(-5).Day, 1);
}

// The pet grid's bar has its track drawn behind it, one picture in two
// parts that meet at 274 and end at the bar's foot, 358.
TEST_F(PetWindows, ThePetBarsTrackIsDrawnInTwoParts) {
  constexpr uint16_t Upper = 0x001F, Lower = 0x07E0, PastTheBar = 0xF800;
  std::vector<uint16_t> pixels;
  // The picture starts at screen row 104, so its first 170 rows end at 274 and the next 84 at 358.
  // The rows from 254 on have their own colour to show up if they were drawn past the foot.
  for (int32_t row = 0; row < 300; ++row) pixels.insert(pixels.end(), 10, row < 170 ? Upper : row < 254 ? Lower : PastTheBar);
  const ScopedMenuPictures menu({}, {{"seaf05", BuildCachePicEntry(10, 300, pixels)}});
  Surface frame{800, 600};
  Surface* const saved = BackSurface;
  BackSurface = &frame;
  Bank().SetVisible(true);
  Frame(0, 0);
  BackSurface = saved;
  for (const int32_t y : {104, 200, 273}) EXPECT_EQ(frame.Pixel(585, y), Upper) << y;
  for (const int32_t y : {274, 357}) EXPECT_EQ(frame.Pixel(585, y), Lower) << y;
  for (const int32_t y : {358, 400}) EXPECT_NE(frame.Pixel(585, y), PastTheBar) << "nothing below the bar's foot at " << y;
}

// A shorter track picture: its top from the top arrow, its lower end, the
// last 84 rows, above the bar's foot.
TEST_F(PetWindows, AShortTrackPictureEndsAtTheBarsFoot) {
  constexpr uint16_t Top = 0x001F, End = 0x07E0;
  std::vector<uint16_t> pixels;
  // The split is at 120 - 84 = 36: the last 84 rows carry the end colour and must cover 274 to
  // 357, however short the picture is.
  for (int32_t row = 0; row < 120; ++row) pixels.insert(pixels.end(), 10, row < 36 ? Top : End);
  const ScopedMenuPictures menu({}, {{"seaf05", BuildCachePicEntry(10, 120, pixels)}});
  Surface frame{800, 600};
  Surface* const saved = BackSurface;
  BackSurface = &frame;
  Bank().SetVisible(true);
  Frame(0, 0);
  BackSurface = saved;
  EXPECT_EQ(frame.Pixel(585, 104), Top);
  EXPECT_EQ(frame.Pixel(585, 274), End) << "the lower end starts at 274";
  EXPECT_EQ(frame.Pixel(585, 357), End) << "and reaches the bar's foot";
  EXPECT_NE(frame.Pixel(585, 358), End);
}

// The pet grid's bar pressed on its down arrow, where the arrow is drawn,
// down to the last row: the thumb ends above the arrow.
TEST_F(PetWindows, AtThePetBagsLastRowTheThumbStaysAboveTheDownArrow) {
  const uint16_t thumbColour = 0xF800;
  const ScopedMenuPictures menu({}, {{"seaf04", BuildCachePicEntry(20, 20, std::vector<uint16_t>(20 * 20, thumbColour))}});
  Surface frame{800, 600};
  Surface* const saved = BackSurface;
  BackSurface = &frame;
  Tzov_PetBankForm& bank = Bank();
  bank.SetVisible(true);
  const Twb_ScrollBar& bar = *bank.FPetScroll;
  const TRect r = bar.ScreenRect();
  // The arrow stands 4 pixels above the bar's bottom edge, so its rows run from here to r.Bottom -
  // 5, and the press at r.Bottom - 6 falls on it.
  const int32_t arrowTop = r.Bottom - 4 - bar.FArrowHeight;
  for (int press = 0; press < 25; ++press) {
    // The move and the painted frame come before the press, so that the bar is found under the
    // mouse when the button goes down.
    MenuHandler->MouseMove(0, r.Left + 10, r.Bottom - 6);
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->MouseDown(0, 0, r.Left + 10, r.Bottom - 6);
    MenuHandler->MouseUp(0, 0, r.Left + 10, r.Bottom - 6);
  }
  Frame(0, 0);
  BackSurface = saved;
  EXPECT_EQ(bank.FPetScrollPosition, Tzov_PetBankForm::PetRows - Tzov_PetBankForm::PetShownRows);
  EXPECT_EQ(frame.Pixel(r.Left + 10, arrowTop - 6), thumbColour) << "the thumb is at the end of its track";
  for (int32_t y = arrowTop; y < r.Bottom - 4; ++y) EXPECT_NE(frame.Pixel(r.Left + 10, y), thumbColour) << y;
}

// The pet bag window, opened by the status window's bag button: the tab of
// the chosen bag lies over the neighbours it overlaps.
TEST_F(PetWindows, TheChosenBagsTabLiesOverItsNeighbours) {
  ArchiveEntries pictures = TabStripPictures();
  for (const char* button : {"pet002", "pet002s"})
    pictures.emplace_back(button, BuildCachePicEntry(96, 20, std::vector<uint16_t>(96 * 20, 0x7BEF)));
  const ScopedMenuPictures menu({}, pictures);
  Surface frame{800, 600};
  BackSurface = &frame;
  Ttul_PetForm& status = Status();
  MenuHandler->FlushQueues();
  // The bag window is opened through the button, not through Bank(), so the path from the status
  // window is covered too.
  PressMiddleOf(*status.FButtons[6]);
  MenuHandler->FlushQueues();
  ASSERT_TRUE(PetBankForm);
  PressMiddleOf(*PetBankForm->FTabs[1]);
  ASSERT_EQ(PetBankForm->FTag, 2);
  Frame(0, 0);
  // Tab 2 is chosen, so its colour wins both overlaps it shares, with tab 1 and with tab 3. In the
  // last overlap tab 3 shows in its unchosen colour.
  EXPECT_EQ(TabOverlapPixels(frame, PetBankForm->FTabs),
            (std::vector<uint16_t>{TabStripColour(2, true), TabStripColour(2, true), TabStripColour(3, false)}));
  BackSurface = nullptr;
}

}  // namespace
