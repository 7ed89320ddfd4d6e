// The headquarters buildings fed arbitrary bytes: by the first byte, the
// building shape files (the picture table and the layout file, split at a
// 16-bit length) read and every kind's record placed from them on a hall,
// or the bytes taken as the altar schemes file and its slots loaded into
// the working list and shown. Whatever the bytes, the tables keep their
// bounds, a record holds at most 51 parts, the draw lists at most 2500
// entries, and a schemes file of another size is no file.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "engine/wb_file.h"
#include "housing/KDraw.h"
#include "housing/home_furniture.h"
#include "housing/hq_windows.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/wb_stage.h"
#include "testkit/data_folder.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"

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
    PutOwnMan(9701);
  }
  ScopedDataFolder Data;
  std::unique_ptr<ScopedRequestBuilder> Requests;
};

void CheckLists() {
  for (const auto& list : HqLayout->DrawLists) Check(list.size() <= size_t(TMirt_KDraw::DrawListSize));
  for (int32_t count : HqBuildings->ZoneCounts) Check(count >= 0 && count <= TMirt_KBuildingNPC::ListSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static World world;
  if (Size < 3) return 0;
  const std::string bytes(reinterpret_cast<const char*>(Data + 1), Size - 1);
  if (Data[0] % 2 == 0) {
    const size_t split = std::min<size_t>(uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8, bytes.size() - 2);
    const std::string pictures = bytes.substr(2, split), layouts = bytes.substr(2 + split);
    std::ofstream(world.Data.Native() + "/pic/mirt_Kbjs.pkb", std::ios::binary | std::ios::trunc)
        .write(pictures.data(), std::streamsize(pictures.size()));
    std::ofstream(world.Data.Native() + "/pic/mirt_Kcbs.pkb", std::ios::binary | std::ios::trunc)
        .write(layouts.data(), std::streamsize(layouts.size()));
    HqLayout.reset();
    HqLayout = std::make_unique<TMirt_KDraw>();
    Check(HqLayout->Shapes.PictureTable.size() <= size_t(TKindShapeFiles::MaxPictures));
    Check(HqLayout->Shapes.KindOffsets.size() <= size_t(TKindShapeFiles::MaxKinds));
    HqLayout->LoadHeadquartersScene(9701);
    for (int32_t kind = 0; kind <= 162; ++kind) {
      HqLayout->ReadLayout(kind);
      Check(HqLayout->PartCount <= TKindShapeFiles::MaxParts);
      HqBuildings->PlaceBuilding(uint8_t(kind), uint8_t(60 + kind % 20), uint8_t(60 + kind / 20));
    }
    HqBuildings->ShowStored();
    CheckLists();
    return 0;
  }
  if (!HqLayout) HqLayout = std::make_unique<TMirt_KDraw>();
  TAltarSchemes schemes;
  const bool taken = schemes.Parse(bytes);
  Check(taken == (bytes.size() == size_t(TAltarSchemes::FileSize)));
  Check(schemes.Names.size() == 90 && schemes.Layouts.size() == 90);
  for (const std::string& name : schemes.Names) Check(name.size() <= size_t(TAltarSchemes::NameBytes));
  HqLayout->LoadHeadquartersScene(9606);
  for (const auto& layout : schemes.Layouts) {
    HqBuildings->WorkingList.fill({});
    for (size_t i = 0; i < layout.size(); ++i) {
      BuildingRecord& r = HqBuildings->WorkingList[i];
      r.Kind = layout[i].Kind;
      r.CellX = layout[i].CellX;
      r.CellY = layout[i].CellY;
    }
    HqBuildings->ShowWorking();
    CheckLists();
  }
  return 0;
}
