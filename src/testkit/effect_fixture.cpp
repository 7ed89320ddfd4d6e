/*
 * Builds a small town scene in which tests fire map-script events and watch the outcome. A test
 * adds effect rows and texts to the event pack, triggers an event from a source such as an NPC,
 * and then reads the queued requests and notices. Everything lives in the client's globals, so
 * construction and teardown follow the references between them, and the tick clock starts from a
 * fixed value to make timing repeatable.
 */
#include "testkit/effect_fixture.h"

#include "scene/Mirt_EventClass.h"
#include "scene/Mirt_EventObj.h"
#include "scene/talk_form.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/event_archive_writer.h"
#include "testkit/own_man.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_org.h"
#include "world/wb_faction.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

EffectFixture::EffectFixture() {
  // The map's object array owns the event pack: one left by an earlier test
  // would free this test's pack when a test replaces the array.
  MirtObjArray.reset();
  TickClock = 700000;
  StageCtrl = std::make_unique<Twb_StageCtrl>();  // with its connection
  StageCtrl->FAccount = "hero";
  // The sender is built on the connection that came with the stage controller, so the stage has to
  // be made first.
  MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FMapNo = 1201;
  SceneCtrl->FSceneMode = SceneCtrl->FMapMode = TSceneMode::Town;
  EventPack = std::make_unique<TMirt_EventPack>();
  TalkForm = std::make_unique<Twb_TalkForm>();
  MakeChatWindow();
  NPCManager = std::make_unique<Twb_NPCManager>();
  GroupManager = std::make_unique<Twb_GroupManager>();
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  OrgManager = std::make_unique<Twb_OrgManager>();
  FactionManager = std::make_unique<Twb_FactionManager>();
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  // The map number matches the scene's FMapNo, and the id 1001 matches the role's below, so that
  // man and role belong together.
  PutOwnMan(1201, 100, 100, 1001);
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->SetId(1001);
}

// The object array goes before the event pack because it owns the pack while it exists. Commute
// goes last of the network objects, since the message sender was built on a reference to it.
EffectFixture::~EffectFixture() {
  MirtObjArray.reset();
  SceneCtrl.reset();
  EventPack.reset();
  TalkForm.reset();
  FreeChatWindow();
  NPCManager.reset();
  GroupManager.reset();
  PlayerManager.reset();
  OrgManager.reset();
  FactionManager.reset();
  MapCtrl.reset();
  wb_Mans.reset();
  OwnRole.reset();
  StageCtrl.reset();
  MsgSender.reset();
  Commute.reset();
  TickClock = 0;
}

int32_t EffectFixture::AddRow(int32_t Event, const TMirt_Effect& Row) {
  return AddEventEffect(*EventPack, Event, Row);
}

TMirt_Effect EffectFixture::Row(uint8_t Type) {
  TMirt_Effect row;
  row.FType = Type;
  return row;
}

void EffectFixture::SetText(int32_t TextId, const char* Utf8) { AddEventText(*EventPack, TextId, GB(Utf8)); }

// The id has to fit 16 bits: the manager gets it narrowed, while the returned source keeps the
// full value. That source can be passed straight to Fire.
TEffectSource EffectFixture::Npc(int32_t Id, int32_t NpcNo, const char* Utf8Name) {
  // Shown, as the map's rules leave most NPCs.
  NPCManager->GetNpc(NPCManager->AddNpc(uint16_t(Id), uint16_t(NpcNo), GB(Utf8Name)))->FVisible = 1;
  return {TEffectSource::Npc, Id};
}

bool EffectFixture::Fire(int32_t Event, const TEffectSource& Source) {
  return EventPack->TriggerEvent(Event, Source);
}

void EffectFixture::Tick() { SceneCtrl->Tick(); }

std::vector<std::string> EffectFixture::TakeRequests() {
  // The waiting requests are copied out of the connection's throttled queue and then removed, so
  // each request is returned once.
  std::vector<std::string> requests(Commute->FThrottledQueue.begin(),
                                    Commute->FThrottledQueue.end());
  Commute->FThrottledQueue.clear();
  return requests;
}

// Reading leaves the queue as it is, so repeated calls return the same notices until something
// clears them.
std::vector<std::string> EffectFixture::Notices() const {
  std::vector<std::string> texts;
  for (const auto& notice : QueuedNotices()) texts.push_back(notice.Text);
  return texts;
}
