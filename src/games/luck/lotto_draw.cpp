/*
 * Plays a lotto draw as a chain of callbacks and keeps a ticket list window beside it. Open makes
 * both windows afresh and Show starts the machine; the machine's end sends the ball down its path,
 * the path's last point reveals a number, and the end of the landing picture starts the next round
 * or, after the seventh ball, sets FDone. FBall's tag is the counter shared by these steps and
 * picks the entry of FResult to reveal. A press, a battle or the end of the hold writes the chat
 * lines; a press frees both windows, the other two hide them.
 */
#include "games/luck/lotto_draw.h"

#include <string>
#include <vector>

#include "chat/notice.h"
#include "games/luck/lotteries.h"
#include "games/luck/lotto_window.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/role_helpers.h"
#include "ui/b_itemgrid.h"
#include "ui/b_listbox.h"
#include "ui/wb_menu_pictures.h"

std::unique_ptr<TB_LotteryAnim> B_LotteryAnim;
std::unique_ptr<TB_DataForm> B_DataForm;

namespace {

constexpr uint8_t ResultChatKind = 12;
constexpr int32_t StripBallWidth = 25, StripBallHeight = 24;
constexpr int32_t MachineWidth = 84, MachineHeight = 63, MachineFrames = 10;
constexpr uint32_t MachineInterval = 150;
constexpr int32_t RollingSize = 35, RollingFrames = 8;
constexpr uint32_t RollingInterval = 40;
constexpr uint8_t RollingSpeed = 130;
constexpr int32_t LandedWidth = 37, LandedHeight = 24;
constexpr uint32_t LandedTime = 1000;
// Serves two ranges that both end at 6: the balls counted in FBall's tag and the point indexes of
// BallPath. If either length changes, they need separate constants.
constexpr int32_t LastBall = 6;
const std::vector<uint16_t> PreparingOrder{3, 4, 5, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0};
const std::vector<uint16_t> RollingOrder{3, 4, 5, 6, 7, 8, 9};
// The start lies 31 pixels above the path's first point, so at speed 130 the ball falls for 31 /
// 130 s, about 240 ms, before point 0 is reached.
constexpr TPoint BallStart{49, -30};
const std::vector<TPoint> BallPath{{49, 1}, {22, 3}, {20, 31}, {143, 54}, {142, 83}, {80, 95}, {8, 97}};

// Unregisters the window and lets it go at the next flush.
template <class T>
void Free(std::unique_ptr<T>& Window) {
  if (!Window) return;
  if (MenuHandler) {
    if (MenuHandler->FModalForm == Window.get()) MenuHandler->SetModal(false, Window.get());
    // release empties the global pointer at once while the object lives on until the flush. A
    // window can thus close itself from its own mouse handler, and a successor can be made in the
    // same frame.
    MenuHandler->DisposeForm(Window.release());
  } else {
    Window.reset();
  }
}

template <class T>
T& Made(std::unique_ptr<T>& Window) {
  // Callers close the old window first; assigning over a registered one would destroy it while the
  // handler still lists it.
  Window = std::make_unique<T>();
  Window->SetVisible(false);
  if (MenuHandler) MenuHandler->AddForm(Window.get());
  return *Window;
}

// A drawn number's ball from the strip; only 1-49 have one.
void DrawBall(uint8_t Number, int32_t X, int32_t Y) {
  if (Number < 1 || Number > 49) return;
  // Number n starts at 25 * n, so 7 is cut from x 175 to 200 and the strip's first cell is not
  // used.
  DrawMenuPictureRect(MenuPictureNumber("lote_k1"), X, Y, TRect{StripBallWidth * Number, 0, StripBallWidth * Number + StripBallWidth, StripBallHeight}, true);
}

}  // namespace

void WriteLottoResult(uint16_t Draw, const TLottoDrawResult& Result) {
  ChatLine(GB("乐透讯息:") + GB("第") + std::to_string(Draw) + GB("期乐透彩开奖结果"), ResultChatKind);
  std::string numbers;
  for (size_t i = 0; i < 6; ++i) numbers += std::to_string(Result[i]) + ",";
  ChatLine(numbers + GB("特别号:") + std::to_string(Result[6]), ResultChatKind);
}

TB_LotteryAnim::TB_LotteryAnim() {
  SetBounds(Left, Top, Width, Height);
  FPicture = MenuPictureNumber("lote10");
  FMachine = new TB_Animation(this);
  FMachine->SetBounds(0, 0, MachineWidth, MachineHeight);
  FMachine->SetFrames(1, MachineFrames, {MenuPictureNumber("lote07")}, MachineInterval);
  FMachine->OnEnd = [this](int32_t) { MachineDone(); };
  FBall = new TB_Animation(this);
  FBall->FTag = 0;
  FBall->SetVisible(false);
}

void TB_LotteryAnim::Open() {
  Close();
  Made(B_LotteryAnim);
  TB_DataForm::Open();
}

void TB_LotteryAnim::Show() {
  SetVisible(true);
  StartBall();
  if (B_DataForm) B_DataForm->SetVisible(true);
}

// May follow Show: the result is first needed when a ball lands or the chat lines are written, and
// the machine's preparing run comes before that.
void TB_LotteryAnim::SetResult(uint16_t Draw, const TLottoDrawResult& Result) {
  FDrawNo = Draw;
  FResult = Result;
}

void TB_LotteryAnim::Hide() {
  if (MenuHandler && MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  // At once: a press before the next frame must not reach the hidden window
  // and write the result a second time.
  HideRegistered(*this, false);
  if (B_DataForm) B_DataForm->Hide();
}

void TB_LotteryAnim::Close() {
  TB_DataForm::Close();
  Free(B_LotteryAnim);
}

// One round for the ball in FBall's tag. The preparing order runs once, 15 pictures of 150 ms or
// about 2.25 s, and its end calls MachineDone. The tag and FShown are not reset here, which is why
// a new draw needs Open.
void TB_LotteryAnim::StartBall() {
  FBall->SetVisible(false);
  FBall->SetBounds(0, 0, RollingSize, RollingSize);
  FBall->OnPointReached = [this](int32_t, int32_t Index) { BallPointReached(Index); };
  FBall->FLoop = true;
  FBall->Stop();
  FMachine->SetFrameOrder(PreparingOrder);
  FMachine->FLoop = false;
  FMachine->FBackward = false;
  FMachine->Restart();
}

void TB_LotteryAnim::MachineDone() {
  FBall->SetFrames(1, RollingFrames, {MenuPictureNumber("lote09")}, RollingInterval);
  FBall->SetBounds(0, 0, RollingSize, RollingSize);
  FBall->FLoop = true;
  FBall->FBackward = false;
  // The same animation object serves as rolling and landed ball, so the previous landing's
  // BallShown callback has to go before it rolls again.
  FBall->OnEnd = nullptr;
  FBall->SetX(BallStart.X);
  FBall->SetY(BallStart.Y);
  FBall->SetSpeed(RollingSpeed);
  FBall->SetPath(BallPath);
  FBall->StartMoving();
  // Still on its first picture until the path's first point starts it.
  FBall->FFrameIndex = 0;
  FBall->Stop();
  FBall->SetVisible(true);
  FMachine->SetFrameOrder(RollingOrder);
  FMachine->FLoop = true;
  FMachine->Restart();
}

void TB_LotteryAnim::BallPointReached(int32_t Index) {
  switch (Index) {
    case 0: case 4:
      FBall->FBackward = true;
      FBall->Play();
      return;
    case 2:
      FBall->FBackward = false;
      return;
    // The path's end: one landing picture, not looped, so that its end after 1000 ms calls
    // BallShown. The number appears in the row already now, while that picture still shows.
    case LastBall: {
      FBall->SetFrames(1, 1, {MenuPictureNumber("lote08")}, LandedTime);
      FBall->SetBounds(0, 0, LandedWidth, LandedHeight);
      FBall->FLoop = false;
      FBall->FBackward = false;
      FBall->OnEnd = [this](int32_t) { BallShown(); };
      FBall->Play();
      FBall->StopMoving();
      const int32_t ball = FBall->FTag;
      if (ball >= 0 && ball <= LastBall) FShown[size_t(ball)] = FResult[size_t(ball)];
      return;
    }
    default: return;
  }
}

void TB_LotteryAnim::BallShown() {
  FBall->SetVisible(false);
  if (FBall->FTag < LastBall) {
    FBall->FTag += 1;
    return StartBall();
  }
  // The hold is counted from here, when the seventh ball's landing picture has ended, not from its
  // arrival.
  FDoneTick = TickClock;
  FDone = 1;
}

void TB_LotteryAnim::WriteResultLines() const { WriteLottoResult(FDrawNo, FResult); }

void TB_LotteryAnim::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  for (size_t i = 0; i < 6; ++i)
    if (FShown[i]) DrawBall(FShown[i], FLeft + 10 + StripBallWidth * int32_t(i), FTop + BallY);
  // The six balls fill x 10 to 160 of the window; the special one stands apart at 165.
  if (FShown[6]) DrawBall(FShown[6], FLeft + SpecialBallX, FTop + BallY);
}

void TB_LotteryAnim::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  TSolidForm::PaintAndHitTest(Handler);
  // A battle ends the show at any stage. The hold must be exceeded: at 3000 ms the window still
  // stands, at 3001 it goes. The lines come from FResult, so they are complete even if few balls
  // have landed.
  if (InBattle() || (FDone == 1 && TickClock - FDoneTick > FHoldTime)) {
    WriteResultLines();
    Hide();
  }
}

void TB_LotteryAnim::MouseDown(uint8_t, int32_t, int32_t) {
  WriteResultLines();
  // Both windows go at the next flush; nothing here touches them after.
  Close();
}

TB_DataForm::TB_DataForm() {
  SetBounds(520, 120, 200, 200);
  FList = new TB_ListBox(this);
  FList->MoveTo(0, 0);
}

void TB_DataForm::Open() {
  Close();
  Made(B_DataForm);
}

void TB_DataForm::Hide() { HideRegistered(*this, false); }

void TB_DataForm::Close() { Free(B_DataForm); }

void TB_DataForm::AddTicketList(uint8_t ListKind, uint16_t Count, const std::string& Payload) {
  ListTickets(*FList, ListKind, Count, Payload, nullptr);
}
