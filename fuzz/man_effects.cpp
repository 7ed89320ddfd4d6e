// The handlers of a character's special effects fed arbitrary bodies: the
// travel animation (185/33), the owl (188/58, 59), the aura (188/65), the
// flash slots (189/69) and the sprite selectors (169/106, 184, 185), each
// followed by a step of the clock, the men's ticks and their effect draws
// onto an 800 x 600 frame with small pictures (so every frame rectangle
// reaches past its picture).
// Input: records of a selector byte (low three bits the handler, the rest
// the time step), a length byte n and n body bytes (cut short at the end).
// Whatever the messages, the own man's window manager is modal exactly while
// his travel animation runs, a flash slot's frame stays below its frame
// count, the aura's third layer stops at its last step, and 12 s after the
// last message the own man's animation has ended.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/data_folder.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

constexpr int32_t OwnId = 1001, OtherId = 7, FarId = 0x01020304;

// A W x H 8-bit entry of two colours in stripes.
std::string Entry(int32_t W, int32_t H) {
  Pic8EntryFields f;
  f.Width = W;
  f.Height = H;
  f.Palette = {0, 0x7BEF};
  std::vector<uint8_t> rows(size_t(W) * size_t(H));
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = uint8_t(i / size_t(W) % 2);
  f.Packed = PackPic8Rows(rows, W, H);
  return BuildPic8Entry(f);
}

void WriteArchives(const std::string& Path) {
  MrgWriter three, one, four;
  three.Add("179", Entry(150, 30));
  three.Add("217", Entry(200, 50));
  three.Add("218", Entry(20, 20));
  one.Add("002", Entry(40, 40));
  one.Add("117", Entry(240, 70));
  four.Add("242", Entry(16, 8));
  Files::CreateDirectory(Path + "pic");
  three.Write(Path + "pic\\KongFu3.mrg");
  one.Write(Path + "pic\\KongFu.mrg");
  four.Write(Path + "pic\\KongFu4.mrg");
}

// The flash table: pictures far smaller than their frames, frame counts
// including 0 (a missing picture), both play modes and every kind of interval.
void FillFlashTable() {
  auto archive = Twb_MrgFile::OpenOptional("pic\\KongFu3.mrg");
  static const uint8_t frames[7] = {24, 8, 0, 5, 1, 3, 10};
  static const int32_t intervals[7] = {100, 50, 0, -1, 100, 200, 80};
  for (int i = 0; i < 7; ++i) {
    Twb_ManManager::TFlashEffect& effect = wb_Mans->FlashTable[size_t(i)];
    effect.FrameCount = frames[i];
    effect.PlayMode = uint8_t(1 + i % 2);
    effect.Width = effect.Height = 320;
    effect.Interval = intervals[i];
    if (frames[i] && archive) {
      effect.Picture = std::make_unique<Twb_Mem8bit>();
      effect.Picture->LoadFromMrg(*archive, archive->IndexOf("217"));
    }
  }
}

struct World {
  ScopedDataFolder Data;
  ReceiveTable Table;
  Twb_Man* Own = nullptr;
  World() {
    InstallGameSeams();
    RegisterAllHandlers(Table);
    WriteArchives(Data.Path());
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    StageCtrl->FOwnId = OwnId;
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(OwnId);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    FillFlashTable();
  }
};

// The men: the own one, one beside him and one beyond hearing.
void PlaceMen(World& W) {
  for (int32_t id : {OwnId, OtherId, FarId}) wb_Mans->RemoveMan(id);
  W.Own = wb_Mans->GetMan(wb_Mans->AddMan(OwnId));
  wb_Mans->MyRole = W.Own;
  W.Own->FPosX = 400, W.Own->FPosY = 300;
  Twb_Man& other = *wb_Mans->GetMan(wb_Mans->AddMan(OtherId));
  other.FPosX = 500, other.FPosY = 250;
  Twb_Man& far = *wb_Mans->GetMan(wb_Mans->AddMan(FarId));
  far.FPosX = 2000, far.FPosY = 1500;
  MenuHandler->SetModal(false, nullptr);
}

void Step(World& W, uint32_t Ms) {
  TickClock += Ms;
  for (int32_t id : {OwnId, OtherId, FarId}) {
    Twb_Man* man = wb_Mans->GetMan(wb_Mans->IndexOf(id));
    if (!man) continue;
    if (man->FActionState == Twb_Man::TravelFlight) man->TickFlight();  // as the man's tick does
    man->TickEffectFrames();
    man->DrawFlashEffects(0, 0);
    if (man->FAuraOn) {
      man->DrawAuraEffect(0, 0);
      Check(man->FAuraSteps[2] < 25);
    }
    for (int s = 1; s <= 7; ++s) {
      const auto& slot = man->FFlashEffects[s];
      if (slot.Active)
        Check(slot.Frame == 0 || slot.Frame < wb_Mans->FlashTable[size_t(s - 1)].FrameCount);
    }
  }
  Check(MenuHandler->FModal == (W.Own->FFightAnim != 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static World* world = new World;
  World& w = *world;
  TickClock = 50000;
  PlaceMen(w);
  struct Route {
    uint8_t Code, Sub;
  };
  static const Route routes[8] = {{185, 33}, {188, 58}, {188, 59}, {188, 65},
                                  {189, 69}, {169, 106}, {169, 184}, {169, 185}};
  size_t pos = 0;
  while (pos + 2 <= Size) {
    const uint8_t selector = Data[pos];
    const size_t length = Data[pos + 1];
    pos += 2;
    const size_t take = length < Size - pos ? length : Size - pos;
    const Route& route = routes[selector % 8];
    std::string body(1, char(route.Sub));
    body.append(reinterpret_cast<const char*>(Data + pos), take);
    pos += take;
    try {
      w.Table.Dispatch(*StageCtrl, route.Code, body);
    } catch (const ERangeError&) {
      // A body too short for its fields drops the message, as the drain does.
    }
    Check(MenuHandler->FModal == (w.Own->FFightAnim != 0));
    Step(w, uint32_t(selector / 8) * 150);
  }
  // Every travel kind the message starts ends for the own man within 10 s.
  for (int i = 0; i < 60; ++i) Step(w, 200);
  Check(!w.Own->FFightAnim);
  return 0;
}
