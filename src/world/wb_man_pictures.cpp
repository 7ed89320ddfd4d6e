// The pictures all men share: title badges and auras, the character
// effects, the flash effects and the jump-range cell, loaded once when the
// character manager is made.
#include <string>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/files.h"
#include "world/wb_man.h"

namespace {

// An archive of the data folder, or nullptr when the folder has none (a
// missing archive is not made).
std::unique_ptr<Twb_MrgFile> OpenIfPresent(const std::string& Name) {
  const std::string path = DataFolder + Name;
  if (!Files::FileExists(path)) return nullptr;
  return Twb_MrgFile::OpenOptional(path);
}

// Loads the entry Name into Picture when the archive has it; keyed pictures
// take key colour 0.
void LoadInto(Twb_Mem8bit& Picture, Twb_MrgFile* Archive, const std::string& Name, bool Keyed) {
  // A null archive or a missing entry leaves the picture as it was, so a failed load raises no
  // error here.
  if (Archive) {
    const int32_t index = Archive->IndexOf(Name);
    if (index >= 0) {
      Archive->Seek(index, 0);
      Picture.LoadFromMrg(*Archive, index);
    }
  }
  // The key is set even when nothing was loaded, so an empty picture is keyed as well.
  if (Keyed) {
    Picture.SetColorKeyed(true);
    Picture.SetKeyColor(0);
  }
}

// The result is never null: without the archive or the entry the caller gets an empty picture.
std::unique_ptr<Twb_Mem8bit> Loaded(Twb_MrgFile* Archive, const std::string& Name, bool Keyed) {
  auto picture = std::make_unique<Twb_Mem8bit>();
  LoadInto(*picture, Archive, Name, Keyed);
  return picture;
}

// The colour of the cells the lightness jump reaches.
constexpr TColor565 JumpRangeColour = 520;

}  // namespace

void Twb_ManManager::LoadSharedPictures() {
  static const char* const Named[8] = {"fgt001", "anm001", "anm014", "anm008",
                                       "anm012", "anm021", "seaf68", "anm022"};
  for (int i = 0; i < 8; ++i) SharedPics[i] = CachePicDB ? CachePicDB->GetPicture(Named[i]) : -1;

  {
    // The archive lives only for this block; both pictures are read from it before it is released.
    const auto king = OpenIfPresent("pic\\king.mrg");
    KingPic = Loaded(king.get(), "king", false);
    KingsPic = Loaded(king.get(), "kings", false);
  }
  {
    const auto tenth = OpenIfPresent("pic\\Tenth.mrg");
    // The number picks both entry and slot, so the loading order does not change the result: entry
    // "3" lands in TenthPic[2].
    for (int n : {3, 6, 2, 5, 1, 4}) TenthPic[n - 1] = Loaded(tenth.get(), std::to_string(n), false);
  }
  // A slot already filled is kept when this runs again, and the archive is opened only for a slot
  // that is still null.
  for (int n = 1; n <= 6; ++n)
    if (!GodPic[n - 1]) {
      const auto ep15 = OpenIfPresent("pic\\EP15.mrg");
      GodPic[n - 1] = Loaded(ep15.get(), "God_bmp" + std::to_string(n), true);
    }
  // These pictures must exist before the blocks below, because LoadInto takes a reference and the
  // slots are dereferenced there.
  GlowPic = std::make_unique<Twb_Mem8bit>();
  for (auto& aura : AuraPic) aura = std::make_unique<Twb_Mem8bit>();
  // Fills slots 14 to 23; KongFu3.mrg later loads slots 17 to 23, so 14 to 16 stay empty here.
  for (int i = 15; i <= 24; ++i) EffectPic[i - 1] = std::make_unique<Twb_Mem8bit>();
  {
    const auto first = OpenIfPresent("pic\\FlashPic01.mrg");
    const auto second = OpenIfPresent("pic\\FlashPic02.mrg");
    for (int i = 1; i <= 14; ++i) {
      const std::string name = std::to_string(i + 609);
      // The first archive wins when both hold the name. With i = 1 the name is "610", with i = 14
      // it is "623"; when neither has it, the slot is left untouched.
      Twb_MrgFile* from = first && first->IndexOf(name) >= 0     ? first.get()
                          : second && second->IndexOf(name) >= 0 ? second.get()
                                                                 : nullptr;
      if (from) EffectPic[i - 1] = Loaded(from, name, true);
    }
  }
  {
    const auto kongFu = OpenIfPresent("pic\\KongFu.mrg");
    LoadInto(*GlowPic, kongFu.get(), "076", false);
  }
  {
    const auto kongFu3 = OpenIfPresent("pic\\KongFu3.mrg");
    LoadInto(*AuraPic[0], kongFu3.get(), "217", false);
    static const char* const Effects[7] = {"187", "195", "185", "169", "176", "184", "207"};
    for (int i = 0; i < 7; ++i) LoadInto(*EffectPic[17 + i], kongFu3.get(), Effects[i], false);
    static const char* const Auras[3] = {"238", "217", "218"};
    for (int i = 0; i < 3; ++i) LoadInto(*AuraPic[1 + i], kongFu3.get(), Auras[i], false);
    ChampionAuraPic = Loaded(kongFu3.get(), "184", false);
  }
  JumpRangeCellPic = std::make_unique<Twb_PlainPic>();
  JumpRangeCellPic->SetSize(16, 16);
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x) JumpRangeCellPic->ScanLine(y)[x] = JumpRangeColour;
  OrgFirstPic = CachePicDB ? CachePicDB->GetPicture("org1st") : -1;
  for (int n = 1; n <= 7; ++n) {
    TFlashEffect& effect = FlashTable[n - 1];
    // The picture is set before the entry is looked up, so an effect whose entry was absent is
    // skipped on a later call too.
    if (effect.Picture) continue;
    const auto flash = OpenIfPresent("pic\\GorpFlash01.mrg");
    effect.Picture = std::make_unique<Twb_Mem8bit>();
    const std::string name = "Flash0" + std::to_string(n);
    if (!flash || flash->IndexOf(name) < 0) continue;  // empty, the record's values stay 0
    LoadInto(*effect.Picture, flash.get(), name, true);
    // Effect 7 differs from the rest: 150 by 150, play mode 2 and 13 frames, while effect 3, for
    // example, gets 320 by 320, mode 1 and 8 frames.
    effect.Width = effect.Height = n == 7 ? 150 : 320;
    effect.Interval = 100;
    effect.PlayMode = n == 7 ? 2 : 1;
    effect.FrameCount = n == 1 ? 24 : n == 7 ? 13 : 8;
  }
}
