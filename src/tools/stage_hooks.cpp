// The account windows the world's exit frees, the program's tool windows,
// the tools' work of each tick and their answers to the login.
#include "engine/ZOVTime.h"
#include "net/wb_msgsender.h"
#include "role/wb_role_type.h"
#include "shell/wb_game.h"
#include "shell/world_stage_hooks.h"
#include "tools/account/plug_in_batchrecharge.h"
#include "tools/account/qrenc.h"
#include "tools/account/wb_ctrl_expand.h"
#include "tools/assistant/plug_in.h"
#include "tools/gm/TVW_GM_Unit.h"
#include "ui/wb_menu_type.h"

namespace {

// The game master's monitor report, every FMonitorMinutes while it is on.
void SendGmReportWhenDue() {
  if (!Form1 || !OwnRole || !OwnRoleGameMaster()) return;
  Form1->FGmTimer->MarkStart();
  if (Form1->FGmReportOn == 1 && GmState.FMonitorMinutes != 0 &&
      Form1->FGmTimer->IsDue(int64_t(GmState.FMonitorMinutes) * 60000) && MsgSender)
    MsgSender->SendGmCommand(GmState.FMonitorTarget, 15);
}

// The expired-account window of the login.
void OpenSaveMonthCardForm() {
  if (!SaveMonthCardForm) {
    SaveMonthCardForm = std::make_unique<Twb_SaveMonthCardForm>();
    if (MenuHandler) MenuHandler->AddForm(SaveMonthCardForm.get());
  }
  SaveMonthCardForm->ShowAgain();
}

void AnswerLogin(TLoginStep Step) {
  switch (Step) {
    case TLoginStep::Accepted:
    case TLoginStep::RealNameAccepted:
      if (MonthCardForm3) MonthCardForm3->Close();
      break;
    case TLoginStep::RealNameAsked: OpenRealNameRegistration(); break;
    case TLoginStep::RealNameRefused:
      if (MonthCardForm3) MonthCardForm3->ShowAgain();
      break;
    case TLoginStep::TopUpAsked: OpenSaveMonthCardForm(); break;
  }
}

}  // namespace

void Tools::RegisterWorldStageHooks(TWorldStageHooks& Hooks) {
  TWorldObjects& windows = Hooks.WorldWindows;
  windows.Add({"MonthCardForm", 0, 270, {}, FreeWindowSlot(MonthCardForm)});
  windows.Add({"ShoesOrDrug", 0, 280, {}, FreeWindowSlot(ShoesOrDrug)});
  windows.Add({"MonthCardForm2", 0, 290, {}, FreeWindowSlot(MonthCardForm2)});
  windows.Add({"SelectRechargeForm", 0, 300, {}, FreeWindowSlot(SelectRechargeForm)});
  windows.Add({"UsePointCardForm", 0, 310, {}, FreeWindowSlot(UsePointCardForm)});
  windows.Add({"PhoneRechargeForm", 0, 320, {}, FreeWindowSlot(PhoneRechargeForm)});

  // The payment QR manager comes with the main form; the assistant and the
  // batch top-up after the second form, and the top-up goes first.
  TWorldObjects& program = Hooks.ProgramObjects;
  program.Add({"TQRcodeManager", ProgramMark::FormObjects + 10, ProgramMark::FormObjects + 10,
               MakeSlot(QRcodeManager), FreeSlot(QRcodeManager)});
  program.Add({"TForm3", ProgramMark::Forms + 10, ProgramMark::Forms + 20, MakeSlot(Form3), FreeSlot(Form3)});
  program.Add({"TForm4", ProgramMark::Forms + 20, ProgramMark::Forms + 10, MakeSlot(Form4), FreeSlot(Form4)});

  TTickHooks& ticks = Hooks.Ticks;
  ticks.MainTimer.Add("game-master report", TickMark::MatchServerDone + 10, SendGmReportWhenDue);
  ticks.MainTimer.Add("assistant refresh", TickMark::StageTicked + 10, [] {
    if (Form3) Form3->RefreshTick();
  });
  ticks.WorldTick.Add("assistant", 0, [] {
    if (Form3) Form3->GameTick();
  });
}

void Tools::RegisterStageEvents(TStageEvents& Events) {
  Events.Login.Add("account windows", 0, AnswerLogin);
  // The second money button leaves a window that is already up where it is.
  Events.MoneyButton.Add("month card window", 1, [](int32_t Tag) {
    if (Tag == 1 && (!MonthCardForm || !MonthCardForm->FVisible)) ActivateMonthCardForm();
  });
}
