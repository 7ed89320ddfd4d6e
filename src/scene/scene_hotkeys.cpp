// The scene's hot keys: the world map of Ctrl+M (any key closes it again),
// the game master's jump of F10 and his headquarters keys End and Home.
#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "scene/world_map.h"
#include "shell/key_owners.h"
#include "shell/tables/staff_ids.h"
#include "ui/hot_keys.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

THotKeyResult CloseWorldMap(uint16_t, uint8_t) {
  if (!MenuHandler || !MenuHandler->FMapShown) return THotKeyResult::Pass;
  MenuHandler->FMapShown = 0;
  if (MapForm) MenuHandler->HideForm(MapForm.get());
  return THotKeyResult::Stop;
}

THotKeyResult OpenWorldMap(uint16_t, uint8_t) {
  if (DZ_Fight) return THotKeyResult::Pass;
  const int32_t map = SceneCtrl ? SceneCtrl->FMapNo : -1;
  if (map >= 0 && map / 100 == 95) {
    Notice("农场内无法使用地图");
    return THotKeyResult::Stop;
  }
  if (!MenuHandler) return THotKeyResult::Stop;
  MenuHandler->FMapShown = 1;
  if (MapForm) {
    // The place markers of an earlier query are stale once the map opens
    // again; the map's query brings fresh ones.
    MapForm->FMarkerCount = 0;
    MenuHandler->FocusControl(MapForm.get());
  }
  if (MsgSender) MsgSender->SendFamily7A();
  return THotKeyResult::Stop;
}

// F10: a game master jumps to the scene and point he types.
THotKeyResult AskJump(uint16_t, uint8_t) {
  if (!GmKeyAllowed() || !SceneCtrl) return THotKeyResult::Pass;
  if (TextInputForm) {
    Twb_SceneCtrl* scene = SceneCtrl.get();
    TextInputForm->ShowTextInput(GB("场景号码-X-Y"), [scene](bool OK, const std::string& Text) {
      if (SceneCtrl.get() == scene) scene->OnJumpInput(OK, Text);
    });
  }
  return THotKeyResult::Stop;
}

bool HqKeysAllowed() { return GmKeyAllowed() && !DZ_Fight; }

// End: the headquarters scene and seconds for Home, asked through the
// shared text input.
THotKeyResult AskHqScene(uint16_t, uint8_t) {
  if (!HqKeysAllowed()) return THotKeyResult::Pass;
  if (TextInputForm && SceneCtrl) {
    Twb_SceneCtrl* scene = SceneCtrl.get();
    TextInputForm->ShowTextInput(GB("总坛场景-秒数"), [scene](bool OK, const std::string& Text) {
      if (SceneCtrl.get() == scene) scene->OnHqSceneInput(OK, Text);
    });
  }
  return THotKeyResult::Continue;
}

// Home: the headquarters request with the scene and seconds of End, or
// 9602 and 300 when those are out of range.
THotKeyResult SendHqScene(uint16_t, uint8_t) {
  if (!HqKeysAllowed() || !MenuHandler) return THotKeyResult::Pass;
  Twb_MenuHandler& m = *MenuHandler;
  if (m.FHqScene < 9601 || m.FHqScene > 9613) m.FHqScene = 9602;
  if (m.FHqSeconds <= 0) m.FHqSeconds = 300;
  if (MsgSender) MsgSender->SendGmHqScene(m.FHqScene, uint16_t(m.FHqSeconds));
  return THotKeyResult::Continue;
}

}  // namespace

void Scene::RegisterHotKeys(THotKeyTable& Keys) {
  Keys.Register({"close world map", THotKeyRow::MapShown, 0, 0, 0, CloseWorldMap});
  Keys.Register({"world map", THotKeyRow::CtrlM, 'M', 'M', ssCtrl, OpenWorldMap});
  Keys.Register({"gm jump", THotKeyRow::F10, VK_F10, VK_F10, 0, AskJump});
  Keys.Register({"ask hq scene", THotKeyRow::End, VK_END, VK_END, 0, AskHqScene});
  Keys.Register({"send hq scene", THotKeyRow::Home, VK_HOME, VK_HOME, 0, SendHqScene});
}
