// The battle's read-only data: the random table, the battle pictures and
// the scripted maps of the rol\ archives.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "scene/TVW_Scene.h"
#include "testkit/battle_fixture.h"
#include "testkit/battle_pictures.h"
#include "testkit/battle_resources.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/scene_writer.h"

namespace {

std::string RepeatRecord(const std::string& Record, int N) {
  std::string s;
  for (int i = 0; i < N; ++i) s += Record;
  return s;
}

// All sixteen pixels share one colour, so reading a single pixel later tells which archive the
// picture was loaded from.
std::string Picture(uint16_t Colour) {
  return BuildPic8FromPixels(4, 4, std::vector<uint16_t>(16, Colour));
}

void WriteRandomTable(const std::string& Bytes) {
  Files::ForceDirectories(DataFolder + "FightDat");
  Files::WriteAllAtomic(DataFolder + "FightDat\\RandomTab.Dat", Bytes);
}

}  // namespace

TEST(BattleResources, RandomDrawReadsTheDiagonalAfterTheWrap) {
  BattleFixture battle(1);
  std::string table(65536, '\0');
  // Offset r * 257 is r rows of 256 plus column r, so cell (r, r) holds r + 1 and a drawn value
  // names the row it came from. At r = 255 the byte wraps to 0.
  for (int r = 0; r < 256; ++r) table[size_t(r * 257)] = char(r + 1);
  ReadRandomTable(table, DZ->FRandomTable);
  battle.Fight().FSeed = 1;
  // Index 255 with the random index 1 reads row 0, column 0.
  EXPECT_EQ(battle.Fight().RandomDraw(255, 256), 1);
  // FSeed still counts as 1 here: index 0 reaches cell (1, 1), which holds 2. Index 9 below
  // reaches cell (10, 10), whose 11 is then reduced by the range 4 to 3.
  EXPECT_EQ(battle.Fight().RandomDraw(0, 256), 2);
  EXPECT_EQ(battle.Fight().RandomDraw(9, 4), 11 % 4);
}

TEST(BattleResources, RandomTableTakesWholeRowsAndNoMoreThan256) {
  ScopedDataFolder data;
  TDZ controller;
  controller.FDataPath = DataFolder;
  // The 7 marks bytes that no load has touched; the two files below are filled with other values.
  std::fill(std::begin(controller.FRandomTable), std::end(controller.FRandomTable), uint8_t(7));
  // Missing: the table keeps what it held.
  controller.LoadRandomTable();
  EXPECT_EQ(controller.FRandomTable[0], 7);
  // One whole row and part of a second: row 0 only.
  WriteRandomTable(std::string(300, '\x01'));
  controller.LoadRandomTable();
  // 300 bytes are one row of 256 and 44 bytes over. Byte 255 ends row 0 and is taken; byte 256
  // would open the incomplete row and keeps its 7.
  EXPECT_EQ(controller.FRandomTable[255], 1);
  EXPECT_EQ(controller.FRandomTable[256], 7);
  // Longer than the table: the first 256 rows.
  std::string big(65536 + 512, '\x02');
  // The last byte that fits in 256 rows of 256 gets its own value, which proves that row 255 is
  // read to its end while the two rows after it are dropped.
  big[65535] = '\x03';
  WriteRandomTable(big);
  controller.LoadRandomTable();
  EXPECT_EQ(controller.FRandomTable[65535], 3);
  EXPECT_EQ(controller.FRandomTable[0], 2);
}

TEST(BattleResources, MapRolesPlaceUpToTheEndMarkAndAtMost250) {
  struct Case {
    std::string Entry;
    int32_t Marked;  // cells with a template
  } cases[] = {
      {MapRoleRecord(1, 2, 500, 2).substr(0, 7), 0},
      {RepeatRecord(MapRoleRecord(3, 4, 500, 2), 1), 1},
      {MapRoleRecord(151, 4, 500, 2) + MapRoleRecord(4, 151, 501, 2) + MapRoleRecord(150, 150, 502, 1), 1},
      // The end mark still writes its cell: it clears (5, 5).
      {MapRoleRecord(5, 5, 0, 0) + MapRoleRecord(6, 6, 503, 2), 0},
  };
  // The cases cover an entry cut to seven bytes, which places nothing, and the bounds: row or
  // column 151 marks no cell, while (150, 150) still does.
  for (const Case& c : cases) {
    BattleFixture battle(3);
    ReadMapRoles(c.Entry, battle.Fight());
    int32_t marked = 0;
    // The scan runs well past 150, so a role wrongly placed beyond the limit would be counted too.
    for (int32_t x = 0; x <= 250; ++x)
      for (int32_t y = 0; y <= 250; ++y) marked += battle.Fight().Cell(x, y).FNpcCode != 0;
    EXPECT_EQ(marked, c.Marked) << c.Entry.size();
  }
  BattleFixture battle(3);
  TDZ_Fight& fight = battle.Fight();
  // In the table above cell (5, 5) was already empty, so clearing it could not be seen. Here it
  // starts with 9, and the end mark has to bring it to 0 and stop the reading before (6, 6).
  fight.Cell(5, 5).FNpcCode = 9;
  ReadMapRoles(MapRoleRecord(5, 5, 0, 0) + MapRoleRecord(6, 6, 503, 2), fight);
  EXPECT_EQ(fight.Cell(5, 5).FNpcCode, 0);
  EXPECT_EQ(fight.Cell(6, 6).FNpcCode, 0);
  // Row 151 is kept in the list but marks nothing.
  ReadMapRoles(MapRoleRecord(151, 4, 500, 2) + MapRoleRecord(150, 7, 502, 1), fight);
  EXPECT_EQ(fight.FMapRoles[0].FRow, 151);
  EXPECT_EQ(fight.FMapRoles[0].FTemplate, 500);
  EXPECT_EQ(fight.Cell(150, 7).FNpcCode, 502);
  EXPECT_EQ(fight.Cell(150, 7).FNpcCamp, 1);
  // 300 records on 300 cells: 250 of them are placed.
  std::string many;
  // Record i goes to cell (i / 100, i % 100) with template 1000 + i. The last one placed is
  // therefore i = 249, at (2, 49) with 1249, and i = 250 leaves (2, 50) empty.
  for (int i = 0; i < 300; ++i) many += MapRoleRecord(uint8_t(i / 100), uint8_t(i % 100), uint16_t(1000 + i), 2);
  ReadMapRoles(many, fight);
  EXPECT_EQ(fight.Cell(2, 49).FNpcCode, 1249);
  EXPECT_EQ(fight.Cell(2, 50).FNpcCode, 0);
  EXPECT_EQ(fight.FMapRoles[250].FTemplate, 0);
}

TEST(BattleResources, TalkAndBehavioursTakeWholeRecordsUpToTheirLimits) {
  BattleFixture battle(3);
  TDZ_Fight& fight = battle.Fight();
  std::string talk;
  // Line i carries the number i + 1, whose low byte comes first in the record. FTalk[63] starting
  // with 64 and FTalk[64] with 0 shows that 64 of the 100 lines are kept.
  for (int i = 0; i < 100; ++i) talk += TalkLineRecord(uint16_t(i + 1), 40000 + i);
  ReadMapTalk(talk, fight);
  EXPECT_EQ(fight.FTalk[63][0], 64);
  EXPECT_EQ(fight.FTalk[64][0], 0);
  // 260 whole blocks of 32 bytes and 31 bytes of another: more than are wanted, with a part record
  // at the end.
  std::string behaviours(32 * 260 + 31, '\x01');
  ReadMapBehaviours(behaviours, fight);
  EXPECT_EQ(fight.FBehaviourBlocks[249][31], 1);
  ReadMapTalk(std::string(15, '\x09'), fight);
  EXPECT_EQ(fight.FTalk[0][7], 9);
  EXPECT_EQ(fight.FTalk[1][0], 2) << "a part record is not read";
}

TEST(BattleResources, SceneRecordsAndSceneNumbers) {
  struct Case {
    std::string Entry;
    bool Accepted;
    std::string Name;
  } cases[] = {
      {SceneRecordBytes("g123", 5), true, "g123"},
      {SceneRecordBytes("123", 9), true, "123"},
      {SceneRecordBytes("123", 10), false, "123"},
      {SceneRecordBytes("0123456789AB", 1), true, "0123456789"},
      {SceneRecordBytes("12", 1, 200), true, std::string("12") + std::string(8, '\0')},
      {SceneRecordBytes("12", 1).substr(0, 11), false, ""},
  };
  // Slot 9 is the highest accepted and 10 is refused. A twelve-character name is cut to ten, and
  // an entry of eleven bytes is too short to be a record.
  for (const Case& c : cases) {
    std::string name;
    uint8_t slot = 0;
    EXPECT_EQ(ReadSceneRecord(c.Entry, name, slot), c.Accepted) << c.Name;
    if (c.Accepted) { EXPECT_EQ(name, c.Name); }
  }
  // One leading letter is skipped before the conversion. With "g" no digits are left and "abc" is
  // no number either way, so both throw.
  EXPECT_EQ(SceneNumberOfName("g123"), 123);
  EXPECT_EQ(SceneNumberOfName("123"), 123);
  EXPECT_THROW(SceneNumberOfName("abc"), EConvertError);
  EXPECT_THROW(SceneNumberOfName("g"), EConvertError);
  EXPECT_EQ(EntryNameOfPath("D:\\data\\rol\\5601.xxx"), "5601");
  EXPECT_EQ(EntryNameOfPath("5601.xxx"), "5601");
  // The name lies between the last backslash and the dot; when the dot comes before that
  // backslash, the result is empty.
  EXPECT_EQ(EntryNameOfPath("a.b\\5601"), "");
}

namespace {

// Data with scene "1234" whose field 5 has 3 x 3 cells, and the archives of
// the rol folder of map 5601 naming it.
struct ScriptedMap : ::testing::Test {
  ScopedDataFolder Data;
  void SetUp() override {
    SceneRecordFields scene = FreeScene("1234", 20, 20);
    // Slot 5 in the "Sce" entry refers to Fields[5], so six fields are needed. The reference below
    // is taken after the resize, which could otherwise move the fields and leave it dangling.
    scene.Fields.resize(6);
    SceneBattleFieldFields& field = scene.Fields[5];
    field.X1 = 100;
    field.Y1 = 40;
    field.X2 = 500;
    field.Y2 = 360;
    field.CellCount = 3;
    field.Cells.assign(9, {1, 0, 0, 0});
    field.Cells[0 * 3 + 2] = {1, 2, 1, 7};  // cell (a 0, b 2)
    int32_t served = 1234;
    // The archive entry must carry the number the scene handle will ask for, so 1234 passes
    // through the same mapping. It is then padded with zeros to four digits (87 would become
    // "0087"); the min keeps the unsigned subtraction from wrapping for longer numbers.
    TVW_SceneHandle::MapSceneNumber(served);
    std::string record = std::to_string(served);
    record.insert(0, 4 - std::min<size_t>(record.size(), 4), '0');
    MrgWriter scenes;
    scenes.Add(record, BuildSceneRecord(scene));
    scenes.Write(DataFolder + "dat\\WSG.dat");
    SceneHandle = std::make_unique<TVW_SceneHandle>();
    Files::ForceDirectories(DataFolder + "rol");
    Archive("Rol", MapRoleRecord(1, 2, 700, 2) + MapRoleRecord(0, 0, 0, 0));
    Archive("Tlk", TalkLineRecord(38520, 50476));
    Archive("Sce", SceneRecordBytes("1234", 5));
    Archive("Beh", std::string(32, '\x04'));
    std::string limits(52, '\0');
    // Byte 17 of the limits entry is the one the test below expects in FScriptFlag.
    limits[17] = 6;
    Archive("Lim", limits);
  }
  // SceneHandle is global and would outlive the fixture. It is released here, before the Data
  // member is destroyed.
  void TearDown() override { SceneHandle.reset(); }
  // Each archive holds the single entry "5601", so a load for another map number finds nothing. A
  // test may call this again to replace one archive.
  void Archive(const std::string& Name, const std::string& Entry) {
    MrgWriter w;
    w.Add("5601", Entry);
    w.Write(DataFolder + "rol\\" + Name + ".mrg");
  }
};

}  // namespace

TEST_F(ScriptedMap, LoadsRolesTalkSceneBehavioursAndLimits) {
  BattleFixture battle(3, 5601);
  DZ->FDataPath = DataFolder;
  // Only the name part "5601" matters: it selects the entry in each archive, and no file of this
  // path is written.
  DZ->LoadScriptedMap(DataFolder + "rol\\5601.xxx");
  TDZ_Fight& fight = battle.Fight();
  EXPECT_EQ(fight.Cell(1, 2).FNpcCode, 700);
  EXPECT_EQ(fight.FTalk[0][0] | fight.FTalk[0][1] << 8, 38520);
  EXPECT_EQ(fight.FBehaviourBlocks[0][0], 4);
  EXPECT_EQ(fight.FScriptFlag, 6);
  EXPECT_EQ(DZ->FSceneSlot, 5);
  EXPECT_EQ(fight.FSceneNo, 1234);
  // The expected size is the field's extent plus 100 each way: 500 - 100 + 100 = 500 and 360 - 40
  // + 100 = 420. The offsets are the negated corner X1, Y1.
  EXPECT_EQ(fight.FMapWidth, 500);
  EXPECT_EQ(fight.FMapHeight, 420);
  EXPECT_EQ(fight.FSceneOffsetX, -100);
  EXPECT_EQ(fight.FSceneOffsetY, -40);
  EXPECT_EQ(fight.FGridMax, 3);
  // The scene's cell (a, b) is the battle's (b, a).
  EXPECT_EQ(fight.FTerrain[2][0][1], 2);
  EXPECT_EQ(fight.FTerrain[2][0][3], 7);
  EXPECT_EQ(fight.FTerrain[0][2][1], 0);
}

TEST_F(ScriptedMap, AMissingEntryOrARefusedSlotLeavesTheBattleAsItWas) {
  BattleFixture battle(3, 5601);
  DZ->FDataPath = DataFolder;
  TDZ_Fight& fight = battle.Fight();
  // Neither value is what a load would give, so the checks can tell fields left alone from fields
  // reset. The width must survive the missing entry, while the flag must not.
  fight.FMapWidth = 77;
  fight.FScriptFlag = 1;
  DZ->LoadScriptedMap(DataFolder + "rol\\5602.xxx");
  EXPECT_EQ(fight.FMapWidth, 77);
  EXPECT_EQ(fight.FScriptFlag, 0) << "the limits records are zero";
  Archive("Sce", SceneRecordBytes("1234", 12));
  DZ->LoadMapScene("5601.xxx");
  EXPECT_EQ(fight.FMapWidth, 77);
  EXPECT_EQ(DZ->FSceneSlot, 0);
}

TEST(BattlePictureSet, LoadsEveryNamedPictureAndFreesThemAll) {
  ScopedDataFolder data;
  Files::ForceDirectories(DataFolder + "FightPic");
  Files::ForceDirectories(DataFolder + "Pic");
  // "Chip2" in FightP2 (searched first) and in FightPic (searched last).
  MrgWriter first, last, monsters;
  first.Add("Chip2", Picture(0x07E0));
  last.Add("Chip2", Picture(0xF800));
  last.Add("Twelve12", Picture(0x001F));
  monsters.Add("Taco", Picture(0xFFE0));
  first.Write(DataFolder + "FightPic\\FightP2.mrg");
  last.Write(DataFolder + "FightPic\\FightPic.mrg");
  monsters.Write(DataFolder + "FightPic\\FightM.mrg");
  TDZ controller;
  controller.FDataPath = DataFolder;
  controller.LoadBattlePictures();
  ASSERT_TRUE(controller.FPicChip2 && controller.FPicChip2->HasPixels());
  EXPECT_EQ(controller.FPicChip2->FPic8->ScanLine(0)[0], 0x07E0);
  EXPECT_EQ(controller.FPicSet[17]->FPic8->ScanLine(0)[0], 0x001F);
  // No archive holds this picture, yet the object exists without pixels, so a null test alone does
  // not show that a picture was found.
  EXPECT_FALSE(controller.FPicBar1->HasPixels());
  // The archives are closed once loading ends, and the pixels read above must not depend on them.
  for (const auto& archive : controller.FArchives) EXPECT_EQ(archive, nullptr);
  EXPECT_EQ(controller.FPicTaco, nullptr);
  // The sea monsters are made once.
  controller.LoadMonsterPictures();
  TMyImage* taco = controller.FPicTaco.get();
  ASSERT_NE(taco, nullptr);
  EXPECT_EQ(taco->FPic8->ScanLine(0)[0], 0xFFE0);
  controller.LoadMonsterPictures();
  // The same address proves that the second call kept the object instead of loading it again.
  EXPECT_EQ(controller.FPicTaco.get(), taco);
  // A deactivation frees everything; the reactivation brings back all but
  // the sea monsters.
  controller.FreeBattlePictures();
  EXPECT_EQ(controller.FPicChip2, nullptr);
  EXPECT_EQ(controller.FPicSet[0], nullptr);
  EXPECT_EQ(controller.FPicTable30s, nullptr);
  EXPECT_EQ(controller.FPicTaco, nullptr);
  controller.LoadBattlePictures();
  EXPECT_NE(controller.FPicM9_004, nullptr);
  EXPECT_EQ(controller.FPicTaco, nullptr);
}
