/*
 * Holds the storage of the game globals, which begin null or empty, and the call by which a
 * running game asks for its end. A game still held when the program exits is destroyed with its
 * global.
 */
#include "games/action/mini_games.h"

#include "scene/wb_scene.h"

std::unique_ptr<TMirt_DrinkWine> DrinkWine;
std::unique_ptr<THitLight> HitLight;
std::unique_ptr<TPlayer> FightPlayer;
std::unique_ptr<TEnemyFight> EnemyFight;
std::vector<int32_t> ThrownObjects;
std::unique_ptr<TFlyStone> FlyStone;
std::vector<int32_t> JumpObjects;
std::unique_ptr<TBird> Bird;
std::vector<int32_t> BirdList;
std::unique_ptr<TDorv_Paper> Paper;
std::unique_ptr<TPoison> Poison;
std::unique_ptr<TBigEagle> BigEagle;
std::unique_ptr<Ttul_CarveBee> CarveBee;
std::unique_ptr<TVW_CatchFishHandle> CatchFish;
std::unique_ptr<CFruit> Fruit;
std::unique_ptr<CBee> Bee;
std::unique_ptr<TVW_CatchManHandle> CatchMan;
std::unique_ptr<TVW_FireToadHandle> FireToad;
std::unique_ptr<TMirt_Hos> Hospital;
std::unique_ptr<Ttul_MagicBall> MagicBall;
std::unique_ptr<Tpelk_OddEvenGame> OddEvenGame;
std::unique_ptr<Tpelk_FindDirtDollGame> FindDirtDollGame;
std::unique_ptr<Tkiv_FlapFly> FlapFly;
std::unique_ptr<TFim_FastBlade> FastBlade;
std::unique_ptr<Tpelk_InterForce> InterForce;
std::unique_ptr<Tpelk_KillAssassin> KillAssassin;
std::unique_ptr<Tpelk_PassRiver> PassRiver;
std::unique_ptr<TMorel_FindError> FindError;

// Only raises a flag on the scene and frees nothing, so a game may call it from its own methods.
// Without a scene it does nothing.
void AskMiniGameEnd() {
  if (SceneCtrl) SceneCtrl->FMiniGameEndAsked = 1;
}
