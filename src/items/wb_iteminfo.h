#pragma once
// The item information panel (Twb_ItemInfoForm): the one pop-up that
// describes an item next to where the mouse rests: its large picture, name,
// kind or price, attribute lines, the lines of its family, weight, uses,
// the use requirements and the description. Every window that shows items
// calls ShowItemInfo from the hint of its item controls.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_ItemInfoForm : public Twb_PopForm {
public:
  static constexpr int32_t PanelHeight = 288;
  Twb_ItemInfoForm();

  static constexpr int32_t FTextLeft = 155;
  static constexpr int32_t FTextTop = 30;
  uint16_t FCode = 0;
  uint16_t FDurability = 0;  // for many families a packed value
  uint8_t FCharges = 0;
  std::string FText;         // the description, GB
  int32_t FBackPicture = -1; // "add014"

  Twb_FixedLabel* LName = nullptr;
  Twb_FixedLabel* LKind = nullptr;
  Twb_FixedLabel* LAttr1 = nullptr;
  Twb_FixedLabel* LAttr2 = nullptr;
  Twb_FixedLabel* LAttr3 = nullptr;
  Twb_FixedLabel* LAttr4 = nullptr;
  Twb_FixedLabel* LReq1 = nullptr;
  Twb_FixedLabel* LReq2 = nullptr;
  Twb_FixedLabel* LPoison1 = nullptr;
  Twb_FixedLabel* LPoison2 = nullptr;
  Twb_FixedLabel* LPoison3 = nullptr;
  Twb_FixedLabel* LWarn1 = nullptr;
  Twb_FixedLabel* LWarn2 = nullptr;
  Twb_FixedLabel* LWeight = nullptr;
  Twb_FixedLabel* LUses = nullptr;
  Twb_FixedLabel* LExtra1 = nullptr;
  Twb_FixedLabel* LExtra2 = nullptr;
  Twb_FixedLabel* LExtra3 = nullptr;
  Twb_FixedLabel* LWeapon[8] = {};
  Twb_FixedLabel* LBonus = nullptr;

  // Fills and places the panel for the item and makes it the current
  // pop-up. Price is -1, or the shop price shown in place of the kind.
  void ShowItemInfo(uint16_t Code, uint16_t Durability, uint8_t Charges, int32_t X, int32_t Y,
                    int32_t Price);
  // The background, the item's large picture and the description.
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  // The name of an attribute code followed by a blank, empty when the code
  // has none.
  static std::string GetAttributeName(int32_t Code);
  // The durability the slot-machine prizes 24034-24038 are described with
  // while the slot-machine window exists; Durability otherwise.
  static uint16_t DescribedDurability(uint16_t Code, uint16_t Durability);

private:
  // The use requirement lines from the panel's current height down.
  void BuildRequirements();
  // The lines of the item's family on the general path (iteminfo_families.cpp),
  // from the attribute-item bonus to the set, suit, gem and poison lines.
  // Some families describe the item with other values for the rest of the
  // build: Durability and Charges are updated in place.
  void BuildFamilyLines(uint16_t& Durability, uint8_t& Charges, int32_t& RightTop,
                        int32_t& LeftTop);
  // The uses or condition line, right column.
  void BuildUsesLine(uint16_t Durability, uint8_t Charges, int32_t Price, int32_t& RightTop);
  // The description with the additions of the voucher, the event ticket and
  // the treasure maps.
  std::string FamilyDescription(uint16_t Durability) const;
  // The personal weapons of the two groups; false when no record is the
  // item's (only the name and the description show).
  bool BuildPersonalWeapon(bool SecondGroup);
  void PlaceRight(Twb_FixedLabel* Label, const std::string& Text, int32_t& RightTop);
};

// The one panel; made (hidden) on entering the game world.
extern std::unique_ptr<Twb_ItemInfoForm> ItemInfoForm;
