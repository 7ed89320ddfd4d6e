/*
 * Writes sect message bodies from small structs and sets up the world in which the sect windows
 * receive them. The larger bodies are put together from the record builders, so a change to
 * SectStatusRecord or SectMemberRecord reaches each body that contains them. In a test,
 * SectFixture passes a body through Receive to the handler table, and TakeNotices and Sent then
 * collect what came of it, emptying their queues. The fixture rests on global objects, so the
 * order in which it makes and frees them matters.
 */
#include "testkit/sect_bodies.h"

#include "chat/notice_ticker.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/wb_stage.h"
#include "social/sect/my_faction_feature.h"
#include "social/sect/my_faction_form.h"
#include "social/sect/my_faction_member.h"
#include "social/sect/faction_rule.h"
#include "social/sect/my_faction_record.h"
#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

// A name takes its width and a length byte, which gives 4 + 17 + 17 + 2 + 9 = 49 bytes up to the
// money, 16 for the four amounts and dates, 8 up to the features, 20 for these and 11 at the end:
// 104. The literal zeros hold places and must stay for the later fields to keep their offsets.
std::string SectStatusRecord(const TSectStatusFields& F) {
  BodyBuilder b;
  b.I32(0).Name(F.Master, 16).Name(F.Founder, 16).U16(0).Name(F.Sect, 8);
  b.I32(int32_t(F.Money)).I32(int32_t(F.Expense)).I32(int32_t(F.PayDay)).I32(int32_t(F.FoundDate));
  b.U16(F.Members).U8(F.Points).U8(F.SkillValue).I32(int32_t(F.SkillCount));
  for (const int16_t value : F.Features) b.U16(uint16_t(value));
  b.U8(0).U16(F.RecallVotes).U16(F.MergeVotes).U16(0).U16(F.MergeState).U16(0);
  return b.Text();
}

// 17 + 9 + 1 = 27 bytes, the same in the member window's data and in the roll of 191/8.
std::string SectMemberRecord(const TSectMember& M) {
  return BodyBuilder().Name(M.Name, 16).Name(M.Title, 8).U8(M.Formal).Text();
}

std::string SectMemberData(const TSectStatusFields& Status, const std::array<std::string, 8>& Holders,
                           const std::vector<TSectMember>& Members) {
  BodyBuilder b;
  b.Bytes(SectStatusRecord(Status));
  for (const std::string& name : Holders) b.Name(name, 16);
  b.U16(uint32_t(Members.size()));
  for (const TSectMember& m : Members) b.Bytes(SectMemberRecord(m));
  return b.Text();
}

// 1 + 4 + 4 + 1 + 1 = 11 bytes, the size SectRuleBlock fills with zeros for a missing record.
std::string SectPunishmentRecord(const TSectPunishmentFields& F) {
  return BodyBuilder().U8(F.Ticked).I32(F.Lower).I32(F.Upper).U8(F.Kind).U8(F.Minutes).Text();
}

std::string SectRuleBlock(const std::vector<std::string>& Rules, const std::vector<TSectPunishmentFields>& Punishments) {
  // Rules are cut at 100 bytes, not characters, so the padding length below cannot go negative.
  // Rules past the fifteenth are left out. The block comes to 15 * 101 + 5 * 11 = 1570 bytes.
  std::string block;
  for (size_t n = 0; n < 15; ++n) {
    const std::string rule = n < Rules.size() ? Rules[n].substr(0, 100) : std::string();
    block += char(rule.size()) + rule + std::string(100 - rule.size(), '\0');
  }
  for (size_t i = 0; i < 5; ++i)
    block += i < Punishments.size() ? SectPunishmentRecord(Punishments[i]) : std::string(11, '\0');
  return block;
}

std::string SectChronicleData(const std::vector<TChronicleEntry>& Entries) {
  std::string data;
  for (size_t k = 0; k < 15; ++k) {
    std::string entry;
    if (k < Entries.size()) {
      const std::string title = Entries[k].Title.substr(0, 16);
      // The 116 bytes include the 16 of the title, which leaves 100 for the text. An entry with
      // both strings empty still has length 16, unlike one past the end of the list, which has 0.
      entry = (title + std::string(16 - title.size(), ' ') + Entries[k].Text).substr(0, 116);
    }
    // Each entry takes 1 + 116 bytes whatever its text, so fifteen make 1755.
    data += char(entry.size()) + entry + std::string(116 - entry.size(), '\0');
  }
  return data;
}

std::string Sect191(uint8_t SubCode, const std::string& Body) { return std::string(1, char(SubCode)) + Body; }

// Runs while the fixture's members are built, before Requests, since Stage is declared first. For
// the same reason it is destroyed last, after Table and Requests.
SectFixture::StageFirst::StageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
SectFixture::StageFirst::~StageFirst() { StageCtrl.reset(); }

// The members already stand when this body runs. The window manager must exist before the dialogs
// are added to it, and the role and the sect directory before they are filled in below.
SectFixture::SectFixture() {
  InstallGameSeams();
  RegisterAllHandlers(Table);
  MakeChatWindow();
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  TextInputForm = std::make_unique<Twb_TextInputForm>();
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  Dorv_OKCancelForm = std::make_unique<TDorv_OKCancelForm>();
  for (Twb_GrBasic* dialog : {(Twb_GrBasic*)TextInputForm.get(), (Twb_GrBasic*)OKCancelForm.get(),
                              (Twb_GrBasic*)Dorv_OKCancelForm.get()})
    MenuHandler->AddForm(dialog);
  CommandForm = std::make_unique<Twb_CommandForm>();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FId = OwnId;
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  FactionManager = std::make_unique<Twb_FactionManager>();
  for (int32_t id = 1; id <= 4; ++id) PlayerRecord(id).SetName("P" + std::to_string(id));
  Twb_Man& own = PutOwnMan(1000, 0, 0, OwnId);
  wb_Mans->MyRole = &own;
  FactionManager->AddSect(OwnId, int16_t(Sect), GB("青龙"));
}

// Also frees windows that the constructor does not make but a test may have opened, so none is
// left for the next test. These go first and the window manager goes after the dialogs it was
// given. The stage controller is still alive here.
SectFixture::~SectFixture() {
  Dorv_MyFactionForm.reset();
  Dorv_MyFactionMember.reset();
  Dorv_MyFactionFeature.reset();
  Dorv_FactionRule.reset();
  Dorv_MyFactionRecord.reset();
  Dorv_TextInputForm.reset();
  wb_Mans.reset();
  FactionManager.reset();
  PlayerManager.reset();
  OwnRole.reset();
  CommandForm.reset();
  Dorv_OKCancelForm.reset();
  OKCancelForm.reset();
  TextInputForm.reset();
  MenuHandler.reset();
  FreeChatWindow();
}

void SectFixture::Receive(uint8_t Code, const std::string& Body) { Table.Dispatch(*StageCtrl, Code, Body); }

void SectFixture::JoinSect(int32_t PlayerId, uint16_t SectId) {
  Twb_Player& player = PlayerRecord(PlayerId);
  player.FSectId = SectId;
  // An id the directory does not hold gives no sect: the player keeps the id but gets an empty
  // sect name.
  const Twb_Faction* sect = FactionManager->GetFaction(FactionManager->IndexOf(int16_t(SectId)));
  player.SetSectName(sect ? sect->FName : std::string());
}

std::vector<std::string> SectFixture::TakeNotices() {
  std::vector<std::string> texts;
  for (const TTickerNotice& notice : QueuedNotices()) texts.push_back(notice.Text);
  // The texts are copied out before the queue is emptied.
  QueuedNotices().clear();
  return texts;
}

// Takes the whole queue, so notices before the last one are lost to a later TakeNotices. With none
// queued the result is an empty string.
std::string SectFixture::LastNotice() {
  const std::vector<std::string> texts = TakeNotices();
  return texts.empty() ? std::string() : texts.back();
}

std::vector<std::string> SectFixture::Sent() {
  std::vector<std::string> requests = Requests.Queued();
  Requests.Clear();
  return requests;
}

std::string SectRollBody(const std::vector<TSectMember>& Members) {
  BodyBuilder b;
  b.U16(uint32_t(Members.size()));
  for (const TSectMember& m : Members) b.Bytes(SectMemberRecord(m));
  return b.Text();
}

std::string SectStoreBody(const std::vector<TSectStored>& Entries) {
  BodyBuilder b;
  b.U16(uint32_t(Entries.size()));
  // Seven bytes per entry: 2 + 2 + 1 + 2.
  for (const TSectStored& e : Entries) b.U16(e.Code).U16(e.Key).U8(e.Byte).U16(e.Count);
  return b.Text();
}

std::string SectPunishedBody(const std::vector<TSectPunished>& Members) {
  BodyBuilder b;
  b.U16(uint32_t(Members.size()));
  // 4 + 17 + 1 + 1 = 23 bytes per member.
  for (const TSectPunished& m : Members) b.I32(m.Id).Name(m.Name, 16).U8(m.Kind).U8(m.Minutes);
  return b.Text();
}

std::string SectWarnedBody(uint16_t Elders, const std::vector<TSectWarned>& Members) {
  BodyBuilder b;
  // No member count is written here; the second value is a fixed 0. The records of 4 + 17 + 1 + 2
  // + 1 = 25 bytes follow at once.
  b.U16(Elders).U16(0);
  for (const TSectWarned& m : Members) b.I32(m.Id).Name(m.Name, 16).U8(m.Letters).U16(m.Votes).U8(m.MayVote);
  return b.Text();
}

// The body has no count, and its records differ in length with the master's name. An empty list
// gives an empty body.
std::string SectMemberListBody(const std::vector<TSectListedMember>& Members) {
  BodyBuilder b;
  for (const TSectListedMember& m : Members) b.I32(m.Id).ByteText(m.Master).U8(m.Formal);
  return b.Text();
}
