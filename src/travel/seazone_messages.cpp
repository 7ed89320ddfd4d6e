// The sea-zone messages: the facility list, the device list for the build
// window or the depot, entering the editor and the arrangement results, the
// sacred beast and the feeding notice.
#include <string>

#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "travel/seazone.h"
#include "travel/seazone_beast.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"

namespace {

constexpr uint16_t SeaZoneMapNo = 9857;

void EnterEditor() {
  if (MapCtrl) {
    MapCtrl->FViewLeft = 6900;
    MapCtrl->FViewTop = 3700;
  }
  if (MirtDraw && (!SceneCtrl || SceneCtrl->FMapNo != SeaZoneMapNo)) MirtDraw->LoadMap(std::to_string(SeaZoneMapNo));
  if (SceneCtrl) SceneCtrl->FSceneMode = TSceneMode::SeaZoneEditor;
  if (!SeaZoneEdit) SeaZoneEdit = std::make_unique<TLMT_SeaZoneEdit>();
  if (CommandForm) SeaZoneEdit->LoadElements(CommandForm->FSeaZoneList);
  MadeAndRegistered(SeaBuild).Show();
}

void ShowBox(const std::string& Gb) {
  if (MessageForm) MessageForm->ShowText(Gb);
}

}  // namespace

void HandleSeaZoneMessage(const std::string& Body) {
  RecordReader r(Body);
  const uint8_t sub = r.U8();
  const std::string rest = Body.substr(1);
  switch (sub) {
    case 1:
      if (CommandForm) CommandForm->FSeaZoneList = rest;
      break;
    case 2:
      if (InquireDepotForm) {
        InquireDepotForm->SetDepot(rest);
        InquireDepotForm->Show();
      } else {
        MadeAndRegistered(SeaBuild).SetDevices(rest);
      }
      break;
    case 3: {
      const uint8_t result = r.U8();
      if (result == 1) EnterEditor();
      if (result == 2) ShowBox(std::to_string(r.U16()) + GB("正在布置中!"));
      if (result == 3) ShowBox(GB("布置总坛失败"));
      if (result == 4) ShowBox(GB("布置总坛成功"));
      break;
    }
    case 4:
      if (FeedStBeast) {
        FeedStBeast->SetState(rest);
        FeedStBeast->Show();
      } else if (StageCtrl) {
        const uint8_t level = r.U8();
        r.Skip(4);
        const int32_t value = r.I32();
        StageCtrl->FSeaBeastLevel = level;
        StageCtrl->FSeaBeastValue = value;
      }
      break;
    case 5:
      Notice(GB("此次贡献喂养值:") + std::to_string(r.I32()), 2);
      break;
    default:
      break;
  }
}
