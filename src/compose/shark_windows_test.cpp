// The shark care window (training and play, feeding, the item list and its
// scroll, the pills and the item results) and the attribute point window
// in its three modes.
#include "pets/shark_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/luck/shark_games.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/b_sgame.h"
#include "ui/gorp_unit.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

using Strings = std::vector<std::string>;

// Sets up one shark for these tests and drives the care window through the global window pointers.
// Requests() and Notices() hand over what has gathered and empty it, so each check covers only
// what happened since the last call.
class SharkCare : public ItemWindowsFixture {
protected:
  SharkCare() {
    for (uint16_t code = 54101; code <= 54106; ++code) Item(code, 30);  // a kind of bag 3
    Twb_StageCtrl::TSharkPetRecord& s = StageCtrl->FShark;
    s.SharkId = 7;
    s.Name = "Fin";
    // The four values stand in the order the point window uses for its rows 0 to 3 and for the
    // bytes it sends: 50, 30, 99, 21 is 32 1E 63 15.
    s.Strength = 50;
    s.Speed = 30;
    s.Stamina = 99;
    s.Burst = 21;
    s.Satiety = 11;
    s.FreePoints = 3;
    s.Look = 2;
  }
  ~SharkCare() override {
    // MenuHandler was given raw pointers, so both windows leave it before the resets below destroy
    // them. Either may be null, as not every test opens them.
    for (Twb_Form* f : {static_cast<Twb_Form*>(Gorp_SharkMenu.get()), static_cast<Twb_Form*>(Gorp_SharkPoint.get())})
      if (f) MenuHandler->RemoveForm(f);
    Gorp_SharkPoint.reset();
    Gorp_SharkMenu.reset();
    TrainShark.reset();
    SharkGame.reset();
  }
  TGorp_SharkMenu& Care() {
    if (!Gorp_SharkMenu) {
      Gorp_SharkMenu = std::make_unique<TGorp_SharkMenu>();
      MenuHandler->AddForm(Gorp_SharkMenu.get());
    }
    // An existing window is opened again, so a loop can call Care() after a started game has
    // hidden it.
    Gorp_SharkMenu->Open();
    return *Gorp_SharkMenu;
  }
  // Dereferences without a check: a pill must have opened the point window first.
  TGorp_SharkPoint& Points() { return *Gorp_SharkPoint; }
  Twb_StageCtrl::TSharkPetRecord& Shark() { return StageCtrl->FShark; }
  static void Answer(bool OK) { OK ? OKCancelForm->OKClick() : OKCancelForm->CancelClick(); }
};

TEST_F(SharkCare, TrainingAndPlayNeedASatedRestedShark) {
  // The rows sit on both sides of the two limits: satiety 9 refuses and 10 passes, ten goes today
  // refuse and nine pass. Only the wording for a tired shark differs between training and play.
  const struct {
    uint8_t Satiety, Today;
    bool Train;
    const char* Refusal;  // nullptr: the game starts
  } cases[] = {
      {9, 0, true, "鲨鱼肚子饿了，无法进行！"},
      {9, 0, false, "鲨鱼肚子饿了，无法进行！"},
      {10, 10, true, "鲨鱼今天已经很累了，不适宜再训练！"},
      {10, 10, false, "鲨鱼今天已经很累了，不适宜再玩游戏！"},
      {10, 9, true, nullptr},
      {10, 9, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Satiety) + (c.Train ? " train" : " play"));
    Shark().Satiety = c.Satiety;
    Shark().TrainingsToday = Shark().GamesToday = c.Today;
    TGorp_SharkMenu& care = Care();
    MenuHandler->FlushQueues();
    (care.*(c.Train ? &TGorp_SharkMenu::Train : &TGorp_SharkMenu::Play))();
    MenuHandler->FlushQueues();
    // Kept in a variable because a second Requests() call would come back empty.
    const Strings sent = Requests();
    if (c.Refusal) {
      EXPECT_EQ(Notices(), Strings{GB(c.Refusal)});
      EXPECT_TRUE(sent.empty());
      EXPECT_TRUE(care.FVisible);
      continue;
    }
    EXPECT_TRUE(Notices().empty());
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], Hex(c.Train ? "9F 09" : "9F 0D"));
    EXPECT_FALSE(care.FVisible);
    EXPECT_TRUE(c.Train ? bool(TrainShark) : bool(SharkGame));
  }
}

TEST_F(SharkCare, FeedingAsksFirst) {
  TGorp_SharkMenu& care = Care();
  care.Feed();
  ASSERT_TRUE(OKCancelForm->FVisible);
  Answer(false);
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(care.FFeeding->FPlaying);
  care.Feed();
  Answer(true);
  EXPECT_EQ(Requests(), Strings{Hex("9F 0C")});
  EXPECT_TRUE(care.FFeeding->FPlaying);
  // Hidden by hand, since otherwise a dialog still up from the answered question could not be told
  // from one opened by the next Feed().
  OKCancelForm->SetVisible(false);
  care.Feed();
  EXPECT_FALSE(OKCancelForm->FVisible) << "no second feeding while the first plays";
}

TEST_F(SharkCare, RenameAndAbandonAsk) {
  TGorp_SharkMenu& care = Care();
  // A name goes out as its plain bytes after 9F 10, with no length or end mark: "Finn" is 46 69 6E
  // 6E. An empty name gives a notice and no request.
  const struct {
    const char* Typed;
    const char* Sent;    // hex, or nullptr
    const char* Notice;  // or nullptr
  } names[] = {{"Finn", "9F 10 46 69 6E 6E", nullptr}, {"", nullptr, "输入错误"}};
  for (const auto& n : names) {
    care.Rename();
    ASSERT_TRUE(TextInputForm->FVisible);
    TextInputForm->FEditor->SetText(n.Typed);
    TextInputForm->OKClick();
    EXPECT_EQ(Requests(), n.Sent ? Strings{Hex(n.Sent)} : Strings{}) << n.Typed;
    EXPECT_EQ(Notices(), n.Notice ? Strings{GB(n.Notice)} : Strings{}) << n.Typed;
  }
  care.Abandon();
  Answer(false);
  EXPECT_TRUE(Requests().empty());
  care.Abandon();
  Answer(true);
  MenuHandler->FlushQueues();
  EXPECT_EQ(Requests(), Strings{Hex("9F 11")});
  EXPECT_FALSE(care.FVisible);
}

TEST_F(SharkCare, ThirteenItemsScrollFourEntriesAStep) {
  // Each piece's durability equals its place, which makes pieces of one code distinguishable.
  // Sorted by code, entries 0 to 6 are places 6 to 12 and entries 7 to 12 are places 0 to 5.
  for (int place = 0; place < 13; ++place) Put(3, place, uint16_t(place < 6 ? 54105 : 54101), uint16_t(place));
  TGorp_SharkMenu& care = Care();
  ASSERT_EQ(care.FItems.size(), 13u);
  // Three steps of four entries bring entry 12, the thirteenth, into the first cell.
  EXPECT_EQ(care.FScroll->FMax, 3);
  // Listed by code: the seven 54101 first, in place order.
  EXPECT_EQ(care.FItems[0].Slot, 6);
  EXPECT_EQ(uint16_t(care.FItems[7].Code), 54105);
  EXPECT_EQ(care.FCells[0]->FPicture, 54101);
  care.FScroll->LineDown();
  EXPECT_EQ(care.FCells[0]->FPicture, uint16_t(care.FItems[4].Code));
  // Entry 4 has the same code as entry 0, so the picture alone would not prove the scroll; the
  // count does, being 10 (place 10) where entry 0 has 6.
  EXPECT_EQ(care.FCells[0]->FCount, care.FItems[4].Durability);
  care.FScroll->LineDown();
  care.FScroll->LineDown();
  EXPECT_EQ(care.FCells[0]->FPicture, 54105) << "entry 12, the last";
  EXPECT_EQ(care.FCells[1]->FPicture, 0);
  EXPECT_FALSE(care.FCells[1]->FEnabled);
  // A use from the scrolled cell sends that entry.
  care.UseItem(1);
  // 54105 is D359 in hex and travels low byte first, as 59 D3.
  EXPECT_EQ(Requests(), Strings{Hex("9F 1C 59 D3 05 00 00")});
  // The pending index counts in the whole list, not in the cells: UseItem counts cells from 1, so
  // cell 1 after three steps is 0 + 3 * 4 = 12. That entry is the piece at bag place 5, which
  // takes the mark.
  EXPECT_EQ(care.FPending, 12);
  EXPECT_EQ(OwnRole->GetBag(3)[5].State, TGorp_SharkMenu::PendingState);
}

TEST_F(SharkCare, PillsTakenBeforeAreRefused) {
  Put(3, 0, 54102);
  Put(3, 1, 54106);
  TGorp_SharkMenu& care = Care();
  Shark().ResetPillTaken = 1;
  Shark().PowerPillsEaten = 10;
  care.UseItem(1);
  care.UseItem(2);
  // The reset pill is refused by a flag and the power pill by a count of ten. Neither refusal
  // marks a piece or opens the point window.
  EXPECT_EQ(Notices(), (Strings{GB("你的鲨鱼已经服用过") + GB("属性重整丹"), GB("你的鲨鱼已经吃过10颗鲨鱼乾坤丹...")}));
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(Gorp_SharkPoint);
  EXPECT_EQ(care.FPending, -1);
  // The tenth power pill still opens the point window with the pill.
  Shark().PowerPillsEaten = 9;
  care.UseItem(2);
  ASSERT_TRUE(Gorp_SharkPoint);
  EXPECT_EQ(Points().FMode, 1);
  EXPECT_EQ(Points().FItemText, Hex("5A D3 00 00 00"));
  // The pill is marked as soon as the point window opens, before any request, so Cancel has a mark
  // to undo.
  EXPECT_EQ(OwnRole->GetBag(3)[1].State, 23);
  // Cancelled without a request: the pill is free again.
  Points().Cancel();
  EXPECT_EQ(OwnRole->GetBag(3)[1].State, 0);
  // The mark has to go from the window's own list as well as from the bag.
  EXPECT_EQ(care.FItems[1].State, 0);
  EXPECT_EQ(care.FPending, -1);
}

TEST_F(SharkCare, ItemResultsFreeOrRemoveThePendingPiece) {
  Put(3, 0, 54101, 5);
  Put(3, 1, 54101, 5);
  Put(3, 2, 54102);
  TGorp_SharkMenu& care = Care();
  care.UseItem(1);
  Requests();
  EXPECT_EQ(care.FCells[0]->FInfoKind, 23) << "the pending cell is drawn empty";
  for (uint8_t r = 1; r <= 6; ++r) {
    // A refusal frees the piece, so it must be used again before the next result has anything to
    // act on. In the first round it is still pending from the use above, and this extra press must
    // add no notice to the six expected below.
    care.UseItem(1);
    care.HandleItemResult(38, std::string{char(38), char(r)});
    EXPECT_EQ(OwnRole->GetBag(3)[0].State, 0) << int(r);
    EXPECT_EQ(care.FCells[0]->FInfoKind, 0);
  }
  EXPECT_EQ(Notices(), (Strings{GB("目前鲨鱼还不饿"), GB("已经有强化丹的药效"), GB("已有服用大补丸"),
                                GB("不可与敏捷丹同时使用"), GB("已有服用敏捷丹"), GB("不可与大补丸同时使用")}));
  Requests();
  care.UseItem(1);
  // Result 0 means the piece was used up. The braces build the string byte by byte, so the zero
  // stays in the body instead of ending it.
  care.HandleItemResult(38, std::string{char(38), char(0)});
  EXPECT_EQ(OwnRole->CountItem(54101), 1);
  EXPECT_EQ(care.FItems.size(), 2u) << "the list is rebuilt";
  EXPECT_EQ(care.FItems[0].State, 0);
  // The reset pill used: its flag grows, so a second one is refused.
  care.UseItem(2);
  ASSERT_TRUE(Gorp_SharkPoint);
  care.HandleItemResult(38, std::string{char(38), char(0)});
  EXPECT_EQ(Shark().ResetPillTaken, 1);
  EXPECT_EQ(OwnRole->CountItem(54102), 0);
  // A result with nothing pending changes nothing.
  care.HandleItemResult(38, std::string{char(38), char(0)});
  EXPECT_EQ(OwnRole->CountItem(54101), 1);
}

// --- The attribute point window ---------------------------------------------------------

class SharkPoints : public SharkCare {
protected:
  // Opens the point window without the care window, so no bag piece is pending. Mode 0 spends free
  // points, 1 is the power pill and 2 the reset pill. Both pill modes get the same item bytes here
  // (54102), which the window only passes on in its request.
  TGorp_SharkPoint& Open(uint8_t Mode, uint8_t Value = 0) {
    if (!Gorp_SharkPoint) {
      Gorp_SharkPoint = std::make_unique<TGorp_SharkPoint>();
      MenuHandler->AddForm(Gorp_SharkPoint.get());
    }
    Gorp_SharkPoint->Open(Mode, Value, Hex("56 D3 00 00 00"));
    return *Gorp_SharkPoint;
  }
  // Presses the button until the edited value stops changing; the last value.
  static int32_t Run(TGorp_SharkPoint& W, int32_t Row, bool Up) {
    // The value stops changing at a limit or when no points are left, so a caller looking for the
    // upper limit must free enough points first. The count merely bounds the loop.
    for (int i = 0; i < 200; ++i) {
      const int32_t before = W.FEdited[size_t(Row)];
      Up ? W.Increase(Row) : W.Decrease(Row);
      if (W.FEdited[size_t(Row)] == before) break;
    }
    return W.FEdited[size_t(Row)];
  }
};

TEST_F(SharkPoints, FreePointsSpentAndTakenBack) {
  TGorp_SharkPoint& w = Open(0);
  for (int i = 0; i < 3; ++i) w.Increase(0);
  w.Decrease(0);
  EXPECT_EQ(w.FAvailable, 1);
  EXPECT_EQ(w.FEdited[0], 52);
  w.Decrease(1);
  EXPECT_EQ(w.FEdited[1], 30) << "below the base";
  w.Decrease(0);
  w.Increase(2);
  EXPECT_EQ(w.FEdited[2], 100);
  w.Increase(2);
  EXPECT_EQ(w.FEdited[2], 100) << "nothing above 100";
  EXPECT_EQ(w.FAvailable, 1);
  w.Confirm();
  // The three free points end as 50 + 1 = 51 (33), 99 + 1 = 100 (64) and one left over, which is
  // the last byte.
  EXPECT_EQ(Requests(), Strings{Hex("9F 12 33 1E 64 15 01")});
  // Nothing spent: nothing sent.
  Open(0).Confirm();
  EXPECT_TRUE(Requests().empty());
}

TEST_F(SharkPoints, APowerPillMovesItsValueOnce) {
  TGorp_SharkPoint& w = Open(1, 1);
  EXPECT_EQ(w.FAvailable, 0);
  w.Decrease(0);
  EXPECT_EQ(w.FEdited[0], 49);
  w.Decrease(3);
  // Value 21 is untouched because the point taken from row 0 is still unspent; Confirm refuses for
  // the same reason and leaves the window open.
  EXPECT_EQ(w.FEdited[3], 21) << "the freed point must be spent first";
  w.Confirm();
  EXPECT_EQ(Notices(), Strings{GB("尚有点数未分配！")});
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(w.FVisible);
  w.Increase(1);
  w.Decrease(2);
  EXPECT_EQ(w.FEdited[2], 99) << "a second decrease is refused";
  w.Confirm();
  // Unlike the free-point request, this one carries the pill's bytes before the four values and no
  // remainder: 49, 31, 99, 21.
  EXPECT_EQ(Requests(), Strings{Hex("9F 1D 56 D3 00 00 00 31 1F 63 15")});
}

TEST_F(SharkPoints, AResetPillKeepsEachValueNearItsBase) {
  // How far a value may fall depends on its base: 50 and 30 can lose 10, 90 can lose 18, and 21
  // stops at 20, the floor that the last check below meets directly.
  const struct {
    uint8_t Base;
    int32_t Low, High;
  } cases[] = {{50, 40, 61}, {30, 20, 43}, {90, 72, 100}, {21, 20, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Base));
    // Set before Open, because the window takes its base values from the record at that moment.
    Shark().Strength = c.Base;
    TGorp_SharkPoint& w = Open(2);
    EXPECT_EQ(Run(w, 0, false), c.Low);
    // Going from 50 to 40 frees 10 points, which only pay the way back to 50; reaching 61 needs
    // points from the other rows.
    for (int32_t row = 1; row < 4; ++row) Run(w, row, false);  // points for the raise
    EXPECT_EQ(Run(w, 0, true), c.High);
  }
  // Clears whatever the refused presses in the loop left, so that only the notice at the floor of
  // 20 is compared.
  Notices();
  Shark().Strength = 20;
  Open(2).Decrease(0);
  EXPECT_EQ(Notices(), Strings{GB("已达属性下限")});
}

TEST_F(SharkPoints, CancelWithoutARequestFreesThePendingCell) {
  Put(3, 0, 54102);
  TGorp_SharkMenu& care = Care();
  care.UseItem(1);
  TGorp_SharkPoint& w = Points();
  EXPECT_EQ(w.FMode, 2);
  // While the point window is up it is the modal one, and Confirm has to hand that back to the
  // care window.
  EXPECT_EQ(MenuHandler->FModalForm, &w);
  w.Decrease(0);
  w.Increase(1);
  w.Confirm();
  // Here the pill's bytes come from the care window's UseItem, not from the fixture, and match the
  // piece in the bag.
  EXPECT_EQ(Requests(), Strings{Hex("9F 1D 56 D3 00 00 00 31 1F 63 15")});
  EXPECT_EQ(OwnRole->GetBag(3)[0].State, 23) << "sent: the pill waits for its result";
  EXPECT_EQ(MenuHandler->FModalForm, &care) << "the care window is modal again";
  care.UseItem(1);
  Points().Cancel();
  EXPECT_EQ(OwnRole->GetBag(3)[0].State, 0);
}

}  // namespace
