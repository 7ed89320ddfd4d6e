#pragma once
// The battle controller, as far as the program start and the main timer use
// it: created once by the start and kept for the run; it loads its pictures
// from the data folder at every surface initialisation and frees them at the
// finalisation; in battle mode it draws the battle scene's two images each
// frame, and while the application is inactive it steps the battle scene
// without drawing.
#include <cstdint>
#include <memory>
#include <string>

class Surface;

class TDZ {
public:
  TDZ() = default;
  virtual ~TDZ() = default;

  // The battle message receiver: receive codes 198, 210-251 and 253 with
  // their bodies, unchanged. The battle protocol is not built yet, so they
  // are dropped here. (Virtual so that tests can watch what arrives.)
  virtual void ReceiveBattleMessage(int32_t Code, const std::string& Body) {
    (void)Code;
    (void)Body;
  }

  // The surface-bound battle pictures.
  void LoadPictures(const std::string& DataPath);
  void FreePictures();
  bool PicturesLoaded() const { return FPicturesLoaded; }

  // One step of the battle scene without drawing; nothing until battles exist.
  void StepScene() { ++FSteps; }
  uint32_t StepCount() const { return FSteps; }
  // The command bar and the talk box of the battle scene; nothing yet.
  void DrawBattleImages(Surface& Target) { (void)Target; }

  std::string FDataPath;

  // The input of the battle scene in scene mode 2; the battle scene is not
  // built yet. FShiftA is set by a key A with Shift held.
  void BattleMouseDown(int32_t, int32_t, int32_t) {}
  void BattleMouseUp(int32_t) {}
  void BattleMouseMove(int32_t, int32_t) {}
  void BattleKeyDown(uint16_t&, uint8_t) {}
  void BattleKeyUp(uint16_t&, uint8_t) {}
  void BattleDblClick() {}
  uint8_t FShiftA = 0;

  // The battle start of the shell: the engine is reset and keeps the ground
  // value, the kind and the opponent value; its started and fog flags.
  void Reset() {
    FStarted = 0;
    FFog = 0;
  }
  uint16_t FGroundValue = 0;
  uint8_t FBattleKind = 0;
  int32_t FOpponentValue = 0;
  uint8_t FStarted = 0, FFog = 0;

private:
  bool FPicturesLoaded = false;
  uint32_t FSteps = 0;
};

// The battle controller; made by the start, never freed before the end.
extern std::unique_ptr<TDZ> DZ;
