#pragma once
// The windows of contests and the other battle modes that the input routing
// meets, at their least: the ranking pop-up (closed by any press), the
// mode-19 battle display, the cross-server battle window, its camp choice
// and the tournament pop-up of the match map.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Tzov_RankPop : public Twb_PopForm {
public:
  Tzov_RankPop() = default;
  bool TakesPressesAnywhere() const override { return true; }
};

class Twb_Editor;
class Twb_DlgButton;

// A skill of the viewed hero as the display shows it: the first nine fields
// copy a skill level of the hero's kind; the hero's level of the skill (0 not
// learned), its icon (-1 none) and the tick of its last use (0 never).
struct TWarkind19SkillSlot {
  int32_t SkillCode = 0;
  std::string SkillName;
  uint8_t SkillMode = 0;  // 1 passive, 2 active with a range
  uint16_t NeiliCost = 0;
  uint8_t SkillExtra = 0;
  uint8_t Range = 0;
  uint16_t Cooldown = 0;  // seconds
  uint8_t RequiredLevel = 0;
  uint8_t TargetKind = 0;
  uint8_t Level = 0;
  int32_t IconPicture = -1;
  uint32_t LastUseTick = 0;
};

// An own-camp hero on the small map: the cell and map the messages write,
// the small-map point placed from them.
struct TWarkind19CampMark {
  int32_t PlayerId = 0, CellX = 0, CellY = 0, MapCode = 0;
  int32_t MiniY = 0, MiniX = 0;
};

// The war mode's battle display at the bottom of the screen (0, 444), 800 x
// 156, in place of the control panel: the viewed hero's values, items,
// commands and skills, the ability menu, the small map and a chat line.
// Drawing and hints in warkind19_form.cpp, input and the battle commands in
// warkind19_form_input.cpp, chat in warkind19_form_chat.cpp, the updates the
// messages make in warkind19_form_updates.cpp.
class Tzov_Warkind_19_Form : public Twb_Form {
public:
  Tzov_Warkind_19_Form();
  ~Tzov_Warkind_19_Form() override;

  // 0 none, 1 plain attack armed, 2 waiting for a battle-map click, 3 skill
  // armed.
  uint8_t FMode = 2;
  uint8_t FViewedSlot = 0;  // hero slot shown, 0 nothing yet
  uint8_t FOwnSlot = 0;
  uint8_t FLearnMode = 0;   // 1 while the ability menu is open
  uint8_t FSelectedSkill = 0;
  TWarkind19SkillSlot FSkills[5];  // 1-4 (0 unused)
  int32_t FStateIcons[13] = {};    // 1-12
  TWarkind19CampMark FCampMarks[7];
  int16_t FHintItemSlot = -1;
  std::function<void(int32_t)> FOnItemHint;
  int32_t FMapItemSlot = 0;   // item slot waiting for a small-map click
  uint8_t FDropItemArg = 0;
  // The battle's own marks of the war window: its aiming mode (0-2) and the
  // hiding of the grid's selection frames.
  uint8_t FAimMode = 0;
  uint8_t FHideSelection = 0;
  // Chat: the tick of the last line (creation at first), the whisper
  // target, the 20-line history with its one cursor.
  uint32_t FLastChatTick = 0;
  int32_t FTalkTargetId = 0;
  std::string FChatHistory[20];
  int32_t FChatHistoryIndex = 0;
  Twb_Editor* FChatInput = nullptr;
  Twb_Button* FChannelPopButton = nullptr;
  Twb_DlgButton* FChannelButton = nullptr;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void ShowItemHint(int32_t Slot);

  // Input and commands.
  void OnDropConfirm(bool OK, uint16_t ItemCode);
  // The letters the battle hands on in battle kind 19.
  virtual void HotKey(uint16_t Key);
  void CancelLearning();
  bool HasEnoughNeili(int32_t Skill);
  bool IsSkillReady(int32_t Skill);
  void ClearCellMarks();
  // Once a frame while the own hero is viewed: keeps the armed command
  // going.
  void DriveCommand();

  // Chat.
  void SendChat();
  void HistoryPrev();
  void HistoryNext();
  void OpenChannelPopup();
  void SelectChannel(int32_t Channel);
  void SetChannel(int32_t Channel);
  void OnTalkerName(bool OK, const std::string& Name);
  void SetTalkTarget(int32_t PlayerId);
  static std::string FilterWords(const std::string& Text, std::string UpperText);

  // Updates.
  void LoadHeroSkills();
  void SetSkillLevel(int32_t Skill, int32_t Level);
  void LoadSlotEntries(int32_t Slot);
  void OnSkillUsed(int32_t SkillCode);
  void UpdateStructureLook(int32_t FighterIndex, int32_t Life, int32_t Type);
  void PlaceCampMark(int32_t Mark);

  // The viewed hero is the own man's.
  bool ViewsOwnHero() const;
  // Picture numbers loaded at creation.
  struct TPictures {
    int32_t Background = -1, Frame = -1, MiniMap = -1, Group = -1, Overview = -1;
    int32_t Markers[12] = {};
    int32_t Emblems[3] = {}, Damage = -1, Armour = -1;
    int32_t Bars[3] = {};  // experience, qi, neili
    int32_t Commands[4] = {}, AllAbility = -1, Cancel = -1, Cooldown = -1, Ready = -1;
    int32_t StateIcons[4][101] = {};  // by map group, 1-based
  };
  TPictures FPics;

private:
  void ArmPlainAttack();
  void ArmSkill(int32_t Skill);
  bool CommandButton(int32_t Index, int32_t X, int32_t Y);
  bool SkillButton(int32_t Index, int32_t X, int32_t Y);
  void HeroAbilities(bool FromKey);
  void LearnSkill(int32_t Skill);
  void LearnAllAbility();
  void TryItems(int32_t X, int32_t Y);
  void PaintHints(const Twb_MenuHandler& Handler);
  void FillSkill(int32_t Skill, int32_t Level);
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
