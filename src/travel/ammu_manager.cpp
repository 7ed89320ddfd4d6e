// The projectile manager: the thrown shots and falling shells of a map and
// the bursts they leave, in fixed slots under a high-water mark, and the
// elevation of a throw from the range table.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "net/wb_msgsender.h"
#include "platform/files.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "travel/ships.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"

std::unique_ptr<TDorv_AmmuManager> AmmuManager;

namespace {

constexpr size_t RangeRecordSize = 124;
// The snowball the own man throws.
constexpr uint16_t SnowballItem = 58107;

// The thrown kinds: removed by their key when they land.
bool IsThrownShot(uint8_t Kind) { return Kind == 11 || Kind == 12; }
// The bursts that mark a man hit (animation A for 13, B for 21).
bool IsHitBurst(uint8_t Kind) { return Kind == 13 || Kind == 21; }

// A three-character field, blanks around the number; false for anything
// else or a value above 65535.
bool RangeField(const std::string& Field, uint16_t& Value) {
  size_t b = Field.find_first_not_of(' '), e = Field.find_last_not_of(' ');
  if (b == std::string::npos) return false;
  uint32_t v = 0;
  for (size_t i = b; i <= e; ++i) {
    if (Field[i] < '0' || Field[i] > '9') return false;
    v = v * 10 + uint32_t(Field[i] - '0');
  }
  if (v > 65535) return false;
  Value = uint16_t(v);
  return true;
}

}  // namespace

void ReadRangeTable(const std::string& Bytes, TRangeTable& Table) {
  const size_t records = std::min<size_t>(Bytes.size() / RangeRecordSize, Table.size());
  for (size_t i = 0; i < records; ++i) {
    std::array<uint16_t, 31> row{};
    for (size_t j = 0; j < row.size(); ++j)
      if (!RangeField(Bytes.substr(i * RangeRecordSize + 1 + 4 * j, 3), row[j])) return;
    Table[i] = row;
  }
}

TDorv_AmmuManager& UsedAmmuManager() {
  if (!AmmuManager) AmmuManager = std::make_unique<TDorv_AmmuManager>();
  return *AmmuManager;
}

TDorv_AmmuManager::TDorv_AmmuManager() {
  const std::string path = DataFolder + "dat\\snowlen.dat";
  if (Files::FileExists(path)) ReadRangeTable(Files::ReadAll(path), FRangeTable);
  FillSineTable();
}

TDorv_AmmuManager::~TDorv_AmmuManager() = default;

void TDorv_AmmuManager::Clear() { AmmuManager.reset(); }

int32_t TDorv_AmmuManager::Store(std::unique_ptr<TDorv_Ammunition> Shot) {
  for (int32_t i = 0; i < MaxShots; ++i)
    if (!Shots[size_t(i)]) {
      Shots[size_t(i)] = std::move(Shot);
      ++ShotCount;
      ShotHigh = std::max(ShotHigh, i + 1);
      return i;
    }
  return -1;
}

int32_t TDorv_AmmuManager::AddShot(uint32_t Key, uint8_t Kind, uint8_t Owner, int32_t StartX, int32_t StartY,
                                   int32_t TargetX, int32_t TargetY, int32_t Elevation) {
  if (ShotCount >= MaxShots) return -1;
  std::unique_ptr<TDorv_Ammunition> shot;
  try {
    // A throw by hand: its picture and speed go by the sector of its bearing.
    shot = std::make_unique<TDorv_Ammunition>(Kind, Elevation, StartX, StartY, TargetX, TargetY, 4);
  } catch (const std::invalid_argument&) {
    return -1;
  }
  shot->Tag = Key;
  shot->Mode = 1;
  shot->ManHitMode = Owner;
  return Store(std::move(shot));
}

int32_t TDorv_AmmuManager::AddFallingShot(uint32_t Key, uint8_t Kind, uint8_t Owner, int32_t StartX, int32_t StartY,
                                          int32_t TargetX, int32_t TargetY, int32_t Elevation) {
  if (ShotCount >= MaxShots) return -1;
  auto shot = std::make_unique<TDorv_Ammunition>(Kind, Elevation, StartX, StartY, TargetX, TargetY, 5);
  shot->Tag = Key;
  shot->Mode = 4;
  shot->ManHitMode = Owner;
  return Store(std::move(shot));
}

int32_t TDorv_AmmuManager::AddBurst(uint32_t Key, uint8_t Kind, int32_t HitValue, int32_t ManId, int32_t X,
                                    int32_t Y) {
  if (Kind < 1 || Kind > 21 || BurstCount >= MaxBursts) return -1;
  // Off the sea there is no ship manager: the festival's bursts read their
  // own archives.
  std::shared_ptr<const Twb_Mem8bit> picture =
      BoatManager ? BoatManager->EffectPicture(Kind) : TDorv_AmmuFire::PictureOfOwnArchive(Kind);
  auto burst = std::make_unique<TDorv_AmmuFire>(Kind, std::move(picture));
  burst->Tag = Key;
  burst->X = X;
  burst->Y = Y;
  if (ManId != 0) {
    burst->ManId = ManId;
    // The hit value picks the picture of the hit animation the burst
    // starts on the man when it ends.
    if (wb_Mans) wb_Mans->MarkVariant = uint8_t(HitValue);
    if (const Twb_Man* man = wb_Mans ? wb_Mans->FindMan(ManId) : nullptr) {
      burst->OffsetX = man->GetX() - X;
      burst->OffsetY = man->FPosY - Y;
    }
  }
  for (int32_t i = 0; i < MaxBursts; ++i)
    if (!Bursts[size_t(i)]) {
      Bursts[size_t(i)] = std::move(burst);
      ++BurstCount;
      BurstHigh = std::max(BurstHigh, i + 1);
      BurstsPresent = 1;
      return i;
    }
  return -1;
}

void TDorv_AmmuManager::FreeShotSlot(int32_t Slot) {
  Shots[size_t(Slot)].reset();
  --ShotCount;
  while (ShotHigh > 0 && !Shots[size_t(ShotHigh - 1)]) --ShotHigh;
}

void TDorv_AmmuManager::FreeBurstSlot(int32_t Slot) {
  Bursts[size_t(Slot)].reset();
  --BurstCount;
  while (BurstHigh > 0 && !Bursts[size_t(BurstHigh - 1)]) --BurstHigh;
}

void TDorv_AmmuManager::RemoveShot(uint32_t Key) {
  for (int32_t i = ShotHigh; i-- > 0;)
    if (Shots[size_t(i)] && Shots[size_t(i)]->Tag == Key) FreeShotSlot(i);
}

void TDorv_AmmuManager::RemoveBurst(uint32_t Key) {
  for (int32_t i = BurstHigh; i-- > 0;)
    if (Bursts[size_t(i)] && Bursts[size_t(i)]->Tag == Key) FreeBurstSlot(i);
}

void TDorv_AmmuManager::Tick() {
  for (int32_t i = 0; i < ShotHigh; ++i) {
    TDorv_Ammunition* shot = Shots[size_t(i)].get();
    if (!shot) continue;
    shot->Update();
    if (shot->Mode != 0) continue;
    // A thrown shot's key names its one throw; the falling shells of a
    // battery all share one key, so such a shell goes from its own slot
    // and one landing does not end the others' flights.
    if (IsThrownShot(shot->Kind))
      RemoveShot(shot->Tag);
    else
      FreeShotSlot(i);
  }
}

void TDorv_AmmuManager::DrawShots() const {
  const int32_t cx = MapCtrl ? MapCtrl->FViewLeft : 0, cy = MapCtrl ? MapCtrl->FViewTop : 0;
  for (int32_t i = 0; i < ShotHigh; ++i)
    if (const TDorv_Ammunition* shot = Shots[size_t(i)].get()) shot->Draw(cx, cy);
}

void TDorv_AmmuManager::DrawBursts(int32_t CameraX, int32_t CameraY) {
  if (!BurstsPresent) return;
  bool any = false;
  for (int32_t i = 0; i < BurstHigh; ++i) {
    TDorv_AmmuFire* burst = Bursts[size_t(i)].get();
    if (!burst) continue;
    burst->DrawToSurface(CameraX, CameraY);
    if (!burst->Finished) {
      any = true;
    } else if (IsHitBurst(burst->Kind)) {
      // A hit on a man ends in his hit animation; the bursts of that hit
      // go together.
      const int32_t man = burst->ManIndex();
      if (man != -1 && wb_Mans) {
        if (burst->Kind == 13)
          wb_Mans->StartAnimationA(man);
        else
          wb_Mans->StartAnimationB(man);
      }
      RemoveBurst(burst->Tag);
    } else {
      // Bursts of the sea battle all carry key 0: each goes from its slot.
      FreeBurstSlot(i);
    }
  }
  if (!any) BurstsPresent = 0;
}

int32_t TDorv_AmmuManager::BearingOf(uint8_t Octant, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  if (Y1 == Y2) return X1 > X2 ? 270 : 90;
  const double t = std::fabs(double(X1) - X2) / std::fabs(double(Y1) - Y2);
  if (t == 0) return 0;
  int32_t k = 0;
  for (int32_t i = 1; i <= 90; ++i)
    if (t <= SeaTangentTable[size_t(i)] / 100.0) {
      k = i;
      break;
    }
  int32_t b = 0;
  switch (Octant) {
    case 0: b = X2 > X1 ? k : 360 - k; break;
    case 1: b = 360 - k; break;
    case 2: b = Y2 > Y1 ? k + 180 : 360 - k; break;
    case 3: b = k + 180; break;
    case 4: b = X2 > X1 ? 180 - k : k + 180; break;
    case 5: b = 180 - k; break;
    case 6: b = Y2 > Y1 ? 180 - k : k; break;
    default: b = k; break;
  }
  // A nearly level line finds no tangent (k 0) and would give 360, one
  // past the range table.
  return b % 360;
}

uint8_t TDorv_AmmuManager::BearingSector(int32_t Bearing) {
  if (Bearing < 16 || Bearing > 345) return 0;
  return uint8_t((Bearing - 16) / 30 + 1);
}

int32_t TDorv_AmmuManager::ElevationFor(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) const {
  const uint8_t o = DirectionToPoint(X1, Y1, X2, Y2);
  if (o == 0) {
    Y1 -= 50;
  } else if (o <= 3) {
    X1 -= 30;
    Y1 -= 25;
  } else if (o == 4) {
    Y1 += 10;
  } else {
    X1 += 30;
    Y1 -= 25;
  }
  const double dx = double(X1) - X2, dy = double(Y1) - Y2;
  const double d = std::nearbyint(std::sqrt(dx * dx + dy * dy));
  const auto& row = FRangeTable[size_t(BearingOf(o, X1, Y1, X2, Y2))];
  if (d < row[0]) return 15;
  if (d >= row[30]) return 45;
  for (int32_t i = 0; i < 30; ++i)
    if (row[size_t(i)] <= d && d < row[size_t(i) + 1]) return 15 + i;
  return -1;
}

std::string TDorv_AmmuManager::FindTargetNear(int32_t X, int32_t Y) {
  if (wb_Mans)
    for (int32_t id : wb_Mans->CollectIdsInView()) {
      const Twb_Man* man = wb_Mans->FindMan(id);
      if (man && std::abs(man->GetX() + 5 - X) <= 100 && std::abs(man->FPosY - 40 - Y) <= 100)
        return Twb_MsgSender::IntToLEBytes4(id);
    }
  return std::string(4, '\0');
}

void TDorv_AmmuManager::ThrowMessage(const std::string& Body) {
  RecordReader r(Body);
  const int32_t thrower = r.I32();
  const uint16_t key = r.U16();
  const int32_t tx = r.U16(), ty = r.U16();
  uint8_t owner = 0;
  const Twb_Man* own = OwnMan();
  if (own && own->FId == thrower) {
    if (OwnRole) OwnRole->RemoveItemsInState(SnowballItem, 0, 1);
    owner = 1;
  }
  Twb_Man* man = wb_Mans ? wb_Mans->FindMan(thrower) : nullptr;
  if (!man) return;
  if (!man->FSpecialPic) FaceManToward(*man, tx, ty);
  const int32_t sx = man->GetX() - 5, sy = man->FPosY - 40;
  AddShot(key, 11, owner, sx, sy, tx, ty, ElevationFor(sx, sy, tx, ty));
}

void TDorv_AmmuManager::BurstMessage(const std::string& Body) {
  RecordReader r(Body);
  const uint16_t key = r.U16();
  const int32_t x = int32_t(r.U16()) - 30000, y = int32_t(r.U16()) - 30000;
  const int32_t man = r.I32();
  if (man != 0)
    AddBurst(key, 12, 0, man, x - 30, y - 30);
  else
    AddBurst(key, 11, 0, 0, x - 50, y - 50);
}
