/*
 * Runs a modal window that pairs one ancient weapon with one attribute crystal and asks the server
 * for the upgrade. Opening it fills the bag grid from the own role's bags 1 and 4. The drop checks
 * of the two slots then vet each piece and store its code, and for the weapon its key. A drop back
 * on the bag grid clears the matching slot. Confirm reads only these stored values, not the grid
 * cells, so fields and slots have to change together.
 */
#include "skills/advanced/WeapPowerAdd.h"

#include <algorithm>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "ui/dorv_grid.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"

std::unique_ptr<Tzov_WeapPowerAdd> WeapPowerAdd;

namespace {

// The six families of five ancient weapons; the position in the family
// ties a weapon to its map.
constexpr uint16_t WeaponFamilies[6] = {11180, 12181, 13105, 14095, 15119, 18120};
// Indexed by a weapon's offset in its family, so the order matters and the maps are not sorted.
constexpr uint16_t FamilyMaps[5] = {9607, 9608, 9606, 9610, 9609};

TDorv_Grid* SlotGrid(Twb_Form* Window, int32_t Left) {
  auto* grid = new TDorv_Grid(Window);
  grid->SetBounds(Left, 322, 38, 38);
  grid->SetupCells(1, 1, 0, 2);
  return grid;
}

// Blanks each cell of the first page but keeps its OriginMode. The page must exist, as it is
// indexed unchecked.
void EmptyCells(TDorv_Grid* Grid) {
  for (TGridItemEntry& e : Grid->FPages[0]) e = TGridItemEntry{0, 0, 0, 0, 0, 0, e.OriginMode};
}

// An attribute-weapon record of the stage holds the key and the code.
bool HasAttributeRecord(uint16_t Key, uint16_t Code) {
  // Without a stage there are no records to match, so the weapon is refused.
  if (!StageCtrl) return false;
  for (const uint8_t* r : StageCtrl->FAttrWeapons) {
    // Both numbers are stored low byte first: bytes 02 01 give key 0x0102.
    const uint16_t key = uint16_t(r[0] | r[1] << 8), code = uint16_t(r[6] | r[7] << 8);
    if (key == Key && code == Code) return true;
  }
  return false;
}

}  // namespace

// For example, 12183 is offset 2 in the family starting at 12181 and gives map 9606, while 12186
// is past its end, fits no other family and gives 0.
uint16_t Tzov_WeapPowerAdd::AncientWeaponMap(uint16_t Code) {
  for (uint16_t first : WeaponFamilies)
    if (Code >= first && Code < first + 5) return FamilyMaps[Code - first];
  return 0;
}

Tzov_WeapPowerAdd::Tzov_WeapPowerAdd() {
  SetBounds(277, 24, 483, 363);
  FPicture = MenuPictureNumber("psn001");
  FEnabled = 1;
  FConfirmButton = new Twb_Button(this);
  FConfirmButton->SetBounds(100, 385, 70, 30);
  FConfirmButton->FPicture = MenuPictureNumber("famark24");
  FConfirmButton->FEnabled = 1;
  FConfirmButton->OnClick = [this](int32_t) { Confirm(); };
  FCancelButton = new Twb_Button(this);
  FCancelButton->SetBounds(200, 385, 70, 30);
  FCancelButton->FPicture = MenuPictureNumber("advskl01");
  FCancelButton->FEnabled = 1;
  FCancelButton->OnClick = [this](int32_t) { CloseForm(); };
  FBagGrid = new TDorv_Grid(this);
  FBagGrid->SetBounds(64, 131, 272, 50);
  FBagGrid->SetPicture("market03");
  FBagGrid->SetupCells(0, 0, 0, 0);
  // The bag grid is a drop target too: dropping a piece here takes it out of its slot.
  FBagGrid->OnDropCheck = [this](uint16_t Code, uint16_t, uint8_t, uint8_t, uint16_t,
                                 const std::string&) { return ReturnToBag(Code); };
  FWeaponSlot = SlotGrid(this, 110);
  FWeaponSlot->OnDropCheck = [this](uint16_t Code, uint16_t Key, uint8_t Charges, uint8_t,
                                    uint16_t, const std::string&) {
    return AcceptWeapon(Code, Key, Charges);
  };
  FCrystalSlot = SlotGrid(this, 204);
  FCrystalSlot->FMode = 3;
  FCrystalSlot->OnDropCheck = [this](uint16_t Code, uint16_t Key, uint8_t Charges, uint8_t,
                                     uint16_t, const std::string&) {
    return AcceptCrystal(Code, Key, Charges);
  };
  SetVisible(true);
}

void Tzov_WeapPowerAdd::Show() {
  FillBagGrid();
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void Tzov_WeapPowerAdd::FillBagGrid() {
  if (!OwnRole) return;
  const Twb_Role& role = *OwnRole;
  // Page 1 has a cell for each piece of bag 1, and the weapons are looked for
  // among its first places only, as many as it holds pieces.
  const int32_t items = std::clamp<int32_t>(role.FBagItemCount[0], 0, Twb_Role::BagPlaces);
  const int32_t top = role.BagLength(4);
  // Rebuilding the pages drops the old entries, so filling again does not list a piece twice.
  // FPages counts from 0, while AddBagItem takes page numbers from 1.
  FBagGrid->FPages.assign(4, {});
  FBagGrid->FPages[0].resize(size_t(items));
  FBagGrid->FPages[1].resize(1);
  FBagGrid->FPages[2].resize(1);
  FBagGrid->FPages[3].resize(size_t(top));
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  const uint16_t map = own ? own->NowMap : 0;
  for (int32_t i = 0; i < items; ++i) {
    const TBagSlot& slot = role.FBag1[i];
    const uint16_t code = uint16_t(slot.ItemId);
    // The test against 0 is needed because map is 0 without an own man, which would otherwise
    // match any piece that is no ancient weapon.
    if (slot.ItemId != 0 && AncientWeaponMap(code) != 0 && AncientWeaponMap(code) == map)
      FBagGrid->AddBagItem(1, code, slot.Durability, slot.Charges, 0);
  }
  for (int32_t i = 0; i < top; ++i) {
    const TBagSlot& slot = role.FBag4[i];
    if (IsAttributeCrystal(uint16_t(slot.ItemId)))
      FBagGrid->AddBagItem(4, uint16_t(slot.ItemId), slot.Durability, slot.Charges, 0);
  }
}

bool Tzov_WeapPowerAdd::AcceptWeapon(uint16_t Code, uint16_t Key, uint8_t) {
  // CurrentPage counts from 0, so weapons are taken only while page 1 shows.
  if (FBagGrid->CurrentPage() != 0 || AncientWeaponMap(Code) == 0) {
    Notice("请挑选上古武器");
    return false;
  }
  // Key and code must both match a stage record; a refusal here gives no notice.
  if (!HasAttributeRecord(Key, Code)) return false;
  FWeaponCode = Code;
  FWeaponKey = Key;
  return true;
}

bool Tzov_WeapPowerAdd::AcceptCrystal(uint16_t Code, uint16_t, uint8_t) {
  if (!IsAttributeCrystal(Code)) {
    Notice("请放入属性水晶");
    return false;
  }
  FCrystalCode = Code;
  return true;
}

// The kind of the code alone picks the slot to clear. Other codes change nothing, yet the drop is
// still accepted.
bool Tzov_WeapPowerAdd::ReturnToBag(uint16_t Code) {
  if (AncientWeaponMap(Code) != 0) {
    FWeaponCode = FWeaponKey = 0;
    EmptyCells(FWeaponSlot);
  } else if (IsAttributeCrystal(Code)) {
    FCrystalCode = 0;
    EmptyCells(FCrystalSlot);
  }
  return true;
}

void Tzov_WeapPowerAdd::Confirm() {
  // Key 0x0102 and crystal 44080 (0xAC30) go out as 31 72 02 01 30 AC. With either slot empty
  // nothing is sent, but the window still closes.
  if (FWeaponCode != 0 && FCrystalCode != 0 && MsgSender)
    // '1' 'r', the weapon's key and the crystal's code.
    MsgSender->SendRaw(std::string("1r", 2) + Twb_MsgSender::WordToLEBytes2(FWeaponKey) +
                       Twb_MsgSender::WordToLEBytes2(FCrystalCode));
  CloseForm();
}

void Tzov_WeapPowerAdd::CloseForm() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // Only the window held by the global is disposed of. Releasing it first leaves the global null,
  // so OpenWeapPowerAdd can make a new one; with no handler, reset destroys this object, and no
  // member may be used afterwards.
  if (WeapPowerAdd.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(WeapPowerAdd.release());
  else
    WeapPowerAdd.reset();
}

void Tzov_WeapPowerAdd::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(2, FLeft + 132, FTop + 58, 0, 0xFE04, 0, 180, 18, GB("属性升级"), true);
  DrawControlText(0, FLeft + 115, FTop + 302, 0, 0x001F, 0, 180, 18, GB("上古武器"), true);
  DrawControlText(0, FLeft + 200, FTop + 302, 0, 0x07E0, 0, 180, 18, GB("属性水晶"), true);
}

void Tzov_WeapPowerAdd::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Set before the children are painted, so a child that claims the hover then replaces the form.
  if (MouseInside(Handler)) Handler.FHovered = this;
  FBagGrid->Paint();
  PaintChildren(Handler);
}

void OpenWeapPowerAdd() {
  if (WeapPowerAdd) return;
  WeapPowerAdd = std::make_unique<Tzov_WeapPowerAdd>();
  // Registered before Show, which asks the same handler for focus and the modal state.
  if (MenuHandler) MenuHandler->AddForm(WeapPowerAdd.get());
  WeapPowerAdd->Show();
}
