// The portable bank, logistics and escort menus and the safe-deposit box's
// code window, pressed as the player presses them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/wire_frames.h"
#include "trade/bank.h"
#include "trade/jobs.h"
#include "ui/dorv_textinput.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

using Strings = std::vector<std::string>;

// Presses the portable bank, logistics and escort menus and the strongbox code window through
// MenuHandler, then checks the requests, notices and modal form that follow. PressOption turns an
// option index into a screen point, and PressAt runs a frame there before sending the button down
// and up. StrongBox extends the fixture with a chosen withdrawal row in StageCtrl. Reading
// Requests or Notices also empties them, so one check does not see what an earlier one read. The
// windows live in global slots, so the destructors must take them off MenuHandler and free them
// before the next test.
class PortableMenus : public ItemWindowsFixture {
protected:
  PortableMenus() { TickClock = 100000; }
  ~PortableMenus() override {
    // The casts give the three pointers one common type, without which the braced list would not
    // compile. A menu that closed itself on a press has left its slot null and is passed over.
    for (Twb_Form* f : {static_cast<Twb_Form*>(VIBank.get()), static_cast<Twb_Form*>(VIExpress.get()),
                        static_cast<Twb_Form*>(VIBodyGuard.get())})
      if (f) MenuHandler->RemoveForm(f);
    VIBank.reset();
    VIExpress.reset();
    VIBodyGuard.reset();
    VW_BodyGaurdHandle.reset();
    VW_BankHandle.reset();
    MenuHandler->FlushQueues();
  }
  // A press on option Index (0-based) of Menu, after a frame.
  void PressOption(const TPortableMenu& Menu, int32_t Index) {
    // Lines start 100 pixels down and repeat every 28, and the extra 6 lands inside a line rather
    // than in the gap below it. Option 2 is pressed at FTop + 100 + 56 + 6 = FTop + 162.
    PressAt(Menu.FLeft + 84, Menu.FTop + 100 + 28 * Index + 6);
  }
  void PressAt(int32_t X, int32_t Y) {
    Frame(X, Y);
    MenuHandler->MouseDown(0, 0, X, Y);
    MenuHandler->MouseUp(0, 0, X, Y);
  }
};

// A line can be hit from 80 pixels right of the menu's edge, and its right end follows the
// caption's length in bytes, so a changed caption moves the edge tested here.
TEST_F(PortableMenus, ThePressFindsTheOptionUnderItsLineAndNothingBetweenLines) {
  MadeAndRegistered(VIBank).Open();
  const int32_t l = VIBank->FLeft, t = VIBank->FTop;
  EXPECT_EQ(VIBank->OptionAt(l + 80, t + 100), 0);
  EXPECT_EQ(VIBank->OptionAt(l + 80, t + 113), 0);
  EXPECT_EQ(VIBank->OptionAt(l + 80, t + 120), -1) << "between the first two lines";
  EXPECT_EQ(VIBank->OptionAt(l + 79, t + 105), -1);
  // "6. 我想要离开" is 13 bytes: its line ends at 70 + 130.
  EXPECT_EQ(VIBank->OptionAt(l + 200, t + 100 + 28 * 5), 5);
  EXPECT_EQ(VIBank->OptionAt(l + 201, t + 100 + 28 * 5), -1);
  PressAt(l + 100, t + 120);
  EXPECT_EQ(MenuHandler->FModalForm, VIBank.get());
  EXPECT_TRUE(Requests().empty());
}

TEST_F(PortableMenus, TheBankMenuAsksForTheAccountOrLeavesWithoutARequest) {
  Item(48012, 20);
  Put(3, 0, 48012, 0, 5);
  OwnMan()->FBankItemOn = 1;
  MadeAndRegistered(VIBank).Open();
  PressOption(*VIBank, 5);
  EXPECT_FALSE(VIBank);
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(OwnMan()->FBankItemOn, 1) << "the portable-bank mark stays";

  MadeAndRegistered(VIBank).Open();
  PressOption(*VIBank, 1);
  EXPECT_FALSE(VIBank);
  EXPECT_EQ(Requests(), Strings{"#"});
  // The mode decides what the account reply opens: 0 asks for a money amount, 1 shows the stored
  // stacks. It has to be set before that reply arrives.
  EXPECT_EQ(GetBankHandle().FMode, 0);
}

TEST_F(PortableMenus, ThePacedBankOptionsAreIgnoredFromTheSixthPressAndTheMenuStays) {
  for (int32_t option : {2, 3}) {
    SCOPED_TRACE(option);
    // Moves past the presses of the previous round, so each option starts with its five free
    // actions; the loop below then uses them up and the menu press is the sixth.
    TickClock += 2000;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(OwnRole->ThrottleAction());
    MadeAndRegistered(VIBank).Open();
    PressOption(*VIBank, option);
    ASSERT_TRUE(VIBank);
    EXPECT_EQ(MenuHandler->FModalForm, VIBank.get());
    EXPECT_TRUE(Requests().empty());
    TickClock += 1001;
    PressOption(*VIBank, option);
    EXPECT_FALSE(VIBank);
    // Option 2 sends nothing even when it is let through, so the closed menu is its only sign
    // here.
    EXPECT_EQ(Requests(), option == 3 ? Strings{"#"} : Strings{});
    if (option == 3) { EXPECT_EQ(GetBankHandle().FMode, 1); }
  }
}

TEST_F(PortableMenus, TheLogisticsOptionsSendTheirRequestsAndRecordThePermissionAfterwards) {
  struct Case {
    int32_t Option;
    const char* Request;
    uint8_t Mode;  // 0: left as it was
  };
  // Options 1, 2 and 5 send the same 9E 2F and differ only in the mode recorded (1, 2 and 3), so
  // the request alone cannot tell them apart.
  const Case cases[] = {{0, "9E 2A", 0}, {1, "9E 2F", 1}, {2, "9E 2F", 2}, {3, "9E 2C", 0},
                        {4, "9E 28", 0}, {5, "9E 2F", 3}, {6, "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Option);
    // Without this reset the 2 recorded by option 2 would still stand when option 3 is expected to
    // leave 0.
    HighLevelSkill->FDepositMode = 0;
    MadeAndRegistered(VIExpress).Open();
    PressOption(*VIExpress, c.Option);
    EXPECT_FALSE(VIExpress);
    EXPECT_EQ(Requests(), *c.Request ? Strings{Hex(c.Request)} : Strings{});
    EXPECT_EQ(HighLevelSkill->FDepositMode, c.Mode);
  }
}

TEST_F(PortableMenus, TheEscortMenuOpensTheConsignmentWithTheCommandMenuBusy) {
  MadeAndRegistered(VIBodyGuard).Open();
  PressOption(*VIBodyGuard, 0);
  EXPECT_FALSE(VIBodyGuard);
  ASSERT_TRUE(VW_BodyGaurdHandle);
  EXPECT_EQ(VW_BodyGaurdHandle->Kind, 1);
  EXPECT_EQ(CommandForm->FItemWindowAllowed, 0);

  // Both traces of option 0 are undone by hand. With the handle still there or the flag still 0,
  // nobody could see that option 2 leaves them alone.
  VW_BodyGaurdHandle.reset();
  CommandForm->FItemWindowAllowed = 1;
  MadeAndRegistered(VIBodyGuard).Open();
  PressOption(*VIBodyGuard, 2);
  EXPECT_FALSE(VIBodyGuard);
  EXPECT_FALSE(VW_BodyGaurdHandle);
  EXPECT_EQ(CommandForm->FItemWindowAllowed, 1);
}

// The window an option opens holds the modal state the closing menu gives
// up, as it does when the NPC opens it: the map and other windows wait.
TEST_F(PortableMenus, TheWindowAnOptionOpensIsModal) {
  MadeAndRegistered(VIBank).Open();
  PressOption(*VIBank, 0);
  EXPECT_FALSE(VIBank);
  ASSERT_TRUE(TextInputForm->FVisible);
  EXPECT_EQ(MenuHandler->FModalForm, TextInputForm.get()) << "the deposit's amount";
  TextInputForm->CancelClick();

  MadeAndRegistered(VIBank).Open();
  PressOption(*VIBank, 4);
  ASSERT_TRUE(Dorv_TextInputForm);
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_TextInputForm.get()) << "the remittance's name";
  Dorv_TextInputForm->Close();

  MadeAndRegistered(VIBodyGuard).Open();
  PressOption(*VIBodyGuard, 0);
  ASSERT_TRUE(VW_BodyGaurdItemForm);
  EXPECT_EQ(MenuHandler->FModalForm, VW_BodyGaurdItemForm.get()) << "the consignment's bags";
  TVW_BodyGaurdHandle::CloseAll();
}

// --- Safe-deposit box ----------------------------------------------------------

class StrongBox : public PortableMenus {
protected:
  ~StrongBox() override {
    if (Pelk_ApplyStrongBox) MenuHandler->RemoveForm(Pelk_ApplyStrongBox.get());
    Pelk_ApplyStrongBox.reset();
    Dorv_Form.reset();
    StageCtrl->FWithdrawList.clear();
    MenuHandler->FlushQueues();
  }
  // The reference holds only until Confirm or the cancel button closes the window, so tests look
  // at the Pelk_ApplyStrongBox slot afterwards.
  Tpelk_ApplyStrongBox& Open(uint8_t Mode, const std::string& Code) {
    Tpelk_ApplyStrongBox& box = MadeAndRegistered(Pelk_ApplyStrongBox);
    box.Open(Mode);
    box.FCode->SetText(Code);
    return box;
  }
  void PickRow(uint16_t Code, uint16_t Durability, uint8_t Charges, const std::string& Name) {
    Twb_StageCtrl::TStoredItemRecord row;
    row.Code = Code;
    row.Durability = Durability;
    row.Charges = Charges;
    row.Count = 9;
    row.Name = Name;
    StageCtrl->FWithdrawList = {Twb_StageCtrl::TStoredItemRecord(), row};
    // StoredRow counts from 1, so 2 picks index 1. The blank record in front would be sent instead
    // if the index slipped by one.
    StageCtrl->StoredRow = 2;
  }
};

TEST_F(StrongBox, EachModeSendsItsRequestWithTheCodeAsTyped) {
  PickRow(0x0102, 0x0304, 5, "x");
  StageCtrl->StoredAmount = 7;
  struct Case {
    uint8_t Mode;
    const char* Code;
    std::string Request;
  };
  const Case cases[] = {
      {0, "", Hex("99 24 00")},
      {0, "ab1", Hex("99 24 03") + "ab1"},
      {2, "k", Hex("99 26 01") + "k" + Hex("02 01 04 03 05 07")},
      {3, "", Hex("99 2C 00")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Mode));
    Open(c.Mode, c.Code).Confirm();
    EXPECT_FALSE(Pelk_ApplyStrongBox);
    EXPECT_EQ(Requests(), Strings{c.Request});
    EXPECT_TRUE(Notices().empty());
  }
}

TEST_F(StrongBox, AQuantityAboveAByteIsNotSentWrapped) {
  PickRow(10, 0, 0, "x");
  // Cut to a byte, 256 would become 0, 300 would become 44 and -1 would become 255. The window
  // closes all the same, and 255 below is the highest count sent.
  for (int32_t count : {256, 300, -1}) {
    StageCtrl->StoredAmount = count;
    Open(2, "k").Confirm();
    EXPECT_TRUE(Requests().empty()) << count;
    EXPECT_FALSE(Pelk_ApplyStrongBox);
  }
  StageCtrl->StoredAmount = 255;
  Open(2, "k").Confirm();
  ASSERT_EQ(Requests().size(), 1u);
}

TEST_F(StrongBox, OnePieceIsTakenWithItsNoticeAndTheListTakesTheModalStateBack) {
  PickRow(0x0102, 0x0304, 5, GB("一把好刀好刀好刀好刀"));
  Dorv_Form = std::make_unique<TDorv_Form>();
  MenuHandler->AddForm(Dorv_Form.get());
  Open(1, "pw").Confirm();
  EXPECT_EQ(Requests(), Strings{Hex("99 26 02") + "pw" + Hex("02 01 04 03 05 01")});
  // "已成功提领出:" is 13 bytes, the name 20: cut to 33 bytes.
  EXPECT_EQ(Notices(), Strings{GB("已成功提领出:一把好刀好刀好刀好刀")});
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_Form.get());
  MenuHandler->RemoveForm(Dorv_Form.get());

  // A long name is cut at a character boundary.
  PickRow(1, 0, 0, GB("一二三四五六七八九十"));
  // The notice would now take 13 + 23 = 36 bytes, and holding it to 33 drops exactly these three
  // letters.
  StageCtrl->FWithdrawList[1].Name += "abc";
  Open(1, "").Confirm();
  Requests();
  EXPECT_EQ(Notices(), Strings{GB("已成功提领出:一二三四五六七八九十")});
}

TEST_F(StrongBox, CancelClosesWithoutARequest) {
  Tpelk_ApplyStrongBox& box = Open(3, "123");
  // The press as the window manager hands it to the button.
  box.FCancelButton->MouseDown(0, 0, 0);
  EXPECT_FALSE(Pelk_ApplyStrongBox);
  EXPECT_TRUE(Requests().empty());
  // Close hands the modal state to Dorv_Form after mode 1 only, so after mode 3 no form holds it.
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);
}

}  // namespace
