// The screenshot information file: the masks unmasked with a known draw,
// the reversed texts, who is on the screen, the empty cases, the battle's
// fighters and where the file goes.
#include "tools/gm/ZOV_PhCamera.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Fight_Unit_type.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/system_info.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/own_man.h"
#include "testkit/random_draws.h"
#include "testkit/temp_folder.h"
#include "text/ChineseCharactersConvert.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

namespace {

// With the own man here the view box covers X 600 to 1399 and Y 500 to 1099.
constexpr int32_t OwnId = 7, OwnX = 1000, OwnY = 800, Map = 500;

int32_t Field(const std::string& File, size_t Record, size_t Offset) {
  uint32_t v = 0;
  // The cast to uint8_t matters where char is signed: a byte from 0x80 up would otherwise set all
  // the higher bits of v.
  for (size_t k = 0; k < 4; ++k) v |= uint32_t(uint8_t(File[Record * 37 + Offset + k])) << (8 * k);
  return int32_t(v);
}
std::string Text(const std::string& File, size_t Record) {
  const size_t at = Record * 37 + 12;
  // Takes as many bytes as the length byte says, so the zero padding is not part of the result.
  return File.substr(at + 1, uint8_t(File[at]));
}
std::string Reversed(std::string Text) { return std::string(Text.rbegin(), Text.rend()); }

// An entry unmasked with the file's m.
struct TEntry {
  int32_t Id, X, Y;
  std::string Name;
};
// Undoes the masks in reverse order, XOR first. A stored X of 1084 with M 17 gives 1084 ^ 0xE5 =
// 1241, less 17 and 224 is 1000.
TEntry EntryAt(const std::string& File, size_t Record, int32_t M) {
  return {(Field(File, Record, 0) ^ 0x9A3F5) - M * M - 0x4B7E2, (Field(File, Record, 4) ^ 0xE5) - M - 0xE0,
          (Field(File, Record, 8) ^ 0xB9) - M - 0xD0, Reversed(Text(File, Record))};
}

class ShotInfo : public ::testing::Test {
protected:
  void SetUp() override {
    // The scene mode is left at its default, which the tests that don't set it rely on to be a map
    // view for mode 1.
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    // Offsets that differ in size and sign, so that swapped or missing ones show: record 3 must
    // hold 1003 and 798.
    SceneCtrl->FWorldX = 3;
    SceneCtrl->FWorldY = -2;
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    StageCtrl->FServerTimeText = "2003/6/1 12:00";
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    // Six other letters in front show which end is cut: only the b's may remain.
    PlayerRecord(OwnId).FName = std::string(6, 'a') + std::string(24, 'b');  // 30 bytes
    PutOwnMan(Map, OwnX, OwnY, OwnId);
    FSystem.Addresses = {"10.0.0.9"};
  }
  void TearDown() override {
    // These are globals that outlive the fixture; a battle or NPC left behind would change what
    // the next test finds.
    DZ_Fight.reset();
    NPCManager.reset();
    wb_Mans.reset();
    PlayerManager.reset();
    StageCtrl.reset();
    SceneCtrl.reset();
  }
  // Adds a man on the own man's map, so by default only his position decides whether he is listed.
  // The reference lets a test change one more condition.
  Twb_Man& Man(int32_t Id, const std::string& Name, int32_t X, int32_t Y) {
    PlayerRecord(Id).FName = Name;
    Twb_Man& man = *wb_Mans->GetMan(wb_Mans->AddMan(Id));
    man.NowMap = Map;
    man.PlaceAt(X, Y, 0);
    return man;
  }
  // The file with m drawn as Draw.
  std::string Build(uint8_t Mode = 1, uint32_t Draw = M) {
    // Seeds the generator before each build so that Random(30) gives Draw, which makes the masks
    // predictable.
    RandSeed = SeedForDraws(30, {Draw});
    return ZOV_PhCamera().BuildInfo(Mode, 37773.5);
  }

  static constexpr int32_t M = 17;
  FakeSystemInfo FSystem;
};

TEST_F(ShotInfo, TheHeadRecordsUnmaskWithTheFilesDraw) {
  const std::string file = Build();
  ASSERT_EQ(file.size(), 9472u);
  // Recovers m from the file alone, as a reader would: 440 ^ 0xBA = 258, less 241 is 17.
  const int32_t m = (Field(file, 0, 0) ^ 0xBA) - 0xF1;
  EXPECT_EQ(m, M);
  EXPECT_EQ((Field(file, 0, 4) ^ 0xF6) - 0xF9, 1);
  EXPECT_EQ(Field(file, 0, 8), IsSimplifiedChinese(false) ? 202 : 193);
  EXPECT_EQ(Reversed(Text(file, 0)), DateTimeToDisplayText(37773.5).substr(0, 24));
  EXPECT_EQ(Reversed(Text(file, 2)), "10.0.0.9");
  EXPECT_EQ((Field(file, 3, 0) ^ 0x93DA) - m * m - 0x9B7, Map);
  EXPECT_EQ((Field(file, 3, 4) ^ 0xB1) - m - 0xCF, OwnX + 3);
  EXPECT_EQ((Field(file, 3, 8) ^ 0xEF) - m - 0x3B, OwnY - 2);
  EXPECT_EQ(Reversed(Text(file, 3)), "2003/6/1 12:00");
  // The own name is reversed, then cut: its last 24 bytes.
  const TEntry own = EntryAt(file, 4, m);
  EXPECT_EQ(own.Id, OwnId);
  // Equal to the map position because the view's origin is 0 in this fixture.
  EXPECT_EQ(own.X, OwnX);
  EXPECT_EQ(own.Name, std::string(24, 'b'));
  // Alone: nothing after the own entry.
  EXPECT_EQ(file.substr(5 * 37), std::string(251 * 37, '\0'));
  // Another draw masks everything differently.
  EXPECT_NE(Build(1, M + 1).substr(0, 37), file.substr(0, 37));
}

TEST_F(ShotInfo, TheViewHoldsTheMenAndNpcsOfTheBoxOnly) {
  Man(20, std::string(24, 'c') + "dddddd", OwnX - 400, OwnY - 300);  // the box's top-left corner
  Man(21, "right", OwnX + 400, OwnY);                                // its right edge is outside
  // This man and the next stand on the own man's spot, so only the cart or the map can keep them
  // out.
  Man(22, "cart", OwnX, OwnY).FCartId = 5;
  Man(23, "other map", OwnX, OwnY).NowMap = Map + 1;
  NPCManager = std::make_unique<Twb_NPCManager>();
  Twb_NPC& npc = *NPCManager->GetNpc(NPCManager->AddNpc(1, 300, "npc"));
  npc.FPosX = OwnX + 10;
  // The last row inside the box: 300 below the centre would already be out.
  npc.FPosY = OwnY + 299;
  npc.FVisible = 1;
  // Stands at the centre but is never made visible, which alone must exclude it.
  Twb_NPC& hidden = *NPCManager->GetNpc(NPCManager->AddNpc(2, 301, "hidden"));
  hidden.FPosX = OwnX;
  hidden.FPosY = OwnY;

  const std::string file = Build();
  const TEntry man = EntryAt(file, 5, M);
  EXPECT_EQ(man.Id, 20);
  EXPECT_EQ(man.X, OwnX - 400);
  // A view name is cut first, then reversed: its first 24 bytes.
  EXPECT_EQ(man.Name, std::string(24, 'c'));
  const TEntry n = EntryAt(file, 6, M);
  EXPECT_EQ(n.Id, 100000300);
  EXPECT_EQ(n.Y, OwnY + 299);
  EXPECT_EQ(n.Name, "npc");
  // Two entries fill records 5 and 6. The 249 zero records after them prove that none of the
  // excluded ones got in.
  EXPECT_EQ(file.substr(7 * 37), std::string(249 * 37, '\0'));
}

TEST_F(ShotInfo, OutsideTheMapSceneAndBattleViewsTheFileIsEmpty) {
  struct Case {
    TSceneMode Scene;
    uint8_t Mode;
    size_t Size;
  } cases[] = {
      {TSceneMode::OpenMap, 1, 9472}, {TSceneMode::Town, 1, 9472}, {TSceneMode::MiniGame, 1, 0},
      {TSceneMode::Battle, 1, 0},     {TSceneMode::Battle, 2, 0},  // no battle state
  };
  for (const Case& c : cases) {
    // Only the scene changes between cases. DZ_Fight stays null throughout, so even battle with
    // mode 2 gives nothing.
    SceneCtrl->FSceneMode = c.Scene;
    EXPECT_EQ(Build(c.Mode).size(), c.Size) << int(c.Scene) << " mode " << int(c.Mode);
  }
}

TEST_F(ShotInfo, InBattleTheFightersGoByTheirCellsAndThoseBeyondTheLastRecordAreLeftOut) {
  SceneCtrl->FSceneMode = TSceneMode::Battle;
  DZ_Fight = std::make_unique<TDZ_Fight>();
  DZ_Fight->FSlotCount1 = 250;
  DZ_Fight->FSlotCount2 = 10;
  for (int i = 0; i < 260; ++i) {
    // Fills both camps, the second from index 250 on, so the test also covers the merging of the
    // two lists.
    Human& f = i < 250 ? DZ_Fight->FFighters1[i] : DZ_Fight->FFighters2[i - 250];
    f.FPresent = 1;
    f.FId = i == 3 ? OwnId : 1000 + i;
    // The column is expected as X and the row as Y: the own fighter, number 3, stands at 3, 0.
    f.FCellY = uint8_t(i % 20);  // column
    f.FCellX = uint8_t(i / 20);  // row
    f.FName.Set("f" + std::to_string(i));
  }
  DZ_Fight->FFighters1[1].FPresent = 0;
  const std::string file = Build(2);
  ASSERT_EQ(file.size(), 9472u);
  const TEntry own = EntryAt(file, 4, M);
  EXPECT_EQ(own.Id, OwnId);
  EXPECT_EQ(own.X, 3);
  EXPECT_EQ(own.Y, 0);
  EXPECT_EQ(EntryAt(file, 5, M).Id, 1000);
  EXPECT_EQ(EntryAt(file, 6, M).Id, 1002);  // 1 is absent, 3 is the own one
  EXPECT_EQ(EntryAt(file, 7, M).Name, "f4");
  // 258 others for 251 records: the last ones are left out.
  EXPECT_EQ(EntryAt(file, 255, M).Id, 1252);
}

TEST_F(ShotInfo, TheFileReplacesTheExtensionOfTheFileNameOnly) {
  struct Case {
    const char* Bmp;
    const char* Psf;
  } cases[] = {
      {"C:\\game\\bmp10001.bmp", "C:\\game\\bmp10001.psf"},
      {"C:\\game.data\\bmp10001.bmp", "C:\\game.data\\bmp10001.psf"},
      {"C:\\game.data\\shot", "C:\\game.data\\shot.psf"},
  };
  // The second path has a dot in the folder and in the name, the third only in the folder, where
  // the extension must be appended.
  for (const Case& c : cases) EXPECT_EQ(ZOV_PhCamera::InfoFilePath(c.Bmp), c.Psf);

  // Written through the screenshot key's hook; an empty case writes 0 bytes
  // over an earlier file.
  TempFolder folder;
  const std::string bmp = folder.Path() + "bmp10001.bmp";
  WriteScreenshotInfo(bmp, 1, 37773.5);
  EXPECT_EQ(Files::ReadAll(folder.Path() + "bmp10001.psf").size(), 9472u);
  // The writer has released itself, so the second call below has to make a new one.
  EXPECT_FALSE(PhCamera);
  // A scene without a view: the 9472 bytes just written must shrink to 0, not stay as they were.
  SceneCtrl->FSceneMode = TSceneMode::MiniGame;
  WriteScreenshotInfo(bmp, 1, 37773.5);
  EXPECT_EQ(Files::ReadAll(folder.Path() + "bmp10001.psf").size(), 0u);
}

}  // namespace
