#pragma once
// The battle's item rules: the own role and man (9607) beside the chat
// window; Battle starts a battle of a kind, Fighter seats a fighter.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "pets/pet_bag_windows.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "world/wb_man.h"

class BattleItemRulesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The pet bank's backpack is asked through the seam the pets install.
    InstallGameSeams();
    MakeChatWindow();
    OwnRole = std::make_unique<Twb_Role>();
    PutOwnMan(9607);
  }
  void TearDown() override {
    DZ_Fight.reset();
    PetBankForm.reset();
    wb_Mans.reset();
    OwnRole.reset();
    FreeChatWindow();
  }
  void Battle(uint8_t Kind, uint8_t Slots = 50) {
    DZ_Fight = std::make_unique<TDZ_Fight>();
    DZ_Fight->FBattleKind = Kind;
    DZ_Fight->FSlotCount = Slots;
  }
  Human& Fighter(int Index, int32_t Id) {
    Human& f = DZ_Fight->FFighters1[Index];
    f.FPresent = 1;
    f.FId = Id;
    return f;
  }
  std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const auto& n : QueuedNotices()) texts.push_back(n.Text);
    QueuedNotices().clear();
    return texts;
  }
  static std::vector<std::string> Texts(std::initializer_list<const char*> Utf8) {
    std::vector<std::string> texts;
    for (const char* t : Utf8) texts.push_back(GB(t));
    return texts;
  }
};
