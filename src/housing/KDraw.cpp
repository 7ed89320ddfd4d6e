#include "housing/KDraw.h"

#include "scene/game_input.h"
#include "scene/wb_scene.h"

std::unique_ptr<TMirt_KDraw> HqLayout;
std::unique_ptr<TZOV_KDraw> HomeLayout;
std::unique_ptr<Tpelk_homeHandle> HomeHandle;

void TZOV_NPCModule::MapPress(int32_t, int32_t) {
  if (SceneMode() == TSceneMode::HomeGrounds) Press();
}
