// The game slots of the game-area games, the number board and the frame
// strips.
#include "games/action/DorvGame.h"

#include <string>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"

// Holds the slots through which the game-area games are reached, all empty at start, and draws the
// two decorations that games share. The number board and the frame strips load their pictures from
// one archive when made and then copy cells of them to the back buffer through DrawCell, which
// draws nothing if either side has no bits.
std::unique_ptr<TMirt_DrinkWine> DrinkWine;
std::unique_ptr<THitLight> HitLight;
std::unique_ptr<TPlayer> FightPlayer;
std::unique_ptr<TEnemyFight> EnemyFight;
std::vector<TThrower> ThrownObjects;
std::unique_ptr<TFlyStone> FlyStone;
std::unique_ptr<TPlayerJump> PlayerJump;
std::vector<TStone> JumpObjects;
std::unique_ptr<TBird> Bird;
std::vector<TBirdEntry> BirdList;
std::unique_ptr<TDorv_Jigsaw> Jigsaw;
std::unique_ptr<TPoison> Poison;
std::unique_ptr<TBigEagle> BigEagle;
std::unique_ptr<TMirt_Hos> Hospital;
std::unique_ptr<TDorv_Paper> Paper;
std::unique_ptr<TDorv_Number> NumberBoard;

namespace {

void DrawCell(const std::unique_ptr<Twb_Mem8bit>& Picture, int32_t X, int32_t Y, const TRect& Cell) {
  if (BackBuffer && BackBuffer->Bits && Picture && Picture->Bits) BackBuffer->DrawRect(X, Y, *Picture, Cell, true);
}

}  // namespace

TDorv_Number::TDorv_Number() {
  std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("pic\\DorvGame.mrg");
  FNarrow = LoadKeyedPicture(archive.get(), "Number");
  FLarge = LoadKeyedPicture(archive.get(), "Number01");
  FBoard = LoadKeyedPicture(archive.get(), "NumBoard");
}

// Defaulted here and not in the header, which only declares Twb_Mem8bit; the unique_ptr members
// need the whole type to free it.
TDorv_Number::~TDorv_Number() = default;

void TDorv_Number::Draw(int32_t Value) {
  DrawCell(FBoard, Left, Top, MakeRect(0, 0, 60, 60));
  if (Value < 0) Value = 0;
  if (Value <= 9) {
    // The cell of 0 is empty (its right edge is 0): the bare board.
    if (Value > 0) DrawCell(FLarge, Left + 6, Top + 6, MakeRect((Value - 1) * 48, 0, Value * 48, 48));
    return;
  }
  // Value is at least 10 here, so there are two digits to read; 123 shows as 12.
  const std::string digits = std::to_string(Value);
  const int32_t a = digits[0] - '0', b = digits[1] - '0';
  // The narrow sheet starts at 0, the large one at 1: 47 takes the cells from x 96 and 168, while
  // a single 7 takes the large cell from 288.
  DrawCell(FNarrow, Left + 6, Top + 6, MakeRect(a * 24, 0, a * 24 + 24, 48));
  DrawCell(FNarrow, Left + 29, Top + 6, MakeRect(b * 24, 0, b * 24 + 24, 48));
}

TDorv_FrameStrips::TDorv_FrameStrips() {
  std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("pic\\DorvGame.mrg");
  FUpDown = LoadKeyedPicture(archive.get(), "UDframe");
  FLeftRight = LoadKeyedPicture(archive.get(), "LRframe");
}

TDorv_FrameStrips::~TDorv_FrameStrips() = default;

void TDorv_FrameStrips::Draw() {
  DrawCell(FLeftRight, 74, 4, MakeRect(0, 0, 11, 480));
  DrawCell(FLeftRight, 703, 4, MakeRect(11, 0, 22, 480));
  // The level strips fill the gap between the upright ones: 85 + 618 = 703. Each picture holds
  // both strips of its pair.
  DrawCell(FUpDown, 85, 4, MakeRect(0, 0, 618, 11));
  DrawCell(FUpDown, 85, 473, MakeRect(0, 11, 618, 22));
}
