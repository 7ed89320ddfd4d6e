#pragma once
// The windows of contests and the other battle modes that the input routing
// meets, at their least: the ranking pop-up (closed by any press), the
// mode-19 battle display, the cross-server battle window, its camp choice
// and the tournament pop-up of the match map.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

  // What the battle reads and sets of the window, at its least: the own
  // hero's command state (0 none, 1 plain attack armed, 2 waiting for a
  // battle-map click, 3 skill armed), the hero slot shown (1..14) and the
  // selected skill (1..5), per skill its
  // state, cool-down (seconds) and start (tick clock), the skill waiting for
  // a target (1..6), a target the window asked for, the aiming mode (0-2),
  // the unit table and the four skill slots shown.
  struct TWarUnit {
    uint8_t Type = 0;
    int32_t PlayerId = 0;
    uint16_t Skills[6] = {};
  };
  uint8_t FMode = 0;
  int32_t FViewedSlot = 0, FSelectedSkill = 0, FPendingSkill = 0;
  uint8_t FSkillState[5] = {};
  int32_t FSkillCooldown[5] = {};
  uint32_t FSkillStart[5] = {};
  uint8_t FPendingTarget = 0, FAimMode = 0;
  uint8_t FHideSelection = 0;  // hides the grid's selection frames in battle kind 19
  TWarUnit FUnits[14];
  int32_t FSkillSlots[4] = {};
  void SelectUnit(int32_t Index) { FViewedSlot = Index; }
  void SetSkillSlot(int32_t Slot, int32_t Value) {
    if (Slot >= 1 && Slot <= 4) FSkillSlots[Slot - 1] = Value;
  }

  // What the war mode's messages write: the own hero's slot (1..14) and the
  // own camp's heroes on the small map (player id 0 a free mark).
  int32_t FOwnSlot = 0;
  struct TCampMark {
    int32_t PlayerId = 0, CellX = 0, CellY = 0, Map = 0;
  };
  TCampMark FCampMarks[7];
  // The display's updates, at their least: the skill levels shown (skills
  // 1-4) and each building's look (1-7, the fighter index and life last
  // given); the others do nothing until the display is built.
  uint8_t FSkillLevels[4] = {};
  struct TStructureLook {
    int32_t Index = 0, Life = 0;
  };
  TStructureLook FStructureLooks[8];
  void LoadSlotEntries(int32_t Slot) { (void)Slot; }
  void LoadHeroSkills() {}
  void SetSkillLevel(int32_t Skill, int32_t Level) {
    if (Skill >= 1 && Skill <= 4) FSkillLevels[Skill - 1] = uint8_t(Level);
  }
  void OnSkillUsed(int32_t SkillCode) { (void)SkillCode; }
  void UpdateStructureLook(int32_t Index, int32_t Life, int32_t Building) {
    if (Building >= 0 && Building <= 7) FStructureLooks[Building] = {Index, Life};
  }
  void PlaceCampMark(int32_t Mark) { (void)Mark; }
};
extern std::unique_ptr<Tzov_Warkind_19_Form> Warkind19Form;

// The camp window of the own game table; nil when closed. Its sixteen
// seats show the players' names, scores, ranks and shortened server tags
// in two camps.
class TZov_WCGSelParty : public TSolidForm {
public:
  TZov_WCGSelParty();
  Twb_Button* FButtons[3] = {};
  struct TSeat {
    std::string Name;
    int32_t Score1 = 0, Score2 = 0, Rank = 0;
    std::string Tag;   // shortened
    uint8_t Camp = 0;  // 0 camp one, 1 camp two
  };
  TSeat FSeats[16];
  uint8_t FState = 0;  // the table's state option
  // Shows the window centred and focused.
  void Open();
  // Fills the seats from the own table's players who are on the map (the
  // camp bytes stay).
  void LoadSeats();
  // Hides, unregisters and frees the window; WCGSelParty is cleared.
  void Close();
  void Paint() override;
};
extern std::unique_ptr<TZov_WCGSelParty> WCGSelParty;

// The cross-server battle window: opening refreshes its game list and
// focuses it.
class TZov_WCGForm : public TSolidForm {
public:
  TZov_WCGForm();
  void Open();
  // Rebuilds the list from the table store: creator, display text, name,
  // players and limit of each taken record, in store order.
  void RefreshList();
  std::vector<std::string> FRows;
  void Paint() override;
};
extern std::unique_ptr<TZov_WCGForm> WCGForm;

// The ranking history window of the match server.
class TZov_WCGHistoryForm : public TSolidForm {
public:
  TZov_WCGHistoryForm();
  // Shows the stage controller's ranking in mode 0 (at most 100 rows) or 1
  // (at most 1000), Limit rows at most.
  void ShowRanking(int32_t Mode, int32_t Limit);
  // Shows Count rows of the 59-byte layout from Rows (a ranking page).
  void ShowRows(int32_t Count, const std::string& Rows);
  int32_t FMode = 0, FLimit = 0;
  // The lines shown, at most FLimit (a page: its rows).
  std::vector<std::string> FLines;
  void Paint() override;
};
extern std::unique_ptr<TZov_WCGHistoryForm> WCGHistoryForm;

class Twb_CloseButton;

// The tournament information pop-up: one small modal window of numbered
// pages (the tournament queries, the server's answer pages, the coin
// exchange, the task prompts 3-10, 14-29 and the headquarters entry 11-13).
// One global instance, made by its openers and freed by Close.
class Tzov_Pop_5 : public Twb_Form {
public:
  Tzov_Pop_5();
  uint8_t FPage = 0;
  // The options an opener asked for; a page never shows more than its list.
  uint8_t FOptionCount = 0;
  // The answer lines, at most MaxLines.
  static constexpr size_t MaxLines = 255;
  std::string FDateText;
  std::vector<std::string> FLines;
  uint16_t FTimesHeld = 0, FEdition = 0;
  // 0 while the edition input of page 254 is open: the page is then neither
  // drawn nor hit.
  uint8_t FDrawGate = 1;
  // The task pages count from the start of the talk that opened them: its
  // tick, and the seconds left that the drawing keeps.
  uint32_t FOpenTick = 0;
  int32_t FRemaining = 0;
  int32_t FBackground = -1;
  Twb_CloseButton* FCloseButton = nullptr;
  // A line at the end; past MaxLines the oldest goes.
  void AddLine(const std::string& Line);
  // Shows Page with Count options, focused and modal; pages 252-254 take
  // the large panel.
  void ShowPage(uint8_t Count, uint8_t Page);
  // Lets go of the modal state, unregisters the pop-up and frees it at the
  // next flush; Pop5 is cleared.
  void Close();
  // The edition input's answer: 1-65535 asks for that edition's results.
  void EditionEntered(bool OK, int32_t Value);
  // The options of the page shown, at most the page's list.
  int32_t ShownOptions() const;
  // The option (1..) whose box holds the screen point, 0 for none: the
  // click box from 42 pixels below the top, the hover box from 45.
  int32_t OptionAt(int32_t X, int32_t Y, int32_t BoxTop = 42) const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  void PaintTaskPage();
  void PaintEntryPage();
  void PaintAnswerPage();
  void TaskPress(int32_t Option);
  void EntryPress(int32_t Option);
};
extern std::unique_ptr<Tzov_Pop_5> Pop5;
