// The fish-fight rooms: creating a room (limit, stake kind and amount),
// joining, the list's rows from the list and its updates, the room window's
// ready, start and kick, and the leave requests of the two windows.
#include "pets/shark_rooms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/font_fixtures.h"
#include "testkit/world_bodies.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/gorp_unit.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

using Strings = std::vector<std::string>;

// A room entry's 14 bytes.
std::string Entry(uint16_t Room, uint8_t Racing, int32_t Host, uint8_t Present, uint8_t Limit, uint8_t Kind,
                  int32_t Stake) {
  return BodyBuilder().U16(Room).U8(Racing).I32(Host).U8(Present).U8(Limit).U8(Kind).I32(Stake).Text();
}

struct TSeatFields {
  int32_t Id = 0;
  uint8_t Ready = 0;
};

// A room record's 144 bytes.
std::string Record(uint16_t Room, int32_t Host, uint8_t Limit, std::vector<TSeatFields> Seats) {
  BodyBuilder b;
  b.Bytes(Entry(Room, 0, Host, uint8_t(Seats.size()), Limit, 1, 500));
  Seats.resize(5);
  for (const TSeatFields& s : Seats) b.I32(s.Id).Name("Fin", 16).U16(3).U16(1).U8(s.Ready);
  return b.Text();
}

class SharkRooms : public ItemWindowsFixture {
protected:
  SharkRooms() {
    Gorp_SelectForm = std::make_unique<TGorp_SelectForm>();
    MenuHandler->AddForm(Gorp_SelectForm.get());
    for (int32_t id : {1001, 2002, 3003}) {
      int at = PlayerManager->IndexOf(id);
      if (at < 0) at = PlayerManager->Add(id);
      PlayerManager->GetPlayer(at)->SetName(id == 1001 ? "Me" : id == 2002 ? "Bo" : "Cy");
    }
    OwnRole->FMoney = 5000;
    OwnRole->FFunCoins = 100;
  }
  ~SharkRooms() override {
    if (Gorp_SharkRaceMenu) MenuHandler->RemoveForm(Gorp_SharkRaceMenu.get());
    Gorp_SharkRaceMenu.reset();
    MenuHandler->RemoveForm(Gorp_SelectForm.get());
    Gorp_SelectForm.reset();
  }
  // The list as the map effect opens it: shown empty.
  TGorp_SharkRaceMenu& List() {
    if (!Gorp_SharkRaceMenu) {
      Gorp_SharkRaceMenu = std::make_unique<TGorp_SharkRaceMenu>();
      MenuHandler->AddForm(Gorp_SharkRaceMenu.get());
    }
    Gorp_SharkRaceMenu->FillRooms(std::string());
    return *Gorp_SharkRaceMenu;
  }
  static void Type(const std::string& Text) {
    ASSERT_TRUE(TextInputForm->FVisible);
    TextInputForm->FEditor->SetText(Text);
    TextInputForm->OKClick();
  }
  static void Choose(uint8_t Line) {
    ASSERT_TRUE(Gorp_SelectForm->FShown);
    Gorp_SelectForm->FChosen = Line;
    Gorp_SelectForm->Answer();
  }
  // A press on table Row of the list, where the player presses.
  void Press(TGorp_SharkRaceMenu& List, int32_t Row) {
    const int32_t x = List.FLeft + 100, y = List.FTop + 105 + 20 * Row;
    Frame(x, y);
    List.MouseDown(0, x, y);
  }
};

TEST_F(SharkRooms, CreatingARoomAsksLimitKindAndStake) {
  TGorp_SharkRaceMenu& list = List();
  Press(list, 2);
  list.Join();
  Type("6");
  Type("1");
  EXPECT_FALSE(Gorp_SelectForm->FShown) << "limits outside 2-5 ask again";
  Type("3");
  Choose(1);
  Type("5001");
  EXPECT_EQ(Notices(), Strings{GB("金钱不足！")});
  TextInputForm->FEditor->SetText("x");
  TextInputForm->OKClick();  // not a number
  EXPECT_TRUE(Requests().empty());
  Type("1000");
  EXPECT_EQ(Requests(), Strings{Hex("9F 15 02 00 03 01 E8 03 00 00")});
  // Exactly the own money; coins above the own coins are refused.
  Press(list, 4);
  list.Join();
  Type("2");
  Choose(1);
  Type("5000");
  Press(list, 5);
  list.Join();
  Type("5");
  Choose(2);
  Type("101");
  EXPECT_EQ(Notices(), Strings{GB("你没这么多娱乐币喔!")});
  Type("100");
  EXPECT_EQ(Requests(), (Strings{Hex("9F 15 04 00 02 01 88 13 00 00"), Hex("9F 15 05 00 05 02 64 00 00 00")}));
}

TEST_F(SharkRooms, JoiningNeedsAnOpenRoomAndTheStake) {
  TGorp_SharkRaceMenu& list = List();
  list.FillRooms(BodyBuilder().U16(3).Text() + Entry(1, 1, 2002, 2, 4, 1, 100) + Entry(2, 0, 2002, 3, 3, 1, 100) +
                 Entry(3, 0, 3003, 1, 2, 2, 101));
  Press(list, 1);
  EXPECT_EQ(Notices(), Strings{GB("比赛尚在进行中，无法加入...")});
  EXPECT_FALSE(list.FSelected);
  Press(list, 2);
  EXPECT_TRUE(Notices().empty()) << "a full room is silent";
  EXPECT_FALSE(list.FSelected);
  Press(list, 3);
  list.Join();
  EXPECT_EQ(Notices(), Strings{GB("娱乐币") + GB("筹码不足，无法加入游戏")});
  OwnRole->FFunCoins = 101;
  Press(list, 3);
  list.Join();
  EXPECT_EQ(Requests(), Strings{Hex("9F 19 03 00")});
  list.Join();
  EXPECT_TRUE(Requests().empty()) << "a join needs a new selection";
}

TEST_F(SharkRooms, RowsFromTheListAndItsUpdates) {
  TGorp_SharkRaceMenu& list = List();
  list.FillRooms(BodyBuilder().U16(1).Text() + Entry(2, 0, 2002, 1, 4, 1, 500));
  const auto& row = list.FTable[2];
  EXPECT_EQ(row[1].Text, "Bo");
  EXPECT_EQ(row[2].Text, GB("青岚币") + "500");
  EXPECT_EQ(row[3].Text, "1/4");
  const int32_t listed = row[2].Adjust;
  list.HandleMessage(25, Entry(2, 0, 2002, 2, 4, 1, 500));
  EXPECT_EQ(row[2].Adjust - listed, 8) << "the list places the stake 8 pixels further left";
  EXPECT_EQ(row[3].Text, "2/4");
  // The host gone: the row is a free table again.
  list.HandleMessage(25, Entry(2, 0, 0, 2, 4, 1, 500));
  EXPECT_EQ(row[1].Text, GB("无"));
  EXPECT_EQ(row[2].Text, GB("无"));
  EXPECT_EQ(row[3].Text, "/");
  EXPECT_EQ(list.FRoomCount, 0);
  // An unknown host and a room past the five tables.
  list.HandleMessage(25, Entry(7, 0, 9999, 1, 2, 0, 0));
  EXPECT_EQ(list.FRoomCount, 1);
  for (int32_t r = 1; r <= 5; ++r) EXPECT_EQ(list.FTable[size_t(r)][1].Text, GB("无"));
}

TEST_F(SharkRooms, TheHostStartsWhenEverySeatUpToTheLimitIsReady) {
  TGorp_SharkRaceMenu& list = List();
  auto open = [&](const std::string& Record) {
    list.HandleMessage(29, Record);
    return list.FRoomWindow.get();
  };
  TGorp_SmallMenu* room = open(Record(4, 1001, 3, {{1001, 0}, {2002, 1}, {3003, 1}}));
  ASSERT_TRUE(room);
  EXPECT_FALSE(list.FVisible);
  EXPECT_TRUE(room->FVisible);
  EXPECT_TRUE(list.InExclusiveMode());
  EXPECT_EQ(SceneCtrl->FRaceSlot, 1);
  EXPECT_EQ(SceneCtrl->FRaceValue, 500);
  EXPECT_EQ(room->FRows[0][0].Text, "Me(" + GB("桌长") + ")");
  EXPECT_EQ(room->FRows[1][2].Text, "3" + GB("胜") + "1" + GB("负"));
  room->Act();
  EXPECT_TRUE(Requests().empty()) << "the host's own seat is not ready";
  open(Record(4, 1001, 3, {{1001, 1}, {2002, 1}, {3003, 1}, {0, 0}}));
  room->Act();
  EXPECT_EQ(Requests(), Strings{Hex("9F 18 04 00")});
  // A limit above the seats counts every seat.
  open(Record(4, 1001, 9, {{1001, 1}, {2002, 1}, {3003, 1}}));
  EXPECT_FALSE(room->FAllReady);
  open(Record(4, 1001, 9, {{1001, 1}, {2002, 1}, {3003, 1}, {2002, 1}, {3003, 1}}));
  EXPECT_TRUE(room->FAllReady);
  // The host kicks a hovered seat; closing asks the room to close.
  room->FHoveredRow = 2;
  room->AskKick();
  OKCancelForm->OKClick();
  EXPECT_EQ(Requests(), Strings{Hex("9F 1B 04 00 BB 0B 00 00")});
  room->Close();
  EXPECT_EQ(Requests(), Strings{Hex("9F 16 04 00")});
  MenuHandler->FlushQueues();
  EXPECT_TRUE(list.FVisible) << "the list comes back";
}

TEST_F(SharkRooms, AGuestReadiesAndLeaves) {
  TGorp_SharkRaceMenu& list = List();
  list.HandleMessage(29, Record(1, 2002, 2, {{2002, 1}, {1001, 0}}));
  TGorp_SmallMenu& room = *list.FRoomWindow;
  room.Act();
  list.HandleMessage(29, Record(1, 2002, 2, {{2002, 1}, {1001, 1}}));
  room.Act();
  room.Close();
  EXPECT_EQ(Requests(), (Strings{Hex("9F 17 01 00 01"), Hex("9F 17 01 00 02"), Hex("9F 1A")}));
  // The server closes it quietly (35 names the room); the list closes with
  // 9F 14, and quietly when the race starts.
  list.HandleMessage(29, Record(1, 2002, 2, {{2002, 1}, {1001, 1}}));
  list.HandleMessage(35, BodyBuilder().U16(2).Text());
  EXPECT_TRUE(room.FVisible) << "another room";
  list.HandleMessage(35, BodyBuilder().U16(1).Text());
  EXPECT_TRUE(Requests().empty());
  List().Close();
  EXPECT_EQ(Requests(), Strings{Hex("9F 14")});
  List().CloseQuietly();
  EXPECT_TRUE(Requests().empty());
}

// A row clicked and still under the mouse keeps the hover's green on red:
// the clicked colour is the hover's back colour. Moved away, the clicked
// row shows its red on the window again.
TEST_F(SharkRooms, AClickedRowUnderTheMouseIsGreenOnRed) {
  LoadedFonts fonts;
  Surface frame{800, 600};
  BackSurface = &frame;
  TGorp_SharkRaceMenu& list = List();
  const int32_t rowTop = list.FTop + 100 + 20 * 2, x = list.FLeft + 100, y = rowTop + 5;
  MenuHandler->MouseMove(0, x, y);
  Frame(x, y);
  MenuHandler->MouseDown(0, 0, x, y);
  MenuHandler->MouseUp(0, 0, x, y);
  ASSERT_EQ(list.FClickedRow, 2);
  const auto rowPixels = [&](uint16_t Colour) {
    int n = 0;
    for (int32_t py = rowTop; py < rowTop + 20; ++py)
      for (int32_t px = list.FLeft + 20; px < list.FLeft + 520; ++px) n += frame.Pixel(px, py) == Colour;
    return n;
  };
  frame.Fill(0);
  Frame(x, y);
  EXPECT_GT(rowPixels(0x07E0), 0) << "the text stands out of the red back";
  EXPECT_GT(rowPixels(0xF800), 0);
  frame.Fill(0);
  Frame(x, list.FTop + 300);
  EXPECT_EQ(rowPixels(0x07E0), 0);
  EXPECT_GT(rowPixels(0xF800), 0) << "the clicked row's red text";
  BackSurface = nullptr;
}

}  // namespace
