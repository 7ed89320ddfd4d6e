/*
 * Runs the tabbed grid of command cells, from the mouse click or drag to the command code. Each
 * frame a cell button looks up its code and picture from the current tab and that tab's first row,
 * so changing tab or scrolling only changes FTab and FFirstRow. A click stores a code and a
 * countdown, and PaintAndHitTest counts it down, hides the window and calls RunCommand. A
 * right-button drag instead puts the cell's code on the control panel. The file also holds the
 * sect name hooks, the practice window rule and the timed sea-zone switch.
 */
#include "frame/wb_commandform.h"

#include "engine/wb_db.h"
#include "frame/command_table.h"
#include "frame/wb_controlform.h"
#include "frame/wb_tagbutton.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/windows/DrillWugon.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "ui/server_lists.h"
#include "ui/wb_scroll.h"

std::unique_ptr<Twb_CommandForm> CommandForm;

namespace {

constexpr const char* TabPictures[Twb_CommandForm::TabCount] = {"tab006", "tab005", "tab007",
                                                                "tab008", "tab021", "tab009"};
// Longer than PressedFrames, so a clicked cell can show its pressed picture and spring back before
// the menu hides.
constexpr int32_t CountdownFrames = 6;
constexpr uint32_t PressedFrames = 3;

}  // namespace

// ---------------------------------------------------------------------------
// The cell buttons
// ---------------------------------------------------------------------------

Twb_CommandButton::Twb_CommandButton(Twb_GrBasic* Parent, int32_t Column, int32_t Row)
    : Twb_Button(Parent), FColumn(Column), FRow(Row) {
  // Row 3 stands one pixel lower than the pattern.
  SetBounds(85 + 40 * Column, Row == 3 ? 298 : 177 + 40 * Row, 36, 36);
  SetShowHint(true);
}

void Twb_CommandButton::Paint() {
  if (FPicture < 0) return;
  const TPoint origin = ParentOrigin();
  // The picture holds two frames side by side: with a width of 36, the normal one is cut from x 0
  // to 36 and the pressed one from 36 to 72.
  const int32_t frame = FPressed ? 1 : 0;
  DrawMenuPictureRect(FPicture, origin.X + FLeft, origin.Y + FTop,
                      TRect{frame * FWidth, 0, frame * FWidth + FWidth, FHeight}, true);
  // The pressed look ends by itself after three paints, with no need for a mouse-up; a new press
  // starts the count again at 0.
  if (FPressed && ++FPressFrames >= PressedFrames) {
    FPressed = 0;
    FPressFrames = 0;
  }
}

void Twb_CommandButton::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  const auto* menu = dynamic_cast<const Twb_CommandForm*>(FParent);
  if (menu) {
    // Cells count row by row and FTab is 1-based: on tab 2 scrolled down by one, row 3 and column
    // 7 give (3 + 1) * 8 + 7 = 39. PaintHint and ButtonDown use the same sum, so all three must
    // change together.
    const int32_t index = (FRow + menu->FFirstRow[menu->FTab - 1]) * Twb_CommandForm::Columns + FColumn;
    FTag = menu->CellCommand(menu->FTab, index);
    FPicture = menu->CellPicture(menu->FTab, index);
  }
  if (FPicture < 0) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
}

void Twb_CommandButton::PaintHint() {
  const auto* menu = dynamic_cast<const Twb_CommandForm*>(FParent);
  if (!menu || FPicture < 0 || FDragging) return;
  const int32_t index = (FRow + menu->FFirstRow[menu->FTab - 1]) * Twb_CommandForm::Columns + FColumn;
  const std::string caption = menu->CellCaption(menu->FTab, index);
  const TPoint origin = ParentOrigin();
  const int32_t x = origin.X + FLeft, y = origin.Y + FTop;
  DrawCommandHint(x, y, caption);
}

void Twb_CommandButton::MouseDown(uint8_t, int32_t, int32_t) {
  if (!FEnabled || FPicture < 0) return;
  FPressed = 1;
  FPressFrames = 0;
  if (OnCellDown) OnCellDown(FColumn, FRow);
}

void Twb_CommandButton::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (!FEnabled || FPicture < 0) return;
  // The drag is recorded here, in the menu handler and in the cursor; RightMouseUp has to undo all
  // three.
  FDragging = 1;
  if (MenuHandler) MenuHandler->FDragSource = this;
  if (MouseCursor) MouseCursor->SetDragging(true);
  if (CachePicDB) CachePicDB->SetDragPicture(FPicture);
}

void Twb_CommandButton::RightMouseUp(uint8_t, int32_t, int32_t) {
  if (!FDragging) return;
  FDragging = 0;
  // Drag state is cleared before OnDrop runs, so the drop handler already finds the drag ended.
  // Another control that has become the drag source meanwhile is left alone.
  if (MenuHandler && MenuHandler->FDragSource == this) MenuHandler->FDragSource = nullptr;
  if (MouseCursor) MouseCursor->SetDragging(false);
  if (OnDrop) OnDrop(this, MenuHandler ? MenuHandler->FHovered : THoveredRef());
}

// ---------------------------------------------------------------------------
// The window
// ---------------------------------------------------------------------------

void Twb_CommandForm::InstallSectNameInput() {
  // The sect members' names arrive for the command the leader chose; the
  // name typed goes to that command's answer and the choice is spent.
  ServerListSources.PendingSectCommand = [] {
    // Both hooks look up the global CommandForm at each call and capture no window, so they stay
    // valid when one form replaces another; without a form this one reports 0, no command.
    return CommandForm ? CommandForm->FPendingSectCommand : uint8_t(0);
  };
  ServerListSources.SectCommandAnswer = [](uint8_t Command, bool OK, const std::string& Name) {
    if (!CommandForm) return;
    // Cleared before the answer runs, so a handler that sets a new pending command keeps it.
    // Values outside 1 to 4 are spent without a call.
    CommandForm->FPendingSectCommand = 0;
    switch (Command) {
      case 1: return CommandForm->WarnMemberEntered(OK, Name);
      case 2: return CommandForm->UnwarnMemberEntered(OK, Name);
      case 3: return CommandForm->TitleMemberEntered(OK, Name);
      case 4: return CommandForm->SuccessorEntered(OK, Name);
      default: return;
    }
  };
}

Twb_CommandForm::Twb_CommandForm() {
  SetBounds(150, 30, 523, 458);
  FPicture = MenuPictureNumber("frm001");
  LoadCellPictures(FCellPictures);
  const bool simplified = IsSimplifiedChinese(false);
  for (int32_t k = 1; k <= TabCount; ++k) {
    auto* tab = new Twb_TabButton(this);
    // Tabs stand 50 pixels apart but are 56 wide, so neighbours overlap by 6; the paint order
    // decides which one shows there.
    tab->SetBounds(33 + 50 * k, 153, 56, 20);
    tab->FTag = k;
    // With simplified Chinese the picture name gets an "s", as in "tab006s".
    tab->FPicture = MenuPictureNumber(std::string(TabPictures[k - 1]) + (simplified ? "s" : ""));
    tab->OnMouseDown = [this, k] { TabClicked(k); };
    FTabs[k - 1] = tab;
  }
  FTabs[0]->SetSelected(true);
  for (int32_t column = 0; column < Columns; ++column)
    for (int32_t row = 0; row < Rows; ++row) {
      auto* button = new Twb_CommandButton(this, column, row);
      button->OnCellDown = [this](int32_t C, int32_t R) { ButtonDown(C, R); };
      button->OnDrop = [this](Twb_CommandButton* B, const THoveredRef& T) { ButtonDropped(B, T); };
      // Buttons are stored column by column, unlike the cell index: column 2, row 1 is button 2 *
      // 4 + 1 = 9 but cell 1 * 8 + 2 = 10 while the tab is unscrolled.
      FButtons[column * Rows + row] = button;
    }
  InstallSectNameInput();
  FScrollBar = new Twb_ScrollBar(this);
  FScrollBar->SetBounds(406, 173, 26, 166);
  FScrollBar->FUpPicture = MenuPictureNumber("scr001");
  FScrollBar->FDownPicture = MenuPictureNumber("scr002");
  FScrollBar->FThumbPicture = MenuPictureNumber("scr003");
  FScrollBar->FArrowWidth = 18;
  FScrollBar->FArrowHeight = 20;
  FScrollBar->FThumbWidth = 26;
  FScrollBar->FThumbHeight = 20;
  FScrollBar->FTrackLength = 166 - 56;
  FScrollBar->SetParams(0, FMaxRow[0], 0);
  FScrollBar->OnChange = [this] { ScrollChanged(); };
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(432, 70, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  SetVisible(false);
  // The hook stays when this window goes: it does nothing without a command
  // form, and a new world's form is made before the old one is freed, so
  // clearing it there would take it from the new form.
  if (MenuHandler) MenuHandler->FOnModalChange = ClosePracticeForModalWindow;
}

void ClosePracticeForModalWindow(Twb_Form* Window) {
  if (!OKCancelForm || !CommandForm || !DrillWugon) return;
  // A tag that differs from FTargetId does not concern the current practice partner, so the
  // practice window then stays open.
  const int32_t tag = OKCancelForm->FAnswerTag;
  // The paired-practice question carries the inviter, kept as the command
  // window's target.
  if (tag == 0 || tag != CommandForm->FTargetId) return;
  // The message box leaves the practice alone, as does the game-table menu.
  if (Window == MessageForm.get() || Window == Commands().Window(TFeatureWindow::GameKindMenu)) return;
  DrillWugon->Close();
}

bool Twb_CommandForm::IsNameWithoutBlanks(const std::string& Name) {
  if (Name.empty()) return false;
  // "A B" fails at its blank. A lone byte of 128 or more at the end moves i past the size, which
  // just ends the loop.
  for (size_t i = 0; i < Name.size(); ++i) {
    const uint8_t c = uint8_t(Name[i]);
    if (c >= 128)
      ++i;  // a double-byte character: its second byte is no blank
    else if (c <= ' ')
      return false;
  }
  return true;
}

void Twb_CommandForm::RoleDeletedClosed() {
  if (StageCtrl) StageCtrl->QuitGame();
}

void Twb_CommandForm::TabClicked(int32_t Tab) {
  // FMaxRow and FFirstRow are indexed with Tab - 1, so a number outside 1 to 6 must not get
  // further.
  if (Tab < 1 || Tab > TabCount) return;
  FTab = Tab;
  for (Twb_TabButton* tab : FTabs) tab->SetSelected(tab->FTag == Tab);
  // Gives the tab back the row it was left on. FTab is already the new tab, so a change reported
  // by the scroll bar here would be stored under the right one.
  FScrollBar->SetParams(0, FMaxRow[Tab - 1], FFirstRow[Tab - 1]);
}

void Twb_CommandForm::ScrollChanged() {
  FFirstRow[FTab - 1] = FScrollBar->FPosition;
}

void Twb_CommandForm::ButtonDown(int32_t Column, int32_t Row) {
  FRunCountdown = CountdownFrames;
  // The code is fixed at the click, so changing tab or scrolling during the countdown does not
  // alter it. With a tab base of 2000, index 39 becomes command 2039.
  const int32_t index = (Row + FFirstRow[FTab - 1]) * Columns + Column;
  FPendingCommand = FTab >= 1 && FTab <= TabCount ? TabBase(FTab) + index : 0;
}

void Twb_CommandForm::ButtonDropped(Twb_CommandButton* Button, const THoveredRef& Target) {
  if (!Button) return;
  const int32_t code = Button->FTag;
  // Only a tag button that belongs to the control panel and has a tag within its command cells
  // takes the code directly; whatever else lies under the mouse falls through to AddCommandCode.
  auto* cell = dynamic_cast<Twb_TagButton*>(Target.Control());
  if (cell && ControlForm && cell->FParent == ControlForm.get() && cell->FTag >= 0 &&
      cell->FTag < Twb_ControlForm::CellCount) {
    cell->SetCode(code);
    cell->FPicture = Button->FPicture;
    // FCommandPage is 1-based with a 0-based array behind it. Outside the valid pages the cell
    // still changes on screen, but the settings do not.
    if (GameSet && GameSet->FCommandPage >= 1 &&
        GameSet->FCommandPage <= Twb_ControlForm::CommandPageCount)
      GameSet->FCommandPages[GameSet->FCommandPage - 1][cell->FTag] = int16_t(code);
    return;
  }
  if (ControlForm) ControlForm->AddCommandCode(code);
}

void Twb_CommandForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void Twb_CommandForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // A click sets 6, so the menu is painted five more times and the sixth pass runs the command.
  // The count moves only while the menu is visible.
  if (FRunCountdown > 0 && --FRunCountdown == 0) {
    // The command always runs with the menu closed.
    SetVisible(false);
    RunCommand(FPendingCommand);
    return;
  }
  Paint();
  // The form claims the hover first, so a tab, cell or other control painted after it can replace
  // it.
  if (MouseInside(Handler)) Handler.FHovered = this;
  // The unselected tabs from the last down, the selected one on top.
  for (int32_t k = TabCount; k >= 1; --k)
    if (k != FTab) FTabs[k - 1]->PaintAndHitTest(Handler);
  FTabs[FTab - 1]->PaintAndHitTest(Handler);
  for (Twb_CommandButton* button : FButtons) button->PaintAndHitTest(Handler);
  FScrollBar->PaintAndHitTest(Handler);
  FCloseButton->PaintAndHitTest(Handler);
}

void Twb_CommandForm::SetSeaZoneSwitch(uint8_t On) {
  FSeaZoneSwitch = On ? 1 : 0;
  // Each switching on restarts the time span, even when the switch was already on.
  if (FSeaZoneSwitch) FSeaZoneSwitchTime = TickClock;
}

bool Twb_CommandForm::SeaZoneSwitchOn() {
  // The unsigned difference stays right when the tick clock wraps: set at 0xFFFFFF00 and read at
  // 0x00000100, it gives 512. At exactly 3000 the switch is off, and this read is what clears it.
  if (FSeaZoneSwitch && uint32_t(TickClock - FSeaZoneSwitchTime) >= SeaZoneSwitchSpan) FSeaZoneSwitch = 0;
  return FSeaZoneSwitch != 0;
}
