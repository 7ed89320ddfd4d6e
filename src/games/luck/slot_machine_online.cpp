// The online slot machine: 22 prizes of the server's list on a ring, one
// spin and one further spin, then the player collects by leaving.
#include <string>

#include "games/luck/slot_machine.h"
#include "games/luck/slot_machine_cells.h"
#include "items/wb_iteminfo.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "engine/wb_db.h"

// Runs the online slot machine window from the server's prize list to the player's leaving. The
// list is dealt into OwnRole->FGameTable1 and opens the window; the start button sends a request,
// and the result is matched against the dealt cells to give the ring its target. Painting carries
// the spin forward. Once it stops, the same button asks for one further spin, and closing sends
// the leave request. FState is 0 before a spin, 1 during it and 2 after it.
std::unique_ptr<TQN_Online_Laba> QN_Online_Laba;

namespace {

#define LABA_ONLINE_TABLES
#include "games/luck/slot_machine_tables.def"
#undef LABA_ONLINE_TABLES

constexpr int32_t OnlineCells = 22, OnlineCellSize = 36;

const Twb_Role::TLuckCell* OnlineCell(int32_t Cell) {
  // Cells count from 1; a target of 0 means none and gives nullptr.
  if (!OwnRole || Cell < 1 || Cell > OnlineCells) return nullptr;
  return &OwnRole->FGameTable1[Cell - 1];
}

bool InCell(const TRingPoint& P, int32_t X, int32_t Y, int32_t Size) {
  // Right and lower edges are excluded, so a point on the border of two touching cells belongs to
  // one of them.
  return X >= P.X && X < P.X + Size && Y >= P.Y && Y < P.Y + Size;
}

}  // namespace

TQN_Online_Laba::TQN_Online_Laba() : TLuckRing(OnlineCells) {
  SetBounds(Left, Top, Width, Height);
  SetBorderWidth(8);
  FBackPicture = MenuPictureNumber("trbox03");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(293, 0, 16, 16);
  FCloseButton->OnClick = [this](int32_t) { Close(); };
  FStartButton = new Twb_Button(this);
  FStartButton->FPicture = MenuPictureNumber("trbox04");
  FStartButton->SetBounds(136, 102, 24, 24);
  FStartButton->OnClick = [this](int32_t) { Start(); };
  FLampPicture = MenuPictureNumber("trbox05");
  FIdlePicture = MenuPictureNumber("trbox06");
  FStoppedPicture = MenuPictureNumber("trbox07");
}

void TQN_Online_Laba::Open() { FocusModal(); }

void TQN_Online_Laba::Start() {
  if (!MsgSender) return;
  // One button serves both spins. During a spin, and after the second one, neither condition holds
  // and the press sends nothing.
  if (FState == 0 && FTarget == 0)
    MsgSender->SendOnlineLabaStart();
  else if (FState == 2 && FSpinCount == 1)
    MsgSender->SendOnlineLabaAgain();
}

void TQN_Online_Laba::Close() {
  // The leave request goes out whatever the state, so closing before a spin sends it too.
  if (MsgSender) MsgSender->SendOnlineLabaLeave();
  DisposeFormSlot(QN_Online_Laba, this);
}

void TQN_Online_Laba::MouseDown(uint8_t, int32_t X, int32_t Y) {
  // The area measures 70 by 30, the size of the stopped picture that Paint draws, and works just
  // when the ring has stopped on a prize.
  if (FState == 2 && FTarget != 0 && X >= 432 && X < 502 && Y >= 320 && Y < 350) Close();
}

void TQN_Online_Laba::ShowPrizeInfo(int32_t Cell) {
  // Skips rebuilding the details for the cell already shown; FHoverCell is updated after this
  // callback, so it still names the previous cell.
  if (!ItemInfoForm || (ItemInfoForm->FVisible && Cell == FHoverCell)) return;
  const Twb_Role::TLuckCell* cell = OnlineCell(Cell);
  if (!cell || GetItemRow(cell->Item) == 0) return;
  // Items of special kind 2 are shown with fixed values, 1000 and 10, instead of 0 and the full
  // charges from the item table.
  const bool special = GetSpecialItemKind(cell->Item) == 2;
  ItemInfoForm->ShowItemInfo(cell->Item, special ? 1000 : 0, special ? 10 : ItemRow(cell->Item).FullCharges, 10,
                             FTop + 200, -1);
}

void TQN_Online_Laba::Paint() {
  DrawMenuPicture(FBackPicture, FLeft, FTop, false);
  // Stepped before the lamp is drawn, so the frame shows the lamp's new position.
  if (FState == 1) StepSpin();
  for (int32_t i = 0; i < OnlineCells; ++i) {
    const TRingPoint p = OnlineLabaSlotPositions[i];
    if (ItemPicDB && OwnRole) ItemPicDB->DrawIcon(p.X + 2, p.Y + 2, OwnRole->FGameTable1[i].Item, 0, true);
  }
  if (FLamp >= 1 && FLamp <= OnlineCells)
    DrawMenuPicture(FLampPicture, OnlineLabaSlotPositions[FLamp - 1].X - 1, OnlineLabaSlotPositions[FLamp - 1].Y - 1,
                    true);
  if (FState <= 1) {
    DrawMenuPicture(FIdlePicture, FLeft + 122, FTop + 170, true);
  } else {
    DrawMenuPictureRect(FStoppedPicture, FLeft + 122, FTop + 170, TRect{0, 0, 70, 30}, true);
    // Offered after the first spin alone, matching the condition under which Start sends the
    // second request.
    if (FSpinCount == 1) DrawControlText(2, 419, 235, 0, 0xF800, 0, 250, 18, GB("再玩一次"), true);
  }
  if (FState == 0) DrawControlText(2, 482, 258, 0, 0xF800, 0, 250, 18, GB("←启动"), true);
  if (FState == 2 && FTarget != 0)
    if (const Twb_Role::TLuckCell* cell = OnlineCell(FTarget))
      DrawControlText(2, 414, 211, 0, 0xFE04, 0, 250, 18, ItemName(cell->Item) + " X " + std::to_string(cell->Count),
                      true);
}

void TQN_Online_Laba::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Repeated at each visible paint, so the window keeps claiming the modal focus.
  Open();
  for (int32_t i = 0; i < OnlineCells; ++i) {
    if (!InCell(OnlineLabaSlotPositions[i], Handler.FMouseX, Handler.FMouseY, OnlineCellSize) || !OwnRole) continue;
    DrawLuckCellHint(Handler.FMouseX + 10, Handler.FMouseY - 5, OwnRole->FGameTable1[i]);
    // Must precede the update of FHoverCell, which ShowPrizeInfo compares with the new cell.
    if (FOnHoverCell) FOnHoverCell(i + 1);
    FHoverCell = int16_t(i + 1);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TQN_Online_Laba::ListArrived(const std::string& Records) {
  if (!OwnRole) return;
  DealLuckCells(Records, OwnRole->FGameTable1, OnlineCells);
  TQN_Online_Laba& laba = MadeAndRegistered(QN_Online_Laba);
  // The callback is stored in the window it refers to, so the reference does not outlive it.
  laba.FOnHoverCell = [&laba](int32_t Cell) { laba.ShowPrizeInfo(Cell); };
  laba.Open();
}

void TQN_Online_Laba::ResultArrived(uint8_t Kind, uint16_t Item, uint8_t Count) {
  // A result without a window is dropped, since there is no ring to spin.
  if (!QN_Online_Laba || !OwnRole) return;
  const int32_t cell = FindLuckCell(OwnRole->FGameTable1, OnlineCells, Kind, Item, Count);
  // Kind, item and count must all match a dealt cell; otherwise no spin starts and none is
  // counted.
  if (cell == 0) return;
  // The count stops at 255; Start just asks whether it is exactly 1.
  if (QN_Online_Laba->FSpinCount < 255) ++QN_Online_Laba->FSpinCount;
  QN_Online_Laba->StartSpin(cell);
}
