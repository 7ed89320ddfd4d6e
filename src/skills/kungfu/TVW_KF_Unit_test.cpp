/*
 * Checks the martial-art manager against small tables written for each test. The fixture writes
 * the files, then creates the stage, the own role and the manager as globals, and the tests change
 * tables, counts or role slots before asking again. Lookups by id are held against hand-worked
 * answers and, for the id maps, against a plain first-match scan. Readers and helpers that need no
 * manager are tested without the fixture.
 */
#include "skills/kungfu/TVW_KF_Unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "role/wb_role.h"
#include "shell/tables/move_names.h"
#include "shell/wb_stage.h"
#include "testkit/data_folder.h"
#include "testkit/table_writers.h"

namespace {

// Builds an attribute row with Category1 set to 1; the power fields stay at their defaults unless
// a test sets them.
TKFAttrRecord Attr(int32_t Id, uint8_t Kind = 0, uint8_t Class = 0, uint8_t ListFlag = 0) {
  TKFAttrRecord a;
  a.Id = Id;
  a.Kind = Kind;
  a.Class = Class;
  a.ListFlag = ListFlag;
  a.Category1 = 1;
  return a;
}

TCreatedArtRecord Created(uint16_t Id, uint8_t CategoryByte, const char* Text) {
  TCreatedArtRecord c;
  c.Id = Id;
  c.CategoryByte = CategoryByte;
  c.Name.Assign(GB(Text));
  return c;
}

}  // namespace

// The data folder is a member, so it is in place before SetUp writes to it and outlives the
// manager released in TearDown.
class KFManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    TKFAttrRecord power = Attr(1300, 2, 4, 1);
    power.PowerA = 2;
    power.PowerB = 1.5f;
    power.PowerC = 10;
    // Row 3 repeats id 1022 with other values, so any answer of 9 would show that the first row
    // did not win.
    Write("dat\\KFAtr.dat",
          KFAttrFileBytes({Attr(1022, 5, 3, 1), power, Attr(2709), Attr(1022, 9, 9, 9)}));
    // Id 1022 is doubled here as well. 5502 and 8001 have names but no attribute row, while 1300
    // and 2709 have rows but no name.
    Write("dat\\KFName.dat", KFNameFileBytes({KFNameRecord(1022, "游龙掌"), KFNameRecord(5502, "惊雷刀"),
                                              KFNameRecord(1022, "第二个名字"), KFNameRecord(8001, "基本刀法")}));
    // An empty table still needs its file, because a missing KFLearn.dat raises a message box.
    Write("dat\\KFLearn.dat", KFLearnFileBytes({}));
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    OwnRole = std::make_unique<Twb_Role>();
    // The manager is created last and released first, so stage and role exist for its whole life.
    KFManager = std::make_unique<TVW_KFManager>();
  }
  void TearDown() override {
    KFManager.reset();
    OwnRole.reset();
    StageCtrl.reset();
  }
  void Write(const std::string& Name, const std::string& Bytes) {
    WriteFixtureFile(DataFolder + Name, Bytes);
  }
  TVW_KFManager& M() { return *KFManager; }

  ScopedDataFolder Data;
  ScopedMessageRecorder Boxes;
};

TEST_F(KFManagerTest, CreationReadsTheTablesAndOpensTheArchives) {
  EXPECT_EQ(KFAttrTable.size(), 4u);
  EXPECT_EQ(M().NameTable().size(), 4u);
  EXPECT_EQ(M().LearnTable().size(), 0u);
  EXPECT_EQ(KFAttrTable[1].PowerB, 1.5f);
  EXPECT_TRUE(Boxes.Texts.empty());
  EXPECT_EQ(KFEffectArchives[0]->FileName, DataFolder + "dat\\KKF.dat");
  EXPECT_EQ(KFEffectArchives[9]->FileName, DataFolder + "dat\\KKF10.dat");
  EXPECT_EQ(KFPictureArchives[0]->FileName, DataFolder + "pic\\KongFu.mrg");
  EXPECT_EQ(KFPictureArchives[8]->FileName, DataFolder + "pic\\KongFu9.mrg");
  // SetUp writes no picture archive, yet the archive object is there with a count of 0 and no box
  // was shown.
  EXPECT_EQ(KFPictureArchives[8]->Count, 0);
}

TEST_F(KFManagerTest, MissingAndShortTables) {
  // The tables are read on creation, so the old manager goes before the files change and a new one
  // reads them.
  KFManager.reset();
  Files::DeleteFile(DataFolder + "dat\\KFName.dat");
  Files::DeleteFile(DataFolder + "dat\\KFLearn.dat");
  // Three records announced, two there: the two are kept.
  Write("dat\\KFAtr.dat", KFAttrFileBytes({Attr(1001), Attr(1002)}, 3));
  KFManager = std::make_unique<TVW_KFManager>();
  // Only the missing learn table is reported; a missing name table just leaves the names empty.
  EXPECT_EQ(Boxes.Texts, std::vector<std::string>{"no KFLearn.dat"});
  EXPECT_EQ(KFAttrTable.size(), 2u);
  EXPECT_EQ(M().IndexOfKF(1002), 1);
  EXPECT_EQ(M().GetKFName(1001), "");
  // Starts non-empty so that the check below proves the call clears it.
  std::string refusal = "x";
  M().CheckLearnRequirement(1001, refusal);
  EXPECT_EQ(refusal, "");

  KFManager.reset();
  Files::DeleteFile(DataFolder + "dat\\KFAtr.dat");
  // The attribute table is the one file the manager cannot do without: its absence ends the
  // constructor with an exception.
  try {
    TVW_KFManager m;
    ADD_FAILURE() << "a manager without the attribute table";
  } catch (const EInOutError& e) {
    EXPECT_EQ(std::string(e.what()), "do not find <dat\\KFAtr.dat>");
  }
}

TEST(KFTableReaders, CountsAndCutRecords) {
  std::vector<TKFNameRecord> names;
  EXPECT_TRUE(ReadKFNameTable(KFNameFileBytes({KFNameRecord(1, "一"), KFNameRecord(2, "二")}), names));
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[1].Name.Text(), GB("二"));
  // A record cut short is not kept; a count cut short gives nothing.
  const std::string bytes = KFNameFileBytes({KFNameRecord(1, "一"), KFNameRecord(2, "二")});
  // One byte less spoils only the second record; the reader returns false but keeps the first.
  EXPECT_FALSE(ReadKFNameTable(bytes.substr(0, bytes.size() - 1), names));
  EXPECT_EQ(names.size(), 1u);
  // A single byte is too short for the count, and the name left from the call above must be
  // cleared too.
  EXPECT_FALSE(ReadKFNameTable(std::string(1, '\x05'), names));
  EXPECT_TRUE(names.empty());
  // Fewer records announced than there are: only the announced ones.
  std::vector<TKFLearnRecord> learn;
  TKFLearnRecord r;
  r.Id = 1234;
  r.AttrValue[7] = -5;
  r.ItemHigh = 20005;
  // Two records are written but one is announced, so the reader stops after the first and still
  // succeeds.
  EXPECT_TRUE(ReadKFLearnTable(KFLearnFileBytes({r, r}, 1), learn));
  ASSERT_EQ(learn.size(), 1u);
  EXPECT_EQ(learn[0].Id, 1234);
  EXPECT_EQ(learn[0].AttrValue[7], -5);
  EXPECT_EQ(learn[0].ItemHigh, 20005);

  TCreatedArtRecord c = Created(23456, 4, "自创");
  c.Lights[3] = 9;
  c.Sound = 7;
  // Writes the record to bytes and reads it back; the size check guards the fixed layout the
  // reader depends on.
  const std::string record = CreatedArtRecordBytes(c);
  ASSERT_EQ(record.size(), CreatedArtRecordSize);
  RecordReader reader(record);
  const TCreatedArtRecord back = ReadCreatedArtRecord(reader);
  EXPECT_EQ(back.Id, 23456);
  EXPECT_EQ(back.Lights[3], 9);
  EXPECT_EQ(back.Sound, 7);
  EXPECT_EQ(back.Name.Text(), GB("自创"));
}

TEST_F(KFManagerTest, NamesByDigitCount) {
  const std::string first = GB("游龙掌");
  // Four digits name an art; six digits are the art times 100 plus a stage, so 102205 is art 1022
  // at stage 5. For art 5502 the stage form takes a move name instead: stage 12 is entry 11,
  // counted from 0. Ids of three or eight digits have no name.
  struct Case {
    int32_t Id;
    std::string Name;
  } cases[] = {
      {1022, first},
      {102205, first},                    // the stage form, first match
      {5502, GB("惊雷刀")},                // the table name, not a move name
      {550212, GB(SpecialMoveNames[11])},  // art 5502, stage 12
      {550001, GB(SpecialMoveNames[0])},
      {550606, GB(SpecialMoveNames[30])},
      {550616, ""},  // 5506 names stages 1, 6 and 11 only
      {550809, GB(SpecialMoveNames[38])},
      {550810, ""},
      {552116, GB(SpecialMoveNames[102])},
      {552117, GB(SpecialMoveNames[103])},
      {552315, GB(SpecialMoveNames[112])},
      {553215, GB(SpecialMoveNames[152])},
      {553216, ""},
      {123, ""},
      {12345678, ""},
      {9999, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(M().GetKFName(c.Id), c.Name) << c.Id;
}

TEST_F(KFManagerTest, UnknownDigitCountsAndTableArts) {
  // Ids whose text has an unsuitable length get kind 3 and list flag 7, unlike the well-formed but
  // unknown 4444 below, which gets 0 for both. The sign counts, so -5 has two characters.
  for (int32_t id : {123, 12345678, -5}) {
    EXPECT_EQ(M().GetKFKind(id), 3) << id;
    EXPECT_EQ(M().GetKFListFlag(id), 7) << id;
    EXPECT_EQ(M().GetKFClass(id), 0) << id;
    EXPECT_EQ(M().IndexOfKF(id), -1) << id;
  }
  // The first row of an id wins.
  EXPECT_EQ(M().IndexOfKF(1022), 0);
  EXPECT_EQ(M().IndexOfKF(102218), 0);
  EXPECT_EQ(M().GetKFKind(1022), 5);
  EXPECT_EQ(M().GetKFClass(102201), 3);
  EXPECT_EQ(M().GetKFListFlag(1022), 1);
  EXPECT_EQ(M().GetKFKind(4444), 0);
  EXPECT_EQ(M().GetKFListFlag(4444), 0);
  EXPECT_EQ(M().IndexOfKF(4444), -1);
}

TEST_F(KFManagerTest, SelfCreatedArtsCountOnlyWhileCounted) {
  LoadCreatedArtTable(*KFManager, {Created(11111, 0, "甲"), Created(23456, 4, "自创掌"), Created(23456, 9, "重")});
  // Only the first two of the three records count, which hides the second 23456 with its other
  // name.
  StageCtrl->FCreatedArtCount = 2;
  // The five-digit id and its seven-digit stage form must give the same answers.
  for (int32_t id : {23456, 2345603}) {
    EXPECT_EQ(M().IndexOfKF(id), 4) << id;
    // One more than the CategoryByte of 4; the 0 for an uncounted art further down means none was
    // found.
    EXPECT_EQ(M().GetCreatedArtCategory(id), 5) << id;
    EXPECT_EQ(M().GetKFKind(id), 3) << id;
    EXPECT_EQ(M().GetKFName(id), GB("自创掌")) << id;
  }
  EXPECT_TRUE(M().IsKFNameUsed(GB("自创掌")));
  EXPECT_FALSE(M().IsKFNameUsed(GB("重")));  // past the count
  StageCtrl->FCreatedArtCount = 0;
  EXPECT_EQ(M().IndexOfKF(23456), -1);
  EXPECT_EQ(M().GetCreatedArtCategory(23456), 0);
  EXPECT_EQ(M().GetKFName(23456), "");
  EXPECT_FALSE(M().IsKFNameUsed(GB("自创掌")));
  // A record changed in place is found under its new id.
  StageCtrl->FCreatedArtCount = 2;
  // Replaces 11111, so the old id must vanish from the lookup as the new one appears.
  M().SetCreatedArt(0, Created(55555, 11, "读书识字"));
  EXPECT_EQ(M().GetKFName(55555), GB("读书识字"));
  EXPECT_EQ(M().IndexOfKF(11111), -1);
  // An owner's table answers for that owner only.
  StageCtrl->FOwnerArts[7].resize(2400);
  // The last slot of the owner's table is used, so the search has to reach its end; owner 8 gets
  // no name for the same id.
  StageCtrl->FOwnerArts[7][2399] = Created(23456, 1, "别人的");
  EXPECT_EQ(M().GetKFName(2345601, 7), GB("别人的"));
  EXPECT_EQ(M().GetKFName(23456, 8), "");
}

// Chunks read in place, over and past what is held, with ids repeated
// within and across chunks, and single records set: after every step the
// table is what copying it whole gives and every id is found as the scan
// finds it.
TEST_F(KFManagerTest, CreatedChunksReadInPlaceKeepTheMapTrue) {
  // A fixed seed makes every run draw the same ids, so a failure can be repeated.
  std::mt19937 random(5);
  std::vector<TCreatedArtRecord> mirror;
  // Set to the maximum so that the count hides none of the records.
  StageCtrl->FCreatedArtCount = int32_t(CreatedArtTableMost);
  struct Step {
    size_t Base, Count;
    int32_t SetAt;  // >= 0: one record set there instead of a chunk
  };
  // The sizes after the first steps are 40, 80, 80, 50, 0, 60 and 85: a chunk ends the table where
  // it ends itself. Setting record 90 then grows 85 records to 91.
  const Step steps[] = {{0, 40, -1}, {40, 40, -1}, {80, 0, -1}, {20, 30, -1}, {0, 0, -1}, {0, 60, -1},
                        {60, 25, -1}, {0, 0, 3}, {0, 0, 90}, {85, 10, -1}, {CreatedArtTableMost - 5, 9, -1}};
  for (const Step& step : steps) {
    if (step.SetAt >= 0) {
      // Only twelve ids are possible, 10000 to 10011, so repeats are certain and the first match
      // matters.
      const TCreatedArtRecord r = Created(uint16_t(10000 + random() % 12), uint8_t(random() % 9), "x");
      M().SetCreatedArt(size_t(step.SetAt), r);
      if (size_t(step.SetAt) >= mirror.size()) mirror.resize(size_t(step.SetAt) + 1);
      mirror[size_t(step.SetAt)] = r;
    } else {
      std::string body;
      std::vector<TCreatedArtRecord> read;
      for (size_t i = 0; i < step.Count; ++i) {
        std::string r(CreatedArtRecordSize, '\0');
        const uint16_t id = uint16_t(10000 + random() % 12);
        // The id is stored low byte first: 10000 is 0x2710, giving the bytes 0x10 and 0x27. The
        // rest of the record stays zero.
        r[0] = char(id & 0xFF);
        r[1] = char(id >> 8);
        r[2] = char(random() % 9);
        body += r;
        read.push_back(Created(id, uint8_t(r[2]), ""));
      }
      RecordReader reader(body, 0);
      M().ReadCreatedArts(step.Base, step.Count, reader);
      // The last step offers nine records with room for five, so four must be dropped.
      const size_t kept = std::min(step.Count, CreatedArtTableMost - step.Base);
      mirror.resize(step.Base + kept);
      for (size_t i = 0; i < kept; ++i) mirror[step.Base + i] = read[i];
    }
    // Asserts rather than expects, since the loop below indexes both tables by the same size.
    ASSERT_EQ(M().CreatedArts().size(), mirror.size()) << step.Base;
    for (size_t i = 0; i < mirror.size(); ++i) {
      ASSERT_EQ(M().CreatedArts()[i].Id, mirror[i].Id) << i;
      ASSERT_EQ(M().CreatedArts()[i].CategoryByte, mirror[i].CategoryByte) << i;
    }
    // The range goes beyond the ids drawn, so 9999, 10012 and 10013 test misses as well.
    for (int32_t id = 9999; id <= 10013; ++id) {
      EXPECT_EQ(M().IndexOfKF(id), M().IndexOfKFByScan(id)) << "id " << id << " after base " << step.Base;
      EXPECT_EQ(M().IndexOfKF(id * 100 + 1), M().IndexOfKFByScan(id * 100 + 1)) << id;
    }
  }
}

TEST_F(KFManagerTest, NameInUseComparesBytes) {
  M().SetNameTable({KFNameRecord(1001, "Abc")});
  EXPECT_TRUE(M().IsKFNameUsed("Abc"));
  EXPECT_FALSE(M().IsKFNameUsed("abc"));
}

TEST_F(KFManagerTest, Power) {
  EXPECT_EQ(M().GetKFPower(4444, 100), -1.0);
  // A * L^B + C with the fixture's row: 2 * 100^1.5 + 10 = 2 * 1000 + 10 = 2010. An art without a
  // row gives -1.
  EXPECT_DOUBLE_EQ(M().GetKFPower(1300, 100), 2010.0);
  EXPECT_DOUBLE_EQ(M().GetKFPower(130001, 0), 10.0);  // 0 raised to B > 0 is 0
  TKFAttrRecord flat = Attr(1400);
  flat.PowerA = 3;
  flat.PowerC = 1;
  M().SetAttrTable({flat});
  // PowerB is left at its default here, so even level 0 gives 3 * 1 + 1 = 4.
  EXPECT_DOUBLE_EQ(M().GetKFPower(1400, 0), 4.0);  // L^0 is 1
  // A self-created art has no row of the attribute table.
  LoadCreatedArtTable(*KFManager, {Created(23456, 0, "自创")});
  StageCtrl->FCreatedArtCount = 1;
  EXPECT_EQ(M().GetKFPower(23456, 100), -1.0);
}

TEST_F(KFManagerTest, EffectStagesOfOtherFighters) {
  // Many cases sit on both sides of a band edge: 1027 is at stage 1 for level 45, 2 for 50 and 3
  // for 80, and 4071 changes only between 100 and 101.
  struct Case {
    int32_t Id, Level;
    uint8_t Stage;
  } cases[] = {
      {1022, 0, 1},   {1022, 200, 18}, {102205, 95, 9}, {2709, 95, 5},  {2709, 100, 6},
      {1027, 45, 1},  {1027, 50, 2},   {1027, 80, 3},   {1206, 30, 2},  {1206, 90, 5},
      {1050, 49, 1},  {1050, 50, 2},   {1335, 50, 2},   {2618, 59, 1},  {2618, 60, 2},
      {1511, 95, 8},  {3703, 30, 3},   {2308, 100, 7},  {4071, 100, 1}, {4071, 101, 2},
      {5400, 70, 2},  {3989, 10, 1},   {1234, 500, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(M().GetEffectStage(c.Id, c.Level), c.Stage) << c.Id << " " << c.Level;
  // Starts at -1 to show that the call writes it. Level 0 comes back as 1, while 37 comes back
  // unchanged.
  int32_t level = -1;
  EXPECT_EQ(M().GetEffectStage(1022, 0, &level), 1);
  EXPECT_EQ(level, 1);
  M().GetEffectStage(1022, 37, &level);
  EXPECT_EQ(level, 37);
}

TEST_F(KFManagerTest, OwnEffectStagesAreOneBandAhead) {
  for (int32_t id : {1027, 1206, 1050, 1022}) EXPECT_EQ(M().GetOwnEffectStage(id), 1) << id;
  // The second value is the level and the last the art id. Level 45 gives the own role stage 2 of
  // art 1027, where another fighter gets 1.
  OwnRole->FArts[3] = TWugonSlot{0, 45, 0, 1027};
  OwnRole->FArts[4] = TWugonSlot{0, 60, 0, 1335};
  OwnRole->FArts[5] = TWugonSlot{0, 0, 0, 1022};
  // The earlier slot with level 0 decides, so the learned level of 1022 is 0 and not 99.
  OwnRole->FArts[6] = TWugonSlot{0, 99, 0, 1022};  // only the first entry counts
  EXPECT_EQ(M().GetOwnEffectStage(1027), 2);
  EXPECT_EQ(M().GetEffectStage(1027, 45), 1);
  EXPECT_EQ(M().GetOwnEffectStage(1335), 1);  // group C only for other fighters
  EXPECT_EQ(M().GetOwnEffectStage(1022), 1);
  EXPECT_EQ(M().GetLearnedLevel(1027), 45);
  EXPECT_EQ(M().GetLearnedLevel(1022), 0);
  EXPECT_EQ(M().GetLearnedLevel(4444), 0);
}

TEST_F(KFManagerTest, EffectSpeedFromTheBattleArtList) {
  M().SpeedTargetId = 42;
  // Only the third entry is varied below; the others differ from it in one of the first two values
  // and must not be taken in its place.
  M().ArtValues = {{42, 3005, 600}, {41, 3004, 19}, {42, 3004, 0}};
  M().ArtValueCount = 3;
  struct Case {
    uint16_t Level;
    int32_t Speed;
  } cases[] = {{19, 10}, {20, 9}, {39, 9}, {40, 8}, {60, 6}, {80, 4}, {99, 4},
               {100, 2}, {299, 2}, {300, 0}, {600, 0}};
  for (const Case& c : cases) {
    M().ArtValues[2].Level = c.Level;
    // No expected speed is -1, so a call that wrote nothing would show.
    M().EffectSpeed = -1;
    M().UpdateEffectSpeed(42);
    EXPECT_EQ(M().EffectSpeed, c.Speed) << c.Level;
  }
  M().ArtValues[2].Level = 601;
  // Above level 600 the old speed must survive, so it starts at 4, which differs from the fallback
  // of 10.
  M().EffectSpeed = 4;
  M().UpdateEffectSpeed(42);
  EXPECT_EQ(M().EffectSpeed, 4);
  M().UpdateEffectSpeed(41);  // not the target
  EXPECT_EQ(M().EffectSpeed, 10);
  M().ArtValueCount = 2;  // the entry is past the count
  M().EffectSpeed = 4;
  M().UpdateEffectSpeed(42);
  EXPECT_EQ(M().EffectSpeed, 10);
}

TEST_F(KFManagerTest, TheIdMapsAnswerLikeTheFirstMatchScan) {
  std::vector<TKFAttrRecord> rows;
  // 37 and 400 share no factor, so the 300 rows get distinct ids in mixed order and leave 100 ids
  // between 1000 and 1399 unused as misses.
  for (int32_t i = 0; i < 300; ++i) rows.push_back(Attr(1000 + (i * 37) % 400));
  rows.push_back(Attr(123456));  // never matches a key
  rows.push_back(Attr(-100));    // four characters: its own key
  M().SetAttrTable(rows);
  std::vector<TCreatedArtRecord> created;
  // The 120 records share 50 ids, so each id occurs at least twice; the count of 80 below cuts off
  // the later ones.
  for (int32_t i = 0; i < 120; ++i) created.push_back(Created(uint16_t(10000 + (i * 7) % 50), uint8_t(i % 15), "x"));
  LoadCreatedArtTable(*KFManager, created);
  StageCtrl->FCreatedArtCount = 80;
  EXPECT_EQ(M().IndexOfKF(-100), 301);
  // Six characters long, but it must not be taken as a stage form of the row with id -100.
  EXPECT_EQ(M().IndexOfKF(-10000), -1);
  for (int32_t id = 990; id < 1410; ++id) {
    // Covers the plain and stage forms of table arts and of created arts; the ids run past both
    // ends of the rows.
    for (int32_t form : {id, id * 100 + 3, id + 9000, (id + 9000) * 100 + 17}) {
      ASSERT_EQ(M().IndexOfKF(form), M().IndexOfKFByScan(form)) << form;
    }
  }
}

TEST(KFUnitHelpers, LastCharPosAndDigits) {
  // Positions count from 1, so the second backslash is at 4, and 0 means the character is absent.
  EXPECT_EQ(LastCharPos('\\', "a\\b\\c.bmp"), 4);
  EXPECT_EQ(LastCharPos('.', "abc"), 0);
  std::string longText(300, 'a');
  longText[10] = '.';
  longText[280] = '.';  // past the 255 characters that count
  // The dot at index 280 is ignored, which leaves the one at index 10, position 11.
  EXPECT_EQ(LastCharPos('.', longText), 11);
  EXPECT_EQ(ArtIdDigits(0), 1);
  EXPECT_EQ(ArtIdDigits(9999), 4);
  EXPECT_EQ(ArtIdDigits(100000), 6);
  // The minus sign counts as a character: five digits and a sign make 6.
  EXPECT_EQ(ArtIdDigits(-12345), 6);
  // The characters of the id's text, at every power of ten and the ends.
  for (int64_t ten = 1; ten <= 1000000000; ten *= 10)
    for (const int64_t v : {ten - 1, ten, ten + 1, -ten, -(ten - 1)})
      EXPECT_EQ(ArtIdDigits(int32_t(v)), int32_t(std::to_string(v).size())) << v;
  // INT32_MIN has no positive counterpart in 32 bits, so counting by a plain negation would fail
  // there.
  for (const int32_t v : {INT32_MAX, INT32_MIN, INT32_MIN + 1})
    EXPECT_EQ(ArtIdDigits(v), int32_t(std::to_string(v).size())) << v;
}
