// The cross-server windows of the match server: the game list, the room of
// the own game and the ranking.
#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "contests/WCGForm.h"
#include "engine/wb_file.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/ascii_text.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "shell/wb_stage.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/form_slot.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

// Shows three windows around cross-server matches: the list of open games, the seats of the own
// game, and the ranking with its player query. Their load methods copy rows from StageCtrl's
// tables or a message body into members that painting and clicks index, so these copies must be
// renewed when the tables change. Clicks send requests through MsgSender and leave the tables
// untouched. The list and the ranking share the row and thumb helpers, which keep FirstRow,
// DrawnRows and the thumb in agreement. Hit areas are written out again in the paint and press
// methods and must match.
std::unique_ptr<TZov_WCGHistoryForm> WCGHistoryForm;

namespace {

// Colours are 16-bit 5-6-5 values: 0xF800 is full red, 0x07E0 full green, 0x001F full blue.
constexpr TColor565 CrossWhite = 0xFFFF, CrossYellow = 0xFFE0, CrossRed = 0xF800, CrossGreen = 0x07E0;
constexpr TColor565 CrossBlue = 0x001F, CrossCyan = 0x07FF, CrossMagenta = 0xF81F, CrossHead = 0xFE04;
constexpr TColor565 CrossOrange = 0xFC00, CrossGrey = 0x0841, CrossDarkGreen = 0x0540;
// Row i starts at 80 + 21 * i below the window's top, so row 3 is at 143. Painting and presses
// both use these two values.
constexpr int32_t CrossRowPitch = 21, CrossRowsTop = 80;
// These are positions of the thumb's upper edge, not the ends of its track; the list's thumb
// travels 345 - 42 = 303 pixels.
constexpr int32_t ListThumbFirst = 42, ListThumbLast = 345;
constexpr int32_t RankThumbFirst = 84;
// These limits count bytes. A Chinese character takes two bytes in GB text, so a name of 16 bytes
// holds eight of them.
constexpr size_t ServerLabelBytes = 9, IniLabelBytes = 5, CrossLongestName = 16;
// Caps the ranking rows that are loaded and also the lines taken from server.ini.
constexpr int32_t LargestRanking = 1000;

// The back colour comes before the font colour here, while DrawControlText takes them the other
// way round. A Back of 0 also sets that call's last argument, so 0 is not passed on as just
// another colour.
void CrossText(int32_t X, int32_t Y, int32_t Line, int32_t Wrap, TColor565 Back, TColor565 Font,
               const std::string& Text, int32_t Style = 0, bool Large = false) {
  DrawControlText(Large ? 2 : 0, X, Y, Style, Font, Back, Wrap, Line, Text, Back == 0);
}

// The bounds are relative to the window. The caller keeps the plain pointer to attach a handler,
// and no code here deletes the button.
Twb_Button* CrossButton(Twb_Form* Window, const std::string& Picture, int32_t Left, int32_t Top, int32_t Width,
                        int32_t Height) {
  Twb_Button* button = new Twb_Button(Window);
  button->FPicture = MenuPictureNumber(Picture);
  button->SetBounds(Left, Top, Width, Height);
  button->FVisible = 1;
  button->FEnabled = 1;
  return button;
}

// First is the starting place as well as the lowest position, and Last the highest. The thumb is
// 27 pixels high, so its lower edge reaches Last + 27.
Twb_ScrollButton* CrossThumb(Twb_Form* Window, int32_t Left, int32_t First, int32_t Last) {
  Twb_ScrollButton* thumb = new Twb_ScrollButton(Window);
  thumb->FOrientation = 1;
  thumb->FPicture = MenuPictureNumber("cser_2");
  thumb->SetBounds(Left, First, 15, 27);
  thumb->SetMinPos(First);
  thumb->SetMaxPos(Last);
  thumb->FVisible = 1;
  thumb->FEnabled = 1;
  return thumb;
}

// The picture of a simplified or a traditional display, chosen once.
std::string CrossByDisplay(const char* Simplified, const char* Traditional) {
  return IsSimplifiedChinese(false) ? Simplified : Traditional;
}

// Gives 0 without an own man. Empty seats and unused games carry 0 too, so callers must rule it
// out before they compare ids.
int32_t CrossOwnId() { return wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->FId : 0; }

const Twb_Man* CrossManOnMap(int32_t Id) { return wb_Mans && Id != 0 ? wb_Mans->FindMan(Id) : nullptr; }

// Game 1-500 of the table, nullptr outside it.
const TMatchTable* CrossGameAt(int32_t Index) {
  if (!StageCtrl || Index < 1 || Index > TMatchTableStore::Count) return nullptr;
  return &StageCtrl->FTables.At(Index);
}

// The first drawn row, the drawn rows and a first row that the rows still
// reach.
void CrossFitRows(int32_t RowCount, int32_t Visible, int32_t& FirstRow, int32_t& DrawnRows) {
  // With 20 rows and 14 visible, a first row of 9 is pulled back to 6 and 14 rows are drawn. With
  // 5 rows it becomes 0 and 5 are drawn; the inner max keeps the upper bound from going negative
  // on such short lists.
  FirstRow = std::clamp(FirstRow, 0, std::max(0, RowCount - Visible));
  DrawnRows = RowCount < FirstRow + Visible ? RowCount - FirstRow : Visible;
}

int32_t CrossThumbTop(int32_t RowCount, int32_t Visible, int32_t FirstRow, int32_t First, int32_t Last) {
  // Spreads the possible first rows evenly over the thumb's travel. For 24 rows, 14 visible, first
  // row 5 and a travel from 42 to 345 it gives 42 + 303 * 5 / 10 = 193. The early case also keeps
  // the divisor from being 0.
  return RowCount <= Visible ? First : First + (Last - First) * FirstRow / (RowCount - Visible);
}

// Used to align numbers to the right at 8 pixels a character: 12 ending at 420 starts at 404.
int32_t CrossDigits(int32_t Value) { return int32_t(std::to_string(Value).size()); }

// The map size of a mode byte (its units digit) and its status rule.
std::string CrossMapSizeText(uint8_t Mode) {
  static const char* const sizes[3] = {"地图:大", "地图:中", "地图:小"};
  // Mode 12 has units 2 and reads as the small map; units 3 to 9 name no size and give an empty
  // text.
  const int32_t units = Mode < 10 ? Mode : Mode % 10;
  return units <= 2 ? GB(sizes[units]) : std::string();
}

}  // namespace

// --- the game list ---------------------------------------------------------

TZov_WCGForm::TZov_WCGForm() {
  SetBounds(280, 40, 500, 450);
  SetBorderWidth(8);
  LoadFrameStyle2();
  FVisible = 1;
  FEnabled = 1;
  FBackground = MenuPictureNumber("cser_1");
  FPanel = MenuPictureNumber("cser_3");
  FJoinButton = CrossButton(this, CrossByDisplay("cser_15", "cser_9"), 38, 390, 95, 32);
  // The handlers capture this, so they are usable only as long as the window lives.
  FJoinButton->OnMouseDown = [this] { JoinClick(); };
  FCreateButton = CrossButton(this, CrossByDisplay("cser_16", "cser_10"), 202, 390, 95, 32);
  FCreateButton->OnMouseDown = [this] { CreateClick(); };
  FLeaveButton = CrossButton(this, CrossByDisplay("cser_17", "cser_11"), 365, 390, 95, 32);
  FLeaveButton->OnMouseDown = [this] { Close(); };
  FUpButton = CrossButton(this, "scr007", 455, 32, 12, 12);
  FUpButton->OnMouseDown = [this] { ScrollUp(); };
  FDownButton = CrossButton(this, "scr008", 455, 370, 12, 12);
  FDownButton->OnMouseDown = [this] { ScrollDown(); };
  FThumb = CrossThumb(this, 453, ListThumbFirst, ListThumbLast);
  // One callback turns the thumb's place into FirstRow, the other puts the thumb back on the exact
  // place of that row.
  FThumb->OnChange = [this] { ThumbChanged(); };
  FThumb->OnRelease = [this] { SyncThumb(); };
}

void TZov_WCGForm::Open() {
  Refresh();
  if (MenuHandler) MenuHandler->FocusControl(this);
}

// Fills six parallel lists in which one index means the same game, so a new column needs its push
// in the same pass. Unused games are skipped, which is why a row number is not a table index and
// the host's id is kept with the row.
void TZov_WCGForm::Refresh() {
  ServerLabels.clear(), HostNames.clear(), GameNames.clear();
  Counts.clear(), Maxima.clear(), HostIds.clear();
  for (int32_t i = 1; StageCtrl && i <= TMatchTableStore::Count; ++i) {
    const TMatchTable& game = StageCtrl->FTables.At(i);
    if (game.Creator == 0) continue;
    const Twb_Man* host = CrossManOnMap(game.Creator);
    // A host known to wb_Mans gives his own name; for others the table's display text stands in.
    HostNames.push_back(host ? host->GetName() : game.Display);
    GameNames.push_back(game.Name);
    Counts.push_back(game.Players);
    Maxima.push_back(game.Limit);
    HostIds.push_back(game.Creator);
    // The server label is the display text before its first '(': "abc(def" gives "abc". Without a
    // bracket the first 9 bytes are taken.
    const size_t bracket = game.Display.find('(');
    ServerLabels.push_back(bracket != std::string::npos ? game.Display.substr(0, bracket)
                                                        : game.Display.substr(0, ServerLabelBytes));
  }
  RowCount = int32_t(HostIds.size());
  // A table that shrank while the list was scrolled: the first row and the
  // selection are brought within the rows it has now.
  CrossFitRows(RowCount, VisibleRows, FirstRow, DrawnRows);
  if (Selected >= RowCount) Selected = -1;
}

void TZov_WCGForm::Close() {
  if (MouseCursor) MouseCursor->CancelMode();
  // Disposal comes last because the window gives itself up here; no member may be used after it.
  DisposeFormSlot(WCGForm, this);
}

// The checks go from the general to the particular, an empty list, no selection, a full game, so
// that the notice names the first obstacle. The later ones index the lists by Selected and need
// the range check before them.
void TZov_WCGForm::JoinClick() {
  if (RowCount == 0) {
    Notice(GB("请创立新游戏..."));
    return;
  }
  if (Selected < 0 || Selected >= RowCount) {
    Notice(GB("请选择欲加入的战役"));
    return;
  }
  if (Counts[size_t(Selected)] >= Maxima[size_t(Selected)]) {
    Notice(GB("此战役上限人数已满"));
    return;
  }
  // The id is taken before the selection is cleared, since Selected is the index it is read with.
  // The request names the game by its host.
  const int32_t host = HostIds[size_t(Selected)];
  Selected = -1;
  if (MsgSender) MsgSender->SendCrossGameJoin(host);
}

void TZov_WCGForm::CreateClick() {
  if (!TextInputForm) return;
  // The name arrives later in NameEntered. The callback captures this, and the window passes
  // itself along as the dialog's owner.
  TextInputForm->ShowTextInput(GB("请输入游戏名称"),
                               [this](bool OK, const std::string& Text) { NameEntered(OK, Text); }, TDialogOwner(*this));
}

void TZov_WCGForm::NameEntered(bool OK, const std::string& Text) {
  if (!OK) return;
  const std::string name = Twb_ControlForm::StripDirtyWords(Text, Twb_ControlForm::UpperCopy(Text));
  // The length is checked after the word filter, on the name that would be sent. The dialog is
  // checked before the window is hidden, because its answer is what shows the window again.
  if (name.empty() || name.size() > CrossLongestName || !OKCancelForm) return;
  SetVisible(false);
  OKCancelForm->ShowConfirmKey(name, GB("确定将游戏名称设定为: 「") + name + GB("」？"),
                               [](bool Confirmed, const std::string& Name) {
                                 // The answer goes through the global slot instead of a captured
                                 // this, so it does nothing if the window was closed meanwhile.
                                 if (WCGForm) WCGForm->NameConfirmed(Confirmed, Name);
                               });
}

// The window comes back on either answer; a refusal just skips the request. The old selection is
// dropped in both cases.
void TZov_WCGForm::NameConfirmed(bool OK, const std::string& Name) {
  SetVisible(true);
  Selected = -1;
  if (OK && MsgSender) MsgSender->SendCrossGameCreate(Name);
}

void TZov_WCGForm::ScrollUp() {
  if (FirstRow >= 1) --FirstRow;
  CrossFitRows(RowCount, VisibleRows, FirstRow, DrawnRows);
  SyncThumb();
}

void TZov_WCGForm::ScrollDown() {
  // For a list shorter than the window the bound is zero or negative, so the first row stays 0.
  if (FirstRow < RowCount - VisibleRows) ++FirstRow;
  CrossFitRows(RowCount, VisibleRows, FirstRow, DrawnRows);
  SyncThumb();
}

void TZov_WCGForm::ThumbChanged() {
  // Without this return a list that fits would yield a zero or negative row span.
  if (RowCount <= VisibleRows) return;
  // The reverse of CrossThumbTop. With ten rows beyond the visible ones and the thumb at 200, 10 *
  // (200 - 42) / 303 gives first row 5.
  FirstRow = (RowCount - VisibleRows) * (FThumb->FTop - ListThumbFirst) / (ListThumbLast - ListThumbFirst);
  CrossFitRows(RowCount, VisibleRows, FirstRow, DrawnRows);
}

void TZov_WCGForm::SyncThumb() {
  FThumb->SetTop(CrossThumbTop(RowCount, VisibleRows, FirstRow, ListThumbFirst, ListThumbLast));
}

// Draws just the frame and the headings; the rows follow in PaintAndHitTest, as their colours
// depend on the mouse.
void TZov_WCGForm::Paint() {
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  DrawMenuPicture(FPanel, FLeft + 24, FTop + 40, true);
  CrossText(FLeft + 150, FTop + 15, 20, 320, 0, CrossCyan, GB("跨伺服器对战选单"), 0, true);
  if (RowCount == 0) {
    CrossText(FLeft + 180, FTop + 130, 20, 320, 0, CrossMagenta, GB("请创立新游戏..."), 1);
    return;
  }
  const struct {
    int32_t X;
    const char* Text;
  } heads[4] = {{45, "伺服器"}, {135, "玩家名称"}, {280, "游戏名称"}, {405, "人数"}};
  for (const auto& head : heads) CrossText(FLeft + head.X, FTop + 55, 20, 320, 0, CrossHead, GB(head.Text), 1);
}

void TZov_WCGForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // On a simplified display the server label moves 10 pixels left, to 35, and the host's name 10
  // right, to 125, which widens the label's column by 20.
  const int32_t d = IsSimplifiedChinese(false) ? 10 : 0;
  for (int32_t i = 0; i < DrawnRows; ++i) {
    const size_t r = size_t(i + FirstRow);
    // DrawnRows dates from the last refresh or scroll; this check keeps the index within the
    // lists.
    if (r >= HostIds.size()) break;
    const int32_t y = FTop + CrossRowsTop + CrossRowPitch * i;
    // The same area as in MouseDown: 16 of the 21 pixels of a row react, the rest is a gap.
    const bool hovered = Handler.FMouseX >= FLeft + 45 && Handler.FMouseX < FLeft + 450 && Handler.FMouseY >= y &&
                         Handler.FMouseY < y + 16;
    const auto row = [&](TColor565 Back, TColor565 Font) {
      const auto text = [&](int32_t X, const std::string& Text) { CrossText(FLeft + X, y, 20, 192, Back, Font, Text); };
      text(45 - d, TrimBlanks(ServerLabels[r]));
      text(115 + d, TrimBlanks(HostNames[r]));
      text(260, TrimBlanks(GameNames[r]));
      // The player count ends at 420, where the slash stands, and the limit ends at 445.
      text(420 - 8 * CrossDigits(Counts[r]), std::to_string(Counts[r]));
      text(420, "/");
      text(445 - 8 * CrossDigits(Maxima[r]), std::to_string(Maxima[r]));
    };
    if (hovered)
      row(CrossRed, CrossYellow);
    else
      row(0, CrossWhite);
    // The selected row is drawn a second time, over its ordinary or hovered form.
    if (int32_t(r) == Selected) row(0, CrossYellow);
  }
  // The window claims the mouse before its children are handled, so that a child's claim comes
  // later and can replace it.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TZov_WCGForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  // Clearing first means that a press beside the rows or in the gap between two of them removes
  // the selection.
  Selected = -1;
  for (int32_t i = 0; i < DrawnRows; ++i) {
    const int32_t y = FTop + CrossRowsTop + CrossRowPitch * i;
    if (X >= FLeft + 45 && X < FLeft + 450 && Y >= y && Y < y + 16) {
      Selected = i + FirstRow;
      return;
    }
  }
}

// --- the room of the own game ----------------------------------------------

TZov_WCGSelParty::TZov_WCGSelParty() {
  SetBounds(280, 40, 500, 450);
  SetBorderWidth(8);
  FVisible = 1;
  FEnabled = 1;
  FLeaveButton = CrossButton(this, CrossByDisplay("cser_17", "cser_11"), 310, 390, 95, 32);
  FLeaveButton->OnMouseDown = [this] { LeaveClick(); };
  FStartButton = CrossButton(this, CrossByDisplay("cser_20", "cser_12"), 310, 390, 95, 32);
  FStartButton->OnMouseDown = [this] { StartClick(); };
  FMapSizeButton = CrossButton(this, "cser_7", 96, 398, 18, 18);
  FMapSizeButton->OnMouseDown = [this] { MapSizeClick(); };
  FButtons[0] = FLeaveButton, FButtons[1] = FStartButton, FButtons[2] = FMapSizeButton;
  const auto picture = [](const char* Name) { return MenuPictureNumber(Name); };
  // The pictures fill the fields of FPics by position, so this order must follow the struct's
  // declaration.
  FPics = {picture("cser_1"),  picture("cser_6"),  picture("cser_4"),  picture("cser_8"),
           picture("color_b1"), picture("color_y2"), picture("wcsel_r"), picture("wcsel_b"),
           picture("wcsel_c"), picture("ash009"),  picture("ash010")};
}

// Must run before Reload, which works from the GameIndex set here. IsHost is decided here as well
// and steers the later clicks and hints.
void TZov_WCGSelParty::Open() {
  const Twb_Man* own = OwnMan();
  GameIndex = own ? own->FTableIndex : 0;
  const TMatchTable* game = CrossGameAt(GameIndex);
  // The test against 0 keeps an unused game from matching an own id of 0, which would make a
  // missing man the host.
  IsHost = game && game->Creator != 0 && game->Creator == CrossOwnId();
  if (IsHost) {
    FStartButton->SetBounds(240, 390, 95, 32);
    FLeaveButton->SetBounds(365, 390, 95, 32);
  }
  if (MenuHandler) MenuHandler->FocusControl(this);
}

void TZov_WCGSelParty::Reload() {
  // A game index outside the table shows empty seats.
  const TMatchTable* game = CrossGameAt(GameIndex);
  if (!game) return;
  // Seats are numbered from 1 in the views and in the requests, but the table's array starts at 0:
  // view k belongs to Seat[k - 1].
  for (int32_t k = 1; k <= SeatCount; ++k) {
    const TMatchSeat& seat = game->Seat[k - 1];
    const Twb_Man* man = CrossManOnMap(seat.Id);
    if (!man) continue;
    TCrossSlotView& view = Seats[k];
    view.Name = man->GetName();
    view.Wins = man->FMatchScore1;
    view.Losses = man->FMatchScore2;
    view.Rank = man->FMatchRank;
    view.ServerTag = Twb_StageCtrl::ShortenName(man->FServerTag);
    view.Closed = seat.Open == 0 ? 1 : 0;
  }
  // Paint and the hover texts use this copy of the mode, whereas the clicks read the table's
  // current value.
  Mode = game->State;
}

void TZov_WCGSelParty::Close() {
  if (MouseCursor) MouseCursor->CancelMode();
  DisposeFormSlot(WCGSelParty, this);
}

void TZov_WCGSelParty::LeaveClick() {
  const TMatchTable* game = CrossGameAt(GameIndex);
  if (!game) return;
  // The host's leaving dissolves the whole game, so he sends no seat number. A guest has to name
  // his seat, which is looked up by his id.
  if (IsHost) {
    if (MsgSender) MsgSender->SendCrossGameDissolve();
    return;
  }
  const int32_t own = CrossOwnId();
  for (int32_t k = 1; k <= SeatCount; ++k)
    if (own != 0 && game->Seat[k - 1].Id == own) {
      if (MsgSender) MsgSender->SendCrossGameLeave(uint8_t(k));
      return;
    }
}

// The host can start once both camps have a player and every occupied seat is confirmed, his own
// included. Empty seats count for neither check.
void TZov_WCGSelParty::StartClick() {
  const TMatchTable* game = CrossGameAt(GameIndex);
  if (!IsHost || !game) return;
  int32_t camps[2] = {0, 0};
  bool unconfirmed = false;
  for (const TMatchSeat& seat : game->Seat) {
    if (seat.Id == 0) continue;
    // The table's value 1 is counted at index 1, which the notice calls camp two; other values
    // count as camp one.
    ++camps[seat.Camp == 1 ? 1 : 0];
    unconfirmed = unconfirmed || seat.Confirmed == 0;
  }
  // The notice names camp one if that alone is empty. In the other cases, both camps empty among
  // them, it names camp two.
  if (camps[0] == 0 || camps[1] == 0) {
    Notice(GB(camps[0] == 0 && camps[1] != 0 ? "《阵营一》尚未有玩家加入.." : "《阵营二》尚未有玩家加入.."));
    return;
  }
  if (unconfirmed) {
    Notice(GB("尚有人未确认,无法开启战役"));
    return;
  }
  if (MsgSender) MsgSender->SendCrossGameStart();
}

void TZov_WCGSelParty::MapSizeClick() {
  const TMatchTable* game = CrossGameAt(GameIndex);
  if (!IsHost || !game) return;
  const uint8_t m = game->State;
  // The mode's units are the map size and go round 0, 1, 2; ten is added again if the status rule
  // was on. 11 becomes 12, and 12 becomes 10.
  int32_t u = (m < 10 ? m : m % 10) + 1;
  if (u > 2) u = 0;
  if (MsgSender) MsgSender->SendCrossGameMode(uint8_t(m >= 10 ? u + 10 : u));
}

void TZov_WCGSelParty::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const TMatchTable* game = CrossGameAt(GameIndex);
  // Every press here only asks the server.
  if (!game || !MsgSender) return;
  const int32_t x = X - FLeft, y = Y - FTop, own = CrossOwnId();
  // Left and top belong to the area, right and bottom do not.
  const auto in = [x, y](int32_t L, int32_t T, int32_t R, int32_t B) { return x >= L && x < R && y >= T && y < B; };
  for (int32_t r = 0; r < 8; ++r)
    for (int32_t side = 0; side < 2; ++side) {
      // The left column holds seats 1 to 8, the right one 9 to 16, 237 pixels further on. Row 2 on
      // the right side is seat 2 + 1 + 8 = 11.
      const int32_t s = r + 1 + 8 * side, dx = side == 0 ? 0 : 237;
      const TMatchSeat& seat = game->Seat[s - 1];
      const bool mine = own != 0 && seat.Id == own;
      if (in(213 + dx, 60 + 40 * r, 236 + dx, 83 + 40 * r)) {
        // Camp 1 moves to 2 and 2 to 1.
        if (mine) MsgSender->SendCrossGameCamp(seat.Camp == 1 ? 1 : 2, uint8_t(s));
        // The host may act on the seats of others, except seat 1. A player on an open seat is
        // removed, an empty open seat is sent with 2 and a closed one with 1.
        if (IsHost && s >= 2 && !mine) {
          if (Seats[s].Closed == 0) {
            if (seat.Id != 0)
              MsgSender->SendCrossGameRemove(seat.Id, uint8_t(s));
            else
              MsgSender->SendCrossGameSeat(2, uint8_t(s));
          } else {
            MsgSender->SendCrossGameSeat(1, uint8_t(s));
          }
        }
      }
      // The own mark is a toggle: the request carries the opposite of the present confirmation.
      if (in(27 + dx, 58 + 40 * r, 46 + dx, 77 + 40 * r) && mine)
        MsgSender->SendCrossGameConfirm(uint8_t(s), seat.Confirmed == 0);
    }
  if (IsHost && in(138, 408, 234, 424)) {
    const uint8_t m = game->State;
    // Adds or takes away ten and so keeps the map size in the units: 2 becomes 12 and 12 becomes 2
    // again.
    MsgSender->SendCrossGameMode(uint8_t(m < 10 ? m + 10 : m - 10));
  }
}

// The names and closed marks come from the copied views, the camps and confirmations straight from
// the table. Without a table entry the seats are still drawn, but without those marks.
void TZov_WCGSelParty::Paint() {
  const TMatchTable* game = CrossGameAt(GameIndex);
  const int32_t own = CrossOwnId();
  DrawMenuPicture(FPics.Background, FLeft, FTop, true);
  DrawMenuPicture(FPics.Bottom, FLeft + 32, FTop + 396, true);
  for (int32_t side = 0; side < 2; ++side) {
    const int32_t dx = side == 0 ? 0 : 241;
    CrossText(FLeft + 96 + dx, FTop + 30, 20, 320, 0, CrossGreen, GB("玩家名称"), 1);
    CrossText(FLeft + 206 + dx, FTop + 30, 20, 320, 0, CrossGreen, GB("阵营"), 1);
    const int32_t cx = side == 0 ? 30 : 265;
    CrossText(FLeft + cx, FTop + 17, 20, 320, 0, CrossYellow, GB("确"), 1);
    CrossText(FLeft + cx, FTop + 38, 20, 320, 0, CrossYellow, GB("认"), 1);
  }
  for (int32_t r = 0; r < 8; ++r) {
    const int32_t y0 = FTop + 55 + 40 * r, y1 = FTop + 60 + 40 * r;
    for (int32_t side = 0; side < 2; ++side) {
      const int32_t s = r + 1 + 8 * side, dx = side == 0 ? 0 : 237;
      const TCrossSlotView& view = Seats[s];
      DrawMenuPictureRect(FPics.Strip, FLeft + 54 + dx, y0, TRect{0, 0, 120, 35}, true);
      // The strip is drawn in two pieces. The first reaches from 54 to 174 and the second starts
      // at 145 on top of it, which shortens the 180 pixel picture to 151.
      DrawMenuPictureRect(FPics.Strip, FLeft + 145 + dx, y0, TRect{120, 0, 180, 35}, true);
      DrawMenuPicture(FPics.CampBox, FLeft + 213 + dx, y1, true);
      if (game) {
        const TMatchSeat& seat = game->Seat[s - 1];
        if (seat.Id != 0)
          DrawMenuPicture(seat.Camp == 1 ? FPics.Camp2 : FPics.Camp1, FLeft + 215 + dx, FTop + 62 + 40 * r, true);
        DrawMenuPicture(seat.Confirmed ? FPics.Confirmed : FPics.Unconfirmed, FLeft + 29 + (side ? 237 : 0), y1, true);
        if (!view.Name.empty() && own != 0 && seat.Id == own) DrawMenuPicture(FPics.OwnFrame, FLeft + 54 + dx, y0, true);
      }
      if (!view.Name.empty())
        CrossText(FLeft + 64 + (side ? 240 : 0), FTop + 66 + 40 * r, 20, 350, 0, CrossWhite, view.Name);
      // The cover is drawn after the name so that it lies over it.
      if (view.Closed) {
        DrawMenuPicture(FPics.ClosedCover, FLeft + 59 + dx, y1, true);
        CrossText(FLeft + 210 + (side ? 238 : 0), FTop + 64 + 40 * r, 20, 350, 0, CrossGreen, GB("关闭"));
      }
    }
  }
  CrossText(FLeft + 25, FTop + 375, 20, 320, 0, CrossWhite, GB("《 ◎确认选择；■选择阵营 》"));
  CrossText(FLeft + 40, FTop + 408, 20, 120, 0, CrossYellow, CrossMapSizeText(Mode), 1);
  // Ten is the border between the two status rules, the same one the click in MouseDown crosses.
  if (Mode < 10)
    CrossText(FLeft + 138, FTop + 408, 20, 120, CrossGreen, CrossBlue, GB("『一般状态』"));
  else
    CrossText(FLeft + 138, FTop + 408, 20, 120, 0, CrossYellow, GB("『状态免除』"));
  if (IsHost) CrossText(FLeft + 254, FTop + 375, 20, 320, 0, CrossOrange, GB("※点选其他■即关闭该阵营栏位"));
}

// Has to run after Paint, because its frames and texts lie on top of the seats. Its areas repeat
// those of MouseDown for the confirmation and the status rule.
void TZov_WCGSelParty::PaintHover(const Twb_MenuHandler& Handler) {
  const TMatchTable* game = CrossGameAt(GameIndex);
  const int32_t x = Handler.FMouseX - FLeft, y = Handler.FMouseY - FTop, own = CrossOwnId();
  const auto in = [x, y](int32_t L, int32_t T, int32_t R, int32_t B) { return x >= L && x < R && y >= T && y < B; };
  for (int32_t r = 0; game && r < 8; ++r) {
    const int32_t y0 = 55 + 40 * r;
    for (int32_t side = 0; side < 2; ++side) {
      const int32_t s = r + 1 + 8 * side, dx = side == 0 ? 0 : 237;
      const TCrossSlotView& view = Seats[s];
      // A seat without a loaded name has no record to show.
      if (view.Name.empty()) continue;
      const TMatchSeat& seat = game->Seat[s - 1];
      if (in(54 + dx, y0, 204 + dx, y0 + 35)) {
        if (!(own != 0 && seat.Id == own)) DrawMenuPicture(FPics.HoverFrame, FLeft + 54 + dx, FTop + y0, true);
        const std::string line = GB("『") + view.ServerTag + "  " + GB("胜_") + std::to_string(view.Wins) + " " +
                                 GB("败_") + std::to_string(view.Losses) + " " + GB("名次：") +
                                 std::to_string(view.Rank) + GB("』");
        // The right column's text starts at 200, left of its seat at 291, which leaves more room
        // before the window's edge at 500.
        if (side == 0)
          CrossText(FLeft + 154, FTop + y0, 16, 200, CrossGreen, CrossBlue, line);
        else
          CrossText(FLeft + 200, FTop + y0, 16, 200, CrossWhite, CrossBlue, line);
      }
      if (in(27 + dx, 58 + 40 * r, 46 + dx, 77 + 40 * r))
        CrossText(FLeft + (side ? 259 : 22), FTop + 70 + 40 * r, 16, 200, seat.Confirmed ? CrossYellow : CrossRed, 0,
                  GB(seat.Confirmed ? "已确认" : "未确认"));
    }
  }
  // Just the host sees this highlight, as the press is ignored for the others.
  if (IsHost && in(138, 408, 234, 424))
    CrossText(FLeft + 138, FTop + 408, 20, 120, CrossRed, 0, GB(Mode < 10 ? "『一般状态』" : "『状态免除』"));
}

void TZov_WCGSelParty::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  PaintHover(Handler);
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- the ranking -----------------------------------------------------------

TZov_WCGHistoryForm::TZov_WCGHistoryForm() {
  SetBounds(280, 80, 300, 400);
  SetBorderWidth(8);
  LoadFrameStyle2();
  FVisible = 1;
  FEnabled = 1;
  FBackground = MenuPictureNumber("ash004");
  FQueryPanel = MenuPictureNumber("sghost03");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(300, 6, 16, 16);
  FCloseButton->FVisible = FCloseButton->FEnabled = 1;
  FCloseButton->OnMouseDown = [this] { Close(); };
  FUpButton = CrossButton(this, "scr007", 300, 72, 12, 12);
  FUpButton->OnMouseDown = [this] { ScrollUp(); };
  FDownButton = CrossButton(this, "scr008", 300, 350, 12, 12);
  FDownButton->OnMouseDown = [this] { ScrollDown(); };
  FThumb = CrossThumb(this, 298, RankThumbFirst, 320);
  FThumb->OnChange = [this] { ThumbChanged(); };
  FThumb->OnRelease = [this] { SyncThumb(); };
  FQueryButton = CrossButton(this, CrossByDisplay("clrball7", "clrball6"), 120, 160, 70, 30);
  FQueryButton->OnMouseDown = [this] { QueryClick(); };
  FEditor = new Twb_Editor(this);
  // Needs both the query button and the editor, so it follows their creation.
  PlaceQueryPanel();
  FEditor->SetMaxLength(int32_t(CrossLongestName));
  FEditor->SetFontColor(CrossYellow);
  FEditor->SetBackColor(0);
  FEditor->FVisible = FEditor->FEnabled = 1;
}

// Each page brings its own rows, thumb range and row-down button: the query
// page keeps 8 rows above its panel, the others run to the window's foot. The
// window is reused, so a page never inherits the query page's shorter track.
void TZov_WCGHistoryForm::UpdateRows(int32_t Count) {
  // Page must be set before this runs, since the row count and the down button's place depend on
  // it.
  VisibleRows = Page == 1 ? 8 : 14;
  FThumb->SetMaxPos(ThumbMaximum());
  FDownButton->SetBounds(300, Page == 1 ? 230 : 350, 12, 12);
  RowCount = Count;
  CrossFitRows(RowCount, VisibleRows, FirstRow, DrawnRows);
  // Selected indexes ServerNames, so it is dropped on the pages that leave that list empty. Found
  // indexes Labels: -2 means no result to show, -1 a search without a hit, 0 and above the row
  // that was found.
  if (Selected >= int32_t(ServerNames.size())) Selected = -1;
  if (Found >= int32_t(Labels.size())) Found = -2;
  if (MenuHandler) MenuHandler->FocusControl(this);
}

// The name editor and its query button of the query page; the other pages
// shrink them away.
void TZov_WCGHistoryForm::PlaceQueryPanel() {
  FQueryButton->SetBounds(120, 160, 70, 30);
  FEditor->SetBounds(40, 116, 150, 32);
}

void TZov_WCGHistoryForm::Load(uint8_t NewPage, int32_t Limit) {
  Labels.clear(), Servers.clear(), ServerNames.clear();
  Ranks.clear(), Wins.clear(), Losses.clear();
  Page = NewPage;
  const std::vector<TRankingRow> none;
  const std::vector<TRankingRow>& table = StageCtrl ? StageCtrl->FRanking : none;
  if (Page == 0) {
    int32_t n = 0;
    // Limit counts the rows that are shown, not the entries looked at, so empty entries do not use
    // it up.
    for (size_t i = 0; i < table.size() && i < size_t(LargestRanking) && n < Limit; ++i) {
      const TRankingRow& row = table[i];
      if (row.Id == 0) continue;
      ++n;
      const std::string server = Twb_StageCtrl::ShortenName(row.Server);
      Labels.push_back(server + "  " + row.Name);
      Servers.push_back(server);
      Wins.push_back(row.Wins);
      Losses.push_back(row.Second);
      // The rank on this page is the running number, not the stored one: entries with ids 7, 0, 9
      // get ranks 1 and 2.
      Ranks.push_back(n);
    }
    FQueryButton->SetBounds(0, 0, 0, 0);
    FEditor->SetBounds(0, 0, 0, 0);
    UpdateRows(int32_t(Labels.size()));
    return;
  }
  if (Page == 1) {
    // The query page loads without regard to Limit, so a search also reaches players below the
    // shown ranking.
    for (size_t i = 0; i < table.size() && i < size_t(LargestRanking); ++i) {
      const TRankingRow& row = table[i];
      if (row.Id == 0) continue;
      // The bare name, without the server in front, because QueryClick compares it with the typed
      // text.
      Labels.push_back(row.Name);
      Servers.push_back(Twb_StageCtrl::ShortenName(row.Server));
      Wins.push_back(row.Wins);
      Losses.push_back(row.Second);
      Ranks.push_back(row.Rank);
    }
    LoadServerNames();
    PlaceQueryPanel();
    if (MenuHandler) MenuHandler->FocusControl(FEditor);
    // The rows that scroll on this page are the servers; the loaded players appear only as a
    // search result.
    UpdateRows(int32_t(ServerNames.size()));
    return;
  }
  UpdateRows(0);
}

void TZov_WCGHistoryForm::LoadList(int32_t Count, const std::string& Body) {
  Page = 2;
  Labels.clear(), Servers.clear(), ServerNames.clear();
  Ranks.clear(), Wins.clear(), Losses.clear();
  // Whole rows only, and never more than a ranking holds.
  const int32_t rows = std::min({Count, int32_t(Body.size() / TRankingRow::WireSize), LargestRanking});
  for (int32_t i = 0; i < rows; ++i) {
    const TRankingRow row = TRankingRow::Read(Body.data() + size_t(i) * TRankingRow::WireSize);
    const std::string server = Twb_StageCtrl::ShortenName(row.Server);
    Labels.push_back(server + "  " + row.Name);
    Servers.push_back(server);
    Wins.push_back(row.Wins);
    Losses.push_back(row.Second);
    Ranks.push_back(row.Rank);
  }
  FQueryButton->SetBounds(0, 0, 0, 0);
  FEditor->SetBounds(0, 0, 0, 0);
  UpdateRows(int32_t(Labels.size()));
}

// Each line taken gives one entry, an empty one if it has no star. "AB*x" gives "AB"; a longer
// label is cut to 5 bytes.
void TZov_WCGHistoryForm::LoadServerNames() {
  ServerNames.clear();
  std::vector<std::string> lines;
  try {
    lines = Files::SplitTextLines(Files::ReadAll(ProgramFolder + "server.ini"));
  } catch (const std::exception&) {
    // Unreadable: the query page shows no server labels.
    return;
  }
  for (const std::string& line : lines) {
    if (ServerNames.size() >= size_t(LargestRanking)) break;
    const size_t star = line.find('*');
    ServerNames.push_back(star == std::string::npos ? std::string() : line.substr(0, std::min(star, IniLabelBytes)));
  }
}

void TZov_WCGHistoryForm::QueryClick() {
  // Cleared before the checks so that an older result disappears even when the query is turned
  // down.
  Found = -2;
  if (Selected < 0 || Selected >= int32_t(ServerNames.size())) {
    Notice(GB("请选择伺服器"));
    return;
  }
  if (FEditor->FText.empty()) {
    Notice(GB("请输入正确名称"));
    return;
  }
  // Stands as the answer if the loop finds nothing.
  Found = -1;
  for (size_t i = 0; i < Labels.size(); ++i)
    if (Labels[i] == FEditor->FText && Servers[i] == ServerNames[size_t(Selected)]) {
      // The entry is emptied on a hit alone; after a miss the name and the server remain for
      // another try.
      Selected = -1;
      FEditor->SetText("");
      Found = int32_t(i);
      return;
    }
}

void TZov_WCGHistoryForm::Close() {
  Labels.clear(), Servers.clear(), ServerNames.clear();
  Ranks.clear(), Wins.clear(), Losses.clear();
  DisposeFormSlot(WCGHistoryForm, this);
}

void TZov_WCGHistoryForm::ScrollUp() {
  if (FirstRow >= 1) --FirstRow;
  CrossFitRows(RowCount, VisibleRows, FirstRow, DrawnRows);
  SyncThumb();
}

void TZov_WCGHistoryForm::ScrollDown() {
  if (FirstRow < RowCount - VisibleRows) ++FirstRow;
  CrossFitRows(RowCount, VisibleRows, FirstRow, DrawnRows);
  SyncThumb();
}

void TZov_WCGHistoryForm::ThumbChanged() {
  // The same guard as in the game list: below it the row span would be zero or negative.
  if (RowCount <= VisibleRows) return;
  // The travel differs by page, so its lower end is asked for each time instead of being a
  // constant.
  FirstRow = (RowCount - VisibleRows) * (FThumb->FTop - RankThumbFirst) / (ThumbMaximum() - RankThumbFirst);
  CrossFitRows(RowCount, VisibleRows, FirstRow, DrawnRows);
}

void TZov_WCGHistoryForm::SyncThumb() {
  FThumb->SetTop(CrossThumbTop(RowCount, VisibleRows, FirstRow, RankThumbFirst, ThumbMaximum()));
}

void TZov_WCGHistoryForm::Paint() {
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  // A second slice of the background, its columns 200 to 300, is put at 240 and carries the
  // picture on to 340, so the scroll buttons at 300 lie on it.
  DrawMenuPictureRect(FBackground, FLeft + 240, FTop, TRect{200, 0, 300, 400}, true);
  static const char* const titles[3] = {"【武林风云榜】", "【个人战绩】", "【个人战绩】"};
  // The title moves 10 pixels per page: 82, 92, 102. The check also keeps the index within the
  // three titles.
  if (Page <= 2) CrossText(FLeft + 82 + 10 * Page, FTop + 20, 18, 192, 0, CrossRed, GB(titles[Page]), 0, true);
  if (Page == 0 || Page == 2) {
    const struct {
      int32_t X;
      const char* Text;
    } heads[4] = {{16, "名次"}, {60, "伺服器"}, {140, "玩家名称"}, {254, "胜利场数"}};
    for (const auto& head : heads) CrossText(FLeft + head.X, FTop + 56, 18, 192, 0, CrossDarkGreen, GB(head.Text), 1);
    return;
  }
  if (Page != 1) return;
  DrawMenuPictureRect(FQueryPanel, FLeft + 35, FTop + 120, TRect{0, 0, 175, 34}, true);
  CrossText(FLeft + 36, FTop + 100, 18, 192, 0, CrossGrey, GB("请输入欲查询的玩家名称"));
  CrossText(FLeft + 220, FTop + 56, 18, 192, 0, CrossGrey, GB("请选择伺服器"));
  if (Found == -1) CrossText(FLeft + 70, FTop + 220, 18, 192, 0, CrossBlue, GB("查无此玩家"), 0, true);
  if (Found >= 0 && Found < int32_t(Labels.size())) {
    const size_t f = size_t(Found);
    CrossText(FLeft + 30, FTop + 255, 18, 300, 0, CrossBlue, Labels[f], 0, true);
    CrossText(FLeft + 30, FTop + 285, 18, 300, 0, CrossBlue, GB("胜利场数") + GB("：") + std::to_string(Wins[f]), 0,
              true);
    CrossText(FLeft + 30, FTop + 315, 18, 300, 0, CrossBlue, GB("败战场数") + GB("：") + std::to_string(Losses[f]), 0,
              true);
    // A stored rank below 1 means the player has no place in the ranking, so a text replaces the
    // number.
    if (Ranks[f] < 1)
      CrossText(FLeft + 30, FTop + 345, 18, 300, 0, CrossRed, GB("并未排上名次"), 0, true);
    else
      CrossText(FLeft + 30, FTop + 345, 18, 300, 0, CrossBlue, GB("名次") + GB("：") + std::to_string(Ranks[f]), 0,
                true);
  }
}

void TZov_WCGHistoryForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  for (int32_t i = 0; i < DrawnRows; ++i) {
    const int32_t r = i + FirstRow, y = FTop + CrossRowsTop + CrossRowPitch * i;
    // On the query page the rows are server names in a narrow column at the right, on the others
    // ranked players over the full width.
    if (Page == 1) {
      if (r >= int32_t(ServerNames.size())) break;
      const std::string name = TrimBlanks(ServerNames[size_t(r)]);
      const bool hovered = Handler.FMouseX >= FLeft + 240 && Handler.FMouseX < FLeft + 300 && Handler.FMouseY >= y &&
                           Handler.FMouseY < y + 16;
      // The selected server keeps its colour under the mouse, since the hover is looked at only in
      // the other branch.
      if (r == Selected)
        CrossText(FLeft + 240, y, 20, 100, 0, CrossYellow, name, 1);
      else
        CrossText(FLeft + 240, y, 20, 100, hovered ? CrossRed : 0, hovered ? CrossYellow : CrossBlue, name);
      continue;
    }
    if (r >= int32_t(Labels.size())) break;
    const size_t k = size_t(r);
    // Ranks end at 40, so 7 starts at 32 and 100 at 16; the wins end at 290 in the same way.
    CrossText(FLeft + 40 - 8 * CrossDigits(Ranks[k]), y, 20, 300, 0, CrossBlue, std::to_string(Ranks[k]));
    CrossText(FLeft + 60, y, 20, 300, 0, CrossBlue, TrimBlanks(Labels[k]));
    CrossText(FLeft + 290 - 8 * CrossDigits(Wins[k]), y, 20, 300, 0, CrossBlue, std::to_string(Wins[k]));
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TZov_WCGHistoryForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  Selected = -1;
  // Just the query page has rows to choose; a press on the others merely clears the selection.
  if (Page != 1) return;
  for (int32_t i = 0; i < DrawnRows; ++i) {
    const int32_t y = FTop + CrossRowsTop + CrossRowPitch * i;
    if (X >= FLeft + 240 && X < FLeft + 300 && Y >= y && Y < y + 16) {
      Selected = i + FirstRow;
      return;
    }
  }
}
