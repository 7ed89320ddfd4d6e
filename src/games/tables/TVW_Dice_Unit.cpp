/*
 * Runs one dice table as a state machine held in DiceHandle, next to drawing and loading helpers
 * that do not depend on its state. RecvDiceTable creates the object, and from then on Paint both
 * draws and advances it: Shaking turns into Betting by time, ApplyResult brings Result, and Paint
 * moves on to Asking once the cup is up and a delay has passed. Mouse presses and the amount input
 * shift money between the role's purse and the spots, with FTotal holding the sum staked. Leave or
 * a refused new round ends the table by emptying DiceHandle, so no member may be touched after
 * that.
 */
#include "games/tables/TVW_Dice_Unit.h"

#include <algorithm>
#include <vector>

#include "chat/important_mes.h"
#include "chat/wb_noteform.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_jil.h"
#include "frame/wb_sysbutton.h"
#include "games/tables/TVW_MultiDice_Unit.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "text/ChineseCharactersConvert.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

// Empty means no table is open. RecvDiceTable and RecvDiceResult test it before acting.
std::unique_ptr<TVW_DiceHandle> DiceHandle;

namespace {

constexpr int32_t ScreenWidth = 800, ScreenHeight = 600;

// Screen pixels. A row's position is the spot number that Confirm sends to the server, so
// reordering rows changes what a bet means.
struct TSpotPlace {
  int32_t Left, Top, Right, Bottom, Odds;
};
// The spots' rectangles and odds, fixed by the table's picture.
constexpr TSpotPlace SpotPlaces[TVW_DiceHandle::SpotCount] = {
    {253, 162, 317, 198, 200}, {322, 162, 386, 198, 60}, {393, 162, 457, 198, 30},
    {460, 162, 524, 198, 20},  {248, 202, 313, 241, 12}, {320, 202, 385, 241, 8},
    {395, 202, 460, 241, 7},   {464, 202, 529, 241, 7},  {242, 245, 313, 287, 7},
    {316, 245, 387, 287, 7},   {392, 245, 463, 287, 8},  {466, 245, 537, 287, 12},
    {237, 292, 308, 338, 20},  {314, 292, 385, 338, 30}, {392, 292, 463, 338, 60},
    {469, 292, 540, 338, 200}, {150, 342, 221, 390, 200}, {231, 342, 302, 390, 200},
    {310, 342, 381, 390, 200}, {393, 342, 464, 390, 200}, {472, 342, 543, 390, 200},
    {553, 342, 624, 390, 200}, {191, 155, 247, 235, 1},  {170, 245, 230, 338, 1},
    {539, 182, 607, 242, 1},   {548, 244, 611, 336, 1}};

// Where the three dice lie when the cup is up.
constexpr int32_t DieX[3] = {588, 565, 615}, DieY[3] = {95, 115, 120};

// The point test of the system: right and bottom lie outside.
bool InSpot(const TRect& R, int32_t X, int32_t Y) {
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

// The picture of die face Value; none outside 1-6.
const Twb_Mem8bit* FacePicture(const std::array<std::unique_ptr<Twb_Mem8bit>, 6>& Faces,
                               int32_t Value) {
  return Value >= 1 && Value <= 6 ? Faces[size_t(Value - 1)].get() : nullptr;
}


}  // namespace

// --- Shared by both tables ------------------------------------------------------

std::unique_ptr<Twb_Mem8bit> DicePicture(Twb_MrgFile* Archive, const std::string& Name) {
  return LoadKeyedPicture(Archive, Name);
}

std::unique_ptr<Twb_PlainPic> DiceBackground(const char* FileName, const std::string& Name) {
  auto picture = std::make_unique<Twb_PlainPic>();
  picture->SetSize(ScreenWidth, ScreenHeight);
  // Two bytes a pixel, all zero. Filling first lets each early return below hand back a black
  // picture.
  std::fill_n(static_cast<uint8_t*>(picture->Bits), size_t(ScreenWidth) * ScreenHeight * 2, 0);
  std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(FileName);
  const int32_t index = archive ? archive->IndexOf(Name) : -1;
  if (index < 0) return picture;
  TIJL_JpgToBmp decoder;
  decoder.LoadEntry(index, *archive);
  // Larger pictures pass, smaller ones do not, because the buffer and LoadFrom24Bit work with a
  // full 800 x 600 area.
  if (!decoder.Ready || decoder.JpgChannels != 3 || decoder.JpgWidth < ScreenWidth ||
      decoder.JpgHeight < ScreenHeight)
    return picture;
  // Rows of 800 x 3 bytes need no padding.
  std::vector<uint8_t> buffer(size_t(ScreenWidth) * ScreenHeight * 3);
  decoder.Decode(buffer.data(), TRect{0, 0, ScreenWidth, ScreenHeight});
  if (decoder.Ready) picture->LoadFrom24Bit(buffer.data());
  return picture;
}

std::string DiceVariant(const std::string& Name) {
  return IsSimplifiedChinese(false) ? Name + "s" : Name;
}

void DrawDicePicture(const Twb_Mem8bit* Picture, int32_t X, int32_t Y) {
  if (Picture && Picture->Bits && BackBuffer) BackBuffer->Draw(X, Y, *Picture, true);
}

void DrawDiceText(int32_t X, int32_t Y, const std::string& Text, uint16_t Color, bool Large,
                  int32_t Width, int32_t Height) {
  if (!ChineseRenderer || !BackBuffer) return;
  if (Large)
    ChineseRenderer->DrawTextLargeToPic(X, Y, 0, Color, 0, Width, Height, Text, *BackBuffer, true);
  else
    ChineseRenderer->DrawTextToPic(X, Y, 0, Color, 0, Width, Height, Text, *BackBuffer, true);
}

// The unsigned subtraction stays right when the tick counter wraps. With Since 1000, tick 2400
// gives 1400 and is lit, while tick 2600 gives 1600 and is dark.
bool DicePromptLit(uint32_t Since) { return (uint32_t(TickClock) - Since) % 2000 < 1500; }

void ShowDiceSystemWindows(bool Shown) {
  // The buttons are switched before the check below, so they follow Shown even when the message
  // window or the menu handler does not exist.
  for (auto& button : SysButtons)
    if (button) button->FVisible = Shown;
  if (!ImportantMes || !MenuHandler) return;
  if (Shown)
    MenuHandler->ShowForm(ImportantMes.get());
  else
    MenuHandler->HideForm(ImportantMes.get());
}

void AddDiceNotice(const char* Text) {
  if (NoteForm) NoteForm->AddNotice(GB(Text), 0);
}

// These are defined here because the header only forward-declares Twb_Mem8bit, and the unique_ptr
// members need the complete type to destroy a picture.
TDiceButton::TDiceButton() = default;
TDiceButton::TDiceButton(TDiceButton&&) noexcept = default;
TDiceButton& TDiceButton::operator=(TDiceButton&&) noexcept = default;
TDiceButton::~TDiceButton() = default;

void TDiceButton::Load(Twb_MrgFile* Archive, const TRect& Where, const std::string& NormalName,
                       const std::string& DownName) {
  Rect = Where;
  Normal = DicePicture(Archive, NormalName);
  Down = DicePicture(Archive, DownName);
}

bool TDiceButton::Contains(int32_t X, int32_t Y) const { return InSpot(Rect, X, Y); }

void TDiceButton::Paint() const { DrawDicePicture((Pressed ? Down : Normal).get(), Rect.Left, Rect.Top); }

// --- The table against the house --------------------------------------------------

TVW_DiceHandle::TVW_DiceHandle(TSceneMode Restore)
    : FRestoreMode(Restore), FLife(TDialogOwner::Token()) {
  // The simplified entry differs by more than an added "s", so DiceVariant cannot build its name.
  FBackground = DiceBackground("pic\\GambleBG.mrg", IsSimplifiedChinese(false) ? "DiceBG1s" : "DiceBG");
  {
    std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("pic\\Gamble1.mrg");
    Twb_MrgFile* a = archive.get();
    // Entry names count from 1 and the arrays from 0: "Dice4" lands in FDicePics[3], which
    // FacePicture looks up for value 4.
    for (size_t k = 0; k < 6; ++k) {
      FDicePics[k] = DicePicture(a, "Dice" + std::to_string(k + 1));
      FShakePics[k] = DicePicture(a, "Cup" + std::to_string(k + 1));
    }
    FCup = DicePicture(a, "Cup");
    FCupBase = DicePicture(a, "CupBase");
    FChip = DicePicture(a, "5o");
    const bool simplified = IsSimplifiedChinese(false);
    // The a and b entries swap roles between the scripts: b is the normal look in simplified, a in
    // the other. Hence the names are spelled out, unlike those of the leave button.
    FConfirmButton.Load(a, TRect{120, 400, 258, 443}, simplified ? "BtnDice1bs" : "BtnDice1a",
                        simplified ? "BtnDice1as" : "BtnDice1b");
    FRepeatButton.Load(a, TRect{310, 400, 448, 443}, simplified ? "BtnDice2bs" : "BtnDice2a",
                       simplified ? "BtnDice2as" : "BtnDice2b");
    FLeaveButton.Load(a, TRect{510, 400, 648, 443}, DiceVariant("Leavea"), DiceVariant("Leaveb"));
  }
  for (size_t k = 0; k < FSpots.size(); ++k) {
    const TSpotPlace& p = SpotPlaces[k];
    FSpots[k].Rect = TRect{p.Left, p.Top, p.Right, p.Bottom};
    FSpots[k].Odds = p.Odds;
  }
  // Starting from the current tick gives the first cup picture its full 100 ms; from zero, the
  // first frame would nearly always skip it.
  FShakeTime = FPromptTime = TickClock;
}

TVW_DiceHandle::~TVW_DiceHandle() = default;

// Signed 64 bits let callers subtract and compare without wrapping. Without a role the purse reads
// 0, so BetEntered refuses every positive amount.
int64_t TVW_DiceHandle::Purse() { return OwnRole ? int64_t(OwnRole->FMoney) : 0; }

void TVW_DiceHandle::SetPurse(int64_t Value) {
  // FMoney is unsigned 32-bit; the clamp stops a negative sum from turning into a huge fortune.
  if (OwnRole) OwnRole->FMoney = uint32_t(std::clamp<int64_t>(Value, 0, UINT32_MAX));
}

// FTotal is not cleared here: Paint has already zeroed it by the time it asks for another round.
// FLastBets stays as well, since Repeat needs it in the new round.
void TVW_DiceHandle::NewRound() {
  FBetsTouched = 0;
  FAnimation = 0;
  FCycles = 0;
  FCupClosed = 1;
  for (TDiceSpot& spot : FSpots) spot.Bet = 0;
  FState = Shaking;
  FShakeTime = TickClock;
}

// --- Drawing ---------------------------------------------------------------------

void TVW_DiceHandle::ShakeCup() {
  const uint32_t now = TickClock;
  // At most one step is taken per call, so slow frames lengthen the shake. Six pictures times
  // three cycles make 18 steps, at least 1800 ms.
  if (now - FShakeTime >= ShakeStepMs) {
    FShakeTime = now;
    if (++FAnimation > 5) {
      FAnimation = 0;
      ++FCycles;
    }
  }
  if (FCycles < 3) {
    DrawDicePicture(FShakePics[size_t(FAnimation)].get(), 486, 5);
    return;
  }
  // This frame must draw the resting cup itself, because the Betting branch of Paint only takes
  // over on the next one. FAnimation is 0 at this point, the height from which LiftCup starts.
  DrawDicePicture(FCupBase.get(), 535, 85);
  DrawDicePicture(FCup.get(), 485, 5);
  FState = Betting;
  FPromptTime = now;
}

void TVW_DiceHandle::LiftCup() {
  // The lift counts frames, not time. Starting from 0, the 27th call reaches -81, the first value
  // below -80, with the cup drawn at y = -76; FResultTime then starts the wait for the result
  // text.
  FAnimation -= 3;
  DrawDicePicture(FCup.get(), 487, FAnimation + 5);
  if (FAnimation < -80) {
    FCupClosed = 0;
    FResultTime = TickClock;
  }
}

void TVW_DiceHandle::ShowResult() {
  // The words carry the sign, so the number is shown without one. A win of 0 reads as won.
  const std::string amount = std::to_string(FWin >= 0 ? FWin : -FWin);
  DrawDiceText(330, 90, GB(FWin >= 0 ? "你赢了" : "你输了") + amount + GB("元"), DiceYellow, true, 300);
}

void TVW_DiceHandle::DrawChips() const {
  for (const TDiceSpot& spot : FSpots) {
    if (spot.Bet <= 0) continue;
    // One chip stands for a bet of whatever size. Spot 0 spans 253-317 by 162-198, so its middle
    // is (285, 180) and the chip is drawn at (259, 160).
    const int32_t cx = spot.Rect.Left + (spot.Rect.Right - spot.Rect.Left) / 2;
    const int32_t cy = spot.Rect.Top + (spot.Rect.Bottom - spot.Rect.Top) / 2;
    DrawDicePicture(FChip.get(), cx - 26, cy - 20);
  }
}

void TVW_DiceHandle::DrawDice() const {
  for (size_t k = 0; k < 3; ++k) DrawDicePicture(FacePicture(FDicePics, FDice[k]), DieX[k], DieY[k]);
}

void TVW_DiceHandle::Paint() {
  if (BackBuffer && FBackground) BackBuffer->Draw(0, 0, *FBackground, false);
  FConfirmButton.Paint();
  FRepeatButton.Paint();
  FLeaveButton.Paint();
  switch (FState) {
    case Shaking: ShakeCup(); break;
    case Betting:
      DrawDicePicture(FCupBase.get(), 535, 85);
      DrawDicePicture(FCup.get(), 485, 5);
      DrawChips();
      // The odds and bet hint follows the mouse, and is held back while the amount input is open.
      if (!FInputOpen)
        for (const TDiceSpot& spot : FSpots) {
          if (!spot.Hovered) continue;
          DrawDiceText(FMouseX + 20, FMouseY + 10, GB("倍    率:1:") + std::to_string(spot.Odds), DiceWhite, false);
          DrawDiceText(FMouseX + 20, FMouseY + 30, GB("下注金额:") + std::to_string(spot.Bet), DiceWhite, false);
        }
      if (DicePromptLit(FPromptTime)) DrawDiceText(330, 90, GB("请 下 注"), DiceYellow, true);
      break;
    case Result:
      DrawDicePicture(FCupBase.get(), 535, 85);
      DrawChips();
      // The dice go down before the cup, so that the cup hides them until it rises.
      DrawDice();
      if (FCupClosed) {
        LiftCup();
      } else {
        DrawDicePicture(FCup.get(), 487, FAnimation + 5);
        if (uint32_t(TickClock) - FResultTime >= ResultDelayMs) {
          ShowResult();
          // Leaving Result at once makes the question appear a single time, although Paint runs
          // every frame.
          FState = Asking;
          // The stake is settled by now. Zeroing it keeps Leave from refunding it during Asking
          // and lets the next round start from nothing, while the bets stay on the spots so the
          // chips are still drawn.
          FTotal = 0;
          if (OKCancelForm)
            OKCancelForm->ShowConfirm(
                0, GB("要再试一下手气吗"), [this](bool Ok, int32_t) { AnswerAgain(Ok); }, TDialogOwner(FLife));
        }
      }
      break;
    case Asking:
      DrawDicePicture(FCupBase.get(), 535, 85);
      DrawChips();
      DrawDice();
      DrawDicePicture(FCup.get(), 487, FAnimation + 5);
      ShowResult();
      break;
  }
  DrawDiceText(660, 344, std::to_string(FTotal), DiceYellow, false, 100);
  DrawDiceText(660, 255, std::to_string(Purse()), DiceYellow, false, 100);
}

// --- The mouse -------------------------------------------------------------------

void TVW_DiceHandle::MouseMove(int32_t X, int32_t Y) {
  // The position is kept in every state because Paint places the hint by it; hovering is only
  // worked out while betting.
  FMouseX = X;
  FMouseY = Y;
  if (FState != Betting) return;
  for (TDiceSpot& spot : FSpots) spot.Hovered = InSpot(spot.Rect, X, Y) ? 1 : 0;
}

void TVW_DiceHandle::MouseUp() {
  // The leave button needs no release, as pressing it destroys the table.
  FConfirmButton.Pressed = false;
  FRepeatButton.Pressed = false;
}

void TVW_DiceHandle::MouseDown(bool Right, int32_t X, int32_t Y) {
  // A right press takes back the whole bet: 30 on a spot with 70 in the purse gives 100 again. It
  // works even with the amount input open, and BetEntered then reads the spot's bet afresh.
  if (Right) {
    if (FState != Betting) return;
    for (TDiceSpot& spot : FSpots) {
      if (!InSpot(spot.Rect, X, Y) || spot.Bet <= 0) continue;
      SetPurse(Purse() + spot.Bet);
      FTotal -= spot.Bet;
      spot.Bet = 0;
    }
    return;
  }
  if (FInputOpen) return;
  if (FLeaveButton.Contains(X, Y)) {
    Leave();  // the table is gone
    return;
  }
  // Leaving is possible in every state, the actions below only while betting.
  if (FState != Betting) return;
  if (FConfirmButton.Contains(X, Y) && FTotal > 0) Confirm();
  if (FRepeatButton.Contains(X, Y) && !FBetsTouched) Repeat();
  for (size_t k = 0; k < FSpots.size(); ++k) {
    if (!InSpot(FSpots[k].Rect, X, Y)) continue;
    // The input's answer brings just an amount, so BetEntered finds its spot through this field.
    FCurrentSpot = int32_t(k);
    if (FInputOpen) continue;
    FInputOpen = 1;
    if (TextInputForm)
      TextInputForm->ShowNumberInput(
          GB("请输入下注金额"), 0, [this](bool Ok, int32_t Amount) { BetEntered(Ok, Amount); },
          TDialogOwner(FLife));
  }
}

// No money moves here: BetEntered and Repeat took it when the bets were laid. Every spot is
// written to FLastBets, empty ones as 0, so Repeat lays exactly the last confirmed round.
void TVW_DiceHandle::Confirm() {
  FConfirmButton.Pressed = true;
  std::string bets;
  for (size_t k = 0; k < FSpots.size(); ++k) {
    const int32_t bet = FSpots[k].Bet;
    FLastBets[k] = bet > 0 ? bet : 0;
    if (bet <= 0) continue;
    // The 10,000 limit keeps every bet inside the two bytes it goes in.
    bets += char(k);
    // Low byte first: 300 on spot 2 goes out as the bytes 02 2C 01.
    bets += char(bet & 0xFF);
    bets += char((bet >> 8) & 0xFF);
  }
  if (MsgSender) MsgSender->SendDiceBet(bets);
}

void TVW_DiceHandle::Repeat() {
  // Set here and in BetEntered, this flag allows one repeat a round and none after a typed amount.
  FBetsTouched = 1;
  FRepeatButton.Pressed = true;
  SetPurse(Purse() + FTotal);
  FTotal = 0;
  for (size_t k = 0; k < FSpots.size(); ++k) {
    FSpots[k].Bet = 0;
    const int32_t last = FLastBets[k];
    // Bets are laid in spot order against what is left of the purse. With 200 in it, an old 300 on
    // spot 2 is skipped and 20 on spot 7 still goes down, leaving 180.
    if (last <= 0 || last > Purse()) continue;
    FSpots[k].Bet = last;
    SetPurse(Purse() - last);
    FTotal += last;
  }
}

void TVW_DiceHandle::BetEntered(bool Ok, int32_t Amount) {
  // Cleared before any return, so that a cancelled or refused amount also lets the table take left
  // presses again.
  FInputOpen = 0;
  if (!Ok || FCurrentSpot < 0 || FCurrentSpot >= SpotCount) return;
  TDiceSpot& spot = FSpots[size_t(FCurrentSpot)];
  // The old bet is not counted as available: with 50 on the spot and 100 in the purse, 120 is
  // refused. This test comes first, so an amount above both purse and limit gets no notice.
  if (Amount > Purse()) return;
  if (Amount > MaxBet || spot.Bet > MaxBet) {
    AddDiceNotice("每次下注不可超过一万元");
    return;
  }
  // Typing 0 leaves the old bet standing; the right press is what removes it.
  if (Amount <= 0) return;
  FBetsTouched = 1;
  // Amount replaces the bet instead of adding to it, so only the difference moves. From 50 to 100
  // with 100 in the purse leaves 50, and FTotal grows by 50.
  SetPurse(Purse() + spot.Bet - Amount);
  FTotal += Amount - spot.Bet;
  spot.Bet = Amount;
}

void TVW_DiceHandle::ApplyResult(uint8_t Die1, uint8_t Die2, uint8_t Die3, int32_t NewPurse) {
  FState = Result;
  FDice = {Die1, Die2, Die3};
  // The stake already left the purse, so it is subtracted as well: from 1000 with 100 staked, a
  // new purse of 1500 gives 1500 - 900 - 100 = 500. This must come before SetPurse overwrites the
  // old amount.
  FWin = int64_t(NewPurse) - Purse() - FTotal;
  SetPurse(NewPurse);
}

// Closing: the scene comes back, the server is told and the table goes.
// Called last by the operations of the table, which touch it no more.
void TVW_DiceHandle::Leave() {
  // In Result the purse already holds the server's figure, so a refund would pay the stake twice.
  if (FState != Result) SetPurse(Purse() + FTotal);
  FLeaveButton.Pressed = true;
  if (SceneCtrl) SceneCtrl->FSceneMode = FRestoreMode;
  if (MsgSender) MsgSender->SendDiceGameMode(0);
  ShowDiceSystemWindows(true);
  if (SceneCtrl) SceneCtrl->EndEffect();
  // DiceHandle is empty from here on, and the object dies when this local goes out of scope at the
  // end of the method.
  std::unique_ptr<TVW_DiceHandle> gone = std::move(DiceHandle);
}

void TVW_DiceHandle::AnswerAgain(bool Ok) {
  if (SceneCtrl) SceneCtrl->EndEffect();
  if (Ok) {
    NewRound();
    return;
  }
  // Unlike Leave, no refund is needed, since Paint cleared FTotal before asking.
  if (SceneCtrl) SceneCtrl->FSceneMode = FRestoreMode;
  if (MsgSender) MsgSender->SendDiceGameMode(0);
  ShowDiceSystemWindows(true);
  std::unique_ptr<TVW_DiceHandle> gone = std::move(DiceHandle);
}

// --- Messages --------------------------------------------------------------------

void RecvDiceTable(Twb_StageCtrl&, const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 0);
  if (kind == 4) {
    if (LockedPlayersList) LockedPlayersList(Body);
    return;
  }
  if (kind != 1 && kind != 3) return;
  // Read before the mode is overwritten below, as this is the scene the table returns to.
  const TSceneMode restore = SceneCtrl ? SceneCtrl->FSceneMode : TSceneMode::OpenMap;
  if (kind == 1) {
    // A repeated opening keeps the running table with its bets, and also its restore mode, which
    // would otherwise become DiceTable itself.
    if (DiceHandle) return;
    DiceHandle = std::make_unique<TVW_DiceHandle>(restore);
  } else {
    if (MultiDiceHandle) return;
    MultiDiceHandle = std::make_unique<TVW_MultiDiceHandle>(restore);
  }
  if (SceneCtrl) {
    SceneCtrl->FSceneMode = TSceneMode::DiceTable;
    SceneCtrl->FDiceKind = kind == 1 ? 0 : 1;
  }
  ShowDiceSystemWindows(false);
}

void RecvDiceResult(Twb_StageCtrl&, const std::string& Body) {
  if (!DiceHandle) return;
  const uint8_t d1 = BodyByte(Body, 0), d2 = BodyByte(Body, 1), d3 = BodyByte(Body, 2);
  const int32_t purse = BodyInt32(Body, 3);
  // The three dice bytes are followed by the purse in four. A negative purse drops the message,
  // and the round goes on as it was.
  if (purse < 0) return;
  DiceHandle->ApplyResult(d1, d2, d3, purse);
}

// The lambdas drop the byte argument the table passes, as the handlers only take the stage and the
// body.
void GameTables::RegisterHandlers(ReceiveTable& Table) {
  Table.Register(154, "RecvDiceTable",
                 [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) { RecvDiceTable(Stage, Body); });
  Table.Register(155, "RecvDiceResult",
                 [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) { RecvDiceResult(Stage, Body); });
  Table.Register(171, "RecvTeamDice",
                 [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) { RecvTeamDice(Stage, Body); });
}
