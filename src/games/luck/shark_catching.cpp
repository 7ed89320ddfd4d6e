// The pet shark's catching game (mini-game 58).
#include <algorithm>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/game_calls.h"
#include "games/luck/shark_games.h"
#include "games/tables/Gorp_game.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "ui/b_sgame.h"

namespace {

// Sub-codes sent through SendFamily9F: 14 (0E) with the tag at a catch, 15 (0F) with the score at
// the end.
constexpr uint8_t CaughtCode = 14, ScoreCode = 15;

// A tag is an index plus one: tag 2, a fish, is FallingItems[1], 26 x 73 for 3 points. Paint takes
// a bomb's 10 points itself, as the score stops at 0.
struct TFallingItem {
  const char* Picture;
  int32_t Width, Height, Points;
};
// By tag 1-4: leg, fish, meat, bomb.
constexpr TFallingItem FallingItems[4] = {
    {"F_S_Leg", 43, 95, 1}, {"F_S_Fish", 26, 73, 3}, {"F_S_Meet", 40, 40, 5}, {"F_S_BombB", 42, 37, -10}};
constexpr uint8_t BombTag = 4;

// The tag of a 1-9 draw: 1-3 a leg, 4 and 5 a fish, 6 meat, 7-9 a bomb.
uint8_t TagOfDraw(int32_t K) { return K <= 3 ? 1 : K <= 5 ? 2 : K == 6 ? 3 : BombTag; }

// Left and top belong to the box, right and bottom do not, so a point at X 703 is outside an area
// ending at 703.
bool InBox(int32_t X, int32_t Y, const TRect& R) { return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom; }

// Looks at the corners of Box alone, so the two arguments are not interchangeable.
bool AnyCornerIn(const TRect& Box, const TRect& R) {
  return InBox(Box.Left, Box.Top, R) || InBox(Box.Right, Box.Top, R) || InBox(Box.Left, Box.Bottom, R) ||
         InBox(Box.Right, Box.Bottom, R);
}

TRect UnitBox(const TGorp_GameUnit& U) { return MakeRect(U.FX, U.FY, U.FX + U.FWidth, U.FY + U.FHeight); }

void DrawPictureAt(const Twb_Mem8bit* Picture, int32_t X, int32_t Y) {
  if (Picture) DrawGorpPicture(Picture, X, Y, MakeRect(0, 0, Picture->Width, Picture->Height));
}

}  // namespace

// All 30 units are made here and reused by slot, so the other methods need no null check on them.
// FArea is the screen less 12 px a side: 85 + 12 = 97 to 85 + 630 - 12 = 703.
TGorp_SharkGame::TGorp_SharkGame() {
  FArea = MakeRect(97, 12, 703, 458);
  FFramePic = LoadMem8bitPicture(SharkGameArchive, "F_S_BF");
  FBackPic = LoadMem8bitPicture(SharkGameArchive, "F_S_GetBack");
  FCatcher = std::make_unique<TGorp_GameUnit>("A_S_Get", TGorp_UnitOwner::Catching, 8);
  FCatcher->SetLayout(315, 322, ukFollowX, 400, 136, 116);
  for (auto& item : FItems) {
    item = std::make_unique<TGorp_GameUnit>("", TGorp_UnitOwner::Catching, 1);
    item->FKind = ukFall;
  }
  FCountdown = std::make_unique<TGorp_Num>(1);
  FCountdown->SetBounds(SharkOriginX + 315, SharkOriginY + 235, 55, 55);
  FCountdown->Start(60);
}

TGorp_SharkGame::~TGorp_SharkGame() = default;

// The tick that brings the countdown to 0 also runs Finish. Later ticks skip the motion and wait
// until more than 3000 ms have passed; the unsigned difference holds across a wrap of the clock.
void TGorp_SharkGame::Tick() {
  if (FFinished == 0) {
    FCatcher->Tick();
    FCountdown->Tick();
    SpawnItems();
    for (auto& item : FItems) item->Tick();
  }
  if (FCountdown->FValue != 0) return;
  if (FFinished == 1) {
    // Asked, not done here: the scene frees the game at its next tick.
    if (TickClock - FFinishTime > ShowResultMs) AskMiniGameEnd();
  } else {
    Finish();
  }
}

// Places at most one item a call, in the first free slot whose random spot is clear. With 45 s
// left it uses 3 slots at speed 2 and up, with 10 s left 5 slots from 4.
void TGorp_SharkGame::SpawnItems() {
  const uint32_t now = TickClock;
  if (now - FLastSpawn < SpawnGapMs) return;
  const int32_t rem = FCountdown->FValue;
  int32_t limit = 5, speed = 4;
  if (rem > 40) {
    limit = 3;
    speed = 2;
  } else if (rem > 20) {
    limit = 4;
    speed = 3;
  }
  speed += Random(3);
  for (int32_t i = 1; i <= limit; ++i) {
    TGorp_GameUnit& item = *FItems[size_t(i - 1)];
    if (item.FVisible) continue;
    // The extra speed stays for the slots tried after this one, so a call that meets taken spots
    // can add it more than once.
    if (Random(6) == 0) speed += Random(3);
    const uint8_t tag = TagOfDraw(1 + Random(9));
    const TFallingItem& kind = FallingItems[tag - 1];
    const int32_t x = SharkOriginX + 12 + Random(600 - kind.Width);
    if (SpotTaken(i, x, 12, limit)) continue;
    item.Place(x, 12, kind.Picture, speed, kind.Height, kind.Width);
    item.FTag = tag;
    // Set at a placement alone: a call that finds no room leaves the next one free to try at once.
    FLastSpawn = now;
    return;
  }
}

bool TGorp_SharkGame::SpotTaken(int32_t I, int32_t X, int32_t Y, int32_t Limit) const {
  // The slot's previous item gives the box's size (none yet: a point).
  const TGorp_GameUnit& mine = *FItems[size_t(I - 1)];
  const TRect box = MakeRect(X, Y, X + mine.FWidth, Y + mine.FHeight);
  for (int32_t j = 1; j <= Limit; ++j) {
    const TGorp_GameUnit& other = *FItems[size_t(j - 1)];
    if (j != I && other.FVisible && AnyCornerIn(box, UnitBox(other))) return true;
  }
  return false;
}

// Outside the area, or once Finish has stopped the catcher, the last goal stays.
void TGorp_SharkGame::MouseMove(int32_t X, int32_t Y) {
  if (!InBox(X, Y, FArea) || FCatcher->FStopped) return;
  FCatcher->FGoalX = X;
}

// The mouth is a 50 x 20 box inside the catcher's picture; touching the rest of the shark catches
// nothing.
bool TGorp_SharkGame::HitsCatcher(const TRect& Box) const {
  const TGorp_GameUnit& c = *FCatcher;
  return AnyCornerIn(Box, MakeRect(c.FX + 25, c.FY + 20, c.FX + 75, c.FY + 40));
}

void TGorp_SharkGame::Paint(Twb_MenuHandler&) {
  DrawPictureAt(FBackPic.get(), SharkOriginX, SharkOriginY);
  if (FFinished == 0) {
    FCatcher->Paint();
    for (auto& item : FItems) item->Paint();
    FCountdown->Paint();
    // Runs after the drawing, so a caught item is still seen in this frame. Hiding it frees its
    // slot for SpawnItems.
    for (auto& item : FItems) {
      if (!item->FVisible || !HitsCatcher(UnitBox(*item))) continue;
      item->FVisible = 0;
      // A tag outside 1-4 counts as a leg, which keeps the table index in range.
      const uint8_t tag = item->FTag >= 1 && item->FTag <= 4 ? item->FTag : 1;
      if (tag == BombTag)
        FScore = FScore < 10 ? 0 : FScore - 10;
      else
        FScore += FallingItems[tag - 1].Points;
      if (MsgSender) MsgSender->SendFamily9F(std::string{char(CaughtCode), char(tag)});
      FCatcher->FFrame = 2;
    }
  }
  // Drawn over the items, so the frame covers what reaches past the inner area; the texts come
  // after it to stay on top.
  DrawPictureAt(FFramePic.get(), SharkOriginX, SharkOriginY);
  if (FFinished == 1) {
    DrawGorpText(352, 150, 1, 0xFE04, 0, 200, 60, GB(FWon ? "游戏胜利" : "游戏失败"), true, true);
    DrawGorpText(352, 350, 1, 0xFE04, 0, 200, 60, GB("得到") + std::to_string(FScore) + GB("分"), true, true);
    if (FEndAni) FEndAni->Animate();
  } else {
    DrawGorpText(SharkOriginX + 20, SharkOriginY + 20, 1, 0xF800, 0, 200, 60, std::to_string(FScore), true, true);
  }
}

// Without the archive there is no end animation, but the score is still sent and shown. One byte
// goes out: 260 is sent as 4, while the win is judged on the full score.
void TGorp_SharkGame::Finish() {
  FWon = FScore >= WinningScore ? 1 : 0;
  if (const std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(SharkGameArchive)) {
    FEndAni = std::make_unique<TGorp_Ani>(*archive, FWon ? "A_S_Win" : "A_S_Lost", FWon ? 8 : 1, 1);
    FEndAni->Play(283, 191, FWon ? 300 : 2400, 0);
  }
  if (MsgSender) MsgSender->SendFamily9F(std::string{char(ScoreCode), char(uint8_t(uint32_t(FScore) & 0xFF))});
  // Tick returns early on any other value, so 0 lets it reach the wait for the end.
  FCountdown->FValue = 0;
  for (auto& item : FItems) item->FStopped = 1;
  FCatcher->FStopped = 1;
  FFinished = 1;
  FFinishTime = TickClock;
}
