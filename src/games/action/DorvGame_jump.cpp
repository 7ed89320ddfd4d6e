// Light-foot jumping (kind 4): logs and rocks rise from the river and drift
// to and fro; the hero stands on them, walks towards the mouse and jumps
// up-left with the left button, up-right with the right one. Falling into
// the river, being carried into the spikes or losing all health loses; the
// 60-second counter running out wins.
#include <algorithm>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/DorvGame.h"
#include "games/action/mini_game_frame.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"

namespace {

// JumpSinkMs and JumpSunkMs both count from SinkTime: a log carries for 1500 ms, pulls the hero
// down until 2000 ms, and then the sinking state ends.
constexpr uint32_t JumpHurtMs = 1500, JumpSinkMs = 1500, JumpSunkMs = 2000, JumpRockMs = 30, JumpHeroMs = 48, JumpResultMs = 3000,
                   JumpSecondMs = 1000;

// The spikes along the top: x in order, y 49 for the even ones and 74 for
// the odd ones.
constexpr int32_t JumpSpikeX[] = {12, 47, 87, 123, 159, 195, 235, 271, 308, 344, 383, 419, 456, 492, 531, 568, 605};

// A sprite at game-area (X, Y), cut to the game area.
void JumpSprite(const std::unique_ptr<Twb_Mem8bit>& Sheet, int32_t X, int32_t Y, const TRect& Cell) {
  // Positions of stones and hero are relative to the game area; the screen offset is added only
  // here, when drawing.
  DrawInGameArea(Sheet.get(), X + GameAreaLeft, Y + GameAreaTop, Cell);
}

void JumpBackgroundPart(const Twb_PlainPic* Background, int32_t X, int32_t Y, const TRect& Part) {
  if (BackBuffer && BackBuffer->Bits && Background && Background->Bits) BackBuffer->DrawRect(X, Y, *Background, Part, true);
}

// The left and top edges belong to the box, the right and bottom edges do not.
bool JumpInside(int32_t X, int32_t Y, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  return X >= Left && X < Right && Y >= Top && Y < Bottom;
}

// Without a river the counter reads 0, which TPlayerJump::Step treats as time run out.
int32_t JumpCounter() { return FlyStone ? FlyStone->Counter : 0; }

}  // namespace

// --- The river and its stones ---------------------------------------------------------

TFlyStone::TFlyStone() : Background(std::make_unique<Twb_PlainPic>()), DecodeBuffer(GameDecodeBufferSize) {
  LoadGameBackground("pic\\DorvGB.mrg", "LightJump", *Background, DecodeBuffer.data(), DecodeBuffer.size());
  Background->SetColorKeyed(true);
  std::unique_ptr<Twb_MrgFile> sheets = Twb_MrgFile::OpenOptional("pic\\DorvGame.mrg");
  Trunk = LoadKeyedPicture(sheets.get(), "trunk");
  Rock1 = LoadKeyedPicture(sheets.get(), "rock_01");
  Rock2 = LoadKeyedPicture(sheets.get(), "rock_02");
  Rock3 = LoadKeyedPicture(sheets.get(), "rock_03");
  NumberBoard = std::make_unique<TDorv_Number>();
  // The countdown display is shared with the other mini games, so its place is set by the game
  // that creates it.
  NumberBoard->Left = 86;
  NumberBoard->Top = 14;
  Randomize();
  JumpObjects.assign(StoneCount, TStone{});
  for (TStone& s : JumpObjects) {
    PlaceStone(s, 100, 30);
    // The stones wait at the lower end of the river until Step brings them in by raising
    // ActiveStones.
    s.Y = s.OriginY = 500;
    s.FrameTime = TickClock;
  }
  TStone& first = JumpObjects[0];
  first.Type = 1;
  // The first stone starts at 463, higher than the others, because the hero begins the game
  // standing on it.
  first.OriginY = 480 - 17;
  first.MoveStart = first.RiseStart = TickClock;
  SpawnTime = CountTime = TickClock;
}

TFlyStone::~TFlyStone() { NumberBoard.reset(); }

// Besides returning how far below its top a stone is stood on, this sets StoneWidth and
// StoneHeight. They keep the size of the stone measured last, so a caller must measure before
// reading them.
int32_t TFlyStone::MeasureStone(int32_t Type) {
  switch (Type) {
    case 2:
      StoneWidth = 188;
      StoneHeight = 94;
      return 15;
    case 3:
      StoneWidth = 186;
      StoneHeight = 83;
      return 24;
    case 4:
      StoneWidth = 172;
      StoneHeight = 34;
      return 7;
    default:
      StoneWidth = 168;
      StoneHeight = 34;
      return 7;
  }
}

// The sideways range from a random x (with the StoneWidth of the moment),
// the drift direction from a draw below TargetDraw, the type from the first
// TypeDraw places of the table.
void TFlyStone::PlaceStone(TStone& S, int32_t TargetDraw, int32_t TypeDraw) {
  // With a StoneWidth of 168 the range is 516. A draw of 0 is repeated, and the left end then lies
  // between -149 and 365.
  const int32_t range = 600 - StoneWidth / 2;
  int32_t x = 0;
  do x = Random(range);
  while (x < 1);
  S.X = S.OriginX = x - 150;
  S.MinX = S.X;
  S.MaxX = S.X + 250;
  // An even draw aims at MinX and an odd one at MaxX. Every stone starts at MinX, so with MinX as
  // target it first slips below that and Step then turns it round.
  S.TargetX = (Random(TargetDraw) + 1) % 2 ? S.MinX : S.MaxX;
  // The table holds digit characters, and subtracting '0' gives the type number. A smaller
  // TypeDraw shuts out the types at the end of the table.
  S.Type = TypeTable[Random(TypeDraw)] - '0';
}

void TFlyStone::Step() {
  if (Counter <= 0) return;
  const uint32_t now = TickClock;
  int32_t r = 0;
  // The draw is repeated until it exceeds 1000, so a new stone needs more than 2501 to 2999 ms
  // since the last one. The limit is drawn afresh on each step.
  do r = Random(1500);
  while (r <= 1000);
  if (now - SpawnTime > uint32_t(1500 + r)) {
    if (ActiveStones < StoneCount) ++ActiveStones;
    SpawnTime = now;
    // Without this the new stone would drift at once by all the time since its old MoveStart.
    JumpObjects[size_t(ActiveStones - 1)].MoveStart = now;
  }
  for (int32_t i = 0; i < ActiveStones && size_t(i) < JumpObjects.size(); ++i) {
    TStone& s = JumpObjects[size_t(i)];
    const int32_t d = TravelDistance(now - s.MoveStart, SideSpeed);
    // TargetX remembers the direction between steps. A stone goes right until X reaches MaxX, then
    // left until X falls below MinX, so it may pass either end slightly before turning.
    if (s.X < s.TargetX) {
      s.TargetX = s.MaxX;
      s.X = s.OriginX + d;
    } else {
      s.TargetX = s.MinX;
      s.X = s.OriginX - d;
    }
    // The sideways origin moves along with every step, so d covers just the time since the last
    // one. The height is different: it is worked out from a fixed OriginY and RiseStart.
    s.OriginX = s.X;
    s.MoveStart = now;
    s.Y = s.OriginY - TravelDistance(now - s.RiseStart, RiseSpeed);
    // A stone well above the top is used again: it gets a new range and type and returns below the
    // game area, at 531 or lower, with both movement clocks restarted.
    if (s.Y < -150) {
      PlaceStone(s, 10, 24);
      int32_t y = 0;
      do y = Random(600);
      while (y <= 530);
      s.Y = s.OriginY = y;
      s.MoveStart = s.RiseStart = now;
    }
    // The opening second: the hero rides the first stone.
    if (Counter >= 59 && PlayerJump) {
      const TStone& first = JumpObjects[0];
      // The hero is centred on the stone. Origin and MoveStart move with him, so that his walk
      // later starts from here without a leap.
      PlayerJump->X = PlayerJump->OriginX = first.X + StoneWidth / 2 - PlayerJump->HalfW;
      PlayerJump->MoveStart = now;
    }
  }
}

// Drawing also advances state: the rock animation, the pull of a sinking log and the end of
// Sinking all happen here, so painting cannot be skipped without changing the game.
void TFlyStone::DrawStone(TStone& S) {
  const uint32_t now = TickClock;
  switch (S.Type) {
    case 2:
      if (now - S.FrameTime > JumpRockMs) {
        // Frames run 1, 2, 3 and back to 1. Each cell is 94 high, so frame 2 shows rows 94 to 188;
        // at frame 0 nothing is drawn.
        S.Frame = S.Frame >= 3 ? 1 : uint16_t(S.Frame + 1);
        S.FrameTime = now;
      }
      if (S.Frame > 0) JumpSprite(Rock1, S.X, S.Y, MakeRect(0, 94 * (S.Frame - 1), 188, 94 * S.Frame));
      return;
    case 3:
      return JumpSprite(Rock2, S.X, S.Y, MakeRect(0, 0, 186, 83));
    case 4:
      if (Sinking && now - SinkTime > JumpSinkMs) {
        // The log goes under and takes the hero with it.
        if (PlayerJump) {
          // The pull is measured from the hero's own origin and MoveStart, and Airborne makes his
          // next Step treat him as falling.
          PlayerJump->Y = PlayerJump->OriginY + TravelDistance(now - PlayerJump->MoveStart, 65);
          PlayerJump->Airborne = true;
        }
        if (now - SinkTime > JumpSunkMs) Sinking = false;
        return JumpSprite(Rock1, S.X, S.Y, MakeRect(187, 0, 221, 172));
      }
      return JumpSprite(Trunk, S.X, S.Y, MakeRect(0, 34, 172, 68));
    default:
      return JumpSprite(Trunk, S.X, S.Y, MakeRect(0, 0, 168, 34));
  }
}

void TFlyStone::Paint() {
  const uint32_t now = TickClock;
  // The inner part of the picture goes down first, the stones over it. TPlayerJump::Paint calls
  // DrawBackgroundRim later, after the hero.
  JumpBackgroundPart(Background.get(), 85, 44, MakeRect(11, 40, 629, 469));
  for (int32_t i = 0; i < ActiveStones && size_t(i) < JumpObjects.size(); ++i) DrawStone(JumpObjects[size_t(i)]);
  const bool dead = PlayerJump && PlayerJump->Dead;
  // The countdown runs in Paint and stops when the hero is dead. It goes on from 0 to -1, so tests
  // for the end compare with a range and not with 0 alone.
  if (now - CountTime > JumpSecondMs && Counter >= 0 && !dead) {
    --Counter;
    CountTime = now;
  }
  if ((Counter <= 0 || dead) && ChineseRenderer && BackBuffer && BackBuffer->Bits) {
    if (dead)
      ChineseRenderer->DrawTextLargeToPic(364, 244, 0, 31, 0xF800, 300, 20, "Loser!", *BackBuffer, true);
    else
      ChineseRenderer->DrawTextLargeToPic(359, 244, 0, 31, 0xF800, 300, 20, "Winner!", *BackBuffer, true);
  }
}

// --- The hero -------------------------------------------------------------------------

TPlayerJump::TPlayerJump() {
  std::unique_ptr<Twb_MrgFile> sheets = Twb_MrgFile::OpenOptional("pic\\DorvGame.mrg");
  Pictures = LoadKeyedPicture(sheets.get(), "Jump01");
  // The river has to exist before the hero, as his starting place comes from the first stone: its
  // OriginY of 463 gives Y 388.
  if (FlyStone && !JumpObjects.empty()) {
    X = JumpObjects[0].OriginX + FlyStone->StoneWidth / 2;
    Y = JumpObjects[0].OriginY - 75;
  }
  // Starting HurtTime now spares the hero from rocks and spikes for the first 1500 ms.
  HurtTime = FrameTime = EndTime = TickClock;
  ResetOrigin();
}

TPlayerJump::~TPlayerJump() = default;

// Positions are computed as origin plus the distance travelled since MoveStart. Whenever direction
// or kind of movement changes, all three must be set anew, or the time already spent would count
// for the new movement.
void TPlayerJump::ResetOrigin() {
  OriginX = X;
  OriginY = Y;
  MoveStart = TickClock;
}

void TPlayerJump::Step(int32_t MouseX) {
  const uint32_t now = TickClock;
  const int32_t counter = JumpCounter();
  const int32_t tx = std::clamp(MouseX, 40, 620);
  // DX is the distance from the hero's middle to the mouse. Step uses its sign for walking, and
  // Paint uses it to choose the picture.
  DX = tx - X - HalfW;
  // Pending lets the result, its sound and MiniGameWon be set once; after that only the wait below
  // goes on.
  if (!Dead && counter < 1 && Pending) {
    Pending = false;
    PlayGameSound("sg17");
    MiniGameWon = 1;
    EndTime = now;
  } else if (Dead && Pending) {
    Pending = false;
    PlayGameSound("sg01");
    MiniGameWon = 0;
    EndTime = now;
  }
  if (Dead || counter < 1) {
    // The result stays up for more than three seconds, and FEndAsked keeps the request to end from
    // being repeated on every step.
    if (!FEndAsked && now - EndTime > JumpResultMs) {
      FEndAsked = true;
      AskMiniGameEnd();
    }
    return;
  }
  if (!Airborne) {
    // Until the counter reaches 59 the hero does not walk, because TFlyStone::Step places him on
    // the first stone.
    if (counter <= 59) {
      const int32_t d = TravelDistance(now - MoveStart, WalkSpeed);
      if (DX > 0) X = OriginX + d;
      if (DX < 0) X = OriginX - d;
      // A step that would carry his middle past the mouse stops exactly at it, so he does not
      // swing to and fro.
      if ((DX > 0 && tx < X + HalfW) || (DX < 0 && tx > X + HalfW)) X = tx - HalfW;
    }
    ++Y;
    FallSpeed = 4;
  } else {
    const int32_t d = TravelDistance(now - MoveStart, WalkSpeed + 3);
    if (DX > 0) X = OriginX + d;
    if (DX < 0) X = OriginX - d;
    // The speed grows by 2 with each step in the air, starting from the 4 set on the ground.
    FallSpeed = uint16_t(FallSpeed + 2);
    Y = OriginY + TravelDistance(now - MoveStart, WalkSpeed + FallSpeed);
  }
  // The stones under the feet and against the body.
  bool landed = false, pushRight = false, pushLeft = false;
  if (FlyStone) {
    TFlyStone& river = *FlyStone;
    for (int32_t i = 0; i < river.ActiveStones && size_t(i) < JumpObjects.size(); ++i) {
      const TStone& s = JumpObjects[size_t(i)];
      // Measuring comes first because it fills in the width and height read on the next line.
      const int32_t offset = river.MeasureStone(s.Type);
      const int32_t w = river.StoneWidth, h = river.StoneHeight;
      const auto inBox = [&](int32_t Px, int32_t Py) { return JumpInside(Px, Py, s.X, s.Y - 5, s.X + w, s.Y + h); };
      // Two points, one for each foot, are tested. On a type 1 stone at 300 the hero stands at Y
      // 232, so his feet are at 304, inside the box from 295 to 334.
      const bool underFoot = inBox(X + 23, Y + 72) || inBox(X + 56, Y + 72);
      if (underFoot && s.Type == 4) {
        Y = s.Y + offset - 75;
        Airborne = false;
        landed = true;
        // Only the first contact starts the clock; standing on does not put off the sinking.
        if (!river.Sinking) river.SinkTime = now;
        river.Sinking = true;
      } else if (underFoot) {
        Y = s.Y + offset - 75;
        Airborne = false;
        landed = true;
        river.Sinking = false;
        // Rocks take 5 points, at most once in 1500 ms. HurtTime is shared with the spikes, so
        // either kind of hurt delays the other.
        if ((s.Type == 2 || s.Type == 3) && now - HurtTime > JumpHurtMs) {
          Health -= 5;
          HurtTime = now;
          // The rock of type 2 also throws the hero to its right edge: at X 200 with width 188 he
          // lands at 388.
          if (s.Type == 2) X = w + s.X;
        }
        // When only the rear foot is left on the last five pixels of the leading edge, the hero is
        // tipped off outwards. On a stone from 200 to 368 moving right, X 340 becomes 370.
        if (s.TargetX == s.MaxX && X + 23 >= s.X + w - 5 && X + 23 < s.X + w) {
          Y -= 15;
          X += 30;
        } else if (s.TargetX == s.MinX && X + 56 >= s.X && X + 56 < s.X + 5) {
          Y -= 15;
          X -= 30;
        }
      }
      if (!Airborne) {
        // These points lie on the hero's body. A stone touching his left side pushes him right and
        // one on his right side pushes him left; the flags are applied once after the loop,
        // however many stones touch him.
        if (inBox(X + 20, Y + 42) || inBox(X + 30, Y + 24))
          pushRight = true;
        else if (inBox(X + 58, Y + 42) || inBox(X + 50, Y + 24))
          pushLeft = true;
      }
    }
  }
  if (!landed) {
    // In the air the origin is renewed on every step, so each distance covers one step and the
    // growing FallSpeed adds up as acceleration.
    ResetOrigin();
    Airborne = true;
  }
  if (Airborne && Y >= 400 && Y <= 450) PlayGameSound("sg09");
  if (pushRight) X += 5;
  if (pushLeft) X -= 5;
  // The jump is a single shift of 50 up and 65 aside, with no rising phase. Airborne is still
  // false here; the next step finds no stone under the feet and starts the fall.
  if (!Airborne && (JumpLeft || JumpRight)) {
    Y -= 50;
    if (JumpRight)
      X += 65;
    else
      X -= 65;
    JumpLeft = JumpRight = false;
    if (FlyStone) FlyStone->Sinking = false;
  }
  for (size_t i = 0; i < std::size(JumpSpikeX); ++i) {
    const int32_t sy = i % 2 ? 74 : 49;
    // The tip of each spike is tested against the hero's body. The first hit sets HurtTime, so
    // several spikes touched at once still cost one point.
    if (JumpInside(JumpSpikeX[i], sy, X, Y + 5, X + 44, Y + 85) && now - HurtTime > JumpHurtMs) {
      --Health;
      HurtTime = now;
    }
  }
  // Health 0 is still alive, as are the heights -5 and 480; the hero dies only beyond these
  // limits.
  if (Health < 0 || Y < -5 || Y > 480) {
    Dead = true;
    EndTime = now;
  }
}

void TPlayerJump::Paint() {
  const uint32_t now = TickClock;
  const int32_t counter = JumpCounter();
  if (!Dead) {
    if (now - FrameTime > JumpHeroMs) {
      WalkFrame = WalkFrame >= 6 ? 1 : uint16_t(WalkFrame + 1);
      IdleFrame = IdleFrame >= 4 ? 1 : uint16_t(IdleFrame + 1);
      FrameTime = now;
    }
    const bool jumping = JumpLeft || JumpRight;
    TRect frame;
    // The five-pixel margin on either side keeps the hero from flickering between walking and
    // standing when the mouse is almost on him.
    if (DX > 5 && counter >= 1 && !jumping) {
      // Turning restarts the walk from the present place, so the distance of the old direction is
      // not applied to the new one.
      if (!FacingRight) ResetOrigin();
      FacingRight = true;
      FacingLeft = false;
      // Cells are 72 by 84: the top row walks right, the second walks left, and the third holds
      // four standing frames, then the right and the left jump.
      frame = MakeRect(72 * (WalkFrame - 1), 0, 72 * WalkFrame, 84);
    } else if (DX < -5 && counter >= 1 && !jumping) {
      if (!FacingLeft) ResetOrigin();
      FacingLeft = true;
      FacingRight = false;
      frame = MakeRect(72 * (WalkFrame - 1), 84, 72 * WalkFrame, 168);
    } else if (JumpLeft) {
      frame = MakeRect(360, 168, 432, 252);
    } else if (JumpRight) {
      frame = MakeRect(288, 168, 360, 252);
    } else {
      frame = MakeRect(72 * (IdleFrame - 1), 168, 72 * IdleFrame, 252);
    }
    if (DX >= -5 && DX <= 5) {
      FacingLeft = FacingRight = false;
      // While he stands, the origin is renewed on each paint, so no walking time builds up for the
      // moment the mouse moves away.
      ResetOrigin();
    }
    JumpSprite(Pictures, X, Y, frame);
  }
  const Twb_PlainPic* background = FlyStone ? FlyStone->Background.get() : nullptr;
  // The rim and the strip of rock come after the hero, so they cover whatever reaches under them;
  // the counter is drawn last to stay readable.
  DrawBackgroundRim(background);
  if (FlyStone) DrawInGameArea(FlyStone->Rock3.get(), 85, 14, MakeRect(0, 0, 617, 74));
  if (counter < 61 && NumberBoard) NumberBoard->Draw(counter);
}

void TPlayerJump::PaintGauge(Surface& Target) {
  if (Dead) return;
  Target.FillRectRgb(MakeRect(X + 95, Y - 4, X + 132, Y - 1), 0x0000FF, Rgb555Display);
  // The red bar is 37 pixels wide and the lost part is painted over it from the right. With Health
  // 20, 20 pixels stay red and 17 turn pale.
  Target.FillRectRgb(MakeRect(X + 95 + Health, Y - 4, X + 132, Y - 1), 0xFFEEEE, Rgb555Display);
}
