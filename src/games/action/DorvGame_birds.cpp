// Grab the birds (kinds 5, 25 and 64): birds fly across the area; the player
// grabs one with the left button, carries it and drops it into the lit
// basket. All birds must be in baskets before the 60-second counter runs
// out.
#include <algorithm>
#include <string>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "games/action/DorvGame.h"
#include "games/action/mini_game_frame.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_cursor.h"

namespace {

// Moves a flock of birds held in the shared BirdList and turns mouse presses and releases into
// catches. The constructor needs BirdList already sized, since the groups, Active and Remaining
// derive from its length. Step handles input, flight and the waves; Paint draws, but also runs the
// countdown, the wing frame that GrabBox depends on, and the decision between win and loss. Paint
// clears Pending when it records the result, and Step waits for that before it asks for the end.
constexpr uint32_t BirdWingMs = 50, BirdBlinkMs = 350, BirdSecondMs = 1000, BirdResultMs = 3000;

// The screen points the basket pictures are drawn at; baskets 2 and 4 lie
// 10 pixels right of their drop boxes.
constexpr int32_t BirdBasketPicture[4][2] = {{109, 39}, {574, 39}, {109, 349}, {574, 349}};

void BirdText(int32_t X, int32_t Y, int32_t FontColour, int32_t BackColour, const std::string& Gb) {
  if (!ChineseRenderer || !BackBuffer || !BackBuffer->Bits) return;
  ChineseRenderer->DrawTextLargeToPic(X, Y, 0, FontColour, BackColour, 300, 20, Gb, *BackBuffer, true);
}

void BirdCell(const std::unique_ptr<Twb_Mem8bit>& Sheet, int32_t X, int32_t Y, const TRect& Cell) {
  if (BackBuffer && BackBuffer->Bits && Sheet && Sheet->Bits) BackBuffer->DrawRect(X, Y, *Sheet, Cell, true);
}

// Right and bottom edges are outside, so a box from 35 to 145 accepts 144 but not 145.
bool BirdInRect(int32_t X, int32_t Y, const TRect& R) { return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom; }

}  // namespace

TBird::TBird(int32_t Level) : Background(std::make_unique<Twb_PlainPic>()), DecodeBuffer(GameDecodeBufferSize) {
  Randomize();
  LoadGameBackground("pic\\DorvGB.mrg", "GrabBird", *Background, DecodeBuffer.data(), DecodeBuffer.size());
  Background->SetColorKeyed(true);
  std::unique_ptr<Twb_MrgFile> sheets = Twb_MrgFile::OpenOptional("pic\\DorvGame.mrg");
  Birds = LoadKeyedPicture(sheets.get(), "Bird01");
  Baskets = LoadKeyedPicture(sheets.get(), "Bird02");
  NumberBoard = std::make_unique<TDorv_Number>();
  NumberBoard->Left = 364;
  NumberBoard->Top = 24;
  static constexpr int32_t Speeds[5] = {8, 9, 10, 11, 10}, Chirps[5] = {7, 6, 5, 4, 4};
  // Levels outside 1 to 5 take the nearest one; level 2 gives speed 9 and a chirp every 6 seconds.
  const int32_t level = std::clamp(Level, 1, 5);
  Speed = Speeds[level - 1];
  ChirpEvery = uint16_t(Chirps[level - 1]);
  for (size_t i = 0; i < BirdList.size(); ++i) PlaceBird(i, false);
  Active = int32_t(BirdList.size()) / 3;
  TargetBasket = uint16_t(Random(4) + 1);
  Remaining = int32_t(BirdList.size());
  // The winning result is stored in advance; Paint replaces it with 0 on a loss.
  MiniGameWon = Remaining;
  WingTime = CountTime = BlinkTime = ResultTime = TickClock;
}

TBird::~TBird() { NumberBoard.reset(); }

// Relative to the bird's top left corner and changing with the wings. In frame 1 a bird at 300,
// 200 is grabbed from X 314 to 342 and Y 202 to 253.
TRect TBird::GrabBox(uint8_t WingFrame) {
  if (WingFrame <= 2) return MakeRect(14, 2, 43, 54);
  if (WingFrame <= 4) return MakeRect(14, 17, 44, 62);
  if (WingFrame <= 6) return MakeRect(14, 23, 42, 61);
  return MakeRect(15, 19, 43, 50);
}

TRect TBird::DropBox(int32_t Basket) {
  const int32_t x = Basket == 2 || Basket == 4 ? 490 : 35, y = Basket >= 3 ? 345 : 35;
  return MakeRect(x, y, x + 110, y + 116);
}

// Groups by list position counted from 1: up to G above the area, up to 2G
// right of it, the rest left of it.
void TBird::PlaceBird(size_t Index, bool Reentry) {
  TBirdEntry& b = BirdList[Index];
  // With 18 birds, numbers 1 to 6 start above, 7 to 12 right and 13 to 18 left.
  const int32_t g = int32_t(BirdList.size()) / 3, n = int32_t(Index) + 1;
  if (n <= g) {
    b.X = Random(640);
    b.Y = Random(50) - 150;
  } else if (n <= 2 * g) {
    do b.X = Random(800);
    while (b.X <= 640);
    b.Y = Random(480);
  } else {
    b.X = Reentry ? Random(1000) - 200 : Random(100) - 200;
    b.Y = Random(480);
  }
  NewFlight(b);
}

// Starts a flight from the bird's present place, so X and Y must be set first. Step uses only the
// signs of DirX and DirY, so a bird with both nonzero flies diagonally and not straight at its
// target.
void TBird::NewFlight(TBirdEntry& B) {
  B.TargetX = Random(1000) - 200;
  B.TargetY = Random(700) - 150;
  B.DirX = B.TargetX - B.X;
  B.DirY = B.TargetY - B.Y;
  B.OriginX = B.X;
  B.OriginY = B.Y;
  B.FlyStart = TickClock;
  B.Direction = B.DirX > 0 ? 1 : B.DirX < 0 ? 2 : 3;
}

void TBird::Step(int32_t MouseX, int32_t MouseY) {
  const uint32_t now = TickClock;
  const int32_t n = int32_t(BirdList.size()), g = n / 3;
  // Pending must be cleared first: until Paint records the result, ResultTime still holds the
  // start of the game and the wait would already be over.
  if ((Remaining == 0 || Counter <= 0) && !Pending && now - ResultTime > BirdResultMs) {
    if (FEndAsked) return;
    // Keeps the report and the end request to one each, however many ticks follow.
    FEndAsked = true;
    // The report carries 0 for a win and 1 otherwise; a win is known by the full count of 15 left
    // in MiniGameWon.
    if (SceneCtrl && SceneCtrl->FMiniGameKind == 64 && ControlForm && ControlForm->FEventKind == 3 && MsgSender)
      MsgSender->SendChallengeReport(ControlForm->FEventValues, MiniGameWon == 15 ? 0 : 1);
    AskMiniGameEnd();
    return;
  }
  if (Remaining == 0 || Counter < 0 || Counter > 60) return;
  // Each time all active birds but one are in baskets, more join.
  if (n - Remaining + 1 == Active && 2 * g > Active) Active *= 2;
  // With 18 birds, 5 caught raises Active from 6 to 12, and 11 caught raises it to 18.
  if (n - Remaining + 1 == Active && Active != n) Active = n;
  const bool pressed = PressX != 0 || PressY != 0, released = ReleaseX != 0 || ReleaseY != 0;
  for (int32_t i = 0; i < Active && i < n; ++i) {
    TBirdEntry& b = BirdList[size_t(i)];
    // Grabbed lets one press take just the first bird in list order, even where several overlap.
    if (pressed && !b.Caught && !b.Held && !Grabbed) {
      const TRect box = GrabBox(WingFrame);
      if (BirdInRect(PressX - b.X, PressY - b.Y, box)) {
        b.Held = true;
        Grabbed = true;
        if (MouseCursor) MouseCursor->ApplyShape(18);
        PlayGameSound("sg07");
      }
    }
    // Judged after the press, so a press and release arriving in the same tick grab and drop the
    // bird in one pass.
    if (released && b.Held) {
      if (BirdInRect(ReleaseX, ReleaseY, DropBox(TargetBasket))) {
        --Remaining;
        int32_t next = 0;
        // Draws until the number is 1 to 4 and differs from the present basket, so the light moves
        // after each catch.
        do next = Random(5);
        while (next <= 0 || next == TargetBasket);
        TargetBasket = uint16_t(next);
        PlayGameSound("sg02");
        b.Caught = true;
      }
      b.Held = false;
    }
    if (b.Caught) continue;
    if (b.Held) {
      // Origin and start time follow the hand, so a bird dropped outside the basket flies on from
      // there instead of jumping back.
      b.X = b.OriginX = MouseX - 23;
      b.Y = b.OriginY = MouseY - 23;
      b.FlyStart = now;
      continue;
    }
    // Distance is worked out from the origin and elapsed time, so rounding does not add up over
    // ticks. Speed 9 gives 180 pixels after 1000 ms.
    const int32_t d = int32_t(double(now - b.FlyStart) * Speed * 0.02);
    if (b.DirX > 0) b.X = b.OriginX + d;
    if (b.DirX < 0) b.X = b.OriginX - d;
    if (b.DirY > 0) b.Y = b.OriginY + d;
    if (b.DirY < 0) b.Y = b.OriginY - d;
    // Reaching the target on one axis is enough to end the flight.
    const bool passed = (b.DirX > 0 && b.X >= b.TargetX) || (b.DirX < 0 && b.X <= b.TargetX) ||
                        (b.DirY > 0 && b.Y >= b.TargetY) || (b.DirY < 0 && b.Y <= b.TargetY);
    if (passed) {
      if (b.X > 640 || b.X < -60 || b.Y < -60 || b.Y > 530)
        PlaceBird(size_t(i), true);
      else
        NewFlight(b);
    }
  }
  // Input is used up in one tick; a press left standing would be judged again at the next.
  PressX = PressY = ReleaseX = ReleaseY = 0;
  Grabbed = false;
}

void TBird::Paint() {
  const uint32_t now = TickClock;
  const int32_t n = int32_t(BirdList.size());
  if (BackBuffer && BackBuffer->Bits && Background && Background->Bits)
    BackBuffer->Draw(GameAreaLeft, GameAreaTop, *Background, false);
  if (Counter <= 60 && NumberBoard) NumberBoard->Draw(Counter);
  if (now - BlinkTime > BirdBlinkMs) {
    Blink = Blink == 1 ? 2 : 1;
    BlinkTime = now;
  }
  for (int32_t i = 1; i <= 4; ++i) {
    // The lit picture lies 110 pixels right in the sheet; basket 3 lit takes 110, 232, 220, 348.
    const int32_t lit = i == TargetBasket && Blink == 2 ? 110 : 0;
    BirdCell(Baskets, BirdBasketPicture[i - 1][0], BirdBasketPicture[i - 1][1],
             MakeRect(lit, 116 * (i - 1), lit + 110, 116 * i));
  }
  // The introduction counts down to 60 here and returns before birds are drawn or a result is
  // judged.
  if (Counter > 60) {
    BirdText(299, 204, 2047, 0, GB("目标 ") + std::to_string(n) + GB(" 只，预备..."));
    if (now - CountTime > BirdSecondMs) {
      --Counter;
      CountTime = now;
    }
    return;
  }
  if (Counter < 0 && Remaining > 0) BirdText(365, 378, 0xFFE0, 0, "Loser!");
  BirdText(350, 418, 0xFFE0, 0, GB("逞 ") + std::to_string(Remaining) + GB(" 唉"));
  if (Counter > 0 && Remaining == 0) BirdText(358, 378, 0xFFE0, 0xF800, "Winner!");
  // Entered until a result is recorded, so its sound plays once and ResultTime stays fixed.
  if (Pending) {
    if (Counter <= 0 && Remaining > 0) {
      PlayGameSound("sg01");
      MiniGameWon = 0;
      ResultTime = now;
      Pending = false;
    } else if (Counter >= 0 && Remaining == 0) {
      PlayGameSound("sg17");
      ResultTime = now;
      Pending = false;
    }
  }
  // Stops the countdown too: a win freezes Counter, and a loss leaves it at -1.
  if (Remaining == 0 || Counter < 0) return;
  if (now - WingTime > BirdWingMs) {
    WingFrame = WingFrame >= 8 ? 1 : uint8_t(WingFrame + 1);
    WingTime = now;
  }
  for (int32_t i = 0; i < Active && i < n; ++i) {
    const TBirdEntry& b = BirdList[size_t(i)];
    // A held bird is not drawn; the cursor shape set by Step stands in for it.
    if (b.Caught || b.Held) continue;
    const int32_t row = b.Direction == 1 ? 116 : b.Direction == 2 ? 58 : 0;
    DrawInGameArea(Birds.get(), b.X + GameAreaLeft, b.Y + GameAreaTop, MakeRect(60 * (WingFrame - 1), row, 60 * WingFrame, row + 58));
  }
  if (now - CountTime > BirdSecondMs) {
    --Counter;
    CountTime = now;
    // At level 2 it chirps at 54, 48 and so on down to 6.
    if (Counter % ChirpEvery == 0 && Counter > 2) PlayGameSound("sg12");
  }
  if (Counter == 60) PlayGameSound("sg12");
  // Must come after the birds, so that the rim covers those crossing the edge.
  DrawBackgroundRim(Background.get());
}
