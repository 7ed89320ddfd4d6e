// The gathering, farming and tool messages as the server sends them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/ComChoose.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"

namespace {

using Strings = std::vector<std::string>;

// Test bodies go through the same dispatch table the handlers register in, and the results are
// read back from the role, the work object and the notices.
class Gathering : public ItemWindowsFixture {
protected:
  Gathering() {
    RegisterAllHandlers(FTable);
    // The handlers write into this global, so it has to exist before the first message and is
    // dropped again after each test.
    MirtWork = std::make_unique<TMirt_Work>();
    Item(5001, 30, "木材");
    Item(11182, 30);
    Item(44300, 30, "菜籽");
  }
  ~Gathering() override { MirtWork.reset(); }
  void Receive(uint8_t Code, const std::string& Body) { FTable.Dispatch(*StageCtrl, Code, Body); }
  // [code:2][count][skill kind][level][experience:4]
  static std::string GatherBody(uint16_t Code, uint8_t Count, uint8_t Kind, uint8_t Level, int32_t Exp) {
    // Nine bytes in all. Going through uint32_t keeps the bit pattern of a negative experience.
    return Le16(Code) + char(Count) + char(Kind) + char(Level) + Le32(uint32_t(Exp));
  }
  // Low byte first: 44300 is 0xAD0C and goes out as 0C AD. The brace list builds exactly two
  // characters, so a zero byte is kept.
  static std::string Le16(uint16_t V) { return std::string{char(V & 0xFF), char(V >> 8)}; }
  static std::string Le32(uint32_t V) { return Le16(uint16_t(V & 0xFFFF)) + Le16(uint16_t(V >> 16)); }

  ReceiveTable FTable;
};

TEST_F(Gathering, AGainFillsTheBagAndTheSkillValuesAFailureOnlyTheValues) {
  Receive(100, GatherBody(5001, 3, 1, 7, 900));
  EXPECT_EQ(OwnRole->CountItem(5001), 3);
  // Reading the notices also empties them, so each later check sees only what came since the one
  // before.
  EXPECT_EQ(Notices(), Strings{GB("得到 木材")});
  EXPECT_EQ(OwnRole->FLifeSkills[1].Level, 7);
  EXPECT_EQ(OwnRole->FLifeSkills[1].Exp, 900);

  // The fishing step failed: the fishing notice and the values alone.
  MirtWork->FWorkKind = 2;
  // Count 0 is the failure. The kind byte 2 picks the slot of FLifeSkills that takes level 4 and
  // experience 55.
  Receive(100, GatherBody(5001, 0, 2, 4, 55));
  EXPECT_EQ(OwnRole->CountItem(5001), 3);
  EXPECT_EQ(Notices(), Strings{GB("鱼都不吃饵,等到快睡着...")});
  EXPECT_EQ(OwnRole->FLifeSkills[2].Level, 4);
  EXPECT_EQ(OwnRole->FLifeSkills[2].Exp, 55);

  // Some items' results are not the client's to show.
  Receive(100, GatherBody(11182, 2, 3, 9, 1));
  EXPECT_EQ(OwnRole->CountItem(11182), 0);
  EXPECT_TRUE(Notices().empty());
  // The whole message is dropped, not just the pieces: level 9 was sent for kind 3 and the slot
  // stays at 0.
  EXPECT_EQ(OwnRole->FLifeSkills[3].Level, 0);
  // Too short for its experience: nothing.
  Receive(100, GatherBody(5001, 1, 1, 8, 1).substr(0, 8));
  // Eight of the nine bytes arrived. A handler adding the piece before checking the length would
  // leave 4 here.
  EXPECT_EQ(OwnRole->CountItem(5001), 3);
}

TEST_F(Gathering, PlantingMarksTheAreaAndOnlyTheOwnPlantingIsAnnounced) {
  // [worker:4][area][item:2][result]. Areas count from 1 on the wire, so area 4 is FFarmPlots[3].
  Receive(102, Le32(7777) + char(4) + Le16(44300) + char(1));
  EXPECT_EQ(MirtWork->FFarmPlots[3].Worker, 7777);
  EXPECT_EQ(MirtWork->FFarmPlots[3].Item, 44300);
  EXPECT_EQ(MirtWork->FFarmPlots[3].Stage, 1);
  EXPECT_TRUE(Notices().empty());
  // 1001 is the own role's id, which is what brings the notice; the planting by 7777 above stayed
  // silent.
  Receive(102, Le32(1001) + char(5) + Le16(44300) + char(1));
  EXPECT_EQ(Notices(), Strings{GB("种下菜籽")});
  Receive(102, Le32(1001) + char(5) + Le16(44300) + char(2));
  EXPECT_EQ(Notices(), Strings{GB("播种失败!")});
  // An area outside the twenty: nothing.
  Receive(102, Le32(7777) + char(21) + Le16(44300) + char(1));
  EXPECT_TRUE(Notices().empty());
}

TEST_F(Gathering, AreaTimersFillTheAreasInOrderUpToTheTwentieth) {
  std::string body;
  // Four bytes a record with no area number: the position in the message alone picks the plot.
  for (int n = 1; n <= 3; ++n) body += char(2) + Le16(uint16_t(44300 + n)) + char(n);
  Receive(108, body);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(MirtWork->FFarmPlots[n - 1].Item, 44300 + n);
    // The last byte is scaled by 1000, so 3 becomes 3000.
    EXPECT_EQ(MirtWork->FFarmPlots[n - 1].Timer, uint32_t(n) * 1000);
  }
  EXPECT_EQ(MirtWork->FFarmPlots[3].Item, 0);
  body.clear();
  for (int n = 1; n <= 21; ++n) body += char(1) + Le16(1) + char(1);
  Receive(108, body);  // the 21st record ends the message
  EXPECT_EQ(MirtWork->FFarmPlots[19].Item, 1);
}

TEST_F(Gathering, AFlagIndexOutsideItsKindOrAValueTooLargeEndsTheMessage) {
  // 109: kind 1 (57 flags), two pairs; the first index is out of range.
  Receive(109, std::string{1, 2, 58, 1, 3, 1});
  // Index 58 ends the message, so the valid pair for index 3 behind it is not applied either.
  EXPECT_EQ(MirtWork->AreaState(1, 3), 0);
  // Two groups of [kind][pairs] follow each other: kind 1 with indexes 3 and 57, its last valid
  // one, then kind 2 with index 53.
  Receive(109, std::string{1, 2, 3, 1, 57, 1, 2, 1, 53, 1});
  EXPECT_EQ(MirtWork->AreaState(1, 3), 1);
  EXPECT_EQ(MirtWork->AreaState(1, 57), 1);
  EXPECT_EQ(MirtWork->AreaState(2, 53), 1);
  // 101: [kind][index][value:4]; a value above 65535 ends it.
  Receive(101, std::string{3, 60} + Le32(5) + std::string{3, 59} + Le32(65536) + std::string{3, 58} + Le32(5));
  // The record before the bad one keeps its effect, and its value 5 reads back as a plain 1.
  EXPECT_EQ(MirtWork->AreaState(3, 60), 1);
  EXPECT_EQ(MirtWork->AreaState(3, 59), 0);
  EXPECT_EQ(MirtWork->AreaState(3, 58), 0);
  // A 0 stops the own work.
  OwnRole->FWorkState = 5;
  Receive(101, std::string{3, 60} + Le32(0));
  EXPECT_EQ(MirtWork->AreaState(3, 60), 0);
  EXPECT_EQ(OwnRole->FWorkState, 0);
}

TEST_F(Gathering, ToolWearUpdatesChargesOrReplacesAWornOutTool) {
  Item(45251, 35, "神斧");
  Put(3, 0, 45251, 80, 9, 4);
  // [tool:2][durability:2][old charges][new charges]. The first three values match the piece in
  // the bag, here 80 and 9, and the last replaces its charges.
  Receive(105, Le16(45251) + Le16(80) + char(9) + char(4));
  EXPECT_EQ(OwnRole->FBag3[0].Charges, 4);
  EXPECT_EQ(OwnRole->FBag3[0].State, 0);
  EXPECT_TRUE(Notices().empty());

  // Worn out with a spare: the work goes on with the spare.
  Put(3, 1, 45251, 60, 7);
  OwnRole->FWorkTool = 45251;
  // Durability 80 with 4 charges is the first tool as the last message left it; the new charges 0
  // take it out of the bag.
  Receive(105, Le16(45251) + Le16(80) + char(4) + char(0));
  EXPECT_EQ(OwnRole->CountItem(45251), 1);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(Notices(), (Strings{GB("神斧 坏掉了!"), GB("工作中... 自动做进阶技能启动")}));
  EXPECT_EQ(MouseCursor->FShape, 63);
  EXPECT_EQ(SceneCtrl->FWorkRestart, 1);

  // The last one worn out: the work ends with the plain cursor.
  HighLevelSkill->FRunningWork = 1;
  // Durability 60 and 7 charges now match the spare, so no tool of this kind is left.
  Receive(105, Le16(45251) + Le16(60) + char(7) + char(0));
  EXPECT_EQ(OwnRole->CountItem(45251), 0);
  EXPECT_EQ(MouseCursor->FShape, 0);
  EXPECT_EQ(HighLevelSkill->FRunningWork, 0);
  EXPECT_EQ(HighLevelSkill->FWorkMode, 1);
}

}  // namespace
