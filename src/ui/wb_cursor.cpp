#include "ui/wb_cursor.h"

std::unique_ptr<Twb_Cursor> MouseCursor;

void Twb_Cursor::SetShape(int32_t Shape) {
  if (FConfirmOnClick || Shape == FShape) return;
  FShape = Shape;
}

void Twb_Cursor::SetLocked(bool Locked) {
  if (bool(FLocked) == Locked) return;
  FLocked = Locked;
  if (!Locked) SetShape(0);
}

void Twb_Cursor::Pick(int32_t, uint8_t, int32_t, int32_t) {
  if (OnPick) OnPick();
  FLastPickShape = FShape >= 20 && FShape <= 22 ? 20 : FShape == 24 ? 23 : FShape;
}

void Twb_Cursor::CancelPick() {
  FLastPickShape = FShape;
  SetShape(0);
}

void Twb_Cursor::RestorePick() {
  if (FLastPickShape == 0) return;
  SetShape(FLastPickShape);
  FPicking = 1;
}
