/*
 * Builds the global objects that master and apprentice code works on, and the message bodies that
 * drive it. SetUp writes the art tables into the test's data folder, then makes the art manager,
 * menu handler, dialogs, chat window, player directory and own man. A test passes a body from
 * MasterBodies to Receive, which dispatches it through the handler table, and then looks at the
 * windows, the requests or Notices. TearDown frees the globals in the reverse of the order in
 * which SetUp made them.
 */
#include "testkit/teaching_fixture.h"

#include "chat/wb_noteform.h"
#include "engine/wb_file.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "social/family/learn_restriction.h"
#include "social/family/teaching_view.h"
#include "social/family/teaching_window.h"
#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "testkit/table_writers.h"
#include "testkit/world_bodies.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// The arts made here share Kind 3 and differ in id, strength and base art.
TKFAttrRecord StrengthArt(int32_t Id, float Strength, uint8_t Base) {
  TKFAttrRecord a;
  a.Id = Id;
  a.Kind = 3;
  a.Category1 = Base;
  a.PowerA = Strength;
  return a;
}

}  // namespace

// Stage is the fixture's first member, so StageCtrl exists before the other members are built and
// goes after they are destroyed, which is also after TearDown.
TeachingFixture::StageFirst::StageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
TeachingFixture::StageFirst::~StageFirst() { StageCtrl.reset(); }

void TeachingFixture::SetUp() {
  InstallGameSeams();
  RegisterAllHandlers(Table);
  std::vector<TKFNameRecord> names = {KFNameRecord(TeachArts::Strength30, "太祖长拳"),
                                      KFNameRecord(TeachArts::Strength33, "降龙十八掌"),
                                      KFNameRecord(TeachArts::Strength26, "八卦掌"),
                                      KFNameRecord(TeachArts::KillMove, "狂风刀法"),
                                      KFNameRecord(TeachArts::Weak, "罗汉拳"), KFNameRecord(8001, "基本刀法"),
                                      KFNameRecord(8012, "搏击格斗")};
  // Written with a count of 0, because the attributes come from SetAttrTable below.
  WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
  WriteFixtureFile(DataFolder + "dat\\KFName.dat", KFNameFileBytes(names));
  WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
  KFManager = std::make_unique<TVW_KFManager>();
  // Category1 pairs with the names above: Strength33 has base 12, whose name stands under 8012.
  KFManager->SetAttrTable({StrengthArt(TeachArts::Strength30, 30, 3), StrengthArt(TeachArts::Strength33, 33, 12),
                           StrengthArt(TeachArts::Strength26, 26, 1), StrengthArt(TeachArts::KillMove, 10, 1),
                           StrengthArt(TeachArts::Weak, 10, 1)});
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  CommandForm = std::make_unique<Twb_CommandForm>();
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  TextInputForm = std::make_unique<Twb_TextInputForm>();
  MakeChatWindow();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->SetId(1001);
  // The own id must agree in OwnRole, StageCtrl and the player record. That 1001 is also an art
  // code means nothing.
  StageCtrl->FOwnId = 1001;
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  FactionManager = std::make_unique<Twb_FactionManager>();
  PlayerRecord(7).SetName("Ann");
  PlayerRecord(8).SetName("Bob");
  Twb_Man& own = PutOwnMan(101);
  // A plain pointer to the directory's record, so the man shows whatever SetOwnSect writes there.
  own.FPlayer = &PlayerRecord(1001);
  SetOwnSect(120);
}

void TeachingFixture::TearDown() {
  // Tests make these windows themselves, so some may be null. MenuHandler must drop its forms
  // before they are freed.
  for (Twb_GrBasic* form : {static_cast<Twb_GrBasic*>(TeachingWindow.get()),
                            static_cast<Twb_GrBasic*>(TeachingView.get()),
                            static_cast<Twb_GrBasic*>(LearnRestriction.get())})
    if (form) MenuHandler->RemoveForm(form);
  TeachingWindow.reset();
  TeachingView.reset();
  LearnRestriction.reset();
  wb_Mans.reset();
  FactionManager.reset();
  PlayerManager.reset();
  OwnRole.reset();
  FreeChatWindow();
  TextInputForm.reset();
  OKCancelForm.reset();
  CommandForm.reset();
  MenuHandler.reset();
  KFManager.reset();
}

void TeachingFixture::Receive(uint8_t Code, const std::string& Body) { Table.Dispatch(*StageCtrl, Code, Body); }

std::vector<std::string> TeachingFixture::Notices() {
  std::vector<std::string> texts;
  for (const auto& notice : QueuedNotices()) texts.push_back(notice.Text);
  // Emptying the queue makes a second call in a row return nothing.
  QueuedNotices().clear();
  return texts;
}

void TeachingFixture::SetOwnSect(uint16_t Sect) { PlayerRecord(1001).FSectId = Sect; }

namespace MasterBodies {

// No count is written, so the body's length tells the number of pairs: two pairs make 1 + 2 * 4 =
// 9 bytes.
std::string TeachingList(const std::vector<std::pair<uint16_t, uint16_t>>& Pairs) {
  BodyBuilder b;
  b.U8(12);
  for (const auto& [code, level] : Pairs) b.U16(code).U16(level);
  return b.Text();
}

std::string WithId(uint8_t Sub, int32_t Id) { return BodyBuilder().U8(Sub).I32(Id).Text(); }

std::string LearnConditions(uint16_t Code, const std::vector<std::pair<uint8_t, int32_t>>& Pairs) {
  BodyBuilder b;
  b.U8(24).U16(Code);
  for (const auto& [index, value] : Pairs) b.U8(index).I32(value);
  return b.Text();
}

std::string SelfArtPowers(const std::vector<std::pair<uint16_t, uint8_t>>& Powers) {
  BodyBuilder b;
  b.U8(27);
  for (const auto& [code, strength] : Powers) b.U16(code).U8(strength);
  return b.Text();
}

// Seven bytes an item after the sub code: two items make 15.
std::string BoxItems(uint8_t Sub, const std::vector<TBoxItem>& Items) {
  BodyBuilder b;
  b.U8(Sub);
  for (const TBoxItem& i : Items) b.U16(i.Code).U16(i.Durability).U8(i.Charges).U16(i.Count);
  return b.Text();
}

// No sub code leads here, and the count takes one byte, so items are six bytes long and Count must
// stay within 255.
std::string MasterItems(const std::vector<TBoxItem>& Items) {
  BodyBuilder b;
  for (const TBoxItem& i : Items) b.U16(i.Code).U16(i.Durability).U8(i.Charges).U8(i.Count);
  return b.Text();
}

std::string MentorRecommended(int32_t From, int32_t To) { return BodyBuilder().I32(From).I32(To).Text(); }

}  // namespace MasterBodies
