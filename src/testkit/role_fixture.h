#pragma once
// `RoleTest`: the own role beside the chat window, item rows for the codes a
// case uses; `StateBlock`, the attribute block of the world entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "testkit/chat_window.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

// Item rows for the codes a test uses: kind, weight, full charges, name.
class RoleTest : public ::testing::Test {
protected:
  void SetUp() override {
    OwnRole = std::make_unique<Twb_Role>();
    MakeChatWindow();
  }
  void TearDown() override {
    for (uint16_t code : FCodes) {
      ItemTable[ItemCodeMap[code]] = TItemRecord{};
      ItemCodeMap[code] = 0;
    }
    OwnRole.reset();
    FreeChatWindow();
    wb_Mans.reset();
    PlayerManager.reset();
  }
  void Item(uint16_t Code, uint8_t Kind, uint8_t Weight = 0, uint8_t FullCharges = 0,
            const char* Name = "物品", uint8_t EquipSlot = 0) {
    const uint16_t row = uint16_t(100 + FCodes.size());
    ItemCodeMap[Code] = row;
    TItemRecord& r = ItemTable[row];
    r.Code = Code;
    r.Kind = Kind;
    r.Weight = Weight;
    r.FullCharges = FullCharges;
    r.EquipSlot = EquipSlot;
    r.Name.Assign(GB(Name));
    FCodes.push_back(Code);
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> texts;
    for (const auto& n : QueuedNotices()) texts.push_back(n.Text);
    return texts;
  }
  Twb_Role& R() { return *OwnRole; }
  std::vector<uint16_t> FCodes;
};

// The 879-byte attribute block with every field zero except the two values
// sent + 2000.
inline std::string StateBlock() {
  std::string block(879, '\0');
  block[160] = char(2000 & 0xFF);
  block[161] = char(2000 >> 8);
  block[171] = char(2000 & 0xFF);
  block[172] = char(2000 >> 8);
  return block;
}
