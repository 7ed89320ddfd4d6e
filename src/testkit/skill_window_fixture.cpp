/*
 * Sets up the shared global objects that the martial-art windows work with, and takes them down
 * again. The constructor writes the art tables, then makes the art manager, dialogs, scene and own
 * role; the destructor frees them in nearly the reverse order. Since they are globals, two of
 * these fixtures must not be alive together.
 */
#include "testkit/skill_window_fixture.h"

#include "engine/wb_file.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/table_writers.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

SkillWindowFixture::SkillWindowFixture(std::vector<std::pair<int32_t, const char*>> ArtNames)
    : FData(std::make_unique<ScopedDataFolder>()),
      FRequests(std::make_unique<ScopedRequestBuilder>()) {
  // FData is a member and so already made here; the tables are written empty before the art
  // manager is created.
  WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
  WriteFixtureFile(DataFolder + "dat\\KFName.dat", KFNameFileBytes({}));
  WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
  KFManager = std::make_unique<TVW_KFManager>();
  std::vector<TKFNameRecord> names;
  for (const auto& [id, text] : ArtNames) {
    TKFNameRecord n;
    n.Id = id;
    // The names come in as UTF-8 and are stored as GB.
    n.Name.Assign(GB(text));
    names.push_back(n);
  }
  KFManager->SetNameTable(names);
  InstallGameSeams();
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  TextInputForm = std::make_unique<Twb_TextInputForm>();
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  MakeChatWindow();
  MouseCursor = std::make_unique<Twb_Cursor>();
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FId = 1001;
}

SkillWindowFixture::~SkillWindowFixture() {
  // Deferred window work runs while the dialogs and the role still exist. FRequests and FData are
  // members, so they go only after this body.
  if (MenuHandler) MenuHandler->FlushQueues();
  OwnRole.reset();
  PlayerManager.reset();
  SceneCtrl.reset();
  MouseCursor.reset();
  FreeChatWindow();
  OKCancelForm.reset();
  TextInputForm.reset();
  MenuHandler.reset();
  KFManager.reset();
}

// The new art goes into the first free place: with three arts known it becomes index 3 and the
// count 4. When the list is full the call does nothing.
void SkillWindowFixture::Learn(uint16_t Id, uint16_t Level, int32_t Proficiency) {
  const int index = OwnRole->FArtCount;
  if (index >= Twb_Role::ArtCount) return;
  OwnRole->FArts[index].Id = Id;
  OwnRole->FArts[index].Level = Level;
  OwnRole->FArts[index].Exp = Proficiency;
  OwnRole->FArtCount = uint8_t(index + 1);
}

std::vector<std::string> SkillWindowFixture::TakeNotices() {
  std::vector<std::string> texts;
  for (const auto& notice : QueuedNotices()) texts.push_back(notice.Text);
  // Emptying the queue makes the next call return only newer notices.
  QueuedNotices().clear();
  return texts;
}

std::vector<std::string> SkillWindowFixture::TakeRequests() {
  // The queue is copied before Clear empties it.
  std::vector<std::string> queued = FRequests->Queued();
  FRequests->Clear();
  return queued;
}

void SkillWindowFixture::Flush() { MenuHandler->FlushQueues(); }
