// Message 191, the sect rows: founding votes, masters, posts, titles,
// punishments, warnings, expulsions, sect money and storehouse, merging and
// dissolution; they keep the sect and player directories and the own
// character in step and open the sect windows. Message 124: the client's
// side of leaving a sect. A field the body lacks, or an id or amount that
// reads negative, ends a message where it is met.
#include "social/sect/receive_handlers.h"

#include <string>

#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "social/sect/my_faction_feature.h"
#include "social/sect/my_faction_form.h"
#include "social/sect/my_faction_member.h"
#include "social/sect/sect_labels.h"
#include "social/sect/sect_own.h"
#include "social/sect/faction_rule.h"
#include "social/sect/my_faction_record.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Taken from the sect menu's own constant, so the amount deducted here cannot drift from the one
// defined there.
constexpr uint32_t SectFoundingPrice = TDorv_MyFactionForm::FoundingMoney;
constexpr uint16_t WarningLetter = 58137;
constexpr uint16_t HighestItemRow = 30000;
constexpr uint16_t FoundingVotesNeeded = 10;

// The name of a player of the directory; empty when it does not hold him.
std::string SectName(int32_t PlayerId) {
  const Twb_Player* player = SectPlayer(PlayerId);
  return player ? player->GetName() : std::string();
}

// Empty when the directory does not hold the sect, so notices built with it simply lack the name.
std::string SectTitleOf(uint16_t SectId) {
  const Twb_Faction* sect = SectRecord(SectId);
  return sect ? sect->FName : std::string();
}

// False as long as the own man does not exist, whatever the id.
bool IsOwn(int32_t PlayerId) { return SectOwnMan() && PlayerId == SectOwnId(); }

// The player's man on the map and his directory record take a sect.
void PutInSect(int32_t PlayerId, uint16_t SectId, const std::string& Name) {
  // The man on the map and the directory can hold separate player records, so both are written;
  // either may be absent. Sect 0 with an empty name takes the player out.
  Twb_Man* man = wb_Mans ? wb_Mans->FindMan(PlayerId) : nullptr;
  for (Twb_Player* record : {man ? man->FPlayer : nullptr, SectPlayer(PlayerId)}) {
    if (!record) continue;
    record->FSectId = SectId;
    record->SetSectName(Name);
  }
}

void SetOwnSect(uint16_t SectId) {
  // Keeps the role and the own player record on the same sect id. The sect's name is not touched
  // here; PutInSect sets that.
  if (OwnRole) OwnRole->SetSectId(SectId);
  if (Twb_Player* own = SectOwnPlayer()) own->FSectId = SectId;
}

template <class Form, class Make>
Form* MadeIfAbsent(std::unique_ptr<Form>& Slot, Make MakeForm) {
  // Null means a window is already open, and callers then skip filling it: a second message does
  // not replace what the player is looking at.
  if (Slot) return nullptr;
  Slot = MakeForm();
  // Registered before the caller opens the form, because opening may ask the handler for focus and
  // the modal state. The slot keeps ownership; the handler and the caller get a bare pointer.
  if (MenuHandler) MenuHandler->AddForm(Slot.get());
  return Slot.get();
}

using Handler = void (*)(Twb_StageCtrl&, const std::string&);

// --- Founding, membership and masters ---------------------------------------

// 1: [founder:4][sect:2][feature mode][name: the rest].
void OnSectFounded(Twb_StageCtrl&, const std::string& Body) {
  // Byte 0 of the body is the sub-code, so fields start at 1. All of them are read before anything
  // changes, so a body cut short does not leave a sect half entered.
  const int32_t founder = BodyId(Body, 1);
  const uint16_t sect = BodyWord(Body, 5);
  const uint8_t mode = BodyByte(Body, 7);
  const std::string name = BodyRest(Body, 8);
  if (FactionManager) FactionManager->AddSect(founder, int16_t(sect), name);
  PutInSect(founder, sect, name);
  if (IsOwn(founder)) {
    if (OwnRole) {
      const uint32_t money = OwnRole->FMoney;
      // The amount is unsigned, so a purse smaller than the price is set to 0 instead of wrapping
      // to a huge sum.
      OwnRole->UpdateAttribute(60, money < SectFoundingPrice ? 0 : money - SectFoundingPrice);
    }
    // The founder goes straight to the feature window, in the mode the server sent and with no
    // data; other players get only the notice below.
    if (auto* form = MadeIfAbsent(Dorv_MyFactionFeature, [] { return std::make_unique<TDorv_MyFactionFeature>(); }))
      form->Open(mode, std::string());
    return;
  }
  if (SectPlayer(founder))
    Notice(GB("恭贺") + SectName(founder) + GB("创立了「") + name + GB("」门派"));
}

// 4: [old master:4][new master:4][sect:2].
void OnMasterHandedOver(Twb_StageCtrl&, const std::string& Body) {
  const int32_t old = BodyId(Body, 1), next = BodyId(Body, 5);
  const uint16_t sect = BodyWord(Body, 9);
  // The directory is updated for any sect, while the notice that follows is only for members of
  // this one.
  if (Twb_Faction* record = SectRecord(sect)) record->FMasterId = next;
  if (sect != OwnSectId()) return;
  std::string text;
  // Each half is added only when that player is known, so the notice may consist of the new
  // master's name alone.
  if (SectPlayer(old)) text += SectName(old) + GB("将掌门位置让给");
  if (SectPlayer(next)) text += SectName(next);
  if (!text.empty()) Notice(text);
}

// 10: [player:4][sect:2], joined (sect not 0) or left.
void OnMemberJoined(Twb_StageCtrl&, const std::string& Body) {
  const int32_t player = BodyId(Body, 1);
  const uint16_t sect = BodyWord(Body, 5);
  // Leaving arrives as sect 0, and the name is then cleared together with the id.
  PutInSect(player, sect, sect != 0 ? SectTitleOf(sect) : std::string());
  if (!IsOwn(player)) return;
  if (sect != 0) {
    SetOwnSect(sect);
    // A new member begins as a trainee; sub-code 35 ends that, and 36 can set it to either state.
    if (FactionManager) FactionManager->FOwnTrainee = 1;
    Notice(SectName(player) + GB("已经成为") + SectTitleOf(sect) + GB("门派"));
  } else {
    if (FactionManager) FactionManager->FOwnTrainee = 0;
    SetOwnSect(0);
  }
}

// 22: [sect:2], the own sect changed.
void OnOwnSectChanged(Twb_StageCtrl&, const std::string& Body) {
  const uint16_t sect = BodyWord(Body, 1);
  Twb_Player* own = SectOwnPlayer();
  // The name and the role's id follow only if the directory knows the sect; the player record
  // takes the new id in either case.
  if (SectRecord(sect)) {
    if (own) own->SetSectName(SectTitleOf(sect));
    if (OwnRole) OwnRole->SetSectId(sect);
  }
  if (own) own->FSectId = sect;
}

// 34: [new master:4][sect:2].
void OnMasterChosen(Twb_StageCtrl&, const std::string& Body) {
  const int32_t master = BodyId(Body, 1);
  const uint16_t sect = BodyWord(Body, 5);
  if (Twb_Faction* record = SectRecord(sect)) record->FMasterId = master;
  if (SectPlayer(master)) Notice(GB("恭贺") + SectName(master) + GB("接掌") + SectTitleOf(sect) + GB("门派"));
}

// 35: [player:4][sect:2], a formal member now.
void OnFormalMember(Twb_StageCtrl&, const std::string& Body) {
  const int32_t player = BodyId(Body, 1);
  const uint16_t sect = BodyWord(Body, 5);
  if (SectPlayer(player) && SectRecord(sect))
    Notice(SectName(player) + GB("正式加入") + SectTitleOf(sect) + GB("门派"));
  // The mark is cleared even if the notice above was skipped for want of a directory record.
  if (IsOwn(player) && FactionManager) FactionManager->FOwnTrainee = 0;
}

// 36: [trainee][founded before][unused][apprentice support].
void OnOwnSectState(Twb_StageCtrl&, const std::string& Body) {
  const uint8_t trainee = BodyByte(Body, 1), founded = BodyByte(Body, 2), support = BodyByte(Body, 4);
  if (FactionManager) {
    FactionManager->FOwnTrainee = trainee;
    FactionManager->FOwnFounded = founded;
  }
  if (OwnRole) OwnRole->FApprenticeSupport = support;
}

// 51: [apprentice support].
void OnApprenticeSupport(Twb_StageCtrl&, const std::string& Body) {
  const uint8_t support = BodyByte(Body, 1);
  if (OwnRole) OwnRole->FApprenticeSupport = support;
}

// 21: [sect:2][reason]: reasons 1 and 6 the master goes, any other the
// sect ends.
void OnSectMasterGone(Twb_StageCtrl&, const std::string& Body) {
  const uint16_t sect = BodyWord(Body, 1);
  const uint8_t reason = BodyByte(Body, 3);
  // Worked out before the changes below, since SetOwnSect and Remove alter what it depends on.
  const bool own = sect != 0 && sect == OwnSectId();
  // For reason 6 the master himself also leaves the sect. This has to come before ClearMaster,
  // which would take away the id that GetMaster looks up.
  if (reason == 6 && PlayerManager && FactionManager)
    PlayerManager->ClearSect(FactionManager->GetMaster(int16_t(sect)), 0);
  if ((reason == 1 || reason == 6) && FactionManager) FactionManager->ClearMaster(int16_t(sect));
  if (own) {
    static const char* const Reasons[5] = {"掌门人被罢免成功", "门派被解散，因为门派缴不出钱",
                                           "门派被解散，因为门下无弟子",
                                           "门派被解散，因为门派持续现实1个月未满10人", "门派解散(server)"};
    // Reason 6 has no text of its own, and neither have 0 and values above 6, although those still
    // end the sect.
    if (reason >= 1 && reason <= 5) Notice(Reasons[reason - 1]);
    if (reason != 1 && reason != 6) SetOwnSect(0);
  }
  // Removal is last, so the steps above can still find the sect. Reason 3, for example, tells the
  // own members, takes them out and then drops the record.
  if (reason != 1 && reason != 6 && FactionManager) FactionManager->Remove(int16_t(sect));
}

// --- Founding votes -----------------------------------------------------------

// 38: [founder:4], an apprentice is asked for his support; 60 seconds
// without an answer count as Cancel.
void OnSupportAsked(Twb_StageCtrl& Stage, const std::string& Body) {
  const int32_t founder = BodyId(Body, 1);
  // Without a directory record there is no name to put in the question, so nothing is asked and no
  // answer is given.
  if (!SectPlayer(founder) || !Dorv_OKCancelForm) return;
  // The answer comes long after this handler returns, so the lambda keeps a pointer to the stage,
  // which must outlive the dialog. The founder's id travels as the tag and comes back with the
  // answer.
  Twb_StageCtrl* stage = &Stage;
  Dorv_OKCancelForm->ShowCountdown(founder, SectName(founder) + GB("要求你要不要支持创派"), 60,
                                   [stage](bool OK, int32_t Tag) { stage->AnswerSectInvite(OK, Tag); });
  Dorv_OKCancelForm->FShowCount = 1;
}

// 40: [voter:4][count:2].
void OnVoteCount(Twb_StageCtrl&, const std::string& Body) {
  const int32_t voter = BodyId(Body, 1);
  const uint16_t count = BodyWord(Body, 5);
  if (SectPlayer(voter)) Notice(SectName(voter) + GB("目前累积票数：") + std::to_string(count));
}

// 41: [voter:4][unread byte][count:2].
void OnVoteAgreed(Twb_StageCtrl&, const std::string& Body) {
  const int32_t voter = BodyId(Body, 1);
  const uint16_t count = BodyWord(Body, 6);
  if (SectPlayer(voter)) Notice(SectName(voter) + GB("同意你创派，目前累积票数：") + std::to_string(count));
}

// 39: [agreeing votes:2]; from 10 on the sect's name is asked, 8 bytes at
// most (the answer puts the limit back to 16).
void OnVotesCounted(Twb_StageCtrl& Stage, const std::string& Body) {
  const uint16_t votes = BodyWord(Body, 1);
  // Nine votes are refused, ten are enough.
  if (votes < FoundingVotesNeeded) return Notice("同意你的票数不足，无法创派");
  Notice(GB("同意你的票数有") + std::to_string(votes) + GB("票，恭喜你可以创派了"));
  Stage.AskSectName();
  // Set after AskSectName, so that the limit applies to the prompt this call has just opened.
  if (TextInputForm) TextInputForm->FEditor->SetMaxLength(8);
}

// --- Master recall and election -----------------------------------------------

void OnRecallVote(Twb_StageCtrl&, const std::string& Body) {
  const uint16_t votes = BodyWord(Body, 1);
  const uint8_t result = BodyByte(Body, 3);
  // Body is [votes:2][result]. Result 1 counts the vote, 2 means it was cast before, and other
  // values pass in silence.
  if (result == 1) Notice(GB("投票成功，目前掌门的罢免票数：") + std::to_string(votes));
  if (result == 2) Notice("已经投过");
}

void OnNominated(Twb_StageCtrl&, const std::string& Body) {
  const int32_t candidate = BodyId(Body, 1);
  const uint8_t votes = BodyByte(Body, 5), result = BodyByte(Body, 6);
  // Body is [candidate:4][votes][result]. Failure is told even when the candidate is not in the
  // directory; success needs his name.
  if (result != 1) return Notice("推举失败");
  if (SectPlayer(candidate))
    Notice(GB("推举") + SectName(candidate) + GB("当掌门，其得票数：") + std::to_string(votes));
}

void OnNominatedYou(Twb_StageCtrl&, const std::string& Body) {
  const int32_t nominator = BodyId(Body, 1);
  const uint8_t votes = BodyByte(Body, 5);
  // Body is [nominator:4][votes]; the name is needed for the sentence, so an unknown nominator
  // gives no notice.
  if (SectPlayer(nominator))
    Notice(SectName(nominator) + GB("推举你当掌门，目前得票数：") + std::to_string(votes));
}

void OnNominationVotes(Twb_StageCtrl&, const std::string& Body) {
  Notice(GB("目前推举票数：") + std::to_string(BodyByte(Body, 1)));
}

// --- Posts and titles -------------------------------------------------------------

// 5: [player:4][command 1-4][granted].
void OnPostGranted(Twb_StageCtrl&, const std::string& Body) {
  const int32_t player = BodyId(Body, 1);
  const uint8_t command = BodyByte(Body, 5), granted = BodyByte(Body, 6);
  // Checked before the command's name is looked up. A granted byte other than 1 reads as
  // withdrawn.
  if (command < 1 || command > 4) return;
  Notice(SectName(player) + GB(granted == 1 ? "被授权使用指令「" : "被取消使用指令「") + SectCommandName(command) +
         "_");
}

// 46: holder ids to the end: the n-th holds post n (up to 8).
void OnPostHolders(Twb_StageCtrl&, const std::string& Body) {
  // Counts records of 4 bytes after the sub-code; those past the eighth are ignored.
  const size_t count = BodyRecords(Body, 1, 4);
  for (size_t k = 0; k < count && k < 8; ++k) {
    const int32_t id = BodyId(Body, 1 + 4 * k);
    // The position decides the post, so an id the directory lacks is passed over without shifting
    // the rest, and its post keeps its former holder. With ids 7, unknown, 9, players 7 and 9 get
    // posts 1 and 3.
    if (SectPlayer(id) && FactionManager) FactionManager->SetOfficer(uint8_t(k + 1), id);
  }
}

// 11: [player:4][title: the rest].
void OnTitleGiven(Twb_StageCtrl&, const std::string& Body) {
  const int32_t id = BodyId(Body, 1);
  const std::string title = BodyRest(Body, 5);
  Twb_Player* player = SectPlayer(id);
  if (!player) return;
  player->SetSectTitle(title);
  // Only the master of the player's own sect is told that the change took effect; the title is
  // stored for everyone.
  if (player->FSectId == OwnSectId() && OwnIsSectMaster())
    Notice(player->GetName() + GB("的门派封号已成功改变成") + title);
}

void OnTitleChanged(Twb_StageCtrl&, const std::string& Body) {
  const int32_t id = BodyId(Body, 1);
  const std::string title = BodyRest(Body, 5);
  // Tells the own character that this player changed his title. Nothing is stored here; that is
  // left to sub-codes 11 and 42.
  if (SectPlayer(id)) Notice(SectName(id) + GB("改掉你的门派封号为") + title);
}

void OnTitleStored(Twb_StageCtrl&, const std::string& Body) {
  const int32_t id = BodyId(Body, 1);
  const std::string title = BodyRest(Body, 5);
  Twb_Man* man = wb_Mans ? wb_Mans->FindMan(id) : nullptr;
  // Written to the map record and the directory record alike, as PutInSect does, and without a
  // notice.
  for (Twb_Player* record : {man ? man->FPlayer : nullptr, SectPlayer(id)})
    if (record) record->SetSectTitle(title);
}

void OnSectTitles(Twb_StageCtrl&, const std::string& Body) {
  // Drops the sub-code and passes on the rest; substr(1) needs at least that one byte in the body.
  if (PlayerManager) PlayerManager->SetSectTitles(Body.substr(1));
}

// --- Rules, punishments and amnesty ---------------------------------------------

void OnRules(Twb_StageCtrl&, const std::string& Body) {
  const std::string block = BodyRest(Body, 1);
  // The master gets the window in mode 1, others in mode 2. The choice is made when the window is
  // created and is not revised while it is open.
  const uint8_t mode = OwnIsSectMaster() ? 1 : 2;
  if (auto* form = MadeIfAbsent(Dorv_FactionRule, [mode] { return std::make_unique<TDorv_FactionRule>(mode); }))
    form->Fill(block);
}

void OnPunished(Twb_StageCtrl&, const std::string& Body) {
  Notice(GB("系统已经处罚") + std::to_string(BodyWord(Body, 1)) + GB("人"));
}

// 3: [punishment 1-3][minutes], a line of the sect's notices.
void OnPunishment(Twb_StageCtrl&, const std::string& Body) {
  static const char* const Punishments[3] = {"关监狱", "无法学习武功", "无法使用门频"};
  const uint8_t punishment = BodyByte(Body, 1), minutes = BodyByte(Body, 2);
  std::string line = GB("门派公告: ");
  // Guards the index into the table. For another code the line goes out with its heading alone.
  if (punishment >= 1 && punishment <= 3)
    line += GB("掌门人处罚你「") + GB(Punishments[punishment - 1]) + GB("」，处罚") + std::to_string(minutes) +
            GB("分");
  ChatLine(line, 11);
}

// 23: [breach 1-5][minutes].
void OnRuleBreach(Twb_StageCtrl&, const std::string& Body) {
  const uint8_t breach = BodyByte(Body, 1), minutes = BodyByte(Body, 2);
  // Only 1 to 5 name a rule item; anything else is dropped before the lookup.
  if (breach < 1 || breach > 5) return;
  Notice(GB("你被门派以违反规定处罚") + SectRuleItemName(breach) + GB("，尚余") + std::to_string(minutes) +
         GB("分钟"));
}

void OnAmnestied(Twb_StageCtrl&, const std::string& Body) {
  const int32_t id = BodyId(Body, 1);
  if (SectPlayer(id)) Notice(SectName(id) + GB("特赦你的门派处罚"));
}

// --- Warnings and expulsion --------------------------------------------------------

void OnWarningsReceived(Twb_StageCtrl&, const std::string& Body) {
  const uint8_t letters = BodyByte(Body, 1);
  // The count comes before the name because the name has no length and runs to the end of the
  // body.
  Notice(BodyRest(Body, 2) + GB("已经收到") + std::to_string(letters) + GB("封警告函"));
}

void OnWarningRefused(Twb_StageCtrl&, const std::string& Body) {
  Notice(GB("刚刚警告") + BodyRest(Body, 1) + GB("失败，因为一天内不能同时发二封警告函给同一人"));
}

void OnWarningsWithdrawn(Twb_StageCtrl&, const std::string& Body) {
  const uint8_t letters = BodyByte(Body, 1);
  // Takes back as many letters as the server says it withdrew, so the bag follows its count.
  if (OwnRole) OwnRole->RemoveItemsInState(WarningLetter, 0, letters);
  Notice("掌门已经取消对你的警告");
}

void OnExpelVote(Twb_StageCtrl&, const std::string& Body) {
  // The id is not used. Reading it still ends the message here if the field is missing or
  // negative, before any notice is shown.
  BodyId(Body, 1);
  Notice(BodyByte(Body, 5) == 1 ? "投同意开除票成功" : "投同意开除票失败");
}

void OnVotedOut(Twb_StageCtrl&, const std::string& Body) {
  // Read only as a check, as in OnExpelVote; the name begins right after it.
  BodyId(Body, 1);
  Notice(BodyRest(Body, 5) + GB("已经被门派师辈们公投开除"));
}

// 45: records of [player:4][name length][name] to the end.
void OnExpelled(Twb_StageCtrl&, const std::string& Body) {
  for (size_t at = 1; at < Body.size();) {
    const int32_t id = BodyId(Body, at);
    const size_t length = BodyByte(Body, at + 4);
    const std::string name = BodyBytes(Body, at + 5, length);
    // Moves by at least 5, so the loop ends even for empty names. A 4-byte name makes a 9-byte
    // record, and the next one starts at 10. Records take effect one by one, so those before a
    // broken one stand.
    at += 5 + length;
    PutInSect(id, 0, std::string());
    Notice(name + GB("已经被门派开除"));
  }
}

// --- Sect money and storehouse -------------------------------------------------------

void OnLettersSent(Twb_StageCtrl&, const std::string& Body) {
  // Read as an id, so the sum is signed and a negative one ends the message.
  const int32_t money = BodyId(Body, 1);
  const uint16_t letters = BodyWord(Body, 5);
  Notice(GB("门派尚余金钱：") + std::to_string(money) + GB("，成功寄发") + std::to_string(letters) + GB("封"));
}

void OnSectMoney(Twb_StageCtrl&, const std::string& Body) {
  Notice(GB("门派尚余金钱：") + std::to_string(BodyId(Body, 1)));
}

void OnDonation(Twb_StageCtrl&, const std::string& Body) {
  const int32_t donor = BodyId(Body, 1), amount = BodyId(Body, 5);
  if (SectPlayer(donor)) Notice(SectName(donor) + GB("捐给门派") + std::to_string(amount) + GB("钱两"));
}

void OnSectFee(Twb_StageCtrl&, const std::string& Body) {
  const uint8_t result = BodyByte(Body, 1);
  if (result == 1) return Notice("扣缴门派费成功");
  // The missing amount is read only for result 2, so a body for result 1 need not carry it.
  if (result == 2) Notice(GB("目前门派经费不足扣缴，请尽快汇款") + std::to_string(BodyId(Body, 2)) + GB("钱补足"));
}

// 15: [item:2][durability:2][charges][count:2][sect money:4], deposited.
void OnItemDeposited(Twb_StageCtrl&, const std::string& Body) {
  const uint16_t item = BodyWord(Body, 1), durability = BodyWord(Body, 3);
  const uint8_t charges = BodyByte(Body, 5);
  const uint16_t count = BodyWord(Body, 6);
  const int32_t money = BodyId(Body, 8);
  // Checked before anything is removed, so an item whose table row lies above the limit leaves the
  // bag as it is and gives no line.
  if (GetItemRow(item) > HighestItemRow) return;
  // The full description of the stack is passed, not just the item number, so that pieces with
  // other durability or charges are not taken instead.
  if (OwnRole) OwnRole->RemoveItems(item, durability, charges, 0, count);
  ChatLine(GB("你的") + ItemName(item) + GB("成功存入") + "_" + GB("门派尚余金钱：") + std::to_string(money), 10);
}

// 16: [item:2][durability:2][charges][count:2], taken out.
void OnItemTakenOut(Twb_StageCtrl&, const std::string& Body) {
  const uint16_t item = BodyWord(Body, 1), durability = BodyWord(Body, 3);
  const uint8_t charges = BodyByte(Body, 5);
  const uint16_t count = BodyWord(Body, 6);
  // The counterpart of OnItemDeposited: the same fields put the pieces back into the bag, here
  // without a line in the chat.
  if (OwnRole) OwnRole->AddItems(item, durability, charges, 0, count);
}

// --- Windows, lists, features, chronicle and merging -------------------------------

// 7: the merge status for the menu's "确定并派", else the member window.
void OnSectStatus(Twb_StageCtrl&, const std::string& Body) {
  const std::string data = BodyRest(Body, 1);
  // The same reply serves two requests. FMergeCheck tells that the menu is waiting for it;
  // otherwise it opens the member window.
  if (Dorv_MyFactionForm && Dorv_MyFactionForm->FMergeCheck) {
    TDorv_MyFactionForm& menu = *Dorv_MyFactionForm;
    menu.FMergeStatus = TSectStatusRecord::Read(data);
    const TSectStatusRecord& status = menu.FMergeStatus;
    // With no merge under way the menu stays open; both outcomes below close it.
    if (status.MergeState == 0) return Notice("无并派状态");
    // Half the members or more must agree; a sect without members never
    // has.
    if (status.MemberCount > 0 && 2u * status.MergeVotes >= status.MemberCount) {
      // The votes are doubled rather than the members halved, so an odd count is not rounded down:
      // of 7 members, 3 votes give 6 and fail, 4 give 8 and pass.
      if (MsgSender) MsgSender->SendFamily9E3D();
      Notice("并派审核中...");
    } else {
      Notice("同意票未达半数 无法并派");
    }
    // Must be the last use of the menu: menu and status are references into the form that is being
    // closed.
    return menu.Close();
  }
  // Mode 1 needs both the master and page 1 of the sect menu; a master coming from another page
  // gets mode 2 like any member.
  const bool master = OwnIsSectMaster() && CommandForm && CommandForm->FSectMenuPage == 1;
  if (auto* form = MadeIfAbsent(Dorv_MyFactionMember,
                                [master] { return std::make_unique<TDorv_MyFactionMember>(master ? 1 : 2); }))
    form->Open(data);
}

void OnFeatureResult(Twb_StageCtrl&, const std::string& Body) {
  Notice(BodyByte(Body, 1) == 1 ? "设定门派特色值成功" : "设定门派特色值失败");
}

void OnFeatures(Twb_StageCtrl&, const std::string& Body) {
  const std::string data = BodyRest(Body, 1);
  // Opened in mode 0 with the received values, unlike after founding, where the mode comes from
  // the message and the data is empty.
  if (auto* form = MadeIfAbsent(Dorv_MyFactionFeature, [] { return std::make_unique<TDorv_MyFactionFeature>(); }))
    form->Open(0, data);
}

void OnChronicle(Twb_StageCtrl&, const std::string& Body) {
  const std::string data = BodyRest(Body, 1);
  // A chronicle already open is not reloaded, so entries the master has changed but not yet sent
  // are not overwritten.
  if (auto* form = MadeIfAbsent(Dorv_MyFactionRecord, [] { return std::make_unique<TDorv_MyFactionRecord>(); }))
    form->Open(data);
}

// The list sub-codes go to the shared list windows with the body.
void ListOf(uint8_t Kind, uint8_t SubKind, const std::string& Body) { OpenServerListPopup(Kind, SubKind, BodyRest(Body, 1)); }
void OnMemberList(Twb_StageCtrl&, const std::string& Body) { ListOf(191, 8, Body); }
void OnStoreList(Twb_StageCtrl&, const std::string& Body) { ListOf(191, 17, Body); }
void OnAmnestyList(Twb_StageCtrl&, const std::string& Body) { ListOf(191, 24, Body); }
void OnWarningList(Twb_StageCtrl&, const std::string& Body) { ListOf(191, 43, Body); }
void OnPunishmentList(Twb_StageCtrl&, const std::string& Body) { ListOf(191, 49, Body); }
// Goes to the list window as 255/107, while the five rows above pass on their own message and
// sub-code.
void OnMemberNames(Twb_StageCtrl&, const std::string& Body) { ListOf(255, 107, Body); }

// --- Message 124 ------------------------------------------------------------------

void ClearOwnSect() {
  // Clears the sect from the player record, the master, sect skill level and level from the role,
  // and the trainee mark, each only if its object exists.
  if (Twb_Player* own = SectOwnPlayer()) {
    own->FSectId = 0;
    own->SetSectName(std::string());
  }
  if (OwnRole) {
    OwnRole->FMasterNpc = 0;
    OwnRole->FSectSkillLevel = 0;
    OwnRole->FLevel = 0;
  }
  if (FactionManager) FactionManager->FOwnTrainee = 0;
}

void RecvSectLeave(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  // For the cases that end only the trainee state, without the full ClearOwnSect.
  const auto trainee = [] {
    if (FactionManager) FactionManager->FOwnTrainee = 0;
  };
  // Cases 1 and 5 are full departures that take the warning letters and quest items; only 1 also
  // scales the skills. Cases 3 and 4 scale them and clear the trainee mark alone, and 3 does so
  // without a notice. Case 2 is a refusal and changes nothing.
  switch (sub) {
    case 1:
      if (OwnRole) OwnRole->RemoveItemsInState(WarningLetter, 0, 4);
      Notice("你已经脱离门派");
      Stage.RemoveQuestItems();
      if (OwnRole) OwnRole->ScaleSkillLevels(1, 2);
      return ClearOwnSect();
    case 2: return Notice("无法背叛门派");
    case 3:
      if (OwnRole) OwnRole->ScaleSkillLevels(4, 5);
      return trainee();
    case 4:
      if (OwnRole) OwnRole->ScaleSkillLevels(1, 2);
      trainee();
      Stage.RemoveQuestItems();
      return Notice("你已经脱离门派");
    case 5:
      if (OwnRole) OwnRole->RemoveItemsInState(WarningLetter, 0, 4);
      Notice("你已经脱离门派");
      Stage.RemoveQuestItems();
      return ClearOwnSect();
    default: return;
  }
}

struct TSectRow {
  uint8_t SubCode;
  const char* Name;
  Handler Run;
};

// A handler runs only if it has a row here. The rows cover sub-codes 1 to 51 except 9.
const TSectRow SectRows[] = {
    {1, "OnSectFounded", OnSectFounded},         {2, "OnPunished", OnPunished},
    {3, "OnPunishment", OnPunishment},           {4, "OnMasterHandedOver", OnMasterHandedOver},
    {5, "OnPostGranted", OnPostGranted},         {6, "OnRules", OnRules},
    {7, "OnSectStatus", OnSectStatus},           {8, "OnMemberList", OnMemberList},
    {10, "OnMemberJoined", OnMemberJoined},      {11, "OnTitleGiven", OnTitleGiven},
    {12, "OnTitleChanged", OnTitleChanged},      {13, "OnAmnestied", OnAmnestied},
    {14, "OnLettersSent", OnLettersSent},        {15, "OnItemDeposited", OnItemDeposited},
    {16, "OnItemTakenOut", OnItemTakenOut},      {17, "OnStoreList", OnStoreList},
    {18, "OnFeatureResult", OnFeatureResult},    {19, "OnRecallVote", OnRecallVote},
    {20, "OnFeatures", OnFeatures},              {21, "OnSectMasterGone", OnSectMasterGone},
    {22, "OnOwnSectChanged", OnOwnSectChanged},  {23, "OnRuleBreach", OnRuleBreach},
    {24, "OnAmnestyList", OnAmnestyList},        {25, "OnSectMoney", OnSectMoney},
    {26, "OnSectFee", OnSectFee},                {27, "OnChronicle", OnChronicle},
    {28, "OnWarningsReceived", OnWarningsReceived}, {29, "OnVotedOut", OnVotedOut},
    {30, "OnWarningRefused", OnWarningRefused},  {31, "OnNominated", OnNominated},
    {32, "OnNominatedYou", OnNominatedYou},      {33, "OnNominationVotes", OnNominationVotes},
    {34, "OnMasterChosen", OnMasterChosen},      {35, "OnFormalMember", OnFormalMember},
    {36, "OnOwnSectState", OnOwnSectState},      {37, "OnWarningsWithdrawn", OnWarningsWithdrawn},
    {38, "OnSupportAsked", OnSupportAsked},      {39, "OnVotesCounted", OnVotesCounted},
    {40, "OnVoteCount", OnVoteCount},            {41, "OnVoteAgreed", OnVoteAgreed},
    {42, "OnTitleStored", OnTitleStored},        {43, "OnWarningList", OnWarningList},
    {44, "OnExpelVote", OnExpelVote},            {45, "OnExpelled", OnExpelled},
    {46, "OnPostHolders", OnPostHolders},        {47, "OnDonation", OnDonation},
    {48, "OnMemberNames", OnMemberNames},        {49, "OnPunishmentList", OnPunishmentList},
    {50, "OnSectTitles", OnSectTitles},          {51, "OnApprenticeSupport", OnApprenticeSupport},
};

}  // namespace

void Social::RegisterSectHandlers(ReceiveTable& Table) {
  SubcodeTable& sects = Table.Subcodes(191);
  for (const TSectRow& row : SectRows) {
    // Copied by value, so the stored lambda does not depend on the loop variable. It also adapts
    // the call, dropping the byte argument the handlers do not take.
    const Handler run = row.Run;
    sects.Register(row.SubCode, row.SubCode, row.Name,
                   [run](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) { run(Stage, Body); });
  }
  // Registered without a sub-code table, since RecvSectLeave switches on the first body byte
  // itself.
  Table.Register(124, "RecvSectLeave", RecvSectLeave);
}
