/*
 * Runs a mini-game without a window. The constructor creates the global objects a game uses and
 * the destructor takes them down again. Start and Restart put the scene into a game, Frame moves
 * the time, ticks and paints, and Press, Release and Key pass input straight to the scene.
 * NoteSound turns the global name and time of the last effect into the list FSounds.
 */
#include "testkit/mini_game_harness.h"

#include <memory>
#include <utility>

#include "engine/SarnSound.h"
#include "engine/wb_graph.h"
#include "frame/wb_sysbutton.h"
#include "games/action/mini_game_kinds.h"
#include "platform/app.h"
#include "platform/random.h"
#include "platform/sound_device.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/battle_pictures.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"

MiniGameHarness::MiniGameHarness() {
  // Every game draws from the one generator: each test starts from the
  // program's first draw, whichever tests ran before it in the process.
  RandSeed = 0;
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  MouseCursor = std::make_unique<Twb_Cursor>();
  for (int i = 0; i < SysButtonCount; ++i) SysButtons[i] = std::make_unique<Twb_SysButton>(i);
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  // Comes before the sound form is built, so that a device the form opens is the silent one.
  auto previous = SetSoundDeviceOpener([] { return std::make_unique<FakeSoundDevice>(); });
  // The lambda is mutable because it moves the kept opener out, so it can restore it only once.
  FRestoreOpener = [previous]() mutable { SetSoundDeviceOpener(std::move(previous)); };
  SoundForm = std::make_unique<TsoundForm>("Sound\\a1.mrg", "Sound\\a2.mrg", "Sound\\a3.mrg", "Sound\\a4.mrg",
                                           "Sound\\a5.mrg", "Sound\\a6.mrg", "Sound\\a7.mrg");
  SoundForm->ToggleEffects();
  SoundForm->ToggleMusic();
  LastEffectName.clear();
  LastEffectTime = 0;
}

MiniGameHarness::~MiniGameHarness() {
  // A game still running goes as its kind frees it.
  for (int32_t kind = 0; kind <= LastMiniGameKind; ++kind)
    if (MiniGameKindOf(kind).Free) MiniGameKindOf(kind).Free();
  // Released games go while the sound form, the back buffer and the menu handler still exist.
  if (SceneCtrl) SceneCtrl->FlushReleasedGames();
  SoundForm.reset();
  FRestoreOpener();
  LastEffectName.clear();
  LastEffectTime = 0;
  CurrentMusicName.clear();
  BackBuffer.reset();
  for (auto& button : SysButtons) button.reset();
  MouseCursor.reset();
  MenuHandler.reset();
}

void MiniGameHarness::Start(int32_t Kind) {
  SceneCtrl->FSceneMode = TSceneMode::Town;
  SceneCtrl->StartMiniGame(Kind);
}

void MiniGameHarness::Frame(uint32_t Ms) {
  // Both clocks move before the tick, so the tick already sees the new time.
  TickClock += Ms;
  FClock->Advance(Ms);
  Tick();
  // Noted after the tick and again after the drawing, because the globals hold one effect at a
  // time and a later one replaces it.
  NoteSound();
  FillPicture(*BackBuffer, 0);
  // The tick may have ended the game; the back buffer then stays black.
  if (SceneCtrl->FSceneMode == TSceneMode::MiniGame) SceneCtrl->MiniGameDraw();
  NoteSound();
}

void MiniGameHarness::Restart(int32_t Kind) {
  if (Running()) {
    const TMiniGameKind& running = MiniGameKindOf(int32_t(SceneCtrl->FMiniGameKind));
    if (running.Free) running.Free();
  }
  Start(Kind);
}

bool MiniGameHarness::RunUntil(const std::function<bool()>& Done, int32_t MaxFrames, uint32_t Ms) {
  for (int32_t i = 0; i < MaxFrames; ++i) {
    Frame(Ms);
    // The test comes after a frame, so at least one frame runs even if Done held before. The
    // default limits cover 20000 x 20 ms, which is 400 seconds of game time.
    if (Done()) return true;
  }
  return false;
}

bool MiniGameHarness::Running() const { return SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::MiniGame; }

void MiniGameHarness::Press(int32_t Button, int32_t X, int32_t Y) {
  // The handler's mouse position is set along with the event's, so that both give the same point.
  MenuHandler->FMouseX = X;
  MenuHandler->FMouseY = Y;
  SceneCtrl->MiniGameMouseDown(Button, 0, X, Y);
}

void MiniGameHarness::Release(int32_t Button, int32_t X, int32_t Y) {
  MenuHandler->FMouseX = X;
  MenuHandler->FMouseY = Y;
  SceneCtrl->MiniGameMouseUp(Button, 0, X, Y);
}

void MiniGameHarness::Key(uint16_t Key) { SceneCtrl->MiniGameKeyDown(Key, 0); }

uint16_t MiniGameHarness::Pixel(int32_t X, int32_t Y) const { return BackBuffer->ScanLine(Y)[X]; }

void MiniGameHarness::WriteFrame(const std::string& Name) const {
  WriteFrameBufferPng(*BackBuffer, TestBuildDir() + Name);
}

void MiniGameHarness::NoteSound() {
  // Name and time together identify one play: the same effect at a later time is recorded again,
  // an unchanged pair is not.
  if (LastEffectName.empty() || (LastEffectName == FLastSoundName && LastEffectTime == FLastSoundTime)) return;
  FLastSoundName = LastEffectName;
  FLastSoundTime = LastEffectTime;
  FSounds.push_back(LastEffectName);
}
