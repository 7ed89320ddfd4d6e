#pragma once
// The windows aboard a ship: the captain's ship panel in place of the
// bottom control panel (its crew and station tables, heading, sails, wind,
// power, cannon and command buttons, and its share of the ship messages),
// the crew stations pop-up, the crew job window with its drop-down, the
// invitation aboard, and the ferry's ship menu. Apart from ships.h so that
// the many users of the boat manager do not take in the window toolkit.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "travel/ships.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_menu.h"

class TDorv_ChannelPop;
class TDorv_DlgButton;
class TDorv_Editor;
class TDorv_TimeBar;
class TDorv_WorkerPop;
class Twb_Button;
class Twb_Editor;

// One person aboard: player id (0 an empty slot), name (GB) and job byte
// (0 standby, 1-3 masts, 10-16 gun decks 1-7, 20-26 repair rooms 1-7). In
// the mast table the job byte holds the sail picture frame 1-16.
struct TDorv_Sailor {
  int32_t Id = 0;
  std::string Name;
  uint8_t Job = 0;
};

// One manned sail: its sailor, its angle in degrees and its power.
struct TSailState {
  int32_t CrewId = 0;
  uint16_t Angle = 0;
  uint8_t Power = 0;
};

// Request 15's entries: player id and job code, five bytes each.
struct TJobEntry {
  int32_t Id = 0;
  uint8_t Job = 0;
};
std::string JobEntriesBytes(const std::vector<TJobEntry>& Entries);

// The ship panel (800 x 158 at (0, 442)): one at a time, while the player
// is aboard.
class TDorv_CtrlBoat : public TSolidForm {
public:
  static constexpr int32_t Crew = 7;
  // Degrees of heading steps 1-16 (element 0 unused).
  static constexpr uint16_t HeadingAngles[17] = {0,   90,  113, 135, 158, 180, 203, 225, 248,
                                                 270, 293, 315, 338, 0,   23,  45,  68};
  // The initial heading by wind sector 0..7, which is also the sail
  // picture frame of a manned mast.
  static constexpr uint8_t InitialHeadings[8] = {5, 3, 1, 15, 5, 3, 1, 15};
  TDorv_CtrlBoat();
  ~TDorv_CtrlBoat() override;

  // --- Crew tables (slots 1..7; masts 1..4; element 0 unused) -------------
  TDorv_Sailor FCrew[Crew + 1];
  TDorv_Sailor FMasts[5];
  TDorv_Sailor FGunDecks[Crew + 1];
  TDorv_Sailor FRepairRooms[Crew + 1];
  TDorv_Sailor FStandby[Crew + 1];
  // The part table of dat\ShipItem.dat.
  std::vector<TShipItemRecord> FShipItems;
  uint8_t FAnchored = 1, FSailsFurled = 1, FRowing = 0;

  // --- Controls ---------------------------------------------------------
  Twb_Button* FButtons[9] = {};  // command buttons 1..8
  std::string FButtonHints[9];
  Twb_Editor* FChatEditor = nullptr;
  TDorv_DlgButton* FChannelButton = nullptr;
  Twb_Button* FChannelArrow = nullptr;
  std::unique_ptr<TDorv_ChannelPop> FChannelPop;
  Twb_Button *FConfirmButton = nullptr, *FCancelButton = nullptr;
  Twb_Button *FTurnLeftButton = nullptr, *FTurnRightButton = nullptr;
  Twb_Button *FFireButton = nullptr, *FLoadButton = nullptr;
  Twb_Button *FPrevShellButton = nullptr, *FNextShellButton = nullptr;
  TDorv_Editor* FElevationEditor = nullptr;
  std::unique_ptr<TDorv_WorkerPop> FWorkerPop;

  // --- Animation and heading ---------------------------------------------
  uint8_t FSailFrame = 0, FWindFrame = 0, FShotFrame = 0, FBlinkFrame = 1;
  uint32_t FAnimTime = 0, FShotTime = 0, FBlinkTime = 0, FHoverTime = 0;
  uint8_t FWantedHeading = 5, FAdjustedHeading = 5, FFacing = 1, FCurrentHeading = 5;
  uint8_t FWindSector = 0, FHeadingPending = 0, FShotFlashing = 0, FStationHover = 0;
  uint16_t FShotDelay = 100;
  uint16_t FDurability = 0, FMaxDurability = 0;
  std::string FStationLabels[6];
  // Shown on the panel: food, total shells, sailors, the fourth counter and
  // the durability.
  int32_t FFood = 0, FShells = 0, FSailors = 0, FFourth = 0, FDurabilityShown = 0;
  // 1 food, 2 sailors, 3-8 the shell kinds 1-6.
  uint16_t FSupplies[9] = {};
  // The own station.
  uint8_t FOnMast = 0, FOnGunDeck = 0, FInRepairRoom = 0, FOnStandby = 0;
  uint8_t FOwnMast = 0, FOwnRepairJob = 0, FOwnGunDeckJob = 0;
  uint16_t FWindDirection = 0;
  uint8_t FSailCount = 0, FHasShells = 0;
  TSailState FSails[6];
  uint16_t FSailPowers[4] = {};
  uint8_t FShellKind = 1;
  TRect FShellIcon{};
  std::unique_ptr<TDorv_TimeBar> FReloadBar;
  int16_t FSpeedBonus = 0;
  // Ship part codes of masts, gun decks and repair rooms, sorted; the gun decks'
  // in part order (gun deck n is the n-th).
  std::vector<uint8_t> FStationParts;
  std::vector<uint8_t> FGunDeckParts;
  // Where the ship lay at anchor: the boat manager measures the distance
  // sailed from it.
  int32_t FAnchorX = 0, FAnchorY = 0;
  int32_t FMaxPower = 0, FPower = 0;
  uint16_t FSupplyTotal = 0;
  int32_t FElevation = 45;
  uint8_t FShipKind = 0;
  // Set while a reload or the captain's request runs; cleared by the shot,
  // a battle start and the boat manager.
  uint8_t FLoading = 0;
  uint8_t FGunClass = 0;
  int32_t FWhisperTarget = 0;
  int32_t FPictures[32] = {};

  // --- The ship's parts ---------------------------------------------------
  void LoadShipItems();
  uint8_t GetShipItemValue(uint8_t Id) const;
  std::string GetShipItemName(uint8_t Id) const;
  // A run of 3-byte entries: position, part id, durability.
  void SetShipParts(const std::string& List);
  // The own ship's record in the boat manager, nullptr when none.
  static TDorv_Boat* OwnShipRecord();
  static int32_t OwnShipId();
  // The own player is the ship's captain.
  static bool IsCaptain();

  // --- Messages and stations --------------------------------------------
  // One ship message, sub-code first.
  void ShipMessage(const std::string& Body);
  void RebuildStations();
  void RemoveFromStations(int32_t PlayerId);
  void MarkCrewAboard();
  void MarkCrewAshore();
  void NoteAnchorPosition();
  void ResetSupplyCounters();
  void ClosePanel();
  // The crew slot of a player, 0 none.
  int32_t CrewSlotOf(int32_t PlayerId) const;
  // The first free crew slot takes the player; false when the crew is full.
  bool TakeCrewSlot(int32_t PlayerId);

  // --- Heading, wind and power --------------------------------------------
  void TurnLeft();
  void TurnRight();
  void ConfirmHeading();
  // A line or a name being typed (the chat line, the whisper name) keeps its
  // letters and its Enter; the elevation digits are the panel's own.
  bool TypingIntoAnEditor() const;
  void CancelHeading();
  void SetWindSector();
  uint8_t AdjustHeadingToWind(uint8_t Heading) const;
  static uint8_t HeadingIndexOfAngle(uint32_t Angle);
  static long double SailSine(int32_t Degrees);
  void ComputePower();
  void ComputeMaxPower();
  void ComputeSailPower();
  int32_t BaseSpeed() const;

  // --- Cannon --------------------------------------------------------------
  void LoadCannon();
  void AimCannon();
  void PreviousAmmunition();
  void NextAmmunition();
  void FirstAmmunitionKind();
  void UseAmmunition(uint8_t Kind);
  void StartShotFlash();
  void ChangeElevation(int32_t Delta);
  void SetShellIcon();

  // --- Commands -------------------------------------------------------------
  void ButtonClick(int32_t N);
  void PickBoardingTarget();
  void PickAidTarget();
  void PickLandingPoint();
  void StartBoardingFight(int32_t ShipA, int32_t ShipB);
  void PlaceCrewOnDeck();
  // The captain's default stations: the first mast, gun deck and repair
  // room of his ship.
  std::vector<TJobEntry> BuildDefaultJobs() const;
  void SendDefaultJobs();

  // --- Chat ------------------------------------------------------------------
  void ChatEnter();
  void ChatHistoryUp();
  void ChatHistoryDown();
  void ShowChannelPop();
  void FocusChat();
  void SetWhisperTarget(int32_t PlayerId);
  void SetWhisperTargetByName(const std::string& Name);
  void SelectChannel(int32_t Channel);
  void SetChannel(int32_t Channel);

  // --- Drawing and keys -----------------------------------------------------
  void Animate();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void KeyDown(uint16_t& Key, uint8_t Shift) override;
  void DrawStationLabel(int32_t N);
};
extern std::unique_ptr<TDorv_CtrlBoat> CtrlBoat;

// The pop-up above the ship panel listing who works where: masts (mode 1),
// gun decks (2), repair rooms (3), standby (4), the ship and the sea time
// (5), or the ferry's position (7). The rows are read from the ship panel
// at every draw.
class TDorv_WorkerPop : public Twb_PopForm {
public:
  TDorv_WorkerPop();
  uint8_t FMode = 1;
  int32_t FBackground = -1, FRowFrame = -1, FSailFrames = -1;
  // The row rectangles of the current mode with their player ids.
  struct TRow {
    TRect Area;
    int32_t Id;
  };
  std::vector<TRow> Rows() const;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
// The sea time text: month, day, double-hour and ke of the scene.
std::string SeaTimeText();

// Command button N (1-8) of the ship panels at its place with its
// picture, and its hint (GB).
Twb_Button* ShipCommandButton(Twb_Form* Panel, int32_t N);
std::string ShipCommandHint(int32_t N);
// The ship panels' chat input: Enter sends the line through the control
// panel's chat, Up and Down bring its history lines.
void ShipChatEnter(Twb_Editor& Editor);
void ShipChatHistory(Twb_Editor& Editor, bool Up);

// The panel of a sea ferry's passenger in place of the control panel: the
// captain's panel's look with fixed values; its commands do nothing, its
// chat input, channel button and position pop-up work.
class TDorv_BoatMenuTemp : public TSolidForm {
public:
  TDorv_BoatMenuTemp();
  ~TDorv_BoatMenuTemp() override;
  int32_t FBackground = -1, FBars = -1, FStations = -1, FLabels = -1, FPosition = -1;
  Twb_Button* FButtons[9] = {};  // 1..8, without handlers
  std::string FButtonHints[9];
  Twb_Editor* FChatEditor = nullptr;
  Twb_Button* FChannelArrow = nullptr;
  TDorv_DlgButton* FChannelButton = nullptr;
  std::unique_ptr<TDorv_ChannelPop> FChannelPop;
  std::unique_ptr<TDorv_WorkerPop> FWorkerPop;
  // Set by the first rest on the position icon and never cleared: after
  // the first 400 ms every later rest opens the pop-up at once.
  uint8_t FPositionHover = 0;
  uint32_t FHoverStart = 0;
  std::string FSeaZoneText;

  void Show();
  void ClosePanel();
  void SelectChannel(int32_t Channel);
  void ChatEnter();
  void ChatHistoryUp();
  void ChatHistoryDown();
  void ShowChannelPop();
  void FocusChat();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TDorv_BoatMenuTemp> BoatMenuTemp;
// Boarding a sea ferry: the passenger panel in place of the control
// panel, when there is none yet.
void OpenPassengerPanel();
// Leaving it: the panel closes and the control panel comes back.
void ClosePassengerPanel();

// The invitation aboard before sailing: one line per seat, the pick of a
// player on the map, the names of those who accepted.
class TDorv_InvitManGetOnShip : public TSolidForm {
public:
  TDorv_InvitManGetOnShip();
  Twb_Button *FOKButton = nullptr, *FCancelButton = nullptr;
  uint8_t FSeats = 0;
  std::vector<std::string> FNames;  // GB, at most the crew
  int32_t FBackground = -1;
  void ShowForShip();
  void AddName(const std::string& Name);
  void RemoveName(const std::string& Name);
  void OkClick();
  void CancelClick();
  void Finish();
  void CloseWindow();
  void PickInvitee();
  void AnswerSetSail(bool OK);
  void AnswerRemove(bool OK, const std::string& Name);
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<TDorv_InvitManGetOnShip> InvitManGetOnShip;
// Makes, registers and shows the invitation window when there is none.
void OpenInvitation();

class TDorv_AllotWork;

// The crew job window's drop-down of the free jobs.
class TDorv_AllotWorkPop : public TDorv_TextInputPop {
public:
  explicit TDorv_AllotWorkPop(TDorv_AllotWork& Owner);
  TDorv_AllotWork& FOwner;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// The crew job window: mode 1 before sailing, 2 at sea.
class TDorv_AllotWork : public TSolidForm {
public:
  explicit TDorv_AllotWork(uint8_t Mode);
  ~TDorv_AllotWork() override;
  uint8_t FMode = 1;
  uint8_t FEditedRow = 0;
  std::string FLabels[TDorv_CtrlBoat::Crew + 1];  // slots 2..7
  Twb_Button* FDropButtons[TDorv_CtrlBoat::Crew + 1] = {};
  Twb_Button *FOKButton = nullptr, *FResetButton = nullptr, *FCloseButton = nullptr;
  std::vector<std::string> FFreeJobs, FAllJobs;
  std::unique_ptr<TDorv_AllotWorkPop> FJobPop;
  int32_t FBackground = -1, FJobBox = -1;
  void FillJobs();
  void OpenJobList(int32_t Row);
  void AssignJob(int32_t Item);
  void ConfirmJobs();
  void ResetJobs();
  void CloseWindow();
  void AnswerSetSail(bool OK);
  void RestoreFreeJobs();
  void AppendDefaultJobs(std::vector<TJobEntry>& Entries) const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TDorv_AllotWork> AllotWork;
// Makes, registers and fills the crew job window in Mode.
void OpenAllotWork(uint8_t Mode);
// The job's name: masts 1-3 (codes 1-5 as masts), gun decks 10-16, repair
// rooms 20-26; empty for any other code.
std::string JobName(uint8_t Job);
// The set-sail question; its answer sends the captain's default jobs and 18.
void AskSetSail();
