/*
 * Checks the display state of characters through small tables of cases: emote lines, speech, shown
 * equipment, item effects and repaired names. The fixture builds the global managers, three men
 * and a fixed clock, so that time stamps can be compared exactly. Emote lines are read back from
 * the note form, the other results straight from the man's fields. The globals are torn down after
 * each test, so no state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "chat/wb_noteform.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// The own man 1 ("Me") and the men 2 ("Bee") and 3 ("Cy") on the map;
// player 4 ("Dan") only in the directory.
class ManDisplays : public ::testing::Test {
protected:
  ManDisplays() {
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    NoteForm = std::make_unique<Twb_NoteForm>();
    const char* names[] = {"Me", "Bee", "Cy"};
    // Needs both managers above: the man manager adds the man, and his player record takes the
    // name.
    for (int32_t id = 1; id <= 3; ++id) Man(id, names[id - 1]);
    wb_Mans->MyRole = wb_Mans->FindMan(1);
    PlayerManager->GetPlayer(PlayerManager->Add(4))->SetName("Dan");
    // A fixed, nonzero time, so a stamp taken from the clock differs from a field left at zero.
    TickClock = 5000;
  }
  ~ManDisplays() override {
    // Released in the reverse order of creation.
    NoteForm.reset();
    wb_Mans.reset();
    PlayerManager.reset();
    TickClock = 0;
  }
  static void Man(int32_t Id, const char* Name) {
    wb_Mans->GetMan(wb_Mans->AddMan(Id))->FPlayer->SetName(Name);
  }
  static Twb_Man& Of(int32_t Id) { return *wb_Mans->FindMan(Id); }
  static std::string LastLine() { return NoteForm->LastStoredLine(); }
};

}  // namespace

// The cases run through all nine text columns. Player 4 has a name in the directory but no man on
// the map, so his line ends without a name.
TEST_F(ManDisplays, EmoteLinesFollowWhoActsTowardWhom) {
  struct Case {
    const char* Name;
    int32_t Actor, Target;
    uint8_t Emote;
    std::string Line;
  };
  const Case cases[] = {
      {"own man alone", 1, 0, 0, GB("你气的满脸通红，一副怒发冲冠的模样。")},
      {"another alone", 2, 0, 0, "Bee" + GB("气的满脸通红，一副怒发冲冠的模样。")},
      {"own man toward another", 1, 2, 0, GB("你气愤的注视著") + "Bee"},
      {"another toward a third", 2, 3, 0, "Bee" + GB("气愤的注视著") + "Cy"},
      {"toward one not on the map", 2, 4, 0, "Bee" + GB("气愤的注视著")},
      {"another toward the own man", 2, 1, 0, "Bee" + GB("似乎对你非常的生气，你最好小心一点罗！")},
      {"the own man toward himself", 1, 1, 0, GB("你因为自己的愚蠢而气的直跺脚。")},
      {"another toward himself", 2, 2, 0, "Bee" + GB("不知道为了什么在生自己的气。")},
      {"the master greeting", 2, 1, 27, "Bee" + GB("用崇拜的眼神注视著您说：『师父好！！』")},
      {"the own master greeting", 1, 3, 27, GB("你用崇拜的眼神注视著师父") + "Cy" + GB("说：『师父好！！』")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Of(c.Actor).DoEmote(c.Emote, c.Target);
    EXPECT_EQ(LastLine(), c.Line);
    // 7 is the kind DoEmote hands to ChatLine.
    EXPECT_EQ(NoteForm->Row(NoteForm->RowCount() - 1).Info.Kind, 7);
  }
  // The last case in which man 2 acts is the master greeting, so his fields hold emote 27.
  EXPECT_EQ(Of(2).FEmoteOn, 1);
  EXPECT_EQ(Of(2).FEmoteTime, 5000u);
  EXPECT_EQ(Of(2).FEmoteFrames, 5);  // emote 27
  Of(3).DoEmote(22, 0);
  EXPECT_EQ(Of(3).FEmoteFrames, 4);
  // Beyond the table: the face is set, then no line.
  const int32_t rows = NoteForm->RowCount();
  // Cleared first, so that finding 1 after the throw proves the face was set before the row check.
  Of(3).FEmoteOn = 0;
  EXPECT_THROW(Of(3).DoEmote(28, 0), ERangeError);
  EXPECT_EQ(Of(3).FEmoteOn, 1);
  EXPECT_EQ(NoteForm->RowCount(), rows);
}

TEST_F(ManDisplays, SpeechRestartsAndShownItemsKeepToSlots136) {
  Twb_Man& bee = Of(2);
  bee.Say("hi", false);
  EXPECT_EQ(bee.FSayOffsetX, -83);
  EXPECT_EQ(bee.FSayOffsetY, -118);
  // The clock moves on so that the second speech's time differs from the first's.
  TickClock = 6500;
  bee.Say("again", false);
  EXPECT_EQ(bee.FSayText, "again");
  EXPECT_EQ(bee.FSayTime, 6500u);
  // Slot 2 has no shown place, so the call must leave all the places empty.
  bee.SetEquipment(2, 100, 5, 1);
  for (const TManEquip& item : bee.FEquip) EXPECT_EQ(item.ItemId, 0);
  // Slot 6 is shown at place 2.
  bee.SetEquipment(6, 100, 5, 1);
  EXPECT_EQ(bee.FEquip[2].ItemId, 100);
  EXPECT_EQ(bee.FEquip[2].Durability, 5);
  bee.ClearEquipment(6);
  EXPECT_EQ(bee.FEquip[2].ItemId, 0);
}

TEST_F(ManDisplays, ItemEffectsByItem) {
  struct Case {
    int32_t Item, DX, DY, Effect;
  };
  // The range is tested at both ends: 58512 gives 900011 + 3 = 900014.
  const Case cases[] = {{40304, -5, -40, 900001}, {40305, -1, -35, 900004}, {40306, 0, -40, 900005},
                        {58509, 0, -40, 900011},  {58512, 0, -40, 900014}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Item);
    Twb_Man& bee = Of(2);
    // Cleared in each round, so the flag must come from this call and not from the case before.
    bee.FSkillShowOn = 0;
    bee.ShowSkillByItem(c.Item);
    EXPECT_EQ(bee.FSkillShowOn, 1);
    EXPECT_EQ(bee.FSkillShowDX, c.DX);
    EXPECT_EQ(bee.FSkillShowDY, c.DY);
    EXPECT_EQ(bee.FSkillShowId, c.Effect);
    EXPECT_EQ(bee.FSkillShowDuration, 45000u);
    EXPECT_EQ(bee.FSkillShowTime, 5000u);
    EXPECT_EQ(bee.FSkillShowMode, 0);
  }
  // One past the range, on a man who has shown no effect yet: the call must return without
  // switching it on.
  Of(3).ShowSkillByItem(58513);
  EXPECT_EQ(Of(3).FSkillShowOn, 0);
}

TEST_F(ManDisplays, DisplayNamesRepairTheirEdges) {
  struct Case {
    std::string Name, Shown;
  };
  // The two-byte cases check that a pair is replaced as a whole, at the edges alone, and that a
  // code outside the repaired range stays as it is.
  const Case cases[] = {
      {" ab", "\x0A" "ab"},
      {"ab ", "ab\x0A"},
      {"a b", "a b"},
      {"\xA1\x40x\xA1\x40", "\xA1\xB7x\xA1\xB7"},
      {"x\xA1\x40y", "x\xA1\x40y"},   // only the edges
      {"\xC8\x58", "\xC8\x58"},       // past the plate's 56 codes
      {"", ""},
  };
  for (const Case& c : cases) {
    // Writes the field directly, without SetName; the repair still follows, because GetDisplayName
    // compares the name itself.
    Of(2).FPlayer->FName = c.Name;
    EXPECT_EQ(Of(2).GetDisplayName(), c.Shown);
  }
  // The kept repair follows every new name, an empty one too.
  Of(2).FPlayer->SetName(" cd");
  EXPECT_EQ(Of(2).GetDisplayName(), "\x0A" "cd");
  Of(2).FPlayer->SetName("");
  EXPECT_EQ(Of(2).GetDisplayName(), "");
  // A man without a player record is shown with an empty name.
  Of(2).FPlayer = nullptr;
  EXPECT_EQ(Of(2).GetDisplayName(), "");
}
