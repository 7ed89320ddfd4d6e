/*
 * Decodes the member list into three parallel vectors, where one index means one member, and shows
 * it page by page. Open fills them and sets the first page; PrevPage and NextPage only move
 * FFirstRow and FLastRow, the inclusive range that painting and RowAt share. A click goes through
 * RowAt to a name, from the name to a player, and then to whichever panel takes the talk target,
 * after which the form closes.
 */
#include "social/org/org_online_form.h"

#include <algorithm>

#include "frame/panel_owner.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "social/org/wb_orgrankform.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

std::unique_ptr<Twb_OrgManOnLine> OrgManOnLine;

namespace {

constexpr int32_t RowLeft = 60, RowRight = 400, HeaderY = 85, RowHeight = 20;

// A short string of the body at At: its length byte and its bytes; false
// when the body ends before them.
bool ReadShortString(const std::string& Data, size_t& At, std::string& Out) {
  // At moves only on success, so a failed read leaves it at the start of the string that was cut
  // short.
  if (At >= Data.size()) return false;
  const size_t length = uint8_t(Data[At]);
  if (At + 1 + length > Data.size()) return false;
  Out = Data.substr(At + 1, length);
  At += 1 + length;
  return true;
}

}  // namespace

Twb_OrgManOnLine::Twb_OrgManOnLine() {
  SetBounds(230, 65, 469, 370);
  FPicture = MenuPictureNumber(IsSimplifiedChinese(false) ? "add025s" : "org031");
  FPrevButton = new Twb_Button(this);
  FPrevButton->FPicture = OrgPicture("org032");
  FPrevButton->SetBounds(200, 300, 36, 20);
  FPrevButton->OnMouseDown = [this] { PrevPage(); };
  FPrevButton->SetVisible(false);
  FNextButton = new Twb_Button(this);
  FNextButton->FPicture = OrgPicture("org033");
  FNextButton->SetBounds(240, 300, 36, 20);
  FNextButton->OnMouseDown = [this] { NextPage(); };
  auto* close = new Twb_Button(this);
  close->FPicture = MenuPictureNumber("cls002");
  close->SetBounds(425, 28, 16, 16);
  close->OnMouseDown = [this] { OnClose(); };
}

void Twb_OrgManOnLine::Open(const std::string& Data) {
  FNames.clear();
  FRanks.clear();
  FTitles.clear();
  for (size_t at = 0; at < Data.size() && FNames.size() < Twb_Organization::kMostListedMembers;) {
    std::string name, title;
    // The second test makes sure a rank byte follows the name before it is read.
    if (!ReadShortString(Data, at, name) || at >= Data.size()) break;
    const uint8_t rank = uint8_t(Data[at++]);
    if (!ReadShortString(Data, at, title)) break;
    // Pushed together only once the whole entry has been read, which keeps the three vectors
    // equally long.
    FNames.push_back(name);
    FRanks.push_back(std::to_string(rank));
    FTitles.push_back(title);
  }
  const int16_t rows = int16_t(FNames.size());
  FFirstRow = 0;
  // FLastRow is inclusive. An empty list gives -1, so the row loops do not run, and a page count
  // of 0, which makes NextPage return at once.
  FLastRow = rows < RowsPerPage ? int16_t(rows - 1) : int16_t(RowsPerPage - 1);
  // Rounded up: 20 members give 20 / 9 = 2 and a remainder, so 3 pages.
  FPageCount = int16_t(rows / RowsPerPage + (rows % RowsPerPage != 0 ? 1 : 0));
  FPage = 0;
  // Showing the window shows its buttons: the page buttons follow.
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  FPrevButton->SetVisible(false);
  FNextButton->SetVisible(rows > RowsPerPage);
}

void Twb_OrgManOnLine::PrevPage() {
  if (FPage <= 0) return;
  --FPage;
  FFirstRow = int16_t(FPage * RowsPerPage);
  // A page with another after it is full, so this end needs no check against the number of names.
  FLastRow = int16_t(FFirstRow + RowsPerPage - 1);
  FNextButton->SetVisible(true);
  FPrevButton->SetVisible(FPage > 0);
}

void Twb_OrgManOnLine::NextPage() {
  if (FPage + 1 >= FPageCount) return;
  ++FPage;
  FFirstRow = int16_t(FPage * RowsPerPage);
  // The last page may be short: with 20 members page 2 starts at row 18, and the smaller of 26 and
  // 19 ends it at 19.
  FLastRow = int16_t(std::min<size_t>(size_t(FFirstRow + RowsPerPage - 1), FNames.size() - 1));
  FPrevButton->SetVisible(true);
  FNextButton->SetVisible(FPage + 1 < FPageCount);
}

void Twb_OrgManOnLine::OnClose() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // A form that the global does not hold only leaves the modal state; whoever owns it must dispose
  // of it.
  if (OrgManOnLine.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(OrgManOnLine.release());
  else
    OrgManOnLine.reset();
}

int32_t Twb_OrgManOnLine::RowAt(int32_t X, int32_t Y) const {
  if (X < FLeft + RowLeft || X > FLeft + RowRight) return -1;
  for (int32_t row = FFirstRow; row <= FLastRow; ++row) {
    // The first row stands one RowHeight below the header, as in Paint; the two must change
    // together. With the form at 65 it covers 170 to 186 and the next starts at 190, so the 3
    // pixels between belong to no row.
    const int32_t top = FTop + HeaderY + RowHeight * (row - FFirstRow + 1);
    if (Y >= top && Y <= top + 16) return row;
  }
  return -1;
}

void Twb_OrgManOnLine::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 125, FTop + HeaderY, 0, 0xFFE0, 0, 200, RowHeight, GB("姓名"), true);
  DrawControlText(0, FLeft + 220, FTop + HeaderY, 0, 0xFFE0, 0, 200, RowHeight, GB("位阶"), true);
  DrawControlText(0, FLeft + 315, FTop + HeaderY, 0, 0xFFE0, 0, 200, RowHeight, GB("封号"), true);
  for (int32_t row = FFirstRow; row <= FLastRow; ++row) {
    const int32_t y = FTop + HeaderY + RowHeight * (row - FFirstRow + 1);
    DrawControlText(0, FLeft + 60, y, 0, 0xFFFF, 0, 144, RowHeight, FNames[size_t(row)], true);
    DrawControlText(0, FLeft + 236, y, 0, 0xFFFF, 0, 16, RowHeight, FRanks[size_t(row)], true);
    DrawControlText(0, FLeft + 270, y, 0, 0xFFFF, 0, 80, RowHeight, FTitles[size_t(row)], true);
  }
}

void Twb_OrgManOnLine::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const int32_t row = RowAt(Handler.FMouseX, Handler.FMouseY);
  // The row under the mouse is drawn a second time in other colours, over what Paint has just
  // drawn, so this has to come after Paint.
  if (row >= 0) {
    const int32_t y = FTop + HeaderY + RowHeight * (row - FFirstRow + 1);
    DrawControlText(0, FLeft + 60, y, 0, 0x07E0, 0xF800, 144, RowHeight, FNames[size_t(row)], false);
    DrawControlText(0, FLeft + 236, y, 0, 0x07E0, 0xF800, 16, RowHeight, FRanks[size_t(row)], false);
    DrawControlText(0, FLeft + 270, y, 0, 0x07E0, 0xF800, 80, RowHeight, FTitles[size_t(row)], false);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void Twb_OrgManOnLine::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  // Clicks outside the rows keep the base form's handling.
  if (row < 0) return TSolidForm::MouseDown(Shift, X, Y);
  const Twb_Player* player =
      PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(FNames[size_t(row)])) : nullptr;
  // A name with no known player, or the player himself, changes nothing and leaves the window
  // open.
  if (!player || (OwnRole && OwnRole->FId == player->FId)) return;
  // The panel owners are asked first; the control form gets the target only when none of them took
  // it and it is visible.
  const bool taken = PanelOwners().Ask(&TPanelOwner::TakeTalkTarget, player->FId);
  if (!taken && ControlForm && ControlForm->FVisible) ControlForm->SetTalkTarget(player->FId);
  // Must stay last, since closing can destroy this form and the name strings used above.
  OnClose();
}
