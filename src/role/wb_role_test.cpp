/*
 * Drives one role object through its public calls and then reads its fields directly, so most
 * cases check stored state, queued notices or queued requests rather than return values. A case
 * usually registers item rows with Item(), fills bags, equipment or shortcut entries through
 * AddItem or by direct writes, makes the call and compares slots and counters. Direct slot writes
 * bypass the counters, so the cases that need them set FBagTop, FBagItemCount and FItemCount by
 * hand. Several calls also work on globals such as wb_Mans, GameSet, ItemTable and TickClock,
 * which have to be set up before the call. The cases built on ShortcutBarTest additionally have a
 * game set and a control form, because bar changes are mirrored in the saved shortcut pages.
 */
#include "role/wb_role.h"

#include <gtest/gtest.h>

#include "frame/wb_controlform.h"
#include "items/wb_itemform.h"
#include "world/pets.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/world_bodies.h"
#include "testkit/role_fixture.h"
#include "ui/wb_cursor.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// The world entry's 22-byte tail after the block, all zeros.
std::string EnterTail() { return std::string(22, '\0'); }

// Writes the value low byte first over two existing bytes; the block must already reach At + 1,
// since indexing does not grow it. 1990 is 0x07C6, so C6 goes to At and 07 to At + 1.
void PutWord(std::string& Block, size_t At, uint16_t Value) {
  Block[At] = char(Value & 0xFF);
  Block[At + 1] = char(Value >> 8);
}

TEST_F(RoleTest, ANewRoleIsEmpty) {
  EXPECT_EQ(R().FBagTop[0] + R().FBagTop[2] + R().FBagTop[4], 0);
  EXPECT_EQ(R().FArtCount, 0);
  EXPECT_EQ(R().FCurPet, 0);
  EXPECT_EQ(R().FCurMercenary, 0);
}

// Each code has its own range, and a value outside it throws instead of being cut down. Code 22
// takes 65535 but not 65536, code 60 takes 4294967295 but not -1, and codes 69 and 24 accept
// negatives. Operator 2 of CompareAttribute tests equality.
TEST_F(RoleTest, UpdateAttributeStoresInRangeAndRefusesOutside) {
  struct Case {
    uint8_t Code;
    int64_t Value;
    bool Stored;
  } cases[] = {{22, 65535, true}, {22, 65536, false}, {69, -5, true}, {69, 40000, false},
               {60, 4294967295LL, true}, {60, -1, false}, {30, 256, false}, {24, -7, true}};
  for (const Case& c : cases) {
    R().FJing = 1;
    if (c.Stored) {
      R().UpdateAttribute(c.Code, c.Value);
      EXPECT_TRUE(R().CompareAttribute(c.Code, 2, c.Value)) << int(c.Code) << " " << c.Value;
    } else {
      // The same comparison is made before and after the refused call, so a store that made the
      // field equal to the refused value would change the answer.
      const bool before = R().CompareAttribute(c.Code, 2, c.Value);
      EXPECT_THROW(R().UpdateAttribute(c.Code, c.Value), ERangeError) << int(c.Code);
      EXPECT_EQ(R().CompareAttribute(c.Code, 2, c.Value), before);
    }
  }
  // The -5 comes from the third case. The fourth, 40000 on the same code, threw and must not have
  // replaced it.
  EXPECT_EQ(R().FGoodEvil, -5);
  // Unknown codes and the codes only keys reach are ignored.
  R().UpdateAttribute(29, 5);
  // Code 100 does reach basic skill 0 through SetAttribute, but UpdateAttribute leaves that skill
  // alone.
  R().UpdateAttribute(100, 5);
  EXPECT_EQ(R().FBasicSkills[0].Level, 0);
  EXPECT_FALSE(R().CompareAttribute(29, 0, 0));
}

// Level and experience of one skill have separate keys: 110 is the level of entry 5 and 121 its
// experience. No single offset turns a key into an entry, as 100 gives 0, 110 gives 5 and 144
// gives 10.
TEST_F(RoleTest, AttributeKeysReachTheBasicSkills) {
  struct Case {
    int32_t Key;
    int Entry;
    bool Level;
  } cases[] = {{121, 5, false}, {131, 8, false}, {144, 10, true}, {110, 5, true}, {159, 13, true},
               {100, 0, true}};
  for (const Case& c : cases) {
    R().SetAttribute(c.Key, 77);
    const TBasicSkillSlot& s = R().FBasicSkills[c.Entry];
    EXPECT_EQ(c.Level ? int64_t(s.Level) : int64_t(s.Exp), 77) << c.Key;
    EXPECT_TRUE(R().CompareAttribute(c.Key, 2, 77)) << c.Key;
    // Entry 5 is used by two cases, so the slot is emptied to keep a 77 from being left over for a
    // later key.
    R().FBasicSkills[c.Entry] = TBasicSkillSlot{};
  }
}

TEST_F(RoleTest, CompareAttributeOnUnsignedCodesAndCapacity) {
  R().UpdateAttribute(61, 3000000000LL);
  // 3000000000 read as a signed 32-bit number would be -1294967296 and would compare as below
  // 2147483648, so this holds only if the value stays unsigned.
  EXPECT_TRUE(R().CompareAttribute(61, 0, 2147483648LL));
  EXPECT_FALSE(R().CompareAttribute(61, 1, 2147483648LL));
  R().UpdateAttribute(43, 4000000000LL);
  EXPECT_TRUE(R().CompareAttribute(43, 2, 4000000000LL));
  R().FStrength = 20;
  R().FConstitution = 10;
  R().SetAttribute(53, 5);
  // Writing code 53 sets only the added part, while comparing it reads the whole capacity: 20 * 5
  // + 10 * 3 + 5 = 135.
  EXPECT_TRUE(R().CompareAttribute(53, 2, 135));
  EXPECT_FALSE(R().CompareAttribute(53, 3, 135));
}

// An art that is not learned ranks below level 0. Against 0 it is "less" (1) and "not equal" (3),
// but neither "at least" (0) nor "equal" (2).
TEST_F(RoleTest, CompareSkillLevelOfAnUnlearnedArt) {
  EXPECT_TRUE(R().CompareSkillLevel(1201, 1, 0));
  EXPECT_TRUE(R().CompareSkillLevel(1201, 3, 0));
  EXPECT_FALSE(R().CompareSkillLevel(1201, 0, 0));
  EXPECT_FALSE(R().CompareSkillLevel(1201, 2, 0));
  R().FArts[0] = TWugonSlot{0, 30, 0, 1201};
  R().FArtCount = 1;
  // Operator 0 includes equality: a level of 30 passes against 30.
  EXPECT_TRUE(R().CompareSkillLevel(1201, 0, 30));
  EXPECT_TRUE(R().CompareSkillLevel(1201, 1, 31));
}

TEST_F(RoleTest, CompareItemCountCountsEquippedPiecesWhateverTheirState) {
  Item(11001, 5);
  R().AddItem(11001, 100, 9, 0);
  R().AddItem(11001, 100, 9, 3);  // picked up, not counted
  R().FEquipment[6] = TEquipSlot{int16_t(11001), 100, 9, 18};
  // The count is 2, made of the free bag piece and the worn one, whose state 18 does not matter.
  // The last check shows that operator 7, which is not known, answers false.
  EXPECT_TRUE(R().CompareItemCount(11001, 2, 2));
  EXPECT_TRUE(R().CompareItemCount(11001, 1, 3));
  EXPECT_FALSE(R().CompareItemCount(11001, 7, 2));
}

// Storing code 40 can do more than store. With option 24 on and the two items carried, 30000
// points come down to 20000 and one request is queued.
TEST_F(RoleTest, LearningPointsConvertByTheFirstRuleThatApplies) {
  ScopedRequestBuilder requests;
  GameSet = std::make_unique<Twb_GameSet>();
  GameSet->Option(24) = 1;  // 自动天书
  BattleFixture battle;
  Item(58264, 20);
  Item(63523, 20);
  R().AddItem(63523, 1, 1, 0);
  R().AddItem(58264, 2, 1, 0);
  TickClock = 100000;
  R().UpdateAttribute(40, 30000);
  EXPECT_EQ(R().FLearnPoints, 20000);
  EXPECT_EQ(requests.Queued().size(), 1u);
  // Within 7000 ms nothing more is converted.
  R().UpdateAttribute(40, 30000);
  // The clock has not moved since the first conversion, so the full 30000 stays.
  EXPECT_EQ(R().FLearnPoints, 30000);
  // GameSet is a global, so it is released here to keep the option from reaching other tests.
  GameSet.reset();
}

TEST_F(RoleTest, StatusAndSkillRecords) {
  ScopedRequestBuilder requests;
  EXPECT_THROW(R().SetStatusValue(62, 28, 1), ERangeError);
  R().SetStatusValue(85, 14, 1201);
  EXPECT_EQ(R().FReadiedArts[14], 1201);
  R().FArts[3] = TWugonSlot{1, 40, 50, 1100};
  // Field 4 of kind 181 replaces the art's id alone; the level 40 set above has to survive.
  R().SetSkillValue(181, 3, 4, 1300);
  EXPECT_EQ(R().FArts[3].Id, 1300);
  EXPECT_EQ(R().FArts[3].Level, 40);
  EXPECT_THROW(R().SetSkillValue(190, 11, 1, 5), ERangeError);
  EXPECT_THROW(R().SetSkillValue(100, 0, 1, 65536), ERangeError);
  R().SetSkillValue(100, 0, 3, 0);
  R().SetSkillValue(181, 0, 5, 0);
  R().SetSkillValue(190, 0, 3, 0);
  R().SetSkillValue(7, 0, 3, 0);
  // The list holds everything queued since the test began, in order, so a request sent by one of
  // the earlier storing or refused calls would show up here as well.
  EXPECT_EQ(requests.Queued(), (std::vector<std::string>{std::string("\x2D\x03", 2),
                                                         std::string("\x96\xCA", 2),
                                                         std::string("\x31\x0C\x06", 3)}));
}

TEST_F(RoleTest, TheAttributeBlockStopsWhereItIsCut) {
  std::string block = StateBlock();
  PutWord(block, 2, 321);           // jing
  // Good/evil is stored with 2000 added, so 1990 reads back as -10.
  PutWord(block, 160, 1990);        // good/evil -10
  block[555] = 7;                   // lottery value
  PutWord(block, 559 + 7, 1500);    // art 16's id
  PutWord(block, 865 + 2, 4);       // status 22
  // The offsets above count from the start of the block, not from the start of the text, which has
  // a two-byte word in front.
  std::string full = BodyBuilder().U16(0).Text() + block;
  R().LoadFullState(full);
  EXPECT_EQ(R().FJing, 321);
  EXPECT_EQ(R().FGoodEvil, -10);
  EXPECT_EQ(R().FArts[16].Id, 1500);
  EXPECT_EQ(R().FStates[22], 4);

  Twb_Role cut;
  // Bytes 0 to 558 remain. The lottery value at 555 to 558 is the last whole field, and the arts
  // that begin at 559 are gone.
  std::string part = BodyBuilder().U16(0).Text() + block.substr(0, 559);
  EXPECT_THROW(cut.LoadFullState(part), EReadError);
  // Loading is not all or nothing: the fields read before the end of the text keep their new
  // values although the call throws.
  EXPECT_EQ(cut.FLotteryValue, 7);
  EXPECT_EQ(cut.FArts[16].Id, 0);
  EXPECT_EQ(cut.FStates[22], 0);

  // Values out of their field: a good/evil above 34767, a negative lottery
  // value, a battle experience with the top bit set.
  struct Case {
    size_t At;
    // Built with an explicit length because the last case starts with zero bytes, where a plain
    // literal would end and give an empty string.
    std::string Bytes;
  } refused[] = {{160, std::string("\xD0\x87", 2)}, {555, std::string("\xFF\xFF\xFF\xFF", 4)},
                 {42, std::string("\x00\x00\x00\x80", 4)}};
  // The bytes D0 87 are 34768, and less the 2000 that is one more than 32767, the largest signed
  // 16-bit value. Each round starts from the good block, so a single bad field is the sole cause
  // of the throw.
  for (const Case& c : refused) {
    std::string bad = block;
    bad.replace(c.At, c.Bytes.size(), c.Bytes);
    Twb_Role role;
    EXPECT_THROW(role.LoadFullState(BodyBuilder().U16(0).Text() + bad), ERangeError) << c.At;
  }
}

// The text is a piece count, then five bytes for each piece (code, durability, charges), nine
// equipment slots of the same form, the state block and the tail. The sword is listed both as a
// carried piece and in slot 6, and it must end up only as worn.
TEST_F(RoleTest, WorldEntryWarnsOfLettersAndTakesEquippedPiecesOutOfTheBags) {
  Item(58137, 20);
  Item(58119, 20);
  Item(11001, 5, 0, 0, "剑", 6);
  BodyBuilder b;
  b.U16(4);
  for (uint16_t code : {58137, 58137, 11001, 58119}) b.U16(code).U16(100).U8(9);
  // An empty slot is sent with code 0 but still takes its five bytes; leaving it out would shift
  // the state block behind it.
  for (int slot = 1; slot <= 9; ++slot) b.U16(slot == 6 ? 11001 : 0).U16(100).U8(9);
  R().LoadEnterState(b.Text() + StateBlock() + EnterTail());
  // There is one notice for each letter code, with the number carried: two of 58137, then one of
  // 58119.
  EXPECT_EQ(Notices(), (std::vector<std::string>{
                           GB("目前身上有") + "2" + GB("封警告函，超过三封就被开除，慎思..."),
                           GB("目前身上有") + "1" + GB("封警告函，超过三封就被开除，慎思...")}));
  // CountItem looks at the bags and not at the equipment, unlike CompareItemCount, so the worn
  // sword gives 0 here.
  EXPECT_EQ(R().CountItem(11001), 0);
  EXPECT_EQ(R().FEquipment[6].ItemId, 11001);
  EXPECT_EQ(R().FBagTop[2], 3);  // packed after the sword left
  EXPECT_EQ(R().FItemCount, 3);
}

// The own man and the skill object exist before the load, because loading writes into both: the
// man gets the role's good/evil, PK value and qi, and his companions come from the carried pieces.
TEST_F(RoleTest, WorldEntryGivesTheOwnManHisValuesAndTheCompanionsOfHisPieces) {
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(7));
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  // Stale totals, summed again by the state.
  HighLevelSkill->FBonus[Tpelk_HighLevelSkill::SunAttack] = 99;
  HighLevelSkill->FBonus[Tpelk_HighLevelSkill::IceAttack] = 99;
  Item(47040, 20);  // a bodyguard contract
  Item(52003, 40);  // the pet piece of the current pet
  R().FCurPet = 2;
  R().FPets[2].Kind = 52003;
  R().FPets[2].InUse = 1;
  BodyBuilder b;
  b.U16(2).U16(47040).U16(1).U8(5).U16(52003).U16(1).U8(3);
  for (int slot = 1; slot <= 9; ++slot) b.U16(0).U16(0).U8(0);
  std::string block = StateBlock();
  PutWord(block, 160, 1990);  // good/evil -10
  block[78] = 9;              // PK value
  PutWord(block, 8, 777);     // qi
  R().LoadEnterState(b.Text() + block + EnterTail());
  const Twb_Man& own = *wb_Mans->MyRole;
  EXPECT_EQ(own.FGoodEvil, -10);
  EXPECT_EQ(own.FPkValue, 9);
  EXPECT_EQ(own.FHealth, 777);
  // A fatal check, since the next line reads through the follower and would crash on null. The pet
  // below is handled the same way.
  ASSERT_TRUE(own.FFollower);
  EXPECT_EQ(own.FFollower->FKind, 47040);
  ASSERT_TRUE(own.FPet);
  EXPECT_EQ(own.FPet->FKind, 52003);
  EXPECT_EQ(HighLevelSkill->FBonus[Tpelk_HighLevelSkill::SunAttack], 0);
  EXPECT_EQ(HighLevelSkill->FBonus[Tpelk_HighLevelSkill::IceAttack], 0);
  HighLevelSkill.reset();
}

// The text starts with 50 bytes that hold the map at 38 and the position at 42 and 46, followed by
// the state block. The man is set walking first, so the idle action and direction 4 can only come
// from the load.
TEST_F(RoleTest, TheNamedStatePlacesTheOwnManIdleAndOnMap3345ShowsItsPicture) {
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(7));
  Twb_Man& own = *wb_Mans->MyRole;
  for (uint16_t map : {uint16_t(1201), uint16_t(3345)}) {
    // Cleared in each round so that the picture flag shows what this load did and not what was
    // there before.
    own.FSpecialPic = 0;
    own.SetAction(1, 0, 100, 8);  // walking
    std::string basic(50, '\0');
    PutWord(basic, 38, map);
    PutWord(basic, 42, 300);
    PutWord(basic, 46, 200);
    R().LoadNamedState(basic + StateBlock());
    EXPECT_EQ(own.NowMap, map);
    EXPECT_EQ(own.GetX(), 300);
    EXPECT_EQ(own.FActionState, 0) << map;
    EXPECT_EQ(own.FDirection, 4);
    EXPECT_EQ(own.FSpecialPic, map == 3345 ? 1 : 0) << map;
    if (map == 3345) {
      EXPECT_EQ(own.FSpecialPicId, 10102);
    }
  }
}

// The text holds id, level, experience, learning points left and jing left, each closed by an @.
// The id picks the target: a known art is updated in its entry, a new art takes the first empty
// one, 8003 goes to a basic skill and 55555 to the reading values.
TEST_F(RoleTest, TheStudyResultStoresTheStudiedSkillAndTellsTheJingLeft) {
  R().FArts[0] = TWugonSlot{1, 10, 5, 1201};
  R().FArts[2] = TWugonSlot{0, 3, 0, 1300};
  R().ApplyStudyResult("1300@12@900@300@450@", false);
  EXPECT_EQ(R().FArts[2].Level, 12);
  EXPECT_EQ(R().FArts[2].Exp, 900);
  EXPECT_EQ(R().FLearnPoints, 300);
  EXPECT_EQ(R().FJing, 450);
  // The two arts were written straight into their slots while the count was still 0, so a result
  // of 2 means the count is taken anew from the filled entries.
  EXPECT_EQ(R().FArtCount, 2);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("研读后，目前的精：450")});
  R().ApplyStudyResult("1500@1@4000000000@299@440@", true);  // a new art: the first empty entry
  EXPECT_EQ(R().FArts[1].Id, 1500);
  // The experience is read as an unsigned 32-bit number and kept in a signed field, so 4000000000
  // is held as -294967296.
  EXPECT_EQ(R().FArts[1].Exp, int32_t(4000000000u));
  EXPECT_EQ(R().FArtCount, 3);
  R().ApplyStudyResult("8003@7@70@1@2@", true);
  EXPECT_EQ(R().FBasicSkills[2].Level, 7);
  EXPECT_EQ(R().FBasicSkills[2].Exp, 70);
  R().ApplyStudyResult("55555@4@40@1@2@", true);
  EXPECT_EQ(R().FReadingLevel, 4);
  EXPECT_EQ(R().FReadingExp, 40);
  // The three calls with true added no notice; only the first one, made with false, told the jing
  // left.
  EXPECT_EQ(Notices().size(), 1u);
  // A text of another form changes nothing.
  for (const char* bad : {"1300@99@1@1@", "1300@x@1@1@1@", "1300@99@1@1@70000@", "1300@@1@1@1@"}) {
    // In turn the texts have four fields instead of five, a letter as level, a jing of 70000 and
    // an empty level. Each would set level 99 or jing 1 if part of it were stored before the
    // check.
    R().ApplyStudyResult(bad, false);
    EXPECT_EQ(R().FArts[2].Level, 12) << bad;
    EXPECT_EQ(R().FJing, 2) << bad;
  }
  // The bad texts were passed with false, which announces the jing on success, so the unchanged
  // number shows that a refused text stays silent too.
  EXPECT_EQ(Notices().size(), 1u);
}

TEST_F(RoleTest, EquipmentWearWarnsThenBreaks) {
  Item(11001, 5, 0, 0, "剑", 6);
  R().FEquipment[6] = TEquipSlot{int16_t(11001), 100, 9, 0};
  // The new charges come before the old ones, and the old ones help to pick the piece: 9 goes down
  // to 3, which is low enough for the warning.
  R().WearEquipment(11001, 100, 3, 9);
  EXPECT_EQ(R().FEquipment[6].Charges, 3);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("剑") + "\t " + GB("快要损坏")});
  // Emptied so that the last check sees the break notice alone.
  QueuedNotices().clear();
  R().WearEquipment(11001, 100, 0, 3);
  EXPECT_EQ(R().FEquipment[6].ItemId, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"!$*!" + GB("剑") + GB("损坏")});
}

TEST_F(RoleTest, DailyWearOfCarriedGoods) {
  Item(40001, 21, 0, 0, "药");
  Item(47040, 21, 0, 0, "镖");
  R().AddItem(40001, 1, 200, 0);  // charges 200 never wear
  R().AddItem(40001, 2, 1, 20);   // on the bar, used up
  R().AddItem(47040, 3, 0, 0);    // escort goods at 0 go like 1
  R().AddItem(40001, 4, 5, 3);    // picked up: left alone
  R().AddItem(40001, 5, 5, 17);   // busy: freed and worn
  R().FShortcuts[2] = TShortcutSlot{int16_t(40001), 2, 1, 1, 1, 0, 1};
  // Each piece that wears loses one charge: place 4 goes from 5 to 4, while places 1 and 2 are
  // used up and leave. The others keep their places because nothing is packed here, and three
  // pieces remain.
  R().WearCarriedItems();
  EXPECT_EQ(R().FBag3[0].Charges, 200);
  EXPECT_EQ(R().FBag3[1].ItemId, 0);
  EXPECT_EQ(R().FShortcuts[2].ItemId, 0);
  EXPECT_EQ(R().FBag3[2].ItemId, 0);
  EXPECT_EQ(R().FBag3[3].Charges, 5);
  EXPECT_EQ(R().FBag3[4].Charges, 4);
  EXPECT_EQ(R().FBag3[4].State, 0);
  EXPECT_EQ(R().FItemCount, 3);
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("药") + GB("损坏"), GB("保镖失败！")}));
}

TEST_F(RoleTest, AddItemFillsAHoleThenAppendsAndStopsAt515Pieces) {
  Item(31001, 20);
  Item(11001, 5);
  for (int i = 0; i < 10; ++i) R().AddItem(31001, uint16_t(i), 1, 0);
  // Emptying a slot by hand leaves the counters behind, so both are lowered as well. The top stays
  // at 10, which is what makes place 4 a hole and not the end of the bag.
  R().FBag3[4].ItemId = 0;
  --R().FBagItemCount[2];
  --R().FItemCount;
  EXPECT_TRUE(R().AddItem(31001, 40, 1, 0));
  EXPECT_EQ(R().FBag3[4].Durability, 40);
  EXPECT_EQ(R().FBagTop[2], 10);
  EXPECT_TRUE(R().AddItem(11001, 1, 1, 0));
  EXPECT_EQ(R().FBagTop[0], 1);
  // Bags are numbered from 1 here, while FBagTop and FBagItemCount are indexed from 0.
  EXPECT_EQ(R().FLastAddBag, 1);
  // A portable bank item in bag 3 tells the own man its slot.
  Item(48012, 20);
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(7));
  EXPECT_TRUE(R().AddItem(48012, 0, 1, 0));
  // The ten pieces fill places 0 to 9, so the bank item is appended at 10.
  EXPECT_EQ(wb_Mans->MyRole->FBankItemSlot, 10);
  EXPECT_EQ(R().FBag3[10].Charges, 1);
  EXPECT_EQ(R().FBag3[10].State, 0);
  // The limit is checked against this counter and not against the slots, so it can be reached
  // without adding hundreds of pieces.
  R().FItemCount = 514;
  EXPECT_TRUE(R().AddItem(31001, 1, 1, 0));
  EXPECT_EQ(R().FItemCount, 515);
  EXPECT_FALSE(R().AddItem(31001, 1, 1, 0));
}

TEST_F(RoleTest, CarryingCapacity) {
  Item(40331, 21);
  R().FStrength = 20;
  R().FConstitution = 10;
  // Five for each point of strength and three for each point of constitution: 20 * 5 + 10 * 3 =
  // 130.
  EXPECT_EQ(R().GetMaxLoad(), 130);
  R().AddItem(40331, 1, 1, 0);
  R().AddItem(40331, 1, 1, 0);
  EXPECT_EQ(R().GetMaxLoad(), 230);
  R().FLoadBonus = 65535;
  // 230 + 65535 would be 65765; the result is held at 65535 instead of wrapping to a small
  // capacity.
  EXPECT_EQ(R().GetMaxLoad(), 65535);
  R().FLoadBonus = 0;
  // Sect 15 adds by the sect-skill level.
  R().SetId(7);
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  PlayerManager->Add(7);
  R().SetSectId(15);
  // The extra is nothing at level 12, 2 at level 13 and 4 at level 25, on top of the 230 reached
  // above.
  for (auto [level, extra] : {std::pair{12, 0}, {13, 2}, {25, 4}}) {
    R().FSectSkillLevel = uint8_t(level);
    EXPECT_EQ(R().GetMaxLoad(), 230 + extra) << level;
  }
}

TEST_F(RoleTest, CompactBagsClosesTheGaps) {
  // Each id is 10 plus its old place, so the ids 10, 13 and 17 at places 0 to 2 show that packing
  // keeps the order.
  for (int place : {0, 3, 7}) R().FBag2[place] = TBagSlot{int16_t(10 + place), 1, 1, 1, 0};
  R().FBagTop[1] = 8;
  R().CompactBags();
  EXPECT_EQ(R().FBagTop[1], 3);
  EXPECT_EQ(R().FBag2[0].ItemId, 10);
  EXPECT_EQ(R().FBag2[1].ItemId, 13);
  EXPECT_EQ(R().FBag2[2].ItemId, 17);
  EXPECT_EQ(R().FBag2[3].ItemId, 0);
}

TEST_F(RoleTest, CompactBagsMovesSavedShortcutLinksOnAllPages) {
  GameSet = std::make_unique<Twb_GameSet>();
  R().FBag3[5] = TBagSlot{int16_t(45001), 1, 2, 1, 20};
  R().FBagTop[2] = 6;
  // The entry is on page 40 (index 39), which is not the page shown, and links place 5 of bag 3.
  // Packing moves that piece to place 0, and a link that did not follow would point at an empty
  // slot.
  GameSet->FShortcutPages[39][4] = TShortcutSlot{int16_t(45001), 1, 2, 1, 5, 1, 40};
  R().CompactBags();
  EXPECT_EQ(GameSet->FShortcutPages[39][4].Bag3Slot, 0);
  GameSet.reset();
}

TEST_F(RoleTest, ThrottleAllowsFivePerSecond) {
  TickClock = 500000;
  int allowed = 0;
  // All six calls fall on the same tick, so the sixth is the one refused.
  for (int i = 0; i < 6; ++i) allowed += R().ThrottleAction();
  EXPECT_EQ(allowed, 5);
  // 1001 ms is just past the full second, after which calls are allowed again.
  TickClock += 1001;
  EXPECT_TRUE(R().ThrottleAction());
}

TEST_F(RoleTest, ShownStateFlags) {
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(7));
  struct Case {
    int Status;
    uint8_t Flags;
  } cases[] = {{12, 0x80}, {15, 0}, {5, 1}, {9, 2}, {7, 4}, {20, 0x80}};
  for (const Case& c : cases) {
    R().FStates[c.Status] = 1;
    // The flags are worked out from the statuses afresh at each call and not added to the old
    // ones: status 15 gives 0 right after status 12 gave 0x80.
    R().UpdateManStateFlags();
    EXPECT_EQ(wb_Mans->MyRole->FStateFlags, c.Flags) << c.Status;
    R().FStates[c.Status] = 0;
  }
  R().FStates[17] = 3;
  R().FStates[4] = 3;
  R().RestorePools();
  EXPECT_EQ(R().FStates[17], 3);
  // RestorePools clears status 4 but leaves status 17 as it is.
  EXPECT_EQ(R().FStates[4], 0);
}

TEST_F(RoleTest, CraftBadgeAndSideMark) {
  EXPECT_EQ(R().GetCraftBadge(), 0);
  R().FLifeSkills[3].Level = 120;
  R().FLifeSkills[5].Level = 120;
  // Both skills stand at 120 and the result is built from entry 3, not 5, so the lower entry wins
  // a tie.
  EXPECT_EQ(R().GetCraftBadge(), 3 * 10 + 10);
  EXPECT_EQ(R().GetSideMark(), 0);
}

TEST_F(RoleTest, RecoveryStep) {
  R().FBattleExpLow = 150;
  R().FSatiety = 3;
  R().FThirst = 50;
  R().FMaxJing = 600;
  R().FJing = 590;
  R().FMaxQi = 1000;
  R().FQi = 0;
  R().FMaxNeili = 2;
  R().FNeili = 1;
  R().RecoveryStep();
  // The 3 left is used up and the value stops at 0. This step still regenerates, as it began with
  // food; the next one begins with none.
  EXPECT_EQ(R().FSatiety, 0);
  EXPECT_EQ(R().FJing, 600);  // the missing 10, below 180
  // A step gives back 30 percent of the maximum, here 300 of 1000. For jing that would be 180 of
  // 600, but only 10 were missing.
  EXPECT_EQ(R().FQi, 300);
  EXPECT_EQ(R().FNeili, 2);
  R().FJing = 0;
  R().RecoveryStep();
  EXPECT_EQ(R().FJing, 0);  // no food: nothing regenerates

  Twb_Role halved;
  halved.FSatiety = halved.FThirst = 50;
  halved.FMaxQi = 1000;
  halved.FStates[7] = 1;
  halved.RecoveryStep();
  // The usual 300 is cut in half by status 7.
  EXPECT_EQ(halved.FQi, 150);

  // With a fourth follower on the own man hunger and thirst stay.
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(R().FId));
  wb_Mans->MyRole->SetFollower4(59001);
  R().FSatiety = R().FThirst = 50;
  R().RecoveryStep();
  EXPECT_EQ(R().FSatiety, 50);
  EXPECT_EQ(R().FThirst, 50);
  wb_Mans.reset();

  Twb_Role knocked;
  knocked.FStates[9] = 25;
  knocked.RecoveryStep();
  // Status 9 falls by 20 in a step, from 25 to 5, and then stops at 0 rather than going negative.
  EXPECT_EQ(knocked.FStates[9], 5);
  knocked.RecoveryStep();
  EXPECT_EQ(knocked.FStates[9], 0);
}

TEST_F(RoleTest, RecoveryStatusDamage) {
  R().FMaxQi = 1000;
  R().FQi = 900;
  R().FStates[5] = -50;             // a negative loss
  R().FStates[12] = 30;
  R().FStates[13] = -2000;          // poison level
  R().FStates[14] = 30000;          // item poisoning: the product needs 64 bits
  R().FConstitution = 16;           // divisor 0 + 1 + 2 = 3
  R().RecoveryStep();
  // The losses from the statuses together eat up the 900, and qi ends at 0, not below.
  EXPECT_EQ(R().FQi, 0);
  Twb_Role light;
  light.FMaxQi = 1000;
  light.FQi = 100;
  light.FStates[14] = 1;
  light.FStates[13] = -1;
  light.FConstitution = 80;
  light.RecoveryStep();
  EXPECT_EQ(light.FQi, 99);  // at least 1
}

TEST_F(RoleTest, CountsOfPiecesByState) {
  Item(31, 20);  // bag 3
  Item(50, 40);  // bag 5
  // Writes a slot directly to get an exact place and state, and therefore keeps the counters
  // itself. The bag number counts from 1, and the top is one past the highest filled place.
  const auto put = [this](int Bag, int Place, uint16_t Code, uint8_t State, uint8_t Charges = 5) {
    R().GetBag(Bag)[Place] = TBagSlot{int16_t(Code), 7, Charges, 1, State};
    ++R().FBagItemCount[Bag - 1];
    ++R().FItemCount;
    if (R().FBagTop[Bag - 1] <= Place) R().FBagTop[Bag - 1] = Place + 1;
  };
  put(3, 0, 31, 0);
  put(3, 1, 31, 4);
  put(3, 2, 31, 3);
  // The high bit marks a store price and is separate from the state, which is 17 here.
  put(3, 3, 31, 0x80 | 17);
  put(3, 4, 31, 20, 9);
  put(5, 0, 50, 0);
  R().FEquipment[2] = TEquipSlot{int16_t(31), 7, 5, 0};
  // All five pieces of bag 3 count, whatever their state; the worn one does not.
  EXPECT_EQ(R().CountItem(31), 5);
  EXPECT_EQ(R().CountFreeItem(31), 2);  // states 0 and 4; not 3, 17 or 20
  EXPECT_EQ(R().CountFreeItemsLike(31, 7, 5), 2);
  EXPECT_EQ(R().CountFreeItemsLike(31, 8, 5), 0);
  // The one piece with 9 charges is on the bar (state 20), so it is not free.
  EXPECT_EQ(R().CountFreeItemsWithCharges(31, 9), 0);
  EXPECT_EQ(R().CountFreeItem(50), 0);  // bag 5 answers none
  EXPECT_EQ(R().CountUsedSlots(1), 4 + 1);  // usable states 0, 4, 3, 20 and the equipment
  EXPECT_EQ(R().CountUsedSlots(0), 6);
  // The six bag pieces and the worn one. The next count leaves out the piece in bag 5.
  EXPECT_EQ(R().CountAllItems(), 7);
  EXPECT_EQ(R().CountItemsButBag5(), 6);
  EXPECT_EQ(R().GetItemCharges(50), 5);
  EXPECT_EQ(R().GetItemCharges(31), 0);  // not a bag-5 kind
}

TEST_F(RoleTest, WearLevelAndContractPieces) {
  Item(31, 20, 0, 30);
  const struct {
    uint8_t Charges;
    int32_t Level;
  } cases[] = {{30, 0}, {10, 1}, {7, 2}};
  for (const auto& c : cases) {
    R().FBag3[0] = TBagSlot{int16_t(31), 0, c.Charges, 1, 0};
    // A slot written directly does not move the top, so it is set by hand, as below after each
    // further piece.
    R().FBagTop[2] = 1;
    EXPECT_EQ(R().GetItemWearLevel(31), c.Level) << int(c.Charges);
  }
  // No piece of code 32 is carried, which gives -1 and not a level.
  EXPECT_EQ(R().GetItemWearLevel(32), -1);

  // The first contract piece decides, even without charges.
  R().FBag3[1] = TBagSlot{int16_t(43002), 0, 0, 1, 0};
  R().FBag3[2] = TBagSlot{int16_t(43003), 0, 4, 1, 0};
  R().FBagTop[2] = 3;
  EXPECT_EQ(R().FindMercenaryItem(), 0);
  R().FBag3[1].Charges = 1;
  EXPECT_EQ(R().FindMercenaryItem(), 43002);
  // No bodyguard contract in bag 3: the first one of bag 5.
  R().FBag5[0] = TBagSlot{int16_t(51501), 0, 2, 1, 0};
  R().FBagTop[4] = 1;
  EXPECT_EQ(R().FindBodyguardItem(), 51501);
  // The delivery jobs' escort good 47161 is a bodyguard piece of bag 3,
  // though the bag rules leave its slot usable.
  R().FBag3[3] = TBagSlot{int16_t(47161), 0, 1, 1, 0};
  R().FBagTop[2] = 4;
  EXPECT_EQ(R().FindBodyguardItem(), 47161);
  EXPECT_TRUE(R().IsSlotUsable(3, 3));
  EXPECT_EQ(R().FindPetItem(), 0);
  EXPECT_EQ(Twb_Role::GetPetItemOfKind(52008), 20511);
  EXPECT_EQ(Twb_Role::GetPetItemOfKind(52019), 20518);
  EXPECT_EQ(Twb_Role::GetPetItemOfKind(52020), -1);
}

TEST_F(RoleTest, ItemRequirements) {
  Item(11001, 1);
  // A reference into the table, so each change below applies to the next check at once.
  TItemRecord& sword = ItemTable[ItemCodeMap[11001]];
  sword.ReqGender = 2;
  R().FGender = 1;
  EXPECT_FALSE(R().MeetsItemRequirements(11001));
  R().FGender = 2;
  sword.ReqArt = 1101;
  sword.ReqArtLevel = 30;
  EXPECT_TRUE(R().MeetsItemRequirements(11001));  // an art not learned does not block
  R().SetArt(1101, 29, 0);
  EXPECT_FALSE(R().MeetsItemRequirements(11001));
  R().SetArt(1101, 30, 0);
  // The last digit picks what is compared, 1 for level and 2 for experience, and the digits before
  // it name the basic skill.
  sword.ReqBasicSkill = 101;  // basic skill 10, level
  sword.ReqBasicSkillMin = 40;
  EXPECT_FALSE(R().MeetsItemRequirements(11001));
  R().FBasicSkills[10].Level = 40;
  EXPECT_TRUE(R().MeetsItemRequirements(11001));
  sword.ReqBasicSkill = 102;  // the same skill's experience
  EXPECT_FALSE(R().MeetsItemRequirements(11001));
  sword.ReqBasicSkill = 103;  // other rules pass
  EXPECT_TRUE(R().MeetsItemRequirements(11001));
  // By the same rule this would be the level of basic skill 15, which is out of range. Both it and
  // a negative rule throw, while 103 with its unknown last digit passed.
  sword.ReqBasicSkill = 151;
  EXPECT_THROW(R().MeetsItemRequirements(11001), ERangeError);
  sword.ReqBasicSkill = -1;
  EXPECT_THROW(R().MeetsItemRequirements(11001), ERangeError);
}

TEST_F(RoleTest, AdjustItemCountRemovesFreeThenUsablePieces) {
  Item(31, 20, 0, 50);
  // A positive number adds new pieces with the item's full charges, 50 in this case.
  R().AdjustItemCount(31, 2, 0);
  EXPECT_EQ(R().FBag3[1].Charges, 50);
  R().AddItem(31, 0, 50, 21);
  R().AddItem(31, 0, 50, 3);
  R().AddItem(31, 0, 50, 20);
  R().FShortcuts[3] = TShortcutSlot{int16_t(31), 0, 50, 1, 4, 0, 1};
  EXPECT_EQ(R().FItemCount, 5);
  R().AdjustItemCount(31, -4, 0);
  // Slots 0, 1 and 4 (its shortcut entry too) go first, then the piece in
  // state 21; the picked-up piece stays.
  EXPECT_EQ(R().FBag3[2].ItemId, 0);
  // Place 3 is the picked-up piece, the only one of the five that may not be taken.
  EXPECT_EQ(R().FBag3[3].ItemId, 31);
  EXPECT_EQ(R().FShortcuts[3].ItemId, 0);
  EXPECT_EQ(R().FItemCount, 1);
  EXPECT_EQ(R().FBagItemCount[2], 1);
  // Removing pieces does not lower the top; it stays at 5 until the bag is packed.
  EXPECT_EQ(R().FBagTop[2], 5);
  // Asks for three more although only the picked-up piece is left. The shortfall is ignored and
  // that piece stays.
  R().AdjustItemCount(31, -3, 0);
  EXPECT_EQ(R().FItemCount, 1);
}

TEST_F(RoleTest, ChargesAndDurabilityOfPieces) {
  Item(31, 20);
  Item(11001, 1);
  R().FBag3[0] = TBagSlot{int16_t(31), 2, 9, 1, 0};
  R().FBag3[1] = TBagSlot{int16_t(31), 2, 9, 1, 0x80 | 4};
  R().FBagTop[2] = 2;
  R().FWorkTool = 31;
  R().FWorkToolDurability = 2;
  R().FWorkToolCharges = 9;
  // The new charges come before the old ones. Both pieces match by code, durability and charges,
  // so only state 4 decides which one changes.
  R().SetPieceCharges(31, 2, 8, 9);  // the piece in use first
  EXPECT_EQ(R().FBag3[1].Charges, 8);
  // The in-use state 4 is gone, but the store-price mark stays. The work tool record described the
  // same piece, so its charges follow.
  EXPECT_EQ(R().FBag3[1].State, 0x80);
  EXPECT_EQ(R().FBag3[0].Charges, 9);
  EXPECT_EQ(R().FWorkToolCharges, 8);

  // A piece on the bar: the linked entry in use follows.
  MouseCursor = std::make_unique<Twb_Cursor>();
  // Names the bar entry in use, which is the one expected to follow its piece.
  MouseCursor->FShortcutSlot = 2;
  R().FBag3[0].State = 20;
  R().FShortcuts[2] = TShortcutSlot{int16_t(31), 2, 9, 1, 0, 1, 1};
  R().SetPieceCharges(31, 2, 7, 9);
  EXPECT_EQ(R().FBag3[0].Charges, 7);
  EXPECT_EQ(R().FShortcuts[2].Charges, 7);
  MouseCursor.reset();

  R().FBag1[0] = TBagSlot{int16_t(11001), 100, 0, 1, 0};
  R().FBagTop[0] = 1;
  R().FEquipment[6] = TEquipSlot{int16_t(11001), 100, 0, 0};
  // The worn piece and the bag piece are alike, and the worn one is changed first. It then has 90,
  // so the second call, still looking for 100, finds the bag piece.
  R().SetPieceDurability(11001, 100, 90, 0);
  EXPECT_EQ(R().FEquipment[6].Durability, 90);
  EXPECT_EQ(R().FBag1[0].Durability, 100);
  R().SetPieceDurability(11001, 100, 80, 0);
  EXPECT_EQ(R().FBag1[0].Durability, 80);
}

TEST_F(RoleTest, LearnedArtsAreSetRemovedAndPacked) {
  R().SetArt(1101, 10, 3);
  R().SetArt(1102, 0, 5);  // kept at level 0
  R().SetArt(1103, 4, 0);
  EXPECT_EQ(R().FArtCount, 3);
  // Level 0 together with experience 0 removes an art, and the later ones move up. Art 1102 above
  // stayed because it had experience 5.
  R().SetArt(1101, 0, 0);
  EXPECT_EQ(R().FArtCount, 2);
  EXPECT_EQ(R().FArts[0].Id, 1102);
  EXPECT_EQ(R().FArts[1].Id, 1103);
  EXPECT_EQ(R().FArts[2].Id, 0);

  R().FArts[0] = TWugonSlot{};
  R().PackArts();
  EXPECT_EQ(R().FArts[0].Id, 1103);
  EXPECT_EQ(R().FArts[1].Id, 0);
}

TEST_F(RoleTest, RemovingAnArtUnreadiesItAndTakesOffWhatNoLongerFits) {
  ScopedRequestBuilder requests;
  Item(11001, 1);
  // Rule 11 asks for level 1 of basic skill 1, which the role does not have. The sword is put on
  // by a direct write, and removing the art triggers the check that takes it off.
  ItemTable[ItemCodeMap[11001]].ReqBasicSkill = 11;  // basic skill 1
  ItemTable[ItemCodeMap[11001]].ReqBasicSkillMin = 1;
  R().SetArt(1101, 10, 0);
  R().FReadiedArts[4] = 1101;
  R().FEquipment[6] = TEquipSlot{int16_t(11001), 100, 0, 0};
  R().RemoveArt(1101);
  EXPECT_EQ(R().FReadiedArts[4], 0);
  EXPECT_EQ(R().FArtCount, 0);
  // A fatal check, because the next line reads the first request and the list could be empty.
  ASSERT_EQ(requests.Queued().size(), 1u);
  EXPECT_EQ(requests.Queued()[0].substr(0, 2), std::string("\x16\x06", 2));
}

TEST_F(RoleTest, TheNearbyPointStaysOnTheMap) {
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(7));
  wb_Mans->MyRole->SetX(3);
  wb_Mans->MyRole->SetY(500);
  for (int i = 0; i < 50; ++i) {
    uint16_t x = 1, y = 1;
    R().GetNearbyPoint(x, y);
    // An offset of up to 9 gives 12 at most. Ten less than 3 would be negative and wrap to about
    // 65529 in the unsigned result, which this bound would catch.
    EXPECT_LE(x, 12);
    EXPECT_GE(y, 490);
    EXPECT_LE(y, 509);
  }
}

TEST_F(RoleTest, RemovingPiecesAndTheirShortcutEntries) {
  GameSet = std::make_unique<Twb_GameSet>();
  Item(48036, 20);
  Item(31, 20);
  for (int i = 0; i < 2; ++i) R().AddItem(48036, 0, 5, 20);
  const TShortcutSlot shown{int16_t(48036), 0, 5, 1, 1, 1, 1};
  // The entry is put both on the bar and on its saved page, since removing the piece has to clear
  // both copies. It links place 1, which is why removing place 0 leaves it alone.
  GameSet->FShortcutPages[0][2] = shown;
  R().FShortcuts[2] = shown;
  R().FShortcuts[5] = TShortcutSlot{int16_t(31), 0, 1, 1, 0, 0, 1};  // keeps the bar non-empty
  R().RemoveItems(48036, 0, 5, 20, 1);  // removes slot 0; the bar entry stays
  EXPECT_EQ(R().FBag3[0].ItemId, 0);
  EXPECT_EQ(R().FShortcuts[2].ItemId, int16_t(48036));
  EXPECT_TRUE(R().RemoveItem(48036, 0, 5, 20));  // slot 1: the entry goes
  EXPECT_EQ(R().FShortcuts[2].ItemId, 0);
  EXPECT_EQ(GameSet->FShortcutPages[0][2].ItemId, 0);
  EXPECT_EQ(R().FItemCount, 0);
  // Both pieces are gone by now; finding no match gives false and is not an error.
  EXPECT_FALSE(R().RemoveItem(48036, 0, 5, 20));

  for (int i = 0; i < 3; ++i) R().AddItem(31, 1, 2, 0);
  R().AddItem(31, 1, 2, 4);
  // The last argument is a limit: 0 removes nothing, and 10 with only three matching pieces simply
  // removes those three. The piece in state 4 does not match state 0 and stays.
  R().RemoveItems(31, 1, 2, 0, 0);
  EXPECT_EQ(R().FItemCount, 4);
  R().RemoveItems(31, 1, 2, 0, 10);  // all three free ones, up to the top
  EXPECT_EQ(R().FItemCount, 1);
  R().RemoveItemsInState(31, 4, 5);
  EXPECT_EQ(R().FItemCount, 0);
  GameSet.reset();
}

TEST_F(RoleTest, SettlingPickUpsAndDrops) {
  Item(31, 20);
  R().AddItem(31, 4, 2, 0x80 | 3);  // a store-priced piece picked up
  // State 3 waits for an answer. True keeps the piece and frees it, and false takes it out of the
  // bag again.
  R().SettlePendingPickUp(31, 4, 2, true);
  EXPECT_EQ(R().FBag3[0].State, 0x80);  // free and still priced
  R().AddItem(31, 4, 2, 3);
  R().SettlePendingPickUp(31, 4, 2, false);
  EXPECT_EQ(R().FBag3[1].ItemId, 0);
  // A done drop with no piece in state 19 takes a free one.
  R().SettlePendingPlace(31, 4, 2, true);
  EXPECT_EQ(R().FItemCount, 0);
  R().AddItem(31, 4, 2, 19);
  // A refused drop returns the piece from state 19 to free.
  R().SettlePendingPlace(31, 4, 2, false);
  EXPECT_EQ(R().FBag3[0].State, 0);
  R().SetItemStorePrice(31, 4, 2, 77);
  EXPECT_TRUE(R().IsSlotPriced(3, 0));
  EXPECT_EQ(R().FBag3[0].StorePrice, 77);
  R().ClearStorePriceMarks();
  EXPECT_FALSE(R().IsSlotPriced(3, 0));
  EXPECT_TRUE(R().IsSlotUsable(3, 0));
  R().DeleteSlotItem(3, 0);
  EXPECT_EQ(R().FItemCount, 0);
}

TEST_F(RoleTest, RemovingAnItemCategoryFromTheChosenPlaces) {
  R().SetId(7);
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  PlayerManager->Add(7);
  R().SetSectId(15);
  struct Row {
    uint16_t Code;
    uint8_t Kind, Category;
    uint16_t Sect;
  } rows[] = {{11001, 5, 3, 15}, {11002, 5, 0, 15}, {12001, 12, 3, 9}, {31, 20, 3, 15}};
  // The category goes into UseType and the sect into OwnerSect. The four rows differ so that each
  // piece that stays does so for its own reason: category, sect or bag.
  for (const Row& r : rows) {
    Item(r.Code, r.Kind);
    ItemTable[ItemCodeMap[r.Code]].UseType = r.Category;
    ItemTable[ItemCodeMap[r.Code]].OwnerSect = r.Sect;
    R().AddItem(r.Code, 1, 1, 0);
  }
  R().AddItem(11001, 2, 1, 20);
  R().FBag1[2].StorePrice = 40;
  R().FWaistBag[3] = TWaistBagSlot{int16_t(11001), 1, 1, 0, 1};
  R().FEquipment[6] = TEquipSlot{int16_t(11001), 1, 1, 0};
  R().FShortcuts[1] = TShortcutSlot{int16_t(11001), 2, 1, 1, 2, 0, 1};
  R().FShortcuts[2] = TShortcutSlot{int16_t(12001), 1, 1, 1, 0, 0, 1};
  // Leaving the sect: bags 1 and 2, waist bag, equipment and bar; own sect only.
  R().RemoveItemsByCategory(211, 3, 1);
  // The places are bits, and 211 is 128 + 64 + 16 + 2 + 1. In the second call 2 is bag 2 and 128
  // the bar; the last argument limits the removal to the role's own sect.
  EXPECT_EQ(R().FBag1[0].ItemId, 0);
  EXPECT_EQ(R().FBag1[1].ItemId, 11002);  // another category
  EXPECT_EQ(R().FBag1[2].ItemId, 0);
  EXPECT_EQ(R().FBag1[2].StorePrice, 0);  // zero-filled
  EXPECT_EQ(R().FBag1[2].Present, 0);
  EXPECT_EQ(R().FBag2[0].ItemId, 12001);  // another sect's
  EXPECT_EQ(R().FBag3[0].ItemId, 31);     // bag 3 not chosen
  EXPECT_EQ(R().FWaistBag[3].ItemId, 0);
  EXPECT_EQ(R().FEquipment[6].ItemId, 0);
  EXPECT_EQ(R().FShortcuts[1].ItemId, 0);
  EXPECT_EQ(R().FShortcuts[2].ItemId, 12001);
  // Bag 1 held three pieces and lost the two of category 3, so the total went from 5 to 3.
  EXPECT_EQ(R().FBagItemCount[0], 1);
  EXPECT_EQ(R().FItemCount, 3);  // the waist, worn and bar pieces count nothing
  // Without the sect flag any sect's piece goes.
  R().RemoveItemsByCategory(2 | 128, 3, 0);
  EXPECT_EQ(R().FBag2[0].ItemId, 0);
  EXPECT_EQ(R().FShortcuts[2].ItemId, 0);
  EXPECT_EQ(R().FItemCount, 2);
}

TEST_F(RoleTest, ConsumingAShortcutEntryEmptiesItAtOneChargeOrNone) {
  R().FShortcuts[0] = TShortcutSlot{int16_t(31), 1, 3, 1, 0, 0, 1};
  R().FShortcuts[1] = TShortcutSlot{int16_t(31), 1, 0, 1, 0, 0, 1};
  R().FShortcuts[2] = TShortcutSlot{int16_t(31), 1, 1, 1, 0, 0, 1};
  // The entry is found by code, durability and charges, so the differing charges pick one of three
  // otherwise equal entries. 3 goes down to 2, while 0 and 1 both empty the entry.
  R().ConsumeShortcutEntry(31, 1, 3);
  EXPECT_EQ(R().FShortcuts[0].Charges, 2);
  R().ConsumeShortcutEntry(31, 1, 0);
  EXPECT_EQ(R().FShortcuts[1].ItemId, 0);
  R().ConsumeShortcutEntry(31, 1, 1);
  EXPECT_EQ(R().FShortcuts[2].ItemId, 0);
  EXPECT_EQ(R().FShortcuts[0].Charges, 2);
}

// Adds the globals that the bar calls work with. The game set holds the saved pages, and the
// control form loads one of them into the role's own bar.
class ShortcutBarTest : public RoleTest {
protected:
  void SetUp() override {
    RoleTest::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
    ControlForm = std::make_unique<Twb_ControlForm>();
    Item(31, 20);
  }
  // Releases in the reverse order of SetUp, the form before the game set and the base fixture
  // last.
  void TearDown() override {
    ControlForm.reset();
    GameSet.reset();
    RoleTest::TearDown();
  }
  // Fills a saved page only; the role's bar does not change until ShowPage loads it. Pages count
  // from 1 and the array from 0. Durability and charges of 9 keep these entries from matching the
  // pieces added in the tests.
  void FillPage(int Page) {
    for (TShortcutSlot& entry : GameSet->FShortcutPages[Page - 1])
      entry = TShortcutSlot{int16_t(31), 9, 9, 1, 0, 0, uint8_t(Page)};
  }
  void ShowPage(int Page) {
    GameSet->FShortcutPage = uint16_t(Page);
    ControlForm->LoadShortcutPage();
  }
};

TEST_F(ShortcutBarTest, AFullBarMovesOnToAPageWithRoom) {
  R().AddItem(31, 1, 2, 0);
  FillPage(7);
  ShowPage(7);
  // The result is the slot on the page that was turned to, so 0 is the first slot of page 8.
  EXPECT_EQ(R().AddToShortcutBar(3, 0), 0);
  EXPECT_EQ(GameSet->FShortcutPage, 8);
  EXPECT_EQ(R().FBag3[0].State, 20);
  EXPECT_EQ(GameSet->FShortcutPages[7][0].ItemId, 31);
  EXPECT_EQ(GameSet->FShortcutPages[7][0].Page, 8);

  // On page 50 the search starts again at page 1.
  for (int page = 1; page <= 50; ++page)
    if (page != 4) FillPage(page);
  ShowPage(50);
  R().AddItem(31, 1, 3, 0);
  EXPECT_EQ(R().AddToShortcutBar(3, 1), 0);
  EXPECT_EQ(GameSet->FShortcutPage, 4);
  // Page 4 has just received one entry; filling it leaves no page with room.
  FillPage(4);
  ShowPage(50);
  R().AddItem(31, 1, 4, 0);
  EXPECT_EQ(R().AddToShortcutBar(3, 2), -1);  // every page full
  // A failed attempt must leave the piece free, not marked as being on the bar.
  EXPECT_EQ(R().FBag3[2].State, 0);
}

TEST_F(ShortcutBarTest, ClearingASlotFreesItsPieceAndAnEmptyBarPagesOn) {
  R().AddItem(31, 0, 2, 0);
  R().AddItem(31, 0, 2, 0);
  EXPECT_EQ(R().AddToShortcutBar(3, 0), 0);
  EXPECT_EQ(R().AddToShortcutBar(3, 1), 1);
  // The second entry is still there, so the bar does not count as empty and page 1 stays.
  R().ClearShortcut(0);
  EXPECT_EQ(R().FBag3[0].State, 0);
  EXPECT_EQ(GameSet->FShortcutPage, 1);
  R().ClearShortcut(1);
  EXPECT_EQ(R().FBag3[1].State, 0);
  EXPECT_EQ(GameSet->FShortcutPage, 2);  // the cleared durability 0 leaves the bar empty

  // A used-up piece of 16013 shown on page 3 while page 1 is current.
  Item(16013, 1);
  ShowPage(3);
  R().AddItem(16013, 5, 1, 0);
  EXPECT_EQ(R().AddToShortcutBar(1, 0), 0);
  ShowPage(1);
  // The cleared slot keeps durability 5: the bar does not count as empty.
  EXPECT_TRUE(R().RemoveItem(16013, 5, 1, 20));
  // The bar turns to the page where the entry was found, and the slots checked next are those of
  // page 3.
  EXPECT_EQ(GameSet->FShortcutPage, 3);
  EXPECT_EQ(R().FShortcuts[0].ItemId, 0);
  EXPECT_EQ(GameSet->FShortcutPages[2][0].ItemId, 0);
}

TEST_F(ShortcutBarTest, APieceAboutToBeUsedLeavesTheBarSlotThatHoldsIt) {
  // Two like pieces of a linked kind (35) on slots 0 and 1: only the one of
  // the named bag slot leaves.
  Item(45010, 35);
  R().AddItem(45010, 3, 1, 0);
  R().AddItem(45010, 3, 1, 0);
  ASSERT_EQ(R().AddToShortcutBar(3, 0), 0);
  ASSERT_EQ(R().AddToShortcutBar(3, 1), 1);
  R().ClearShortcutForPiece(45010, 3, 1, 1);
  // Ids are held in signed 16 bits, where 45010 becomes -20526, so the value is cast back before
  // it is compared.
  EXPECT_EQ(uint16_t(R().FShortcuts[0].ItemId), 45010);
  EXPECT_EQ(R().FShortcuts[1].ItemId, 0);
  EXPECT_EQ(R().FBag3[0].State, 20);
  EXPECT_EQ(R().FBag3[1].State, 0);

  // An unlinked piece of any item (no tracked id) leaves by its code,
  // durability and charges; another piece clears nothing.
  R().AddItem(31, 0, 2, 0);
  // The piece takes bar slot 1, the first free one, since slot 0 is still held.
  ASSERT_EQ(R().AddToShortcutBar(3, 2), 1);
  R().ClearShortcutForPiece(31, 0, 2, 3);
  EXPECT_EQ(R().FShortcuts[1].ItemId, 31);
  R().ClearShortcutForPiece(31, 0, 2, 2);
  EXPECT_EQ(R().FShortcuts[1].ItemId, 0);
  EXPECT_EQ(R().FBag3[2].State, 0);
  EXPECT_EQ(uint16_t(R().FShortcuts[0].ItemId), 45010);
}

TEST_F(ShortcutBarTest, RemovingFromThePagesStopsWhereTheCountIsReached) {
  GameSet->FShortcutPages[3][1] = TShortcutSlot{int16_t(31), 1, 2, 1, 0, 0, 4};
  GameSet->FShortcutPages[8][6] = TShortcutSlot{int16_t(31), 1, 2, 1, 0, 0, 9};
  GameSet->FShortcutPages[20][0] = TShortcutSlot{int16_t(31), 1, 2, 1, 0, 0, 21};
  R().RemoveFromShortcutPages(31, 2);
  // The count of 2 is reached on page 9, so that page is shown in the end and the entry on page 21
  // is never removed.
  EXPECT_EQ(GameSet->FShortcutPage, 9);
  EXPECT_EQ(R().FLastClearedPage, 9);
  EXPECT_EQ(GameSet->FShortcutPages[8][6].ItemId, 0);
  EXPECT_EQ(GameSet->FShortcutPages[20][0].ItemId, 31);
  // Only the bar shown is counted: page 21 still holds an entry of this item.
  EXPECT_EQ(R().CountShortcutItem(31), 0);
}

TEST_F(ShortcutBarTest, OfASpecialKindOneItemOnlyTheSelectedPieceLeavesThePages) {
  Item(11178, 5);
  ItemForm = std::make_unique<Twb_ItemForm>();
  // The selected piece has durability 7. Without that rule the entry on page 2, which comes first
  // but has durability 4, would be the one removed.
  ItemForm->FQuickId = 11178;
  ItemForm->FQuickDurability = 7;
  ItemForm->FQuickCharges = 2;
  GameSet->FShortcutPages[1][0] = TShortcutSlot{int16_t(11178), 4, 2, 1, 0, 0, 2};
  GameSet->FShortcutPages[5][3] = TShortcutSlot{int16_t(11178), 7, 2, 1, 0, 0, 6};
  R().RemoveFromShortcutPages(11178, 1);
  EXPECT_EQ(GameSet->FShortcutPages[1][0].ItemId, 11178);
  EXPECT_EQ(GameSet->FShortcutPages[5][3].ItemId, 0);
  EXPECT_EQ(GameSet->FShortcutPage, 6);
  ItemForm.reset();
}

TEST_F(RoleTest, WaistBagExchangesAreSpacedAndCheckTheLoad) {
  ScopedRequestBuilder requests;
  Item(31, 20, 30);
  Item(32, 20, 0);
  TickClock = 900000;
  R().AddItem(32, 0, 1, 0);
  R().AddItem(32, 0, 1, 0);
  R().PutIntoWaistBag(0, 3, 0);
  EXPECT_EQ(R().FWaistBag[0].State, 22);
  EXPECT_EQ(R().FWaistBag[0].SourceBag, 3);
  // A piece in the waist bag no longer counts among the carried ones.
  EXPECT_EQ(R().FItemCount, 1);
  TickClock += 400;
  R().PutIntoWaistBag(1, 3, 1);  // within 500 ms: ignored
  EXPECT_EQ(R().FWaistBag[1].ItemId, 0);
  // The call inside the 500 ms sent nothing either.
  EXPECT_EQ(requests.Queued().size(), 1u);

  // Taking a 30-weight piece out with a load of 170.
  R().FWaistBag[2] = TWaistBagSlot{int16_t(31), 1, 2, 0, 3};
  Item(33, 1, 20);
  for (int slot = 1; slot <= 5; ++slot) R().FEquipment[slot] = TEquipSlot{int16_t(31), 0, 0, 0};
  R().FEquipment[6] = TEquipSlot{int16_t(33), 0, 0, 0};
  // Five worn pieces of 30 and one of 20. Taking out another 30 makes 200, one more than the
  // capacity of 199 set below.
  ASSERT_EQ(R().GetLoad(), 170);
  R().FStrength = 18;      // 90
  R().FConstitution = 35;  // + 105
  R().FLoadBonus = 4;      // capacity 199
  R().TakeFromWaistBag(2);
  EXPECT_EQ(R().FWaistBag[2].ItemId, 31);
  EXPECT_EQ(Notices().back(), GB("负重超载，无法拿霹雳腰包上的东西"));
  R().FLoadBonus = 5;       // 200
  // 170 + 30 now equals the capacity of 200, and a load that just reaches the limit is allowed.
  R().TakeFromWaistBag(2);
  EXPECT_EQ(R().FWaistBag[2].ItemId, 0);
  EXPECT_EQ(R().CountItem(31), 1);
  R().ReleaseSwappedItem(31, 1, 2);
  EXPECT_EQ(R().CountFreeItem(31), 1);
}

TEST_F(RoleTest, BoundSwitchedOnAndWaistPackPiecesStayOutOfTheWaistBag) {
  ScopedRequestBuilder requests;
  struct Case {
    uint16_t Id;
    uint8_t TransferClass;
    uint16_t Durability;
    const char* Notice;  // nullptr: it goes in
  } cases[] = {{34, 8, 0, "此物品不可存放"},    {35, 4, 0, "此物品不可存放"},
               {36, 12, 0, "此物品不可存放"},   {40943, 0, 0, "此物品不可存放"},
               {58405, 12, 0, nullptr},         {37, 5, 0, nullptr},
               {11178, 0, 0, "该物品已启用，无法执行此动作"}, {11178, 0, 3 + 4, nullptr}};
  TickClock = 900000;
  for (const Case& c : cases) {
    Item(c.Id, 20);
    // The class is stored in UseType. Classes 4, 8 and 12 are refused and 5 is accepted, while
    // 58405 goes in despite 12 and 40943 is refused despite 0. For 11178 the durability decides: 0
    // is refused and 7 goes in.
    ItemTable[ItemCodeMap[c.Id]].UseType = c.TransferClass;
    R().AddItem(c.Id, c.Durability, 232, 0);
    QueuedNotices().clear();
    // Exactly 500 ms is enough between two exchanges; a smaller step would have the call ignored
    // without a notice.
    TickClock += 500;
    R().PutIntoWaistBag(0, 3, 0);
    if (c.Notice) {
      EXPECT_EQ(R().FWaistBag[0].ItemId, 0) << c.Id;
      EXPECT_EQ(Notices(), std::vector<std::string>{GB(c.Notice)}) << c.Id;
      // A refused piece is still in the bag. It has to go, because each round takes its piece from
      // place 0.
      R().RemoveItem(c.Id, c.Durability, 232, 0);
    } else {
      EXPECT_EQ(R().FWaistBag[0].ItemId, int16_t(c.Id)) << c.Id;
      R().FWaistBag[0] = TWaistBagSlot{};
    }
    R().CompactBags();
  }
}

TEST_F(RoleTest, MedicineChest) {
  // Fills every entry with a code of its own, so the next new code finds no room.
  for (int i = 0; i < Twb_Role::ChestEntries; ++i) R().AddToChest(uint16_t(1000 + i), 1);
  R().AddToChest(2000, 4);  // no entry left: lost
  EXPECT_EQ(R().GetChestCount(2000), -1);
  R().AddToChest(1000, 65535);  // held at the top of 16 bits
  // The entry held 1, so the sum of 65536 would wrap to 0 in 16 bits.
  EXPECT_EQ(R().GetChestCount(1000), 65535);
  R().TakeFromChest(1001, 5);  // more than it holds: emptied
  EXPECT_EQ(R().FindChestEntry(1001), -1);
  R().AddToChest(2000, 4);  // the freed entry
  EXPECT_EQ(R().FindChestEntry(2000), 1);
  EXPECT_FALSE(R().IsChestEmpty());
  R().ClearChest();
  EXPECT_TRUE(R().IsChestEmpty());
}

TEST_F(ShortcutBarTest, SetSwapAndWipe) {
  Item(45002, 35);  // a linked kind
  R().AddItem(31, 1, 2, 0);
  R().AddItem(45002, 1, 3, 0);
  R().SetShortcut(4, 3, 0);
  // Slot 4 is already taken. Replacing the entry must free the old piece, or it would stay marked
  // as on the bar with no entry for it.
  R().SetShortcut(4, 3, 1);  // the first piece is freed again
  EXPECT_EQ(R().FBag3[0].State, 0);
  EXPECT_EQ(R().FBag3[1].State, 20);
  EXPECT_EQ(R().FShortcuts[4].Linked, 1);
  EXPECT_EQ(R().FShortcuts[4].Bag3Slot, 1);
  EXPECT_EQ(GameSet->FShortcutPages[0][4].ItemId, int16_t(45002));
  int bag = 0, place = 0;
  EXPECT_TRUE(R().FindShortcutItemSlot(45002, 1, 3, bag, place));
  EXPECT_EQ(place, 1);
  ShowPage(1);
  R().FShortcuts[4] = TShortcutSlot{int16_t(45002), 1, 3, 1, 1, 1, 1};
  R().SwapShortcuts(4, 6);
  EXPECT_EQ(R().FShortcuts[6].ItemId, int16_t(45002));
  // The slot left empty by the swap still carries its page number.
  EXPECT_EQ(R().FShortcuts[4].Page, 1);
  R().WipeShortcut(6);
  EXPECT_TRUE(R().IsShortcutBarEmpty());
  // ClearShortcut would have set the piece free; here it keeps state 20 without an entry on the
  // bar.
  EXPECT_EQ(R().FBag3[1].State, 20);  // wiping leaves the piece alone
}

}  // namespace
