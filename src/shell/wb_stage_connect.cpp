// The stage controller's connection: connecting, the login request, the
// reactions to disconnection and socket errors, and the ways out of the game.
#include "games/luck/ZOV_HappyPoke.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "text/ChineseCharactersConvert.h"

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
  if (MsgSender) MsgSender->SendLogin(FAccount, FPassword, ProgramVersion.FileVersion);
  FConnecting = 1;
  FConnectStart = TickClock;
}

void Twb_StageCtrl::OnConnected(ClientSocket&) {
  Commute->FPriorityQueue.clear();
  Commute->FThrottledQueue.clear();
  FConnecting = 0;
  Commute->FConnected = true;
  if (MsgSender) MsgSender->SendLogin(FAccount, FPassword, ProgramVersion.FileVersion);
}

void Twb_StageCtrl::OnDisconnected(ClientSocket&) {
  // The match-server move closed the game socket: the main tick logs in there.
  const int32_t marker = Form1 ? Form1->FMatchMarker : 0;
  if (marker != 0 && marker != MatchMarkerIdle && !Commute->FMatchEntered) {
    Commute->FMovePending = true;
    return;
  }
  if (!FSessionEnded) {
    if (HappyPoke) App::Guarded([] { HappyPoke->Close(); });
    if (FLogoutAsked || !QuickQuit()) ShowFatal("server connected broken. type: 12");
  } else if (FStage != TStage::World) {
    // In the world the handler that ended the session showed its own box.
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

bool Twb_StageCtrl::CaptureResumeActivity() {
  // The covered activities (drills with a hired book boy, following another
  // character, a cursor action on a character, work areas, the advanced
  // skill state) are not looked at yet: the answer is always no, so a lost
  // connection always shows its message.
  FReconnect.ActivityKind = 0;
  return false;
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
  FReconnect.Account.clear();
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
