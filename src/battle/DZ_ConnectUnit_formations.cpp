// The formation messages: 226 starts, completes and cancels the placed
// formations of the special arts 4127-4130, 236 lays out (or gives up) a
// formation art, 238 brings a fighter's readied arts with its readied
// formation art.
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/battle_ids.h"
#include "chat/notice.h"
#include "platform/gb_text.h"

namespace {

// The first camp-1 record up to the total slot count with this id and the
// own camp, in use or not; -1 when none.
int32_t FindOwnCampRecord(const TDZ_Fight& Fight, int32_t Id) {
  if (Id >= kFirstCampTwoId) return -1;
  for (int32_t i = 0; i < Fight.FSlotCount && i < TDZ_Fight::kCampSlots; ++i)
    if (Fight.FFighters1[i].FId == Id && Fight.FFighters1[i].FCamp == Fight.FFighters1[0].FCamp) return i;
  return -1;
}

}  // namespace

void DZOnPlacedFormations(TDZ_Fight& Fight, const std::string& Body) {
  // 7-byte entries; a short last piece is handled as far as its bytes go.
  for (size_t at = 0; at < Body.size(); at += 7) {
    const int32_t index = FindOwnCampRecord(Fight, DZReadInt32(DZField(Body, at, 4)));
    const uint8_t kind = DZReadByte(Body, at + 4);
    if (index < 0) continue;
    Human& f = Fight.FFighters1[index];
    if (kind == 0) {
      if (index == 0) {
        Notice("取消布阵");
        // Without a placed formation the code gives no kind: the last one
        // stays, and the clearing goes on.
        const int32_t last = f.FPlacedCode / 100 - 4126;
        if (last >= 0 && last <= 255) f.FLastFormationKind = uint8_t(last);
      }
      Fight.ClearArtMarks(index);
      f.FFormationFormed = f.FFormation = f.FFormationB = 0;
    } else if (kind <= 4 && f.FPlacedCode == 0) {
      f.FPlacedCode = (4126 + kind) * 100 + 1;
      if (f.FFormationFormed == 0) Fight.PlaceArtMarks(index, kind);
    }
    const uint8_t formation = DZReadByte(Body, at + 5);
    if (formation == 9) {
      f.FFormationFormed = 1;
      if (index == 0) Notice("阵型成立");
    } else {
      f.FFormationFormed = 0;
    }
    f.FFormation = formation;
    f.FFormationB = DZReadByte(Body, at + 6);
  }
}

void DZOnFormationArts(TDZ_Fight& Fight, const std::string& Body) {
  const size_t entries = Body.size() / 8;
  for (size_t e = 0; e < entries; ++e) {
    const int32_t id = DZReadInt32(DZField(Body, 8 * e, 4));
    const int32_t index = id < kFirstCampTwoId ? Fight.FindCamp1Fighter(id) : -1;
    if (index < 0) continue;
    Human& f = Fight.FFighters1[index];
    f.FFormationArt = DZReadInt32(DZField(Body, 8 * e + 4, 4));
    if (f.FFormationArt == 0) {
      Fight.ClearFighterFormation(index);
      continue;
    }
    Fight.CalcMoveRange(f.FCellX, f.FCellY, f.FCamp, false, f.FMoveRange);
    Fight.FFormationBlocked = 0;
    Fight.FFormationsChanged = 0;
    MarkRangeCells(4, index);
    if (index != 0) continue;
    CheckFormationFits();
    if (Fight.FFormationBlocked) {
      Notice("空间不足,布阵失败");
      f.FFormationArt = 0;
      DZSendRequest(236, 0, 0);
    } else {
      Notice("布阵成功");
    }
  }
  Fight.FCamp1Moved = 1;
}

void DZOnReadiedArts(TDZ_Fight& Fight, const std::string& Body) {
  const size_t entries = Body.size() / 14;
  for (size_t e = 0; e < entries; ++e) {
    const size_t at = 14 * e;
    const int32_t id = DZReadInt32(DZField(Body, at, 4));
    const int32_t index = id < kFirstCampTwoId ? Fight.FindCamp1Fighter(id) : -1;
    if (index < 0) continue;
    Human& f = Fight.FFighters1[index];
    f.FSlotArts[0] = 0;
    f.FSlotArts[2] = DZReadWord16(DZField(Body, at + 4, 2));
    f.FSlotArts[3] = DZReadWord16(DZField(Body, at + 6, 2));
    f.FSlotArts[4] = DZReadWord16(DZField(Body, at + 8, 2));
    const uint16_t slot11 = DZReadWord16(DZField(Body, at + 10, 2));
    f.FSlotArts[11] = slot11 == 3800 ? 2307 : slot11;
    f.FReadiedFormation = DZReadWord16(DZField(Body, at + 12, 2)) * 100 + 1;
    if (index == 0 && f.FFormationArt != 0 && f.FFormationArt != f.FReadiedFormation) {
      f.FFormationArt = 0;
      DZSendRequest(236, 0, 0);
    }
  }
  Fight.FCamp1Moved = 1;
}
