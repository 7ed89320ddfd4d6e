// The scene's own NPC and event services (the face-off mirror, the role
// deletion window, a target pick): one small function per service; the
// other services are registered by the folders that own them.
#include <string>

#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/face_off.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"
#include "scene/wb_scene.h"
#include "ui/wb_deleterole.h"
#include "world/wb_man.h"

namespace {

TEffectEnd Service1(const TServiceCall&) {
  Sender()->SendEffect56();
  return TEffectEnd::Now;
}

TEffectEnd Service35(const TServiceCall&) {
  const Twb_Man* own = OwnMan();
  if (own) CreateWhenMissing(FaceOffForm).Open(own->GetFigure(), own->GetLook(), 0);
  return TEffectEnd::Now;
}

TEffectEnd Service48(const TServiceCall&) {
  Sender()->SendFamily94(8, 0, 0, "");
  return TEffectEnd::Now;
}

TEffectEnd Service102(const TServiceCall&) {
  CreateWhenMissing(DeleteRoleForm).SetMode(6);
  return TEffectEnd::Now;
}

TEffectEnd Service219(const TServiceCall& Call) {
  if (!Online25Hours()) return Refuse("上线时数不足");
  if (OwnRoleMoney() <= 9998) return Refuse("钱不够");
  Twb_SceneCtrl* scene = &Call.Scene;
  PickTarget([scene] {
    if (SceneCtrl.get() == scene) scene->OnPickTarget();
  });
  return TEffectEnd::Now;
}

}  // namespace

void Scene::RegisterServices(ServiceTables& Tables) {
  ServiceTable& event = Tables.Event;
  ServiceTable& npc = Tables.Npc;
  npc.Register(1, "Service1", Service1);
  npc.Register(35, "Service35", Service35);
  npc.Register(48, "Service48", Service48);
  event.Register(102, "Service102", Service102);
  event.Register(219, "Service219", Service219);
  event.Register(234, "Service234", [](const TServiceCall&) {
    Sender()->SendFamily94(21, 0, 0, "");
    return TEffectEnd::Now;
  });
  RegisterSceneFeatureCommands(Tables.Feature);
}
