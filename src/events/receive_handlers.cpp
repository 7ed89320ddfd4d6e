// Receive handlers of NPC dialogues, events and rewards: the events of
// message 50 from sub-code 12 on, the work areas (189 sub-code 2), the stall
// places (189 sub-codes 26, 27, 46 and 47) and the own stall (21-33, 41-56),
// the fighters' timed states of a
// battle (189 sub-code 20, the martial-art rules) and the own character's
// attribute 53 of message 189 sub-code 74, the statue holders (189
// sub-code 67); the rest of the family 189 is not built yet
// and has its named placeholders.
#include <algorithm>

#include "chat/notice.h"
#include "chat/notice_message.h"
#include "events/advanced_skill_messages.h"
#include "events/day_login_messages.h"
#include "events/msg50_events.h"
#include "events/stall_messages.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "events/EventPack.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/rules/battle_item_rules.h"
#include "social/services/service_messages.h"
#include "ui/wb_dialogs.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

namespace {

constexpr int32_t Attribute53 = 53;

int32_t OwnId() { return OwnRole ? OwnRole->FId : 0; }

// The advert colour of a stall style 1-10.
uint16_t StallColour(uint8_t Style) {
  static const uint16_t Colours[10] = {63488, 1344, 31, 44384, 64512, 63519, 43029, 21, 43680, 43008};
  return Style >= 1 && Style <= 10 ? Colours[Style - 1] : 0;
}

// One stall record's goods and advert lines; EReadError when cut short,
// false for more than five lines.
bool ReadGoodsAndLines(RecordReader& R, std::string& Goods, std::vector<std::string>& Lines) {
  Goods = R.Text(size_t(R.U8()) * 3);
  const uint8_t count = R.U8();
  if (count > 5) return false;
  Lines.clear();
  for (uint8_t i = 0; i < count; ++i) Lines.push_back(R.Text(R.U8()));
  return true;
}

// The ids of a removal message, to its end: at most a quarter of the body,
// which the framing bounds.
std::vector<int32_t> ReadIds(RecordReader& R) {
  std::vector<int32_t> ids;
  ids.reserve(R.Remaining() / 4);
  while (R.Has(4)) ids.push_back(R.I32());
  return ids;
}

}  // namespace

void HandleWorkServiceMessage(Twb_StageCtrl&, const std::string& Body) {
  if (BodyByte(Body, 0) != 2) return;
  PreparedItemNpcManager(0).UpdateWorkAreas(BodyRest(Body, 1));
}

void HandleStallMessage(Twb_StageCtrl&, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  RecordReader r(Body, 1);
  try {
    if (sub == 27) {
      // Thousands of ids come at once, as in 189/47: removed in one go.
      if (ItemNpcManager) ItemNpcManager->RemoveStalls(ReadIds(r));
      return;
    }
    TDorv_ItemNpcManager& m = PreparedItemNpcManager(StallKind);
    std::string goods;
    std::vector<std::string> lines;
    while (r.Remaining() > 9) {
      const int32_t owner = r.I32();
      const uint8_t style = r.U8();
      r.Skip(1);
      if (owner < 0 || style < 1 || style > 10 || !ReadGoodsAndLines(r, goods, lines)) return;
      Twb_Man* man = wb_Mans ? wb_Mans->FindMan(owner) : nullptr;
      if (!man) continue;
      m.AddStall(owner, man->GetX(), man->GetY(), style, 0, goods);
      Twb_Man::TStallSign& sign = man->FStallSign;
      sign.AnchorX = man->GetX(), sign.AnchorY = man->GetY();
      sign.Colour = StallColour(style);
      sign.LineCount = uint8_t(lines.size());
      for (size_t i = 0; i < 5; ++i) sign.Lines[i] = i < lines.size() ? lines[i].substr(0, 20) : "";
    }
  } catch (const EReadError&) {
    // A record cut short ends the message; the stalls before it stay.
  }
}

void HandleStallListMessage(Twb_StageCtrl&, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  RecordReader r(Body, 1);
  try {
    if (sub == 47) {
      // Thousands of ids come at once: they are removed in one go.
      const std::vector<int32_t> ids = ReadIds(r);
      if (ItemNpcManager) {
        ItemNpcManager->RemoveStalls(ids);
      } else {
        for (const int32_t id : ids)
          if (id == OwnId() && ControlForm) ControlForm->FStallOpen = 0;
      }
      return;
    }
    TDorv_ItemNpcManager& m = PreparedItemNpcManager(StallKind);
    std::string goods;
    std::vector<std::string> lines;
    while (r.Remaining() > 9) {
      const int32_t owner = r.I32(), x = r.I32(), y = r.I32();
      const uint8_t style = r.U8(), state = r.U8();
      if (owner < 0 || x < 0 || x > 65535 || y < 0 || y > 65535 || style < 1 || style > 10 ||
          !ReadGoodsAndLines(r, goods, lines))
        return;
      const std::string name = r.Text(r.U8());
      m.StageColour = StallColour(style);
      m.StageAdvertCount = uint8_t(lines.size());
      for (size_t i = 0; i < 5; ++i) m.StageAdverts[i] = i < lines.size() ? lines[i].substr(0, 50) : "";
      m.StageOwnerName = name;
      m.AddStallWithAdverts(owner, x, y, style, state, goods);
      if (owner == OwnId() && ControlForm) ControlForm->FStallOpen = 1;
    }
  } catch (const EReadError&) {
    // A record cut short ends the message; the stalls before it stay.
  }
}

namespace {

void OnAttribute53(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t value = BodyWord(Body, 1);
  if (OwnRole) OwnRole->SetAttribute(Attribute53, value);
}

// The work and practice results go to the advanced-skill controller
// without their sub-code.
void OnWorkResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (HighLevelSkill) HighLevelSkill->HandleWorkResult(BodyRest(Body, 1));
}
void OnPracticeResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (HighLevelSkill) HighLevelSkill->HandlePracticeResult(BodyRest(Body, 1));
}
void OnAdvancedSkill(Twb_StageCtrl&, uint8_t, const std::string& Body) { HandleMsg189Events(Body); }
void OnPortableStall(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  HandleMsg189PortableStall(Stage, Body);
}
void OnRentalStall(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) { HandleMsg189RentalStall(Stage, Body); }

Twb_Man* ManOnMap(int32_t Id) {
  if (!wb_Mans) return nullptr;
  return wb_Mans->GetMan(wb_Mans->IndexOf(Id));
}

// 73, [73][id:4]: a character on the map offers a confession. A player
// online for more than 1199 ke (about 25 hours) is asked; a newer one
// refuses at once and is told why.
void OnConfessionOffer(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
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
void OnStatueHolders(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  constexpr size_t RecordSize = 45;
  const std::string records = BodyBytes(Body, 1, 3 * RecordSize);
  for (size_t place = 0; place < 3; ++place) {
    const size_t at = place * RecordSize;
    const uint8_t state = uint8_t(records[at + 28]);
    const size_t length = std::min<size_t>(uint8_t(records[at + 29]), 15);
    auto& holder = Stage.FChampions[place];
    holder.Figure = state;
    holder.Name = state == 0 ? GB("从缺") : records.substr(at + 30, length);
  }
  if (NPCManager && OwnMapNo() == 2800) NPCManager->RefreshChampionStatues();
}

// 69, the flash effects: inner code 5 switches slot (index + 1) of each
// listed character ([id:4][index 0-6][on]); a larger index is ignored.
// Inner code 7 switches slot 1 on for the listed ids. The slot's frame and
// tick stay as they were.
void OnFlashSlots(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t inner = BodyByte(Body, 1);
  if (inner == 5) {
    const size_t n = BodyRecords(Body, 2, 6);
    for (size_t i = 0; i < n; ++i) {
      const size_t at = 2 + 6 * i;
      const uint8_t index = BodyByte(Body, at + 4);
      Twb_Man* man = ManOnMap(BodyInt32(Body, at));
      if (man && index <= 6) man->FFlashEffects[index + 1].Active = BodyByte(Body, at + 5) != 0;
    }
  } else if (inner == 7) {
    const size_t n = BodyRecords(Body, 2, 4);
    for (size_t i = 0; i < n; ++i)
      if (Twb_Man* man = ManOnMap(BodyInt32(Body, 2 + 4 * i))) man->FFlashEffects[1].Active = 1;
  }
}

}  // namespace

void Events::RegisterHandlers(ReceiveTable& Table) {
  // Message 185 sub-codes 41-44, the map events' data.
  Table.Subcodes(185).Register(41, 44, "RecvServiceEvent", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (EventPack) EventPack->RecvServiceEvent(BodyByte(Body, 0), BodyRest(Body, 1));
  });
  RegisterFamily190(Table.Subcodes(190));
  SubcodeTable& dailyLogin = Table.Subcodes(93).Split(4, "RecvNoticeMessage");
  dailyLogin.Register(1, 1, "RecvDailyLoginState", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    NoticeStart(Body, 2);
    RecvDailyLoginState(NetReader.ReadRest());
    // The free-PK notice follows the first daily-login state of the run.
    if (StageCtrl && !StageCtrl->FPkAgreed) {
      StageCtrl->ShowPkAgreement();
      StageCtrl->FPkAgreed = 1;
    }
  });
  dailyLogin.Register(2, 2, "RecvDailyRewardResult", NoticeHandler(RecvDailyRewardResult, 2));
  Table.Subcodes(50).Register(
      12, 255, "HandleMsg50Events",
      [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) { HandleMsg50Events(Stage, Body); });
  SubcodeTable& events = Table.Split(189, "OnCode189");
  events.Placeholder(0, 0, "OnCode189");
  events.Register(1, 1, "HandleMsg189Events", OnAdvancedSkill);
  events.Register(2, 2, "HandleWorkServiceMessage",
                  [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
                    HandleWorkServiceMessage(Stage, Body);
                  });
  events.Placeholder(3, 4, "OnCode189");
  events.Register(5, 5, "HandleMsg189Events", OnAdvancedSkill);
  events.Register(6, 6, "OnWorkResult", OnWorkResult);
  events.Placeholder(7, 8, "OnCode189");
  events.Register(9, 9, "HandleMsg189Events", OnAdvancedSkill);
  events.Placeholder(10, 10, "OnCode189");
  events.Register(11, 17, "HandleMsg189Events", OnAdvancedSkill);
  events.Placeholder(18, 18, "OnCode189");
  events.Register(19, 19, "OnPracticeResult", OnPracticeResult);
  events.Register(20, 20, "ApplyFighterTimedStates",
                  [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
                    ApplyFighterTimedStates(Body.substr(1));
                  });
  events.Register(21, 25, "HandleMsg189PortableStall", OnPortableStall);
  events.Register(26, 27, "HandleStallMessage",
                  [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
                    HandleStallMessage(Stage, Body);
                  });
  events.Register(28, 29, "HandleMsg189PortableStall", OnPortableStall);
  events.Placeholder(30, 30, "OnCode189");
  events.Register(31, 33, "HandleMsg189PortableStall", OnPortableStall);
  events.Register(34, 36, "HandleMsg189Events", OnAdvancedSkill);
  events.Placeholder(37, 40, "OnCode189");
  events.Register(41, 45, "HandleMsg189RentalStall", OnRentalStall);
  events.Register(46, 47, "HandleStallListMessage",
                  [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
                    HandleStallListMessage(Stage, Body);
                  });
  events.Register(48, 49, "HandleMsg189RentalStall", OnRentalStall);
  events.Placeholder(50, 50, "OnCode189");
  events.Register(51, 54, "HandleMsg189RentalStall", OnRentalStall);
  events.Placeholder(55, 55, "OnCode189");
  events.Register(56, 56, "HandleMsg189RentalStall", OnRentalStall);
  events.Placeholder(57, 66, "OnCode189");
  events.Register(67, 67, "OnStatueHolders", OnStatueHolders);
  events.Placeholder(68, 68, "OnCode189");
  events.Register(69, 69, "OnFlashSlots", OnFlashSlots);
  events.Placeholder(70, 72, "OnCode189");
  events.Register(73, 73, "OnConfessionOffer", OnConfessionOffer);
  events.Register(74, 74, "OnAttribute53", OnAttribute53);
  events.Placeholder(75, 255, "OnCode189");
}
