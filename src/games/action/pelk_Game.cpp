// The chess table's play: the player's drag of a piece, the clocks, the
// draw offer, conceding, the prompt for another game, the notices, the
// server's messages, the drawing, and leaving the table.
#include "games/action/pelk_Game.h"

#include <cstdio>
#include <vector>

#include "chat/wb_noteform.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/tables/b_TheGameOfGo.h"
#include "games/tables/table_games.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "text/ChineseCharactersConvert.h"
#include "text/wb_tpu_chin.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

// Runs the client's half of a two-player board game. A left press picks up a piece; the release
// finds the cell under the pointer, has the move rules accept or refuse the drop, and sends an
// accepted move to the server. Server messages enter through other methods that change the same
// board, turn, clock and notice fields, and Paint builds the screen from them. Paint also has
// effects: it detects a time-out, expires a notice and can leave the table. The own side must be
// set before the board is laid out, because cells are held in the own view and mirrored for side 2
// in messages.
std::unique_ptr<Tpelk_ChessMan> ChessMan;

namespace {

// Paint draws the two button strips at the literal corners 702,186 and 702,250, so moving a
// rectangle here without those numbers would separate the picture from its press area.
const TRect DrawButtonRect = MakeRect(702, 186, 788, 234), ConcedeButtonRect = MakeRect(702, 250, 788, 298);
// Shared by the draw and the continue prompt. Paint places 48 by 20 button pictures at these same
// corners, 480,300 and 563,300.
const TRect YesRect = MakeRect(480, 300, 528, 320), NoRect = MakeRect(563, 300, 611, 320);
// Own avatar, opponent avatar, own chips strip, opponent chips strip.
const TRect HintAreas[4] = {MakeRect(716, 389, 781, 453), MakeRect(716, 49, 781, 113), MakeRect(709, 361, 784, 381),
                            MakeRect(709, 29, 784, 49)};
// The three frames of a button strip.
const TRect HoveredFrame = MakeRect(0, 0, 86, 48), NormalFrame = MakeRect(87, 0, 172, 48),
            PressedFrame = MakeRect(173, 0, 258, 48);

// Gives 0 while there is no own role; OpponentId also uses 0 for "nobody".
int32_t ChessOwnId() { return OwnRole ? OwnRole->FId : 0; }

// Returns a reference, so the fallback is a static empty list that outlives the call; callers can
// loop over it without testing for a scene.
const std::vector<int32_t>& TablePlayers() {
  static const std::vector<int32_t> none;
  return SceneCtrl ? SceneCtrl->FGameTable.FTablePlayerIds : none;
}

// An empty table counts as not first, which makes the constructor choose side 2.
bool OwnSeatIsFirst() { return !TablePlayers().empty() && TablePlayers()[0] == ChessOwnId(); }

// The id of the table's other seat; 0 when the table has none.
int32_t OpponentId() {
  for (const int32_t id : TablePlayers())
    if (id != ChessOwnId()) return id;
  return 0;
}

// Null without a directory, so callers test the result before reading a figure from it.
const Twb_Player* ChessDirectoryPlayer(int32_t Id) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
}

// A figure without a picture name gives null, which DrawChessPicture skips; the avatar then simply
// stays blank.
std::unique_ptr<Twb_Mem8bit> Avatar(int32_t Figure) {
  const std::string name = FigurePictureName(Figure);
  return name.empty() ? nullptr : LoadMem8bitPicture("pic\\GorpGame.mrg", name);
}

// Tests both the picture and the back buffer, so Paint can pass pictures that failed to load
// without checking them first.
void DrawChessPicture(const Twb_Mem8bit* Picture, int32_t X, int32_t Y) {
  if (!Picture || !Picture->Bits || !BackBuffer || !BackBuffer->Bits) return;
  BackBuffer->DrawRect(X, Y, *Picture, Picture->Bounds(), true);
}

void DrawChessPart(const Twb_Mem8bit* Picture, int32_t X, int32_t Y, const TRect& Part) {
  if (!Picture || !Picture->Bits || !BackBuffer || !BackBuffer->Bits) return;
  BackBuffer->DrawRect(X, Y, *Picture, Part, true);
}

// A negative picture number means the cache has none by that name and nothing is drawn. A null
// Part draws the whole picture.
void DrawChessCached(const char* Name, int32_t X, int32_t Y, const TRect* Part) {
  if (!CachePicDB || !BackBuffer || !BackBuffer->Bits) return;
  const int32_t picture = CachePicDB->GetPicture(Name);
  if (picture < 0) return;
  if (Part) CachePicDB->DrawRectToPic(picture, *BackBuffer, X, Y, *Part, true);
  else CachePicDB->DrawToPic(picture, *BackBuffer, X, Y, true);
}

void ChessText(int32_t X, int32_t Y, int32_t Wrap, TColor565 Colour, uint8_t Style, const std::string& Gb,
          bool Large = false, int32_t LineHeight = 30) {
  if (Gb.empty() || !ChineseRenderer || !BackBuffer || !BackBuffer->Bits) return;
  if (Large) ChineseRenderer->DrawTextLargeToPic(X, Y, Style, Colour, 0, Wrap, LineHeight, Gb, *BackBuffer, true);
  else ChineseRenderer->DrawTextToPic(X, Y, Style, Colour, 0, Wrap, LineHeight, Gb, *BackBuffer, true);
}

// A result text centred on x 482 by its length in bytes.
void ChessResultText(const std::string& Gb) {
  // Counts 13 pixels a byte and moves left by half the width: a text of 20 bytes is taken as 260
  // wide and starts at 482 - 130 = 352.
  ChessText(482 - int32_t(Gb.size()) * 13 / 2, 56, 480, 0x07FF, 1, Gb, true);
}

// The picture number of a piece: its type's 1-7, the second side's 8-14.
size_t PictureOfPiece(uint8_t Piece) {
  // Slot 0 is a filler because pieces count from 1. Piece 5 gives 3; piece 21 looks up slot 5 as
  // well and gives 3 + 7 = 10, the same type for the second side.
  static constexpr uint8_t Types[17] = {0, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 7, 7, 7};
  return Piece > 16 ? size_t(Types[Piece - 16] + 7) : size_t(Types[Piece]);
}

// The table number and one byte: the draw answer, concede, continue.
std::string ChessTableByte(uint8_t Table, uint8_t Value) { return std::string{char(Table), char(Value)}; }

}  // namespace

Tpelk_ChessMan::Tpelk_ChessMan() {
  SGameMsgForm = std::make_unique<TB_SGameMsgForm>();
  // A provisional choice by seat, with side 1 to move; StartGame replaces it once the server names
  // the first mover.
  FOwnSide = OwnSeatIsFirst() ? 1 : 2;
  FOwnTurn = FOwnSide == 1 ? 1 : 0;
  ReadNames();
  if (SceneCtrl) {
    FTableNumber = SceneCtrl->FGameTable.FTableNo;
    // Held in minutes, as the clock code multiplies it by 60000; the cast keeps only the low byte
    // of the table's value.
    FMinutes = uint8_t(SceneCtrl->FGameTable.FTableMoveTime);
  }
  ResetPlay();
  SetUpBoard();
  // The archive may be absent. The pictures then stay null and the game still runs, with those
  // parts undrawn.
  std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("pic\\DorvGame4.mrg");
  if (archive) {
    const auto load = [&](const std::string& Name) {
      // A missing entry gives null instead of a failed load, so one absent picture doesn't affect
      // the others.
      return archive->IndexOf(Name) < 0 ? nullptr : LoadKeyedPicture(archive.get(), Name);
    };
    FBackground = load("ChessBg");
    FMark = load("chess015");
    FSimplifiedSign = load("chess1");
    const bool simplified = IsSimplifiedChinese(false);
    FDrawButton = load(simplified ? "chess2s" : "chess2");
    FConcedeButton = load(simplified ? "chess3s" : "chess3");
    char name[16];
    for (int32_t n = 1; n <= 14; ++n) {
      // The number is padded to three digits, giving chess001 to chess014, which are the numbers
      // PictureOfPiece returns.
      std::snprintf(name, sizeof name, "chess%.3d", n);
      FPiecePictures[size_t(n)] = load(name);
    }
  }
}

// Defined here rather than in the header, where Twb_Mem8bit is only declared: destroying the
// unique_ptr members needs the complete type.
Tpelk_ChessMan::~Tpelk_ChessMan() = default;

// An empty directory answer leaves the earlier name standing, so a player who has dropped out of
// the directory is still named in hints and prompts.
void Tpelk_ChessMan::ReadNames() {
  const std::string own = DirectoryPlayerName(ChessOwnId()), other = DirectoryPlayerName(OpponentId());
  if (!own.empty()) FOwnName = own;
  if (!other.empty()) FOpponentName = other;
}

// Clears what belongs to one game but not the side, turn, names or chips, which its callers set
// themselves.
void Tpelk_ChessMan::ResetPlay() {
  FOwnClockStart = FOpponentClockStart = TickClock;
  FTimeUp = FGameOver = FDrawPanel = FContinuePanel = FCheckNotice = FLostNotice = 0;
  FAcceptNotice = FRefuseNotice = 0;
  FResultNotices = {};
  FOwnMoves = FOpponentMoves = 0;
  FLastCaptured = 0;
  // Must be a valid piece number, since ApplyOpponentMove uses it as an index to clear the
  // previous mark before any opponent move has been made.
  FLastOpponentPiece = 1;
  FSelected = 0;
}

void Tpelk_ChessMan::StartGame(int32_t FirstMover, int32_t SeatOneChips, int32_t SeatTwoChips) {
  // Chips follow the seat while the side follows the first mover, so the two are worked out
  // separately: the player in seat one can still be side 2.
  const bool first = OwnSeatIsFirst();
  FOwnChips = first ? SeatOneChips : SeatTwoChips;
  FOpponentChips = first ? SeatTwoChips : SeatOneChips;
  FOwnSide = FirstMover == ChessOwnId() ? 1 : 2;
  FOwnTurn = FOwnSide == 1 ? 1 : 0;
  ReadNames();
  ResetPlay();
  SetUpBoard();
  LoadStatusPictures();
}

void Tpelk_ChessMan::LoadStatusPictures() {
  FStatus = LoadMem8bitPicture("pic\\GorpGame.mrg", "F_status");
  const Twb_Player* own = ChessDirectoryPlayer(ChessOwnId());
  const Twb_Man* ownMan = wb_Mans ? wb_Mans->MyRole : nullptr;
  // The own figure comes from the directory, else from the own character in the world, else 0. The
  // opponent has no such fallback and gets no avatar.
  FOwnAvatar = Avatar(own ? own->FFigure : ownMan ? ownMan->GetFigure() : 0);
  const Twb_Player* other = ChessDirectoryPlayer(OpponentId());
  FOpponentAvatar = other ? Avatar(other->FFigure) : nullptr;
  FHintHovered = {};
}

// --- the player's input ------------------------------------------------------------------

void Tpelk_ChessMan::MouseDown(int32_t Button, uint8_t, int32_t X, int32_t Y) {
  if (Button != mbLeft) return;
  if (SGameMsgForm && SGameMsgForm->FShown) {
    TB_SGameMsgForm& panel = *SGameMsgForm;
    if (panel.FYesButton->FVisible && panel.FYesButton->FHovered) panel.FYesButton->MouseDown(X, Y);
    else if (panel.FNoButton->FVisible && panel.FNoButton->FHovered) panel.FNoButton->MouseDown(X, Y);
    else if (panel.FHovered) panel.MouseDown();
  }
  // Drops the earlier selection, so that a release after a press that picked nothing up returns
  // early in MouseUp.
  FSelected = 0;
  // While a prompt is open it takes the press, and the return below keeps buttons and pieces out
  // of reach. If both prompts are open, the draw offer is answered first and the next press
  // answers the other.
  if (FDrawPanel || FContinuePanel) {
    if (YesRect.Contains(X, Y)) {
      if (FDrawPanel) {
        if (MsgSender) MsgSender->SendChessPiece3E(ChessTableByte(FTableNumber, 1));
        FDrawPanel = 0;
      } else {
        if (MsgSender) MsgSender->SendChessPiece41(ChessTableByte(FTableNumber, 1));
        FContinuePanel = 0;
      }
    } else if (NoRect.Contains(X, Y)) {
      if (FDrawPanel) {
        FDrawPanel = 0;
        if (MsgSender) MsgSender->SendChessPiece3E(ChessTableByte(FTableNumber, 2));
      } else {
        if (MsgSender) MsgSender->SendChessPiece41(ChessTableByte(FTableNumber, 2));
        FContinuePanel = 0;
        // The table is left; the object lives on until the scene's flush.
        if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::MiniGame) LeaveGameTable();
      }
    }
    return;
  }
  // Placed after the prompts, so the offer of another game can still be answered once this one has
  // ended.
  if (FGameOver) return;
  if (ConcedeButtonRect.Contains(X, Y)) {
    FConcedePressed = 1;
    FConcedeHovered = 0;
    if (MsgSender) MsgSender->SendChessPiece3F(ChessTableByte(FTableNumber, 1));
  } else if (DrawButtonRect.Contains(X, Y)) {
    FDrawPressed = 1;
    FDrawHovered = 0;
    if (MsgSender) MsgSender->SendChessPiece3D(std::string(1, char(FTableNumber)));
  }
  // The buttons above work in either turn; picking up a piece needs the own turn.
  if (!FOwnTurn) return;
  for (uint8_t n = 1; n <= Pieces; ++n) {
    TChessPiece& piece = FPieces[n];
    // Clears the marks of all 32 pieces, the opponent's last move included. A captured piece has
    // an empty rectangle and cannot be picked up.
    piece.Picked = piece.Marked = 0;
    if (piece.Rect.Contains(X, Y) && OwnPiece(n)) {
      FSelected = n;
      piece.Picked = piece.Marked = 1;
    }
  }
}

void Tpelk_ChessMan::MouseUp(int32_t Button, uint8_t, int32_t X, int32_t Y) {
  if (Button != mbLeft) return;
  // Done before the selection is tested, so a pressed button springs back even when no piece was
  // involved.
  FDrawPressed = FDrawHovered = FConcedePressed = FConcedeHovered = 0;
  if (FSelected == 0) return;
  TChessPiece& piece = FPieces[FSelected];
  if (piece.Picked) {
    uint8_t target = 0;
    for (uint8_t c = 1; c <= Cells && target == 0; ++c)
      if (FCells[c].Hit.Contains(X, Y)) target = c;
    const uint8_t from = piece.Cell;
    // An accepted move has already changed the cells and removed a captured piece when this
    // returns. A refused one leaves the piece's X and Y alone, so it is drawn back on its old
    // cell.
    if (target != 0 && TryPieceMove(FSelected, from, target)) {
      // Messages carry cells in side 1's view. For side 2, a move from 85 to 67 is sent as 91 - 85
      // = 6 and 91 - 67 = 24.
      const uint8_t wireFrom = FOwnSide == 1 ? from : MirrorCell(from);
      const uint8_t wireTo = FOwnSide == 1 ? target : MirrorCell(target);
      if (MsgSender)
        MsgSender->SendChessPiece3C(std::string{char(FTableNumber), char(FSelected), char(wireFrom), char(wireTo),
                                                char(FLastCaptured)});
      // Cleared once sent, so that the next move without a capture does not report this piece
      // again.
      FLastCaptured = 0;
      FOwnTurn = 0;
      FCheckNotice = 0;
      piece.Cell = target;
      piece.X = FCells[target].X;
      piece.Y = FCells[target].Y;
      // The press area must follow the piece; ApplyOpponentMove uses the same 43 by 47 size.
      piece.Rect = MakeRect(piece.X, piece.Y, piece.X + 43, piece.Y + 47);
    }
  }
  piece.Picked = 0;
  piece.Marked = 1;
  uint8_t from = 0, general = 0;
  if (FindCheck(from, general) && MsgSender) {
    const uint8_t wireFrom = FOwnSide == 1 ? from : MirrorCell(from);
    const uint8_t wireGeneral = FOwnSide == 1 ? general : MirrorCell(general);
    MsgSender->SendChessPiece42(std::string{char(FTableNumber), char(FSelected), char(wireFrom), char(wireGeneral)});
  }
}

void Tpelk_ChessMan::MouseMove(uint8_t, int32_t X, int32_t Y) {
  FConcedeHovered = ConcedeButtonRect.Contains(X, Y) ? 1 : 0;
  FDrawHovered = DrawButtonRect.Contains(X, Y) ? 1 : 0;
  for (size_t k = 0; k < 4; ++k) FHintHovered[k] = HintAreas[k].Contains(X, Y) ? 1 : 0;
}

// --- clocks ------------------------------------------------------------------------------

std::string Tpelk_ChessMan::RemainingClockText(uint32_t UsedMs) const {
  // Signed 64-bit values and the floor at 0 keep an overrun from turning into a huge remainder.
  // With 10 minutes and 75500 ms used, 524500 ms remain, shown as 8 minutes 44 seconds.
  const int64_t limit = int64_t(FMinutes) * 60000;
  const int64_t remaining = limit > int64_t(UsedMs) ? limit - int64_t(UsedMs) : 0;
  return std::to_string(remaining / 60000) + GB("分") + std::to_string(remaining / 1000 % 60) + GB("秒");
}

std::string Tpelk_ChessMan::RunningClockText(uint32_t Start) {
  // Unsigned subtraction gives the right span even if the tick count has wrapped past zero since
  // Start.
  const uint32_t used = TickClock - Start;
  std::string text;
  if (uint32_t(FMinutes) * 60000u < used) {
    FTimeUp = 1;
    text = "0" + GB("分") + "0" + GB("秒");
  } else if (!FTimeUp) {
    text = RemainingClockText(used);
  }
  // One latch for both clocks: once either ran out here, the own turn ends
  // with a time-out as soon as it comes.
  if (FTimeUp && FOwnTurn) {
    SendTimeOut();
    // Ending the turn at once keeps the next Paint from sending the time-out again.
    FOwnTurn = 0;
  }
  return text;
}

// Uses the same message as conceding, with 2 instead of 1 as the second byte. Nothing is sent
// while a prompt is open.
void Tpelk_ChessMan::SendTimeOut() {
  if (FDrawPanel || FContinuePanel) return;
  if (MsgSender) MsgSender->SendChessPiece3F(ChessTableByte(FTableNumber, 2));
}

void Tpelk_ChessMan::SyncClocks(uint16_t Side1Used, uint8_t Side1Moves, uint16_t Side2Used, uint8_t Side2Moves) {
  const uint32_t own = uint32_t(FOwnSide == 1 ? Side1Used : Side2Used) * 1000u;
  const uint32_t other = uint32_t(FOwnSide == 1 ? Side2Used : Side1Used) * 1000u;
  // Puts the start in the past by the time used, so the running clock carries on from the server's
  // figure: 90 seconds used gives a start 90000 ms ago.
  FOwnClockStart = TickClock - own;
  FOpponentClockStart = TickClock - other;
  FOwnMoves = FOwnSide == 1 ? Side1Moves : Side2Moves;
  FOpponentMoves = FOwnSide == 1 ? Side2Moves : Side1Moves;
  // Freezes the clock of the side that is not moving, so FOwnTurn must already be right when this
  // is called.
  FFrozenClockText = RemainingClockText(FOwnTurn ? other : own);
}

// --- the server's other messages ---------------------------------------------------------

bool Tpelk_ChessMan::ApplyOpponentMove(uint8_t Piece, uint8_t From, uint8_t To, uint8_t Captured) {
  // Numbers index the board: anything out of range drops the whole message.
  if (Piece < 1 || Piece > Pieces || From < 1 || From > Cells || To < 1 || To > Cells || Captured > Pieces)
    return false;
  if (FOwnSide == 2) {
    From = MirrorCell(From);
    To = MirrorCell(To);
  }
  // Overwriting the target's flags also removes a captured piece from the cell, so only its entry
  // in FPieces is left to clear below.
  FCells[To].Side = FCells[From].Side;
  FCells[From].Side = 0;
  FCells[To].General = FCells[From].General;
  FCells[From].General = 0;
  TChessPiece& moved = FPieces[Piece];
  moved.Cell = To;
  moved.X = FCells[To].X;
  moved.Y = FCells[To].Y;
  moved.Rect = MakeRect(moved.X, moved.Y, moved.X + 43, moved.Y + 47);
  // The old mark goes before the new one is set; the other way round, a piece moving twice in a
  // row would lose its mark.
  FPieces[FLastOpponentPiece].Marked = 0;
  moved.Marked = 1;
  FLastOpponentPiece = Piece;
  if (Captured != 0) {
    TChessPiece& taken = FPieces[Captured];
    taken.Captured = 1;
    taken.Rect = TRect();
    taken.Picked = taken.Marked = 0;
    taken.Cell = 0;
    taken.X = taken.Y = -100;
  }
  FOwnTurn = 1;
  return true;
}

void Tpelk_ChessMan::ShowDrawAnswer(uint8_t Answer) {
  // An acceptance stays until the game is over or restarted, while Paint takes a refusal away
  // after RefuseShownMs.
  if (Answer == 1) FAcceptNotice = 1;
  if (Answer == 2) FRefuseNotice = 1;
  FNoticeTime = TickClock;
}

void Tpelk_ChessMan::SetGameOver(int32_t Subject, uint8_t Reason) {
  // The game is over: both clocks stop where they stand and nobody is to
  // move, so the turn notice stops blinking and no clock runs out into a
  // concede of a game already decided.
  if (!FGameOver) {
    FOwnStoppedClock = FOwnTurn ? RemainingClockText(TickClock - FOwnClockStart) : FFrozenClockText;
    FOpponentStoppedClock = FOwnTurn ? FFrozenClockText : RemainingClockText(TickClock - FOpponentClockStart);
  }
  FOwnTurn = 0;
  FResultReason = Reason;
  FGameOver = 1;
  // Restarted by each call, so the delay before leaving counts from the latest result.
  FGameOverTime = TickClock;
  FResultNotices = {};
  FAcceptNotice = 0;
  // The first four slots are for the own player, the next four for the opponent. The opponent with
  // reason 3 sets slot 4 + 3 - 1 = 6. Other reasons show no text.
  if (Reason >= 1 && Reason <= 4) FResultNotices[size_t(Subject == ChessOwnId() ? 0 : 4) + Reason - 1] = 1;
  if (Reason == 2) FContinuePanel = 0;
}

void Tpelk_ChessMan::PlayerLeft(int32_t Subject, uint8_t Reason) {
  std::string name;
  // The name kept by the game comes first, as the directory may no longer know the player; without
  // a game the directory is the only source.
  if (ChessMan) name = Subject == ChessOwnId() ? ChessMan->FOwnName : ChessMan->FOpponentName;
  if (name.empty()) name = DirectoryPlayerName(Subject);
  NoteLeaverName(name, Reason);
  if (ChessMan) LeaveGameTable();
}

// --- drawing -----------------------------------------------------------------------------

void Tpelk_ChessMan::DrawNameHint(const TRect& Area, const std::string& Name) {
  if (!ChineseRenderer || !BackBuffer || !BackBuffer->Bits) return;
  const int32_t w = int32_t(Name.size()) * 8 + 4;
  // Allows 8 pixels a byte plus 4 and shifts the hint left to end at x 800: from 716, a 12-byte
  // name is 100 wide and starts at 700.
  const int32_t x = Area.Left + w > 800 ? 800 - w : Area.Left;
  ChineseRenderer->DrawTextToPic(x + 2, Area.Top + 2, 0, 0x0841, 0xFFE0, w, 19, Name, *BackBuffer, false);
}

void Tpelk_ChessMan::DrawChipsHint(const TRect& Area, int32_t Chips) {
  const uint8_t kind = SceneCtrl ? SceneCtrl->FGameTable.FTableCurrency : 0;
  // Kinds other than 1 and 2 are not expected from the hall: they get a
  // plain label.
  const char* label = kind == 0 || kind == 1 ? "青岚币" : kind == 2 ? "娱乐币" : "筹码";
  DrawNameHint(Area, GB(label) + ":" + std::to_string(Chips));
}

void Tpelk_ChessMan::Paint() {
  DrawChessPicture(FBackground.get(), 260, 0);
  DrawChessPicture(FStatus.get(), 707, 362);
  DrawChessPicture(FStatus.get(), 707, 23);
  DrawChessPicture(FOwnAvatar.get(), 716, 389);
  DrawChessPicture(FOpponentAvatar.get(), 716, 49);
  // Only the clock of the side to move runs; the other shows its frozen text. This call can end
  // the own turn, and the opponent's clock below then already takes its running branch.
  const std::string ownClock = FGameOver  ? FOwnStoppedClock
                                : FOwnTurn ? RunningClockText(FOwnClockStart)
                                           : FFrozenClockText;
  const std::string opponentClock = FGameOver  ? FOpponentStoppedClock
                                    : FOwnTurn ? FFrozenClockText
                                               : RunningClockText(FOpponentClockStart);
  ChessText(702, 302, 300, 0xFFFF, 1, GB("材") + std::to_string(FOwnMoves) + GB("手"));
  ChessText(702, 319, 300, 0xFFFF, 1, GB("剩余时间"));
  ChessText(702, 336, 300, 0xFFFF, 1, ownClock);
  ChessText(702, 128, 300, 0xFFFF, 1, GB("材") + std::to_string(FOpponentMoves) + GB("手"));
  ChessText(702, 145, 300, 0xFFFF, 1, GB("剩余时间"));
  ChessText(702, 162, 300, 0xFFFF, 1, opponentClock);
  if (FOwnTurn) {
    if (!FBlinkRunning) {
      FBlinkRunning = 1;
      FBlinkStart = TickClock;
    }
    // The frame that reaches the limit draws no notice and only clears the flag; the next one
    // starts a new interval. The check notice blinks along with it.
    if (TickClock - FBlinkStart >= BlinkMs) {
      FBlinkRunning = 0;
    } else {
      ChessText(719, 235, 296, 0x07FF, 1, GB("该你啦"));
      if (FCheckNotice) ChessText(729, 448, 296, 0x07E0, 1, GB("将军"));
    }
  }
  if (IsSimplifiedChinese(false)) DrawChessPicture(FSimplifiedSign.get(), 292, 220);
  DrawChessPart(FDrawButton.get(), 702, 186, FDrawPressed ? PressedFrame : FDrawHovered ? HoveredFrame : NormalFrame);
  DrawChessPart(FConcedeButton.get(), 702, 250,
           FConcedePressed ? PressedFrame : FConcedeHovered ? HoveredFrame : NormalFrame);
  for (uint8_t n = 1; n <= Pieces; ++n) {
    const TChessPiece& piece = FPieces[n];
    // A piece being dragged is left out here and drawn after the loop, so that it lies above the
    // others.
    if (piece.Captured || piece.Picked) continue;
    DrawChessPicture(FPiecePictures[PictureOfPiece(n)].get(), piece.X, piece.Y);
    if (piece.Marked) DrawChessPicture(FMark.get(), piece.X - 2, piece.Y - 4);
  }
  if (FSelected != 0) {
    const TChessPiece& piece = FPieces[FSelected];
    const int32_t mx = MenuHandler ? MenuHandler->FMouseX : 0, my = MenuHandler ? MenuHandler->FMouseY : 0;
    if (piece.Picked) {
      // About half of the 43 by 47 piece area, which centres the piece on the pointer. The mark
      // keeps its usual offset of 2 and 4 from the piece.
      DrawChessPicture(FPiecePictures[PictureOfPiece(FSelected)].get(), mx - 22, my - 24);
      DrawChessPicture(FMark.get(), mx - 24, my - 28);
    } else if (piece.Marked) {
      DrawChessPicture(FMark.get(), piece.X - 2, piece.Y - 4);
    }
  }
  const TRect button = MakeRect(0, 0, 48, 20);
  if (FDrawPanel || FContinuePanel) {
    DrawChessCached("add004", 450, 200, nullptr);
    DrawChessCached("yes001", 480, 300, &button);
    DrawChessCached("yes002", 563, 300, &button);
    if (FDrawPanel) {
      ChessText(467, 230, 300, 0x0841, 0, FOpponentName);
      ChessText(467, 260, 300, 0x0540, 1, GB("要求和局..."), true);
    } else {
      ChessText(467, 245, 300, 0x0841, 0, GB("是否愿意继续下一盘"));
    }
  }
  if (FLostNotice) ChessText(313, 56, 480, 0x07FF, 1, GB("这盘棋你输了喔! 下一盘加油"), true);
  for (size_t k = 0; k < FResultNotices.size(); ++k)
    if (FResultNotices[k]) {
      ChessResultText(GB(ResultTexts[k]));
      break;
    }
  if (FAcceptNotice || FRefuseNotice) {
    // The unsigned difference is tested on each Paint, so the refusal disappears without a timer
    // of its own. An acceptance takes precedence if both are set.
    if (TickClock - FNoticeTime > RefuseShownMs) FRefuseNotice = 0;
    if (FAcceptNotice) ChessResultText(GB("对方愿意和局 是否愿意继续下一局"));
    else if (FRefuseNotice) ChessResultText(GB("对方拒绝和局"));
  }
  if (SGameMsgForm && MenuHandler) SGameMsgForm->PaintAndHitTest(*MenuHandler);
  // Only a refusal to continue leaves by itself; after other results the table stays open for the
  // prompt.
  if (FGameOver && FResultReason == 2 && TickClock - FGameOverTime > LeaveAfterMs) {
    // The object lives on until the scene's flush; nothing more is drawn.
    LeaveGameTable();
    return;
  }
  // Hints wait until the mouse has rested for more than HintRestMs, and come last so that they lie
  // on top.
  if (!MenuHandler || TickClock - MenuHandler->FLastMoveTime <= HintRestMs) return;
  if (FHintHovered[0]) DrawNameHint(HintAreas[0], FOwnName);
  if (FHintHovered[2]) DrawChipsHint(HintAreas[2], FOwnChips);
  if (FHintHovered[1]) DrawNameHint(HintAreas[1], FOpponentName);
  if (FHintHovered[3]) DrawChipsHint(HintAreas[3], FOpponentChips);
}

// The leave requests go out first and do not depend on a scene being there to end.
void LeaveGameTable() {
  TGoTableFrame::SendLeavePair();
  if (SceneCtrl) SceneCtrl->EndMiniGame();
}
