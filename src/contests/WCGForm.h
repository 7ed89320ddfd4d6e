#pragma once
// The windows of contests and the other battle modes that the input routing
// meets: the sect battle's match list (closed by any press), the mode-19
// battle display, the cross-server game list, its camp choice and ranking,
// and the tournament pop-up of the match map.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

// The sect battle's match list: the ten matches of the match choice window
// with their state; a press anywhere ends it, and a press on an unstarted
// match's row chooses that match. (sect_battle_windows.cpp)
class Tzov_RankPop : public Twb_PopForm {
public:
  Tzov_RankPop();
  bool TakesPressesAnywhere() const override { return true; }
  // The match (1-10) whose row box holds the screen point, 0 none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  void Paint() override {}
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<Tzov_RankPop> Zov_RankPop;

class Twb_Editor;
class Twb_DlgButton;
struct Human;

// A skill of the viewed hero as the display shows it: the first nine fields
// copy a skill level of the hero's kind; the hero's level of the skill (0 not
// learned), its icon (-1 none) and the tick of its last use (0 never).
struct TWarkind19SkillSlot {
  int32_t SkillCode = 0;
  uint8_t SkillMode = 0;  // 1 passive, 2 active with a range
  uint16_t NeiliCost = 0;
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
  // The shape of the viewed hero's plain attack (action kind, range and
  // area level) and of its skill Skill (also the art code) on the own
  // fighter, as arming them and the battle's shape choice take them. A
  // skill not learned to a level 1-5 leaves Own as it is and answers false.
  void TakePlainAttackShape(Human& Own) const;
  bool TakeSkillShape(int32_t Skill, Human& Own) const;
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
  bool CommandButton(int32_t Index, int32_t X, int32_t Y, bool FromKey);
  bool SkillButton(int32_t Index, int32_t X, int32_t Y, bool FromKey);
  void HeroAbilities(bool FromKey);
  void LearnSkill(int32_t Skill);
  void LearnAllAbility(bool FromKey);
  void TryItems(int32_t X, int32_t Y);
  void PaintHints(const Twb_MenuHandler& Handler);
  void FillSkill(int32_t Skill, int32_t Level);
};
extern std::unique_ptr<Tzov_Warkind_19_Form> Warkind19Form;

class Twb_ScrollButton;
class Twb_CloseButton;

// The room of the own cross-server game: sixteen seats in two columns, the
// camp and confirmation of each, the host's seat, map size and status
// controls and the start. It only sends requests; message 50 keeps the
// game's record and the seat copies. (match_windows.cpp)
class TZov_WCGSelParty : public Twb_Form {
public:
  static constexpr int32_t SeatCount = 16;
  TZov_WCGSelParty();
  struct TCrossSlotView {
    std::string Name;  // empty: nobody shown
    int32_t Wins = 0, Losses = 0, Rank = 0;
    std::string ServerTag;
    uint8_t Closed = 0;
  };
  int32_t GameIndex = 0;  // 1-500 in the game table, 0 none
  bool IsHost = false;
  uint8_t Mode = 0;
  TCrossSlotView Seats[SeatCount + 1];  // 1-16
  Twb_Button* FLeaveButton = nullptr;
  Twb_Button* FStartButton = nullptr;
  Twb_Button* FMapSizeButton = nullptr;
  // The buttons the input routing passes presses to.
  Twb_Button* FButtons[3] = {};
  // The own man's game, the host's places of the big buttons, focused.
  void Open();
  // Copies the seats whose players are on the map, and the mode.
  void Reload();
  // Ends cursor modes, unregisters and frees the window; WCGSelParty is
  // cleared.
  void Close();
  void LeaveClick();
  void StartClick();
  void MapSizeClick();
  void Paint() override;
  void PaintHover(const Twb_MenuHandler& Handler);
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  struct TPictures {
    int32_t Background = -1, Bottom = -1, Strip = -1, CampBox = -1, Camp1 = -1, Camp2 = -1;
    int32_t OwnFrame = -1, HoverFrame = -1, ClosedCover = -1, Unconfirmed = -1, Confirmed = -1;
  } FPics;
};
extern std::unique_ptr<TZov_WCGSelParty> WCGSelParty;

// The cross-server game list: the games of the table with their server,
// host, name and players; join, create and leave. (match_windows.cpp)
class TZov_WCGForm : public Twb_Form {
public:
  static constexpr int32_t VisibleRows = 14;
  TZov_WCGForm();
  std::vector<std::string> ServerLabels, HostNames, GameNames;
  std::vector<int32_t> Counts, Maxima, HostIds;
  int32_t RowCount = 0;
  int32_t FirstRow = 0;
  int32_t DrawnRows = 0;
  int32_t Selected = -1;
  Twb_Button* FJoinButton = nullptr;
  Twb_Button* FCreateButton = nullptr;
  Twb_Button* FLeaveButton = nullptr;
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;
  // Refresh, then focused (shown and brought to the front).
  void Open();
  // The rows rebuilt from the game table; the first row and the selection
  // are brought within the new rows.
  void Refresh();
  // Ends cursor modes, unregisters and frees the window; WCGForm is cleared.
  void Close();
  void JoinClick();
  void CreateClick();
  void NameEntered(bool OK, const std::string& Text);
  void NameConfirmed(bool OK, const std::string& Name);
  void ScrollUp();
  void ScrollDown();
  void ThumbChanged();
  void SyncThumb();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  int32_t FBackground = -1, FPanel = -1;
};
extern std::unique_ptr<TZov_WCGForm> WCGForm;

// The cross-server ranking: page 0 the board, page 1 the personal query
// by name and server (the servers of server.ini), page 2 a record list the
// server sends. (match_windows.cpp)
class TZov_WCGHistoryForm : public Twb_Form {
public:
  TZov_WCGHistoryForm();
  uint8_t Page = 0;
  std::vector<std::string> Labels, Servers, ServerNames;
  std::vector<int32_t> Ranks, Wins, Losses;
  int32_t VisibleRows = 14;
  int32_t RowCount = 0;
  int32_t FirstRow = 0;
  int32_t DrawnRows = 0;
  int32_t Selected = -1;
  int32_t Found = -2;  // -2 no query yet, -1 not found
  Twb_CloseButton* FCloseButton = nullptr;
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;
  Twb_Button* FQueryButton = nullptr;
  Twb_Editor* FEditor = nullptr;
  // Page 0: the used rows of the stage's ranking, ranked 1.. up to Limit;
  // page 1: every used row and the server labels for the query.
  void Load(uint8_t Page, int32_t Limit);
  // Page 2: Count rows of 59 bytes from Body (whole rows only).
  void LoadList(int32_t Count, const std::string& Body);
  // The labels of server.ini: the first 5 bytes before each line's "*".
  void LoadServerNames();
  void PlaceQueryPanel();
  void QueryClick();
  void Close();
  void ScrollUp();
  void ScrollDown();
  void ThumbChanged();
  void SyncThumb();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  int32_t ThumbMaximum() const { return Page == 1 ? 204 : 320; }
  void UpdateRows(int32_t Count);
  int32_t FBackground = -1, FQueryPanel = -1;
};
extern std::unique_ptr<TZov_WCGHistoryForm> WCGHistoryForm;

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
