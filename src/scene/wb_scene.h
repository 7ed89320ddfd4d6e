#pragma once
// The scene controller of the game world stage.
//
// Least form until the scene subsystem is built: the music kind of the own
// man's map and the kind last recorded by the settings' music switch; the
// mode byte (2 battle, 3 mini-game with a kind number) that steers the main
// tick and the stage drawing; composing the frame picture, the light
// picture's tint and the overlay drawn after the copy.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/Mirt_Effect.h"
#include "ui/map_object.h"

class Surface;

// The scene controller's modes. NoScene is never stored: it is what the
// input routing reads while no scene controller exists (before the game
// world stage), which is not the open map.
enum class TSceneMode : uint8_t {
  OpenMap = 0,
  Town = 1,  // an ordinary indoor or town map
  Battle = 2,
  MiniGame = 3,
  DiceTable = 4,
  ShipBuilding = 5,
  HqMap = 6,             // a headquarters map (maps 9600 to 9799)
  HqLayoutEditing = 7,
  HomeGrounds = 8,       // maps 23000 to 24999
  HomeLayoutEditing = 9,
  ArtPreview = 10,       // the martial-art preview
  LightBuilder = 11,
  SeaZoneEditor = 12,
  NoScene = 255,
};

// The scene controller of the game-world stage: which map is shown and in
// which mode, the game clock and its day light, the music, the pending scene
// change and arrival, the map-script effect queue, and slots other features
// keep on it. Made when the stage enters the game world (the constructor
// makes the gathering work areas and the particle system), it makes the
// world objects with SetupWorld and frees them with FreeWorld.
class Twb_SceneCtrl {
public:
  Twb_SceneCtrl();
  // Frees the particle system, the work areas and every queued effect.
  ~Twb_SceneCtrl();
  Twb_SceneCtrl(const Twb_SceneCtrl&) = delete;
  Twb_SceneCtrl& operator=(const Twb_SceneCtrl&) = delete;

  // --- World objects (wb_scene_world.cpp) ------------------------------------
  void SetupWorld();
  void FreeWorld();
  // Told "+Name" for every world object made and "-Name" for every one freed,
  // in order, when set.
  std::function<void(const std::string&)> FWorldTrace;

  // --- Tick (wb_scene_tick.cpp) -------------------------------------------------
  void Tick();
  // One regeneration step of the own character's four values over Duration
  // milliseconds since Start.
  void RegenerateTimed(uint32_t Start, uint32_t Duration);
  // The time limit of the timed cursor action of Shape.
  static uint32_t TimedActionLimit(int32_t Shape);

  // --- Clock, day light and music (wb_scene_clock.cpp) -----------------------
  void SetGameClock(uint32_t Ke);
  void SetGameClockExact(int32_t Ke);
  void UpdateClock();
  void UpdateDayLight();
  int32_t GetDayMinute() const;
  void SetAmbientLight(int32_t Level) { FAmbientLight = Level; }
  // 1 "BAK001", 2 "SCENE1", 3 "sea", 4 "SCENE2", from the own man's map.
  int32_t GetMusicKind() const;
  void LookupWorldOrigin();
  // True for a map that follows the day light by its number.
  static bool IsDayLightMap(int32_t Map);

  // --- Scene change and map entry (wb_scene_enter.cpp) -------------------------
  void LoadScene(uint16_t Map);
  void ReturnToMap();
  void LoadBoatScene(uint16_t Map);
  void ClearPendingActions();
  void RechangeScene();
  void OnJumpInput(bool OK, const std::string& Text);
  static bool IsSameMapGroup(int32_t A, int32_t B);
  static int32_t GetMapGroup(int32_t Map);
  static TSceneMode SceneModeOfMap(int32_t Map);
  // The battle engine ends the battle state.
  void EndBattleState();

  // --- Map-script effects (wb_scene_effects.cpp, wb_scene_dialogue.cpp,
  // wb_scene_exit.cpp) and scene services (wb_scene_services.cpp) ----------
  // Appends an empty effect with its source to the queue; the caller fills it.
  TMirt_Effect* AddEffect(const TEffectSource& Source);
  // Runs the head effect (the scene tick, while the queue is idle).
  void RunEffect();
  // Finishes the head effect; on an empty queue only clears the busy and
  // wait flags.
  void EndEffect();
  // EndEffect for an ender that waited on the head of Generation: after the
  // queue was emptied or moved on it ends nothing but an empty queue's flags.
  void EndEffectOf(uint32_t Generation);
  void ClearEffects();
  // Fires the event of answer Index of the head effect; false when there is
  // no such answer or the event did not run.
  bool OnEffectAnswer(int32_t Index);
  // Opens the collected question and answers as a choice (receive code 184).
  void ShowCollectedChoice();
  void ReplayServerEvent(int32_t Parameter);
  void OnServerEventAnswer(bool Yes);
  // The answer to the OK/Cancel notice of receive code 139.
  void OnNoticeConfirm(bool OK, int32_t Value);
  // Action 0-7 (team, PK, spar, trade, mover device, lightness skill, catch
  // public enemy, challenge): true, after the refusal notice, when the
  // current map forbids it.
  bool IsActionBlocked(int32_t Action);
  bool IsClosedSectBattle(int32_t BattleNo) const;
  bool IsClosedSectContestNpc(uint16_t SectId, const std::string& NpcName) const;
  void CloseMiniGame();
  void OnShipNameInput(bool OK, const std::string& Text);
  void OnPickTarget();
  void OnHqSceneInput(bool OK, const std::string& Text);
  // Moves on whenever the head effect is finished or the queue is emptied.
  uint32_t FEffectGeneration = 0;
  uint8_t FTimedWeather = 0;  // the weather changes on a timer
  uint32_t FWeatherTime = 0;

  // --- Fields ---------------------------------------------------------------------
  uint8_t FBattlePending = 0;
  uint8_t FSceneChangePending = 0;
  uint32_t FBattlePendingTime = 0;
  uint32_t FLightBlendTime = 0;
  uint32_t FClockBase = 0;
  uint32_t FMiniGameKind = 0;
  uint16_t FMapNo = 0;
  uint8_t FAwaitArrival = 0;
  uint16_t FPendingMap = 0;
  uint16_t FPendingX = 0, FPendingY = 0;
  uint8_t FPendingDir = 0;
  uint32_t FPendingTime = 0;
  uint32_t FEnterTime = 0;
  uint32_t FMiniGameEndTime = 0;
  TSceneMode FSceneMode = TSceneMode::OpenMap;
  int32_t FDiceKind = 0;
  int32_t FMusicKind = 0;
  int32_t FWorldX = 0, FWorldY = 0;
  std::vector<TEffectSource> FEffectSources;
  std::vector<std::unique_ptr<TMirt_Effect>> FEffects;
  int32_t FEffectCount = 0;
  uint8_t FEffectBusy = 0;
  int32_t FAmbientLight = 0;
  uint8_t FThunder = 0;
  uint32_t FThunderTime = 0;
  int32_t FThunderCount = 0;
  int32_t FTint = 0;
  uint16_t FYear = 0;
  uint8_t FMonth = 0, FDay = 0, FDoubleHour = 0, FKe = 0;
  uint32_t FRegenTime = 0;
  uint32_t FTimedActionTime = 0;
  uint8_t FTimedAction = 0;
  std::string FRankChangeName;
  uint8_t FExpelOpen = 0;
  uint8_t FWeatherRestore = 0;
  uint8_t FHomeMap = 0;
  int32_t FLastEffectMap = 0;
  uint8_t FLayoutMap = 0;
  uint32_t FPetWorkTime = 0;
  int32_t FMarkX = 0, FMarkY = 0;
  uint16_t FMarkMap = 0;
  uint32_t FMarkTime = 0;
  TSceneMode FSavedMode = TSceneMode::OpenMap;
  int32_t FLastGroundMap = 0;
  std::array<uint8_t, 80> FBattleList1{};
  std::array<uint8_t, 800> FBattleList2{};
  void* FGameTable = nullptr;
  std::array<uint8_t, 3> FGameTableState{};
  uint8_t FRaceSlot = 0;
  int32_t FRaceValue = 0;
  uint8_t FWeatherSeason = 0;
  uint8_t FScriptBattle = 0;

  // --- Drawing (wb_scene_draw.cpp) -------------------------------------------------
  // Fills the light map and draws the world of the scene mode into the
  // colour buffer (BackBuffer); the stage composes both onto the frame.
  void Draw();
  // After the composition, in the map modes: the overlay passes of the map
  // control, the hovered object's label and the particles on the frame
  // surface Target. Ends the frame's use of the draw list in every mode.
  void DrawOverlay(Surface& Target);
  // The light map's fill level of the scene mode; Plain when it is filled
  // plainly whatever the own character's drunkenness.
  int32_t LightFillLevel(bool& Plain) const;

  // --- What the receive handlers of the shell read and call ----------------
  // Leaves the battle mode: back to the map's own mode.
  // The battle controller frees the battle state as the scene leaves.
  void LeaveBattleMode();
  TSceneMode FMapMode = TSceneMode::OpenMap;  // the mode of the current map outside a battle
  // The two battle starts of message 209 (the field orders differ; the
  // battle set-up keeps them).
  void StartBattle(int32_t BattleId, uint8_t Flag, uint16_t Y, int32_t W, int32_t V, uint8_t O,
                   uint8_t M, uint8_t Kind, uint8_t H, uint8_t G);
  void StartBattleAt(int32_t BattleId, uint8_t H, uint8_t O, uint8_t M, uint8_t Kind, int32_t V,
                     uint8_t Flag, uint8_t G, int32_t W, uint16_t X);
  // The start values both forms give the battle state: the reporter flag,
  // the own side, the map flag, the kind, the mode, the map and the random
  // index.
  void FillBattleStart(uint8_t Flag, uint8_t Side, uint8_t MapFlag, uint8_t Kind, uint8_t Mode, int32_t Map,
                       int32_t RandomIndex);
  int32_t FBattleId = 0;
  uint8_t FBattleForm = 0;  // 1 or 2: which start call began the battle
  // Fills the battle engine with the set-up of a battle against Target.
  void PrepareBattle(int32_t Target) { FPreparedTarget = Target; }
  int32_t FPreparedTarget = 0;
  // The scene switch of message 129, the scene value of message 51 with
  // its tick stamp, the weather mode of a weather battle.
  uint8_t FSceneSwitch = 0;
  int32_t FSceneValue = 0;
  uint32_t FSceneValueTime = 0;
  uint8_t FWeatherMode = 0;
  uint8_t FWeatherFlag = 0;  // the scene's own choice between modes 1 and 2
  // The rest window flag of the scene drawing.
  uint8_t FRestWindow = 0;
  // The challenge flag of a created-art challenge.
  uint8_t FChallenge = 0;

  // Clears Name, then sets it to the name of the place MapNumber stands for;
  // empty when it has none. Reads nothing of the controller (place_names.cpp).
  static void GetPlaceName(uint32_t MapNumber, std::string& Name);

  // --- What the input routing reads and calls ------------------------------
  // The mouse and keys of scene mode 3 go to the running mini-game and those
  // of scene mode 4 to the dice table; neither is built yet.
  void MiniGameMouseDown(int32_t, uint8_t, int32_t, int32_t) {}
  void MiniGameMouseUp(int32_t, uint8_t, int32_t, int32_t) {}
  void MiniGameMouseMove(uint8_t, int32_t, int32_t) {}
  void MiniGameKeyDown(uint16_t&, uint8_t) {}
  void MiniGameKeyUp(uint16_t&, uint8_t) {}
  void DiceMouseDown(int32_t, uint8_t, int32_t, int32_t) {}
  void DiceMouseUp(int32_t, uint8_t, int32_t, int32_t) {}
  void DiceMouseMove(uint8_t, int32_t, int32_t) {}

private:
  // The effect types (the catalogue of the runner).
  void RunEffectOfType(TMirt_Effect& Effect, const TEffectSource& Source);
  void RunTalk(const TMirt_Effect& Effect, const TEffectSource& Source);
  void RunChoice(const TMirt_Effect& Effect, const TEffectSource& Source);
  void RunNumberedChoice(const TMirt_Effect& Effect);
  void RunNotice(const TMirt_Effect& Effect);
  void RunRandomEvent(const TMirt_Effect& Effect, const TEffectSource& Source);
  void RunCollectChoice(const TMirt_Effect& Effect, const TEffectSource& Source);
  void RunAura(const TMirt_Effect& Effect);
  void RunSceneChange(const TMirt_Effect& Effect);
  // Types 19 and 27 (effect_services.cpp).
  void RunNpcService(const TMirt_Effect& Effect, const TEffectSource& Source);
  void RunFeatureCommand(const TMirt_Effect& Effect, const TEffectSource& Source);
  // Step 12 of the tick in the map modes: the managers, the camera, event
  // objects and work spots.
  void TickMapModes();
  // Loads the ground of Map by the scene mode for the own man's position; a
  // corrected position is reported. WithEntryExtras: the home floor, zone
  // and event objects and the home's element states of a map entry (not of
  // a return from battle). True when the entry ends there (a boat scene, a
  // home map).
  bool LoadByMode(uint16_t Map, bool WithEntryExtras);
  void ReportCorrectedPosition(int32_t X, int32_t Y, int32_t NewX, int32_t NewY);
  void ApplyDayLight();
};

// The game clock as received, in ke.
extern uint32_t GameKe;

// The eight path finders of the world: for the men on the map and the own
// character (on the 51 x 39 and 41 x 31 grids and the diamond grid of
// building maps), for the children, and for the creatures.
class Twb_FindPath;
class Twb_FindDiamondPath;
extern std::unique_ptr<Twb_FindPath> ManPathFinder, ChildPathFinder;
extern std::unique_ptr<Twb_FindPath> ManPathFinderSmall, ChildPathFinderSmall;
extern std::unique_ptr<Twb_FindDiamondPath> ManDiamondPathFinder, ChildDiamondPathFinder;
extern std::unique_ptr<Twb_FindPath> HunterPathFinder, HunterPathFinderSmall;

// A wish lantern; a press makes a wish (the scene's own work).
class Tpelk_WishLight : public TMapObject {
public:
  Tpelk_WishLight() = default;
  void Press() {}
  void MapPress(int32_t, int32_t) override { Press(); }
};

// The piece of scene music kind Kind: 1 "BAK001", 2 "SCENE1", 3 "sea",
// 4 "SCENE2"; empty (nothing to play) for any other kind.
std::string SceneMusicPiece(int32_t Kind);

// Exists while the game world stage runs.
extern std::unique_ptr<Twb_SceneCtrl> SceneCtrl;

// True when the own man's drawn look plays a merchant (11-18, 138-145).
bool IsMerchantFigure();
// The level of a learned martial art of the own character, -1 when not
// learned.
int GetLearnedArtLevel(int16_t ArtId);
// Mode 1: the own character carries every listed item; mode 2: any of
// them; other modes false.
bool HasItems(const std::vector<uint16_t>& ItemIds, int Mode);
// Launches a character firework of Text at (X, Y) in the first free of the
// ten slots; nothing when all fly.
void LaunchTextFirework(Twb_SceneCtrl& Scene, int32_t X, int32_t Y, const std::string& Text);
