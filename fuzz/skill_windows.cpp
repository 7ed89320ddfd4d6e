// Feeds the fuzz bytes to the martial-art windows' readers of server bodies.
// The first byte picks the reader: the forgetting answer (with the window
// open), the martial-art records (opening the record list), the level caps
// (into the point window) or the rebirth messages followed by steps of the
// rebirth window. Whatever the body, the learned arts stay packed and
// counted, the record list shows at most one row a record, the cap table
// holds whole records only, and a rebirth step moves one point between an
// attribute and the free points, never creating or losing one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "skills/windows/RecordWugon.h"
#include "skills/windows/VWTransmigration.h"
#include "skills/windows/VW_DelSkill.h"
#include "skills/windows/ZovDrillWugon.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckArtsPacked() {
  int used = 0;
  bool gap = false;
  for (const TWugonSlot& art : OwnRole->FArts) {
    if (art.Id == 0) {
      gap = true;
      continue;
    }
    Check(!gap);
    ++used;
  }
  Check(OwnRole->FArtCount == used);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  // The stage makes a connection of its own; the readers send nothing, so
  // it is let go at once rather than at exit.
  static Twb_StageCtrl* stage = [] {
    auto* made = new Twb_StageCtrl();
    MsgSender.reset();
    Commute.reset();
    return made;
  }();
  OwnRole = std::make_unique<Twb_Role>();
  for (int i = 0; i < 50; ++i) OwnRole->FArts[i] = TWugonSlot{0, uint16_t(i), 0, uint16_t(1000 + 7 * i)};
  OwnRole->FArtCount = 50;
  const std::string body(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  switch (Data[0] % 4) {
    case 0: {
      OpenForgetSkillsWindow();
      try {
        stage->OnArtsRemoved(body);
      } catch (const std::exception&) {
        // An empty body is a range error, dropped by the dispatcher.
      }
      CheckArtsPacked();
      VW_DelSKillForm.reset();
      break;
    }
    case 1: {
      OpenArtRecordList(body);
      if (RecordWugon) {
        Check(RecordWugon->FNames.size() == RecordWugon->FLevels.size());
        Check(RecordWugon->FNames.size() <= body.size() / 4);
        Check(RecordWugon->FVisibleRows >= 0 && RecordWugon->FVisibleRows <= 10);
      }
      RecordWugon.reset();
      break;
    }
    case 3: {
      // The opening or result message is the body up to a zero byte; each
      // byte after it is a step: row (0..6) and raise or lower.
      const size_t end = std::min(body.find('\0'), body.size());
      try {
        stage->OnRebirth(body.substr(0, end));
      } catch (const std::exception&) {
        // A body cut short is a range error, dropped by the dispatcher.
      }
      if (!VWTransmigration) break;
      TVWTransmigration& window = *VWTransmigration;
      const auto total = [&window] {
        int32_t sum = window.FreePoints;
        for (int32_t r = 0; r < TVWTransmigration::Attributes; ++r) sum += window.Rows[r].Value;
        return sum;
      };
      int32_t points = total();
      for (size_t i = end + 1; i < body.size(); ++i) {
        const uint8_t step = uint8_t(body[i]);
        const int32_t row = (step >> 1) % TVWTransmigration::Attributes;
        if (step == 0xFE) {
          // A reset starts a new count: mode 10 gains its free point there.
          window.ResetClick();
          points = total();
        } else if (step & 1) {
          window.RaiseClick(row);
        } else {
          window.LowerClick(row);
        }
        Check(total() == points);
        Check(window.FreePoints >= 0);
      }
      VWTransmigration.reset();
      break;
    }
    default: {
      Tzov_DrillWugon window;
      window.StoreCaps(body);
      const size_t whole = body.size() / 8;
      for (size_t n = whole; n < size_t(Tzov_DrillWugon::ArtRows); ++n)
        Check(window.CapTable[n].ArtId == 0 && window.CapTable[n].CapLevel == 0);
      break;
    }
  }
  OwnRole.reset();
  return 0;
}
