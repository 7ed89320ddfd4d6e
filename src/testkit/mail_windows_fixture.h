#pragma once
// The mail windows' world for their tests: the window manager, the chat
// window, the control panel with its pigeon, the command menu, the own
// character 1001 "Hero" with its archive folder, two friends, the receive
// table and the request builder whose queued requests the tests read.
// Inline: only the chat folder's tests use it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/mirt_editmailform.h"
#include "chat/mirt_mail.h"
#include "chat/mirt_mailwindows.h"
#include "chat/wb_birdbutton.h"
#include "chat/wb_noteform.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/data_folder.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "text/CommonIni.h"
#include "ui/wb_memo.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

class MailWindowsFixture : public ::testing::Test {
protected:
  void SetUp() override {
    InstallGameSeams();
    RegisterAllHandlers(Table);
    // The traditional-characters display: texts stay as they are typed.
    FSavedChineseType = ChineseType;
    ChineseType = 1;
    Files::ForceDirectories(FData.Path() + "prlfile");
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    NoteForm = std::make_unique<Twb_NoteForm>();
    ControlForm = std::make_unique<Twb_ControlForm>();
    CommandForm = std::make_unique<Twb_CommandForm>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PlayerRecord(1001).FName = "Hero";
    PutOwnMan(1201).FPlayer = &PlayerRecord(1001);
    GameSet = std::make_unique<Twb_GameSet>();
    GameSet->FFriendNames = {"ab", "abc"};
    Bird = MailBird();
  }
  void TearDown() override {
    FreeMailForms();
    FreeMailWindows();
    MailList.reset();
    MailRead.reset();
    MailRecipients.clear();
    MailSavedText.clear();
    GameSet.reset();
    wb_Mans.reset();
    PlayerManager.reset();
    OwnRole.reset();
    CommandForm.reset();
    ControlForm.reset();
    NoteForm.reset();
    MenuHandler.reset();
    ChineseType = FSavedChineseType;
  }
  void Receive(int Code, const std::string& Body) { Table.Dispatch(*StageCtrl, Code, Body); }
  std::string LastNotice() const {
    return NoteForm->FNotices.empty() ? std::string() : NoteForm->FNotices.back().Text;
  }
  // The requests queued since the last call.
  std::vector<std::string> Sent() {
    std::vector<std::string> sent = Requests.Queued();
    Requests.Clear();
    return sent;
  }
  std::string ArchivePath() const { return FData.Path() + "prlfile\\hox0000001001_mail.lst"; }
  // The memo's text as typed lines: each line with its line end.
  static void Type(TMirt_Memo& Memo, const std::string& Text) {
    for (const char c : Text) Memo.InputChar(uint8_t(c));
  }

  struct StageFirst {
    StageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
    ~StageFirst() { StageCtrl.reset(); }
  } Stage;
  ScopedDataFolder FData;
  ReceiveTable Table;
  ScopedRequestBuilder Requests;
  Twb_BirdButton* Bird = nullptr;
  int32_t FSavedChineseType = 0;
};
