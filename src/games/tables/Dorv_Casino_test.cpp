// The board-game hall and its set-up menu, fed through message 184 and the
// player's presses.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "frame/wb_commandform.h"
#include "games/tables/table_games.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/font_fixtures.h"
#include "testkit/house_bodies.h"
#include "testkit/menu_pictures.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_memo.h"
#include "ui/wb_menu_controls.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"
#include "ui/dorv_textinput.h"
#include "world/wb_player.h"

namespace {

class CasinoTest : public testing::Test {
protected:
  void SetUp() override {
    RegisterAllHandlers(FTable);
    MakeChatWindow();
    TickClock = 100000;
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    CommandForm = std::make_unique<Twb_CommandForm>();
    MouseCursor = std::make_unique<Twb_Cursor>();
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    MenuHandler->AddForm(TextInputForm.get());
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    for (const auto& [id, name, figure] : {std::tuple{1001, "Hero", 1}, {2001, "Bee", 13}, {2002, "Cat", 140}}) {
      Twb_Player& player = *PlayerManager->GetPlayer(PlayerManager->Add(id));
      player.SetName(name);
      player.FFigure = uint8_t(figure);
    }
  }
  void TearDown() override {
    Dorv_CasinoMenu.reset();
    Dorv_Casino.reset();
    SceneCtrl.reset();
    GoBang.reset();
    SGameMsgForm.reset();
    PlayerManager.reset();
    OwnRole.reset();
    MouseCursor.reset();
    TextInputForm.reset();
    CommandForm.reset();
    MenuHandler.reset();
    FreeChatWindow();
  }
  void Send(const std::string& Body) { FTable.Dispatch(FStage, 184, Body); }
  // The hall of Kind as the game-kind menu's choice and the first list open it.
  TDorv_Casino& Hall(uint8_t Kind, const std::string& Entries = std::string()) {
    CommandForm->FPendingChoice = Kind;
    Send("\x20" + Entries);
    FRequests.Clear();
    return *Dorv_Casino;
  }
  // One entry of a two-seat amount kind: table, state, move time, currency,
  // amount, message, the two ids.
  static std::string Entry2(uint8_t T, uint8_t State, uint8_t Currency, uint32_t Stake, const std::string& Message,
                            uint32_t Host, uint32_t Guest) {
    return std::string{char(T), char(State), '\x1E', char(Currency)} + Le32(Stake) + char(Message.size()) +
           Message + Le32(Host) + Le32(Guest);
  }
  void ClickSlot(int32_t Slot) {
    TDorv_Casino& hall = *Dorv_Casino;
    hall.MouseDown(0, hall.FLeft + 44 + 117 * ((Slot - 1) % 4) + 5, hall.FTop + (Slot <= 4 ? 53 : 189) + 5);
  }
  std::vector<std::string> Requests() const { return FRequests.Queued(); }

  ReceiveTable FTable;
  Twb_StageCtrl FStage;
  ScopedRequestBuilder FRequests;
};

}  // namespace

// The description: the stake text padded to 22 bytes, then the message;
// every entry keeps its own currency; numbers outside the tables are
// skipped by their own length.
TEST_F(CasinoTest, TableListDescriptionsCurrenciesAndEntriesOutsideTheTables) {
  const std::string pad = std::string(22 - 14, ' ');
  const struct {
    uint8_t Kind;
    std::string Entry;
    std::string Description;
  } cases[] = {
      {5, std::string("\x03\x02\x0A\x02\x03\x02hi", 8) + Le32(2001) + Le32(0) + Le32(0) + Le32(0),
       GB("底  50 - 台 10") + std::string(22 - GB("底  50 - 台 10").size(), ' ') + "hi"},
      {1, Entry2(3, 2, 1, 5000, "", 2001, 0), "5000" + std::string(18, ' ')},
      {3, std::string("\x03\x02\x0A\x00", 4) + Le32(2001) + Le32(0) + Le32(0) + Le32(0), ""},
      {6, std::string("\x03\x02\x0A\x01\x04\x00", 6) + Le32(2001) + Le32(0) + Le32(0) + Le32(0),
       GB("一张牌 8000") + std::string(22 - GB("一张牌 8000").size(), ' ')},
  };
  for (const auto& c : cases) {
    TDorv_Casino& hall = Hall(c.Kind, c.Entry);
    EXPECT_EQ(hall.FTables[3].Description, c.Description) << int(c.Kind);
    EXPECT_EQ(hall.FSlots[2].Names[0], "Bee");
    Dorv_Casino.reset();
  }
  // Table 0 and table 97 are read past whole; tables 1 and 2 keep their
  // currencies, the hall the last one read.
  TDorv_Casino& hall = Hall(4, Entry2(0, 2, 2, 7, "zz", 2001, 0) + Entry2(1, 2, 1, 10, "a", 2001, 0) +
                                   Entry2(97, 2, 2, 7, "zz", 2001, 0) + Entry2(2, 3, 2, 20, "b", 2002, 1001));
  EXPECT_EQ(hall.FTables[1].Currency, 1);
  EXPECT_EQ(hall.FTables[2].Currency, 2);
  EXPECT_EQ(hall.FCurrency, 2);
  EXPECT_EQ(hall.FTables[2].Description, "20" + std::string(20, ' ') + "b");
  EXPECT_EQ(hall.FSlots[1].Figures[0], 130);  // figure 140, drawn as "amuse14"
  EXPECT_EQ(hall.FSlots[0].Figures[0], 3);    // figure 13, drawn as "amuse19"
  EXPECT_EQ(hall.FFigurePics[6], MenuPictureNumber("amuse14"));
  // Sub-codes 35, 37-40 for a table outside change nothing.
  const TCasinoTable before = hall.FTables[1];
  for (const char* body : {"\x23\x01\x04\x61\x02\x1E\x01\x05\x00\x00\x00\x00\xE9\x03\x00\x00",
                           "\x25\x04\x61\xE9\x03\x00\x00", "\x26\x04\x00\xD1\x07\x00\x00", "\x27\x04\x61",
                           "\x28\x04\x00"})
    Send(std::string(body, body[0] == '\x23' ? 16 : body[0] == '\x25' || body[0] == '\x26' ? 7 : 3));
  EXPECT_EQ(hall.FTables[1].PlayerIds, before.PlayerIds);
  EXPECT_FALSE(GoBang);
  EXPECT_TRUE(Requests().empty());
}

// The own hosted table: the last free seat starts the start button's
// blink, a second 37 of the same player changes nothing, a leaving guest
// stops it; the host's leave keeps the table until 40, which clears the
// settings; closing while hosting sends only the table's close.
TEST_F(CasinoTest, HostingTheStartBlinkLeavingAndClosing) {
  TDorv_Casino& hall = Hall(4);
  Send(std::string("\x23\x01\x04\x01\x02\x1E\x01", 7) + Le32(0) + std::string("\x00", 1) + Le32(1001));
  EXPECT_EQ(hall.FMyTable, 1);
  EXPECT_EQ(hall.FWaitTable, 1);
  EXPECT_EQ(hall.FJoinResult, 1);
  Send("\x25\x04\x01" + Le32(2001));
  EXPECT_EQ(hall.FStartBlink, 1);
  EXPECT_EQ(hall.FGuestNames[0], "Bee");
  Send("\x25\x04\x01" + Le32(2001));
  EXPECT_EQ(hall.FTables[1].PlayerIds[1], 2001u);
  TickClock += TDorv_Casino::BlinkMs;
  hall.Tick();
  EXPECT_EQ(hall.FStartButton->FPicture, hall.FStartPics[0]);
  TickClock += 1;
  hall.Tick();
  EXPECT_EQ(hall.FStartButton->FPicture, hall.FStartPics[1]);
  Send("\x26\x04\x01" + Le32(2001));
  EXPECT_EQ(hall.FStartBlink, 0);
  EXPECT_EQ(hall.FStartButton->FPicture, hall.FStartPics[0]);
  EXPECT_TRUE(hall.FGuestNames[0].empty());

  hall.LeaveClick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 1C 04 01")});
  EXPECT_EQ(hall.FTables[1].State, 2);
  hall.FHasSettings = 1;
  Send(std::string("\x28\x04\x01", 3));
  EXPECT_EQ(hall.FHasSettings, 0);
  EXPECT_EQ(hall.FMyTable, 0);
  EXPECT_EQ(hall.FTables[1].State, 0);
  EXPECT_EQ(Requests().size(), 1u);  // no page request for the own table

  // Hosting again, the close sends only the table's close.
  Send(std::string("\x23\x01\x04\x02\x02\x1E\x01", 7) + Le32(0) + std::string("\x00", 1) + Le32(1001));
  FRequests.Clear();
  MouseCursor->FActionMode = 3;
  MouseCursor->FWorkState = 2;
  hall.Close();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 1C 04 02")});
  EXPECT_EQ(MouseCursor->FShape, 65);
  EXPECT_EQ(MouseCursor->FActionMode, 0);
  EXPECT_FALSE(Dorv_Casino);
}

// A guest: the join request, the seat, leaving frees the seat at once; a
// guest's closed table asks for the page again; closing the hall sends
// only the leaving page request.
TEST_F(CasinoTest, AGuestJoinsLeavesAndCloses) {
  TDorv_Casino& hall = Hall(4, Entry2(1, 2, 1, 10, "", 2001, 0) + Entry2(2, 3, 1, 10, "", 2002, 0));
  ClickSlot(2);
  hall.JoinClick();
  ASSERT_TRUE(TextInputForm);
  TextInputForm->FEditor->SetText("abcdefgh");
  TextInputForm->OKClick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 1A 04 02 61 62 63 64 65 66")});
  EXPECT_EQ(hall.FWaitTable, 2);
  Send(std::string("\x24\x00", 2));
  EXPECT_EQ(hall.FCanPick, 1);
  EXPECT_EQ(hall.FWaitTable, 0);
  FRequests.Clear();

  ClickSlot(1);
  hall.JoinClick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 1A 04 01")});
  Send(std::string("\x24\x01", 2));
  Send("\x25\x04\x01" + Le32(1001));
  EXPECT_EQ(hall.FGuestNames[0], "Hero");
  FRequests.Clear();
  hall.LeaveClick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 18 04 01")});
  EXPECT_EQ(hall.FTables[1].PlayerIds[1], 0u);
  EXPECT_EQ(hall.FSlots[0].Ids[1], 0u);
  EXPECT_EQ(hall.FMyTable, 0);
  EXPECT_EQ(hall.FCanPick, 1);

  // Seated again; the host closes the table: the page is asked again.
  ClickSlot(1);
  hall.JoinClick();
  Send("\x25\x04\x01" + Le32(1001));
  FRequests.Clear();
  Send(std::string("\x28\x04\x01", 3));
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 16 04 01")});
  EXPECT_EQ(hall.FCanPick, 1);
  FRequests.Clear();
  hall.Close();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 16 04 00")});
}

// Seated at a table whose host the directory does not know: the panel
// leaves out the number and host lines but shows the guest, ready.
TEST_F(CasinoTest, TheOwnTablePanelShowsGuestsOfAnUnknownHost) {
  LoadedFonts fonts;
  Surface frame{800, 600};
  BackSurface = &frame;
  TDorv_Casino& hall = Hall(4, Entry2(1, 2, 1, 10, "", 2009, 0));
  ASSERT_TRUE(hall.FTables[1].HostName.empty());
  ClickSlot(1);
  hall.JoinClick();
  Send("\x25\x04\x01" + Le32(1001));
  ASSERT_EQ(hall.FMyTable, 1);
  ASSERT_EQ(hall.FGuestNames[0], "Hero");
  // Colours in a band of the panel, relative to the hall.
  const auto count = [&](int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, uint16_t Colour) {
    int32_t n = 0;
    for (int32_t y = hall.FTop + Top; y < hall.FTop + Bottom; ++y)
      for (int32_t x = hall.FLeft + Left; x < hall.FLeft + Right; ++x) n += frame.Pixel(x, y) == Colour;
    return n;
  };
  MenuHandler->FMouseX = MenuHandler->FMouseY = 0;
  frame.Fill(0);
  hall.PaintAndHitTest(*MenuHandler);
  EXPECT_GT(count(218, 369, 300, 385, 0xF800), 0) << "the guest's ready mark";
  EXPECT_GT(count(42, 369, 170, 385, 0x0841), 0) << "the guest's name";
  EXPECT_EQ(count(42, 327, 218, 365, 0x0841), 0) << "no number or host line";
  BackSurface = nullptr;
}

// The password box's frame lies under the editor at (60, 80) of the menu,
// and the editor still takes the mouse over its own rectangle.
TEST_F(CasinoTest, TheInputBoxFrameSitsUnderTheEditor) {
  const ScopedMenuPictures pictures({"yes003"});
  Surface frame{800, 600};
  BackSurface = &frame;
  Hall(4, Entry2(1, 2, 1, 10, "", 2001, 0));
  ClickSlot(3);
  TDorv_CasinoMenu& kinds = *Dorv_CasinoMenu;
  kinds.MouseDown(0, kinds.FLeft + 90, kinds.FTop + 70 + 35);  // a table with a password
  ASSERT_EQ(Dorv_CasinoMenu->FKind, 3);
  TDorv_CasinoMenu& menu = *Dorv_CasinoMenu;
  frame.Fill(0);
  MenuHandler->FMouseX = menu.FLeft + 100;
  MenuHandler->FMouseY = menu.FTop + 88;
  MenuHandler->FHovered = nullptr;
  menu.PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(frame.Pixel(menu.FLeft + 60, menu.FTop + 80), 1);
  EXPECT_EQ(frame.Pixel(menu.FLeft + 50, menu.FTop + 78), 0);
  EXPECT_EQ(MenuHandler->FHovered, menu.FTextEditor);
  BackSurface = nullptr;
}

// The game start hands over the table's currency and the kind's seats, a
// missing player as 0, even when a page change cleared the record; the
// hall goes without a request.
TEST_F(CasinoTest, TheGameStartHandsOverTheKindsSeats) {
  TDorv_Casino& hall = Hall(4, Entry2(1, 2, 2, 10, "", 2001, 0));
  ClickSlot(1);
  hall.JoinClick();
  hall.NextPage();
  hall.PrevPage();
  EXPECT_EQ(hall.FTables[1].Seats, 0);
  FRequests.Clear();
  Send(std::string("\x27\x04\x01", 3));
  EXPECT_FALSE(Dorv_Casino);
  EXPECT_EQ(SceneCtrl->FGameTable.FTablePlayerIds, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(SceneCtrl->FGameTable.FTableCurrency, 2);
  EXPECT_TRUE(GoBang);
  EXPECT_TRUE(Requests().empty());
}

// The set-up chains: a private table's two-byte password with four
// blanks, the stake amount, the move time; chess-mahjong's and the card
// game's stake requests.
TEST_F(CasinoTest, SetUpChainsSendTheirRequests) {
  const auto chosen = [](int32_t Row) {
    TDorv_CasinoMenu& menu = *Dorv_CasinoMenu;
    menu.MouseDown(0, menu.FLeft + (menu.FKind == 2 ? 90 : 150), menu.FTop + (menu.FKind == 2 ? 70 + 35 * (Row - 1)
                                                                                             : 95 + 25 * (Row - 1)));
  };
  const auto typed = [](const std::string& Text) {
    TDorv_CasinoMenu& menu = *Dorv_CasinoMenu;
    if (menu.FMemo) {
      menu.FMemo->FLines = {"a", " b ", ""};
    } else {
      (menu.FTextEditor ? menu.FTextEditor : menu.FNumberEditor)->SetText(Text);
    }
    menu.FOkButton->OnMouseDown();
  };
  TDorv_Casino& hall = Hall(4, Entry2(1, 2, 1, 10, "", 2001, 0));
  ClickSlot(3);
  ASSERT_TRUE(Dorv_CasinoMenu && Dorv_CasinoMenu->FKind == 2);
  chosen(2);
  ASSERT_EQ(Dorv_CasinoMenu->FKind, 3);
  typed("  ");  // blanks are not a password
  EXPECT_EQ(Dorv_CasinoMenu->FKind, 3);
  typed("ab");
  ASSERT_EQ(Dorv_CasinoMenu->FKind, 4);
  typed("");
  EXPECT_EQ(hall.FMessage, "ab");
  ASSERT_EQ(Dorv_CasinoMenu->FKind, 9);
  chosen(2);
  EXPECT_TRUE(QueuedNotices().back().Text == GB("此功能尚未开放"));
  chosen(1);
  ASSERT_EQ(Dorv_CasinoMenu->FKind, 13);
  typed("6000001");
  EXPECT_TRUE(Dorv_CasinoMenu->FNumberEditor->FText.empty());
  typed("6000000");
  ASSERT_EQ(Dorv_CasinoMenu->FKind, 8);
  typed("61");
  EXPECT_EQ(Dorv_CasinoMenu->FKind, 8);
  typed("30");
  EXPECT_FALSE(Dorv_CasinoMenu);
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("98 C1 04 03 01 80 8D 5B 00"),
                                                  Hex("98 19 04 03 61 62 20 20 20 20 1E 61 62")}));
  EXPECT_EQ(hall.FHasSettings, 1);
  EXPECT_EQ(hall.FCanPick, 0);

  // Chess-mahjong and the card game, public, with an empty message.
  for (const uint8_t kind : {5, 6}) {
    Dorv_Casino.reset();
    TDorv_Casino& four = Hall(kind);
    ClickSlot(1);
    chosen(1);
    Dorv_CasinoMenu->FMemo->FLines = {" "};
    Dorv_CasinoMenu->FOkButton->OnMouseDown();
    EXPECT_EQ(four.FMessage, GB("桌长无讯息留言"));
    chosen(1);
    ASSERT_EQ(Dorv_CasinoMenu->FKind, 11);
    EXPECT_EQ(Dorv_CasinoMenu->FRows[1], CasinoStakeEntry(kind, 1, 2));
    chosen(2);
    ASSERT_EQ(Dorv_CasinoMenu->FKind, kind == 5 ? 10 : 12);
    typed(kind == 5 ? "8" : "12");
    const std::string open = std::string{char(0x98), 0x19, char(kind), 1} + std::string(6, ' ') +
                             char(kind == 5 ? 8 : 12) + GB("桌长无讯息留言");
    if (kind == 5) {
      EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("98 B6 01 02 01"), Hex("98 C1 05 01 01 02 00 00 00"), open}));
    }
    else
      EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("98 BC 01 02 01"), open}));
    FRequests.Clear();
  }
}

// The other currency's stake limit; the questions after the hall's release
// close (kinds 2, 3, 13) or keep the menu, and store and send nothing.
TEST_F(CasinoTest, StakeLimitsAndQuestionsWithoutTheHall) {
  TDorv_Casino& hall = Hall(1);
  hall.FCurrency = 2;
  OpenCasinoMenu(13);
  Dorv_CasinoMenu->FNumberEditor->SetText("6001");
  Dorv_CasinoMenu->Confirm();
  EXPECT_TRUE(Dorv_CasinoMenu->FNumberEditor->FText.empty());
  Dorv_CasinoMenu->FNumberEditor->SetText("6000");
  Dorv_CasinoMenu->Confirm();
  EXPECT_EQ(hall.FStake, 6000u);
  EXPECT_EQ(Dorv_CasinoMenu->FKind, 5);
  Dorv_Casino.reset();
  for (const int32_t kind : {2, 3, 13, 4, 5}) {
    OpenCasinoMenu(kind);
    TDorv_CasinoMenu& menu = *Dorv_CasinoMenu;
    if (kind == 2) menu.MouseDown(0, menu.FLeft + 90, menu.FTop + 70);
    else if (menu.FMemo) menu.Confirm();
    else {
      (menu.FTextEditor ? menu.FTextEditor : menu.FNumberEditor)->SetText("5");
      menu.Confirm();
    }
    EXPECT_EQ(Dorv_CasinoMenu != nullptr, kind == 4 || kind == 5) << kind;
    EXPECT_TRUE(Requests().empty()) << kind;
  }
}

// Closing the game-kind menu without a choice gives the saved cursor back;
// a choice does not.
TEST_F(CasinoTest, TheGameKindMenuRestoresTheCursorOnlyWithoutAChoice) {
  // Work put aside as the command menu does: its shape kept, the arrow shown.
  MouseCursor->SetShape(22);
  MouseCursor->FActionMode = 2;
  MouseCursor->ApplyShape(0);
  OpenCasinoMenu(1);
  Dorv_CasinoMenu->FCloseButton->OnMouseDown();
  EXPECT_EQ(MouseCursor->FShape, 22);
  EXPECT_EQ(MouseCursor->Table().Applied(), 22);  // the work cursor shows again
  EXPECT_EQ(MouseCursor->FActionMode, 0);
  MouseCursor->SetShape(0);
  MouseCursor->FActionMode = 2;
  OpenCasinoMenu(1);
  TDorv_CasinoMenu& menu = *Dorv_CasinoMenu;
  menu.MouseDown(0, menu.FLeft + 150, menu.FTop + 95 + 25 * 3);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 16 05 01")});
  EXPECT_EQ(CommandForm->FPendingChoice, 5);
  EXPECT_EQ(MouseCursor->FShape, 0);
  EXPECT_EQ(MouseCursor->FActionMode, 2);
}
