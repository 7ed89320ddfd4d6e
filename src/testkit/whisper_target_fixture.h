#pragma once
// `WhisperTarget`: the whisper history's windows (the talker pop-up, the
// target window, the control panel) over the window manager and the
// player directory.
#include <gtest/gtest.h>

#include "chat/wb_noteform.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "shell/game_seams.h"
#include "testkit/own_man.h"
#include "world/wb_player.h"

class WhisperTarget : public ::testing::Test {
protected:
  WhisperTarget() {
    InstallGameSeams();  // the panels standing in for the control panel
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PlayerRecord(1001).FName = GB("甲一");
    NoteForm = std::make_unique<Twb_NoteForm>();
    TalkerPop = std::make_unique<Twb_TalkerPop>();
    SelectTalkerForm = std::make_unique<Twb_SelectTalkerForm>();
    ControlForm = std::make_unique<Twb_ControlForm>();
    for (Twb_GrBasic* window : {static_cast<Twb_GrBasic*>(TalkerPop.get()),
                                static_cast<Twb_GrBasic*>(SelectTalkerForm.get()),
                                static_cast<Twb_GrBasic*>(ControlForm.get())})
      MenuHandler->AddForm(window);
    ControlForm->SetVisible(true);
  }
  ~WhisperTarget() override {
    for (Twb_GrBasic* window : {static_cast<Twb_GrBasic*>(TalkerPop.get()),
                                static_cast<Twb_GrBasic*>(SelectTalkerForm.get()),
                                static_cast<Twb_GrBasic*>(ControlForm.get())})
      MenuHandler->RemoveForm(window);
    ControlForm.reset();
    SelectTalkerForm.reset();
    TalkerPop.reset();
    NoteForm.reset();
    PlayerManager.reset();
    MenuHandler.reset();
  }
};
