// The game-table menu: the game kinds, and the questions that set up a
// new table, each answer written into the hall at once.
#include <algorithm>

#include "chat/note_text.h"
#include "chat/wb_noteform.h"
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_util.h"
#include "games/tables/Dorv_Casino.h"
#include "net/wb_msgsender.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "shell/wb_game.h"
#include "text/_DGL_DirtyWord.h"
#include "ui/dorv_textinput.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_memo.h"
#include "ui/wb_menu_controls.h"

// A chain of small windows asks for the settings of a new board-game table. One menu lives in the
// slot at a time; Next closes it and opens the window for the following question, so answers
// outlive a window by being stored in the hall. The path runs from privacy through password,
// message, currency and stake to the move time, and branches on the hall's game kind.
// ConfirmMoveTime then sends the collected settings. Kind 1 stands apart: it runs before the hall
// is opened and leaves its choice with CommandForm.
std::unique_ptr<TDorv_CasinoMenu> Dorv_CasinoMenu;

namespace {

// RGB565 values: five bits of red, six of green, five of blue.
constexpr TColor565 MenuBlue = 0x001F, MenuGreen = 0x07E0, MenuRed = 0xF800, ListPrompt = 0x0540;
constexpr int32_t MenuRows = 8;

struct TMenuKind {
  int32_t Left, Top, Width, Height;
  const char* Background;
};
constexpr TMenuKind ListWindow{300, 110, 295, 326, "cwugon2"};
constexpr TMenuKind SmallWindow{400, 160, 274, 184, "cwugon1"};
constexpr TMenuKind MemoWindow{380, 150, 353, 217, "amuse21"};

// The list test repeats IsListKind, so a new list kind has to be added in both places, or its
// window and its controls will disagree.
const TMenuKind& WindowOf(int32_t Kind) {
  if (Kind == 1 || Kind == 9 || Kind == 11) return ListWindow;
  return Kind == 4 ? MemoWindow : SmallWindow;
}

// The move-time range of a move-time kind; false for other kinds.
bool MoveTimeRange(int32_t Kind, int32_t& Low, int32_t& High) {
  // The unit depends on the kind: Prompt asks for minutes in 5 and 6 and for seconds in the
  // others. Low and High stay untouched when the result is false.
  switch (Kind) {
    case 5: Low = 1, High = 15; return true;
    case 6: Low = 1, High = 10; return true;
    case 7:
    case 8: Low = 5, High = 60; return true;
    case 10: Low = 5, High = 10; return true;
    case 12: Low = 10, High = 20; return true;
    default: return false;
  }
}

// Gives 0 without a hall, so handlers can fetch the game before they test whether the hall still
// exists.
uint8_t HallGameKind() { return Dorv_Casino ? Dorv_Casino->FGameKind : 0; }

// Without a sender the request is dropped silently and the caller carries on as if it had gone
// out.
void SendMenu(uint8_t SubCode, const std::string& Payload) {
  if (MsgSender) MsgSender->SendActivityCommand(SubCode, Payload);
}

}  // namespace

// The old menu leaves the slot before the new one takes it. AddForm comes before Open because Open
// asks MenuHandler to focus the menu and make it modal.
void OpenCasinoMenu(int32_t Kind) {
  if (Dorv_CasinoMenu) DisposeFormSlot(Dorv_CasinoMenu, Dorv_CasinoMenu.get());
  Dorv_CasinoMenu = std::make_unique<TDorv_CasinoMenu>(Kind);
  if (MenuHandler) MenuHandler->AddForm(Dorv_CasinoMenu.get());
  Dorv_CasinoMenu->Open();
}

TDorv_CasinoMenu::TDorv_CasinoMenu(int32_t Kind) : FKind(Kind) {
  SetBorderWidth(0);
  std::fill(std::begin(FFrameParts), std::end(FFrameParts), -1);
  FVisibleRows = MenuRows;
  // A kind outside 1 to 13 gets no bounds or controls; Open and PaintAndHitTest test the same
  // range and leave such a menu unfocused and undrawn.
  if (Kind < 1 || Kind > 13) return;
  const TMenuKind& w = WindowOf(Kind);
  SetBounds(w.Left, w.Top, w.Width, w.Height);
  FPicture = MenuPictureNumber(w.Background);
  if (IsListKind()) {
    FCloseButton->SetBounds(250, 13, 16, 16);
    FUpButton->FPicture = MenuPictureNumber("cwugon22");
    FUpButton->SetBounds(250, 60, 15, 15);
    FDownButton->FPicture = MenuPictureNumber("cwugon23");
    FDownButton->SetBounds(250, FHeight - 46, 15, 15);
    FThumb->FPicture = MenuPictureNumber("cwugon24");
    FThumb->SetBounds(251, 78, 13, 13);
    FThumb->SetMinPos(78);
    // For the 326 high list window the thumb's top runs from 78 to 261. Being 13 high it ends at
    // 274 at the lowest, just above the down button at 280.
    FThumb->SetMaxPos(FHeight - 65);
    FTrackPicture = MenuPictureNumber("cwugon21");
    return;
  }
  HideUnusedParts();
  if (Kind == 2) {
    FCloseButton->SetBounds(230, 10, 16, 16);
    return;
  }
  const bool memo = Kind == 4;
  FOkButton = new Twb_Button(this);
  FOkButton->FPicture = MenuPictureNumber("yes001");
  FOkButton->SetBounds(memo ? 110 : 67, memo ? 164 : 127, 48, 20);
  FOkButton->OnMouseDown = [this] { Confirm(); };
  FCancelButton = new Twb_Button(this);
  FCancelButton->FPicture = MenuPictureNumber("yes002");
  FCancelButton->SetBounds(memo ? 179 : 157, memo ? 164 : 127, 48, 20);
  FCancelButton->OnMouseDown = [this] { Cancel(); };
  if (memo) {
    FFramePic = MenuPictureNumber("amuse22");
    FMemo = new TDorv_Memo(this);
    FMemo->SetBounds(43, 56, 252, 100);
    FMemo->SetMaxLength(100);
    return;
  }
  Twb_Editor* editor = nullptr;
  if (Kind == 3) {
    editor = FTextEditor = new Twb_Editor(this);
    SetUpEditor(*editor, 6);
  } else {
    editor = FNumberEditor = new TDorv_Editor(this);
    const bool stake = Kind == 13;
    const bool firstCurrency = !Dorv_Casino || Dorv_Casino->FCurrency == 1;
    // The size follows the digits of the highest answer: 7 for 6000000, 4 for 6000, 2 for a move
    // time of 60. Seven digits still admit 9999999, so Confirm checks the value as well.
    SetUpEditor(*editor, stake ? (firstCurrency ? 7 : 4) : 2);
    editor->SetNumbersOnly(1);
  }
  // The box's frame is the menu's to draw, a little below the editor's own
  // picture place; the editor keeps its yellow text and caret.
  FFramePic = MenuPictureNumber("yes003");
  editor->FPicture = -1;
  editor->SetBounds(60, 78, 136, 20);
  // The memo kind has returned above, so this Enter handler belongs to the single-line boxes
  // alone.
  editor->OnEnter = [this](uint16_t&, uint8_t) { Confirm(); };
}

TDorv_CasinoMenu::~TDorv_CasinoMenu() = default;

void TDorv_CasinoMenu::Open() {
  const uint8_t game = HallGameKind();
  const uint8_t currency = Dorv_Casino ? Dorv_Casino->FCurrency : 1;
  FRows.clear();
  if (FKind == 1)
    for (const char* row : {"围棋", "象棋", "五子棋", "象棋麻将", "步步高升"}) FRows.push_back(GB(row));
  if (FKind == 2) FRows = {GB("设定为公开台桌"), GB("设定为私人台桌")};
  if (FKind == 9) FRows = {CasinoCurrencyName(1), CasinoCurrencyName(2)};
  if (FKind == 11)
    for (int32_t i = 1; i <= 4; ++i) FRows.push_back(CasinoStakeEntry(game, currency, i));
  FTopRow = 0;
  FRowCount = int32_t(FRows.size());
  // The longest list has five rows, so all of them fit in the eight visible ones.
  FShownRows = std::min(FRowCount, MenuRows);
  if (FKind < 1 || FKind > 13 || !MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
  // The editor is focused after the menu itself so that it ends up with the keyboard. A menu has
  // at most one of these three.
  if (FTextEditor) MenuHandler->FocusControl(FTextEditor);
  if (FNumberEditor) MenuHandler->FocusControl(FNumberEditor);
  if (FMemo) MenuHandler->FocusControl(FMemo);
  HideUnusedParts();
}

void TDorv_CasinoMenu::HideUnusedParts() {
  // Focusing shows the window with every child: the question kinds have no
  // list, and a hidden scroll part left shown would take their presses.
  if (IsListKind()) return;
  FUpButton->SetVisible(false);
  FDownButton->SetVisible(false);
  FThumb->SetVisible(false);
  // Kind 2 has no cancel button, so it keeps the close button as its way out.
  if (FKind != 2) FCloseButton->SetVisible(false);
}

// X and Y are relative to the window. The rows leave gaps that hit nothing: in a list, row 0
// covers Y 90 to 104 and row 1 starts at 115, so 110 gives -1. Paint uses the same row tops, so
// the two must change together.
int32_t TDorv_CasinoMenu::RowAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < FShownRows; ++i) {
    const bool hit = FKind == 2 ? X >= 81 && X < 200 && Y >= 65 + 35 * i && Y < 81 + 35 * i
                                : X >= 100 && X < 200 && Y >= 90 + 25 * i && Y < 105 + 25 * i;
    if (hit) return i;
  }
  return -1;
}

// Close takes this menu out of its slot, so nothing after it may touch a member. Kind is a copy
// and remains valid.
void TDorv_CasinoMenu::Next(int32_t Kind) {
  Close();
  OpenCasinoMenu(Kind);
}

void TDorv_CasinoMenu::MouseDown(uint8_t, int32_t X, int32_t Y) {
  FChoice = -1;
  if (!IsListKind() && FKind != 2) return;
  const int32_t i = RowAt(X - FLeft, Y - FTop);
  if (i < 0) return;
  // Rows count from 1 here, and the values stored or sent below rely on that.
  const int32_t row = FTopRow + i + 1;
  const uint8_t game = HallGameKind();
  switch (FKind) {
    case 1:
      // The list leaves out game kind 3, so later rows move up by one: the third row gives 4 and
      // the fourth gives 5.
      FChoice = row > 2 ? row + 1 : row;
      SendMenu(22, std::string{char(FChoice), '\x01'});
      // The choice waits here until the table list arrives and the hall opens with this kind.
      if (CommandForm) CommandForm->FPendingChoice = FChoice;
      // Set before Close, which would otherwise put the saved cursor back as if nothing had been
      // chosen.
      FChose = 1;
      Close();
      break;
    case 2:
      FChoice = row;
      // The hall went while the menu was up: there is nothing to set up.
      if (!Dorv_Casino) return Close();
      Dorv_Casino->FPrivacy = uint8_t(row);
      Next(row == 2 ? 3 : 4);
      break;
    case 9:
      FChoice = row;
      // The second currency is listed but answers with a notice, and the menu stays open for
      // another press.
      if (row == 2) {
        if (NoteForm) NoteForm->AddNotice(GB("此功能尚未开放"), 0);
        return;
      }
      if (CommandForm) CommandForm->FPendingChoice = 0;
      if (!Dorv_Casino) return;
      Dorv_Casino->FCurrency = 1;
      Next(game == 5 || game == 6 ? 11 : 13);
      break;
    case 11:
      FChoice = row;
      if (CommandForm) CommandForm->FPendingChoice = 0;
      if (!Dorv_Casino) return;
      // For games 5 and 6 the stake is the list row, 1 to 4, not an amount.
      Dorv_Casino->FStake = uint32_t(row);
      Next(game == 5 ? 10 : 12);
      break;
    default: break;
  }
}

void TDorv_CasinoMenu::Confirm() {
  const uint8_t game = HallGameKind();
  switch (FKind) {
    case 3: {
      if (!Dorv_Casino) return Close();
      const std::string text = FTextEditor->FText;
      // Blanks alone are refused and the question stays. The untrimmed text is what gets stored,
      // so "ab" becomes "ab" and four blanks.
      if (Trim(text).empty()) return;
      Dorv_Casino->FPassword = CasinoPassword(text);
      return Next(4);
    }
    case 4: {
      std::string message;
      // Lines are trimmed and joined with nothing between them: "a", " b " and "" give "ab". The
      // cut comes last because it has to limit the joined text.
      for (const std::string& line : FMemo->FLines)
        message += DirtyWordFilter ? DirtyWordFilter->Filter(Trim(line)) : Trim(line);
      message = CutToWidth(message, int32_t(TDorv_Casino::MostDescription));
      if (Trim(message).empty()) message = GB("桌长无讯息留言");
      if (!Dorv_Casino) return;
      Dorv_Casino->FMessage = message;
      // Game 3 skips currency and stake and goes straight to its move time.
      return Next(game == 3 ? 7 : 9);
    }
    case 13: {
      if (!Dorv_Casino) return Close();
      // An empty box is tested by its text, since 0 is a valid stake and goes through.
      if (Trim(FNumberEditor->FText).empty()) return;
      const int64_t value = FNumberEditor->FValue;
      const int64_t limit = Dorv_Casino->FCurrency == 1 ? 6000000 : 6000;
      if (value < 0 || value > limit) return FNumberEditor->SetText(std::string());
      Dorv_Casino->FStake = uint32_t(value);
      // Game 1 leads to kind 5, game 2 to 6 and game 4 to 8, so the numbering of the move-time
      // kinds must keep this distance.
      return Next(game + 4);
    }
    default: ConfirmMoveTime();
  }
}

// Handles the last question. An empty box changes nothing and a value out of range clears the box;
// in both cases the menu stays. A valid time sends the stake first and then request 25 with the
// table's settings.
void TDorv_CasinoMenu::ConfirmMoveTime() {
  int32_t low = 0, high = 0;
  if (!MoveTimeRange(FKind, low, high) || !FNumberEditor) return;
  if (Trim(FNumberEditor->FText).empty()) return;
  const int64_t value = FNumberEditor->FValue;
  if (value < low || value > high) return FNumberEditor->SetText(std::string());
  if (!Dorv_Casino) return;
  TDorv_Casino& hall = *Dorv_Casino;
  hall.FMoveTime = uint8_t(value);
  // Overwrites any password still held by the hall, so a public table goes out with six blanks.
  if (hall.FPrivacy == 1) hall.FPassword = std::string(6, ' ');
  const std::string tableStake{char(hall.FMyTable), char(hall.FStake & 0xFF), char(hall.FCurrency)};
  // Kind 10 sends two stake requests, this one and 193 below, while kind 12 sends 188 alone.
  if (FKind == 10) SendMenu(182, tableStake);
  if (FKind == 12) {
    SendMenu(188, tableStake);
  } else {
    std::string stake{char(hall.FGameKind), char(hall.FMyTable), char(hall.FCurrency)};
    // The low byte goes first: 6000000 is 0x5B8D80 and is sent as 80 8D 5B 00.
    for (int32_t b = 0; b < 4; ++b) stake += char(hall.FStake >> (8 * b) & 0xFF);
    SendMenu(193, stake);
  }
  // The message comes last and carries no length, so the fields before it need fixed widths;
  // CasinoPassword guarantees the six bytes.
  SendMenu(25, std::string{char(hall.FGameKind), char(hall.FMyTable)} + CasinoPassword(hall.FPassword) +
                   char(hall.FMoveTime) + hall.FMessage);
  hall.FHasSettings = 1;
  hall.FCanPick = 0;
  Close();
}

// Gives up the table number chosen for the set-up; answers already stored in the hall stay there.
void TDorv_CasinoMenu::Cancel() {
  if (Dorv_Casino) Dorv_Casino->FMyTable = 0;
  Close();
}

void TDorv_CasinoMenu::Close() {
  FRows.clear();
  // Must run before the slot is disposed, as it still reads members.
  if (FKind == 1 && !FChose) RestoreCasinoCursor(false);
  DisposeFormSlot(Dorv_CasinoMenu, this);
}

// The limits are written out again in these texts, so a change in MoveTimeRange or in the stake
// limits of Confirm has to be repeated here.
std::string TDorv_CasinoMenu::Prompt() const {
  switch (FKind) {
    case 1: return GB("请选择游戏类别");
    case 3: return GB("请输入该桌通行密码");
    case 4: return GB("请输入桌长说明");
    case 5: return GB("请输入下25手的总时间范围1分~15分");
    case 6: return GB("请输入下10手的总时间范围1分~10分");
    case 7:
    case 8: return GB("请输入此局出手秒数范围5秒~60秒");
    case 9: return GB("请选择筹码为何？");
    case 10: return GB("请输入此局出手秒数范围5秒~10秒");
    case 11: return GB("请选择该桌下注大小");
    case 12: return GB("请输入此局出手秒数范围10秒~20秒");
    case 13:
      return GB(Dorv_Casino && Dorv_Casino->FCurrency != 1 ? "  请输入此局筹码       0~6000两"
                                                             : "  请输入此局筹码      0~6000000两");
    default: return std::string();
  }
}

void TDorv_CasinoMenu::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  if (FFramePic >= 0) {
    const bool memo = FKind == 4;
    DrawMenuPicture(FFramePic, FLeft + (memo ? 46 : 60), FTop + (memo ? 56 : 80), true);
  }
  const std::string prompt = Prompt();
  if (FKind == 1) DrawControlText(0, FLeft + 84, FTop + 45, 0, ListPrompt, 0, 116, 20, prompt, true);
  else if (IsListKind()) DrawControlText(0, FLeft + 64, FTop + 50, 0, ListPrompt, 0, 148, 20, prompt, true);
  else if (FKind == 4) DrawControlText(0, FLeft + 120, FTop + 30, 0, MenuBlue, 0, 148, 20, prompt, true);
  else if (FKind != 2)
    DrawControlText(0, FLeft + 64, FTop + (FKind == 3 ? 50 : 30), 0, MenuBlue, 0, 148, 20, prompt, true);
  if (IsListKind()) DrawMenuPicture(FTrackPicture, FLeft + 258, FTop + 85, true);
  const int32_t hovered = MenuHandler ? RowAt(MenuHandler->FMouseX - FLeft, MenuHandler->FMouseY - FTop) : -1;
  // The second test matters once Close has emptied FRows, because FShownRows keeps its old count.
  for (int32_t i = 0; i < FShownRows && FTopRow + i < int32_t(FRows.size()); ++i) {
    const std::string& text = FRows[size_t(FTopRow + i)];
    const bool over = i == hovered;
    // Centres the text at 8 pixels a byte, leaving 16 for the scroll bar: a four-byte name in the
    // 295 wide list starts at 123.
    const int32_t x = FKind == 2 ? 81 : (FWidth - 16 - 8 * int32_t(text.size())) / 2;
    const int32_t y = FKind == 2 ? 65 + 35 * i : 90 + 25 * i;
    const int32_t wrap = FKind == 9 || FKind == 11 ? 232 : 116;
    DrawControlText(0, FLeft + x, FTop + y, 0, over ? MenuGreen : MenuBlue, over ? MenuRed : 0, wrap, 20, text,
                    !over);
  }
}

void TDorv_CasinoMenu::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible || FKind < 1 || FKind > 13) return;
  Paint();
  // The menu claims the mouse before its children are painted, so an editor or button under the
  // pointer can take the hover over from it.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
