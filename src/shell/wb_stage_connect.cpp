// The stage controller's connection: connecting, the login request, the
// reactions to disconnection and socket errors, and the ways out of the game.
#include "shell/world_stage_hooks.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/windows/DrillWugon.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_cursor.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_party.h"

void Twb_StageCtrl::Connect(const std::string& Account, const std::string& Password) {
  Commute->Connect(FHost, FPort);
  FAccount = Account;
  FPassword = Password;
  Commute->SetOnConnect([this](ClientSocket& Socket) { OnConnected(Socket); });
  Commute->SetOnDisconnect([this](ClientSocket& Socket) { OnDisconnected(Socket); });
  Commute->SetOnError([this](ClientSocket& Socket, SocketErrorEvent Event, int& ErrorCode) {
    OnSocketError(Socket, Event, ErrorCode);
  });
  FConnecting = 1;
  FConnectStart = TickClock;
}

void Twb_StageCtrl::ResendLogin(const std::string& Account, const std::string& Password) {
  FAccount = Account;
  FPassword = Password;
  if (MsgSender) MsgSender->SendLogin(FAccount, AccountPrefix, FPassword, ProgramVersion.FileVersion);
  FConnecting = 1;
  FConnectStart = TickClock;
}

void Twb_StageCtrl::OnConnected(ClientSocket&) {
  Commute->FPriorityQueue.clear();
  Commute->FThrottledQueue.clear();
  FConnecting = 0;
  Commute->FConnected = true;
  if (MsgSender) MsgSender->SendLogin(FAccount, AccountPrefix, FPassword, ProgramVersion.FileVersion);
}

void Twb_StageCtrl::OnDisconnected(ClientSocket&) {
  // The match-server move closed the game socket: the main tick logs in there.
  if (Form1 && Form1->MatchMoveOrdered() && !Commute->FMatchEntered) {
    Commute->FMovePending = true;
    return;
  }
  if (!FSessionEnded) {
    App::Guarded([] { WorldStageHooks().Events.SessionEnded.Run(); });
    if (FLogoutAsked || !QuickQuit()) ShowFatal("server connected broken. type: 12");
  } else if (FStage != TStage::World && !FDroppedBySelf) {
    // In the world, or when it closed the connection itself, the handler that
    // ended the session showed its own box, and the box's OK quits: a second
    // box would end the game before the player read the first.
    if (!QuickQuit()) ShowFatal(GB("网路传输中断，游戏即将结束"));
  }
  Commute->FConnected = false;
}

void Twb_StageCtrl::OnSocketError(ClientSocket&, SocketErrorEvent ErrorEvent, int& ErrorCode) {
  ErrorCode = 0;  // the socket raises nothing
  if (ErrorEvent == SocketErrorEvent::Send || ErrorEvent == SocketErrorEvent::Receive)
    ++FSocketErrors;
  if (FSocketErrors > 50) {
    if (!QuickQuit()) ShowFatal(GB("网路传输错误，游戏即将结束"));
  } else if (ErrorEvent == SocketErrorEvent::Disconnect) {
    if (!QuickQuit()) ShowFatal(GB("网路传输中断，游戏即将结束"));
  } else if (ErrorEvent == SocketErrorEvent::Connect && FStage != TStage::Login) {
    // Outside the login stage (a move to a match server) no time-out of the
    // login window waits for the connection: the game ends at once.
    FConnecting = 0;
    ConnectionLost();
  }
  // Other connect errors and general errors are not reported: a failed
  // connect ends with the connect time-out of the login stage.
}

void Twb_StageCtrl::DropEndedSession() {
  if (!Commute || !Commute->FConnected) return;
  FDroppedBySelf = 1;
  Commute->Disconnect();
}

void Twb_StageCtrl::ConnectionLost() {
  if (!QuickQuit()) ShowFatal(GB("网路传输中断，游戏即将结束"));
}

bool Twb_StageCtrl::QuickQuit() {
  if (!GameSet || GameSet->Option(21) == 0 || FQuitting || !CaptureResumeActivity())
    return false;
  FQuitting = 1;
  QuitGame();
  return true;
}

namespace {

// The cursor shape of gathering work under way (the work area's tick runs
// while it is on).
constexpr int32_t kGatheringCursor = 22;

// The kind of the team leader's activity the own man follows: the leader's
// state byte when it is 3, 4 or 5; 0 when the own man leads or follows
// nobody, or the leader is not on the map.
uint8_t FollowedActivity() {
  const Twb_Man* own = OwnMan();
  if (!own || !own->FGroup || own->FIsGroupLeader || !wb_Mans) return 0;
  const Twb_Man* leader = wb_Mans->FindMan(own->FGroup->FLeaderId);
  if (!leader || leader->FStateFlags < 3 || leader->FStateFlags > 5) return 0;
  return leader->FStateFlags;
}

// An item waiting for the character it is used on (its click is still to
// come): the cursor keeps the item as its target data.
bool AimingAtACharacter() {
  return MouseCursor && MouseCursor->FPicking && MouseCursor->FItemCode != 0;
}

bool GatheringInWorkArea() {
  if (!MirtWork) return false;
  return MirtWork->FWorking || (MouseCursor && MouseCursor->FShape == kGatheringCursor);
}

}  // namespace

bool Twb_StageCtrl::CaptureResumeActivity() {
  TReconnectBlock& block = FReconnect;
  block.ActivityKind = 0;
  const bool practising = DrillWugon && (!DrillWugon->FIdle || (OwnRole && OwnRole->FBookBoyHired));
  if (practising) {
    // The practice is interrupted, not ended: it goes on after the next
    // login.
    FResume.Kind = 1;
    block.ActivityKind = 1;
  } else if (const uint8_t followed = FollowedActivity()) {
    block.ActivityKind = followed;
  } else if (AimingAtACharacter()) {
    block.ActivityKind = 2;
  } else if (GatheringInWorkArea()) {
    block.ActivityKind = HighLevelSkill && HighLevelSkill->FWorkMode == 2 ? 8 : 6;
  } else if (HighLevelSkill && HighLevelSkill->FStoveRemaining > 0) {
    // The alchemy chain of the advanced skills.
    block.ActivityKind = 7;
  }
  return block.ActivityKind != 0;
}

void Twb_StageCtrl::ShowFatal(const std::string& Text) {
  // The box is modal: its OK returns here.
  ShowDisplayMessage(Text);
  QuitGame();
}

void Twb_StageCtrl::WipeCredentials() {
  FPassword = "qzmvkrtple";
  FNewPassword = "hxwobnadfu";
  FAccount = "gjycsiremk";
}

void Twb_StageCtrl::QuitGame() {
  if (Commute && Commute->FConnected) Commute->Disconnect();
  FReconnect.Password.clear();
  WipeCredentials();
  CloseMainForm();
}

void Twb_StageCtrl::QuitFromLogin() {
  WipeCredentials();
  if (Commute && Commute->FConnected) Commute->Disconnect();
  CloseMainForm();
}

void Twb_StageCtrl::QuitAfterConnectTimeout() { QuitFromLogin(); }

void Twb_StageCtrl::CloseMainForm() {
  if (Form1) Form1->Close();
}
