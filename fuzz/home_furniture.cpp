// The house furniture fed arbitrary bytes: the furniture shape files (the
// picture table and the layout file, split at a 16-bit length at the start)
// read and every kind's record read from them, or records of interior
// message bodies (a 16-bit length and the body, its first byte the
// sub-code) dispatched as message 187 with the own man on a house floor.
// Whatever the bytes, the tables keep their bounds, a record holds at most
// 51 parts, and the registry's counts stay within its 120 slots.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <fstream>
#include <memory>
#include <string>

#include "housing/KDraw.h"
#include "housing/home_furniture.h"
#include "housing/home_handle.h"
#include "housing/home_work_form.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/data_folder.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "ui/wb_menu_type.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

struct World {
  World() {
    InstallGameSeams();
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    Requests = std::make_unique<ScopedRequestBuilder>();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    RegisterAllHandlers(Table);
    HomeHandle = std::make_unique<Tpelk_homeHandle>();
    HomeHandle->FStyle = 3;
    PutOwnMan(23009, 0, 0, 1001);
  }
  ScopedDataFolder Data;
  std::unique_ptr<ScopedRequestBuilder> Requests;
  ReceiveTable Table;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static World world;
  if (Size < 3) return 0;
  const std::string bytes(reinterpret_cast<const char*>(Data + 1), Size - 1);
  if (Data[0] % 2 == 0) {
    const size_t split = std::min<size_t>(uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8, bytes.size() - 2);
    const std::string pictures = bytes.substr(2, split), layouts = bytes.substr(2 + split);
    std::ofstream(world.Data.Native() + "/pic/Zov_Kbjs.pkb", std::ios::binary | std::ios::trunc)
        .write(pictures.data(), std::streamsize(pictures.size()));
    std::ofstream(world.Data.Native() + "/pic/Zov_Kcbs.pkb", std::ios::binary | std::ios::trunc)
        .write(layouts.data(), std::streamsize(layouts.size()));
    HomeLayout.reset();
    HomeLayout = std::make_unique<TZOV_KDraw>();
    Check(HomeLayout->Shapes.PictureTable.size() <= size_t(TKindShapeFiles::MaxPictures));
    Check(HomeLayout->Shapes.KindOffsets.size() <= size_t(TKindShapeFiles::MaxKinds));
    for (int32_t kind = 0; kind <= 80; ++kind) {
      HomeLayout->ReadLayout(kind);
      Check(HomeLayout->PartCount <= TZOV_KDraw::MaxParts);
    }
    return 0;
  }
  if (!HomeLayout) HomeLayout = std::make_unique<TZOV_KDraw>();
  SceneCtrl->FSceneMode = TSceneMode::HomeGrounds;
  for (size_t at = 0; at + 2 <= bytes.size();) {
    const size_t length = std::min<size_t>(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8, bytes.size() - at - 2);
    const std::string body = bytes.substr(at + 2, length);
    at += 2 + length;
    try {
      world.Table.Dispatch(*StageCtrl, 187, body);
    } catch (const std::exception&) {
      // A range error stops the message, as the drain does.
    }
    if (!HomeBuildings) continue;
    for (int32_t count : HomeBuildings->StoredCounts) Check(count >= 0 && count <= TZOV_KBuildingNPC::Slots);
    Check(HomeBuildings->WorkingCount >= 0 && HomeBuildings->WorkingCount <= TZOV_KBuildingNPC::Slots);
    if (HomeWorkForm) Check(HomeWorkForm->Filled.size() <= size_t(TZOV_KDraw::MaxObjects));
    if (HomeStoreForm) Check(HomeStoreForm->Entries.size() <= TZOV_HomeStoreForm::MaxEntries);
  }
  return 0;
}
