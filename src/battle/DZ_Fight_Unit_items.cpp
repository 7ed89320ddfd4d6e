// The small pictures that battle records keep (the sect-skill charge
// picture of a camp-1 fighter).
#include "battle/DZ_Fight_Unit.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "skills/kungfu/TVW_KF_Unit.h"

TKImage::TKImage(const std::string& Name) {
  // The martial-art picture archives pic\KongFu.mrg .. pic\KongFu7.mrg, in
  // that order; the first that holds the name gives the picture.
  for (int32_t k = 0; k < 7 && k < KFPictureArchiveCount; ++k) {
    Twb_MrgFile* archive = KFPictureArchives[k].get();
    if (!archive) continue;
    const int32_t index = archive->IndexOf(Name);
    if (index < 0) continue;
    FPic = std::make_unique<Twb_Mem8bit>();
    archive->Seek(index, 0);
    FPic->LoadFromMrg(*archive, index);
    return;
  }
}

TKImage::~TKImage() = default;
