// The new ship order: the six kinds a shipyard builds, what each takes and
// offers, and the new ship's name.
#include <string>

#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "travel/shipyard.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

// Lets the player pick one of six ship kinds, tests money, materials and skill levels against a
// fixed table, asks for a name and sends the order. A click goes through RowAt and
// CheckRequirements to the text input, whose answer comes back in NameAnswer; an accepted name is
// sent, the window closes and BuildShip is created if there is none. FShown is the kind painted
// and tested, FChosen the kind clicked, with -1 for none. Open must run before a row can be hit,
// because it fills the names and offsets that RowAt and the painting share.
std::unique_ptr<TDorv_DoNewBoat> DoNewBoat;

namespace {

// The strip holds the ships side by side, so kind 3 is cut from x 340 to 510.
constexpr int32_t ShipStripWidth = 170, ShipStripHeight = 105;

// Kinds 1-6: money (x 10000), three materials (code, count; 0 none), the
// fishing and craftsman levels, durability and passengers.
struct TBoatRequirement {
  uint16_t Money;
  uint16_t Code[3];
  uint8_t Count[3];
  uint8_t Fishing, Craft, Durability, Passengers;
};
// Each kind has a first material, so CheckRequirements looks for code 0 in the second and third
// alone.
constexpr TBoatRequirement BoatRequirements[6] = {
    {5, {44155, 0, 0}, {10, 0, 0}, 20, 0, 20, 1},
    {8, {44154, 0, 0}, {20, 0, 0}, 30, 0, 25, 2},
    {15, {44153, 44152, 44019}, {20, 10, 20}, 40, 10, 30, 4},
    {20, {44153, 44152, 44018}, {30, 20, 20}, 50, 20, 40, 5},
    {50, {44151, 44169, 44017}, {30, 10, 30}, 60, 30, 50, 7},
    {80, {44151, 44169, 44016}, {40, 20, 30}, 70, 40, 60, 7},
};

// Without a role nothing counts as held, so the check fails instead of passing.
bool HasPieces(uint16_t Code, uint8_t Count) { return OwnRole && OwnRole->CompareItemCount(Code, 0, Count); }

void PanelText(int32_t X, int32_t Y, uint16_t Colour, const std::string& Text) {
  DrawControlText(0, X, Y, 0, Colour, 0xFC00, 256, 18, Text, false);
}

}  // namespace

TDorv_DoNewBoat::TDorv_DoNewBoat(uint8_t Kind) : FKind(Kind) {
  SetBounds(180, 100, 489, 331);
  FPicture = MenuPictureNumber("seaf09");
  FShipStrip = MenuPictureNumber("seaf36");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("seaf08");
  FCloseButton->SetBounds(463, 3, 23, 23);
  FCloseButton->OnMouseDown = [this] { Close(); };
  LoadRequirements();
}

void TDorv_DoNewBoat::LoadRequirements() {
  // FMatters is indexed by kind from 1, the table from 0.
  for (int32_t k = 1; k <= 6; ++k) {
    const TBoatRequirement& q = BoatRequirements[k - 1];
    TDorv_BoatMatter& m = FMatters[k];
    m.Money = q.Money;
    m.Material1Code = q.Code[0];
    m.Material1Count = q.Count[0];
    m.Material2Code = q.Code[1];
    m.Material2Count = q.Count[1];
    m.Material3Code = q.Code[2];
    m.Material3Count = q.Count[2];
    // A code the item table does not hold has no name.
    m.Material1Name = ItemName(m.Material1Code);
    if (m.Material2Code != 0) m.Material2Name = ItemName(m.Material2Code);
    if (m.Material3Code != 0) m.Material3Name = ItemName(m.Material3Code);
    m.FishingLevel = q.Fishing;
    m.CraftLevel = q.Craft;
    m.Durability = q.Durability;
    m.Passengers = q.Passengers;
  }
}

void TDorv_DoNewBoat::Open() {
  // Other values of FKind get no rows here, and with empty lists RowAt finds nothing.
  if (FKind == 1) {
    FNames.clear();
    FRowLeft.clear();
    for (int32_t k = 1; k <= 6; ++k) {
      FNames.push_back(ShipTypeName(k));
      // Centres the name in a 200 pixel column at 8 pixels a byte: 6 bytes give (200 - 48) / 2 =
      // 76.
      FRowLeft.push_back((200 - 8 * int32_t(FNames.back().size())) / 2);
    }
    FRowSpacing = 26;
    FFirstRowTop = 90;
  }
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

// Tests the kind in FShown and stops at the first lack, so a refused click gives one notice.
// Amounts and levels equal to the requirement pass.
bool TDorv_DoNewBoat::CheckRequirements() {
  if (FShown < 1 || FShown > 6) return false;
  const TDorv_BoatMatter& m = FMatters[FShown];
  // Kind 3 needs 15 * 10000 = 150000, so 149999 is refused.
  if (OwnMoney() < uint32_t(m.Money) * 10000) {
    ShipyardNotice(GB("钱不够"));
    return false;
  }
  if (!HasPieces(m.Material1Code, m.Material1Count)) {
    ShipyardNotice(m.Material1Name + GB("数量不够"));
    return false;
  }
  if (m.Material2Code != 0 && !HasPieces(m.Material2Code, m.Material2Count)) {
    ShipyardNotice(m.Material2Name + GB("数量不够"));
    return false;
  }
  if (m.Material3Code != 0 && !HasPieces(m.Material3Code, m.Material3Count)) {
    ShipyardNotice(m.Material3Name + GB("数量不够"));
    return false;
  }
  if (OwnLifeSkillLevel(FishingSkill) < m.FishingLevel) {
    ShipyardNotice(GB("捕鱼技能等级不足"));
    return false;
  }
  if (OwnLifeSkillLevel(CraftSkill) < m.CraftLevel) {
    ShipyardNotice(GB("工匠技能等级不足"));
    return false;
  }
  return true;
}

int32_t TDorv_DoNewBoat::RowAt(int32_t X, int32_t Y) const {
  int32_t found = -1;
  for (int32_t i = 0; i < int32_t(FNames.size()); ++i) {
    // Rows lie in screen coordinates. With the spacing of 26 set in Open and a height of 16,
    // neighbouring rows cannot overlap, so at most one matches.
    const int32_t left = FLeft + FRowLeft[size_t(i)], top = FTop + FFirstRowTop + FRowSpacing * i;
    if (X >= left && X <= left + 8 * int32_t(FNames[size_t(i)].size()) && Y >= top && Y <= top + 16) found = i;
  }
  return found;
}

void TDorv_DoNewBoat::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row < 0) return;
  FChosen = row + 1;
  // The requirements tested are those of the kind clicked, whose name is
  // then asked for.
  FShown = int8_t(FChosen);
  if (!CheckRequirements()) {
    // Dropping the choice lets the panel follow the mouse again from the next frame.
    FChosen = -1;
    return;
  }
  if (TextInputForm)
    TextInputForm->ShowTextInput(GB("请为你的「") + FNames[size_t(row)] + GB("」命名"),
                                 [this](bool OK, const std::string& Text) { NameAnswer(OK, Text); },
                                 TDialogOwner(*this));
}

// A cancel clears the choice and makes this window modal again. An empty or refused name leaves
// FChosen as it is, so a later answer can still order the same kind.
void TDorv_DoNewBoat::NameAnswer(bool OK, const std::string& Text) {
  if (!OK) {
    FChosen = -1;
    if (MenuHandler) MenuHandler->SetModal(true, this);
    return;
  }
  if (Text.empty()) return;
  if (!StageCtrl || !StageCtrl->IsNameAllowed(Text)) {
    ShipyardNotice(GB("请输入适当的文字"));
    return;
  }
  if (FChosen < 1 || FChosen > 6) return;
  // The body is one byte for the kind, then the name's bytes: kind 1 and "Boat" give 01 42 6F 61
  // 74.
  SendShipyardRequest(1, std::string(1, char(uint8_t(FChosen))) + Text);
  if (CommandForm) CommandForm->FPendingValue = FChosen;
  // Close can free this object, so the members are read before it and just globals are touched
  // after it.
  Close();
  if (!BuildShip) BuildShip = std::make_unique<TDorv_BuildShip>();
}

void TDorv_DoNewBoat::Close() {
  FNames.clear();
  FRowLeft.clear();
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // The global owns the window; if it holds another one or none, there is nothing to free here.
  if (DoNewBoat.get() != this) return;
  // Close may run from the window's own button, so the handler takes ownership and frees it later.
  // Without a handler it is freed at once.
  if (MenuHandler)
    MenuHandler->DisposeForm(DoNewBoat.release());
  else
    DoNewBoat.reset();
}

void TDorv_DoNewBoat::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  if (FShown < 1 || FShown > 6) return;
  const TDorv_BoatMatter& m = FMatters[FShown];
  DrawMenuPictureRect(FShipStrip, FLeft + 150, FTop + 85,
                      TRect{(FShown - 1) * ShipStripWidth, 0, FShown * ShipStripWidth, ShipStripHeight}, true);
  DrawControlText(0, FLeft + 220, FTop + 57, 0, 0x07E0, 0, 256, 18, GB("【所需材料与技能等级】"), true);
  const auto label = [this](int32_t X, int32_t Y, const char* Text) { PanelText(FLeft + X, FTop + Y, 0xFFE0, GB(Text)); };
  const auto value = [this](int32_t X, int32_t Y, const std::string& Text) { PanelText(FLeft + X, FTop + Y, 0xFFFF, Text); };
  label(185, 183, "金钱：");
  value(233, 183, std::to_string(m.Money) + GB("万"));
  label(185, 203, "木材：");
  value(233, 203, m.Material1Name + " " + std::to_string(m.Material1Count));
  if (m.Material2Count != 0) value(233, 223, m.Material2Name + " " + std::to_string(m.Material2Count));
  if (m.Material3Count != 0) {
    label(185, 253, "铁：");
    value(217, 253, m.Material3Name + " " + std::to_string(m.Material3Count));
  }
  label(335, 92, "捕鱼：");
  value(383, 92, std::to_string(m.FishingLevel) + " " + GB("级"));
  if (m.CraftLevel != 0) {
    label(335, 112, "工匠：");
    value(383, 112, std::to_string(m.CraftLevel) + " " + GB("级"));
  }
  // Without a craftsman line the two lines below move up by 20 to fill its place.
  const int32_t y = m.CraftLevel != 0 ? 132 : 112;
  label(335, y, "船耐久度：");
  value(415, y, std::to_string(m.Durability));
  label(335, y + 20, "限乘人数：");
  value(415, y + 20, std::to_string(m.Passengers) + GB("人"));
}

void TDorv_DoNewBoat::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // Found before Paint, so the panel already shows the kind under the mouse in this frame.
  const int32_t hovered = RowAt(Handler.FMouseX, Handler.FMouseY);
  // While no kind is chosen the panel follows the mouse.
  if (FChosen == -1) FShown = int8_t(hovered >= 0 ? hovered + 1 : -1);
  Paint();
  for (int32_t i = 0; i < int32_t(FNames.size()); ++i) {
    // hovered counts rows from 0 and FChosen counts kinds from 1; -1 in either matches no row.
    const bool lit = i == hovered || i + 1 == FChosen;
    DrawControlText(0, FLeft + FRowLeft[size_t(i)], FTop + FFirstRowTop + FRowSpacing * i, 0, lit ? 0x07FF : 0x0015,
                    lit ? 0x0015 : 0, 256, 18, FNames[size_t(i)], !lit);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
