// Feeds the fuzz bytes to the martial-art table readers. The first byte
// picks the table; the rest is its file. No table may hold more records than
// the bytes have room for, a table that holds fewer than its count must say
// so, and the manager's id maps must answer like the plain scan of the table
// that was read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/data_folder.h"
#include "testkit/table_writers.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

size_t DeclaredCount(const std::string& File) {
  return File.size() >= 2 ? size_t(uint8_t(File[0])) | size_t(uint8_t(File[1])) << 8 : 0;
}

void CheckCount(bool Whole, size_t Read, const std::string& File, size_t RecordSize) {
  const size_t room = File.size() >= 2 ? (File.size() - 2) / RecordSize : 0;
  Check(Read <= room && Read <= DeclaredCount(File));
  Check(Whole == (File.size() >= 2 && Read == DeclaredCount(File)));
}

// The manager, made once over empty tables; each input replaces a table.
TVW_KFManager& Manager() {
  static ScopedDataFolder folder;
  static TVW_KFManager* manager = [] {
    WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFName.dat", KFNameFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    OwnRole = std::make_unique<Twb_Role>();
    // Gone before the sockets' registry at the exit.
    std::atexit([] { StageCtrl.reset(); });
    return new TVW_KFManager();
  }();
  return *manager;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  TVW_KFManager& m = Manager();
  const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 4) {
    case 0: {
      std::vector<TKFAttrRecord> rows;
      CheckCount(ReadKFAttrTable(file, rows), rows.size(), file, KFAttrRecordSize);
      m.SetAttrTable(rows);
      for (const TKFAttrRecord& r : rows) {
        Check(m.IndexOfKF(r.Id) == m.IndexOfKFByScan(r.Id));
        (void)m.GetKFPower(r.Id, 100);
        (void)m.GetEffectStage(r.Id, r.Class);
      }
      break;
    }
    case 1: {
      std::vector<TKFNameRecord> rows;
      CheckCount(ReadKFNameTable(file, rows), rows.size(), file, KFNameRecordSize);
      m.SetNameTable(rows);
      for (const TKFNameRecord& r : rows) {
        Check(m.GetKFName(r.Id).size() <= 30);
        Check(m.IsKFNameUsed(r.Name.Text()));
      }
      break;
    }
    case 2: {
      std::vector<TKFLearnRecord> rows;
      CheckCount(ReadKFLearnTable(file, rows), rows.size(), file, KFLearnRecordSize);
      m.SetLearnTable(rows);
      std::string refusal;
      for (const TKFLearnRecord& r : rows) m.CheckLearnRequirement(r.Id, refusal);
      break;
    }
    case 3: {
      // Self-created art records as the server sends them, one after another.
      std::vector<TCreatedArtRecord> records;
      RecordReader reader(reinterpret_cast<const uint8_t*>(file.data()), file.size());
      try {
        while (true) records.push_back(ReadCreatedArtRecord(reader));
      } catch (const EReadError&) {
      }
      Check(records.size() == file.size() / CreatedArtRecordSize);
      // The table itself is read in place, as the table message reads it.
      RecordReader again(reinterpret_cast<const uint8_t*>(file.data()), file.size());
      m.ReadCreatedArts(0, records.size(), again);
      StageCtrl->FCreatedArtCount = int32_t(records.size());
      for (const TCreatedArtRecord& r : records) {
        Check(m.IndexOfKF(r.Id) == m.IndexOfKFByScan(r.Id));
        if (ArtIdDigits(r.Id) == 5) Check(m.GetKFName(r.Id).size() <= 14);
      }
      break;
    }
  }
  return 0;
}
