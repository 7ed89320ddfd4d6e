/*
 * Builds war mode message bodies and writes the data tables that go with them. The bodies grow
 * from War19Le32 upwards: HeroBlocks wraps War19Status in an id, vitals and cell, and both
 * War19LineUp and War19Placed are made from that block. The table writers fill a whole file image
 * in memory at its fixed size, patch records at computed offsets and write it out in one go.
 */
#include "testkit/warkind19_bodies.h"

#include "platform/files.h"
#include "testkit/le_fields.h"

std::string War19Le32(int32_t Value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += char((uint32_t(Value) >> (8 * i)) & 0xFF);
  return bytes;
}

std::string War19Assignment(std::initializer_list<std::pair<int32_t, uint8_t>> CampOne,
                            std::initializer_list<std::pair<int32_t, uint8_t>> CampTwo) {
  // Each camp is a count byte and then 5 bytes per hero. One hero (7, 2) against an empty camp
  // gives 03, 01, 07 00 00 00, 02, 00.
  std::string body(1, '\x03');
  for (const auto* camp : {&CampOne, &CampTwo}) {
    body += char(camp->size());
    for (const auto& [id, kind] : *camp) body += War19Le32(id) + char(kind);
  }
  return body;
}

std::string War19Status(const War19Hero& Hero, const uint8_t (&SkillLevels)[4]) {
  std::string status(48, '\0');
  status[0] = 1;
  status[1] = char(Hero.Kind);
  status[2] = char(Hero.Camp);
  status[3] = 10;
  for (int i = 0; i < 4; ++i) status[size_t(42 + i)] = char(SkillLevels[i]);
  return status;
}

namespace {

// The block is 76 bytes: id 4, status 48, four vitals of 4, cell 4 and four zero bytes.
// War19Placed adds 18 zero bytes to it.
std::string HeroBlocks(const War19Hero& Hero, const uint8_t (&SkillLevels)[4]) {
  return War19Le32(Hero.Id) + War19Status(Hero, SkillLevels) + War19Le32(Hero.Qi) + War19Le32(Hero.Qi) +
         War19Le32(50) + War19Le32(50) + Le16(Hero.X) + Le16(Hero.Y) + std::string(4, '\0');
}

}  // namespace

std::string War19LineUp(uint8_t Mode, std::initializer_list<War19Hero> Heroes) {
  std::string body(1, char(Mode));
  for (const War19Hero& hero : Heroes) body += HeroBlocks(hero, {0, 0, 0, 0});
  return body;
}

std::string War19Placed(const War19Hero& Hero, const uint8_t (&SkillLevels)[4]) {
  return HeroBlocks(Hero, SkillLevels) + std::string(18, '\0');
}

// Offset * 7 alone repeats every 256 bytes. The Offset / 251 term shifts the pattern, so with Seed
// 1 offset 0 gives 1 and offset 256 gives 2, and a read at the wrong place shows up.
uint8_t DotaTableByte(uint8_t Seed, int32_t Offset) { return uint8_t(Seed + Offset * 7 + Offset / 251); }

void WriteDotaTables(const std::string& Folder, uint8_t Seed, bool Notes) {
  Files::ForceDirectories(Folder + "dat");
  auto table = [](uint8_t TableSeed, int32_t Size) {
    std::string bytes(size_t(Size), '\0');
    for (int32_t i = 0; i < Size; ++i) bytes[size_t(i)] = char(DotaTableByte(TableSeed, i));
    return bytes;
  };
  Files::WriteAllAtomic(Folder + "dat\\Dota.dat", table(Seed, 51 * 1473));
  if (Notes) Files::WriteAllAtomic(Folder + "dat\\Dota_Note.DAT", table(uint8_t(Seed + 1), 1020 * 101));
}

void WriteWarHeroKinds(const std::string& Folder) {
  // Must come first: it writes both tables, and the Dota.dat from it is replaced at the end, which
  // leaves only the note table with seed 2.
  WriteDotaTables(Folder, 1);
  std::string kinds(size_t(51) * 1473, '\0');
  const size_t kind5 = 4 * 1473;
  for (int32_t s = 1; s <= 4; ++s)
    for (int32_t l = 1; l <= 5; ++l) {
      // A skill takes 360 bytes, five levels of 72. Skill 2 at level 3 starts at 5892 + 2 + 360 +
      // 144 = 6398 and carries code 4223.
      const size_t at = kind5 + 2 + 360 * size_t(s - 1) + 72 * size_t(l - 1);
      kinds.replace(at, 4, War19Le32(4200 + 10 * s + l));
      kinds[at + 4] = 2, kinds[at + 5] = 'S', kinds[at + 6] = char('0' + s);
      kinds[at + 23] = 2;   // used by a button
      kinds[at + 24] = 10;  // neili
      kinds[at + 27] = 3;   // range
      kinds[at + 28] = 4;   // cooldown, seconds
      kinds[at + 30] = 1;   // learned from level 1
      kinds[at + 40] = 1;
    }
  kinds[kind5 + 1459] = 6;
  Files::WriteAllAtomic(Folder + "dat\\Dota.dat", kinds);
}

void WriteDotaStoreTable(const std::string& Path, std::initializer_list<War19Good> Goods) {
  std::string bytes(500 * 96, '\0');
  size_t at = 0;
  for (const War19Good& good : Goods) {
    // Only the first 8 bytes of a 96-byte record are set. Goods may hold at most 500 entries.
    const std::string record = Le16(good.Code) + '\0' + char(good.State) + War19Le32(good.Price);
    bytes.replace(at, record.size(), record);
    at += 96;
  }
  // Path needs a folder part, as everything before its last separator is created as the folder.
  Files::ForceDirectories(Path.substr(0, Path.find_last_of("\\/")));
  Files::WriteAllAtomic(Path, bytes);
}
