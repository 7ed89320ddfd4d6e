#pragma once
// The team dice table (scene mode 4, dice kind 1): the team leader sets a
// stake, the members who play confirm it, then everyone throws two dice in
// turn and the server compares the points and settles. The server's steps
// come as message 171; the player's decisions go as request 0x87.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "games/tables/TVW_Dice_Unit.h"

class TVW_MultiDiceHandle {
public:
  static constexpr int32_t SeatCount = 7;  // the leader, then up to six members
  static constexpr uint32_t FrameStepMs = 50, CountdownMs = 15000, RoundOverMs = 5000;
  enum : uint8_t {
    LeaderNoStake = 0,
    WaitingForStake = 1,
    MustConfirm = 2,
    WaitingForStart = 3,
    WaitingForOthers = 4,
    OwnThrowDue = 5,
    OtherRolling = 6,
    OwnRolling = 7,
    RoundOver = 8
  };

  explicit TVW_MultiDiceHandle(TSceneMode Restore);
  ~TVW_MultiDiceHandle();
  TVW_MultiDiceHandle(const TVW_MultiDiceHandle&) = delete;
  TVW_MultiDiceHandle& operator=(const TVW_MultiDiceHandle&) = delete;

  // The scene's calls while the table is open (moves are not wanted).
  void Paint();
  void MouseDown(int32_t X, int32_t Y);
  void MouseUp();

  void NewRound();
  void StakeEntered(bool Ok, int32_t Amount);
  // Message 171 without its event byte's checks; the table may close.
  void HandleEvent(const std::string& Body);
  // The own character leads the seated team.
  bool OwnLeads() const;
  // The line of the round that is over, for the own seat (GB; empty when
  // the purse did not change).
  std::string RoundOverText() const;
  // The slot of Id among the seats; -1 when none.
  int32_t SlotOf(int32_t Id) const;

  int32_t FStartPurse = 0;
  uint8_t FRollReported = 0;
  std::unique_ptr<Twb_PlainPic> FBackground;
  TDiceButton FStakeButton, FThrowButton, FLeaveButton;
  std::unique_ptr<Twb_Mem8bit> FBetLabel, FTotalLabel, FMoneyLabel, FSpace;
  uint32_t FFrameTime = 0, FPromptTime = 0, FRoundOverTime = 0, FCountdownTime = 0;
  bool FRoundOverStarted = false;
  std::array<std::unique_ptr<Twb_Mem8bit>, 13> FRollPics;
  std::array<std::unique_ptr<Twb_Mem8bit>, 6> FFacePics;
  int32_t FFrame = 1;
  int32_t FCountdown = 1;
  uint8_t FState = LeaderNoStake;
  TSceneMode FRestoreMode;
  int32_t FStake = 0;
  std::array<int32_t, SeatCount> FSeats{};
  std::array<uint8_t, SeatCount> FConfirmed{};
  std::array<int32_t, SeatCount> FPoints{};
  int32_t FNewPurse = 0;
  int32_t FDie1 = 1, FDie2 = 1;
  int32_t FPot = 0;

private:
  void SeatTeam();
  bool MemberConfirmed() const;
  void DrawFaces() const;
  void DrawTexts() const;
  void PromptStake();
  void Throw();
  void PressThrow();
  void Leave();

  std::shared_ptr<const void> FLife;
};

extern std::unique_ptr<TVW_MultiDiceHandle> MultiDiceHandle;

// Closes the team table without a request (the leader left, the round was
// called off).
void CloseTeamDice();
// Message 171: the team table's events.
void RecvTeamDice(Twb_StageCtrl& Stage, const std::string& Body);
