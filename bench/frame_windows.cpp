// One frame of the game frame's windows over the world: the control panel
// unfolded with its pictures, gauges, calendar, 8 filled command cells and 8
// shortcut cells, and the team panel of a leader and six members in a
// battle (target at most 0.25 ms of processor time a frame); and the command
// menu open on its second tab, its 32 cell buttons taking their command and
// picture from the cell tables every frame (target at most 0.15 ms); and the
// inventory window open on a full page of 20 items with 8 pieces worn, each
// cell reading its slot and drawing its icon every frame (target at most
// 0.2 ms). Items are frames, "median_us" and "p99_us" the median and 99th percentile of
// one frame over 2,000 frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/mmxutil.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "frame/TMirt_GroupPicForm.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "engine/item_rows.h"
#include "items/wb_itemform.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "testkit/data_folder.h"
#include "testkit/font_fixtures.h"
#include "testkit/picture_cache_fixtures.h"
#include "world/wb_man.h"
#include "world/wb_party.h"
#include "frame_samples.h"

namespace {

constexpr size_t Samples = 2000;

// The panel's pictures at their drawn sizes, and the command pictures.
void WritePanelPictures() {
  ArchiveEntries entries;
  const auto add = [&](const std::string& Name, int32_t W, int32_t H, uint16_t Seed) {
    entries.emplace_back(Name, BuildCachePicEntry(W, H, PatternPixels(W, H, Seed, true)));
  };
  char name[8];
  for (int n = 1; n <= 57; ++n) {
    std::snprintf(name, sizeof name, "yu%03d", n);
    const bool big = n >= 14 && n <= 17, small = n >= 18 && n <= 21;
    add(name, big ? 136 : small ? 31 : n <= 3 ? 360 : 40, big ? 15 : small ? 18 : n <= 3 ? 31 : 20,
        uint16_t(n));
  }
  for (int n = 1; n <= 200; ++n) {
    std::snprintf(name, sizeof name, "btn%03d", n);
    add(name, 72, 36, uint16_t(100 + n));
  }
  add("frm001", 523, 458, 400);
  for (const char* tab : {"tab005", "tab006", "tab007", "tab008", "tab009", "tab021"})
    add(tab, 112, 20, 401);
  for (const char* part : {"scr001", "scr002", "scr003", "cls002"}) add(part, 32, 20, 402);
  add("frm004", 523, 458, 403);
  add("Nfrm004", 523, 458, 404);
  for (const char* tab : {"tab001", "tab002", "tab003", "tab004", "scr009"}) add(tab, 56, 20, 405);
  WriteDataArchive("pic\\menu.mrg", entries);
}

void FrameWindows(benchmark::State& State) {
  ScopedDataFolder data;
  LoadedFonts fonts;  // the windows' labels and figures are drawn
  InstallSurfaceKernels();  // as the client's start-up does
  WritePanelPictures();
  CachePicDB = std::make_unique<Twb_CachePicDB>(DataFolder + "pic\\menu.mrg");
  Surface frame(800, 600);
  BackSurface = &frame;
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  GameSet = std::make_unique<Twb_GameSet>();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FJing = 400, OwnRole->FMaxJing = 500;
  OwnRole->FQi = 250, OwnRole->FMaxQi = 1000;
  OwnRole->FShen = 90, OwnRole->FMaxShen = 100;
  OwnRole->FNeili = 3, OwnRole->FMaxNeili = 7;
  for (int i = 0; i < 8; ++i) {
    GameSet->FCommandPages[0][i] = int16_t(2000 + i);
    OwnRole->FShortcuts[i].ItemId = int16_t(1000 + i);
  }
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FSceneMode = TSceneMode::Battle;
  wb_Mans = std::make_unique<Twb_ManManager>();
  GroupManager = std::make_unique<Twb_GroupManager>();
  Twb_Group& team = *GroupManager->GetGroup(GroupManager->CreateGroup(1, "team"));
  for (int32_t id = 1; id <= 7; ++id) {
    Twb_Man& man = *wb_Mans->GetMan(wb_Mans->AddMan(id));
    man.SetFigure(uint8_t(id));
    if (id > 1) team.AddMember(man);
  }
  wb_Mans->MyRole = wb_Mans->FindMan(1);
  CommandForm = std::make_unique<Twb_CommandForm>();
  ControlForm = std::make_unique<Twb_ControlForm>();
  GroupPicForm = std::make_unique<TMirt_GroupPicForm>();
  for (Twb_Form* window : {static_cast<Twb_Form*>(ControlForm.get()),
                           static_cast<Twb_Form*>(GroupPicForm.get())}) {
    MenuHandler->AddForm(window);
    window->SetVisible(true);
  }
  ControlForm->ShowCommandPage();
  MenuHandler->FMouseX = 300;
  MenuHandler->FMouseY = 540;

  FrameSamples samples(Samples);
  const auto draw = [&] {
    TickClock += 20;
    samples.Time([&] {
      MenuHandler->BeginFrame();
      MenuHandler->Paint();
    });
  };
  samples.Run(State, draw);
  State.SetItemsProcessed(State.iterations());

  for (Twb_Form* window : {static_cast<Twb_Form*>(ControlForm.get()),
                           static_cast<Twb_Form*>(GroupPicForm.get())})
    MenuHandler->RemoveForm(window);
  GroupPicForm.reset();
  ControlForm.reset();
  CommandForm.reset();
  GroupManager.reset();
  wb_Mans.reset();
  SceneCtrl.reset();
  OwnRole.reset();
  GameSet.reset();
  MenuHandler.reset();
  BackSurface = nullptr;
  CachePicDB.reset();
}

void CommandMenuOpen(benchmark::State& State) {
  ScopedDataFolder data;
  LoadedFonts fonts;  // the windows' labels and figures are drawn
  InstallSurfaceKernels();  // as the client's start-up does
  WritePanelPictures();
  CachePicDB = std::make_unique<Twb_CachePicDB>(DataFolder + "pic\\menu.mrg");
  Surface frame(800, 600);
  BackSurface = &frame;
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  OwnRole = std::make_unique<Twb_Role>();
  CommandForm = std::make_unique<Twb_CommandForm>();
  MenuHandler->AddForm(CommandForm.get());
  CommandForm->SetVisible(true);
  CommandForm->TabClicked(2);
  MenuHandler->FMouseX = 300;
  MenuHandler->FMouseY = 250;

  FrameSamples samples(Samples);
  const auto draw = [&] {
    TickClock += 20;
    samples.Time([&] {
      MenuHandler->BeginFrame();
      MenuHandler->Paint();
    });
  };
  samples.Run(State, draw);
  State.SetItemsProcessed(State.iterations());

  MenuHandler->RemoveForm(CommandForm.get());
  CommandForm.reset();
  OwnRole.reset();
  MenuHandler.reset();
  BackSurface = nullptr;
  CachePicDB.reset();
}

void InventoryOpen(benchmark::State& State) {
  ScopedDataFolder data;
  LoadedFonts fonts;  // the windows' labels and figures are drawn
  InstallSurfaceKernels();  // as the client's start-up does
  WritePanelPictures();
  // Twenty items in bag 1 and eight worn pieces, each with its icon.
  ItemArchiveBuilder icons;
  TItemRows* const savedRows = ItemRows;
  ItemRows = &ItemTableRowsView();
  for (uint16_t i = 0; i < 28; ++i) {
    const uint16_t code = uint16_t(11001 + i);
    icons.Icon(code, PatternPixels(36, 36, uint16_t(500 + i), true));
    TItemRecord& row = ItemTable[100 + i];
    row = TItemRecord{};
    row.Code = code;
    row.PicNo = code;
    row.Kind = 1;
    ItemCodeMap[code] = uint16_t(100 + i);
  }
  icons.Write("pic\\items.mrg");
  CachePicDB = std::make_unique<Twb_CachePicDB>(DataFolder + "pic\\menu.mrg");
  Surface frame(800, 600);
  BackSurface = &frame;
  CreateItemPicDB(2, &frame, &frame);
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  OwnRole = std::make_unique<Twb_Role>();
  for (int i = 0; i < 20; ++i) OwnRole->FBag1[i] = TBagSlot{int16_t(11001 + i), 100, 0, 1, 0, 0};
  OwnRole->FBagTop[0] = 20;
  OwnRole->FBagItemCount[0] = 20;
  const int worn[8] = {1, 2, 3, 4, 6, 7, 8, 9};
  for (int i = 0; i < 8; ++i) OwnRole->FEquipment[worn[i]] = TEquipSlot{int16_t(11021 + i), 100, 0, 0};
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  ItemForm = std::make_unique<Twb_ItemForm>();
  MenuHandler->AddForm(ItemForm.get());
  ItemForm->SetVisible(true);
  ItemForm->ApplyLayout(2);
  ItemForm->RefreshScrollRanges();
  // On the window's background, off the cells.
  MenuHandler->FMouseX = 600;
  MenuHandler->FMouseY = 450;

  FrameSamples samples(Samples);
  const auto draw = [&] {
    TickClock += 20;
    samples.Time([&] {
      MenuHandler->BeginFrame();
      MenuHandler->Paint();
    });
  };
  samples.Run(State, draw);
  State.SetItemsProcessed(State.iterations());

  MenuHandler->RemoveForm(ItemForm.get());
  ItemForm.reset();
  SceneCtrl.reset();
  OwnRole.reset();
  MenuHandler.reset();
  FreeItemPicDB();
  BackSurface = nullptr;
  CachePicDB.reset();
  for (uint16_t i = 0; i < 28; ++i) {
    ItemTable[100 + i] = TItemRecord{};
    ItemCodeMap[11001 + i] = 0;
  }
  ItemRows = savedRows;
}

}  // namespace

BENCHMARK(FrameWindows)->Unit(benchmark::kMicrosecond);
BENCHMARK(CommandMenuOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(InventoryOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
