/*
 * Runs a two-player five-in-a-row table: stones, move clocks, the blinking winning row and the
 * questions put to the player. Server messages enter through HandleGoBangMessage, clicks through
 * MouseDown and panel answers through AnswerPanel. The player's own stone is put down at once and
 * then sent, so the server's echo finds the point taken. A running clock marks whose turn it is;
 * SetTurn hands it over and SetActive(false) stops both. Paint steps the clocks and blink timers,
 * so their time-outs are handled during painting. FMarks keeps what a seat last did and picks the
 * question at game over.
 */
#include "games/tables/b_TheGameOfGoBang.h"

#include <algorithm>

#include "chat/wb_noteform.h"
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
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr int32_t BlinkPeriod = 500;  // centiseconds: five seconds of blinking

int32_t MoveSeconds() { return SceneCtrl ? SceneCtrl->FGameTable.FTableMoveTime : 0; }

// A move clock back at the table's full seconds, shown as set until its
// first step (a time above the seconds field's range as minutes and
// seconds).
void ResetClock(TB_Timer& Clock) {
  const int32_t seconds = std::clamp(MoveSeconds(), 0, 3600);
  // 200 seconds go in whole as seconds; 300 go in as 5 minutes 0 seconds.
  if (seconds <= 255) Clock.SetTime(0, 0, seconds, 0);
  else Clock.SetTime(0, seconds / 60, seconds % 60, 0);
}

// Event is 1 for resigning, 2 for a draw, 3 for the own clock running out and 0 when the player
// confirms that the opponent left. With event 2 the Answer is 0 to ask, 1 to agree and 2 to
// refuse.
void SendFiveEvent(uint8_t Seat, uint8_t Event, uint8_t Answer) {
  if (MsgSender) MsgSender->SendGoBangMark(TGoTableFrame::TableNo(), Seat, Event, Answer);
}

void PlaceItem(TGoPanelItem& Item, int32_t X, int32_t Y, int32_t W, int32_t H) {
  Item.X = X, Item.Y = Y, Item.W = W, Item.H = H;
}

}  // namespace

TB_GoBang::TB_GoBang() : TGoTableFrame("BWBG2", 719, 235) {
  const bool simplified = IsSimplifiedChinese(false);
  // The row is the button, the column the script: 0 traditional, 1 simplified.
  static constexpr const char* Pictures[2][2] = {{"chess3", "chess3s"}, {"chess2", "chess2s"}};
  static constexpr int32_t Ys[2] = {186, 250};
  for (size_t i = 0; i < 2; ++i) {
    FButtons[i] = std::make_unique<TB_SGameBtn>(FArchive.get(), Pictures[i][simplified ? 1 : 0]);
    FButtons[i]->SetBounds(705, Ys[i], 86, 48);
    FButtons[i]->FKind = 2;
    FButtons[i]->OnClick = [this, i](int32_t, int32_t) { Press(int32_t(i)); };
  }
  for (int32_t s = 0; s < 2; ++s) {
    FClocks[size_t(s)] = std::make_unique<TB_Timer>();
    // The tag comes back in OnTimeUp, which is how ClockExpired learns the seat.
    FClocks[size_t(s)]->FTag = s;
    FClocks[size_t(s)]->OnTimeUp = [this](int32_t Tag) { ClockExpired(Tag); };
  }
}

// Defined here because the header only forward-declares TB_Timer, and deleting it through
// unique_ptr needs the complete type.
TB_GoBang::~TB_GoBang() = default;

// Switching on starts no clock; that is left to SetTurn. Switching off leaves FBlinks and
// FResultPending alone, so a winning row goes on blinking and the delayed question still comes.
void TB_GoBang::SetActive(bool Value) {
  FActive = Value ? 1 : 0;
  if (Value) return;
  FTurnLabel->SetVisible(false);
  for (const auto& clock : FClocks) clock->SetRunning(false);
}

// FirstMover is 1 for seat 0 and 2 for seat 1. With another value SetTurn is not called and
// FOwnStone keeps its old value.
void TB_GoBang::StartGame(uint8_t FirstMover, int32_t Score0, int32_t Score1) {
  SetActive(true);
  FResultPending = 0;
  FDrawsUsed = 0;
  // Has to be known before the stone is chosen and before SetTurn, which compares against it. If
  // seat 0 is not the player's, seat 1 is assumed.
  FOwnSeat = SeatId(0) == (OwnRole ? OwnRole->FId : 0) ? 0 : 1;
  FMovesMade = {};
  FMarks = {};
  FBlinks.clear();
  FTurnLabel->SetVisible(false);
  if (FLastMove) FLastMove->FVisible = false;
  ClearBoard();
  for (const auto& clock : FClocks) ResetClock(*clock);
  if (FirstMover == 1) {
    // Whoever moves first holds stone 1: with FirstMover 2 and the own seat 1, the next branch
    // gives the player stone 1 as well.
    FOwnStone = FOwnSeat == 0 ? 1 : 2;
    SetTurn(0);
  } else if (FirstMover == 2) {
    FOwnStone = FOwnSeat == 0 ? 2 : 1;
    SetTurn(1);
  }
  // Side 0 is the player's block at the bottom, side 1 the opponent's at the top, whichever seats
  // they have.
  for (size_t side = 0; side < 2; ++side) {
    auto& items = FSides[side];
    const bool own = side == 0;
    PlaceItem(items[NameItem], 709, own ? 382 : 11, 80, 16);
    PlaceItem(items[ScoreItem], 711, own ? 381 : 17, 75, 20);
    PlaceItem(items[FigureItem], 718, own ? 409 : 37, 65, 64);
    PlaceItem(items[LabelItem], 712, own ? 403 : 43, 80, 16);
    PlaceItem(items[MovesItem], 712, own ? 325 : 125, 80, 16);
    PlaceItem(items[TimeItem], 712, own ? 345 : 145, own && FOwnSeat == 0 ? 80 : 100, 16);
    items[MovesItem].Text = GB("第0手");
  }
  FillSides(Score0, Score1);
  RefreshClockTexts();
}

// Seat must be 0 or 1. Both clocks go back to full, so unused time is not carried into the next
// move. The turn label is only shown here; hiding it is up to MouseDown, SetActive and StartGame.
void TB_GoBang::SetTurn(int32_t Seat) {
  if (Seat == FOwnSeat) FTurnLabel->SetVisible(true);
  for (const auto& clock : FClocks) ResetClock(*clock);
  FClocks[size_t(Seat)]->SetRunning(true);
  FClocks[size_t(1 - Seat)]->SetRunning(false);
}

// Must run once for a stone: MouseDown counts the player's own, and ApplyMove returns before this
// call when the point is already taken.
void TB_GoBang::CountMove(int32_t Seat) {
  const int32_t made = ++FMovesMade[size_t(Seat)];
  FSides[size_t(SideOfSeat(Seat))][MovesItem].Text = GB("第") + std::to_string(made) + GB("手");
}

void TB_GoBang::ApplyMove(int32_t Seat, uint8_t Stone, uint8_t X, uint8_t Y) {
  // The coordinates are unsigned, so the upper bound is the only one to test. It must come before
  // the index is used.
  if (X >= BoardSize || Y >= BoardSize) throw ERangeError("point out of the board");
  const int32_t index = PointIndex(X, Y);
  // The echo of the player's own stone: the point is taken already.
  if (FPoints[size_t(index)].Stone != 0) return;
  // The marker follows stones that arrive by message; one the player has just clicked down returns
  // above and does not move it.
  if (FLastMove) {
    int32_t x = 0, y = 0;
    MarkerPosition(index, x, y);
    FLastMove->SetBounds(x, y, FLastMove->FWidth, FLastMove->FHeight);
    FLastMove->FVisible = true;
  }
  FPoints[size_t(index)].Stone = Stone;
  CountMove(Seat);
  SetTurn(1 - Seat);
  // Must follow SetTurn, which has just started the other seat's clock and may have shown the turn
  // label; a finished row switches both off again.
  if (FindFive(X, Y, Stone) >= 0) SetActive(false);
}

// Seconds is the time used, not the time left. On a 60-second clock, 2 used seconds leave 6000 -
// 200 = 5800, and 70 used seconds leave 0 instead of a negative count.
void TB_GoBang::SetClock(int32_t Seat, uint16_t Seconds) {
  TB_Timer& clock = *FClocks[size_t(Seat)];
  const int32_t used = int32_t(Seconds) * 100;
  // Only the count: the seat that moved waits with its clock stopped, and its
  // text keeps the full seconds of a move until the clock runs again.
  clock.FValue = used > clock.FResetValue ? 0 : clock.FResetValue - used;
}

std::array<std::array<int32_t, 9>, 4> TB_GoBang::BuildLines(int32_t X, int32_t Y) {
  static constexpr int32_t Steps[4][2] = {{0, 1}, {-1, 1}, {1, 0}, {1, 1}};
  std::array<std::array<int32_t, 9>, 4> lines{};
  for (size_t line = 0; line < 4; ++line)
    for (int32_t j = 0; j < 9; ++j) {
      // Entry 4 is the point itself, with four neighbours on either side. For the vertical line
      // through (0, 0), entries 0 to 3 have y from -4 to -1 and become -1, while entries 4 to 8
      // hold y from 0 to 4.
      const int32_t x = X + Steps[line][0] * (j - 4), y = Y + Steps[line][1] * (j - 4);
      const bool on = x >= 0 && x < BoardSize && y >= 0 && y < BoardSize;
      lines[line][size_t(j)] = on ? PointIndex(x, y) : -1;
    }
  return lines;
}

// The stone must already be on the board, since each window tested contains (X, Y) itself. The
// search stops at the first full window, so a second row through the same point does not blink.
int32_t TB_GoBang::FindFive(int32_t X, int32_t Y, uint8_t Stone) {
  const auto lines = BuildLines(X, Y);
  for (int32_t line = 0; line < 4; ++line) {
    // An off-board point breaks every window that holds it.
    const std::array<int32_t, 9>& points = lines[size_t(line)];
    // Six stones at x 2 to 7 in row 9, searched from x 4: entries equal x here, so window 2 fits
    // first, stones 2 to 6 blink and 7 does not.
    for (int32_t s = 0; s <= 4; ++s) {
      bool five = true;
      // The test for -1 comes first, so an off-board entry is never used as an index.
      for (int32_t j = s; j < s + 5 && five; ++j)
        five = points[size_t(j)] >= 0 && FPoints[size_t(points[size_t(j)])].Stone == Stone;
      if (!five) continue;
      for (int32_t j = s; j < s + 5; ++j) StartBlink(points[size_t(j)] / BoardSize, points[size_t(j)] % BoardSize);
      return line;
    }
  }
  return -1;
}

void TB_GoBang::StartBlink(int32_t X, int32_t Y) {
  // Y stays below 100, so the tag splits back without loss: (4, 9) gives 409, then 409 / 100 = 4
  // and 409 % 100 = 9.
  const int32_t tag = X * 100 + Y;
  for (const auto& blink : FBlinks)
    if (blink && blink->FTag == tag) return;
  auto timer = std::make_unique<TB_Timer>();
  timer->SetStartValue(BlinkPeriod);
  timer->FTag = tag;
  timer->OnTimeUp = [this](int32_t Tag) { BlinkEnded(Tag); };
  timer->SetRunning(true);
  for (auto& slot : FBlinks)
    if (!slot) {
      slot = std::move(timer);
      return;
    }
  FBlinks.push_back(std::move(timer));
}

void TB_GoBang::BlinkEnded(int32_t Tag) {
  FPoints[size_t(PointIndex(Tag / 100, Tag % 100))].Visible = 1;
  // Only stopped, not freed: this callback belongs to the timer in the slot, and freeing it would
  // destroy the timer and the running callback together. TickBlinks empties the slot afterwards.
  for (auto& blink : FBlinks)
    if (blink && blink->FTag == Tag) blink->FRunning = false;
}

void TB_GoBang::TickBlinks() {
  for (const auto& blink : FBlinks)
    if (blink) blink->Step();
  // A second pass, after the stepping is over, so that stopped timers can be freed. Slots are
  // emptied rather than erased, and StartBlink fills them again.
  for (auto& blink : FBlinks) {
    if (!blink) continue;
    TGoPoint& p = FPoints[size_t(PointIndex(blink->FTag / 100, blink->FTag % 100))];
    if (!blink->FRunning) {
      p.Visible = 1;
      blink.reset();
      continue;
    }
    // Half a second lit, half a second hidden: 480 leaves 80 and shows the stone, 430 leaves 30
    // and hides it.
    p.Visible = blink->FValue % 100 >= 50 ? 1 : 0;
    // Asks for a frame just past the next switch: at 480 there are 30 centiseconds to go, so 301
    // ms from now.
    MarkFrameChangeAt(::TickClock + uint32_t(blink->FValue % 50) * 10 + 1);
  }
}

void TB_GoBang::ClockExpired(int32_t Seat) {
  // The opponent's time-out is not judged here; it arrives as event 3 in ApplyEvent.
  if (Seat != FOwnSeat) return;
  SendFiveEvent(WireSeat(), 3, 0);
  Ask(GB("时间到！是否再玩一局？"), 1, 3);
  FClocks[size_t(Seat)]->SetRunning(false);
  SetActive(false);
}

// Seat is the winner. The marks are cleared so that a following ShowGameOver does not ask about an
// earlier resignation or draw; the question itself waits for CheckResultDelay.
void TB_GoBang::ApplyWin(int32_t Seat) {
  SetActive(false);
  FMarks = {};
  FWinner = uint8_t(Seat);
  FResultStart = ::TickClock;
  FResultPending = 1;
}

void TB_GoBang::CheckResultDelay() {
  if (!FResultPending) return;
  // The delay must be exceeded: with a start at 100000 the tick 103000 still waits and 103001
  // asks, which is the tick the frame is requested for.
  if (::TickClock - FResultStart <= ResultDelayMs) {
    MarkFrameChangeAt(FResultStart + ResultDelayMs + 1);
    return;
  }
  // Cleared before asking, so later paints do not open the question again.
  FResultPending = 0;
  Ask(GB(FWinner == FOwnSeat ? "你赢了！是否再玩一局？" : "你输了！是否再玩一局？"), 1, 3);
}

// Seat is the one that acted. Marks left here are read by ShowGameOver: 1 resigned, 2 asked for a
// draw, 4 ran out of time.
void TB_GoBang::ApplyEvent(int32_t Seat, uint8_t Event, uint8_t Answer) {
  switch (Event) {
    case 1:
      FMarks[size_t(Seat)] = 1;
      SetActive(false);
      break;
    case 2:
      if (Seat == FOwnSeat) break;
      // An own mark of 2 means the player has asked for a draw, so the message is the reply: 1
      // agrees and ends play, 2 refuses. Without that mark it is the opponent's own request, and
      // the panel's answer goes out under tag 12.
      if (FMarks[FOwnSeat] != 2) {
        FMarks = {};
        FMarks[size_t(Seat)] = 2;
        Ask(GB("要求和局...，同意吗？"), 1, 12);
      } else if (Answer == 1) {
        SetActive(false);
      } else if (Answer == 2) {
        Ask(GB("对方不答应，游戏继续。"), 2, 0);
      }
      break;
    case 3:
      FMarks = {};
      FMarks[size_t(Seat)] = 4;
      SetActive(false);
      break;
    case 4:
      SendLeavePair();
      if (SceneCtrl) SceneCtrl->EndMiniGame();
      break;
    case 5:
      SetActive(false);
      Ask(GB("对方已离开此局"), 2, 4);
      break;
    default: break;
  }
}

void TB_GoBang::ShowGameOver() {
  SetActive(false);
  static constexpr const char* OwnTexts[5] = {nullptr, "你输了！是否再玩一局？", "对方愿意和局 是否愿意继续下一局",
                                              nullptr, "时间到！你输了！是否再玩一局？"};
  static constexpr const char* OtherTexts[5] = {nullptr, "对方认输了 是否愿意继续下一局", "是否再玩一局？", nullptr,
                                                "对方时间到！你赢了！是否再玩一局？"};
  // Marks 0 and 3 have no text and ask nothing. After a draw the player asked for, own is 2 and
  // other 0, so the first table supplies the question. If both seats have one, the opponent's is
  // asked last.
  const uint8_t own = FMarks[FOwnSeat], other = FMarks[size_t(1 - FOwnSeat)];
  if (own < 5 && OwnTexts[own]) Ask(GB(OwnTexts[own]), 1, 3);
  if (other < 5 && OtherTexts[other]) Ask(GB(OtherTexts[other]), 1, 3);
}

void TB_GoBang::PlayerLeft(const std::string& Body) {
  RecordReader r(Body);
  r.U8();  // the selector
  const int32_t id = r.I32();
  if (id < 0) throw ERangeError("negative player id");
  const uint8_t reason = r.U8();
  // Comes before the table check, so the departure is noted even without a table; the leave
  // messages are sent only when there is one.
  NoteTableLeaver(GoBang.get(), id, reason);
  if (!GoBang) return;
  SendLeavePair();
  if (SceneCtrl) SceneCtrl->EndMiniGame();
}

void TB_GoBang::Press(int32_t Button) {
  if (!FActive) return;
  // FDrawsUsed grows when the player confirms a request, not on the press, so three confirmed
  // requests pass and the fourth press is refused. StartGame sets it back to 0.
  if (Button == 1 && FDrawsUsed >= 3) return Ask(GB("求和的次数已超过三次，无法再使用"), 0, 0);
  FMarks = {};
  if (Button == 0) Ask(GB("确定要认输？"), 1, 1);
  else Ask(GB("确定要求和？"), 1, 2);
}

// Tag is the number the question was opened with in Ask: 1 resign, 2 ask for a draw, 3 another
// game, 4 the opponent left, 12 the opponent's draw request.
void TB_GoBang::AnswerPanel(bool Yes, int32_t Tag) {
  // The seat is read up front because case 4 sends its event after EndMiniGame.
  const uint8_t seat = WireSeat(), table = TableNo();
  switch (Tag) {
    case 1:
      if (!Yes) break;
      FMarks[FOwnSeat] = 1;
      SetActive(false);
      SendFiveEvent(seat, 1, 0);
      break;
    case 2:
      if (!Yes) break;
      FMarks[FOwnSeat] = 2;
      ++FDrawsUsed;
      SendFiveEvent(seat, 2, 0);
      break;
    case 3:
      if (MsgSender) MsgSender->SendGoBangMove(table, Yes ? 1 : 2);
      if (Yes) {
        FMarks[FOwnSeat] = 3;
        SetActive(false);
      } else {
        SendLeavePair();
        if (SceneCtrl) SceneCtrl->EndMiniGame();
      }
      break;
    case 4:
      if (!Yes) break;
      SendLeavePair();
      if (SceneCtrl) SceneCtrl->EndMiniGame();
      SendFiveEvent(seat, 0, 0);
      break;
    // Both answers are sent, as the opponent waits for either; play here goes on until a message
    // ends it.
    case 12: SendFiveEvent(seat, 2, Yes ? 1 : 2); break;
    default: break;
  }
}

void TB_GoBang::MouseDown(int32_t Button, uint8_t, int32_t X, int32_t Y) {
  if (Button != 0) return;
  // Buttons come first, then the panel, then the board, so a click they take does not also put
  // down a stone.
  for (const auto& b : FButtons)
    if (b->FHovered && b->FVisible) return b->MouseDown(X, Y);
  if (PressPanel(X, Y)) return;
  TB_Timer& own = *FClocks[FOwnSeat];
  // The own clock running is the test for the player's turn; it is stopped below, so a second
  // click cannot add another stone.
  if (!own.FRunning || !MenuHandler) return;
  const int32_t index = PointAt(MenuHandler->FMouseX, MenuHandler->FMouseY, true);
  if (index < 0) return;
  const uint8_t x = uint8_t(index / BoardSize), y = uint8_t(index % BoardSize);
  FPoints[size_t(index)].Stone = FOwnStone;
  own.SetRunning(false);
  FTurnLabel->SetVisible(false);
  CountMove(FOwnSeat);
  const uint8_t stone = FOwnStone == 1 ? 1 : 2;
  if (MsgSender) MsgSender->SendGoBangResult(TableNo(), WireSeat(), stone, x, y);
  // A finished row is sent as a second message with its line, such as 2 for a horizontal one, and
  // the turn is not passed on: both clocks stay stopped until the server's win message.
  const int32_t line = FindFive(x, y, FOwnStone);
  if (line >= 0) {
    if (MsgSender) MsgSender->SendGoBangFinal(TableNo(), WireSeat(), stone, x, y, uint8_t(line));
  } else {
    SetTurn(1 - FOwnSeat);
  }
  MarkFrameChanged();
}

void TB_GoBang::RefreshClockTexts() {
  for (int32_t s = 0; s < 2; ++s)
    FSides[size_t(SideOfSeat(s))][TimeItem].Text =
        GB("剩余") + std::to_string(FClocks[size_t(s)]->FSeconds) + GB("秒");
}

void TB_GoBang::Paint(Twb_MenuHandler& Handler) {
  for (const auto& clock : FClocks) {
    clock->Step();
    // A callback, here or from a button or the panel below, can end the mini-game. GoBang then no
    // longer points to this table, and painting must stop.
    if (GoBang.get() != this) return;
    // Wakes just after the next whole second: at 5930 there are 30 centiseconds left, so 301 ms
    // from now.
    if (clock->FRunning) MarkFrameChangeAt(::TickClock + uint32_t(clock->FValue % 100) * 10 + 1);
  }
  // Runs before DrawFrame so that the frame is drawn with the current Visible flags.
  TickBlinks();
  CheckResultDelay();
  RefreshClockTexts();
  DrawFrame(Handler);
  for (const auto& b : FButtons) {
    b->PaintAndHitTest(Handler);
    if (GoBang.get() != this) return;
  }
  if (SGameMsgForm) SGameMsgForm->PaintAndHitTest(Handler);
  if (GoBang.get() != this) return;
  HitTestSides(Handler);
  if (FTurnLabel->FVisible) MarkFrameChangeAt(::TickClock + uint32_t(FTurnLabel->FOnTime) + 1);
}

void HandleGoBangMessage(uint8_t SubCode, const std::string& Body) {
  if (!GoBang) return;
  TB_GoBang& five = *GoBang;
  RecordReader r(Body);
  switch (SubCode) {
    case 110: {
      const uint8_t first = r.U8();
      const int32_t score0 = r.I32(), score1 = r.I32();
      if (score1 < 0) throw ERangeError("negative score");
      five.StartGame(first, score0, score1);
      break;
    }
    case 111: {
      const int32_t seat = SeatOfByte(r.U8());
      const uint8_t stone = r.U8(), x = r.U8(), y = r.U8();
      const uint16_t seconds = r.U16();
      // ApplyMove must come first: its SetTurn refills both clocks and would wipe out the used
      // time. For an echo it changes nothing, and only the clock is updated.
      five.ApplyMove(seat, stone, x, y);
      five.SetClock(seat, seconds);
      break;
    }
    case 112: five.ApplyWin(SeatOfByte(r.U8())); break;
    case 113: {
      const int32_t seat = SeatOfByte(r.U8());
      const uint8_t event = r.U8();
      // Event 5, the opponent leaving, has no answer byte; the others carry one even where it is
      // ignored.
      five.ApplyEvent(seat, event, event == 5 ? 0 : r.U8());
      break;
    }
    case 114: five.ShowGameOver(); break;
    default: break;
  }
  MarkFrameChanged();
}
