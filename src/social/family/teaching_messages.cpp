/*
 * Handles the messages about masters, apprentices and the teaching of arts, turning their bytes
 * into tables, role fields, windows and notices. The sub-code handlers read their fields from
 * offset 1, while messages 119 and 145 are registered in the receive table itself and start at
 * offset 0. A teaching list and a teacher's introduction carry no mark of whose they are: the
 * pending flags of CommandForm decide whether they go to the study window, the teaching view or
 * the own teaching data. KFManager holds the lists and OwnRole the own character's master and
 * apprentices, so handlers test these globals before using them.
 */
#include "social/family/teaching_messages.h"

#include <string>
#include <utility>
#include <vector>

#include "chat/wb_noteform.h"
#include "frame/dorv_form.h"
#include "engine/wb_bounded.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/windows/StudyWugon.h"
#include "social/family/teaching_view.h"
#include "social/family/teaching_window.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"
#include "world/wb_faction.h"
#include "world/wb_player.h"

namespace {

// Without a NoteForm the text is dropped, so handlers can report a result without testing for the
// form.
void MasterNotice(const std::string& Text) {
  if (NoteForm) NoteForm->AddNotice(Text, 0);
}

// The result is null for a missing PlayerManager as well as for a player it does not return, so
// callers must test it.
Twb_Player* DirectoryPlayer(int32_t Id) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
}
// An unknown player gives an empty name: the notices built from it still appear, just without the
// name.
std::string DirectoryName(int32_t Id) {
  const Twb_Player* p = DirectoryPlayer(Id);
  return p ? p->GetName() : std::string();
}

// Also false without a FactionManager, so a false result does not prove the character is no
// trainee. RecvExpelledByMaster therefore tests the manager itself before it cuts levels.
bool OwnTrainee() { return FactionManager && FactionManager->FOwnTrainee == 1; }

// The [code:2][level:2] pairs of a teaching list into rows from 0 of List;
// the row after the last one stored gets code 0, so that no older, longer
// list shows through.
template <typename Keep>
int32_t StoreTaught(TTeachEntry (&List)[TTeachBlock::Rows], const std::string& Body, Keep&& KeepPair) {
  // n counts stored rows, not pairs read: a pair refused by KeepPair takes no row, so the rows
  // stay contiguous. With pairs A, B, C and B refused, A goes to row 0, C to row 1, row 2 is
  // cleared and 2 is returned.
  int32_t n = 0;
  const size_t pairs = BodyRecords(Body, 1, 4);
  for (size_t i = 0; i < pairs && n < TTeachBlock::Rows; ++i) {
    const uint16_t code = BodyWord(Body, 1 + 4 * i);
    const uint16_t level = BodyWord(Body, 3 + 4 * i);
    if (!KeepPair(code)) continue;
    TTeachHalf& work = List[n++].Work;
    work = TTeachHalf{};
    work.Code = code;
    work.Level = level;
    work.Name.Assign(KFManager->GetKFName(code));
  }
  // A full table has no room for the end row, so readers must stop at the array's end as well as
  // at code 0.
  if (n < TTeachBlock::Rows) List[n] = TTeachEntry{};
  return n;
}

// 12: the list of the master the own character studies with (the study
// window), of the master looked at (the teaching view) or the own list.
void RecvTeachingList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  // Nothing can be stored or named without KFManager, and the pending flags are left as they are.
  if (!KFManager) return;
  TTeachBlock& block = *KFManager;
  // The study request is tested first, so it wins when a viewing or offer flag is set too.
  // RecvTeacherIntro keeps the same order.
  if (CommandForm && CommandForm->FStudyPending) {
    // A trainee of a sect learns no strong self-created art from his master.
    const bool strict = OwnSectId() != 0 && OwnTrainee();
    // Only codes above 9999 have their strength looked up. For a sect trainee, code 10001 with
    // strength 31 stays in the list and with strength 32 is left out.
    StoreTaught(block.FMasterTeachList, Body, [&](uint16_t code) {
      return !(strict && code > 9999 && block.SelfArtStrength(code) > 31);
    });
    std::vector<std::pair<int32_t, int32_t>> offered;
    // The table is read back up to the end row StoreTaught wrote, so the window is offered just
    // the pairs that passed the filter.
    for (const TTeachEntry& row : block.FMasterTeachList) {
      if (row.Work.Code == 0) break;
      offered.emplace_back(row.Work.Code, row.Work.Level);
    }
    OpenStudyWindow(1, 0, OwnRole ? OwnRole->FMasterName : std::string(), offered);
    return;
  }
  if (CommandForm && (CommandForm->FViewTeachingPending || CommandForm->FMasterOfferPending)) {
    Tpelk_WuGonTrainInfo& view = EnsureTeachingView();
    // The bar's item count is the number of rows stored, so it matches the table. This branch does
    // not call Open; RecvTeacherIntro does that when the text arrives.
    view.FLeftBar->SetItemCount(StoreTaught(block.FMasterTeachList, Body, [](uint16_t) { return true; }));
    return;
  }
  // The window object must exist before the rows are counted, because its FRightBar is set below.
  if (!TeachingWindow) TeachingWindow = std::make_unique<Tpelk_WuGonTrain>();
  int32_t n = 0;
  const size_t pairs = BodyRecords(Body, 1, 4);
  for (size_t i = 0; i < pairs && n < TTeachBlock::Rows; ++i) {
    TTeachEntry& row = block.FTeachList[n++];
    row = TTeachEntry{};
    row.Work.Code = BodyWord(Body, 1 + 4 * i);
    row.Work.Level = BodyWord(Body, 3 + 4 * i);
    row.Work.Name.Assign(KFManager->GetKFName(row.Work.Code));
    // Both halves of a row start out equal, so the received state is the saved state until Work is
    // changed.
    row.Saved = row.Work;
  }
  // Rows after the last one received would show a longer, older list
  // through: the conditions list and the free-row search read up to the
  // first empty name.
  for (int32_t i = n; i < TTeachBlock::Rows; ++i) block.FTeachList[i] = TTeachEntry{};
  // n never exceeds TTeachBlock::Rows, even when the message holds more pairs.
  block.FTeachCount = uint8_t(n);
  TeachingWindow->FRightBar->SetItemCount(n);
  block.FTeachLoaded = 1;
}

// Results count from 1 and texts from 0: result 3 shows Texts[2]. Result 0 or anything above 5
// shows nothing, which also keeps the index inside the array.
void NoticeByResult(const std::string& Body, const char* const (&Texts)[5]) {
  const uint8_t result = BodyByte(Body, 1);
  if (result >= 1 && result <= 5) MasterNotice(GB(Texts[result - 1]));
}

void RecvApprenticeAskResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  static const char* const kTexts[5] = {"对方愿意收你为徒", "对方不愿意收你为徒", "对方师徒关系未打开 不能收徒",
                                        "对方尚未达到收徒资格", "对方已经达到收徒上限"};
  NoticeByResult(Body, kTexts);
}

void RecvTakeApprenticeResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  static const char* const kTexts[5] = {"对方愿意拜你为师", "对方不愿意拜你为师", "对方师徒关系未打开 不能拜师",
                                        "对方已经有门派或师承", "你已经达到收徒上限"};
  NoticeByResult(Body, kTexts);
}

// While a study request is pending the text is ignored, since the study window is opened from the
// teaching list alone. Otherwise it goes to the teaching view or becomes the own introduction.
void RecvTeacherIntro(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!CommandForm || CommandForm->FStudyPending) return;
  const std::string text = BodyRest(Body, 1);
  if (CommandForm->FViewTeachingPending || CommandForm->FMasterOfferPending) {
    EnsureTeachingView().Open(text);
    return;
  }
  if (!KFManager) return;
  KFManager->FTeacherIntro.Assign(text);
  KFManager->FTeachLoaded = 1;
}

// The partner id is stored before the lookup, so it is set even when no prompt can be shown. The
// prompt's answer passes on only yes or no, not the id.
void RecvApprenticeRequest(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const int32_t id = BodyId(Body, 1);
  Stage.FMasterPartnerId = id;
  const Twb_Player* player = DirectoryPlayer(id);
  if (!player || !OKCancelForm) return;
  OKCancelForm->ShowConfirm(0, player->GetName() + GB("要拜你为师"), [](bool OK, int32_t) {
    // The answer comes later than this message, so the form is tested again at that moment.
    if (Dorv_Form) Dorv_Form->ApprenticeRequestAnswer(OK);
  });
}

void RecvMasterOffer(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const int32_t id = BodyId(Body, 1);
  // From here on, teaching lists and introductions go to the teaching view instead of the own
  // data, unless a study request is pending.
  if (CommandForm) CommandForm->FMasterOfferPending = 1;
  Stage.FMasterPartnerId = id;
  if (const Twb_Player* player = DirectoryPlayer(id)) Stage.FOfferingMasterName = player->GetName();
}

void RecvExpelApprenticeResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t result = BodyByte(Body, 1);
  if (result == 1) MasterNotice(GB("开除徒弟成功"));
  if (result == 2) MasterNotice(GB("寄给该徒弟的警告函未达3封,开除徒弟失败"));
}

// The master fields are cleared for everyone, but the level cut has its own conditions: without a
// sect, without a FactionManager or as a trainee, levels stay whole.
void RecvExpelledByMaster(Twb_StageCtrl&, uint8_t, const std::string&) {
  MasterNotice(GB("你的师父已经把你开除了"));
  if (!OwnRole) return;
  OwnRole->FHasPlayerMaster = 0;
  OwnRole->FMasterName.clear();
  // A sect member who is no trainee keeps four fifths of every level.
  if (OwnSectId() == 0 || !FactionManager || FactionManager->FOwnTrainee != 0) return;
  // Each level is rounded to a whole number: 10 becomes 8, and 7 becomes 5.6 and then 6.
  for (TBasicSkillSlot& basic : OwnRole->FBasicSkills) basic.Level = uint16_t(RoundHalfEven(0.8 * basic.Level));
  for (TWugonSlot& art : OwnRole->FArts) art.Level = uint16_t(RoundHalfEven(0.8 * art.Level));
}

void RecvWarningLetterResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  static const char* const kTexts[5] = {"寄发警告函成功", "你今天已经寄过警告函给该徒弟了,寄发警告函失败",
                                        "你今天已经寄过3封警告函了,寄发警告函失败",
                                        "你已经寄过3封警告函给该徒弟 寄发警告函失败", "对方物品已满 寄发警告函失败"};
  NoticeByResult(Body, kTexts);
}

void RecvWarningLetterReceived(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  MasterNotice(GB("你的师父寄警告函给你  目前你已经收到") + std::to_string(BodyByte(Body, 1)) + GB("封警告函了"));
}

// 24: the art's own record is reused, else the first free one; with every
// record held by other arts nothing is stored.
void RecvLearnConditions(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!KFManager) return;
  // The body is [24][code:2], then [index:1][value:4] for each condition, hence the 5-byte records
  // from offset 3.
  const uint16_t code = BodyWord(Body, 1);
  TLearnCondition* record = nullptr;
  for (TLearnCondition& r : KFManager->FLearnConditions)
    if (r.Code == code && code != 0) record = &r;
  // The test of record inside the loop makes the first free entry win and leaves a record already
  // found for this art alone.
  for (TLearnCondition& r : KFManager->FLearnConditions)
    if (!record && r.Code == 0) record = &r;
  if (!record) return;
  record->Code = code;
  const size_t pairs = BodyRecords(Body, 3, 5);
  for (size_t i = 0; i < pairs; ++i) {
    const uint8_t index = BodyByte(Body, 3 + 5 * i);
    const int32_t value = BodyInt32(Body, 4 + 5 * i);
    // An index outside the table is skipped without ending the message. Conditions the message
    // does not name keep their earlier values.
    if (index < LearnConditionCount) record->Values[index] = value;
  }
}

// FHasPlayerMaster holds the master's player id, not just a flag, and 0 means none. FMasterNpc is
// zeroed along with it, and the name stored here later heads the study window.
void RecvPlayerMaster(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyId(Body, 1);
  if (!OwnRole) return;
  OwnRole->FMasterNpc = 0;
  OwnRole->FHasPlayerMaster = id;
  OwnRole->FMasterName = std::string(GbPrefix(BodyRest(Body, 5), TApprenticeSlot::NameBytes));
}

void RecvApprenticeList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!OwnRole) return;
  // Every slot is emptied first, so a shorter list leaves no former apprentices behind.
  for (TApprenticeSlot& a : OwnRole->FApprentices) a = TApprenticeSlot{};
  size_t at = 1;
  for (TApprenticeSlot& a : OwnRole->FApprentices) {
    if (at >= Body.size()) break;
    const int32_t id = BodyId(Body, at);
    const uint8_t length = BodyByte(Body, at + 4);
    const std::string name = BodyBytes(Body, at + 5, length);
    a.PlayerId = id;
    a.Name = std::string(GbPrefix(name, TApprenticeSlot::NameBytes));
    // Records vary in size: [id:4][length:1][name]. With a 6-byte name the record at 1 ends at 11
    // and the next starts at 12. The step uses the sent length, not that of the name kept, or the
    // next record would be misread.
    at += 5 + length;
  }
}

// 27: rows from 0; the row after the last one received is cleared.
void RecvSelfArtPowers(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!KFManager) return;
  // Each record is 3 bytes, a word and a byte, and those beyond the table's size are ignored.
  const size_t n = std::min<size_t>(BodyRecords(Body, 1, 3), TTeachBlock::SelfArtPowers);
  for (size_t i = 0; i < n; ++i)
    KFManager->FSelfArtPowers[i] = {BodyWord(Body, 1 + 3 * i), BodyByte(Body, 3 + 3 * i)};
  if (n < size_t(TTeachBlock::SelfArtPowers)) KFManager->FSelfArtPowers[n] = TSelfArtPower{};
}

void RecvSectTraits(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  Stage.FSectTraitsLoaded = 1;
  // Traits are sent with 100 added so that a byte can carry negative ones: 70 is read as -30 and
  // 130 as 30. At most ten are read, and a shorter body leaves the remaining traits unchanged.
  for (size_t i = 0; i < 10 && 1 + i < Body.size(); ++i) Stage.FSectTraits[i] = int16_t(BodyByte(Body, 1 + i) - 100);
}

// 30: the five numbers of a study step, each followed by "@"; ignored
// without a study window.
void RecvStudyReply(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!StudyWugon) return;
  std::string text;
  text += std::to_string(BodyWord(Body, 1)) + "@";
  text += std::to_string(BodyWord(Body, 3)) + "@";
  // The cast prints the four bytes as an unsigned number; without it, values from 2147483648 up
  // would appear negative.
  text += std::to_string(uint32_t(BodyInt32(Body, 5))) + "@";
  text += std::to_string(BodyWord(Body, 9)) + "@";
  text += std::to_string(BodyWord(Body, 11)) + "@";
  StudyWugon->ApplyStudyReply(text);
}

// 46: the sect member list the command menu asked for, as the lineage list
// (111) or the trainee list (112).
void RecvSectMemberList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!CommandForm) return;
  // The 46 or 47 passed on tells the popup which list to show; the message received is 46 in both
  // cases. With any other pending command the list is dropped.
  if (CommandForm->FPendingCommand == 111) OpenServerListPopup(185, 46, BodyRest(Body, 1));
  if (CommandForm->FPendingCommand == 112) OpenServerListPopup(185, 47, BodyRest(Body, 1));
}

void RecvTraineeExpelResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const std::string name = DirectoryName(BodyId(Body, 1));
  const uint8_t result = BodyByte(Body, 5);
  if (result == 1) MasterNotice(GB("开除") + name + GB("成功"));
  if (result == 2) MasterNotice(GB("开除失败"));
  if (result == 3) MasterNotice(name + GB("不是见习生"));
}

// 145: [recommender:4][recommended:4].
void RecvMentorRecommended(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t from = BodyId(Body, 0);
  const int32_t to = BodyId(Body, 4);
  // The recommender's count falls by one and the recommended player's rises by one, but only the
  // own role is updated here. Everyone who receives the message gets the notice.
  if (OwnRole && from == OwnRole->FId) --OwnRole->FAttr246;
  if (OwnRole && to == OwnRole->FId) ++OwnRole->FAttr246;
  MasterNotice(DirectoryName(from) + GB("推荐") + DirectoryName(to) + GB("为优良导师"));
}

// 119: [code:2][durability:2][charges][count] records; a warning letter
// (58119) is told once a record.
void RecvMasterItems(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  // Records start at offset 0 and take 6 bytes each, so a 12-byte body holds two.
  const size_t n = BodyRecords(Body, 0, 6);
  for (size_t i = 0; i < n; ++i) {
    const uint16_t code = BodyWord(Body, 6 * i);
    const uint16_t durability = BodyWord(Body, 6 * i + 2);
    const uint8_t charges = BodyByte(Body, 6 * i + 4);
    const uint8_t count = BodyByte(Body, 6 * i + 5);
    if (OwnRole) OwnRole->AddItems(code, durability, charges, 0, count);
    if (code == 58119) MasterNotice(GB("你的师父寄警告函给你  "));
  }
}

// The handler keeps the Text pointer, not a copy, so the text must live as long as the table;
// string literals do.
void NoticeOnly(SubcodeTable& Services, uint8_t Code, const std::string& Name, const char* Text) {
  Services.Register(Code, Code, Name, [Text](Twb_StageCtrl&, uint8_t, const std::string&) { MasterNotice(GB(Text)); });
}

}  // namespace

// Register takes the first and last sub-code of a range, so a handler for one code gives it twice.
void Social::RegisterMasterRows(SubcodeTable& Services) {
  Services.Register(12, 12, "RecvTeachingList", RecvTeachingList);
  Services.Register(13, 13, "RecvApprenticeAskResult", RecvApprenticeAskResult);
  Services.Register(14, 14, "RecvTakeApprenticeResult", RecvTakeApprenticeResult);
  Services.Register(15, 15, "RecvTeacherIntro", RecvTeacherIntro);
  Services.Register(16, 16, "RecvApprenticeRequest", RecvApprenticeRequest);
  Services.Register(17, 17, "RecvMasterOffer", RecvMasterOffer);
  Services.Register(18, 18, "RecvExpelApprenticeResult", RecvExpelApprenticeResult);
  Services.Register(19, 19, "RecvExpelledByMaster", RecvExpelledByMaster);
  Services.Register(20, 20, "RecvWarningLetterResult", RecvWarningLetterResult);
  Services.Register(21, 21, "RecvWarningLetterReceived", RecvWarningLetterReceived);
  NoticeOnly(Services, 22, "RecvWarningCancelResult", "取消警告函成功");
  NoticeOnly(Services, 23, "RecvWarningCancelled", "你的师父寄取消警告函给你");
  Services.Register(24, 24, "RecvLearnConditions", RecvLearnConditions);
  Services.Register(25, 25, "RecvPlayerMaster", RecvPlayerMaster);
  Services.Register(26, 26, "RecvApprenticeList", RecvApprenticeList);
  Services.Register(27, 27, "RecvSelfArtPowers", RecvSelfArtPowers);
  Services.Register(28, 28, "RecvSectTraits", RecvSectTraits);
  Services.Register(30, 30, "RecvStudyReply", RecvStudyReply);
  Services.Register(46, 46, "RecvServiceMessage", RecvSectMemberList);
  Services.Register(47, 47, "RecvServiceMessage", RecvTraineeExpelResult);
}

// These two are whole messages without a sub-code, which is why they go into the receive table and
// their handlers read from offset 0.
void Social::RegisterMasterMessages(ReceiveTable& Table) {
  Table.Register(119, "RecvMasterItems", RecvMasterItems);
  Table.Register(145, "RecvMentorRecommended", RecvMentorRecommended);
}
