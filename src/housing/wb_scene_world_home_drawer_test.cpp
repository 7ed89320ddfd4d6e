// The scene's world set-up broken part way: everything made goes, the home
// drawer that otherwise outlives the world too.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "housing/KDraw.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "role/wb_role_type.h"
#include "scene/FlashPic.h"
#include "scene/Mirt_Draw.h"
#include "scene/Scene_Elm_Unit.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_scene.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/data_folder.h"
#include "testkit/world_trace.h"
#include "world/AirLight.h"
#include "world/wb_man.h"

namespace {

TEST(SceneWorld, AThrowPartWayFreesEverythingMadeAndKeepsWhy) {
  ScopedDataFolder data;
  ScopedOwnStage stage(4242);
  // A spoiled archive opened as one the world cannot do without, at three
  // points of the set-up: first, in the middle and last.
  Files::WriteAllAtomic(DataFolder + "pic\\spoiled.mrg", std::string(5, '\x7F'));
  auto scene = std::make_unique<Twb_SceneCtrl>();
  std::vector<std::string> trace;
  ScopedWorldTrace clearedAtTheEnd;
  for (const char* failing : {"FindPath1", "Twb_ManManager", "Tpelk_HighLevelSkill"}) {
    SCOPED_TRACE(failing);
    trace.clear();
    Twb_SceneCtrl::FWorldTrace = [&](const std::string& Step) {
      trace.push_back(Step);
      if (Step == std::string("+") + failing) Twb_MrgFile("pic\\spoiled.mrg");
    };
    EXPECT_THROW(scene->SetupWorld(), EReadError);
    EXPECT_EQ(scene->FWorldFailure, "pic/spoiled.mrg: Stream read error");
    std::vector<std::string> made = TracedNames(trace, '+'), freed = TracedNames(trace, '-');
    EXPECT_EQ(made.back(), failing);
    std::sort(made.begin(), made.end());
    std::sort(freed.begin(), freed.end());
    EXPECT_EQ(freed, made) << "everything made goes, the lasting ones too";
    EXPECT_FALSE(scene->WorldMade());
    EXPECT_FALSE(ManPathFinder || MirtDraw || FlashPicManager || SceneHandle || HomeLayout || wb_Mans ||
                 OwnRole || AirLightManager || HighLevelSkill);
    for (const auto& archive : ScenePicArchives) EXPECT_FALSE(archive);
  }
  // The next set-up makes the whole world and forgets the failure.
  Twb_SceneCtrl::FWorldTrace = nullptr;
  scene->SetupWorld();
  EXPECT_TRUE(scene->WorldMade());
  EXPECT_TRUE(scene->FWorldFailure.empty());
  scene->FreeWorld();
}

}  // namespace
