/*
 * Turns server messages, mouse presses and frame ticks into the state of a two-player Go board,
 * and draws that state. HandleGoMessage decodes a message body and calls the matching method of
 * the table, while a press goes to MouseDown, which places a stone, or by way of Press and the
 * question panel to AnswerPanel, which sends the decision. Seats index the per-player arrays
 * FTurn, FMarks, FTimeLeft and FCaptures, but panels are indexed by side, so SideOfSeat has to
 * translate. StartGame must find the own seat before anything is written to a panel. FMarks
 * carries the reason a game ended from the event that set it to ShowGameOver, which picks the
 * closing question from it.
 */
#include "games/tables/b_TheGameOfGo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chat/wb_noteform.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/tables/Gorp_game.h"
#include "games/tables/table_games.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/frame_changes.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "text/ChineseCharactersConvert.h"
#include "text/wb_tpu_chin.h"
#include "ui/b_sgame.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

constexpr int32_t BoardLeft = 263, BoardWidth = 537, BoardHeight = 487;
// Point (x, y) owns the 21 pixel square starting at (285 + 21x, 45 + 21y), so the 19 columns cover
// x 285 to 683 and the 19 rows y 45 to 443.
constexpr int32_t PointLeft = 285, PointTop = 45, PointStep = 21;
constexpr uint32_t TooltipRestMs = 400;
constexpr uint8_t GoMoveTurns = 25;

// A missing picture or back buffer just draws nothing, which lets the table run without its
// picture archive.
void DrawPicture(const Twb_Mem8bit* Picture, int32_t X, int32_t Y, const TRect& Part) {
  if (!Picture || !Picture->Bits || !BackBuffer || !BackBuffer->Bits) return;
  BackBuffer->DrawRect(X, Y, *Picture, Part, true);
}

void DrawText(int32_t X, int32_t Y, int32_t Width, TColor565 Colour, const std::string& Text) {
  if (Text.empty() || !ChineseRenderer || !BackBuffer || !BackBuffer->Bits) return;
  ChineseRenderer->DrawTextToPic(X, Y, 0, Colour, 0, Width, 16, Text, *BackBuffer, true);
}

// A solid box, clipped to the back buffer.
void FillBox(int32_t X, int32_t Y, int32_t W, int32_t H, TColor565 Colour) {
  if (!BackBuffer || !BackBuffer->Bits) return;
  // A box wholly outside must give an empty range. On an 800 pixel wide buffer, X 810 and W 50
  // give left 810 and right 800; the max below raises the end to 810, so nothing is written.
  const int32_t left = std::max(0, X), right = std::min(BackBuffer->Width, X + W);
  const int32_t top = std::max(0, Y), bottom = std::min(BackBuffer->Height, Y + H);
  for (int32_t y = top; y < bottom; ++y) std::fill(BackBuffer->ScanLine(y) + left, BackBuffer->ScanLine(y) + std::max(left, right), Colour);
}

// The right and bottom edges are outside, so items that touch never both claim the mouse.
bool InItem(const TGoPanelItem& Item, int32_t X, int32_t Y) {
  return X >= Item.X && X < Item.X + Item.W && Y >= Item.Y && Y < Item.Y + Item.H;
}

std::string CurrencyName() {
  return GB(SceneCtrl && SceneCtrl->FGameTable.FTableCurrency == 2 ? "娱乐币" : "青岚币");
}

// The figure picture of a player of the directory; none for a player it
// does not hold or a figure outside the four ranges.
std::unique_ptr<Twb_Mem8bit> FigurePicture(int32_t Figure) {
  const std::string name = FigurePictureName(Figure);
  return name.empty() ? nullptr : LoadMem8bitPicture("pic\\GorpGame.mrg", name);
}

// In the default rounding mode nearbyint takes halves to the even neighbour: 285.5 becomes 286,
// but 284.5 becomes 284.
int32_t RoundHalf(double Value) { return int32_t(std::nearbyint(Value)); }

}  // namespace

// Throws before the caller has changed anything, so a bad seat byte never becomes an array index.
int32_t SeatOfByte(uint8_t Byte) {
  if (Byte != 1 && Byte != 2) throw ERangeError("seat out of range");
  return Byte - 1;
}

// Part seconds are cut off, so 59999 ms reads "0:59". There is no hour field: 3600000 ms reads
// "60:00".
std::string GoTimeText(int32_t Ms) {
  const int32_t minutes = Ms / 60000, seconds = Ms % 60000 / 1000;
  char text[24];
  std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
  return text;
}

// Each range is moved down to a number starting at 1 and padded to two digits: 3 gives "man03", 12
// gives "bman02", 130 gives "woman03" and 140 gives "bwoman03".
std::string FigurePictureName(int32_t Figure) {
  const char* prefix = nullptr;
  int32_t number = 0;
  if (Figure >= 1 && Figure <= 4) prefix = "man", number = Figure;
  else if (Figure >= 11 && Figure <= 14) prefix = "bman", number = Figure - 10;
  else if (Figure >= 128 && Figure <= 132) prefix = "woman", number = Figure - 127;
  else if (Figure >= 138 && Figure <= 142) prefix = "bwoman", number = Figure - 137;
  if (!prefix) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%s%.2d", prefix, number);
  return text;
}

// --- the shared frame -------------------------------------------------------------------

TGoTableFrame::TGoTableFrame(const char* BoardPicture, int32_t TurnX, int32_t TurnY)
    : FTurnLabel(std::make_unique<TB_SGameLabel>()), FLife(TDialogOwner::Token()) {
  // A new question panel for every table: the last one may still be on its
  // way out.
  SGameMsgForm = std::make_unique<TB_SGameMsgForm>();
  // The archive may be absent. The board, stone and marker pictures then stay null and FLastMove
  // is never created, which is why later code tests each of them before use.
  FArchive = Twb_MrgFile::OpenOptional("pic\\DorvGame4.mrg");
  if (FArchive) {
    const auto load = [&](const char* Name) {
      return FArchive->IndexOf(Name) < 0 ? nullptr : LoadKeyedPicture(FArchive.get(), Name);
    };
    FBoard = load(BoardPicture);
    FMarker = load("BWSel");
    FStones = load("BWChess");
    FLastMove = std::make_unique<TB_SGameImage>(*FArchive, "BWSel");
    FLastMove->SetBounds(0, 0, 24, 24);
    FLastMove->FVisible = false;
  }
  FStatus = LoadMem8bitPicture("pic\\GorpGame.mrg", "F_status");
  // The stone picture is a strip with two stones side by side, so a quarter of its width is half a
  // stone. With a strip 40 wide and 20 high, point (0, 0) has its centre at (295.5, 55.5), and its
  // stone goes to (286, 46) after rounding.
  const int32_t w = FStones ? FStones->Width : 0, h = FStones ? FStones->Height : 0;
  for (int32_t x = 0; x < BoardSize; ++x)
    for (int32_t y = 0; y < BoardSize; ++y) {
      TGoPoint& p = FPoints[size_t(PointIndex(x, y))];
      const int32_t left = PointLeft + PointStep * x, top = PointTop + PointStep * y;
      p.Hit = MakeRect(left, top, left + PointStep, top + PointStep);
      p.StoneX = RoundHalf((left + p.Hit.Right) / 2.0 - w / 4.0);
      p.StoneY = RoundHalf((top + p.Hit.Bottom) / 2.0 - h / 2.0);
    }
  FTurnLabel->FText = GB("该你啦");
  FTurnLabel->FFontColor = 0x07FF;
  FTurnLabel->SetBounds(TurnX, TurnY, 86, 48);
  FTurnLabel->SetBlinking(true);
  FTurnLabel->SetVisible(false);
}

TGoTableFrame::~TGoTableFrame() = default;

// The hit squares do not overlap, so at most one point matches. (330, 70) lies in column 2 and row
// 1, which is index 2 * 19 + 1 = 39; if that point is taken and EmptyOnly is set, the result is
// -1.
int32_t TGoTableFrame::PointAt(int32_t X, int32_t Y, bool EmptyOnly) const {
  for (int32_t i = 0; i < Points; ++i) {
    const TGoPoint& p = FPoints[size_t(i)];
    if (EmptyOnly && p.Stone != 0) continue;
    if (X >= p.Hit.Left && X < p.Hit.Right && Y >= p.Hit.Top && Y < p.Hit.Bottom) return i;
  }
  return -1;
}

// Index must be a real point, 0 to 360; a -1 from PointAt has to be filtered out by the caller.
// Without a marker picture the result is the centre of the point itself.
void TGoTableFrame::MarkerPosition(int32_t Index, int32_t& X, int32_t& Y) const {
  const TGoPoint& p = FPoints[size_t(Index)];
  const int32_t w = FMarker ? FMarker->Width : 0, h = FMarker ? FMarker->Height : 0;
  X = RoundHalf((p.Hit.Left + p.Hit.Right - w) / 2.0);
  Y = RoundHalf((p.Hit.Top + p.Hit.Bottom - h) / 2.0);
}

int32_t TGoTableFrame::SeatId(int32_t Seat) {
  if (!SceneCtrl || Seat < 0) return 0;
  const std::vector<int32_t>& ids = SceneCtrl->FGameTable.FTablePlayerIds;
  return size_t(Seat) < ids.size() ? ids[size_t(Seat)] : 0;
}

uint8_t TGoTableFrame::TableNo() { return SceneCtrl ? SceneCtrl->FGameTable.FTableNo : 0; }

void TGoTableFrame::FindOwnSeat() {
  const int32_t own = OwnRole ? OwnRole->FId : 0;
  // The second test settles the case where both seats read the same id, for instance 0 for both
  // when there is no role and no settings: seat 0 is taken then.
  FOwnSeat = SeatId(1) == own && SeatId(0) != own ? 1 : 0;
}

void TGoTableFrame::ClearBoard() {
  for (TGoPoint& p : FPoints) {
    p.Stone = 0;
    p.Visible = 1;
  }
}

// FOwnSeat must be settled before this call, because it decides which panel gets which score and
// whose id is looked up as the opponent's. The own name and figure come from the role in the
// world, the opponent's from the player directory; whatever is not found leaves an empty name and
// no picture.
void TGoTableFrame::FillSides(int32_t Score0, int32_t Score1) {
  FSides[size_t(SideOfSeat(0))][ScoreItem].Text = std::to_string(Score0);
  FSides[size_t(SideOfSeat(1))][ScoreItem].Text = std::to_string(Score1);
  for (auto& side : FSides) side[LabelItem].Text = GB("目前积分");
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  FSides[0][NameItem].Text = own ? own->GetName() : std::string();
  FFigures[0] = FigurePicture(own ? own->GetFigure() : 0);
  const int32_t other = SeatId(1 - FOwnSeat);
  const Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(other)) : nullptr;
  FSides[1][NameItem].Text = player ? player->GetName() : std::string();
  FFigures[1] = FigurePicture(player ? player->FFigure : 0);
}

// Tag comes back to AnswerPanel and selects what the answer does. Tag 0 has no case in the Go
// table, so closing a plain notice has no effect there.
void TGoTableFrame::Ask(const std::string& Text, uint8_t Kind, int32_t Tag) {
  if (!SGameMsgForm) return;
  SGameMsgForm->Show(Text, Kind, Tag, [this](bool Yes, int32_t T) { AnswerPanel(Yes, T); },
                     TDialogOwner(FLife));
}

bool TGoTableFrame::PressPanel(int32_t X, int32_t Y) {
  if (!SGameMsgForm || !SGameMsgForm->FShown) return false;
  TB_SGameMsgForm& panel = *SGameMsgForm;
  // The hover flags choose the target, not the coordinates. A press that hits none of the three is
  // still swallowed, so no stone can be placed behind the question.
  if (panel.FYesButton->FVisible && panel.FYesButton->FHovered) panel.FYesButton->MouseDown(X, Y);
  else if (panel.FNoButton->FVisible && panel.FNoButton->FHovered) panel.FNoButton->MouseDown(X, Y);
  else if (panel.FHovered) panel.MouseDown();
  return true;
}

void TGoTableFrame::SendLeavePair() {
  if (!MsgSender) return;
  MsgSender->SendActivityCommand(0xBE, std::string{char(TableNo()), '\x03'});
  // The explicit length is needed because the second byte is zero; built from the bare literal,
  // the string would end after the first byte.
  MsgSender->SendActivityCommand(0x16, std::string("\x05\x00", 2));
}

std::string TGoTableFrame::LeaverName(int32_t Id) const {
  const int32_t own = OwnRole ? OwnRole->FId : 0;
  // An id other than the own one is taken to be the opponent. The panel name is empty until a game
  // has started, and the directory is asked then.
  std::string name = FSides[Id == own ? 0 : 1][NameItem].Text;
  return name.empty() ? DirectoryPlayerName(Id) : name;
}

std::string DirectoryPlayerName(int32_t Id) {
  const Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
  return player ? player->GetName() : std::string();
}

void NoteTableLeaver(const TGoTableFrame* Frame, int32_t Id, uint8_t Reason) {
  NoteLeaverName(Frame ? Frame->LeaverName(Id) : DirectoryPlayerName(Id), Reason);
}

void NoteLeaverName(const std::string& Name, uint8_t Reason) {
  // Any other reason leaves the notice with the name alone.
  const char* why = Reason == 1 ? "筹码不足，无法进行游戏..." : Reason == 2 ? "离开游戏" : "";
  if (NoteForm) NoteForm->AddNotice(Name + GB(why), 0);
}

// Later pictures cover earlier ones, so the order is part of the look: board, stones, hover
// marker, last-move marker, then labels and panels, with tooltips on top.
void TGoTableFrame::DrawFrame(const Twb_MenuHandler& Handler) {
  DrawPicture(FBoard.get(), BoardLeft, 0, MakeRect(0, 0, BoardWidth, BoardHeight));
  if (FStones) {
    const int32_t half = FStones->Width / 2, h = FStones->Height;
    for (const TGoPoint& p : FPoints) {
      if (p.Stone == 0 || !p.Visible) continue;
      // Stone 1 is the left half of the strip; any other value that is not empty takes the right
      // half.
      const int32_t left = p.Stone == 1 ? 0 : half;
      DrawPicture(FStones.get(), p.StoneX, p.StoneY, MakeRect(left, 0, left + half, h));
    }
  }
  // The hover marker follows the mouse over any point, taken or not.
  const int32_t hovered = PointAt(Handler.FMouseX, Handler.FMouseY, false);
  if (hovered >= 0 && FMarker) {
    int32_t x = 0, y = 0;
    MarkerPosition(hovered, x, y);
    DrawPicture(FMarker.get(), x, y, FMarker->Bounds());
  }
  if (FLastMove) FLastMove->Paint();
  FTurnLabel->Paint();
  for (size_t side = 0; side < 2; ++side) {
    // This loop relies on FigureItem standing after all the text items in the enum; a new text
    // item has to go before it to be drawn.
    for (int32_t i = NameItem; i < FigureItem; ++i) {
      const TGoPanelItem& item = FSides[side][size_t(i)];
      DrawText(item.X, item.Y, item.W, 0xFFFF, item.Text);
    }
    const TGoPanelItem& name = FSides[side][NameItem];
    if (FStatus) DrawPicture(FStatus.get(), name.X, name.Y, FStatus->Bounds());
    const TGoPanelItem& figure = FSides[side][FigureItem];
    if (FFigures[side]) DrawPicture(FFigures[side].get(), figure.X, figure.Y, FFigures[side]->Bounds());
  }
  // Tooltips once the mouse has rested; the frame is due again when it has.
  const uint32_t restEnd = Handler.FLastMoveTime + TooltipRestMs;
  // With the last mouse move at 10000 the rest ends at 10400 and tooltips first appear at 10401,
  // hence the + 1. Anything added below this block would be skipped while the mouse moves.
  if (TickClock <= restEnd) {
    MarkFrameChangeAt(restEnd + 1);
    return;
  }
  for (size_t side = 0; side < 2; ++side) {
    const auto tip = [&](const TGoPanelItem& Area, const std::string& Text) {
      // The width allows 8 pixels for each byte, not each character, plus 4: a text of 10 bytes
      // gets 84.
      const int32_t w = 8 * int32_t(Text.size()) + 4;
      const int32_t x = TFourSeatTable::TipLeft(Area.X, w);
      FillBox(x + 2, Area.Y + 2, w, 19, 0xFFE0);
      DrawGorpTip(x, Area.Y, w, Text);
    };
    if (FFigureHovered[side]) tip(FSides[side][FigureItem], FSides[side][NameItem].Text);
    if (FScoreHovered[side])
      tip(FSides[side][ScoreItem], CurrencyName() + ":" + FSides[side][ScoreItem].Text);
  }
}

// Paint calls this after DrawFrame, so the tooltips of a frame use the flags found in the previous
// one.
void TGoTableFrame::HitTestSides(const Twb_MenuHandler& Handler) {
  for (size_t side = 0; side < 2; ++side) {
    FFigureHovered[side] = InItem(FSides[side][FigureItem], Handler.FMouseX, Handler.FMouseY);
    FScoreHovered[side] = InItem(FSides[side][ScoreItem], Handler.FMouseX, Handler.FMouseY);
  }
}

// --- the Go table -------------------------------------------------------------------------

namespace {

struct TGoButton {
  const char* Picture;
  const char* Simplified;
  int32_t Y;
};
// The position in this table is the number passed to Press, so reordering the rows would change
// what each button does.
constexpr TGoButton GoButtons[4] = {
    {"chess3", "chess3s", 147}, {"chess2", "chess2s", 195}, {"BWHand", "BWHands", 243}, {"BWStop", "BWStops", 291}};

void SetItem(TGoPanelItem& Item, int32_t X, int32_t Y, int32_t W, int32_t H) {
  Item.X = X, Item.Y = Y, Item.W = W, Item.H = H;
}

// The event request of the own table (98 52 table seat event answer).
void SendGoTableMark(uint8_t Seat, uint8_t Event, uint8_t Answer) {
  if (MsgSender) MsgSender->SendGoMark(TGoTableFrame::TableNo(), Seat, Event, Answer);
}

}  // namespace

TB_GoGame::TB_GoGame() : TGoTableFrame("BWBG1", 458, 450) {
  const bool simplified = IsSimplifiedChinese(false);
  for (size_t i = 0; i < FButtons.size(); ++i) {
    const TGoButton& b = GoButtons[i];
    FButtons[i] = std::make_unique<TB_SGameBtn>(FArchive.get(), simplified ? b.Simplified : b.Picture);
    FButtons[i]->SetBounds(705, b.Y, 86, 48);
    FButtons[i]->FKind = 2;
    FButtons[i]->OnClick = [this, i](int32_t, int32_t) { Press(int32_t(i)); };
  }
  // The table is active before the first start message, but no seat has the turn yet, so TickClock
  // charges nobody and MouseDown accepts no stone.
  FActive = 1;
  Ask(GB("胜利条件\r1.食子数大于对手\r或\r2.已方总棋子数>180"), 2, 0);
}

TB_GoGame::~TB_GoGame() = default;

// Resets everything a previous game left behind, as the same table is used again for a rematch.
// The label is hidden before the turn is set, since SetTurn may show it again.
void TB_GoGame::StartGame(uint8_t FirstMover, int32_t Score0, int32_t Score1) {
  FActive = 1;
  FTurnLabel->SetVisible(false);
  if (FLastMove) FLastMove->FVisible = false;
  FDrawsUsed = FAbortsUsed = 0;
  FKo = FKoX = FKoY = 0;
  FindOwnSeat();
  for (size_t s = 0; s < 2; ++s) {
    FMovesLeft[s] = GoMoveTurns;
    FCaptures[s] = 0;
    FClockStamp[s] = ::TickClock;
    // The setting is in minutes: 20 gives 1200000 ms, shown as "20:00". Without a scene both
    // clocks start at zero.
    FTimeLeft[s] = (SceneCtrl ? SceneCtrl->FGameTable.FTableMoveTime : 0) * 60000;
    FMarks[s] = 0;
  }
  // Any other code keeps the stone value and whose turn it is.
  if (FirstMover == 1) {
    // Stone 1 belongs to whoever moves first. With first mover 2, seat 0 plays stone 2 and seat 1
    // plays stone 1.
    FOwnStone = FOwnSeat == 0 ? 1 : 2;
    SetTurn(0);
  } else if (FirstMover == 2) {
    FOwnStone = FOwnSeat == 0 ? 2 : 1;
    SetTurn(1);
  }
  ClearBoard();
  // The own side is the lower panel; the label's x follows the own seat.
  for (size_t side = 0; side < 2; ++side) {
    auto& items = FSides[side];
    const bool own = side == 0;
    SetItem(items[NameItem], 709, own ? 362 : 11, 80, 16);
    SetItem(items[ScoreItem], 711, own ? 361 : 17, 75, 20);
    SetItem(items[FigureItem], 718, own ? 389 : 37, 65, 64);
    // 712 goes to the panel holding seat 0 and 713 to the one holding seat 1, whichever of them is
    // the own side.
    SetItem(items[LabelItem], (own == (FOwnSeat == 0)) ? 712 : 713, own ? 403 : 43, 80, 16);
    SetItem(items[MovesItem], 705, own ? 345 : 125, 80, 16);
    SetItem(items[TimeItem], 742, own ? 345 : 125, 80, 16);
    SetItem(items[CapturesItem], 712, own ? 457 : 109, 80, 16);
  }
  for (int32_t s = 0; s < 2; ++s) {
    FSides[size_t(SideOfSeat(s))][MovesItem].Text = std::to_string(GoMoveTurns) + GB("手");
    RefreshTime(s);
  }
  RefreshCaptures();
  FillSides(Score0, Score1);
  // This has to follow FillSides, which overwrites the name.
  if (FSides[1][NameItem].Text.empty()) FSides[1][NameItem].Text = GB("对方");
}

// Keeps exactly one seat on turn, and stamps the new seat's clock so that it is not charged for
// the time the other seat spent. Passing the turn to the opponent does not hide the label;
// MouseDown and the confirmed pass do that themselves.
void TB_GoGame::SetTurn(int32_t Seat) {
  if (Seat == FOwnSeat) FTurnLabel->SetVisible(true);
  FTurn[size_t(Seat)] = 1;
  FTurn[size_t(1 - Seat)] = 0;
  FClockStamp[size_t(Seat)] = ::TickClock;
}

void TB_GoGame::RefreshTime(int32_t Seat) {
  FSides[size_t(SideOfSeat(Seat))][TimeItem].Text = GoTimeText(FTimeLeft[size_t(Seat)]);
}

void TB_GoGame::RefreshCaptures() {
  for (int32_t s = 0; s < 2; ++s)
    FSides[size_t(SideOfSeat(s))][CapturesItem].Text = GB("食子:") + std::to_string(FCaptures[size_t(s)]);
}

void TB_GoGame::CountMove(int32_t Seat) {
  int32_t& left = FMovesLeft[size_t(Seat)];
  // The counter runs from 25 down to 1 and then starts again at 25, so 0 is never shown.
  if (--left <= 0) left = GoMoveTurns;
  FSides[size_t(SideOfSeat(Seat))][MovesItem].Text = std::to_string(left) + GB("手");
  SetTurn(1 - Seat);
}

void TB_GoGame::ApplyMove(int32_t Seat, uint8_t Stone, uint8_t X, uint8_t Y) {
  if (X >= BoardSize || Y >= BoardSize) throw ERangeError("point out of the board");
  // The ko ban lasts for one move only, so any new stone lifts it.
  FKo = 0;
  const int32_t index = PointIndex(X, Y);
  if (FLastMove) {
    int32_t x = 0, y = 0;
    MarkerPosition(index, x, y);
    FLastMove->SetBounds(x, y, FLastMove->FWidth, FLastMove->FHeight);
    FLastMove->FVisible = true;
  }
  FPoints[size_t(index)].Stone = Stone;
  // Own moves are counted here too, when the server's message arrives, and not when MouseDown puts
  // the stone down.
  CountMove(Seat);
}

void TB_GoGame::SetClock(int32_t Seat, uint16_t Seconds) {
  const int32_t full = (SceneCtrl ? SceneCtrl->FGameTable.FTableMoveTime : 0) * 60000;
  // Seconds is the time used so far, not the time left. With a 20 minute limit, 75 seconds used
  // leave 1125000 ms, shown as "18:45". This replaces the local estimate kept by TickClock.
  FTimeLeft[size_t(Seat)] = full - int32_t(Seconds) * 1000;
  RefreshTime(Seat);
}

void TB_GoGame::TickClock() {
  if (!FActive) return;
  const uint32_t now = ::TickClock;
  for (int32_t s = 0; s < 2; ++s) {
    // Skipping a stamp that lies ahead of the clock keeps the unsigned subtraction below from
    // wrapping to a huge elapsed time.
    if (!FTurn[size_t(s)] || now < FClockStamp[size_t(s)]) continue;
    const int64_t elapsed = int64_t(now - FClockStamp[size_t(s)]);
    int32_t& left = FTimeLeft[size_t(s)];
    if (left < elapsed) {
      left = 0;
      // Only the own timeout is reported, once, because FActive and the turn are cleared with it.
      // When the opponent's clock runs out here it just stays at 0:00 and the game goes on until
      // the server sends its event.
      if (s == FOwnSeat) {
        FMarks = {};
        FMarks[size_t(s)] = 6;
        SendGoTableMark(WireSeat(), 4, 0);
        FActive = 0;
        FTurn[size_t(s)] = 0;
      }
    } else {
      left -= int32_t(elapsed);
    }
    RefreshTime(s);
    FClockStamp[size_t(s)] = now;
    // The shown second changes when the next one is used up.
    if (FTurn[size_t(s)] && left > 0) MarkFrameChangeAt(now + uint32_t(left % 1000) + 1);
  }
}

void TB_GoGame::RemoveStones(const std::string& Pairs) {
  RecordReader r(Pairs);
  // An odd trailing byte abandons the rest; the pairs before it stay taken.
  while (r.Position() < Pairs.size()) {
    const uint8_t x = r.U8(), y = r.U8();
    if (x >= BoardSize || y >= BoardSize) throw ERangeError("point out of the board");
    TGoPoint& p = FPoints[size_t(PointIndex(x, y))];
    // A capture is credited to the seat that did not own the stone: an own stone raises the
    // opponent's count. The stone value must be read before it is cleared below.
    ++FCaptures[size_t(p.Stone == FOwnStone ? 1 - FOwnSeat : FOwnSeat)];
    p.Stone = 0;
    RefreshCaptures();
  }
}

// A pass hands over the turn without CountMove, so the counter of 25 moves stays as it is.
void TB_GoGame::ApplyPass(int32_t Seat) {
  FKo = 0;
  if (Seat != FOwnSeat) Ask(GB("对方放弃这一手"), 2, 0);
  // Wire seat 1 gives index 1 the turn, seat 2 index 0.
  SetTurn(1 - Seat);
}

void TB_GoGame::SetKoPoint(const std::string& Body) {
  if (Body.size() < 2) return;
  const uint8_t x = uint8_t(Body[0]), y = uint8_t(Body[1]);
  // A short body or a point off the board is ignored here, leaving any earlier ko point in force,
  // whereas ApplyMove throws.
  if (x >= BoardSize || y >= BoardSize) return;
  FKo = 1;
  FKoX = x;
  FKoY = y;
}

void TB_GoGame::ApplyEvent(int32_t Seat, uint8_t Event, uint8_t Answer) {
  const size_t own = FOwnSeat;
  switch (Event) {
    case 1:
      // Marks only record the reason; the question that goes with it appears when ShowGameOver is
      // called by its own message.
      FMarks[size_t(Seat)] = 1;
      FActive = 0;
      break;
    case 2: case 3: {
      if (Seat == FOwnSeat) break;
      const uint8_t mark = Event == 2 ? 2 : 4;
      // One event code serves both for a request and for its reply. If the own seat has the same
      // request open, this is the opponent's reply, 1 for yes and 2 for no; otherwise the opponent
      // is asking, and tag 12 or 14 leads the answer back through AnswerPanel.
      if (FMarks[own] == mark) {
        if (Answer == 1) FActive = 0;
        else if (Answer == 2) Ask(GB("对方不答应，游戏继续。"), 2, 0);
      } else {
        FMarks = {};
        FMarks[size_t(Seat)] = mark;
        Ask(GB(Event == 2 ? "要求和局...，同意吗？" : "对方要求中止，同意吗？"), 1, Event == 2 ? 12 : 14);
      }
      break;
    }
    case 4:
      FMarks = {};
      FMarks[size_t(Seat)] = 6;
      FActive = 0;
      break;
    case 5:
      SendLeavePair();
      if (SceneCtrl) SceneCtrl->EndMiniGame();
      break;
    case 6:
      FActive = 0;
      // The leave requests go out at once, and the notice stays up with tag 6, whose answer then
      // ends the mini-game.
      Ask(GB("对方已离开此局"), 2, 6);
      SendLeavePair();
      break;
    case 7:
      // The seat whose stones reached 181, read as a seat like the others.
      FMarks = {};
      // The mark sits on the winner's seat: on the own seat it selects the text for a win, on the
      // other seat the one for a loss.
      FMarks[size_t(Seat)] = 7;
      FActive = 0;
      break;
    default: break;
  }
}

void TB_GoGame::ShowGameOver() {
  FActive = 0;
  // Both tables are indexed by the mark value, 0 to 7; marks 0, 3 and 5 have no text and ask
  // nothing. If the opponent resigned, his mark is 1 and OtherTexts[1] is shown.
  static constexpr const char* OwnTexts[8] = {
      nullptr, "你输了！是否再玩一局？", "对方愿意和局 是否愿意继续下一局", nullptr, "对方答应中止。是否再玩一局？",
      nullptr, "时间到！你输了！是否再玩一局？", "你的子已到181颗，你赢了！是否再玩一局？"};
  static constexpr const char* OtherTexts[8] = {
      nullptr, "对方认输了 是否愿意继续下一局", "是否再玩一局？", nullptr, "是否再玩一局？",
      nullptr, "对方时间到！你赢了！是否再玩一局？", "对方的子已到181颗，你输了！是否再玩一局？"};
  const uint8_t own = FMarks[FOwnSeat], other = FMarks[size_t(1 - FOwnSeat)];
  // The opponent's question replaces the own one in the one panel.
  if (own < 8 && OwnTexts[own]) Ask(GB(OwnTexts[own]), 1, 5);
  if (other < 8 && OtherTexts[other]) Ask(GB(OtherTexts[other]), 1, 5);
}

void TB_GoGame::PlayerLeft(const std::string& Body) {
  RecordReader r(Body);
  r.U8();  // the selector
  const int32_t id = r.I32();
  if (id < 0) throw ERangeError("negative player id");
  const uint8_t reason = r.U8();
  // The notice comes first because the name may have to be read from the table's panel, and ending
  // the mini-game lets go of the table. It is written even when no Go table exists.
  NoteTableLeaver(GoGame.get(), id, reason);
  if (!GoGame) return;
  SendLeavePair();
  if (SceneCtrl) SceneCtrl->EndMiniGame();
}

// Nothing is sent from here: each button only asks for confirmation, and the tag is the button
// number plus 1. Old marks are cleared before a new question.
void TB_GoGame::Press(int32_t Button) {
  if (!FActive) return;
  switch (Button) {
    case 0:
      FMarks = {};
      Ask(GB("确定要认输？"), 1, 1);
      break;
    case 1:
      // The count rises in AnswerPanel only when the question was confirmed, so a cancelled draw
      // offer costs nothing.
      if (FDrawsUsed >= 3) return Ask(GB("求和的次数已超过三次，无法再使用"), 0, 0);
      FMarks = {};
      Ask(GB("确定要求和？"), 1, 2);
      break;
    case 2:
      if (!FTurn[FOwnSeat]) return;
      FMarks = {};
      Ask(GB("确定要放弃这一手？"), 1, 3);
      break;
    case 3:
      if (FAbortsUsed >= 3) return Ask(GB("中断的次数已超过三次，无法再使用"), 0, 0);
      FMarks = {};
      Ask(GB("确定要中止？"), 1, 4);
      break;
    default: break;
  }
}

void TB_GoGame::AnswerPanel(bool Yes, int32_t Tag) {
  const uint8_t seat = WireSeat(), table = TableNo();
  const size_t own = FOwnSeat;
  switch (Tag) {
    case 1:
      if (!Yes) break;
      FMarks[own] = 1;
      FActive = 0;
      SendGoTableMark(seat, 1, 0);
      break;
    case 2:
      if (!Yes) break;
      // ApplyEvent compares the opponent's next draw event with this mark to know it for a reply.
      FMarks[own] = 2;
      ++FDrawsUsed;
      SendGoTableMark(seat, 2, 0);
      break;
    case 3:
      if (!Yes) break;
      FMarks[own] = 3;
      FKo = 0;
      // Only the request goes out; the turn changes when the server's message reaches ApplyPass.
      if (MsgSender) MsgSender->SendGoMove(table, seat);
      FTurnLabel->SetVisible(false);
      break;
    case 4:
      if (!Yes) break;
      // An abort is mark 4 here but event 3 on the wire, and ApplyEvent makes the same
      // translation.
      FMarks[own] = 4;
      ++FAbortsUsed;
      SendGoTableMark(seat, 3, 0);
      break;
    case 5:
      if (MsgSender) MsgSender->SendGoAnswer(table, Yes ? 1 : 2);
      // After a yes the table stays inactive until the start message calls StartGame; a no leaves
      // the table.
      if (Yes) {
        FMarks[own] = 5;
        FActive = 0;
      } else {
        SendLeavePair();
        if (SceneCtrl) SceneCtrl->EndMiniGame();
      }
      break;
    case 6:
      // Table and seat were taken above: the end lets go of this table.
      if (!Yes) break;
      SendLeavePair();
      if (SceneCtrl) SceneCtrl->EndMiniGame();
      // No member is used after the end: seat is a local copy and the helper reads the table
      // number through a static method.
      SendGoTableMark(seat, 0, 0);
      return;
    case 12: case 14: {
      const uint8_t event = Tag == 12 ? 2 : 3;
      SendGoTableMark(seat, event, Yes ? 1 : 2);
      if (Yes) Ask(GB("是否再玩一局？"), 1, 5);
      break;
    }
    default: break;
  }
}

// The four side buttons are tried before the question panel, so they still react while a question
// is up. A stone needs the own turn, an active game and an empty point.
void TB_GoGame::MouseDown(int32_t Button, uint8_t, int32_t X, int32_t Y) {
  if (Button != 0) return;
  for (const auto& b : FButtons)
    if (b->FHovered && b->FVisible) return b->MouseDown(X, Y);
  if (PressPanel(X, Y)) return;
  if (!FTurn[FOwnSeat] || !FActive || !MenuHandler) return;
  const int32_t index = PointAt(MenuHandler->FMouseX, MenuHandler->FMouseY, true);
  if (index < 0) return;
  // Reverses PointIndex: 39 gives x 2 and y 1.
  const uint8_t x = uint8_t(index / BoardSize), y = uint8_t(index % BoardSize);
  if (FKo && x == FKoX && y == FKoY) {
    if (NoteForm) NoteForm->AddNotice(GB("此点为打劫点，下一手才能下"), 0);
    return;
  }
  FPoints[size_t(index)].Stone = FOwnStone;
  if (MsgSender) MsgSender->SendGoResult(TableNo(), WireSeat(), FOwnStone, x, y);
  FKo = 0;
  // The stone is shown before the server has confirmed it. Dropping the turn at once stops a
  // second click from placing another stone, and also stops the own clock until a message sets the
  // turn again.
  FTurn[FOwnSeat] = 0;
  FTurnLabel->SetVisible(false);
  MarkFrameChanged();
}

void TB_GoGame::Paint(Twb_MenuHandler& Handler) {
  // The clock runs first so that this frame already draws the new times.
  TickClock();
  DrawFrame(Handler);
  // A button's delayed click or the panel's answer may end the game: the
  // scene lets go of this table then, and frees it at the next tick.
  for (const auto& b : FButtons) {
    b->PaintAndHitTest(Handler);
    if (GoGame.get() != this) return;
  }
  if (SGameMsgForm) SGameMsgForm->PaintAndHitTest(Handler);
  if (GoGame.get() != this) return;
  HitTestSides(Handler);
  // Asks for another frame when the blinking label is due to change, since nothing else may cause
  // a repaint while the table waits.
  if (FTurnLabel->FVisible) MarkFrameChangeAt(::TickClock + uint32_t(FTurnLabel->FOnTime) + 1);
}

void HandleGoMessage(uint8_t SubCode, const std::string& Body) {
  if (!GoGame) return;
  TB_GoGame& go = *GoGame;
  RecordReader r(Body);
  switch (SubCode) {
    case 100: {
      const uint8_t first = r.U8();
      // The fields are read into variables in wire order; as arguments of the call their order of
      // evaluation would be unspecified.
      const int32_t score0 = r.I32(), score1 = r.I32();
      if (score1 < 0) throw ERangeError("negative score");
      go.StartGame(first, score0, score1);
      break;
    }
    case 101: {
      const int32_t seat = SeatOfByte(r.U8());
      const uint8_t stone = r.U8(), x = r.U8(), y = r.U8();
      const uint16_t seconds = r.U16();
      // A seat, stone, x and y of 1, 1, 3, 2 puts stone 1 of seat 0 on index 59. If the point is
      // off the board, the throw leaves the clock untouched too.
      go.ApplyMove(seat, stone, x, y);
      go.SetClock(seat, seconds);
      break;
    }
    case 102: go.RemoveStones(Body); break;
    case 103: go.ApplyPass(SeatOfByte(r.U8())); break;
    case 104: {
      const int32_t seat = SeatOfByte(r.U8());
      const uint8_t event = r.U8();
      // The answer byte is optional. A missing one counts as 0, which is neither yes nor no, so
      // ApplyEvent does not act on it as a reply.
      go.ApplyEvent(seat, event, Body.size() > 2 ? r.U8() : 0);
      break;
    }
    case 105: go.ShowGameOver(); break;
    case 106: go.SetKoPoint(Body); break;
    default: break;
  }
  MarkFrameChanged();
}
