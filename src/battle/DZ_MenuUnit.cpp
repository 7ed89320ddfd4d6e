// The battle widget set: the input recorder, the holder of the dialogs, the
// companion dialog and its list.
#include "battle/DZ_MenuUnit.h"

#include <algorithm>

#include "engine/groleuse.h"
#include "engine/wb_db.h"
#include "platform/clock.h"
#include "platform/gb_text.h"
#include "platform/rect.h"
#include "platform/surface.h"
#include "scene/wb_scene.h"
#include "shell/tables/npc_table.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<TDZ_Menu> DZ_Menu;
std::unique_ptr<TDZ_Handle> DZ_Handle;

namespace {

// The mouse as the recorder last saw it.
int32_t MouseX() { return DZ_Handle ? DZ_Handle->FMouseX : -1; }
int32_t MouseY() { return DZ_Handle ? DZ_Handle->FMouseY : -1; }

// The two flags must agree, so dialogs open and close through here. Each global is tested on its
// own, and a missing window manager or holder is passed over.
void SetHolding(uint8_t Value) {
  if (MenuHandler) MenuHandler->FModal = Value;
  if (DZ_Menu) DZ_Menu->Holding = Value;
}

}  // namespace

// --- TDZ_ListBox ------------------------------------------------------------------

void TDZ_ListBox::Show() {
  Shown = 1;
  FHoveredRow = FChosenRow = -1;
}

// Height comes before width in the argument list: the companion list's 108, 343 makes it 108 high
// and 343 wide.
void TDZ_ListBox::SetBounds(int32_t AX, int32_t AY, int32_t AHeight, int32_t AWidth) {
  X = AX;
  Y = AY;
  Height = AHeight;
  Width = AWidth;
}

bool TDZ_ListBox::IsMouseInside() const {
  const int32_t mx = MouseX(), my = MouseY();
  return X < mx && mx < X + Width && Y < my && my < Y + Height;
}

// Both limits are strict, so the pixel between two rows belongs to neither. With Y 335 and row
// height 18, row 0 takes 331 to 347, row 1 takes 349 to 365, and 348 gives -1. Callers test
// IsMouseInside first, which cuts row 0 to 336 and below on the screen.
int32_t TDZ_ListBox::RowAtMouse() const {
  const int32_t mx = MouseX(), my = MouseY(), h = FRowHeight;
  if (!(X < mx && mx < X + Width)) return -1;
  for (int32_t r = 0; r < std::min(FRowCount, MaxRows); ++r)
    if (Y + r * h - 5 < my && my < Y + (r + 1) * h - 5) return r;
  return -1;
}

// A press outside the rectangle leaves the last FChosenRow as it was; one inside but between rows
// sets it to -1.
bool TDZ_ListBox::Choose() {
  if (!IsMouseInside()) return false;
  FChosenRow = RowAtMouse();
  return FChosenRow != -1;
}

void TDZ_ListBox::Hover() {
  if (Shown) FHoveredRow = IsMouseInside() ? RowAtMouse() : -1;
}

void TDZ_ListBox::FitRows() {
  // Clamped before the cast, because a width under 8 gives -1, which would become a huge size_t.
  // Width 343 gives 41 bytes.
  const size_t n = size_t(std::max(Width / 8 - 1, 0));
  for (std::string& row : FRows) row.resize(n, ' ');
}

void TDZ_ListBox::Paint(Surface& Target) const {
  if (!Shown || !ChineseRenderer) return;
  // The MaxRows limit keeps the index inside FRows even if FRowCount is set higher.
  for (int32_t r = 0; r < std::min(FRowCount, MaxRows); ++r) {
    const bool hovered = r == FHoveredRow;
    // Rows not under the mouse keep the dialog's background (colour 0).
    ChineseRenderer->DrawText(X, Y + r * FRowHeight, 0, hovered ? FHoverColor : FNormalColor,
                              hovered ? FHoverBackColor : 0, Width, FRowHeight, FRows[r], Target, !hovered);
  }
}

// --- TTalk ------------------------------------------------------------------------

TTalk::TTalk() {
  // The caption is a fixed placeholder of the dialog.
  FCaption = GB("佣兵团:") + "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  FList.SetBounds(Left + 205, Top + 235, 108, 343);
  FList.FRowHeight = 18;
  FList.FRowCount = 4;
  FList.FNormalColor = 0xFFFF;
  FList.FHoverBackColor = 0;
  FList.FHoverColor = 0xF800;
  FList.FRows[0] = GB("1.我选择佣兵全自动");
  FList.FRows[1] = GB("2.我选择回避") + "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  FList.FRows[2] = GB("3.我选择逃离战场");
  FList.FRows[3] = GB("4.取消");
  // Needs the width from SetBounds and the finished row texts, so it comes last.
  FList.FitRows();
}

void TTalk::Open(uint16_t NpcNumber) {
  if (!SceneCtrl || SceneCtrl->FMapNo != 2000 || NpcNumber != 46004) return;
  SetHolding(1);
  Shown = 1;
  // Reopening cancels a close that is still waiting from an earlier press.
  Closing = 0;
  FNpcNumber = NpcNumber;
  FList.Show();
}

void TTalk::Close() {
  SetHolding(0);
  Shown = 0;
  Closing = 0;
  FList.Shown = 0;
}

// Only records the choice and starts the delay; Paint does the closing. Another press on a row
// during the delay starts the wait again.
void TTalk::MouseDown() {
  if (!Shown) return;
  const int32_t mx = MouseX(), my = MouseY();
  const bool inside = mx >= Left && mx < Left + DialogWidth && my >= Top && my < Top + DialogHeight;
  if (!inside || !FList.Choose()) return;
  // Every row does the same: the dialog closes a moment later.
  Closing = 1;
  FCloseStart = CurrentClock().MonotonicMs();
}

void TTalk::Paint(Surface& Target) {
  if (!Shown) return;
  if (CachePicDB) {
    // The index is looked up once and kept; while it is negative, each frame tries again.
    if (FBackground < 0) FBackground = CachePicDB->GetPicture("tlk002");
    if (FBackground >= 0)
      CachePicDB->DrawRect(FBackground, Target, Left, Top, TRect{0, 0, DialogWidth, DialogHeight}, true);
  }
  if (ChineseRenderer) ChineseRenderer->DrawText(Left + 207, Top + 50, 0, 0xFFFF, 0, 320, 20, FCaption, Target, true);
  FList.Paint(Target);
  const uint16_t row = NpcIdMap[FNpcNumber];
  // Row 0 stands for an NPC without a table entry. The upper bound guards the table index, and in
  // both cases the name and picture are left out.
  if (row != 0 && row < NpcTableRows) {
    const TNpcRecord& npc = NpcTableA[row];
    const std::string name = npc.Name.Text();
    if (ChineseRenderer)
      ChineseRenderer->DrawText(Left + 107 - 4 * int32_t(name.size()), Top + 211, 0, 0xFFFF, 0, 128, 20, name,
                                Target, true);
    if (npc.Portrait != 0) {
      const int32_t picture = CachePicDB ? CachePicDB->GetPicture("s" + std::to_string(npc.Portrait)) : -1;
      if (picture >= 0) CachePicDB->Draw(picture, Target, Left + 50, Top + 58, true);
    } else if (MainRole) {
      MainRole->DrawSpriteToSurface(Left + 110, Top + 158, nullptr, npc.Figure, 1, 4, 0, Target,
                                    TRect{Left + 48, Top + 56, Left + 172, Top + 180}, 0);
    }
  }
  // The delay is checked only while painting, so the dialog is still drawn in the frame that
  // closes it. At exactly 150 ms it stays; at 151 it goes.
  if (Closing && CurrentClock().MonotonicMs() - FCloseStart > 150) Close();
}

// --- TDZ_Menu and TDZ_Handle ---------------------------------------------------------

TDZ_Menu::TDZ_Menu() : FTalk(std::make_unique<TTalk>()) {}
TDZ_Menu::~TDZ_Menu() = default;

void TDZ_Menu::MouseDown() { FTalk->MouseDown(); }

void TDZ_Menu::MouseMove() { FTalk->FList.Hover(); }

void TDZ_Menu::Paint(Surface& Target) { FTalk->Paint(Target); }

// The position is stored before the call, since the dialog hit-tests through the recorder and must
// see where this press landed.
void TDZ_Handle::MouseDown(int32_t X, int32_t Y, int32_t Button) {
  FMouseX = X;
  FMouseY = Y;
  FButton = Button;
  if (DZ_Menu) DZ_Menu->MouseDown();
}

void TDZ_Handle::MouseUp(int32_t X, int32_t Y, int32_t Button) {
  FMouseX = X;
  FMouseY = Y;
  FButton = Button;
  if (DZ_Menu) DZ_Menu->MouseUp();
}

void TDZ_Handle::MouseMove(int32_t X, int32_t Y) {
  if (X == FMouseX && Y == FMouseY) return;
  if (DZ_Menu) DZ_Menu->MouseMove();
  FMouseX = X;
  FMouseY = Y;
}

void TDZ_Handle::KeyDown(uint16_t& Key, uint8_t) {
  // Keypad 101 becomes 53, the character '5'. Only the recorded copy changes; the caller's Key
  // keeps its value.
  FKey = Key >= 96 && Key <= 105 ? uint16_t(Key - 48) : Key;
  if (DZ_Menu) DZ_Menu->KeyDown();
}
