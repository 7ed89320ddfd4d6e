// The login result and the account messages, and the requests of the login
// and creation steps.
#include <cstring>
#include <exception>
#include <string>

#include "chat/notice.h"
#include "engine/CommonUtils.h"
#include "shell/world_stage_hooks.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "shell/message_body.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
#include "shell/wb_loginform.h"
#include "shell/wb_newrole.h"
#include "shell/wb_stage.h"
#include "ui/wb_cursor.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "role/wb_role.h"
#include "frame/wb_commandform.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

// The names the server sends in place of a role name.
const std::string NoRoleMarker = "^@kip?brum+!";
const std::string NoRoleMarker7 = "^@kip?brum+7";
const std::string RoleMarker8 = "^@kip?brum+8";

}  // namespace

// --- Requests of the login and creation steps ----------------------------------

void Twb_StageCtrl::SendNameStep(const std::string& Name) {
  if (FRoleSlot == 0)
    FRoleName1 = Name;
  else if (FRoleSlot == 1)
    FRoleName2 = Name;
  FRoleStep = FRoleSlot + 1;
  if (MsgSender) MsgSender->SendNewRole(static_cast<uint8_t>(FRoleStep), Name);
}

void Twb_StageCtrl::SendRoleStep(uint8_t Slot, const std::string& Text) {
  FRoleStep = Slot;
  if (!MsgSender) return;
  MsgSender->SendClientInfo(Form1 ? Form1->FMatchMarker : MatchMarkerIdle);
  MsgSender->SendRoleChoice(Slot, Text);
}

void Twb_StageCtrl::SendPosition(int32_t X, int32_t Y, uint8_t Direction) {
  if (MsgSender) MsgSender->SendPosition(X, Y, Direction);
}

// --- Message boxes ---------------------------------------------------------------

void Twb_StageCtrl::ShowNotify(const std::string& Text, const std::function<void()>& OnClose) {
  if (!MessageForm) return;
  if (OnClose)
    MessageForm->ShowTextNotify(Text, OnClose);
  else
    MessageForm->ShowText(Text);
}

void Twb_StageCtrl::ShowEnding(const std::string& Text) {
  ShowNotify(Text, [this] { QuitGame(); });
}

void Twb_StageCtrl::BackToLoginInput() {
  if (FLoginForm) FLoginForm->ErrorClosed();
}

// --- Message 1: the login result -------------------------------------------------

void Twb_StageCtrl::ApplyServerVariant(uint8_t Variant) {
  if (!Form1) return;
  switch (Variant) {
    case 1: Form1->FServerKind1 = 1; break;
    case 2: Form1->FServerKind2 = 1; break;
    case 3: Form1->FServerKind3 = 1; break;
    case 4: Form1->FServerKind4 = 1; break;
    default: break;
  }
}

void Twb_StageCtrl::ReadNoRoleRest(const std::string& Rest) {
  // A byte-length string that is skipped, then the creation bytes, the
  // character id and (when present) the server variant.
  const size_t skip = 1 + size_t(BodyByte(Rest, 0));
  const std::string s = Rest.size() > skip ? Rest.substr(skip) : std::string();
  const std::string creation = BodyBytes(s, 0, 7);
  const int32_t id = BodyId(s, 7);
  std::memcpy(FBaseAttributes, creation.data(), 7);
  FOwnId = id;
  if (s.size() > 12) {
    const uint8_t variant = static_cast<uint8_t>(s[12]);
    ApplyServerVariant(variant >= 2 && variant <= 4 ? variant : 1);
  }
}

void Twb_StageCtrl::ReadRoleRest(const std::string& Rest) {
  // The role text before the bytes is not shown anywhere: it is skipped.
  const size_t m = BodyByte(Rest, 0);
  const std::string bytes = BodyBytes(Rest, m + 1, 7);
  const int32_t id = BodyId(Rest, m + 8);
  std::memcpy(FRoleBytes, bytes.data(), 7);
  FOwnId = id;
  if (Rest.size() > m + 13) ApplyServerVariant(static_cast<uint8_t>(Rest[m + 12]));
}

void Twb_StageCtrl::ShowPasswordSetup() {
  if (FLoginForm) FLoginForm->CloseWindow();
  if (FDarkCodeForm) FDarkCodeForm->Open();
}

void Twb_StageCtrl::SendChecksumReplies() {
  // A data file that cannot be opened loses its reply, never the login: the
  // role requests and the next stage must still follow.
  for (uint8_t mode : {uint8_t(2), uint8_t(1)}) {
    try {
      if (MsgSender) MsgSender->SendLoginReply74(mode, BuildChecksumReply(mode));
    } catch (const std::exception&) {
    }
  }
}

void Twb_StageCtrl::ChooseRoleSlot1() {
  SendRoleStep(1, "");
  FNextStage = TStage::World;
  FSkipNewRole = 1;
}

void Twb_StageCtrl::OnLoginResult(const std::string& Body) {
  // A login result means something only while logging in: in the login and
  // creation stages, or in the world while moving to a match server.
  const bool loggingIn = FStage == TStage::Login || FStage == TStage::Creation || (FStage == TStage::World && FMatchWait);
  if (!loggingIn) return;
  if (Body.size() == 3 && Body[0] != 0) return;
  // The server answered: the connection and the login sent on it are no
  // longer awaited, so the time-out of the login stage cannot end a client
  // whose player reads a refusal for a while before trying again.
  FConnecting = 0;
  SetNormalCursor();
  if (BodyByte(Body, 0) == 0) {
    const uint8_t reason = BodyByte(Body, 1);
    if (FLoginForm) FLoginForm->FLastError = reason;
    LoginRefused(reason);
    return;
  }

  WorldStageHooks().Events.Login.Run(TLoginStep::Accepted);
  const uint8_t seed[4] = {BodyByte(Body, 1), BodyByte(Body, 2), BodyByte(Body, 3), BodyByte(Body, 4)};
  // The server's flags, id list and entries of an earlier login go.
  ClearLoginTables();
  if (Commute) Commute->SetSessionSeed(seed);
  const size_t n = BodyByte(Body, 5);
  const std::string name = BodyBytes(Body, 6, n);
  const std::string rest = Body.substr(6 + n);
  if (Ping) {
    Ping->FEnabled = 1;
    Ping->Start();
  }

  if (name == NoRoleMarker) {
    ReadNoRoleRest(rest);
    FPasswordThenCreate = 1;
    ShowPasswordSetup();
  } else if (name == NoRoleMarker7) {
    ReadNoRoleRest(rest);
    LeaveStage();  // to character creation
  } else if (name == RoleMarker8) {
    ReadRoleRest(rest);
    FPasswordThenEnter = 1;
    ShowPasswordSetup();
  } else {
    SendChecksumReplies();
    ChooseRoleSlot1();
    FRoleName1 = name;
    FRoleSlot = 1;
    ReadRoleRest(rest);
  }
}

void Twb_StageCtrl::LoginRefused(uint8_t Reason) {
  const auto back = [this] { BackToLoginInput(); };
  const auto ending = [this](const char* Text) {
    FSessionEnded = 1;
    ShowEnding(GB(Text));
  };
  switch (Reason) {
    case 1: ShowNotify(GB("账号登录错误"), back); break;
    case 2: ShowNotify(GB("用户名不存在"), back); break;
    case 3: ShowNotify(GB("账号或密码太简单,请重新输入"), back); break;
    case 7: WorldStageHooks().Events.Login.Run(TLoginStep::RealNameAsked); break;
    case 8: ShowNotify(GB("密码错误"), back); break;
    case 11: ending("帐号密码错误"); break;
    case 15: ShowNotify(GB("帐号已有人使用"), back); break;
    case 16: ShowNotify(GB("账号封停,不能登录"), back); break;
    case 17: ShowNotify(GB("同一ip登陆帐号数超过阀值"), back); break;
    case 20: ending("客户端版本与服务器版本不匹配！"); break;
    case 25: ending("连接不到服务器"); break;
    case 30: ShowNotify(GB("连接不到服务器"), back); break;
    case 50:
      // The registration is accepted: the login is awaited again.
      FConnecting = 1;
      FConnectStart = TickClock;
      WorldStageHooks().Events.Login.Run(TLoginStep::RealNameAccepted);
      break;
    case 51:
    case 55: ShowNotify(GB("您所提供的认证资讯不规范"), [] {
        WorldStageHooks().Events.Login.Run(TLoginStep::RealNameRefused);
      }); break;
    case 52:
    case 53:
    case 54: {
      static const char* const Texts[] = {
          "很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。",
          "账号信息错误", "您已有身份证信息"};
      DropEndedSession();
      ending(Texts[Reason - 52]);
      break;
    }
    case 56: ShowNotify(GB("身份证信息已被注册"), [] {
        WorldStageHooks().Events.Login.Run(TLoginStep::RealNameRefused);
      }); break;
    default: break;  // other reasons show nothing
  }
}

void Twb_StageCtrl::OnCode3(const std::string&) {}

// --- Message 5: a player left, or the own session ends --------------------------------

void Twb_StageCtrl::OnDisconnectNotice(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 0);
  const uint8_t reason = BodyByte(Body, 4);
  if (id == 0) return;
  if (id != FOwnId) {
    if (wb_Mans) wb_Mans->RemoveMan(id);
    if (PlayerManager) PlayerManager->Remove(id);
    return;
  }
  if (reason != 3) DropEndedSession();
  FSessionEnded = 1;
  WorldStageHooks().Events.SessionEnded.Run();
  switch (reason) {
    case 2: ShowEnding(GB("游戏版本不对，请更新最新游戏")); break;
    case 3: OpenTopUpWindow(); break;  // the connection stays
    case 4: ShowEnding(GB("密码错误，游戏即将结束")); break;
    case 5:
      ShowEnding(GB("帐号被锁，请等待约") + std::to_string(BodyWord(Body, 5)) +
                 GB("分钟再执行游戏"));
      break;
    case 10: ShowEnding(GB("帐号已有人使用，游戏即将结束")); break;
    case 214: ShowEnding(GB("在安全区停留过久,请重新进入")); break;
    case 215: ShowEnding(GB("离开竞技场")); break;
    default:
      // Automatic reconnection keeps the interrupted activity and leaves at
      // once; otherwise the reason is shown.
      if (GameSet && GameSet->Option(21) != 0 && !FQuitting && CaptureResumeActivity()) {
        FQuitting = 1;
        QuitGame();
      } else {
        ShowEnding("server connected broken. type: " + std::to_string(reason));
      }
      break;
  }
}

// --- Message 22: password setup or change --------------------------------------------

void Twb_StageCtrl::OnPasswordResult(const std::string& Body) {
  switch (BodyByte(Body, 0)) {
    case 0:
      if (FPasswordThenCreate || FPasswordThenEnter)
        ShowEnding(GB("第一次设定密码失败，游戏即将结束"));
      else
        Notice("更改密码失败");
      break;
    case 1:
      if (FPasswordThenCreate) {
        LeaveStage();  // to character creation
      } else if (FPasswordThenEnter) {
        ChooseRoleSlot1();
      } else {
        Notice("更改密码成功");
      }
      break;
    case 2:
      if (MsgSender) MsgSender->SendChangePassword(FPassword, FNewPassword, FSecondPassword);
      break;
    case 3: ShowEnding(GB("设定暗码失败，游戏即将结束")); break;
    case 4: ShowEnding(GB("设定暗密码与原先暗密码相同,请重新设定")); break;
    case 5: ShowEnding(GB("设定密码与原先密码相同,请重新设定")); break;
    default: break;
  }
}

// --- Message 37: the new character's name ---------------------------------------------

void Twb_StageCtrl::OnCreateRoleResult(const std::string& Body) {
  if (BodyByte(Body, 0) != 0) {
    ReleaseModalWait();
    ShowNotify(GB("此名字已有人使用"), nullptr);
    if (FNewRoleForm) FNewRoleForm->FSubmitted = 0;
    return;
  }
  const std::string name = FRoleStep == 2 ? FRoleName2 : FRoleName1;
  ReleaseModalWait();
  if (!FNewRoleForm) return;
  FNewRoleForm->FAcceptedName = name;
  SendRoleStep(static_cast<uint8_t>(FRoleStep), FNewRoleForm->BuildCreateBody());
}

// --- Messages 54, 148, 157, 255 -----------------------------------------------------------

void Twb_StageCtrl::OnRoleDeleted(const std::string& Body) {
  switch (BodyByte(Body, 0)) {
    case 1:
      // The command window closes the game once the box is closed.
      ShowNotify(GB("删除角色成功，游戏即将结束"), [this] {
        if (CommandForm)
          CommandForm->RoleDeletedClosed();
        else
          QuitGame();
      });
      break;
    case 2: Notice("删除角色失败"); break;
    default: break;
  }
}

void Twb_StageCtrl::OnReferrerPrompt(const std::string& Body) {
  const int32_t value = BodyInt32(Body, 0);
  const uint8_t flag = BodyByte(Body, 4);
  FReferrerValue = value;
  if (flag != 0) AskReferrer();
}

void Twb_StageCtrl::OnAccountPoints(const std::string& Body) {
  switch (BodyByte(Body, 0)) {
    case 1:
      // From 1 June 2003 the points can become a monthly fee; before that
      // date the player chooses the months from a list.
      if (EncodeDateTime(CurrentClock().Now()) < 37773)
        OpenServerListPopup(255, 114, std::string());
      else if (OKCancelForm)
        OKCancelForm->ShowConfirmKey("", GB("点数确定要转成月费吗？"),
                                     [this](bool OK, const std::string&) {
                                       OnPointsToFeeAnswer(OK);
                                     });
      break;
    case 2: ShowNotify(GB("剩余点数不足以转成月费"), nullptr); break;
    case 3:
    case 4:
      if (OwnRole) OwnRole->FPointsFlag = BodyByte(Body, 0) == 3;
      break;
    case 5: Notice("你已服用过千年灵蛇胆"); break;
    case 6:
      if (OrgManager) OrgManager->ReadHqHolders(Body);
      break;
    default: break;
  }
}

void Twb_StageCtrl::OnShowLength(const std::string& Body) {
  ShowNotify(std::to_string(Body.size()), nullptr);
}

// --- Windows the handlers open -----------------------------------------------------------

// The account's paid time has run out: while logging in the player may put a
// card on the account; elsewhere the game ends.
void Twb_StageCtrl::OpenTopUpWindow() {
  if (FStage != TStage::Login) {
    ShowEnding(GB("帐号使用期限已到，请重新储值，游戏即将结束"));
    return;
  }
  SetNormalCursor();
  FConnecting = 0;
  if (FLoginForm && MenuHandler) MenuHandler->HideForm(FLoginForm.get());
  WorldStageHooks().Events.Login.Run(TLoginStep::TopUpAsked);
}

void Twb_StageCtrl::AskReferrer() {
  if (TextInputForm)
    TextInputForm->ShowTextInput(GB("请输入给你正式版游戏光碟的玩家ID"),
                                 [this](bool OK, const std::string& Text) {
                                   OnReferrerEntered(OK, Text);
                                 });
}

void Twb_StageCtrl::OnReferrerEntered(bool OK, const std::string& Text) {
  if (!MsgSender) return;
  if (!OK) {
    MsgSender->SendReferrer(StrToIntOrZero(FAccount), FReferrerValue);
    return;
  }
  // The two-letter edition prefixes that may stand before the id are the
  // maker's product codes and unknown here: with none, the whole text is
  // the id, a positive decimal number.
  int32_t number = 0;
  if (TryDecimalToInt(Text, number) && number > 0)
    MsgSender->SendReferrer(number, FReferrerValue);
  else
    AskReferrer();
}

void Twb_StageCtrl::OnPointsToFeeAnswer(bool OK) {
  if (OK && MsgSender) MsgSender->SendMonthFeeConversion(2);
}

void Twb_StageCtrl::SetNormalCursor() {
  if (MouseCursor) MouseCursor->SetShape(0);
}

void Twb_StageCtrl::ReleaseModalWait() {
  if (MenuHandler) MenuHandler->SetModal(false, nullptr);
}
