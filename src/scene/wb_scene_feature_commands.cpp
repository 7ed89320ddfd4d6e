// The scene's own feature commands of the map scripts (effect type 27): the
// sub-command selects the feature, the second parameter carries its
// argument; the features register the commands that open their windows.
#include <iterator>
#include <string>

#include "engine/rounding.h"
#include "scene/scene_effect_choices.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "scene/MovingPic.h"
#include "scene/service_table.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "shell/tables/mercenary_kinds.h"
#include "skills/advanced/HighLevelSkill.h"
#include "social/services/mercenary_form.h"
#include "ui/server_lists.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_scroll.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

// Carries out numbered sub-commands of map scripts by sending a request, opening a window or
// starting a local action. RegisterSceneFeatureCommands stores the handlers in the ServiceTable
// under their numbers, and a handler reads its argument from Call.Effect.NumA. Its TEffectEnd
// result tells the caller whether the effect is over, has to wait, or was already ended by the
// handler. Some handlers also leave a value in a shared object for a later step, such as FBidHq in
// OrgManager or FDepositMode in HighLevelSkill.
int32_t Argument(const TServiceCall& Call) { return Call.Effect.NumA; }

// Keeps only the low eight bits, so 300 (0x12C) becomes the byte 2C.
std::string Byte(int32_t Value) { return std::string(1, char(Value & 0xFF)); }

// Puts the lowest byte first: 58239 (0xE37F) in two bytes gives 7F E3. Bytes must stay at 4 or
// less, because shifting a 32-bit value by 32 or more is undefined.
std::string LittleEndian(uint32_t Value, int Bytes) {
  std::string text;
  for (int i = 0; i < Bytes; ++i) text += char((Value >> (8 * i)) & 0xFF);
  return text;
}

TEffectEnd Command1(const TServiceCall&) {
  if (OwnRole->IsMercenaryListFull())
    return Refuse("你目前拥有的佣兵人数已达最大数量,无法再雇用佣兵!");
  Ttul_MercenaryForm& window = CreateWhenMissing(MercenaryForm);
  window.FRequestedPage = 1;
  // assign replaces whatever the window held, so running the command again cannot add a second set
  // of rows.
  window.FEntries.assign(MercenaryKindRows, Ttul_Mercenary());
  for (size_t i = 0; i < MercenaryKindRows; ++i) {
    const TMercenaryKind& hire = Ttul_MercenaryKinds[i];
    Ttul_Mercenary& record = window.FEntries[i];
    record.Kind = hire.Kind;
    record.Name = GB(hire.Name);
    record.Level = uint16_t(hire.Level);
    record.Experience = hire.Experience;
    record.Qi = hire.Qi;
    record.MaxQi = hire.MaxQi;
    record.Price = hire.Price;
  }
  window.Open(window.FRequestedPage);
  return TEffectEnd::Now;
}

TEffectEnd Command2(const TServiceCall& Call) {
  Sender()->SendHeadquartersBid(1, uint8_t(Argument(Call)), 0);
  return TEffectEnd::Now;
}

TEffectEnd Command3(const TServiceCall& Call) {
  // A missing OrgManager and a rank other than 1 end in the same refusal, before any bid state is
  // touched.
  if (!OrgManager || OrgManager->GetMyRank() != 1) return Refuse("非帮主");
  // Stored before the input opens because the callback receives only the price; the headquarters
  // has to be remembered here.
  OrgManager->FBidHq = uint8_t(Argument(Call));
  if (TextInputForm)
    TextInputForm->ShowNumberInput(GB("请输入要竞标的价钱"), 0, [](bool OK, int32_t Price) {
      // Runs once the input is answered, so OrgManager is tested again instead of relying on the
      // check made when the command started.
      if (OrgManager) OrgManager->OnBidAmount(OK, Price);
    });
  return TEffectEnd::Now;
}

TEffectEnd Command4(const TServiceCall& Call) {
  if (OwnManOrgId() == 0) return Refuse("你不是组织成员");
  // Without an NPC or a command form the previous talk target stays, and the request still goes
  // out.
  if (const Twb_NPC* npc = Call.Npc(); npc && CommandForm) CommandForm->FTalkTargetId = npc->FNpcId;
  if (OrgManager) OrgManager->FBidHq = uint8_t(Argument(Call));
  Sender()->SendFamily94(8, 0, uint8_t(Argument(Call)), "");
  return TEffectEnd::Now;
}

TEffectEnd Command10(const TServiceCall& Call) {
  // The argument fills one byte and three zero bytes follow, so 300 is sent as 2C 00 00 00.
  Sender()->SendTournamentCommand(8, Byte(Argument(Call)) + std::string(3, '\0'));
  return TEffectEnd::Now;
}

// The timed cursor action: the animated cursor for the argument's seconds;
// its end (or a break) ends the effect.
TEffectEnd Command12(const TServiceCall& Call) {
  if (MouseCursor) {
    // The seconds come from the map's effect table: their milliseconds are
    // held to what the cursor's count can take.
    MouseCursor->SetTimedDuration(ClampToInt32(int64_t(Argument(Call)) * 1000));
    MouseCursor->SetActionCursor(2, 53, "cursor\\Cur40_02.ani");
  }
  return TEffectEnd::Waits;
}

// The tool-group list: a scrolled list of the 27 tool groups whose bar
// stands at x 361, its buttons at x 362; the hovered group's items show
// beside it.
TEffectEnd ToolGroupList() {
  TListSetup setup{"get003", 280, 85, 411, 368, GB("请选择工具组"), {65028, 65535}, {22, 45}, -1,
                   ToolGroupChoice, {}};
  // Group numbers start at 1, so the first row of the list is group 1.
  for (int32_t group = 1; group <= ToolGroupCount; ++group) setup.Lines.push_back(ToolGroupName(group));
  TDorv_Form* list = SetUpList(setup);
  if (!list) return TEffectEnd::Now;
  list->OnHover = ToolGroupHover;
  list->ScrollBar->SetBounds(361, list->ScrollBar->FUpButton->FTop, 15, 368 - 87);
  list->SetScrollUpButton(362, 0, 0, 0);
  list->SetScrollDownButton(362, 313, 0, 0);
  list->SetScrollThumb(362, 0, 0, 0);
  // This shift is relative to the positions set above and must follow them: the buttons' 362
  // becomes 360.
  list->OffsetScrollBar(-2, -28);
  list->ShowList(2);
  return TEffectEnd::Now;
}

TEffectEnd Command33(const TServiceCall& Call) {
  std::string payload;
  // Argument 3 opens a list and returns without a request. The other listed arguments choose the
  // last payload byte, and an unlisted one leaves the payload empty.
  switch (Argument(Call)) {
    case 1: payload = "\x01"; break;
    case 2: payload = "\x02"; break;
    case 4: payload = "\x1E"; break;
    case 5: payload = "\x1F"; break;
    case 6: payload = "\x20"; break;
    case 3: return ToolGroupList();
    default: break;
  }
  // The prefix is added only to a chosen byte: argument 4 gives 7F E3 00 00 C8 1E, while 7 sends
  // the request with no payload.
  if (!payload.empty()) payload = LittleEndian(58239, 2) + std::string(2, '\0') + char(200) + payload;
  // The effect ends before the request goes.
  Call.Scene.EndEffect();
  Sender()->SendFamilyA3(18, payload);
  // Ended instead of Now, because EndEffect has already been called above.
  return TEffectEnd::Ended;
}

// Arguments 2, 3 and 6 send the same request and differ only in the mode kept in HighLevelSkill:
// 1, 2 and 3.
TEffectEnd Command36(const TServiceCall& Call) {
  switch (Argument(Call)) {
    case 1: Sender()->SendDepositItems(); break;
    case 2: Sender()->RequestDepositPlayers(); if (HighLevelSkill) HighLevelSkill->FDepositMode = 1; break;
    case 3: Sender()->RequestDepositPlayers(); if (HighLevelSkill) HighLevelSkill->FDepositMode = 2; break;
    case 6: Sender()->RequestDepositPlayers(); if (HighLevelSkill) HighLevelSkill->FDepositMode = 3; break;
    case 4: Sender()->SendCollectDepositedItems(); break;
    case 5: Sender()->RequestDepositedItems(); break;
    default: break;
  }
  return TEffectEnd::Now;
}

TEffectEnd Command39(const TServiceCall& Call) {
  if (Argument(Call) != 2) return TEffectEnd::Now;
  return Campaign(51858, 0, 480200, 14);
}

TEffectEnd Command45(const TServiceCall& Call) {
  const int32_t side = Argument(Call);
  if (side >= 1 && side <= 3) Sender()->SendSeaZoneCommand(8, Byte(side));
  return TEffectEnd::Now;
}

TEffectEnd Command47(const TServiceCall& Call) {
  Twb_NPC* npc = Call.Npc();
  // Both ends of the id range count, which makes ten ids. The null test comes first because the
  // NPC is dereferenced below.
  if (!npc || npc->FNpcId < 41234 || npc->FNpcId > 41243) return TEffectEnd::Now;
  // Only the ten trap kinds make a trap; another kind leaves the NPC shown.
  StartMechanismTrap(Argument(Call) - 2, *npc);
  return TEffectEnd::Now;
}

TEffectEnd Command48(const TServiceCall& Call) {
  const int32_t value = Argument(Call);
  if (value >= 1 && value <= 7) Sender()->SendFamily9E55(Byte(value));
  return TEffectEnd::Now;
}

TEffectEnd Command49(const TServiceCall& Call) {
  if (Argument(Call) != 1) return TEffectEnd::Now;
  // For role 1001 the payload is 03, E9 03 00 00, 58 02 00 00, 01 00; the last pair is fixed, as
  // only argument 1 gets here.
  return One(174, "\x03" + LittleEndian(uint32_t(OwnRole->FId), 4) + LittleEndian(600, 4) +
                      LittleEndian(uint32_t(Argument(Call)), 2));
}

TEffectEnd Command52(const TServiceCall& Call) {
  if (Carried(33250) == 0) return Refuse("身上无聚宝盒");
  const int32_t size = Argument(Call);
  // Also keeps the index into the four-element table below within bounds.
  if (size < 1 || size > 3) return TEffectEnd::Now;
  // Entry 0 is a filler so that size indexes directly. Size 2 needs 400000: 399999 is refused, and
  // the exact amount passes.
  const uint32_t least[4] = {0, 200000, 400000, 800000};
  if (OwnRoleMoney() < least[size]) return Refuse("金钱不足");
  return One(193, Byte(size));
}

}  // namespace

// A handler is reachable only through its number here, so a new one needs its own Register line.
void RegisterSceneFeatureCommands(ServiceTable& Table) {
  Table.Register(1, "Command1", Command1);
  Table.Register(2, "Command2", Command2);
  Table.Register(3, "Command3", Command3);
  Table.Register(4, "Command4", Command4);
  Table.Register(10, "Command10", Command10);
  Table.Register(12, "Command12", Command12);
  Table.Register(32, "Command32", [](const TServiceCall&) {
    OpenServerListPopup(255, 110, "");
    return TEffectEnd::Now;
  });
  Table.Register(33, "Command33", Command33);
  Table.Register(36, "Command36", Command36);
  Table.Register(39, "Command39", Command39);
  Table.Register(45, "Command45", Command45);
  Table.Register(46, "Command46", [](const TServiceCall&) {
    StartArrowVolley();
    return TEffectEnd::Now;
  });
  Table.Register(47, "Command47", Command47);
  Table.Register(48, "Command48", Command48);
  Table.Register(49, "Command49", Command49);
  Table.Register(52, "Command52", Command52);
}
