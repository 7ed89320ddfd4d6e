#include "scene/game_input.h"

#include "chat/wb_noteform.h"
#include "events/EventPack.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "world/wb_man.h"

int SceneMode() { return SceneCtrl ? SceneCtrl->FSceneMode : -1; }

bool SceneBusy() { return SceneCtrl && SceneCtrl->FSceneBusy; }

bool EventPackIdle() { return !EventPack || !EventPack->FBusy; }

Twb_Man* OwnMan() { return wb_Mans ? wb_Mans->MyRole : nullptr; }

int32_t OwnUnconscious() { return OwnRole ? OwnRole->FUnconscious : 0; }

void ShowRoutingNotice(const char* Utf8) {
  if (NoteForm) NoteForm->AddNotice(GB(Utf8), 0);
}
