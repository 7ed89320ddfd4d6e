#pragma once
// `ChatLine`: the control panel's chat line on the world stage, the own man
// 1001 "Me" and the player 2002 "Ann" known, and the requests it sends.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "chat/wb_noteform.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "shell/wb_stage_type.h"
#include "testkit/own_man.h"
#include "testkit/stage_fixture.h"
#include "testkit/world_bodies.h"
#include "world/wb_player.h"

class ChatLine : public StageFixture {
protected:
  void SetUp() override {
    StageFixture::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
    Stage->FOwnId = 1001;
    EnterWorld();
    Stage->Dispatch(30, EnterWorldBody(0, 1001, "Me", 1, 10, 10));
    AddPlayer(1001, "Me");
    AddPlayer(2002, "Ann");
    OwnRole->FId = 1001;
    GameSet->FChannelSwitches[2] = 1;
    SpeechAllowed = PublicSpeechAllowed = 1;
    Sent();
  }
  void TearDown() override {
    SpeechAllowed = PublicSpeechAllowed = 1;
    StageFixture::TearDown();
  }
  void AddPlayer(int32_t Id, const std::string& Name) {
    PlayerRecord(Id).FName = Name;
  }
  Twb_ControlForm& P() { return *ControlForm; }
  // Every request queued since the last call.
  std::string Sent() {
    std::string all;
    for (auto* queue : {&Commute->FPriorityQueue, &Commute->FThrottledQueue}) {
      for (const std::string& request : *queue) all += request;
      queue->clear();
    }
    return all;
  }
  // Types Text on Channel and presses Enter 2.5 s after the last Enter.
  void Enter(int32_t Channel, const std::string& Text) {
    P().FChannelButton->FChannel = Channel;
    P().FChatInput->SetText(Text);
    TickClock = P().FLastChatTick + 2500;
    P().SendChatLine();
  }
  std::string LastNotice() const {
    return NoteForm->FNotices.empty() ? std::string() : NoteForm->FNotices.back().Text;
  }
  std::string LastEcho() const {
    return NoteForm->StoredLineCount() ? NoteForm->LastStoredLine() : std::string();
  }
  void ClearNotes() { NoteForm->FNotices.clear(); }
};
