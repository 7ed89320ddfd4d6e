#pragma once
// The action games of the scene's mini-game mode, at their least: each game
// object lives in its global while its game runs (the scene's mini-game mode
// makes and frees them); their play, pictures and scores come with their own
// work.
#include <cstdint>
#include <memory>
#include <vector>

class TMirt_DrinkWine {
public:
  explicit TMirt_DrinkWine(int32_t Value) : FValue(Value) {}
  int32_t FValue;
};
class THitLight {
public:
  THitLight(int32_t A, int32_t B) : FA(A), FB(B) {}
  int32_t FA, FB;
};
class TPlayer {};
class TEnemyFight {};
class TFlyStone {};
class TBird {
public:
  explicit TBird(int32_t Flocks) : FFlocks(Flocks) {}
  int32_t FFlocks;
};
class TDorv_Paper {
public:
  explicit TDorv_Paper(int32_t Value) : FValue(Value) {}
  int32_t FValue;
};
class TPoison {};
class TBigEagle {};
class Ttul_CarveBee {};
class TVW_CatchFishHandle {};
class CFruit {};
class CBee {};
class TVW_CatchManHandle {
public:
  explicit TVW_CatchManHandle(int32_t Variant) : FVariant(Variant) {}
  int32_t FVariant;
};
class TVW_FireToadHandle {};
class TMirt_Hos {};
class Ttul_MagicBall {
public:
  explicit Ttul_MagicBall(int32_t Value) : FValue(Value) {}
  int32_t FValue;
};
class Tpelk_OddEvenGame {};
class Tpelk_FindDirtDollGame {};
class Tkiv_FlapFly {};
class TFim_FastBlade {};
class Tpelk_InterForce {};
class Tpelk_KillAssassin {};
class Tpelk_PassRiver {};
class TMorel_FindError {};

extern std::unique_ptr<TMirt_DrinkWine> DrinkWine;
extern std::unique_ptr<THitLight> HitLight;              // kinds 2, 18, 46
extern std::unique_ptr<TPlayer> FightPlayer;             // kind 3, with
extern std::unique_ptr<TEnemyFight> EnemyFight;
extern std::vector<int32_t> ThrownObjects;               // its 7 thrown objects
extern std::unique_ptr<TFlyStone> FlyStone;              // kind 4, with the jump
extern std::vector<int32_t> JumpObjects;                 // game and its list
extern std::unique_ptr<TBird> Bird;                      // kinds 5, 25, 64
extern std::vector<int32_t> BirdList;                    // one entry a bird
extern std::unique_ptr<TDorv_Paper> Paper;               // kinds 6, 26, 51, 63
extern std::unique_ptr<TPoison> Poison;
extern std::unique_ptr<TBigEagle> BigEagle;
extern std::unique_ptr<Ttul_CarveBee> CarveBee;          // kinds 9, 19
extern std::unique_ptr<TVW_CatchFishHandle> CatchFish;
extern std::unique_ptr<CFruit> Fruit;
extern std::unique_ptr<CBee> Bee;
extern std::unique_ptr<TVW_CatchManHandle> CatchMan;
extern std::unique_ptr<TVW_FireToadHandle> FireToad;
extern std::unique_ptr<TMirt_Hos> Hospital;
extern std::unique_ptr<Ttul_MagicBall> MagicBall;
extern std::unique_ptr<Tpelk_OddEvenGame> OddEvenGame;
extern std::unique_ptr<Tpelk_FindDirtDollGame> FindDirtDollGame;
extern std::unique_ptr<Tkiv_FlapFly> FlapFly;
extern std::unique_ptr<TFim_FastBlade> FastBlade;
extern std::unique_ptr<Tpelk_InterForce> InterForce;
extern std::unique_ptr<Tpelk_KillAssassin> KillAssassin;
extern std::unique_ptr<Tpelk_PassRiver> PassRiver;
extern std::unique_ptr<TMorel_FindError> FindError;
