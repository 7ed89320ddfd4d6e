// Find the fire toad: the cave's fire grid, the man, the bats and the end.
#include "games/action/VW_FireToad.h"

#include <algorithm>
#include <string>

#include "chat/wb_noteform.h"
#include "chat/wb_noteform_type.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/mini_game_frame.h"
#include "games/game_calls.h"
#include "platform/clock.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_cursor.h"

// Leads a man through a burning cave to the toad within 120 seconds. Keys and mouse set pose,
// direction and FMoveState; Paint does the rest, moving the man through PaintMan, testing his foot
// point against the fire grid and the toad and his body against the bats, then drawing texts and
// timing the end. FMoveState 2 marks the end and FWon its outcome. The result stands for three
// seconds before the scene is asked for the end, after which Paint does nothing.
std::unique_ptr<TVW_FireToadHandle> FireToad;

namespace {

// The cave row by row from the top, X fire.
const char* const ToadCaveRows[48] = {
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.XXXXXXXX",
    "XXX...........XXXXXXXXXXXXXXXXXXXXXXXXXX..................XXXXXX",
    "................XXXXXXXXX.XXXXXXXXXX..........................XX",
    ".................XXXXXXX......XX..........XXXXXXXXXXXXXXXX......",
    "......X.XX...X.......X...............XXXXXX......XXXXXXXXXXX....",
    ".......XXXXXXXXX....................X..............XXXXXXXXXX...",
    "..........XXXXXXX........XXXXXXXXXXX......X..........XXXXXXXX...",
    "X...........XXXXXXXXX.XXXXXXXXXXXXX....XXXXXXXXXX.......XXXX....",
    "XXX....X......XXXXXXXXXXXXXXXXXXXXX....XXXXXXXXXX...............",
    "XXXXXXXXX........XXXXXXXXXXXXXXXXXX....XXXXXXXXXXXXXX........XXX",
    "XXX.....XX..................XXXXXXXX....XXXXXXXXXXXXXXXXXXXXXXXX",
    "XX...........................XXXXXXXX..................XXXXXXXXX",
    "XX..........XXXX..X.............XXXXXX....................XXXXXX",
    "XX......XXXXXXXXXXXXXXXXXXXX......XX.XX...................XXXXXX",
    "XX.......XXXXXXXXXXXXXXXXXXXXX.......XXXXXXXXXXXXXXXXX....XXXXXX",
    "XXX.......XXX..XXXXXXXX...XXXXXX....XX.XXXXXXXXXXXXXX....XXXXXXX",
    "XXXXX..................................XXXXXXXXX......XXXXXXXXXX",
    "XXXXXXX................................XXXXXX.........XXXXXXXXXX",
    "XXXXXXXX......X........XX.X..XXXXX...XXXXXX.......X....XX.XXXXXX",
    "XXXXXXXX.....XXXXXXXXXXXXXXXXXXXX.....XX......XXXXXXXX.....XXXXX",
    "XXXXXXXX.............X......XXXX...XX.XX.....XXXXXXXX.......XXXX",
    "XXXXXXXXX..XX......................XXXXX.....XXXXXXXX.........XX",
    "XXXXXXXXXXXXXX......................XXXXXXX....XXXXXXXXXXXX....X",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXX.XXXX.....X.XXXX...................X",
    "XXXX.......XXXXXXXXXXXXXXXXXX.X.XXX.......XXXXX................X",
    "X.................XXXX.XXX.........XXX......XXXXXXXXXXXXXXX...XX",
    "X.....................................XXX....XXXXXXXXXXXXXX....X",
    "X...........................XXXXXX.......XX..XXXXXXXXXXXX......X",
    "X....X.XXXXXXXX......XX..XXXXXXXXXXXX..........XXXXXXXX.....XXXX",
    "X.....XXXXXXXXXXXXXXXXX...XXXXXXXXXXXXX.XX.....XXXXXXX....XXXXXX",
    "XX.....XXXXXXXXXXXXXXXX................X.....X.XXXXXXX....XXXXXX",
    "XX......XX.......X.........................XXXXXXXXXXXX.....XXXX",
    "XXXX.....................................XXXXXXXXXXXXX.........X",
    "XXXXX............X.....XXXXXXXXXXXXXXXXXXXXXXXXXXXXX...........X",
    "XXXXX.....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX...........X",
    "XXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.......XX",
    "XXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXX......XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXX.....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXX......XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
};

// Turns the rows of text into columns one after another, the order BuildGrid reads: column 1, row
// 2, both from zero, lands at 1 * 48 + 2 = 50.
std::array<uint8_t, 64 * 48> ToadMapByColumn() {
  std::array<uint8_t, 64 * 48> map{};
  for (size_t c = 0; c < 64; ++c)
    for (size_t r = 0; r < 48; ++r) map[c * 48 + r] = ToadCaveRows[r][c] == 'X' ? 1 : 0;
  return map;
}

// Cut to 32 bits, so it wraps after about 49.7 days; the unsigned difference taken in Paint stays
// right across that point.
uint32_t ToadTickCount() { return uint32_t(CurrentClock().MonotonicMs()); }

void ToadDraw(const Twb_Mem8bit* Picture, int32_t X, int32_t Y, const TRect& Cell) {
  if (Picture && Picture->Bits && BackBuffer && BackBuffer->Bits) BackBuffer->DrawRect(X, Y, *Picture, Cell, true);
}

void ToadText(int32_t X, int32_t Y, int32_t Wrap, const std::string& Gb) {
  if (ChineseRenderer && BackBuffer && BackBuffer->Bits)
    ChineseRenderer->DrawTextLargeToPic(X, Y, 2, 0xFFE0, 0, Wrap, 30, Gb, *BackBuffer, true);
}

// Right and bottom edges are exclusive: rectangles that merely touch, one ending at x 30 and the
// other starting there, do not overlap.
bool Overlap(const TRect& A, const TRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

}  // namespace

const std::array<uint8_t, 64 * 48> FireToadMap = ToadMapByColumn();

TVW_FireToadHandle::TVW_FireToadHandle() : FDecodeBuffer(GameDecodeBufferSize) {
  Randomize();
  BuildGrid();
  for (size_t i = 0; i < FCave.size(); ++i) {
    FCave[i] = std::make_unique<Twb_PlainPic>();
    LoadGameBackground("pic\\ToadBG.mrg", "BG0" + std::to_string(i + 1), *FCave[i], FDecodeBuffer.data(),
                       FDecodeBuffer.size());
  }
  std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("pic\\ToadPic.mrg");
  for (size_t i = 0; i < FToad.size(); ++i) FToad[i] = LoadKeyedPicture(archive.get(), "Toad0" + std::to_string(i));
  FManWalk = LoadKeyedPicture(archive.get(), "ManWalk");
  FManSquat = LoadKeyedPicture(archive.get(), "ManSquat");
  FFall = LoadKeyedPicture(archive.get(), "Fall");
  for (size_t b = 0; b < FBat.size(); ++b) {
    FBat[b].Picture = LoadKeyedPicture(archive.get(), "bat");
    FBat[b].Direction = int32_t(b) + 1;
    // May lie as far right as 1019; the first MoveBat pulls the bat back to 720.
    FBat[b].X = 300 + Random(720);
    FBat[b].Y = 100 + Random(480);
  }
  // Taken after the pictures are loaded, so loading costs the player no time.
  FStartTime = ToadTickCount();
}

TVW_FireToadHandle::~TVW_FireToadHandle() {
  if (MouseCursor) MouseCursor->ApplyShape(0);
}

void TVW_FireToadHandle::BuildGrid() {
  for (int32_t c = 1; c <= 64; ++c)
    for (int32_t r = 1; r <= 48; ++r) {
      TCell& cell = FGrid[size_t((c - 1) * 48 + r - 1)];
      cell.Fire = FireToadMap[size_t((c - 1) * 48 + r - 1)];
      // Column and row count from 1, so the first cell is (80, 10)-(90, 20) and the grid lines up
      // with the cave picture, which is drawn at (80, 10).
      cell.Rect = MakeRect(70 + 10 * c, 10 * r, 80 + 10 * c, 10 * r + 10);
    }
}

void TVW_FireToadHandle::Fell() {
  // Paint calls this again in each frame after the third burn, so the start is stamped just on the
  // change of pose; otherwise the fall picture's two seconds would begin anew each time.
  if (FPose != 2) FFallStart = CurrentClock().MonotonicMs();
  FPose = 2;
  FMoveState = 2;
  FWon = 0;
}

void TVW_FireToadHandle::PaintMan() {
  // Each direction has its own strip of the sheet, 45 high: direction 3 starts at 90.
  const int32_t row = (std::clamp<int32_t>(FDirection, 1, 4) - 1) * 45;
  if (FPose == 0) {
    FWalkClock.Start();
    if (FWalkClock.HasElapsed(200) && ++FWalkFrame >= 4) FWalkFrame = 0;
    if (FMoveState == 1) {
      ToadDraw(FManWalk.get(), FManX, FManY, MakeRect(45 * FWalkFrame, row, 45 * FWalkFrame + 45, row + 45));
      // The step follows the drawing. Releasing an arrow key does not stop him; he walks on until
      // he squats or the game ends.
      if (FDirection == 1) FManY -= 2;
      if (FDirection == 2) FManX -= 2;
      if (FDirection == 3) FManY += 2;
      if (FDirection == 4) FManX += 2;
    } else {
      ToadDraw(FManWalk.get(), FManX, FManY, MakeRect(45 * FWalkFrame, 0, 45 * FWalkFrame + 45, 45));
    }
  } else if (FPose == 1) {
    ToadDraw(FManSquat.get(), FManX, FManY, MakeRect(0, row, 45, row + 45));
  } else if (CurrentClock().MonotonicMs() - FFallStart < 2000 && FFall) {
    // After two seconds the fallen man is no longer drawn, though the result text stays longer.
    ToadDraw(FFall.get(), FManX + 5, FManY + 5, FFall->Bounds());
  }
}

void TVW_FireToadHandle::MoveBat(TBat& Bat) {
  Bat.DirectionClock.Start();
  if (Bat.DirectionClock.HasElapsed(500)) Bat.Direction = Random(8);
  // Paired by index: 1 is right, 2 down, 3 left, 4 up, and 0, 5, 6 and 7 are the diagonals.
  static const int32_t Dx[8] = {-4, 4, 0, -4, 0, 4, -4, 4}, Dy[8] = {-4, 0, 4, 0, -4, 4, 4, -4};
  const size_t d = size_t(std::clamp(Bat.Direction, 0, 7));
  // Clamping lets a bat slide along a wall until it draws another direction.
  Bat.X = std::clamp(Bat.X + Dx[d], 80, 720);
  Bat.Y = std::clamp(Bat.Y + Dy[d], 30, 450);
  // Smaller than the 60 by 35 picture: a bat at (100, 100) hits within (108, 104)-(145, 117).
  Bat.Hit = MakeRect(Bat.X + 8, Bat.Y + 4, Bat.X + 45, Bat.Y + 17);
}

void TVW_FireToadHandle::Paint() {
  if (FEndAsked) return;
  FCaveClock.Start();
  if (FCaveClock.HasElapsed(300) && ++FCaveFrame > 3) FCaveFrame = 1;
  const Twb_PlainPic& cave = *FCave[size_t(FCaveFrame - 1)];
  if (BackBuffer && BackBuffer->Bits && cave.Bits) BackBuffer->Draw(80, 10, cave, false);
  FToadClock.Start();
  if (FToadClock.HasElapsed(200) && ++FToadFrame > 4) FToadFrame = 1;
  // Comes before the foot and body are worked out, so the tests below use the position after this
  // frame's step.
  PaintMan();
  const Twb_Mem8bit* toad = FToad[size_t(FToadFrame - 1)].get();
  if (toad) ToadDraw(toad, FToadX, FToadY, toad->Bounds());
  FFootX = FManX + 19;
  FFootY = FManY + 35;
  FBody = MakeRect(FManX + 8, FManY + 3, FManX + 30, FManY + 27);
  // The border pixels of a cell do not burn: in the cell from 80 to 90 the foot must be at 81 to
  // 88. Nothing in Paint lowers the count, so three frames in the fire add up even with pauses
  // between them.
  for (const TCell& cell : FGrid)
    if (cell.Fire && FFootX > cell.Rect.Left && FFootX < cell.Rect.Right - 1 && FFootY > cell.Rect.Top &&
        FFootY < cell.Rect.Bottom - 1)
      ++FFireCount;
  for (TBat& bat : FBat) MoveBat(bat);
  for (TBat& bat : FBat) {
    bat.FrameClock.Start();
    if (bat.FrameClock.HasElapsed(80) && ++bat.Frame >= 4) bat.Frame = 0;
    ToadDraw(bat.Picture.get(), bat.X, bat.Y, MakeRect(60 * bat.Frame, 0, 60 * bat.Frame + 60, 35));
  }
  if (FFootX >= FToadRect.Left && FFootX < FToadRect.Right && FFootY >= FToadRect.Top && FFootY < FToadRect.Bottom) {
    FMoveState = 2;
    FWon = 1;
  }
  // A squatting man is passed over by the bats but not by the fire. Both checks follow the toad's,
  // so a fall in the same frame takes precedence over reaching it.
  for (const TBat& bat : FBat)
    if (Overlap(FBody, bat.Hit) && FPose != 1) Fell();
  if (FFireCount >= 3) Fell();
  ToadText(130, 8, 350, GB("以方向键控制主角寻找火蟾蜍"));
  ToadText(130, 37, 300, GB("按空白键躲避蝙蝠的攻击"));
  ToadText(550, 8, 300, GB("剩余时间:"));
  const uint32_t elapsed = (ToadTickCount() - FStartTime) / 1000;
  // Whole seconds: 119999 ms still count as 119, and at 120000 the time is up.
  if (elapsed >= 120) {
    FMoveState = 2;
    FWon = 0;
  }
  if (FMoveState != 2) FSecondsLeft = 120 - int32_t(elapsed);
  ToadText(680, 8, 300, std::to_string(FSecondsLeft));
  if (FMoveState != 2) return;
  ToadText(300, 250, 300, GB(FWon ? "闯 关 成 功" : "闯 关 失 败"));
  // The pause is measured from the first frame that sees the end.
  if (!FEndTaken) {
    FEndTaken = true;
    FEndTime = TickClock;
  }
  if (TickClock - FEndTime <= 3000) return;
  MiniGameWon = FWon ? 1 : 0;
  if (!FWon && NoteForm) NoteForm->AddNotice(GB("被火烧伤...路人救至破庙..."), 0);
  FEndAsked = true;
  AskMiniGameEnd();
}

void TVW_FireToadHandle::KeyDown(uint16_t Key, uint8_t) {
  if (FMoveState == 2) return;
  if (Key == 32) FPose = 1;
  // The arrow codes 37 to 40 map to the strips of the walk sheet: up 1, left 2, down 3, right 4.
  const uint8_t direction = Key == 37 ? 2 : Key == 38 ? 1 : Key == 39 ? 4 : Key == 40 ? 3 : 0;
  // Space ends here, so squatting starts no walk. An arrow pressed while squatting is remembered,
  // and the walk begins when the pose returns to 0.
  if (direction == 0) return;
  FDirection = direction;
  FMoveState = 1;
}

void TVW_FireToadHandle::KeyUp(uint16_t Key, uint8_t) {
  if (FMoveState != 2 && Key == 32) FPose = 0;
}

void TVW_FireToadHandle::MouseDown(int32_t, uint8_t, int32_t, int32_t) { FPose = 1; }

void TVW_FireToadHandle::MouseUp(int32_t, uint8_t, int32_t, int32_t) { FPose = 0; }
