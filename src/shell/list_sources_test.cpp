/*
 * Checks the names and answers the installed list sources give for small worlds built by hand. The
 * fixture installs the sources and then makes the managers, which works because the sources read
 * the global managers at each call. Tests can therefore change those globals between two calls.
 */
#include "shell/list_sources.h"
#include "testkit/own_man.h"

#include <gtest/gtest.h>

#include "skills/advanced/HighLevelSkill.h"
#include "ui/dorv_textinput.h"
#include "scene/wb_mapctrl.h"
#include "ui/server_lists.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

struct SourcesFixture {
  SourcesFixture() {
    InstallListSources();
    wb_Mans = std::make_unique<Twb_ManManager>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
  }
  ~SourcesFixture() {
    TextInputSources = {};
    wb_Mans.reset();
    PlayerManager.reset();
    HighLevelSkill.reset();
  }
  void Man(int32_t Id, int32_t X, int32_t Y, const std::string& Name) {
    Twb_Man* man = wb_Mans->GetMan(wb_Mans->AddMan(Id));
    man->FPosX = X;
    man->FPosY = Y;
    // The name goes into the player directory's record, not into the man; an empty name leaves the
    // record as it was made.
    if (!Name.empty()) PlayerRecord(Id).FName = Name;
  }
};

}  // namespace

TEST(ListSources, NearbyPlayersAreTheMenInViewAndKnown) {
  SourcesFixture f;
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  f.Man(1, 1000, 1000, "me");
  f.Man(2, 1499, 1399, "near");
  f.Man(3, 1500, 1000, "");  // his record, made with him, is still empty
  f.Man(4, 3000, 1000, "not drawn");
  // Man 4 has a name and a record but stays off the draw list, so he must not be listed.
  for (int32_t id : {1, 2, 3}) MapCtrl->AddToDrawList(wb_Mans->FindMan(id), 0, id, id);
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->IndexOf(1));
  // The own character is none of the players near him.
  EXPECT_EQ(TextInputSources.NearbyPlayers(), (std::vector<std::string>{"near", ""}));
  // Without an own character the source returns early with an empty list.
  wb_Mans->MyRole = nullptr;
  EXPECT_TRUE(TextInputSources.NearbyPlayers().empty());
  MapCtrl.reset();
}

TEST(ListSources, LifeSkillNamesFollowTheAuthorisationMode) {
  SourcesFixture f;
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  // Only places 1 and 4 are filled; the empty ones between are skipped and the order is kept.
  HighLevelSkill->FAuthNames[1] = "kay";
  HighLevelSkill->FAuthNames[4] = "lu";
  EXPECT_EQ(TextInputSources.LifeSkillNames(), (std::vector<std::string>{"kay", "lu"}));
  HighLevelSkill->FAuthMode = 1;  // the friends (none here)
  EXPECT_TRUE(TextInputSources.LifeSkillNames().empty());
}

TEST(ListSources, GameMastersAreTheDirectorysReservedIds) {
  SourcesFixture f;
  // The two ids lie on either side of the reserved range's upper end.
  f.Man(ReservedPlayerIdLast, 0, 0, "keeper");
  f.Man(ReservedPlayerIdLast + 1, 0, 0, "player");
  EXPECT_TRUE(ServerListSources.IsGameMasterName("keeper"));
  EXPECT_FALSE(ServerListSources.IsGameMasterName("player"));
  EXPECT_FALSE(ServerListSources.IsGameMasterName("nobody"));
}
