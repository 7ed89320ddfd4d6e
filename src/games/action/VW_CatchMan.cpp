// Catch the falling people: the figures, the catcher, the misses and the end.
#include "games/action/VW_CatchMan.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/mini_game_frame.h"
#include "games/game_calls.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/B_Weather.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"

// Runs the whole falling-people game from Paint; mouse and keys do no more than move FTargetX. A
// frame spawns and checks the misses, draws the catcher, then draws and moves the figures, where
// landings raise FMissed and catches raise FCaught, and after that walks the catcher. A catch puts
// the catcher in state 3, which PaintCatcher times back to standing. Once FFinished is set, the
// result text stands for three seconds before the scene is asked, once, for the end.
std::unique_ptr<TVW_CatchManHandle> CatchMan;

namespace {

constexpr uint32_t CatchManResultMs = 3000;
// The figures a variant catches to pass.
constexpr int32_t CatchManPass = 28;

struct TFigureSet {
  const char* Archive;
  const char* Frame;  // all four falling frames
  const char* Caught;
  const char* Landed;
};

// The game's own picture, 6 pixels right of and below the frame's game
// area; the catcher walks up to its right edge.
const TRect CatchManPictureArea = MakeRect(80, 10, 720, 490);

// Draws Picture with its top-left at (X, Y), cut to the game's picture:
// caught figures drift sideways past its edges.
void DrawCatchManPicture(const Twb_Mem8bit* Picture, int32_t X, int32_t Y) {
  if (Picture) DrawInArea(CatchManPictureArea, Picture, X, Y, Picture->Bounds());
}

void CatchText(int32_t X, int32_t Y, const std::string& Gb) {
  if (!ChineseRenderer || !BackBuffer || !BackBuffer->Bits) return;
  ChineseRenderer->DrawTextLargeToPic(X, Y, 1, 0xFFE0, 0, 200, 30, Gb, *BackBuffer, true);
}

}  // namespace

TVW_CatchManHandle::TVW_CatchManHandle(int32_t Variant)
    : FBackground(std::make_unique<Twb_PlainPic>()), FDecodeBuffer(GameDecodeBufferSize) {
  FVariant = uint8_t(std::clamp(Variant, 0, 4));
  FMissesAllowed = FVariant == 1 ? 1 : 3;
  Randomize();
  LoadGameBackground("pic\\CatchMan.mrg", "CatchMan", *FBackground, FDecodeBuffer.data(), FDecodeBuffer.size());
  {
    std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("pic\\CatchMp.mrg");
    for (size_t i = 0; i < FCatcher.size(); ++i) {
      const std::string number = std::to_string(i + 1);
      FCatcher[i] = LoadKeyedPicture(archive.get(), std::string(3 - number.size(), '0') + number);
    }
  }
  static const TFigureSet Sets[5] = {{"pic\\CatchMp.mrg", nullptr, "Safe", "Dead"},
                                     {"pic\\ItemNpc1.mrg", "sdown", "sbubble", "sbroken1"},
                                     {"pic\\ItemNpc1.mrg", "sdown", "sbubble", "sbroken1"},
                                     {"pic\\KongFu9.mrg", "951", "952", "953"},
                                     {"pic\\ItemNpc2.mrg", "sdown2", "sbubble", "kbroken1"}};
  const TFigureSet& set = Sets[FVariant];
  std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(set.Archive);
  // Without a frame name the four falling pictures are 00 to 03; with one, that picture fills all
  // four places.
  for (size_t i = 0; i < 4; ++i)
    FFigurePic[i] = LoadKeyedPicture(archive.get(), set.Frame ? std::string(set.Frame) : "0" + std::to_string(i));
  FFigurePic[4] = LoadKeyedPicture(archive.get(), set.Caught);
  FFigurePic[5] = LoadKeyedPicture(archive.get(), set.Landed);
  if (FVariant == 1) {
    // The manager is shared with the map, so one that already exists is kept and merely given this
    // weather.
    if (!WeatherManager) WeatherManager = std::make_unique<TB_WeatherManager>();
    WeatherManager->SetWeather(1, 2);
  }
  FCatcherHeight = FCatcher[0]->Height;
  FCatcherWidth = FCatcher[0]->Width;
  FFigureWidth = FFigurePic[0]->Width;
  FFigureHeight = FFigurePic[0]->Height;
  // Half a catcher's width right of its centre, so the catcher starts by walking: at width 60 the
  // target is 360 and the centre 330, and two steps of 16 bring it to 362.
  FTargetX = 300 + FCatcherWidth;
}

TVW_CatchManHandle::~TVW_CatchManHandle() = default;

void TVW_CatchManHandle::Paint() {
  FSpawnClock.Start();
  if (FMissed < FMissesAllowed && FSpawnClock.HasElapsed(2000)) SpawnPerson();
  if (FMissed >= FMissesAllowed && !FFinished) {
    FFinishTime = TickClock;
    FFinished = 1;
  }
  if (BackBuffer && BackBuffer->Bits && FBackground->Bits)
    BackBuffer->Draw(CatchManPictureArea.Left, CatchManPictureArea.Top, *FBackground, false);
  PaintCatcher();
  for (int32_t i = 1; i <= FStarted; ++i)
    if (FFigure[size_t(i)].State != 3) PaintFigure(FFigure[size_t(i)]);
  // The catcher walks towards the target.
  if (FCatcherState != 3) {
    FWalkClock.Start();
    if (FWalkClock.HasElapsed(10)) {
      const int32_t centre = FCatcherX + FCatcherWidth / 2;
      // A step of 16 cannot jump over this band of 19 positions: a centre 12 short of the target
      // goes to 4 past it and stands.
      if (std::abs(FTargetX - centre) < 10) {
        FCatcherState = 1;
        FCatcherY = 320;
      } else if (centre < FTargetX) {
        FCatcherState = 2;
        FCatcherX += 16;
        FCatcherY = 330;
      } else {
        FCatcherState = 0;
        FCatcherX -= 16;
        FCatcherY = 330;
      }
    }
  }
  if (FCatcherX < 80) FCatcherX = 80;
  if (FCatcherX + FCatcherWidth > 720) FCatcherX = 720 - FCatcherWidth;
  FFrameClock.Start();
  if (FFrameClock.HasElapsed(100)) {
    ++FCatcherFrame;
    if (FCatcherFrame >= (FCatcherState == 1 ? 2 : 4)) FCatcherFrame = 0;
  }
  PaintTexts();
  if (FFinished && !FEndAsked && TickClock - FFinishTime > CatchManResultMs) {
    FEndAsked = true;
    MiniGameWon = FCaught >= CatchManPass ? 1 : 0;
    if ((FVariant == 1 || FVariant == 4) && MsgSender) MsgSender->SendCatchManResult(uint16_t(FCaught));
    AskMiniGameEnd();
  }
  // Also the weather the map itself started.
  if (WeatherManager) WeatherManager->Paint();
}

void TVW_CatchManHandle::PaintCatcher() {
  // The base is the state's as the frame begins: the frame whose 100 ms
  // end the catch still shows the catch pose.
  static const int32_t Base[4] = {6, 0, 2, 10};
  const int32_t base = Base[FCatcherState];
  if (FCatcherState == 3) {
    FCatchClock.Start();
    if (FCatchClock.HasElapsed(100)) FCatcherState = 1;
    FCatcherFrame = 0;
  }
  const int32_t index = std::clamp(base + FCatcherFrame, 0, 10);
  DrawCatchManPicture(FCatcher[size_t(index)].get(), FCatcherX, FCatcherY);
}

void TVW_CatchManHandle::PaintFigure(TFigure& F) {
  // Drawn before it moves, so the picture shows the place reached in the previous frame.
  DrawCatchManPicture(FFigurePic[size_t(std::clamp(F.Frame, 0, 5))].get(), F.X, F.Y);
  if (F.State == 0) F.Y += 2 * F.Speed;
  F.FrameClock.Start();
  if (F.FrameClock.HasElapsed(100)) ++F.Frame;
  if (F.State == 0 && F.Frame >= 4) F.Frame = 0;
  if (F.State == 1) F.Frame = 4;
  if (F.State == 2) F.Frame = 5;
  // Also met by a caught figure that drifts down this far; it lands too but is not counted as a
  // miss.
  if (F.Y > 450) {
    // The counter stops at 4 (one past what any variant allows).
    if (F.State == 0 && FMissed <= 3) ++FMissed;
    // 451 keeps the figure inside this branch in the following frames, which is what lets
    // LandedClock run out and turn it to state 3.
    F.Y = 451;
    F.State = 2;
    F.Frame = 5;
    F.LandedClock.Start();
    if (F.LandedClock.HasElapsed(2000)) F.State = 3;
  }
  // A figure that has just landed is in state 2 by now and cannot be caught any more.
  if (F.State == 0) {
    const int32_t px = F.X, py = F.Y + FFigureHeight;
    // Shifted by half a figure, so that the figure's middle decides. With a catcher 60 wide at 300
    // and figures 30 wide, x 285 to 344 is caught.
    const int32_t left = FCatcherX - FFigureWidth / 2, top = FCatcherY;
    const int32_t right = FCatcherX + FCatcherWidth - FFigureWidth / 2;
    const int32_t bottom = FCatcherY + (2 * FCatcherHeight) / 3;
    if (px >= left && px < right && py >= top && py < bottom) {
      F.State = 1;
      F.Frame = 4;
      FCatcherState = 3;
      FCatcherFrame = 0;
      ++FCaught;
      // The caught figures count as load: with room for one more, the first catch ends the game
      // before any miss.
      if (FVariant == 1 && OwnRole && int32_t(OwnRole->FLoad) + FCaught >= int32_t(OwnRole->GetMaxLoad())) {
        FFinishTime = TickClock;
        FFinished = 1;
      }
    }
  }
  if (F.State == 1) {
    // A figure leaves on the side it was caught on, from 300 to the left and from 301 to the
    // right, so the direction does not flip under way.
    F.X += F.X <= 300 ? -3 : 3;
    F.Y += 1;
    if (F.X > 800 || F.X < 0) F.State = 3;
  }
}

void TVW_CatchManHandle::PaintTexts() {
  const std::string missed = std::to_string(FMissed);
  CatchText(644, 130, GB(FVariant == 0 ? "已死 " : "漏接 ") + missed + " " + GB("个"));
  if (!FFinished) return;
  if (FVariant == 1 || FVariant == 4)
    CatchText(300, 200, GB("共接到") + std::to_string(FCaught) + GB("个"));
  else
    CatchText(300, 200, GB(FCaught >= CatchManPass ? "闯关成功" : "闯关失败"));
}

void TVW_CatchManHandle::SpawnPerson() {
  // Nothing more is dropped after 30 figures or three misses. The game then ends when the last
  // figure has landed or gone, which Paint has looked at once per spawn interval, so a figure
  // still falling or drifting off holds the end back.
  if (FStarted >= Figures || FMissed >= 3) {
    if (!FFinished) {
      FFinishTime = TickClock;
      const uint8_t last = FStarted > 0 ? FFigure[size_t(FStarted)].State : 3;
      if (last == 2 || last == 3) FFinished = 1;
    }
    return;
  }
  TFigure& f = FFigure[size_t(++FStarted)];
  f = TFigure{};
  f.Lane = uint8_t(Random(5) + 1);
  f.Speed = uint8_t(Random(3) + 1);
  f.X = OwnRole && OwnRole->FGameMaster ? 500 : 100 * f.Lane;
  f.Y = 30;
}

// The target is the catcher's centre, so half its width is kept from both edges: at 60 wide, 110
// to 690.
int32_t TVW_CatchManHandle::LimitTarget(int32_t X) const {
  return std::max(std::min(X, 720 - FCatcherWidth / 2), 80 + FCatcherWidth / 2);
}

void TVW_CatchManHandle::MouseDown(int32_t, uint8_t, int32_t X, int32_t Y) {
  if (X >= 80 && X < 720 && Y >= 350 && Y < 480) FTargetX = LimitTarget(X);
}

void TVW_CatchManHandle::KeyDown(uint16_t Key) {
  // Steps from the target instead of the catcher, so quick presses add up before it arrives.
  if (Key == 39) FTargetX = LimitTarget(FTargetX + 50);
  if (Key == 37) FTargetX = LimitTarget(FTargetX - 50);
}
