/*
 * Runs a timed guessing game in which the player clicks cakes to find a token. The constructor
 * loads the pictures, lays out the click areas and starts the clock; from then on Paint drives the
 * game frame by frame through the intro, the countdown and the closing delay. Clicks count only
 * after Paint has finished the intro. A hit, the last try or the time limit sets FState to 2, and
 * once the delay is over Paint asks for the end of the game.
 */
#include "games/tables/ZOV_WantCake.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_jil.h"
#include "games/game_calls.h"
#include "platform/clock.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "scene/wb_scene.h"
#include "text/ChineseCharactersConvert.h"
#include "text/wb_tpu_chin.h"

namespace {

// The choices list consists of macro calls, so these must be defined before it is included; they
// turn its entries into constants.
#define CAKE_LIMIT_SECONDS(Seconds) constexpr int32_t CakeLimitSeconds = Seconds;
#define CAKE_TOKEN_NAME(Name) constexpr const char* CakeTokenName = Name;
#include "games/tables/want_cake_choices.def"
#undef CAKE_LIMIT_SECONDS
#undef CAKE_TOKEN_NAME

// Five bits red, six green, five blue: yellow, 0xFFE0, is full red plus full green.
constexpr TColor565 CakeGreen = 0x07E0, CakeYellow = 0xFFE0, CakeRed = 0xF800, CakeBlue = 0x001F;

// A missing picture or back buffer draws nothing, so the game still runs without its artwork.
void CakeDraw(const Twb_Mem8bit* Picture, int32_t X, int32_t Y) {
  if (Picture && Picture->Bits && BackBuffer && BackBuffer->Bits) BackBuffer->Draw(X, Y, *Picture, true);
}

void CakeText(int32_t X, int32_t Y, TColor565 Colour, const std::string& Text, int32_t Wrap = 400) {
  if (!ChineseRenderer || !BackBuffer || !BackBuffer->Bits) return;
  ChineseRenderer->DrawTextLargeToPic(X, Y, 0, Colour, 0, Wrap, 20, Text, *BackBuffer, true);
}

uint64_t CakeNow() { return CurrentClock().MonotonicMs(); }

}  // namespace

TZOV_WantCake::TZOV_WantCake() {
  FBackground = std::make_unique<Twb_PlainPic>();
  FBackground->SetSize(BackgroundWidth, BackgroundHeight);
  // Two zero bytes per pixel give a black background, which stays if the archive, the entry or the
  // decoding fails.
  std::fill_n(static_cast<uint8_t*>(FBackground->Bits), size_t(BackgroundWidth) * BackgroundHeight * 2, 0);
  {
    std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("pic\\DorvGB3.mrg");
    const int32_t index = archive ? archive->IndexOf("cakebg") : -1;
    TIJL_JpgToBmp decoder;
    if (index >= 0) decoder.LoadEntry(index, *archive);
    if (decoder.Ready && decoder.JpgChannels == 3 && decoder.JpgWidth >= BackgroundWidth &&
        decoder.JpgHeight >= BackgroundHeight) {
      // Rows of 640 x 3 bytes need no padding.
      std::vector<uint8_t> buffer(size_t(BackgroundWidth) * BackgroundHeight * 3);
      decoder.Decode(buffer.data(), TRect{0, 0, BackgroundWidth, BackgroundHeight});
      if (decoder.Ready) FBackground->LoadFrom24Bit(buffer.data());
    }
  }
  std::unique_ptr<Twb_MrgFile> pictures = Twb_MrgFile::OpenOptional("pic\\DorvGame4.mrg");
  FOpenPic = LoadKeyedPicture(pictures.get(), "cakeopen");
  FMissPic = LoadKeyedPicture(pictures.get(), GB("未命中"));
  FStartPic = LoadKeyedPicture(pictures.get(), "start");
  FTokenPic = LoadKeyedPicture(pictures.get(), IsSimplifiedChinese(false) ? "tokenGB" : "token");
  for (int32_t i = 1; i <= 6; ++i) FCakePics[size_t(i)] = LoadKeyedPicture(pictures.get(), "cake" + std::to_string(i));
  FMissTimer = std::make_unique<ZOVTime>();
  FIntroTimer = std::make_unique<ZOVTime>();
  FTokenTimer = std::make_unique<ZOVTime>();
  FEndTimer = std::make_unique<ZOVTime>();
  // The clock starts here and not after the intro, so the intro uses up part of the limit.
  FStartMs = CakeNow();
  FLimitSec = CakeLimitSeconds;
  for (int32_t k = 1; k <= Cakes; ++k) {
    // Cakes are numbered from 1 down the columns, four to each. Cake 6 gives i = 1, j = 1 and the
    // area 235, 185 to 300, 230. Paint repeats this formula, so both must change together.
    const int32_t i = (k - 1) / 4, j = (k - 1) % 4;
    FCakeRects[size_t(k)] = MakeRect(135 + 100 * i, 85 + 100 * j, 200 + 100 * i, 130 + 100 * j);
  }
}

TZOV_WantCake::~TZOV_WantCake() = default;

int32_t TZOV_WantCake::CakeAt(int32_t X, int32_t Y) const {
  for (int32_t k = 1; k <= Cakes; ++k)
    if (FCakeRects[size_t(k)].Contains(X, Y)) return k;
  return 0;
}

// No cake holds the token beforehand; each click rolls anew. K = 4 can match at m = 1, 2 and 4,
// each with one chance in five, about 49% together.
bool TZOV_WantCake::TokenUnder(int32_t K) {
  for (int32_t m = 1; m <= 4; ++m)
    if (K == m * (Random(5) + 1)) return true;
  return false;
}

void TZOV_WantCake::MouseDown(int32_t Button, uint8_t, int32_t X, int32_t Y) {
  if (Button != 0 || FClicksOn != 1 || FState == 2) return;
  const int32_t k = CakeAt(X, Y);
  if (k == 0) return;
  FMissShown = 1;
  if (FTries > 0) --FTries;
  // The loss is set before the token is looked for, so a hit on the last try overrides it and
  // still wins.
  if (FTries == 0) {
    MiniGameWon = 0;
    FState = 2;
  }
  if (TokenUnder(k)) {
    FFound = 1;
    MiniGameWon = 1;
    FState = 2;
  }
}

// On true the end has been asked for, and Paint returns without drawing further.
bool TZOV_WantCake::EndDelayOver() {
  FEndTimer->MarkStart();
  if (!FEndTimer->IsDue(3000)) return false;
  AskMiniGameEnd();
  return true;
}

void TZOV_WantCake::IntroFrame(int64_t Elapsed) {
  FIntroTimer->MarkStart();
  CakeDraw(FOpenPic.get(), 300, 160);
  CakeText(361, 20, CakeRed, GB("找烧饼:"));
  CakeText(271, 50, CakeBlue, GB("玩家需于 20 秒内找到"), 260);
  if (!FTokenTimer->IsDue(3000)) {
    CakeDraw(FTokenPic.get(), 380, 100);
  } else {
    CakeDraw(FStartPic.get(), 280, 220);
  }
  CakeText(591, 25, CakeYellow, GB("倒数开始:") + std::to_string(FLimitSec - Elapsed / 1000 - 100));
  if (FIntroTimer->IsDue(5000)) {
    FIntro = 0;
    FClicksOn = 1;
  }
}

void TZOV_WantCake::Paint() {
  if (FState == 2) {
    FEnding = 1;
    if (EndDelayOver()) return;
  }
  FFlicker = FFlicker >= 6 ? 1 : FFlicker + 1;
  if (BackBuffer && BackBuffer->Bits) BackBuffer->Draw(100, 0, *FBackground, false);
  for (int32_t k = 1; k <= Cakes; ++k) {
    const int32_t i = (k - 1) / 4, j = (k - 1) % 4;
    // The picture is picked again for each cake in each frame, which makes them flicker; max lifts
    // a roll of 0 to 1, the first picture loaded.
    CakeDraw(FCakePics[size_t(std::max(1, Random(FFlicker)))].get(), 10 + 100 * i, 100 * j - 50);
  }
  if (FEnding) CakeText(351, 25, CakeGreen, GB("游戏即将结束"));
  const int64_t elapsed = int64_t(CakeNow() - FStartMs);
  if (FIntro) {
    IntroFrame(elapsed);
  } else if (int64_t(FLimitSec) * 1000 - elapsed <= 0) {
    // Time is up: no result is set, so the game counts as not found.
    FState = 2;
    FEnding = 1;
    // The FEnding check above ran before the flag was set, so this frame draws the notice itself.
    CakeText(351, 25, CakeGreen, GB("游戏即将结束"));
    if (EndDelayOver()) return;
  }
  if (FState == 0 && !FIntro) {
    CakeText(591, 25, CakeYellow, GB("剩余时间:") + std::to_string(FLimitSec - elapsed / 1000));
    CakeText(351, 25, CakeGreen, GB("剩余次数:") + std::to_string(FTries));
  }
  if (FMissShown) {
    FMissTimer->MarkStart();
    CakeDraw(FOpenPic.get(), 300, 160);
    CakeDraw(FMissPic.get(), 300, 200);
    if (FMissTimer->IsDue(400)) FMissShown = 0;
  }
  // Drawn after the miss pictures, because a hit sets FMissShown as well.
  if (FFound) {
    CakeDraw(FOpenPic.get(), 300, 160);
    CakeDraw(FTokenPic.get(), 380, 100);
    CakeText(351, 55, CakeYellow, GB("找到了") + GB(CakeTokenName));
  }
}
