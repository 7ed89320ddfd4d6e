/*
 * Runs the headquarters building menu and the necklace upgrade window, and turns map numbers into
 * the territories both rely on. A building click enters through OpenTerritoryMenu; a press becomes
 * an entry number in EntryFrom, and DoAction carries it out by queueing a request, showing a
 * notice or opening another window. The upgrade window lists the zone's pieces from the role's
 * bags, records what is dropped into its two slots and sends both from Compose. Each window sits
 * in a global unique_ptr that is tested before a new one is made, and Close hands that slot to
 * DisposeFormSlot.
 */
#include "social/org/territory_menu.h"

#include "chat/notice.h"
#include "items/ComChoose.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "skills/advanced/WeapPowerAdd.h"
#include "social/org/holy_beast.h"
#include "ui/dorv_grid.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_org.h"

THolyBeastRecord HolyBeastZones[8];
int32_t HolyBeastContribution = 0;
std::unique_ptr<Tzov_ZoneCompound_Pop> ZoneCompoundPop;
std::unique_ptr<Tzov_ZoneCompound> ZoneCompound;

namespace {

constexpr int32_t FirstTerritoryMap = 9601, LastTerritoryMap = 9613;
constexpr const char* MainEntries[5] = {"1. 制作武器装备", "2. 升级装备", "3. 圣兽升级", "4. 圣兽养成", "5. 属性提升"};
// The branch menu that no entry opens yet: its entries queue 0x9B 0x1F n.
constexpr const char* BranchEntries[3] = {"1. 升级为《日系》", "2. 升级为《月系》", "3. 升级为《星系》"};
constexpr int32_t EntryLeft = 18, EntryTop = 45, EntryPressTop = 42, EntryPitch = 25, EntryHeight = 16;
constexpr int32_t EntryCharWidth = 12;
constexpr uint16_t FirstNecklace = 24034, LastNecklace = 24038, FirstStone = 44037, LastStone = 44041;

int32_t OwnMap() { return wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->NowMap : 0; }

int32_t EntryCount(uint8_t Mode) { return Mode == 0 ? 5 : 3; }
std::string EntryText(uint8_t Mode, int32_t Entry) {
  return GB(Mode == 0 ? MainEntries[Entry] : BranchEntries[Entry]);
}

// The zone's necklace and stone by the map: 9601-9605 and 9606-9610 in
// turn, 9611-9613 as the fifth.
void ZoneItems(int32_t Map, uint16_t& Necklace, uint16_t& Stone) {
  // Map 9607 is territory 2 and gives 24035 and 44038; 9612 is territory 7 and falls to the fifth
  // pair, 24038 and 44041. A map off the territory (t = 0) would also get the fifth pair, so the
  // caller has to rule that out first.
  const int32_t t = TerritoryOfMap(Map);
  const int32_t k = t >= 1 && t <= 5 ? t : 5;
  Necklace = uint16_t(FirstNecklace + k - 1);
  Stone = uint16_t(FirstStone + k - 1);
}

void QueueTerritoryRequest(const std::string& Request) {
  // Without a sender the request is dropped silently; callers get no result to test.
  if (MsgSender) MsgSender->SendRaw(Request);
}

TDorv_Grid* PieceSlot(Twb_Form* Window, int32_t X) {
  auto* grid = new TDorv_Grid(Window);
  grid->SetBounds(X, 322, 38, 38);
  grid->SetupCells(1, 1, 2, 0);
  return grid;
}

}  // namespace

int32_t TerritoryOfMap(int32_t Map) {
  if (Map < FirstTerritoryMap || Map > LastTerritoryMap) return 0;
  // 9605 leaves 5 and stays 5, 9606 leaves 6 and becomes 1, 9613 leaves 13 and becomes 8.
  // Territories 1-5 therefore have two maps each and 6-8 one.
  const int32_t m = Map % 9600;
  return m > 5 ? m - 5 : m;
}

// --- The menu ---------------------------------------------------------------

Tzov_ZoneCompound_Pop::Tzov_ZoneCompound_Pop() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("ash002");
  auto* close = new Twb_CloseButton(this);
  close->FPicture = MenuPictureNumber("cls002");
  close->SetBounds(223, 5, 16, 16);
  close->OnClick = [this](int32_t) { Close(); };
}

void OpenTerritoryMenu(uint16_t BuildingKind) {
  // One of the beast's windows at a time, and an open menu keeps its building.
  if (ZoneCompoundPop || HolyGrowItem) return;
  MadeAndRegistered(ZoneCompoundPop).FBuildingKind = BuildingKind;
  ZoneCompoundPop->SetVisible(true);
}

int32_t Tzov_ZoneCompound_Pop::EntryAt(int32_t X, int32_t Y) const { return EntryFrom(X, Y, EntryPressTop); }

int32_t Tzov_ZoneCompound_Pop::EntryFrom(int32_t X, int32_t Y, int32_t Top) const {
  int32_t found = -1;
  for (int32_t i = 0; i < EntryCount(FMode); ++i) {
    // The right edge counts 12 pixels per GB byte from the window's left edge, not from EntryLeft:
    // 11 bytes end at 132.
    const int32_t right = EntryCharWidth * int32_t(EntryText(FMode, i).size());
    // Only the upper edge depends on Top; the lower one is fixed to the text. Entry 1 takes
    // presses at y 67 to 86 and is highlighted from 70 to 86. Rows 62 to 66 belong to no entry.
    if (X >= EntryLeft && X <= right && Y >= Top + EntryPitch * i &&
        Y <= EntryTop + EntryHeight + EntryPitch * i)
      found = i;
  }
  return found;
}

void Tzov_ZoneCompound_Pop::MouseDown(uint8_t, int32_t X, int32_t Y) {
  // The mouse comes in screen coordinates, while the entries are laid out from the window's
  // corner.
  const int32_t entry = EntryAt(X - FLeft, Y - FTop);
  if (FMode == 1) {
    if (entry >= 0) QueueTerritoryRequest(std::string{char(0x9B), char(0x1F), char(entry + 1)});
    return Close();
  }
  DoAction(entry);
}

// No case reads a member after Close, because Close gives up the form this method is running on.
// Keep that order when adding entries.
void Tzov_ZoneCompound_Pop::DoAction(int32_t Entry) {
  switch (Entry) {
    case 0: {
      // Copied first, since the building kind is still needed once the menu has been closed.
      const uint16_t kind = FBuildingKind;
      Close();
      OpenComposition(int16_t(kind));
      if (ComChooseForm2 && MenuHandler) MenuHandler->SetModal(true, ComChooseForm2.get());
      return;
    }
    case 1:
      Close();
      // A window that is already there is left alone, with its pieces and list unchanged. A new
      // one is registered before Open, which asks the handler for focus and modality.
      if (!ZoneCompound) {
        ZoneCompound = std::make_unique<Tzov_ZoneCompound>();
        if (MenuHandler) MenuHandler->AddForm(ZoneCompound.get());
        ZoneCompound->Open();
      }
      return;
    case 2:
      // Only rank 1 may send this, and the menu then stays open. Any other rank, or no OrgManager,
      // gets the notice and the menu closes.
      if (OrgManager && OrgManager->GetMyRank() == 1) {
        QueueTerritoryRequest(std::string{char(0x9B), char(0x1F), char(3)});
        return;
      }
      Notice("您不是帮主,无法使用此指令");
      return Close();
    case 3: {
      // OwnMap gives 0 without an own role, which is no territory either. The return below also
      // keeps zone - 1 from becoming -1; on map 9607 the zone is 2 and record 1 is read.
      const int32_t zone = TerritoryOfMap(OwnMap());
      // Off the territory the menu stays as it is.
      if (zone == 0) return;
      if (HolyBeastZones[zone - 1].Branch != 0) {
        QueueTerritoryRequest(std::string{char(0x9B), char(0x21)});
        OpenHolyBeast();
      } else {
        Notice("圣兽尚未升级");
      }
      return Close();
    }
    case 4:
      Close();
      OpenWeapPowerAdd();
      return;
    // A press beside the entries arrives here as -1 and closes the menu.
    default: return Close();
  }
}

void Tzov_ZoneCompound_Pop::Close() { DisposeFormSlot(ZoneCompoundPop, this); }

void Tzov_ZoneCompound_Pop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // The picture's top 110 rows, then its last 110 rows below them.
  DrawMenuPictureRect(FPicture, FLeft, FTop, MakeRect(0, 0, FWidth, 110), true);
  // The lower strip is counted from the picture's end: with a picture 300 rows high, rows 190 to
  // 299 are drawn at window rows 110 to 219.
  const int32_t bottom = MenuPictureHeight(FPicture);
  DrawMenuPictureRect(FPicture, FLeft, FTop + 110, MakeRect(0, bottom - 110, FWidth, bottom), true);
  if (FMode == 1)
    DrawControlText(0, FLeft + 60, FTop + 20, 0, 0x001F, 0, 300, 12, GB("请选择圣兽升级系别"), true);
  const int32_t over =
      MouseInside(Handler) ? EntryFrom(Handler.FMouseX - FLeft, Handler.FMouseY - FTop, EntryTop) : -1;
  for (int32_t i = 0; i < EntryCount(FMode); ++i) {
    const std::string text = EntryText(FMode, i);
    const bool hot = i == over;
    DrawControlText(0, FLeft + EntryLeft, FTop + EntryTop + EntryPitch * i, 0, hot ? 0x001F : 2113,
                    hot ? 0x07E0 : 0, EntryCharWidth * int32_t(text.size()), 16, text, !hot);
  }
  // Repeated on every visible frame, as OpenTerritoryMenu itself sets neither focus nor modality.
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- The necklace attribute upgrade -----------------------------------------

Tzov_ZoneCompound::Tzov_ZoneCompound() {
  SetBounds(277, 24, 483, 363);
  FPicture = MenuPictureNumber("psn001");
  FComposeButton = new Twb_Button(this);
  FComposeButton->FPicture = MenuPictureNumber("famark24");
  FComposeButton->SetBounds(100, 385, 70, 30);
  FComposeButton->FEnabled = 1;
  FComposeButton->OnClick = [this](int32_t) { Compose(); };
  FCancelButton = new Twb_Button(this);
  FCancelButton->FPicture = MenuPictureNumber("advskl01");
  FCancelButton->SetBounds(200, 385, 70, 30);
  FCancelButton->FEnabled = 1;
  FCancelButton->OnClick = [this](int32_t) { Close(); };
  FSource = new TDorv_Grid(this);
  FSource->SetBounds(64, 131, 272, 50);
  FSource->SetupCells(0, 0, 0, 0);
  // Compose reads FNecklace and FStone, not the grids, so these drop checks have to record each
  // piece placed or taken back.
  FSource->OnDropCheck = [this](uint16_t Code, uint16_t Durability, uint8_t Charges, uint8_t, uint16_t,
                                const std::string&) { return SourceDrop(Code, Durability, Charges); };
  FNecklaceSlot = PieceSlot(this, 110);
  FNecklaceSlot->OnDropCheck = [this](uint16_t Code, uint16_t Durability, uint8_t Charges, uint8_t, uint16_t,
                                      const std::string&) { return NecklaceDrop(Code, Durability, Charges); };
  FStoneSlot = PieceSlot(this, 204);
  FStoneSlot->OnDropCheck = [this](uint16_t Code, uint16_t Durability, uint8_t Charges, uint8_t, uint16_t,
                                   const std::string&) { return StoneDrop(Code, Durability, Charges); };
  SetVisible(true);
}

void Tzov_ZoneCompound::Open() {
  FillSource();
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void Tzov_ZoneCompound::FillSource() {
  const int32_t map = OwnMap();
  // Must come before ZoneItems, which would give the fifth pair for a map off the territory.
  if (TerritoryOfMap(map) == 0 || !OwnRole) return;
  uint16_t necklace = 0, stone = 0;
  ZoneItems(map, necklace, stone);
  const Twb_Role& role = *OwnRole;
  // Limits the stored top to 0 through BagPlaces, so a negative or too large value cannot drive
  // the loops below outside the bag's places.
  const auto used = [&role](int32_t Bag) {
    const int32_t top = role.FBagTop[Bag];
    return top < 0 ? 0 : top > Twb_Role::BagPlaces ? Twb_Role::BagPlaces : top;
  };
  // Pages count from 0 here but from 1 in AddBagItem: bag 2 goes to FPages[1] and bag 4 to
  // FPages[3]. Assigning four empty pages first discards an earlier fill.
  FSource->FPages.assign(4, {});
  FSource->FPages[0].resize(1);
  FSource->FPages[2].resize(1);
  FSource->FPages[1].resize(size_t(used(1)));
  FSource->FPages[3].resize(size_t(used(3)));
  for (int32_t i = 0; i < used(1); ++i) {
    const TBagSlot& slot = role.FBag2[i];
    if (uint16_t(slot.ItemId) == necklace) FSource->AddBagItem(2, necklace, slot.Durability, slot.Charges, slot.State);
  }
  for (int32_t i = 0; i < used(3); ++i) {
    const TBagSlot& slot = role.FBag4[i];
    // Stone codes lie above 32767, so the comparison is made on the unsigned 16-bit value.
    if (uint16_t(slot.ItemId) == stone) FSource->AddBagItem(4, stone, slot.Durability, slot.Charges, slot.State);
  }
}

// Takes any of the five necklaces, not just the one FillSource lists: 24035 passes on map 9603,
// whose own is 24036. A refused drop leaves the piece recorded before it.
bool Tzov_ZoneCompound::NecklaceDrop(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  if (Code < FirstNecklace || Code > LastNecklace) {
    Notice("属性不合");
    return false;
  }
  FNecklace = {Code, Durability, Charges};
  return true;
}

bool Tzov_ZoneCompound::StoneDrop(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  if (Code < FirstStone || Code > LastStone) {
    Notice("属性不合");
    return false;
  }
  FStone = {Code, Durability, Charges};
  return true;
}

// Dropping a piece back on the source empties its slot, chosen by code range rather than by
// comparing with the recorded piece. Record and grid entries are cleared together; otherwise
// Compose would still send a piece the slot no longer shows. Other codes change nothing, and the
// drop is accepted in every case.
bool Tzov_ZoneCompound::SourceDrop(uint16_t Code, uint16_t, uint8_t) {
  if (Code >= FirstNecklace && Code <= LastNecklace) {
    FNecklace = {};
    for (auto& page : FNecklaceSlot->FPages)
      for (TGridItemEntry& entry : page) entry = {};
  } else if (Code >= FirstStone && Code <= LastStone) {
    FStone = {};
    for (auto& page : FStoneSlot->FPages)
      for (TGridItemEntry& entry : page) entry = {};
  }
  return true;
}

void Tzov_ZoneCompound::Compose() {
  if (FNecklace.Code != 0 && FStone.Code != 0) {
    // Twelve bytes: the two command bytes, then code, durability and charges of the necklace and
    // of the stone, words low byte first. Necklace 24036 with durability 500 and no charges
    // becomes E4 5D F4 01 00. Zero bytes are part of the request, so its length must come from the
    // string, not from a terminator.
    std::string request{char(0x96), char(0xC8)};
    request += Twb_MsgSender::WordToLEBytes2(FNecklace.Code) + Twb_MsgSender::WordToLEBytes2(FNecklace.Durability);
    request += char(FNecklace.Charges);
    request += Twb_MsgSender::WordToLEBytes2(FStone.Code) + Twb_MsgSender::WordToLEBytes2(FStone.Durability);
    request += char(FStone.Charges);
    QueueTerritoryRequest(request);
  }
  // Reached with or without a request, so pressing the button with a slot empty just closes the
  // window.
  Close();
}

void Tzov_ZoneCompound::Close() { DisposeFormSlot(ZoneCompound, this); }

void Tzov_ZoneCompound::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  FSource->Paint();
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(2, FLeft + 132, FTop + 58, 0, 0xFE04, 0, 180, 18, GB("属性升级"), true);
  DrawControlText(0, FLeft + 115, FTop + 302, 0, 0x001F, 0, 180, 18, GB("项链"), true);
  DrawControlText(0, FLeft + 200, FTop + 302, 0, 0x07E0, 0, 180, 18, GB("属性石"), true);
  if (MouseInside(Handler)) Handler.FHovered = this;
  // Children come after the picture and captions, so the slots and buttons are drawn over them.
  PaintChildren(Handler);
}
