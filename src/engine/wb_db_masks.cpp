// The mask pictures: four pairs of 16-bit pictures loaded once at start.
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"

TMaskPictureTable MaskPictures;

Twb_PlainPic* TMaskPictureTable::operator()(int32_t Kind, int32_t Variant) const {
  if (Kind < 1 || Kind > 4 || Variant < 0 || Variant > 1)
    throw ERangeError("mask picture out of range");
  return Pictures[Kind - 1][Variant].get();
}

void LoadMaskPictures() {
  // The game does without the masks: an archive that cannot be read (a
  // spoiled one, or no "pic" folder to create it in) leaves the pictures
  // empty, as an empty archive does.
  const std::unique_ptr<Twb_MrgFile> archive =
      Twb_MrgFile::OpenOptional(DataFolder + "pic\\mask.mrg");
  for (int32_t k = 0; k < 4; ++k)
    for (int32_t v = 0; v < 2; ++v) {
      auto picture = std::make_unique<Twb_PlainPic>();
      // Taken by index, whatever the entries are named. An archive file that
      // ends inside the entry leaves the picture empty.
      try {
        picture->LoadFromMrg(*archive, 2 * k + v);
      } catch (const EReadError&) {
      }
      MaskPictures.Pictures[k][v] = std::move(picture);
    }
}

void FreeMaskPictures() {
  for (auto& pair : MaskPictures.Pictures)
    for (auto& picture : pair) picture.reset();
}
