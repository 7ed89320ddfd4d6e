#pragma once
// The dice table against the house (scene mode 4, dice kind 0): the player
// puts money on up to 26 spots while three dice are shaken under a cup,
// confirms, and the server rolls and settles (message 155). The bets come
// off the purse at once and go back when a bet is removed or the player
// leaves before the result. Message 154 opens this table (kind 1) or the
// team table (kind 3) and fills the game masters' locked-players list
// (kind 4).
//
// What both dice tables share lives here too: the opening and closing of
// scene mode 4, the picture loading and the buttons.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"
#include "scene/wb_scene.h"

class Twb_Mem8bit;
class Twb_MrgFile;
class Twb_PlainPic;
class Twb_StageCtrl;
class ReceiveTable;

// --- Shared by both tables ----------------------------------------------------

// The tables' texts are yellow, a hint white, an unconfirmed seat's points red.
constexpr uint16_t DiceYellow = 0xFFE0, DiceWhite = 0xFFFF, DiceRed = 0xF800;

// The archive entry Name as a picture keyed on colour 0 (empty without it).
std::unique_ptr<Twb_Mem8bit> DicePicture(Twb_MrgFile* Archive, const std::string& Name);
// The 800 x 600 JPEG entry Name of the archive FileName; black when the
// archive, the entry or its decoding fails.
std::unique_ptr<Twb_PlainPic> DiceBackground(const char* FileName, const std::string& Name);
// Name, or Name + "s" when the player shows simplified characters.
std::string DiceVariant(const std::string& Name);
// Draws Picture (when loaded) keyed into the back buffer at (X, Y).
void DrawDicePicture(const Twb_Mem8bit* Picture, int32_t X, int32_t Y);
// GB Text into the back buffer, small font (Large false) or large.
void DrawDiceText(int32_t X, int32_t Y, const std::string& Text, uint16_t Color, bool Large,
                  int32_t Width = 200, int32_t Height = 30);
// Lit for 1500 ms, then dark for 500 ms, counted from Since.
bool DicePromptLit(uint32_t Since);
// The six system buttons and the important-message window go while a dice
// table is open and come back when it closes.
void ShowDiceSystemWindows(bool Shown);
void AddDiceNotice(const char* Text);

// A button of the tables: its rectangle, the pressed look and two pictures.
struct TDiceButton {
  TRect Rect{};
  bool Pressed = false;
  std::unique_ptr<Twb_Mem8bit> Normal, Down;

  TDiceButton();
  TDiceButton(TDiceButton&&) noexcept;
  TDiceButton& operator=(TDiceButton&&) noexcept;
  ~TDiceButton();
  void Load(Twb_MrgFile* Archive, const TRect& Where, const std::string& NormalName,
            const std::string& DownName);
  bool Contains(int32_t X, int32_t Y) const;
  void Paint() const;
};

// --- The table against the house ------------------------------------------------

// A betting spot: its rectangle, the mouse over
// it, its odds, the amount on it this round and whether its amount input
// was opened.
struct TDiceSpot {
  TRect Rect{};
  uint8_t Hovered = 0;
  int32_t Odds = 0;
  int32_t Bet = 0;
};

class TVW_DiceHandle {
public:
  static constexpr int32_t SpotCount = 26;
  static constexpr int32_t MaxBet = 10000;
  static constexpr uint32_t ShakeStepMs = 100, ResultDelayMs = 2000;
  enum : uint8_t { Shaking = 0, Betting = 1, Result = 2, Asking = 3 };

  // Loads the pictures and lays out the spots; shaking; remembers the scene
  // mode to restore.
  explicit TVW_DiceHandle(TSceneMode Restore);
  ~TVW_DiceHandle();
  TVW_DiceHandle(const TVW_DiceHandle&) = delete;
  TVW_DiceHandle& operator=(const TVW_DiceHandle&) = delete;

  // The scene's calls while the table is open.
  void Paint();
  void MouseDown(bool Right, int32_t X, int32_t Y);
  void MouseUp();
  void MouseMove(int32_t X, int32_t Y);

  // The amount input's answer for the current spot.
  void BetEntered(bool Ok, int32_t Amount);
  // The play-again question's answer.
  void AnswerAgain(bool Ok);
  void NewRound();
  // Message 155: the dice and the new purse.
  void ApplyResult(uint8_t Die1, uint8_t Die2, uint8_t Die3, int32_t NewPurse);

  std::unique_ptr<Twb_PlainPic> FBackground;
  std::array<TDiceSpot, SpotCount> FSpots{};
  std::array<std::unique_ptr<Twb_Mem8bit>, 6> FDicePics;
  std::unique_ptr<Twb_Mem8bit> FCup, FCupBase, FChip;
  std::array<std::unique_ptr<Twb_Mem8bit>, 6> FShakePics;
  TDiceButton FConfirmButton, FRepeatButton, FLeaveButton;
  uint32_t FShakeTime = 0;   // the last shake step
  uint32_t FPromptTime = 0;  // the prompt's blink starts here
  uint32_t FResultTime = 0;  // the cup came up
  int32_t FAnimation = 0;    // the shaking frame, later the cup's offset
  int32_t FCycles = 0;
  uint8_t FCupClosed = 1;
  int32_t FMouseX = 0, FMouseY = 0;
  int32_t FCurrentSpot = -1;
  uint8_t FInputOpen = 0;
  std::array<int32_t, SpotCount> FLastBets{};
  uint8_t FBetsTouched = 0;
  uint8_t FState = Shaking;
  TSceneMode FRestoreMode;
  std::array<int32_t, 3> FDice{1, 1, 1};
  int64_t FWin = 0;
  int32_t FTotal = 0;

private:
  void ShakeCup();
  void LiftCup();
  void ShowResult();
  void DrawChips() const;
  void DrawDice() const;
  void Leave();
  void Repeat();
  void Confirm();
  static int64_t Purse();
  static void SetPurse(int64_t Value);

  // The answers of the shared dialogs hold it weakly.
  std::shared_ptr<const void> FLife;
};

extern std::unique_ptr<TVW_DiceHandle> DiceHandle;

// Message 154 (kind 1 this table, 3 the team table, 4 the locked players)
// and 155 (the result of a round).
void RecvDiceTable(Twb_StageCtrl& Stage, const std::string& Body);
void RecvDiceResult(Twb_StageCtrl& Stage, const std::string& Body);

namespace GameTables {
// The receive handlers of the table games: 154, 155 and 171.
void RegisterHandlers(ReceiveTable& Table);
}
