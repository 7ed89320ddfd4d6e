// Fishing: the fish, the gauge, the cast and the 60 seconds.
#include "games/action/VW_CatchFish.h"

#include <string>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/mini_game_frame.h"
#include "games/game_calls.h"
#include "platform/clock.h"
#include "platform/cursors.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"

// Runs the fishing game from its paint call: each Paint advances the sprites, perhaps adds a far
// fish, draws the scene and then checks the time limit. A far fish that ends its ten steps is
// replaced by a near or a special fish, which wanders until caught. Mouse handlers only change
// state: a press lets Animate fill the gauge, and a release decides the catch at once, leaving a
// marker and a point that Animate reads when the cast animation ends. Caught fish are hidden but
// stay in their lists, so indexes remain valid.
std::unique_ptr<TVW_CatchFishHandle> CatchFish;

namespace {

// Cut to 32 bits; elapsed times are unsigned differences, which stay right when the value wraps.
uint32_t FishingMs() { return uint32_t(CurrentClock().MonotonicMs()); }

// Frame Frame of a sheet whose cells of Width x Height stand one below the
// other, Pitch rows apart.
TRect FishingCell(int32_t Frame, int32_t Width, int32_t Height, int32_t Pitch) {
  return MakeRect(0, Pitch * Frame, Width, Pitch * Frame + Height);
}

void FishingDraw(const Twb_Mem8bit* Picture, int32_t X, int32_t Y, const TRect& Cell, bool Transparent = true) {
  if (Picture && Picture->Bits && BackBuffer && BackBuffer->Bits)
    BackBuffer->DrawRect(X, Y, *Picture, Cell, Transparent);
}

void FishingText(int32_t X, int32_t Y, const std::string& Gb) {
  if (ChineseRenderer && BackBuffer && BackBuffer->Bits)
    ChineseRenderer->DrawTextLargeToPic(X, Y, 1, 0xFFE0, 0, 200, 30, Gb, *BackBuffer, true);
}

// One frame of a looping element every Ms: back to 0 on reaching Frames.
void Cycle(TVW_CatchFishHandle::TSprite& S, uint32_t Ms, int32_t Frames) {
  // Start is called every frame, so an interval can pass only if Start leaves a running clock
  // alone. The other timed sprites rely on this too.
  S.Clock.Start();
  if (S.Clock.HasElapsed(Ms) && ++S.Frame >= Frames) S.Frame = 0;
}

// A shown column one frame every 100 ms, hidden after its sixth.
void PlayColumn(TVW_CatchFishHandle::TSprite& S) {
  if (!S.Visible) return;
  S.Clock.Start();
  // The clock is tested first, so Frame grows only when the interval has passed. Cells 0 to 5 are
  // shown; the step to 6 hides the column and rewinds it.
  if (!S.Clock.HasElapsed(S.Interval) || ++S.Frame <= 5) return;
  S.Visible = 0;
  S.Frame = 0;
}

// A shown element one frame every frame, hidden on reaching Frames; true
// when it was hidden now.
bool PlayOnce(TVW_CatchFishHandle::TSprite& S, int32_t Frames) {
  // Counts calls, not milliseconds: with Frames 7 the cells 0 to 6 are drawn and the seventh call
  // hides the sprite, so the speed follows the paint rate.
  if (!S.Visible || ++S.Frame < Frames) return false;
  S.Visible = 0;
  S.Frame = 0;
  return true;
}

}  // namespace

TVW_CatchFishHandle::TVW_CatchFishHandle()
    : FBackground(std::make_unique<Twb_PlainPic>()), FDecodeBuffer(ScreenDecodeBufferSize) {
  Randomize();
  LoadGameBackground("pic\\CatchBG.mrg", "FishBG", *FBackground, FDecodeBuffer.data(), FDecodeBuffer.size(),
                     FramePictureWidth, FramePictureHeight);
  // The archive is closed when the constructor returns, so every picture has to be loaded here.
  // The drawing code checks each picture for null before using it.
  std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("pic\\CatchPic.mrg");
  Twb_MrgFile* a = archive.get();
  FTableBG = LoadKeyedPicture(a, "TableBG");
  FTable = LoadKeyedPicture(a, "Table");
  FFishLeft = LoadKeyedPicture(a, "FishLeft");
  FFishLeft2 = LoadKeyedPicture(a, "FishLeft2");
  FWaterFallPic = LoadKeyedPicture(a, "WaterFall");
  FFarPic = LoadKeyedPicture(a, "FishFar");
  FNearPic = LoadKeyedPicture(a, "FishNear");
  FSpecialPic = LoadKeyedPicture(a, "NearFish2");
  FCursorPic[0] = LoadKeyedPicture(a, "Cursor");
  FCursorPic[1] = LoadKeyedPicture(a, "Cursor2");
  FEmptyColPic = LoadKeyedPicture(a, "EmptyCol");
  FFishColPic = LoadKeyedPicture(a, "FishCol");
  FHandPic = LoadKeyedPicture(a, "FishHand");
  FCastPic = LoadKeyedPicture(a, "FishKF");
  FSnowPic = LoadKeyedPicture(a, "snow");
  // Pieces 0-9 are red, 10-18 yellow and 19-21 green. A gauge of 19 (CastGauge) therefore shows
  // all red and yellow pieces and no green one yet.
  for (int32_t i = 0; i < GaugePieces; ++i)
    FGaugePic[size_t(i)] = LoadKeyedPicture(a, i <= 9 ? "FishRed" : i <= 18 ? "Yellow" : "green");
  FWaterFall.Interval = 200;
  FHand.X = 100;
  FHand.Y = 300;
  FFullColumn.Interval = FEmptyColumn.Interval = 100;
  for (TSprite& cursor : FCursor) cursor.Interval = 200;
  FSnow.Interval = 150;
  // The game draws its own cursor.
  if (MouseCursor) MouseCursor->ApplyShape(CursorTable::HiddenCursor);
  // Taken last, so that loading the pictures costs the player no time.
  FStartTime = FishingMs();
}

TVW_CatchFishHandle::~TVW_CatchFishHandle() {
  // Undoes the hidden cursor set by the constructor.
  if (MouseCursor) MouseCursor->ApplyShape(0);
}

// Must run before Paint tests FSpawnClock, because the clock is started here.
void TVW_CatchFishHandle::Animate() {
  FSpawnClock.Start();
  FGaugeClock.Start();
  // Adds at most one piece per frame while the button is held. The last step is from 21 to 22, so
  // the gauge stops at GaugePieces.
  if (FGaugeClock.HasElapsed(0) && FButtonHeld && FGauge <= GaugePieces - 1) ++FGauge;
  PlayOnce(FHand, 6);
  // The column waits for the cast to finish. One marker and one point are enough: a new cast needs
  // at least 19 gauge steps, one per frame, while a cast lasts 7.
  if (PlayOnce(FCast, 7)) {
    if (FCatchMarker == 1)
      ShowFullCatch(FMarkX, FMarkY);
    else
      ShowEmptyCatch(FMarkX, FMarkY);
  }
  for (TSprite& cursor : FCursor) Cycle(cursor, cursor.Interval, 5);
  PlayColumn(FEmptyColumn);
  PlayColumn(FFullColumn);
  Cycle(FWaterFall, FWaterFall.Interval, 4);
  // Index by index: a far fish that comes of age adds to the other lists.
  for (size_t i = 0; i < FFarFish.size(); ++i) {
    TSprite& far = FFarFish[i];
    if (!far.Visible) continue;
    far.Clock.Start();
    if (!far.Clock.HasElapsed(far.Interval)) continue;
    ++far.Sink;
    // Ten steps of 4 pixels bring the fish from 280 to 320, the height at which RisingFrom puts
    // its successor.
    if (++far.Frame < 10) continue;
    far.Visible = 0;
    far.Frame = 0;
    // A near fish raises FNearAlive in exchange, so the total stays the same; a special fish is
    // counted in neither, which frees a place for another far fish.
    --FFarAlive;
    if (Random(5) == 0)
      AddSpecialFish(i);
    else
      AddNearFish(i);
  }
  AnimateFish(FNearFish, 25, 8, false);
  AnimateFish(FSpecialFish, 35, 12, true);
  Cycle(FSnow, FSnow.Interval, 3);
}

// Moves hidden fish as well; drawing and FishAt skip them.
void TVW_CatchFishHandle::AnimateFish(std::vector<TSprite>& Fish, int32_t StepAcross, int32_t StepUpDown,
                                      bool Special) {
  const auto turn = [&](size_t i) {
    if (Special)
      TurnSpecialFish(i);
    else
      TurnNearFish(i);
  };
  for (size_t i = 0; i < Fish.size(); ++i) {
    TSprite& f = Fish[i];
    f.Clock.Start();
    if (!f.Clock.HasElapsed(f.Interval)) continue;
    // Frames 0 to 10 make eleven cells. After the last one the fish turns before it moves, so this
    // step already goes the new way.
    if (++f.Frame > 10) {
      f.Frame = 0;
      turn(i);
    }
    if (f.Direction == 0) f.X += StepAcross;
    if (f.Direction == 1) f.Y += StepUpDown;
    if (f.Direction == 2) f.X -= StepAcross;
    if (f.Direction == 3) f.Y -= StepUpDown;
    // Each border pushes the fish back 20 pixels and turns it. A near fish at 690 heading right
    // reaches 715, is put at 695 and turns. From 698 it reaches 723 and is put at 703, so the next
    // step pushes and turns it again.
    if (f.X >= 700) {
      f.X -= 20;
      turn(i);
    }
    if (f.X <= 40) {
      f.X += 20;
      turn(i);
    }
    if (f.Y >= 450) {
      f.Y -= 20;
      turn(i);
    }
    if (f.Y <= 320) {
      f.Y += 20;
      turn(i);
    }
  }
}

// Draws until the direction differs from the old one, so a turn never keeps the heading.
void TVW_CatchFishHandle::TurnNearFish(size_t Index) {
  if (Index >= FNearFish.size()) return;
  TSprite& f = FNearFish[Index];
  const int32_t old = f.Direction;
  while (f.Direction == old) f.Direction = Random(4);
}

void TVW_CatchFishHandle::TurnSpecialFish(size_t Index) {
  if (Index >= FSpecialFish.size()) return;
  TSprite& f = FSpecialFish[Index];
  const int32_t old = f.Direction;
  while (f.Direction == old) f.Direction = Random(4);
}

void TVW_CatchFishHandle::TrySpawnFarFish() {
  // The limit of ten covers near and far fish only. Nothing new appears once the time is up.
  if (!FFinished && FNearAlive + FFarAlive < 10) SpawnFarFish(Random(4));
}

void TVW_CatchFishHandle::SpawnFarFish(int32_t Lane) {
  TSprite f;
  // Lanes 0 to 3 start at 234, 334, 434 and 534, within the width of FUpperWater.
  f.X = 100 * Lane + 234;
  f.Y = 280;
  f.Visible = 1;
  // A step takes 5 to 104 ms. The fish that follows inherits this pace.
  f.Interval = uint32_t(5 + Random(100));
  f.Lane = Lane;
  FFarFish.push_back(f);
  ++FFarAlive;
}

// A near or special fish rises where a far fish swims: at its lane, with
// its pace, heading a random way.
TVW_CatchFishHandle::TSprite TVW_CatchFishHandle::RisingFrom(const TSprite& Far) {
  TSprite f;
  f.X = 100 * Far.Lane + 234;
  f.Y = 320;
  f.Visible = 1;
  f.Interval = Far.Interval;
  f.Lane = Far.Lane;
  f.Direction = Random(4);
  return f;
}

void TVW_CatchFishHandle::AddNearFish(size_t FarIndex) {
  if (FarIndex >= FFarFish.size()) return;
  FNearFish.push_back(RisingFrom(FFarFish[FarIndex]));
  ++FNearAlive;
}

void TVW_CatchFishHandle::AddSpecialFish(size_t FarIndex) {
  if (FarIndex >= FFarFish.size()) return;
  FSpecialFish.push_back(RisingFrom(FFarFish[FarIndex]));
}

void TVW_CatchFishHandle::StartCast(int32_t X, int32_t Y) {
  FHand.Visible = 1;
  FHand.Frame = 0;
  FCast.Visible = 1;
  FCast.Frame = 0;
  FCast.X = X;
  FCast.Y = Y - 20;
}

void TVW_CatchFishHandle::ShowEmptyCatch(int32_t X, int32_t Y) {
  FEmptyColumn.Visible = 1;
  FEmptyColumn.Frame = 0;
  FEmptyColumn.X = X - 90;
  FEmptyColumn.Y = Y - 260;
}

void TVW_CatchFishHandle::ShowFullCatch(int32_t X, int32_t Y) {
  FFullColumn.Visible = 1;
  FFullColumn.Frame = 0;
  FFullColumn.X = X - 90;
  FFullColumn.Y = Y - 260;
}

// Draws from back to front: later pictures cover earlier ones, with the snow on top of all of
// them.
void TVW_CatchFishHandle::PaintPictures() {
  if (BackBuffer && BackBuffer->Bits && FBackground->Bits) BackBuffer->Draw(0, 0, *FBackground, false);
  FishingDraw(FWaterFallPic.get(), 220, -70, FishingCell(FWaterFall.Frame, 238, 410, 410), false);
  if (FTableBG) FishingDraw(FTableBG.get(), 567, 10, FTableBG->Bounds());
  if (FTable) FishingDraw(FTable.get(), 564, 2, FTable->Bounds());
  for (int32_t i = 0; i < FGauge && i < GaugePieces; ++i) {
    const Twb_Mem8bit* piece = FGaugePic[size_t(i)].get();
    if (piece) FishingDraw(piece, 572 + 10 * i, 10, piece->Bounds());
  }
  for (const TSprite& f : FFarFish)
    if (f.Visible) FishingDraw(FFarPic.get(), f.X, f.Y + 4 * f.Sink, FishingCell(f.Frame, 44, 66, 66));
  const auto swimmers = [](const std::vector<TSprite>& List, const Twb_Mem8bit* Sheet) {
    for (const TSprite& f : List)
      if (f.Visible)
        FishingDraw(Sheet, f.X, f.Y, MakeRect(119 * f.Frame, 65 * f.Direction, 119 * f.Frame + 119, 65 * f.Direction + 65));
  };
  swimmers(FNearFish, FNearPic.get());
  swimmers(FSpecialFish, FSpecialPic.get());
  // The second cursor tells the player that a release would now cast.
  const size_t cursor = FGauge < CastGauge ? 0 : 1;
  const int32_t mouseX = MenuHandler ? MenuHandler->FMouseX : 0, mouseY = MenuHandler ? MenuHandler->FMouseY : 0;
  // Half of the 32-pixel cell is taken off, which centres the cursor on the mouse point.
  FishingDraw(FCursorPic[cursor].get(), mouseX - 16, mouseY - 16, FishingCell(FCursor[cursor].Frame, 32, 32, 32));
  if (FEmptyColumn.Visible)
    FishingDraw(FEmptyColPic.get(), FEmptyColumn.X, FEmptyColumn.Y, FishingCell(FEmptyColumn.Frame, 200, 302, 302));
  if (FFullColumn.Visible)
    FishingDraw(FFishColPic.get(), FFullColumn.X, FFullColumn.Y, FishingCell(FFullColumn.Frame, 200, 302, 302));
  if (FHand.Visible) FishingDraw(FHandPic.get(), FHand.X, FHand.Y, FishingCell(FHand.Frame, 620, 200, 200));
  if (FCast.Visible) FishingDraw(FCastPic.get(), FCast.X, FCast.Y, FishingCell(FCast.Frame, 306, 169, 171));
  if (FFishLeft) FishingDraw(FFishLeft.get(), 605, 117, FFishLeft->Bounds());
  if (FFishLeft2) FishingDraw(FFishLeft2.get(), 605, 173, FFishLeft2->Bounds());
  FishingDraw(FSnowPic.get(), 0, 0, FishingCell(FSnow.Frame, 800, 525, 525));
}

void TVW_CatchFishHandle::PaintTexts() {
  FishingText(644, 130, "X " + std::to_string(FScore));
  FishingText(644, 185, "X " + std::to_string(FCatchCount));
}

void TVW_CatchFishHandle::Paint() {
  // Once the end has been asked for, nothing more is drawn or advanced, so AskMiniGameEnd is
  // called only once.
  if (FEndAsked) return;
  Animate();
  if (FSpawnClock.HasElapsed(SpawnMs)) TrySpawnFarFish();
  PaintPictures();
  PaintTexts();
  const uint32_t elapsed = FishingMs() - FStartTime;
  if (elapsed >= uint32_t(FTimeLimit) * 1000) {
    // Set again on each frame of the three-second pause, while the animation goes on; MouseUp and
    // TrySpawnFarFish stop acting on it.
    FFinished = true;
    FEndClock.Start();
    if (FEndClock.HasElapsed(EndPauseMs)) {
      FEndAsked = true;
      AskMiniGameEnd();
    }
  }
  FishingText(591, 70,
              GB("剩余时间:") + std::to_string(FFinished ? 0 : FTimeLimit - int32_t(elapsed / 1000)));
}

void TVW_CatchFishHandle::MouseDown(int32_t, uint8_t, int32_t, int32_t) { FButtonHeld = true; }

int32_t TVW_CatchFishHandle::FishAt(const std::vector<TSprite>& List, int32_t Across, int32_t X, int32_t Y) const {
  for (size_t i = 0; i < List.size(); ++i) {
    const TSprite& f = List[i];
    if (!f.Visible) continue;
    // The rectangle is smaller than the 119 x 65 cell and depends on the heading. A near fish
    // (Across 91) at (300, 400) swimming right is hit in 330-391 by 420-440; swimming down, in
    // 340-370 by 412-445.
    const TRect hit = f.Direction == 0 || f.Direction == 2 ? MakeRect(f.X + 30, f.Y + 20, f.X + Across, f.Y + 40)
                                                           : MakeRect(f.X + 40, f.Y + 12, f.X + 70, f.Y + 45);
    if (hit.Contains(X, Y)) return int32_t(i);
  }
  return -1;
}

void TVW_CatchFishHandle::MouseUp(int32_t, uint8_t, int32_t X, int32_t Y) {
  if (FFinished) return;
  FButtonHeld = false;
  // A release outside both water areas, or with a gauge below 19, casts nothing but still empties
  // the gauge below.
  if (FGauge >= CastGauge && (FUpperWater.Contains(X, Y) || FLowerWater.Contains(X, Y))) {
    StartCast(X, Y);
    FCatchMarker = 0;
    FMarkX = X;
    FMarkY = Y;
    // Near fish bite only once both kinds have appeared.
    const int32_t near = !FNearFish.empty() && !FSpecialFish.empty() ? FishAt(FNearFish, 91, X, Y) : -1;
    // Searched only when no near fish was hit, so one release catches at most one fish.
    const int32_t special = near < 0 ? FishAt(FSpecialFish, 90, X, Y) : -1;
    if (near >= 0) {
      FNearFish[size_t(near)].Visible = 0;
      // Makes room under the limit in TrySpawnFarFish. A special fish was never counted there, so
      // its branch has no such line.
      --FNearAlive;
      ++FScore;
      FCatchMarker = 1;
    } else if (special >= 0) {
      FSpecialFish[size_t(special)].Visible = 0;
      ++FCatchCount;
      FCatchMarker = 1;
    }
  }
  FGauge = 0;
}
