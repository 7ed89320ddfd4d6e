#pragma once
// The game-master tools: the command window and its prompts, the attribute
// window the server's answers fill, the picker, the monitor settings and
// log, and the receive handlers of the answers.
#include <cstdint>
#include <memory>
#include <string>

#include "tools/gm/gm_list_form.h"
#include "ui/wb_menu.h"

class Twb_StageCtrl;
class Twb_TextInputForm;
class Twb_Button;

// The game masters' settings that outlive the command window: its commands
// and the picker release the window while the attribute monitor goes on
// asking for the player, its log goes on growing and the attribute window
// still offers the picker. A fresh command window starts them over.
struct TGmState {
  int32_t FMonitorMinutes = 0;  // 0: no interval, the next dump empties the log
  int32_t FMonitorTarget = 0;   // the monitored player's id
  int32_t FJumpTarget = 0;      // the last jump's player (0 none), for Alt+T
  int32_t FPickTarget = 0;      // the player the picker acts on
  // The last name typed into the window's name prompts: every later plain
  // command of the same window carries it.
  std::string FText;
};
extern TGmState GmState;

// The command names by command number 1-21, for the repeat key's notice.
extern const char* const GmCommandNames[21];
// The id typed first for the lock, jail and rename commands; the
// organisation and player-name commands send it as their target.
extern int32_t GmTargetId;
extern uint16_t GmItemCode;
// The tools' own three prompts: 1 the new name, 2 the monitored id and the
// item count, 3 the item code. Made with the command window, registered.
extern std::unique_ptr<Twb_TextInputForm> GmTextInputs[3];

// The game master's command window: 22 rows, each a command.
class TVW_GMForm : public TGmListForm {
public:
  // The rows by the own character's staff class, the local address read.
  TVW_GMForm();

  uint8_t FCommand = 0;        // the command being run
  std::string FLocalAddress;   // this machine's address
  uint8_t FInspector = 0;      // the own character is an inspector
  int32_t FItemReceiver = 0;   // of the item grant

  // Runs the row of list index Index: the rights, then its prompts and
  // request.
  void RunCommand(int32_t Index);
  void RowClicked(int32_t Index) override { RunCommand(Index); }
  // The men of the own map into the attribute window.
  void ListSceneMen();
  // Watching PlayerId's battle (command 17 and the picker): the battle is
  // prepared and asked for in the watching mode.
  static void Watch(bool OK, int32_t PlayerId);
  // Hides, unregisters and frees the window; the global is cleared.
  static void Release();

protected:
  void PaintHeading() override;

private:
  void AskId(const char* Prompt, void (TVW_GMForm::*Answer)(bool, int32_t));
  void IdEntered(bool OK, int32_t Id);
  void LockMinutesEntered(bool OK, int32_t Minutes);
  void DaysEntered(bool OK, int32_t Days);
  void ItemReceiverEntered(bool OK, int32_t Id);
  void ItemCodeEntered(bool OK, int32_t Code);
  void CountEntered(bool OK, int32_t Count);
  void MonitorMinutesEntered(bool OK, int32_t Minutes);
  void MonitorIdEntered(bool OK, int32_t Id);
  void BattleNumberEntered(bool OK, int32_t Number);
  void NameEntered(bool OK, const std::string& Name);
  void OrgNameEntered(bool OK, const std::string& Name);
  void GroundView();
  bool Refused(int32_t Row) const;
};

extern std::unique_ptr<TVW_GMForm> GMForm;

// F9 for a game master of a list class: the monitor stops, the command
// window is made on first use and shown.
void OpenGmWindow();
// The ground view's switches (command 19), from the command window and from
// its repeat by Alt+Z alike: view staff move the men's name labels;
// inspectors also switch the scene's object layer and the staff NPCs, whose
// visibility follows at once.
void ToggleGroundView();
// F9 and Alt+T (the last jump again), registered by the tools folder.
class THotKeyTable;
void RegisterGmHotKeys(THotKeyTable& Keys);

// The window of a player's attributes, battle counts and the scene's men.
class TVW_ShowAtrForm : public TGmListForm {
public:
  // The window, made and registered with the window manager when missing.
  static TVW_ShowAtrForm& Open();
  // A row opens the picker for the man of the own map at that place.
  void RowClicked(int32_t Index) override;
};

extern std::unique_ptr<TVW_ShowAtrForm> VW_ShowAtrForm;

// The picker of the attribute window: jump to the player or watch him.
class TZOV_SelForm : public TSolidForm {
public:
  TZOV_SelForm();
  Twb_Button* FCloseButton = nullptr;

  void ShowWindow();
  // The choice under the point runs; with or without one, the picker, the
  // attribute window and the command window all go.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void Close();
  // The choice at the screen point, -1 for none.
  int32_t ChoiceAt(int32_t X, int32_t Y) const;
  void Paint() override;
};

extern std::unique_ptr<TZOV_SelForm> ZOV_SelForm;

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
