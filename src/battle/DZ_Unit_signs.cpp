// The pictures only some battles need: the twelve-animal pictures and war
// marks of the war mode and the zodiac maps, the kind-21 animation's picture,
// and the sign effect of the snake boss with its four falling strips.
#include <memory>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "engine/groleuse.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "platform/rect.h"

namespace {

// Entry Name of Archive as a colour-keyed picture; nil when the archive is
// not open, has no such entry or the entry does not decode.
std::unique_ptr<Twb_Mem8bit> LoadPresentPicture(Twb_MrgFile* Archive, const std::string& Name) {
  if (!Archive || Archive->IndexOf(Name) < 0) return nullptr;
  try {
    auto picture = LoadKeyedPicture(Archive, Name);
    if (picture->Bits) return picture;
  } catch (const Exception&) {
  }
  return nullptr;
}

// Fills the nil elements First..Last of Pictures from the entries Prefix + n.
template <size_t N>
void FillMissing(std::unique_ptr<Twb_Mem8bit> (&Pictures)[N], Twb_MrgFile* Archive, const std::string& Prefix,
                 int32_t First, int32_t Last) {
  for (int32_t n = First; n <= Last; ++n)
    if (!Pictures[n]) Pictures[n] = LoadPresentPicture(Archive, Prefix + std::to_string(n));
}

// Where the strips of the sign effect fall, by picture 1-4: up to four
// points, each (x, offset of y from the effect's height).
struct TSignPoints {
  int32_t FrameHeight;
  int32_t Count;
  int32_t X[4], DY[4];
};
constexpr TSignPoints kSignPoints[5] = {
    {0, 0, {}, {}},
    {144, 3, {180, 550, 10}, {0, -90, -130}},
    {96, 4, {280, 20, 610, 440}, {0, 30, -10, -120}},
    {96, 3, {410, 160, 680}, {0, -50, -50}},
    {96, 2, {520, 80}, {0, -40}},
};

}  // namespace

void TDZ::LoadZodiacPictures() {
  if (!DZ_Fight) return;
  const TDZ_Fight& fight = *DZ_Fight;
  if (fight.FBattleKind != 19 && fight.FMapId != 1736603 && fight.FMapId != 1739900) return;
  {
    std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(FDataPath + "pic\\twelve.mrg");
    FillMissing(FPicTwelveN, archive.get(), "twelve", 31, 62);
  }
  {
    std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(FDataPath + "pic\\twelve2.mrg");
    FillMissing(FPicTwelveU, archive.get(), "twelve_", 1, 9);
  }
  std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(FDataPath + WarMarkArchive);
  FillMissing(FPicWarMarks, archive.get(), WarMarkEntry, 1, 4);
}

void TDZ::LoadKind21Picture() {
  if (FPicTwelve9) return;
  std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(FDataPath + "pic\\twelve2.mrg");
  FPicTwelve9 = LoadPresentPicture(archive.get(), "twelve_9");
  // Only the first load of a run starts the animation.
  if (FPicTwelve9) FKind21Anim = 1;
}

void TDZ::StartSignEffect() {
  if (DZ_Fight) DZ_Fight->FSnakeBoss = 1;
  std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(FDataPath + "pic\\twelve2.mrg");
  for (int32_t n = 1; n <= 4; ++n) {
    // A missing strip stays an empty picture, which draws nothing.
    FPicSnake[n] = LoadPresentPicture(archive.get(), "Snake" + std::to_string(n));
    if (!FPicSnake[n]) FPicSnake[n] = std::make_unique<Twb_Mem8bit>();
  }
  FSignTicks = 0;
}

void TDZ::DrawSignEffect() {
  if (!DZ_Fight || !DZ_Fight->FSnakeBoss) return;
  const int32_t f = FSignFrame, t = FSignTicks * 7;
  if (BackBuffer) {
    for (int32_t n = 1; n <= 4; ++n) {
      const Twb_Mem8bit* picture = FPicSnake[n].get();
      if (!picture) continue;
      const TSignPoints& p = kSignPoints[n];
      const TRect source{0, p.FrameHeight * f, 144, p.FrameHeight * f + p.FrameHeight};
      for (int32_t k = 0; k < p.Count; ++k) BackBuffer->DrawRect(p.X[k], t + p.DY[k], *picture, source, true);
    }
    if (MainRole) MainRole->DrawSprite(410, t + 70, nullptr, 10614, 2, 4, 1, *BackBuffer, 0, false, 1, 1, 0, 0);
  }
  if (FSignTicks > 40) {
    DZ_Fight->FSnakeBoss = 0;
    FSignTicks = 0;
    for (auto& picture : FPicSnake) picture.reset();
  }
}
