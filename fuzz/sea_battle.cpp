// Feeds the fuzz bytes to the sea battle's readers: the range file of
// thrown shots, the sea-zone messages (194, the facility list among them)
// and the battle messages around the headquarters (188/82-90), with a boat
// manager, the own ship aboard and a loaded list of facilities. Whatever the
// bytes, at most 1000 facilities stand, numbered 1.. in order, the
// projectile manager's marks and counts stay within its 1000 slots, and a
// jumping number stays within six digits; only a read past a body's end
// leaves a reader.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "frame/wb_commandform.h"
#include "platform/errors.h"
#include "travel/seazone.h"
#include "travel/ships.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckManager(const TDorv_AmmuManager& M) {
  Check(M.ShotHigh >= 0 && M.ShotHigh <= TDorv_AmmuManager::MaxShots);
  Check(M.BurstHigh >= 0 && M.BurstHigh <= TDorv_AmmuManager::MaxBursts);
  Check(M.ShotCount >= 0 && M.ShotCount <= M.ShotHigh);
  Check(M.BurstCount >= 0 && M.BurstCount <= M.BurstHigh);
}

void CheckJump(const TLMT_HitNumJump& J) {
  Check(J.FValue >= 0 && J.FValue <= TLMT_HitNumJump::MaxValue);
  Check(J.FDigitCount >= 1 && J.FDigitCount <= 6);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const std::string body(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  if (!CommandForm) CommandForm = std::make_unique<Twb_CommandForm>();
  if (!BoatManager) {
    BoatManager = std::make_unique<TDorv_BoatManager>();
    BoatManager->OwnShipId = 1001;
    BoatManager->AddBoat(1001, 3, "Sea", 6000, 5000, 100, 100);
  }
  try {
    switch (Data[0] % 4) {
      case 0: {
        TRangeTable table{};
        ReadRangeTable(body, table);
        for (const auto& row : table)
          for (uint16_t d : row) Check(d <= 999);
        break;
      }
      case 1: {
        // The sub-codes that reach the facilities, the notices and the
        // skill's state; the windows' own readers have their harness.
        static const char subs[3] = {1, 5, 6};
        if (body.empty()) break;
        HandleSeaZoneMessage(std::string(1, subs[uint8_t(body[0]) % 3]) + body.substr(1));
        break;
      }
      default: {
        static void (*const handlers[9])(const std::string&) = {
            SeaBatteriesFire, SeaShellsLand,   SeaFacilityValues, SeaFacilityDestroyed, SeaShipSides,
            SeaFortRefused,   SeaShipsInForts, SeaExplosion,      SeaMarkNumber};
        if (body.empty()) break;
        if (CommandForm->FSeaZoneList.empty())
          LoadSeaZoneFacilities(std::string("\x03\x00\x28\xD0\x1B\x48\x0F\xD0\x07\x00\x00"
                                            "\x14\xE0\x14\xD0\x15\x40\x1F\x00\x00"
                                            "\x1E\xC4\x1B\x48\x0F\x88\x13\x00\x00",
                                            29));
        handlers[uint8_t(body[0]) % 9](body.substr(1));
        break;
      }
    }
  } catch (const EReadError&) {
    // A body shorter than its fields.
  }
  Check(BoatManager->FacilityCount >= 0 && BoatManager->FacilityCount <= TDorv_BoatManager::MaxFacilities);
  for (int32_t i = 0; i < BoatManager->FacilityCount; ++i) {
    const Tpelk_SeaZoneEqu* facility = BoatManager->Facilities[size_t(i)].get();
    Check(facility && facility->FNumber == i + 1);
    if (facility->FJump) CheckJump(*facility->FJump);
    if (facility->FAmmuManager) CheckManager(*facility->FAmmuManager);
  }
  if (BoatManager->ZoneMark) CheckJump(BoatManager->ZoneMark->FJump);
  if (AmmuManager) {
    CheckManager(*AmmuManager);
    // The bursts and shells would pile up over a long run: the scene's
    // change frees them as the client does.
    if (AmmuManager->BurstCount > 900 || AmmuManager->ShotCount > 900) TDorv_AmmuManager::Clear();
  }
  return 0;
}
