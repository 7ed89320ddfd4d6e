#pragma once
// The Go table of the scene's mini-game mode (kind 36) and the frame it
// shares with the five-in-a-row table: the 19 x 19 board, the side panels
// with names, scores and figure pictures, their tooltips, the markers, the
// turn label, the question panel and the leave pair. The server referees;
// the table shows its word, checks the player's stone against what it
// knows, keeps the clocks running between the server's updates and sends
// the player's decisions.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"

class TB_SGameBtn;
class TB_SGameImage;
class TB_SGameLabel;
class Twb_Mem8bit;
class Twb_MenuHandler;
class Twb_MrgFile;

// One intersection of the board; x and y run 0-18.
struct TGoPoint {
  uint8_t Stone = 0;    // 0 empty, 1 the first mover's, 2 the other
  uint8_t Visible = 1;  // 0 while a blinking stone is dark
  TRect Hit;
  int32_t StoneX = 0, StoneY = 0;
};

// A text of a side panel and its place.
struct TGoPanelItem {
  std::string Text;
  int32_t X = 0, Y = 0, W = 0, H = 0;
};

// What the Go and five-in-a-row tables share.
class TGoTableFrame {
public:
  static constexpr int32_t BoardSize = 19, Points = BoardSize * BoardSize;
  // Panel items of a side; the Go table has all, five-in-a-row no captures.
  enum Item { NameItem, LabelItem, ScoreItem, MovesItem, TimeItem, CapturesItem, FigureItem, ItemCount };

  TGoTableFrame(const char* BoardPicture, int32_t TurnX, int32_t TurnY);
  virtual ~TGoTableFrame();
  TGoTableFrame(const TGoTableFrame&) = delete;
  TGoTableFrame& operator=(const TGoTableFrame&) = delete;

  uint8_t FOwnSeat = 0, FOwnStone = 0;
  uint8_t FActive = 0;
  std::unique_ptr<Twb_MrgFile> FArchive;  // "pic\DorvGame4.mrg", kept open
  std::unique_ptr<Twb_Mem8bit> FBoard, FMarker, FStones, FStatus;
  std::array<std::unique_ptr<Twb_Mem8bit>, 2> FFigures;  // own, opponent
  std::array<TGoPoint, Points> FPoints;                  // x * 19 + y
  std::unique_ptr<TB_SGameImage> FLastMove;
  std::unique_ptr<TB_SGameLabel> FTurnLabel;
  // Side 0 the own (lower panel), side 1 the opponent (upper panel).
  std::array<std::array<TGoPanelItem, ItemCount>, 2> FSides;
  std::array<uint8_t, 2> FFigureHovered{}, FScoreHovered{};
  // Answers of the question panel reach the table only while it lives.
  std::shared_ptr<const void> FLife;

  static int32_t PointIndex(int32_t X, int32_t Y) { return X * BoardSize + Y; }
  // The first intersection (column by column) whose hit rectangle holds
  // (X, Y), only an empty one when EmptyOnly; -1 for none.
  int32_t PointAt(int32_t X, int32_t Y, bool EmptyOnly) const;
  // Where a marker the size of "BWSel" is centred on a point.
  void MarkerPosition(int32_t Index, int32_t& X, int32_t& Y) const;
  // The side that holds a seat: 0 own, 1 opponent.
  int32_t SideOfSeat(int32_t Seat) const { return Seat == FOwnSeat ? 0 : 1; }
  // The id of a seat in the table settings; 0 (no player) for a seat the
  // settings give no id.
  static int32_t SeatId(int32_t Seat);
  static uint8_t TableNo();
  uint8_t WireSeat() const { return uint8_t(FOwnSeat + 1); }
  // The own seat from the table settings: the seat holding the own id, 0
  // when none does.
  void FindOwnSeat();
  void ClearBoard();
  // Names, scores and figures of both sides from the start message.
  void FillSides(int32_t Score0, int32_t Score1);
  // The question panel, answering AnswerPanel while the table lives.
  void Ask(const std::string& Text, uint8_t Kind, int32_t Tag);
  virtual void AnswerPanel(bool Yes, int32_t Tag) = 0;
  // A press while the question panel is up goes to it (its buttons, or a
  // panel without buttons) and nowhere else: true then.
  static bool PressPanel(int32_t X, int32_t Y);
  // The leave request and the hall's page request.
  static void SendLeavePair();
  // The board, stones, hover marker, last-move marker, turn label, panels
  // and tooltips.
  void DrawFrame(const Twb_MenuHandler& Handler);
  void HitTestSides(const Twb_MenuHandler& Handler);
  // The name a player-left notice starts with.
  std::string LeaverName(int32_t Id) const;
};

// Seat byte of a table message (1 or 2) as a seat index; any other byte
// abandons the message.
int32_t SeatOfByte(uint8_t Byte);
// "9:05": minutes, and seconds padded to two digits.
std::string GoTimeText(int32_t Ms);
// The figure picture name of a player's figure code; empty for a code
// outside the four ranges.
std::string FigurePictureName(int32_t Figure);
// The player directory's name of a player; empty for one it does not hold.
std::string DirectoryPlayerName(int32_t Id);
// The notice of a player leaving table kind Selector (1 Go, 4 five-in-a-row);
// Frame is the table while it exists.
void NoteTableLeaver(const TGoTableFrame* Frame, int32_t Id, uint8_t Reason);
// The notice of a player leaving a table: the name, then why (reason 1 the
// chips ran out, 2 the player left).
void NoteLeaverName(const std::string& Name, uint8_t Reason);

class TB_GoGame : public TGoTableFrame {
public:
  TB_GoGame();
  ~TB_GoGame() override;

  uint8_t FDrawsUsed = 0, FAbortsUsed = 0;
  std::array<int32_t, 2> FCaptures{}, FMovesLeft{};
  std::array<uint8_t, 2> FMarks{}, FTurn{};
  std::array<int32_t, 2> FTimeLeft{};
  std::array<uint32_t, 2> FClockStamp{};
  uint8_t FKo = 0, FKoX = 0, FKoY = 0;
  std::array<std::unique_ptr<TB_SGameBtn>, 4> FButtons;  // resign, draw, pass, abort

  void Paint(Twb_MenuHandler& Handler);
  void MouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);

  void StartGame(uint8_t FirstMover, int32_t Score0, int32_t Score1);
  void ApplyMove(int32_t Seat, uint8_t Stone, uint8_t X, uint8_t Y);
  void SetClock(int32_t Seat, uint16_t Seconds);
  void RemoveStones(const std::string& Pairs);
  void ApplyPass(int32_t Seat);
  void ApplyEvent(int32_t Seat, uint8_t Event, uint8_t Answer);
  void ShowGameOver();
  void SetKoPoint(const std::string& Body);
  void SetTurn(int32_t Seat);
  void TickClock();
  void AnswerPanel(bool Yes, int32_t Tag) override;
  static void PlayerLeft(const std::string& Body);

private:
  void Press(int32_t Button);
  void CountMove(int32_t Seat);
  void RefreshTime(int32_t Seat);
  void RefreshCaptures();
};

// Sub-codes 100-106 of message 184 (the body after the sub-code); dropped
// without a Go table.
void HandleGoMessage(uint8_t SubCode, const std::string& Body);
