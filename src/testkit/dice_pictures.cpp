#include "testkit/dice_pictures.h"

#include <string>
#include <vector>

#include "platform/files.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"

namespace {

// A Width x Height block of one colour (palette index 1; index 0 is the
// transparent key).
std::string PaletteBlock(int32_t Width, int32_t Height, uint16_t Colour) {
  Pic8EntryFields fields;
  fields.Width = Width;
  fields.Height = Height;
  fields.Palette = {0, Colour};
  // Every pixel has index 1, so the block is solid and none of it is transparent.
  fields.Packed = PackPic8Rows(std::vector<uint8_t>(size_t(Width) * Height, 1), Width, Height);
  return BuildPic8Entry(fields);
}

void AddBlocks(MrgWriter& Archive, const std::vector<std::string>& Names, int32_t Width, int32_t Height) {
  for (const std::string& name : Names) Archive.Add(name, PaletteBlock(Width, Height, DicePictureColour(name)));
}

// Each name with its simplified variant (a final "s").
std::vector<std::string> WithVariants(std::vector<std::string> Names) {
  // The count is fixed before the loop because the list grows inside it. {"Bet", "Total"} becomes
  // Bet, Total, Bets, Totals.
  const size_t count = Names.size();
  for (size_t k = 0; k < count; ++k) Names.push_back(Names[k] + "s");
  return Names;
}

}  // namespace

uint16_t DicePictureColour(const std::string& Name) {
  // A colour from the name's bytes, never 0 (the key colour).
  uint32_t hash = 2166136261u;
  // The cast keeps the hash the same whether char is signed or not, and the unsigned product
  // simply wraps at 32 bits.
  for (const char c : Name) hash = (hash ^ uint8_t(c)) * 16777619u;
  // The remainder is 0 to 0xFFFD, so adding 1 gives 1 to 0xFFFE: never the key colour, and always
  // within 16 bits.
  return uint16_t((hash >> 8) % 0xFFFE + 1);
}

void WriteDiceArchives(const std::string& Folder) {
  // The folder is made before the first Write, so a bare client folder will do.
  Files::ForceDirectories(Folder + "pic");
  MrgWriter house;
  AddBlocks(house, {"Dice1", "Dice2", "Dice3", "Dice4", "Dice5", "Dice6"}, 20, 20);
  AddBlocks(house, {"Cup1", "Cup2", "Cup3", "Cup4", "Cup5", "Cup6", "Cup"}, 60, 80);
  AddBlocks(house, {"CupBase"}, 100, 60);
  AddBlocks(house, {"5o"}, 40, 30);
  AddBlocks(house, WithVariants({"BtnDice1a", "BtnDice1b", "BtnDice2a", "BtnDice2b", "Leavea", "Leaveb"}), 138, 43);
  house.Write(Folder + "pic\\Gamble1.mrg");
  MrgWriter team;
  AddBlocks(team, WithVariants({"Con1", "Con2", "Throw1", "Throw2"}), 138, 43);
  AddBlocks(team, WithVariants({"Bet", "Total", "Money"}), 80, 24);
  AddBlocks(team, {"Space"}, 120, 30);
  std::vector<std::string> roll;
  // The names run from 100 to 112: k = 9 gives "10" + "9", and k = 10 gives "1" + "10".
  for (int k = 0; k < 13; ++k) roll.push_back((k < 10 ? "10" : "1") + std::to_string(k));
  AddBlocks(team, roll, 260, 180);
  AddBlocks(team, {"1", "2", "3", "4", "5", "6"}, 40, 40);
  team.Write(Folder + "pic\\Gamble2.mrg");
  const std::string background = BuildJpegEntry(800, 600, 3, 60);
  MrgWriter houseBack;
  // Set before the entries are added, as both names carry the same JPEG bytes.
  houseBack.ShareEqualData = true;
  houseBack.Add("DiceBG", background);
  houseBack.Add("DiceBG1s", background);
  houseBack.Write(Folder + "pic\\GambleBG.mrg");
  MrgWriter teamBack;
  teamBack.Add("BG2", background);  // one entry for both character sets
  teamBack.Write(Folder + "pic\\GambleB2.mrg");
}
