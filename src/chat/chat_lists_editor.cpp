// The chat-list editor: the block list, the friend list and the server's
// refuse-receive list on three pages of one modal window.
#include <algorithm>

#include "chat/chat_lists.h"
#include "chat/notice.h"
#include "engine/wb_bounded.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/ascii_text.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/rect.h"
#include "role/wb_role_type.h"
#include "shell/wb_gameset.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Counted in bytes, not characters; names are cut to this before they are stored in a record or
// sent.
constexpr size_t MaxNameBytes = 16;
constexpr size_t MaxFileRecords = 65535;  // the files count records in 16 bits

const char* const Titles[3] = {"拒听名单", "好友名单", "拒收名单"};
const char* const SetLabels[3] = {"设定拒听者", "设定好友", "设定拒收者"};
const char* const PickLabels[3] = {"点选拒听者", "点选好友", "点选拒收者"};
const char* const Prompts[3] = {"请输入拒听者名字", "请输入好友名字", "请输入拒收者名字"};

// Only the letters A to Z are folded, so "Abc" equals "aBC"; other bytes must match exactly, and
// different lengths never match.
bool SameName(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(A[i]) != lower(B[i])) return false;
  }
  return true;
}

// The list's comparison: letters without regard to case.
bool Holds(const std::vector<std::string>& List, const std::string& Name) {
  return std::any_of(List.begin(), List.end(), [&](const std::string& s) { return SameName(s, Name); });
}

// Callers read null as a name that is not online; a missing player directory gives the same
// answer.
const Twb_Player* PlayerNamed(const std::string& Name) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name)) : nullptr;
}

// The dialog handlers end with this on every path, cancel included, so the editor gets the modal
// state back after a dialog.
void KeepModal(TDorv_StopListen* Editor) {
  if (MenuHandler && Editor) MenuHandler->SetModal(true, Editor);
}

}  // namespace

TDorv_StopListen::TDorv_StopListen() {
  // The bounds must come first because the down button and the thumb's range are derived from
  // FHeight: with 350 the button sits at y 318 and the thumb runs from 78 to 300.
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("add010");
  FTrackPicture = MenuPictureNumber("scr004");
  LoadFrameStyle2();
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(223, 5, 16, 16);
  FCloseButton->OnMouseDown = [this] { Close(); };
  FUpButton = new Twb_Button(this);
  FUpButton->FPicture = MenuPictureNumber("scr007");
  FUpButton->SetBounds(230, 60, 12, 12);
  FUpButton->OnMouseDown = [this] { ScrollUp(); };
  FDownButton = new Twb_Button(this);
  FDownButton->FPicture = MenuPictureNumber("scr008");
  FDownButton->SetBounds(230, FHeight - 32, 12, 12);
  FDownButton->OnMouseDown = [this] { ScrollDown(); };
  FThumb = new Twb_ScrollButton(this);
  FThumb->FOrientation = 1;
  FThumb->FPicture = MenuPictureNumber("scr005");
  FThumb->SetBounds(231, 78, 10, 10);
  FThumb->SetMinPos(78);
  FThumb->SetMaxPos(FHeight - 50);
  FThumb->OnChange = [this] { ThumbDragged(); };
  // While dragging, the thumb follows the mouse and only the top row changes; on release it is put
  // at the exact place for that row.
  FThumb->OnRelease = [this] { SyncThumb(); };
}

// --- Opening and the files -------------------------------------------------------

void TDorv_StopListen::OpenPage(uint8_t Page, const std::string& Data) {
  // Close, PageNames and the drawing all go by FPage, so it also decides which file is written
  // when the editor goes.
  FPage = Page;
  // An editor opened again starts from its files, not from what it held.
  FNames.clear();
  // The loaders append to these lists, so without clearing, opening a page twice would double its
  // rows. It also leaves the lists of the other pages empty.
  FIds.clear();
  FFriendNames.clear();
  FFriendMarks.clear();
  FFriendIds.clear();
  FSelectedRow = -1;
  if (Page == 1) {
    // The text form is a fallback for when there is no record file; the two are never merged.
    if (Files::FileExists(BlockListFileName(false)))
      LoadBlockList(1, BlockListFileName(false));
    else if (Files::FileExists(BlockListFileName(true)))
      LoadBlockList(2, BlockListFileName(true));
    FCount = int32_t(FNames.size());
  } else if (Page == 2) {
    if (Files::FileExists(FriendListFileName(false)))
      LoadFriendList(1, FriendListFileName(false));
    else if (Files::FileExists(FriendListFileName(true)))
      LoadFriendList(2, FriendListFileName(true));
    FCount = int32_t(FFriendNames.size());
  } else if (Page == 3) {
    SetRefuseList(Data);
    FCount = int32_t(FNames.size());
  }
  // FCount has to be set by now, since the visible rows and the thumb are computed from it.
  ResetView();
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

// Kind 1 is the record file, 2 the text form. An exception ends in a notice, and the editor still
// opens with the rows pushed so far.
void TDorv_StopListen::LoadBlockList(int Kind, const std::string& FileName) {
  try {
    const std::string data = Files::ReadAll(FileName);
    if (Kind == 1) {
      // Whole records only: a file cut short shows the records before the cut.
      if (!ParseBlockList(data, FBlockRecords)) Notice("读档不完整");
      for (const TChatNameRecord& record : FBlockRecords) {
        FIds.push_back(std::to_string(record.Id));
        FNames.push_back(record.Name);
      }
      return;
    }
    ReadBlockListText(data, FIds, FNames);
  } catch (const Exception&) {
    Notice("读档不完整");
  }
}

// Kind has the same meaning as in LoadBlockList. Every accepted friend is pushed to all three
// lists at once, because removing, marking and saving address them by one common index.
void TDorv_StopListen::LoadFriendList(int Kind, const std::string& FileName) {
  try {
    const std::string data = Files::ReadAll(FileName);
    if (Kind == 1) {
      if (!ParseFriendList(data, FFriendRecords)) Notice("读档不完整");
      for (const TFriendRecord& record : FFriendRecords) {
        if (Trim(record.Name).empty()) continue;
        const Twb_Player* player = PlayerNamed(record.Name);
        // A friend skipped here has no row, and SaveFriendList writes rows only, so closing the
        // page writes the file without that record.
        if (player && IsReservedPlayerId(player->FId)) continue;
        FFriendMarks.push_back(record.Mark);
        FFriendNames.push_back(record.Name);
        FFriendIds.push_back(std::to_string(record.Id));
      }
      return;
    }
    for (const std::string& line : Files::SplitTextLines(data)) {
      const std::string name = Trim(line);
      // The length is checked after trimming; a longer name is left out rather than cut.
      if (name.empty() || name.size() > MaxNameBytes) continue;
      const Twb_Player* player = PlayerNamed(name);
      if (player && IsReservedPlayerId(player->FId)) continue;
      FFriendNames.push_back(name);
      // The text form carries neither marks nor ids. "__" is the plain mark that a click in the
      // mark column exchanges, and the id comes from the player directory, or is 0 for a player it
      // does not know.
      FFriendMarks.push_back("__");
      FFriendIds.push_back(player ? std::to_string(player->FId) : "0");
    }
  } catch (const Exception&) {
    Notice("读档不完整");
  }
}

// The data is a run of names, each after its length byte. For 3 "Abc" 2 "xy" the position goes 0,
// 4, 7 and stops at the end. The names are appended, so FNames must be empty beforehand.
void TDorv_StopListen::SetRefuseList(const std::string& Data) {
  for (size_t at = 0; at < Data.size();) {
    const size_t length = static_cast<uint8_t>(Data[at]);
    // A name cut short by the end of the message is not taken.
    if (at + 1 + length > Data.size()) break;
    FNames.push_back(Data.substr(at + 1, length));
    at += 1 + length;
  }
}

// The records are rebuilt from the rows on screen, so the file ends up holding just what the page
// shows. The loop stops at the shorter of names and ids, or at the largest count the file can
// state.
void TDorv_StopListen::SaveBlockList() {
  FBlockRecords.clear();
  std::vector<std::string> ids;
  for (size_t i = 0; i < FNames.size() && i < FIds.size() && i < MaxFileRecords; ++i) {
    TChatNameRecord record;
    // An id that is no number is kept as 0: it blocks nobody and costs no
    // other entry.
    ParseListId(FIds[i], record.Id);
    record.Name = FNames[i].substr(0, MaxNameBytes);
    FBlockRecords.push_back(record);
    ids.push_back(FIds[i]);
  }
  // The settings are replaced before the file is written; if the write throws, they already hold
  // the new list for this session.
  if (GameSet) GameSet->FBlockIds = ids;
  // The record file is written whole under a temporary name first; only
  // then does the older text form go.
  Files::WriteAllAtomic(BlockListFileName(false), BlockListBytes(FBlockRecords));
  // Reached only when the write did not throw, so at least one form of the list is on disk at any
  // moment.
  if (Files::FileExists(BlockListFileName(true))) Files::DeleteFile(BlockListFileName(true));
}

// The records get shortened copies, a 2 byte mark and a 16 byte name, while the settings receive
// the full texts of the same rows. The settings' lists are emptied first because the loop appends
// to them.
void TDorv_StopListen::SaveFriendList() {
  FFriendRecords.clear();
  // Taking the shortest of the lists keeps every index below valid, even if their lengths ever
  // differed.
  const size_t rows = std::min({FFriendNames.size(), FFriendMarks.size(), FFriendIds.size(),
                                MaxFileRecords});
  if (GameSet) {
    GameSet->FFriendNames.clear();
    GameSet->FFriendMarks.clear();
    GameSet->FFriendIds.clear();
  }
  for (size_t i = 0; i < rows; ++i) {
    TFriendRecord record;
    record.Mark = FFriendMarks[i].substr(0, 2);
    record.Name = FFriendNames[i].substr(0, MaxNameBytes);
    ParseListId(FFriendIds[i], record.Id);
    FFriendRecords.push_back(record);
    if (GameSet) {
      GameSet->FFriendNames.push_back(FFriendNames[i]);
      GameSet->FFriendMarks.push_back(FFriendMarks[i]);
      GameSet->FFriendIds.push_back(FFriendIds[i]);
    }
  }
  Files::WriteAllAtomic(FriendListFileName(false), FriendListBytes(FFriendRecords));
  if (Files::FileExists(FriendListFileName(true))) Files::DeleteFile(FriendListFileName(true));
}

// Saving comes first, while the lists still exist, and its errors are caught so that a failed
// write cannot keep the modal window open. After the last step the object may be gone, so nothing
// may touch its members from there on.
void TDorv_StopListen::Close() {
  try {
    if (FPage == 1) SaveBlockList();
    if (FPage == 2) SaveFriendList();
  } catch (const Exception&) {
    // A failed write leaves both files as they were.
    Notice("存档失败");
  }
  if (FPage == 3 && CommandForm) {
    // With the name cleared, an add answer that arrives late finds nothing pending and adds
    // nothing to an editor opened afterwards.
    CommandForm->FRefusePendingName.clear();
    CommandForm->FRefusePendingRow = 0;
  }
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (MouseCursor) MouseCursor->SetShape(0);
  // An editor that is not the global one is only taken out of the handler; its owner remains
  // responsible for deleting it.
  if (Dorv_StopListen.get() != this) {
    if (MenuHandler) MenuHandler->RemoveForm(this);
    return;
  }
  if (MenuHandler)
    MenuHandler->DisposeForm(Dorv_StopListen.release());
  else
    Dorv_StopListen.reset();
}

// --- Adding and removing -------------------------------------------------------------

const std::vector<std::string>& TDorv_StopListen::PageNames() const {
  // Pages 1 and 3 share FNames; OpenPage clears it, so names of one page do not show on the other.
  return FPage == 2 ? FFriendNames : FNames;
}

// Serves pages 1 and 2. The text is trimmed before it is cut, so leading blanks do not use up the
// 16 bytes. Page 1 needs the player's id and so refuses a name the directory does not know, while
// page 2 takes such a name with id 0.
void TDorv_StopListen::AddTypedName(bool OK, const std::string& Text) {
  if (OK) {
    const std::string trimmed = Trim(Text);
    if (trimmed.empty()) {
      Notice("姓名不能空白");
    } else {
      const std::string name = trimmed.substr(0, MaxNameBytes);
      const Twb_Player* player = PlayerNamed(name);
      if (FPage == 1) {
        if (Holds(FNames, name)) {
          Notice("已经设定过");
        } else if (!player) {
          Notice("此人目前不在线上");
        } else {
          FIds.push_back(std::to_string(player->FId));
          // The settings get the id at once, before anything is saved; SaveBlockList later
          // replaces their whole list with the page's ids.
          if (GameSet) GameSet->FBlockIds.push_back(std::to_string(player->FId));
          FNames.push_back(name);
        }
      } else if (FPage == 2) {
        if (Holds(FFriendNames, name)) {
          // This compares with the rows on the page, without regard to letter case.
          Notice("已经设定过");
        } else if (!player || !IsReservedPlayerId(player->FId)) {
          FFriendNames.push_back(name);
          FFriendMarks.push_back("__");
          FFriendIds.push_back(player ? std::to_string(player->FId) : "0");
        }
      }
      // The lists have changed length, so the count must be refreshed before ResetView uses it; it
      // is harmlessly the same when nothing was added.
      FCount = int32_t(PageNames().size());
      ResetView();
    }
  }
  KeepModal(this);
}

// Nothing is added here. The request goes to the server and the name waits in CommandForm until
// RefuseAnswer receives the confirmation and puts it on the list.
void TDorv_StopListen::AddRefuseName(bool OK, const std::string& Text) {
  if (OK && !Text.empty()) {
    const std::string name = Text.substr(0, MaxNameBytes);
    if (MsgSender) MsgSender->SendFamilyA3(4, name);
    if (CommandForm) CommandForm->FRefusePendingName = name;
  }
  KeepModal(this);
}

void TDorv_StopListen::PickTarget() {
  // Whatever lies under the mouse when the pick ends is the target; anything but a Twb_Man ends
  // the pick without a change.
  const Twb_Man* man = MenuHandler ? dynamic_cast<Twb_Man*>(MenuHandler->FHovered.MapObject()) : nullptr;
  if (!man || Dorv_StopListen.get() != this) return;
  const Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(man->FId)) : nullptr;
  const std::string name = player ? Trim(player->GetName()) : std::string();
  // Testing both lists is enough for either page, because the one not in use is empty. Page 3
  // skips the test and sends its request even for a name already shown.
  if (player && FPage != 3 && (Holds(FFriendNames, name) || Holds(FNames, name))) {
    Notice("已经设定过");
    return;
  }
  // The player's own character cannot be put on a list; without an OwnRole there is nothing to
  // compare with and the test is passed over.
  if (!player || (OwnRole && player->FId == OwnRoleId())) return;
  if (FPage == 1) {
    FNames.push_back(name);
    FIds.push_back(std::to_string(player->FId));
  } else if (FPage == 2) {
    if (!IsReservedPlayerId(player->FId)) {
      FFriendNames.push_back(name);
      FFriendMarks.push_back("__");
      FFriendIds.push_back(std::to_string(player->FId));
    }
  } else if (FPage == 3) {
    // The count is tested again because a name may have been confirmed between the press on the
    // label and the pick.
    if (FCount < MaxRefuseNames) {
      const std::string sent = name.substr(0, MaxNameBytes);
      if (MsgSender) MsgSender->SendFamilyA3(4, sent);
      if (CommandForm) CommandForm->FRefusePendingName = sent;
    } else {
      Notice("设定人数已满");
    }
    // The page 3 list changes only with the server's answer, so the count and view are left alone.
    return;
  }
  FCount = int32_t(PageNames().size());
  ResetView();
}

void TDorv_StopListen::ConfirmRemove(bool OK) {
  // With no selection, -1 turns into a huge index; it is used only behind the FSelectedRow test
  // below.
  const size_t row = size_t(FSelectedRow);
  if (OK && FSelectedRow >= 0) {
    auto erase = [row](std::vector<std::string>& List) {
      // Each list is checked against its own length, and the same row leaves all of them, which
      // keeps the remaining entries aligned.
      if (row < List.size()) List.erase(List.begin() + std::ptrdiff_t(row));
    };
    if (FPage == 1) {
      erase(FNames);
      erase(FIds);
    } else if (FPage == 2) {
      erase(FFriendNames);
      erase(FFriendMarks);
      erase(FFriendIds);
    }
    // After the erase the old index would point at the following entry, so the selection is
    // dropped.
    FSelectedRow = -1;
    FCount = int32_t(PageNames().size());
    ResetView();
  }
  KeepModal(this);
}

void TDorv_StopListen::ConfirmRefuseRemove(bool OK) {
  // The list may have become shorter while the dialog was open, so the row is checked again before
  // its name is read.
  if (OK && FSelectedRow >= 0 && size_t(FSelectedRow) < FNames.size()) {
    if (MsgSender) MsgSender->SendFamilyA3(5, FNames[size_t(FSelectedRow)].substr(0, MaxNameBytes));
    // The row stays on the list for now; RefuseAnswer erases it by this index once the server
    // agrees.
    if (CommandForm) CommandForm->FRefusePendingRow = FSelectedRow;
  }
  KeepModal(this);
}

// Completes what AddRefuseName, PickTarget or ConfirmRefuseRemove asked for. The answer names no
// player, so the bytes 1, 1 add the pending name and 2, 1 erase the pending row, both kept in
// CommandForm. An unknown kind is dropped before the result is looked at.
void TDorv_StopListen::RefuseAnswer(const std::string& Data) {
  if (Data.size() < 2) return;
  const uint8_t kind = static_cast<uint8_t>(Data[0]), result = static_cast<uint8_t>(Data[1]);
  if (kind != 1 && kind != 2) return;
  if (result != 1) {
    Notice("新增失败");
    return;
  }
  if (!CommandForm) return;
  if (kind == 1) {
    // An answer without a pending name adds nothing.
    if (CommandForm->FRefusePendingName.empty()) return;
    PushBounded(FNames, CommandForm->FRefusePendingName, size_t(MaxRefuseNames));
    // At the limit the list keeps its length when a name is pushed, so the count is read from the
    // list instead of being raised by one.
    FCount = int32_t(FNames.size());
    ResetView();
    // ResetView has just gone back to the top; the new name is last, so the view moves down to
    // show it.
    ScrollToEnd();
  } else {
    const int32_t row = CommandForm->FRefusePendingRow;
    // A row no longer on the list is left alone.
    if (row < 0 || size_t(row) >= FNames.size()) return;
    FNames.erase(FNames.begin() + row);
    FCount = int32_t(FNames.size());
    ResetView();
  }
}

// --- Scrolling -------------------------------------------------------------------------

void TDorv_StopListen::ResetView() {
  FTopRow = 0;
  FVisibleRows = std::min(FCount, PageRows);
  SyncThumb();
}

void TDorv_StopListen::ScrollUp() {
  if (FTopRow <= 0) return;
  --FTopRow;
  SyncThumb();
}

void TDorv_StopListen::ScrollDown() {
  // With 30 names and 12 rows the top row stops at 18; with 12 names or fewer it never leaves 0.
  if (FTopRow >= FCount - PageRows) return;
  ++FTopRow;
  SyncThumb();
}

// The loop tests the same bound as ScrollDown, so each pass moves one row and it must end; short
// lists do not enter it.
void TDorv_StopListen::ScrollToEnd() {
  while (FTopRow < FCount - PageRows) ScrollDown();
}

void TDorv_StopListen::ThumbDragged() {
  if (FCount <= PageRows) return;
  const int32_t top = FThumb->TopRowAtThumb(FCount, PageRows);
  // The thumb is not moved from here, so it does not jump under the mouse during a drag.
  if (top >= 0) FTopRow = top;
}

void TDorv_StopListen::SyncThumb() { FThumb->PlaceForTopRow(FTopRow, FCount, PageRows); }

// --- Drawing and the mouse ---------------------------------------------------------------

int32_t TDorv_StopListen::LabelWidth() const { return FPage == 1 ? 80 : 64; }
int32_t TDorv_StopListen::LabelPressWidth() const { return FPage == 2 ? 64 : 80; }

// Rows are 16 high at a pitch of 21, so row 2 spans 122 to 138 below the window's top. Left lets
// painting highlight from x 10, while a press counts from x 30 and leaves the mark column to its
// own handling.
int32_t TDorv_StopListen::RowAt(int32_t X, int32_t Y, int32_t Left) const {
  for (int32_t i = 0; i < FVisibleRows; ++i)
    if (TRect{FLeft + Left, FTop + 80 + 21 * i, FLeft + 224, FTop + 96 + 21 * i}.Contains(X, Y)) return i;
  return -1;
}

void TDorv_StopListen::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPictureRect(FTrackPicture, FLeft + 239, FTop + 85, MakeRect(0, 0, 10, 40), true);
  DrawMenuPictureRect(FTrackPicture, FLeft + 239, FTop + 125, MakeRect(0, 100, 10, 296), true);
}

void TDorv_StopListen::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Before a page is opened FPage is 0, which would index the label tables at -1.
  if (FPage < 1 || FPage > 3) return;
  const int32_t page = FPage - 1;
  const int32_t mx = Handler.FMouseX, my = Handler.FMouseY;
  DrawControlText(2, FLeft + 76, FTop + 15, 0, 0x07FF, 0, 224, 20, GB(Titles[page]), true);
  const int32_t width = LabelWidth();
  const bool onSet = TRect{FLeft + 44, FTop + 50, FLeft + 44 + width, FTop + 70}.Contains(mx, my);
  const bool onPick = TRect{FLeft + 140, FTop + 50, FLeft + 140 + width, FTop + 70}.Contains(mx, my);
  DrawControlText(0, FLeft + 44, FTop + 50, 0, onSet ? 0x07E0 : 0xFFE0, onSet ? 0xF800 : 0, 80, 20,
                  GB(SetLabels[page]), !onSet);
  DrawControlText(0, FLeft + 140, FTop + 50, 0, onPick ? 0x07E0 : 0xFFE0, onPick ? 0xF800 : 0, 80, 20,
                  GB(PickLabels[page]), !onPick);
  const int32_t hovered = RowAt(mx, my, 10);
  int32_t markHovered = -1;
  for (int32_t i = 0; i < FVisibleRows; ++i) {
    // Hover is compared by screen row but the selection by list entry, so the selected colour
    // scrolls along with its name.
    const size_t entry = size_t(FTopRow + i);
    const int32_t y = FTop + 80 + 21 * i;
    const bool over = i == hovered, chosen = int32_t(entry) == FSelectedRow;
    const TColor565 font = over || chosen ? 0xFFE0 : 0xFFFF;
    if (FPage == 2) {
      if (entry >= FFriendNames.size()) break;
      // The mark column has its own hover area, and the row is remembered so the hint can be drawn
      // after the loop, where later rows cannot cover it.
      if (TRect{FLeft, y, FLeft + 30, y + 16}.Contains(mx, my)) markHovered = i;
      DrawControlText(0, FLeft + 13, y, 0, font, over ? 0xF800 : 0x001F, 16, 20, FFriendMarks[entry], false);
      DrawControlText(0, FLeft + 40, y, 0, font, over ? 0xF800 : 0, 144, 20, FFriendNames[entry], !over);
    } else {
      if (entry >= FNames.size()) break;
      DrawControlText(0, FLeft + 26, y, 0, font, over ? 0xF800 : 0, 144, 20, FNames[entry], !over);
    }
  }
  if (markHovered >= 0)
    DrawControlText(0, mx + 15, my, 0, 0x0841, 0xFFE0, 144, 20, GB("设定交谈对象"), false);
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// The areas are tried in order: the two labels, the mark column on page 2, then the names. Each
// hit returns, so one press does one thing.
void TDorv_StopListen::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (FPage < 1 || FPage > 3) return;
  const int32_t width = LabelPressWidth();
  const TDialogOwner owner(*this);
  if (TRect{FLeft + 44, FTop + 50, FLeft + 44 + width, FTop + 70}.Contains(X, Y)) {
    // The limit is checked before asking, so nobody types a name that could not be added.
    if (FPage == 3 && FCount >= MaxRefuseNames) return Notice("设定人数已满");
    if (!TextInputForm) return;
    if (FPage == 3)
      TextInputForm->ShowTextInput(GB(Prompts[2]), [this](bool OK, const std::string& Text) {
        AddRefuseName(OK, Text);
      }, owner);
    else
      TextInputForm->ShowTextInput(GB(Prompts[FPage - 1]), [this](bool OK, const std::string& Text) {
        AddTypedName(OK, Text);
      }, owner);
    return;
  }
  if (TRect{FLeft + 140, FTop + 50, FLeft + 140 + width, FTop + 70}.Contains(X, Y)) {
    if (FPage == 3 && FCount >= MaxRefuseNames) return Notice("设定人数已满");
    if (!MouseCursor) return;
    MouseCursor->SetShape(6);
    // The pick finishes in a later mouse press, when the editor may have been destroyed. The
    // callback holds only a weak token and tests it before using this.
    std::weak_ptr<const void> life = LifeToken();
    MouseCursor->BeginTargetPick([this, life] {
      if (!life.expired()) PickTarget();
    });
    return;
  }
  if (FPage == 2) {
    for (int32_t i = 0; i < FVisibleRows; ++i) {
      const int32_t y = FTop + 80 + 21 * i;
      const size_t entry = size_t(FTopRow + i);
      // A row without a mark entry is passed over, which keeps the index below in range.
      if (!TRect{FLeft, y, FLeft + 30, y + 16}.Contains(X, Y) || entry >= FFriendMarks.size())
        continue;
      static const std::string partner = GB("“");
      // A press switches between the two marks; any mark other than the partner one becomes the
      // partner one. The change stays in the list until Close saves the page.
      FFriendMarks[entry] = FFriendMarks[entry] == partner ? "__" : partner;
      return;
    }
  }
  const int32_t row = RowAt(X, Y, 30);
  if (row < 0) return;
  const std::vector<std::string>& names = PageNames();
  if (size_t(FTopRow + row) >= names.size()) return;
  // Stored before the dialog opens because the confirm handlers read it afterwards; answering no
  // leaves the row selected.
  FSelectedRow = FTopRow + row;
  if (!OKCancelForm) return;
  const std::string prompt = GB("确定要移除「") + names[size_t(FSelectedRow)] + GB("」");
  // On page 3 a yes only sends a request to the server; on the other pages it removes the row at
  // once.
  if (FPage == 3)
    OKCancelForm->ShowConfirm(0, prompt, [this](bool OK, int32_t) { ConfirmRefuseRemove(OK); }, owner);
  else
    OKCancelForm->ShowConfirm(0, prompt, [this](bool OK, int32_t) { ConfirmRemove(OK); }, owner);
}
