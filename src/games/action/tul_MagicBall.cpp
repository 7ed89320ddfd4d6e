// The magic-ball duel (kind 20).
#include "games/action/tul_MagicBall.h"

#include <algorithm>
#include <vector>

#include "engine/SarnSound.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/mini_game_frame.h"
#include "games/game_calls.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"

// Runs a two-board falling-ball duel on the tick clock. Step moves each side through its
// SideState: CheckLanding puts the ball in the board, ClearGroup searches from it, RescanBoard
// repeats the search after the columns have dropped, and SpawnBall starts the next ball. A large
// group on one board pushes stones into the other, so both sides share the boards, the pending
// sound and the end of the duel. Paint draws the boards and also updates the elapsed seconds that
// Step needs for the rising rows, so both must be called regularly. Once a ball is found in row 0,
// Step counts down and asks for the end once.
std::unique_ptr<Ttul_MagicBall> MagicBall;

namespace {

constexpr uint16_t ArrowLeft = 37, ArrowRight = 39, ArrowDown = 40;
constexpr uint8_t EndTicksBeforeEnd = 30;

// Entry number 3 is skipped, so colours from 3 up sit one higher: colour 2 gives MB002, colour 3
// gives MB004 and colour 7 gives MB008. The stone, colour 10, gives MB010.
std::string BallEntry(uint8_t Colour) {
  if (Colour == 1 || Colour == 2) return "MB00" + std::to_string(Colour);
  if (Colour >= 3 && Colour <= 9) return "MB00" + std::to_string(Colour + 1);
  return "MB0" + std::to_string(Colour);
}

// The explosion picture of a cleared ball's colour.
uint8_t BoomPictureOf(uint8_t Colour) { return Colour <= 2 ? Colour : uint8_t(Colour % 4 + 1); }

// The added 1 skips slot 0 of the picture array, which stays empty; the stone's colour 10 is out
// of reach here.
uint8_t RandomBallColour() { return uint8_t(Random(7) + 1); }

void BallText(bool Large, int32_t X, int32_t Y, int32_t Wrap, int32_t LineHeight, uint16_t Colour,
              const std::string& Text) {
  // Without a renderer or a back buffer the text is dropped silently, so the duel can run with
  // nothing to draw on.
  if (!ChineseRenderer || !BackBuffer || !BackBuffer->Bits) return;
  if (Large)
    ChineseRenderer->DrawTextLargeToPic(X, Y, 0, Colour, 0, Wrap, LineHeight, Text, *BackBuffer, true);
  else
    ChineseRenderer->DrawTextToPic(X, Y, 0, Colour, 0, Wrap, LineHeight, Text, *BackBuffer, true);
}

}  // namespace

// --- Pictures -----------------------------------------------------------------------

TMagicBallPictures::TMagicBallPictures() {
  std::unique_ptr<Twb_MrgFile> balls = Twb_MrgFile::OpenOptional("Pic\\DorvGame3.mrg");
  std::unique_ptr<Twb_MrgFile> stones = Twb_MrgFile::OpenOptional("Pic\\DorvGame4.mrg");
  for (uint8_t colour = 1; colour <= 7; ++colour) Balls[colour] = LoadKeyedPicture(balls.get(), BallEntry(colour));
  Balls[10] = LoadKeyedPicture(stones.get(), BallEntry(10));
  for (uint8_t k = 1; k <= 4; ++k) Booms[k] = LoadKeyedPicture(balls.get(), "MB01" + std::to_string(k));
}

// Defined here because the header only forward-declares Twb_Mem8bit, and unique_ptr needs the
// complete type to delete it.
TMagicBallPictures::~TMagicBallPictures() = default;

// Gives null for a colour beyond the array or a slot that was not filled, such as 8 or 9, so
// callers must test the result.
const Twb_Mem8bit* TMagicBallPictures::Ball(uint8_t Colour) const {
  return Colour < Balls.size() ? Balls[Colour].get() : nullptr;
}

const Twb_Mem8bit* TMagicBallPictures::Boom(uint8_t Picture) const {
  return Picture < Booms.size() ? Booms[Picture].get() : nullptr;
}

// --- Sprites ------------------------------------------------------------------------

void Ttul_Ball::Reset(uint32_t Now) {
  // Colour is left alone, so whoever resets a ball must also give it one.
  FrameTime = Now;
  FrameInterval = 300;
  Frame = 1;
  Filled = Shown = 0;
  Unvisited = 1;
  State = 2;
  X = Y = 0;
}

// The picture is two looks stacked. State 1 takes the upper half, state 2 the lower, and a joined
// ball (state 3) swaps between them each time more than FrameInterval milliseconds have passed.
void Ttul_Ball::Paint(const TMagicBallPictures& Pictures, uint32_t Now) {
  if (!Shown) return;
  int32_t half = State == 1 ? 1 : 2;
  if (State == 3) {
    // The unsigned difference stays right when the tick counter wraps past zero.
    if (Now - FrameTime > uint32_t(FrameInterval)) {
      Frame = Frame == 1 ? 2 : 1;
      FrameTime = Now;
    }
    half = Frame;
  }
  const Twb_Mem8bit* picture = Pictures.Ball(Colour);
  if (!picture || !picture->Bits || !BackBuffer || !BackBuffer->Bits) return;
  const int32_t h = picture->Height / 2;
  // With a picture 50 high, h is 25, so half 2 cuts out rows 25 to 50.
  BackBuffer->DrawRect(X, Y, *picture, MakeRect(0, (half - 1) * h, picture->Width, half * h), true);
}

void Ttul_BallBoom::Reset(uint32_t Now) {
  FrameTime = Now;
  FrameInterval = 150;
  Frame = 1;
  // Used keeps an explosion out of the duel's Paint until ClearGroup claims it, although Shown is
  // already 1.
  Used = 0;
  Shown = 1;
  X = Y = 0;
}

void Ttul_BallBoom::Paint(const TMagicBallPictures& Pictures, uint32_t Now) {
  if (!Shown) return;
  // One call advances at most one frame, so a long gap between paints delays the explosion but
  // skips no picture.
  if (Now - FrameTime > uint32_t(FrameInterval)) {
    ++Frame;
    FrameTime = Now;
    // Past the sixth picture the first shows once more as it goes out.
    if (Frame > 6) {
      // Going back to 1 keeps the rectangle below inside the picture and leaves the sprite ready
      // for its next use.
      Frame = 1;
      Shown = 0;
    }
  }
  const Twb_Mem8bit* picture = Pictures.Boom(Picture);
  if (!picture || !picture->Bits || !BackBuffer || !BackBuffer->Bits) return;
  const int32_t h = picture->Height / 6;
  BackBuffer->DrawAdditiveRect(X, Y, *picture, MakeRect(0, (Frame - 1) * h, picture->Width, Frame * h), true);
}

// --- The duel -----------------------------------------------------------------------

Ttul_MagicBall::Ttul_MagicBall(uint8_t Side) : Background(std::make_unique<Twb_PlainPic>()) {
  {
    // The decode buffer lives only in this block, so its memory is released as soon as the
    // background is loaded.
    std::vector<uint8_t> buffer(GameDecodeBufferSize);
    LoadGameBackground("Pic\\DorvGB3.mrg", "MB000", *Background, buffer.data(), buffer.size());
  }
  const uint32_t now = TickClock;
  for (int32_t side = 0; side < 2; ++side) {
    for (int32_t row = 0; row < Rows; ++row)
      for (int32_t column = 0; column < Columns; ++column) {
        Ttul_Ball& cell = Cell(side, row, column);
        cell.Reset(now);
        cell.SetColour(1);
        // CellX and CellY work before Reset() runs because the member initialisers already hold
        // the same origin, board and cell values. A cell keeps this position for good: later moves
        // copy colour, flags and state between cells, never X and Y.
        cell.SetPosition(CellX(side, column), CellY(row));
      }
    for (Ttul_BallBoom& boom : Booms[size_t(side)]) {
      boom.Reset(now);
      boom.SetPicture(1);
    }
    for (Ttul_Ball* ball : {&Falling[size_t(side)], &Next[size_t(side)]}) {
      ball->Reset(now);
      ball->SetColour(RandomBallColour());
      ball->Filled = ball->Shown = 1;
    }
  }
  Next[0].SetPosition(OriginX + 12, OriginY + 67);
  Next[1].SetPosition(OriginX + 601, OriginY + 67);
  // Has to come before PlayMusic, since it sets MusicName. It leaves Started at 0, so the opponent
  // stays idle until Started is set to 1 from outside.
  Reset();
  LocalSide = Side;
  PlayMusic(MusicName);
}

// Hands the music back to the scene: kind 2 resumes SCENE1, and anything else, including no scene
// at all, falls back to BAK001.
Ttul_MagicBall::~Ttul_MagicBall() {
  StopMusic(MusicName);
  if (SceneCtrl && SceneCtrl->GetMusicKind() == 2) {
    PlayMusic("SCENE1");
    SceneCtrl->FMusicKind = 2;
  } else {
    PlayMusic("BAK001");
    if (SceneCtrl) SceneCtrl->FMusicKind = 1;
  }
}

// Restores counters, timers and rules only. The board cells, the falling balls and the previews
// are set up by the constructor and are not touched here.
void Ttul_MagicBall::Reset() {
  const uint32_t now = TickClock;
  MusicName = "Fight";
  PendingSound.clear();
  OriginX = 75;
  OriginY = 0;
  CellSize = 25;
  Column = {3, 3};
  FallOffset = {0, 0};
  MaxColumn = 7;
  MinColumn = 0;
  // The offset of the bottom row: 14 rows of 25 pixels.
  MaxFall = 350;
  BoardX = {70, 367};
  BoardY = 38;
  FallInterval = {150, 150};
  FallStep = {1, 1};
  LastFallTime = {now, now};
  StartTime = now;
  ElapsedSeconds = 0;
  Started = 0;
  AiThinkTime = AiDropTime = now;
  AiThinkInterval = 500;
  AiDropInterval = 100;
  AiTarget = 0;
  RiseTime = now;
  RiseInterval = 60000;
  RiseAfter = 120;
  PendingSoundCount = 0;
  EndSoundDue = 1;
  EndTicks = 0;
  SettleTime = {now, now};
  SettleDelay = 300;
  SideState = {1, 1};
  // 255 means undecided; CheckLanding replaces it with 0, 1 or 2.
  Outcome = 255;
  GameState = 4;
  ClearAbove = 3;
  StonesAbove = 5;
  for (auto& queue : Queue) queue.fill(TQueueEntry{});
  QueueHead = {0, 0};
  QueueTail = {0, 0};
  BoomCount = {0, 0};
  QueuePending = {1, 1};
  for (auto& dirty : ColumnDirty) dirty.fill(0);
  Score = {0, 0};
  StoneColour = 10;
}

// The result is seen from side 0 and runs opposite to Outcome: the player's own full board (0)
// gives 1. With Outcome 2 the scores decide, so 39 against 40 gives 1 and 40 against 40 gives 0.
int32_t Ttul_MagicBall::GetResult() const {
  if (GameState != 5) return -1;
  if (Outcome == 0) return 1;
  if (Outcome == 1) return 0;
  return Score[0] < Score[1] ? 1 : 0;
}

// --- Moves --------------------------------------------------------------------------

bool Ttul_MagicBall::CanMoveTo(int32_t Side, int32_t Target) const {
  // Blocked once the ball has sunk below the top of the target column's stack.
  for (int32_t row = 1; row < Rows; ++row)
    if (Cell(Side, row, Target).Holds() && CellY(row - 1) - BoardY < FallOffset[size_t(Side)]) return false;
  // A ball in row 5 sets the limit at 4 * 25 = 100, so an offset of 100 still passes and 101 is
  // blocked.
  return true;
}

// Moves one column at most, however far Target is. The edge test stands before CanMoveTo so that
// no column outside the board is looked up.
void Ttul_MagicBall::MoveToward(int32_t Side, int32_t Target) {
  const int32_t column = Column[size_t(Side)];
  if (Target < column && column > MinColumn && CanMoveTo(Side, column - 1)) Column[size_t(Side)] = uint8_t(column - 1);
  if (Target > column && column < MaxColumn && CanMoveTo(Side, column + 1)) Column[size_t(Side)] = uint8_t(column + 1);
}

void Ttul_MagicBall::KeyDown(uint16_t Key) {
  const size_t side = LocalSide & 1;
  // The cast to a signed type lets column 0 give -1, which MoveToward then stops at MinColumn.
  if (Key == ArrowLeft) MoveToward(int32_t(side), int32_t(Column[side]) - 1);
  if (Key == ArrowRight) MoveToward(int32_t(side), int32_t(Column[side]) + 1);
  if (Key == ArrowDown && FallOffset[side] < MaxFall) {
    // The last press can overshoot MaxFall, for example from 345 to 355; CheckLanding accepts any
    // offset at or past the landing height.
    FallOffset[side] += 10;
    Score[side] += 1;
  }
}

// --- Step ---------------------------------------------------------------------------

void Ttul_MagicBall::Step() {
  const uint32_t now = TickClock;
  // The sprites take the offsets left by the previous Step and the keys since then, so the falls
  // made further down show only after the next Step.
  for (int32_t side = 0; side < 2; ++side)
    Falling[size_t(side)].SetPosition(CellX(side, Column[size_t(side)]), OriginY + BoardY + FallOffset[size_t(side)]);
  if (Started == 1) OpponentThink();
  const uint32_t played = now - StartTime;
  // Up to one minute the values from Reset hold. After that they are written again on every Step:
  // at 60001 ms a ball falls 5 pixels per interval of 100 ms, past 120000 ms it is 10 per 70, and
  // past 180000 ms 12 per 50.
  if (played > 60000) {
    const bool late = played > 180000, middle = played > 120000;
    const uint8_t step = late ? 12 : middle ? 10 : 5;
    const uint16_t interval = late ? 50 : middle ? 70 : 100;
    AiThinkInterval = late ? 190 : middle ? 200 : 300;
    FallStep = {step, step};
    FallInterval = {interval, interval};
  }
  // ElapsedSeconds is refreshed in PaintTexts, not here. RiseTime starts with the duel, so the
  // first row rises as soon as 121 seconds have been drawn, and later ones follow more than
  // RiseInterval apart.
  if (GameState == 4 && ElapsedSeconds > RiseAfter && now - RiseTime > RiseInterval) {
    RiseRows();
    RiseTime = now;
  }
  for (size_t side = 0; side < 2; ++side) {
    if (now - LastFallTime[side] <= FallInterval[side]) continue;
    if (FallOffset[side] < MaxFall) FallOffset[side] += FallStep[side];
    LastFallTime[side] = now;
  }
  for (int32_t side = 0; side < 2; ++side) {
    // The state is copied first, so a side runs one stage per Step: a ball that lands now is
    // replaced in the next Step at the earliest.
    const uint8_t state = SideState[size_t(side)];
    if (state == 1) CheckLanding(side);
    if (state == 2 && now - SettleTime[size_t(side)] > SettleDelay) RescanBoard(side);
    if (state == 3) SpawnBall(side);
  }
  // Both sides share this one slot, and a later sound replaces an earlier one. A count of 2 plays
  // the sound in two successive Steps. Playing after the end clears EndSoundDue, which stops
  // CheckLanding from queueing the end sound again.
  if (PendingSoundCount > 0) {
    PlayGameSound(PendingSound);
    --PendingSoundCount;
    if (GameState == 5) EndSoundDue = 0;
  }
  if (GameState != 5) return;
  // The first 31 Steps with GameState 5, counting the deciding one, only raise EndTicks; the next
  // one asks for the end, and FEndAsked keeps it from asking twice.
  if (EndTicks > EndTicksBeforeEnd) {
    if (!FEndAsked) AskMiniGameEnd();
    FEndAsked = true;
  } else {
    ++EndTicks;
  }
}

void Ttul_MagicBall::RiseRows() {
  for (int32_t side = 0; side < 2; ++side) PushStones(side, Columns);
}

// Each of the first Count columns of Side's board moves up one row (what
// row 0 held is lost) and takes a stone into row 14.
void Ttul_MagicBall::PushStones(int32_t Side, int32_t Count) {
  for (int32_t column = 0; column < std::min<int32_t>(Count, Columns); ++column) {
    // Runs from the top down so that each row is read before it is overwritten. A ball that
    // reaches row 0 this way ends the duel at the next CheckLanding.
    for (int32_t row = 0; row + 1 < Rows; ++row) {
      Ttul_Ball& to = Cell(Side, row, column);
      const Ttul_Ball& from = Cell(Side, row + 1, column);
      to.SetColour(from.Colour);
      to.Filled = from.Filled;
      to.Shown = from.Shown;
      to.State = from.State;
    }
    Ttul_Ball& bottom = Cell(Side, Rows - 1, column);
    bottom.SetColour(StoneColour);
    bottom.Filled = bottom.Shown = 1;
    bottom.State = 1;
  }
}

// Handles a side whose ball is falling: ends the duel if a top row is occupied, otherwise settles
// the ball once it has reached the stack below it.
void Ttul_MagicBall::CheckLanding(int32_t Side) {
  const size_t s = size_t(Side);
  if (GameState == 5) {
    Falling[s].Filled = Falling[s].Shown = 0;
    if (EndSoundDue == 1) {
      PendingSound = Outcome == 1 ? "sg17" : "800901";
      PendingSoundCount = 1;
    }
    return;
  }
  if (GameState != 4) return;
  // These values stand for an empty column, where the ball lands in row 14. Otherwise the topmost
  // held cell decides: with row 10 held, the ball lands in row 9 at offset 9 * 25 = 225.
  int32_t height = MaxFall, landingRow = Rows - 1;
  for (int32_t row = 1; row < Rows; ++row)
    if (Cell(Side, row, Column[s]).Holds()) {
      height = CellY(row - 1) - BoardY;
      landingRow = row - 1;
      break;
    }
  // Both boards are tested whichever side is being checked, and before the landing below. A ball
  // placed in row 0 by this call is therefore noticed only by the next one.
  for (int32_t column = 0; column < Columns; ++column) {
    const bool own = Cell(0, 0, column).Holds(), other = Cell(1, 0, column).Holds();
    if (!own && !other) continue;
    Outcome = own && other ? 2 : own ? 0 : 1;
    GameState = 5;
    return;
  }
  if (FallOffset[s] < height) return;
  // Paint skips a falling ball that is not Filled, so the sprite vanishes while the board cell
  // takes over its colour.
  Falling[s].Filled = 0;
  Ttul_Ball& cell = Cell(Side, landingRow, Column[s]);
  cell.SetColour(Falling[s].Colour);
  cell.Filled = cell.Shown = 1;
  cell.State = 1;
  PendingSound = "sg19";
  PendingSoundCount = 1;
  if (ClearGroup(landingRow, Column[s], Side)) {
    SideState[s] = 2;
    SettleTime[s] = TickClock;
  } else {
    SideState[s] = 3;
  }
}

// Searches breadth first from a cell that must hold a ball; both callers make sure of that. The
// count is of joins, not cells: in a 2 x 2 square the corner opposite the start is queued by both
// its neighbours before it is visited, so the count is 5. The joined balls stay in state 3 even
// when the group is too small to clear.
bool Ttul_MagicBall::ClearGroup(int32_t Row, int32_t Col, int32_t Side) {
  const size_t s = size_t(Side);
  auto& queue = Queue[s];
  queue[0] = TQueueEntry{uint8_t(Row), uint8_t(Col)};
  QueuePending[s] = 1;
  QueueHead[s] = QueueTail[s] = 0;
  int32_t count = 1;
  while (QueuePending[s] >= 1) {
    const TQueueEntry entry = queue[QueueHead[s]];
    Ttul_Ball& cell = Cell(Side, entry.Row, entry.Column);
    // A cell written twice is looked at once: its neighbours were tested
    // when it was first taken.
    if (cell.Unvisited && cell.Colour != StoneColour) {
      const int32_t r = entry.Row, c = entry.Column;
      const TQueueEntry around[4] = {{uint8_t(r), uint8_t(c - 1)}, {uint8_t(r), uint8_t(c + 1)},
                                     {uint8_t(r - 1), uint8_t(c)}, {uint8_t(r + 1), uint8_t(c)}};
      // These tests guard the lookup below, as a column of -1 would have become 255 in the entry.
      // The search does not step up from row 1 into row 0.
      const bool open[4] = {c > MinColumn, c < MaxColumn, r > 1, r < Rows - 1};
      for (int32_t i = 0; i < 4; ++i) {
        if (!open[i]) continue;
        Ttul_Ball& next = Cell(Side, around[i].Row, around[i].Column);
        if (!next.Holds() || !next.Unvisited || next.Colour != cell.Colour) continue;
        if (QueueTail[s] + 1 >= QueueSize) continue;
        cell.State = next.State = 3;
        ++QueueTail[s];
        queue[QueueTail[s]] = around[i];
        ++QueuePending[s];
        ++count;
      }
    }
    cell.Unvisited = 0;
    --QueuePending[s];
    ++QueueHead[s];
  }
  // The marks are restored before the early return; otherwise the next search would pass over
  // these cells.
  for (uint32_t i = 0; i <= QueueTail[s]; ++i) Cell(Side, queue[i].Row, queue[i].Column).Unvisited = 1;
  if (count <= ClearAbove) return false;

  PendingSound = "sg16";
  PendingSoundCount = 2;
  ColumnDirty[s].fill(0);
  BoomCount[s] = 0;
  for (uint32_t i = 0; i <= QueueTail[s]; ++i) {
    Ttul_Ball& cell = Cell(Side, queue[i].Row, queue[i].Column);
    // A cell queued twice is already empty the second time, so it gets one explosion. Its state
    // stays 3, which is how CompactColumn recognises a removed ball.
    if (!cell.Holds() || cell.State != 3) continue;
    cell.Filled = cell.Shown = 0;
    Ttul_BallBoom& boom = Booms[s][size_t(BoomCount[s])];
    boom.SetPicture(BoomPictureOf(cell.Colour));
    boom.SetPosition(cell.X - 58, cell.Y - 76);
    boom.Used = boom.Shown = 1;
    // The index stops at the last slot, so in a very large group the remaining cells share that
    // explosion.
    if (BoomCount[s] < BoomsPerSide - 1) ++BoomCount[s];
    ColumnDirty[s][queue[i].Column] = 1;
  }
  for (int32_t column = 0; column < Columns; ++column)
    if (ColumnDirty[s][size_t(column)]) CompactColumn(Side, column);
  if (count > StonesAbove) {
    PendingSound = "390903b";
    PendingSoundCount = 2;
    // Stones go over in rows of up to eight: a count of 12 pushes 8 columns and then the first 4
    // again.
    for (int32_t left = count; left > 0; left -= Columns) PushStones(1 - Side, std::min<int32_t>(left, Columns));
  }
  // Only counts 4 and 5 earn the large scores; from 6 on it is one and a half times the count,
  // rounded down, so 6 gives 9 and 7 gives 10.
  Score[s] += count == 4 ? 300 : count == 5 ? 500 : int32_t(count * 3 / 2);
  return true;
}

// Removed balls (joined, no longer filled) leave their column; what stood
// above them comes down.
void Ttul_MagicBall::CompactColumn(int32_t Side, int32_t Col) {
  // Works upwards from the bottom. After a shift the row is not advanced, because the cell that
  // came down may itself be a removed one. Each shift sets row 0 to state 2, so removed cells run
  // out and the loop ends.
  int32_t row = Rows - 1;
  while (row >= 1) {
    const Ttul_Ball& cell = Cell(Side, row, Col);
    if (cell.State != 3 || cell.Filled || cell.Shown) {
      --row;
      continue;
    }
    // Copies from the lower rows to the upper, so each source is still unchanged when it is read.
    for (int32_t r = row; r >= 1; --r) {
      Ttul_Ball& to = Cell(Side, r, Col);
      const Ttul_Ball& from = Cell(Side, r - 1, Col);
      to.SetColour(from.Colour);
      to.Filled = from.Filled;
      to.Shown = from.Shown;
      to.State = from.State;
    }
    Ttul_Ball& top = Cell(Side, 0, Col);
    top.Filled = top.Shown = 0;
    top.State = 2;
  }
  Ttul_Ball& top = Cell(Side, 0, Col);
  top.Filled = top.Shown = 0;
  top.State = 2;
}

// Finds groups formed by falling balls or pushed stones. The first one cleared changes the board,
// so the scan stops and starts afresh after another SettleDelay; when nothing clears, the side
// gets its next ball.
void Ttul_MagicBall::RescanBoard(int32_t Side) {
  const size_t s = size_t(Side);
  for (int32_t column = 0; column < Columns; ++column)
    for (int32_t row = 0; row < Rows; ++row) {
      const Ttul_Ball& cell = Cell(Side, row, column);
      if (!cell.Holds() || cell.Colour == StoneColour) continue;
      if (ClearGroup(row, column, Side)) {
        SideState[s] = 2;
        SettleTime[s] = TickClock;
        return;
      }
    }
  SideState[s] = 3;
}

void Ttul_MagicBall::SpawnBall(int32_t Side) {
  const size_t s = size_t(Side);
  Column[s] = uint8_t(Random(8));
  FallOffset[s] = 0;
  // The preview's colour has to be taken before the preview draws a new one.
  Falling[s].SetColour(Next[s].Colour);
  Falling[s].Filled = Falling[s].Shown = 1;
  Next[s].SetColour(RandomBallColour());
  SideState[s] = 1;
}

// Picks a target column at each think interval, steps one column toward it, and speeds the ball
// down once it is there.
void Ttul_MagicBall::OpponentThink() {
  if (GameState != 4) return;
  const uint32_t now = TickClock;
  constexpr int32_t Side = 1;
  if (now - AiThinkTime > AiThinkInterval) {
    int32_t target = Column[Side];
    const uint8_t colour = Falling[Side].Colour;
    // Checks the column range itself, which lets the search probe two columns away. The empty test
    // below does not, so its callers check i first.
    const auto holds = [&](int32_t Row, int32_t Col) {
      return Col >= 0 && Col < Columns && Cell(Side, Row, Col).Filled && Cell(Side, Row, Col).Colour == colour;
    };
    const auto empty = [&](int32_t Row, int32_t Col) { return !Cell(Side, Row, Col).Filled; };
    bool found = false;
    // Goes through the columns from the left, each from the bottom up, looking for a ball of the
    // falling colour. It prefers a gap between two such balls, then a free cell to the left, then
    // to the right, then the top of the ball itself.
    for (int32_t i = 0; i < Columns && !found; ++i)
      for (int32_t r = Rows - 1; r >= 0 && !found; --r) {
        if (!holds(r, i)) continue;
        found = true;
        if (i >= 2 && holds(r, i - 2) && empty(r, i - 1)) target = i - 1;
        else if (i <= 5 && holds(r, i + 2) && empty(r, i + 1)) target = i + 1;
        else if (i >= 1 && empty(r, i - 1)) target = i - 1;
        else if (i <= 6 && empty(r, i + 1)) target = i + 1;
        else {
          bool covered = false;
          for (int32_t above = 0; above < r; ++above) covered = covered || Cell(Side, above, i).Filled;
          // A ball buried under others is no use as a target, so the search goes on.
          if (covered)
            found = false;
          else
            target = i;
        }
      }
    // With no matching ball to aim at, the target is the leftmost free cell of the lowest row that
    // has one.
    for (int32_t r = Rows - 1; r >= 0 && !found; --r)
      for (int32_t i = 0; i < Columns && !found; ++i)
        if (!Cell(Side, r, i).Filled && !Cell(Side, r, i).Shown) {
          target = i;
          found = true;
        }
    MoveToward(Side, target);
    AiTarget = uint8_t(target);
    AiThinkTime = now;
  }
  // AiTarget is the last choice made, so the ball is pushed down 9 pixels at a time only while it
  // is in that column; each push scores 1, as the player's Down key does.
  if (now - AiDropTime > AiDropInterval && Column[Side] == AiTarget) {
    FallOffset[Side] += 9;
    Score[Side] += 1;
    AiDropTime = now;
  }
}

// --- Paint --------------------------------------------------------------------------

void Ttul_MagicBall::Paint() {
  const uint32_t now = TickClock;
  if (BackBuffer && BackBuffer->Bits && Background && Background->Bits)
    BackBuffer->Draw(OriginX, OriginY, *Background, false);
  for (int32_t row = 0; row < Rows; ++row)
    for (int32_t column = 0; column < Columns; ++column)
      for (int32_t side = 0; side < 2; ++side) {
        Ttul_Ball& cell = Cell(side, row, column);
        if (cell.Filled) cell.Paint(FPictures, now);
      }
  // Drawn after the cells and before the explosions, so falling balls cover the boards and
  // explosions glow over both.
  for (Ttul_Ball* ball : {&Falling[0], &Falling[1], &Next[0], &Next[1]})
    if (ball->Filled) ball->Paint(FPictures, now);
  for (size_t side = 0; side < 2; ++side)
    for (int32_t i = 0; i <= BoomCount[side] && i < BoomsPerSide; ++i)
      if (Booms[side][size_t(i)].Used) Booms[side][size_t(i)].Paint(FPictures, now);
  PaintTexts();
}

void Ttul_MagicBall::PaintTexts() {
  // Stops with the duel, so the final time stays on screen.
  if (GameState == 4) ElapsedSeconds = (TickClock - StartTime) / 1000;
  const std::string seconds = std::to_string(ElapsedSeconds);
  const int32_t n = int32_t(seconds.size());
  // Centres the number in a field 101 wide at 14 pixels a digit: three digits start (101 - 42) / 2
  // = 29 pixels in.
  BallText(true, OriginX + 275 + (101 - 14 * n) / 2, OriginY + 443, 14 * n, 14, 0xFFE0, seconds);
  for (int32_t side = 0; side < 2; ++side) {
    const std::string score = std::to_string(Score[size_t(side)]);
    const int32_t digits = int32_t(score.size());
    // The start moves left 12 pixels per digit, so the score grows leftwards from a fixed right
    // edge.
    BallText(true, OriginX + (side == 0 ? 235 : 536) - 12 * digits, OriginY + 450, 14 * digits, 14, 0x07FF, score);
  }
  BallText(false, OriginX + 100, OriginY, 648, 12, 0xFFE0, GB("请使用键盘的左右键控制球的方向，向下键加速球的落下速度"));
  if (GameState != 5) return;
  const auto lose = [&] { BallText(true, OriginX + 263, OriginY + 120, 126, 14, 0xF800, "You Lose!"); };
  const auto win = [&] { BallText(true, OriginX + 270, OriginY + 113, 112, 14, 0xFFE0, "You Win!"); };
  // Follows the same order as GetResult, except that equal scores show a draw here while GetResult
  // reports 0.
  if (Outcome == 0) return lose();
  if (Outcome == 1) return win();
  if (Score[0] > Score[1]) return win();
  if (Score[0] < Score[1]) return lose();
  BallText(true, OriginX + 270, OriginY + 113, 112, 14, 0xFFE0, GB("不分胜负"));
}
