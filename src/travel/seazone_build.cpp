// The sea-zone build window: the editor's palette of devices with their
// counts, the add and demolish modes, the mouse's map position, and OK and
// Cancel that end the editing.
#include <cstdio>
#include <string>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "scene/wb_mapctrl.h"
#include "text/ChineseCharactersConvert.h"
#include "travel/seazone.h"
#include "ui/form_slot.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

// Serves as the palette beside the map editor: it holds the device counts and writes the chosen
// tool and mode into SeaZoneEdit, which it shares with the map side. A press on a line goes
// through ChooseTool, which arms the tool and hides the window; a right press drops the tool and
// shows the window again. OK hands the counts to the editor's Submit, and Cancel sends command 3
// instead. Both close the editor before this window.
std::unique_ptr<TSea_Build> SeaBuild;

namespace {

constexpr TColor565 BuildYellow = 0xFFE0, BuildWhite = 0xFFFF, BuildRed = 0xF800;
constexpr TColor565 BuildPositionColour = 21, BuildChosenBack = 31;
// The facility type each device row arms.
constexpr uint8_t RowTool[SeaZoneDeviceRows] = {4, 5, 6, 2, 3};

}  // namespace

std::string SeaZoneDeviceName(int32_t Row) {
  static const char* const Names[SeaZoneDeviceRows] = {"炮塔碉堡", "炮台", "水闸门", "大水雷", "小水雷"};
  return Row >= 0 && Row < SeaZoneDeviceRows ? GB(Names[Row]) : std::string();
}

// Kind codes do not rise with the rows: kind 20 is row 2, which is item 49055 and tool 6. Callers
// must test for -1 before using the result as an index.
int32_t SeaZoneDeviceRowOfKind(uint8_t KindCode) {
  switch (KindCode) {
    case 30: return 0;
    case 40: return 1;
    case 20: return 2;
    case 50: return 3;
    case 60: return 4;
    default: return -1;
  }
}

TSea_Build::TSea_Build() {
  SetBounds(520, 85, 260, 350);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("seaedit");
  // Made with the device list; entering the editor shows it.
  FEnabled = 1;
  const bool simplified = IsSimplifiedChinese(false);
  PictureButton(this, 26, 300, 48, 20, "yes001")->OnMouseDown = [this] { OKClick(); };
  PictureButton(this, 74, 300, 48, 20, simplified ? "org015s" : "org015")->OnMouseDown = [this] { AddModeClick(); };
  PictureButton(this, 122, 300, 48, 20, simplified ? "bok010s" : "bok010")->OnMouseDown = [this] {
    DemolishModeClick();
  };
  PictureButton(this, 170, 300, 48, 20, "yes002")->OnMouseDown = [this] { CancelClick(); };
  FPageUp = PictureButton(this, 205, 20, 18, 20, "scr001");
  FPageUp->OnMouseDown = [this] { PageUp(); };
  FPageDown = PictureButton(this, 205, 240, 18, 20, "scr002");
  FPageDown->OnMouseDown = [this] { PageDown(); };
  FPageUp->SetVisible(false);
  FPageDown->SetVisible(false);
  for (int32_t row = 0; row < SeaZoneDeviceRows; ++row) FNames[size_t(row)] = SeaZoneDeviceName(row);
  // Needs the names filled in just above; otherwise the first page would be empty.
  CopyPage();
}

// Page 0 copies names 0 to 9 and page 1 names 10 to 19, so FPage must stay 0 or 1. Only five names
// are set, and the empty lines are skipped when drawing.
void TSea_Build::CopyPage() {
  for (size_t i = 0; i < FLines.size(); ++i) FLines[i] = FNames[size_t(FPage) * 10 + i];
}

// Without an editor the window counts as being in add mode.
bool TSea_Build::DemolishMode() const { return SeaZoneEdit && SeaZoneEdit->FMode == 1; }

// Rows the list does not name keep their counts, and an incomplete record at the end is dropped.
void TSea_Build::SetDevices(const std::string& List) {
  for (size_t at = 0; at + SeaZoneDeviceSize <= List.size(); at += SeaZoneDeviceSize) {
    RecordReader r(List, at);
    const uint16_t code = r.U16();
    r.Skip(3);
    const uint16_t count = r.U16();
    if (code >= SeaZoneFirstDevice && code < SeaZoneFirstDevice + SeaZoneDeviceRows)
      FDeviceCount[size_t(code - SeaZoneFirstDevice)] = count;
  }
}

// Writes all five rows, zero counts included, in the form SetDevices reads. A count of 3 in row 1
// becomes 9E BF 00 00 C8 03 00.
std::string TSea_Build::GetDeviceList() const {
  std::string out;
  for (int32_t row = 0; row < SeaZoneDeviceRows; ++row)
    out += Twb_MsgSender::WordToLEBytes2(SeaZoneFirstDevice + row) + Twb_MsgSender::WordToLEBytes2(0) + char(200) +
           Twb_MsgSender::WordToLEBytes2(FDeviceCount[size_t(row)]);
  return out;
}

void TSea_Build::Show() {
  if (!MenuHandler) {
    SetVisible(true);
    return;
  }
  MenuHandler->CancelHide(this);
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(false, this);
}

void TSea_Build::Hide() {
  if (MenuHandler && MenuHandler->IsRegistered(this))
    MenuHandler->SetFormVisible(this, false);
  else
    SetVisible(false);
}

void TSea_Build::Close() { DisposeFormSlot(SeaBuild, this); }

int32_t TSea_Build::LineAt(int32_t X, int32_t Y) const {
  const int32_t x = X - FLeft, y = Y - FTop;
  for (int32_t i = 0; i < int32_t(FLines.size()); ++i)
    if (x >= 40 && x < 40 + FWidth && y >= 45 + 25 * i && y < 70 + 25 * i) return i;
  return -1;
}

void TSea_Build::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  // Hidden first and shown again only in add mode, so the arrows follow the editor's mode at each
  // paint.
  FPageUp->SetVisible(false);
  FPageDown->SetVisible(false);
  // The mouse is kept relative to the map view, so the view's corner is added: 344 in a view
  // starting at 5000 shows as 5344.
  const int32_t mx = SeaZoneEdit ? SeaZoneEdit->FMouseX + MapViewLeft() : MapViewLeft();
  const int32_t my = SeaZoneEdit ? SeaZoneEdit->FMouseY + MapViewTop() : MapViewTop();
  DrawControlText(0, FLeft + 40, FTop + 280, 0, BuildPositionColour, 0, 200, 20,
                  GB("座标：") + std::to_string(mx) + " " + std::to_string(my), true);
  if (DemolishMode()) {
    DrawControlText(0, FLeft + 136, FTop + 25, 0, BuildYellow, 0, 64, 2, GB("拆除模式"), true);
    DrawControlText(0, FLeft + 72, FTop + 45, 0, BuildYellow, 0, 128, 2, GB("请点选设施来拆除"), true);
    return;
  }
  FPageUp->SetVisible(true);
  FPageDown->SetVisible(true);
  DrawControlText(0, FLeft + 136, FTop + 25, 0, BuildYellow, 0, 200, 20, GB("新增模式"), true);
  for (int32_t i = 0; i < int32_t(FLines.size()); ++i) {
    if (FLines[size_t(i)].empty()) continue;
    char line[64];
    // The name takes 16 bytes and the count is flush right in the next 4, which lines the counts
    // up under each other.
    std::snprintf(line, sizeof line, "%-16s%4s", FLines[size_t(i)].c_str(),
                  std::to_string(FDeviceCount[size_t(FPage * 10 + i)]).c_str());
    DrawControlText(0, FLeft + 40, FTop + 45 + 25 * i, 0, BuildWhite, 0, 200, 20, line, true);
  }
}

// The names are drawn a second time over the lines of Paint, red under the mouse, while the counts
// from Paint remain. The chosen line comes last, so its background covers the hover colour.
void TSea_Build::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (!DemolishMode()) {
    for (int32_t i = 0; i < int32_t(FLines.size()); ++i) {
      if (FLines[size_t(i)].empty()) continue;
      const bool over = LineAt(Handler.FMouseX, Handler.FMouseY) == i;
      DrawControlText(0, FLeft + 40, FTop + 45 + 25 * i, 0, over ? BuildRed : BuildWhite, 0, 150, 20,
                      FLines[size_t(i)], true);
    }
    if (FSelected >= 0 && FSelected < int32_t(FLines.size()))
      DrawControlText(0, FLeft + 40, FTop + 45 + 25 * FSelected, 0, BuildWhite, BuildChosenBack, 130, 20,
                      FLines[size_t(FSelected)], false);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TSea_Build::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (DemolishMode()) return;
  // A press on no line keeps the line chosen before.
  if (const int32_t line = LineAt(X, Y); line >= 0) FSelected = line;
  if (FSelected < 0) return;
  const int32_t row = FPage * 10 + FSelected;
  // Rows above 4 have no device, which covers the empty lines and the whole second page.
  if (row > 4) return;
  ChooseTool(row);
}

// Arms the tool without taking a device from the count.
void TSea_Build::ChooseTool(int32_t Row) {
  if (!SeaZoneEdit || Row < 0 || Row >= SeaZoneDeviceRows) return;
  if (FDeviceCount[size_t(Row)] <= 0) {
    Notice("装置不足");
    // Without this a later press beside the lines would choose the same empty row again.
    FSelected = -1;
    return;
  }
  SeaZoneEdit->FTool = RowTool[Row];
  SeaZoneEdit->FPlacing = true;
  Hide();
  if (SeaZoneEdit->FTool == 6 && OKCancelForm)
    OKCancelForm->ShowConfirm(0, GB("要新增或修复水闸门吗"), [](bool OK, int32_t) {
      // The answer comes later, when the editor may already be gone, so it is looked up anew.
      if (SeaZoneEdit) SeaZoneEdit->SluiceGateAnswer(OK);
    });
}

// A sluice gate is settled by its confirm dialog, so tool 6 is not dropped here.
void TSea_Build::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (!SeaZoneEdit || SeaZoneEdit->FTool == 6) return;
  SeaZoneEdit->FTool = 0;
  SeaZoneEdit->FPlacing = false;
  FSelected = -1;
  Show();
}

void TSea_Build::AddModeClick() {
  if (!SeaZoneEdit || SeaZoneEdit->FMode != 1) return;
  SeaZoneEdit->FMode = 0;
  FPageUp->SetVisible(true);
  FPageDown->SetVisible(true);
}

// The tool is dropped along with the mode change, so nothing stays armed for placing while
// facilities are being demolished.
void TSea_Build::DemolishModeClick() {
  FPageUp->SetVisible(false);
  FPageDown->SetVisible(false);
  FSelected = -1;
  if (!SeaZoneEdit) return;
  SeaZoneEdit->FMode = 1;
  SeaZoneEdit->FTool = 0;
  SeaZoneEdit->FPlacing = false;
}

// FSelected is a line of the page, not a row, so the same value means another row after paging.
void TSea_Build::PageUp() {
  FPage = 0;
  CopyPage();
}

void TSea_Build::PageDown() {
  FPage = 1;
  CopyPage();
}

// The layout is submitted before the editor closes, because Close lets go of SeaZoneEdit. Without
// an editor, OK sends the same empty command 3 as Cancel.
void TSea_Build::OKClick() {
  if (SeaZoneEdit) {
    SeaZoneEdit->Submit(GetDeviceList());
    SeaZoneEdit->Close();
  } else if (MsgSender) {
    MsgSender->SendSeaZoneCommand(3, std::string());
  }
  Close();
}

// Submit is not called, so neither the layout nor the device counts are sent.
void TSea_Build::CancelClick() {
  if (MsgSender) MsgSender->SendSeaZoneCommand(3, std::string());
  if (SeaZoneEdit) SeaZoneEdit->Close();
  Close();
}
