// The tournament and champion-king sub-codes of 169. The body a handler
// gets starts with its sub-code; the payload follows. A payload cut short
// ends the handling at the first missing field (a range error).
#include "contests/contest_messages.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "chat/notice.h"
#include "contests/king_windows.h"
#include "contests/tournament_windows.h"
#include "engine/wb_bounded.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"

namespace {

// Turns the contest sub-codes of message 169 into notices, window contents and stage records.
// RegisterContestMessages binds ranges of sub-codes to handlers, which read their payload from
// offset 1 because byte 0 is the sub-code itself. Result codes are looked up in a text table;
// tournament lists go to a window that already exists, while histories, the prize choice, the
// register and the prize list make theirs through MadeAndRegistered. The champion-king handlers
// write the records in Twb_StageCtrl first and refresh or size the window afterwards, so it shows
// the new rows.
constexpr size_t MatchFieldBytes = 10;
// The prize choice carries at most eight earlier choices.
constexpr size_t MostPrizeCodes = 8;
constexpr uint8_t PrizeTooLate = 9, PrizeNotPlaced = 10;
constexpr size_t PrizeRecordBytes = 4, PrizeNameBytes = 20;
// The prize list stores one row fewer than it has.
constexpr int StoredPrizeRows = Twb_StageCtrl::KingPrizeRows - 1;

// A row applies only when both the sub-code and the result match, so the same result number can
// carry another text under another sub-code.
struct TResultText {
  uint8_t SubCode, Result;
  const char* Text;
};
constexpr TResultText ResultTexts[] = {
    {3, 0, "您的实战不满足要求, 报名失败"}, {3, 1, "目前未办比赛或报名结束"}, {3, 2, "报名成功"},
    {3, 3, "参赛名额已满"},                 {3, 4, "已经报名过"},             {4, 1, "目前未办比赛或报名结束"},
    {4, 2, "取消报名成功"},                 {4, 3, "你未参加比赛"},           {12, 1, "非报名时间"},
    {12, 2, "报名成功"},                    {12, 3, "报名额满"},              {12, 4, "有队友已报过名"},
    {12, 5, "资格不符小队非五人"},          {12, 6, "小队名字已有人使用"},    {13, 1, "非报名时间"},
    {13, 2, "删除成功"},                    {13, 3, "找不到"},                {13, 4, "人数不对"},
};

// The sub-codes of 169 that change nothing.
constexpr std::pair<uint8_t, uint8_t> IgnoredSubCodes[] = {
    {0, 0},     {11, 11},   {50, 50},   {61, 69},   {74, 74},   {76, 79},
    {87, 89},   {95, 96},   {139, 139}, {155, 169}, {199, 199}, {216, 255},
};

// A pair without a row, such as 3 with 5 or 12 with 0, runs through the loop and shows nothing.
void ShowResult(uint8_t SubCode, uint8_t Result) {
  for (const TResultText& row : ResultTexts)
    if (row.SubCode == SubCode && row.Result == Result) return Notice(row.Text);
}

// 3 and 4: [unused][result]; 12 and 13: [result].
void OnTournamentResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  // The result sits at a different offset in the two layouts: 03 00 02 gives result 2 from byte 2,
  // and 0C 06 gives result 6 from byte 1.
  ShowResult(sub, BodyByte(Body, sub <= 4 ? 2 : 1));
}

// 5: [unused][kind][list]: the martial-arts tournament's lists.
void OnWugonLists(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 2);
  // Kind 0 is tested before the window, so this notice appears even when no window exists to take
  // a list.
  if (kind == 0) return Notice("目前未办比赛或报名结束");
  if (!WugonRaceForm) return;
  const std::string list = BodyRest(Body, 3);
  if (kind == 1) WugonRaceForm->ShowOwnSchedule(list);
  if (kind == 2) WugonRaceForm->ShowPlayerSchedule(list);
  if (kind == 3) WugonRaceForm->ShowTopEight(list);
  if (kind == 4) WugonRaceForm->ShowResults(list);
}

// The history answers: none held, an edition not held yet, or the window.
template <class Form, class Show>
void HistoryAnswer(std::unique_ptr<Form>& Window, uint16_t Held, uint16_t Asked, Show ShowIt) {
  // Zero has to be tested first: with held 0 and asked 0 the next test would pass and open a
  // window for no edition. Both refusals return before the window is made.
  if (Held == 0) return Notice("目前未办比赛或报名结束");
  if (Held < Asked) return Notice("欲查询届数尚未举办");
  ShowIt(MadeAndRegistered(Window));
}

// 6: [held:2][asked:2][winners].
void OnWugonHistory(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t held = BodyWord(Body, 1), asked = BodyWord(Body, 3);
  const std::string rest = BodyRest(Body, 5);
  HistoryAnswer(WugonHistoryForm, held, asked,
                [&](Twb_WugonHistoryForm& Form) { Form.Show(held, asked, rest); });
}

// 7: [place][result][earlier choices:2 ...]: the prize choice.
void OnPrizeChoice(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t place = BodyByte(Body, 1), result = BodyByte(Body, 2);
  // The refusals return before the form is touched, so one that is already open keeps its prizes.
  if (result == PrizeTooLate) return Notice("选择奖品之时限已过");
  if (result == PrizeNotPlaced) return Notice("你不是前三名");
  Twb_PrizeForm& form = MadeAndRegistered(PrizeForm);
  // Clearing comes before the codes are read, so a body that fails on a ninth or a cut code leaves
  // an empty form and not the previous prizes.
  form.Clear();
  uint16_t codes[MostPrizeCodes] = {};
  size_t count = 0;
  for (size_t at = 3; at < Body.size(); at += 2) {
    // Tested before the write, which keeps count within the eight entries of codes.
    if (count == MostPrizeCodes) throw ERangeError("more than eight prize codes");
    codes[count++] = BodyWord(Body, at);
  }
  form.Load(int32_t(count), codes, place);
  if (MenuHandler) MenuHandler->FocusControl(&form);
}

// 8: [sect:2][kind][list]: the lists of one sect's tournament, for its
// window only.
void OnFactionLists(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t sect = BodyWord(Body, 1);
  const uint8_t kind = BodyByte(Body, 3);
  if (kind == 0) return Notice("未有比赛或查无此人");
  // One window serves one sect at a time. A list for sect 12 that arrives while the window shows
  // sect 13 is dropped.
  if (!FactionRaceForm || FactionRaceForm->FSectId != sect) return;
  const std::string list = BodyRest(Body, 4);
  if (kind == 1) FactionRaceForm->ShowOwnSchedule(list);
  if (kind == 2) FactionRaceForm->ShowPlayerSchedule(list);
  if (kind == 3) FactionRaceForm->ShowResults(list);
}

// 9: [sect:2][held:2][asked:2][heroes].
void OnFactionHistory(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t sect = BodyWord(Body, 1), held = BodyWord(Body, 3), asked = BodyWord(Body, 5);
  const std::string rest = BodyRest(Body, 7);
  // Show takes the names before the asked edition here, unlike the martial-arts history, where
  // both numbers come first.
  HistoryAnswer(FactionHistoryForm, held, asked,
                [&](Twb_FactionHistoryForm& Form) { Form.Show(sect, held, rest, asked); });
}

// 14-19: the team tournament's lists, the whole payload.
void OnTeamLists(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!Zov_NpcRaceForm) return;
  const std::string list = BodyRest(Body, 1);
  switch (BodyByte(Body, 0)) {
    case 14: return Zov_NpcRaceForm->ShowOwnSchedule(list);
    case 15: return Zov_NpcRaceForm->ShowOtherSchedule(list);
    case 16: return Zov_NpcRaceForm->ShowTopEight(list);
    case 17: return Zov_NpcRaceForm->ShowResults(list);
    case 18: return Zov_NpcRaceForm->ShowTeamMembers(list);
    // The handler is registered for 14-19, so this branch receives 19.
    default: return Zov_NpcRaceForm->ShowTeamList(list);
  }
}

// 20: [held:2][asked:2][names]: the team tournament's history, written
// into the team window's lines.
void OnTeamHistory(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!Zov_NpcRaceForm) return;
  const uint16_t held = BodyWord(Body, 1), asked = BodyWord(Body, 3);
  Tzov_NpcRaceForm& form = *Zov_NpcRaceForm;
  form.FLines.clear();
  form.AddLine(GB("已经办 ") + std::to_string(held) + GB("几届"));
  form.AddLine(GB("  第") + std::to_string(asked) + GB("几届"));
  size_t at = 5;
  // The heading is added only when at least one name follows; without names the window holds just
  // the two edition lines.
  if (at < Body.size()) form.AddLine(GB("前八强名单"));
  while (at < Body.size()) {
    // Each name is a length byte and its characters: 03 41 6E 6E advances by four. A length of
    // zero still advances by one, so the loop ends.
    const uint8_t length = BodyByte(Body, at);
    form.AddLine(GB("队员: ") + BodyBytes(Body, at + 1, length));
    at += 1 + size_t(length);
  }
}

// One register record from Body at Offset; a record the body does not hold
// whole is stored empty.
void StoreTeam(TKingTeamRecord& Team, const std::string& Body, size_t Offset) {
  // Emptied before the size test, so that an old team does not survive in a slot the body no
  // longer covers.
  Team = TKingTeamRecord{};
  if (Body.size() < Offset + TKingTeamRecord::Size) return;
  const char* at = Body.data() + Offset;
  std::memcpy(Team.Password, at, sizeof Team.Password);
  at += sizeof Team.Password;
  for (auto& member : Team.Members) {
    std::memcpy(member, at, sizeof member);
    at += sizeof member;
  }
}

void RefreshKingForm() {
  if (KingForm) KingForm->Refresh();
}

// 170: the 20 records of the register.
void OnKingTeams(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  // A body with two records fills slots 0 and 1 and leaves the other eighteen empty, because
  // StoreTeam stores what is missing as an empty record.
  for (int k = 0; k < Twb_StageCtrl::KingTeamCount; ++k)
    StoreTeam(Stage.FKingTeams[k], Body, 1 + TKingTeamRecord::Size * size_t(k));
  // The full register makes the window if there is none, whereas 171 and 172 refresh an existing
  // one.
  MadeAndRegistered(KingForm).Refresh();
}

// 171: [team 1-20][record].
void OnKingTeam(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const uint8_t index = BodyByte(Body, 1);
  if (index < 1 || index > Twb_StageCtrl::KingTeamCount) return;
  // Called for its range check alone. Without it a cut record would reach StoreTeam, which empties
  // the slot instead of leaving the team as it was.
  BodyBytes(Body, 2, TKingTeamRecord::Size);  // the whole record, or nothing
  StoreTeam(Stage.FKingTeams[index - 1], Body, 2);
  RefreshKingForm();
}

// 172: [team 1-20]: the team's names are emptied, its bytes stay.
void OnKingTeamFreed(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const uint8_t index = BodyByte(Body, 1);
  if (index < 1 || index > Twb_StageCtrl::KingTeamCount) return;
  TKingTeamRecord& team = Stage.FKingTeams[index - 1];
  // Byte 0 is the length of the name, so zero makes it read as empty while the characters behind
  // it remain.
  team.Password[0] = 0;
  for (auto& member : team.Members) member[0] = 0;
  RefreshKingForm();
}

// 175: [code:2][quantity:2] records: the prize list. Every record counts;
// rows 1-599 are stored.
void OnKingPrizes(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  // Every row is reset first; otherwise a list shorter than the last one would leave old prizes
  // behind its end.
  for (TKingPrizeRecord& row : Stage.FKingPrizes) row = TKingPrizeRecord{};
  const size_t count = BodyRecords(Body, 1, PrizeRecordBytes);
  // With 650 records the loop stops after index 598, and the last row of the array stays empty.
  for (size_t i = 0; i < count && i < size_t(StoredPrizeRows); ++i) {
    TKingPrizeRecord& row = Stage.FKingPrizes[i];
    row.ItemCode = BodyWord(Body, 1 + PrizeRecordBytes * i);
    row.Quantity = BodyWord(Body, 3 + PrizeRecordBytes * i);
    row.ItemName = ItemName(row.ItemCode);
    CutGbText(row.ItemName, PrizeNameBytes);
  }
  // An empty list has already cleared the stored rows, but it makes no box and leaves the item
  // count of an existing one alone.
  if (count == 0) return;
  // The box gets the full count, not the stored one, so 650 records give 650 items, of which those
  // past the stored rows read as empty.
  MadeAndRegistered(KingBox).SetItemCount(int32_t(std::min<size_t>(count, INT32_MAX)));
}

// 176: the prize box closes.
void OnKingBoxClosed(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (KingBox) KingBox->Close();
}

}  // namespace

void HandleMsg169(Twb_StageCtrl&, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  if (sub == 2) {
    if (MessageForm) MessageForm->ShowText(GB("报名失败！"));
    return;
  }
  if (sub != 1) return;
  // The account takes bytes 1-10 and the password bytes 11-20; substr shortens either one when the
  // body ends earlier.
  const std::string account = Body.substr(1, MatchFieldBytes);
  // substr throws when its start lies beyond the end, so the size test turns a missing password
  // into an empty one.
  const std::string password = Body.size() > 1 + MatchFieldBytes ? Body.substr(1 + MatchFieldBytes, MatchFieldBytes)
                                                                 : std::string();
  MadeAndRegistered(JoinRaceForm).ShowAccount(account, password);
}

void RegisterContestMessages(SubcodeTable& Table) {
  for (const auto& [first, last] : IgnoredSubCodes) Table.Ignore(first, last);
  // The lambda adapts HandleMsg169, which takes no code argument, to the handler signature the
  // table expects.
  Table.Register(1, 2, "HandleMsg169", [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    HandleMsg169(Stage, Body);
  });
  Table.Register(3, 4, "OnTournamentResult", OnTournamentResult);
  Table.Register(5, 5, "OnWugonLists", OnWugonLists);
  Table.Register(6, 6, "OnWugonHistory", OnWugonHistory);
  Table.Register(7, 7, "OnPrizeChoice", OnPrizeChoice);
  Table.Register(8, 8, "OnFactionLists", OnFactionLists);
  Table.Register(9, 9, "OnFactionHistory", OnFactionHistory);
  Table.Register(12, 13, "OnTournamentResult", OnTournamentResult);
  Table.Register(14, 19, "OnTeamLists", OnTeamLists);
  Table.Register(20, 20, "OnTeamHistory", OnTeamHistory);
  Table.Register(170, 170, "OnKingTeams", OnKingTeams);
  Table.Register(171, 171, "OnKingTeam", OnKingTeam);
  Table.Register(172, 172, "OnKingTeamFreed", OnKingTeamFreed);
  Table.Register(175, 175, "OnKingPrizes", OnKingPrizes);
  Table.Register(176, 176, "OnKingBoxClosed", OnKingBoxClosed);
}
