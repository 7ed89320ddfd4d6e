/*
 * Plays a table of cases within one test: each starts from a fresh own role, runs its setup,
 * issues one command and compares the requests and notices with the expected lists.
 */
#pragma once
// `FeatureCommands`: the feature commands of the map's effects on the
// service windows' fixture, a case table of their requests and notices.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "testkit/service_fixture.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

class FeatureCommands : public ServiceFixture {
public:
  using Strings = std::vector<std::string>;
  // Puts back only what is set here; anything else a Setup changes carries over to the next case.
  void Reset() {
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(1001);
    StageCtrl->FOnlineTime = 1200;
    wb_Mans->MyRole->FPlayer->FOrgId = 0;
    // Both results are dropped, so that leftovers of the previous case don't count in the next.
    Sent();
    TakeNotices();
  }
  struct Case {
    const char* Name;
    int32_t Number, Argument;
    std::function<void(FeatureCommands&)> Setup;
    Strings Requests;
    std::vector<const char*> NoticeTexts;
  };
  void Check(const std::vector<Case>& Cases) {
    for (const Case& c : Cases) {
      Reset();
      // Runs after the leftovers are taken, so a request or notice it causes counts in this case's
      // lists.
      if (c.Setup) c.Setup(*this);
      // A mismatch doesn't stop the loop; the name tells which case failed.
      EXPECT_EQ(Command(c.Number, c.Argument), 1) << c.Name;
      EXPECT_EQ(Sent(), c.Requests) << c.Name;
      Strings notices;
      for (const char* text : c.NoticeTexts) notices.push_back(GB(text));
      EXPECT_EQ(TakeNotices(), notices) << c.Name;
    }
  }
};
