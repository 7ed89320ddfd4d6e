// The war mode of battle kind 19: its tables, the hero slots its messages
// write, the battles it starts, the hero fighters and the shop.
#include "contests/warkind19.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "chat/notice.h"
#include "contests/WCGForm.h"
#include "contests/service_windows.h"
#include "battle/war_tables.h"
#include "engine/wb_file.h"
#include "frame/wb_controlform.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/Scene_Elm_Unit.h"
#include "scene/TVW_Scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/warkind19_bodies.h"
#include "ui/dorv_grid.h"
#include "ui/wb_menu.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// The first id is the client's own man. The second belongs to another player, so a test can tell a
// change to the own hero from a change to someone else's.
constexpr int32_t OwnHeroId = 1001, OtherId = 2002;

// Sends sub-messages through the registered handlers and checks the global state they write. The
// tests share globals such as the hero slots, the windows and the own role, so the constructor
// sets them up and clears the slots. The destructor clears the slots again, which keeps one test's
// heroes out of the next.
class WarKind19 : public ::testing::Test {
protected:
  WarKind19() {
    // The handlers must be in the table before the first Receive, because Receive reaches them
    // only through Dispatch.
    Contests::RegisterHandlers(Table);
    MakeChatWindow();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PlayerRecord(OtherId).SetName("Ann");
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = OwnHeroId;
    // The map decides how several messages act. 17001 is the default here, and tests for other
    // maps call PutOwnMan again or change NowMap.
    PutOwnMan(17001, 0, 0, OwnHeroId);
    ClearDotaHeroSlots();
  }
  ~WarKind19() override {
    // The windows go first, then the globals in the reverse of the order in which the constructor
    // made them.
    DotaStore.reset();
    Warkind19Form.reset();
    wb_Mans.reset();
    OwnRole.reset();
    PlayerManager.reset();
    FreeChatWindow();
    ClearDotaHeroSlots();
  }
  // Dispatches message 252 with Sub as its first body byte and Rest after it. Exceptions from a
  // handler come out here, which the EXPECT_THROW checks rely on. A Rest with zero bytes must be a
  // std::string of explicit length, since a plain literal would end at the first zero.
  void Receive(uint8_t Sub, const std::string& Rest = std::string()) {
    Table.Dispatch(*Stage, 252, std::string(1, char(Sub)) + Rest);
  }
  // An empty queue gives an empty string, because back() on an empty container is undefined.
  std::string LastNotice() const {
    return QueuedNotices().empty() ? std::string() : QueuedNotices().back().Text;
  }
  // The own hero (kind 5) in slot 1 and another (kind 9) in slot 8.
  void AssignTwo() { Receive(3, War19Assignment({{OwnHeroId, 5}}, {{OtherId, 9}})); }
  std::unique_ptr<Twb_StageCtrl> Stage = std::make_unique<Twb_StageCtrl>();
  ReceiveTable Table;
};

}  // namespace

// --- Tables ---------------------------------------------------------------

TEST(WarKind19Tables, NotesAndSkillLevelsAreNumberedByKindSkillAndLevel) {
  // The expected notes follow (Kind - 1) * 20 + (Skill - 1) * 5 + Level. Kind 51, skill 4, level 5
  // gives 1000 + 15 + 5 = 1020, the last note, and kind 2 starts at 21. The zero cases step just
  // outside 51 kinds, 4 skills and 5 levels.
  struct Case {
    int32_t Kind, Skill, Level, Note;
  } cases[] = {{51, 4, 5, 1020}, {1, 1, 1, 1}, {2, 1, 1, 21}, {0, 1, 1, 0}, {52, 1, 1, 0}, {1, 5, 1, 0}, {1, 1, 6, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(DotaNoteNumber(c.Kind, c.Skill, c.Level), c.Note) << c.Kind << " " << c.Skill << " " << c.Level;
    // The lookup must give null for exactly the inputs that have no note number, so both functions
    // share one range check in effect.
    EXPECT_EQ(DotaSkillLevel(c.Kind, c.Skill, c.Level) != nullptr, c.Note != 0);
  }
  // The arguments count from 1 and the arrays from 0: kind 2, skill 3, level 2 is
  // [1].Skills[2][1].
  EXPECT_EQ(DotaSkillLevel(2, 3, 2), &DotaHeroKinds[1].Skills[2][1]);
  // The names are indexed by the kind itself, unlike DotaHeroKinds, because entry 0 is taken by
  // the random hero.
  EXPECT_EQ(GB(DotaHeroNames[0]), GB("随机英雄"));
}

TEST(WarKind19Tables, LoadingReadsBothFilesWholeAndKeepsATableWhoseFileIsMissing) {
  ScopedDataFolder data;
  WriteDotaTables(DataFolder, 7);
  LoadDotaTables();
  // The last read field of kind 51 and the fields of a skill level, little-endian.
  const auto fileByte = [](uint8_t Seed, int32_t Kind, int32_t At) {
    // Kinds count from 1, so kind 51's record starts after 50 whole records. At is the byte offset
    // inside the record.
    return DotaTableByte(Seed, DotaHeroKindSize * (Kind - 1) + At);
  };
  const TDotaHeroKind& k51 = DotaHeroKinds[50];
  // Copied by value, so that it can still be compared after the later loads have had their chance
  // to overwrite the table.
  const uint8_t note = DotaNotes[1019][100];
  EXPECT_EQ(k51.AttackEffect, fileByte(7, 51, 1459));
  EXPECT_EQ(k51.Category, fileByte(7, 51, 1));
  // Two bytes lead the record, a skill takes 360 bytes and each of its five levels 72. That makes
  // 2 + 1080 + 144 = 1226.
  const int32_t level43 = 2 + 360 * 3 + 72 * 2;  // skill 4, level 3
  const TDotaSkillLevel& l = k51.Skills[3][2];
  // The four bytes are widened to unsigned before shifting, so a high top byte cannot disturb the
  // sign. Reading them one by one keeps the check independent of the struct's layout.
  EXPECT_EQ(uint32_t(l.SkillCode), uint32_t(fileByte(7, 51, level43)) | uint32_t(fileByte(7, 51, level43 + 1)) << 8 |
                                       uint32_t(fileByte(7, 51, level43 + 2)) << 16 |
                                       uint32_t(fileByte(7, 51, level43 + 3)) << 24);
  EXPECT_EQ(l.NeiliCost, fileByte(7, 51, level43 + 24) | fileByte(7, 51, level43 + 25) << 8);
  EXPECT_EQ(l.TargetKind, fileByte(7, 51, level43 + 31));
  EXPECT_EQ(uint8_t(l.EffectNumber), fileByte(7, 51, level43 + 40));
  // The title is stored with its length in front, so the byte at 1442 is the length and not a
  // character.
  EXPECT_EQ(k51.Title.Length(), fileByte(7, 51, 1442));
  // 1020 notes of 101 bytes make 103020 bytes, and this is the last one, at 103019. The note file
  // is filled from the seed after the kind file's, 8 against 7, so mixing up the two files would
  // show.
  EXPECT_EQ(note, DotaTableByte(8, 1020 * 101 - 1));
  LoadDotaTables();  // twice: the same tables
  EXPECT_EQ(DotaHeroKinds[50].AttackEffect, fileByte(7, 51, 1459));
  // A missing note file keeps the old notes; a missing kind file both.
  Files::DeleteFile(DataFolder + "dat\\Dota_Note.DAT");
  // The new seed makes the kind table change visibly, while the notes, with no file to read, must
  // keep the bytes of the first load.
  WriteDotaTables(DataFolder, 9, /*Notes=*/false);
  LoadDotaTables();
  EXPECT_EQ(DotaHeroKinds[50].AttackEffect, fileByte(9, 51, 1459));
  EXPECT_EQ(DotaNotes[1019][100], note);
  // A short file keeps what it held past its end and raises: its last two
  // bytes are the neili cost of kind 1's skill 1, level 2.
  Files::WriteAllAtomic(DataFolder + "dat\\Dota.dat", std::string(100, '\x33'));
  EXPECT_THROW(LoadDotaTables(), EInOutError);
  // Level 2 of skill 1 starts at 2 + 72 = 74 and its cost lies 24 bytes on, at 98 and 99, the last
  // two of the 100 bytes. The next field starts at 100 and so keeps its byte from seed 9.
  EXPECT_EQ(DotaHeroKinds[0].Skills[0][1].NeiliCost, 0x3333);
  EXPECT_EQ(DotaHeroKinds[0].Skills[0][1].SkillExtra, fileByte(9, 1, 2 + 72 + 26));
  EXPECT_EQ(DotaHeroKinds[50].AttackEffect, fileByte(9, 51, 1459));
}

// --- Battle start ------------------------------------------------------------

TEST(WarKind19Start, TheBuiltBodyAndTheGroundsOfTheMaps) {
  // The body is 24 bytes long. Bytes 12 to 15 hold the battle number in little-endian order:
  // 1700100 is 0x0019F104, written 04 F1 19 00. The explicit length of 16 keeps the zero bytes of
  // the literal.
  EXPECT_EQ(Warkind19BattleBody(1700100),
            std::string("\x00\x00\x00\x00\x00\x00\x00\x01\x01\x13\x00\x01\x04\xF1\x19\x00", 16) +
                std::string(8, '\0'));
  // A negative number is refused instead of being written as a large unsigned one.
  EXPECT_THROW(Warkind19BattleBody(-1), ERangeError);
  struct Case {
    int32_t Map, Ground;
  } cases[] = {{17001, 1700100}, {17002, 1700200}, {17003, 1700300}, {17330, 1733000},
               {17339, 1733900}, {17100, 0},       {17004, 0},       {17050, 0}};
  // A map with a ground gets its number times 100, so 17330 gives 1733000. The others give 0,
  // among them 17004, right after the last of the three low maps.
  for (const Case& c : cases) EXPECT_EQ(Warkind19Ground(c.Map), c.Ground) << c.Map;
}

TEST_F(WarKind19, ALineUpOfAnotherModeStartsNoBattleButIsApplied) {
  BattleFixture battle(19, 1700100);
  AssignTwo();
  // An entry lists the player id, hero kind, camp, qi and the cell's X and Y. The leading 7 is the
  // mode; a line-up of mode 1 is the one that starts a battle.
  Receive(4, War19LineUp(7, {{OwnHeroId, 5, 1, 500, 10, 12}}));
  EXPECT_EQ(DZ->FBattleNumber, 1700100);  // the fixture's battle still
  EXPECT_EQ(DotaHeroSlots[1].Vitals.Qi, 500);
  const Human& own = battle.Fight().FFighters1[0];
  EXPECT_EQ(own.FId, OwnHeroId);
  EXPECT_EQ(own.FLife, 500);
  EXPECT_EQ(own.FFigure, 10694);
  EXPECT_EQ(own.FHeroSlot, 1);
  EXPECT_EQ(own.FCellX, 10);
}

// --- Hero slots ---------------------------------------------------------------

TEST_F(WarKind19, AChosenHeroIsNamedAndTheOwnChoiceMarksTheContest) {
  // The body is a 32-bit id and one byte for the hero kind. A player without a record has no name
  // to show, so the choice passes without a notice.
  Receive(2, War19Le32(9999) + "\x05");  // not in the directory
  EXPECT_TRUE(QueuedNotices().empty());
  // The kind byte 0 needs the length constructor: appending the literal "\0" would add nothing and
  // leave the body one byte short.
  Receive(2, War19Le32(OtherId) + std::string(1, '\0'));
  EXPECT_EQ(LastNotice(), "Ann" + GB(" 选择了 ") + " " + GB("随机英雄"));
  // Another player's choice must not touch the own contest flag, although its notice is shown.
  EXPECT_EQ(OwnRole->FContestFlag, 0);
  PlayerRecord(OwnHeroId).SetName("Me");
  Receive(2, War19Le32(OwnHeroId) + "\x03");
  EXPECT_EQ(OwnRole->FContestFlag, 1);
  // 0x34 is 52, one past the last hero kind, so the name lookup would run off the table.
  EXPECT_THROW(Receive(2, War19Le32(OtherId) + "\x34"), ERangeError);  // kind 52
  // An id of 2^31 ends only its message.
  EXPECT_THROW(Receive(2, War19Le32(int32_t(0x80000000u)) + "\x01"), ERangeError);
}

// A body that ends inside an entry's blocks ends the message before the
// entry is written; a whole entry is written field by field.
TEST_F(WarKind19, AnEntryIsWrittenWholeOrNotAtAll) {
  AssignTwo();
  // The message starts with the 4-byte id, then come 48 bytes of status and 16 of vitals. The item
  // block begins 8 bytes after those, with 3 bytes per place, so place 2's code lies 3 bytes in.
  // Writing the low byte is enough, as the values are little-endian and small.
  std::string placed = War19Placed({OwnHeroId, 5, 1, 800, 20, 21}, {1, 0, 0, 0});
  placed[4 + 38] = 7;  // gold 7 in the status block
  placed[4 + 48 + 8] = 40;  // neili 40 in the vitals block
  placed[4 + 48 + 16 + 8 + 3] = 9;  // item place 2's code 9 in the item block
  // With only the last byte missing, the status and vitals could already have been read. Qi
  // staying 0 shows that nothing is stored until the whole entry is in.
  EXPECT_THROW(Receive(37, placed.substr(0, placed.size() - 1)), EReadError);
  EXPECT_EQ(DotaHeroSlots[1].Vitals.Qi, 0);
  Receive(37, placed);
  const TDotaHeroSlot& slot = DotaHeroSlots[1];
  EXPECT_EQ(slot.Status.Gold, 7u);
  EXPECT_EQ(slot.Status.SkillLevels[0], 1);
  EXPECT_EQ(slot.Vitals.Qi, 800);
  EXPECT_EQ(slot.Vitals.Neili, 40);
  EXPECT_EQ(slot.Place.CellX, 20);
  EXPECT_EQ(slot.Place.CellY, 21);
  EXPECT_EQ(slot.Items[1].ItemCode, 9);
}

TEST_F(WarKind19, SlotAssignmentFillsFreeSlotsOrWritesThemByNumber) {
  // The two lists go to separate halves of the slots: the first from slot 1, the second from slot
  // 8. Two and three entries therefore leave 3 to 7 and 11 to 14 empty.
  Receive(3, War19Assignment({{11, 1}, {12, 2}}, {{21, 3}, {22, 4}, {23, 5}}));
  for (int32_t s : {1, 2, 8, 9, 10}) EXPECT_NE(DotaHeroSlots[s].PlayerId, 0) << s;
  for (int32_t s : {3, 7, 11, 14}) EXPECT_EQ(DotaHeroSlots[s].PlayerId, 0) << s;
  EXPECT_EQ(DotaHeroSlots[10].Status.HeroKind, 5);
  // Cleared, then filled from slot 1; past fourteen the entries are dropped.
  Receive(47);
  std::string entries;
  // Sixteen entries are two more than the fourteen slots. Ids 100 to 113 find a place, while 114
  // and 115 are dropped without an error.
  for (int32_t i = 0; i < 16; ++i) entries += War19Le32(100 + i) + "\x01";
  Receive(3, "\x01" + entries);
  EXPECT_EQ(DotaHeroSlots[1].PlayerId, 100);
  EXPECT_EQ(DotaHeroSlots[14].PlayerId, 113);
  EXPECT_EQ(FindDotaHeroSlot(115), 0);
  EXPECT_EQ(FindDotaHeroSlot(999), 0);  // all taken: an unknown id finds none
}

TEST_F(WarKind19, SingleValuesSkillLevelsAndLevelsGoIntoTheSlot) {
  Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
  BattleFixture battle(19, 1700100);
  AssignTwo();
  // The display shows the skills of the viewed slot, so the own hero has to be viewed for FSkills
  // to follow the message.
  Warkind19Form->FViewedSlot = 1;
  Receive(10, War19Le32(OwnHeroId) + War19Le32(77));
  Receive(52, War19Le32(OwnHeroId) + War19Le32(12));
  EXPECT_EQ(DotaHeroSlots[1].Status.Gold, 77u);
  // The value is stored on top of a base of 60000: 12 becomes 60012.
  EXPECT_EQ(DotaHeroSlots[1].Status.Stat4Bonus, 60012);
  // Index 5 sets the all-ability points and leaves the window alone.
  Receive(21, War19Le32(OwnHeroId) + "\x05\x04\x02" + War19Le32(OwnHeroId) + "\x02\x03\x01");
  // One message carried two entries of an id and three bytes: index, value and free points. The
  // first set 4 under index 5, the second set skill 2 to level 3. Both wrote the free points, so
  // the later 1 stands.
  EXPECT_EQ(DotaHeroSlots[1].Status.AllAbilityPoints, 4);
  EXPECT_EQ(DotaHeroSlots[1].Status.FreePoints, 1);
  EXPECT_EQ(Warkind19Form->FSkills[2].Level, 3);
  EXPECT_EQ(Warkind19Form->FSkills[4].Level, 0);
  // A lower own level counts no level-up; a higher one does.
  Receive(41, War19Le32(OwnHeroId) + std::string("\x05\x00", 2));
  Receive(41, War19Le32(OwnHeroId) + std::string("\x03\x00", 2));
  // The level went to 5 and then down to 3. Only the rise is counted, but the lower level is
  // stored all the same.
  EXPECT_EQ(DZ->FWarLevelUps, 1);
  EXPECT_EQ(DotaHeroSlots[1].Status.Level, 3);
  // A 32-bit value of 2^31 or more ends the message.
  EXPECT_THROW(Receive(10, War19Le32(OwnHeroId) + War19Le32(int32_t(0x80000000u))), ERangeError);
}

TEST_F(WarKind19, AnItemChangeFollowsTheOpenShopAndAPlaceOutsideOneToSixEndsTheMessage) {
  ScopedDataFolder data;
  // A store record here is the item code, its charges and its price.
  WriteDotaStoreTable(DataFolder + "\\dat\\dthing.tbl", {{100, 1, 5}});
  Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
  AssignTwo();
  Warkind19Form->FOwnSlot = 1;
  // Place 3 is used while places 1 and 2 are empty, which shows that the shop's grid lists the
  // items without gaps.
  DotaHeroSlots[1].Items[2] = {300, 200};
  DotaStore = std::make_unique<TZov_DotaStore>(0);
  // This reference is used again after each message, so it relies on the shop refilling its page
  // in place and not replacing the vector.
  std::vector<TGridItemEntry>& cells = DotaStore->FItems->FPages[0];
  ASSERT_EQ(cells[0].Code, 300);
  // A count of 200 is shown as 199. Selling compares with the shown count, so both sides have to
  // convert it the same way.
  EXPECT_EQ(cells[0].Charges, 199);
  // The entry is the id, a place counted from 1, a 16-bit item code and a count. Code 0 empties
  // the place, here Items[2].
  Receive(26, War19Le32(OwnHeroId) + "\x03" + std::string(3, '\0'));
  EXPECT_EQ(cells[0].Code, 0);
  EXPECT_EQ(DotaHeroSlots[1].Items[2].ItemCode, 0);
  // The code bytes 90 01 are 0x0190, which is 400, and they go into place 1.
  Receive(26, War19Le32(OwnHeroId) + "\x01\x90\x01\x07");
  EXPECT_EQ(DotaHeroSlots[1].Items[0].ItemCode, 400);
  EXPECT_EQ(cells[0].Code, 400);
  // Place 7 is past the six places. The id is looked up before the place is checked, which is why
  // the entry below, with place 9 but an unknown id, does not throw.
  EXPECT_THROW(Receive(26, War19Le32(OwnHeroId) + "\x07\x90\x01\x07"), ERangeError);
  // An unknown id's entry changes nothing.
  Receive(26, War19Le32(9999) + "\x09\x90\x01\x07");
}

// --- Line-up and hero fighters -------------------------------------------------

TEST_F(WarKind19, TheLineUpPlacesHeroesAndAComputerIdOnlyWritesItsSlot) {
  Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
  BattleFixture battle(19, 1700100);
  AssignTwo();
  // With slots 1 and 8 taken, the computer's hero gets the first free one, slot 2. The line-up
  // below then finds it there by its id.
  Receive(3, std::string("\x01", 1) + War19Le32(100000000) + "\x02");
  Receive(4, War19LineUp(7, {{OwnHeroId, 5, 1, 800, 20, 21},
                             {OtherId, 9, 2, 700, 30, 31},
                             {100000000, 2, 2, 600, 40, 41}}));
  TDZ_Fight& fight = battle.Fight();
  EXPECT_EQ(fight.FFighters1[1].FId, OtherId);
  EXPECT_EQ(fight.FFighters1[1].FCamp, 2);
  // A hero fighter bears the name of its hero kind and not that of its player, which would be
  // "Ann".
  EXPECT_EQ(fight.FFighters1[1].FName.Str(), GB(DotaHeroNames[9]));
  EXPECT_EQ(fight.FFighters1[2].FId, 0);  // no fighter for the computer id
  EXPECT_EQ(DotaHeroSlots[2].Vitals.Qi, 600);
  EXPECT_EQ(Warkind19Form->FOwnSlot, 1);
  EXPECT_EQ(Warkind19Form->FViewedSlot, 1);
  // Three entries came in and the value is 1, so it marks that the fighters have arrived and does
  // not count them.
  EXPECT_EQ(DZ->FFightersReceived, 1);
}

TEST_F(WarKind19, AHeroPlacedPastTheGridGetsNoFighter) {
  Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
  BattleFixture battle(19, 1700100);
  AssignTwo();
  // Column 250 is the last one accepted. The range must be checked before a fighter is taken, or a
  // half-filled one would stay behind; the loop below looks for that.
  EXPECT_THROW(Receive(37, War19Placed({OtherId, 9, 2, 800, 251, 21}, {1, 1, 1, 1})), ERangeError);
  for (const Human& f : battle.Fight().FFighters1) EXPECT_NE(f.FId, OtherId);
  Receive(37, War19Placed({OtherId, 9, 2, 800, 250, 21}, {1, 1, 1, 1}));
  EXPECT_EQ(battle.Fight().FFighters1[1].FId, OtherId);
  EXPECT_EQ(battle.Fight().FFighters1[1].FCellX, 250);
}

TEST_F(WarKind19, APlacedOwnHeroShowsItsSkillsAtLeastAtLevelOne) {
  Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
  BattleFixture battle(19, 1700100);
  AssignTwo();
  // Each skill level of kind 5 carries its own code: 100 x skill + level.
  DotaHeroKinds[4] = {};
  // The codes work out as 25 * skill + level: skill 2 at level 3 gives 50 + 3 = 53. With five
  // levels and a step of 25 no two skills share a code, so a wrong skill or level would show.
  for (int32_t s = 1; s <= 4; ++s)
    for (int32_t l = 1; l <= 5; ++l) DotaHeroKinds[4].Skills[s - 1][l - 1].SkillCode = 100 * s / 4 + l;
  Receive(36, War19Placed({OwnHeroId, 5, 1, 800, 20, 21}, {0, 3, 0, 1}));
  std::vector<int> codes, levels;
  for (int32_t s = 1; s <= 4; ++s) {
    codes.push_back(Warkind19Form->FSkills[s].SkillCode);
    levels.push_back(Warkind19Form->FSkills[s].Level);
  }
  // Skills 1 and 3 are unlearned, yet show the code of their level 1, 26 and 76, so that the
  // button has a skill to display. Their stored level stays 0, as the next check shows.
  EXPECT_EQ(codes, (std::vector<int>{26, 53, 76, 101}));  // levels 1, 3, 1, 1
  EXPECT_EQ(levels, (std::vector<int>{0, 3, 0, 1}));
  // Emptied so that a refill would be noticed: placing another player's hero must leave the own
  // skill buttons alone.
  Warkind19Form->FSkills[1] = {};
  Receive(37, War19Placed({OtherId, 9, 2, 800, 22, 21}, {2, 2, 2, 2}));
  EXPECT_EQ(Warkind19Form->FSkills[1].SkillCode, 0);
  // The kind table is global and the fixture does not restore it, so the made-up codes are removed
  // here.
  DotaHeroKinds[4] = {};
}

// Keys carry a random fraction below 0.1 over their value.
bool KeyOf(double Key, double Value) { return Key >= Value && Key < Value + 0.1; }

TEST_F(WarKind19, HeroFightersTakeTheirTurnAndSpeedFromTheirSlotsAndTheServerRestartsThem) {
  BattleFixture battle(19, 1700100);
  AssignTwo();
  Receive(4, War19LineUp(7, {{OwnHeroId, 5, 1, 800, 20, 21}, {OtherId, 9, 2, 700, 30, 31}}));
  TDZ_Fight& fight = battle.Fight();
  for (const Human* f : {&fight.FFighters1[0], &fight.FFighters1[1]}) {
    EXPECT_EQ(f->FTurnCounter, 1);
    EXPECT_EQ(f->FTurnCounterCopy, 1);
    EXPECT_TRUE(KeyOf(f->FTurnKey, 1)) << f->FTurnKey;
    EXPECT_EQ(f->FTurnKeyCopy, f->FTurnKey);
    // The speed comes with the hero's slot and is used twice: as the move range, and with a random
    // fraction added as the sorting key checked next.
    EXPECT_EQ(f->FMoveRange, 10);  // the status block's speed
    EXPECT_TRUE(KeyOf(f->FSpeedKey, 10)) << f->FSpeedKey;
    EXPECT_LT(f->FRandomByte, 250);
  }
  Human& other = fight.FFighters1[1];
  Receive(19, War19Le32(OtherId) + "\x07");
  EXPECT_EQ(DotaHeroSlots[8].Status.Speed, 7);
  EXPECT_EQ(other.FMoveRange, 7);
  EXPECT_TRUE(KeyOf(other.FSpeedKey, 7));
  // Values a fresh turn cannot have, so the checks after the message prove that it reset them.
  other.FTurnCounter = other.FTurnCounterCopy = 9;
  other.FTurnCleared = 4;
  // The 16-bit stamp is stored in the slot, while the turn counters restart at 1 whatever its
  // value.
  Receive(20, War19Le32(OtherId) + std::string("\x05\x00", 2));
  EXPECT_EQ(DotaHeroSlots[8].Status.ActionStamp, 5);
  EXPECT_EQ(other.FTurnCounter, 1);
  EXPECT_EQ(other.FTurnCounterCopy, 1);
  EXPECT_EQ(other.FTurnCleared, 0);
  EXPECT_TRUE(KeyOf(other.FTurnKeyCopy, 1));
  // 40: the own fighter's turn begins again.
  Human& own = fight.FFighters1[0];
  own.FTurnCounter = 6;
  own.FTurnKey = 6.05;
  // This message has no id in its body; it concerns the own fighter alone.
  Receive(40);
  EXPECT_EQ(own.FTurnCounter, 1);
  EXPECT_TRUE(KeyOf(own.FTurnKey, 1));
  // A removed fighter keeps no pending effect and a fresh move key.
  other.FEffectPending = 1;
  other.FMoveLeft = 30;
  other.FMoveKey = 5;
  Receive(30, War19Le32(OtherId));
  EXPECT_EQ(other.FEffectPending, 0);
  EXPECT_EQ(other.FMoveLeft, 0);
  EXPECT_TRUE(KeyOf(other.FMoveKey, 0));
}

TEST_F(WarKind19, TheOwnFighterRemovedThenFallenAndTheWatchSlotStaysInRange) {
  BattleFixture battle(19, 1700100);
  AssignTwo();
  Receive(4, War19LineUp(7, {{OwnHeroId, 5, 1, 800, 20, 21}}));
  TDZ_Fight& fight = battle.Fight();
  Receive(30, War19Le32(OwnHeroId));
  EXPECT_EQ(fight.FPaused, 1);
  EXPECT_EQ(fight.FFighters1[0].FPresent, 0);
  // The removal took the own fighter out and paused the battle. It is placed again so that the
  // fall below finds it present.
  Receive(4, War19LineUp(7, {{OwnHeroId, 5, 1, 800, 20, 21}}));
  // The seed plus the own id passes the signed 32-bit limit: 2147483632 + 1001 = 2147484633, which
  // leaves 33 after division by 200. A sum wrapped to 32 bits would give -63, outside the slots.
  fight.FSeed = 0x7FFFFFF0;
  Receive(48);
  EXPECT_EQ(fight.FPaused, 0);
  EXPECT_EQ(fight.FSubKind, 6);
  EXPECT_EQ(fight.FWatchSlot, int16_t((uint64_t(0x7FFFFFF0) + OwnHeroId) % 200));
}

// On a sect-war map a fall keeps the battle: the watch runs on a stopwatch
// of its own (a result on show keeps its wait), and the re-entry and the
// server's "set on a cell" put the own hero on the grid, drawn again.
TEST_F(WarKind19, AFallenOwnHeroWatchesOnItsOwnStopwatchAndIsSetOnTheGridAgain) {
  // With the test clock the elapsed times are exact, so they can be compared for equality.
  ScopedTestClock clock;
  PutOwnMan(17011, 0, 0, OwnHeroId);
  Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
  BattleFixture battle(19, 1701100);
  AssignTwo();
  Receive(4, War19LineUp(7, {{OwnHeroId, 5, 1, 800, 20, 21}}));
  TDZ_Fight& fight = battle.Fight();
  Human& own = fight.FFighters1[0];
  fight.FTimer2->Start();
  // Filled with a value other than 0, so that the fall is seen to clear all three.
  fight.FWatchWait = fight.FWatchClear = own.FLastCleared = 9;
  clock->Advance(5000);
  Receive(48);
  EXPECT_EQ(own.FOffGrid, 1);
  // The timer started before the fall still reads the full 5000 ms, while the watch's own
  // stopwatch has just begun at 0.
  EXPECT_EQ(fight.FTimer2->ElapsedMs(), 5000u);
  EXPECT_EQ(fight.FWatchTimer.ElapsedMs(), 0u);
  EXPECT_EQ(fight.FWatchWait + fight.FWatchClear + own.FLastCleared, 0);
  // The body holds the cell as two 16-bit values, 0x1E = 30 and 0x1F = 31, and a last byte.
  Receive(42, std::string("\x1E\x00\x1F\x00\x01", 5));
  // The references fight and own are used below, so the test stops here if the re-entry has put
  // another battle in place.
  ASSERT_EQ(DZ_Fight.get(), &fight);
  Receive(34, War19Le32(OwnHeroId) + std::string("\x1E\x00\x1F\x00", 4));
  EXPECT_EQ(own.FOffGrid, 0);
  EXPECT_EQ(own.FCellX, 30);
  EXPECT_EQ(own.FCellY, 31);
  // The drawing position is the cell's pixel X, less 81 and less the view's scroll. It has to be
  // worked out again when the hero returns, or the hero would be drawn at its old spot.
  EXPECT_EQ(own.FHomeX, fight.Cell(30, 31).FPixelX - 81 - fight.FViewX);
}

TEST_F(WarKind19, TheOwnHeroRemovedOnASectWarMapLosesItsStateIconsAndFlags) {
  PutOwnMan(17011, 0, 0, OwnHeroId);
  Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
  BattleFixture battle(19, 1701100);
  AssignTwo();
  Receive(4, War19LineUp(7, {{OwnHeroId, 5, 1, 800, 20, 21}}));
  ASSERT_EQ(Warkind19Form->FViewedSlot, 1);
  // Abilities: a state icon (kind 1, the sect-war base 4130 + 7) and a
  // command flag (kind 2, flag 5).
  std::string entries(72, '\0');
  // An entry takes six bytes: the kind, a 16-bit code and three more. 4137 is 0x1029, written 29
  // 10, and less the base 4130 it gives icon 7. The second entry starts at byte 6 with code 500
  // and names flag 5 in its byte 9.
  entries[0] = 1, entries[1] = char((4130 + 7) & 0xFF), entries[2] = char((4130 + 7) >> 8);
  entries[6] = 2, entries[7] = char(500 & 0xFF), entries[8] = char(500 >> 8), entries[9] = 5;
  Receive(6, War19Le32(OwnHeroId) + entries);
  Human& own = battle.Fight().FFighters1[0];
  // Both values are asserted before the removal; otherwise the zeros checked afterwards could
  // simply mean they were never set.
  ASSERT_EQ(Warkind19Form->FStateIcons[1], 7);
  ASSERT_EQ(own.FWarFlags[5], 1);
  Receive(30, War19Le32(OwnHeroId));
  EXPECT_EQ(Warkind19Form->FStateIcons[1], 0);
  EXPECT_EQ(own.FWarFlags[5], 0);
}

TEST_F(WarKind19, RemovingABuildingMarksItDestroyedOnlyOnItsMaps) {
  Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
  BattleFixture battle(19, 1700100);
  SceneHandle = std::make_unique<TVW_SceneHandle>();
  // The same starting value for both buildings, so that only a message can make them differ.
  DZ->FZoneValues[4] = DZ->FZoneValues[6] = 3;
  // A camp-2 id is 100000000 plus the fighter's index times 100000 plus its character id. Index 3
  // with 60331 gives 100360331.
  const int32_t building4 = 100000000 + 3 * 100000 + 60331, building6 = 100000000 + 5 * 100000 + 60880;
  battle.CampTwo(3, building4, 10, 10);
  battle.CampTwo(5, building6, 12, 10);
  Receive(30, War19Le32(building4));
  EXPECT_EQ(DZ->FZoneValues[4], -1);
  // Type 4's ten elements are hidden (its first: layer 2, element 2).
  EXPECT_EQ(SceneHandle->Element(2, 2).FVisibility, 5);
  EXPECT_EQ(battle.Fight().FFighters2[3].FPresent, 0);
  Receive(30, War19Le32(building6));
  // Building 6 is not one of map 17001's, so its zone value survives the removal.
  EXPECT_EQ(DZ->FZoneValues[6], 3);
  // A camp-2 index of 250 or more names no fighter.
  Receive(30, War19Le32(100000000 + 250 * 100000 + 5));
  // The scene is a global the fixture does not free, so the test lets go of it.
  SceneHandle.reset();
}

// --- The shop ----------------------------------------------------------------

namespace {

// Adds a data folder for the store tables and a record of the requests sent. Both are members, so
// they are in place before the constructor's body runs. FOwnSlot must be set, since the shop works
// on the items and gold of that slot.
class WarKind19Shop : public WarKind19 {
protected:
  WarKind19Shop() {
    Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
    AssignTwo();
    Warkind19Form->FOwnSlot = 1;
  }
  // The own hero steps onto cell (X, Y).
  void StepTo(uint16_t X, uint16_t Y) {
    // The cell goes out as two 16-bit values whose high bytes are fixed at 0, so the helper
    // reaches cells up to 255. The four zero bytes after the id fill the fields before it.
    Receive(22, War19Le32(OwnHeroId) + std::string(4, '\0') + std::string{char(X), '\0', char(Y), '\0'});
  }
  // Calls the grid's handler directly, as a click on the cell would. The shop must be open and its
  // table loaded, because without a table no handler is set.
  void ChooseGood(uint16_t Code) { DotaStore->FGoods->OnCellClick(Code, 0, 0, 0, 0, std::string()); }
  void ChooseItem(uint16_t Code, uint8_t State) {
    DotaStore->FItems->OnCellClick(Code, 0, State, 0, 0, std::string());
  }
  ScopedDataFolder Data;
  ScopedRequestBuilder Requests;
};

}  // namespace

TEST_F(WarKind19Shop, AShopCellOpensTheShopOfTheGroundOnceAndShowsTheGoodsUpToTheirCount) {
  // Records 0 and 2 hold goods: two goods, of which record 0 alone shows.
  WriteDotaStoreTable(DataFolder + "\\dat\\dthing.tbl", {{501, 3, 10}, {0, 0, 0}, {502, 4, 10}});
  StepTo(72, 44);  // beside the shop
  EXPECT_FALSE(DotaStore);
  StepTo(74, 44);
  ASSERT_TRUE(DotaStore);
  EXPECT_EQ(Warkind19Form->FMode, 2);
  const std::vector<TGridItemEntry>& goods = DotaStore->FGoods->FPages[0];
  std::vector<uint16_t> shown;
  for (const TGridItemEntry& e : goods)
    if (e.Code) shown.push_back(e.Code);
  // Two records hold goods, so the first two records are gone through. The second of these is
  // blank, and 502 in the third lies past the count.
  EXPECT_EQ(shown, std::vector<uint16_t>{501});
  EXPECT_EQ(goods[0].Charges, 3);
  TZov_DotaStore* first = DotaStore.get();
  StepTo(73, 43);
  // A step onto another cell of the same shop must keep the open window, since a new one would
  // lose the chosen tab.
  EXPECT_EQ(DotaStore.get(), first);
}

TEST_F(WarKind19Shop, BuyingChecksTheGoldAndAFreePlace) {
  // The own hero has no gold, so the prices 0, 1 and -5 test the comparison just at, above and
  // below what can be paid.
  WriteDotaStoreTable(DataFolder + "\\dat\\dthing.tbl", {{501, 0, 0}, {502, 0, 1}, {503, 0, -5}});
  DotaStore = std::make_unique<TZov_DotaStore>(0);
  ChooseGood(501);  // priced 0 with 0 gold
  ChooseGood(502);  // priced 1
  EXPECT_EQ(LastNotice(), GB("玩家身上无足够金额！"));
  ChooseGood(503);  // a negative price lets it through
  // A request is D1 03 and the item code in little-endian order: 501 is F5 01 and 503 is F7 01.
  // The refused 502 leaves no request behind.
  EXPECT_EQ(Requests.Queued(), (std::vector<std::string>{std::string("\xD1\x03\xF5\x01", 4),
                                                         std::string("\xD1\x03\xF7\x01", 4)}));
  Requests.Clear();
  // All places are filled, so even a good that costs nothing is not requested.
  for (TDotaSlotItem& item : DotaHeroSlots[1].Items) item = {700, 1};
  ChooseGood(501);
  EXPECT_TRUE(Requests.Queued().empty());
  // The sell tab refuses goods.
  DotaStore->FSellTab->OnClick(0);
  ChooseGood(501);
  EXPECT_EQ(LastNotice(), GB("次区只许「买」！"));
  EXPECT_TRUE(Requests.Queued().empty());
}

TEST_F(WarKind19Shop, SellingFindsThePlaceByCodeAndShownCount) {
  WriteDotaStoreTable(DataFolder + "\\dat\\dthing.tbl", {{501, 0, 0}});
  // Two places hold the same item, so the code alone cannot tell which one is being sold; the
  // shown count decides.
  DotaHeroSlots[1].Items[1] = {600, 5};
  DotaHeroSlots[1].Items[3] = {600, 200};
  DotaStore = std::make_unique<TZov_DotaStore>(0);
  ChooseItem(600, 199);
  EXPECT_EQ(LastNotice(), GB("次区只许「卖」！"));
  EXPECT_TRUE(Requests.Queued().empty());
  DotaStore->FSellTab->OnClick(0);
  ChooseItem(600, 199);
  // After D1 0D comes the place, counted from 1, and then the code: Items[3] is place 4, and 58 02
  // is 0x0258, or 600.
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{std::string("\xD1\x0D\x04\x58\x02", 5)});
}

TEST_F(WarKind19Shop, ABrokenTableOpensNoShopAndAMissingOneAnEmptyShop) {
  StepTo(74, 44);  // no table at all: an empty shop
  ASSERT_TRUE(DotaStore);
  EXPECT_FALSE(DotaStore->FGoods->OnCellClick);
  DotaStore->Close();
  EXPECT_FALSE(DotaStore);
  Files::ForceDirectories(DataFolder + "dat");
  std::string bytes(500 * 96, '\0');
  // Marks 256 of the 500 records of 96 bytes as goods, one more than a byte can count, which
  // raises the overflow.
  for (int r = 0; r < 256; ++r) bytes[size_t(r * 96)] = 1;
  Files::WriteAllAtomic(DataFolder + "\\dat\\dthing.tbl", bytes);
  EXPECT_THROW(StepTo(74, 44), EIntOverflow);
  // The exception leaves the shop's constructor before DotaStore is assigned, so no half-built
  // window remains.
  EXPECT_FALSE(DotaStore);
  // One byte short of the 48000 of a whole table, so the read fails.
  Files::WriteAllAtomic(DataFolder + "\\dat\\dthing.tbl", std::string(47999, '\0'));
  EXPECT_THROW(StepTo(74, 44), EInOutError);
  EXPECT_FALSE(DotaStore);
}

TEST(WarKind19ShopTables, EachMapAndShopKindReadsItsTable) {
  struct Case {
    int32_t Map;
    uint8_t Kind;
    // The map and the shop kind decide together: 17129 reads a different table for kind 3 than for
    // kind 4. A pair without a table of its own, such as 17340 with kind 3, falls back to
    // dthing.tbl.
    const char* Name;
  } cases[] = {{17011, 3, "\\dat\\dthing2.tbl"}, {17129, 3, "\\dat\\dthing4.tbl"}, {17129, 4, "\\dat\\dthing3.tbl"},
               {17320, 0, "\\dat\\dthing3.tbl"}, {17339, 5, "\\dat\\dthing5.tbl"}, {17341, 6, "\\dat\\dthing6.tbl"},
               {17001, 0, "\\dat\\dthing.tbl"},  {17340, 3, "\\dat\\dthing.tbl"}};
  for (const Case& c : cases) EXPECT_EQ(DotaStoreTableName(c.Map, c.Kind), c.Name) << c.Map;
}

TEST_F(WarKind19, TheLineUpOfModeOneAndTheReEntryStartTheirOwnBattles) {
  // Only the controller is made and no battle, so the battle checked below must come from the
  // line-up itself.
  DZ = std::make_unique<TDZ>();
  AssignTwo();
  OwnRole->FContestFlag = 1;
  Receive(4, War19LineUp(1, {{OwnHeroId, 5, 1, 800, 20, 21}, {OtherId, 9, 2, 700, 24, 21}}));
  EXPECT_EQ(DZ->FBattleKind, 19);
  EXPECT_EQ(DZ->FBattleNumber, 1700100);
  EXPECT_EQ(OwnRole->FContestFlag, 0);
  ASSERT_TRUE(DZ_Fight);
  EXPECT_EQ(DZ_Fight->FFighters1[0].FId, OwnHeroId);
  EXPECT_EQ(DZ_Fight->FFighters1[0].FFigure, 10694);
  EXPECT_EQ(DZ_Fight->FFighters1[1].FCamp, 2);
  // The test never makes the display, so starting the battle has to have done so.
  ASSERT_TRUE(Warkind19Form);
  EXPECT_EQ(Warkind19Form->FOwnSlot, 1);
  // Re-entry on 17002 starts ground 1700200 with the own hero on the cell;
  // the camp-2 fighters drop their targets and pending effects.
  Human& unit = DZ_Fight->FFighters2[4];
  unit.FPresent = 1;
  unit.FTargetIndex = 3;
  unit.FTargetable = unit.FEffectPending = unit.FActionArg = 1;
  wb_Mans->MyRole->NowMap = 17002;
  Receive(42, std::string("\x1E\x00\x1F\x00\x01", 5));
  EXPECT_EQ(unit.FTargetIndex, -1);
  EXPECT_EQ(unit.FTargetable + unit.FEffectPending + unit.FActionArg, 0);
  EXPECT_EQ(DZ->FBattleNumber, 1700200);
  EXPECT_EQ(DotaHeroSlots[1].Place.CellX, 30);
  EXPECT_EQ(DZ_Fight->FFighters1[0].FCellY, 31);
  EXPECT_EQ(DZ_Fight->FFighters1[0].FId, OwnHeroId);
  // On 17100 no battle is started.
  wb_Mans->MyRole->NowMap = 17100;
  // A number no ground has, so that any battle started on 17100 would overwrite it.
  DZ->FBattleNumber = 5;
  Receive(42, std::string("\x1E\x00\x1F\x00\x01", 5));
  EXPECT_EQ(DZ->FBattleNumber, 5);
  // The fixture's destructor does not touch the controller, so the battle is ended and the
  // controller freed here, in that order.
  DZ->EndBattle();
  DZ.reset();
}
