#pragma once
// The control panel at the bottom of the game frame, and the six system
// buttons at the right edge.
//
// Least form until the game frame is built: a registered window along the
// bottom of the screen holding the chat input editor and the practice
// button, and the state the per-character settings show and restore (skill
// shortcut slots, the chat channel button, the folded parts and the second
// message window). It draws nothing of its own.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_ControlForm : public TSolidForm {
public:
  static constexpr int SkillSlotCount = 8;

  // At the bottom of the screen with its chat input, hidden until shown.
  Twb_ControlForm();

  Twb_Editor* FChatEditor = nullptr;     // the chat input line
  Twb_Button* FPracticeButton = nullptr;
  uint8_t FCtrlHeld = 0;                 // Ctrl is held in a scene
  int32_t FTalkTarget = 0;               // the private-chat target's id
  // The stage marks 1 to 22 of the event maps ([0] unused): set by the
  // server's event messages, cleared by every scene load request.
  std::array<bool, 23> FEventMarks{};

  // Makes the player with this id the private-chat target.
  void SetTalkTarget(int32_t PlayerId) { FTalkTarget = PlayerId; }
  // The whisper-target entry's answer: a name the player directory does not
  // hold gives the notice Name + " 不在游戏中"; a known one becomes the
  // target, announced in the chat window, and the private channel is
  // selected. Nothing without OK.
  void SetTalkTargetByName(bool OK, const std::string& Name);
  // The chat input's channel (0..8), from the channel pop-up.
  void SelectChannel(int32_t Channel) { FChatChannel = Channel; }
  // Shortcut-bar paging by Ctrl with PgUp, PgDn, Left, Right, Up and Down;
  // the pages come with the game frame's work.
  void FirstShortcutPage() {}
  void LastShortcutPage() {}
  void PrevShortcutPage() {}
  void NextShortcutPage() {}
  void PrevShortcutSet() {}
  void NextShortcutSet() {}

  // Shows a command code in a skill shortcut slot (-1 = empty). The first
  // decimal digit is the command group (group 8 looked up as 6).
  void SetSkillSlot(int Slot, int32_t Code);
  int32_t SkillSlot(int Slot) const { return FSkillSlots[Slot]; }

  // The channel button: the chat input channel 0..8 and its caption (GB).
  int32_t FChatChannel = 2;
  std::string FChatChannelCaption;

  // Fold the gauge column or the shortcut bar, or unfold it.
  void ToggleGaugePanel() { FGaugeFolded = !FGaugeFolded; }
  void ToggleShortcutBar() { FShortcutFolded = !FShortcutFolded; }
  // Steps the second message window through its states 0 shown, 1 hidden, 2.
  void CycleNoteForm2() { FNoteForm2State = (FNoteForm2State + 1) % 3; }

  bool FGaugeFolded = false;
  bool FShortcutFolded = false;
  int FNoteForm2State = 0;

  // Removes the words of the word list from a chat text, compared on an
  // upper-cased copy.
  static std::string StripDirtyWords(const std::string& Text);
  // The item shortcut pages: the current page number; the role's 8
  // shortcut slots copied into and out of the current page (at their least
  // the counts of copies).
  int32_t FShortcutPage = 0;
  void SaveShortcutPage() { ++FPageSaves; }
  void LoadShortcutPage() { ++FPageLoads; }
  int32_t FPageSaves = 0, FPageLoads = 0;
  // The arrival timer (map 2496) and the counters the battle start clears.
  uint32_t FArrivalTimer = 0;
  int32_t FCounterTable93 = 0, FCounter93 = 0;
  int32_t FBattleCounters = 0;
  // The most arts the own character may learn: 16 until the server says.
  uint16_t FArtLimit = 16;
  // Two flags the server sets and the rebirth-skill confirmation toggles.
  uint8_t FReinforceInBattle = 0;
  uint8_t FActiveMode = 0;

private:
  int32_t FSkillSlots[SkillSlotCount] = {-1, -1, -1, -1, -1, -1, -1, -1};
};

// One of the six right-edge buttons, folded or unfolded.
class Twb_SysButton {
public:
  void ToggleFolded() { FFolded = !FFolded; }
  bool FFolded = false;
  bool FVisible = true;  // hidden while a mini-game runs
};

// Exist while the game world stage runs.
extern std::unique_ptr<Twb_ControlForm> ControlForm;
constexpr int SysButtonCount = 6;
extern std::unique_ptr<Twb_SysButton> SysButtons[SysButtonCount];
