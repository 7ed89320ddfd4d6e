#pragma once
// `NoticeMessage`: the world entered as player 1001 ("Me") on the stage
// fixture, with a named item, an effect table of one named effect, the
// effect manager and the pick-up box; message 93 received as the drain
// receives it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "chat/notice_message.h"
#include "chat/notice_texts.h"
#include "chat/wb_noteform.h"
#include "frame/wb_commandform.h"
#include "net/wb_commute.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/effect_manager.h"
#include "role/wb_role.h"
#include "shell/tables/effect_tables.h"
#include "shell/tables/item_table.h"
#include "shell/tables/role_sync_info.h"
#include "shell/wb_stage.h"
#include "testkit/notice_bodies.h"
#include "testkit/own_man.h"
#include "testkit/stage_fixture.h"
#include "testkit/temp_folder.h"
#include "testkit/world_bodies.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

inline constexpr uint16_t Medicine = 11001;
inline constexpr uint16_t MedicineRow = 3;
inline constexpr int32_t Strength = 7;  // an effect of the test's effect table

inline TEffectRecord NamedEffect(int32_t Id, const std::string& Name, const std::string& Added) {
  TEffectRecord record;
  record.Id = Id;
  record.Carried8[66] = uint8_t(Name.size());
  std::memcpy(record.Carried8 + 67, Name.data(), Name.size());
  record.Carried8[388] = uint8_t(Added.size());
  std::memcpy(record.Carried8 + 389, Added.data(), Added.size());
  return record;
}

// The world entered as player 1001 ("Me"), with a named item, an effect
// table of one named effect, the effect manager and the pick-up box; the
// inviter 2002 "Ann" in the player directory.
class NoticeMessage : public StageFixture {
protected:
  void SetUp() override {
    StageFixture::SetUp();
    Stage->FOwnId = 1001;
    EnterWorld();
    Stage->Dispatch(30, EnterWorldBody(0, 1001, "Me", 1, 10, 10));
    PlayerRecord(2002).FName = "Ann";
    ItemTable[MedicineRow].Name.Assign(GB("金创药"));
    ItemTable[MedicineRow].Code = Medicine;
    ItemCodeMap[Medicine] = MedicineRow;
    WriteEffectTable({NamedEffect(Strength, GB("神力"), GB("力量大增"))});
    EffectManager = std::make_unique<TEffectManager>();
    NoteForm->FNotices.clear();
  }
  void TearDown() override {
    ItemTable[MedicineRow] = TItemRecord{};
    ItemCodeMap[Medicine] = 0;
    EffectTBManager.reset();
    EffectManager.reset();
    StageFixture::TearDown();
  }
  void WriteEffectTable(const std::vector<TEffectRecord>& Records) {
    std::string bytes(4, '\0');
    bytes[0] = char(Records.size());
    for (const TEffectRecord& r : Records) WriteEffectRecord(r, bytes);
    const std::string file = Folder.Native() + "/Effect.dat";
    std::ofstream(file, std::ios::binary) << bytes;
    EffectTBManager = std::make_unique<TEffectTBManager>();
    ASSERT_TRUE(EffectTBManager->Load(Folder.Path() + "Effect.dat"));
  }
  // As the receive drain does: a range error loses only its message.
  void Recv(const std::string& Body) {
    try {
      Stage->Dispatch(93, Body);
    } catch (const ERangeError&) {
    }
  }
  // The ticker's notices (GB) since the last call.
  std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const auto& n : NoteForm->FNotices) texts.push_back(n.Text);
    NoteForm->FNotices.clear();
    return texts;
  }
  // Every request queued since the last call.
  std::vector<std::string> Queued() {
    std::vector<std::string> all;
    for (auto* queue : {&Commute->FPriorityQueue, &Commute->FThrottledQueue}) {
      all.insert(all.end(), queue->begin(), queue->end());
      queue->clear();
    }
    return all;
  }
  TempFolder Folder;
};
