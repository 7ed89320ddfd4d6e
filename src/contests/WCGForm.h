#pragma once
// The windows of contests and the other battle modes that the input routing
// meets, at their least: the ranking pop-up (closed by any press), the
// mode-19 battle display, the cross-server battle window, its camp choice
// and the tournament pop-up of the match map.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Tzov_RankPop : public Twb_PopForm {
public:
  Tzov_RankPop() = default;
  bool TakesPressesAnywhere() const override { return true; }
};

class Tzov_Warkind_19_Form : public TSolidForm {
public:
  Tzov_Warkind_19_Form() = default;
  // The HUD's own keys: in battle kind 19 the battle hands it the letters
  // A, B, D, F, G, I, O, S and W. At its least it does nothing with them.
  virtual void HandleKey(uint16_t Key) { (void)Key; }
  // The HUD's own chat input: its channel and private-chat target.
  int32_t FTalkTarget = 0;
  int32_t FChatChannel = 0;
  // Makes the player the private-chat target, says so in the chat window
  // (kind 3) and selects the private channel.
  void SetTalkTarget(int32_t PlayerId);
  // The whisper-target entry's answer; an unknown name is dropped.
  void SetTalkTargetByName(bool OK, const std::string& Name);
  void SelectChannel(int32_t Channel) { FChatChannel = Channel; }
  // The seven side members of the war (player ids, 0 unused).
  int32_t FSideMembers[7] = {};
  bool IsSideMember(int32_t PlayerId) const;

  // What the battle reads and sets of the window, at its least: the state
  // (0..3), the selected team member (1..14) and skill (1..5), per skill its
  // state, cool-down (seconds) and start (tick clock), the skill waiting for
  // a target (1..6), a target the window asked for, the aiming mode (0-2),
  // the unit table and the four skill slots shown.
  struct TWarUnit {
    uint8_t Type = 0;
    int32_t PlayerId = 0;
    uint16_t Skills[6] = {};
  };
  uint8_t FState = 0;
  int32_t FSelectedUnit = 0, FSelectedSkill = 0, FPendingSkill = 0;
  uint8_t FSkillState[5] = {};
  int32_t FSkillCooldown[5] = {};
  uint32_t FSkillStart[5] = {};
  uint8_t FPendingTarget = 0, FAimMode = 0;
  uint8_t FHideSelection = 0;  // hides the grid's selection frames in battle kind 19
  TWarUnit FUnits[14];
  int32_t FSkillSlots[4] = {};
  void SelectUnit(int32_t Index) { FSelectedUnit = Index; }
  void SetSkillSlot(int32_t Slot, int32_t Value) {
    if (Slot >= 1 && Slot <= 4) FSkillSlots[Slot - 1] = Value;
  }
};
extern std::unique_ptr<Tzov_Warkind_19_Form> Warkind19Form;

// The camp choice; nil when closed.
class TZov_WCGSelParty : public TSolidForm {
public:
  TZov_WCGSelParty();
  Twb_Button* FButtons[3] = {};
};
extern std::unique_ptr<TZov_WCGSelParty> WCGSelParty;

// The cross-server battle window: opening refreshes its game list and
// focuses it.
class TZov_WCGForm : public TSolidForm {
public:
  TZov_WCGForm() = default;
  void Open();
};
extern std::unique_ptr<TZov_WCGForm> WCGForm;

// The tournament information pop-up: one page of a group.
class Tzov_Pop_5 : public TSolidForm {
public:
  Tzov_Pop_5() = default;
  int32_t FPage = 0, FGroup = 0;
  // The story dialogue that opened it hands on its start tick and the
  // seconds left of its limit.
  uint32_t FOpenTick = 0;
  int32_t FRemaining = 0;
  void ShowPage(int32_t Page, int32_t Group);
};
extern std::unique_ptr<Tzov_Pop_5> Pop5;
