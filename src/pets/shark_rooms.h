#pragma once
// The fish-fight rooms: the room list of five numbered tables (join an open
// room, or create one on a free table with a player limit and a stake) and
// the room window of the seated players, where guests declare themselves
// ready and the host kicks players and starts the race. The server sends
// the list and the room updates through message 172.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class RecordReader;
class Twb_Button;

// One room of the list (14 bytes on the wire).
struct TSharkRoomEntry {
  static constexpr size_t Bytes = 14;
  uint16_t Room = 0;  // table 1-5; 0 no room
  uint8_t Racing = 0;
  int32_t Host = 0;   // 0: the room is gone
  uint8_t Present = 0, Limit = 0;
  uint8_t StakeKind = 0;  // 1 money, 2 entertainment coins, 0 none
  int32_t Stake = 0;
  static TSharkRoomEntry Read(RecordReader& In);
};

// One seat of a room (26 bytes on the wire); seat 0 is the host's.
struct TSharkRoomSeat {
  int32_t Id = 0;  // 0 an empty seat
  std::string Shark;  // at most 16 bytes
  uint16_t Wins = 0, Losses = 0;
  uint8_t Ready = 0;
};

// A room with its seats (144 bytes on the wire).
struct TSharkRoomRecord {
  static constexpr size_t Bytes = 144;
  static constexpr int32_t Seats = 5;
  TSharkRoomEntry Entry;
  std::array<TSharkRoomSeat, Seats> FSeats;
  static TSharkRoomRecord Read(RecordReader& In);
};

class TGorp_SmallMenu : public Twb_Form {
public:
  struct TCell {
    std::string Text;
    int32_t X = 0, Y = 0;
  };

  TGorp_SmallMenu();

  TSharkRoomRecord FRecord;
  std::array<std::array<TCell, 3>, TSharkRoomRecord::Seats> FRows;
  int32_t FShownRows = 0;
  int32_t FHoveredRow = -1;
  int32_t FKickSeat = -1;
  uint8_t FHost = 0, FAllReady = 0, FMayReady = 0, FQuietClose = 0;
  uint8_t FMode = 0;  // 1 while modal
  uint32_t FBlinkTime = 0;
  uint8_t FBlinkPhase = 0;
  int32_t FBackground = -1;  // "ash004"
  // Start, start blinking, ready, ready blinking.
  std::array<int32_t, 4> FActionPictures{};
  Twb_Button* FCloseButton = nullptr;
  Twb_Button* FActionButton = nullptr;
  Twb_Button* FLeaveButton = nullptr;

  void Open(const TSharkRoomRecord& Record);
  void Close();
  void Act();
  void AskKick();
  void Kick(bool OK);

  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void ShowModal();
};

class TGorp_SharkRaceMenu : public Twb_Form {
public:
  static constexpr int32_t Tables = 5;
  struct TCell {
    std::string Text;
    int32_t X = 0, Y = 0, Adjust = 0;
  };

  TGorp_SharkRaceMenu();
  ~TGorp_SharkRaceMenu() override;

  std::array<TSharkRoomEntry, Tables> FRooms{};
  int32_t FRoomCount = 0;
  std::array<std::array<TCell, 4>, Tables + 1> FTable;
  int32_t FHoveredRow = 0, FClickedRow = 0;
  int32_t FSelectedIndex = -1;  // -1: create a new room
  bool FSelected = false;
  uint16_t FNewRoom = 0;
  uint8_t FNewLimit = 0, FNewStakeKind = 0;
  int32_t FNewStake = 0;
  std::unique_ptr<TGorp_SmallMenu> FRoomWindow;
  uint8_t FQuietClose = 0;
  uint8_t FMode = 0;  // 1 while modal
  uint32_t FBlinkTime = 0;
  uint8_t FBlinkPhase = 0;
  int32_t FBackground = -1;  // "ash005"
  Twb_Button* FCloseButton = nullptr;
  Twb_Button* FJoinButton = nullptr;
  Twb_Button* FLeaveButton = nullptr;

  // Body: u16 count, then the entries; empty shows an empty list.
  void FillRooms(const std::string& Body);
  void UpdateRoom(const TSharkRoomEntry& Entry);
  // A room message of 172 (23-27, 29, 30, 34, 35); Body follows the sub-code.
  void HandleMessage(uint8_t SubCode, const std::string& Body);
  void Select(int32_t Row);
  void Join();
  void AskLimit(bool OK, int32_t Value);
  void AskStakeKind(bool OK, int32_t Index);
  void AskStakeAmount(bool OK, int32_t Value);
  void Close();
  // The race begins: the room window and the list close without a leave
  // request.
  void CloseQuietly();

  bool SubMenuVisible() const { return FRoomWindow && FRoomWindow->FVisible; }
  // The list or its room window is modal: item uses from the shortcut bar
  // do nothing.
  bool InExclusiveMode() const { return FMode == 1 || (FRoomWindow && FRoomWindow->FMode == 1); }

  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void ResetTable();
  void PlaceRow(const TSharkRoomEntry& Entry, bool Update);
  void AskLimitAgain();
  void AskStakeKindAgain();
  void AskStakeAmountAgain();
};
extern std::unique_ptr<TGorp_SharkRaceMenu> Gorp_SharkRaceMenu;
// Whether the shark race menu or its room window is shown.
bool SharkRaceMenuShown();
