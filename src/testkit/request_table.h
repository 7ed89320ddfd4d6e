#pragma once
// Golden-bytes tables of the request builder: each case sends on a fresh
// queue and must leave exactly its bytes, or nothing; and a fake of the
// game's side of the builder whose answers a test sets.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "net/wb_msgsender.h"

struct TRequestCase {
  const char* Name;
  std::function<void(Twb_MsgSender&)> Send;
  std::string Bytes;  // empty: nothing is sent
};

// Runs the cases on a connection and builder of their own (Commute and
// MsgSender for the call) and reports every case whose queues differ.
void ExpectRequestBytes(const std::vector<TRequestCase>& Cases);

// The game's side of the builder with answers set by the test; what the
// builder hands it is recorded. Installed as MsgSenderGame while it lives.
class FakeMsgSenderGame : public TMsgSenderGame {
public:
  FakeMsgSenderGame();
  ~FakeMsgSenderGame() override;

  bool OwnMan(int32_t&, int32_t&, int32_t&) override { return false; }
  bool RaceProgress(int32_t&, int32_t&, int32_t&) override { return false; }
  void SetRacePoint(int32_t) override {}
  void ClearRaceFinish() override {}
  void Notice(const std::string& Text) override { Notices.push_back(Text); }
  void CancelHeldWalk() override {}

  void KeepSentText(TKeptText Which, const std::string& Text) override {
    Kept.push_back({Which, Text});
  }
  uint8_t PendingTeleportSlot() override { return TeleportSlot; }
  void ClearPendingTeleportSlot() override { TeleportSlot = 0; }
  bool StudyArtWindowOpen() override { return StudyWindow; }
  bool HeadquartersResting() override { return Resting; }
  bool HeadquartersWarLocked() override { return WarLocked; }
  bool MoneyLocked() override { return MoneyLock; }
  bool OwnTradeInviteBarred() override { return Staff; }
  int32_t OwnCharacterId() override { return OwnId; }
  bool OwnIdReserved() override { return Reserved; }
  bool InBattle() override { return Battle; }
  bool DrillWindow(uint16_t& Value, bool& LeaveAfter) override {
    Value = DrillValue;
    LeaveAfter = DrillLeave;
    return Drill;
  }
  void CloseDrillWindow() override { Drill = false; }
  void PrepareQuit() override { QuitPrepared = true; }
  // Each cleared answer kind with the number of requests queued then.
  void ClearBattleInfoAnswer(uint8_t Kind) override {
    ClearedInfo.push_back({Kind, QueuedNow ? QueuedNow() : 0});
  }
  std::string GmWindowText() override { return GmText; }
  void RememberGmRequest(int32_t Target, uint8_t Command, int32_t Value, uint8_t Extra,
                         const std::string& Text) override {
    Gm = {Target, Command, Value, Extra, Text};
  }

  struct TKept {
    TKeptText Which;
    std::string Text;
    bool operator==(const TKept& Other) const {
      return Which == Other.Which && Text == Other.Text;
    }
  };
  struct TGmMemory {
    int32_t Target = 0;
    uint8_t Command = 0;
    int32_t Value = 0;
    uint8_t Extra = 0;
    std::string Text;
  };

  std::vector<std::string> Notices;
  std::vector<TKept> Kept;
  std::vector<std::pair<int, size_t>> ClearedInfo;
  std::function<size_t()> QueuedNow;
  uint8_t TeleportSlot = 0;
  bool StudyWindow = false, Resting = false, WarLocked = false, MoneyLock = false,
       Staff = false, Battle = false;
  int32_t OwnId = 0;
  bool Reserved = false;
  bool Drill = false, DrillLeave = false, QuitPrepared = false;
  uint16_t DrillValue = 0;
  std::string GmText;
  TGmMemory Gm;

private:
  TMsgSenderGame* FBefore;
};
