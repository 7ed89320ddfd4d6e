// The mahjong table drawn into the back buffer once per frame: the table,
// the turn arrow, the state's layers (dice and walls; hands, melds and the
// pool; the result form and the revealed hands), the seats and the buttons.
// The start countdown, the flower reveal and the move countdown run here,
// on the frame, as the table's own clock.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/tables/ZOV_Mj.h"
#include "games/tables/b_TheGameOfGo.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/rect.h"
#include "platform/tick_clock.h"
#include "text/ChineseCharactersConvert.h"
#include "text/wb_tpu_chin.h"

namespace {

constexpr TColor565 MjRed = 0xF800, MjYellow = 0xFFE0, MjWhite = 0xFFFF;

// The drawing helpers here test this themselves, so a frame without a back buffer paints nothing
// while StartFrame and PlayFrame still get their call from Paint.
bool CanDraw() { return BackBuffer && BackBuffer->Bits; }

void MjDraw(const Twb_Mem8bit* Picture, int32_t X, int32_t Y) {
  if (Picture && Picture->Bits && CanDraw()) BackBuffer->Draw(X, Y, *Picture, true);
}

void MjDrawPart(const Twb_Mem8bit* Picture, int32_t X, int32_t Y, const TRect& Part) {
  if (Picture && Picture->Bits && CanDraw()) BackBuffer->DrawRect(X, Y, *Picture, Part, true);
}

void MjText(int32_t X, int32_t Y, TColor565 Colour, const std::string& Text, bool Large = false, int32_t Wrap = 400) {
  if (Text.empty() || !ChineseRenderer || !CanDraw()) return;
  if (Large) ChineseRenderer->DrawTextLargeToPic(X, Y, 0, Colour, 0, Wrap, 20, Text, *BackBuffer, true);
  else ChineseRenderer->DrawTextToPic(X, Y, 0, Colour, 0, Wrap, 16, Text, *BackBuffer, true);
}

// A picture of the interface cache, by name.
void CacheDraw(const char* Name, int32_t X, int32_t Y, const TRect& Part) {
  if (!CachePicDB || !CanDraw()) return;
  const int32_t picture = CachePicDB->GetPicture(Name);
  if (picture >= 0) CachePicDB->DrawRectToPic(picture, *BackBuffer, X, Y, Part, true);
}

// Frame F of a strip of W x H frames side by side.
TRect Frame(int32_t F, int32_t W, int32_t H) { return MakeRect(F * W, 0, F * W + W, H); }

bool MouseIn(int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y, int32_t W, int32_t H) {
  return MakeRect(X, Y, X + W, Y + H).Contains(MouseX, MouseY);
}

// Pads to at least two digits, 7 giving "07", so the text beside a counter keeps its place when
// the count drops below ten. 100 still prints in full.
std::string TwoDigits(int32_t Value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2d", Value);
  return text;
}

// The simplified-character picture name first, the other second.
const char* Variant(const char* Simplified, const char* Other) {
  return IsSimplifiedChinese(false) ? Simplified : Other;
}

}  // namespace

void TZOV_Mj::LoadPictures() {
  std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("pic\\DorvGame4.mrg");
  Twb_MrgFile* a = archive.get();
  // The lambda holds a raw pointer into archive, so it must not outlive this function.
  const auto load = [a](const std::string& Name) { return LoadKeyedPicture(a, Name); };
  FTablePic = load("mjtable");
  // The order is fixed by use: PaintButtons draws entries 1 to 4 by the claim of the same index,
  // and entry 6 is the leave button, drawn there and on the result form.
  const char* buttons[7] = {Variant("tinBG", "tin"), "hu", Variant("gangBG", "gang"), "pen", "eat",
                            Variant("fangGB", "fang"), Variant("mjleaveBG", "mjleave")};
  for (int32_t i = 0; i < 7; ++i) FButtons[i] = load(buttons[i]);
  // The position in this list is the tile code divided by ten, and the digit before the name is
  // the view seat. Tile 23 seen from view 2 therefore comes from "2ton", stored in
  // FTileStrips[2][2].
  const char* suits[5] = {"won", "sol", "ton", "zei", "wha"};
  for (int32_t s = 0; s < 5; ++s)
    for (int32_t v = 1; v <= 4; ++v) FTileStrips[s][v] = load(std::to_string(v) + suits[s]);
  const char* shouts[5] = {"eat2", "pen2", Variant("gang2BG", "gang2"), Variant("tin2BG", "tin2"), "hu2"};
  for (int32_t i = 0; i < 5; ++i) FShouts[i] = load(shouts[i]);
  for (int32_t i = 1; i <= 9; ++i) {
    // Avatars 1 to 4 are male1 to male4 and 5 to 9 are female1 to female5. Slot 0 is not loaded,
    // and PaintPlayers skips it by its range check.
    FAvatars[i] = load(i <= 4 ? "male" + std::to_string(i) : "female" + std::to_string(i - 4));
    FBacks[i] = load(std::to_string(i) + "mj");
  }
  FNextHandPic = load(Variant("mjstartBG", "mjstart"));
  FHoverFrame = load("mjkuang");
  FResultForm = load("mjform2");
  FDiceFrame = load("kuangdice");
  FDiceButton = load(Variant("mjdiceGB", "mjdice"));
  FDiceFaces = load("dice");
  FTurnArrowOn = load("QKOarr");
  FTurnArrowOff = load("QKBarr");
  FDealerMarks[0] = load("LiPai01");
  FDealerMarks[1] = load("LiPai02");
  std::unique_ptr<Twb_MrgFile> fight = Twb_MrgFile::OpenOptional("FightPic\\FightPic.mrg");
  FArrowPic = LoadKeyedPicture(fight.get(), "arrow1");
}

// Views 1 and 3 show upright tiles of 21 x 32, views 2 and 4 lying ones of 28 x 24. The steps
// between tiles in the callers rest on these sizes.
void TZOV_Mj::PaintTile(int32_t View, int32_t Code, int32_t X, int32_t Y) {
  const bool upright = View == 1 || View == 3;
  // Codes 51 to 54 stand for a tile lying face down, such as the middle of a pong made a kong,
  // which the table stores as 5, 51, 5.
  if (Code >= 51 && Code <= 54) {
    if (upright) MjDraw(FBacks[3].get(), X, Y);
    else MjDrawPart(FBacks[7].get(), X, Y, MakeRect(0, 0, 28, 24));
    return;
  }
  // Tens pick the strip and units the tile in it: 23 gives suit 2, n 3, so columns 42 to 63 of an
  // upright strip. Code 0 has n 0 and is dropped. The test has to stay ahead of the strip lookup,
  // as it also keeps both indexes in range.
  const int32_t suit = Code / 10, n = Code % 10;
  // Codes outside the suits have no picture.
  if (suit > 4 || n < 1 || (suit == 3 && n > 7) || View < 1 || View > 4) return;
  const Twb_Mem8bit* strip = FTileStrips[suit][View].get();
  if (upright) MjDrawPart(strip, X, Y, MakeRect(21 * (n - 1), 0, 21 * n, 32));
  else MjDrawPart(strip, X, Y, MakeRect(28 * (n - 1), 0, 28 * n, 24));
}

// Later layers cover earlier ones, so the player panels lie over the tiles and the buttons over
// everything. Any state other than 1 and 0 shows the result.
void TZOV_Mj::Paint() {
  MjDraw(FTablePic.get(), 262, 0);
  if (FTurnSeat >= 1 && FTurnSeat <= 4) {
    // Each row holds the column in the arrow picture, then the screen x and y, indexed by view
    // seat. A turn seat outside 1 to 4 means nobody's turn and draws no arrow.
    static constexpr int32_t Arrows[5][3] = {{0, 0, 0}, {150, 470, 324}, {0, 685, 242}, {100, 547, 77}, {50, 331, 165}};
    const int32_t* a = Arrows[ToViewSeat(FTurnSeat)];
    MjDrawPart(TickClock % 120 <= 60 ? FTurnArrowOn.get() : FTurnArrowOff.get(), a[1], a[2],
               MakeRect(a[0], 0, a[0] + 50, 50));
  }
  if (FState == 1) {
    PaintStart();
    PaintPlayers(0);
  } else if (FState == 0) {
    PaintPlay();
    PaintPool();
    PaintPlayers(0);
  } else {
    PaintResult();
    PaintRevealedHands();
    PaintPlayers(1);
  }
  PaintButtons();
}

void TZOV_Mj::PaintStart() {
  StartFrame();
  // StartFrame can end the start state. Paint has already chosen its branch by then, so the dice
  // are left out here and play is first drawn on the next frame.
  if (FState != 1) return;
  MjDraw(FDiceFrame.get(), 431, 125);
  static constexpr int32_t DicePlaces[4][2] = {{0, 0}, {517, 170}, {485, 218}, {550, 218}};
  const bool known = FDiceRolling == 0 && FDice[1] && FDice[2] && FDice[3];
  // One number is drawn per frame and shared, so the three rolling dice show the same face.
  const int32_t rolling = Random(5);
  for (size_t d = 1; d <= 3; ++d) {
    // A die not yet known is 0 and gives face -1, which is skipped. A 4 gives face 3, columns 81
    // to 108 of the strip.
    const int32_t face = FDiceRolling ? rolling : FDice[d] - 1;
    if (face >= 0) MjDrawPart(FDiceFaces.get(), DicePlaces[d][0], DicePlaces[d][1], Frame(face, 27, 29));
  }
  MjDrawPart(FDiceButton.get(), 502, 260, Frame(Seated() && FDiceRolling ? 0 : 1, 58, 28));
  // The number shown runs from 5 to 1 while FCountdown goes from 0 to 4.
  const bool counting = FDiceRolling == 1 && Seated() && FCountdown < 5;
  if (counting) MjText(490, 300, MjYellow, GB("倒数: ") + std::to_string(5 - FCountdown) + GB(" 秒"));
  if (known) MjText(480, 300, MjRed, GB("游戏即将开始!"));
  if (FDiceRolling && counting)
    for (int32_t i = 0; i < 18; ++i) {
      MjDraw(FBacks[3].get(), 342 + 21 * i, 12);
      MjDraw(FBacks[3].get(), 342 + 21 * i, 407);
      MjDraw(FBacks[7].get(), 276, 10 + 24 * i);
      MjDraw(FBacks[7].get(), 760, 10 + 24 * i);
    }
}

// Draws the open tiles of all four views, then either the revealed hands or the concealed kongs
// and the backs of hidden tiles. The own hand is missing from the unrevealed form because
// PaintPlay draws it, with its marks and hover.
void TZOV_Mj::PaintSeats(bool Revealed) {
  // Each row is start x, step x, start y, step y. View 2 grows upwards, view 3 from right to left
  // and view 4 downwards, each as seen from that player's side.
  static constexpr int32_t ExposedAt[5][4] = {
      {0, 0, 0, 0}, {384, 21, 371, 0}, {728, 0, 364, -24}, {656, -21, 48, 0}, {308, 0, 48, 24}};
  static constexpr int32_t RevealedAt[5][4] = {
      {0, 0, 0, 0}, {384, 21, 407, 0}, {760, 0, 364, -24}, {656, -21, 12, 0}, {276, 0, 48, 24}};
  for (int32_t v = 1; v <= 4; ++v) {
    const int32_t* e = ExposedAt[v];
    const TMjTiles& exposed = FExposed[size_t(v)];
    for (size_t i = 0; i < exposed.size(); ++i)
      PaintTile(v, MjCode(exposed[i]), e[0] + e[1] * int32_t(i), e[2] + e[3] * int32_t(i));
    if (Revealed) {
      const int32_t* r = RevealedAt[v];
      const TMjTiles& hand = FHands[size_t(v)];
      for (size_t i = 0; i < hand.size(); ++i)
        PaintTile(v, MjCode(hand[i]), r[0] + r[1] * int32_t(i), r[2] + r[3] * int32_t(i));
      continue;
    }
    // Each concealed kong is one entry here but takes three tile places, hence the steps of 63 (3
    // x 21) and 72 (3 x 24) pixels.
    const TMjTiles& kongs = FConcealedKongs[size_t(v)];
    const int32_t K = int32_t(kongs.size());
    for (int32_t k = 0; k < K; ++k)
      for (int32_t t = 0; t < 3; ++t) {
        if (v == 1) {
          MjDraw(FBacks[3].get(), 384 + 63 * k + 21 * t, 407);
          // Only the own kongs show what they are, by the middle tile painted over its back. The
          // other views keep all three places face down.
          if (t == 1) PaintTile(1, MjCode(kongs[size_t(k)]), 384 + 63 * k + 21 * t, 407);
        } else if (v == 2) {
          MjDrawPart(FBacks[7].get(), 760, 364 - 72 * k - 24 * t, MakeRect(0, 0, 28, 24));
        } else if (v == 3) {
          MjDraw(FBacks[3].get(), 656 - 63 * k - 21 * t, 12);
        } else {
          MjDrawPart(FBacks[7].get(), 276, 48 + 72 * k + 24 * t, MakeRect(0, 0, 28, 24));
        }
      }
    if (v == 1) continue;
    int32_t melds = 0;
    // Codes 41 to 49 are left out because flowers lie beside the melds and take no place of the
    // hand. The face-down codes from 51 count, since they fill a meld's place.
    for (const std::string& t : exposed)
      if (const int32_t c = MjCode(t); c <= 40 || c >= 50) ++melds;
    // With one concealed kong, an exposed triplet and a flower this is 13 - 3 - 3 = 7 backs. A
    // result below zero draws none.
    const int32_t hidden = 13 - 3 * K - melds;
    for (int32_t i = 0; i < hidden; ++i) {
      if (v == 2) MjDraw(FBacks[2].get(), 774, 354 - 72 * K - 24 * i);
      else if (v == 3) MjDraw(FBacks[3].get(), 646 - 63 * K - 21 * i, 12);
      else MjDraw(FBacks[4].get(), 276, 58 + 72 * K + 24 * i);
    }
  }
}

void TZOV_Mj::PaintPlay() {
  // Has to come before the hand is read: H and D below then match whatever this call changed, and
  // the loop does not run past a shortened hand.
  PlayFrame();
  PaintSeats(false);
  // HandShift makes room for the concealed kongs on the left. Two of them give 136, which puts the
  // first hand tile at x 520, ten pixels past the kongs' end at 510.
  const int32_t D = HandShift(), H = int32_t(FHands[1].size());
  for (int32_t i = 0; i < H; ++i) {
    const int32_t x = 384 + D + 21 * i;
    // A tile picked for a chow stands five pixels higher. The bound comes first because only
    // MarkedPositions marks exist, and the hover test below uses the raised y.
    const int32_t y = i < MarkedPositions && FChowMarks[size_t(i)] ? 402 : 407;
    PaintTile(1, HandTile(1, i), x, y);
    if (MouseIn(FMouseX, FMouseY, x, y, 21, 32)) MjDraw(FBacks[9].get(), x, y);
  }
  // Zero means no drawn tile. Otherwise it lies ten pixels apart from the hand: with 13 tiles and
  // no kong, at x 667.
  if (FDrawnTile != 0) {
    const int32_t x = 394 + D + 21 * H;
    PaintTile(1, FDrawnTile, x, 407);
    MjDrawPart(FArrowPic.get(), x, 386, Frame(FArrowFrame, 28, 27));
    // Runs through frames 0 to 5, one per painted frame, so its speed follows the frame rate.
    FArrowFrame = FArrowFrame >= 5 ? 0 : uint8_t(FArrowFrame + 1);
  }
}

void TZOV_Mj::PaintPool() {
  // Counts filled slots only, so the pool closes up over a claimed discard instead of leaving a
  // hole.
  int32_t n = 0;
  for (const TMjPoolSlot& slot : FPool) {
    if (slot.Number == 0) continue;
    // Fourteen tiles to a row: the sixteenth, n = 15, lands at x 405, y 173.
    PaintTile(1, slot.Code(), 384 + 21 * (n % 14), 137 + 36 * (n / 14));
    ++n;
  }
  // A value of 5 or more means no shout is showing. A shown one blinks, visible for half of every
  // 120 ticks.
  if (FShout < 5 && TickClock % 120 < 60) MjDraw(FShouts[FShout].get(), FShoutX, FShoutY);
  static const char* const Winds[5] = {"", "东风 ", "南风 ", "西风 ", "北风 "};
  const std::string wind = FRoundWind >= 1 && FRoundWind <= 4 ? GB(Winds[FRoundWind]) : std::string();
  MjText(710, 410, MjYellow, wind + std::to_string(FDealerSeat), true);
}

void TZOV_Mj::PaintResult() {
  // The form is put together from three parts of one picture. The middle part is drawn last, as it
  // covers the gap between the two sides from x 513 to 543.
  MjDrawPart(FResultForm.get(), 383, 132, MakeRect(0, 12, 130, 199));
  MjDrawPart(FResultForm.get(), 543, 132, MakeRect(0, 12, 138, 199));
  MjDrawPart(FResultForm.get(), 497, 120, MakeRect(34, 0, 114, 199));
  MjDrawPart(FButtons[6].get(), 580, 330, Frame(0, 50, 30));
  if (MouseIn(FMouseX, FMouseY, 580, 330, 50, 30)) MjDraw(FHoverFrame.get(), 580, 330);
  MjDrawPart(FNextHandPic.get(), 645, 330, MakeRect(0, 0, 50, 30));
  if (MouseIn(FMouseX, FMouseY, 645, 330, 50, 30)) MjDraw(FHoverFrame.get(), 645, 330);
  MjText(502, 140, MjWhite, GB("台数计算"));
  MjText(406, 152, MjWhite, "-------------------------------");
  CacheDraw("cwugon22", 655, 172, Frame(FScrollUp, 15, 15));
  CacheDraw("cwugon21", 655, 184, MakeRect(0, 0, 15, 80));
  CacheDraw("cwugon21", 655, 264, MakeRect(0, 170, 15, 200));
  CacheDraw("cwugon23", 655, 292, Frame(FScrollDown, 15, 15));
  // The thumb moves 46 pixels a page and is drawn after the track so that it stays on top.
  CacheDraw("cwugon24", 655, 187 + 46 * FResultPage, MakeRect(0, 0, 15, 15));
  for (size_t e = 0; e < FPatterns.size(); ++e) {
    // A page holds two columns of seven. Entry 23 is on page 1 in row 9, so it goes to the right
    // column at y 210.
    const int32_t page = int32_t(e / 14), row = int32_t(e % 14);
    if (page != FResultPage) continue;
    const std::string text = MjPatternText(MjCode(FPatterns[e]));
    if (row < 7) MjText(406, 170 + 20 * row, MjWhite, text);
    else MjText(540, 170 + 20 * (row - 7), MjWhite, text);
  }
}

void TZOV_Mj::PaintRevealedHands() { PaintSeats(true); }

void TZOV_Mj::PaintButtons() {
  for (int32_t j = 1; j <= 4; ++j) {
    // Button 2 answers to two separate claims, 2 and 8, and is lit when either is set.
    const bool enabled = FClaims[size_t(j)] || (j == 2 && FClaims[8]);
    const int32_t x = 400 + 50 * j;
    MjDrawPart(FButtons[j].get(), x, 450, Frame(enabled ? 0 : 1, 50, 30));
    if (enabled && MouseIn(FMouseX, FMouseY, x, 450, 50, 30)) MjDraw(FHoverFrame.get(), x, 450);
  }
  MjDrawPart(FButtons[6].get(), 720, 450, Frame(0, 50, 30));
  if (MouseIn(FMouseX, FMouseY, 720, 450, 50, 30)) MjDraw(FHoverFrame.get(), 720, 450);
  MjText(270, 450, MjRed, GB("剩余牌数 ") + TwoDigits(FWallLeft) + GB("张"));
  if (FSecondsLeft > 3) {
    MjText(270, 466, MjYellow, GB("剩余时间 ") + TwoDigits(FSecondsLeft) + GB("秒"));
  } else {
    // In the last three seconds the digits turn red while the label stays yellow, so two texts are
    // laid over each other. The leading spaces here and the gap in the label below have to be
    // changed together, or the digits run into the words.
    MjText(270, 466, MjRed, "         " + TwoDigits(FSecondsLeft) + "  ");
    MjText(270, 466, MjYellow, GB("剩余时间   秒"));
  }
}

// Mode 0, used in the start and play states, shows one score line. Mode 1, used with the result,
// shows the earlier score, the gain and their sum.
void TZOV_Mj::PaintPlayers(int32_t Mode) {
  const uint32_t now = TickClock;
  static constexpr int32_t Marks[5][3] = {{0, 0, 0}, {0, 320, 420}, {1, 770, 380}, {0, 680, 20}, {1, 290, 10}};
  // Walks the server's seats 1 to 4, while SeatId counts from 0. The test for a dealer id of 0
  // keeps an empty seat from being marked as the dealer.
  for (int32_t s = 1; s <= 4; ++s)
    if (FDealerId != 0 && TGoTableFrame::SeatId(s - 1) == FDealerId) {
      const int32_t* m = Marks[ToViewSeat(s)];
      MjDraw(FDealerMarks[m[0]].get(), m[1], m[2]);
      break;
    }
  static constexpr int32_t Avatars[5][2] = {{0, 0}, {520, 332}, {698, 215}, {520, 91}, {340, 215}};
  static constexpr int32_t Panels[5][2] = {{0, 0}, {546, 288}, {496, 168}, {546, 106}, {366, 168}};
  static constexpr int32_t Spread[5] = {0, 3000, 2500, 2000, 1500};
  for (int32_t v = 1; v <= 4; ++v) {
    MjPlayers& seat = FSeats[size_t(v)];
    if (seat.FId == 0) continue;
    // The limit is drawn anew on each frame and its spread differs by view, so the four avatars do
    // not change in step.
    if (now - seat.FAnimTime > uint32_t(3000 + Random(Spread[v]))) {
      seat.FAnimFrame ^= 1;
      seat.FAnimTime = now;
    }
    const int32_t x = Avatars[v][0], y = Avatars[v][1];
    if (seat.FAvatar >= 1 && seat.FAvatar <= 9) MjDrawPart(FAvatars[seat.FAvatar].get(), x, y, Frame(seat.FAnimFrame, 26, 26));
    // The name and score panel below is drawn only for the avatar under the mouse.
    if (!MouseIn(FMouseX, FMouseY, x, y, 26, 26)) continue;
    MjDraw(FBacks[8].get(), x, y);
    const int32_t px = Panels[v][0], py = Panels[v][1];
    CacheDraw("add012", px, py, MakeRect(0, 0, 200, 50));
    // The lower part closes the panel: 10 pixels high for two lines of text, 50 for the four lines
    // of a result.
    CacheDraw("add012", px, py + 50, Mode == 0 ? MakeRect(0, 170, 200, 180) : MakeRect(0, 130, 200, 180));
    const int32_t wrap = Mode == 0 ? 200 : 300;
    std::string name = GB("玩家: ") + seat.FName;
    if (seat.FId == FDealerId) name += GB("(庄家)");
    std::vector<std::string> lines{name};
    if (Mode == 0) {
      lines.push_back(GB("目前积分: ") + std::to_string(seat.FScore));
    } else {
      lines.push_back(GB("原积分: ") + std::to_string(seat.FScore));
      lines.push_back(GB("本局积分: ") + std::to_string(seat.FGain));
      // Widened before adding, so two large 32-bit values do not overflow.
      lines.push_back(GB("总积分: ") + std::to_string(int64_t(seat.FScore) + seat.FGain));
    }
    for (size_t l = 0; l < lines.size(); ++l) MjText(px + 12, py + 12 + 20 * int32_t(l), MjYellow, lines[l], false, wrap);
  }
}
