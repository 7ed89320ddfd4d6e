// The player and sect lists of the shared list window, opened as the client
// opens them (the sect's messages, the list pop-ups) and answered by the
// player's clicks and the dialogs' buttons.
#include "frame/dorv_form.h"

#include <gtest/gtest.h>

#include "frame/wb_controlform.h"
#include "items/wb_iteminfo.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "shell/list_sources.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "testkit/font_fixtures.h"
#include "testkit/scoped_item_table.h"
#include "testkit/sect_bodies.h"
#include "testkit/wire_frames.h"
#include "ui/ui_colours.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"
#include "world/wb_faction.h"
#include "world/wb_player.h"

namespace {

class SectLists : public SectFixture {
protected:
  SectLists() {
    GameSet = std::make_unique<Twb_GameSet>();
    ControlForm = std::make_unique<Twb_ControlForm>();
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
    InstallListSources();
  }
  ~SectLists() override {
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
    ItemInfoForm.reset();
    ControlForm.reset();
    GameSet.reset();
  }
  TDorv_Form& W() { return *Dorv_Form; }
  // A click on the middle of a shown row (1-based).
  void Click(int32_t Row, bool Right = false) {
    const TPoint p = W().RowPoint(Row - 1 - W().TopRow(), Row - 1);
    const int32_t x = p.X + 4 * int32_t(W().Rows[size_t(Row - 1)].size()), y = p.Y + 8;
    if (Right) W().RightMouseDown(0, x, y);
    else W().MouseDown(0, x, y);
  }
  int32_t Target() const { return ControlForm->FTalkTargetId; }
  void AnswerNumber(const char* Digits) {
    TextInputForm->FEditor->SetText(Digits);
    TextInputForm->OKClick();
  }
  bool ListModal() const { return MenuHandler->FModalForm == Dorv_Form.get(); }
};

// Each list that names players makes the chosen one the private-chat
// target; a name the directory does not hold chooses nobody.
TEST_F(SectLists, TheChosenPlayerBecomesTheTalkTarget) {
  GameSet->FFriendNames = {"ghost", "P4"};
  struct Case {
    const char* List;
    std::function<void()> Open;
    int32_t Row, Target;
  } cases[] = {
      {"mentors", [] { OpenServerListPopup(144, 0, BodyBuilder().ByteText("P3").ByteText("ghost")); }, 1, 3},
      {"mentors, unknown", [] { OpenServerListPopup(144, 0, BodyBuilder().ByteText("P3").ByteText("ghost")); }, 2, 0},
      {"members", [] { OpenServerListPopup(185, 46, SectMemberListBody({{9, "M"}, {2, "P1"}})); }, 1, 2},
      {"sect roll", [this] { Receive(191, Sect191(8, SectRollBody({{"P2", GB("长老")}, {"ghost", ""}}))); }, 1, 2},
      {"sect roll, offline", [this] { Receive(191, Sect191(8, SectRollBody({{"P2", GB("长老")}, {"ghost", ""}}))); }, 2, 0},
      {"friends", [] { OpenServerListPopup(255, 101, std::string()); }, 2, 4},
      {"friends, unknown", [] { OpenServerListPopup(255, 101, std::string()); }, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.List);
    ControlForm->FTalkTargetId = 0;
    c.Open();
    ASSERT_TRUE(W().FVisible);
    Click(c.Row);
    EXPECT_EQ(Target(), c.Target);
    EXPECT_FALSE(W().FVisible);
  }
}

// The sect roll marks a hovered member online with "上线中" left of his
// row, drawn over the window's edge; an offline member's row has no mark.
TEST_F(SectLists, TheSectRollMarksAHoveredMemberOnline) {
  LoadedFonts fonts;
  Surface frame{800, 600};
  BackSurface = &frame;
  Receive(191, Sect191(8, SectRollBody({{"ghost", ""}, {"P2", ""}})));
  ASSERT_EQ(W().Rows.size(), 2u);
  const auto markPixels = [&](int32_t Row) {
    frame.Fill(0);
    const TPoint p = W().RowPoint(Row - 1, Row - 1);
    MenuHandler->FMouseX = p.X + 2;
    MenuHandler->FMouseY = p.Y + 2;
    W().PaintAndHitTest(*MenuHandler);
    int n = 0;
    for (int32_t y = p.Y; y < p.Y + 16; ++y)
      for (int32_t x = W().FLeft - 23; x < W().FLeft; ++x) n += frame.Pixel(x, y) == UiColour::White;
    return n;
  };
  EXPECT_GT(markPixels(2), 0);
  EXPECT_EQ(markPixels(1), 0);
  BackSurface = nullptr;
}

// The trainee list and the pardon list ask about the row's player; OK sends
// his id and takes his row away, Cancel sends nothing; the list stays open
// and modal either way.
TEST_F(SectLists, ExpelAndPardonAskThenSendAndRemoveTheRow) {
  JoinSect(2, Sect);
  JoinSect(3, Sect);
  struct Case {
    const char* List;
    std::function<void()> Open;
    std::string Prompt, Request;
  } cases[] = {
      {"trainees", [] { OpenServerListPopup(185, 47, SectMemberListBody({{2, "P1", 0}, {3, "P1", 0}})); },
       GB("确定要开除") + "P3", Hex("99 2A 03 00 00 00")},
      {"pardon",
       [this] { Receive(191, Sect191(24, SectPunishedBody({{2, "P2", 1, 30}, {3, "P3", 2, 5}}))); },
       GB("确定要特赦") + "P3", Hex("A1 0F 03 00 00 00")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.List);
    c.Open();
    ASSERT_EQ(W().Rows.size(), 2u);
    Sent();
    Click(2);
    EXPECT_EQ(OKCancelForm->FPrompt, c.Prompt);
    OKCancelForm->CancelClick();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(W().Rows.size(), 2u);
    EXPECT_TRUE(W().FVisible);
    EXPECT_TRUE(ListModal());
    Click(2);
    OKCancelForm->OKClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{c.Request});
    EXPECT_EQ(W().Rows.size(), 1u);
    EXPECT_EQ(W().RowValues, std::vector<int32_t>{2});
    EXPECT_TRUE(ListModal());
    W().Close();
  }
}

// A vote sends the member's id, raises his count in the row and bars a
// second vote, as the server bars a row it sends so.
TEST_F(SectLists, AVoteCountsInTheRowAndCannotBeRepeated) {
  Receive(191, Sect191(43, SectWarnedBody(9, {{2, "P2", 2, 3, 1}, {3, "P3", 1, 0, 0}})));
  ASSERT_EQ(W().Rows.size(), 2u);
  const std::string before = W().Rows[0];
  EXPECT_EQ(before.substr(40, 6), "     3");
  Sent();
  Click(2);
  EXPECT_EQ(LastNotice(), GB("此人已投过或无权投票"));
  EXPECT_FALSE(OKCancelForm->FVisible);
  Click(1);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定要投同意开除") + "P2");
  OKCancelForm->OKClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A1 23 02 00 00 00")});
  EXPECT_EQ(W().Rows[0], before.substr(0, 40) + "     4" + before.substr(46));
  EXPECT_EQ(W().Rows[0].substr(46), "/9");
  EXPECT_TRUE(ListModal());
  Click(1);
  EXPECT_EQ(LastNotice(), GB("此人已投过或无权投票"));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SectLists, ThePunishmentListsButtonsShowAndOKClosesAndConfirms) {
  Receive(191, Sect191(49, BodyBuilder().U16(1).I32(0).Name("P2", 16).U8(3)));
  ASSERT_TRUE(W().FVisible);
  Sent();
  EXPECT_FALSE(W().CloseButton->FVisible);
  ASSERT_TRUE(W().Button2Control->FVisible);
  ASSERT_TRUE(W().Button1Control->FVisible);
  const TRect ok = W().Button1Control->ScreenRect();
  W().Button1Control->MouseDown(0, ok.Left + 3, ok.Top + 3);
  EXPECT_FALSE(W().FVisible);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A1 05")});
  // Reopened, the second button closes without confirming.
  Receive(191, Sect191(49, BodyBuilder().U16(1).I32(0).Name("P2", 16).U8(3)));
  ASSERT_TRUE(W().FVisible);
  Sent();
  W().Button2Control->MouseDown(0, 0, 0);
  EXPECT_FALSE(W().FVisible);
  EXPECT_TRUE(Sent().empty());
}

class SectStore : public SectLists {
protected:
  SectStore() {
    NameItem(700, 100, "铁剑");
    NameItem(701, 101, "药");
    JoinSect(OwnId, Sect);
  }
  static void NameItem(uint16_t Code, uint16_t Row, const char* Name) {
    ItemCodeMap[Code] = Row;
    ItemTable[Row] = TItemRecord{};
    ItemTable[Row].Code = Code;
    ItemTable[Row].Name.Assign(GB(Name));
  }
  void Open() {
    Receive(191, Sect191(17, SectStoreBody({{701, 9, 3, 1}, {700, 50, 2, 3}})));
    ASSERT_EQ(W().Rows.size(), 2u);
    Sent();
  }
  ScopedItemTable Items;
};

// The master takes pieces one at a time: the row counts down and goes
// with the last piece; the list stays open.
TEST_F(SectStore, AClickTakesOnePieceAndTheLastTakesTheRow) {
  Open();
  EXPECT_TRUE(W().OnChoose) << "the own man masters the sect";
  Click(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A1 12 BC 02 32 00 02 01 00")});
  EXPECT_EQ(W().Rows[0], PadRight(GB("铁剑"), 20) + "x 2");
  Click(1);
  Click(1);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("A1 12 BC 02 32 00 02 01 00"),
                                              Hex("A1 12 BC 02 32 00 02 01 00")}));
  ASSERT_EQ(W().Rows.size(), 1u);
  EXPECT_EQ(W().RowTexts, std::vector<std::string>{"701@9@3"});
  EXPECT_TRUE(W().FVisible);
}

// The right click asks how many: a number above the count takes them all,
// one below takes that many, 0 or Cancel nothing; the list is modal again.
TEST_F(SectStore, ARightClickAsksHowMany) {
  Open();
  Click(1, true);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要提领「铁剑」的数量") + "(1..3)");
  EXPECT_FALSE(W().HoverHighlight) << "no row lights up under the input";
  AnswerNumber("2");
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A1 12 BC 02 32 00 02 02 00")});
  EXPECT_EQ(W().Rows[0], PadRight(GB("铁剑"), 20) + "X1");
  EXPECT_TRUE(W().HoverHighlight);
  EXPECT_TRUE(ListModal());
  for (const char* nothing : {"0", ""}) {
    Click(1, true);
    AnswerNumber(nothing);
    EXPECT_TRUE(Sent().empty()) << nothing;
  }
  Click(1, true);
  TextInputForm->CancelClick();
  EXPECT_TRUE(Sent().empty());
  Click(1, true);
  AnswerNumber("99");
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A1 12 BC 02 32 00 02 01 00")});
  EXPECT_EQ(W().Rows.size(), 1u);
  EXPECT_TRUE(ListModal());
}

// Only the master and the holders of post 4 take out; the others look,
// with the hovered piece's panel.
TEST_F(SectStore, OthersOnlyLookAtThePieces) {
  ItemInfoForm = std::make_unique<Twb_ItemInfoForm>();
  MenuHandler->AddForm(ItemInfoForm.get());
  FactionManager->ClearMaster(int16_t(Sect));
  Open();
  EXPECT_FALSE(W().OnChoose);
  EXPECT_FALSE(W().OnRightChoose);
  Click(1);
  EXPECT_TRUE(Sent().empty());
  const TPoint p = W().RowPoint(0, 0);
  MenuHandler->FMouseX = p.X + 2;
  MenuHandler->FMouseY = p.Y + 2;
  W().PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(MenuHandler->FPopup, ItemInfoForm.get());
  EXPECT_EQ(ItemInfoForm->FCode, 700);
  MenuHandler->RemoveForm(ItemInfoForm.get());
  W().Close();

  FactionManager->SetOfficer(8, OwnId);
  Open();
  EXPECT_TRUE(W().OnChoose) << "post 4 keeps the storehouse";
}

}  // namespace
