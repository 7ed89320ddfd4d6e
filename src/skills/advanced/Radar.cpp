/*
 * Tracks the state of one radar window and redraws it from elapsed ticks. ShowRadar stores the
 * level, area and start times and passes the direction to SetDirection; from then on Paint does
 * the work, first counting blinks and then drawing the sweep and playing the beep that LevelStyle
 * picks. The blinks and the sweep share FLastStep, so one timer serves both phases. The buttons
 * only send a request with the area number and leave the window open.
 */
#include "skills/advanced/Radar.h"

#include "engine/SarnSound.h"
#include "net/wb_msgsender.h"
#include "text/ChineseCharactersConvert.h"
#include "platform/tick_clock.h"
#include "ui/wb_menu_controls.h"

std::unique_ptr<Tpelk_Radar> Radar;

namespace {

// The frame offsets of the directions 1-8, clockwise from up.
constexpr int32_t DirectionOffsets[8][2] = {{28, 7},  {55, 5},  {55, 29}, {55, 56},
                                            {30, 54}, {4, 56},  {4, 29},  {4, 5}};
constexpr int32_t DirectionFrameSize = 41;
constexpr int32_t SweepWidth = 93, SweepHeight = 94, SweepFrames = 6;

// Indexed by level, in the field order of TLevelStyle. Level 0 steps after more than 50 ms and
// beeps after more than 80 ms; level 5 needs 330 and 2000 ms. Only level 0 beeps unthrottled.
const Tpelk_Radar::TLevelStyle LevelStyles[6] = {
    {0, 50, 80, "radars1", false},  {0, 80, 400, "radars1", true},  {2, 160, 800, "radars2", true},
    {2, 200, 1000, "radars3", true}, {1, 280, 1500, "radars4", true}, {1, 330, 2000, "radars5", true}};

// The top of 102 equals the window's height, so the buttons sit directly below it, where Paint
// draws FUnApp and FUnCan.
Twb_Button* RadarButton(Tpelk_Radar* Window, int32_t Left, const char* Simplified,
                        const char* Traditional) {
  auto* button = new Twb_Button(Window);
  button->SetBounds(Left, 102, 40, 20);
  button->FPicture = MenuPictureNumber(IsSimplifiedChinese(false) ? Simplified : Traditional);
  button->FEnabled = 1;
  return button;
}

}  // namespace

const Tpelk_Radar::TLevelStyle* Tpelk_Radar::LevelStyle(uint8_t Level) {
  return Level < 6 ? &LevelStyles[Level] : nullptr;
}

Tpelk_Radar::Tpelk_Radar() {
  SetBounds(690, 344, 101, 102);
  FPicture = MenuPictureNumber("radar");
  FEnabled = 1;
  FDirectionSheet = MenuPictureNumber("radar01");
  FSweepSheets[0] = MenuPictureNumber("radarR");
  FSweepSheets[1] = MenuPictureNumber("radarG");
  FSweepSheets[2] = MenuPictureNumber("radarY");
  FUnApp = MenuPictureNumber("UnApp");
  FUnCan = MenuPictureNumber("UnCan");
  FClaimButton = RadarButton(this, 0, "AppRes_s", "AppRes");
  FClaimButton->OnClick = [this](int32_t) { Claim(); };
  FGiveUpButton = RadarButton(this, 60, "CanSer_s", "CanSer");
  FGiveUpButton->OnClick = [this](int32_t) { GiveUp(); };
  SetVisible(true);
}

void Tpelk_Radar::SetDirection(uint8_t Direction) {
  // Frames lie side by side, 41 pixels wide: direction 3 takes x 123 to 164 and is drawn at offset
  // (55, 29).
  const int32_t x = DirectionFrameSize * Direction;
  FDirectionFrame = TRect{x, 0, x + DirectionFrameSize, DirectionFrameSize};
  if (Direction >= 1 && Direction <= 8) {
    FDirectionX = DirectionOffsets[Direction - 1][0];
    FDirectionY = DirectionOffsets[Direction - 1][1];
  }
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(false, this);
  }
  // Both stay hidden only until the next Paint, which sets their visibility from the level and the
  // time.
  FClaimButton->SetVisible(false);
  FGiveUpButton->SetVisible(false);
}

void Tpelk_Radar::Claim() {
  if (MsgSender) MsgSender->SendRadar(FAreaId, 1);
}

void Tpelk_Radar::GiveUp() {
  if (MsgSender) MsgSender->SendRadar(FAreaId, 2);
}

void Tpelk_Radar::CloseForm() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (Radar.get() != this) return;
  // release() empties the global pointer before the handler takes the form over, so the form has
  // one owner. After this nothing may touch the members.
  if (MenuHandler)
    MenuHandler->DisposeForm(Radar.release());
  else
    Radar.reset();
}

void Tpelk_Radar::DrawSweep(int32_t Sheet, uint32_t FrameMs) {
  // At most one step is taken per call, however long the gap was.
  if (TickClock - FLastStep > FrameMs) {
    FLastStep = TickClock;
    FSweepFrame = uint8_t((FSweepFrame + 1) % SweepFrames);
  }
  const int32_t x = SweepWidth * FSweepFrame;
  DrawMenuPictureRect(Sheet, FLeft + 4, FTop + 4, TRect{x, 0, x + SweepWidth, SweepHeight}, true);
}

void Tpelk_Radar::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  if (FLevel != 0) {
    DrawMenuPicture(FUnApp, FLeft, FTop + 102, true);
    FClaimButton->SetVisible(false);
  } else {
    FClaimButton->SetVisible(true);
  }
  // The limit is inclusive: at exactly 300000 ms a level above 0 still shows the cover, at 300001
  // the button.
  if (TickClock - FOpened <= GiveUpAfterMs && FLevel != 0) {
    DrawMenuPicture(FUnCan, FLeft + 60, FTop + 102, true);
    FGiveUpButton->SetVisible(false);
  } else {
    FGiveUpButton->SetVisible(true);
  }
  if (FBlinks < BlinkCount) {
    DrawMenuPictureRect(FDirectionSheet, FLeft + 29, FTop + 31,
                        TRect{0, 0, DirectionFrameSize, DirectionFrameSize}, true);
    if (TickClock - FLastStep > BlinkMs) {
      // Restarting the sound time as well makes the first beep wait a full interval after the last
      // blink. The direction is drawn only in the paint that counts a blink.
      FLastStep = FLastSound = TickClock;
      ++FBlinks;
      // The blit clips the frame of any direction byte to the sheet.
      DrawMenuPictureRect(FDirectionSheet, FLeft + FDirectionX, FTop + FDirectionY,
                          FDirectionFrame, true);
    }
    return;
  }
  const TLevelStyle* style = LevelStyle(FLevel);
  // A level above 5 has no style, so neither sweep nor beep follows.
  if (!style) return;
  DrawSweep(FSweepSheets[style->Sheet], style->FrameMs);
  if (TickClock - FLastSound > style->BeepMs) {
    PlaySoundEffect(style->Sound, style->Throttle);
    FLastSound = TickClock;
  }
}

void ShowRadar(uint8_t Level, uint8_t Direction, uint16_t Area) {
  if (!Radar) {
    Radar = std::make_unique<Tpelk_Radar>();
    if (MenuHandler) MenuHandler->AddForm(Radar.get());
  }
  // Restarting the step time delays the next blink or sweep step by its full interval.
  Radar->FOpened = Radar->FLastStep = TickClock;
  Radar->FLevel = Level;
  Radar->FAreaId = Area;
  Radar->SetDirection(Direction);
}
