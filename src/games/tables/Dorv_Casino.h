#pragma once
// The board-game hall: the tables of one game kind eight to a page, the
// players seated at them as small figures, the information panel of the
// table under the mouse, the own table's panel and the players in the hall.
// The server keeps the tables; the hall keeps a copy that messages 184/32-42
// update and sends the player's wishes as activity requests. When the
// server starts the game the hall hands the table's settings to the scene,
// starts the game and goes.
//
// The game-table menu beside it: the game kinds that lead into the hall and
// the chain of questions that set up a new table.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/dorv_menu.h"

class RecordReader;
class Twb_Editor;
class TDorv_Editor;
class TDorv_Memo;

// The hall's copy of one table.
struct TCasinoTable {
  uint8_t State = 0;   // 0 empty, 1 being set up, 2 public, 3 private
  uint8_t Seats = 0;   // 2 or 4 by kind, 0 while empty
  std::string HostName;
  std::array<uint32_t, 4> PlayerIds{};  // seat 1 the host; 0 free
  uint8_t MoveTime = 0;
  uint8_t Currency = 0;
  std::string Description;  // the stake padded to 22 bytes, then the host's message
};

// One seat's figure blink.
struct TCasinoSeatAnim {
  uint32_t Time = 0;
  uint8_t Frame = 0;
  uint16_t Delay = 0;
};

// The page view of one table: names and figures kept so that drawing needs
// no directory look-ups.
struct TCasinoSlot {
  uint8_t State = 0, Seats = 0;
  std::array<std::string, 4> Names;
  std::array<uint32_t, 4> Ids{};
  std::array<uint8_t, 4> Figures{};
  std::array<TCasinoSeatAnim, 4> Anim{};
};

class TDorv_Casino : public TDorv_ScrollForm {
public:
  static constexpr int32_t MostTables = 96;
  static constexpr int32_t StakeWidth = 22;      // bytes of the description's first line
  static constexpr size_t MostDescription = 100;
  static constexpr size_t MostHallPlayers = 500;  // rows of the players list
  static constexpr uint32_t BlinkMs = 250;

  TDorv_Casino();
  ~TDorv_Casino() override;

  // The kind chosen in the game-kind menu (taken from the command menu).
  void Open();
  // Message bodies without their sub-code byte.
  void ApplyTableList(const std::string& Body);
  void ApplyOpenedTable(const std::string& Body);
  void ApplySeatTaken(const std::string& Body);
  void ApplySeatLeft(const std::string& Body);
  void ApplyGameStart(const std::string& Body);
  void ApplyTableClosed(const std::string& Body);
  void AddHallPlayers(const std::string& Body);
  void ApplyHallPlayer(const std::string& Body);

  // The close button: the leaving request, the cursor back, the hall gone.
  void Close() override;
  // The game started: the hall goes without a request.
  void Release();

  void PrevPage();
  void NextPage();
  void JoinClick();
  void LeaveClick();
  void StartClick();
  void SendReopen();
  void PasswordAnswer(const std::string& Text);

  void Tick();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  // The stake text of the kind for the currency, padded to StakeWidth
  // (kind 3 and unknown kinds: none).
  std::string StakeText(uint8_t Currency, uint32_t Stake) const;
  bool OnPage(int32_t Table) const { return Table >= FPage * 8 - 7 && Table <= FPage * 8; }
  bool HostsTable(int32_t Table) const;
  int32_t SeatCount() const;
  int32_t PageCount() const { return FTableCount / 8; }
  TCasinoTable& Table(int32_t Number) { return FTables[size_t(Number)]; }
  static bool ValidTable(int32_t Number) { return Number >= 1 && Number <= MostTables; }

  uint8_t FGameKind = 0;
  std::string FTitle;
  int32_t FTableCount = 16;
  int32_t FTablePic = -1;
  std::array<TCasinoTable, MostTables + 1> FTables{};  // 1..96
  std::array<TCasinoSlot, 8> FSlots{};
  uint8_t FPage = 1;
  uint8_t FMyTable = 0;
  std::array<std::string, 3> FGuestNames;
  uint8_t FPrivacy = 0;
  std::string FPassword;
  uint8_t FMoveTime = 0;
  uint32_t FStake = 0;
  uint8_t FCurrency = 0;
  std::string FMessage;
  uint8_t FHasSettings = 0;
  uint8_t FCanPick = 1;
  uint8_t FJoinBlink = 0;
  uint8_t FStartBlink = 0;
  uint8_t FBlinkPhase = 0;
  uint32_t FJoinBlinkTime = 0, FStartBlinkTime = 0;
  uint8_t FJoinResult = 0;
  uint16_t FWaitTable = 0;
  std::array<std::array<TPoint, 4>, 8> FSeatPos{};
  std::array<int32_t, 9> FFigurePics{};
  std::vector<std::string> FPlayerNames;  // at most MostHallPlayers
  std::vector<int32_t> FPlayerTables;
  int32_t FSelRow = -1;

  Twb_Button* FNextButton = nullptr;
  Twb_Button* FJoinButton = nullptr;
  Twb_Button* FStartButton = nullptr;
  std::array<int32_t, 2> FJoinPics{}, FStartPics{};
  int32_t FTrackPic = -1, FHoverPic = -1, FMarkPic = -1, FInfoPic = -1;

private:
  void LoadSeatLayout();
  void RebuildPageView();
  void ClearPageTables();
  void ResetPlayerRows();
  void TakeOwnTable(uint8_t Number);
  void SelectSlot(int32_t Slot);
  bool HasFreeSeat(int32_t Number) const;
  void LeaveOwnSeat();
  void ClearMyTable();
  void FillSlotSeat(TCasinoSlot& Slot, int32_t Seat, uint32_t Id);
  // Reads one table entry's stake fields and message into the record.
  void ReadStakeAndMessage(RecordReader& Reader, TCasinoTable& Record);
  void AddHallPlayer(int32_t Id);
  void DrawOwnTable(Twb_MenuHandler& Handler);
  void DrawPlayerRows(Twb_MenuHandler& Handler);
  void DrawHover(Twb_MenuHandler& Handler);
  void DrawTableInfo(int32_t Slot, int32_t Left, int32_t Top);
};
extern std::unique_ptr<TDorv_Casino> Dorv_Casino;

// The game-table menu: kind 1 the game kinds, 2-13 the questions of a new
// table (public or private, password, host message, currency, stake, move
// time). Each answer goes into the hall; the last sends the requests.
class TDorv_CasinoMenu : public TDorv_ScrollForm {
public:
  explicit TDorv_CasinoMenu(int32_t Kind);
  ~TDorv_CasinoMenu() override;

  void Open();
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void Confirm();
  void Cancel();
  void Close() override;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  bool IsListKind() const { return FKind == 1 || FKind == 9 || FKind == 11; }
  // The visible row under the window point, -1 none.
  int32_t RowAt(int32_t X, int32_t Y) const;

  int32_t FKind;
  int32_t FChoice = -1;
  std::vector<std::string> FRows;
  Twb_Button* FOkButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
  Twb_Editor* FTextEditor = nullptr;
  TDorv_Editor* FNumberEditor = nullptr;
  TDorv_Memo* FMemo = nullptr;
  int32_t FFramePic = -1;
  uint8_t FChose = 0;  // a kind-1 row was chosen

private:
  void Next(int32_t Kind);
  void HideUnusedParts();
  void ConfirmMoveTime();
  std::string Prompt() const;
};
extern std::unique_ptr<TDorv_CasinoMenu> Dorv_CasinoMenu;

// The set-up menu of Kind made, registered and opened in place of any other.
void OpenCasinoMenu(int32_t Kind);
// The cursor the command menu put aside when it opened the game-kind menu;
// CheckWork: mode 2 applies only while the own man works (the hall's close).
void RestoreCasinoCursor(bool CheckWork);
// The currency's name (1 and 0 the first, 2 the second).
std::string CasinoCurrencyName(uint8_t Currency);
// The stake list entry Index (1-4) of game kind 5 or 6 for the currency.
std::string CasinoStakeEntry(uint8_t GameKind, uint8_t Currency, int32_t Index);
// A table's password: its first six bytes, filled with blanks to six.
std::string CasinoPassword(const std::string& Text);
