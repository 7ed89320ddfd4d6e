// The conditions of map events judged against the own character, his pets,
// his sect's posts and the game clock.
#include <gtest/gtest.h>

#include <vector>

#include "scene/Mirt_EventCheck.h"
#include "scene/Mirt_EventClass.h"
#include "frame/wb_controlform.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "testkit/effect_fixture.h"
#include "world/wb_faction.h"
#include "world/wb_player.h"

namespace {

// Runs each condition through CheckConditions rather than calling Check directly, so the copying
// of fields by type is tested along with the judgement. The expected results depend on the global
// role, clock and managers at the moment Holds is called, so a test sets these first and changes
// them between calls.
class EventConditions : public EffectFixture {
protected:
  // Whether event 0, with C its only condition, holds now.
  static bool Holds(const TMirt_Condition& C) {
    // The count must cover entry 0, because CheckConditions fails a condition number that is not
    // below it.
    EventPack->Conditions.Count = 1;
    EventPack->Conditions.Items[0] = C;
    EventPack->Events.Items[0].Conditions = {0};
    return EventPack->CheckConditions(0);
  }
  // Fills the six numbers in order; the tests put -1 in most places that the type under test does
  // not read.
  static TMirt_Condition Numbers(uint8_t Type, int32_t N1, int32_t N2, int32_t N3, int32_t N4, int32_t N5,
                                 int32_t N6) {
    TMirt_Condition c;
    c.Type = Type;
    c.Num1 = N1;
    c.Num2 = N2;
    c.Num3 = N3;
    c.Num4 = N4;
    c.Num5 = N5;
    c.Num6 = N6;
    return c;
  }
  static TMirt_Condition WithAttribute(uint8_t Type, uint16_t Key, int32_t Value) {
    TMirt_Condition c;
    c.Type = Type;
    c.Attributes = {{Key, Value}};
    return c;
  }
  struct Case {
    const char* What;
    TMirt_Condition Condition;
    bool Expected;
  };
  // A mismatch does not stop the loop, so one run reports every failing case by its label.
  static void Expect(const std::vector<Case>& Cases) {
    for (const Case& c : Cases) EXPECT_EQ(Holds(c.Condition), c.Expected) << c.What;
  }
};

TEST_F(EventConditions, TheCharacterAndTheClock) {
  OwnRole->FStrength = 50;
  // Kind 1, skill 6 at level 10, which a condition addresses as 21005.
  OwnRole->FHighSkills[0] = {1, 6, 10, 0};
  TMirt_Condition slot6Empty;
  slot6Empty.Type = 5;
  slot6Empty.Equip[1] = 1;  // the second position is equipment slot 6
  TMirt_Condition noItem;
  noItem.Type = 2;
  noItem.Items = {{1001, 1}};
  TMirt_Condition months, firstDoubleHour;
  months.Type = firstDoubleHour.Type = 6;
  months.TimeMin[1] = 3;
  months.TimeMax[1] = 5;
  // 0 is a real bound, since only 255 means absent; with both ends 0 just the first double-hour
  // passes.
  firstDoubleHour.TimeMin[3] = firstDoubleHour.TimeMax[3] = 0;
  TMirt_Condition emptyAll, emptyAny;
  emptyAll.Type = 1;
  emptyAny.Type = 11;
  SceneCtrl->FMonth = 2;
  SceneCtrl->FDoubleHour = 0;
  Expect({{"strength 50 at least 50", WithAttribute(1, 30, 50), true},
          {"strength 50 at least 51", WithAttribute(1, 30, 51), false},
          {"strength 50 below 51", WithAttribute(2, 30, 51), true},
          {"no piece of item 1001: fewer than one", noItem, true},
          {"every entry of empty lists", emptyAll, true},
          {"one entry of empty lists", emptyAny, false},
          {"slot 6 empty", slot6Empty, true},
          {"month field 2 in months 3-5", months, true},
          {"first double-hour", firstDoubleHour, true},
          {"status 0", Numbers(21, -1, 0, -1, 0, -1, 1), false},
          {"type 31 with 3", Numbers(31, -1, 3, -1, 0, -1, 0), true},
          {"high skill (1, 6) at least 10", Numbers(32, -1, 4, -1, 21005, 1, 10), true},
          {"high skill (1, 6) at least 11", Numbers(32, -1, 4, -1, 21005, 1, 11), false},
          {"high skill id 11 is past the table", Numbers(32, -1, 4, -1, 21011, 1, 0), false}});
  // The same condition now fails because a wanted 1 accepts only an empty slot.
  OwnRole->FEquipment[6].ItemId = 500;
  EXPECT_FALSE(Holds(slot6Empty));
  // Field 5 is the sixth month, above the upper bound, which becomes 4 after the shift.
  SceneCtrl->FMonth = 5;
  EXPECT_FALSE(Holds(months));
  // Field 1 is the second month, below the lower bound, which becomes 2 after the shift.
  SceneCtrl->FMonth = 1;
  EXPECT_FALSE(Holds(months));
  SceneCtrl->FDoubleHour = 1;
  EXPECT_FALSE(Holds(firstDoubleHour));
}

TEST_F(EventConditions, AllEighteenMapPiecesFound) {
  const TMirt_Condition allPieces = Numbers(31, -1, 15, -1, 0, -1, 0);
  // The result is false and not a pass by default: with no window there are no pieces to look at.
  EXPECT_FALSE(Holds(allPieces)) << "without the control panel";
  ControlForm = std::make_unique<Twb_ControlForm>();
  for (uint8_t& found : ControlForm->FMazePieces) found = 1;
  EXPECT_TRUE(Holds(allPieces));
  // A single missing piece is enough to fail; index 17 is the last of the eighteen.
  ControlForm->FMazePieces[17] = 0;
  EXPECT_FALSE(Holds(allPieces)) << "piece 18 missing";
  // The panel is a global, so it is released here to keep it from reaching later tests.
  ControlForm.reset();
}

TEST_F(EventConditions, ThePetsWithTheCharacterAndTheCurrentPetsValues) {
  // Slots 1 and 3 make the count of all pets 2. Slot 4 shares kind 52002 with slot 3 but is not in
  // use, so that kind counts 1.
  OwnRole->FPets[1].InUse = OwnRole->FPets[3].InUse = 1;
  OwnRole->FPets[1].Kind = 52001;
  OwnRole->FPets[3].Kind = 52002;
  OwnRole->FPets[4].Kind = 52002;  // a slot not in use counts for nothing
  OwnRole->FPets[1].Tameness = 40;
  // Selects slot 1, whose tameness of 40 the cases of types 23 to 26 compare; these types become
  // comparisons 1 to 4.
  OwnRole->FCurPet = 1;
  Expect({{"two pets, exactly 2", Numbers(22, 3, 1, -1, 2, -1, 0), true},
          {"two pets, at least 3", Numbers(22, 1, 1, -1, 3, -1, 0), false},
          {"one of kind 52002, exactly 1", Numbers(22, 3, 52002, -1, 1, -1, 0), true},
          {"none of kind 52003, below 1", Numbers(22, 2, 52003, -1, 1, -1, 0), true},
          {"a comparison outside 1-4", Numbers(22, 5, 1, -1, 0, -1, 0), false},
          {"tameness 40 at least 40", WithAttribute(23, 1, 40), true},
          {"tameness 40 below 40", WithAttribute(24, 1, 40), false},
          {"tameness 40 equal to 40", WithAttribute(25, 1, 40), true},
          {"tameness 40 other than 40", WithAttribute(26, 1, 40), false},
          {"a value number outside the pet's values", WithAttribute(23, 99, 0), false}});
  // A bound of at least 0 would hold for a tameness of 40, so the false result comes from the lack
  // of a current pet, not from the value.
  OwnRole->FCurPet = 0;
  EXPECT_FALSE(Holds(WithAttribute(23, 1, 0))) << "no current pet";
}

TEST_F(EventConditions, TheSectPostsOfTheOwnCharacter) {
  Twb_Player* own = PlayerManager->GetPlayer(PlayerManager->IndexOf(1001));
  // Stops the test before own is dereferenced below.
  ASSERT_NE(own, nullptr);
  own->FSectId = 25;  // the first post row
  // Posts count from 1 and columns from 0, so post 3 is column 2.
  FactionManager->FPostHolders[0][2] = 1001;  // post 3
  // This post lies within 4 to 7, so that range would wrongly hold if the holder's id were
  // ignored.
  FactionManager->FPostHolders[0][5] = 77;    // post 6, another player
  // In these cases the numbers after the leading -1 and 1 are the sect comparison, the sect, the
  // post selector and the post. Selector 9 passes once the earlier tests are met, so the cases
  // with posts 8 and 0 show the limits of the post number alone.
  Expect({{"post 3 held", Numbers(32, -1, 1, 3, 25, 3, 3), true},
          {"post 4 held", Numbers(32, -1, 1, 3, 25, 3, 4), false},
          {"post 6 held by another", Numbers(32, -1, 1, 3, 25, 3, 6), false},
          {"post 4 not held", Numbers(32, -1, 1, 3, 25, 4, 4), true},
          {"post 3 not held", Numbers(32, -1, 1, 3, 25, 4, 3), false},
          {"a post from 2 to 7", Numbers(32, -1, 1, 3, 25, 1, 2), true},
          {"a post from 4 to 7", Numbers(32, -1, 1, 3, 25, 1, 4), false},
          {"a post from 1 to 3", Numbers(32, -1, 1, 3, 25, 2, 3), true},
          {"a post from 1 to 2", Numbers(32, -1, 1, 3, 25, 2, 2), false},
          {"another selector", Numbers(32, -1, 1, 3, 25, 9, 4), true},
          {"the sect is not 26", Numbers(32, -1, 1, 3, 26, 3, 3), false},
          {"no sect comparison", Numbers(32, -1, 1, 0, 26, 3, 3), true},
          {"post 8", Numbers(32, -1, 1, 3, 25, 9, 8), false},
          {"post 0", Numbers(32, -1, 1, 3, 25, 9, 0), false}});
  // Comparison 0 skips the sect test, post 3 is in range and selector 9 would pass, so only the
  // rule that sect 0 fails can give false.
  own->FSectId = 0;
  EXPECT_FALSE(Holds(Numbers(32, -1, 1, 0, 0, 9, 3))) << "no sect";
}

}  // namespace
