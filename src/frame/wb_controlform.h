#pragma once
// The control panel along the bottom edge of the game screen (the gauges of
// the own character, the calendar and clock, the chat input line with its
// channel button, the command cells and the shortcut cells with their page
// controls, the mail bird, the event counters and the score lines of some
// battles).
//
// The panel stands at Top 600, 170 high, below the visible screen: its
// children and its drawing use offsets from the bottom edge (a child at Top
// -20 lies 20 pixels above the bottom of the screen), so children are
// placed with SetBounds and hit-tested outside their parent.
//
// wb_controlform.cpp: layout, folds, pages, cell drops, states;
// wb_controlform_chat.cpp: the chat line, channels, target and word filter;
// wb_controlform_paint.cpp: drawing and hover texts.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "frame/wb_tagbutton.h"
#include "ui/wb_menu_type.h"

class Twb_ShortCutImage;
class Twb_BirdButton;

// The channel button beside the chat input: a click steps the channel.
class Twb_DlgButton : public Twb_Button {
public:
  static constexpr int ChannelCount = 9;
  // At (182, -20), 76 x 20, yellow caption: the three match names in match
  // mode, else the eight names and, for a game master, the ninth; the
  // caption is the first name.
  explicit Twb_DlgButton(Twb_GrBasic* Owner);

  std::string FChannelNames[ChannelCount];
  int32_t FChannel = 0;

  // Sets the channel and the caption; an index without a name becomes 0.
  void SetChannel(int32_t Channel);
  // The channel grows by 1: 7 becomes 0, and 3 in match mode.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};

// A text with its duration in seconds and its start tick.
struct TZov_StrTime {
  std::string Text;
  uint32_t Seconds = 0;
  uint32_t Start = 0;
};

// One score row of the contest battles: a name, a level and a proficiency.
struct TPKLand_KF_type {
  std::string Name;
  int32_t Level = 0;
  int32_t Proficiency = 0;
};


class Twb_ControlForm : public Twb_Form {
public:
  static constexpr int CellCount = 8;
  static constexpr int HistoryCount = 20;
  static constexpr int CommandPageCount = 9;
  static constexpr int ShortcutPageCount = 50;

  // Builds the panel and its controls (at Left 0, Top 600, 800 x 170),
  // hidden until shown.
  Twb_ControlForm();
  ~Twb_ControlForm() override;

  // Interface pictures by name, taken from the picture cache at creation.
  struct TPictures {
    int32_t Yu001 = -1, Yu002 = -1, Yu003 = -1, Yu008 = -1, Yu009 = -1, Yu010 = -1,
            Yu022 = -1, Yu023 = -1;
    int32_t BigGauges[4] = {-1, -1, -1, -1};    // yu014 shen, yu015 neili, yu016 jing, yu017 qi
    int32_t SmallGauges[4] = {-1, -1, -1, -1};  // yu018 shen, yu019 neili, yu020 jing, yu021 qi
    int32_t Icons[7] = {-1, -1, -1, -1, -1, -1, -1};  // yu041 to yu047
    int32_t Alternatives[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // yu048 to yu057
  } FPictures;

  uint8_t FGaugeFolded = 0;
  uint8_t FBarFolded = 0;
  uint8_t FNoteForm2State = 0;   // 0 the second message window shown, 1 and 2 hidden
  // 1 while the Ctrl key is held down in a scene: all four gauge numbers are
  // shown, and the map draws the names of the ground items.
  uint8_t FShowGaugeNumbers = 0;
  // The K stall: 1 after the server reports it open (cleared by packing
  // up), the money of its cash box and its remaining term in seconds (it
  // acts only while the term is above 0).
  uint8_t FStallOpen = 0;
  int32_t FStallMoney = 0;
  int32_t FStallPeriod = 0;
  // 1 while the stall's time is frozen: the stall item is not traded then.
  uint8_t FStallTimeFrozen = 0;
  // The lotto's four prize-item multipliers, as the server last sent them.
  int32_t FLottoPrizeCounts[4] = {};

  Twb_Button* FGaugeFoldButton = nullptr;
  Twb_Button* FBarFoldButton = nullptr;
  Twb_Button* FNoteForm2Button = nullptr;
  Twb_Button* FBirdLookButton = nullptr;
  Twb_Button* FChannelPopButton = nullptr;
  Twb_Button* FPreviousCommandPageButton = nullptr;
  Twb_Button* FNextCommandPageButton = nullptr;
  Twb_Button* FPreviousShortcutPageButton = nullptr;
  Twb_Button* FNextShortcutPageButton = nullptr;

  // The chat line (wb_controlform_chat.cpp).
  Twb_Editor* FChatInput = nullptr;
  // A prepared request text that an NPC service sends as it stands.
  std::string FPendingRequest;
  Twb_DlgButton* FChannelButton = nullptr;
  uint32_t FLastChatTick = 0;
  int32_t FTalkTargetId = 0;
  std::string FHistory[HistoryCount];
  int32_t FHistoryIndex = 0;

  Twb_TagButton* FCommandCells[CellCount] = {};
  Twb_ShortCutImage* FShortcutCells[CellCount] = {};
  Twb_BirdButton* FMailBird = nullptr;  // the mail pigeon, a child

  std::string FLocationText;  // drawn before the coordinates
  // The city event: shown, its kind (1 maps 33xx, 2 13xx, 3 28xx, 4 81xx),
  // its byte and stage, and the event mode.
  uint8_t FEventShown = 0;
  uint8_t FEventKind = 0;     // 1 to 4
  // The player's camp in a two-camp event (1 or 2; 0 none), which decides
  // the battle an event fighter starts.
  uint8_t EventCamp = 0;
  uint8_t FEventByte = 0, FEventStage = 0;
  uint8_t FEventMode = 0;
  // The mini-game values the server sends before it starts one, and the
  // three martial-art slots of the event (identifier 0: free).
  int32_t FEventValues[3] = {};
  struct TEventArtSlot {
    int32_t Id = 0;
    uint16_t Value = 0;
    int32_t Number = 0;
    std::string Name;
  };
  std::array<TEventArtSlot, 3> FEventArtSlots{};
  // The event panel as the NPCs read it besides: the city event's phase (2
  // hides names on its maps), the progress stage of the map-2806 event
  // (1-7), the map of the roaming NPC 60375, the marker values of slots
  // 1-24, the eight event-slot switches (1-8), the time stamp of NPC 60457
  // and the flag of the pending request (FPendingRequest).
  uint8_t FCityEventPhase = 0;
  uint8_t FEvent2806Stage = 0;
  int32_t FRoamingNpcMap = 0;
  uint16_t FSpotValues[25] = {};
  uint8_t FEventSlotSwitches[9] = {};
  uint32_t FNpc60457Time = 0;
  // Which of the two crowned creatures of map 1713300 glows (1 or 2, 0
  // none) and the tick it began; the battle drawing ends it after 5 s.
  uint8_t FGlowSide = 0;
  uint32_t FGlowTime = 0;
  // The lit cells of the event battles on maps 211200 (A), 211400 (B in
  // phase 0, C in phase 1) and 1713300 (D), entries 1-15 at indices 0-14.
  // Phase 1 lights its cells for 12 s from FEventPhaseStart unless
  // FEventPhaseOpen is set. FEventState picks the picture of a lit cell.
  struct TEventCell {
    uint8_t Column = 0;
    uint8_t Row = 0;
    uint8_t Lit = 0;
  };
  TEventCell FEventCellsA[15], FEventCellsB[15], FEventCellsC[15], FEventCellsD[15];
  uint8_t FEventPhase = 0;
  uint32_t FEventPhaseStart = 0;
  uint8_t FEventPhaseOpen = 0;
  uint8_t FEventState = 0;
  // The boss events keep their state in these fields, and the score lines
  // of the event battles draw it: the boss mode is FEventPhase (set, the
  // marks of the selected row show on map 211400), the boss active flag
  // FEventPhaseOpen (clear, the seconds since the first stamp
  // FEventPhaseStart count there); the place lists 1-4 are FEventCellsA-D
  // ({a, b, flag} each, a = b = 0 free), the display kind FEventState (2:
  // the second stage of map 1713300, counted from the third stamp
  // FGlowTime), the second display kind FGlowSide, and the boss's skill
  // line FTimedText. The boss's values A, B and C are the kill counter, the
  // threshold index and the score below; its random number is the
  // selected row.
  // The command lock of the map-211400 battles: while set no command
  // button is shown and every command is refused.
  uint8_t FCommandLock = 0;
  uint16_t FEventRemaining = 0;
  // The server's count (16 until it says otherwise): the most martial arts
  // the own character may hold, and the gate of the event item 28263.
  uint16_t FEventCount = 16;
  TZov_StrTime FTimedText;

  // Score data of the event battles, filled by receive handlers.
  TPKLand_KF_type FScoreRows[3];
  uint8_t FKillCounter = 0;
  uint16_t FScore = 0;
  uint8_t FThresholdIndex = 0;   // 0 to 3
  uint8_t FSelectedRow = 0;      // 1 to 20 while the boss is active
  // The camp table of battle kinds 23 and 31 and the three best of the
  // kind-28 race with the own score, filled by the same handlers.
  struct TCampScore {
    std::string Name;
    int32_t Score = 0;
  } FCamps[3];
  // The war-god event's ranking: the player, his name and value.
  struct TRankLine {
    std::string Name;  // empty: the place is vacant
    int32_t Score = 0;
    int32_t Id = 0;
  } FRanking[3];
  int32_t FOwnRankScore = 0;

  // Fields other features keep on the panel.
  uint16_t FBeastSlots[25] = {};  // entries 1 to 24
  int32_t FSetNumber = 0;
  // The event item flags 1-18 (the map pieces found).
  uint8_t FMazePieces[18] = {};
  // The companion's values, sent with its two modes (FReinforceInBattle
  // and FActiveMode) by message 169 sub-code 110, which the item panel
  // shows for the guardian items 63026 and 63027: its wound against its
  // most (0 while there is no companion), its attribute value and its
  // additional status (0-6: none, weak, bleeding, inner wound, sealed
  // points, numb, confused).
  int32_t FCompanionWound = 0;
  int32_t FCompanionMaxWound = 0;
  int32_t FCompanionAttribute = 0;
  uint8_t FCompanionStatus = 0;
  // The companion table: ten pairs of owner id and life value; companions
  // of NPC kinds 60236 and 60237 take the life of their owner's pair as
  // their maximum life.
  struct TCompanionLife {
    int32_t OwnerId = 0;
    int32_t Life = 0;
  };
  std::array<TCompanionLife, 10> FCompanionTable{};
  // The stage marks 1 to 22 of the event maps ([0] unused): set by the
  // server's event messages, cleared by every scene load request.
  std::array<bool, 23> FEventMarks{};
  // Two flags the server sets and the rebirth-skill confirmation toggles.
  uint8_t FReinforceInBattle = 0;
  uint8_t FActiveMode = 0;

  // --- Folds -----------------------------------------------------------------
  void ToggleGaugePanel();
  void ToggleShortcutBar();
  // State + 1; from 2 the second message window is shown (state 0), else
  // hidden; the two buttons follow it.
  void CycleNoteForm2();
  // The pigeon button: look 1 becomes 2 (yu030), looks 0 and 2 become 1
  // (yu029), other looks stay; the animation restarts at frame 0.
  void ToggleBirdStyle();
  void OpenChannelPopup();

  // --- Pages -----------------------------------------------------------------
  // The role's 8 shortcut slots into and out of the current saved page;
  // nothing with a page outside 1 to 50.
  void SaveShortcutPage();
  void LoadShortcutPage();
  void NextShortcutPage();
  void PreviousShortcutPage();
  void FirstShortcutPage();
  void LastShortcutPage();
  // The first (direction 1) or last (direction 2) saved page holding an
  // entry; 1 when none or for another direction.
  int32_t FindUsedShortcutPage(uint8_t Direction) const;
  void NextCommandPage();
  void PreviousCommandPage();
  // Shows the current command page in the cells; a page outside 1 to 9 is
  // taken as 1.
  void ShowCommandPage();
  // Stores the code in the first empty cell from the current page on,
  // turning pages as it goes; nothing when all are full.
  void AddCommandCode(int32_t Code);

  // --- Cells -----------------------------------------------------------------
  // The fish-fight room menu or its small menu is shown: the cells of the
  // bar do nothing then.
  static bool FishFightMenuShown();
  void CommandCellClicked(int32_t Code);
  void CommandCellDropped(Twb_TagButton* Cell, const THoveredRef& Target);
  void ShortcutCellDropped(Twb_GrBasic* Cell, const THoveredRef& Target);
  // The answer of the return-count prompt of a shortcut cell.
  void ShortcutReturnCountAnswered(bool OK, int32_t Count);
  uint16_t FReturnItemCode = 0;   // the item a return prompt is about
  int32_t FReturnMaximum = 0;

  // --- States ----------------------------------------------------------------
  static std::string GetStateText();
  static bool HasAnyState();
  bool IsEvent4Active() const;

  // --- Chat (wb_controlform_chat.cpp) ---------------------------------------
  // Turns the input into a chat request and echoes it; Enter of the input.
  void SendChatLine();
  void PreviousHistoryLine();
  void NextHistoryLine();
  // The text with the listed words cut out where the normalised copy holds
  // them, when the text holds a listed word.
  static std::string StripDirtyWords(const std::string& Text, const std::string& Normalised);
  // The walk of every listed word over the normalised copy, the reference
  // of StripDirtyWords.
  static std::string StripDirtyWordsPlain(const std::string& Text, const std::string& Normalised);
  // Latin letters upper-cased, double-byte characters untouched.
  static std::string UpperCopy(const std::string& Text);
  void SelectChannel(int32_t Index);
  void SetChannelQuiet(int32_t Index);
  // The settings' restore: an index outside the button's channels is 0.
  void RestoreChannel(int32_t Index);
  void SetTalkTarget(int32_t PlayerId);
  void SetTalkTargetByName(bool OK, const std::string& Name);
  // A new event battle starts from nothing: the boss's values (kill
  // counter, threshold index, score, selected row), the four place lists
  // and the phase the score lines and the battle's lit places read.
  void ClearEventBattleScores();

  // --- Drawing (wb_controlform_paint.cpp) ----------------------------------
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void PaintEventScores();
  // Columns of a gauge W wide for Value of Maximum: 0 with maximum 0, W
  // from the maximum up, never negative.
  static int32_t GaugeWidth(int64_t Value, int64_t Maximum, int32_t Width);
  // The two coordinates, each right-aligned in five characters, joined by ",".
  static std::string CoordinatesText(int32_t X, int32_t Y);
  // The calendar of a game time in ke (GB).
  static std::string CalendarText(int64_t GameTime);
  // The window button and the pigeon button beside the second message
  // window's top while it shows, at their fixed places otherwise.
  void PlaceNoteForm2Buttons();

private:
  // The channel tables of the three modes: false for a silent stop, which
  // leaves the line in the input.
  bool SendNormalLine(int32_t Channel, const std::string& S, const std::string& Sent);
  bool SendContestLine(int32_t Channel, const std::string& S, const std::string& Sent);
  bool SendMatchLine(int32_t Channel, const std::string& S, const std::string& Sent);
  void PlaceBarControls();
};

// Exists while the game world stage runs.
extern std::unique_ptr<Twb_ControlForm> ControlForm;

// The client plays on the match server, outside a contest there.
bool MatchMode();
