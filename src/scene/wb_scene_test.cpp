// The scene controller: its life and the world objects it makes and frees.
#include "scene/wb_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "role/wb_role_type.h"
#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "scene/FlashPic.h"
#include "scene/Mirt_Draw.h"
#include "scene/Mirt_Effect.h"
#include "scene/TVW_Scene.h"
#include "skills/advanced/HighLevelSkill.h"
#include "world/AirLight.h"
#include "scene/Scene_Elm_Unit.h"
#include "shell/wb_stage.h"
#include "testkit/data_folder.h"
#include "testkit/world_trace.h"
#include "testkit/own_ship_fixture.h"
#include "testkit/ship_panel_fixture.h"
#include "world/wb_man.h"

// Runs the scene controller against the real global world slots and checks what is made, what is
// freed and in which order. SetupWorld and FreeWorld report each step through the static
// FWorldTrace, and TracedNames splits these into makes (+) and frees (-). The stage must exist
// before SetupWorld, since the own man and role take their id from it. The last two tests cover a
// second setup over a live world and the effect queue at destruction.
TEST(SceneWorld, SetupMakesTheOwnManAndRoleAndFreeWorldReleasesInOrder) {
  ScopedDataFolder data;
  ScopedOwnStage stage(4242);
  auto scene = std::make_unique<Twb_SceneCtrl>();
  std::vector<std::string> trace;
  ScopedWorldTrace clearedAtTheEnd;
  Twb_SceneCtrl::FWorldTrace = [&](const std::string& Step) { trace.push_back(Step); };
  scene->SetupWorld();
  EXPECT_TRUE(scene->WorldMade());
  EXPECT_TRUE(scene->FWorldFailure.empty());
  ASSERT_TRUE(wb_Mans && OwnRole);
  EXPECT_EQ(wb_Mans->ManCount, 1);
  ASSERT_TRUE(wb_Mans->GetMan(0));
  EXPECT_EQ(wb_Mans->GetMan(0)->FId, 4242);
  EXPECT_EQ(wb_Mans->MyRole, wb_Mans->GetMan(0));
  EXPECT_EQ(OwnRoleId(), 4242);
  const std::vector<std::string> made = TracedNames(trace, '+');
  // Scene::RegisterWorldStageHooks adds 29 of these rows; the other four are registered elsewhere,
  // so a new row anywhere changes this count.
  ASSERT_EQ(made.size(), 33u);
  EXPECT_EQ(std::vector<std::string>(made.begin(), made.begin() + 10),
            (std::vector<std::string>{"FindPath1", "FindPath2", "FindPath3", "FindPath4", "FindPath5",
                                      "FindPath6", "FindPath7", "FindPath8", "TMirt_Draw",
                                      "TFlashPicManager"}));
  EXPECT_EQ(made.back(), "Tpelk_HighLevelSkill");

  // No ship manager or panel: everything else goes, in its order.
  FreeBoatManager();
  FreeShipPanel();
  trace.clear();
  scene->FreeWorld();
  const std::vector<std::string> freed = TracedNames(trace, '-');
  // Freeing follows its own order numbers, not the reverse of making: TVW_SceneHandle is made at
  // 110 but freed first, at 10.
  EXPECT_EQ(std::vector<std::string>(freed.begin(), freed.begin() + 10),
            (std::vector<std::string>{"TVW_SceneHandle", "FindPath1", "FindPath3", "FindPath5",
                                      "FindPath2", "FindPath4", "FindPath6", "FindPath7", "FindPath8",
                                      "TMirt_Draw"}));
  // TChild_Route has free order 290; the scene's rows with higher numbers, 300 and 320, are kept
  // ones.
  EXPECT_EQ(freed.back(), "TChild_Route");
  // Everything made goes but the flash pictures, the home layout and the
  // wish lights, which last to the program's end.
  std::vector<std::string> kept = made, gone = freed;
  kept.erase(std::remove_if(kept.begin(), kept.end(),
                            [](const std::string& Name) {
                              return Name == "TFlashPicManager" || Name == "TZOV_KDraw" ||
                                     Name == "Ttul_AirLightManager";
                            }),
             kept.end());
  std::sort(kept.begin(), kept.end());
  std::sort(gone.begin(), gone.end());
  // Comparing sorted lists, not sets, also catches an object freed twice.
  EXPECT_EQ(gone, kept);
  EXPECT_FALSE(wb_Mans || OwnRole);
}

TEST(SceneWorld, AWorldMadeAgainWithoutFreeingKeepsTheScenePictureArchives) {
  ScopedDataFolder data;
  ScopedOwnStage stage(4242);
  auto scene = std::make_unique<Twb_SceneCtrl>();
  scene->SetupWorld();
  // Every slot is still filled here, so each object is made over a living predecessor.
  scene->SetupWorld();
  for (const auto& archive : ScenePicArchives) EXPECT_TRUE(archive);
  scene->FreeWorld();
}

TEST(SceneWorld, DestroyFreesEveryQueuedEffectOnce) {
  static int freed = 0;
  struct CountedEffect : TMirt_Effect {
    ~CountedEffect() override { ++freed; }
  };
  // The static count outlives the test body, so a repeated run would start at 3.
  freed = 0;
  {
    Twb_SceneCtrl scene;
    for (int i = 0; i < 3; ++i) scene.FEffects.push_back(std::make_unique<CountedEffect>());
    // The count is a separate field that pushing to FEffects directly leaves unchanged.
    scene.FEffectCount = 3;
  }
  EXPECT_EQ(freed, 3);
}
