// Item images that can be dragged and dropped.
#include "ui/wb_cursor.h"
#include "ui/wb_menu_controls.h"

// Draws item pictures and carries a drag from press to release. MouseDown records this image as
// the handler's drag source, hit testing then skips it so that FHovered can name what lies
// beneath, and MouseUp passes that target to OnDragDrop.
Twb_Image::Twb_Image(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) {}

void Twb_Image::Paint() {
  if (FEmpty) return;
  const TPoint origin = ParentOrigin();
  DrawItemIcon(FPicture, origin.X + FLeft, origin.Y + FTop);
}

void Twb_Image::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (!FDragging && MouseInside(Handler)) Handler.FHovered = this;
}

void Twb_Image::MouseDown(uint8_t, int32_t, int32_t) {
  if (FEmpty) return;
  FDragging = 1;
  if (MenuHandler) MenuHandler->FDragSource = this;
  if (MouseCursor) {
    MouseCursor->SetDragging(true);
    MouseCursor->FDragIconShown = 1;
  }
  SetItemDragIcon(FPicture);
  if (OnStartDrag) OnStartDrag();
}

void Twb_Image::MouseUp(uint8_t, int32_t, int32_t) {
  // A release without a drag reports nothing, and the drag state is cleared before OnDragDrop
  // runs.
  if (!FDragging) return;
  FDragging = 0;
  if (MenuHandler) MenuHandler->FDragSource = nullptr;
  if (MouseCursor) MouseCursor->SetDragging(false);
  if (OnDragDrop) OnDragDrop(this, MenuHandler ? MenuHandler->FHovered : THoveredRef());
}

void Twb_Image::DblClick() {
  if (OnDblClick) OnDblClick(FTag);
}

void TMirt_Image::Paint() {
  const TPoint origin = ParentOrigin();
  DrawMenuPicture(FPicture, origin.X + FLeft, origin.Y + FTop, false);
}
