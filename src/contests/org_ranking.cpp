// Three small events of 169: the contest of the first organisation under
// heaven (149 kind 1 and 215 kinds 1-4: the recommendation ranking in the
// shared list window, the vote, entry and battle notices), the festival
// visa and the lantern festival's zodiac draw (212). Kind 0 of 149 and 215
// carries battle values and is registered with the battle marks. The body a
// handler gets starts with its sub-code and kind; a payload cut short ends
// the handling at the first missing field.
#include <cstdint>
#include <iterator>
#include <string>

#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "contests/contest_messages.h"
#include "frame/dorv_form.h"
#include "shell/service_windows_api.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "ui/server_lists.h"
#include "world/wb_man.h"
#include "world/wb_org.h"

namespace {

constexpr uint8_t ZodiacSigns = 12;

// Text left-aligned in Width bytes, as "%-Ns" writes it (never cut).

std::string RankingRow(const std::string& Rank, int64_t Points, const std::string& Name) {
  return "   " + PadRight(Rank, 10) + PadRight(std::to_string(Points), 8) + Name;
}

// An organisation's name from the directory; "-" for id 0 or one it lacks.
std::string OrgName(uint32_t Id) {
  if (Id == 0 || !OrgManager) return "-";
  const int32_t index = OrgManager->IndexOf(int16_t(Id));
  return index < 0 ? "-" : OrgManager->GetName(index);
}

// The ranking window with the three rows given, then the own
// organisation's points under its name.
void ShowRanking(const std::string (&Rows)[3], int64_t OwnPoints) {
  if (!Dorv_Form) return;
  TDorv_Form& w = *Dorv_Form;
  w.SetBounds(280, 150, 217, 353);
  w.BackPicture = "amuse21";
  w.Title = GB("天下第一帮 - 举荐值排名");
  w.Header = GB("   名次      举荐值  组织名称");
  w.HeaderColor = 0xF800;
  w.TitleColor = 31;
  w.LargeTitle = 1;
  w.RowColor = 2113;
  w.RowLeft = 20;
  w.HeaderLeft = 20;
  w.AddLine("");
  for (const std::string& row : Rows) w.AddLine(row);
  w.AddLine(RankingRow(GB("所属组织"), OwnPoints, OrgName(OwnRole ? OwnRole->GetOrgId() : 0)));
  w.ShowList(1);
}

// 149 kind 1: [own points:4] and three [rank][points:4][name length][name].
void OnRankingRecords(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t own = BodyInt32(Body, 2);
  std::string rows[3];
  size_t at = 6;
  for (std::string& row : rows) {
    const uint8_t rank = BodyByte(Body, at);
    const int32_t points = BodyInt32(Body, at + 1);
    const uint8_t length = BodyByte(Body, at + 5);
    const std::string name = BodyBytes(Body, at + 6, length);
    row = RankingRow(std::to_string(rank), points, length == 0 ? "-" : name);
    at += 6 + length;
  }
  ShowRanking(rows, own);
}

// 215 kinds 1-4 of the contest. Kind 1: three [organisation:4][points:4]
// and the own points, missing fields read as 0; kind 2: [result] and, for
// result 1, [points]; kinds 3 and 4: [result].
void OnOrgContest(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 1);
  if (kind == 1) {
    TNetCommon_Read reader;
    reader.SetBuffer(Body, 3);
    std::string rows[3];
    for (int i = 0; i < 3; ++i) {
      const uint32_t org = reader.ReadLongWord();
      const uint32_t points = reader.ReadLongWord();
      rows[i] = RankingRow(std::to_string(i + 1), points, OrgName(org));
    }
    return ShowRanking(rows, reader.ReadLongWord());
  }
  static const char* const VoteTexts[] = {"没有组织不能使用", "", "不是投票时间"};
  static const char* const EntryTexts[] = {"不是排名前三的组织", "天下第一帮活动尚未开启", "天下第一帮开始时间未到",
                                           "实战经验不足", "金钱不足", "不能组队", "没有组织", "不能参加战斗",
                                           "没有帮派参与，活动结束", "参战时间已过", "参战失败！"};
  static const char* const BattleTexts[] = {"战斗还有10分钟结束", "战斗还有5分钟结束",
                                            "战斗结束，接下来发送获胜组织的奖励"};
  const uint8_t result = BodyByte(Body, 2);
  if (kind == 2 && result == 1)
    return Notice(GB("使用成功，当前组织举荐值为：") + std::to_string(BodyByte(Body, 3)));
  if (kind == 2 && result < std::size(VoteTexts)) return Notice(VoteTexts[result]);
  if (kind == 3 && result < std::size(EntryTexts)) return Notice(EntryTexts[result]);
  if (kind == 4 && result < std::size(BattleTexts)) return Notice(BattleTexts[result]);
}

// 212: [kind] and, for kinds 1 and 2, [number]: the visa stamp (1), the
// zodiac draw (2), the own character's zodiac prize (3).
void OnVisaAndZodiac(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 1);
  if (kind == 3) {
    if (wb_Mans && wb_Mans->MyRole) wb_Mans->MyRole->FZodiacPrize |= 1;
    return;
  }
  const uint8_t number = BodyByte(Body, 2);
  if (kind == 1) {
    if (number == 0) return Notice("签注失败或没有签注");
    const TServiceWindowsApi& windows = ServiceWindows();
    const std::string visa = windows.VisaText ? windows.VisaText(number) : std::string();
    if (!visa.empty()) Notice(GB("签注:") + visa);
    return;
  }
  if (kind != 2 || number < 1 || number > ZodiacSigns) return;
  if (NoteForm2) NoteForm2->AddLine(GB("元宵生肖猜猜乐开奖了！"), 24, -1);
  if (ServiceWindows().StartZodiacDraw) ServiceWindows().StartZodiacDraw(number);
}

}  // namespace

void RegisterOrgRanking(SubcodeTable& Table) {
  Table.Subcodes(149).Register(1, 1, "OnRankingRecords", OnRankingRecords);
  Table.Subcodes(215).Register(1, 4, "OnOrgContest", OnOrgContest);
  Table.Register(212, 212, "OnVisaAndZodiac", OnVisaAndZodiac);
}
