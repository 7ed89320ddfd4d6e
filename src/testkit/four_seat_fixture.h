#pragma once
// What the four-seat table tests share: the stage with every handler, the
// own man 1001 with three others in the player directory, the request
// queues, the back buffer, the table pictures, and message 184 bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/wb_graph.h"
#include "games/tables/table_games.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/four_seat_pictures.h"
#include "testkit/picture_fill.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

class FourSeatTest : public testing::Test {
protected:
  void SetUp() override {
    WriteFourSeatPictures();
    RegisterAllHandlers(FTable);
    MakeChatWindow();
    TickClock = 100000;
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    for (const auto& [id, name, figure] : {std::tuple{1001, "Own", 1}, {2001, "East", 128}, {3001, "North", 12},
                                          {4001, "West", 142}}) {
      Twb_Player& player = *PlayerManager->GetPlayer(PlayerManager->Add(id));
      player.SetName(name);
      player.FFigure = uint8_t(figure);
    }
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    SceneCtrl.reset();
    ChessMJ.reset();
    Poker.reset();
    BackBuffer.reset();
    PlayerManager.reset();
    OwnRole.reset();
    MenuHandler.reset();
    FreeChatWindow();
  }
  void Send(uint8_t SubCode, const std::string& Body) {
    FTable.Dispatch(FStage, 184, std::string(1, char(SubCode)) + Body);
  }
  static std::string Le32(int32_t V) {
    std::string s(4, '\0');
    for (int32_t k = 0; k < 4; ++k) s[size_t(k)] = char(uint32_t(V) >> (8 * k));
    return s;
  }
  static std::string Bytes(std::initializer_list<uint8_t> List) { return std::string(List.begin(), List.end()); }
  // The server's seat order 2001, 1001, 3001, 4001: the own seat is the
  // second, so seat 2 is 3001, seat 3 4001 and seat 4 2001.
  static std::string SeatIds() { return Le32(2001) + Le32(1001) + Le32(3001) + Le32(4001); }
  void Frame(TFourSeatTable& Table) {
    FillPicture(*BackBuffer, 0);
    if (&Table == ChessMJ.get()) ChessMJ->Paint(*MenuHandler);
    else if (&Table == Poker.get()) Poker->Paint(*MenuHandler);
  }
  void MoveMouse(int32_t X, int32_t Y) {
    MenuHandler->FMouseX = X;
    MenuHandler->FMouseY = Y;
  }
  // A table or panel button: hovered in a frame, pressed, then its delayed
  // click in a later frame.
  void Press(TFourSeatTable& Table, const TB_SGameBtn& Button) {
    MoveMouse(Button.FX + 3, Button.FY + 3);
    Frame(Table);
    SceneCtrl->MiniGameMouseDown(0, 0, Button.FX + 3, Button.FY + 3);
    TickClock += TB_SGameBtn::PressedMs + 1;
    Frame(Table);
  }
  std::vector<std::string> Requests() {
    std::vector<std::string> queued = FRequests.Queued();
    FRequests.Clear();
    return queued;
  }
  static std::string LastNotice() { return QueuedNotices().empty() ? std::string() : QueuedNotices().back().Text; }

  ScopedDataFolder FData;
  ReceiveTable FTable;
  Twb_StageCtrl FStage;
  ScopedRequestBuilder FRequests;
};
