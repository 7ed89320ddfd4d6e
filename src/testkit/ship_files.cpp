#include "testkit/ship_files.h"


#include "testkit/world_bodies.h"

std::string ShipItemFileBytes(const std::vector<TShipItemRecord>& Records, std::optional<int32_t> DeclaredCount) {
  BodyBuilder b;
  b.I32(DeclaredCount.value_or(int32_t(Records.size())));
  for (const TShipItemRecord& r : Records) {
    b.U8(r.Code).Name(r.Name.substr(0, 20), 20).U8(r.NewDurability).U8(0);
    for (int k = 0; k < 5; ++k) b.U16(r.MaterialItem[k]).U8(r.MaterialCount[k]).U8(0);
    for (int k = 0; k < 3; ++k) b.U8(r.LifeSkill[k]).U8(r.LifeSkillLevel[k]);
    b.U8(uint8_t(r.Power)).U8(r.HullKind).U8(r.Capacity).U8(0);
  }
  return b.Text();
}

std::string HarbourShipFileBytes(const std::vector<THarbourShipRecord>& Records) {
  BodyBuilder b;
  for (const THarbourShipRecord& r : Records) b.I32(r.Id).Name(r.Name.substr(0, 22), 22).U16(r.X).U16(r.Y);
  return b.Text();
}

std::string PlainPictureEntry(int32_t Width, int32_t Height, const std::vector<uint16_t>& Pixels) {
  BodyBuilder b;
  b.I32(Width).I32(Height);
  for (int32_t i = 0; i < Width * Height; ++i) b.U16(size_t(i) < Pixels.size() ? Pixels[size_t(i)] : 0);
  return b.Text();
}
