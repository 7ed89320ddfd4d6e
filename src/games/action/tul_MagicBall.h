#pragma once
// The magic-ball duel (kind 20): the player (side 0, the left board) against
// a computer opponent (side 1). Single coloured balls fall into boards of 15
// rows by 8 columns; four or more touching balls of one colour vanish and
// score, six or more push stones into the other board; a ball in a top row
// ends the duel. After 120 s a row of stones rises every minute, and the
// balls fall faster the longer the duel lasts.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class Twb_Mem8bit;
class Twb_PlainPic;

// The duel's pictures, loaded once: the balls by colour (1-7, the stone 10)
// and the explosions (1-4).
struct TMagicBallPictures {
  TMagicBallPictures();
  ~TMagicBallPictures();
  const Twb_Mem8bit* Ball(uint8_t Colour) const;
  const Twb_Mem8bit* Boom(uint8_t Picture) const;
  std::array<std::unique_ptr<Twb_Mem8bit>, 11> Balls;   // by colour, 0 unused
  std::array<std::unique_ptr<Twb_Mem8bit>, 5> Booms;    // by picture, 0 unused
};

// One ball sprite: a board cell, a falling ball or a preview. Its picture
// holds the settled look above the falling look.
class Ttul_Ball {
public:
  Ttul_Ball() = default;
  explicit Ttul_Ball(uint8_t Colour) { SetColour(Colour); }
  void Reset(uint32_t Now);
  void SetColour(uint8_t Value) { Colour = Value; }
  void SetPosition(int32_t NewX, int32_t NewY) {
    X = NewX;
    Y = NewY;
  }
  void Paint(const TMagicBallPictures& Pictures, uint32_t Now);
  bool Holds() const { return Filled && Shown; }

  uint8_t Colour = 1;  // 1-7 a ball, 10 a stone
  uint8_t State = 2;   // 1 settled look, 2 falling look, 3 joined
  int32_t X = 0, Y = 0;
  uint32_t FrameTime = 0;
  int16_t FrameInterval = 300;
  uint8_t Frame = 1;
  uint8_t Filled = 0, Shown = 0;
  uint8_t Unvisited = 1;
};

// An explosion: six frames stacked, drawn additively.
class Ttul_BallBoom {
public:
  Ttul_BallBoom() = default;
  explicit Ttul_BallBoom(uint8_t NewPicture) { SetPicture(NewPicture); }
  void Reset(uint32_t Now);
  void SetPicture(uint8_t Value) { Picture = Value; }
  void SetPosition(int32_t NewX, int32_t NewY) {
    X = NewX;
    Y = NewY;
  }
  void Paint(const TMagicBallPictures& Pictures, uint32_t Now);

  uint8_t Picture = 1;
  int32_t X = 0, Y = 0;
  uint32_t FrameTime = 0;
  int16_t FrameInterval = 150;
  uint8_t Frame = 1;
  uint8_t Used = 0, Shown = 1;
};

class Ttul_MagicBall {
public:
  static constexpr int32_t Rows = 15, Columns = 8, Cells = Rows * Columns, BoomsPerSide = 20;
  // Enough for the group search of a full board: each pair of touching
  // cells writes at most one entry besides the first.
  static constexpr uint32_t QueueSize = 240;
  struct TQueueEntry {
    uint8_t Row = 0, Column = 0;
  };

  // LocalSide: the side the keys move; the scene passes 0.
  explicit Ttul_MagicBall(uint8_t Side);
  ~Ttul_MagicBall();
  void Reset();
  void Step();
  void Paint();
  // Left, Right and Down (37, 39, 40) move the local side's ball.
  void KeyDown(uint16_t Key);
  // -1 while the duel runs; then 1 when the player lost, 0 when he won or
  // drew.
  int32_t GetResult() const;

  Ttul_Ball& Cell(int32_t Side, int32_t Row, int32_t Column) {
    return Boards[size_t(Side)][size_t(Row * Columns + Column)];
  }
  const Ttul_Ball& Cell(int32_t Side, int32_t Row, int32_t Column) const {
    return Boards[size_t(Side)][size_t(Row * Columns + Column)];
  }
  // The group search from a cell; true when it cleared the group.
  bool ClearGroup(int32_t Row, int32_t Column, int32_t Side);
  // The settling scan of a side after a clear.
  void RescanBoard(int32_t Side);
  void CheckLanding(int32_t Side);
  void SpawnBall(int32_t Side);
  void OpponentThink();

  std::array<std::array<Ttul_Ball, Cells>, 2> Boards;
  std::array<std::array<Ttul_BallBoom, BoomsPerSide>, 2> Booms;
  std::array<Ttul_Ball, 2> Falling, Next;
  std::unique_ptr<Twb_PlainPic> Background;
  std::string MusicName = "Fight";
  std::string PendingSound;
  uint8_t LocalSide = 0;
  int32_t OriginX = 75, OriginY = 0;
  uint8_t CellSize = 25;
  std::array<uint8_t, 2> Column{3, 3};
  std::array<int32_t, 2> FallOffset{0, 0};
  uint8_t MaxColumn = 7, MinColumn = 0;
  int32_t MaxFall = 350;
  std::array<int32_t, 2> BoardX{70, 367};
  int32_t BoardY = 38;
  std::array<uint16_t, 2> FallInterval{150, 150};
  std::array<uint8_t, 2> FallStep{1, 1};
  std::array<uint32_t, 2> LastFallTime{0, 0};
  uint32_t StartTime = 0;
  uint32_t ElapsedSeconds = 0;
  uint8_t Started = 0;
  uint32_t AiThinkTime = 0, AiDropTime = 0;
  uint16_t AiThinkInterval = 500, AiDropInterval = 100;
  uint8_t AiTarget = 0;
  uint32_t RiseTime = 0;
  uint32_t RiseInterval = 60000;
  uint32_t RiseAfter = 120;
  uint8_t PendingSoundCount = 0;
  uint8_t EndSoundDue = 1;
  uint16_t EndTicks = 0;
  std::array<uint32_t, 2> SettleTime{0, 0};
  uint16_t SettleDelay = 300;
  std::array<uint8_t, 2> SideState{1, 1};  // 1 falling, 2 settling, 3 spawning
  uint8_t Outcome = 255;  // 0 the player's board full, 1 the opponent's, 2 both
  uint8_t GameState = 4;  // 4 playing, 5 over
  uint8_t ClearAbove = 3, StonesAbove = 5;
  std::array<std::array<TQueueEntry, QueueSize>, 2> Queue{};
  std::array<uint32_t, 2> QueueHead{0, 0}, QueueTail{0, 0};
  std::array<int32_t, 2> BoomCount{0, 0};
  std::array<int32_t, 2> QueuePending{1, 1};
  std::array<std::array<uint8_t, Columns>, 2> ColumnDirty{};
  std::array<int32_t, 2> Score{0, 0};
  uint8_t StoneColour = 10;

private:
  // Whether the side's ball may move into Target's column.
  bool CanMoveTo(int32_t Side, int32_t Target) const;
  void MoveToward(int32_t Side, int32_t Target);
  void RiseRows();
  void PushStones(int32_t Side, int32_t Count);
  void CompactColumn(int32_t Side, int32_t Column);
  int32_t CellX(int32_t Side, int32_t Column) const { return OriginX + BoardX[size_t(Side)] + CellSize * Column; }
  int32_t CellY(int32_t Row) const { return OriginY + BoardY + CellSize * Row; }
  void PaintTexts();

  TMagicBallPictures FPictures;
  bool FEndAsked = false;
};

extern std::unique_ptr<Ttul_MagicBall> MagicBall;
