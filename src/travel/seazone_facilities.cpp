// The sea headquarters on the map: its facilities from the facility list,
// their looks, shots and effects, the request to enter a fort, the
// headquarters' area, and the numbers that jump over them when their values
// change.
#include <algorithm>
#include <string>

#include "engine/SarnSound.h"
#include "engine/groleuse.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "text/wb_tpu_chin.h"
#include "travel/seazone.h"
#include "travel/ships.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

// Height in pixels above the resting line, by frame: flat for frames 0 to 4, a hop to 50 at frame
// 10, a smaller one to 25 at frame 18, and back to 0 at frame 21.
constexpr int32_t JumpHeights[TLMT_SingleNumJump::LastFrame + 1] = {0,  0,  0,  0,  0,  5,  15, 25, 35, 45, 50,
                                                                    45, 35, 25, 15, 5,  10, 20, 25, 20, 10, 0};

// The two sluice gates' corner sets.
constexpr int32_t GateCorners[2][5][2] = {
    {{5008, 5216}, {5648, 5552}, {5648, 5712}, {5520, 5760}, {5008, 5472}},
    {{4480, 5584}, {5120, 5920}, {5120, 6096}, {4992, 6144}, {4480, 5856}},
};

bool HasJump(uint8_t Kind) { return Kind == 20 || Kind == 30 || Kind == 40; }

}  // namespace

// ---------------------------------------------------------------------------
// Jumping numbers
// ---------------------------------------------------------------------------

std::shared_ptr<const Twb_Mem8bit> TLMT_SingleNumJump::DigitStrip() {
  // Kept while a number lives, decoded again after the last one went (a
  // new data folder in between is then read).
  static std::weak_ptr<const Twb_Mem8bit> shared;
  // The cache holds only a weak reference; the digits' own shared pointers keep the picture alive.
  std::shared_ptr<const Twb_Mem8bit> strip = shared.lock();
  if (!strip) {
    std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("pic\\FlashPic02.mrg");
    strip = LoadKeyedPicture(archive.get(), "613");
    shared = strip;
  }
  return strip;
}

void TLMT_SingleNumJump::SetDigit(uint8_t Digit) {
  FDigit = uint8_t(Digit % 10);
  // The strip is vertical, with 15 by 15 cells starting 30 pixels down: digit 1 is cut from rows
  // 45 to 60.
  FSource = TRect{0, 30 + 15 * FDigit, 15, 45 + 15 * FDigit};
}

void TLMT_SingleNumJump::Place(uint8_t Digit, int32_t AtX, int32_t Frame, int32_t AtY) {
  SetDigit(Digit);
  X = AtX;
  Y = AtY;
  // FFrame indexes JumpHeights in Draw, so it must never leave 0..LastFrame.
  FFrame = std::clamp<int32_t>(Frame, 0, LastFrame);
}

void TLMT_SingleNumJump::Draw() {
  const int32_t left = MapCtrl ? MapCtrl->FViewLeft : 0, top = MapCtrl ? MapCtrl->FViewTop : 0;
  const int32_t x = X - left, y = Y - top - JumpHeights[FFrame];
  // Without a GameSet the picture digits are used.
  const bool asText = GameSet && GameSet->PictureDigits() == 0;
  if (BackBuffer && BackBuffer->Bits) {
    if (!asText && FStrip && FStrip->Width > 0)
      BackBuffer->DrawRect(x, y, *FStrip, FSource, true);
    else if (asText && ChineseRenderer)
      ChineseRenderer->DrawTextToPic(x, y, 0, 0xF800, 0, 468, 15, std::string(1, char('0' + FDigit)), *BackBuffer,
                                     true);
  }
  // The hop advances once per Draw call, not by the clock. On the last frame the height is 0, so
  // the digit rests there until the whole number's time is up.
  if (FFrame < LastFrame) ++FFrame;
}

TLMT_HitNumJump::TLMT_HitNumJump() {
  const std::shared_ptr<const Twb_Mem8bit> strip = TLMT_SingleNumJump::DigitStrip();
  for (TLMT_SingleNumJump& digit : FDigits) digit.FStrip = strip;
}

// Units come first: 12345 gives 5, 4, 3, 2, 1, 0.
std::array<uint8_t, 6> TLMT_HitNumJump::GetDigits() const {
  std::array<uint8_t, 6> digits{};
  int32_t v = FValue;
  for (uint8_t& d : digits) {
    d = uint8_t(v % 10);
    v /= 10;
  }
  return digits;
}

void TLMT_HitNumJump::Start(int32_t Value, int32_t X, int32_t Y) {
  // Six digits hold no more; a negative value would have no digits.
  FValue = std::clamp(Value, 0, MaxValue);
  FFinished = 0;
  // Zero means "not shown yet": the first Tick sets the start time, so waiting before the first
  // drawing does not shorten the show.
  FStartTick = 0;
  Layout(X, Y);
}

void TLMT_HitNumJump::Layout(int32_t X, int32_t Y) {
  const std::array<uint8_t, 6> digits = GetDigits();
  // The count comes from the printed form, so the value 0 still shows one digit.
  FDigitCount = uint8_t(std::to_string(FValue).size());
  // Index 0, the units, stands rightmost at X + 60 and each higher place 15 pixels further left;
  // for 12345 the 1 stands at X. Digit i also starts at frame i, so the leading digit hops first
  // and the wave runs to the right. All six are placed, but Tick draws only the first FDigitCount.
  for (int32_t i = 0; i < 6; ++i) FDigits[size_t(i)].Place(digits[size_t(i)], X + 60 - 15 * i, i, Y);
}

void TLMT_HitNumJump::Tick() {
  if (FFinished) return;
  const uint32_t now = TickClock;
  if (FStartTick == 0) {
    FStartTick = now;
  } else if (now - FStartTick > ShowTime) {
    FFinished = 1;
    return;
  }
  for (int32_t i = FDigitCount - 1; i >= 0; --i) FDigits[size_t(i)].Draw();
}

// ---------------------------------------------------------------------------
// A facility
// ---------------------------------------------------------------------------

Tpelk_SeaZoneEqu::Tpelk_SeaZoneEqu() { FFrameTime = TickClock; }

Tpelk_SeaZoneEqu::~Tpelk_SeaZoneEqu() = default;

// Sets the undamaged look of the kind; UpdateLook must come after it to fit the look to the value.
// An unknown kind is stored but leaves name, picture and base value alone.
void Tpelk_SeaZoneEqu::SetKind(uint8_t Kind) {
  struct Row {
    uint8_t Kind;
    const char* Name;
    int32_t BaseValue;
    int32_t Picture;
  };
  static constexpr Row rows[] = {{10, "总坛标志", 50000, 0}, {20, "水闸门", 10000, 41195}, {30, "炮台碉堡", 5000, 41201},
                                 {40, "炮台", 2000, 41200},  {50, "大水雷", 0, 41193},     {60, "小水雷", 0, 41194}};
  FKind = Kind;
  for (const Row& row : rows)
    if (row.Kind == Kind) {
      FName = GB(row.Name);
      FPicture = row.Picture;
      // The mines' rows hold 0, which leaves FBaseValue as it was.
      if (row.BaseValue != 0) FBaseValue = row.BaseValue;
    }
  if (HasJump(Kind)) FJump = std::make_unique<TLMT_HitNumJump>();
}

void Tpelk_SeaZoneEqu::SetCorners(uint8_t Set) {
  if (Set < 1 || Set > 2) return;
  FCorners.clear();
  for (const auto& p : GateCorners[Set - 1]) FCorners.push_back({p[0], p[1]});
}

bool Tpelk_SeaZoneEqu::InGateRegion(int32_t PX, int32_t PY) const {
  // Facilities without a corner set have no region.
  if (FCorners.size() < 4) return false;
  // The region is made of the first four corners.
  int32_t points[4][2];
  for (size_t i = 0; i < 4; ++i) {
    points[i][0] = FCorners[i][0];
    points[i][1] = FCorners[i][1];
  }
  return InsidePolygon(points, PX, PY);
}

// Picks the picture for a value. A gate shows 41195 at 8000, 41197 at 6999 and 41199 at 0; the
// numbers 41196 and 41198 between them belong to UpdateGates. Kinds 40, 50 and 60 are only hidden
// here, so SetKind must have set their normal picture before.
void Tpelk_SeaZoneEqu::UpdateLook(uint8_t Kind, int32_t Value) {
  switch (Kind) {
    case 20: FPicture = Value >= 7000 ? 41195 : Value > 0 ? 41197 : 41199; break;
    case 30: FPicture = Value >= 4000 ? 41201 : Value > 0 ? 41202 : 41203; break;
    case 40:
      if (Value <= 0) FPicture = 0;
      break;
    case 50:
    case 60:
      // A mine is hidden at exactly 0 and keeps its picture at a negative value, unlike a battery.
      if (Value == 0) FPicture = 0;
      break;
    default: break;
  }
}

// Gives the mode for DrawSprite, or -1 when nothing is to be drawn: outside the open map, or with
// picture 0.
int32_t Tpelk_SeaZoneEqu::SpriteMode() const {
  if (!SceneCtrl || SceneCtrl->FSceneMode != TSceneMode::OpenMap || FPicture == 0) return -1;
  if (FPicture < 41192 || FPicture > 41194) return 3;
  // The other side does not see the mines.
  const TDorv_Boat* own = BoatManager ? BoatManager->OwnShip : nullptr;
  return own && own->Side == 2 ? -1 : 1;
}

void Tpelk_SeaZoneEqu::Draw(int32_t ViewLeft, int32_t ViewTop) {
  // The sprite's hit test reads the mouse from here.
  if (MenuHandler) {
    SpriteHitX = MenuHandler->FMouseX;
    SpriteHitY = MenuHandler->FMouseY;
  }
  const int32_t mode = SpriteMode();
  if (mode >= 0 && MainRole && BackBuffer)
    MainRole->DrawSprite(FX - ViewLeft, FY - ViewTop, this, FPicture, 1, 0, FFrame, *BackBuffer, mode, false, 1, 0, 0,
                         0);
  // Runs even when no sprite is drawn, so a battery whose picture was just cleared still shows its
  // number.
  if (FJump && !FJump->FFinished) FJump->Tick();
}

void Tpelk_SeaZoneEqu::Click() {
  const TDorv_Boat* own = BoatManager ? BoatManager->OwnShip : nullptr;
  const Twb_Man* man = OwnMan();
  // Only a fort can be entered, and only by an own ship that is afloat, not of kind 8, on a side
  // below 2 and not already in a fort.
  if (!own || !man || own->Hull == 0 || own->Kind == 8 || FKind != 30 || own->Side >= 2 || own->InFort != 0) return;
  // Man 1001 asking for fort 2 sends E9 03 00 00 02 00 after the family bytes.
  if (MsgSender) MsgSender->SendFamily9E43(Twb_MsgSender::IntToLEBytes4(man->FId) + Twb_MsgSender::WordToLEBytes2(FNumber));
  BoatManager->OwnShip->FortNumber = FNumber;
}

void Tpelk_SeaZoneEqu::Animate() {
  const uint32_t now = TickClock;
  if (now - FFrameTime <= FrameInterval) return;
  FFrame = uint8_t((FFrame + 1) % 8);
  // Set to now rather than moved on by one interval, so a long pause is followed by one step, not
  // a burst of them.
  FFrameTime = now;
}

void Tpelk_SeaZoneEqu::Fire(uint16_t Number, int32_t X, int32_t Y) {
  if (FKind != 40) return;
  if (!FAmmuManager) FAmmuManager = std::make_unique<TDorv_AmmuManager>();
  // The shell leaves 100 pixels above the battery's point: from 4100 it starts at 4000.
  FAmmuManager->AddFallingShot(1, 13, 0, FX, FY - 100, X, Y, 45);
  // Kept because the result of the shot comes in a later message, which places its effect by this
  // target.
  FTargetX = uint16_t(X);
  FTargetY = uint16_t(Y);
  AddEffect(Number, 1, 0, FX - 15, FY - 110);
  PlaySoundEffect("Ammu09", true);
}

void Tpelk_SeaZoneEqu::AddEffect(uint16_t Number, uint8_t Kind, uint8_t Slot, int32_t X, int32_t Y) {
  if (Slot > 1 || Kind < 1 || Kind > 21) return;
  auto effect = std::make_unique<TDorv_AmmuFire>(Kind, BoatManager ? BoatManager->EffectPicture(Kind) : nullptr);
  effect->X = X;
  effect->Y = Y;
  effect->Owner = Number;
  // A new effect replaces one still running in the same slot. Fire uses slot 0, which leaves slot
  // 1 free for the effects of hits and misses.
  FEffects[Slot] = std::move(effect);
  // Without this flag TickFacilities and DrawFacilityEffects skip the effects altogether.
  if (BoatManager) BoatManager->FacilityEffects = 1;
}

bool Tpelk_SeaZoneMark::Contains(int32_t X, int32_t Y) const { return InsidePolygon(Corners, X, Y); }

// ---------------------------------------------------------------------------
// The boat manager's share
// ---------------------------------------------------------------------------

Tpelk_SeaZoneEqu* TDorv_BoatManager::FacilityOfNumber(uint32_t Number) const {
  // Numbers are 1-based, as LoadSeaZoneFacilities gives them out. The manager keeps ownership, so
  // the pointer is dead after DropFacilities.
  if (Number < 1 || Number > uint32_t(FacilityCount)) return nullptr;
  return Facilities[Number - 1].get();
}

void TDorv_BoatManager::DropFacilities() {
  for (auto& facility : Facilities) facility.reset();
  FacilityCount = 0;
}

void TDorv_BoatManager::TickFacilities() {
  for (int32_t i = 0; i < FacilityCount; ++i) {
    Tpelk_SeaZoneEqu* facility = Facilities[size_t(i)].get();
    if (!facility) continue;
    facility->Animate();
    if (facility->FAmmuManager) facility->FAmmuManager->Tick();
    if (FacilityEffects)
      for (auto& effect : facility->FEffects)
        if (effect && effect->Finished) effect.reset();
  }
}

void TDorv_BoatManager::DrawFacilityShots() const {
  for (int32_t i = 0; i < FacilityCount; ++i)
    if (const Tpelk_SeaZoneEqu* facility = Facilities[size_t(i)].get())
      if (facility->FAmmuManager) facility->FAmmuManager->DrawShots();
}

void TDorv_BoatManager::DrawFacilityEffects(int32_t CameraX, int32_t CameraY) {
  if (FacilityEffects) {
    bool any = false;
    for (int32_t i = 0; i < FacilityCount; ++i)
      if (Tpelk_SeaZoneEqu* facility = Facilities[size_t(i)].get())
        for (auto& effect : facility->FEffects)
          if (effect && !effect->Finished) {
            effect->Draw(CameraX, CameraY);
            any = true;
          }
    // Lowered only after a pass that found no running effect; AddEffect raises it again.
    if (!any) FacilityEffects = 0;
  }
  // The headquarters' mark is not in the facility list, so its number is run here, whatever the
  // effects flag says.
  if (ZoneMark && !ZoneMark->FJump.FFinished) ZoneMark->FJump.Tick();
}

// Switches each gate between its plain picture and the one with a ship in its water, which is one
// number higher. Repeated calls are harmless, since 41196 is not raised again, and 41199 is never
// touched.
void TDorv_Boat::UpdateGates() {
  if (!BoatManager) return;
  bool g1 = false, g2 = false;
  for (int32_t i = 0; i < BoatManager->BoatHigh && !(g1 && g2); ++i)
    if (const TDorv_Boat* ship = BoatManager->GetBoat(i)) {
      const int32_t gate = GateRegionAt(ship->X, ship->Y);
      g1 = g1 || gate == 1;
      g2 = g2 || gate == 2;
    }
  if (!CommandForm || !CommandForm->FSeaZoneLoaded) return;
  for (int32_t i = 0; i < BoatManager->FacilityCount; ++i) {
    Tpelk_SeaZoneEqu* facility = BoatManager->Facilities[size_t(i)].get();
    // A gate is known by its X alone: 5344 is gate 1 and 4816 gate 2, the same values that choose
    // the corner sets on loading.
    if (!facility || (facility->FX != 5344 && facility->FX != 4816)) continue;
    const bool ship = facility->FX == 5344 ? g1 : g2;
    int32_t& p = facility->FPicture;
    if (ship && (p == 41195 || p == 41197)) ++p;
    if (!ship && (p == 41196 || p == 41198)) --p;
  }
}

void LoadSeaZoneFacilities(const std::string& List) {
  RecordReader r(List);
  if (r.Remaining() < 2) return;
  const uint16_t count = r.U16();
  // A list that is too short or empty returns before DropFacilities, so the present facilities
  // stay.
  if (count == 0 || !BoatManager) return;
  TDorv_BoatManager& m = *BoatManager;
  m.DropFacilities();
  // The count may claim more than the records hold, or than the list keeps.
  const size_t loaded = std::min<size_t>({count, size_t(TDorv_BoatManager::MaxFacilities), r.Remaining() / SeaZoneRecordSize});
  for (size_t i = 0; i < loaded; ++i) {
    auto facility = std::make_unique<Tpelk_SeaZoneEqu>();
    facility->FKind = r.U8();
    facility->FX = r.U16();
    facility->FY = r.U16();
    facility->FValue = r.I32();
    // Must come before UpdateLook, which would otherwise have its picture overwritten.
    facility->SetKind(facility->FKind);
    // The number is the place in the list plus one, which FacilityOfNumber relies on.
    facility->FNumber = uint16_t(m.FacilityCount + 1);
    if (facility->FKind == 20 && facility->FX == 5344) facility->SetCorners(1);
    if (facility->FKind == 20 && facility->FX == 4816) facility->SetCorners(2);
    facility->UpdateLook(facility->FKind, facility->FValue);
    m.Facilities[size_t(m.FacilityCount++)] = std::move(facility);
  }
  m.ZoneMark = std::make_unique<Tpelk_SeaZoneMark>();
  // UpdateGates leaves the pictures alone until this is set.
  if (CommandForm) CommandForm->FSeaZoneLoaded = 1;
}
