/*
 * Drives the dice tables through the scene and checks what they draw and announce. The base
 * fixture has already made the stage and the scene; this one adds the windows, the buttons and an
 * 800 x 600 back buffer, then redirects the data folder. Input goes through the scene's dice
 * handlers, time moves only when a test advances the tick clock, and results are read from the
 * notice queue or from the buffer's pixels.
 */
#include "testkit/dice_fixture.h"

#include <exception>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_sysbutton.h"
#include "games/tables/TVW_Dice_Unit.h"
#include "games/tables/TVW_MultiDice_Unit.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/dice_pictures.h"
#include "tools/gm/TVW_LockForm.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

DiceFixture::DiceFixture() {
  InstallGameSeams();  // the tools' locked-players window of message 154
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  TextInputForm = std::make_unique<Twb_TextInputForm>();
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  MenuHandler->AddForm(TextInputForm.get());
  MenuHandler->AddForm(OKCancelForm.get());
  CreateSysButtons();
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  FSavedDataFolder = DataFolder;
  DataFolder = Data.Path();
}

// The tables go first, while the windows, buttons and back buffer still exist. The scene and the
// stage remain until the base destructor runs, and the data folder is restored before the Data
// member is destroyed.
DiceFixture::~DiceFixture() {
  DiceHandle.reset();
  MultiDiceHandle.reset();
  for (auto& button : SysButtons) button.reset();
  VW_LockForm.reset();
  TextInputForm.reset();
  OKCancelForm.reset();
  MenuHandler.reset();
  BackBuffer.reset();
  DataFolder = FSavedDataFolder;
}

void DiceFixture::Receive(uint8_t Code, const std::string& Body) {
  try {
    StageCtrl->Dispatch(Code, Body);
  } catch (const std::exception&) {
    // The drain drops the message; what the handler changed stays.
  }
}

void DiceFixture::PressAt(int32_t X, int32_t Y, bool Right) {
  const int32_t button = Right ? mbRight : mbLeft;
  SceneCtrl->DiceMouseDown(button, 0, X, Y);
  SceneCtrl->DiceMouseUp(button, 0, X, Y);
}

void DiceFixture::Answer(const std::string& Text, bool Ok) {
  // The text is set for Cancel too, so a test can check that a typed amount is dropped.
  TextInputForm->FEditor->SetText(Text);
  if (Ok)
    TextInputForm->OKClick();
  else
    TextInputForm->CancelClick();
}

void DiceFixture::Frame() { SceneCtrl->DiceDraw(); }

void DiceFixture::Later(uint32_t Ms) {
  // The clock moves before the draw, so the frame sees the new time. However large Ms is, only one
  // frame is drawn.
  TickClock += Ms;
  Frame();
}

bool DiceFixture::Noticed(const char* Utf8) const {
  for (const std::string& text : Notices())
    if (text == GB(Utf8)) return true;
  return false;
}

void DiceFixture::ClearNotices() { QueuedNotices().clear(); }

void DiceFixture::UseDicePictures() { WriteDiceArchives(DataFolder); }

uint16_t DiceFixture::BackPixel(int32_t X, int32_t Y) const { return BackBuffer->ScanLine(Y)[X]; }
