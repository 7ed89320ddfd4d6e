#pragma once
// The stage controller: the client's stages 0 opening picture, 1 login,
// 2 character creation, 3 game world and 4 close, the input callbacks the
// main form calls, the stage tick and the drawing of the stage.
//
// This holds what the program start and the main timer need: the stages
// are entered and left here and the connection lives here, but the login,
// character creation and game world stages show nothing of their own yet
// and received messages have no handlers yet.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Surface;

class Twb_StageCtrl {
public:
  // Sets the input callbacks and enters the first stage.
  Twb_StageCtrl();
  ~Twb_StageCtrl();
  Twb_StageCtrl(const Twb_StageCtrl&) = delete;
  Twb_StageCtrl& operator=(const Twb_StageCtrl&) = delete;

  // Enters FNextStage.
  void SwitchStage();
  // Leaves the current stage (each step guarded), then enters the next one.
  void LeaveStage();
  // The stage's work of one main tick.
  void Tick();
  // Draws the stage onto the frame surface Target.
  void DrawStage(Surface& Target);
  // Rebuilds the stage's surface-bound pictures after a surface
  // initialisation; FreeSurfaces drops them at the finalisation.
  void RestoreSurfaces();
  void FreeSurfaces();
  // Reads the opening picture into FBackground.
  void EnterOpening();
  // Opens the game connection to FHost:FPort for a login with Account and
  // Password.
  void Connect(const std::string& Account, const std::string& Password);

  uint8_t FStage = 0;
  uint8_t FNextStage = 0;
  uint8_t FDrawAllowed = 0;
  std::unique_ptr<Surface> FBackground;
  std::unique_ptr<Surface> FBackground2;
  std::string FAccount, FPassword;
  std::string FHost;
  int32_t FPort = 0;
  uint8_t FConnecting = 0;
  uint32_t FConnectStart = 0;

  // The input callbacks the main form hands its events to.
  std::function<void(uint16_t& Key, uint8_t Shift)> FOnKeyDown, FOnKeyUp;
  std::function<void(int32_t Button, uint8_t Shift, int32_t X, int32_t Y)> FOnMouseDown,
      FOnMouseUp;
  std::function<void(uint8_t Shift, int32_t X, int32_t Y)> FOnMouseMove;
  std::function<void()> FOnDblClick;
  std::function<void(uint8_t Char)> FOnChar;
};

// The one stage controller, made at the first surface initialisation.
extern std::unique_ptr<Twb_StageCtrl> StageCtrl;

// The champion record: made by the start, kept for the run.
class Twb_RankUnion {
public:
  Twb_RankUnion() = default;
};
extern std::unique_ptr<Twb_RankUnion> RankUnion;
