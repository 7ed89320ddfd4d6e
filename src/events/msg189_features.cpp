#include "events/msg189_features.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "chat/notice.h"
#include "events/Gorp_NormalForm.h"
#include "events/confession.h"
#include "shell/game_seams.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/advanced/HighLevelSkillRepair.h"
#include "skills/advanced/PermitWorkerForm.h"
#include "skills/advanced/Radar.h"
#include "skills/rules/battle_item_rules.h"
#include "social/services/service_messages.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

namespace {

// 1: the exploring result; 1 opens the radar (level, direction, area:2).
void OnExploreResult(const std::string& Body) {
  switch (BodyByte(Body, 1)) {
    case 1:
      if (Body.size() >= 6) ShowRadar(BodyByte(Body, 2), BodyByte(Body, 3), BodyWord(Body, 4));
      break;
    case 2: Notice("已经没有资源可探勘了"); break;
    case 3: Notice("你目前的资源区已经有3个了 不能在探勘了"); break;
    default: break;
  }
}

// 9: the area:2 and up to four authorised ids:4 (more are cut off).
void OnPermitList(const std::string& Body) {
  if (Body.size() < 3) return;
  std::vector<int32_t> ids;
  const size_t n = BodyRecords(Body, 3, 4);
  for (size_t i = 0; i < n && i < Tpelk_PermitWorkerForm::WorkerSlots; ++i) ids.push_back(BodyInt32(Body, 3 + 4 * i));
  ShowPermitList(BodyWord(Body, 1), ids);
}

constexpr const char* OtherSideCancelled = "对方已取消要修复";

bool IsOwnId(int32_t Id) { return OwnRole && OwnRole->FId == Id; }

// 12-16: the other side's placements, while the repair window is open.
void OnRepairPlacement(uint8_t Sub, const std::string& Body) {
  Tpelk_HighLevelSkillRepair* w = HighLevelSkillRepair.get();
  if (!w) return;
  switch (Sub) {
    case 12:
    case 13: {
      const uint16_t code = BodyWord(Body, 1), key = BodyWord(Body, 3);
      const uint8_t charges = BodyByte(Body, 5);
      if (BodyByte(Body, 6) != 1) return CloseRepairDeal(OtherSideCancelled);
      if (Sub == 12)
        w->ShowPlacedItem(code, key, charges);
      else
        w->ShowCrystal(code, key, charges, true);
      return;
    }
    case 14: w->ShowCrystal(BodyWord(Body, 1), BodyWord(Body, 3), BodyByte(Body, 5), false); return;
    case 15: {
      const uint8_t action = BodyByte(Body, 1);
      const uint16_t code = BodyWord(Body, 2), key = BodyWord(Body, 4);
      const uint8_t charges = BodyByte(Body, 6);
      if (BodyByte(Body, 7) != 1) return CloseRepairDeal(OtherSideCancelled);
      w->ShowGivenItem(code, key, charges, action == 1);
      return;
    }
    case 16: w->ShowMoney(BodyInt32(Body, 1)); return;
    default: return;
  }
}

// 17: the other side's answer: 1 agreed, 2 refused or cancelled, 3 gone.
void OnRepairAnswer(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const uint8_t result = BodyByte(Body, 5);
  const bool repairer = Tpelk_HighLevelSkillRepair::IsRepairer();
  switch (result) {
    case 1:
      if (repairer) {
        Notice("对方已同意要你修复");
      } else {
        Notice("对方已同意要修复");
        if (HighLevelSkill) HighLevelSkill->FInviteSent = HighLevelSkill->FInviteSelf = 0;
      }
      return;
    case 2:
      if (!repairer) return CloseRepairDeal(OtherSideCancelled);
      return CloseRepairDeal(IsOwnId(id) ? nullptr : "对方已拒绝要你修复");
    case 3: return CloseRepairDeal(IsOwnId(id) ? nullptr : "对方断线 停止修复");
    default: return;
  }
}

constexpr int32_t LoadBonusAttribute = 53, JingAttribute = 22;
constexpr uint8_t PracticeJingFloor = 40;
// The name of the member currency that the coupon exchange pays in.
constexpr const char* MemberCurrencyName = "会员点数";

Twb_Man* ManOnMap(int32_t Id) { return wb_Mans ? wb_Mans->GetMan(wb_Mans->IndexOf(Id)) : nullptr; }

// The name the player directory knows for an id, empty when none.
std::string PlayerNameOf(int32_t Id) {
  if (!PlayerManager) return std::string();
  const Twb_Player* p = PlayerManager->GetPlayer(PlayerManager->IndexOf(Id));
  return p ? p->GetName() : std::string();
}

// 3: [id:4][result][area:2], the work permit's answer.
void OnPermitResult(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const uint8_t result = BodyByte(Body, 5);
  const uint16_t area = BodyWord(Body, 6);
  switch (result) {
    case 1:
      if (IsOwnId(id)) {
        if (OwnRole) OwnRole->FWorkAreaId = area;
        Notice("你已被授权在此资源区工作");
      } else {
        Notice(PlayerNameOf(id) + GB("已被授权使用此资源区"));
      }
      return;
    case 2: return Notice("人数已满 授权失败");
    case 3: return Notice("被授权人技能不足 授权失败");
    case 4: return Notice("对方在别的资源区已被授权 一个人只能被授权一个工作区");
    default: return;
  }
}

// 4: 8-byte records [kind][id][level:2][experience:4] over the high-level
// skills from entry 0; entries past the last record keep their values.
void OnHighSkills(const std::string& Body) {
  const size_t n = std::min<size_t>(BodyRecords(Body, 1, 8), Twb_Role::HighSkillCount);
  for (size_t i = 0; i < n && OwnRole; ++i) {
    const size_t at = 1 + 8 * i;
    THighSkillSlot& s = OwnRole->FHighSkills[i];
    s.Kind = BodyByte(Body, at);
    s.Id = BodyByte(Body, at + 1);
    s.Level = BodyWord(Body, at + 2);
    s.Value = BodyInt32(Body, at + 4);
  }
}

// 8: [kind][id][level][experience:4][jing:2], a step of practice. Jing is
// set whether or not the skill is held; below 40 the practice stops.
void OnPracticeStep(const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 1), id = BodyByte(Body, 2), level = BodyByte(Body, 3);
  const int32_t experience = BodyInt32(Body, 4);
  const uint16_t jing = BodyWord(Body, 8);
  if (!OwnRole) return;
  const uint8_t slot = OwnRole->FindHighSkill(kind, id);
  if (slot < Twb_Role::HighSkillCount) {
    OwnRole->FHighSkills[slot].Level = level;
    OwnRole->FHighSkills[slot].Value = experience;
  }
  OwnRole->SetAttribute(JingAttribute, jing);
  if (OwnRole->FJing < PracticeJingFloor) {
    if (HighLevelSkill) HighLevelSkill->FPracticeTime = 0;
    Notice("精不足 无法修炼");
  }
  if (MouseCursor && MouseCursor->FShape != 0) Notice("进阶技能 修练中...");
}

// 10: [result] then 5-byte records [code:2][durability:2][charges], the
// restoring's outcome: one piece of the restored item leaves the bags (a
// plain piece, else the one on the shortcut bar) and the listed ones come.
void OnRestored(const std::string& Body) {
  Notice(BodyByte(Body, 1) == 1 ? "还原成功" : "还原失败");
  if (!OwnRole) return;
  if (HighLevelSkill && HighLevelSkill->FRestoreRow < HighLevelSkill->FRestoreList.size()) {
    const Rpelk_RestoreItem& r = HighLevelSkill->FRestoreList[HighLevelSkill->FRestoreRow];
    const uint16_t code = uint16_t(r.ItemCode), durability = uint16_t(r.Durability);
    if (!OwnRole->RemoveItem(code, durability, r.Charges, 0)) OwnRole->RemoveItem(code, durability, r.Charges, 20);
  }
  const size_t n = BodyRecords(Body, 2, 5);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 2 + 5 * i;
    OwnRole->AddItem(BodyWord(Body, at), BodyWord(Body, at + 2), BodyByte(Body, at + 4), 0);
  }
}

// 37: exactly eleven [level][experience:4], the third-tier skills. The
// whole body is read before anything changes.
void OnTierThreeSkills(const std::string& Body) {
  const std::string records = BodyBytes(Body, 1, 5 * Twb_Role::LifeSkillCount);
  if (!OwnRole) return;
  for (size_t i = 0; i < size_t(Twb_Role::LifeSkillCount); ++i) {
    OwnRole->FTierThreeSkills[i].Level = uint8_t(records[5 * i]);
    OwnRole->FTierThreeSkills[i].Exp = BodyInt32(records, 5 * i + 1);
  }
}

// 63: the confession board: 1 the ranking, 2 the list, 3 and 4 results.
void OnConfessionBoard(const std::string& Body) {
  switch (BodyByte(Body, 1)) {
    case 1: return LoadConfessionBoard(BodyRest(Body, 2));
    case 2: return LoadConfessionList(BodyRest(Body, 2));
    case 3: {
      const uint8_t r = BodyByte(Body, 2);
      if (r == 1) Notice("删除成功");
      if (r == 2) Notice("删除失败");
      return;
    }
    case 4:
      if (BodyByte(Body, 2) == 1) Notice("加油成功");
      return;
    default: return;
  }
}

// 66: [number:2][double][question text]: the open quiz window gives way to
// the new question's.
void OnQuizQuestion(const std::string& Body) {
  const uint16_t number = BodyWord(Body, 1);
  const uint8_t doubled = BodyByte(Body, 3);
  const std::string text = BodyRest(Body, 4);
  TGorp_NormalForm::Close();
  NormalForm = std::make_unique<TGorp_NormalForm>(uint8_t(1));
  if (MenuHandler) MenuHandler->AddForm(NormalForm.get());
  NormalForm->ShowQuestion(text);
  NormalForm->SetQuestionTitle(number, doubled == 1 ? 1 : 0);
}

// 68: [kind][id:4] and the kind's fields, for the own character only.
void OnCouponNotice(const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 1);
  if (!IsOwnId(BodyInt32(Body, 2))) return;
  if (kind == 2) {
    // [value:4][value:2][n][n bytes][value:4][value:4][result]
    const uint8_t n = BodyByte(Body, 12);
    const uint8_t result = BodyByte(Body, 13 + size_t(n) + 8);
    if (result == 0) Notice("兑换失败！");
    if (result == 1) Notice("兑换成功！");
    if (result == 2) Notice(" 验证码错误！ 请至寻珍坊手机WAP网页进行确认。");
  } else if (kind == 3) {
    Notice(GB("获得") + GB(MemberCurrencyName) + std::to_string(BodyInt32(Body, 6 + 6)));
  }
}

// The quiz window of the pill (kinds 3 and 4) follows new pill data while
// it is shown.
void RefreshPillWindow() {
  if (NormalForm && NormalForm->FVisible) NormalForm->RefreshPill();
}

void StorePillWord(Twb_StageCtrl& Stage, size_t At, uint16_t Value) {
  Stage.FInnerPill[At] = uint8_t(Value);
  Stage.FInnerPill[At + 1] = uint8_t(Value >> 8);
}

// 69: the inner pill and the flash effects of characters on the map.
void OnInnerPill(Twb_StageCtrl& Stage, const std::string& Body) {
  switch (BodyByte(Body, 1)) {
    case 1: {
      const uint8_t r = BodyByte(Body, 2);
      if (r == 1) Notice("获得一颗五行内丹");
      if (r == 2) Notice("选择失败");
      return;
    }
    case 2: {
      const std::string record = BodyBytes(Body, 2, sizeof Stage.FInnerPill);
      std::copy(record.begin(), record.end(), Stage.FInnerPill);
      return RefreshPillWindow();
    }
    case 3: {
      const uint16_t value = BodyWord(Body, 2);
      StorePillWord(Stage, 5, value);
      if (NormalForm && NormalForm->FVisible) Stage.FInnerPill[7] = uint8_t((value / 100) * 6 + 5);
      return RefreshPillWindow();
    }
    case 4: {
      const int32_t value = std::max(0, BodyInt32(Body, 2));
      StorePillWord(Stage, 8, uint16_t(value));
      StorePillWord(Stage, 10, uint16_t(uint32_t(value) >> 16));
      return RefreshPillWindow();
    }
    case 5: {
      // [id:4][slot 0-6][on]; characters not on the map and slots past 6
      // are skipped.
      const size_t n = BodyRecords(Body, 2, 6);
      for (size_t i = 0; i < n; ++i) {
        const size_t at = 2 + 6 * i;
        const uint8_t slot = BodyByte(Body, at + 4);
        Twb_Man* man = ManOnMap(BodyInt32(Body, at));
        if (man && slot <= 6) man->FFlashEffects[slot + 1].Active = BodyByte(Body, at + 5) != 0;
      }
      return;
    }
    case 6:
      if (BodyByte(Body, 2) == 1) {
        Notice("转换成功");
        if (MsgSender) MsgSender->SendQuizItemStart();
      } else {
        Notice("转换失败");
      }
      return;
    case 7: {
      const size_t n = BodyRecords(Body, 2, 4);
      for (size_t i = 0; i < n; ++i)
        if (Twb_Man* man = ManOnMap(BodyInt32(Body, 2 + 4 * i))) man->FFlashEffects[1].Active = 1;
      return;
    }
    case 8: {
      const uint8_t r = BodyByte(Body, 2), level = BodyByte(Body, 3);
      Notice(r == 1 ? "强化成功" : "强化失败");
      Stage.FInnerPill[17] = level > 242 ? 0 : level;
      if (NormalForm && NormalForm->FVisible) NormalForm->ShowPillLines6();
      return;
    }
    default: return;
  }
}

// 73: a character on the map offers a confession. A player online for
// more than 1199 ke (about 25 hours) is asked; a newer one refuses at once
// and is told why.
void OnConfessionOffer(Twb_StageCtrl& Stage, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const Twb_Man* man = ManOnMap(id);
  if (!man) return;
  if (Stage.FOnlineTime > 1199) {
    if (OKCancelForm)
      OKCancelForm->ShowConfirm(id, GB("是否接受") + man->GetName() + GB("告白"), OnConfessionAnswer);
    return;
  }
  OnConfessionAnswer(false, id);
  Notice("上线时数不足");
}

// 67, the tournament's statue holders: three records of 45 bytes, each a
// state byte at 28 (0 vacant, 1 or 2 the holder's figure) and a name of up
// to 15 bytes after its length byte at 29. A vacant place is named "从缺".
// On map 2800 the three statues follow at once. The whole body is read
// first, so that a short one changes nothing.
void OnStatueHolders(Twb_StageCtrl& Stage, const std::string& Body) {
  constexpr size_t RecordSize = 45;
  const std::string records = BodyBytes(Body, 1, 3 * RecordSize);
  for (size_t place = 0; place < 3; ++place) {
    const size_t at = place * RecordSize;
    const uint8_t state = uint8_t(records[at + 28]);
    const size_t length = std::min<size_t>(uint8_t(records[at + 29]), 15);
    auto& holder = Stage.FStatueHolders[place];
    holder.Figure = state;
    holder.Name = state == 0 ? GB("从缺") : records.substr(at + 30, length);
  }
  if (NPCManager && OwnMapNo() == 2800) NPCManager->RefreshChampionStatues();
}

}  // namespace

void HandleMsg189Features(Twb_StageCtrl& Stage, const std::string& Body) {
  if (Body.empty()) return;
  const uint8_t sub = uint8_t(Body[0]);
  switch (sub) {
    case 1: return OnExploreResult(Body);
    case 2: return PreparedItemNpcManager(0).UpdateWorkAreas(BodyRest(Body, 1));
    case 3: return OnPermitResult(Body);
    case 4: return OnHighSkills(Body);
    case 5:
      if (Radar && Body.size() >= 2) Radar->FLevel = BodyByte(Body, 1);
      return;
    case 6:
      if (HighLevelSkill) HighLevelSkill->HandleWorkResult(BodyRest(Body, 1));
      return;
    case 7:
      if (OwnRole) OwnRole->DeleteHighSkill(BodyByte(Body, 1), BodyByte(Body, 2));
      return;
    case 8: return OnPracticeStep(Body);
    case 9: return OnPermitList(Body);
    case 10: return OnRestored(Body);
    case 11: return OpenRepairDeal(BodyInt32(Body, 1));
    case 12: case 13: case 14: case 15: case 16: return OnRepairPlacement(sub, Body);
    case 17: return OnRepairAnswer(Body);
    case 19:
      if (HighLevelSkill) HighLevelSkill->HandlePracticeResult(BodyRest(Body, 1));
      return;
    case 20: return ApplyFighterTimedStates(BodyRest(Body, 1));
    case 34:
      if (OwnRole) {
        OwnRole->FAlchemyKind = BodyByte(Body, 1);
        const uint16_t level = BodyWord(Body, 2);
        OwnRole->FAlchemyLevel = uint8_t(level > 255 ? 255 : level);
        OwnRole->FAlchemyExp = BodyInt32(Body, 4);
      }
      return;
    case 35:
      if (GoldStoveForm) GoldStoveForm->FRunStart = TickClock;
      return;
    case 36:
      return HandleGoldStoveResult(BodyWord(Body, 1), BodyWord(Body, 3), BodyByte(Body, 5), BodyByte(Body, 6));
    case 37: return OnTierThreeSkills(Body);
    case 61: {
      const uint8_t r = BodyByte(Body, 1);
      if (r == 1 || r == 2) Notice(GB("离线练功") + GB(r == 1 ? "设定成功" : "设定失败"));
      return;
    }
    case 62:
      if (const uint8_t spin = BodyByte(Body, 1); OwnRole) OwnRole->FSlotEventClosed = spin;
      return;
    case 63: return OnConfessionBoard(Body);
    case 65: return;  // accepted; nothing in the client reads it
    case 66: return OnQuizQuestion(Body);
    case 67: return OnStatueHolders(Stage, Body);
    case 68: return OnCouponNotice(Body);
    case 69: return OnInnerPill(Stage, Body);
    case 71: {
      const uint8_t locked = BodyByte(Body, 1);
      if (OwnRole) OwnRole->FMoneyLocked = locked;
      if (locked == 0) Notice("钱庄已开锁", 3);
      if (locked == 1) Notice("钱庄已上锁", 3);
      return;
    }
    case 72: {
      const uint16_t prize = BodyWord(Body, 1);
      if (SlotMachineBonus) SlotMachineBonus(prize);
      return Notice("恭喜获得\"拉霸加码送\"一次机会");
    }
    case 73: return OnConfessionOffer(Stage, Body);
    case 74:
      if (const uint16_t value = BodyWord(Body, 1); OwnRole) OwnRole->SetAttribute(LoadBonusAttribute, value);
      return;
    default: return;
  }
}
