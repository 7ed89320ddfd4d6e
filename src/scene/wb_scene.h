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

#include "platform/rect.h"
#include "scene/Mirt_Effect.h"
#include "ui/map_object.h"

class Surface;
struct ServiceTables;
class TDZ_Fight;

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
  // Makes every world object or, when one cannot be made, none: the ones
  // made before it are freed, FWorldFailure says why and the error goes on.
  void SetupWorld();
  void FreeWorld();
  // The world objects the world entry fills in exist: the own man's manager,
  // the own character, the ground and the scene.
  bool WorldMade() const;
  // Why the last SetupWorld failed (naming the file when a file was the
  // cause); empty when it made the world.
  std::string FWorldFailure;
  // Told "+Name" for every world object made and "-Name" for every one freed,
  // in order, when set; one for every controller, so that it can be set
  // before the stage makes its controller.
  static std::function<void(const std::string&)> FWorldTrace;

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
  // Both of them, marking the frame only when what shows of the game clock
  // or the light changed.
  void UpdateClockAndLight();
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
  // The race map's display and flags on entering a map.
  void EnterRaceMap(uint16_t Map);
  // The special picture the server gave the own man, shown again on entry.
  void RestoreOwnShape();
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
  // The collected choice's answer: its answers are the event pack's
  // collected ones, not the head effect's, which has none.
  bool QuestionAnswered(int32_t Index);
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
  // Leaves the mode of a kind that made no game: the scene as the short
  // path of the end brings it back, nothing judged or sent.
  void LeaveEmptyMiniGame();
  void OnShipNameInput(bool OK, const std::string& Text);
  void OnPickTarget();
  void OnHqSceneInput(bool OK, const std::string& Text);
  // Moves on whenever the head effect is finished or the queue is emptied.
  uint32_t FEffectGeneration = 0;

  // --- Fields ---------------------------------------------------------------------
  uint8_t FBattlePending = 0;
  uint8_t FSceneChangePending = 0;
  uint32_t FBattlePendingTime = 0;
  uint32_t FLightBlendTime = 0;
  uint32_t FClockBase = 0;
  uint32_t FMiniGameKind = 0;
  uint16_t FMapNo = 0;
  // The map whose route lines the travelling children walk; 0 until the
  // child manager first works it out.
  uint16_t FRouteMap = 0;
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
  // The NPC and event services of type 19, filled by their folders when the
  // controller is made.
  std::unique_ptr<ServiceTables> FServices;
  int32_t FAmbientLight = 0;
  static constexpr int32_t FullLight = 64;  // the ambient light of full day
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
  // A weather effect the war-mode messages show over a battle; the battle
  // step clears it 3 s after the battle controller's FSceneMarkTime.
  uint8_t FBattleWeatherOn = 0;
  // Set by every battle join and kept: the check that the own organisation
  // holds the current map's headquarters is skipped.
  uint8_t FSkipHqCheck = 0;
  uint8_t FHomeMap = 0;
  uint8_t FLayoutMap = 0;
  // When the own pet's errand or outing began: the errand message, the
  // errand window's send and the status window's action button set it.
  uint32_t FPetWorkTime = 0;
  int32_t FMarkX = 0, FMarkY = 0;
  uint16_t FMarkMap = 0;
  uint32_t FMarkTime = 0;
  TSceneMode FSavedMode = TSceneMode::OpenMap;
  int32_t FLastGroundMap = 0;
  // The battle lists: ten (id, role) pairs, filled by message 50/93 and the
  // contest messages' role offers, and eighty campaign entries; the battle
  // end clears both.
  std::array<uint8_t, 80> FBattleList1{};
  std::array<uint8_t, 800> FBattleList2{};
  // The board-game hall's settings of the table it starts, written just
  // before the table game: the players' ids by seat (at most the hall's four
  // seats), the table number, the minutes or seconds of a move, the currency.
  struct TGameTable {
    std::vector<int32_t> FTablePlayerIds;
    uint8_t FTableNo = 0;
    int32_t FTableMoveTime = 0;
    uint8_t FTableCurrency = 0;
  } FGameTable;
  uint8_t FRaceSlot = 0;
  int32_t FRaceValue = 0;
  uint8_t FWeatherSeason = 0;

  // --- Drawing (wb_scene_draw.cpp) -------------------------------------------------
  // Fills the light map and draws the world of the scene mode into the
  // colour buffer (BackBuffer); the stage composes both onto the frame.
  void Draw();
  // The part of the colour buffer that this frame's Draw covers with the
  // opaque tile ground before anything is drawn over it (empty outside the
  // open map): the stage need not clear it first.
  TRect GroundCover() const;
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

  // --- Battle set-up (wb_scene_battle.cpp) ----------------------------------
  // Fills the battle controller's request values for a battle the player
  // starts against Target (a non-player target, target kind 0, is raised by
  // 100,000,000) and picks the ground by where the own man stands.
  void PrepareBattle(int32_t& Target, uint8_t StartKind, uint8_t StartFlag, uint8_t TargetKind,
                     uint8_t SideA, uint8_t SideB);
  // The same for a scripted battle (non-player talks, event objects).
  void PrepareScriptBattle(uint8_t StartKind, uint8_t StartFlag, uint8_t TargetKind, uint8_t SideA,
                           uint8_t SideB);
  // The scripted battle of effect row Row for event object ObjectNo (0
  // none); sends the battle request. X, Y and Direction are not used.
  void StartScriptBattle(int32_t Row, int32_t X, int32_t Y, uint8_t Direction, int32_t ObjectNo);
  // The battle start values of message 209, in the order each set-up takes
  // them: a battle on the map ground, and an event battle of effect row
  // EventBattleNo. They fill the battle state the start handler made; false
  // (nothing filled) for a start that names a row or object at 3200 or
  // beyond.
  bool SetupBattleState(int32_t BattleNo, bool Flag7, uint8_t Value8, uint8_t SideMode,
                        uint8_t BattleKind, uint8_t Value11, uint8_t BattleType, int32_t BattleMap,
                        int32_t Value17, uint16_t ObjectIndex);
  bool SetupEventBattle(int32_t BattleNo, uint16_t EventBattleNo, int32_t Value17, uint8_t Value8,
                        uint8_t Flag7, int32_t BattleMap, uint8_t BattleKind, uint8_t Value11,
                        uint8_t BattleType, uint8_t SideMode);
  // The headquarters map Map as a battlefield: its layout, the own man off
  // a blocked cell, the map size and the view; its buildings cleared.
  void LoadHqBattlefield(int32_t Map);
  // Scene maps draw the NPCs at three-quarter size while set.
  uint8_t FSmallFigures = 0;
  // Set once a start-battle request has gone out.
  uint8_t FBattleRequested = 0;
  // Set while a request to talk to an NPC waits for the server's word.
  uint8_t FNpcAnswerPending = 0;

  // Clears Name, then sets it to the name of the place MapNumber stands for;
  // empty when it has none. Reads nothing of the controller (place_names.cpp).
  static void GetPlaceName(uint32_t MapNumber, std::string& Name);

  // --- Mini-game mode (wb_scene_minigame.cpp, wb_scene_minigame_end.cpp) ------
  // Enters scene mode 3 (kind 17 keeps the mode) and makes the game object
  // of Kind.
  void StartMiniGame(int32_t Kind);
  void MiniGameTick();
  void MiniGameDraw();
  // In scene mode 3, what the running game draws over the finished frame on
  // the display surface (the jump game's gauge, the jigsaw's grid).
  void PaintMiniGameLayer(Surface& Target);
  // The running game is over: judges MiniGameWon, tells the server or the
  // map script, frees the game and ends the effect that started it.
  void EndMiniGame();
  // What the window manager hands over in scene mode 3 (mini-game) and 4
  // (dice table). Button 0 is the left button, 1 the right one.
  void MiniGameMouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void MiniGameMouseUp(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void MiniGameMouseMove(uint8_t Shift, int32_t X, int32_t Y);
  void MiniGameKeyDown(uint16_t& Key, uint8_t Shift);
  void MiniGameKeyUp(uint16_t& Key, uint8_t Shift);
  // Whether a game of the mini-game mode runs that takes Esc itself.
  bool MiniGameTakesEscape() const;
  void DiceDraw();
  void DiceMouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void DiceMouseUp(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void DiceMouseMove(uint8_t Shift, int32_t X, int32_t Y);
  // Whether the running game was started by a map-script effect, and the
  // generation of the queue's head that started it: the end judges and
  // ends only that effect.
  uint8_t FMiniGameFromEffect = 0;
  uint32_t FMiniGameEffect = 0;
  // Set when the running game has asked for its end (AskMiniGameEnd); the
  // next mini-game tick ends it.
  uint8_t FMiniGameEndAsked = 0;
  // Set from a game's start to its end. The festival quiz runs outside the
  // mini-game mode, so its end message asks this, not the scene mode.
  uint8_t FMiniGameRunning = 0;
  // The table and shark games the end of a mini-game let go of: their
  // globals are cleared at once, while one of their own operations (a paint,
  // a button, an answer, a message) may still be running; the stage tick
  // frees them (FlushReleasedGames): at most the games one tick ends.
  std::vector<std::shared_ptr<void>> FReleasedGames;
  template <class T>
  void ReleaseGame(std::unique_ptr<T>& Game) {
    if (Game) FReleasedGames.emplace_back(std::move(Game));
  }
  void FlushReleasedGames() { FReleasedGames.clear(); }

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
  // Types 19 and 27 (effect_services.cpp). Type 19 runs the service of the
  // number from FServices.
  void RunNpcService(const TMirt_Effect& Effect, const TEffectSource& Source);
  void RunFeatureCommand(const TMirt_Effect& Effect, const TEffectSource& Source);
  // Types 2, 10, 15, 18 and 26, 20, 25 (wb_scene_handover.cpp): each ends
  // its effect itself when it refuses or is done at once.
  void RunScriptBattleEffect(const TMirt_Effect& Effect, const TEffectSource& Source);
  void RunShopEffect(const TMirt_Effect& Effect);
  void RunStudyEffect(const TEffectSource& Source);
  void RunMiniGameEffect(const TMirt_Effect& Effect);
  void RunPracticeEffect(const TMirt_Effect& Effect);
  void RunDiceGameEffect();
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
  // The weather of the new map, at a map entry and a map exit; a forced
  // weather stays until its own end.
  void ApplyMapWeather(uint16_t Map, uint32_t Now);
  // Battle set-up (wb_scene_battle.cpp): the fighters of an event battle,
  // and the events that follow its end.
  void FillEventFighters(TDZ_Fight& Fight, const TMirt_War& War);
  void SetBattleFollowUps(uint8_t BattleType, int32_t BattleMap, uint16_t Row);
  void ApplyDayLight();
};

// The game clock as received, in ke.
extern uint32_t GameKe;

// The result of the running mini-game: cleared before an effect starts a
// game, written by the game, read when it ends (1 won and 0 lost for most
// kinds, a score or a count for others).
extern int32_t MiniGameWon;

// The eight path finders of the world: for the men on the map and the own
// character (on the 51 x 39 and 41 x 31 grids and the diamond grid of
// building maps), for the children, and for the creatures.
class Twb_FindPath;
class Twb_FindDiamondPath;
extern std::unique_ptr<Twb_FindPath> ManPathFinder, ChildPathFinder;
extern std::unique_ptr<Twb_FindPath> ManPathFinderSmall, ChildPathFinderSmall;
extern std::unique_ptr<Twb_FindDiamondPath> ManDiamondPathFinder, ChildDiamondPathFinder;
extern std::unique_ptr<Twb_FindPath> HunterPathFinder, HunterPathFinderSmall;

// The piece of scene music kind Kind: 1 "BAK001", 2 "SCENE1", 3 "sea",
// 4 "SCENE2"; empty (nothing to play) for any other kind.
std::string SceneMusicPiece(int32_t Kind);

// Exists while the game world stage runs.
extern std::unique_ptr<Twb_SceneCtrl> SceneCtrl;
// The map number of the running scene; 0 while there is none.
int32_t SceneMap();

// The mini-game kind that number Number of a type 18 or 26 effect starts
// for the own character; -1 for none, after the refusal notice if any.
int32_t MiniGameKindOfEffect(int32_t Number, uint8_t Type);

// The two name records of a scripted battle into the battle controller:
// the entry of rol\Lim.mrg named by FileName's part between its last "\"
// and its last "."; a missing entry leaves them, a short one fills what it
// has.
void LoadBattleNames(const std::string& FileName);
// A battle grid file (dat\Bomb<n>.dat, dat\NpcRace<n>.dat): exactly 12,000
// bytes of 4-byte building records; false for a missing file or any other
// size.
bool ReadBattleGrid(const std::string& FileName, std::string& Bytes);

// True when the own man's drawn look plays a merchant (11-18, 138-145).
bool IsMerchantFigure();
// True when the own man's id lies in the reserved range (ReservedIdRange of
// shell/tables/staff_ids.h).
bool OwnIdReserved();
// The level of a learned martial art of the own character, -1 when not
// learned.
int GetLearnedArtLevel(int16_t ArtId);
// Mode 1: the own character carries every listed item; mode 2: any of
// them; other modes false.
bool HasItems(const std::vector<uint16_t>& ItemIds, int Mode);
// Launches a character firework of Text at (X, Y) in the first free of the
// ten slots; nothing when all fly.
void LaunchTextFirework(Twb_SceneCtrl& Scene, int32_t X, int32_t Y, const std::string& Text);
