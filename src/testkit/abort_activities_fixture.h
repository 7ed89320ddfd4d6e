#pragma once
// The player's activities that a travel or a fight ends: the menu handler,
// windows made as globals, and the requests kept in the test's builder.
#include <gtest/gtest.h>

#include <memory>

#include "chat/gift_windows.h"
#include "role/face_off.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "social/services/jail_list.h"
#include "social/services/mercenary_form.h"
#include "testkit/request_builder_fixture.h"
#include "trade/stall_windows.h"
#include "ui/wb_menu.h"
#include "world/wb_man.h"

class AbortActivities : public ::testing::Test {
protected:
  void SetUp() override { MenuHandler = std::make_unique<Twb_MenuHandler>(); }
  void TearDown() override {
    MenuHandler->FlushQueues();
    B_SetHawkString.reset();
    GiveFlowerForm.reset();
    PureListForm.reset();
    FaceOffForm.reset();
    MercenaryForm.reset();
    AirLightForm.reset();
    HighLevelSkill.reset();
    OwnRole.reset();
    wb_Mans.reset();
    MenuHandler.reset();
  }
  template <typename Window>
  Window* Make(std::unique_ptr<Window>& Global, bool Shown = true) {
    Global = std::make_unique<Window>();
    MenuHandler->AddForm(Global.get());
    Global->FVisible = Shown;
    return Global.get();
  }
  // The stage controller makes a connection of its own: it comes first, so
  // that the requests stay in the test's.
  struct StageFirst {
    StageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
    ~StageFirst() { StageCtrl.reset(); }
  } Stage;
  ScopedRequestBuilder Requests;
};
