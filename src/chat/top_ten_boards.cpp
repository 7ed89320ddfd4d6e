/*
 * Lets the player choose a top-ten board from a menu and shows the ranking the server sends back.
 * Open fills the menu's rows for one of three kinds; a click turns the row into a list code, sends
 * the request and closes the menu. The answer arrives separately in RecvTopTenList, which makes
 * the list window, fills its entries and only then shows it. Menu and list window are linked by
 * nothing but the server's answer, and the codes requested are numbered differently from the list
 * kinds received.
 */
#include "chat/top_ten_boards.h"

#include <algorithm>

#include "chat/modal_forms.h"
#include "engine/wb_util_bytes.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "shell/tables/sect_constants.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"

// Each window lives in its slot, at most one at a time. RecvTopTenList reads a filled
// Dorv_TenBoard as a list still open.
std::unique_ptr<TDorv_billboard> Dorv_billboard;
std::unique_ptr<TDorv_TenBoard> Dorv_TenBoard;

namespace {

using ChatForms::ShowModal;

// The order is fixed by index: TitleOfKind takes list kind 1 as index 0, and the menus take 0-7
// and 9-19. Index 8 is in no menu but still titles list kind 9.
const char* const BoardNames[20] = {"十大恶人", "十大善人", "十大首富", "十大名人", "十大高手",
                                    "十大逃犯", "十大组织", "十大历练", "十大导师", "十大伐木",
                                    "十大工匠", "十大织布", "十大裁缝", "十大猎人", "十大采矿",
                                    "十大打铁", "十大铸剑", "十大农夫", "十大捕鱼", "十大厨师"};
// Enough for the longest menu, the 16 sects and the row for no sect; two columns of 9 hold them.
constexpr int32_t MenuRowsShown = 17;
constexpr int32_t RowsPerColumn = 9;

// The position is relative to Form. Close captures the form's raw pointer, so the button must not
// outlive it.
Twb_CloseButton* MakeCloseButton(Twb_Form& Form, int32_t X, int32_t Y, std::function<void()> Close) {
  auto* button = new Twb_CloseButton(&Form);
  button->FPicture = MenuPictureNumber("cls002");
  button->SetBounds(X, Y, 16, 16);
  button->OnMouseDown = std::move(Close);
  return button;
}

}  // namespace

// The empty string for an index out of range matters: through TitleOfKind it marks a kind as
// unknown.
std::string TopTenBoardName(int32_t Index) {
  return Index >= 0 && Index < 20 ? GB(BoardNames[Index]) : std::string();
}

// --- The menu --------------------------------------------------------------------

TDorv_billboard::TDorv_billboard() {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("add010");
  MakeCloseButton(*this, 223, 5, [this] { Close(); });
  LoadFrameStyle2();
}

// Kinds 1, 2 and 3 give 10, 11 and 17 rows; another kind shows the window without rows. The order
// of the names must match ListCode, which works from the row number alone.
void TDorv_billboard::Open(uint8_t Kind) {
  FNames.clear();
  if (Kind == 1) {
    for (int32_t i = 0; i <= 7; ++i) FNames.push_back(TopTenBoardName(i));
    FNames.push_back(GB("十大金头脑"));
    FNames.push_back(GB("十大名官"));
  } else if (Kind == 2) {
    for (int32_t i = 9; i <= 19; ++i) FNames.push_back(TopTenBoardName(i));
  } else if (Kind == 3) {
    for (int32_t i = 1; i <= 16; ++i) FNames.push_back(GetSectTitle(i));
    FNames.push_back(GB("无 门 派"));
  }
  FKind = Kind;
  FCount = int32_t(FNames.size());
  // Keeps FTopIndex + row below FNames.size() for each painted row, which PaintAndHitTest indexes
  // unchecked.
  FRowEnd = std::min(FCount, FTopIndex + MenuRowsShown);
  ShowModal(*this);
}

void TDorv_billboard::Close() { DisposeFormSlot(Dorv_billboard, this); }

// Kind 1 gives 2-8 and 10 for its first eight rows, then 40 and 41; kind 2 gives 12-22; kind 3
// gives 23-39. No code is shared between menus.
int32_t TDorv_billboard::ListCode(int32_t Row) const {
  int32_t choice = FTopIndex + Row;
  if (FKind == 1 && choice > 7) choice += 2;  // the last two rows are 10 and 11
  const int32_t n = FKind == 1 ? choice : FKind == 2 ? choice + 9 : 0;
  // The codes skip 9: index 6 asks for 8, index 7 for 10.
  int32_t code = n < 7 ? n + 2 : n + 3;
  if (FKind == 3) code = choice + 23;
  if (FKind == 1 && choice == 9) code = 37;
  if (FKind == 1 && choice == 10) code = 40;
  if (FKind == 1 && choice == 11) code = 41;
  return code;
}

// Column centres lie at 65 and 195. A name of 8 bytes is 72 wide, so row 0 starts at x 29, y 55
// and row 9 at x 159, again y 55. A row without a name gets an area of no width.
TRect TDorv_billboard::RowArea(int32_t Row) const {
  const int32_t index = FTopIndex + Row;
  const int32_t length = index >= 0 && index < FCount ? int32_t(FNames[size_t(index)].size()) : 0;
  const int32_t y = FTop + 55 + 22 * (Row % RowsPerColumn);
  const int32_t x = FLeft + ((2 * (Row / RowsPerColumn) + 1) * 130 - 9 * length) / 2;
  return MakeRect(x, y, x + 9 * length, y + 16);
}

void TDorv_billboard::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const char* title = FKind == 1 ? "观看十大金榜" : FKind == 2 ? "观看十大技能" : "各大门派十大高手";
  // The sect title is longer, 16 bytes against 12, so it starts further left in a wider field.
  if (FKind == 3)
    DrawControlText(2, FLeft + 32, FTop + 15, 0, 0xFFE0, 0, 224, 20, GB(title), true);
  else
    DrawControlText(2, FLeft + 48, FTop + 15, 0, 0xFFE0, 0, 160, 20, GB(title), true);
}

void TDorv_billboard::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  for (int32_t row = FFirstRow; row < FRowEnd; ++row) {
    const TRect area = RowArea(row);
    const std::string& name = FNames[size_t(FTopIndex + row)];
    // The same RowArea as in MouseDown, so the highlighted row is the one a click takes.
    if (area.Contains(Handler.FMouseX, Handler.FMouseY))
      DrawControlText(0, area.Left, area.Top, 0, 0xFFE0, 0xF800, 128, 20, name, true);
    else
      DrawControlText(0, area.Left, area.Top, 0, 0x07FF, 0, 128, 20, name, true);
  }
  // Claimed before the children are painted with the same handler, so that a child under the mouse
  // can still take the hover.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TDorv_billboard::MouseDown(uint8_t, int32_t X, int32_t Y) {
  FChoice = -1;
  int32_t hit = -1;
  for (int32_t row = FFirstRow; row < FRowEnd && hit < 0; ++row)
    if (RowArea(row).Contains(X, Y)) hit = row;
  if (hit < 0) return;
  FChoice = FTopIndex + hit;
  if (FKind == 1 && FChoice > 7) FChoice += 2;
  // ListCode shifts the last rows of kind 1 itself, so it gets the screen row and not the shifted
  // FChoice. The code is worked out before Close, after which the menu is gone and no member may
  // be touched.
  const int32_t code = ListCode(hit);
  if (MsgSender) MsgSender->RequestTopTenList(uint8_t(code));
  Close();
}

// --- The list window -------------------------------------------------------------

std::string TDorv_TenBoard::TitleOfKind(uint16_t Kind) {
  // List kinds as the answer carries them, not the codes ListCode asks with: 40 is "十大名官" here but
  // requests "十大金头脑" there.
  if (Kind >= 1 && Kind <= 20) return TopTenBoardName(Kind - 1);
  if (Kind >= 21 && Kind <= 36) return GetSectTitle(Kind - 20);
  if (Kind == 37) return GB("无 门 派");
  if (Kind == 39) return GB("十大金头脑");
  if (Kind == 40) return GB("十大名官");
  return std::string();
}

TDorv_TenBoard::TDorv_TenBoard(uint16_t Kind) {
  SetBounds(220, 85, 735, 407);
  FPicture = MenuPictureNumber("ten001");
  FTitle = TitleOfKind(Kind);
  for (int i = 0; i < Entries; ++i) {
    auto* label = new TDorv_Label(this);
    // Both columns run from y 132 to 244 in steps of 28: the sixth label gets 28 * 5 - 8 = 132,
    // level with the first.
    label->SetBounds(i < 5 ? 77 : 297, i < 5 ? 132 + 28 * i : 28 * i - 8, 144, 20);
    label->SetFontColor(0xFFFF);
    label->SetBackColor(0);
    label->SetFontSize(0);
    label->SetShowHint(true);
    label->SetCaption(std::string());
    FLabels[i] = label;
  }
  MakeCloseButton(*this, 446, 29, [this] { Close(); });
}

void TDorv_TenBoard::Open() { ShowModal(*this); }

void TDorv_TenBoard::Close() { DisposeFormSlot(Dorv_TenBoard, this); }

void TDorv_TenBoard::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const int32_t length = int32_t(FTitle.size());
  // Centred at 8 pixels a byte in the 167 from x 170: a title of 8 bytes starts at 170 + 51 = 221.
  DrawControlText(0, FLeft + 170 + (167 - 8 * length) / 2, FTop + 90, 0, 0xFFFF, 0, 145, 20, FTitle,
                  true);
  // Copied anew at each paint, so entries set after the constructor need no refresh call.
  for (int i = 0; i < Entries; ++i) {
    FLabels[i]->SetCaption(FEntryNames[i]);
    FLabels[i]->SetHint(FEntryValues[i] == 0 ? std::string() : std::to_string(FEntryValues[i]));
  }
}

void TDorv_TenBoard::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // Before PaintChildren, since Paint gives the labels the captions they are then drawn with.
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void RecvTopTenList(const std::string& Body) {
  if (Dorv_TenBoard || Body.empty()) return;
  const uint8_t kind = static_cast<uint8_t>(Body[0]);
  // Checked before the window is made, so an unknown kind leaves the slot empty for the next
  // answer.
  if (TDorv_TenBoard::TitleOfKind(kind).empty()) return;
  Dorv_TenBoard = std::make_unique<TDorv_TenBoard>(kind);
  if (MenuHandler) MenuHandler->AddForm(Dorv_TenBoard.get());
  size_t at = 1;
  for (int i = 0; i < TDorv_TenBoard::Entries; ++i) {
    if (at >= Body.size()) break;  // the rest stay empty with value 0
    // Through uint8_t, since a length above 127 could otherwise turn negative and become a huge
    // size_t.
    const size_t length = static_cast<uint8_t>(Body[at]);
    Dorv_TenBoard->FEntryNames[i] = Body.substr(at + 1, length);  // cut at the end
    // Held at the body's end, so that at never passes it and substr cannot throw. With a body of 4
    // bytes and a length of 5 at position 1, the name keeps 2 bytes, at becomes 4, the value stays
    // 0 and the next round stops.
    at = std::min(Body.size(), at + 1 + length);
    if (at < Body.size()) {
      // A value cut short counts its missing bytes as 0.
      std::string value = Body.substr(at, 8);
      value.resize(8, '\0');
      Dorv_TenBoard->FEntryValues[i] = Str8ToInt64(value);
      at = std::min(Body.size(), at + 8);
    }
  }
  Dorv_TenBoard->Open();
}
