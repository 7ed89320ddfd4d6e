/*
 * Moves bullets between the bag and a gun's magazine in a modal window with one grid for each. The
 * constructor fills the bag grid from the role's third bag and the magazine from the gun chosen in
 * the command form. A drag or a right click then sends the server a load or unload request and
 * adjusts the window's own count at once. The gun's loaded and free figures are only read here,
 * through Gun(), and are not changed by a move.
 */
#include "skills/advanced/GunBulletLoaded.h"

#include <algorithm>

#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "ui/bounds.h"
#include "ui/dorv_grid.h"
#include "ui/wb_dialogs.h"

// Owns the window until CloseForm hands it to the menu handler for disposal.
std::unique_ptr<Tpelk_GunBulletLoaded> GunBulletLoaded;

namespace {

constexpr uint8_t LoadSubCode = 7, UnloadSubCode = 8;
constexpr TColor565 MagazineTextColour = 0x001F;

// A bar of four rows, 168 high, Left pixels right of its grid.
void AddScrollBar(TDorv_Grid* Grid, int32_t Left) {
  Grid->CreateScrollBar(MakeBounds(Left, 0, 27, 168), "scr001", MakeBounds(Left + 4, 5, 18, 20), "scr002",
                        MakeBounds(Left + 4, 144, 18, 20), "scr003", MakeBounds(Left + 1, 28, 24, 20),
                        120, 4);
}

// The bag grid's bar beside its five columns; the magazine's in its frame
// "itmscrl" beside the one column.
constexpr int32_t BagBarLeft = 205, MagazineBarLeft = 42;

}  // namespace

// Gun numbers count from 1, so 0 or a number past the list gives null. The pointer leads into the
// command form's list; it is fetched anew for each use rather than kept.
const Rpelk_GunInfo* Tpelk_GunBulletLoaded::Gun() {
  if (!CommandForm) return nullptr;
  const int32_t n = CommandForm->FGunNumber;
  if (n < 1 || size_t(n) > CommandForm->FGuns.size()) return nullptr;
  return &CommandForm->FGuns[size_t(n - 1)];
}

int32_t Tpelk_GunBulletLoaded::CarriedBullets() {
  if (!OwnRole) return 0;
  // The role's figure is clamped to the size of the bag, so a bad value cannot lead the loop
  // outside it.
  const int32_t top = std::clamp<int32_t>(OwnRole->FBagTop[2], 0, Twb_Role::BagPlaces);
  int32_t n = 0;
  for (int32_t i = 0; i < top; ++i) n += uint16_t(OwnRole->FBag3[i].ItemId) == Bullet;
  return n;
}

Tpelk_GunBulletLoaded::Tpelk_GunBulletLoaded(int32_t Number) {
  // Stored before anything else, because Gun() finds the gun through this number further down.
  if (CommandForm) CommandForm->FGunNumber = Number;
  SetBounds(160, 30, 570, 449);
  FPicture = MenuPictureNumber("lote06");
  FEnabled = 1;
  static const char* const Names[7] = {"bullet05", "bullet01", "bullet02", "bullet03",
                                       "bullet04", "itmcell",  "itmscrl"};
  for (int i = 0; i < 7; ++i) FPictures[i] = MenuPictureNumber(Names[i]);
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(525, 25, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->FEnabled = 1;
  FCloseButton->OnClick = [this](int32_t) { CloseForm(); };

  FBagGrid = new TDorv_Grid(this);
  FBagGrid->SetBounds(35, 202, 232, 168);
  FBagGrid->SetPicture("market03");
  FBagGrid->SetupCells(4, 5, 0, 1);
  FBagGrid->FSwapLocked = 1;
  AddScrollBar(FBagGrid, BagBarLeft);
  if (OwnRole) {
    const int32_t top = std::clamp<int32_t>(OwnRole->FBagTop[2], 0, Twb_Role::BagPlaces);
    for (int32_t i = 0; i < top; ++i) {
      const TBagSlot& slot = OwnRole->FBag3[i];
      if (uint16_t(slot.ItemId) != Bullet) continue;
      FBagGrid->AddBagItem(1, Bullet, slot.Durability, slot.Charges, 0);
      ++FCarried;
    }
  }

  const Rpelk_GunInfo* gun = Gun();
  // The capacity is taken once, as loaded plus free, and capped at 255 to fit its byte. It stays
  // the same for the life of the window, since each move only shifts one between the two.
  FMagazineSize = gun ? uint8_t(std::min(255, gun->Loaded + gun->Free)) : 0;
  FMagazine = new TDorv_Grid(this);
  FMagazine->SetBounds(387, 200, 44, 44);
  FMagazine->FSwapLocked = 1;
  if (FMagazineSize > 0) {
    // One row per bullet up to three; from four on there are four rows and a scroll bar. A gun
    // with 4 loaded and 2 free holds 6, so it gets the bar. Without a gun the magazine has no
    // cells.
    FMagazine->SetupCells(FMagazineSize <= 3 ? FMagazineSize : 4, 1, 0, 2);
    if (FMagazineSize > 3) AddScrollBar(FMagazine, MagazineBarLeft);
    for (int i = 0; gun && i < gun->Loaded; ++i)
      FMagazine->AddBagItem(1, Bullet, 0, 0, LoadedState);
  }

  // The direction follows from the grid dropped on: onto the bag is an unload, onto the magazine a
  // load.
  FBagGrid->OnDropCheck = [this](uint16_t, uint16_t, uint8_t, uint8_t, uint16_t,
                                 const std::string&) { return UnloadByDrop(); };
  FBagGrid->OnCellRightClick = [this](uint16_t Code, uint16_t Key, uint8_t Charges, uint8_t,
                                      uint16_t Index, const std::string&) {
    LoadOne(Code, Key, Charges, Index);
  };
  FMagazine->OnDropCheck = [this](uint16_t, uint16_t, uint8_t, uint8_t, uint16_t,
                                  const std::string&) { return LoadByDrop(); };
  FMagazine->OnCellRightClick = [this](uint16_t Code, uint16_t Key, uint8_t Charges, uint8_t,
                                       uint16_t Index, const std::string&) {
    UnloadOne(Code, Key, Charges, Index);
  };
  // The spacing counts from the opening as well, so a right click in the first MoveSpacingMs is
  // ignored.
  FLastMove = TickClock;
  SetVisible(true);
}

void Tpelk_GunBulletLoaded::Show() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void Tpelk_GunBulletLoaded::CloseForm() {
  // The modal state ends even if this is not the window held by the global; only that one is
  // disposed of.
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (GunBulletLoaded.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(GunBulletLoaded.release());
  else
    GunBulletLoaded.reset();
}

// The five bytes name the gun, not the bullet: code and key of two bytes each, low byte first,
// then the charges. Without a gun nothing is sent.
void Tpelk_GunBulletLoaded::SendMove(uint8_t SubCode) {
  const Rpelk_GunInfo* gun = Gun();
  if (!gun || !MsgSender) return;
  MsgSender->SendFamilyA3(SubCode, Twb_MsgSender::WordToLEBytes2(gun->Code) +
                                       Twb_MsgSender::WordToLEBytes2(gun->Key) +
                                       char(gun->Charges));
}

// Only asks the server and counts; unlike LoadOne it moves no item between the grids and does not
// look at the move spacing. False means that the gun has no room.
bool Tpelk_GunBulletLoaded::LoadByDrop() {
  const Rpelk_GunInfo* gun = Gun();
  if (!gun || gun->Free == 0) {
    Notice("你的枪枝已无法再装填子弹了");
    return false;
  }
  SendMove(LoadSubCode);
  --FCarried;
  return true;
}

bool Tpelk_GunBulletLoaded::UnloadByDrop() {
  SendMove(UnloadSubCode);
  ++FCarried;
  return true;
}

void Tpelk_GunBulletLoaded::LoadOne(uint16_t Code, uint16_t Key, uint8_t Charges, int32_t Index) {
  // A click too soon after the last move is dropped without a notice. LoadOne and UnloadOne share
  // the stamp, so a load also holds back an unload.
  if (TickClock - FLastMove < MoveSpacingMs) return;
  const Rpelk_GunInfo* gun = Gun();
  if (!gun || gun->Free == 0) return Notice("你的枪枝已无法再装填子弹了");
  SendMove(LoadSubCode);
  --FCarried;
  FBagGrid->RemoveItem(Code, Key, Charges, FBagGrid->CurrentPage() + 1, Index);
  FMagazine->AddItemToPage(1, Code, Key, Charges, 1);
  // Stamped only after a move, so a refused click does not lengthen the wait.
  FLastMove = TickClock;
}

void Tpelk_GunBulletLoaded::UnloadOne(uint16_t Code, uint16_t Key, uint8_t Charges,
                                      int32_t Index) {
  if (TickClock - FLastMove < MoveSpacingMs) return;
  SendMove(UnloadSubCode);
  ++FCarried;
  // A right click has no drop to carry the item, so it is taken out of one grid and put into the
  // other here.
  FMagazine->RemoveItem(Code, Key, Charges, 1, Index);
  FBagGrid->AddItemToPage(1, Code, Key, Charges, 1);
  FLastMove = TickClock;
}

void Tpelk_GunBulletLoaded::Paint() {
  const int32_t x = FLeft, y = FTop;
  DrawMenuPicture(FPicture, x, y, true);
  DrawMenuPicture(FPictures[0], x + 59, y + 31, true);
  DrawMenuPicture(FPictures[1], x + 11, y + 11, true);
  DrawMenuPicture(FPictures[2], x + 530, y + 11, true);
  DrawMenuPicture(FPictures[3], x + 11, y + 408, true);
  DrawMenuPicture(FPictures[4], x + 530, y + 408, true);
  // Row n - 1 holds the tops for n cells: two cells stand at 200 and 241. With no magazine the
  // loop below does not run, so row -1 is never read.
  static const int32_t Tops[4][4] = {
      {200, 0, 0, 0}, {200, 241, 0, 0}, {200, 241, 283, 0}, {200, 242, 283, 325}};
  const int32_t frames = FMagazineSize <= 3 ? FMagazineSize : 4;
  for (int32_t i = 0; i < frames; ++i)
    DrawMenuPicture(FPictures[5], x + 385, y + Tops[frames - 1][i], true);
  if (FMagazineSize > 3) DrawMenuPicture(FPictures[6], x + 429, y + 200, true);
  // The grids come after the cell frames, so that the bullets lie on top of them.
  FBagGrid->Paint();
  FMagazine->Paint();
}

void Tpelk_GunBulletLoaded::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Read on each paint, so the loaded and free figures follow the command form, while the carried
  // figure is this window's own count. Without a gun the texts are empty and the numbers 0.
  const Rpelk_GunInfo* gun = Gun();
  const int32_t x = FLeft, y = FTop;
  auto line = [](int32_t X, int32_t Y, const std::string& Text) {
    DrawControlText(0, X, Y, 0, MagazineTextColour, 0, 210, 20, Text, true);
  };
  line(x + 44, y + 25, GB("枪枝名称: ") + (gun ? gun->Name : std::string()));
  line(x + 44, y + 178, GB("剩余弹量: ") + std::to_string(FCarried));
  line(x + 271, y + 258, GB("攻击范围: ") + (gun ? gun->Range : std::string()));
  line(x + 271, y + 288, GB("目前弹量: ") + std::to_string(gun ? gun->Loaded : 0));
  line(x + 271, y + 318, GB("剩余空间: ") + std::to_string(gun ? gun->Free : 0));
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
