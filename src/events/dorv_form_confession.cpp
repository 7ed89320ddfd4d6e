// The confession board of the shared list window: the festival
// matchmaker's menu (view the ranking, post, cheer, delete), the ranking
// whose hovered row shows the whole confession in its pop-up, and the
// confession list whose row is cheered for. The tables are the server's
// last answers (events/confession.h).
#include <string>

#include "chat/notice.h"
#include "events/confession.h"
#include "frame/dorv_form.h"
#include "frame/valent_note_pop.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role_type.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_dialogs.h"
#include "world/man_helpers.h"

namespace {

// Must be in the own bags for a cheer to be sent; when it is gone, the player is told that today's
// cheer is used up.
constexpr uint16_t CheerItem = 64589;
// Cheering and deleting cost 10,000.
constexpr uint32_t ConfessionFee = 10000;
// Compared with the count of the list last received, so posting is refused from 999 entries on,
// one short of the table's 1000.
constexpr int32_t MostConfessions = 999;
// Widths in bytes, not characters. The header's second heading also starts at byte 12: six bytes
// of "告白者" and six spaces.
constexpr size_t ConfessorColumn = 12, TargetColumn = 11;
// The requests of the confession desk ('1' 0xAA and the kind).
constexpr uint8_t ViewRankingRequest = 1, ViewListRequest = 3, DeleteRequest = 4;
// Joined as a C string, so none of these bytes may be zero. The id follows in little-endian order:
// 0x01020304 is sent as 31 AA 05 04 03 02 01.
constexpr const char* CheerRequest = "\x31\xAA\x05";

// The ranking's and the list's common layout; the list is further right.
void ConfessionListLayout(TDorv_Form& W, int32_t Left, const char* Title) {
  W.SetBounds(Left, 140, 295, 280);
  W.BackPicture = "cwugon2";
  W.LargeTitle = 1;
  W.Title = GB(Title);
  W.TitleColor = 1344;
  W.TitleTop = 30;
  W.RowColor = 31;
  W.RowLeft = 40;
  W.Header = GB("告白者") + std::string(6, ' ') + GB("对象") + std::string(6, ' ') + GB("人气");
  W.HeaderColor = 2113;
  // The header stands under the large title (24 high from y 30), not across
  // it, and starts where the rows start, not on the border.
  W.HeaderTop = 56;
  W.HeaderLeft = W.RowLeft;
  W.FBarLeft = 272;
  W.FBarTop = 70;
  W.FBarHeight = 230;
}

std::string ConfessionRow(const std::string& Confessor, const std::string& Target, int32_t Popularity) {
  return PadRight(Confessor, ConfessorColumn) + PadRight(Target, TargetColumn) + std::to_string(Popularity);
}

// Declared ahead because the menu's callbacks name these before their definitions further down.
void ConfessionDeleteConfirm(bool OK);
void ConfessionCheerChoice(TDorv_Form& W, int32_t Row);
void ConfessionCheerConfirm(bool OK, int32_t Id);
void ConfessionHover(TDorv_Form& W, int32_t Index);

}  // namespace

void ConfessionMenuChoice(TDorv_Form& W, int32_t Row) {
  // The menu occupies this same window, so it closes before a list is filled in; after a refusal
  // or an unknown row it simply stays closed.
  W.Close();
  switch (Row) {
    case 1: {
      // Asked even when the table is empty. The rows below come from the answer already held, so
      // the reply to this request serves a later opening.
      if (MsgSender) MsgSender->SendServiceDeskRequest(ViewRankingRequest);
      if (ConfessionBoardCount <= 0) return Notice(GB("目前没有任何告白"), 0);
      ConfessionListLayout(W, 170, "告白排行榜");
      W.OnHover = [&W](int32_t I) { ConfessionHover(W, I); };
      for (const TConfessionEntry& entry : ConfessionBoard) {
        // Unused entries are zeroed, so the first id 0 ends the ranking.
        if (entry.Id() == 0) break;
        W.AddLine(ConfessionRow(entry.PosterName(), entry.AddressedName(), entry.Popularity()));
      }
      W.ShowList(2);
      W.SetLineHeight(20);
      // With rows from 80, the header at 56 stays clear above them.
      W.SetTextTop(80);
      return;
    }
    case 2: {
      if (ConfessionListCount >= MostConfessions)
        return Notice(GB("『告白名额已满，请等待有空的名额，再告白。』"), 0);
      const int32_t own = OwnPlayerId();
      // Goes through the whole table; the test for 0 keeps unused entries from matching an own id
      // of 0.
      for (const TConfessionListEntry& entry : ConfessionList)
        if (entry.Id() != 0 && entry.Id() == own) return Notice(GB("您已经告白过了"), 0);
      // The item, the barred item and the money, then the letter.
      return ConfessionServiceAnswer();
    }
    case 3: {
      if (MsgSender) MsgSender->SendServiceDeskRequest(ViewListRequest);
      if (ConfessionListCount <= 0) return Notice(GB("目前没有任何告白"), 0);
      ConfessionListLayout(W, 230, "告白名单");
      // The chosen row counts from 1, while the ranking's hover index counts from 0.
      W.OnChoose = [&W](int32_t R) { ConfessionCheerChoice(W, R); };
      for (const TConfessionListEntry& entry : ConfessionList) {
        if (entry.Id() == 0) break;
        W.AddLine(ConfessionRow(entry.Confessor(), entry.Target(), entry.Popularity()));
      }
      W.ShowList(2);
      W.SetLineHeight(20);
      W.SetTextTop(80);
      return;
    }
    case 4:
      if (Dorv_OKCancelForm)
        Dorv_OKCancelForm->ShowCountdown(
            0, GB("确定要删除告白？ 需要手续费1万两。"), 0,
            [](bool OK, int32_t) { ConfessionDeleteConfirm(OK); }, TDialogOwner(W));
      return;
    default: return;
  }
}

namespace {

void ConfessionDeleteConfirm(bool OK) {
  if (!OK) return;
  // Exactly 10,000 is enough and 9,999 is refused. The money is only compared here, not deducted.
  if (OwnRoleMoney() < ConfessionFee) return Notice(GB("身上金钱不足。"), 0);
  if (MsgSender) MsgSender->SendServiceDeskRequest(DeleteRequest);
}

void ConfessionCheerChoice(TDorv_Form& W, int32_t Row) {
  if (Row < 1 || size_t(Row) > ConfessionListEntries) return;
  // Rows were added from entry 0 without gaps, so row 1 is entry 0.
  const TConfessionListEntry& entry = ConfessionList[size_t(Row - 1)];
  const std::string confessor = entry.Confessor();
  // The id travels through the countdown to its answer, so the cheer goes to the person named in
  // the question even if the list is reloaded meanwhile.
  if (entry.Id() != 0 && !confessor.empty() && Dorv_OKCancelForm)
    Dorv_OKCancelForm->ShowCountdown(
        entry.Id(), GB("确定要为") + confessor + GB("加油？") + GB("需要手续费1万两"), 0,
        [](bool OK, int32_t Id) { ConfessionCheerConfirm(OK, Id); }, TDialogOwner(W));
  W.Close();
}

void ConfessionCheerConfirm(bool OK, int32_t Id) {
  if (!OK) return;
  if (!OwnRoleCompareItemCount(CheerItem, 0, 1)) return Notice(GB("您今日已经加油过了。"), 0);
  if (OwnRoleMoney() < ConfessionFee) return Notice(GB("身上金钱不足"), 0);
  if (MsgSender) MsgSender->SendRaw(CheerRequest + IntToLEBytes4(Id));
}

void ConfessionHover(TDorv_Form& W, int32_t Index) {
  TValentNotePop& pop = *W.NotePop;
  if (Index < 0 || size_t(Index) >= ConfessionBoardEntries) return pop.SetVisible(false);
  // Registered on the first hover; the check keeps later hovers from adding the pop-up again.
  if (MenuHandler && !MenuHandler->IsRegistered(&pop)) MenuHandler->AddForm(&pop);
  const TConfessionEntry& entry = ConfessionBoard[size_t(Index)];
  pop.Lines.clear();
  pop.PlaceThumb();
  if (entry.Id() == 0) return;
  // Lines beyond the pop-up's limit are dropped silently.
  const auto add = [&pop](const std::string& Line) {
    if (pop.Lines.size() < TValentNotePop::MaxLines) pop.Lines.push_back(Line);
  };
  add(std::string());
  add(GB("告白者：") + entry.PosterName());
  add(GB("对象 ： ") + entry.AddressedName());
  add(GB("标题：") + entry.Title());
  // The label is cut together with the text: its six bytes leave 19 for the first line, so 60
  // bytes of content give lines of 25, 25 and 16.
  for (const std::string& line : ConfessionLines(GB("内容：") + entry.Content())) add(line);
  add(std::string());
  const std::string reply = entry.Reply();
  if (!reply.empty()) {
    add(entry.AddressedName() + GB(" 的回覆："));
    for (const std::string& line : ConfessionLines(reply)) add(line);
  }
  // Counted only after the last line is in, so that the row count covers the reply too.
  pop.SetRowCount(int32_t(pop.Lines.size()));
  pop.Popup(460, 150);
  pop.SetVisible(true);
}

}  // namespace
