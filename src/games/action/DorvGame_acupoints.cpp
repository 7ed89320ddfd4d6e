// Acupoint trials (kinds 2, 18 and 46): the game lights a random sequence of
// acupoints one a second; the player clicks them back in the same order. A
// stage clicked whole leads to one with two points more until the final
// stage; a wrong point ends the game and shows the numbered sequence.
#include <algorithm>

#include "engine/SarnSound.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/DorvGame.h"
#include "games/action/mini_game_frame.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"

// Runs a memory game whose state is driven by both a tick method and a paint method. The
// constructor loads pictures, picks the stage sizes and draws the first sequence. Paint reveals
// the points and then sets Input; from there Step judges clicks through CheckClick, which fills
// Clicked and advances NextIndex. Once a stage is complete, Paint waits and sets DonePoints, Step
// answers with StageClosed, and Paint starts the next stage. Failed comes from CheckClick,
// Finished from Paint, and Step asks for the end after either.
const std::array<std::array<int32_t, 2>, THitLight::PointCount> AcupointPlace = {{
    {307, 43},  {307, 79},  {307, 142}, {307, 178}, {271, 214}, {271, 250}, {347, 214},
    {347, 250}, {259, 316}, {244, 370}, {231, 421}, {357, 316}, {372, 370}, {385, 421},
    {163, 193}, {196, 167}, {230, 142}, {388, 142}, {422, 167}, {455, 193}}};

namespace {

constexpr uint32_t AcupointLightMs = 40, AcupointClickedMs = 35, AcupointRevealMs = 1000, AcupointStageShownMs = 2500, AcupointStagePauseMs = 1000,
                   AcupointResultMs = 4000;

void AcupointText(int32_t X, int32_t Y, int32_t BackColour, const char* Utf8) {
  if (!ChineseRenderer || !BackBuffer || !BackBuffer->Bits) return;
  ChineseRenderer->DrawTextToPic(X, Y, 0, 31, BackColour, 300, 200, GB(Utf8), *BackBuffer, true);
}

void AcupointCell(const std::unique_ptr<Twb_Mem8bit>& Sheet, int32_t X, int32_t Y, const TRect& Cell) {
  if (BackBuffer && BackBuffer->Bits && Sheet && Sheet->Bits) BackBuffer->DrawRect(X, Y, *Sheet, Cell, true);
}

}  // namespace

THitLight::THitLight(int32_t Points, uint8_t Mode)
    : Background(std::make_unique<Twb_PlainPic>()), DecodeBuffer(GameDecodeBufferSize) {
  LoadGameBackground("pic\\DorvGB.mrg", "HitBG", *Background, DecodeBuffer.data(), DecodeBuffer.size());
  Background->SetColorKeyed(true);
  std::unique_ptr<Twb_MrgFile> sheets = Twb_MrgFile::OpenOptional("pic\\DorvGame.mrg");
  Lights = LoadKeyedPicture(sheets.get(), "Hit01");
  Numbers = LoadKeyedPicture(sheets.get(), "Hit02");
  // Mode 1 runs stages of 3, 5 and 7 points; otherwise zero Points runs 3 to 11. FinalPoints must
  // be reachable from StagePoints in steps of two, because Paint compares them for equality.
  if (Mode == 1) {
    StagePoints = 3;
    FinalPoints = 7;
  } else if (Points == 0) {
    StagePoints = 3;
    FinalPoints = 11;
  } else {
    // One stage; the scene gives 3, 5, 7 or 9, kept inside the figure's 20.
    StagePoints = uint16_t(std::clamp(Points, 1, PointCount));
    FinalPoints = uint8_t(StagePoints);
  }
  // Used as a flag: nonzero makes the result 1 or 0 instead of a point count. The parameter hides
  // the member Points here, hence this->Points below.
  SingleStage = uint8_t(Points);
  for (int32_t i = 0; i < PointCount; ++i) {
    this->Points[i].X = AcupointPlace[i][0];
    this->Points[i].Y = AcupointPlace[i][1];
    this->Points[i].Time = TickClock;
  }
  ShowTime = StageTime = MarkTime = EndTime = TickClock;
  DrawSequence();
}

THitLight::~THitLight() = default;

// N counts from 1 and the marked numbers sit in the second row: N = 3 marked gives 36, 18, 54, 36.
TRect THitLight::NumberRect(int32_t N, bool Marked) {
  const int32_t top = Marked ? 18 : 0;
  return MakeRect(18 * (N - 1), top, 18 * N, top + 18);
}

// Draws again on a repeat, so the points are distinct. The loop ends only while StagePoints is at
// most PointCount, and StagePoints must be set before the call.
void THitLight::DrawSequence() {
  Sequence.clear();
  while (Sequence.size() < StagePoints) {
    const uint8_t point = uint8_t(Random(PointCount));
    if (std::find(Sequence.begin(), Sequence.end(), point) == Sequence.end()) Sequence.push_back(point);
  }
}

bool THitLight::HitsPoint(int32_t Point) const {
  const TAcupoint& p = Points[Point];
  // The box is 24 pixels square in game-area coordinates: a point at X 307 accepts 304 to 327.
  return ClickX >= p.X - 3 && ClickX < p.X + 21 && ClickY >= p.Y - 3 && ClickY < p.Y + 21;
}

void THitLight::DrawLight(int32_t Point, int32_t Row, uint16_t Frame) {
  // Frame 0 is the dark phase; frames 1 to 6 are cells of 22 pixels. Row 0 serves the reveal, row
  // 1 the clicked points; Paint takes row 2 itself for the wrong one.
  if (Frame == 0) return;
  AcupointCell(Lights, Points[Point].X + GameAreaLeft, Points[Point].Y + GameAreaTop,
               MakeRect(22 * (Frame - 1), 22 * Row, 22 * Frame, 22 * Row + 22));
}

void THitLight::Step() {
  if ((Failed || Finished) && TickClock - EndTime > AcupointResultMs) {
    AskMiniGameEnd();
    return;
  }
  if (!Input || StageClosed || Failed) return;
  // A point already clicked is dropped before judging; CheckClick would otherwise take it for a
  // wrong one. Zero stands for no click.
  for (const uint8_t point : Clicked)
    if (HitsPoint(point)) ClickX = ClickY = 0;
  if (ClickX != 0 && ClickY != 0 && !Sequence.empty() && Clicked.size() < StagePoints) CheckClick();
  // Paint has finished showing the full stage. StageTime now starts the pause before the next one,
  // and StageClosed makes Step return early, so the pause is not restarted at each tick.
  if (DonePoints == StagePoints) {
    StageTime = TickClock;
    StageClosed = true;
  }
}

void THitLight::CheckClick() {
  if (NextIndex >= Sequence.size()) return;
  const uint8_t expected = Sequence[NextIndex];
  // The expected point is tested first, so it wins where boxes overlap.
  if (HitsPoint(expected)) {
    Clicked.push_back(expected);
    ++NextIndex;
    Points[expected].Time = TickClock;
    // The reveal may have left the frame as high as 6; the clicked light starts its own cycle from
    // dark.
    Points[expected].Frame = 0;
    ClickX = ClickY = 0;
    StopSoundEffect("sg18");
    PlayGameSound("sg18");
    if (Clicked.size() == StagePoints) PlayGameSound("sg16");
    return;
  }
  for (int32_t i = 0; i < PointCount; ++i) {
    if (!HitsPoint(i)) continue;
    PlayGameSound("sg01");
    Failed = true;
    // With several stages this is the size of the last stage passed: failing at 5 points gives 3.
    // Failing at the first stage gives 1.
    MiniGameWon = SingleStage ? 0 : StagePoints - 2;
    StageClosed = true;
    FailX = uint16_t(Points[i].X);
    FailY = uint16_t(Points[i].Y);
    EndTime = MarkTime = TickClock;
  }
  // A click on no point stays and is judged again at the next tick.
}

void THitLight::Paint() {
  const uint32_t now = TickClock;
  if (BackBuffer && BackBuffer->Bits && Background && Background->Bits)
    BackBuffer->Draw(GameAreaLeft, GameAreaTop, *Background, true);
  if (Failed) {
    const char* text = SingleStage         ? "闯关失败"
                       : StagePoints == 5  ? "只过第一关"
                       : StagePoints == 7  ? "只过第二关"
                       : StagePoints == 9  ? "只过第三关"
                       : StagePoints == 11 ? "只过第四关"
                                           : nullptr;
    if (text) AcupointText(349, 204, 0xF800, text);
  }
  if (Revealed == 0) {
    if (StagePoints == 3)
      AcupointText(329, 204, 0, "即将开穴，预备...!");
    else
      AcupointText(374, 214, 0, "开始!");
  }
  // The reveal.
  if (Revealed < StagePoints + 1) {
    // Revealed runs one past StagePoints, which leaves the last point lit for its own second. With
    // 3 points it goes from 0 to 4, and Input opens at 4.
    const size_t shown = std::min<size_t>(Revealed, Sequence.size());
    for (size_t i = 0; i < shown; ++i) {
      TAcupoint& p = Points[Sequence[i]];
      if (now - p.Time > AcupointLightMs && p.Frame < 6) {
        ++p.Frame;
        p.Time = now;
      }
      DrawLight(Sequence[i], 0, p.Frame);
    }
    if (!Finished && now - ShowTime > AcupointRevealMs) {
      ++Revealed;
      ShowTime = now;
      if (Revealed <= StagePoints) PlayGameSound("sg19");
    }
    if (Revealed == StagePoints + 1 && !Input) {
      Input = true;
      // Clicks made during the reveal are thrown away.
      ClickX = ClickY = 0;
    }
  }
  if (!StageClosed) {
    for (const uint8_t point : Clicked) {
      TAcupoint& p = Points[point];
      if (now - p.Time <= AcupointClickedMs) {
        DrawLight(point, 1, p.Frame);
        continue;
      }
      p.Frame = p.Frame >= 6 ? 0 : uint16_t(p.Frame + 1);
      DrawLight(point, 1, p.Frame);
      if (Clicked.size() < StagePoints) {
        // Refreshed while points are still missing, so that the 2.5 seconds below count from about
        // the last click.
        StageTime = now;
      } else if (now - StageTime <= AcupointStageShownMs || Finished) {
        // Taken once, as Finished then blocks it. Finished also keeps DonePoints from being set,
        // so Step does not close the stage and the lights go on cycling during the result.
        if (Clicked.size() == FinalPoints && !Finished) {
          MiniGameWon = SingleStage ? 1 : FinalPoints;
          Finished = true;
          PlayGameSound("sg17");
          EndTime = now;
        } else if (StagePoints != FinalPoints) {
          AcupointText(324, 204, 0, "下一穴关，接招...");
        }
      } else {
        // Handed to Step, which closes the stage at its next tick.
        DonePoints = uint16_t(Clicked.size());
      }
    }
  }
  if (StageClosed && Failed)
    for (size_t i = 0; i < Sequence.size(); ++i)
      AcupointCell(Numbers, Points[Sequence[i]].X + GameAreaLeft, Points[Sequence[i]].Y + GameAreaTop,
                   NumberRect(int32_t(i) + 1, i == NextIndex));
  if (Finished) {
    if (!SingleStage) AcupointText(345, 204, 0xF800, "恭喜完全过关");
  } else if (Failed) {
    if (now - MarkTime > AcupointClickedMs) {
      MarkFrame = MarkFrame >= 6 ? 0 : uint16_t(MarkFrame + 1);
      MarkTime = now;
    }
    if (MarkFrame > 0)
      AcupointCell(Lights, FailX + GameAreaLeft, FailY + GameAreaTop,
                   MakeRect(22 * (MarkFrame - 1), 44, 22 * MarkFrame, 66));
  } else if (DonePoints == StagePoints && StagePoints != FinalPoints && now - StageTime > AcupointStagePauseMs) {
    // DonePoints keeps the old count, which no longer equals the raised StagePoints, so Step
    // leaves the new stage open. StagePoints must grow before DrawSequence, which reads it.
    Input = StageClosed = false;
    Revealed = NextIndex = 0;
    StagePoints = uint16_t(StagePoints + 2);
    Sequence.clear();
    Clicked.clear();
    DrawSequence();
    ClickX = ClickY = 0;
    ShowTime = now;
  }
}
