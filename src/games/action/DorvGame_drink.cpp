// The drinking duel (kinds 1 and 62): the player pours by holding the left
// button and drinks by releasing it; the opponent pours and drinks by
// himself; the first full gauge wins.
#include <algorithm>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "games/action/DorvGame.h"
#include "games/action/mini_game_frame.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"

namespace {

constexpr uint32_t InvitationMs = 2000, ResultMs = 3000, PourMs = 150, DrinkFrameMs = 100, EmptyDrinkMs = 500,
                   SpillFrameMs = 100;
// A cup holding no more than this many pixels of wine counts as empty.
constexpr int32_t NearlyEmpty = 5;
// What an overflowing cup keeps.
constexpr int32_t SpillLeft = 24;

// The opponent drinks once his cup rises above a level between 241 and 263.
uint16_t DrinkThreshold() {
  int32_t value = 0;
  do value = Random(264);
  while (value <= 240);
  return uint16_t(value);
}

// One pouring step of a cup, once its pouring interval has passed: the
// third step of every three pours more by 4 pixels.
void Pour(TRect& Cup, uint32_t& PourTime, int8_t& Pours, int8_t& Step) {
  if (TickClock - PourTime <= PourMs) return;
  Pours = int8_t(Pours + 1);
  if (Pours % 3 == 0) Step = int8_t(Step + 4);
  Cup.Top -= Step;
  PourTime = TickClock;
}

// A drinker lifts his cup: the drink's frames start, and his pouring starts
// over after it.
void StartDrinking(bool& Drinking, uint16_t& Frame, uint32_t& DrinkTime, int8_t& Pours, int8_t& Step) {
  Drinking = true;
  Frame = 1;
  DrinkTime = TickClock;
  Pours = Step = 0;
}

// The pouring sound a drink made due plays once the cup holds wine again.
void PourSoundWhenFilled(bool& Due, const TRect& Cup) {
  if (!Due || Cup.Top >= Cup.Bottom - NearlyEmpty) return;
  PlayGameSound("sg04");
  Due = false;
}

void DrinkPart(const std::unique_ptr<Twb_Mem8bit>& Sheet, const TRect& Part, int32_t X, int32_t Y) {
  if (BackBuffer && BackBuffer->Bits && Sheet && Sheet->Bits) BackBuffer->DrawRect(X, Y, *Sheet, Part, true);
}

void DrinkText(int32_t X, int32_t Y, const char* Utf8) {
  if (!ChineseRenderer || !BackBuffer || !BackBuffer->Bits) return;
  ChineseRenderer->DrawTextLargeToPic(X, Y, 1, 0xFFE0, 0, 640, 24, GB(Utf8), *BackBuffer, true);
}

}  // namespace

TMirt_DrinkWine::TMirt_DrinkWine(int32_t, int32_t)
    : Background(std::make_unique<Twb_PlainPic>()), DecodeBuffer(GameDecodeBufferSize) {
  LoadGameBackground("pic\\DorvGB.mrg", "DrinkBG", *Background, DecodeBuffer.data(), DecodeBuffer.size());
  std::unique_ptr<Twb_MrgFile> sheets = Twb_MrgFile::OpenOptional("pic\\DorvGame.mrg");
  Drink01 = LoadKeyedPicture(sheets.get(), "Drink01");
  Drink02 = LoadKeyedPicture(sheets.get(), "Drink02");
  WineQty = LoadKeyedPicture(sheets.get(), "WineQty");
  PhaseStart = OpponentPourTime = OpponentDrinkTime = PlayerPourTime = PlayerDrinkTime = SpillTime = TickClock;
  OpponentThreshold = DrinkThreshold();
}

TMirt_DrinkWine::~TMirt_DrinkWine() = default;

void TMirt_DrinkWine::Step() {
  if (Phase == 0) {
    if (TickClock - PhaseStart > InvitationMs) {
      Phase = 1;
      Released = false;
      PlayGameSound("sg04");
    }
    return;
  }
  if (Phase == 1) {
    if (Pressed && !PlayerDrinking && PlayerCup.Top >= PlayerBrim) Pour(PlayerCup, PlayerPourTime, PlayerPours, PlayerStep);
    if (Released && !PlayerDrinking) StartDrinking(PlayerDrinking, PlayerFrame, PlayerDrinkTime, PlayerPours, PlayerStep);
    PourSoundWhenFilled(PlayerPourSound, PlayerCup);
    if (OpponentCup.Top >= OpponentThreshold)
      Pour(OpponentCup, OpponentPourTime, OpponentPours, OpponentStep);
    else if (!OpponentDrinking)
      StartDrinking(OpponentDrinking, OpponentFrame, OpponentDrinkTime, OpponentPours, OpponentStep);
    PourSoundWhenFilled(OpponentPourSound, OpponentCup);
    // A drink may have passed the full mark.
    OpponentGauge.Top = std::max<int32_t>(OpponentGauge.Top, OpponentGaugeFull);
    PlayerGauge.Top = std::max<int32_t>(PlayerGauge.Top, PlayerGaugeFull);
    if (OpponentGauge.Top == OpponentGaugeFull || PlayerGauge.Top == PlayerGaugeFull) {
      PhaseStart = TickClock;
      Phase = 2;
      PlayGameSound(OpponentGauge.Top == OpponentGaugeFull ? "sg01" : "sg17");
    }
    return;
  }
  // Both full on one tick: the opponent's win.
  if (OpponentFull())
    MiniGameWon = 0;
  else if (PlayerFull())
    MiniGameWon = 1;
  if (FEndAsked || TickClock - PhaseStart <= ResultMs) return;
  FEndAsked = true;
  if (SceneCtrl && SceneCtrl->FMiniGameKind == 62 && ControlForm && ControlForm->FEventKind == 3 && MsgSender)
    MsgSender->SendChallengeReport(ControlForm->FEventValues, MiniGameWon == 1 ? 0 : 1);
  AskMiniGameEnd();
}

void TMirt_DrinkWine::Paint() {
  if (BackBuffer && BackBuffer->Bits && Background && Background->Bits)
    BackBuffer->Draw(GameAreaLeft, GameAreaTop, *Background, false);
  DrinkPart(WineQty, MakeRect(0, 0, 40, 236), 104, 124);
  DrinkPart(WineQty, MakeRect(0, 0, 40, 236), 644, 124);
  DrinkPart(WineQty, OpponentGauge, 110, OpponentGauge.Top + 124);
  DrinkPart(WineQty, PlayerGauge, 650, PlayerGauge.Top + 124);
  if (Phase == 0) {
    DrinkText(204, 44, "朋友！敢不敢跟我比试一下酒量呀？");
    PaintAtRest();
    return;
  }
  if (Phase == 2) {
    if (OpponentFull())
      DrinkText(104, 44, "不自量力");
    else if (PlayerFull())
      DrinkText(104, 44, "我输了???");
  }
  PaintDrinkers();
}

void TMirt_DrinkWine::PaintAtRest() {
  DrinkPart(Drink02, MakeRect(772, 0, 944, 289), 446, 184);
  DrinkPart(Drink01, MakeRect(290, 145, 557, 297), 242, 321);
  DrinkPart(Drink01, MakeRect(145, 145, 290, 290), 175, 206);
  DrinkPart(Drink02, MakeRect(944, 53, 1005, 106), 421, 289);
}

void TMirt_DrinkWine::PaintDrinkers() {
  if (OpponentFull() || PlayerFull()) return PaintAtRest();
  // The player.
  if (!PlayerDrinking) {
    DrinkPart(Drink02, MakeRect(772, 0, 944, 289), 446, 184);
  } else if (PlayerCup.Bottom - PlayerCup.Top > NearlyEmpty) {
    if (TickClock - PlayerDrinkTime > DrinkFrameMs) {
      ++PlayerFrame;
      PlayerDrinkTime = TickClock;
    }
    const int32_t c = std::min<int32_t>(PlayerFrame, 3);
    DrinkPart(Drink02, MakeRect(193 * (c - 1), 0, 193 * c, 289), 446, 184);
    if (PlayerFrame == 3) PlayGameSound("sg13");
  } else {
    if (TickClock - PlayerDrinkTime > EmptyDrinkMs) PlayerFrame = 5;
    DrinkPart(Drink02, MakeRect(579, 0, 772, 289), 446, 184);
  }
  if (PlayerDrinking && PlayerFrame > 4) {
    PlayerGauge.Top -= (PlayerCup.Bottom - PlayerCup.Top) / 4;
    PlayerDrinking = false;
    PlayerCup.Top = PlayerCup.Bottom;
    Released = false;
    PlayerPourTime = TickClock;
    PlayerPourSound = true;
  }
  // The opponent.
  DrinkPart(Drink01, MakeRect(290, 145, 557, 297), 242, 321);
  if (!OpponentDrinking) {
    DrinkPart(Drink01, MakeRect(145, 145, 290, 290), 175, 206);
    DrinkPart(Drink01, OpponentCup, 286, OpponentCup.Top + 61);
  } else {
    if (TickClock - OpponentDrinkTime > DrinkFrameMs) {
      ++OpponentFrame;
      OpponentDrinkTime = TickClock;
    }
    const int32_t c = std::min<int32_t>(OpponentFrame, 3);
    DrinkPart(Drink01, MakeRect(119 * (c - 1), 0, 119 * c, 145), 175, 206);
    if (OpponentFrame == 3) PlayGameSound("sg13");
    if (OpponentFrame > 4) {
      OpponentGauge.Top -= (OpponentCup.Bottom - OpponentCup.Top) / 4;
      OpponentCup.Top = OpponentCup.Bottom;
      OpponentPourTime = TickClock;
      OpponentThreshold = DrinkThreshold();
      OpponentDrinking = false;
      OpponentPourSound = true;
    }
  }
  // The player's cup while he is not drinking.
  if (PlayerDrinking) return;
  DrinkPart(Drink02, MakeRect(944, 53, 1005, 106), 421, 289);
  if (!Pressed) return;
  if (PlayerCup.Top >= PlayerBrim) {
    DrinkPart(Drink02, PlayerCup, 421, PlayerCup.Top + 289);
    return;
  }
  // Overflow: two spill frames, then the cup keeps a little wine.
  if (TickClock - SpillTime > SpillFrameMs) {
    ++SpillFrame;
    SpillTime = TickClock;
  }
  if (SpillFrame == 1) DrinkPart(Drink02, MakeRect(944, 106, 1012, 174), 403, 275);
  if (SpillFrame == 2) DrinkPart(Drink02, MakeRect(944, 174, 1012, 242), 403, 275);
  if (SpillFrame > 2) {
    PlayerCup.Top = PlayerCup.Bottom - SpillLeft;
    SpillFrame = 0;
    PlayerStep = 0;
    PlayerPours = 0;
  }
}
