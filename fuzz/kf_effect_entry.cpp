// Feeds the fuzz bytes to the reader of martial-art effect entries, then
// plays what was read. Whatever the entry, the definition holds exactly
// LastFrame + 1 frames, no text beyond its slot, and only the records the
// entry has room for; playing it through the opening and the flight of its
// path kind, toward a target the bytes choose, stays within the frames, the
// path and the back buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KFHandle.h"
#include "testkit/data_folder.h"
#include "testkit/table_writers.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

TVW_KFManager& Manager() {
  static ScopedDataFolder folder;
  static TVW_KFManager* manager = [] {
    WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    OwnRole = std::make_unique<Twb_Role>();
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    // Gone before the sockets' registry at the exit.
    std::atexit([] { StageCtrl.reset(); });
    return new TVW_KFManager();
  }();
  return *manager;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TVW_KFManager& m = Manager();
  const std::string entry(reinterpret_cast<const char*>(Data), Size);
  uint8_t header[3];
  TFileType def;
  const bool whole = ParseKFEffectEntry(entry, header, def);
  if (!whole) return 0;
  Check(def.Pages.size() == size_t(def.LastFrame) + 1);
  Check(def.Sound1.size() <= 60 && def.Sound2.size() <= 60);
  size_t records = 0;
  for (const TPageData& p : def.Pages) {
    Check(p.PictureRecords.size() == p.PictureCount && p.SubRecords.size() == p.SubCount);
    for (const TKFPictureRecord& r : p.PictureRecords) Check(r.PictureName.size() <= 50);
    records += p.PictureRecords.size() * KFPictureRecordSize + p.SubRecords.size() * KFSubRecordSize;
  }
  Check(records + 6 + 2 * def.Pages.size() + 130 <= Size);
  TVW_KFHandle h(m);
  const int32_t name = 100000 + int32_t(Size % 1000);
  h.LoadDefinition(name, name, header, def);
  m.EffectSpeed = 0;  // every step advances a frame: no clock needed
  const int32_t tx = int32_t(Size * 37 % 1200) - 200, ty = int32_t(Size * 91 % 1000) - 200;
  for (int step = 0; step < 300; ++step) {
    const bool done = (step / 150) ? h.PlayPlain(400, 300, tx, ty) : h.Play(400, 300, tx, ty);
    if (done) h.Rewind();
    Check(h.Frame >= 0 && h.Frame <= 79);
  }
  return 0;
}
