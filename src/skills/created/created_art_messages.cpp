#include "skills/created/created_art_messages.h"

#include <algorithm>
#include <vector>

#include "battle/DZ_Unit.h"
#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_util.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/wb_stage.h"
#include "skills/created/BuildLight.h"
#include "skills/created/KFDemo.h"
#include "skills/created/MainWugon.h"
#include "skills/created/light_sounds.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/windows/DrillWugon.h"
#include "ui/wb_dialogs.h"
#include "world/wb_player.h"

void (*EndSeaZoneBuilding)() = [] {};

namespace {

constexpr uint8_t BattleArtListMost = 255;
constexpr size_t BattleArtEntrySize = 8;

int32_t OwnId() { return OwnRole ? OwnRole->FId : 0; }

std::string IdAnswer(int32_t Id, uint8_t Answer) {
  return IntToLEBytes4(Id) + char(Answer);
}

// The name of a player in the directory; false when he is not there.
bool PlayerName(int32_t Id, std::string& Name) {
  if (!PlayerManager) return false;
  const Twb_Player* player = PlayerManager->GetPlayer(PlayerManager->IndexOf(Id));
  if (!player) return false;
  Name = player->GetName();
  return true;
}

// Records From.. of the body into the table from record Base on; the
// table (and the count) become Base + the whole records of the body, those
// past the table's bound left out.
void LoadCreatedArts(Twb_StageCtrl& Stage, const std::string& Body, int32_t Base) {
  const size_t n =
      std::min(BodyRecords(Body, 1, CreatedArtRecordSize), CreatedArtTableMost - size_t(Base));
  const int32_t count = Base + int32_t(n);
  Stage.FCreatedArtCount = count;
  if (!KFManager) return;
  RecordReader reader(Body, 1);
  KFManager->ReadCreatedArts(size_t(Base), n, reader);
}

// Sub-code 3 after the table: a practice interrupted by the last logout
// goes on, with its book boy hired again.
void ResumePractice(Twb_StageCtrl& Stage) {
  if (Stage.FResume.Kind != 1 || DrillWugon) return;
  OpenPracticeWindow(0);
  if (DrillWugon) DrillWugon->ResumePractice(Stage.FResume.Refill != 0);
  if (OwnRole) OwnRole->FBusyMode = 1;
  if ((Stage.FResume.Flags & (0x02 | 0x04 | 0x10)) == 0) return;
  if (OwnRole && OwnRole->FMoney >= 1000) {
    if (MsgSender) MsgSender->SendHireBookBoy(1);
    OwnRole->FBookBoyHired = 1;
  } else {
    Notice("金钱不足 无法雇用书僮");
  }
}

// Sub-code 16: the record of the art changed in place, or appended while
// the table has room.
void UpdateCreatedArt(Twb_StageCtrl& Stage, const std::string& Body) {
  TCreatedArtRecord r;
  r.Id = BodyWord(Body, 1);
  r.CategoryByte = BodyByte(Body, 3);
  r.Kept = BodyByte(Body, 4);
  for (int k = 0; k < 4; ++k) r.Lights[k] = BodyByte(Body, 5 + size_t(k));
  r.Sound = BodyByte(Body, 9);
  r.Name.Assign(BodyRest(Body, 10));
  if (!KFManager) return;
  const std::vector<TCreatedArtRecord>& held = KFManager->CreatedArts();
  const size_t valid = std::min(size_t(std::max(Stage.FCreatedArtCount, 0)), held.size());
  for (size_t i = 0; i < valid; ++i)
    if (held[i].Id == r.Id) {
      KFManager->SetCreatedArt(i, r);
      return;
    }
  const int32_t count = std::max(Stage.FCreatedArtCount, 0) + 1;
  if (size_t(count) > CreatedArtTableMost) return;
  Stage.FCreatedArtCount = count;
  KFManager->SetCreatedArt(size_t(count) - 1, r);
}

// Sub-code 18: the server lets the player try to create an art.
void OpenCreation(uint8_t SetsOwned) {
  if (SetsOwned >= 3) {
    Notice("自创武功套数已满，每个人最多3套");
    return;
  }
  int32_t allowed = 3, reason = 0;
  uint8_t setNo = 3;
  for (int32_t k = 1; k <= 3; ++k) {
    const int32_t r = Twb_CommandForm::CheckArtCreation(k);
    if (r != 0) {
      reason = r;
      allowed = k - 1;
      setNo = uint8_t(k - 1);
      break;
    }
  }
  if (CommandForm) CommandForm->FArtSetNo = setNo;
  if (allowed != 0 && SetsOwned < allowed) {
    if (CommandForm) CommandForm->FArtSetNo = uint8_t(std::min(SetsOwned + 1, 3));
    if (!MainWugon) OpenMainWugon(1, -1);
    return;
  }
  static const char* const Reasons[] = {"实战经验不足", "基本内功不足", "名声不足",
                                        "江湖历练不足", "悟性不足",     "学习点数不足"};
  if (reason >= 1 && reason <= 6) Notice(Reasons[reason - 1]);
}

// Sub-code 5, on the invited player's client.
void Invitation(Twb_StageCtrl& Stage, const std::string& Body) {
  const int32_t inviter = BodyInt32(Body, 1);
  if (MainWugon) {
    SendCreateArt(6, IdAnswer(inviter, 2));
    return;
  }
  const uint8_t weaponSkill = BodyByte(Body, 5);
  if (CommandForm) CommandForm->FArtWeaponSkill = weaponSkill;
  std::string name;
  if (!PlayerName(inviter, name) || !Dorv_OKCancelForm) return;
  Twb_StageCtrl* stage = &Stage;
  Dorv_OKCancelForm->ShowCountdown(inviter, name + GB("想要邀你共创合体技武功"), 30,
                                   [stage](bool OK, int32_t Tag) { AnswerArtInvitation(*stage, OK, Tag); });
}

// Sub-code 6, on the inviter's client.
void InvitationAnswer(const std::string& Body) {
  const int32_t invitee = BodyInt32(Body, 1);
  if (OwnRole) OwnRole->FAwaitingReply = 0;
  std::string name;
  if (!PlayerName(invitee, name)) return;
  const uint8_t answer = BodyByte(Body, 5);
  if (answer == 1) {
    if (CommandForm) CommandForm->FArtPartnerId = invitee;
    if (MsgSender) {
      // The joint challenge of both partners against the fixed opponent:
      // (invitee, 1, 0, 1, 9, 2, 6, 11002, R, 0, 0) in the builder's order.
      const uint8_t setUp[6] = {1, 0, 1, 9, 2, 6};
      MsgSender->SendStartBattle(invitee, setUp, SelfChallengeOpponent, Random(99999), 0, 0);
    }
    if (SceneCtrl) SceneCtrl->FBattleRequested = 1;
    return;
  }
  if (CommandForm) CommandForm->FArtWeaponSkill = 0;
  Notice(name + GB("不答应跟你共创合体技"));
}

// Sub-code 7: the results of the self-challenges.
void ChallengeResult(const std::string& Body) {
  const uint8_t phase = BodyByte(Body, 1), outcome = BodyByte(Body, 2);
  if (phase == 1 && outcome == 1) {
    if (MainWugon) MainWugon->ChallengeWon();
  } else if (phase == 1 && outcome == 2) {
    Notice("自我挑战失败");
    if (MainWugon) MainWugon->Close();
    SendCreateArt(10);
  } else if (phase == 2 && outcome == 1) {
    const std::string ids = BodyBytes(Body, 3, 8);
    const int32_t inviter = BodyInt32(Body, 3);
    if (MainWugon && MainWugon->FStep == 4) return;  // already open
    // The inviter's weapon step stays hidden through the battles; it gives way
    // to the joint step without a cancel.
    if (MainWugon) MainWugon->Close();
    OpenMainWugon(4, inviter == OwnId() ? 1 : 2, ids);
  } else if (phase == 2 && outcome == 2) {
    const int32_t id = BodyInt32(Body, 3);
    if (id == OwnId()) {
      Notice("对方自我挑战失败");
    } else {
      Notice("自我挑战失败");
      SendCreateArt(10);
    }
    if (CommandForm) CommandForm->FArtPartnerId = 0;
  }
}

// Sub-code 9: the preview of a joint technique's light on both clients.
void JointPreview(const std::string& Body) {
  const int32_t creator = BodyInt32(Body, 1), partner = BodyInt32(Body, 5);
  uint8_t lights[4];
  for (int k = 0; k < 4; ++k) lights[k] = BodyByte(Body, 9 + size_t(k));
  const uint8_t sound = BodyByte(Body, 13);
  if (sound < 1 || sound > LightSoundCount) return;
  const std::string soundName = LightSoundName(sound);
  if (creator == OwnId()) {
    if (LightForm && MenuHandler) MenuHandler->SetFormVisible(LightForm.get(), false);
    if (MenuHandler && MenuHandler->FModalForm) MenuHandler->SetModal(false, MenuHandler->FModalForm);
    if (!EditLight) OpenLightPreview(creator, partner, lights, soundName);
    return;
  }
  if (MainWugon && MenuHandler) MenuHandler->SetFormVisible(MainWugon.get(), false);
  if (MenuHandler && MenuHandler->FModalForm) MenuHandler->SetModal(false, MenuHandler->FModalForm);
  if (!EditLight)
    OpenLightPreview(creator, partner, lights, soundName);
  else
    EditLight->Load(creator, partner, lights[0], lights[1], lights[2], lights[3], soundName, 2);
}

// Sub-codes 10 and 11: every window of the creation goes.
void CleanUp() {
  if (MainWugon) MainWugon->Close();
  CloseLightBuilder();
  if (EditLight) {
    if (KFDemo)
      KFDemo->Close();
    else
      EditLight.reset();
  }
}

// The own character's self-created arts (5-digit ids), in the order of his
// art list: no more than the list's fixed slots.
std::vector<uint16_t> OwnCreatedArts() {
  std::vector<uint16_t> arts;
  if (!OwnRole) return arts;
  for (const TWugonSlot& slot : OwnRole->FArts)
    if (slot.Id >= 10000) arts.push_back(slot.Id);
  return arts;
}

// The builder in mode 3 for the command menu's art to modify.
void OpenModification() {
  if (!CommandForm || CommandForm->FArtToModify == 0 || LightForm || BuildLight) return;
  OpenLightBuilder().StartModify();
  if (LightForm) LightForm->FillSoundList();
  if (SceneCtrl) SceneCtrl->FSceneMode = TSceneMode::LightBuilder;
}

// Row Row (1-based) of the art list: the art it names is the one to modify.
void ModifyChosenArt(int32_t Row) {
  if (!Dorv_Form || !CommandForm || Row < 1 || size_t(Row) > Dorv_Form->RowValues.size()) return;
  const int32_t art = Dorv_Form->RowValues[size_t(Row - 1)];
  if (!OwnRole || !OwnRole->HasArt(art)) return;  // forgotten meanwhile
  CommandForm->FArtToModify = uint16_t(art);
  OpenModification();
}

// Sub-code 12: the light of an own created art may be changed. The server
// does not say which; the own created art is it, or the one the player
// picks from the list when he has several.
void StartLightModification() {
  if (!CommandForm || LightForm || BuildLight) return;
  const std::vector<uint16_t> arts = OwnCreatedArts();
  if (arts.empty()) return Notice(GB("非创始者"));
  if (arts.size() == 1) {
    CommandForm->FArtToModify = arts.front();
    return OpenModification();
  }
  TDorv_Form* list = CommandMenu::BeginList(280, 140, 326, 295, "cwugon2");
  if (!list) return;  // another list is open
  list->Title = GB("请选择");
  list->LargeTitle = 1;
  list->TitleColor = 1397;
  list->TitleTop = 22;
  list->OnChoose = ModifyChosenArt;
  for (uint16_t art : arts) {
    const std::string name = KFManager ? KFManager->GetKFName(art) : std::string();
    if (list->AddLine(name.empty() ? std::to_string(art) : name)) list->RowValues.push_back(art);
  }
  list->ShowList(2);
  list->SetLineHeight(20);
  list->SetTextTop(58);
}

// Sub-code 14: the server refuses the invitation.
void Refusal(const std::string& Body) {
  if (OwnRole) OwnRole->FAwaitingReply = 0;
  const uint8_t reason = BodyByte(Body, 1);
  static const char* const Reasons[] = {
      "被邀请人条件不符", nullptr,          "实战经验不足",     "基本内功不足", "名声不足",
      "江湖历练不足",     "悟性不足",       "学习点数不足",     "精不足",       "神不足",
      "内力不足",         "没有此种类的武功", "对方在自创武功状态", "基本武功不符或等级不足",
      "线上同时创合体技人数过多"};
  if (reason >= 1 && reason <= 15 && Reasons[reason - 1]) Notice(Reasons[reason - 1]);
  if (reason < 3 || reason > 14 || !CommandForm || !CommandForm->FArtInvitePending) return;
  if (MainWugon && OKCancelForm) {
    TDorv_MainWugon* window = MainWugon.get();
    OKCancelForm->ShowConfirm(0, GB("请邀请合体技对象"),
                              [window](bool OK, int32_t) { window->AnswerInvitePrompt(OK); },
                              TDialogOwner(*window));
  }
  CommandForm->FArtInvitePending = 0;
}

// Sub-code 19: fighters' arts of the battle, whole entries while the list
// has room.
void AppendBattleArts(const std::string& Body) {
  if (!KFManager) return;
  const size_t n = BodyRecords(Body, 1, BattleArtEntrySize);
  RecordReader reader(Body, 1);
  for (size_t i = 0; i < n && KFManager->ArtValueCount < BattleArtListMost; ++i) {
    TKFArtValue v;
    v.PlayerId = reader.I32();
    v.ArtId = reader.U16();
    v.Level = reader.U16();
    KFManager->ArtValues.resize(KFManager->ArtValueCount);
    KFManager->ArtValues.push_back(v);
    ++KFManager->ArtValueCount;
  }
}

void SeaZoneSwitch(uint8_t Switch) {
  if (!CommandForm) return;
  CommandForm->SetSeaZoneSwitch(Switch == 1);
  if (Switch != 1) return;
  EndSeaZoneBuilding();
}

}  // namespace

void SendCreateArt(uint8_t SubCode, const std::string& Payload) {
  if (MsgSender) MsgSender->SendCreateArtCommand(SubCode, Payload);
}

int32_t WeaponSkillOfKind(int32_t WeaponKind) {
  switch (WeaponKind) {
    case 0:
    case 18: return 11;
    case 11: return 0;
    case 12: return 2;
    case 13: return 4;
    case 14: return 1;
    case 15: return 3;
    default: return -1;
  }
}

void RequestSelfChallengeBattle(int32_t RandomRange) {
  if (MsgSender) {
    // (0, 1, 1, 0, 9, 1, 3, 11002, R, 0, 0) in the builder's order.
    const uint8_t setUp[6] = {1, 1, 0, 9, 1, 3};
    MsgSender->SendStartBattle(0, setUp, SelfChallengeOpponent, Random(RandomRange), 0, 0);
  }
  if (SceneCtrl) SceneCtrl->FBattleRequested = 1;
}

void AnswerArtInvitation(Twb_StageCtrl&, bool OK, int32_t InviterId) {
  if (InviterId < 0) return;  // player ids are never negative
  if (OK) {
    RequestSelfChallengeBattle(99999);
    SendCreateArt(6, IdAnswer(InviterId, 1));
    return;
  }
  SendCreateArt(6, IdAnswer(InviterId, 2));
  SendCreateArt(10);
  if (CommandForm) CommandForm->FArtWeaponSkill = 0;
}

void HandleMsg182(Twb_StageCtrl& Stage, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  if (sub <= 2 && DZ) DZ->FInfoAnswers[sub] = 0;
  switch (sub) {
    case 0:
      if (DZ) DZ->FInfoAnswers[0] = BodyByte(Body, 1);
      break;
    case 1:
      if (!DZ) break;
      std::fill(std::begin(DZ->FInfoFlags), std::end(DZ->FInfoFlags), 0);
      for (size_t i = 1; i < Body.size(); ++i) {
        const uint8_t index = uint8_t(Body[i]);
        if (index < std::size(DZ->FInfoFlags)) DZ->FInfoFlags[index] = 1;
      }
      break;
    case 2:
      if (DZ) DZ->FInfoAnswers[2] = BodyWord(Body, 1);
      break;
    case 3:
      LoadCreatedArts(Stage, Body, 0);
      ResumePractice(Stage);
      break;
    case 4:
      Notice(BodyByte(Body, 1) == 1 ? "自创一般武学成功" : "自创一般武学失败");
      break;
    case 5:
      Invitation(Stage, Body);
      break;
    case 6:
      InvitationAnswer(Body);
      break;
    case 7:
      ChallengeResult(Body);
      break;
    case 8:
      if (MainWugon) MainWugon->ApplyPartnerChoice(BodyRest(Body, 1));
      break;
    case 9:
      JointPreview(Body);
      break;
    case 10:
    case 11: {
      const uint8_t value = BodyByte(Body, 1);
      if (OwnRole) OwnRole->FAwaitingReply = 0;
      if (sub == 10)
        Notice(value == 1 ? "自创合体技成功" : "自创合体技失败");
      else if (value == 1)
        Notice("自创者取消，自创武功失败");
      else if (value == 2)
        Notice("对方离线，自创武功失败");
      CleanUp();
      break;
    }
    case 12:
      if (BodyByte(Body, 1) == 1)
        StartLightModification();
      else
        Notice("非创始者");
      break;
    case 13:
      if (BodyByte(Body, 1) != 1) {
        Notice("修改光影失败");
        break;
      }
      Notice("修改光影成功");
      if (OwnRole) {
        OwnRole->FLearnPoints = OwnRole->FLearnPoints < 10000 ? 0 : uint16_t(OwnRole->FLearnPoints - 10000);
        OwnRole->FJing = 0;
        OwnRole->FShen = 0;
        OwnRole->FNeili = 0;
      }
      break;
    case 14:
      Refusal(Body);
      break;
    case 15: {
      const uint16_t art = BodyWord(Body, 1), level = BodyWord(Body, 3);
      if (!OwnRole) break;
      OwnRole->SetArt(art, level, 0);
      OwnRole->FLearnPoints = OwnRole->FLearnPoints < 65200 ? 0 : uint16_t(OwnRole->FLearnPoints - 65200);
      OwnRole->FJing = 1;
      OwnRole->FShen = 1;
      OwnRole->FNeili = 1;
      break;
    }
    case 16:
      UpdateCreatedArt(Stage, Body);
      break;
    case 17:
      if (SceneCtrl) SceneCtrl->FNpcAnswerPending = 0;
      break;
    case 18:
      OpenCreation(BodyByte(Body, 1));
      break;
    case 19:
      AppendBattleArts(Body);
      break;
    case 20:
      SeaZoneSwitch(BodyByte(Body, 1));
      break;
    default:
      if (sub >= 21 && sub <= 27) LoadCreatedArts(Stage, Body, CreatedArtChunkRecords * (sub - 20));
      break;
  }
}
