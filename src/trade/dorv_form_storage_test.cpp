// The stored-item lists of the shared list window: the storage box listed
// by 169/177, the strongbox listed by 185/36 and the logistics lists of
// 188/48 and 51, answered by clicks, right clicks and the number input.
#include "frame/dorv_form.h"

#include <gtest/gtest.h>

#include <tuple>

#include "items/wb_iteminfo.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "shell/tables/item_table.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/chat_window.h"
#include "testkit/font_fixtures.h"
#include "testkit/le_fields.h"
#include "testkit/menu_pictures.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/scoped_item_table.h"
#include "testkit/sect_bodies.h"
#include "testkit/stored_item_bodies.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "trade/bank.h"
#include "ui/server_lists.h"
#include "ui/ui_colours.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

class StoredLists : public SectFixture {
protected:
  StoredLists() {
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
    ServerListWindow = Dorv_Form.get();
    for (const auto& [code, row, name, weight] :
         {std::tuple<uint16_t, uint16_t, const char*, uint8_t>{10, 100, "麻绳", 2}, {20, 101, "竹篓", 50}}) {
      ItemCodeMap[code] = row;
      ItemTable[row] = TItemRecord{};
      ItemTable[row].Code = code;
      ItemTable[row].Name.Assign(GB(name));
      ItemTable[row].Weight = weight;
    }
    OwnRole->FStrength = 20;  // carries 100
  }
  ~StoredLists() override {
    if (Pelk_ApplyStrongBox) MenuHandler->RemoveForm(Pelk_ApplyStrongBox.get());
    Pelk_ApplyStrongBox.reset();
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
    ItemInfoForm.reset();
    StageCtrl->FStoredItems.clear();
    StageCtrl->FWithdrawList.clear();
  }
  TDorv_Form& W() { return *Dorv_Form; }
  void Click(int32_t Row, bool Right = false) {
    const TPoint p = W().RowPoint(Row - 1, Row - 1);
    if (Right) W().RightMouseDown(0, p.X + 2, p.Y + 2);
    else W().MouseDown(0, p.X + 2, p.Y + 2);
  }
  // The large box (kind 1): 10 pieces of 麻绳 and none of 竹篓 left.
  void OpenBox() {
    Receive(169, StoredItemsBody(177, 1, {{10, 7, 2, 10}, {20, 8, 3, 0}}));
    ASSERT_EQ(W().Rows.size(), 2u);
  }
  // What a quantity typed into the box's number input does.
  void AnswerBox(bool OK, const char* Amount) {
    Click(1, true);
    TextInputForm->FEditor->SetText(Amount);
    OK ? TextInputForm->OKClick() : TextInputForm->CancelClick();
  }
  static int LastColour() { return QueuedNotices().empty() ? -1 : QueuedNotices().back().Colour; }
  ScopedItemTable Items;
};

// A left click takes one piece unless the bags or the load cannot hold it;
// "空间不足" is told in colour 2; a row of count 0 does nothing. The list
// stays open.
TEST_F(StoredLists, ABoxRowTakesOnePieceTheBagsCanHold) {
  OpenBox();
  struct {
    int32_t Outside5, InBag5;
    uint8_t Strength;
    const char* Notice;
    int Colour;
  } const cases[] = {
      {299, 0, 20, nullptr, 0},                  // the 300th piece goes
      {300, 0, 20, "空间不足", 2},                // 301 carried
      {290, 10, 20, "空间不足", 2},               // bag 5 counts for the whole
      {301, 0, 20, "空间或负重不足", 0},          // more than 300 outside bag 5
      {0, 0, 0, "空间或负重不足", 0},             // no load left for 2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Outside5);
    OwnRole->FBagItemCount[0] = c.Outside5;
    OwnRole->FBagItemCount[4] = c.InBag5;
    OwnRole->FStrength = c.Strength;
    TakeNotices();
    Click(1);
    if (c.Notice) {
      EXPECT_TRUE(Sent().empty());
      EXPECT_EQ(LastColour(), c.Colour);
      EXPECT_EQ(LastNotice(), GB(c.Notice));
    } else {
      EXPECT_EQ(Sent(), std::vector<std::string>{Hex("31 78 01 0A 00 07 00 02 01")});
      EXPECT_EQ(StageCtrl->BoxRow, 1);
    }
    EXPECT_TRUE(W().FVisible);
    EXPECT_EQ(W().HoverHighlight, 1);
  }
  OwnRole->FBagItemCount[0] = 0;
  OwnRole->FBagItemCount[4] = 0;
  Click(2);
  EXPECT_TRUE(Sent().empty()) << "nothing left of 竹篓";
}

// The right click asks how many: the whole count is sent as a word, one
// more is refused by name; Cancel and 0 come before the bags are looked
// at, so a full bag tells nothing then; every refusal gives the list the
// modal state back.
TEST_F(StoredLists, TheQuantityAskedIsCheckedAndSent) {
  OpenBox();
  Click(1, true);
  EXPECT_EQ(TextInputForm->FPrompt, GB("您将提领麻绳  请输入数量 1..10"));
  EXPECT_EQ(W().HoverHighlight, 0);
  TextInputForm->CancelClick();
  struct {
    bool OK;
    const char* Amount;
    int32_t Carried;
    const char* Notice;
    const char* Sent;
  } const cases[] = {
      {true, "10", 0, nullptr, "31 78 01 0A 00 07 00 02 0A 00"},
      {true, "11", 0, "您没有那么多 麻绳 请重新输入", nullptr},
      {true, "0", 300, nullptr, nullptr},
      {false, "5", 300, nullptr, nullptr},
      {true, "1", 300, "空间不足", nullptr},
      {true, "1", 301, "空间或负重不足", nullptr},
      {true, "51", 0, "空间或负重不足", nullptr},  // 102 of 100
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Amount);
    OwnRole->FBagItemCount[0] = c.Carried;
    TakeNotices();
    MenuHandler->SetModal(false, nullptr);
    AnswerBox(c.OK, c.Amount);
    EXPECT_EQ(LastNotice(), c.Notice ? GB(c.Notice) : std::string());
    if (c.Sent) {
      EXPECT_EQ(Sent(), std::vector<std::string>{Hex(c.Sent)});
    } else {
      EXPECT_TRUE(Sent().empty());
      EXPECT_EQ(MenuHandler->FModalForm, Dorv_Form.get());
    }
    EXPECT_EQ(W().HoverHighlight, 1);
  }
}

// The hovered box row shows its piece as stored: durability and charges.
TEST_F(StoredLists, TheHoveredBoxRowShowsItsStoredPiece) {
  ItemInfoForm = std::make_unique<Twb_ItemInfoForm>();
  OpenBox();
  W().StoredItemHover(0);
  EXPECT_EQ(ItemInfoForm->FCode, 10);
  EXPECT_EQ(ItemInfoForm->FDurability, 7);
  EXPECT_EQ(ItemInfoForm->FCharges, 2);
}

// The strongbox list leaves out empty entries: a row names the entry it
// shows. A click opens the code window for one piece; a right click asks
// how many, refuses more than the entry holds by name and gives the list
// the modal state back, and opens the code window for the count asked.
TEST_F(StoredLists, StrongboxRowsOpenTheCodeWindow) {
  Receive(185, Hex("24 0A 00 01 00 00 00 00 14 00 02 00 03 04 00"));
  ASSERT_EQ(W().Rows.size(), 1u);
  EXPECT_EQ(W().Rows[0], StoredItemLine(GB("竹篓"), 4));
  Click(1);
  ASSERT_TRUE(Pelk_ApplyStrongBox);
  EXPECT_EQ(Pelk_ApplyStrongBox->FMode, 1);
  EXPECT_EQ(StageCtrl->StoredRow, 2);
  Pelk_ApplyStrongBox->Close();
  EXPECT_TRUE(W().FVisible) << "the list stays open behind the code window";
  Click(1, true);
  EXPECT_EQ(TextInputForm->FPrompt, GB("您将提领竹篓  请输入数量 1..4"));
  TextInputForm->FEditor->SetText("5");
  TextInputForm->OKClick();
  EXPECT_EQ(LastNotice(), GB("您没有那么多 竹篓 请重新输入"));
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_Form.get());
  EXPECT_FALSE(Pelk_ApplyStrongBox);
  Click(1, true);
  TextInputForm->FEditor->SetText("4");
  TextInputForm->OKClick();
  ASSERT_TRUE(Pelk_ApplyStrongBox);
  EXPECT_EQ(Pelk_ApplyStrongBox->FMode, 2);
  EXPECT_EQ(StageCtrl->StoredAmount, 4);
}

// The strongbox list shows the hovered row's piece, by its item code, as
// the logistics lists do.
TEST_F(StoredLists, AHoveredStrongboxRowShowsItsPiece) {
  LoadedFonts fonts;
  Surface frame{800, 600};
  BackSurface = &frame;
  ItemInfoForm = std::make_unique<Twb_ItemInfoForm>();
  MenuHandler->AddForm(ItemInfoForm.get());
  Receive(185, Hex("24 0A 00 01 00 00 00 00 14 00 02 00 03 04 00"));
  ASSERT_EQ(W().Rows.size(), 1u);
  const TPoint p = W().RowPoint(0, 0);
  MenuHandler->MouseMove(0, p.X + 4, p.Y + 8);
  frame.Fill(0);
  MenuHandler->BeginFrame();
  MenuHandler->Paint();
  MenuHandler->FlushQueues();
  ASSERT_TRUE(ItemInfoForm->FVisible);
  EXPECT_EQ(ItemInfoForm->FCode, StageCtrl->FWithdrawList[1].Code);
  MenuHandler->RemoveForm(ItemInfoForm.get());
  BackSurface = nullptr;
}

// A strongbox row pressed opens the code window and the rows stop lighting;
// the code window's Cancel gives the list back, modal and lighting its rows
// under the mouse again.
TEST_F(StoredLists, TheStrongboxListLightsItsRowsAgainAfterTheCodeWindowIsCancelled) {
  LoadedFonts fonts;
  // The Cancel button's picture, both frames solid, so that a press finds it.
  const std::string strip = BuildCachePicEntry(96, 20, std::vector<uint16_t>(96 * 20, 0x07E0));
  const ScopedMenuPictures pictures({}, {{"flw003", strip}, {"flw003s", strip}});
  Surface frame{800, 600};
  BackSurface = &frame;
  Receive(185, Hex("24 0A 00 01 00 00 00 00 14 00 02 00 03 04 00"));
  ASSERT_EQ(W().Rows.size(), 1u);
  const TPoint row = W().RowPoint(0, 0);
  const auto frameAt = [&](int32_t X, int32_t Y) {
    MenuHandler->MouseMove(0, X, Y);
    frame.Fill(0);
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->FlushQueues();
  };
  const auto press = [&](int32_t X, int32_t Y) {
    frameAt(X, Y);
    MenuHandler->MouseDown(mbLeft, 0, X, Y);
    MenuHandler->MouseUp(mbLeft, 0, X, Y);
  };
  const auto litRowPixels = [&] {
    int n = 0;
    for (int32_t py = row.Y; py < row.Y + 16; ++py)
      for (int32_t px = row.X; px < row.X + 8 * int32_t(W().Rows[0].size()); ++px)
        n += frame.Pixel(px, py) == 0xF800;
    return n;
  };
  press(row.X + 4, row.Y + 8);
  ASSERT_TRUE(Pelk_ApplyStrongBox);
  ASSERT_EQ(Pelk_ApplyStrongBox->FMode, 1);
  press(Pelk_ApplyStrongBox->FLeft + 127 + 10, Pelk_ApplyStrongBox->FTop + 110 + 10);
  ASSERT_FALSE(Pelk_ApplyStrongBox) << "Cancel closed the code window";
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_Form.get());
  frameAt(row.X + 4, row.Y + 8);
  EXPECT_GT(litRowPixels(), 0) << "the row under the mouse lights red";
  BackSurface = nullptr;
}

// A right click on a row of either logistics list asks the quantity; under
// the number input the rows no longer light and the hovered row no longer
// brings its piece's panel up behind it.
TEST_F(StoredLists, UnderALogisticsQuantityNoRowLightsNorShowsItsPiece) {
  LoadedFonts fonts;
  Surface frame{800, 600};
  BackSurface = &frame;
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  ItemInfoForm = std::make_unique<Twb_ItemInfoForm>();
  MenuHandler->AddForm(ItemInfoForm.get());
  const std::string goods = BodyBuilder().U16(1).U16(10).U16(7).U16(4).Text();
  const std::string lists[] = {char(48) + goods, char(51) + Le32(7001) + BodyBuilder().ByteText("Li").Text() + goods};
  for (const std::string& list : lists) {
    SCOPED_TRACE(int(list[0]));
    Receive(188, list);
    ASSERT_TRUE(W().FVisible);
    const TPoint p = W().RowPoint(0, 0);
    const int32_t x = p.X + 4, y = p.Y + 8;
    // A frame and the tick's window work after it; the row's red back,
    // where no other window lies over it.
    const auto litPixels = [&] {
      frame.Fill(0);
      MenuHandler->BeginFrame();
      MenuHandler->Paint();
      MenuHandler->FlushQueues();
      const TRect input = TextInputForm->FVisible ? TextInputForm->ScreenRect() : TRect{};
      int n = 0;
      for (int32_t py = p.Y; py < p.Y + 16; ++py)
        for (int32_t px = p.X; px < p.X + 8 * int32_t(W().Rows[0].size()); ++px)
          n += !input.Contains(px, py) && frame.Pixel(px, py) == 0xF800;
      return n;
    };
    MenuHandler->MouseMove(0, x, y);
    ASSERT_GT(litPixels(), 0);
    ASSERT_TRUE(ItemInfoForm->FVisible) << "the hovered row's piece";
    MenuHandler->MouseDown(mbRight, 0, x, y);
    MenuHandler->MouseUp(mbRight, 0, x, y);
    ASSERT_TRUE(TextInputForm->FVisible);
    EXPECT_EQ(litPixels(), 0);
    EXPECT_FALSE(ItemInfoForm->FVisible);
    TextInputForm->CancelClick();
    W().Close();
    MenuHandler->FlushQueues();
  }
  MenuHandler->RemoveForm(ItemInfoForm.get());
  HighLevelSkill.reset();
  BackSurface = nullptr;
}

// The logistics centre's and the bank's lists write their rows white from
// one indent, so that the padded names line up whatever a count's digits;
// the list of the own centre's users keeps its blue rows at its own indent.
TEST_F(StoredLists, StorageListRowsStartAtTheirIndentInTheirColour) {
  LoadedFonts fonts;
  Surface frame{800, 600};
  BackSurface = &frame;
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  const std::string goods = BodyBuilder().U16(2).U16(10).U16(7).U16(7).U16(10).U16(7).U16(12).Text();
  const std::string owner = Le32(7001) + BodyBuilder().ByteText("Li").Text();
  const struct {
    std::string Body;
    int32_t Indent;
    uint16_t Colour;
  } cases[] = {{char(46) + goods, 45, UiColour::White},
               {char(48) + goods, 45, UiColour::White},
               {char(51) + owner + goods, 45, UiColour::White},
               {char(53) + BodyBuilder().ByteText("Li").ByteText("Wang").Text(), 15, UiColour::Blue}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Body[0]));
    Receive(188, c.Body);
    ASSERT_TRUE(W().FVisible);
    MenuHandler->MouseMove(0, 0, 0);
    frame.Fill(0);
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->FlushQueues();
    for (int32_t row = 0; row < 2; ++row) {
      SCOPED_TRACE(row);
      const int32_t top = W().RowPoint(row, row).Y;
      int32_t first = -1;
      for (int32_t x = W().FLeft; x < W().FLeft + W().FWidth - 23 && first < 0; ++x)
        for (int32_t y = top; y < top + 16; ++y)
          if (frame.Pixel(x, y) == c.Colour) {
            first = x;
            break;
          }
      ASSERT_GE(first, 0) << "the row is written in its colour";
      EXPECT_GE(first, W().FLeft + c.Indent);
      EXPECT_LT(first, W().FLeft + c.Indent + 8) << "the row's first character stands at the indent";
    }
    W().Close();
    MenuHandler->FlushQueues();
  }
  HighLevelSkill.reset();
  BackSurface = nullptr;
}

}  // namespace
