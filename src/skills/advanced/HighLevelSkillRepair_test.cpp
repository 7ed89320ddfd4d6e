/*
 * Tests the repair window from both ends: by calling its methods and callbacks directly, and by
 * dispatching message 189 through the registered handlers. The Repair fixture builds the globals
 * the window relies on, four recipes and matching item rows; Open then sets the role flags and
 * opens the window by message. Results are read from the requests sent, the notices shown, the
 * grid entries and the recipe held.
 */
#include "skills/advanced/HighLevelSkillRepair.h"

#include <gtest/gtest.h>

#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "shell/wb_stage.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/own_role_fixture.h"
#include "testkit/recipe_writer.h"
#include "testkit/wire_frames.h"
#include "ui/dorv_grid.h"
#include "world/wb_player.h"

namespace {

// Recipes: 1 a sun-series sword of grade 3 (class 210001), 2 the ice armour
// group of 34481 (tailoring level 40), 3 an ice piece in no crystal row, 4
// an ordinary item.
TComPosRecipe Recipe(uint16_t Product, uint8_t Grade, int32_t ClassCode, uint16_t TradeLevel) {
  // The single ingredient, one piece of 100, is filler: the window code reads only product, level
  // and the first skill.
  TComPosRecipe r = MakeRecipe(Product, {{100, 1}});
  r.Level = Grade;
  r.Skills[0] = {ClassCode, TradeLevel};
  return r;
}

class Repair : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    // These globals must exist before Open: its message builds the window, whose constructor reads
    // the flags in HighLevelSkill and which is then registered with MenuHandler.
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
    CommandForm = std::make_unique<Twb_CommandForm>();
    // The order fixes the recipe indexes from 1, which is why placing 11001 sends index 1.
    const std::string bytes = RecipeFileBytes({Recipe(11001, 3, 210001, 0),
                                               Recipe(34481, 1, 250001, 40),
                                               Recipe(34999, 1, 250001, 0),
                                               Recipe(12000, 0, 100, 0)});
    ComPos = std::make_unique<TMirt_ComPos>();
    ComPos->LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // 34482 gets an item row but no recipe of its own; it is found only through its group's first
    // code, 34481. With 10 full charges, the 5 used in the tests counts as damaged.
    for (uint16_t code : {11001, 34482, 34999, 12000}) {
      TItemRecord& row = Item(code, 1);
      row.UseType = 11;
      row.FullCharges = 10;
      row.Name.Assign("piece");
    }
    Item(11002, 1).FullCharges = 10;  // not an advanced piece (class byte 0)
  }
  void TearDown() override {
    // CloseWindow hands the form to MenuHandler, so it has to run, and the handler's queues be
    // flushed, while the handler still exists.
    if (HighLevelSkillRepair) HighLevelSkillRepair->CloseWindow();
    MenuHandler->FlushQueues();
    MenuHandler.reset();
    ComPos.reset();
    CommandForm.reset();
    HighLevelSkill.reset();
    OwnRoleFixture::TearDown();
  }
  // The window of this client in a role: 0 owner, 1 repairer, 2 self-repair.
  Tpelk_HighLevelSkillRepair& Open(int Role) {
    // The flags go first because the constructor reads the role while the message is being
    // handled.
    HighLevelSkill->FInviteSent = Role != 0;
    HighLevelSkill->FInviteSelf = Role == 2;
    Message("0B 07 00 00 00 09 00 00 00");
    return *HighLevelSkillRepair;
  }
  // Message 189 as the stage hands it over; a stage makes a connection and
  // request builder of its own, so the test's are kept aside meanwhile.
  void Message(const std::string& Hex189) {
    auto keptConnection = std::move(Commute);
    auto keptSender = std::move(MsgSender);
    auto stage = std::make_unique<Twb_StageCtrl>();
    // The test's request builder is put back for the dispatch, so that requests made by a handler
    // reach Sent(). It is moved out again before the stage is destroyed and returned afterwards.
    MsgSender = std::move(keptSender);
    ReceiveTable table;
    RegisterAllHandlers(table);
    table.Dispatch(*stage, 189, Hex(Hex189.c_str()));
    keptSender = std::move(MsgSender);
    stage.reset();
    Commute = std::move(keptConnection);
    MsgSender = std::move(keptSender);
  }
};

}  // namespace

TEST_F(Repair, PlacingTheItemChecksClassDamageAndAdvancedRecipe) {
  Tpelk_HighLevelSkillRepair& w = Open(0);
  struct Case {
    const char* Name;
    uint16_t Code;
    uint8_t Charges;
    bool Accepted;
    const char* Notice;
    uint16_t RecipeAfter;  // the product code the window then holds
  };
  const Case cases[] = {
      {"not an advanced piece", 11002, 5, false, "此物品非进阶武器防具饰品工具 无法修复", 0},
      {"undamaged", 11001, 10, false, "此物品尚未损害 无法修复", 0},
      {"ordinary recipe, kept after the refusal", 12000, 5, false, "此物品非进阶物品 无法修复",
       12000},
      {"damaged sun-series sword", 11001, 5, true, nullptr, 11001},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so RecipeAfter shows what this one call left behind. 11002 has no
    // recipe and leaves 0; 11001 at full charges loads its recipe and then clears it.
    w.FRecipe = TComPosRecipe{};
    ClearSent();
    const size_t notices = Notices().size();
    EXPECT_EQ(w.PlaceItem(c.Code, 0x0102, c.Charges), c.Accepted) << c.Name;
    EXPECT_EQ(w.FRecipe.ProductCode, c.RecipeAfter) << c.Name;
    if (c.Notice) {
      EXPECT_EQ(LastNotice(), GB(c.Notice)) << c.Name;
    }
    else
      EXPECT_EQ(Notices().size(), notices) << c.Name;
    EXPECT_EQ(Sent().size(), c.Accepted ? 1u : 0u) << c.Name;
  }
  // Numbers are sent low byte first: F9 2A is 11001 (0x2AF9), 02 01 the key 0x0102, 05 the charges
  // and 01 00 the recipe index.
  EXPECT_EQ(Sent().back(), Hex("A0 0C F9 2A 02 01 05 01 00"));
  EXPECT_EQ(Tpelk_HighLevelSkillRepair::NeedText(w.Grade(), w.ClassCode(), 11001),
            GB("每一颗修复晶能修复1成") + GB(" 修复此物品需日系") + "3" + GB("级修复晶"));
  // An undamaged piece after a placed one clears the need text.
  EXPECT_FALSE(w.PlaceItem(11001, 1, 10));
  EXPECT_EQ(Tpelk_HighLevelSkillRepair::NeedText(w.Grade(), w.ClassCode(), w.FRecipe.ProductCode),
            "");
}

TEST_F(Repair, TheCrystalFollowsSeriesGradeAndIceRow) {
  Tpelk_HighLevelSkillRepair& w = Open(0);
  // 61003 is the right crystal for the sword placed below; it is refused here only because no item
  // has been placed.
  EXPECT_FALSE(w.AddCrystal(61003, 1, 1));
  EXPECT_EQ(LastNotice(), GB("尚未放入所要修的物品"));

  ASSERT_TRUE(w.PlaceItem(11001, 1, 5));
  // One wrong grade, one moon crystal of the right grade and one ice crystal.
  for (uint16_t code : {61002, 61013, 16313}) EXPECT_FALSE(w.CrystalFits(code)) << code;
  EXPECT_TRUE(w.CrystalFits(61003));
  EXPECT_FALSE(w.AddCrystal(61013, 1, 1));
  EXPECT_EQ(LastNotice(), GB("修复所需物品不符"));

  // 34482 is looked up under the group's first code.
  EXPECT_EQ(RepairRecipeNumber(34482), 34481);
  // 34489 is the first code past the eight of its group (34481 to 34488), so it stays as it is;
  // 34888 is the last of the group beginning at 34881.
  EXPECT_EQ(RepairRecipeNumber(34489), 34489);
  EXPECT_EQ(RepairRecipeNumber(34888), 34881);
  ASSERT_TRUE(w.PlaceItem(34482, 1, 5));
  EXPECT_EQ(w.FRecipe.ProductCode, 34481);
  EXPECT_TRUE(w.CrystalFits(16313));
  // 16314 belongs to the same trade as 16313 but to the next row, so sharing a trade is not
  // enough.
  EXPECT_FALSE(w.CrystalFits(16314));
  EXPECT_EQ(Tpelk_HighLevelSkillRepair::NeedText(1, 250001, 34481),
            GB("每一颗修复晶能修复2%") + GB(" 修复此物品需") + GB("日冰防具修复晶"));
  // The rows of the ice weapons and of a later group.
  uint16_t crystal = 0;
  int trade = 0;
  const char* name = nullptr;
  // 34442 - 34361 = 81 and 81 % 20 = 1, which gives row 4.
  ASSERT_TRUE(IceRepairCrystal(34442, crystal, trade, name));
  EXPECT_EQ(crystal, 16311);
  EXPECT_EQ(trade, 7);
  // 34704 - 34481 = 223 and 223 / 20 = 11, which gives the last entry of the crystal table.
  ASSERT_TRUE(IceRepairCrystal(34704, crystal, trade, name));
  EXPECT_EQ(crystal, 16318);
  // Remainder 3 falls just outside the three weapon codes.
  EXPECT_FALSE(IceRepairCrystal(34364, crystal, trade, name));

  // An ice piece in no row: no text, any crystal.
  ASSERT_TRUE(w.PlaceItem(34999, 1, 5));
  EXPECT_TRUE(w.CrystalFits(45000));
  EXPECT_EQ(Tpelk_HighLevelSkillRepair::NeedText(1, 250001, 34999), "");
}

TEST_F(Repair, TheThirteenthCrystalIsTheLast) {
  Tpelk_HighLevelSkillRepair& w = Open(0);
  ASSERT_TRUE(w.PlaceItem(11001, 1, 5));
  // Filled through the grid, because AddCrystal only sends a request and adds no entry itself.
  for (uint16_t key = 1; key <= 12; ++key) w.FCrystalGrid->AddItemToPage(1, 61003, key, 1, 1);
  // An emptied cell still counts.
  w.FCrystalGrid->RemoveItem(61003, 5, 1, 1, -1);
  ClearSent();
  // Twelve entries, one of them emptied, are not more than MaxCrystalCells, so this crystal still
  // passes. In the request 4B EE is 61003 and 0D 00 the key 13.
  EXPECT_TRUE(w.AddCrystal(61003, 13, 1));
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("A0 0D 4B EE 0D 00 01")}));
  // Appended by hand to make a real thirteenth entry; AddItemToPage could reuse the emptied one
  // and leave the size at 12.
  w.FCrystalGrid->FPages[0].push_back(TGridItemEntry{61003, 13, 1, 0, 1, 1, 0});
  EXPECT_FALSE(w.AddCrystal(61003, 14, 1));
  EXPECT_EQ(LastNotice(), GB("修复晶已经足够"));
}

TEST_F(Repair, MoneyOffers) {
  Tpelk_HighLevelSkillRepair& w = Open(0);
  R().FMoney = 4000000000u;  // above the int32 range: compared in 64 bits
  const struct {
    const char* Text;
    std::vector<std::string> Sent;
    const char* Notice;
    const char* TextAfter;
  } cases[] = {
      {"0", {Hex("A0 10 00 00 00 00")}, nullptr, "0"},
      {"99999999", {Hex("A0 10 FF E0 F5 05")}, nullptr, "99999999"},
      {"12a", {}, nullptr, "12a"},
      {"", {}, nullptr, ""},
  };
  for (const auto& c : cases) {
    ClearSent();
    w.FMoneyEditor->SetText(c.Text);
    w.OfferMoney();
    EXPECT_EQ(Sent(), c.Sent) << c.Text;
    EXPECT_EQ(w.FMoneyEditor->FText, c.TextAfter) << c.Text;
  }
  // The rejected texts "12a" and "" must stay silent: they send nothing, show no notice and remain
  // in the editor.
  EXPECT_TRUE(Notices().empty());
  R().FMoney = 500;
  // One more than the player owns, the smallest amount that must be refused.
  w.FMoneyEditor->SetText("501");
  ClearSent();
  w.OfferMoney();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastNotice(), GB("你身上钱不够"));
  EXPECT_EQ(w.FMoneyEditor->FText, "0");
}

TEST_F(Repair, TheRepairerNeitherPlacesNorGivesUnlessHeRepairsHisOwn) {
  Tpelk_HighLevelSkillRepair& w = Open(1);
  EXPECT_FALSE(w.FMoneyButton->FEnabled);
  EXPECT_FALSE(w.FMoneyEditor->FInputEnabled);
  EXPECT_TRUE(w.FGivenGrid->FDragLocked);
  EXPECT_FALSE(w.PlaceItem(11001, 1, 5));
  // Called directly, since the callback has to refuse by itself and not lean on the drag lock.
  EXPECT_FALSE(w.FGivenGrid->OnDropCheck(11001, 1, 5, 0, 0, ""));
  EXPECT_TRUE(Sent().empty());
  // The first window has to go before the role changes: Open would otherwise show the existing
  // one, built for the other role. The reference w must not be used after this.
  w.CloseWindow();
  Tpelk_HighLevelSkillRepair& self = Open(2);
  EXPECT_TRUE(self.PlaceItem(11001, 1, 5));
}

TEST_F(Repair, SelfRepairWithTheTradeToolNeedsTheTradeLevel) {
  Tpelk_HighLevelSkillRepair& w = Open(2);
  w.Confirm();
  EXPECT_EQ(LastNotice(), GB("你尚未放入要修复的物品"));
  ASSERT_TRUE(w.PlaceItem(34482, 1, 5));
  // PlaceItem only sends the request, so the entry Confirm looks for is added by hand.
  w.FItemCell->AddItemToPage(1, 34482, 1, 5, 1);
  CommandForm->FArtInvitePending = 1;  // used 45416 or 45436
  // 34482 uses the recipe of 34481, whose crystal row names trade 3. The recipe asks for level 40,
  // so 39 just fails and 40 just passes.
  R().FTierThreeSkills[3].Level = 39;  // tailoring
  ClearSent();
  w.Confirm();
  EXPECT_EQ(LastNotice(), GB("技能等级不足.."));
  EXPECT_TRUE(HighLevelSkillRepair);
  R().FTierThreeSkills[3].Level = 40;
  w.Confirm();
  EXPECT_FALSE(HighLevelSkillRepair);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("A0 11 01")}));
  // Confirming leaves the flags; a later refusal still notes and clears them.
  EXPECT_TRUE(HighLevelSkill->FInviteSent && HighLevelSkill->FInviteSelf);
  // The window is already gone here, so this also shows that a refusal can be handled without one.
  Message("11 08 00 00 00 02");
  EXPECT_EQ(LastNotice(), GB("对方已拒绝要你修复"));
  EXPECT_FALSE(HighLevelSkill->FInviteSent || HighLevelSkill->FInviteSelf);
}

TEST_F(Repair, TheOtherSidesMessagesDriveTheWindow) {
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  PlayerManager->GetPlayer(PlayerManager->Add(8))->SetName("Ann");
  Message("0C 01 00 00 00 00 01");  // no window: ignored
  EXPECT_FALSE(HighLevelSkillRepair);
  // With only FInviteSent set this client is a repairer but not a self-repairer.
  HighLevelSkill->FInviteSent = 1;  // the repairer
  Message("0B 08 00 00 00 07 00 00 00");
  EXPECT_EQ(LastNotice(), "Ann" + GB("要修复你的物品"));
  ASSERT_TRUE(HighLevelSkillRepair);
  EXPECT_EQ(MenuHandler->FModalForm, HighLevelSkillRepair.get());
  Tpelk_HighLevelSkillRepair& w = *HighLevelSkillRepair;
  Message("0C F9 2A 02 01 05 01");  // the owner placed 11001
  EXPECT_EQ(w.FItemCell->FPages[0][0].Code, 11001);
  EXPECT_EQ(w.FRecipe.ProductCode, 11001);
  Message("0D 4B EE 09 00 01 01");
  Message("0D 4B EE 0A 00 01 01");
  // Removes the crystal with key 9. Its entry stays at position 0 with code 0 and the next one
  // does not move up, which the two checks below rely on.
  Message("0E 4B EE 09 00 01");
  EXPECT_EQ(w.FCrystalGrid->FPages[0][0].Code, 0);
  // Count carries the key here: 0A 00 in the second crystal message is 10.
  EXPECT_EQ(w.FCrystalGrid->FPages[0][1].Count, 10);
  // E0 2E is 12000, followed by key 3 and one charge.
  Message("0F 01 E0 2E 03 00 01 01");
  EXPECT_EQ(w.FGivenGrid->FPages[0][0].Code, 12000);
  // E8 03 00 00 is 1000, low byte first.
  Message("10 E8 03 00 00");
  EXPECT_EQ(w.FMoneyEditor->FText, "1000");
  Message("11 08 00 00 00 01");
  EXPECT_EQ(LastNotice(), GB("对方已同意要你修复"));
  EXPECT_TRUE(HighLevelSkill->FInviteSent);  // the repairer keeps them
  Message("0F 02 E0 2E 03 00 01 02");  // refused: the deal closes
  EXPECT_EQ(LastNotice(), GB("对方已取消要修复"));
  EXPECT_FALSE(HighLevelSkillRepair);
  EXPECT_FALSE(HighLevelSkill->FInviteSent);
}

TEST_F(Repair, CancellingClearsEverything) {
  Tpelk_HighLevelSkillRepair& w = Open(2);
  CommandForm->FArtInvitePending = 1;
  // Goes through the button, so the link from OnClick to Cancel is tested too. The window is
  // closed by this call and w is no longer valid.
  w.FCancelButton->OnClick(0);
  EXPECT_FALSE(HighLevelSkillRepair);
  EXPECT_EQ(CommandForm->FArtInvitePending, 0);
  EXPECT_FALSE(HighLevelSkill->FInviteSent || HighLevelSkill->FInviteSelf);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("A0 11 02")}));
  // The closed window must not stay modal, since the handler would keep pointing at a form that is
  // being disposed of.
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);
}
