/*
 * Drives the item list popup the way a player does: a list kind is opened with its data text, a
 * row is pressed where the window draws it, the question is answered, and the bytes sent to the
 * server are compared. The fixture makes the popup and hands it to the menu handler; a second
 * fixture adds a worn weapon with its art tables. Reading the requests or notices also empties
 * them, so a test that checks twice sees just what happened in between, and the order of those
 * reads matters. Two-byte and four-byte numbers in the expected bytes stand low byte first.
 */
#include "items/item_list_popup.h"
#include "items/item_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/wb_file.h"
#include "items/wb_iteminfo.h"
#include "frame/wb_commandform.h"
#include "net/wb_commute.h"
#include "world/pets.h"
#include "frame/dorv_form.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/random.h"
#include "role/face_off.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/rules/skill_helpers.h"
#include "testkit/data_folder.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/own_man.h"
#include "testkit/table_writers.h"
#include "testkit/wire_frames.h"
#include "trade/shop.h"
#include "trade/bank.h"
#include "ui/wb_deleterole.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// The window lives in the global Dorv_Form, as the opening function works on that global; the
// tests reach it through W(). The handler gets the bare pointer while the global keeps ownership.
class ItemListPopup : public ItemWindowsFixture {
protected:
  ItemListPopup() {
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
  }
  // The form leaves the handler before it is freed; the other order would leave the handler
  // holding a pointer to a destroyed window.
  ~ItemListPopup() override {
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
  }

  TDorv_Form& W() { return *Dorv_Form; }
  // A press on row Row (1-based) where the window draws it.
  void Click(int32_t Row) {
    // Rows count from 1 and slots from 0, and a scrolled list has TopRow() rows above its first
    // slot. With TopRow() at 2, row 5 is drawn in slot 5 - 1 - 2 = 2. A row scrolled out of view
    // would give a slot outside the window, so scroll first.
    const int32_t slot = Row - 1 - W().TopRow();
    const TPoint p = W().RowPoint(slot, Row - 1);
    W().MouseDown(0, p.X + 1, p.Y + 1);
  }
  // A row that is locked or refused leaves the question hidden, so this tells a dead press from a
  // taken one.
  bool Asked() const { return OKCancelForm->FVisible != 0; }
  void Answer(bool OK) { OK ? OKCancelForm->OKClick() : OKCancelForm->CancelClick(); }
  // For rows that ask first. The ASSERT leaves just this helper, not the calling test, so after a
  // row that does not ask the caller runs on and its later checks fail as well.
  void ChooseAndConfirm(int32_t Row) {
    Click(Row);
    ASSERT_TRUE(Asked()) << "row " << Row;
    Answer(true);
  }
};

// One expected window per kind: bounds, background picture, row indent, the large title font flag
// and the list mode.
struct TLayoutCase {
  uint8_t Kind;
  int32_t Left, Top, Width, Height;
  const char* Picture;
  int32_t Indent;
  uint8_t Large;
  int32_t Mode;
};

TEST_F(ItemListPopup, EachKindTakesItsLayoutIndentFontAndListMode) {
  const TLayoutCase cases[] = {
      {1, 280, 150, 353, 217, "amuse21", 50, 0, 1}, {3, 285, 85, 295, 326, "cwugon2", 30, 0, 1},
      {5, 280, 150, 353, 217, "amuse21", 50, 0, 1}, {9, 285, 85, 295, 326, "cwugon2", 30, 1, 1},
      {13, 282, 100, 464, 325, "maze", 50, 0, 2},   {14, 150, 50, 570, 449, "lote06", 30, 1, 2},
      {16, 280, 150, 353, 217, "amuse21", 20, 1, 2}, {20, 285, 85, 295, 326, "cwugon2", 30, 1, 1},
      {22, 290, 115, 274, 184, "cwugon1", 20, 1, 1}, {29, 280, 120, 290, 340, "child02", 50, 0, 2},
      {37, 280, 120, 290, 340, "child02", 50, 0, 2}, {46, 280, 150, 353, 217, "amuse21", 20, 1, 2},
  };
  for (const TLayoutCase& c : cases) {
    // Kind 9 reads its first data byte as a mode, so it gets the byte 2 here; the other kinds of
    // the table open with empty data.
    OpenItemListPopup(0, c.Kind, c.Kind == 9 ? std::string(1, '\2') : std::string());
    SCOPED_TRACE(int(c.Kind));
    EXPECT_TRUE(W().FVisible);
    EXPECT_EQ((std::vector<int32_t>{W().FLeft, W().FTop, W().FWidth, W().FHeight}),
              (std::vector<int32_t>{c.Left, c.Top, c.Width, c.Height}));
    EXPECT_EQ(W().BackPicture, c.Picture);
    EXPECT_EQ(W().RowLeft, c.Indent);
    EXPECT_EQ(W().LargeTitle, c.Large);
    EXPECT_EQ(W().Mode, c.Mode);
    // Kind 14 swaps the title and row colours of the others, and it alone in this table stays open
    // after a choice.
    EXPECT_EQ(W().TitleColor, c.Kind == 14 ? 2113 : 31);
    EXPECT_EQ(W().RowColor, c.Kind == 14 ? 31 : 2113);
    EXPECT_EQ(W().CloseOnChoose, c.Kind == 14 ? 0 : 1);
    // Closed before the next kind opens: a kind opened over a shown list keeps the old bounds and
    // rows, and the next case would compare the wrong window.
    W().Close();
  }
}

TEST_F(ItemListPopup, AFlagKindsWithoutSetUpAndUnknownKindsShowNothing) {
  // Kinds that have no set-up show nothing even with data, and below a nonzero first argument
  // stops kind 1, which opens with 0.
  for (uint8_t kind : {0, 30, 31, 47, 99, 255}) OpenItemListPopup(0, kind, "1234");
  OpenItemListPopup(1, 1, "");
  EXPECT_FALSE(W().FVisible);
}

TEST_F(ItemListPopup, TreasureRowsUsedUpAreLockedAndAChoiceSendsItsNumber) {
  // The data is pairs of used count and limit, one for each of the first five rows: 5/9, 2/3, 3/3,
  // 0/1, and nothing for the fifth, which reads as 0/0. A row whose count has reached its limit is
  // locked, so 3/3 and 0/0 refuse the press while 2/3 asks.
  OpenItemListPopup(0, 1, Hex("05 09 02 03 03 03 00 01"));  // the fifth pair is missing
  ASSERT_EQ(W().Rows.size(), 6u);
  EXPECT_EQ(W().Rows[1], GB("2.生日祝福            ") + "2/3");
  EXPECT_EQ(W().Rows[2], GB("3.属性提升            ") + "3/3");
  EXPECT_EQ(W().Rows[4], GB("5.浴火重生            ") + "0/0");
  EXPECT_EQ(W().Rows[5], GB("6.随机财富           不 限"));
  Click(3);  // 3/3: used up
  Click(5);  // missing bytes count as 0
  EXPECT_FALSE(Asked());
  EXPECT_TRUE(W().FVisible);
  ChooseAndConfirm(2);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定选择「生日祝福」"));
  // The last byte is the row's number, counted from 1.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9B 38 02")});

  // Cancel sends nothing; the sixth row is never locked.
  OpenItemListPopup(0, 1, "");
  Click(6);
  Answer(false);
  EXPECT_TRUE(Requests().empty());
  // The first row names its pill without the row's padding; row 4 sends 4.
  OpenItemListPopup(0, 1, Hex("00 01 00 01 00 01 00 01 00 01"));
  EXPECT_EQ(W().Rows[0], GB("1.任督丹              ") + "0/1");
  Click(1);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定选择「任督丹」"));
  Answer(false);
  OpenItemListPopup(0, 1, Hex("00 01 00 01 00 01 00 01 00 01"));
  ChooseAndConfirm(4);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9B 38 04")});
}

// A face-change window left hidden by a scene change does not keep the
// rebirth choice in the ordinary looks: the rebirth marks the character and
// opens a window made for the reborn looks.
TEST_F(ItemListPopup, TheThirdRebirthOverAHiddenFaceWindowOffersTheRebornLooks) {
  OwnRole->FVeinsFreed = 1;
  OwnRole->FArts[10] = TWugonSlot{0, 342, 0, 5500};
  OwnRole->FArts[20] = TWugonSlot{0, 138, 0, 4031};
  OwnRole->FArts[49] = TWugonSlot{0, 270, 0, 4247};
  MadeAndRegistered(FaceOffForm).Open(1, 1, 1);  // the face-change item
  // The ordinary looks end at 8. The same field must read 14 after the rebirth, which shows that
  // the window was made anew and not merely shown again.
  ASSERT_EQ(FaceOffForm->FLookMax, 8);
  AbortPlayerActivities();  // a scene change hides it
  // Hiding is queued, so the flush carries it out. The two checks that follow pin the state the
  // test is about: the window still exists but is not visible.
  MenuHandler->FlushQueues();
  ASSERT_TRUE(FaceOffForm);
  ASSERT_FALSE(FaceOffForm->FVisible);
  // Empties the requests gathered during the set-up, so the next read holds the rebirth choice
  // alone.
  Requests();

  OpenItemListPopup(0, 15, Hex("00 01 00 01"));
  ChooseAndConfirm(1);
  // Kind 15 does not send its row number: row 1 goes out as 7.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9B 38 07")});
  EXPECT_EQ(OwnRole->FTransmigrated, 1);
  ASSERT_TRUE(FaceOffForm);
  // The new face window is queued to be shown too, and counts as visible only after this flush.
  MenuHandler->FlushQueues();
  EXPECT_TRUE(FaceOffForm->FVisible);
  EXPECT_EQ(FaceOffForm->FMode, 3);
  EXPECT_EQ(FaceOffForm->FLookMax, 14);
  EXPECT_EQ(FaceOffForm->FLookMaxF, 140);
  FaceOffForm->Close();
  MenuHandler->FlushQueues();
}

// The puppet of level three (bag-3 slot 5) is used and starts the
// training battle against puppet NPC 12023.
TEST_F(ItemListPopup, PuppetLevelThreeStartsItsTrainingBattle) {
  OpenItemListPopup(0, 2, "5");
  ASSERT_EQ(W().Rows.size(), 6u);
  Click(3);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定选择「三级练功木偶」"));
  Answer(true);
  const std::vector<std::string> sent = Requests();
  ASSERT_FALSE(sent.empty());
  // The battle request is the last one sent, so it is taken from the back, whatever the use of the
  // puppet sent before it.
  const std::string& battle = sent.back();
  ASSERT_EQ(battle.size(), 1u + 4 + 6 + 4 + 4 + 2 + 2);
  EXPECT_EQ(battle.substr(5, 6), Hex("01 01 00 03 00 00"));
  // The four bytes are the NPC's number, low byte first: F7 2E is 0x2EF7, which is 12023.
  EXPECT_EQ(battle.substr(11, 4), Hex("F7 2E 00 00")) << "NPC 12023";
  EXPECT_EQ(W().ListTag, 0);
}

TEST_F(ItemListPopup, MemoryPointsWithoutPlaceAndAMapThatCannotBeRemembered) {
  // Mode 2, two records: a map without place name, a special wild map.
  OpenItemListPopup(0, 9, Hex("02 00 00 0A 00 0B 00 E8 03 64 00 C8 00 07"));
  // After the mode byte each record takes six bytes: map, X and Y as two-byte numbers. The second,
  // E8 03 64 00 C8 00, is map 1000 at X 100, Y 200, and the single 07 left over is too short for a
  // record.
  ASSERT_EQ(W().Rows.size(), 2u) << "the trailing byte makes no record";
  EXPECT_EQ(W().Title, GB("记忆此地"));
  EXPECT_EQ(W().Rows[0], "1." + GB("无纪录"));
  EXPECT_EQ(W().RowValues[0], 0);
  EXPECT_EQ(W().Rows[1].substr(0, 2), "2.");
  EXPECT_NE(W().Rows[1].find("X:100   Y:200"), std::string::npos);

  // Mode 2 stores the present place, so the current map decides: 1802 is refused with a notice
  // before a question appears, while 1201 below asks and sends the row.
  SceneCtrl->FMapNo = 1802;
  Click(1);
  EXPECT_FALSE(Asked());
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("无法记忆这个地点")});
  EXPECT_TRUE(Requests().empty());

  SceneCtrl->FMapNo = 1201;
  OpenItemListPopup(0, 9, Hex("02 00 00 0A 00 0B 00"));
  ChooseAndConfirm(1);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("99 1F 01")});

  // Mode 3 travels at once; another mode byte has no title and no choice.
  OpenItemListPopup(0, 9, Hex("03 00 00 0A 00 0B 00 00 00 0A 00 0B 00"));
  // A plain press without an answer: mode 3 sends the travel request straight away and keeps the
  // chosen point in FMemorySlot.
  Click(2);
  EXPECT_EQ(OwnRole->FMemorySlot, 2);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("99 20 02")});
  // The travel menu's remember prompt, cancelled, lets the chosen point go.
  SceneCtrl->FMapNo = 4770;
  TravelMenuChosen(1);
  Answer(false);
  EXPECT_EQ(OwnRole->FMemorySlot, 0);
  OpenItemListPopup(0, 9, Hex("07 00 00 0A 00 0B 00"));
  EXPECT_TRUE(W().Title.empty());
  EXPECT_FALSE(W().OnChoose);
}

// The light-foot list the server's message opens: with the walking-speed
// art readied in the light-foot entry, row 3 lists the kept memory points to
// travel to, and a press on one travels there.
TEST_F(ItemListPopup, LightFootListOpensTheMemoryPointsWithTheArtReadied) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  const std::string points = Hex("00 00 0A 00 0B 00 00 00 0A 00 0B 00");
  // The server's data carries the points without a mode byte. The light-foot list keeps them, and
  // its row 3 or row 2 decides between travelling and remembering.
  const auto open = [&] { table.Dispatch(*StageCtrl, 185, Hex("30") + points); };
  SceneCtrl->FMapNo = 1201;
  OwnRole->FReadiedArts[7] = 1305;
  open();
  ASSERT_EQ(W().Rows.size(), 3u);
  Click(3);
  // The press replaced the three light-foot rows with the two points in the same window, so the
  // row count tells which list is up.
  ASSERT_EQ(W().Rows.size(), 2u) << "the two kept points";
  EXPECT_EQ(W().Title, GB("前往此记忆点"));
  Click(2);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("99 20 02")});
  // Row 2 remembers instead.
  open();
  Click(2);
  EXPECT_EQ(W().Title, GB("记忆此地"));
  W().Close();
  // The art in another entry opens nothing; a no-travel map refuses travel.
  OwnRole->FReadiedArts[7] = 0;
  // Same art, neighbouring entry: row 3 must then leave the three rows standing, which shows that
  // the entry is checked and not just whether the art is readied somewhere.
  OwnRole->FReadiedArts[8] = 1305;
  open();
  Click(3);
  EXPECT_EQ(W().Rows.size(), 3u);
  W().Close();
  OwnRole->FReadiedArts[7] = 1305;
  SceneCtrl->FMapNo = 1802;
  open();
  Click(3);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此场景无法使用此物品")});
  EXPECT_EQ(W().Rows.size(), 3u);
}

// The crystal list shows the hovered weapon's information where the other
// item lists do: centred on X 210, Y 80 within the screen's margins.
TEST_F(ItemListPopup, TheCrystalListShowsTheHoveredWeaponWhereTheItemListsDo) {
  Item(11521, 1, "晶剑");
  Put(1, 0, 11521, 300, 7);
  Surface back{800, 600};
  // The handler paints on this local surface through a global pointer, so the pointer is cleared
  // again before the surface goes out of scope at the end of the test.
  BackSurface = &back;
  ItemInfoForm = std::make_unique<Twb_ItemInfoForm>();
  MenuHandler->AddForm(ItemInfoForm.get());
  OpenItemListPopup(0, 10, "");
  ASSERT_EQ(W().Rows.size(), 1u);
  const TPoint p = W().RowPoint(0, 0);
  // The information window needs a whole frame: the move sets the hovered place, painting finds
  // the row under it, and the flush carries out the queued show.
  MenuHandler->MouseMove(0, p.X + 4, p.Y + 8);
  MenuHandler->BeginFrame();
  MenuHandler->Paint();
  MenuHandler->FlushQueues();
  ASSERT_TRUE(ItemInfoForm->FVisible);
  EXPECT_EQ(ItemInfoForm->FCode, 11521);
  // Centred, but held 20 from the edge: a window 200 wide starts at 210 - 100 = 110, while one 200
  // high would start at 80 - 100 = -20 and is put at 20.
  EXPECT_EQ(ItemInfoForm->FLeft, std::max(20, 210 - ItemInfoForm->FWidth / 2));
  EXPECT_EQ(ItemInfoForm->FTop, std::max(20, 80 - ItemInfoForm->FHeight / 2));
  MenuHandler->RemoveForm(ItemInfoForm.get());
  ItemInfoForm.reset();
  BackSurface = nullptr;
}

TEST_F(ItemListPopup, ExpelListSkipsTheOwnNameRemovesTheExpelledRowAndStaysOpen) {
  // Gives the own character the name of the first record, which the list shows but does not let
  // the player choose.
  PlayerRecord(1001).FName = GB("自己");
  std::string data = Hex("02 04") + GB("自己") + Hex("03 04") + GB("张三") + Hex("04 04") + GB("李四");
  OpenItemListPopup(0, 14, data + Hex("05 09") + "ab");  // a name past the end ends the list
  // Each record is a rank byte, a length byte and the name. The last one claims 9 bytes with 2
  // left, so reading stops there and the three before it stay.
  ASSERT_EQ(W().Rows.size(), 3u);
  EXPECT_EQ(W().Rows[1], GB("第") + "3" + GB("位阶") + "  " + GB("张三"));
  Click(1);
  EXPECT_FALSE(Asked());
  ChooseAndConfirm(2);
  // The directory has no player of this name, so the id goes out as four zero bytes and the name
  // follows.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("50 00 00 00 00") + GB("张三")});
  EXPECT_EQ(SceneCtrl->FRankChangeName, GB("张三"));
  EXPECT_TRUE(W().FVisible);
  // The row is gone but each remaining member keeps his own rank, so the text reads 2 and 4 while
  // the rows are 1 and 2. The next choice of row 2 therefore hits another member.
  EXPECT_EQ(W().Rows, (std::vector<std::string>{GB("第") + "2" + GB("位阶") + "  " + GB("自己"),
                                                   GB("第") + "4" + GB("位阶") + "  " + GB("李四")}));
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_Form.get());
  // A member the player directory knows goes by his id alone.
  PlayerRecord(0x0204).FName = GB("李四");
  ChooseAndConfirm(2);
  // The id 0x0204 goes out as 04 02 00 00, with no name behind it.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("50 04 02 00 00")});
  EXPECT_EQ(W().Rows.size(), 1u);
}

// A marked player (one of the three of receive 47/9) goes on to the two
// further prizes with his row; anybody else sends the row.
TEST_F(ItemListPopup, PrizeRowsOfAMarkedPlayerOpenTheSecondList) {
  Item(14091, 11, "Sword");  // the second prize of kind 3
  Item(58591, 30, "Gem");    // the first of the two further prizes
  OpenItemListPopup(0, 3, "");
  ChooseAndConfirm(2);
  EXPECT_EQ(Requests().size(), 1u);
  PlayerManager->FAuraIds[1] = OwnRole->FId;
  OpenItemListPopup(0, 3, "");
  ChooseAndConfirm(2);
  // For a marked player the first choice sends nothing yet: its row, 2, is kept as the second
  // list's tag, and both requests leave together once the second prize is confirmed.
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(W().Rows.size(), 2u);  // the two further prizes
  EXPECT_EQ(W().ListTag, 2);
  ChooseAndConfirm(1);
  EXPECT_EQ(Requests().size(), 2u);
  PlayerManager->FAuraIds[1] = 0;
}

TEST_F(ItemListPopup, ServerMoveListsTheServersAndRefusesTheCurrentOne) {
  // ProgramFolder is a global. It is put back right after each opening, before the checks, so that
  // a failing ASSERT does not leave it pointing at this test's folder.
  const std::string saved = ProgramFolder;
  // A program folder of the test's own: a file left in the shared temporary
  // folder outlived the run and stood in every later run's way.
  const TempFolder program;
  ProgramFolder = program.Native() + "/";
  {
    // The inner block closes the stream, so the file is written out before the list reads it. The
    // last line has no star and makes no entry, hence two rows.
    std::ofstream ini(ProgramFolder + "server.ini", std::ios::binary);
    ini << "1.East*10.0.0.1*\r\n2.West*10.0.0.2*\r\nno star\r\n";
  }
  // The current server is recognised by its address, not its name: the second entry has this
  // address, so its row is marked and refuses the move.
  StageCtrl->FHost = "10.0.0.2";
  OpenItemListPopup(0, 18, "");
  ProgramFolder = saved;
  ASSERT_EQ(W().Rows.size(), 2u);
  EXPECT_EQ(W().Rows[1], "2.West" + GB(" (※目前)"));
  Click(2);
  EXPECT_FALSE(Asked());
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("不可「移民」至原伺服器,请重新设定")});
  // The refused row must not have made the dialog, so that its presence after the next choice can
  // be put down to that choice.
  ASSERT_FALSE(DeleteRoleForm);
  Click(1);
  Answer(true);
  EXPECT_EQ(W().MoveServerAddress, "10.0.0.1");
  // The password and secret-code dialog is made for the move.
  ASSERT_TRUE(DeleteRoleForm);
  EXPECT_EQ(DeleteRoleForm->FKind, 8);
  EXPECT_TRUE(DeleteRoleForm->FVisible);
  MenuHandler->RemoveForm(DeleteRoleForm.get());
  DeleteRoleForm.reset();
  // The list opened again forgets the move chosen before.
  W().Close();
  ProgramFolder = program.Native() + "/";
  OpenItemListPopup(0, 18, "");
  ProgramFolder = saved;
  ASSERT_TRUE(W().FVisible);
  EXPECT_TRUE(W().MoveServerAddress.empty());

  // The file keeps at most 100 entries.
  std::string many;
  for (int i = 0; i < 120; ++i) many += "s" + std::to_string(i) + "*a" + std::to_string(i) + "\n";
  EXPECT_TRUE(W().LoadServerList(many));
  // With 100 entries kept of 120, the last one sits at index 99 and is the entry written as s99.
  EXPECT_EQ(W().ServerList[99].Name, "s99");
  // Only the first 100 lines are read, those without a server included.
  EXPECT_FALSE(W().LoadServerList(std::string(100, '\n') + "late*10.0.0.9"));
  // Without the file no list opens.
  W().Close();
  ProgramFolder = program.Native() + "/none/";
  // The folder does not exist, so reading the file fails and the window closed just before stays
  // closed.
  OpenItemListPopup(0, 18, "");
  ProgramFolder = saved;
  EXPECT_FALSE(W().FVisible);
}

TEST_F(ItemListPopup, MaterialStoreCountOutsideTheRangeIsRefused) {
  Item(41051, 20, "木料");
  // Two bag places hold the same material and a third holds another item: the list adds up equal
  // codes into one row ending in X2 and leaves the other item out.
  Put(3, 0, 41051);
  Put(3, 1, 41051);
  Put(3, 2, 40000);
  OpenItemListPopup(0, 21, "");
  ASSERT_EQ(W().Rows.size(), 1u);
  EXPECT_EQ(W().Rows[0].substr(W().Rows[0].size() - 5), "   X2");
  // With 2 in the bag the accepted range is 1 to 2, so these are the values just below it, just
  // above it, and a negative one.
  for (int32_t bad : {0, 3, -1}) {
    Click(1);
    Notices();  // a prompt still shown is displaced and answers as cancelled
    // The prompt's answer is called directly, so the values go past whatever checks the input box
    // has and reach the list's own range check.
    TextInputForm->FOnNumber(true, bad);
    EXPECT_EQ(Notices(), std::vector<std::string>{GB("请输入正确数字")}) << bad;
    EXPECT_TRUE(Requests().empty());
    OpenItemListPopup(0, 21, "");
  }
  Click(1);
  Notices();
  TextInputForm->FOnNumber(false, 0);
  EXPECT_TRUE(Notices().empty()) << "Cancel says nothing";
  Click(1);
  TextInputForm->FOnNumber(true, 2);
  // 5B A0 is 0xA05B, the code 41051, and 02 00 is the count entered.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 6A 00 5B A0 02 00")});
}

TEST_F(ItemListPopup, CrystalTagGivesTheFirstCrystalAndTheSlotUsed) {
  uint16_t first = 0;
  int32_t slot = 0;
  // The tag is the first crystal's code with the bag slot as its last two digits: 4408012 splits
  // into 44080 and 12. A plain 44080 would leave 440 as the code and is refused, as is 99999.
  EXPECT_TRUE(SplitCrystalTag(4408012, first, slot));
  EXPECT_EQ(first, 44080);
  EXPECT_EQ(slot, 12);
  EXPECT_FALSE(SplitCrystalTag(44080, first, slot)) << "no slot";
  EXPECT_FALSE(SplitCrystalTag(9999912, first, slot)) << "no crystal code";

  Item(45100, 20, "锤子");
  Put(3, 12, 45100, 7, 3);
  // The eleven codes from 44076 to 44086 give the eleven rows, so row 3 stands for 44076 + 2 =
  // 44078.
  for (uint16_t c = 44076; c <= 44086; ++c) Item(c, 34, "水晶");
  OpenItemListPopup(0, 29, "4408012");
  EXPECT_EQ(W().ListTag, 4408012);
  ASSERT_EQ(W().Rows.size(), 11u);
  ChooseAndConfirm(3);
  const std::vector<std::string> sent = Requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].substr(1, 2), Hex("2C B0")) << "the hammer of bag 3 slot 12 is used";
  // The hammer is used first; this request then names the crystal given up, 30 AC for 44080, and
  // the one chosen, 2E AC for 44078.
  EXPECT_EQ(sent[1], Hex("31 7E 30 AC 2E AC"));

  // A tag that is no number does nothing.
  OpenItemListPopup(0, 29, "44080x12");
  // Text that is not wholly a number leaves the tag at -1. The rows can still be chosen, but the
  // choice sends nothing.
  EXPECT_EQ(W().ListTag, -1);
  ChooseAndConfirm(1);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(ItemListPopup, CardBoardHasEighteenCardsWithEveryCardOnce) {
  for (uint32_t seed : {1u, 77u, 123456u}) {
    // A fixed seed makes each board repeatable; a failure names the seed that gave it.
    RandSeed = seed;
    const std::string board = MakeCardBoard();
    // One letter, then 18 cards of four bytes: a 1, the card's code low byte first, and another 1.
    ASSERT_EQ(board.size(), 1u + 18u * 4u);
    EXPECT_EQ(board[0], 's');
    int seen[10] = {};
    for (size_t i = 0; i < 18; ++i) {
      const size_t at = 1 + 4 * i;
      EXPECT_EQ(board[at], 1);
      EXPECT_EQ(board[at + 3], 1);
      const uint16_t code = uint16_t(uint8_t(board[at + 1]) | uint8_t(board[at + 2]) << 8);
      const uint16_t cards[10] = {37269, 37270, 37271, 37272, 37273, 37274, 37275, 37276, 37510, 37511};
      for (int c = 0; c < 10; ++c) seen[c] += code == cards[c];
    }
    // Ten kinds on 18 places leave eight repeats, so a card may turn up more than once but must
    // not be missing.
    for (int c = 0; c < 10; ++c) EXPECT_GE(seen[c], 1) << "card " << c + 1 << " seed " << seed;
  }
  OpenItemListPopup(0, 44, "");
  EXPECT_FALSE(W().FVisible) << "the board has no window";
}

TEST_F(ItemListPopup, ExchangeTabsListTheirKindsAndTheChoiceChecksLoadAndRoom) {
  Item(11001, 5, "剑").Weight = 10;
  OwnRole->FStrength = 200;  // a load of 1000
  Item(20001, 12, "甲");
  // Each record has seven bytes: the item code in two, the pieces per exchange in one, the price
  // in two and a last number in two. F9 2A 01 64 00 03 00 is item 11001, one piece for 100 points.
  // The tab does not come from the data but from the item's own kind, 5 against 12.
  const std::string data = Hex("F9 2A 01 64 00 03 00") + Hex("21 4E 02 C8 00 05 00");
  OpenItemListPopup(0, 13, data);
  EXPECT_EQ(W().ExtraMode, 2);
  ASSERT_EQ(W().Rows.size(), 1u);
  EXPECT_EQ(W().RowValues[0], 11001);
  // The tabs start at X 418 and are 60 wide, so one past 478 lands in the second.
  W().MouseDown(0, 418 + 60 + 1, 150);  // the second tab
  EXPECT_EQ(W().SelectedTab, 2);
  ASSERT_EQ(W().Rows.size(), 1u);
  EXPECT_EQ(W().RowValues[0], 20001);
  EXPECT_NE(W().Rows[0].find("/2" + GB("个")), std::string::npos);

  W().MouseDown(0, 419, 150);
  // Far above the load of 1000 that the strength allows, so even one piece is refused with a
  // notice and no question. With the load at 0 the same row asks and sends.
  OwnRole->FLoad = 65000;
  Click(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("空间或负重不足")});
  OwnRole->FLoad = 0;
  OpenItemListPopup(0, 13, data);
  ChooseAndConfirm(1);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 3E F9 2A")});
}

TEST_F(ItemListPopup, AnExchangeTabPressedAfterScrollingShowsItsRowsFromTheTopInColumns) {
  std::string data;
  for (uint16_t c = 0; c < 15; ++c) {
    Item(uint16_t(11001 + c), 5, "剑");
    data += std::string{char((11001 + c) & 0xFF), char((11001 + c) >> 8), 1, 0x64, 0, 3, 0};
  }
  Item(20001, 12, "甲");
  data += Hex("21 4E 01 C8 00 05 00");
  OpenItemListPopup(0, 13, data);
  ASSERT_EQ(W().Rows.size(), 15u);
  // Six steps down put the first rows out of view. The second tab has a single row, so a top row
  // kept from the first tab would leave it showing nothing.
  for (int i = 0; i < 6; ++i) W().ScrollBar->LineDown();
  ASSERT_GT(W().TopRow(), 0);
  W().MouseDown(0, 418 + 60 + 1, 150);  // the second tab
  ASSERT_EQ(W().Rows.size(), 1u);
  EXPECT_EQ(W().TopRow(), 0);
  EXPECT_EQ(W().ShownSlots(), 1);
  // The thumb must return with the rows, or the next scroll step would start from a place that no
  // longer fits the list.
  EXPECT_EQ(W().ScrollBar->FThumb->FTop, W().ScrollBar->FThumb->FMinPos);
  // Number and name share the first 20 columns, under the heading's price.
  EXPECT_EQ(W().Rows[0], "1." + GB("甲") + std::string(16, ' ') + "   200" + GB("点") + "/1" + GB("个") +
                             std::string(12, ' ') + "5");
}

TEST_F(ItemListPopup, AKindOpenedOverAShownListKeepsItsRowsAndAddsItsOwn) {
  OpenItemListPopup(0, 22, "");
  OpenItemListPopup(0, 5, "");
  // The count covers the rows of both kinds, while the title is the later one's. Kind 5 alone
  // would stand at 280; 290 is the left edge of kind 22.
  EXPECT_EQ(W().Rows.size(), 8u);
  EXPECT_EQ(W().Title, GB("请选择武器类别"));
  EXPECT_EQ(W().FLeft, 290) << "the bounds stay";
}

TEST_F(ItemListPopup, SkillItemsSendTheTierAndKindTheirItemAsks) {
  // The level of 7 is what kind 40 shows for its first tier below; the high skill beside it is
  // what kind 38 lists.
  OwnRole->FLifeSkills[2].Level = 7;
  OwnRole->FHighSkills[0] = THighSkillSlot{2, 4, 30, 0};
  OpenItemListPopup(0, 38, "28300");
  ASSERT_EQ(W().Rows.size(), 1u);
  EXPECT_EQ(W().Rows[0], "(" + GB("月") + ")" + GB("裁缝") + GB(" 等级:") + "30");
  ChooseAndConfirm(1);
  // The request ends with the item's code taken from the tag: 8C 6E is 0x6E8C, which is 28300.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 A2 04 02 02 8C 6E")});

  OwnRole->FTierThreeSkills[2].Level = 3;
  OpenItemListPopup(0, 40, "28303");
  // Kind 40 has a row for each of three tiers of the same skill, and each reads its level from its
  // own table: 7 for the first, 3 for the third.
  ASSERT_EQ(W().Rows.size(), 3u);
  EXPECT_EQ(W().Rows[0], GB("一阶  ") + GB("织布") + GB(" 等级:") + "7");
  EXPECT_EQ(W().Rows[2], GB("三阶  ") + GB("织布") + GB(" 等级:") + "3");
  ChooseAndConfirm(1);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 A2 02 01 00 8F 6E")});
  OpenItemListPopup(0, 37, "99");
  ChooseAndConfirm(1);
  EXPECT_TRUE(Requests().empty()) << "another item sends nothing";
}

}  // namespace

namespace {

TEST_F(ItemListPopup, GodKindsListTheShrinesByWhetherTheirGodIsPlaced) {
  StageCtrl->FShrines[0] = {};
  StageCtrl->FShrines[0].Kind = 2;
  StageCtrl->FShrines[0].Flowers = 4;
  StageCtrl->FShrines[1] = {};
  StageCtrl->FShrines[1].Kind = 5;
  StageCtrl->FShrines[1].Flowers = 7;
  // The ritual time is what sets the two shrines apart: kind 34 lists the one without it, kind 35
  // the one with it. Each list then has a single row, but the requests still name the shrine's own
  // number, 1 and 2.
  StageCtrl->FShrines[1].RitualTime = 45000.5;
  OpenItemListPopup(0, 34, "");
  ASSERT_EQ(W().Rows.size(), 1u);
  EXPECT_EQ(W().Rows[0].substr(0, GuardianGodName(2).size()), GuardianGodName(2));
  ChooseAndConfirm(1);
  OpenItemListPopup(0, 35, "");
  ChooseAndConfirm(1);
  OpenItemListPopup(0, 36, "");
  ChooseAndConfirm(1);
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("31 94 01 01"), Hex("31 94 02 02"), Hex("31 95 01")}));

  StageCtrl->FCurShrine = 0;
  OpenItemListPopup(0, 33, "");
  EXPECT_FALSE(W().FVisible) << "no current shrine";
  // Shrine numbers count from 1 and 0 means none, so 2 reads FShrines[1] and shows its 7 flowers
  // out of 9. Both requests below end in this number, and a press sends them without a question.
  StageCtrl->FCurShrine = 2;
  OpenItemListPopup(0, 33, "");
  EXPECT_EQ(W().Rows, std::vector<std::string>{GB("供花值:") + "7/9" + std::string(10, ' ')});
  Click(1);
  OpenItemListPopup(0, 32, "");
  Click(1);
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("31 8E 41 91 02"), Hex("31 8D 3D AC 02")}));
}

// The worn weapon (durability 700 is the records' key) and the own art list.
class WeaponAttributeLists : public ItemListPopup {
protected:
  // FData is set up before this body runs, as members are, so the file is written into the scoped
  // data folder and not into a shared one.
  WeaponAttributeLists() {
    WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
    KFManager = std::make_unique<TVW_KFManager>();
    std::vector<TKFAttrRecord> attrs;
    std::vector<TKFNameRecord> names;
    // Bare hands (12), sword (3), the art 2708 and a spear art (2).
    for (const auto& [id, category, name] :
         {std::tuple{1008, 12, "拳"}, std::tuple{1101, 3, "剑"}, std::tuple{2708, 7, "刺"},
          std::tuple{1200, 2, "枪"}}) {
      TKFAttrRecord a;
      a.Id = id;
      a.Category1 = uint8_t(category);
      attrs.push_back(a);
      TKFNameRecord n;
      n.Id = id;
      n.Name.Assign(GB(name));
      names.push_back(n);
      OwnRole->FArts[OwnRole->FArtCount++].Id = uint16_t(id);
    }
    KFManager->SetAttrTable(attrs);
    KFManager->SetNameTable(names);
    // The weapon is tied to its records by durability and not by code: a record counts when its
    // key is 700. The code 15903 lies in the range for which the burst warning is asked.
    OwnRole->FEquipment[6].ItemId = 15903;
    OwnRole->FEquipment[6].Durability = 700;
  }
  // The manager is dropped here, before the data folder member and the base fixture are taken
  // down.
  ~WeaponAttributeLists() override { KFManager.reset(); }
  // Own attribute-weapon record Record: key, class byte, two pairs.
  static void AttrRecord(int Record, uint16_t Key, uint8_t Class, std::array<uint8_t, 4> Pairs) {
    // Records count from 1, the array from 0. The key 700 is written as BC 02, and the pairs start
    // at byte 8.
    uint8_t* r = StageCtrl->FOwnAttrWeapons[Record - 1];
    r[0] = uint8_t(Key), r[1] = uint8_t(Key >> 8), r[6] = Class;
    std::copy(Pairs.begin(), Pairs.end(), r + 8);
  }
  // Inlay record Record: key, weapon code, two pairs of position and level.
  static void InlayRecord(int Record, uint16_t Key, uint16_t Code, std::array<uint8_t, 4> Pairs) {
    // Unlike the attribute records, these hold a two-byte weapon code from byte 6, and their pairs
    // start one byte later, at 9.
    uint8_t* r = StageCtrl->FAttrWeapons[Record - 1];
    r[0] = uint8_t(Key), r[1] = uint8_t(Key >> 8), r[6] = uint8_t(Code), r[7] = uint8_t(Code >> 8);
    std::copy(Pairs.begin(), Pairs.end(), r + 9);
  }
  std::vector<int32_t> RowArts() const { return Dorv_Form->RowValues; }
  ScopedDataFolder FData;
};

TEST_F(WeaponAttributeLists, AttributeRowsShowTheWeaponsPointsAndSendTheirCode) {
  // The pairs are attribute and points: attribute 2 has 5 and attribute 13 has 7. Row 7 shows the
  // points of attribute 13, so rows and attribute numbers differ, and choosing row 7 sends 0D, not
  // 07. The tag 12 follows as 0C 00.
  AttrRecord(3, 700, 4, {2, 5, 13, 7});  // records 1-4 give the points
  OpenItemListPopup(0, 6, "12");
  ASSERT_EQ(W().Rows.size(), 11u);
  EXPECT_EQ(W().Rows[0], GB(" 1.视(战斗中才有效)"));
  EXPECT_EQ(W().Rows[1], GB(" 2.隐(战斗中才有效)  +5"));
  EXPECT_EQ(W().Rows[6], GB(" 7.吸(非战斗中无效)  +7"));
  EXPECT_EQ(W().Rows[9], GB("10.防(战斗中才有效)"));
  EXPECT_EQ(W().ExtraMode, 1);
  Click(2);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定选择「隐」？"));
  Answer(true);
  OpenItemListPopup(0, 6, "12");
  ChooseAndConfirm(7);
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("31 36 02 0C 00"), Hex("31 36 0D 0C 00")}));
  // The burst row opens the art list with the same tag; nine burst points
  // on a weapon 15901-15906 ask once more first.
  OpenItemListPopup(0, 6, "12");
  ChooseAndConfirm(5);
  EXPECT_EQ(W().Title, GB("请设定『爆』搭配的武功"));
  EXPECT_EQ(W().ListTag, 12);
  // Attribute 11 is the burst, here with 9 points, so the next one would be the tenth and the
  // extra question comes first.
  AttrRecord(1, 700, 4, {11, 9, 0, 0});
  OpenItemListPopup(0, 6, "12");
  ChooseAndConfirm(5);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("投第10点后将无法更换「爆」属性武功！"));
  Answer(true);
  EXPECT_EQ(W().Title, GB("请设定『爆』搭配的武功"));
  // Up to here the burst row has only led to the art list; its requests go out once an art is
  // confirmed there.
  EXPECT_TRUE(Requests().empty());
}

TEST_F(WeaponAttributeLists, TheBurstWarningCancelledSendsNothingAndQuestionsCarryTheirTags) {
  AttrRecord(1, 700, 4, {11, 9, 0, 0});
  OpenItemListPopup(0, 6, "12");
  ChooseAndConfirm(5);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("投第10点后将无法更换「爆」属性武功！"));
  EXPECT_EQ(OKCancelForm->FAnswerTag, 5);
  Answer(false);
  EXPECT_FALSE(W().Shown);
  EXPECT_TRUE(Requests().empty());
  // What each list's question is tagged with: the answers read the row
  // (or its place in the kept values) back from it.
  AttrRecord(2, 700, 4, {});
  // The first pair is empty, so kind 24 has one row, for attribute 11 at level 3.
  InlayRecord(2, 700, 12183, {0, 0, 11, 3});
  Item(14091, 11, "Sword");  // the second prize of kind 3
  Item(58591, 30, "Gem");    // the two prizes of kinds 4 and 26
  Item(58592, 30, "Jade");
  const struct {
    uint8_t Kind;
    const char* Data;
    int32_t Row, Tag;
  } cases[] = {{3, "", 2, 32}, {4, "3", 1, 31}, {26, "", 2, 32}, {5, "", 3, 3},
               {6, "12", 7, 7}, {7, "9", 1, 0}, {24, "", 1, 0}, {11, "3@4", 2, 32}};
  // The prize lists and the merchant's list tag the question with 30 plus the row, so row 2 gives
  // 32. Kinds 5 and 6 use the row itself, and kinds 7 and 24 the place in the kept values from 0,
  // so row 1 gives 0. An answer that reads the tag must undo the same rule.
  for (const auto& c : cases) {
    OpenItemListPopup(0, c.Kind, c.Data);
    ASSERT_TRUE(W().Shown) << int(c.Kind);
    ASSERT_GE(W().Rows.size(), size_t(c.Row)) << int(c.Kind);
    // A value that none of the lists uses, so a tag left from the case before cannot pass for a
    // new one.
    OKCancelForm->FAnswerTag = -1;
    Click(c.Row);
    ASSERT_TRUE(Asked()) << int(c.Kind);
    EXPECT_EQ(OKCancelForm->FAnswerTag, c.Tag) << int(c.Kind);
    Answer(false);
  }
  EXPECT_TRUE(Requests().empty());
  // The second prize sends the first one's row (the list's tag), then its
  // own; the fixed list sends 1 for the first.
  OpenItemListPopup(0, 4, "7");
  ChooseAndConfirm(2);
  OpenItemListPopup(0, 26, "");
  ChooseAndConfirm(1);
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("31 32 07"), Hex("31 34 02"), Hex("31 32 01"),
                                                  Hex("31 34 01")}));
}

TEST_F(WeaponAttributeLists, BurstArtsFollowTheWeaponClassOfTheirRecords) {
  // Attribute records (kind 7): class byte 1 stands for bare hands (12),
  // others for one class lower; records 3-4 are not read.
  AttrRecord(3, 700, 4, {});
  // Record 3 has the right key but lies outside the two this list reads, so no art is offered.
  OpenItemListPopup(0, 7, "9");
  EXPECT_TRUE(RowArts().empty());
  W().Close();
  AttrRecord(2, 700, 1, {});
  OpenItemListPopup(0, 7, "9");
  // Class 1 brings the bare-hand art 1008 and also 2708, whose own category is 7: that art goes
  // with the bare hands here.
  EXPECT_EQ(RowArts(), (std::vector<int32_t>{1008, 2708}));
  W().Close();
  AttrRecord(2, 700, 4, {});
  OpenItemListPopup(0, 7, "9");
  // Class 4 is one above the sword's 3, so only 1101 remains.
  EXPECT_EQ(RowArts(), std::vector<int32_t>{1101});
  EXPECT_EQ(W().Rows[0], "1." + GB("剑"));
  ChooseAndConfirm(1);
  // Two requests in this order: the point on attribute 11 (0B), then the art, 4D 04 for 1101. Both
  // end with the tag 9.
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("31 36 0B 09 00"), Hex("31 38 4D 04 09 00")}));
  // Inlay records (kind 23): the class by the weapon code.
  InlayRecord(20, 700, 12183, {});
  OpenItemListPopup(0, 23, "9");
  EXPECT_EQ(RowArts(), std::vector<int32_t>{1101});
  W().Close();
  // Record 20 still holds the same key with a sword's code. The earlier record 4 decides, so the
  // list changes to the bare-hand arts.
  InlayRecord(4, 700, 18121, {});
  OpenItemListPopup(0, 23, "9");
  EXPECT_EQ(RowArts(), (std::vector<int32_t>{1008, 2708}));
  Click(2);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定选择「刺」？"));
  Answer(true);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 74 94 0A 09 00")});
}

TEST_F(WeaponAttributeLists, ForgettingListsTheInlaidAttributesOfTheWornWeapon) {
  // Records up to 20 belong to the own character, as the test above shows with its record 20; 21
  // is passed over although its key is the same.
  InlayRecord(21, 700, 12183, {1, 4, 0, 0});  // another player's record
  OpenItemListPopup(0, 24, "");
  EXPECT_TRUE(W().Rows.empty());
  W().Close();
  InlayRecord(2, 700, 12183, {0, 0, 11, 3});
  OpenItemListPopup(0, 24, "");
  ASSERT_EQ(W().Rows, std::vector<std::string>{GB("属性:爆   等级:3")});
  ChooseAndConfirm(1);
  // The request names the weapon by its key, BC 02 for 700, and then the attribute 11 as 0B 00.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 76 BC 02 0B 00")});
}

TEST_F(ItemListPopup, PetMerchantActionsSpendTheScrollOnlyWhenTaken) {
  Item(63036, 30, "商人召唤卷");
  Put(3, 4, 63036, 0, 3);
  OpenItemListPopup(0, 11, "3@4");
  EXPECT_EQ(W().Title, GB("商人召唤卷")) << "the scroll's own name";
  EXPECT_EQ(W().Header, GB("剩余使用次数:") + "3");
  EXPECT_EQ(W().ListTag, 4);
  // The list is opened afresh for each choice, since a choice closes it.
  const auto choose = [this](int32_t Row) {
    OpenItemListPopup(0, 11, "3@4");
    ChooseAndConfirm(Row);
  };
  struct Case {
    int32_t Row;
    int32_t CurPet, Money;
    bool Away;
    const char* Notice;  // nullptr: the action is taken
  };
  // The amounts stand on both sides of each price: 499 and 500 for row 2, 999 and 1000 for row 3.
  // Row 5 is taken with no pet and no money.
  const Case cases[] = {
      {2, 0, 500, false, "目前无Q宝跟随,无法使用此指令"},
      {2, 1, 500, true, "目前Q宝外出,无法治疗"},
      {2, 1, 499, false, "银两不足,无法使用此功能"},
      {2, 1, 500, false, nullptr},
      {3, 1, 999, false, "银两不足,无法使用此功能"},
      {3, 1, 1000, true, "目前Q宝外出,无法寄放Q宝"},
      {3, 1, 1000, false, nullptr},
      {4, 1, 0, false, "目前无Q宝可供领取"},
      {6, 1, 100, true, "目前Q宝外出,无法休息"},
      {6, 1, 100, false, nullptr},
      {5, 0, 0, false, nullptr},
  };
  Twb_Man& own = *wb_Mans->MyRole;
  own.FPet = std::make_unique<Ttul_Pet>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Row);
    OwnRole->FCurPet = c.CurPet;
    OwnRole->FMoney = c.Money;
    own.FPet->FOut = c.Away;
    choose(c.Row);
    // Read in the refused cases as well, which both proves that the scroll was not spent and
    // leaves the next case an empty list.
    const std::vector<std::string> sent = Requests();
    if (c.Notice) {
      EXPECT_EQ(Notices(), std::vector<std::string>{GB(c.Notice)});
      EXPECT_TRUE(sent.empty());
    } else {
      EXPECT_TRUE(Notices().empty());
      ASSERT_EQ(sent.size(), 2u);
      // 3C F6 is the scroll's code 63036. The action's own request must come second.
      EXPECT_EQ(sent[0].substr(0, 3), Hex("0B 3C F6")) << "the scroll's use first";
    }
  }
  EXPECT_TRUE(MirtStore);
  MirtStore.reset();
}

TEST_F(ItemListPopup, RenameRowsAskForTheNewNameUnlessOnTheMatchServer) {
  OpenItemListPopup(0, 12, "");
  Click(1);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入新的外号"));
  TextInputForm->CancelClick();
  Commute->FUseMatchSocket = true;
  // Cleared so that the prompt text of the first row cannot be taken for a new one: on the match
  // server the press must leave it empty.
  TextInputForm->FPrompt.clear();
  OpenItemListPopup(0, 12, "");
  Click(2);
  EXPECT_TRUE(TextInputForm->FPrompt.empty());
  // Set back before the same row is tried again, which shows that the flag alone held the prompt
  // back.
  Commute->FUseMatchSocket = false;
  OpenItemListPopup(0, 12, "");
  Click(2);
  EXPECT_EQ(TextInputForm->FPrompt, GB("确定选择「更改名称」(确认后,将扣除游戏点数100点)"));
  TextInputForm->CancelClick();
}

TEST_F(ItemListPopup, StorageBoxMenuTakesOutByBoxOrOpensTheStorageWindow) {
  OpenItemListPopup(0, 25, "37123");
  // The tag is the box's number and not the item's code: 37123 gives box 1, and 37124 below gives
  // box 2.
  EXPECT_EQ(W().ListTag, 1);
  Click(1);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 7A 01")});
  OpenItemListPopup(0, 25, "37124");
  Click(2);
  // Row 2 sends nothing by itself but opens the storage window as the modal one. The popup object
  // must outlive this, as it keeps the box number that the storing needs.
  ASSERT_TRUE(Zov_SaveStuffForm);
  EXPECT_EQ(Zov_SaveStuffForm->FPorterMode, 0);
  EXPECT_EQ(MenuHandler->FModalForm, Zov_SaveStuffForm.get());
  ASSERT_TRUE(Dorv_Form);
  EXPECT_EQ(Dorv_Form->FNpcByte, 2);  // the box the storing goes to
  OpenItemListPopup(0, 25, "37124");
  Click(3);
  EXPECT_TRUE(Requests().empty());
  // Taken out of the handler before it is freed, for the same reason as the popup in the fixture's
  // destructor.
  MenuHandler->RemoveForm(Zov_SaveStuffForm.get());
  Zov_SaveStuffForm.reset();
}

}  // namespace
