// Spot the differences: the stages, the clicks, the hints and the end.
#include "games/action/Morel_FindError.h"

#include <algorithm>
#include <string>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/DorvGame.h"
#include "games/action/mini_game_frame.h"
#include "games/game_calls.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"

// Runs a spot-the-difference game over several stages, with FState as its course: 0 instructions,
// 1 play, 2 lives used up, 3 won, 4 time up. LoadStage picks a picture and its differences, and
// the slot arrays it fills, all indexed alike, serve both the hit test in MouseDown and the
// drawing in PaintPlay. MouseDown moves the game from 0 to 1 and on to 2 or 3, and lowers
// FStagesLeft, which Step answers with the next load. Paint does more than draw: it runs the
// countdown, sets the result and asks for the end after a pause.
std::unique_ptr<TMorel_FindError> FindError;

// A row belongs to one picture, and a point is the top left corner of a patch before GameAreaLeft
// and GameAreaTop are added. PatchName builds the archive entry from the same two indexes, so
// reordering points would put patches in the wrong places.
const std::array<std::array<TPoint, FindErrorDifferences>, FindErrorPictures> FindErrorTable = {{
    // 1
    {{{467, 70}, {449, 113}, {438, 139}, {474, 140}, {455, 164}, {420, 178}, {454, 188}, {496, 203}, {429, 212}, {445, 239},
      {501, 240}, {413, 244}, {373, 266}, {475, 260}, {477, 297}, {426, 317}, {494, 339}, {422, 362}, {447, 397}, {477, 392}}},
    // 2
    {{{507, 117}, {550, 133}, {415, 154}, {464, 159}, {493, 191}, {443, 192}, {475, 213}, {532, 206}, {505, 253}, {453, 246},
      {416, 264}, {366, 256}, {359, 277}, {347, 303}, {560, 280}, {516, 283}, {466, 306}, {535, 319}, {494, 361}, {419, 358}}},
    // 3
    {{{387, 100}, {427, 122}, {448, 113}, {468, 97}, {467, 127}, {520, 102}, {455, 161}, {520, 151}, {396, 212}, {424, 219},
      {457, 224}, {504, 238}, {428, 254}, {391, 291}, {422, 293}, {513, 283}, {425, 359}, {490, 355}, {392, 382}, {492, 401}}},
    // 4
    {{{473, 63}, {426, 71}, {522, 99}, {462, 113}, {429, 139}, {487, 146}, {458, 165}, {459, 183}, {397, 180}, {520, 168},
      {438, 213}, {493, 215}, {482, 245}, {456, 258}, {388, 267}, {480, 309}, {468, 330}, {433, 323}, {422, 397}, {468, 397}}},
    // 5
    {{{456, 82}, {540, 82}, {356, 113}, {347, 174}, {410, 165}, {455, 166}, {539, 158}, {503, 194}, {491, 224}, {378, 232},
      {455, 244}, {406, 257}, {540, 254}, {432, 277}, {380, 319}, {466, 320}, {523, 336}, {412, 356}, {448, 357}, {439, 383}}},
    // 6
    {{{457, 63}, {477, 91}, {481, 127}, {425, 132}, {466, 153}, {418, 168}, {508, 178}, {462, 190}, {357, 189}, {390, 218},
      {510, 232}, {432, 256}, {401, 276}, {409, 304}, {467, 301}, {500, 306}, {441, 349}, {474, 350}, {409, 383}, {514, 384}}},
    // 7
    {{{428, 97}, {538, 115}, {500, 129}, {442, 132}, {408, 146}, {364, 175}, {538, 151}, {495, 182}, {469, 179}, {439, 191},
      {408, 199}, {476, 208}, {410, 249}, {456, 255}, {444, 300}, {406, 328}, {437, 330}, {487, 337}, {402, 361}, {503, 372}}},
    // 8
    {{{464, 75}, {435, 95}, {481, 112}, {537, 113}, {410, 144}, {449, 139}, {487, 154}, {462, 174}, {417, 182}, {347, 181},
      {532, 202}, {553, 237}, {508, 249}, {451, 234}, {452, 261}, {388, 247}, {366, 308}, {474, 316}, {467, 355}, {526, 351}}},
    // 9
    {{{354, 111}, {472, 100}, {537, 131}, {488, 146}, {442, 164}, {390, 192}, {426, 192}, {461, 217}, {497, 189}, {531, 194},
      {391, 247}, {432, 270}, {521, 270}, {361, 319}, {443, 313}, {473, 338}, {496, 342}, {417, 354}, {384, 388}, {518, 380}}},
    // 10
    {{{402, 87}, {444, 88}, {494, 87}, {397, 115}, {453, 120}, {378, 148}, {412, 171}, {448, 158}, {508, 170}, {483, 194},
      {440, 214}, {405, 227}, {363, 247}, {450, 275}, {523, 264}, {441, 316}, {392, 335}, {513, 336}, {473, 362}, {447, 384}}},
    // 11
    {{{379, 69}, {452, 76}, {542, 84}, {444, 114}, {475, 115}, {450, 150}, {478, 151}, {553, 149}, {512, 160}, {404, 176},
      {453, 184}, {436, 209}, {460, 241}, {385, 248}, {456, 277}, {363, 301}, {399, 357}, {491, 357}, {414, 388}, {483, 391}}},
    // 12
    {{{501, 77}, {451, 94}, {346, 134}, {403, 139}, {470, 121}, {534, 126}, {436, 161}, {394, 188}, {461, 203}, {498, 213},
      {368, 236}, {459, 235}, {539, 228}, {437, 276}, {394, 290}, {439, 317}, {528, 290}, {503, 338}, {463, 372}, {396, 379}}},
    // 13
    {{{429, 60}, {492, 78}, {537, 89}, {475, 110}, {366, 101}, {348, 165}, {392, 168}, {451, 149}, {504, 161}, {547, 171},
      {477, 194}, {538, 219}, {421, 246}, {544, 277}, {506, 303}, {472, 272}, {430, 302}, {347, 288}, {471, 346}, {377, 375}}},
    // 14
    {{{419, 68}, {392, 88}, {434, 95}, {417, 130}, {470, 132}, {444, 155}, {408, 187}, {466, 201}, {526, 179}, {377, 248},
      {429, 240}, {483, 244}, {556, 236}, {412, 287}, {447, 294}, {503, 294}, {529, 264}, {485, 328}, {382, 346}, {483, 360}}},
    // 15
    {{{463, 103}, {402, 111}, {379, 134}, {403, 183}, {455, 181}, {490, 197}, {532, 187}, {456, 219}, {430, 214}, {456, 243},
      {360, 233}, {397, 256}, {349, 284}, {548, 248}, {545, 283}, {487, 292}, {429, 297}, {412, 345}, {480, 345}, {552, 337}}},
}};

namespace {

void FindErrorDraw(const Twb_Mem8bit* Picture, int32_t X, int32_t Y, bool Transparent) {
  if (Picture && Picture->Bits && BackBuffer && BackBuffer->Bits)
    BackBuffer->DrawRect(X, Y, *Picture, Picture->Bounds(), Transparent);
}

// A null picture counts as 0 wide, so a rectangle built from it is empty and the centring sums
// still work.
int32_t WidthOf(const Twb_Mem8bit* Picture) { return Picture ? Picture->Width : 0; }
int32_t HeightOf(const Twb_Mem8bit* Picture) { return Picture ? Picture->Height : 0; }

// The entry of a picture's patch of a difference, both from 0: "G101" for
// picture 1 and difference 1, "G1520" for picture 15 and difference 20.
std::string PatchName(int32_t Picture, int32_t Difference) {
  const std::string d = std::to_string(Difference + 1);
  return "G" + std::to_string(Picture + 1) + (d.size() < 2 ? "0" : "") + d;
}

// The wrong-click cross blinks: shown for counts 0-5, 10-15 and 20-25.
bool CrossShown(uint16_t Count) { return Count <= 25 && Count % 10 <= 5; }

// The hint's circle: shown 0-250, 500-750 and 1000-1250 ms after the hint.
bool HintShown(uint32_t Ms) { return Ms <= 1250 && Ms % 500 <= 250; }

}  // namespace

TMorel_FindError::TMorel_FindError()
    : FDecodeBuffer(GameDecodeBufferSize), FBackground(std::make_unique<Twb_PlainPic>()) {
  NumberBoard = std::make_unique<TDorv_Number>();
  NumberBoard->Left = 86;
  NumberBoard->Top = 16;
  Randomize();
  LoadGameBackground("pic\\DorvGB3.mrg", "GMIST", *FBackground, FDecodeBuffer.data(), FDecodeBuffer.size());
  // Kept open: each stage loads its pictures from it.
  FArchive = Twb_MrgFile::OpenOptional("pic\\DorvGame4.mrg");
  FCircle = LoadKeyedPicture(FArchive.get(), "GOO");
  FCross = LoadKeyedPicture(FArchive.get(), "GXX");
  for (auto& life : FLife) life = LoadKeyedPicture(FArchive.get(), "GCH");
}

TMorel_FindError::~TMorel_FindError() { NumberBoard.reset(); }

void TMorel_FindError::Step() {
  // MouseDown only lowers FStagesLeft; the load happens here on the next Step, and LoadStage ends
  // by making the two equal so that it runs once per stage.
  if (FStagesLeft != FStageLoaded) LoadStage();
}

// Lives, hints and the play clock are not touched here, so they carry over from one stage to the
// next.
void TMorel_FindError::LoadStage() {
  // Draws until an unused picture comes up, so the loop needs at least one of them to be still
  // unused.
  do {
    FPicture = Random(FindErrorPictures);
  } while (FPictureUsed[size_t(FPicture)]);
  FPictureUsed[size_t(FPicture)] = 1;
  FDifferenceUsed.fill(0);
  FBlink.fill(0);
  // The circles of the stage before would land on this stage's patches.
  FFound.clear();
  FLastWrong = -1;
  // Later stages are longer: 7 differences with 2 stages left, 9 with 1 and 11 in the last.
  FCount = int8_t(11 - 2 * FStagesLeft);
  FRemaining = FCount;
  FIcon.resize(size_t(FCount));
  FPatch.resize(size_t(FCount));
  FSlotDifference.assign(size_t(FCount), 0);
  FSlotUnfound.assign(size_t(FCount), 1);
  FBase = LoadKeyedPicture(FArchive.get(), "GB" + std::to_string(FPicture + 1));
  FToken = LoadKeyedPicture(FArchive.get(), "GDO");
  for (size_t i = 0; i < size_t(FCount); ++i) {
    FIcon[i] = LoadKeyedPicture(FArchive.get(), "GQU");
    int32_t d;
    // A difference may fill only one slot of a stage. At most 11 of the 20 are wanted, so a free
    // one is left for each slot.
    do {
      d = Random(FindErrorDifferences);
    } while (FDifferenceUsed[size_t(d)]);
    FDifferenceUsed[size_t(d)] = 1;
    FSlotDifference[i] = d;
    FPatch[i] = LoadKeyedPicture(FArchive.get(), PatchName(FPicture, d));
  }
  FStageLoaded = FStagesLeft;
}

int32_t TMorel_FindError::SlotOfDifference(int32_t Difference) const {
  for (size_t i = 0; i < FSlotDifference.size(); ++i)
    if (FSlotDifference[i] == Difference) return int32_t(i);
  return -1;
}

TRect TMorel_FindError::SlotRect(size_t Slot) const {
  // Before the first load the arrays are empty, and the empty rectangle stands for no slot.
  if (Slot >= FSlotDifference.size() || Slot >= FPatch.size()) return {};
  const TPoint p = FindErrorTable[size_t(FPicture)][size_t(FSlotDifference[Slot])];
  const Twb_Mem8bit* patch = FPatch[Slot].get();
  return MakeRect(p.X + GameAreaLeft, p.Y + GameAreaTop, p.X + GameAreaLeft + WidthOf(patch),
                  p.Y + GameAreaTop + HeightOf(patch));
}

void TMorel_FindError::MouseDown(int32_t X, int32_t Y) {
  // The first click, wherever it lands, only closes the instructions and starts the clock; it is
  // not judged as a guess.
  if (FState == 0) {
    FState = 1;
    FStartTime = TickClock;
    return;
  }
  if (FState != 1 || FOver) return;
  const TRect right = MakeRect(RightX, PictureY, RightX + WidthOf(FBase.get()), PictureY + HeightOf(FBase.get()));
  if (!right.Contains(X, Y)) {
    // The area is as tall as the hints still left, so it shrinks with each one used and has no
    // height at 0.
    const TRect tokens = MakeRect(TokenX, TokenY, TokenX + WidthOf(FToken.get()),
                                  TokenY + HeightOf(FToken.get()) * FHints);
    if (tokens.Contains(X, Y)) UseHint();
    return;
  }
  bool hit = false, foundNow = false;
  // Goes through the slots without stopping at the first hit: where patches overlap, one click
  // finds them all.
  for (size_t i = 0; i < FSlotDifference.size(); ++i) {
    if (!SlotRect(i).Contains(X, Y)) continue;
    // Set before the found check, so clicking a difference already found costs no life.
    hit = true;
    if (!FSlotUnfound[i]) continue;
    FSlotUnfound[i] = 0;
    FFound.push_back(FSlotDifference[i]);
    --FRemaining;
    foundNow = true;
  }
  if (!hit) return WrongClick(X, Y);
  // FRemaining stays 0 until Step loads the next stage. Without foundNow, another click on a found
  // patch in that gap would skip a stage.
  if (!foundNow || FRemaining != 0) return;
  if (FStagesLeft == 0)
    FState = 3;
  else
    --FStagesLeft;
}

void TMorel_FindError::WrongClick(int32_t X, int32_t Y) {
  if (--FLives <= 0) FState = 2;
  // Marks are capped at the size of their array; the life is already taken by then, mark or no
  // mark.
  if (FLastWrong + 1 >= Lives) return;
  ++FLastWrong;
  // Stores the corner that centres the cross on the click: a 20 by 20 cross for a click at (300,
  // 200) goes to (290, 190).
  FWrongMark[size_t(FLastWrong)] = TPoint{X - WidthOf(FCross.get()) / 2, Y - HeightOf(FCross.get()) / 2};
  FBlink[size_t(FLastWrong)] = 0;
}

// Points at a random difference not yet found, without marking it as found: the player still has
// to click it. With nothing left to find, no hint is spent.
void TMorel_FindError::UseHint() {
  std::vector<size_t> unfound;
  for (size_t i = 0; i < FSlotUnfound.size(); ++i)
    if (FSlotUnfound[i]) unfound.push_back(i);
  if (unfound.empty()) return;
  const size_t slot = unfound[size_t(Random(int32_t(unfound.size())))];
  const TPoint p = FindErrorTable[size_t(FPicture)][size_t(FSlotDifference[slot])];
  const Twb_Mem8bit* patch = FPatch[slot].get();
  // Centres the circle on the patch: at X 467 with a patch 30 wide and a circle 40 wide it gives
  // 467 + 15 - 20 = 462. The game area's offset is left out here and added when drawing.
  FHintPoint = TPoint{p.X + WidthOf(patch) / 2 - WidthOf(FCircle.get()) / 2,
                      p.Y + HeightOf(patch) / 2 - HeightOf(FCircle.get()) / 2};
  FHintTime = TickClock;
  FHintGiven = true;
  --FHints;
}

// The order matters: the base picture goes down twice, the patches then change the right copy, and
// circles and crosses come last so that nothing covers them.
void TMorel_FindError::PaintPlay() {
  FindErrorDraw(FBase.get(), 128, PictureY, false);
  FindErrorDraw(FBase.get(), RightX, PictureY, false);
  for (int32_t i = 0; i < FLives && i < Lives; ++i) FindErrorDraw(FLife[size_t(i)].get(), 88, 98 + 38 * i, false);
  for (int32_t i = 0; i < FHints; ++i) FindErrorDraw(FToken.get(), TokenX, TokenY + 38 * i, false);
  // One icon per difference still to find, so the row loses its rightmost icon with each find.
  for (int32_t i = 0; i < FRemaining && size_t(i) < FIcon.size(); ++i)
    FindErrorDraw(FIcon[size_t(i)].get(), 180 + 40 * i, 12, false);
  for (size_t i = 0; i < FPatch.size(); ++i) {
    const TRect r = SlotRect(i);
    FindErrorDraw(FPatch[i].get(), r.Left, r.Top, false);
  }
  const int32_t circleW = WidthOf(FCircle.get()), circleH = HeightOf(FCircle.get());
  for (const int32_t d : FFound) {
    // FFound holds difference numbers, not slots, so each is looked up again among this stage's
    // slots.
    const int32_t slot = SlotOfDifference(d);
    if (slot < 0) continue;
    const TRect r = SlotRect(size_t(slot));
    FindErrorDraw(FCircle.get(), r.Left + r.Width() / 2 - circleW / 2, r.Top + r.Height() / 2 - circleH / 2, true);
  }
  for (int32_t i = 0; i <= FLastWrong; ++i) {
    uint16_t& blink = FBlink[size_t(i)];
    if (CrossShown(blink)) FindErrorDraw(FCross.get(), FWrongMark[size_t(i)].X, FWrongMark[size_t(i)].Y, true);
    // Counts paints, not milliseconds, so the cross blinks with the frame rate. Stopping at the
    // maximum keeps the count from wrapping to 0 and showing the cross again.
    if (blink < UINT16_MAX) ++blink;
  }
  if (FHintGiven && HintShown(TickClock - FHintTime))
    FindErrorDraw(FCircle.get(), FHintPoint.X + GameAreaLeft, FHintPoint.Y + GameAreaTop, true);
}

void TMorel_FindError::Paint() {
  if (FEndAsked) return;
  if (BackBuffer && BackBuffer->Bits && FBackground->Bits)
    BackBuffer->Draw(GameAreaLeft, GameAreaTop, *FBackground, false);
  if (FState == 0) {
    if (ChineseRenderer && BackBuffer && BackBuffer->Bits)
      ChineseRenderer->DrawTextToPic(
          244, 164, 0, 31, 0xF800, 300, 40,
          GB("游戏说明：请比较左右图片，用滑鼠在右边图片上点选出两图相异之处，亦可使用左下方的令牌来使用提示功能。请点选滑鼠开始游戏……"),
          *BackBuffer, true);
    return;
  }
  PaintPlay();
  if (FState == 1 && !FOver) {
    const uint32_t seconds = (TickClock - FStartTime) / 1000;
    // Capped before the conversion, so the time left ends at 0 and cannot turn negative after a
    // long frame.
    FSecondsLeft = PlaySeconds - int32_t(std::min<uint32_t>(seconds, PlaySeconds));
    if (seconds >= uint32_t(PlaySeconds)) {
      FOver = true;
      // State 4 falls into the block below in this same call, so the result appears at once.
      FState = 4;
      FEndTime = TickClock;
    }
  }
  if (FState >= 2) {
    MiniGameWon = FState == 3 ? 1 : 0;
    if (ChineseRenderer && BackBuffer && BackBuffer->Bits)
      ChineseRenderer->DrawTextLargeToPic(369, 439, 0, 0xF800, 31, 300, 20, GB(FState == 3 ? "胜利!" : "失败!"),
                                          *BackBuffer, true);
    // Winning or running out of lives leaves FOver unset, so the end time is stamped here, on the
    // first paint afterwards; a timeout has stamped it already.
    if (!FOver) {
      FOver = true;
      FEndTime = TickClock;
    }
  }
  if (FOver && TickClock - FEndTime > EndPauseMs) {
    // Makes later calls return at the top, so the end is asked for once.
    FEndAsked = true;
    AskMiniGameEnd();
    return;
  }
  if (NumberBoard) NumberBoard->Draw(FSecondsLeft);
}
