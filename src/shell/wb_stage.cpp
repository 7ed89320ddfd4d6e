// Life and stages of the stage controller.
#include "shell/wb_stage.h"
#include "shell/world_state.h"

#include <vector>

#include "chat/important_mes.h"
#include "chat/wb_noteform.h"
#include "engine/SarnSound.h"
#include "engine/mmxutil.h"
#include "engine/wb_db.h"
#include "frame/TMirt_GroupPicForm.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "frame/wb_sysform.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/jpeg.h"
#include "platform/surface.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"
#include "items/zov_showmap.h"
#include "scene/world_map.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "platform/tick_clock.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
#include "shell/wb_loginform.h"
#include "shell/wb_newrole.h"
#include "ui/wb_datepop.h"
#include "ui/wb_menu_controls.h"
#include "shell/world_stage_hooks.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<Twb_StageCtrl> StageCtrl;
std::unique_ptr<Twb_RankUnion> RankUnion;

namespace {

// A JPEG picture as a new surface in the display's pixel format; nullptr
// when it cannot be decoded.
std::unique_ptr<Surface> JpegSurface(const std::string& Bytes) {
  JpegDecoder decoder;
  if (!decoder.Open(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size())) return nullptr;
  const int32_t width = decoder.Width();
  const int32_t height = decoder.Height();
  const int32_t channels = decoder.Channels();
  if (channels == 4 || width <= 0 || height <= 0) return nullptr;
  const size_t rowBytes = decoder.RowBytes(width);
  std::vector<uint8_t> pixels(rowBytes * size_t(height));
  if (!decoder.Decode(pixels.data(), TRect{0, 0, width, height})) return nullptr;
  auto surface = std::make_unique<Surface>(width, height);
  std::vector<uint8_t> rgb(size_t(width) * 3);
  SurfaceLock lock = surface->Lock();
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = pixels.data() + rowBytes * size_t(y);
    if (channels == 1) {
      for (int32_t x = 0; x < width; ++x)
        rgb[size_t(x) * 3] = rgb[size_t(x) * 3 + 1] = rgb[size_t(x) * 3 + 2] = row[x];
      row = rgb.data();
    }
    auto* target = reinterpret_cast<uint16_t*>(lock.Bits + intptr_t(y) * lock.Pitch);
    Convert24To565(row, target, width);
    if (Rgb555Display)
      for (int32_t x = 0; x < width; ++x) target[x] = Rgb565To555(target[x]);
  }
  surface->Unlock();
  return surface;
}

}  // namespace

Twb_StageCtrl::Twb_StageCtrl() : FReceiveTable(std::make_unique<ReceiveTable>()) {
  // The main form's input goes to the window manager's routing; a key or a
  // press on the opening picture leaves it and goes no further.
  FOnKeyDown = [this](uint16_t& Key, uint8_t Shift) {
    if (LeaveOpeningOnInput()) return;
    if (MenuHandler) MenuHandler->KeyDown(Key, Shift);
  };
  FOnKeyUp = [](uint16_t& Key, uint8_t Shift) {
    if (MenuHandler) MenuHandler->KeyUp(Key, Shift);
  };
  FOnMouseDown = [this](int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
    if (LeaveOpeningOnInput()) return;
    if (MenuHandler) MenuHandler->MouseDown(Button, Shift, X, Y);
  };
  FOnMouseUp = [](int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
    if (MenuHandler) MenuHandler->MouseUp(Button, Shift, X, Y);
  };
  FOnMouseMove = [](uint8_t Shift, int32_t X, int32_t Y) {
    if (MenuHandler) MenuHandler->MouseMove(Shift, X, Y);
  };
  FOnDblClick = [] {
    if (MenuHandler) MenuHandler->DblClick();
  };
  FOnChar = [](uint8_t Char) {
    if (MenuHandler) MenuHandler->CharInput(Char);
  };
  RegisterAllHandlers(*FReceiveTable);
  Commute = std::make_unique<Twb_Commute>();
  FNextStage = TStage::Opening;
  FReconnect = TReconnectBlock();
  FMatchWait = 0;
  SwitchStage();
}

Twb_StageCtrl::~Twb_StageCtrl() {
  FreeStageWindow(std::move(FLoginForm));
  FreeStageWindow(std::move(FDarkCodeForm));
  FreeStageWindow(std::move(FNewRoleForm));
  FreeStageWindow(std::move(FMonthPop));
  FreeStageWindow(std::move(FDatePop));
  // The request builder queues onto the connection: it goes first.
  MsgSender.reset();
  Commute.reset();
  FBackground.reset();
  FBackground2.reset();
}

void Twb_StageCtrl::SwitchStage() {
  FStage = FNextStage;
  if (MenuHandler) MenuHandler->FocusControl(nullptr);
  switch (FStage) {
    case TStage::Opening:
      FNextStage = TStage::Login;
      EnterOpening();
      break;
    case TStage::Login:
      FNextStage = TStage::Creation;
      MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
      EnterLogin();
      break;
    case TStage::Creation:
      FNextStage = TStage::World;
      EnterNewRole();
      break;
    case TStage::World:
      FGameStart = TickClock;
      FNextStage = TStage::Closing;
      // A login on a match server enters the world again after leaving it
      // freed the request builder: the world needs one.
      if (!MsgSender) MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
      EnterGame();
      break;
    default:
      break;  // stage 4: the next tick's stage work closes the main form
  }
}

bool Twb_StageCtrl::LeaveOpeningOnInput() {
  if (FStage != TStage::Opening || FMatchWait) return false;
  LeaveStage();
  return true;
}

void Twb_StageCtrl::LeaveStage() {
  switch (FStage) {
    case TStage::Opening:
      App::Guarded([this] {
        FBackground.reset();
        FBackground2.reset();
      });
      break;
    case TStage::Login:
      App::Guarded([this] {
        FreeStageWindow(std::move(FLoginForm));
        FreeStageWindow(std::move(FDarkCodeForm));
      });
      // Character creation keeps showing the login background.
      App::Guarded([this] {
        if (FSkipNewRole) FBackground.reset();
      });
      break;
    case TStage::Creation:
      App::Guarded([this] {
        FreeStageWindow(std::move(FNewRoleForm));
        FreeStageWindow(std::move(FMonthPop));
        FreeStageWindow(std::move(FDatePop));
      });
      App::Guarded([this] { FBackground.reset(); });
      break;
    case TStage::World:
      LeaveGame();
      break;
    case TStage::Closing:
      App::Guarded([this] { CloseMainForm(); });
      break;
    default:
      break;
  }
  FDrawAllowed = 0;
  App::Guarded([this] { SwitchStage(); });
}

void Twb_StageCtrl::Tick() {
  FDrawAllowed = 1;
  DrainMessages();
  Commute->Pump();
  Commute->FlushOutput();
  if (MenuHandler) MenuHandler->FlushQueues();
  if (SceneCtrl) SceneCtrl->FlushReleasedGames();
  const bool connectTimedOut = FConnecting && TickClock - FConnectStart > 50000;
  // Outside the login stage (a move to a match server) a connection that
  // does not come ends the game with a word to the player. (A login sent
  // again on an open connection also counts as connecting; that is no
  // connection missing.)
  if (connectTimedOut && !Commute->FConnected && FStage != TStage::Login && FStage != TStage::Closing) {
    FConnecting = 0;
    ConnectionLost();
  }
  switch (FStage) {
    case TStage::Login:
      if (connectTimedOut) QuitAfterConnectTimeout();
      break;
    case TStage::World:
      ShowPlayTimeReminder();
      MovePump();
      // The music stream is refilled just before the scene moves on.
      if (SoundForm) SoundForm->UpdateMusic();
      if (SceneCtrl) SceneCtrl->Tick();
      WorldStageHooks().Ticks.WorldTick.Run();
      break;
    case TStage::Closing:
      LeaveStage();
      break;
    default:
      break;
  }
}

void Twb_StageCtrl::RestoreSurfaces() {
  if (FStage == TStage::Opening)
    EnterOpening();
  else if (FStage == TStage::Login || FStage == TStage::Creation)
    LoadLoginBackground();
  else if (FStage == TStage::World)
    MakeItemPictures();
}

void Twb_StageCtrl::MakeItemPictures() {
  Display* display = Form1 ? Form1->Application().GetDisplay() : nullptr;
  if (!display || !GameSet) return;
  App::Guarded([display] {
    // The frame is also where the carried icon is shown: its client point
    // is the frame's own point.
    CreateItemPicDB(GameSet->VideoMemoryClass, &display->Frame(), &display->Frame());
  });
}

void Twb_StageCtrl::FreeSurfaces() {
  // The login background of stages 1 and 2 is bound to the display; the
  // opening picture is read again by RestoreSurfaces.
  if (FStage == TStage::Login || FStage == TStage::Creation) FBackground.reset();
}

void Twb_StageCtrl::EnterOpening() {
  // No picture leaves the opening black; the stage still waits for a key.
  App::Guarded([this] {
    const std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("pic\\newinfo.mrg");
    const int32_t index = archive->IndexOf(IsSimplifiedChinese(false) ? "ver001s" : "ver001");
    const int32_t size = archive->GetSize(index);
    if (size <= 0) return;
    std::string bytes(size_t(size), '\0');
    archive->ReadEntry(index, bytes.data());
    FBackground = JpegSurface(bytes);
  });
}

void Twb_StageCtrl::EnterLogin() {
  LoadLoginBackground();
  FLoginForm = std::make_unique<Twb_LoginForm>();
  FDarkCodeForm = std::make_unique<Twb_DarkCodeForm>();
  if (MenuHandler) {
    MenuHandler->AddForm(FLoginForm.get());
    MenuHandler->AddForm(FDarkCodeForm.get());
  }
  FLoginForm->SetVisible(true);
  FDarkCodeForm->SetVisible(false);
  // The player starts in the account field.
  if (MenuHandler) MenuHandler->FocusControl(FLoginForm->FAccountEdit);
}

void Twb_StageCtrl::LoadLoginBackground() {
  // A missing or broken background leaves it empty.
  FBackground.reset();
  App::Guarded([this] {
    const std::string name = LanguageType == 2 ? "backpic_gat.jpg" : "backpic.jpg";
    FBackground = JpegSurface(Files::ReadAll(ProgramFolder + name));
  });
}

void Twb_StageCtrl::EnterNewRole() {
  FNewRoleForm = std::make_unique<Twb_NewRoleForm>();
  FMonthPop = std::make_unique<Twb_MonthPop>();
  FDatePop = std::make_unique<Twb_DatePop>();
  if (MenuHandler) {
    MenuHandler->AddForm(FNewRoleForm.get());
    MenuHandler->AddForm(FMonthPop.get());
    MenuHandler->AddForm(FDatePop.get());
    MenuHandler->FocusControl(FNewRoleForm->FNameEdit);
  }
  FNewRoleForm->SetVisible(true);
}

void Twb_StageCtrl::FreeStageWindow(std::unique_ptr<Twb_GrBasic> Window) {
  // A window may be leaving from inside one of its own operations: it is
  // unregistered at once and freed at the next flush.
  if (Window && MenuHandler) MenuHandler->DisposeForm(Window.release());
}

void Twb_StageCtrl::EnterGame() {
  MakeItemPictures();
  FStallBubbleRight = CachePicDB ? CachePicDB->GetPicture("vendor03") : -1;
  FStallBubbleLeft = CachePicDB ? CachePicDB->GetPicture("vendor04") : -1;
  // The game windows, registered in their order, which is the order they
  // are drawn and hit in: the game objects (the pick-up box); the two chat windows and
  // the control panel, visible; outside a match server the system and money
  // buttons; the world's windows; the world map and the team panel; outside
  // a match server the map display and, last and so on top, the
  // important-notice strip.
  WorldStageHooks().GameObjects.MakeAll();
  NoteForm = std::make_unique<Twb_NoteForm>();
  NoteForm2 = std::make_unique<Twb_NoteForm2>();
  ControlForm = std::make_unique<Twb_ControlForm>();
  for (Twb_Form* window :
       {static_cast<Twb_Form*>(NoteForm.get()), static_cast<Twb_Form*>(NoteForm2.get()),
        static_cast<Twb_Form*>(ControlForm.get())}) {
    if (MenuHandler) MenuHandler->AddForm(window);
    window->SetVisible(true);
  }
  if (!Commute->FUseMatchSocket) {
    CreateSysButtons();
    CreateMoneyButtons();
  }
  CreateWorldState();
  CreateWorldMap();
  GroupPicForm = std::make_unique<TMirt_GroupPicForm>();
  if (MenuHandler) MenuHandler->AddForm(GroupPicForm.get());
  GroupPicForm->SetVisible(true);
  ControlForm->SelectChannel(2);
  if (!Commute->FUseMatchSocket) {
    CreateMazeMap();
    ImportantMes = std::make_unique<Tpelk_ImportantMes>(0);
    if (MenuHandler) {
      MenuHandler->AddForm(ImportantMes.get());
      MenuHandler->SetFormVisible(ImportantMes.get(), true);
    }
  }
  // The scene controller and through it the world.
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->SetupWorld();
  LoadCharacterSettings();
  // The world's presses, keys and moves reach the scene, the battle and the
  // map objects from now on.
  InstallGameInput();
}

void Twb_StageCtrl::LeaveGame() {
  // The closing piece plays while the world goes.
  App::Guarded([] {
    if (SceneCtrl) PlayMusic(SceneCtrl->GetMusicKind() == 1 ? "bak001" : "Scene2");
  });
  FreeWorldStage();
}

void Twb_StageCtrl::FreeWorldStage() {
  RemoveGameInput();
  App::Guarded([this] {
    NoteForm.reset();
    NoteForm2.reset();
    if (ImportantMes && MenuHandler) MenuHandler->RemoveForm(ImportantMes.get());
    ImportantMes.reset();
    for (auto& button : SysButtons) button.reset();
    for (auto& button : FMoneyButtons) button.reset();
    GroupPicForm.reset();
    ControlForm.reset();
    FreeWorldMap();
    FreeMazeMap();
  });
  App::Guarded([] {
    FreeWorldState();
    WorldStageHooks().GameObjects.FreeAll();
    if (SceneCtrl) SceneCtrl->FreeWorld();
  });
  App::Guarded([] {
    SceneCtrl.reset();
    MsgSender.reset();
    FreeItemPicDB();
  });
}
