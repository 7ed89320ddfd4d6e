#pragma once
// The shark screens of the scene's mini-game mode: the pet shark's
// training (kind 57), its catching game (58) and the shark race (59). Each
// lives in its global while its game runs; the scene ticks it, draws it
// into the back buffer and routes the mouse to it, and frees it when the
// game ends. A screen never ends itself: it asks the scene for the end
// (AskMiniGameEnd), which comes at the scene's next tick.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/luck/Gorp_GameUnit.h"
#include "platform/rect.h"

class TGorp_Ani;
class TGorp_Num;
class Twb_Mem8bit;
class Twb_MenuHandler;

// The shark screens' area: its top left corner and its size.
constexpr int32_t SharkOriginX = 85, SharkOriginY = 0, SharkScreenWidth = 630, SharkScreenHeight = 470;

// The pet shark's 30-second training: the player steers the shark with the
// mouse while bombs drift in from the left; each touch is reported, and at
// the end the number of touches. A right press makes the shark bite: it
// then neither moves nor touches bombs.
class TGorp_TrainShark {
public:
  static constexpr int32_t Bombs = 40;
  static constexpr uint32_t ShowResultMs = 3000;

  TGorp_TrainShark();
  ~TGorp_TrainShark();

  std::unique_ptr<Twb_Mem8bit> FFramePic;
  TRect FArea{};
  uint8_t FFinished = 0;
  uint32_t FFinishTime = 0;
  std::unique_ptr<TGorp_GameUnit> FBackground;
  std::unique_ptr<TGorp_GameUnit> FShark;
  std::unique_ptr<TGorp_Ani> FBiteAni;
  std::array<std::unique_ptr<TGorp_GameUnit>, Bombs> FBombs;  // bombs 1-40 at 0-39
  int32_t FActiveBombs = 0;
  std::unique_ptr<TGorp_Num> FCountdown;
  uint8_t FAttacking = 0;
  uint8_t FClosed = 0;
  int32_t FHitCount = 0;

  void Tick();
  void Paint(Twb_MenuHandler& Handler);
  void MouseMove(int32_t X, int32_t Y);
  void Attack(int32_t X, int32_t Y);
  void AttackEnd();
  bool HitsShark(const TRect& Box) const;
  void SpawnBombs();
  // Bomb I (1-based) placed at (X, Y) would overlap a visible bomb among
  // the first Limit.
  bool SpotTaken(int32_t I, int32_t X, int32_t Y, int32_t Limit) const;
  void Finish();
};

// The 60-second catching game: the shark moves left and right under falling
// food and bombs; each catch is reported as it happens, and at the end the
// score, with a win (30 points or more) or loss animation for 3 seconds.
class TGorp_SharkGame {
public:
  static constexpr int32_t Items = 30;
  static constexpr uint32_t SpawnGapMs = 100;
  static constexpr uint32_t ShowResultMs = 3000;
  static constexpr int32_t WinningScore = 30;

  TGorp_SharkGame();
  ~TGorp_SharkGame();

  std::unique_ptr<Twb_Mem8bit> FFramePic;
  std::unique_ptr<Twb_Mem8bit> FBackPic;
  TRect FArea{};
  uint8_t FFinished = 0;
  uint8_t FWon = 0;
  uint32_t FFinishTime = 0;
  std::unique_ptr<TGorp_GameUnit> FCatcher;
  std::unique_ptr<TGorp_Ani> FEndAni;
  std::array<std::unique_ptr<TGorp_GameUnit>, Items> FItems;  // items 1-30 at 0-29
  uint32_t FLastSpawn = 0;
  int32_t FScore = 0;
  std::unique_ptr<TGorp_Num> FCountdown;

  void Tick();
  // Draws the screen, then settles the catches of this frame.
  void Paint(Twb_MenuHandler& Handler);
  void MouseMove(int32_t X, int32_t Y);
  bool HitsCatcher(const TRect& Box) const;
  void SpawnItems();
  bool SpotTaken(int32_t I, int32_t X, int32_t Y, int32_t Limit) const;
  void Finish();
};

// One racer of the race, in the order of the set-up message.
struct TShark_Data {
  uint8_t Section = 0;  // 0-4; four sections make the race
  std::string Name;     // GB, from the race room's seats
  uint8_t Lane = 0;
  int32_t Id = 0;
  int32_t Color = 0;  // 1 black, 2 blue, 3 green, 4 red
  double Speed = 0;   // finite: a speed that is not a number counts as 0
  int32_t Progress = 0;
  uint8_t GaveUp = 0;
  uint8_t Rank = 0;
};

// The race of up to five pet sharks, watched: the server runs it through
// message 172 and the race sends nothing. A start countdown and gate, the
// sharks swimming right to left through four sections over scrolling
// water, bites and give-ups, the player's rank and distance, and at the
// end the ranking with a prize line; seven seconds after the results the
// race asks for its end.
class TGorp_SharkRace {
public:
  static constexpr int32_t MaxRacers = 5;
  static constexpr uint32_t ResultsShownMs = 7000;

  TGorp_SharkRace();
  ~TGorp_SharkRace();

  TRect FArea{};
  std::unique_ptr<Twb_Mem8bit> FFramePic;
  std::unique_ptr<Twb_Mem8bit> FBiteFrame;
  std::array<TShark_Data, MaxRacers> FRacers{};
  int32_t FRacerCount = 0;  // racers of the set-up, at most five
  std::array<int32_t, 4> FSectionScene{};  // sections 1-3 at 1-3
  std::unique_ptr<TGorp_GameUnit> FGate;
  std::array<std::unique_ptr<TGorp_GameUnit>, 4> FEndBalls;
  std::vector<std::unique_ptr<TGorp_GameUnit>> FRacerUnits;  // FRacerCount entries
  std::vector<std::unique_ptr<TGorp_Ani>> FRacerAnis;        // FRacerCount entries
  std::vector<std::string> FResultLines;                     // at most MaxRacers + 2
  std::unique_ptr<TGorp_Ani> FBiteAni;
  std::array<std::unique_ptr<TGorp_GameUnit>, 5> FScenes;
  std::array<std::unique_ptr<TGorp_GameUnit>, 5> FBranches;
  uint8_t FScene = 0;
  uint8_t FOwnIndex = 0;
  std::unique_ptr<TGorp_Num> FCountdown;
  uint8_t FPhase = 1;
  int32_t FDistance = 0;
  uint8_t FOwnRank = 0;
  uint32_t FResultTime = 0;
  uint8_t FFinishReached = 0;
  int32_t FBiteIndex = -1;

  // Lane Lane's line for Count racers in the current phase: a unit's top at
  // the set-up, its centre line after a launch.
  int32_t LaneY(int32_t Lane, int32_t Count) const;
  // Body follows the sub-code; a short body raises (the drain drops the
  // rest of the message).
  void HandleMessage(uint8_t SubCode, const std::string& Body);
  void Tick();
  void Paint(Twb_MenuHandler& Handler);
  int32_t FindRacer(int32_t Id) const;
  void StartRace();
  void SpawnBranches();

private:
  void Setup(const std::string& Body);
  void Progress(const std::string& Body);
  void Results(const std::string& Body);
  void Bite(const std::string& Body);
  void SwimOn(TGorp_GameUnit& Unit, int32_t DriftFrom);
};

// "第" + the numeral + "名" + two blanks + the name padded with blanks to
// 17 bytes + two blanks + wins "胜" losses "负" (GB), for Place 1-10.
std::string SharkRaceResultLine(int32_t Place, const std::string& Name, uint16_t Wins, uint16_t Losses);

extern std::unique_ptr<TGorp_TrainShark> TrainShark;
extern std::unique_ptr<TGorp_SharkGame> SharkGame;
extern std::unique_ptr<TGorp_SharkRace> SharkRace;
