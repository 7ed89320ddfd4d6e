/*
 * Shows a modal window where the player picks at most one learned art per column for automatic
 * practice. The constructor fills the lists once by passing the character's arts through fixed
 * tables; presses then change Selections, which holds row indexes into those lists. Names, Ids and
 * Levels are parallel, so they must grow and be cleared together. OK sends and stores the chosen
 * ids before it closes, because closing clears the lists, and both ways out lead to the practice
 * window.
 */
#include "skills/windows/ThreeTurnRoleWugon.h"

#include <algorithm>

#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role_type.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/windows/DrillWugon.h"
#include "skills/windows/window_layout.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"

std::unique_ptr<TZov_ThreeTurnRoleWugon> ThreeTurnRoleWugon;

namespace {

// Rows are 20 apart but 16 high, so the 4 pixels between two rows belong to neither.
constexpr int32_t kChoiceFirstRowY = 70, kChoiceRowStep = 20, kChoiceRowHeight = 16;

struct TEntry {
  uint16_t Id, MinLevel;
};
// The order here does not reach the screen: rows follow the order of the character's arts.
constexpr TEntry kColumn0[] = {{5500, 342}, {5501, 342}, {5504, 342}, {5502, 342}, {5510, 342},
                               {5507, 342}, {5522, 342}, {5524, 342}, {5526, 342}, {5525, 342},
                               {5527, 342}, {5509, 350}, {5503, 350}, {5521, 350}, {5516, 350},
                               {5523, 350}, {5528, 350}, {5505, 350}, {5529, 342}, {5530, 342},
                               {5531, 342}, {5532, 342}};
// 4027 stands twice, as the table has it; the first entry always wins.
constexpr TEntry kColumn1[] = {{4023, 138}, {4024, 138}, {4025, 138}, {4026, 138},
                               {4027, 138}, {4028, 138}, {4029, 138}, {4030, 138},
                               {4031, 138}, {4027, 138}, {3843, 138}, {2202, 138}};
constexpr TEntry kColumn2[] = {{3827, 270}, {4010, 270}, {4018, 270}, {4019, 270},
                               {4020, 270}, {4021, 270}, {4247, 270}};

// Coordinates are relative to the window; Left belongs to the rows and Right does not.
struct TColumn {
  const TEntry* First;
  const TEntry* Last;
  int32_t Limit;        // practised while the level is below it
  int32_t Left, Right;  // the rows' rectangle
  const char* Heading;
  int32_t HeadingX;
  const char* LimitText;
  int32_t LimitX;
  int32_t LevelEnd;     // the levels end here, right-aligned
};
// The index is shared with Names, Ids, Levels, Selections, FAutoPracticeArts and the arguments of
// the request, so the columns cannot be reordered here alone. In column 0 an art of level 342 is
// listed, and at 500 it is still listed but can no longer be picked.
const TColumn kColumns[TZov_ThreeTurnRoleWugon::Columns] = {
    {std::begin(kColumn0), std::end(kColumn0), 500, 20, 184, "绝学:", 20, "LV500", 150, 186},
    {std::begin(kColumn1), std::end(kColumn1), 250, 208, 372, "绝内:", 205, "LV250", 335, 372},
    {std::begin(kColumn2), std::end(kColumn2), 400, 396, 560, "格档武功:", 390, "LV400", 520, 560},
};

const TEntry* FindEntry(const TColumn& Column, uint16_t Id) {
  const TEntry* at = std::find_if(Column.First, Column.Last, [Id](const TEntry& E) { return E.Id == Id; });
  return at == Column.Last ? nullptr : at;
}

}  // namespace

TZov_ThreeTurnRoleWugon::TZov_ThreeTurnRoleWugon() {
  SetLeft(150);
  SetTop(60);
  SetWidth(600);
  SetHeight(400);
  SetBorderWidth(kSkillWindowBorder);
  FPicture = MenuPictureNumber("ash005");
  // Children stand relative to the client area, inside the border.
  CloseButton = new Twb_CloseButton(this);
  CloseButton->FPicture = MenuPictureNumber("cls002");
  CloseButton->SetBounds(565 - kSkillWindowBorder, 0 - kSkillWindowBorder, 16, 16);
  CloseButton->OnMouseDown = [this] { Close(); };
  OkButton = new Twb_Button(this);
  OkButton->FPicture = MenuPictureNumber("famark24");
  OkButton->SetBounds(500 - kSkillWindowBorder, 345 - kSkillWindowBorder, 70, 30);
  OkButton->OnMouseDown = [this] { OkClick(); };
  FillLists();
}

void OpenAutoPracticeChoice() {
  // A window that is already open is only brought back to the front with its lists as they were; a
  // new one reads the arts afresh.
  if (!ThreeTurnRoleWugon) {
    ThreeTurnRoleWugon = std::make_unique<TZov_ThreeTurnRoleWugon>();
    if (MenuHandler) MenuHandler->AddForm(ThreeTurnRoleWugon.get());
  }
  ThreeTurnRoleWugon->KeepModal();
}

void TZov_ThreeTurnRoleWugon::FillLists() {
  for (int c = 0; c < Columns; ++c) {
    Names[c].clear();
    Ids[c].clear();
    Levels[c].clear();
  }
  // Without a role the columns stay empty, and OK then sends three zeros.
  if (!OwnRole) return;
  for (const TWugonSlot& art : OwnRoleArts()) {
    if (art.Id == 0) continue;
    if (OwnRoleCastrated() == 1 && IsCastrationBarredArt(art.Id)) continue;
    for (int c = 0; c < Columns; ++c) {
      const TEntry* entry = FindEntry(kColumns[c], art.Id);
      // The minimum itself is enough. The three tables share no id, so an art lands in one column
      // at most.
      if (!entry || art.Level < entry->MinLevel) continue;
      // A missing name table still adds an empty name, which keeps the three lists the same
      // length.
      Names[c].push_back(KFManager ? KFManager->GetKFName(art.Id, 0) : std::string());
      Ids[c].push_back(art.Id);
      Levels[c].push_back(art.Level);
      // The row just added is the last one. An unset choice of 0 matches nothing, since empty
      // slots were skipped above.
      if (CommandForm && art.Id == CommandForm->FAutoPracticeArts[c])
        Selections[c] = uint8_t(Ids[c].size() - 1);
    }
  }
}

void TZov_ThreeTurnRoleWugon::KeepModal() {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

// With the window at (150, 60), the point (200, 155) becomes (50, 95), which is row 1 of column 0,
// covering y 90 to 105.
int32_t TZov_ThreeTurnRoleWugon::RowAt(int32_t Column, int32_t X, int32_t Y) const {
  const int32_t x = X - FLeft, y = Y - FTop;
  const TColumn& column = kColumns[Column];
  if (x < column.Left || x >= column.Right) return -1;
  for (size_t i = 0; i < Ids[Column].size(); ++i) {
    const int32_t top = kChoiceFirstRowY + kChoiceRowStep * int32_t(i);
    if (y >= top && y < top + kChoiceRowHeight) return int32_t(i);
  }
  return -1;
}

void TZov_ThreeTurnRoleWugon::MouseDown(uint8_t, int32_t X, int32_t Y) {
  for (int c = 0; c < Columns; ++c) {
    const int32_t row = RowAt(c, X, Y);
    if (row < 0) continue;
    // The limit is tested before the selection, so a press on an art at its limit leaves the
    // column's choice unchanged.
    if (Levels[c][size_t(row)] >= kColumns[c].Limit) {
      Notice(GB("该武功等级已达上限.."));
    } else if (Selections[c] != NoSelection && Ids[c][Selections[c]] == Ids[c][size_t(row)]) {
      // A second press on the chosen row takes the choice back.
      Selections[c] = NoSelection;
    } else {
      Selections[c] = uint8_t(row);
    }
  }
}

void TZov_ThreeTurnRoleWugon::OkClick() {
  // A column without a choice stays 0, which the request and the command menu both receive as no
  // art.
  uint16_t chosen[Columns] = {};
  for (int c = 0; c < Columns; ++c)
    if (Selections[c] != NoSelection) chosen[c] = Ids[c][Selections[c]];
  if (MsgSender) MsgSender->SendAutoPracticeChoice(chosen[0], chosen[1], chosen[2]);
  if (CommandForm) {
    std::copy(std::begin(chosen), std::end(chosen), CommandForm->FAutoPracticeArts);
    const bool any = chosen[0] != 0 || chosen[1] != 0 || chosen[2] != 0;
    CommandForm->FAutoPracticeSince = any ? TickClock : 0;
  }
  Close();
}

void TZov_ThreeTurnRoleWugon::Close() {
  for (int c = 0; c < Columns; ++c) {
    Names[c].clear();
    Ids[c].clear();
    Levels[c].clear();
  }
  // The window is gone after this, so only a free function may follow and no member may be
  // touched.
  DisposeFormSlot(ThreeTurnRoleWugon, this);
  OpenPracticeWindow(0);
}

void TZov_ThreeTurnRoleWugon::Paint() {
  // The picture is widened by drawing it in two pieces: source columns 300 to 399 appear at the
  // end of the first and again at the start of the second.
  DrawMenuPictureRect(FPicture, FLeft, FTop, TRect{0, 0, FWidth - 200, FHeight}, true);
  DrawMenuPictureRect(FPicture, FLeft + 400, FTop, TRect{300, 0, 550, FHeight}, true);
  DrawControlText(2, FLeft + 230, FTop + 12, 1, 0xFC00, 0, 800, 24, GB("领悟武功设定"), true);
  for (const TColumn& column : kColumns) {
    DrawRowText(FLeft + column.HeadingX, FTop + 50, 2113, 0, GB(column.Heading));
    DrawRowText(FLeft + column.LimitX, FTop + 50, 0xF800, 0, column.LimitText);
  }
  DrawRowText(280, 420, 0xFFFF, 0x07E0, GB("＊ 三种类型武功,请各选一套设定为「自动修习」"), 704);
}

void TZov_ThreeTurnRoleWugon::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Repeated on every painted frame, so the window takes focus and modality back if another form
  // got them.
  KeepModal();
  for (int c = 0; c < Columns; ++c) {
    const TColumn& column = kColumns[c];
    const int32_t hovered = RowAt(c, Handler.FMouseX, Handler.FMouseY);
    for (size_t i = 0; i < Ids[c].size(); ++i) {
      const int32_t y = FTop + kChoiceFirstRowY + kChoiceRowStep * int32_t(i);
      std::string name = Names[c][i];
      // For a name of blanks only, the search gives npos, and adding 1 wraps to 0, which erases
      // the whole name.
      name.erase(name.find_last_not_of(' ') + 1);
      const std::string level = std::to_string(Levels[c][i]);
      // Digits count 8 pixels each, so 342 in column 0 starts at 186 - 24 = 162.
      const int32_t levelX = FLeft + column.LevelEnd - 8 * int32_t(level.size());
      if (int32_t(i) == hovered) {
        DrawRowText(FLeft + column.Left, y, 0xFFE0, 0xF800, name, 192);
        DrawRowText(levelX, y, 0xFFE0, 0xF800, level);
      } else {
        DrawRowText(FLeft + column.Left, y, 0x001F, 0, name, 192);
        DrawRowText(levelX, y, Levels[c][i] >= column.Limit ? 0xF800 : 0x001F, 0, level);
      }
      // Drawn last so that the chosen name keeps its highlight without the pointer; NoSelection is
      // 250 and must stay above any row index.
      if (Selections[c] == i) DrawRowText(FLeft + column.Left, y, 0xFFE0, 0xF800, name, 192);
    }
  }
  // Set before the children are painted, or it would overwrite the claim of a button under the
  // pointer.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
