#pragma once
// `SparInvite`: spar invitations on the mail windows' fixture, with the
// OK/Cancel question, the cursor and the scene on map 1201; the speaker
// menu's entries and the spar request of a sub-code.
#include <gtest/gtest.h>

#include "chat/spar_invite.h"
#include "games/tables/table_games.h"
#include "net/wb_netcommon.h"
#include "platform/clipboard.h"
#include "scene/wb_scene.h"
#include "testkit/mail_windows_fixture.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_party.h"

class SparInvite : public MailWindowsFixture {
protected:
  void SetUp() override {
    MailWindowsFixture::SetUp();
    Dorv_OKCancelForm = std::make_unique<TDorv_OKCancelForm>();
    MenuHandler->AddForm(Dorv_OKCancelForm.get());
    MouseCursor = std::make_unique<Twb_Cursor>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FMapNo = 1201;
    PlayerRecord(2001).FName = GB("甲一");
    PlayerRecord(2002).FName = "Trader";
  }
  void TearDown() override {
    GroupManager.reset();
    Dorv_Casino.reset();
    SceneCtrl.reset();
    MouseCursor.reset();
    MenuHandler->RemoveForm(Dorv_OKCancelForm.get());
    Dorv_OKCancelForm.reset();
    MailWindowsFixture::TearDown();
  }
  // The speaker menu's entry Entry for the speaker Id.
  void MenuEntry(int32_t Entry, int32_t Id) {
    NoteForm->FSpeakerId = Id;
    NoteForm->FSpeakerMenu->RunEntry(Entry);
  }
  static std::string Spar(uint8_t Sub, int32_t Id) {
    return std::string("\x9B", 1) + char(Sub) + IntToLEBytes4(Id);
  }
};
