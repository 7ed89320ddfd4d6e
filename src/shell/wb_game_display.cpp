// The main form's display: the first and every later initialisation, the
// surface-bound objects, activation and deactivation, and the input events.
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_MenuUnit.h"
#include "battle/DZ_Unit.h"
#include "engine/SarnSound.h"
#include "engine/groleuse.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/frame_changes.h"
#include "platform/surface.h"
#include "platform/system_info.h"
#include "role/effect_manager.h"
#include "shell/tables/item_table.h"
#include "shell/list_sources.h"
#include "shell/tables/sect_constants.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "text/wb_tpu_chin.h"
#include "shell/world_stage_hooks.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_corewindows.h"
#include "ui/wb_menu_type.h"



namespace {

constexpr int32_t MiB = 1048576;

// Sprite composer caches A, B and C and the scene picture cache by the memory
// class.
struct TCacheLimits {
  int32_t Body, Layer, Creature, ScenePictures;
};
constexpr TCacheLimits CacheLimits[4] = {
    {4 * MiB, 4 * MiB, 4 * MiB, 8 * MiB},
    {5 * MiB, 5 * MiB, 4 * MiB, 10 * MiB},
    {6 * MiB, 5 * MiB, 5 * MiB, 16 * MiB},
    {10 * MiB, 10 * MiB, 10 * MiB, 30 * MiB},
};

}  // namespace

void ApplyCacheLimits(uint8_t MemoryClass) {
  const TCacheLimits& limits = CacheLimits[MemoryClass & 3];
  if (MainRole) {
    MainRole->FBodyLimit = limits.Body;
    MainRole->FLayerLimit = limits.Layer;
    MainRole->FCreatureLimit = limits.Creature;
  }
  if (CachePictures) CachePictures->SetLimit(limits.ScenePictures);
}

void TForm1::InitializeDraw() {
  MarkFrameChanged();  // a new surface shows nothing until a frame is drawn on it
  if (FApp.DisplayInitialized()) FinalizeDraw();
  std::string error;
  if (!FApp.InitializeDisplay(error)) throw EInOutError("cannot open the game window: " + error);
  DXDraw1Initialize();
  DXDraw1InitializeSurface();
}

void TForm1::FinalizeDraw() {
  if (!FApp.DisplayInitialized()) return;
  DXDraw1FinalizeSurface();
  FApp.FinalizeDisplay();
  DXDraw1Finalize();
}

bool TForm1::CanDraw() const { return FApp.GetDisplay() != nullptr; }

void TForm1::DXDraw1Initialize() {
  RunUpdateStep();
  FApp.SetTimerEnabled(true);
  if (!FFirstInit) return;

  Rgb555Display = FApp.GetDisplay()->Rgb555();
  GameSet = std::make_unique<Twb_GameSet>();
  GameSet->MemoryClass = MemoryClassOf(CurrentSystemInfo().TotalPhysicalMemory());
  ItemLooksSource = ItemLooksRows;
  Gorp_ForTeststr = std::make_unique<TGorp_ForTeststr>();
  MainRole = std::make_unique<Tmainrole>();
  SoundErrorLog = LogError;
  SoundForm = std::make_unique<TsoundForm>(
      DataFolder + "Sound\\Sounds.mrg", DataFolder + "pic\\Laba.mrg",
      DataFolder + "Sound\\Lighten.mrg", DataFolder + "Sound\\Radar.mrg",
      DataFolder + "Sound\\Sound4.mrg", DataFolder + "Sound\\Sound3.mrg",
      DataFolder + "Sound\\Sound2.mrg");
  KFManager = std::make_unique<TVW_KFManager>();
  CachePictures = std::make_unique<Twb_CachePictures>();

  ApplyCacheLimits(GameSet->MemoryClass);

  ChatPermission1 = 1;
  ChatPermission2 = 1;
}

void FreeFormObjects() {
  // Each on its own, as the form's destruction does: one that fails leaves
  // the others to go.
  App::Guarded([] { WorldStageHooks().ProgramObjects.FreeBetween(ProgramMark::FormObjects, ProgramMark::Forms); });
  App::Guarded([] { RankUnion.reset(); });
  App::Guarded([] { FreeCoreWindows(); });
  App::Guarded([] { CachePictures.reset(); });
  App::Guarded([] { KFManager.reset(); });
  App::Guarded([] { SoundForm.reset(); });
  App::Guarded([] { MainRole.reset(); });
  App::Guarded([] { Gorp_ForTeststr.reset(); });
  App::Guarded([] { GameSet.reset(); });
  App::Guarded([] { EffectManager.reset(); });
  App::Guarded([] { DZ.reset(); });
}

void TForm1::DXDraw1InitializeSurface() {
  // 1. and 2. The video memory class, the glyph surfaces and the renderer.
  GameSet->VideoMemoryClass = VideoMemoryClassOf(FApp.FreeVideoMemoryKB);
  const uint8_t videoClass = GameSet->VideoMemoryClass;
  InitializeTextSurfaces(videoClass);
  // The windows draw on the frame surface.
  BackSurface = &FApp.GetDisplay()->Frame();

  // 3. The drag-icon surface of the item picture store.
  CreateDragSurface();

  // 4. The interface picture cache: its buffer by the memory class, its
  // surfaces by the video memory class.
  CreateCachePicDB(GameSet->MemoryClass, videoClass);

  // 5. The battle pictures and the battle widget set.
  DZ->FDataPath = DataFolder;
  DZ->LoadRandomTable();
  DZ->LoadBattlePictures();
  DZ_Handle = std::make_unique<TDZ_Handle>();
  DZ_Menu = std::make_unique<TDZ_Menu>();

  // 6. The first time: the core windows and the stage controller.
  const bool first = FFirstInit != 0;
  if (first) {
    CreateCoreWindows();
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    FFirstInit = 0;
  }

  // 7. The stage's surface-bound pictures (the new stage controller has just
  // made its own).
  if (!first) StageCtrl->RestoreSurfaces();
}

void TForm1::CreateCoreWindows() {
  ::CreateCoreWindows();
  InstallListSources();
}

void TForm1::DXDraw1FinalizeSurface() {
  if (StageCtrl) StageCtrl->FreeSurfaces();
  FreeItemPicDB();
  FreeCachePicDB();
  if (DZ) DZ->FreeBattlePictures();
  DZ_Menu.reset();
  DZ_Handle.reset();
  FinalizeTextSurfaces();
  FreeDragSurface();
  BackSurface = nullptr;
}

void TForm1::AppActivate() {
  FActive = 1;
  MarkFrameChanged();
  if (!FApp.DisplayInitialized() && FAgreementShowing == 0) InitializeDraw();
  if (DZ_Fight) DZ_Fight->FRelayoutStep = 1;
}

void TForm1::AppDeactivate() {
  FActive = 0;
  FinalizeDraw();
}

void TForm1::FormKeyDown(uint16_t& Key, uint8_t Shift) {
  MarkFrameChanged();  // the player acted: the next frame shows what came of it
  if (StageCtrl && StageCtrl->FOnKeyDown) StageCtrl->FOnKeyDown(Key, Shift);
}

void TForm1::FormKeyUp(uint16_t& Key, uint8_t Shift) {
  MarkFrameChanged();
  if (StageCtrl && StageCtrl->FOnKeyUp) StageCtrl->FOnKeyUp(Key, Shift);
}

void TForm1::WMChar(uint8_t Char) {
  MarkFrameChanged();
  if (StageCtrl && StageCtrl->FOnChar) StageCtrl->FOnChar(Char);
}

void TForm1::DXDraw1MouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  MarkFrameChanged();
  if (StageCtrl && StageCtrl->FOnMouseDown) StageCtrl->FOnMouseDown(Button, Shift, X, Y);
}

void TForm1::DXDraw1MouseUp(int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  MarkFrameChanged();
  if (StageCtrl && StageCtrl->FOnMouseUp) StageCtrl->FOnMouseUp(Button, Shift, X, Y);
}

void TForm1::DXDraw1MouseMove(uint8_t Shift, int32_t X, int32_t Y) {
  MarkFrameChanged();
  if (StageCtrl && StageCtrl->FOnMouseMove) StageCtrl->FOnMouseMove(Shift, X, Y);
}

void TForm1::DXDraw1DblClick() {
  MarkFrameChanged();
  if (StageCtrl && StageCtrl->FOnDblClick) StageCtrl->FOnDblClick();
}
