// Swat the bees: the bees, the hand, the hives and the count-down.
#include "games/action/Bee.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/mini_game_frame.h"
#include "games/game_calls.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/rect.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_cursor.h"

// Step drives the game on three millisecond clocks: one flips the active hive's frame and moves
// the bees, one just moves them, and one spawns a bee and takes off a second. A press that hits a
// bee frees its slot and leaves the hand holding; the release decides the point and makes the hand
// ready again. FHand is both that state and the cursor number, so the game changes it through
// ShowHand. Paint reads the state and changes none of it.
std::unique_ptr<CBee> Bee;
int32_t BeeSecondsLeft = 60;
std::array<uint32_t, 3> BeeClocks{};

namespace {

struct TBeePoint {
  int32_t X, Y;
};
// Centres of the hives: Paint draws the 80 x 100 cell from 40 left and 50 above, and MouseUp
// measures a release from the same points.
constexpr TBeePoint Hives[3] = {{210, 86}, {400, 86}, {600, 86}};

// Gives x 80 to 679 and y 200 to 459. A y above 440 lies past the edge Retarget allows, so such a
// target can lead a bee out of the field.
TBeePoint RandomBeePoint() {
  const int32_t x = 80 + Random(600);
  return {x, 200 + Random(260)};
}

void BeeCell(const Twb_Mem8bit* Sheet, int32_t X, int32_t Y, const TRect& Cell) {
  if (Sheet && Sheet->Bits && BackBuffer && BackBuffer->Bits) BackBuffer->DrawRect(X, Y, *Sheet, Cell, true);
}

void BeeText(int32_t X, int32_t Colour, const std::string& Text) {
  if (ChineseRenderer && BackBuffer && BackBuffer->Bits)
    ChineseRenderer->DrawTextLargeToPic(X, 0, 1, Colour, 0, 640, 24, Text, *BackBuffer, true);
}

}  // namespace

CBee::CBee() : FBackground(std::make_unique<Twb_PlainPic>()) {
  std::vector<uint8_t> buffer(GameDecodeBufferSize);
  LoadGameBackground("pic\\brel_jpg.mrg", "bee", *FBackground, buffer.data(), buffer.size());
  std::unique_ptr<Twb_MrgFile> sheets = Twb_MrgFile::OpenOptional("pic\\brel_bmp.mrg");
  FSheet = LoadKeyedPicture(sheets.get(), "bee");
  if (MouseCursor) {
    MouseCursor->LoadDataCursor(HandReady, "cursor\\Cur82_01.ani");
    MouseCursor->LoadDataCursor(HandMissed, "cursor\\Cur82_02.ani");
    MouseCursor->LoadDataCursor(HandHolding, "cursor\\Cur82_03.ani");
  }
  ShowHand(HandReady);
  FHive = Random(3);
  BeeSecondsLeft = 60;
}

CBee::~CBee() {
  if (MouseCursor) MouseCursor->ApplyShape(0);
}

void CBee::ShowHand(int32_t Hand) {
  FHand = Hand;
  if (MouseCursor) MouseCursor->ApplyShape(Hand);
}

void CBee::Step() {
  if (FEndAsked) return;
  const uint32_t now = uint32_t(CurrentClock().MonotonicMs());
  const auto fires = [&](size_t Clock, uint32_t Interval) {
    // The unsigned difference stays right when the 32-bit milliseconds wrap. The interval must be
    // exceeded, so 1000 fires at 1001 ms, and a late Step fires once without catching up.
    if (now - BeeClocks[Clock] <= Interval) return false;
    BeeClocks[Clock] = now;
    return true;
  };
  if (fires(0, 180)) {
    FHiveFrame = 1 - FHiveFrame;
    MoveBees();
  }
  if (fires(1, 100)) MoveBees();
  if (fires(2, 1000)) {
    Spawn();
    if (--BeeSecondsLeft <= 0) {
      // The score is stored before the end is asked for; FEndAsked then stops Step, so the request
      // goes out once.
      MiniGameWon = FScore;
      FEndAsked = true;
      AskMiniGameEnd();
    }
  }
}

void CBee::Spawn() {
  for (TSlot& s : FSlot) {
    if (s.State != -1) continue;
    s.State = 1;
    const bool fromLeft = Random(2) == 1;
    s.X = fromLeft ? 110 : 680;
    s.Facing = fromLeft ? 1 : -1;
    s.Y = RandomBeePoint().Y;
    const TBeePoint target = RandomBeePoint();
    s.TargetX = target.X;
    s.TargetY = target.Y;
    return;
  }
}

void CBee::MoveBees() {
  for (int32_t i = 0; i < Slots; ++i) {
    TSlot& s = FSlot[size_t(i)];
    if (s.State != 1) continue;
    // Retarget may free the slot, hence the second State check before the bee is moved.
    Retarget(i);
    if (s.State != 1) continue;
    s.Facing = s.TargetX > s.X ? 1 : -1;
    // A step is never zero, so a bee level with its target on one axis weaves about it (297, 305,
    // 297 for 300) until the other axis is near too.
    s.X += s.TargetX > s.X ? 8 : -8;
    s.Y += s.TargetY > s.Y ? 5 : -5;
    Retarget(i);
  }
}

void CBee::Retarget(int32_t Slot) {
  TSlot& s = FSlot[size_t(Slot)];
  if (std::abs(s.X - s.TargetX) < 15 && std::abs(s.Y - s.TargetY) < 15) {
    const TBeePoint target = RandomBeePoint();
    s.TargetX = target.X;
    s.TargetY = target.Y;
  }
  // The sides and the bottom free the slot; the top edge below only turns the bee back with a
  // target at y 200 or more.
  if (s.X < 70 || s.X > 680 || s.Y > 440) {
    s.State = -1;
    return;
  }
  if (s.Y < 200) {
    const TBeePoint target = RandomBeePoint();
    s.TargetX = target.X;
    s.TargetY = target.Y;
  }
}

bool CBee::HitBee(int32_t X, int32_t Y) {
  for (TSlot& s : FSlot) {
    // Reaches 12 pixels on each axis, a square and not a circle. Of overlapping bees the lowest
    // slot is taken.
    if (s.State != 1 || std::abs(s.X - X) >= 13 || std::abs(s.Y - Y) >= 13) continue;
    s.State = -1;
    return true;
  }
  return false;
}

void CBee::MouseDown(int32_t X, int32_t Y) {
  if (FHand != HandReady) return;
  ShowHand(HitBee(X, Y) ? HandHolding : HandMissed);
}

void CBee::MouseUp(int32_t X, int32_t Y) {
  if (FHand == HandHolding) {
    const TBeePoint hive = Hives[FHive];
    if (std::abs(X - hive.X) < 30 && std::abs(Y - hive.Y) < 30) {
      ++FScore;
      // Drawn again after a point only, and it may be the same hive. A release elsewhere loses the
      // bee, whose slot was freed at the press.
      FHive = Random(3);
    }
    ShowHand(HandReady);
  } else if (FHand == HandMissed) {
    ShowHand(HandReady);
  }
}

void CBee::Paint() {
  if (!BackBuffer || !BackBuffer->Bits) return;
  if (FBackground->Bits) BackBuffer->Draw(80, 0, *FBackground, false);
  for (int32_t h = 0; h < 3; ++h) {
    const TRect cell = h == FHive ? MakeRect(80 * FHiveFrame, 100, 80 * FHiveFrame + 80, 200) : MakeRect(0, 0, 80, 100);
    BeeCell(FSheet.get(), Hives[h].X - 40, Hives[h].Y - 50, cell);
  }
  for (const TSlot& s : FSlot)
    if (s.State == 1)
      BeeCell(FSheet.get(), s.X - 12, s.Y - 12, s.Facing > 0 ? MakeRect(280, 25, 305, 50) : MakeRect(280, 0, 305, 25));
  BeeCell(FSheet.get(), 80, 0, MakeRect(280, 120, 320, 160));
  BeeText(120, 0xFFE0, std::to_string(FScore));
  BeeText(400, 0xF800, std::to_string(BeeSecondsLeft));
}
