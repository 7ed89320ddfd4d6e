// The joint light and the ability banners.
#include "skills/kungfu/ZOV_PureShow.h"

#include "battle/DZ_Fight_Unit.h"
#include "engine/CommonUtils.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/gb_text.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "text/wb_tpu_chin.h"

// Start creates this object's picture and timer, and the scene's drawing call frees the whole
// object once its light has ended, so a non-null pointer alone doesn't mean the light is active.
std::unique_ptr<TZOV_CooperateLight> CooperateLight;
std::unique_ptr<TZOV_PureShow> PureShow;

namespace {

struct TNameRow {
  int Number;
  const char* Utf8;
};

// The same list is included twice with the two filler macros swapped: here inner-art rows expand
// to nothing, and in InnerArtNames the ability rows do. Both macros must be defined before each
// include and undefined after it.
constexpr TNameRow AbilityNames[] = {
#define ABILITY_NAME_FILLER(Number, Text) {Number, Text},
#define INNER_ART_NAME_FILLER(Number, Text)
#include "skills/kungfu/ability_names.def"
#undef ABILITY_NAME_FILLER
#undef INNER_ART_NAME_FILLER
};

constexpr TNameRow InnerArtNames[] = {
#define ABILITY_NAME_FILLER(Number, Text)
#define INNER_ART_NAME_FILLER(Number, Text) {Number, Text},
#include "skills/kungfu/ability_names.def"
#undef ABILITY_NAME_FILLER
#undef INNER_ART_NAME_FILLER
};

// The first row with the number wins and its UTF-8 text is converted to GB. A number without a row
// gives an empty string, which the banner code takes as nothing to write.
template <size_t N>
std::string NameOf(const TNameRow (&Rows)[N], int Entry) {
  for (const TNameRow& row : Rows)
    if (row.Number == Entry) return GB(row.Utf8);
  return std::string();
}

// Code 20 falls in the gap between the first two ranges. Codes 34-42 pass here but have no name in
// GetAbilityName, so for them Show takes the name from FEffectB.
bool ShowsAbility(uint8_t Code) {
  return (Code >= 17 && Code <= 19) || (Code >= 21 && Code <= 42) || (Code >= 59 && Code <= 62);
}

// The range overlaps the ability codes, but it is tested against FEffectE, a different field of
// the fighter, so the two don't collide.
bool ShowsInnerArt(uint8_t Code) { return (Code >= 34 && Code <= 43) || Code == 73; }

}  // namespace

// --- Joint light -------------------------------------------------------------

TZOV_CooperateLight::TZOV_CooperateLight() = default;
TZOV_CooperateLight::~TZOV_CooperateLight() = default;

// LightFrame is left as it was, so a new light on a used object begins at the old frame. When no
// picture could be loaded the light still runs its time: Draw skips the drawing but Tick goes on
// counting.
void TZOV_CooperateLight::Start(uint8_t Type) {
  if (Type > 2) return;
  auto archive = Twb_MrgFile::OpenOptional(Type == 1 ? "pic\\KongFu7.mrg" : "pic\\KongFu6.mrg");
  LightPicture = LoadKeyedPicture(archive.get(), Type == 1 ? "399" : "383");
  LightType = Type;
  Active = true;
  LightTimer = std::make_unique<TvwTime>();
}

int32_t TZOV_CooperateLight::TypeFrames() const { return LightType == 1 ? 8 : 17; }

// The rectangle is set before the frame moves on, so a draw shows the frame that was current when
// it began. One call advances by one frame at most, however long the pause before it. For type 1,
// frame 3 covers rows 240 to 320. LightTimer must exist; Draw checks that first.
void TZOV_CooperateLight::Tick() {
  LightTimer->Start();
  const int32_t s = LightType == 1 ? 80 : 180;
  LightRect = TRect{0, LightFrame * s, s, LightFrame * s + s};
  if (LightTimer->HasElapsed(50)) ++LightFrame;
}

bool TZOV_CooperateLight::Draw() {
  if (!Active || !LightTimer) return false;
  Tick();
  if (BackBuffer && LightPicture)
    BackBuffer->DrawAdditiveRect(LightX, LightY, *LightPicture, LightRect, true);
  // A frame at or past the type's count ends the light (a restart keeps the
  // frame of the type before, which may lie beyond the new type's count).
  if (LightFrame >= TypeFrames()) {
    // Back to 0 in both cases: type 2 loops from here, and an ended light that is started again
    // begins at its first frame. Type 1 gets here when its frame goes from 7 to 8, in the same
    // draw that last showed frame 7.
    LightFrame = 0;
    if (LightType == 2) return false;
    Active = false;
    LightPicture.reset();
    LightTimer.reset();
    return true;
  }
  return false;
}

// A type 2 light never reports its end, so it stays until other code replaces or frees it.
void DrawCooperateLight() {
  if (CooperateLight && CooperateLight->Draw()) CooperateLight.reset();
}

// --- Ability banners -----------------------------------------------------------

TMyImage1::TMyImage1(const std::string& Name) {
  for (int k : KFPictureSearchOrder) {
    // The search order holds archive numbers counted from 1, while the array counts from 0.
    // Archives that are not open are skipped.
    Twb_MrgFile* archive = KFPictureArchives[k - 1].get();
    if (!archive) continue;
    const int32_t index = archive->IndexOf(Name);
    if (index < 0) continue;
    archive->Seek(index, 0);
    Picture = std::make_unique<Twb_Mem8bit>();
    Picture->LoadFromMrg(*archive, index);
    return;
  }
}

TMyImage1::~TMyImage1() = default;

// One timer and one picture serve the banners of all fighters; what belongs to a single fighter,
// its id and frame, is kept in the manager's ShowTable.
TZOV_PureShow::TZOV_PureShow()
    : ShowTimer(std::make_unique<TvwTime>()), ShowImage(std::make_unique<TMyImage1>("048")) {}

TZOV_PureShow::~TZOV_PureShow() = default;

void TZOV_PureShow::Release() { PureShow.reset(); }

std::string TZOV_PureShow::GetAbilityName(int32_t Code) {
  // Entry 0 stands for no name. Codes 17-33 map to 1-17, so 21 gives 5; 60 comes before 59 in the
  // table, as 18 and 19. Code 20 would give 4 but is turned away in the return.
  int entry = 0;
  if (Code >= 17 && Code <= 33) entry = Code - 16;
  else if (Code == 60) entry = 18;
  else if (Code == 59) entry = 19;
  else if (Code == 61) entry = 20;
  else if (Code == 62) entry = 21;
  return entry == 0 || Code == 20 ? std::string() : AbilityNameEntry(entry);
}

std::string TZOV_PureShow::GetInnerArtName(int32_t Code) {
  if (Code >= 34 && Code <= 43) return InnerArtNameEntry(Code - 33);
  if (Code == 73) return InnerArtNameEntry(12);
  return std::string();
}

std::string TZOV_PureShow::AbilityNameEntry(int32_t Entry) { return NameOf(AbilityNames, Entry); }

std::string TZOV_PureShow::InnerArtNameEntry(int32_t Entry) {
  return NameOf(InnerArtNames, Entry);
}

// A free entry has id 0, so asking for id 0 answers true as long as one entry is free.
bool TZOV_PureShow::IsShowing(int32_t FighterId) const {
  if (!KFManager) return false;
  for (const TKFShowEntry& e : KFManager->ShowTable)
    if (e.FighterId == FighterId) return true;
  return false;
}

void TZOV_PureShow::AddShow(int32_t FighterId) {
  if (!KFManager) return;
  for (TKFShowEntry& e : KFManager->ShowTable)
    if (e.FighterId == 0) {
      e.FighterId = FighterId;
      e.Frame = 0;
      return;
    }
}

// The entry must be a valid index and KFManager present; Show makes sure of both. The source
// rectangle is fixed before the frame advances, so frame 2 is cut from row 300 with its bottom
// edge at 449.
void TZOV_PureShow::Tick(int32_t Entry) {
  TKFShowEntry& e = KFManager->ShowTable[Entry];
  ShowTimer->Start();
  ShowImage->SourceRect = TRect{0, e.Frame * 150, 150, e.Frame * 150 + 149};
  if (ShowTimer->HasElapsed(20)) ++e.Frame;
}

void TZOV_PureShow::Show(int32_t Mode, int32_t X, int32_t Y, int32_t FighterIndex) {
  if (!DZ_Fight || !KFManager || FighterIndex < 0 || FighterIndex >= TDZ_Fight::kCampSlots)
    return;
  Human& f = DZ_Fight->FFighters1[FighterIndex];
  // Either code lets the call through, whatever the mode. A table entry is therefore taken before
  // the mode is looked at, even if the mode then draws nothing.
  if (!ShowsAbility(f.FEffectA) && !ShowsInnerArt(f.FEffectE)) return;
  if (!IsShowing(f.FId)) AddShow(f.FId);
  int32_t entry = -1;
  // Id 0 is excluded because it marks free entries; a fighter without an id gets no banner. The
  // search also fails when the table was full and AddShow found no place.
  for (int32_t i = 0; i < TVW_KFManager::ShowTableSize && entry < 0; ++i)
    if (KFManager->ShowTable[i].FighterId != 0 && KFManager->ShowTable[i].FighterId == f.FId)
      entry = i;
  if (entry < 0) return;
  TKFShowEntry& e = KFManager->ShowTable[entry];
  auto drawPicture = [&] {
    if (BackBuffer && ShowImage->Picture)
      BackBuffer->DrawAdditiveRect(X - 75, Y - 120, *ShowImage->Picture, ShowImage->SourceRect,
                                   true);
  };
  auto drawText = [&](const std::string& Text, uint16_t Colour, int32_t TextY) {
    if (BackBuffer && ChineseRenderer && !Text.empty())
      ChineseRenderer->DrawTextToPic(X - 35, TextY, 0, Colour, 0, 200, 100, Text, *BackBuffer,
                                     true);
  };
  if (Mode == 2) {
    // The test stands before the drawing, so frames 0 to 16 are seen. The ability codes must go
    // together with the entry, or the next call would add the fighter again and replay the banner.
    if (e.Frame == 17) {
      e = TKFShowEntry{};
      f.FEffectA = 0;
      f.FEffectB = 0;
      return;
    }
    Tick(entry);
    drawPicture();
    std::string name = GetAbilityName(f.FEffectA);
    if (name.empty()) name = GetAbilityName(f.FEffectB);
    static constexpr uint16_t Colours[4] = {0xF800, 0x0000, 0xFFFF, 0xFFE0};
    // The colour follows the frame after Tick, which may already be one ahead of the picture:
    // frame 6 takes Colours[2].
    drawText(name, Colours[e.Frame % 4], Y - 60);
  } else if (Mode == 3 && ShowsInnerArt(f.FEffectE)) {
    if (e.Frame == 17) {
      e = TKFShowEntry{};
      f.FEffectE = 0;
      f.FEffectB = 0;
      return;
    }
    Tick(entry);
    // Of the inner arts, 43 alone has the picture behind its name; the others still need Tick to
    // count their 17 frames.
    if (f.FEffectE == 43) drawPicture();
    static constexpr uint16_t Colours[4] = {0xA800, 0x0000, 0xFFFF, 0xAD60};
    drawText(GetInnerArtName(f.FEffectE), Colours[e.Frame % 4], Y - 109);
  }
}
