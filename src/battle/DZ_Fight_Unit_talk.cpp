// The scripted talk of story battles and the small operations of the battle
// state that the receiver, the computer-controlled fighters and the result
// check call.
#include <algorithm>
#include <climits>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_ids.h"
#include "chat/notice.h"
#include "scene/Mirt_EventClass.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "scene/place_names.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr int32_t kTalkLines = 63;
// Matches whoever is present, so the camera goes to the first present record of the merged list.
constexpr uint16_t kAnySpeaker = 65535;

uint16_t TalkSpeaker(const TDZ_Fight& Fight, int32_t Line) {
  return uint16_t(Fight.FTalk[Line][0] | Fight.FTalk[Line][1] << 8);
}

// The text id follows the two speaker bytes, low byte first. Each byte is widened to unsigned
// before its shift, so a top byte of 0x80 or more does not shift into an int's sign bit.
int32_t TalkTextId(const TDZ_Fight& Fight, int32_t Line) {
  const uint8_t* b = Fight.FTalk[Line] + 2;
  return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

}  // namespace

// Meant to be called again and again: a call waits for the current line's time, shows one line, or
// ends the talk. The line number is FTimer3's frame plus FTalkStartOffset.
void TDZ_Fight::PlayBattleTalk() {
  if (!IsTalkBattleKind(FBattleKind) || !DZ) return;
  uint8_t& pause = DZ->FTalkActive;
  if (FSubKind == 6) {
    pause = 0;
    return;
  }
  // The frame counter runs to 3000: a line number past the talk lines ends
  // the talk as a line without a speaker does.
  const int32_t index = (FTimer3 ? FTimer3->FFrame : 0) + FTalkStartOffset;
  // The field is one byte, so 256 would be stored as 0 without the cap. The tests below use the
  // uncapped index.
  FTalkIndex = uint8_t(std::min(index, 255));
  if (FTalkDelay == 0) FTalkDelay = 2000;
  if (FTimer3 && FTalkDelay >= int64_t(FTimer3->ElapsedMs()) && index != 0) return;
  const uint16_t speaker = index < kTalkLines ? TalkSpeaker(*this, index) : 0;
  if (speaker != 0) {
    // The panel is hidden only when the flag goes from 0 to 1, which pairs it with the single
    // ShowForm at the end of the talk.
    if (!pause) {
      if (MenuHandler && ControlForm) MenuHandler->HideForm(ControlForm.get());
      pause = 1;
    }
    FTalkLine = uint8_t(index);
    std::string text;
    if (EventPack) EventPack->GetText(TalkTextId(*this, index), text);
    // size() counts bytes, so a ten-byte text stays 38 * 10 + 800 = 1180 ms. Without an event pack
    // the text is empty and the line lasts 800 ms.
    FTalkDelay = int32_t(38 * text.size() + 800);
    // Searches the merged copies, so MergeActorLists must have run after the speaker's id or home
    // position changed. With no match the camera stays where it is.
    for (int32_t i = 0; i < FSlotCount && i < 2 * kCampSlots; ++i) {
      const Human& f = FAllFighters[i];
      if (!f.FPresent || (speaker != kAnySpeaker && f.FCharId != speaker)) continue;
      CenterCamera(f.FHomeX, f.FHomeY);
      break;
    }
    // Moves the frame on, so the next call looks at the following line and first waits out the
    // delay just set.
    if (FTimer3) FTimer3->Step();
    return;
  }
  // The flag makes the ending happen once; later calls without a speaker change neither camera nor
  // panel.
  if (pause) {
    CenterCamera(FFighters1[0].FHomeX, FFighters1[0].FHomeY);
    if (MenuHandler && ControlForm) MenuHandler->ShowForm(ControlForm.get());
    pause = 0;
  }
}

void TDZ_Fight::FaceFighterToward(int32_t Camp, int32_t SubKind, int32_t Index,
                                  const std::string& Body) {
  if (SubKind != 11 || Index < 0 || Index >= kCampSlots) return;
  // The id stands at the body's sixth byte.
  const int32_t id = DZReadInt32(DZField(Body, 5, 4));
  Human* camp = Camp == 0 ? FFighters1 : FFighters2;
  const int32_t used = Camp == 0 ? FSlotCount1 : FSlotCount2;
  Human& turned = camp[Index];
  for (int32_t k = 0; k < used && k < kCampSlots; ++k) {
    const Human& other = camp[k];
    if (!other.FPresent || other.FId != id) continue;
    // The first position is passed X before Y, the second Y before X; keep that order when
    // editing.
    turned.FFacing = BattleDirection8(other.FHomeX, other.FHomeY, turned.FFacing, turned.FHomeY,
                                      turned.FHomeX);
    break;
  }
  // The requests stand outside the search, so they go out even when no present fighter has the id.
  // For the other camp only the host sends one.
  if (Camp == 0 && Index == 0) DZSendRequest(231, 0, 0);
  if (Camp != 0 && FHostFlag) DZSendRequest(231, 1, Index);
}

void TDZ_Fight::HandleHorseCapture(int32_t Code, int32_t Index) {
  if (Index < 0 || Index >= kCampSlots) return;
  Human& horse = FFighters2[Index];
  if (horse.FCharId < 40116 || horse.FCharId > 40122) return;
  if (Code == 14) {
    Notice(GB("拥有马的数量己达上限,无法再捕捉"));
    return;
  }
  if (Code != 13) return;
  horse.FFleeing = 1;
  horse.FFled = 0;
  int32_t best = INT_MAX;
  for (int32_t x = 0; x <= FGridMax; ++x)
    for (int32_t y = 0; y <= FGridMax; ++y) {
      if (!FTerrain[x][y][0] || FTerrain[x][y][2] != 1) continue;
      // The horse's cell is passed X first, the candidate cell y first. The strict comparison
      // below keeps the first of several equally near cells, in order of x, then y.
      const int32_t d = CellDistance(horse.FCellX, horse.FCellY, y, x);
      if (d >= best) continue;
      best = d;
      horse.FFleeX = x;
      horse.FFleeY = y;
    }
}

void TDZ_Fight::SwapControlText() {
  // Only battle kind 14 on three maps shows its own place name on the
  // control panel's location line; the panel gets its text back when the
  // battle state goes.
  if (FBattleKind != 14 || !ControlForm) return;
  if (FMapId != 645500 && FMapId != 645600 && FMapId != 819100) return;
  const std::string& shown = GB(PlaceNames[379]);
  // Every fighter list (220) asks again; the first swap keeps the text of
  // the world, a later one would only save the battle's own name.
  if (FSavedControlText.empty() && ControlForm->FLocationText != shown)
    FSavedControlText = ControlForm->FLocationText;
  ControlForm->FLocationText = shown;
}

void TDZ_Fight::CancelRepeat() {
  if (!FRepeating) return;
  FRepeating = 0;
  FRepeatArmed = 0;
  Notice(GB("取消连续动作"));
}

// The result indexes FAllFighters, not a camp list; CampRecord turns it into the camp's own
// record. Life and presence are as they stood at the last merge.
int32_t TDZ_Fight::FindLivingByCharId(int32_t CharId) const {
  for (int32_t i = 0; i < FSlotCount && i < 2 * kCampSlots; ++i) {
    const Human& f = FAllFighters[i];
    if (f.FPresent && !f.FDead && !f.FOffGrid && f.FCharId == CharId) return i;
  }
  return -1;
}

int32_t TDZ_Fight::FindById(int32_t Id) const {
  // Id 0 is refused up front because a present record may itself carry id 0 and would otherwise
  // match.
  if (Id == 0) return -1;
  for (int32_t i = 0; i < FSlotCount && i < 2 * kCampSlots; ++i)
    if (FAllFighters[i].FPresent && FAllFighters[i].FId == Id) return i;
  return -1;
}

void TDZ_Fight::CountAllFighters(uint8_t& Camp1, uint8_t& Camp2, uint8_t& OwnAbove2,
                                 uint8_t& OtherAbove2) const {
  const uint8_t kind = FBattleKind;
  // For these kinds the four outputs are left untouched, so the caller keeps the values it passed
  // in.
  if (kind == 5 || kind == 7 || kind == 11 || kind == 13 || kind == 15) return;
  int32_t counts[4] = {};
  const int32_t total = std::min<int32_t>(FSlotCount1 + FSlotCount2, 2 * kCampSlots);
  const uint8_t ownCamp = FFighters1[0].FCamp;
  for (int32_t i = 0; i < total; ++i) {
    const Human& f = FAllFighters[i];
    if (!f.FPresent || (f.FOffGrid != 0 && f.FOffGrid != 2)) continue;
    // Under end mode 1 a fighter with 1 life left already counts as beaten, whatever its FDead
    // says.
    const bool alive = EndMode() == 1 ? f.FLife > 1 : !f.FDead;
    if (!alive) continue;
    // Camps above 2 are split by the own fighter's camp: with own camp 3, a camp-3 fighter goes to
    // OwnAbove2 and a camp-4 one to OtherAbove2.
    if (f.FCamp == 1) ++counts[0];
    else if (f.FCamp == 2) ++counts[1];
    else if (f.FCamp > 2) ++counts[f.FCamp == ownCamp ? 2 : 3];
  }
  // A plain cast would turn 256 into 0 and make a full camp look empty.
  auto capped = [](int32_t N) { return uint8_t(std::min(N, 255)); };
  Camp1 = capped(counts[0]);
  Camp2 = capped(counts[1]);
  OwnAbove2 = capped(counts[2]);
  OtherAbove2 = capped(counts[3]);
}

bool TDZ_Fight::IsOwnStateReady() const { return FFighters1[0].FReadiness >= 43; }

void TDZ_Fight::RecordFallenFighter(int32_t Camp, int32_t Index) {
  if ((Camp != 1 && Camp != 2) || Index < 0 || Index >= kCampSlots) return;
  const Human& f = Camp == 1 ? FFighters1[Index] : FFighters2[Index];
  if (!f.FDead) return;
  // FFallen is used as a ring of entries 0 to 30, so the 32nd record overwrites the first. This
  // check keeps the write in range even if the index arrives too large.
  if (FFallenNext > 30) FFallenNext = 0;
  uint8_t* entry = FFallen[FFallenNext];
  // The cell is stored Y first, then X.
  entry[0] = f.FCellY;
  entry[1] = f.FCellX;
  entry[2] = f.FNpcSizeRest;
  FFallenNext = FFallenNext >= 30 ? 0 : uint8_t(FFallenNext + 1);
}

// Kind 1 tests the lowest bit and kind 8 the highest, so kind 8 with 0x80 is true. The range check
// comes first to keep the shift count from going negative.
bool FlagBitSet(int32_t Kind, uint8_t Flags) {
  return Kind >= 1 && Kind <= 8 && (Flags >> (Kind - 1) & 1) != 0;
}

void TDZ_Fight::SetFootprintExtents(int32_t Index) {
  if (Index < 0 || Index >= kCampSlots) return;
  Human& f = FFighters2[Index];
  uint8_t width = 0, height = 0;
  // The id decides before the footprint code does. These fighters are given code 4, which by
  // itself would mean 1 by 1, yet keep 21 by 21 on repeated calls.
  if (f.FCharId >= 50001 && f.FCharId <= 50005) {
    width = height = 21;
    f.FFootprint = 4;
    f.FNpcSizeRest = 2;
  } else {
    switch (f.FFootprint) {
      case 3: width = height = 2; break;
      case 4: width = height = 1; break;
      case 5: width = 2; height = 1; break;
      case 8: height = 7; break;
      case 9: height = 2; break;
      // Codes without a case are reset to 0 and get no extent.
      default: f.FFootprint = 0; break;
    }
  }
  f.FFootWidth = width;
  f.FFootHeight = height;
}
