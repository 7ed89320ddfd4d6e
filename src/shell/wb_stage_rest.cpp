// Rest, jail and dialogue messages: resting at an inn, the jail list and its
// answers, the question of the NPC dialogue and three server lists.
#include "chat/notice.h"
#include "scene/talk_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/inn_rest.h"
#include "platform/tick_clock.h"
#include "shell/wb_stage.h"
#include "social/services/jail_list.h"
#include "ui/server_lists.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

// Turns the bodies of rest, jail and dialogue messages into changes of the own character, notices
// and boxes. A rest runs from the price question through StartInnRest, which sets both flags here,
// to the end result, which flips the first one back. The jail messages share PureListForm: its
// mode decides whether a list is shown or only checked for an escape, and its jail map is used to
// ask for the list again after a rescue.
uint8_t InnRestStarted = 0, InnRestRunning = 0;

namespace {

// An unknown player gives an empty string; the rescue result relies on that to fall back on the
// name kept in the window.
std::string PlayerName(int32_t Id) {
  const Twb_Player* player =
      PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
  return player ? player->GetName() : std::string();
}

void EndSceneEffect() {
  if (SceneCtrl) SceneCtrl->EndEffect();
}

}  // namespace

void StartInnRest(Twb_StageCtrl& Stage) {
  // Without a scene the flags stay as they are, yet the cursor and the focus still change.
  if (SceneCtrl) {
    SceneCtrl->FRegenTime = TickClock;
    InnRestStarted = InnRestRunning = 1;
  }
  Stage.InstallScreenCursor(15, "cursor\\cur40_02.ani", true);
  if (ControlForm && ControlForm->FVisible && MenuHandler) MenuHandler->FocusControl(ControlForm->FChatInput);
}

void Twb_StageCtrl::OnRestPrice(const std::string& Body) {
  // Unsigned, so a price with the top bit set prints as a large number: the bytes FF FF FF FF read
  // as 4294967295, not as -1.
  const uint32_t price = uint32_t(BodyInt32(Body, 0));
  if (OKCancelForm)
    OKCancelForm->ShowConfirm(0, GB("休息要花银两 ") + std::to_string(price) + " ," + GB("要休息吗?"),
                              [](bool OK, int32_t Tag) {
                                if (SceneCtrl) SceneCtrl->OnNoticeConfirm(OK, Tag);
                              });
}

void Twb_StageCtrl::OnRestResult(const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 0), result = BodyByte(Body, 1);
  // Kind 1 answers the start of the rest and kind 2 its end; result 2 is the failure of either.
  if (kind == 1) {
    if (result == 2) {
      Notice(GB("休息失败"));
      EndSceneEffect();
      return;
    }
    Notice(GB("过夜休息..."));
    StartInnRest(*this);
    return;
  }
  if (kind != 2) return;
  // Only kind 2 carries the money, and it is stored before the result is looked at, so it counts
  // for a failed rest too.
  const int32_t money = BodyInt32(Body, 2);
  if (OwnRole) OwnRole->FMoney = money;
  // Must stay ahead of the failure return, or a failed rest would leave the cursor locked.
  if (MouseCursor) MouseCursor->SetLocked(false);
  if (result == 2) {
    Notice(GB("休息失败"));
    EndSceneEffect();
    return;
  }
  if (OwnRole) {
    OwnRole->FSatiety = 100;
    OwnRole->FThirst = 100;
    OwnRole->FJing = OwnRole->FMaxJing;
    OwnRole->FQi = OwnRole->FMaxQi;
    OwnRole->FShen = OwnRole->FMaxShen;
    OwnRole->FNeili = OwnRole->FMaxNeili;
  }
  Notice(GB("结束休息,你感到精神饱满."));
  // After StartInnRest this goes from 1 to 0; InnRestRunning is not touched here.
  InnRestStarted = !InnRestStarted;
  EndSceneEffect();
}

void Twb_StageCtrl::OnTalkText(const std::string& Body) {
  if (TalkForm) TalkForm->SetQuestion(Body);
}

void Twb_StageCtrl::OnJail(const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  switch (sub) {
    case 1: {
      // A window that already exists keeps its mode, so only a list arriving without one becomes
      // the escape check.
      if (!PureListForm) {
        PureListForm = std::make_unique<Ttul_PureListForm>();
        PureListForm->FTitle = GB("狱中玩家名单");
        PureListForm->FMode = Ttul_PureListForm::EscapeMode;
        if (MenuHandler) MenuHandler->AddForm(PureListForm.get());
      }
      // Eleven bytes are the sub code, a word and one record; anything shorter holds no prisoner.
      if (Body.size() < 1 + 2 + 8) {
        PureListForm->SetVisible(false);
        Notice(GB("目前无任何人在监狱里..."));
        return;
      }
      PureListForm->FPrisoners.clear();
      int32_t ownRelease = 0;
      // The records begin at offset 3: a body of 19 bytes holds two.
      const size_t n = BodyRecords(Body, 3, 8);
      for (size_t i = 0; i < n; ++i) {
        // BodyId throws on a negative number. The prisoners pushed before it then stay in the
        // list, and FReleaseTime keeps its old value.
        const int32_t id = BodyId(Body, 3 + 8 * i), release = BodyId(Body, 7 + 8 * i);
        PureListForm->FPrisoners.push_back({id, PlayerName(id), release});
        if (id == FOwnId) ownRelease = release;
      }
      // Without an own entry this stores 0.
      if (OwnRole) OwnRole->FReleaseTime = uint32_t(ownRelease);
      if (PureListForm->FMode < Ttul_PureListForm::EscapeMode) {
        PureListForm->Fill(PureListForm->FMode);
        return;
      }
      // The escape: only within 96 of the release time.
      if (int64_t(ownRelease) < int64_t(TickClock)) return;
      // The difference is taken in 64 bits so that it cannot wrap. At clock 1000 a release at 1096
      // starts the battle and one at 1097 is refused.
      if (int64_t(ownRelease) - int64_t(TickClock) <= 96) {
        if (CommandForm) CommandForm->StartJailEscapeBattle();
      } else {
        Notice(GB("玩家监禁时间大于三天不能逃狱"));
      }
      return;
    }
    case 2: {
      const int32_t id = BodyInt32(Body, 3);
      const uint8_t result = BodyByte(Body, 7);
      std::string name = PlayerName(id);
      // The rescued player may be unknown here, for instance when offline; the window still has
      // the name.
      if (name.empty() && PureListForm) name = PureListForm->FRescuedName;
      if (result == 1) Notice(GB("救人成功_") + name + GB(" 已被送回纪录点"));
      if (result == 2) Notice(GB("银两不足，救人失败！"));
      if (result == 3) Notice(name + GB("不在线上") + GB("，") + GB("救人") + GB("失败") + GB("！"));
      // The list again, of the jail the keeper named.
      if (MsgSender) MsgSender->RequestJailList(uint16_t(PureListForm ? PureListForm->FJailMap : 0));
      return;
    }
    case 3:
      // Byte 5 is the verdict: 1 starts the battle, anything else only explains the refusal.
      if (BodyByte(Body, 5) == 1) {
        if (CommandForm) CommandForm->StartCaptureBattle();
      } else if (const Twb_Player* self =
                     PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(FOwnId)) : nullptr;
                 self && self->FSectId > 9 && MessageForm) {
        MessageForm->ShowText(GB("该玩家非") + Twb_FactionManager::GetTableSectName(self->FSectId) + GB("公敌"));
      }
      return;
    case 4: {
      const int32_t rescuer = BodyId(Body, 1);
      if (MessageForm)
        MessageForm->ShowText(GB("你被") + PlayerName(rescuer) + GB("搭救出来了") + GB("，") +
                              GB("好好谢谢他吧") + GB("。"));
      return;
    }
    case 5: {
      const int32_t id = BodyId(Body, 1);
      const uint8_t look = BodyByte(Body, 5), figure = BodyByte(Body, 6);
      Twb_Man* man = wb_Mans ? wb_Mans->FindMan(id) : nullptr;
      // A man who is not in the scene ends it here, before the own role is updated.
      if (!man) return;
      man->SetLook(look);
      man->SetFigure(figure);
      // The own role has its own copy of both values, which must follow the man's.
      if (id == FOwnId && OwnRole) {
        OwnRole->FLook = look;
        OwnRole->FFigure = figure;
      }
      return;
    }
    default: return;
  }
}

void Twb_StageCtrl::OnServerList(uint8_t Code, const std::string& Body) {
  OpenServerListPopup(Code, 0, Body);
}
