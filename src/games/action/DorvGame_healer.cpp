// The healer (kind 16): four patients lose life over time and angels come
// down to take them; the needle drives angels away (and kills a patient it
// hits), the potion jar heals. One patient alive after 60 seconds wins.
#include <algorithm>
#include <string>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/DorvGame.h"
#include "games/action/mini_game_frame.h"
#include "platform/cursors.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_cursor.h"

namespace {

// Runs a timed rescue in which clicks and the clock both change the patients' lives. The
// constructor loads the pictures and sets up the patients and the waiting angels; MouseDown
// applies the tool, Step ages patients and moves or starts angels, and Paint draws the result.
// FDescending must equal the number of angels in State 0, so Step and MouseDown change the two
// together. Step calls Finish at the time limit or when nobody lives: the first call fixes the
// result and a later one asks for the end.
constexpr uint32_t HealerGameMs = 60000, HealerShowMs = 3000, LifeMs = 100, GhostMs = 200, PatientFrameMs = 50;
constexpr int32_t FullLife = 200, HealBelow = 180, Heal = 30, AngelLanding = 214;

void HealerCell(const std::unique_ptr<Twb_Mem8bit>& Picture, int32_t X, int32_t Y, const TRect& Cell) {
  if (BackBuffer && BackBuffer->Bits && Picture && Picture->Bits && !Cell.IsEmpty())
    BackBuffer->DrawRect(X, Y, *Picture, Cell, true);
}

int32_t HealerWidthOf(const std::unique_ptr<Twb_Mem8bit>& Picture) { return Picture ? Picture->Width : 0; }

void SetHealerCursor(int32_t Shape) {
  if (MouseCursor) MouseCursor->ApplyShape(Shape);
}

}  // namespace

TMirt_Hos::TMirt_Hos()
    : FBackground(std::make_unique<Twb_PlainPic>()),
      FDecodeBuffer(GameDecodeBufferSize),
      FStrips(std::make_unique<TDorv_FrameStrips>()) {
  LoadGameBackground("pic\\DorvGB3.mrg", "HosBack", *FBackground, FDecodeBuffer.data(), FDecodeBuffer.size());
  std::unique_ptr<Twb_MrgFile> sheets = Twb_MrgFile::OpenOptional("pic\\DorvGame3.mrg");
  static const char* const Patients[3] = {"PMLeft", "PMMid", "PMMRight"};
  static const char* const Skeletons[3] = {"SKL", "SKM", "SKR"};
  for (int32_t k = 0; k < 3; ++k) {
    FPatientPics[k] = LoadKeyedPicture(sheets.get(), Patients[k]);
    FSkeletons[k] = LoadKeyedPicture(sheets.get(), Skeletons[k]);
  }
  FGhost = LoadKeyedPicture(sheets.get(), "Ghost");
  FAngel = LoadKeyedPicture(sheets.get(), "Angel");
  FJar = LoadKeyedPicture(sheets.get(), "PosCan");
  FNeedle = LoadKeyedPicture(sheets.get(), "Sword");
  FLifeBar = LoadKeyedPicture(sheets.get(), "LifeBar");
  const uint32_t now = TickClock;
  static constexpr int32_t PatientKinds[4] = {0, 1, 1, 2}, Xs[4] = {44, 212, 352, 506}, Ys[4] = {231, 228, 227, 229};
  for (int32_t i = 0; i < 4; ++i) {
    TPatient& p = FPatients[i];
    p.Kind = PatientKinds[i];
    p.X = Xs[i];
    p.Y = Ys[i];
    // Random(20) gives 0 to 19, so a patient starts with 181 to 200, too healthy for the jar,
    // which works only below 180.
    p.Life = FullLife - Random(20);
    p.Frame = Random(6);
    p.Stamp = now;
  }
  for (TAngel& a : FAngels) {
    a.Target = Random(4);
    a.X = FPatients[a.Target].X;
    a.Y = -200 - Random(20);
    a.Frame = Random(7);
    a.State = 2;
  }
  FStart = FLastStep = now;
  // The tool is drawn in the system cursor's place.
  SetHealerCursor(CursorTable::HiddenCursor);
}

TMirt_Hos::~TMirt_Hos() = default;

int32_t TMirt_Hos::PatientWidth(int32_t Kind) const { return HealerWidthOf(FPatientPics[std::clamp(Kind, 0, 2)]); }

// Step keeps calling this once the game is over: the first call fixes FLost, MiniGameWon and the
// cursor, and later ones wait until more than 3000 ms have passed, then ask for the end just once.
// A last death at 58000 ms sets FLost, while running out the clock at 60001 ms leaves it false.
void TMirt_Hos::Finish() {
  const uint32_t now = TickClock;
  if (!FEnded) {
    FEnded = true;
    FEndTime = now;
    // Decided once: a last death before the time stays a loss.
    FLost = now - FStart <= HealerGameMs - 1;
    MiniGameWon = FLost ? 0 : 1;
    SetHealerCursor(0);
  }
  if (!FEndAsked && now - FEndTime > HealerShowMs) {
    FEndAsked = true;
    AskMiniGameEnd();
  }
}

void TMirt_Hos::Step() {
  const uint32_t now = TickClock;
  if (!FStepped) {
    FStepped = true;
    FLastStep = now;
  }
  if (now - FStart > HealerGameMs) Finish();
  // Rises by one every 10 seconds: 1 at the start, 4 after 35 s. It is both the limit on angels
  // falling together and the percent chance of each try below.
  FDifficulty = int32_t((now - FStart) / 10000) + 1;
  bool allDead = true;
  for (TPatient& p : FPatients) {
    if (p.Life > 0) {
      if (now - p.Stamp > LifeMs && !FEnded) {
        // Whole tenths of a second are charged: after 250 ms the patient loses 2, and the other 50
        // ms are dropped because Stamp moves to now.
        p.Life -= int32_t((now - p.Stamp) / LifeMs);
        p.Stamp = now;
        if (p.Life <= 0) {
          p.Life = 0;
          p.Frame = 0;
          p.Stamp = now;
          // Leaves allDead untouched, so if this was the last patient the game ends in this same
          // step. A patient taken by an angel further down is counted in the next step.
          continue;
        }
      }
      if (now - p.Stamp > PatientFrameMs) p.Frame = (p.Frame + 1) % 6;
      allDead = false;
      continue;
    }
    // The ghost climbs 15 pixels at a time until Y is -100 or less: from 231 it reaches -99, moves
    // once more to -114 and stops there, where Paint no longer draws it.
    if (now - p.Stamp > GhostMs && p.Y > -100) {
      p.Y -= 15;
      p.Stamp = now;
      p.Frame = (p.Frame + 1) % 6;
    }
  }
  if (allDead) Finish();
  const int32_t fall = int32_t((now - FLastStep) / 10);
  for (TAngel& a : FAngels) {
    if (a.State != 0) continue;
    a.Y += fall;
    if (a.Y > AngelLanding && !FEnded) {
      a.State = 2;
      --FDescending;
      FPatients[a.Target].Life = 0;
    }
  }
  for (TAngel& a : FAngels) {
    if (FDescending < FDifficulty) {
      // Each pass makes one try with a random angel, not with a. The angel must be waiting and its
      // patient alive; after the end the second condition falls away, and angels come down without
      // harm because landing needs !FEnded.
      TAngel& picked = FAngels[Random(Angels)];
      if (picked.State == 2 && Random(100) < FDifficulty && (FPatients[picked.Target].Life > 0 || FEnded)) {
        picked.State = 0;
        picked.Y = -90;
        ++FDescending;
      }
    }
    a.Frame = (a.Frame + 1) % 7;
  }
  FLastStep = now;
}

void TMirt_Hos::MouseDown(int32_t X, int32_t Y, int32_t Button) {
  if (Button == 1) {
    FTool = FTool == 0 ? 1 : 0;
    return;
  }
  if (Button != 0) return;
  // The loops do not stop at a hit, so one needle click can do both: with a patient at Y 231 and
  // its angel at Y 200, a click at Y 250 kills the patient and drives the angel off, while one at
  // Y 210 reaches the angel only.
  for (TPatient& p : FPatients) {
    if (X < p.X + 69 || X >= p.X + 79 + PatientWidth(p.Kind) || Y < p.Y - 1 || Y >= p.Y + 99) continue;
    if (FTool == 0)
      p.Life = 0;
    else if (p.Life > 0 && p.Life < HealBelow)
      p.Life = std::min(p.Life + Heal, FullLife);
  }
  if (FTool != 0) return;
  for (TAngel& a : FAngels)
    if (a.State == 0 && X >= a.X + 69 && X < a.X + 144 && Y >= a.Y - 1 && Y < a.Y + 99) {
      a.State = 2;
      --FDescending;
    }
}

void TMirt_Hos::Paint(int32_t MouseX, int32_t MouseY) {
  const uint32_t now = TickClock;
  if (BackBuffer && BackBuffer->Bits && FBackground->Bits) BackBuffer->Draw(GameAreaLeft, GameAreaTop, *FBackground, false);
  const bool canWrite = ChineseRenderer && BackBuffer && BackBuffer->Bits;
  if (canWrite) {
    static const char* const Lines[3] = {"1.按滑鼠右键切换针与药罐", "2.用针赶走天使", "3.用药罐医治病患"};
    for (int32_t i = 0; i < 3; ++i)
      ChineseRenderer->DrawTextToPic(488, 400 + 20 * i, 0, 0xFFE0, 0, 200, 20, GB(Lines[i]), *BackBuffer, true);
  }
  for (const TPatient& p : FPatients) {
    const int32_t kind = std::clamp(p.Kind, 0, 2);
    if (p.Life <= 0) {
      const std::unique_ptr<Twb_Mem8bit>& skeleton = FSkeletons[kind];
      if (skeleton) HealerCell(skeleton, p.X + 79, 232, skeleton->Bounds());
      if (p.Y >= -100) HealerCell(FGhost, p.X + 79, p.Y + 4, MakeRect(0, p.Frame * 90, HealerWidthOf(FGhost), p.Frame * 90 + 90));
    } else {
      HealerCell(FPatientPics[kind], p.X + 74, 232, MakeRect(0, p.Frame * 90, PatientWidth(kind), p.Frame * 90 + 90));
    }
  }
  for (const TAngel& a : FAngels) {
    if (a.State != 0 || a.Y + 4 < -90) continue;
    DrawInGameArea(FAngel.get(), a.X + GameAreaLeft, a.Y + GameAreaTop,
                   MakeRect(0, a.Frame * 90, HealerWidthOf(FAngel), a.Frame * 90 + 90));
  }
  // The cast to double keeps the fraction: a life of 150 gives 37 of the 50 pixels, where
  // whole-number division would give 0 for anyone below full life.
  for (const TPatient& p : FPatients)
    if (p.Life != 0) HealerCell(FLifeBar, p.X + 74, 304, MakeRect(0, 0, int32_t(double(p.Life) / FullLife * 50), 5));
  if (!FEnded) {
    // Counts paints, not time, so the speed of the tool's animation follows the paint rate.
    ++FCursorFrame;
    if (FTool == 1) {
      const int32_t frame = FCursorFrame % 4;
      HealerCell(FJar, MouseX - HealerWidthOf(FJar) / 2, MouseY - 35, MakeRect(0, frame * 70, HealerWidthOf(FJar), frame * 70 + 70));
    } else {
      const int32_t frame = FCursorFrame % 2;
      HealerCell(FNeedle, MouseX - HealerWidthOf(FNeedle) / 2, MouseY - 25,
                 MakeRect(0, frame * 50, HealerWidthOf(FNeedle), frame * 50 + 50));
    }
  }
  if (canWrite) {
    if (!FEnded) {
      const int32_t left = 60 - int32_t((now - FStart) / 1000);
      ChineseRenderer->DrawTextLargeToPic(380, 400, 0, 0xF800, 0, 100, 20, std::to_string(left), *BackBuffer, true);
    } else if (now % 2 == 0) {
      if (FLost) {
        ChineseRenderer->DrawTextLargeToPic(380, 200, 0, 0xF800, 0, 100, 20, "Loser", *BackBuffer, true);
      } else {
        ChineseRenderer->DrawTextLargeToPic(380, 200, 0, 0xFFE0, 0, 100, 20, "Winner", *BackBuffer, true);
        ChineseRenderer->DrawTextLargeToPic(300, 300, 0, 0xFFE0, 0, 100, 20, "Score:", *BackBuffer, true);
      }
    }
  }
  FStrips->Draw();
}
