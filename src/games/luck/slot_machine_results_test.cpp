// The slot machine hears its results through the client's receive table:
// 169's sub-code 184 and the contests' list kind 58 of 169/151, both
// stopping the spin on the prize; without the luck games' handlers the list
// kind shows nothing on the machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "games/luck/slot_machine.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/msg50_bodies.h"
#include "testkit/scoped_item_table.h"
#include "ui/wb_menu.h"

namespace {

constexpr uint16_t Prize = 40332;

std::string Word(uint16_t Value) { return std::string{char(Value & 0xFF), char(Value >> 8)}; }

class SlotMachineResults : public Msg50Fixture {
protected:
  SlotMachineResults() {
    ItemCodeMap[Prize] = 200;
    ItemTable[200] = TItemRecord{};
    ItemTable[200].Code = Prize;
    ItemTable[200].Kind = 20;
    ItemRowCount = std::max<uint16_t>(ItemRowCount, 201);
  }
  ~SlotMachineResults() override {
    Dorv_Laba.reset();
    OwnRole->ClearAllItems();
  }
  static void OpenMachine() {
    Dorv_Laba = std::make_unique<TDorv_Laba>();
    MenuHandler->AddForm(Dorv_Laba.get());
    Dorv_Laba->Open(1);
  }
  ScopedItemTable FItems;
};

}  // namespace

TEST_F(SlotMachineResults, SubCode184AndListKind58StopTheSpinOnThePrize) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  for (const std::string& body : {std::string(1, char(184)) + Word(Prize),
                                  std::string{char(151), char(58)} + Word(Prize)}) {
    OpenMachine();
    table.Dispatch(*StageCtrl, 169, body);
    EXPECT_EQ(OwnRole->CountItem(Prize), 1) << int(uint8_t(body[0]));
    EXPECT_EQ(Dorv_Laba->FSpinning, 1) << int(uint8_t(body[0]));
    Dorv_Laba.reset();
    OwnRole->ClearAllItems();
  }
}

TEST_F(SlotMachineResults, WithoutTheLuckGamesTheListKindLeavesTheMachineAlone) {
  SlotMachineSpinResult = nullptr;
  ReceiveTable table;
  Contests::RegisterHandlers(table);
  OpenMachine();
  table.Dispatch(*StageCtrl, 169, std::string{char(151), char(58)} + Word(Prize));
  EXPECT_EQ(OwnRole->CountItem(Prize), 0);
  EXPECT_EQ(Dorv_Laba->FSpinning, 0);
}
