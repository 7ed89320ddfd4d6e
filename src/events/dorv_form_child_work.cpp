// The own child's work choice of the shared list window (255/112): rows 1 to
// 4 (felling, mining, farming, fishing) arm the work-spot pick on the map
// ground, and the player's next click sends the child there.
#include "events/dorv_form.h"
#include "scene/Mirt_Draw.h"
#include "social/family/children.h"
#include "ui/wb_cursor.h"

void TDorv_Form::ChooseChildWork(int32_t Row) {
  if (Row < 1 || Row > 4 || !ChildManager || !ChildManager->FOwnChild) return;
  ChildManager->FWorkKind = uint8_t(Row);
  if (MirtDraw) MirtDraw->FChildHover = 1;
  if (MouseCursor) MouseCursor->BeginTargetPick([] {
    if (ChildManager) ChildManager->WorkAtCursor();
  });
}
