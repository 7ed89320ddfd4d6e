// The battle's equipment look-ups that read the pet bank's backpack.
#include <gtest/gtest.h>

#include <memory>

#include "pets/pet_bag_windows.h"
#include "role/wb_role.h"
#include "skills/rules/battle_item_rules.h"
#include "testkit/battle_item_rules_fixture.h"

TEST_F(BattleItemRulesTest, EquipmentLookUps) {
  EXPECT_TRUE(IsUniformEquipment(27174));
  EXPECT_FALSE(IsUniformEquipment(27175));
  EXPECT_FALSE(IsUniformEquipment(0));
  OwnRole->FEquipment[9] = TEquipSlot{int16_t(27174), 1, 1, 0};
  // The argument 0 gave false above and gives true now that slot 9 holds 27174, so it asks about
  // the worn item.
  EXPECT_TRUE(IsUniformEquipment(0));
  EXPECT_EQ(GetEquippedLightRadius(), 0);
  // 45307 does not fit a signed 16-bit field and is stored as -20229; the look-up must still
  // recognise it.
  OwnRole->FEquipment[3] = TEquipSlot{int16_t(uint16_t(45307)), 1, 1, 0};
  EXPECT_EQ(GetEquippedLightRadius(), 6);
  EXPECT_FALSE(PetBankHasBackpack());
  PetBankForm = std::make_unique<Tzov_PetBankForm>();
  PetBankForm->FPetGrid[3][24].Item = 58205;
  EXPECT_TRUE(PetBankHasBackpack());
}
