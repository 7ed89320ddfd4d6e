#include "housing/KDraw.h"

#include <algorithm>
#include <vector>

#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"

std::unique_ptr<TZOV_KDraw> HomeLayout;

namespace {

// A little-endian field of the shape files.
uint32_t LittleEndian(const uint8_t* P, int Bytes) {
  uint32_t v = 0;
  for (int i = Bytes - 1; i >= 0; --i) v = v << 8 | P[i];
  return v;
}

TLayoutEditor* HousingLayout(bool Home) {
  if (Home) return HomeLayout.get();
  return HqLayout.get();
}

}  // namespace

void InstallHousingLayouts() {
  InstallBuildingLayouts(&HousingLayout);
  InstallHousingSceneMaps();
}

TKindShapeFiles::TKindShapeFiles() = default;
TKindShapeFiles::~TKindShapeFiles() = default;
TKindShapeFiles::TKindShapeFiles(TKindShapeFiles&&) noexcept = default;
TKindShapeFiles& TKindShapeFiles::operator=(TKindShapeFiles&&) noexcept = default;

void TKindShapeFiles::Load(const std::string& PictureFile, const std::string& LayoutFile) {
  PictureTable.clear();
  PictureIndex.assign(65536, 0);
  KindOffsets.clear();
  FLayoutFile.reset();
  try {
    // Records past the 2001 the table holds are left unread, and so is a
    // trailing partial record.
    const ReadOnlyFile pictures(PictureFile);
    const int64_t count = std::min<int64_t>(pictures.Size() / 9, MaxPictures);
    std::vector<uint8_t> bytes(size_t(count) * 9);
    if (count > 0) pictures.ReadAt(0, bytes.data(), bytes.size());
    for (int64_t i = 0; i < count; ++i) {
      const uint8_t* r = &bytes[size_t(i) * 9];
      const TPictureRecord rec{uint16_t(LittleEndian(r, 2)), r[2], r[3], r[4]};
      PictureIndex[rec.Number] = uint16_t(i);
      PictureTable.push_back(rec);
    }
    auto layout = std::make_unique<ReadOnlyFile>(LayoutFile);
    uint8_t head[2];
    layout->ReadAt(0, head, 2);
    // Kinds past the 1000 the offsets hold are left unread.
    const int32_t declared = int32_t(LittleEndian(head, 2));
    const int32_t kinds = std::min<int32_t>(declared, MaxKinds);
    std::vector<uint8_t> sizes(size_t(kinds) * 4);
    if (kinds > 0) layout->ReadAt(2, sizes.data(), sizes.size());
    int64_t offset = 2 + 4 * int64_t(declared);
    for (int32_t k = 0; k < kinds; ++k) {
      KindOffsets.push_back(offset);
      offset += int64_t(int32_t(LittleEndian(&sizes[size_t(k) * 4], 4)));
    }
    FLayoutFile = std::move(layout);
  } catch (const Exception&) {
    // A missing or short file leaves what was read; no kind can be selected
    // without the layout file.
  }
}

bool TKindShapeFiles::Read(int32_t Kind, TKindLayout& Out) const {
  Out.Class = Out.Width = Out.Depth = Out.PartCount = 0;
  if (!FLayoutFile || Kind < 0 || Kind >= int32_t(KindOffsets.size())) return false;
  const int64_t at = KindOffsets[size_t(Kind)];
  if (at < 0) return false;
  uint8_t head[33];
  std::vector<uint8_t> bytes;
  try {
    FLayoutFile->ReadAt(at, head, sizeof head);
    bytes.resize(size_t(std::min<uint8_t>(head[32], MaxParts)) * 11);
    if (!bytes.empty()) FLayoutFile->ReadAt(at + 33, bytes.data(), bytes.size());
  } catch (const Exception&) {
    // A record past the file's end is no record.
    return false;
  }
  // The masked fields; the two words between are not used.
  Out.Class = head[0] ^ 0xE9;
  Out.Width = head[29] ^ 0xD9;
  Out.Depth = head[30] ^ 0xE8;
  Out.PartCount = uint8_t(bytes.size() / 11);
  for (uint8_t i = 0; i < Out.PartCount; ++i) {
    const uint8_t* p = &bytes[size_t(i) * 11];
    Out.Parts[i] = {uint16_t(LittleEndian(p, 2)), int32_t(LittleEndian(p + 2, 4)),
                    int32_t(LittleEndian(p + 6, 4))};
  }
  return true;
}

const TKindShapeFiles::TPictureRecord& TKindShapeFiles::Picture(uint16_t Number) const {
  static const TPictureRecord none;
  if (PictureIndex.empty() || PictureTable.empty()) return none;
  const uint16_t record = PictureIndex[Number];
  return record < PictureTable.size() ? PictureTable[record] : none;
}

