#pragma once
// The preview of a chosen light (scene mode 10): a fighting scene with the
// creator (and the partner of a joint technique), three target dummies and
// the four light pieces played one after another on two alternating layers
// with the chosen sound. TZOV_EditLight is the scene; TZOV_KFDemo its small
// window of buttons (replay, close).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"
#include "ui/wb_menu.h"

class Twb_Mem8bit;
class Twb_PlainPic;
class ZOVTime;

class TZOV_EditLight {
public:
  static constexpr int32_t FrameSize = 350;
  static constexpr uint8_t NoPiece = 5;

  // Decodes the background, enters scene mode 10 (remembering the mode),
  // opens the preview window, hides the system buttons and the notice strip
  // and loads the gauge picture.
  TZOV_EditLight();
  ~TZOV_EditLight();
  TZOV_EditLight(const TZOV_EditLight&) = delete;
  TZOV_EditLight& operator=(const TZOV_EditLight&) = delete;

  std::unique_ptr<Twb_PlainPic> FBackground;
  std::unique_ptr<Twb_Mem8bit> FPieces[4];
  uint8_t FEnds[4] = {};  // cumulative frame ends c1-c4
  std::unique_ptr<Twb_Mem8bit> FGauge;
  std::unique_ptr<ZOVTime> FTimer;
  int32_t FAction = 5, FDummyFrame = 0, FDirection = 2;
  int32_t FBackX = -300;
  int32_t FGaugePhase = 0;
  int32_t FLightX = 200, FLightY = 50;
  int32_t FCreatorId = 0, FPartnerId = 0;
  std::string FSoundName;
  TRect FRectA{}, FRectB{};
  uint8_t FPieceA = NoPiece, FPieceB = NoPiece;
  uint8_t FFrameA = 0, FFrameB = 0;
  int32_t FStep = 0;

  // Mode 1 makes the piece pictures and the timer, mode 2 reloads the
  // pieces into the pictures there are. Plays the sound; the animation
  // starts over.
  void Load(int32_t CreatorId, int32_t PartnerId, int32_t Light1, int32_t Light2, int32_t Light3,
            int32_t Light4, const std::string& SoundName, uint8_t Mode);
  // The step interval: 50 ms while c4 is 24 or less, else 10 ms.
  int32_t StepInterval() const;
  // One animation step of the layers with the step counter.
  void Step();
  void Tick();
  void Draw();
  // Whether the own man is the partner of this preview.
  bool OwnManIsPartner() const;
  // The width of the qi bar: 36 div (maximum qi div qi); 0 without qi, 36
  // when the quotient is 0.
  static int32_t QiBarWidth(int32_t Qi, int32_t MaxQi);
};
// Exists while a light is previewed (scene mode 10).
extern std::unique_ptr<TZOV_EditLight> EditLight;

// The entry name of light Number in the preview archives: "1" and the
// number in three digits.
std::string PreviewPieceName(int32_t Number);

class TZOV_KFDemo : public Twb_Form {
public:
  // The picture "cwugon5" at the screen origin, with the replay and close
  // buttons; no size of its own, so only the buttons take presses.
  TZOV_KFDemo();

  Twb_Button* FReplayButton = nullptr;
  Twb_Button* FCloseButton = nullptr;

  using Twb_Form::MouseDown;
  // A left press in the scene moves the light there and replays.
  void MouseDown(int32_t X, int32_t Y, int32_t Button);
  // The typed keys of the preview take nothing.
  void KeyDown(uint16_t&, uint8_t) override {}
  void Replay();
  void CloseClick();
  // Ends the preview: the window, the editor, back to the mode it came
  // from (or to the light builder), the system buttons shown again.
  void Close();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
// Exists while the preview is open.
extern std::unique_ptr<TZOV_KFDemo> KFDemo;

// The editor made when none exists and loaded (mode 1) with the light.
void OpenLightPreview(int32_t CreatorId, int32_t PartnerId, const uint8_t (&Lights)[4],
                      const std::string& SoundName);
