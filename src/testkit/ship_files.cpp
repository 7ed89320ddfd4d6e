/*
 * Builds ship tables, picture entries and construction messages as byte strings, field by field
 * through BodyBuilder. ConstructionPictures makes name and data pairs, and
 * WriteConstructionArchive adds them in that order to an archive on disk. The construction
 * pictures take their colours from the header's constants and formulas, so a test can work out the
 * colour to expect for a given part and frame.
 */
#include "testkit/ship_files.h"

#include "engine/wb_file.h"
#include "platform/files.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"

#include "testkit/world_bodies.h"

// DeclaredCount can differ from the records that follow, for tests of a wrong header. Each record
// must come to 54 bytes: 24 up to the zero after the durability (21 of them the name), 20 for
// materials, 6 for life skills and 4 at the end.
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

// A record is 4 + 23 + 2 + 2 = 31 bytes, the name slot being one byte longer than its 22
// characters.
std::string HarbourShipFileBytes(const std::vector<THarbourShipRecord>& Records) {
  BodyBuilder b;
  for (const THarbourShipRecord& r : Records) b.I32(r.Id).Name(r.Name.substr(0, 22), 22).U16(r.X).U16(r.Y);
  return b.Text();
}

std::string PlainPictureEntry(int32_t Width, int32_t Height, const std::vector<uint16_t>& Pixels) {
  BodyBuilder b;
  b.I32(Width).I32(Height);
  // Missing pixels become 0 and surplus ones are ignored, so the data always fits the stated size.
  for (int32_t i = 0; i < Width * Height; ++i) b.U16(size_t(i) < Pixels.size() ? Pixels[size_t(i)] : 0);
  return b.Text();
}

namespace {

std::string SolidPicture(int32_t W, int32_t H, uint16_t Colour) {
  return BuildPic8FromPixels(W, H, std::vector<uint16_t>(size_t(W) * size_t(H), Colour));
}

// The remainder has at most three digits, which keeps 3 - d.size() from wrapping below zero. 7
// gives "007" and 1234 gives "234".
std::string ThreeDigits(uint16_t Code) {
  std::string d = std::to_string(Code % 1000);
  return std::string(3 - d.size(), '0') + d;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ConstructionPictures(const std::vector<uint16_t>& PartCodes) {
  std::vector<std::pair<std::string, std::string>> e{
      {"bsea001", SolidPicture(800, 600, ConstructionBackground)},
      {"bname", SolidPicture(140, 30, ConstructionNamePlate)},
      {"Empty", SolidPicture(60, 60, ConstructionEmpty)},
      {"Empty03", SolidPicture(60, 60, ConstructionEmpty)},
      {"BEmpty", SolidPicture(156, 52, ConstructionEmpty)},
      {"bcomp1", SolidPicture(399, 507, ConstructionMakingBack)}};
  for (int32_t n = 1; n <= 4; ++n) {
    std::vector<uint16_t> px(50 * 400);
    // One frame is 2500 pixels, so pixel 2499 still belongs to frame 0 and pixel 2500 starts frame
    // 1.
    for (size_t i = 0; i < px.size(); ++i) px[i] = ConstructionFigureColour(n, int32_t(i / (50 * 50)));
    e.emplace_back("P00" + std::to_string(n), BuildPic8FromPixels(50, 400, px));
  }
  std::vector<uint16_t> codes = PartCodes;
  // Code 70 always gets its "B" strip but never an "m" picture. If PartCodes holds 70 too, "B070"
  // is added twice.
  codes.push_back(70);
  for (uint16_t code : codes) {
    if (code >= 100) {
      e.emplace_back("B" + ThreeDigits(code), SolidPicture(52, 52, ConstructionPartColour(code, 3)));
    } else {
      std::vector<uint16_t> px(156 * 52);
      // The column within the row picks the frame: column 60 gives 60 / 52 + 1 = 2.
      for (size_t i = 0; i < px.size(); ++i) px[i] = ConstructionPartColour(code, int32_t(i % 156 / 52 + 1));
      e.emplace_back("B" + ThreeDigits(code), BuildPic8FromPixels(156, 52, px));
    }
    if (code != 70) e.emplace_back("m" + ThreeDigits(code), SolidPicture(52, 52, ConstructionPartColour(code, 3)));
  }
  return e;
}

void WriteConstructionArchive(const std::vector<uint16_t>& PartCodes) {
  MrgWriter archive;
  for (const auto& [name, data] : ConstructionPictures(PartCodes)) archive.Add(name, data);
  Files::ForceDirectories(DataFolder + "pic");
  archive.Write(DataFolder + "pic\\DorvBoat.mrg");
}

// The name's length goes into one byte, so Name must stay within 255 bytes. The triples have no
// count and run to the end of the body.
std::string ConstructionEnterBody(uint8_t Slot, uint8_t Kind, const std::string& Name,
                                  const std::vector<std::array<uint8_t, 3>>& Triples) {
  BodyBuilder b;
  b.U8(4).U8(Slot).U8(Kind).U8(uint8_t(Name.size())).Bytes(Name);
  for (const auto& t : Triples) b.U8(t[0]).U8(t[1]).U8(t[2]);
  return b.Text();
}

std::string ConstructionStockBody(const std::vector<std::pair<uint8_t, uint8_t>>& Pairs) {
  BodyBuilder b;
  b.U8(6);
  for (const auto& [code, durability] : Pairs) b.U8(code).U8(durability);
  return b.Text();
}

std::string ConstructionBuilderBody(int32_t Id, uint8_t Slot, uint8_t Code) {
  BodyBuilder b;
  b.U8(7).I32(Id).U8(Slot).U8(Code);
  return b.Text();
}
