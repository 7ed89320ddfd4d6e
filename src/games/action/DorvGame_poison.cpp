// Catch the poisonous creatures (kinds 7 and 49): in waves, one to four of
// five creatures run from hole to hole; the player grabs them with a drawn
// hand and drops the wanted one into the box for its points. 60 seconds.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/DorvGame.h"
#include "games/action/mini_game_frame.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"

namespace {

// All are milliseconds. They are compared with unsigned differences of TickClock, which stay right
// when the clock wraps around.
constexpr uint32_t PoisonShowMs = 3000, PoisonSecondMs = 1000, PoisonFrameMs = 150, BoxFrameMs = 60, HandFrameMs = 60,
                   ToadRestMs = 250;
// Places and targets are centres, while a creature's X and Y are the top left corner of its 92 x
// 60 cell; the half sizes convert between the two.
constexpr int32_t CreatureHalfWidth = 46, CreatureHalfHeight = 30, CreatureWidth = 92, CreatureHeight = 60;

// A hole by its centre in game-area coordinates, with the holes a creature may run to from it.
// Only the first NeighbourCount entries are valid; the rest are 0, which is no place.
struct TPoisonPlace {
  int32_t X, Y;
  int32_t Neighbours[4];
  int32_t NeighbourCount;
};
// PoisonPlaces 1-5 (index 0 unused).
constexpr TPoisonPlace PoisonPlaces[6] = {{0, 0, {}, 0},
                              {103, 155, {2, 3}, 2},
                              {508, 23, {1, 3}, 2},
                              {293, 225, {1, 2, 4, 5}, 4},
                              {132, 405, {3, 5}, 2},
                              {580, 317, {3, 4}, 2}};
// Any number outside 1 to 5 falls back to place 1, so the table is never read out of range.
const TPoisonPlace& PoisonPlaceOf(int32_t Place) { return PoisonPlaces[Place >= 1 && Place <= 5 ? Place : 1]; }

// The grab rectangle is relative to the creature's top left corner and smaller than its cell.
// RowLeft and RowRight are the sheet rows for the two directions. PauseMs is read only for
// creatures 1 and 2; the toad, creature 0, rests by ToadRestMs.
struct TCreatureKind {
  int32_t Speed, GrabX, GrabY, GrabWidth, GrabHeight, RowLeft, RowRight;
  uint32_t PauseMs;
};
constexpr TCreatureKind CreatureKinds[5] = {{40, 6, 6, 55, 35, 120, 180, 0},
                              {38, 17, 16, 54, 31, 0, 60, 300},
                              {40, 24, 19, 34, 29, 360, 420, 150},
                              {42, 17, 21, 57, 24, 240, 300, 0},
                              {44, 13, 24, 58, 19, 480, 540, 0}};

// Creature 0 with weight 10 of 26, 1 with 7, 2 with 4, 3 with 3, 4 with 2.
constexpr const char* WantedTable = "0113001234012000123401210";

// The box in game-area coordinates (right and bottom exclusive).
bool InPoisonBox(int32_t X, int32_t Y) { return X >= 235 && X < 340 && Y >= 370 && Y < 464; }

// Whether a creature's centre has crossed the halfway line of its trip.
bool PastHalfway(int32_t From, int32_t To, int32_t Cx, int32_t Cy) {
  // The trip is coded as two digits, so 3 to 5 is 35. From 1 to 2 the centre runs from x 103 to
  // 508 and is past halfway beyond 300. Each neighbour pair of PoisonPlaces needs a case in both
  // directions; without one the creature would never pause on that trip.
  switch (From * 10 + To) {
    case 12: return Cx > 300;
    case 21: return Cx < 300;
    case 13: return Cx > 208 || Cy > 185;
    case 31: return Cx < 208 || Cy < 185;
    case 32: return Cx > 387 || Cy < 161;
    case 23: return Cx < 387 || Cy > 161;
    case 34: return Cx < 208 || Cy > 328;
    case 43: return Cx > 208 || Cy < 328;
    case 35: return Cx > 448 || Cy > 298;
    case 53: return Cx < 448 || Cy < 298;
    case 45: return Cx > 350;
    case 54: return Cx < 350;
    default: return false;
  }
}

void PoisonCell(const std::unique_ptr<Twb_Mem8bit>& Picture, int32_t X, int32_t Y, const TRect& Cell) {
  // A missing picture or back buffer just leaves the cell out, so the game can run without its
  // sheets. X and Y are used as they are, with no game-area offset added.
  if (BackBuffer && BackBuffer->Bits && Picture && Picture->Bits && !Cell.IsEmpty())
    BackBuffer->DrawRect(X, Y, *Picture, Cell, true);
}

void PutCreatureAtPlace(TPoisonCreature& C) {
  // DrawnY is set along with Y so that the toad stands on the ground. Place 1 at (103, 155) gives
  // the corner (57, 125).
  const TPoisonPlace& place = PoisonPlaceOf(C.Place);
  C.X = place.X - CreatureHalfWidth;
  C.Y = C.DrawnY = place.Y - CreatureHalfHeight;
}

}  // namespace

TPoison::TPoison()
    : FBackground(std::make_unique<Twb_PlainPic>()),
      FDecodeBuffer(GameDecodeBufferSize),
      FStrips(std::make_unique<TDorv_FrameStrips>()) {
  LoadGameBackground("pic\\DorvGB.mrg", "PoisonBG", *FBackground, FDecodeBuffer.data(), FDecodeBuffer.size());
  std::unique_ptr<Twb_MrgFile> sheets = Twb_MrgFile::OpenOptional("pic\\DorvGame.mrg");
  FSheet = LoadKeyedPicture(sheets.get(), "Poison01");
  FCovers = LoadKeyedPicture(sheets.get(), "Poison02");
  FBox = LoadKeyedPicture(sheets.get(), "Poison03");
  FHandPic = LoadKeyedPicture(sheets.get(), "Poison04");
  NumberBoard = std::make_unique<TDorv_Number>();
  NumberBoard->Left = 84;
  NumberBoard->Top = 14;
  // Every creature gets a place and a target here, including those that stay in, because StartWave
  // only sends creatures out and relies on both being set.
  for (TPoisonCreature& c : FCreatures) {
    c.Place = 1 + Random(5);
    PutCreatureAtPlace(c);
    c.StartX = c.X;
    c.StartY = c.Y;
    ChooseTarget(c);
  }
  StartWave();
  PickWanted();
  // All intervals count from the end of the setup, so loading time does not shorten the first
  // second.
  FCountdownStamp = FFrameStamp = FBoxStamp = FHandStamp = FEndStamp = FToadPauseEnd = TickClock;
}

TPoison::~TPoison() { NumberBoard.reset(); }

void TPoison::ChooseTarget(TPoisonCreature& C) {
  const TPoisonPlace& from = PoisonPlaceOf(C.Place);
  // Random is limited to the valid neighbours: from place 4 it gives index 0 or 1, which is place
  // 3 or 5.
  C.TargetPlace = from.Neighbours[Random(from.NeighbourCount)];
  C.TargetX = PoisonPlaceOf(C.TargetPlace).X;
  C.TargetY = PoisonPlaceOf(C.TargetPlace).Y;
  // Only place 3 has neighbours on both sides. From 1 and 4 every trip leads right, from 2 and 5
  // every trip leads left.
  if (C.Place == 3)
    C.FacingRight = C.TargetPlace == 2 || C.TargetPlace == 5;
  else
    C.FacingRight = C.Place == 1 || C.Place == 4;
}

void TPoison::StartWave() {
  FOutCount = 1 + Random(4);
  FWave.clear();
  // Indices already drawn are drawn again until FOutCount different ones are found. This ends
  // because at most four of the five are wanted.
  while (int32_t(FWave.size()) < FOutCount) {
    const int32_t index = Random(5);
    if (std::find(FWave.begin(), FWave.end(), index) == FWave.end()) FWave.push_back(index);
  }
  // FFinished is not touched here; the caller that starts a later wave has to clear it, choose new
  // targets and reset the flags.
  for (const int32_t index : FWave) {
    TPoisonCreature& c = FCreatures[index];
    c.Out = true;
    c.StartX = c.X;
    c.StartY = c.Y;
    c.MoveStart = TickClock;
  }
}

void TPoison::PickWanted() {
  int32_t digit = 0;
  do {
    // Random(26) gives 0 to 25, and both 0 and 1 lead to the first digit. That digit is 0, so
    // creature 0 has its nine places in the table plus one, 10 chances of 26.
    const int32_t position = std::max(1, Random(26));
    digit = WantedTable[position - 1] - '0';
  } while (digit == FWanted);
  FWanted = digit;
}

// The press is only noted, in game-area coordinates; the next Step acts on it and then clears the
// position.
void TPoison::MouseDown(int32_t X, int32_t Y) {
  FPressX = X - GameAreaLeft;
  FPressY = Y - GameAreaTop;
  FPressed = 1;
}

void TPoison::MouseUp(int32_t X, int32_t Y) {
  FReleaseX = X - GameAreaLeft;
  FReleaseY = Y - GameAreaTop;
  FPressed = 0;
}

void TPoison::Step(int32_t, int32_t) {
  const uint32_t now = TickClock;
  // FEndStamp is set by Paint when the countdown reaches 0. The creatures no longer step, so a
  // late drop cannot score, and the end is asked for once after three seconds.
  if (FSeconds < 1) {
    if (!FEndAsked && now - FEndStamp > PoisonShowMs) {
      FEndAsked = true;
      AskMiniGameEnd();
    }
    return;
  }
  // Goes by index and not by the order of FWave, so that of two overlapping creatures the lower
  // index is grabbed.
  for (int32_t i = 0; i < 5; ++i) {
    if (std::find(FWave.begin(), FWave.end(), i) == FWave.end()) continue;
    StepCreature(i);
    const TPoisonCreature& c = FCreatures[i];
    if (!c.Out) continue;
    if (i == 0 && FSeconds % 4 == 0) PlayGameSound("sg14");
    if ((i == 1 || i == 2) && !c.Paused) PlayGameSound("sg20");
    if (i == 3 && FSeconds % 6 == 0 && FSeconds != 60) PlayGameSound("sg15");
    if (i == 4 && FSeconds % 7 == 0 && FSeconds != 60) PlayGameSound("sg10");
  }
  // Must come after the creatures, since a successful grab sets FHolding there. A press that
  // caught nothing plays the empty snatch once, because FPressed is cleared.
  if (FPressed && !FHolding) {
    FHand = 2;
    FPressed = 0;
  } else if (FHolding) {
    FHand = 3;
  }
  // A click lives for one step only. Zero coordinates mean no click, so leaving them set would
  // grab or drop again on the next step.
  FPressX = FPressY = FReleaseX = FReleaseY = 0;
  FGrabbedThisStep = false;
}

void TPoison::StepCreature(int32_t Index) {
  TPoisonCreature& c = FCreatures[Index];
  const TCreatureKind& kind = CreatureKinds[Index];
  const uint32_t now = TickClock;
  // The press is handled before the release, so a grab and a drop that both fall between two steps
  // still work in one call.
  if (!c.Out || c.Boxed) return;
  if ((FPressX != 0 || FPressY != 0) && !c.Grabbed && !FGrabbedThisStep) {
    // The toad is tested where it is drawn, in mid-hop, and the others at their ground position.
    const int32_t left = c.X + kind.GrabX, top = (Index == 0 ? c.DrawnY : c.Y) + kind.GrabY;
    if (FPressX >= left && FPressX < left + kind.GrabWidth && FPressY >= top && FPressY < top + kind.GrabHeight) {
      c.Grabbed = true;
      FHolding = FGrabbedThisStep = true;
      FHeld = Index;
      FHand = 3;
      PlayGameSound("sg06");
    }
  }
  if (FReleaseX != 0 && FReleaseY != 0 && c.Grabbed) {
    const bool counted = InPoisonBox(FReleaseX, FReleaseY) && Index == FWanted;
    if (counted) PlayGameSound("sg08");
    // 7 is no creature, so the comparison with FWanted in Paint fails while the hand is empty.
    FHeld = 7;
    FHand = 1;
    FHolding = false;
    if (counted) {
      c.Boxed = true;
      c.Out = false;
      // A boxed creature counts as having reached its target hole, so the next wave sends it out
      // from there.
      c.Place = c.TargetPlace;
      PutCreatureAtPlace(c);
      // The points are the index plus one: creature 4 is worth 5, and three catches make 15.
      FScore = uint16_t(FScore + Index + 1);
      ++FFinished;
      PickWanted();
      return;
    }
    // Set down where it was let go, it runs a little upwards and then
    // into its hole.
    c.Grabbed = false;
    c.X = FReleaseX - kind.GrabWidth / 2;
    c.Y = c.DrawnY = FReleaseY - kind.GrabHeight / 2;
    // The new target is at most 25 pixels to the side and 20 to 119 above. Dropped at (280, 420),
    // it runs to x 255 to 304 and y 301 to 400. TargetPlace is kept, so on arrival it is put into
    // the hole it was heading for.
    c.TargetX = FReleaseX + Random(50) - 25;
    c.TargetY = FReleaseY - Random(100) - 20;
    c.StartX = c.X;
    c.StartY = c.Y;
    c.MoveStart = now;
  }
  if (c.Grabbed) return;
  if (Index == 0 && c.Paused) {
    if (now - c.PauseTime <= ToadRestMs) return;
    c.Paused = false;
    // Paint counts from this moment to choose the toad's take-off cell.
    FToadPauseEnd = now;
  }
  if (Index == 1 || Index == 2) {
    // Paused stays true after the wait is over and is cleared only for a new wave, so each
    // creature stops once per wave.
    if (!c.Paused && PastHalfway(c.Place, c.TargetPlace, c.X + CreatureHalfWidth, c.Y + CreatureHalfHeight)) {
      c.Paused = true;
      c.PauseTime = now;
    }
    if (c.Paused && now - c.PauseTime <= kind.PauseMs) {
      // The start moves along with the wait; otherwise the paused time would count as travel and
      // the creature would jump ahead.
      c.StartX = c.X;
      c.StartY = c.Y;
      c.MoveStart = now;
      return;
    }
  }
  // The travel grows with time and speed: 100 ms at speed 40 give 100 x 40 x 0.007 = 28.
  const double f = double(now - c.MoveStart) * kind.Speed * 0.007;
  double dx = 0, dy = 0;
  if (Index == 0) {
    // The toad hops from where it is; its move start is renewed when drawn.
    dx = double(c.TargetX - CreatureHalfWidth - c.X);
    dy = double(c.TargetY - CreatureHalfHeight - c.Y);
    c.X += StepAlongAxis(dx, dy, f);
    c.Y += StepAlongAxis(dy, dx, f);
    // The hop changes only DrawnY, while Y stays on the ground line. It rises until more than 35
    // pixels up, then falls until below Y, where the toad rests before the next hop.
    if (dy != 0) {
      const double g = double(now - c.MoveStart) * 40 * 0.007;
      const int32_t hop = int32_t(std::trunc(g)) + std::abs(StepAlongAxis(dy, dx, g));
      if (c.Rising) {
        c.DrawnY -= hop;
        if (c.Y - c.DrawnY > 35) {
          c.Rising = false;
          c.Falling = true;
        }
      } else if (c.Falling) {
        c.DrawnY += hop;
        if (c.DrawnY > c.Y) {
          c.Falling = false;
          c.Rising = true;
          c.Paused = true;
          c.PauseTime = now;
        }
      }
    }
  } else {
    // These positions are worked out from the start of the trip each time, so rounding does not
    // add up from step to step.
    dx = double(c.TargetX - CreatureHalfWidth - c.StartX);
    dy = double(c.TargetY - CreatureHalfHeight - c.StartY);
    if (dx != 0) c.X = c.StartX + StepAlongAxis(dx, dy, f);
    if (dy != 0) c.Y = c.StartY + StepAlongAxis(dy, dx, f);
    c.DrawnY = c.Y;
  }
  const int32_t cx = c.X + CreatureHalfWidth, cy = c.Y + CreatureHalfHeight;
  const bool arrivedX = (dx >= 0 && cx >= c.TargetX) || (dx <= 0 && cx <= c.TargetX);
  const bool arrivedY = (dy >= 0 && cy >= c.TargetY) || (dy <= 0 && cy <= c.TargetY);
  // Reaching the target on one axis is enough; PutCreatureAtPlace then sets the creature exactly
  // on its hole.
  if (!arrivedX && !arrivedY) return;
  c.Place = c.TargetPlace;
  PutCreatureAtPlace(c);
  c.Out = false;
  c.MoveStart = now;
  // Both ways out of a wave, the hole and the box, add one here or above, and Paint starts the
  // next wave when the sum reaches FOutCount.
  ++FFinished;
}

void TPoison::Paint(int32_t MouseX, int32_t MouseY) {
  const uint32_t now = TickClock;
  if (BackBuffer && BackBuffer->Bits && FBackground->Bits) BackBuffer->Draw(GameAreaLeft, GameAreaTop, *FBackground, false);
  if (NumberBoard) NumberBoard->Draw(FSeconds);
  PoisonCell(FBox, 411, 389, MakeRect(525, 0, 605, 80));
  PoisonCell(FSheet, 409, 394, MakeRect(0, CreatureKinds[FWanted].RowLeft, 92, CreatureKinds[FWanted].RowLeft + 60));
  // The countdown runs in Paint and takes off at most one second per call. Reaching 0 stamps the
  // start of the closing delay used by Step.
  if (now - FCountdownStamp > PoisonSecondMs && FSeconds > 0) {
    --FSeconds;
    FCountdownStamp = now;
    if (FSeconds == 0) FEndStamp = now;
  }
  if (now - FFrameStamp > PoisonFrameMs) {
    FFrame = FFrame % 4 + 1;
    FFrameStamp = now;
  }
  if (FSeconds > 0)
    for (int32_t i = 0; i < 5; ++i) {
      TPoisonCreature& c = FCreatures[i];
      if (!c.Out || c.Boxed || c.Grabbed) continue;
      const int32_t row = c.FacingRight ? CreatureKinds[i].RowRight : CreatureKinds[i].RowLeft;
      int32_t cellX = (FFrame - 1) * CreatureWidth;
      if (i == 0) {
        // The toad ignores FFrame: 276 while falling, 0 at rest, 92 for the first 100 ms after the
        // rest, then 184.
        if (c.Falling)
          cellX = 276;
        else
          cellX = c.Paused ? 0 : now - FToadPauseEnd <= 100 ? 92 : 184;
        // StepCreature adds the toad's movement to its present position, so the time already used
        // must be dropped here or it would be counted again.
        c.MoveStart = now;
      }
      DrawInGameArea(FSheet.get(), c.X + GameAreaLeft, (i == 0 ? c.DrawnY : c.Y) + GameAreaTop,
                     MakeRect(cellX, row, cellX + CreatureWidth, row + CreatureHeight));
    }
  if (FFinished == FOutCount) {
    FFinished = 0;
    StartWave();
    // StartWave has sent the creatures out with their old targets, so new ones are chosen from the
    // holes where they ended, before the next step moves them.
    for (const int32_t index : FWave) {
      TPoisonCreature& c = FCreatures[index];
      ChooseTarget(c);
      c.Boxed = c.Grabbed = c.Paused = c.Falling = false;
      c.Rising = true;
      c.DrawnY = c.Y;
      c.MoveStart = now;
    }
  }
  PoisonCell(FBox, 309, 374, MakeRect(0, 0, 105, 94));
  // The box moves only while the wanted creature is held above it; its frames are drawn over the
  // still box.
  if (FHeld == FWanted && InPoisonBox(MouseX, MouseY)) {
    if (now - FBoxStamp > BoxFrameMs) {
      FBoxFrame = (FBoxFrame + 1) % 5;
      FBoxStamp = now;
    }
    PoisonCell(FBox, 309, 374, MakeRect(FBoxFrame * 105, 0, FBoxFrame * 105 + 105, 94));
  }
  static constexpr int32_t CoverX[] = {114, 210, 438, 100, 476}, CoverY[] = {69, 62, 15, 221, 221};
  // The covers come after the creatures, so that these disappear beneath them.
  for (int32_t k = 0; k < 5; ++k) PoisonCell(FCovers, CoverX[k], CoverY[k], MakeRect(k * 227, 0, k * 227 + 227, 252));
  const bool canWrite = ChineseRenderer && BackBuffer && BackBuffer->Bits;
  if (canWrite)
    ChineseRenderer->DrawTextToPic(494, 424, 0, 0xFFFF, 31, 300, 20, GB("获得") + std::to_string(FScore) + " " + GB("点"),
                                   *BackBuffer, true);
  if (FSeconds < 1) {
    if (canWrite) ChineseRenderer->DrawTextLargeToPic(344, 204, 0, 0xFFFF, 0xF800, 300, 20, "Time is up!", *BackBuffer, true);
    // Set again on every call after the time is up, so the result is the final score.
    MiniGameWon = FScore;
    FReleaseX = FReleaseY = 0;
  }
  FStrips->Draw();
  const int32_t handX = MouseX + 49, handY = MouseY - 21;
  if (FHand == 1) return PoisonCell(FHandPic, handX, handY, MakeRect(384, 0, 448, 64));
  if (now - FHandStamp > HandFrameMs) {
    ++FHandFrame;
    FHandStamp = now;
  }
  if (FHand == 2) {
    if (FHandFrame > 4) {
      FHand = 1;
      FHandFrame = 0;
    }
    PoisonCell(FHandPic, handX, handY, MakeRect(FHandFrame * 64, 0, FHandFrame * 64 + 64, 64));
    return;
  }
  // The grip plays the cells at 192, 256 and 320, then falls back to the resting hand; while
  // something is held, the next Step sets FHand to 3 again and the cells repeat.
  if (FHandFrame > 2) {
    FHand = 1;
    FHandFrame = 0;
  }
  PoisonCell(FHandPic, handX, handY, MakeRect(FHandFrame * 64 + 192, 0, FHandFrame * 64 + 256, 64));
}
