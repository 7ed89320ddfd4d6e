#pragma once
// The chat lists' windows: the pop-up name list (Ttul_AirLightList) in its
// four layouts, chosen by its picture name ("tnd005" the lantern themes,
// "tnd006" the lantern wishes, "add007" the names of the text input with a
// friend list, "alf001" the organisation member list); and the chat-list
// editor (TDorv_StopListen) with its three pages: the block list and the
// friend list, kept in the own character's list files and the settings,
// and the refuse-receive list, kept by the server. The friend list's rows of
// the text input (the friend file, the known organisations) are handed to
// it through ChatFriendLists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chat/chat_list_files.h"
#include "platform/rect.h"
#include "ui/wb_menu.h"

class Twb_CloseButton;

class Ttul_AirLightList : public Twb_PopForm {
public:
  // The layout of PictureName: size, arrows, thumb and track, and the close
  // button of "alf001".
  explicit Ttul_AirLightList(const std::string& PictureName);

  std::string FPicName;
  std::vector<std::string> FItems;         // GB, the rows
  std::vector<std::string> FSecondColumn;  // GB, drawn beside in "add007"
  uint8_t FShowSecond = 0;
  // What a click does: 0 the lantern theme, 1 the lantern wish, 3 the name
  // of the text input, 4 (the organisation members) only the selection.
  uint8_t FMode = 0;
  int32_t FCount = 0;
  int32_t FRows = 0;       // rows shown at once, set by the owner
  static constexpr int32_t FFirstRow = 0;
  int32_t FRowEnd = 0;     // min(FRows, FCount)
  // The row shown first. (Not FTop: that is the window's own top.)
  int32_t FTopRow = 0;
  int32_t FSelected = -1;
  int32_t FTrackPicture = -1;  // "scr004"
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;  // "alf001" only

  // Stores the mode, counts the rows, releases the current modal state and
  // shows the list.
  void Open(uint8_t Mode);
  void Hide();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  // The row area of screen row Row; Hover starts it at x 10 in the lantern
  // layouts.
  TRect RowArea(int32_t Row, bool Hover) const;
  // The screen row whose area holds the point, or -1.
  int32_t RowAt(int32_t X, int32_t Y) const;
  // Entry FTopRow + Row chosen, handled by the mode.
  void ChooseRow(int32_t Row);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

protected:
  void PaintRows(Twb_MenuHandler& Handler);
};

class TDorv_StopListen : public Twb_Form {
public:
  static constexpr int32_t PageRows = 12;
  // The refuse-receive list holds at most this many names: the editor adds
  // none beyond it, and an add the server confirms past it drops the oldest
  // name shown.
  static constexpr int32_t MaxRefuseNames = 30;

  // (290, 85), 260 x 350, border 8, "add010": close button, arrows and
  // thumb.
  TDorv_StopListen();

  int32_t FTrackPicture = -1;  // "scr004"
  uint8_t FPage = 0;           // 1 block, 2 friends, 3 refuse-receive
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  int32_t FCount = 0;
  int32_t FSelectedRow = -1;
  int32_t FVisibleRows = 0;  // min(FCount, 12)
  int32_t FTopRow = 0;
  // Page 1: FNames and FIds (decimal texts); page 3: FNames (at most
  // MaxRefuseNames beyond what message 190/4 brought); page 2 the three
  // friend lists. A page's lists always have one length.
  std::vector<std::string> FNames, FIds, FFriendNames, FFriendMarks, FFriendIds;
  std::vector<TChatNameRecord> FBlockRecords;
  std::vector<TFriendRecord> FFriendRecords;
  Twb_ScrollButton* FThumb = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;

  // Page 1 or 2 from the list files (the record file, else its older text
  // form); page 3 from Data, the names of message 190/4. Shown and modal.
  void OpenPage(uint8_t Page, const std::string& Data);
  // Message 190/5: kind (1 add, 2 remove) and result (1 done).
  void RefuseAnswer(const std::string& Data);
  // The close button: pages 1 and 2 write their list file and the
  // settings' lists; the editor goes.
  void Close();
  void LoadBlockList(int Kind, const std::string& FileName);
  void LoadFriendList(int Kind, const std::string& FileName);
  void SetRefuseList(const std::string& Data);
  void SaveBlockList();
  void SaveFriendList();
  // The answers of the dialogs and of the target pick.
  void AddTypedName(bool OK, const std::string& Text);
  void AddRefuseName(bool OK, const std::string& Text);
  void ConfirmRemove(bool OK);
  void ConfirmRefuseRemove(bool OK);
  void PickTarget();
  void ResetView();
  void ScrollUp();
  void ScrollDown();
  void ScrollToEnd();
  void ThumbDragged();
  void SyncThumb();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  const std::vector<std::string>& PageNames() const;
  // The labels' hover rectangles are 80 wide on page 1 and 64 on the
  // others; their press areas are 64 wide on page 2 alone.
  int32_t LabelWidth() const;
  int32_t LabelPressWidth() const;
  int32_t RowAt(int32_t X, int32_t Y, int32_t Left) const;
};

// The chat-list editor while it exists.
extern std::unique_ptr<TDorv_StopListen> Dorv_StopListen;

// The own character's friends for the drop-down, from its friend file
// ("hox" + id as 11 digits + ".frd", else the older ".txt" list) in the
// per-character folder: Names and, in parallel, Marks ("[上线中]" for a
// friend the player directory knows outside its reserved ids; a friend it
// knows inside them is left out).
void ReadFriendNames(std::vector<std::string>& Names, std::vector<std::string>& Marks);

class TFriendListGame;
// The drop-down of the text input with a friend list: a Ttul_AirLightList
// with the friends, or the organisations (installed as FriendListGame).
TFriendListGame& ChatFriendLists();
