#pragma once
// The chat window on the left of the screen: the notice ticker along its
// top, the chat history of up to 200 wrapped and coloured rows with their
// item links, the scroll arrows, thumb and display-mode button, and the
// block and friend entries of the speaker menu. Every subsystem tells the
// player things through AddNotice and AddChatLine.
//
// The implementation is split by topic: wb_noteform.cpp (construction,
// ticker), wb_noteform_history.cpp (lines, rows, links, the row store),
// wb_noteform_draw.cpp (painting and the mouse), wb_noteform_lists.cpp (the
// block and friend lists), wb_noteform_talker.cpp (the whisper target) and
// wb_noteform_channels.cpp (the channel windows). The code-4 chat line and
// the chat requests are the stage controller's (shell/wb_stage_chat.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chat/notice_ticker.h"
#include "chat/chat_list_files.h"
#include "chat/wb_noteform_type.h"
#include "platform/rect.h"
#include "ui/wb_menu_controls.h"

class Twb_StageCtrl;

// One history row: its display text and what the row remembers.
struct TNoteRowInfo {
  uint8_t Kind = 0;        // the line kind
  int32_t SpeakerId = -1;  // -1 none
  int32_t RawIndex = 0;    // the stored line the row belongs to
};
struct TNoteRow {
  std::string Text;  // display text, links as their bracketed names
  TNoteRowInfo Info;
  rItemFocus Links[4];  // Name, Data (5 link bytes), Position = pixel offset
  uint8_t LinkCount = 0;
};

// A link of the line being added.
struct TNote_ItemFocus {
  std::string Text;         // "【name】"
  uint16_t ItemCode = 0;
  uint16_t DisplayPos = 0;  // 0-based position of 【 in the display text
  uint16_t RawPos = 0;      // 0-based position of the NUL in the unconverted text
};

// Where the rows and the stored lines live. The ring keeps both in fixed
// arrays and drops the oldest entry in constant time; the shifting store
// moves every entry down one place, as the plain behaviour reads, and is
// the reference the ring is measured and checked against.
class TNoteRowStore {
public:
  virtual ~TNoteRowStore() = default;
  virtual int32_t RowCount() const = 0;
  virtual const TNoteRow& Row(int32_t I) const = 0;  // 0 the oldest
  // The row's stored line, 0 the oldest (a row whose line was dropped
  // reads the oldest one).
  virtual int32_t RawIndex(int32_t I) const = 0;
  // A new last row to fill, of stored line RawIndex; the oldest row goes
  // when full.
  virtual TNoteRow& AppendRow(int32_t RawIndex) = 0;
  virtual int32_t LineCount() const = 0;
  virtual const std::string& Line(int32_t I) const = 0;
  virtual void PushLine(std::string_view Text) = 0;  // likewise
  virtual void Clear() = 0;
};
std::unique_ptr<TNoteRowStore> MakeRingRowStore(int32_t Capacity);
std::unique_ptr<TNoteRowStore> MakeShiftingRowStore(int32_t Capacity);

// The speaker menu of a right-clicked row: block the speaker, befriend
// him, the chat colours, a spar invitation, copy the row's line.
class TDorv_NotePop : public Twb_PopForm {
public:
  static constexpr int32_t Entries = 5;
  // (50, 150), 105 x 109, "org009"; shown where the row was clicked.
  TDorv_NotePop();
  // The entry 1..5 whose click area holds the screen point, or 0.
  int32_t EntryAt(int32_t X, int32_t Y) const;
  // Entry 1..5 chosen: with an action cursor shown only 1 and 2 act.
  void RunEntry(int32_t Entry);
  // The spar invitation of entry 4 to the chat window's speaker.
  void InviteSpeaker();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

class Twb_NoteForm : public Twb_Form {
public:
  static constexpr int32_t MaxRows = 200;        // history capacity
  static constexpr size_t StoredLineBytes = 90;  // a stored line is cut to this
  // A line is cut (at a character boundary) to what a history can ever show
  // of it before it is wrapped: its rows of at most MaxRowCells cells each.
  // The rows of a longer line would only push one another out at once.
  static constexpr size_t MaxRowCells = 32;
  static constexpr size_t MaxLineBytes = size_t(MaxRows) * MaxRowCells;
  static constexpr int MaxLineLinks = 5;
  static constexpr int MaxRowLinks = 4;

  // At the left of the screen: (0, 64), 280 x 368, border 8, with its
  // buttons, thumb and speaker menu.
  Twb_NoteForm();
  ~Twb_NoteForm() override;

  uint8_t FResizeEdge = 2;  // 1 top, 2 bottom
  uint8_t FTickerDelay = 100;
  uint8_t FAcceptedLinkCount = 0;
  uint8_t FLineLinkCount = 0;
  uint32_t FTickerStamp = 0;
  int32_t FTrackPicture = -1;  // "scr004"
  int32_t FTickerPos = 0;
  int32_t FTopRow = 0;
  int32_t FLineChars = 31;
  int32_t FVisibleRows = 20;
  int32_t FCharWidth = 8;
  int32_t FLineHeight = 15;
  static constexpr int32_t FTextLeft = 20;  // x inset of the ticker and the history
  static constexpr int32_t FTextTop = 10;   // y inset of the ticker line
  int32_t FShrink = 10;
  bool FShowBackground = false;
  bool FShowHistory = true;
  bool FResizing = false;
  // Queued notices, oldest first: at most MaxTickerNotices, each cut to
  // MaxTickerTextBytes (notice_ticker.h).
  std::vector<TTickerNotice> FNotices;
  TDorv_NotePop* FSpeakerMenu = nullptr;
  uint8_t FFontSize = 0;
  Twb_Button* FClearButton = nullptr;
  uint8_t FAcceptedLinks[MaxLineLinks][5] = {};
  TNote_ItemFocus FLineLinks[MaxLineLinks];
  Twb_Button* FModeButton = nullptr;
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;
  uint8_t FHoverLink = 0;
  int32_t FHoverLinkRow = 0;
  int32_t FHoverLinkX = 0, FHoverLinkY = 0;
  bool FLinkHovered = false;
  bool FHintPending = false;
  bool FHintTracking = false;
  std::string FLastText;
  bool FPopupOpen = false;
  uint8_t FDisplayMode = 1;
  int32_t FSpeakerId = 0;
  int32_t FSpeakerRow = 0;

  // The last block list read or written.
  std::vector<TChatNameRecord> FBlockList;

  // --- Notices (wb_noteform.cpp) -------------------------------------------
  // Queues a GB text as a system notice in colour 0..4 (0 ordinary; 1 and 2
  // highlighted). It enters at the right end of the line, or follows the
  // notice before it after that one's remaining width or 6 blanks, whichever
  // is more.
  void AddNotice(const std::string& Text, int Colour);
  // Once per frame: steps the ticker by the tick clock (a double-byte
  // character takes two steps), drops the first notice once it has scrolled
  // out (the step then quickens with the queue's length), and draws the
  // queued notices along the line unless system lines are hidden.
  void DrawTicker();
  // The window manager's call after all windows: the ticker, unless the
  // window's own painting draws it with the background.
  void DrawTickerOnTop();
  void SetFontSize(uint8_t Size);

  // --- History (wb_noteform_history.cpp) -----------------------------------
  // Appends a line of a line kind: wrapped into rows at the window's width
  // (kinds 0-9 and 13 with their item links kept whole, the others four
  // bytes narrower), continuation rows indented by four blanks and without
  // speaker. With CheckLinks only the accepted links of the last chat line
  // are shown, the others removed. The view follows the end only when it
  // showed it.
  void AddChatLine(const std::string& Text, uint8_t Kind, int32_t SpeakerId, bool CheckLinks);
  // Empties the history (the notice queue stays).
  void ClearHistory();
  // ClearHistory and the notice that says so (the clear button).
  void ClearScreen();
  // FLastText := the display text of a whole line; fills FLineLinks.
  void LinkLine(const std::string& Text, bool CheckLinks);
  // The break position in the unconverted text for the display text D; 0
  // none.
  int32_t WrapWithLinks(const std::string& D) const;
  int32_t WrapNarrow(const std::string& T) const;
  // Takes the link block off the front of Body into the accepted links;
  // false (no links accepted) when the count is above 5 or the body is
  // shorter than the block.
  bool SetAcceptedLinks(std::string& Body);
  // The 5 link bytes equal one of the accepted links.
  bool IsLinkAccepted(const char* LinkData) const;

  int32_t RowCount() const;
  const TNoteRow& Row(int32_t I) const;
  int32_t RawIndex(int32_t Row) const;
  int32_t StoredLineCount() const;
  const std::string& StoredLine(int32_t I) const;
  // The stored line of the last row, or empty.
  const std::string& LastStoredLine() const;
  // Replaces the row store (the shifting reference for comparisons).
  void SetRowStore(std::unique_ptr<TNoteRowStore> Store);

  // --- Drawing and the mouse (wb_noteform_draw.cpp) ------------------------
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  int32_t GetCursor() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void DblClick() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseDrag(uint8_t Shift, int32_t X, int32_t Y) override;
  // One int32: the height (110..368; any other keeps 368), laid out as a
  // resize does.
  void LoadFromStream(TMemoryStream& Stream) override;
  void SaveToStream(TMemoryStream& Stream) override;
  TPoint GetClientOrigin() const override;
  // The history row under the window manager's mouse, counted from FTopRow
  // over the rows drawn; -1 outside the history.
  int32_t RowAtMouse() const;
  void ScrollToBottom();
  void SyncThumb();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void NextDisplayMode();
  // Height := 378 - FShrink and what follows from it.
  void ApplyHeight();

  // --- Lists (wb_noteform_lists.cpp) ---------------------------------------
  void BlockSpeaker();
  void BefriendSpeaker();
  // The speaker menu's copy entry: the right-clicked row's stored line (the
  // whole line of a wrapped row) onto the clipboard. A row or line no
  // longer held copies nothing.
  void CopySpeakerLine() const;

private:
  // A row of the first Length bytes of Text.
  void AddRow(const std::string& Text, size_t Length, uint8_t Kind, int32_t SpeakerId,
              bool CheckLinks);
  void RowLinks(std::string& Text, bool CheckLinks, TNoteRow& Row) const;
  void DrawHistory();
  void LinkHoverTest(int32_t RowIndex, int32_t Slot, int32_t X, int32_t Y, bool HoveredRow);
  bool RowDrawn(int32_t Row) const;
  std::unique_ptr<TNoteRowStore> FStore;
  // Display positions of the links LinkLine removed from the line.
  std::vector<int32_t> FRemovedLinks;
};

// The recipients of the friends channel: the directory ids of the friends
// marked "“" whom the player directory holds, in list order, at most 255.
std::vector<int32_t> FriendChatRecipients();

// Font and back colour of the notice colour indexes 0..4.
extern const TColor565 NoticeColors[5][2];

// The resize band along the top and bottom edges of the two message windows.
constexpr int32_t ChatResizeBand = 10;
// The mouse position the window manager keeps; 0 without it.
int32_t MenuMouseX();
int32_t MenuMouseY();

// The second message window at the bottom right: event and result lines
// apart from the chat (kinds 21-28, drawn as the chat kinds 0-16 below
// that). A reduced twin of the chat window: the same row store, wrapping,
// scrolling and ticker, without item links, speaker menu or display modes.
// Its top edge is dragged between y 402 and 492; its bottom stays at the
// screen's bottom.
class Twb_NoteForm2 : public Twb_Form {
public:
  static constexpr int32_t MaxRows = 100;
  // A line is cut as the chat window's is, to its own rows.
  static constexpr size_t MaxLineBytes = size_t(MaxRows) * Twb_NoteForm::MaxRowCells;

  // (548, 492), 252 x 108, border 8, background "yu005", with the clear,
  // arrow buttons and the thumb.
  Twb_NoteForm2();

  // Appends a line: wrapped at the full width for kinds below 10, four
  // bytes narrower from 10 on; continuation rows start with four blanks and
  // have no speaker (nor has kind 9). The view follows the end only when
  // it showed it.
  void AddLine(const std::string& Text, uint8_t Kind, int32_t SpeakerId = -1);
  // The window's own ticker, as the chat window's.
  void AddNotice(const std::string& Text, int Colour);
  void ClearHistory();
  // ClearHistory and the notice that says so (the clear button).
  void ClearScreen();
  int32_t RowCount() const;
  const TNoteRow& Row(int32_t I) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  int32_t GetCursor() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Shift, int32_t X, int32_t Y) override;
  // While dragging the top edge, for 402 <= Y <= 492: the top follows, the
  // control panel's two buttons beside it too.
  void MouseDrag(uint8_t Shift, int32_t X, int32_t Y) override;
  // One int32: the height (108..198; any other keeps 108).
  void LoadFromStream(TMemoryStream& Stream) override;
  void SaveToStream(TMemoryStream& Stream) override;
  TPoint GetClientOrigin() const override;
  void ScrollUp();
  void ScrollDown();
  void ScrollToBottom();
  void SyncThumb();
  void ThumbMoved();
  // The history row under the mouse, counted from FTopRow; -1 outside.
  int32_t RowAtMouse() const;

  int32_t FTrackPicture = -1;  // "scr004"
  uint32_t FTickerStamp = 0;
  int32_t FTickerPos = 0;
  uint8_t FTickerDelay = 100;
  // Its ticker's queue, bounded as the chat window's (MaxTickerNotices).
  std::vector<TTickerNotice> FNotices;
  int32_t FTopRow = 0;
  // Its font never changes: 8-pixel characters, 15-pixel lines, and as
  // many characters a row as its fixed width holds.
  static constexpr int32_t FLineChars = 27;  // (Width - 32) div 8
  int32_t FVisibleRows = 4;  // (Height - 44) div 16
  static constexpr int32_t FCharWidth = 8;
  static constexpr int32_t FLineHeight = 15;
  static constexpr int32_t FTextLeft = 20;
  static constexpr int32_t FTextTop = 10;
  bool FResizing = false;
  Twb_Button* FClearButton = nullptr;
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;

private:
  // Top := Y with the height, rows and scroll parts that follow from it.
  void PlaceTop(int32_t Y);
  void DrawHistory();
  std::unique_ptr<TNoteRowStore> FStore;
};
extern std::unique_ptr<Twb_NoteForm2> NoteForm2;


// The item name of a link's code in "【%s】", empty brackets for no name.
std::string ItemLinkText(uint16_t ItemCode);
// Shows the item information panel for the 5 link bytes at (X, Y).
void ShowItemLinkHint(const uint8_t* LinkData, int32_t X, int32_t Y);

// --- Whisper target (wb_noteform_talker.cpp) ---------------------------------

// The last 10 players who whispered, oldest first; a press on one puts his
// name into the whisper-target entry.
class Twb_TalkerPop : public Twb_PopForm {
public:
  static constexpr int32_t MaxTalkers = 10;
  // (341, 222), 106 x 200, "ivt006".
  Twb_TalkerPop();
  int32_t FCount = 0;
  std::string FNames[MaxTalkers];  // GB
  int32_t FIds[MaxTalkers] = {};
  // A known id keeps its place and first name; the 11th drops the oldest.
  void AddTalker(int32_t Id, const std::string& Name);
  // The entry under the screen point, or -1.
  int32_t EntryAt(int32_t X, int32_t Y) const;
  // The name as drawn: shorter than 12 bytes whole, else 10 bytes when the
  // 11th is a lead byte, else 11.
  static std::string ShownName(const std::string& Name);
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<Twb_TalkerPop> TalkerPop;

// The whisper-target entry: "请输入传音对象", a name editor, OK, Cancel and
// the history button.
class Twb_SelectTalkerForm : public Twb_Form {
public:
  // (300, 150), 205 x 142, "ivt002".
  Twb_SelectTalkerForm();
  Twb_Editor* FNameEditor = nullptr;
  Twb_ModalButton* FOkButton = nullptr;
  Twb_Button* FHistoryButton = nullptr;
  // Clears the editor and gives it the focus, which shows the window.
  void BeginInput();
  // The typed name to the chat input in use.
  void Accept();
  void ShowHistory();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<Twb_SelectTalkerForm> SelectTalkerForm;

// --- Channel windows (wb_noteform_channels.cpp) -------------------------------

// The names of the chat input channels 0..7 and, in match mode, 0..2 (GB).
std::string ChatInputChannelName(int32_t Channel, bool Match);

// The channel pop-up of the chat input: eight channels (three in match
// mode, drawn from Top + 114).
class Twb_ChannelPop : public Twb_PopForm {
public:
  // (160, 412), 90 x 170, border 8, "add016".
  Twb_ChannelPop();
  // The row under the screen point, or -1.
  int32_t RowAt(int32_t X, int32_t Y) const;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<Twb_ChannelPop> ChannelPop;

// The channel switches window: 12 items for switches 1..13 (switch 9 has
// none and keeps its stored value); OK stores them and tells the server.
class Twb_ChannelForm : public Twb_Form {
public:
  static constexpr int SwitchCount = 13;
  // (290, 200), 238 x 210, border 8, "add005".
  Twb_ChannelForm();
  uint8_t FSwitches[SwitchCount] = {};  // switch 1..13 at index switch - 1; 1 on
  Twb_ModalButton* FOkButton = nullptr;
  Twb_ModalButton* FCancelButton = nullptr;
  // The switch of item 1..12.
  static int SwitchOfItem(int Item) { return Item <= 8 ? Item : Item + 1; }
  // The item under the screen point, or 0.
  int ItemAt(int32_t X, int32_t Y) const;
  void Open();
  void LoadSwitches();
  void StoreSwitches();
  // OK: stores the switches and sends '*' with the 13 pairs.
  void SendSwitches();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<Twb_ChannelForm> ChannelForm;

// The hot key window: which chat input channels the channel switch command
// steps through.
class TDorv_ChannelHotKey : public Twb_Form {
public:
  static constexpr int FlagCount = 8;
  // (290, 170), 238 x 210, border 8, "add005".
  TDorv_ChannelHotKey();
  uint8_t FFlags[FlagCount] = {};
  Twb_ModalButton* FOkButton = nullptr;
  int ItemAt(int32_t X, int32_t Y) const;  // 0..7, or -1
  void Open();
  void LoadHotKeys();
  void SaveHotKeys();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<TDorv_ChannelHotKey> ChannelHotKey;

// The system menu's channel settings and the command menu's hot key
// settings: made and registered on first use, then opened.
void OpenChannelForm();
void OpenChannelHotKey();
// The chat input channel after Current among the ticked ones (7 wraps to
// 0, and the search from 8 starts at 0), Current itself when no other is
// ticked.
int32_t NextTickedChannel(int32_t Current);
