// The own child's work choice of the shared list window (255/112): rows 1 to
// 4 (felling, mining, farming, fishing) arm the work-spot pick on the map
// ground with the work's cursors, and the player's next click sends the
// child there; row 5 stops the work.
#include "frame/dorv_form.h"
#include "net/wb_msgsender.h"
#include "scene/Mirt_Draw.h"
#include "shell/wb_stage.h"
#include "social/family/children.h"
#include "ui/wb_cursor.h"

namespace {

constexpr uint8_t StopWorkRequest = 17;
constexpr int32_t WorkCursor = 64, WorkCursorBusy = 67;

struct TChildWork {
  const char* Cursor;
  const char* BusyCursor;
  uint8_t Kind;
};
constexpr TChildWork ChildWorks[4] = {{"cursor\\Cur01_02.cur", "cursor\\Cur01_04.ani", 1},
                                      {"cursor\\Cur08_02.cur", "cursor\\Cur08_04.ani", 3},
                                      {"cursor\\Cur45_01.ani", "cursor\\Cur44_01.ani", 4},
                                      {"cursor\\Cur14_04.ani", "cursor\\Cur14_03.ani", 2}};

}  // namespace

void TDorv_Form::ChildWorkChoice(int32_t Row) {
  if (Row < 1 || Row > 5 || !ChildManager || !ChildManager->FOwnChild) return;
  if (Row == 5) {
    if (MsgSender) MsgSender->SendChildCommand(StopWorkRequest, std::string());
    return;
  }
  // A child at work (states 1-6) takes no other work.
  const uint8_t state = ChildManager->FOwnChild->Working;
  if (state >= 1 && state <= 6) return;
  const TChildWork& work = ChildWorks[Row - 1];
  if (StageCtrl) {
    StageCtrl->InstallScreenCursor(WorkCursorBusy, work.BusyCursor, false);
    StageCtrl->InstallScreenCursor(WorkCursor, work.Cursor, false);
  }
  if (MouseCursor) MouseCursor->SetShape(WorkCursor);
  ChildManager->FWorkKind = work.Kind;
  if (MirtDraw) MirtDraw->FChildHover = 1;
  if (MouseCursor) MouseCursor->BeginTargetPick([] {
    if (ChildManager) ChildManager->WorkAtCursor();
  });
}
