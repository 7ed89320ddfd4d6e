// The lantern festival zodiac guess: the delayed-close base, the choice
// window that sends the bet and the draw strip that shows the drawn sign.
#include "chat/notice.h"
#include "events/service_windows.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/B_Weather.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "ui/gorp_unit.h"
#include "ui/picture_button.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "world/wb_man.h"

namespace {

// The twelve signs, then the choice prompt and the group prompt: the
// windows name the signs, the visa stamp shows any of the fourteen.
const char* const VisaTexts[14] = {"『鼠』来珍宝", "『牛』转乾坤", "『虎』虎生风", "玉『兔』呈祥", "祥『龙』献瑞",
                                   "灵『蛇』引财", "『马』到成功", "『羊』羊得意", "封『猴』晋爵", "金『鸡』报喜",
                                   "『狗』来富贵", "『猪』事大吉", "请选择",       "选择组数"};
// RowAt and the painting both build the rows from these offsets, so the highlighted row and the
// hit row agree.
constexpr int32_t SignRowTop = 85, SignRowHeight = 30, SignRowLeft = 70, SignRowWidth = 144;
constexpr uint8_t ZodiacWeatherKind = 10, ZodiacWeatherDensity = 2;

bool EffectsOn() { return GameSet && GameSet->FAnimatedEffects != 0; }

}  // namespace

// Signs count from 1 but the texts from 0: sign 12 reads entry 11, while 0 or 13 falls back to
// entry 12, the choice prompt.
std::string ZodiacSignName(int32_t Sign) { return GB(VisaTexts[Sign >= 1 && Sign <= 12 ? Sign - 1 : 12]); }

std::string VisaText(int32_t Number) { return Number >= 1 && Number <= 14 ? GB(VisaTexts[Number - 1]) : ""; }

// --- The delayed close -----------------------------------------------------------

void TGorp_CloseForm::RequestClose() {
  // This just stamps the time; the close itself waits for a later CheckClose. A repeated request
  // restarts the delay.
  FCloseTime = TickClock;
  FCloseRequested = 1;
}

void TGorp_CloseForm::CheckClose() {
  // The request flag stays set, so OnClose has to bear a second call. It may also destroy this
  // form, so nothing may touch members after it.
  if (FCloseRequested && TickClock - FCloseTime > CloseDelayMs && OnClose) OnClose();
}

void TGorp_CloseForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (MouseInside(Handler)) Handler.FHovered = this;
  Twb_Form::PaintAndHitTest(Handler);
  CheckClose();
}

// --- The choice window -----------------------------------------------------------

TGorp_SelBallForm::TGorp_SelBallForm() {
  SetBounds(280, 50, 300, 400);
  FPicture = MenuPictureNumber("ash004");
  FCaption = new Twb_Label(this);
  FCaption->SetFontColor(0x07FF);
  FCaption->SetBackColor(0);
  FCaption->SetAlignment(2);
  FCaption->SetCaption(GB("请选生肖"));
  FCaption->SetPosition(102, 37);
  FScroll = std::make_unique<TGorp_Scroll2>(this, 1);
  FScroll->Layout(260, 70, 12, 265);
  FCloseButton = HiddenPictureButton(this, 276, 6, 16, 16, "cls002");
  FConfirmButton = HiddenPictureButton(this, 97, 350, 48, 20, "org007");
  FCancelButton = HiddenPictureButton(this, 155, 350, 48, 20, "org008");
  FCloseButton->OnMouseDown = [this] { RequestClose(); };
  FCancelButton->OnMouseDown = [this] { RequestClose(); };
  FConfirmButton->OnMouseDown = [this] { Confirm(); };
  OnClose = [] { Free(); };
}

TGorp_SelBallForm::~TGorp_SelBallForm() = default;

void TGorp_SelBallForm::Open() {
  // The highest scroll position is the first row of the last full page: with twelve signs and
  // eight rows, 4.
  FScroll->SetMax(SignCount - VisibleRows);
  FScroll->SetPageSize(VisibleRows);
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TGorp_SelBallForm::Confirm() {
  // Rows count from 0 and signs from 1: row 11 sends 12, and an unchosen -1 sends 0.
  if (MsgSender) MsgSender->SendZodiacBet(uint8_t(FSelected + 1));
  RequestClose();
}

// Returns early once the slot is empty, which makes repeated close calls harmless. With a handler,
// the modal hold is dropped while the slot still has the pointer, then release passes the form on
// for disposal.
void TGorp_SelBallForm::Free() {
  if (!Gorp_SelBallForm) return;
  if (MenuHandler) {
    MenuHandler->SetModal(false, Gorp_SelBallForm.get());
    MenuHandler->DisposeForm(Gorp_SelBallForm.release());
  } else {
    Gorp_SelBallForm.reset();
  }
}

int32_t TGorp_SelBallForm::RowAt(int32_t X, int32_t Y) const {
  const int32_t first = FScroll->FPosition;
  for (int32_t i = first; i < SignCount && i < first + VisibleRows; ++i) {
    const int32_t top = FTop + SignRowTop + SignRowHeight * (i - first);
    // The right and bottom edges are exclusive, so neighbouring rows don't overlap. Scrolled to 4,
    // a point 300 below the form's top lies in the eighth row (295 to 324) and gives sign index
    // 11.
    if (X >= FLeft + SignRowLeft && X < FLeft + SignRowLeft + SignRowWidth && Y >= top && Y < top + SignRowHeight)
      return i;
  }
  return -1;
}

void TGorp_SelBallForm::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_Form::MouseDown(Shift, X, Y);
  // The choice comes from the row hovered at the last paint, not from X and Y. A click outside the
  // rows keeps the earlier choice.
  if (FHovered != -1) FSelected = FHovered;
}

void TGorp_SelBallForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  FScroll->PaintTrack();
}

// Repeats the base form's hover and close steps rather than calling it, so that the rows are drawn
// before CheckClose, which may free this form and must stay last.
void TGorp_SelBallForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  if (MouseInside(Handler)) Handler.FHovered = this;
  Twb_Form::PaintAndHitTest(Handler);
  FHovered = RowAt(Handler.FMouseX, Handler.FMouseY);
  const int32_t first = FScroll->FPosition;
  for (int32_t i = first; i < SignCount && i < first + VisibleRows; ++i) {
    const int32_t x = FLeft + SignRowLeft, y = FTop + SignRowTop + SignRowHeight * (i - first);
    if (i == FHovered)
      for (const TRect& edge : {TRect{x, y, x + SignRowWidth, y + 1}, TRect{x, y + SignRowHeight - 1, x + SignRowWidth, y + SignRowHeight},
                                TRect{x, y, x + 1, y + SignRowHeight}, TRect{x + SignRowWidth - 1, y, x + SignRowWidth, y + SignRowHeight}})
        FillControlRect(edge, 0xF800);
    // Hover wins over selection: the chosen row is red until the pointer is on it, when it turns
    // blue inside the red frame.
    const TColor565 colour = i == FHovered ? 0x001F : i == FSelected ? 0xF800 : 0x001F;
    DrawControlText(2, x, y, 0, colour, 0, SignRowWidth, SignRowHeight, GB(VisaTexts[i]), true);
  }
  CheckClose();
}

// --- The draw strip --------------------------------------------------------------

TGorp_BallForm::TGorp_BallForm() {
  SetBounds(0, 0, 800, 101);
  FPicture = MenuPictureNumber("Band");
  FLuckPic = MenuPictureNumber("Ball_Luc");
  FSignPics[0] = MenuPictureNumber("Ball_Bac");
  // Entry 0 is the ball's back, so a sign number indexes its own picture directly.
  for (int i = 1; i <= 12; ++i) FSignPics[i] = MenuPictureNumber("Year_" + std::to_string(i));
}

void TGorp_BallForm::Start(uint8_t Sign) {
  // Leaves before any state changes, so an invalid sign does not disturb a draw already running.
  if (Sign < 1 || Sign > 12) return;
  if (!ZodiacWeatherManager) {
    ZodiacWeatherManager = std::make_unique<TB_WeatherManager>();
    ZodiacWeatherManager->SetWeather(ZodiacWeatherKind, ZodiacWeatherDensity);
  }
  // Clears what an earlier draw left, so a second call restarts the spin even while a result is
  // showing. -1 means no result picture, and a zero time means that phase is not running.
  FResultPic = -1;
  FRevealTime = 0;
  FBallPic = FLuckPic;
  FSpinStart = TickClock;
  FSign = Sign;
  if (MenuHandler) MenuHandler->ShowForm(this);
}

void TGorp_BallForm::Reveal() {
  FBallPic = FSignPics[0];
  FResultPic = FSignPics[FSign >= 1 && FSign <= 12 ? FSign : 0];
  FRevealTime = TickClock;
  if (EffectsOn()) {
    // The manager can be gone although effects are on, since painting with effects off drops it in
    // mid-draw.
    if (ZodiacWeatherManager) ZodiacWeatherManager->LaunchPieces(1, 325, 287);
  } else {
    Notice(GB("元宵生肖猜猜乐:【") + ZodiacSignName(FSign) + GB("】！"));
  }
  Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (own && own->FZodiacPrize) {
    Notice(GB("恭喜获得") + ItemName(ZodiacPrize));
    // Clearing the flag keeps the next reveal from announcing the same prize again.
    own->FZodiacPrize = 0;
  }
}

void TGorp_BallForm::Finish() {
  // The weather goes before the handler check, so it ends even without a menu. The strip itself is
  // hidden, not disposed, and can be started again.
  ZodiacWeatherManager.reset();
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->HideForm(this);
}

// Painting drives the draw: spin, reveal, show, finish. Started at 102300, a paint at 104300 still
// spins, one at 105800 reveals, and one at 108801, 3001 ms later, finishes.
void TGorp_BallForm::PaintAndHitTest(Twb_MenuHandler&) {
  if (!FVisible) return;
  if (EffectsOn()) {
    DrawMenuPicture(FPicture, FLeft, FTop, true);
    DrawMenuPicture(FBallPic, 223, 50, true);
    if (FResultPic != -1) DrawMenuPicture(FResultPic, 331, 115, true);
  } else {
    // Without effects nothing is drawn, but the timers below still run, so the result arrives as a
    // notice.
    ZodiacWeatherManager.reset();
  }
  if (FSpinStart != 0 && TickClock - FSpinStart > SpinMs) {
    // Reveal stamps the current tick, so the show check below sees no time elapsed and cannot
    // finish in the same paint.
    Reveal();
    FSpinStart = 0;
  }
  if (FRevealTime != 0 && TickClock - FRevealTime > ShowMs) {
    FRevealTime = 0;
    Finish();
  }
}
