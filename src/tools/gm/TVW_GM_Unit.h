#pragma once
// The game-master tools: the command window (as far as built), the
// attribute window the server's answers fill, the monitor settings and log,
// and the receive handlers of the answers.
#include <cstdint>
#include <memory>
#include <string>

#include "tools/gm/gm_list_form.h"

class Twb_StageCtrl;

class TVW_GMForm {};

extern std::unique_ptr<TVW_GMForm> GMForm;

// The attribute monitor's settings. They outlive the command window: its
// commands release the window while the monitor goes on asking for the
// player and its log goes on growing.
struct TGmState {
  int32_t FMonitorMinutes = 0;  // 0: no interval, the next dump empties the log
  int32_t FMonitorTarget = 0;   // the monitored player's id
};
extern TGmState GmState;

// The window of a player's attributes, battle counts and the scene's men.
class TVW_ShowAtrForm : public TGmListForm {
public:
  // The window, made and registered with the window manager when missing.
  static TVW_ShowAtrForm& Open();
  void Paint() override;
};

extern std::unique_ptr<TVW_ShowAtrForm> VW_ShowAtrForm;

// The bytes of a player's record in message 172 after its sub-code.
constexpr size_t PlayerDumpSize = 5678;

// One progress entry of a life skill (8 bytes of the record).
struct TLifeSkillProgress {
  uint8_t Period = 0;
  uint8_t Skill = 0;
  uint16_t Level = 0;
  uint32_t Points = 0;
};
// "(日)_伐木 等级:5/20%": empty when the entry has neither a period mark
// nor a skill name.
std::string FormatLifeSkillProgress(const TLifeSkillProgress& Entry);

// The monitor log's file in the data folder.
std::string GmMonitorLogPath();

namespace GmAnswers {
// Message 140: the mute notices and a player's battle counts.
void HandleGmNotice(const std::string& Body);
// Message 141: a player's address.
void HandlePlayerAddress(const std::string& Body);
// Message 156: the locked players.
void HandleLockedList(const std::string& Body);
// Message 172 sub-code 1: a player's whole record; Body starts at the sub-code.
void HandlePlayerDump(const std::string& Body);
}  // namespace GmAnswers
