// Fly stabbing (kind 27).
#include "games/action/kiv_FlapFly.h"

#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/mini_game_frame.h"
#include "games/game_calls.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"

// Runs the fly-stabbing game on a table of flies shared by the game object and its helpers. Step
// only picks a new heading or a rest for each fly; the moving, the wall bounces and the falling
// happen in Paint, so the flies' speed follows the number of frames drawn. KeyDown kills what lies
// in the stabbed zone and stamps PoseTime, from which Paint times the man's pose and the spark.
// Paint also writes MiniGameWon and asks for the end, so a game that is not painted neither
// finishes by itself nor records a win.
std::unique_ptr<Tkiv_FlapFly> FlapFly;
std::array<std::unique_ptr<Tkiv_Fly>, FlyTableSize> FlyTable;

namespace {

constexpr uint16_t StabEscape = 27, StabLeft = 37, StabUp = 38, StabRight = 39;
constexpr int32_t FlySeconds = 50;
constexpr int32_t FlyFieldX = 74, FlyFieldY = 4;  // the playfield's origin

// The stab zones (playfield) and where the spark of a hit is drawn.
constexpr TRect ZoneRects[3] = {{75, 40, 113, 76}, {245, 7, 283, 43}, {475, 45, 513, 81}};
// Back buffer coordinates, unlike the zones above: Paint adds no playfield origin to them.
constexpr TPoint SparkAt[3] = {{164, 59}, {339, 19}, {564, 64}};

// The fly's frames: two facing left, two facing right.
constexpr TRect LeftFrames[2] = {{0, 0, 44, 45}, {45, 0, 90, 45}};
constexpr TRect RightFrames[2] = {{91, 0, 134, 45}, {135, 0, 180, 45}};

// A picture or back buffer without bits only skips the drawing; movement and timing go on.
bool FlyCanDraw(const std::unique_ptr<Twb_Mem8bit>& Picture) {
  return Picture && Picture->Bits && BackBuffer && BackBuffer->Bits;
}

void FlyText(bool Large, int32_t X, int32_t Y, int32_t Wrap, uint16_t Colour, const std::string& Text) {
  if (!ChineseRenderer || !BackBuffer || !BackBuffer->Bits) return;
  if (Large)
    ChineseRenderer->DrawTextLargeToPic(X, Y, 1, Colour, 0, Wrap, 16, Text, *BackBuffer, true);
  else
    ChineseRenderer->DrawTextToPic(X, Y, 1, Colour, 0, Wrap, 16, Text, *BackBuffer, true);
}

}  // namespace

// --- Tkiv_Fly -------------------------------------------------------------------------

Tkiv_Fly::Tkiv_Fly() {
  std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("Pic\\DorvGame4.mrg");
  Picture = LoadKeyedPicture(archive.get(), "FlyLR");
  FrameTime = DirTime = TickClock;
}

Tkiv_Fly::~Tkiv_Fly() = default;

// Moves first, then tests the walls, then draws, so a fly is never drawn where the move alone left
// it.
void Tkiv_Fly::Paint(bool Flying) {
  if (Flying) {
    // Each coordinate that changes moves by a new random 0..7.
    switch (Direction) {
      case 1: Y += Random(8); break;
      case 2: X += Random(8); Y += Random(8); break;
      case 3: X += Random(8); break;
      case 4: X += Random(8); Y -= Random(8); break;
      case 5: Y -= Random(8); break;
      case 6: X -= Random(8); Y -= Random(8); break;
      case 7: X -= Random(8); break;
      case 8: X -= Random(8); Y += Random(8); break;
      default: break;
    }
  }
  // The walls, tested in this order also for a resting fly: each bounce
  // puts the fly 8 px back and turns it three steps.
  const auto bounce = [this] { Direction = (Direction + 2) % 8 + 1; };
  if (X <= 10) { X += 8; bounce(); }
  if (Y <= 10) { Y += 8; bounce(); }
  if (X >= 600) { X -= 8; bounce(); }
  if (Y >= 150) { Y -= 8; bounce(); }
  const TRect* frames = Direction >= 1 && Direction <= 4 ? RightFrames : LeftFrames;
  TRect source = frames[0];
  if (Flying) {
    // Up to 50 ms shows the first frame, 51 to 99 ms the second; from 100 ms on the fly is left
    // out once and the cycle restarts. The move above has already been made by then.
    const uint32_t now = TickClock, elapsed = now - FrameTime;
    if (elapsed >= 100) {
      // A blink: the wings beat by leaving one frame out.
      FrameTime = now;
      return;
    }
    source = frames[elapsed <= 50 ? 0 : 1];
  }
  if (FlyCanDraw(Picture)) BackBuffer->DrawRect(X + FlyFieldX, Y + FlyFieldY, *Picture, source, true);
}

void Tkiv_Fly::PaintDead() {
  // Y goes on growing after the fly has left the picture; the test below only stops the drawing.
  Y += 3;
  if (Y >= 700) return;
  // It falls on its back: the first frame of the other facing.
  const TRect& source = Direction >= 1 && Direction <= 4 ? LeftFrames[0] : RightFrames[0];
  if (FlyCanDraw(Picture)) BackBuffer->DrawRect(X + FlyFieldX, Y + FlyFieldY, *Picture, source, true);
}

// --- Tkiv_FlapFly ---------------------------------------------------------------------

Tkiv_FlapFly::Tkiv_FlapFly() : Background(std::make_unique<Twb_PlainPic>()) {
  std::vector<uint8_t> buffer(ScreenDecodeBufferSize);
  LoadGameBackground("Pic\\DorvGB3.mrg", "FlyBG", *Background, buffer.data(), buffer.size(), 800, 600);
  {
    // The archive is released at the end of this block, before each fly opens the same file for
    // its own picture.
    std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("Pic\\DorvGame4.mrg");
    ManStand = LoadKeyedPicture(archive.get(), "FlyMan");
    ManLeft = LoadKeyedPicture(archive.get(), "FlyManL");
    ManUp = LoadKeyedPicture(archive.get(), "FlyManU");
    ManRight = LoadKeyedPicture(archive.get(), "FlyManR");
    HitSpark = LoadKeyedPicture(archive.get(), "FlyHit");
    Counter = LoadKeyedPicture(archive.get(), "FlyShow");
  }
  for (auto& fly : FlyTable) fly = std::make_unique<Tkiv_Fly>();
  // Must follow the filling of the table, since Reset passes over empty places and would leave new
  // flies at (0, 0).
  Reset();
}

Tkiv_FlapFly::~Tkiv_FlapFly() {
  // The table is global and would otherwise keep the flies and their pictures after the game is
  // gone.
  for (auto& fly : FlyTable) fly.reset();
}

void Tkiv_FlapFly::Reset() {
  const uint32_t now = TickClock;
  StartTime = now;
  Pose = 0;
  KeyReleased = 1;
  // Counts as a stab just made, so KeyDown takes nothing in the first half second.
  PoseTime = now;
  for (auto& fly : FlyTable) {
    if (!fly) continue;
    fly->Dead = 0;
    // Gives -11 to 588, so a fly may start beyond the left or top wall; the bounces in Paint bring
    // it in, 8 px a frame.
    fly->X = Random(600) - 11;
    fly->Y = Random(150) - 11;
    fly->Direction = Random(8) + 1;
    fly->DirTime = now;
  }
  FliesLeft = FlyCount;
  for (size_t i = 0; i < Zones.size(); ++i) Zones[i] = ZoneRects[i];
}

void Tkiv_FlapFly::AskEnd() {
  // Paint comes here every frame once the game is over; the flag lets a single request through.
  if (FEndAsked) return;
  FEndAsked = true;
  AskMiniGameEnd();
}

void Tkiv_FlapFly::Step() {
  const uint32_t now = TickClock;
  for (auto& fly : FlyTable) {
    // Each fly keeps its own time, so a choice lasts a little over 1.2 seconds: fly straight on,
    // turn one step either way (8 and 1 are neighbours), or rest.
    if (!fly || now - fly->DirTime <= 1200) continue;
    switch (Random(4)) {
      case 0: fly->Resting = 0; break;
      case 1: fly->Resting = 0; fly->Direction = fly->Direction >= 8 ? 1 : fly->Direction + 1; break;
      case 2: fly->Resting = 0; fly->Direction = fly->Direction <= 1 ? 8 : fly->Direction - 1; break;
      default: fly->Resting = 1; break;
    }
    fly->DirTime = now;
  }
}

void Tkiv_FlapFly::KeyDown(uint16_t Key) {
  const uint32_t now = TickClock;
  // These conditions hold for Escape as well as for the arrows. The seconds are whole ones: at
  // 49999 ms a stab still counts, at 50000 ms it does not.
  if (FliesLeft <= 0 || int64_t(now - StartTime) / 1000 >= FlySeconds || now - PoseTime <= 500 || KeyReleased != 1)
    return;
  if (Key == StabEscape) {
    // Left as it stood: the scene reads MiniGameWon at the end.
    AskEnd();
    return;
  }
  if (Key != StabLeft && Key != StabUp && Key != StabRight) return;
  // Relies on the three key codes being consecutive: Up gives 38 - 37 + 1 = 2, which is Zones[1].
  Pose = Key - StabLeft + 1;
  // A stab that hits nothing also needs its key released and the half second waited out.
  KeyReleased = 0;
  PoseTime = now;
  const TRect& zone = Zones[size_t(Pose - 1)];
  for (auto& fly : FlyTable) {
    if (!fly || fly->Dead || !fly->HitTest(zone)) continue;
    fly->Dead = 1;
    HitZone = Pose;
    // WinTime is set once, by the last kill; Paint counts the closing seconds from it.
    if (--FliesLeft == 0) WinTime = now;
  }
}

void Tkiv_FlapFly::KeyUp(uint16_t Key) {
  // Only the key of the current stab lets the next one come.
  if ((Key == StabLeft && Pose == 1) || (Key == StabUp && Pose == 2) || (Key == StabRight && Pose == 3))
    KeyReleased = 1;
}

void Tkiv_FlapFly::Paint() {
  const uint32_t now = TickClock;
  if (BackBuffer && BackBuffer->Bits && Background && Background->Bits) BackBuffer->Draw(FlyFieldX, FlyFieldY, *Background, false);
  const std::unique_ptr<Twb_Mem8bit>* man = &ManStand;
  // Only the picture falls back to standing after 200 ms. Pose itself keeps its value, because
  // KeyUp compares the released key with it.
  if (Pose != 0 && now - PoseTime <= 200) man = Pose == 1 ? &ManLeft : Pose == 2 ? &ManUp : &ManRight;
  if (FlyCanDraw(*man)) BackBuffer->Draw(179, 29, **man, true);
  if (HitZone >= 1 && HitZone <= 3) {
    // The spark shares the stab's time stamp. Its two frames take 200 ms, less than the 500 ms
    // between stabs, so it is over before another stab can restart it.
    const uint32_t elapsed = now - PoseTime;
    const TPoint at = SparkAt[HitZone - 1];
    if (elapsed <= 100) {
      if (FlyCanDraw(HitSpark)) BackBuffer->DrawRect(at.X, at.Y, *HitSpark, MakeRect(0, 0, 37, 36), true);
    } else if (elapsed <= 200) {
      if (FlyCanDraw(HitSpark)) BackBuffer->DrawRect(at.X, at.Y, *HitSpark, MakeRect(38, 0, 76, 36), true);
    } else {
      HitZone = 0;
    }
  }
  for (auto& fly : FlyTable) {
    if (!fly) continue;
    if (fly->Dead)
      fly->PaintDead();
    else
      fly->Paint(!fly->Resting);
  }
  if (FlyCanDraw(Counter)) BackBuffer->Draw(74, 379, *Counter, true);
  FlyText(true, 149, 404, 640, 0xFFE0, "* " + std::to_string(FlyCount - FliesLeft));
  FlyText(false, 494, 434, 220, 0xFFE0, GB("游戏说明：用←键、↑键、→键将头上乱飞的苍蝇全部刺死。。"));
  if (FliesLeft > 0) {
    // Runs from 50 down. At 50 seconds t is 0 and the failure text shows; it stays through t = -4,
    // and at 55 seconds t is -5 and the end is asked for.
    const int64_t t = FlySeconds - int64_t(now - StartTime) / 1000;
    if (t > 0) {
      FlyText(true, 79, 444, 640, 0xFFE0, GB("剩余时间 : ") + std::to_string(t));
    } else if (t >= -4) {
      FlyText(true, 79, 444, 640, 0xF800, GB("时间到，苍蝇功修练失败!"));
      MiniGameWon = 0;
    } else {
      AskEnd();
    }
  } else {
    FlyText(true, 79, 444, 640, 0xFFFF, GB("苍蝇功修练成功!!"));
    MiniGameWon = 1;
    // The division drops the fraction: 5999 ms still gives 5, so the success text stands for six
    // seconds.
    if ((now - WinTime) / 1000 > 5) AskEnd();
  }
}
