// The riddle lanterns of the lantern festival on map 2808.
#include <algorithm>

#include "chat/notice.h"
#include "engine/hit_target.h"
#include "engine/wb_bounded.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "events/map_shows.h"
#include "events/StitchQA.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/WishLight.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

std::unique_ptr<TDorv_GuessLightHandler> GuessLightHandler;

namespace {

constexpr uint32_t FrameStepMs = 250;
constexpr int32_t OpenGlowKind = 1;
constexpr size_t PrizeNoticeBytes = 74;
constexpr int32_t LabelBytesPerLine = 16;

struct TPlace {
  int32_t X, Y;
};
constexpr TPlace LanternPoints[TDorv_GuessLightHandler::LanternCount] = {
    {103, 760},  {213, 723},  {323, 677},  {447, 633},  {551, 597},  {655, 562},  {751, 528},
    {843, 497},  {928, 469},  {1022, 441}, {1114, 418}, {1256, 405}, {1326, 435}, {1405, 457},
    {1487, 485}, {1582, 516}, {1902, 636}, {2326, 785}, {2701, 913}, {2799, 945},
};

bool OnFestivalMap() { return SceneCtrl && SceneCtrl->FMapNo == TDorv_GuessLightHandler::FestivalMap; }

// Stands in for a riddle number outside the bank, so that Riddle returns a usable pointer in every
// case and its callers read fields without a null check.
const TQuizRecord NoRiddle{};

}  // namespace

// --- A lantern ---------------------------------------------------------------------

TDorv_GuessLight::TDorv_GuessLight(int32_t Number, int32_t X, int32_t Y, int32_t Picture)
    : FX(X), FY(Y), FNumber(Number), FPicture(Picture) {}

// Animation advances here, when a lantern is drawn, and not on a timer of its own. A draw more
// than 250 ms after the last change moves one frame on and flips FBlink between 0 and 1, however
// long the gap was; the glow in PaintAndHitTest uses the flipped value.
void TDorv_GuessLight::Draw(int32_t ViewLeft, int32_t ViewTop) {
  if (TickClock - FFrameTick > FrameStepMs) {
    FFrameTick = TickClock;
    FFrame = (FFrame + 1) % Frames;
    FBlink = 1 - FBlink;
  }
  if (CachePicDB && BackBuffer && FPicture >= 0)
    CachePicDB->DrawRectToPic(FPicture, *BackBuffer, FX - ViewLeft, FY - ViewTop,
                              {0, FrameHeight * FFrame, FrameWidth, FrameHeight * (FFrame + 1)}, true);
}

void TDorv_GuessLight::PaintAndHitTest(int32_t ViewLeft, int32_t ViewTop) {
  if (!OnFestivalMap()) return;
  Draw(ViewLeft, ViewTop);
  const int32_t x = FX - ViewLeft, y = FY - ViewTop;
  if (FOpen == 1) PaintLanternGlow(OpenGlowKind, FBlink, x + 45, y + 90);
  // The mouse test needs the menu handler and a loaded picture. The rectangle is checked first, so
  // the opacity lookup gets only coordinates inside one frame.
  if (!MenuHandler || !CachePicDB || FPicture < 0) return;
  const int32_t mx = MenuHandler->FMouseX, my = MenuHandler->FMouseY;
  if (mx >= x && mx < x + FrameWidth && my >= y && my < y + FrameHeight &&
      CachePicDB->IsOpaqueAt(FPicture, mx - x, my - y))
    ReportHit(this);
}

void TDorv_GuessLight::DrawLabels() {
  if (!ChineseRenderer || !BackSurface) return;
  const int32_t sx = FX - (MapCtrl ? MapCtrl->FViewLeft : 0), sy = FY - (MapCtrl ? MapCtrl->FViewTop : 0);
  auto line = [](int32_t X, int32_t Y, int32_t Back, int32_t Wrap, const std::string& Text) {
    ChineseRenderer->DrawText(X, Y, 0, 0xFFFF, Back, Wrap, 18, Text, *BackSurface, true);
  };
  line(sx, sy + 40, 0x001F, 128, FRiddle);
  // Rounds up the lines the riddle takes so that the texts below clear it: 33 bytes give 2 full
  // lines and 1 more, which puts the answer at sy + 100.
  const int32_t lines = int32_t(FRiddle.size()) / LabelBytesPerLine + (FRiddle.size() % LabelBytesPerLine ? 1 : 0);
  line(sx, sy + 40 + 20 * lines, 0xF800, 128, FAnswer);
  if (FAnswer.empty()) return;
  line(sx, sy + 60 + 20 * lines, 0x001F, 240, GB("答对者：") + FAnswerer);
  line(sx, sy + 80 + 20 * lines, 0x0540, 240, GB("奖品：") + FPrize);
}

void TDorv_GuessLight::Click() {
  if (!GuessLightHandler || !OnFestivalMap()) return;
  if (GuessLightHandler->FBusy == 1 || FOpen == 0) return;
  // The number is stored before the request goes out because OpenRiddle accepts only data whose
  // first byte equals FCurrent.
  GuessLightHandler->FCurrent = uint8_t(FNumber);
  if (MsgSender) MsgSender->SendFamily94(0x0F, 0, uint8_t(FNumber), {});
}

// --- The handler -------------------------------------------------------------------

TDorv_GuessLightHandler::TDorv_GuessLightHandler() {
  const int32_t picture1 = CachePicDB ? CachePicDB->GetPicture("glt001") : -1;
  const int32_t picture2 = CachePicDB ? CachePicDB->GetPicture("glt002") : -1;
  for (int32_t n = 1; n <= LanternCount; ++n) {
    const TPlace& p = LanternPoints[n - 1];
    FLanterns[size_t(n)] = std::make_unique<TDorv_GuessLight>(n, p.X, p.Y, n <= 11 ? picture2 : picture1);
  }
  FBank = LoadQuizBank(2);
}

TDorv_GuessLightHandler::~TDorv_GuessLightHandler() = default;

void TDorv_GuessLightHandler::FreeAll() { GuessLightHandler.reset(); }

// Numbers run from 1 to LanternCount, and the constructor leaves slot 0 of FLanterns unfilled. A
// number taken from a message can lie outside that range, so callers must handle null.
TDorv_GuessLight* TDorv_GuessLightHandler::Lantern(int32_t Number) const {
  if (Number < 1 || Number > LanternCount) return nullptr;
  return FLanterns[size_t(Number)].get();
}

const TQuizRecord* TDorv_GuessLightHandler::Riddle(int32_t No) const {
  if (No < 1 || size_t(No) > FBank.size()) return &NoRiddle;
  return &FBank[size_t(No) - 1];
}

// Takes one 16-bit riddle number per lantern, in lantern order. Zero closes the lantern and shows
// the already answered text. Data that ends early leaves the remaining lanterns as they were: 10
// bytes update lanterns 1 to 5.
void TDorv_GuessLightHandler::SetQuestions(const std::string& Data) {
  RecordReader r(Data);
  for (int32_t n = 1; n <= LanternCount && r.Has(2); ++n) {
    TDorv_GuessLight& l = *FLanterns[size_t(n)];
    l.FOpen = 1;
    l.FQuestionNo = r.U16();
    if (l.FQuestionNo != 0) {
      l.FRiddle = Riddle(l.FQuestionNo)->Question;
    } else {
      l.FOpen = 0;
      l.FRiddle = GB("已被答过！");
    }
  }
}

void TDorv_GuessLightHandler::SetQuestion(const std::string& Data) {
  if (Data.size() < 3) return;
  RecordReader r(Data);
  TDorv_GuessLight* l = Lantern(r.U8());
  if (!l) return;
  l->FQuestionNo = r.U16();
  l->FRiddle = Riddle(l->FQuestionNo)->Question;
  // An empty FAnswer is what keeps DrawLabels from showing the answerer and prize lines, so the
  // last result must go before the lantern reopens.
  l->FAnswer.clear();
  l->FAnswerer.clear();
  l->FPrize.clear();
  l->FOpen = 1;
}

void TDorv_GuessLightHandler::CloseLantern(uint8_t Number) {
  if (TDorv_GuessLight* l = Lantern(Number)) l->FOpen = 0;
}

void TDorv_GuessLightHandler::SetAnswered(const std::string& Data) {
  // One byte of lantern number, four of player id and two of item code make the 7 bytes read
  // below.
  if (Data.size() < 7) return;
  RecordReader r(Data);
  TDorv_GuessLight* l = Lantern(r.U8());
  const int32_t playerId = r.I32();
  const uint16_t itemCode = r.U16();
  if (!l) return;
  l->FOpen = 0;
  // The message carries no riddle text; it is looked up by the number that SetQuestions or
  // SetQuestion stored earlier, and the first answer of the record is the one shown.
  const TQuizRecord& riddle = *Riddle(l->FQuestionNo);
  l->FRiddle = riddle.Question;
  l->FAnswer = riddle.Answers[0];
  const int index = PlayerManager ? PlayerManager->IndexOf(playerId) : -1;
  if (const Twb_Player* player = index >= 0 ? PlayerManager->GetPlayer(index) : nullptr)
    l->FAnswerer = player->GetName();
  l->FPrize = ItemName(itemCode);
  if (OwnRole && OwnRole->FId == playerId)
    Notice(std::string(GbPrefix(GB("获得奖品：") + l->FPrize, PrizeNoticeBytes)));
}

// Needs the lantern number of the last click in front; the rest of the data goes to the quiz
// unchanged. Nothing starts while DorvStitchQA is set.
void TDorv_GuessLightHandler::OpenRiddle(const std::string& Data) {
  if (Data.empty() || DorvStitchQA || uint8_t(Data[0]) != FCurrent) return;
  StartTimedQuiz(2, Data.substr(1));
}

void TDorv_GuessLightHandler::CollectVisible(int32_t ViewLeft, int32_t ViewTop) {
  if (!OnFestivalMap() || !MapCtrl) return;
  for (int32_t n = 1; n <= LanternCount; ++n) {
    TDorv_GuessLight& l = *FLanterns[size_t(n)];
    // Left and top reach one frame further out, since FX and FY mark a lantern's top left corner
    // and a partly visible one must still be drawn. The list gets a plain pointer; FLanterns keeps
    // ownership.
    if (l.FX >= ViewLeft - TDorv_GuessLight::FrameWidth && l.FX <= ViewLeft + 895 &&
        l.FY >= ViewTop - TDorv_GuessLight::FrameHeight && l.FY <= ViewTop + 744)
      MapCtrl->AddToDrawList(&l, 0, l.FX, l.FY);
  }
}
