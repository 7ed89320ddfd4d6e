/*
 * Drives the cursor manager through shapes, locks, target picks, timed actions and repeating work,
 * and checks which cursor file lands in which slot. The fixture installs a fake game in CursorGame
 * and works on the shared MouseCursor, while the loading tests build managers of their own so that
 * they start from a newly loaded base table. Where time matters, a test moves the clock with
 * H.Advance and then calls Update or PracticeTick itself, so the limits can be checked to the
 * millisecond.
 */
#include "ui/wb_cursor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "testkit/cursor_writer.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/toolkit_harness.h"
#include "testkit/wire_frames.h"
#include "ui/map_object.h"

namespace {

// The game as the cursor tests set it up: an NPC number for the hovered
// map object, work energy and spots; what the cursor asked is recorded.
class FakeCursorGame : public TCursorGame {
public:
  // The manager reaches the game through the CursorGame pointer, so the fake puts itself there for
  // its own lifetime and takes itself out again when it goes.
  FakeCursorGame() { CursorGame = this; }
  ~FakeCursorGame() override { CursorGame = nullptr; }

  // The defaults describe a game where nothing special is hovered (-1) and work can go on; a test
  // changes just the answer it is about.
  int32_t Npc = -1;
  bool Energy = true;
  bool Spot = true;
  // Filled in call order by the three recording overrides below. Operations the fake does not
  // override leave no trace, so an exact comparison covers work states, target clearing and
  // shortcut refreshes only.
  std::vector<std::string> Calls;

  // The hovered reference is ignored: whatever is under the mouse gets the number in Npc.
  int32_t HoveredNpcNumber(const THoveredRef&) override { return Npc; }
  void MapViewOffset(int32_t& X, int32_t& Y) override { X = 1000, Y = 0; }
  bool HasWorkEnergy() override { return Energy; }
  bool FindWorkSpot() override { return Spot; }
  void SetWorkState(int32_t State) override { Calls.push_back("work " + std::to_string(State)); }
  void ClearTarget() override { Calls.push_back("target off"); }
  void RefreshShortcut(uint8_t Slot) override { Calls.push_back("refresh " + std::to_string(Slot)); }
};

// A plain map object is enough to hover over, because the fake game supplies the number.
class NpcOnMap : public TMapObject {};

class CursorTest : public ::testing::Test {
protected:
  // Members are built in this order, and C is bound last: it dereferences MouseCursor, which must
  // exist by then. Keep H ahead of the others.
  ToolkitHarness H;
  FakeToolkitGame Toolkit;
  FakeCursorGame Game;
  ScopedRequestBuilder Requests;
  Twb_Cursor& C = *MouseCursor;
};

}  // namespace

TEST_F(CursorTest, SetShapeShowsTheSlotOnlyOnChangeAndTheArrowForPlacements) {
  C.SetShape(5);
  EXPECT_EQ(C.Table().Applied(), 5);
  C.Table().Apply(7);  // as if something else showed another slot
  // The slot stays at 7 because the manager compares with FShape, still 5, and not with what the
  // table shows.
  C.SetShape(5);       // the current shape: nothing happens
  EXPECT_EQ(C.Table().Applied(), 7);

  C.FActionKind = 2;
  // Shape and slot part here: FShape remembers 9 while slot 0, the arrow, is applied.
  C.SetShape(9);
  EXPECT_EQ(C.FShape, 9);
  EXPECT_EQ(C.Table().Applied(), 0);

  // The placement kind is taken away first, so that only FConfirmOnClick can be what refuses shape
  // 3. FShape therefore stays at 9.
  C.FActionKind = 0;
  C.FConfirmOnClick = 1;
  C.SetShape(3);
  EXPECT_EQ(C.FShape, 9);
}

TEST_F(CursorTest, UnlockingReturnsToShapeZeroEvenAfterAControlSetIt) {
  TestWindow window(0, 0, 100, 100);
  MenuHandler->AddForm(&window);
  window.FCursor = 12;
  // The move and the frame let the window manager find the window under the mouse; Update then
  // takes shape 12 from the window's FCursor.
  H.Move(50, 50);
  H.Frame();
  C.Update();
  EXPECT_EQ(C.FShape, 12);

  C.SetLocked(true);
  // Locking twice must change nothing; only the change from locked to unlocked resets the shape.
  C.SetLocked(true);
  EXPECT_EQ(C.FShape, 12);
  C.SetLocked(false);
  EXPECT_EQ(C.FShape, 0);
  // The window is a local of this test, so it has to leave the window manager before it is
  // destroyed.
  MenuHandler->RemoveForm(&window);
}

TEST_F(CursorTest, CancelModeEndsEveryMode) {
  C.SetShape(70);  // an item waiting for a character
  C.BeginTargetPick([] {});
  C.SetLocked(true);
  C.CancelMode();
  EXPECT_EQ(C.FShape, 0);
  EXPECT_EQ(C.FPicking, 0);
  EXPECT_EQ(C.FLocked, 0);
  EXPECT_FALSE(C.OnPick);
}

TEST_F(CursorTest, HoveredNpcsShowShape25AndLoadOnlyTheirOwnFiles) {
  NpcOnMap npc;
  // The hover is set by hand and no frame is run, so Update sees exactly this object. It is taken
  // back to null further down, before the local npc goes.
  MenuHandler->FHovered = &npc;
  // Baseline for the first case: number 42002 must give shape 25 without raising this count.
  const int32_t loads = C.Table().LoadCount();

  Game.Npc = 42002;  // shape 25 without a file of its own
  C.Update();
  EXPECT_EQ(C.FShape, 25);
  EXPECT_EQ(C.Table().LoadCount(), loads);

  // Back to 0 first, because Update leaves a shape that is already set alone and would not get to
  // number 42001.
  C.SetShape(0);
  Game.Npc = 42001;
  C.Update();
  EXPECT_EQ(C.FShape, 25);
  EXPECT_EQ(C.Table().FileOf(25), DataFolder + "cursor\\cur03_02.ani");

  // Other NPCs, or a shape already set, change nothing.
  C.SetShape(0);
  Game.Npc = 40000;
  C.Update();
  EXPECT_EQ(C.FShape, 0);

  // Over nothing the shape returns to 0, except shape 4.
  MenuHandler->FHovered = nullptr;
  C.SetShape(4);
  C.Update();
  EXPECT_EQ(C.FShape, 4);
  C.SetShape(8);
  C.Update();
  EXPECT_EQ(C.FShape, 0);
}

// Checks the path recorded for each slot. For code 16123, for example, slot 20 must name
// cur45_01.ani and slots 21 and 22 both cur44_01.ani; a nullptr expects an empty name.
TEST_F(CursorTest, ToolCursorsByItemCode) {
  struct Case {
    uint16_t Code;
    const char* Files[3];  // slots 20, 21, 22; nullptr: nothing loaded
  } cases[] = {
      {16123, {"45_01.ani", "44_01.ani", "44_01.ani"}},
      {59640, {"45_01.ani", "44_01.ani", "44_01.ani"}},
      {45037, {"42_02.ani", "42_01.ani", "43_01.ani"}},
      {45425, {"14_04.ani", "14_03.ani", "14_02.ani"}},
      {45401, {"08_02.cur", "08_04.ani", "08_03.ani"}},
      {45023, {"01_02.cur", "01_04.ani", "01_03.ani"}},
      {45428, {"12_01.cur", "12_04.ani", "12_02.ani"}},
      {59631, {nullptr, nullptr, nullptr}},
      {44230, {nullptr, nullptr, nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    // A new manager for each code, so that files loaded for an earlier row cannot show up in a row
    // that expects nothing.
    Twb_Cursor fresh;
    fresh.LoadToolCursors(c.Code);
    for (int32_t i = 0; i < 3; ++i)
      EXPECT_EQ(fresh.Table().FileOf(20 + i),
                c.Files[i] ? DataFolder + "cursor\\cur" + c.Files[i] : std::string());
  }
  // Code 37009 fills slot 44 instead and leaves the three tool slots untouched.
  Twb_Cursor area;
  area.LoadToolCursors(37009);
  EXPECT_EQ(area.Table().FileOf(44), DataFolder + "cursor\\cur46_01.ani");
  EXPECT_EQ(area.Table().FileOf(20), std::string());
}

TEST_F(CursorTest, BaseTableLoadsFilesWhateverTheirCase) {
  Files::ForceDirectories(DataFolder + "Cursor");
  AniWriter ani;
  CursorPictureParts picture;
  picture.Pixels = {0xFF000000u, 0xFFFFFFFFu, 0, 0xFF000000u};
  ani.Frames = {CurFile(picture), CurFile(picture)};
  const std::string bytes = ani.Build();
  // The stream is a temporary, destroyed at the end of this statement, so the file is closed and
  // complete before the next manager reads it. Binary mode keeps the bytes from being translated.
  std::ofstream(H.Folder.Native() + "/Cursor/CUR18_02.ANI", std::ios::binary)
      .write(bytes.data(), std::streamsize(bytes.size()));
  // The base table is loaded in the constructor, so the file must exist before this line. One file
  // serves both slot 1 and slot 105.
  Twb_Cursor fresh;
  EXPECT_TRUE(fresh.Table().HasCursor(1));
  EXPECT_TRUE(fresh.Table().HasCursor(105));
  EXPECT_FALSE(fresh.Table().HasCursor(2));  // its file is missing: the default pointer
}

TEST_F(CursorTest, TimedActionEndsAfterItsDurationAndUnlocks) {
  std::vector<uint32_t> ended;
  // A duration of 0 starts nothing, and the callback is not run either: the list is still empty
  // after the 500 ms wait below.
  C.StartTimedAction(0, [&](uint32_t Ms) { ended.push_back(Ms); });
  EXPECT_EQ(C.FTimedActive, 0);

  C.StartTimedAction(500, [&](uint32_t Ms) { ended.push_back(Ms); });
  EXPECT_EQ(C.FShape, 103);
  EXPECT_EQ(C.FLocked, 1);
  // At exactly 500 ms the action still runs; it ends once more than its duration has passed. The
  // callback gets the real elapsed time, 501, and not the 500 asked for.
  H.Advance(500);
  C.Update();
  EXPECT_TRUE(ended.empty());
  H.Advance(1);
  C.Update();
  EXPECT_EQ(ended, std::vector<uint32_t>{501});
  EXPECT_EQ(C.FLocked, 0);
  EXPECT_EQ(C.FShape, 0);

  // No time passes before Update: 0 elapsed ms are already more than -1. Read as unsigned, -1
  // would be over four billion ms and the action would stay active. An empty callback must be
  // accepted as well.
  C.StartTimedAction(-1, nullptr);  // a negative duration ends at the next frame
  C.Update();
  EXPECT_EQ(C.FTimedActive, 0);
}

TEST_F(CursorTest, PracticeNotesFollowTheStepCounter) {
  const std::string working = GB("修练中........");
  struct Case {
    int32_t Shape;
    int32_t Counter;   // the counter after the tick
    int32_t Text;      // 0: the working note; -1: no note
  } cases[] = {
      {47, 3, 0},  {47, 4, -1}, {47, 12, 1}, {47, 24, 2}, {47, 84, -1},
      {65, 11, 0}, {65, 12, 1}, {65, 48, 1}, {65, 60, 2}, {65, 240, 5}, {65, 252, -1},
      {67, 36, 1}, {67, 48, 2}, {67, 180, 5}, {67, 192, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Shape) + " " + std::to_string(c.Counter));
    Toolkit.Notices.clear();
    C.SetShape(c.Shape);
    // One step short of the counter wanted, so that a single tick reaches it. With shape 65 and
    // counter 60 it starts at 59, stays there at 5000 ms, and at 5001 ms becomes 60 and shows note
    // 2.
    C.FTimedDuration = c.Counter - 1;
    C.FPracticeNoteTime = TickClock;
    H.Advance(5000);
    C.PracticeTick();  // not yet: 5000 ms are not more than 5000
    EXPECT_EQ(C.FTimedDuration, c.Counter - 1);
    H.Advance(1);
    C.PracticeTick();
    EXPECT_EQ(C.FTimedDuration, c.Counter);
    const std::vector<std::string> expected =
        c.Text < 0 ? std::vector<std::string>{}
                   : std::vector<std::string>{c.Text == 0 ? working : PracticeText(c.Text)};
    EXPECT_EQ(Toolkit.Notices, expected);
  }
}

// Walks through one start, one continuation and two refusals, then the kind that skips the search
// for a spot. The notices are compared once for all four calls, which also shows that the
// successful ones post none.
TEST_F(CursorTest, RepeatWorkStartsOrCancelsWithItsNotice) {
  C.FWorkState = 0;
  EXPECT_TRUE(C.RepeatWork(1));
  EXPECT_EQ(C.FShape, 22);
  EXPECT_EQ(C.FWorkState, 1);

  Game.Calls.clear();
  EXPECT_TRUE(C.RepeatWork(0));
  // Going on reports work state 2, continue, and neither clears the target nor refreshes a
  // shortcut.
  EXPECT_EQ(Game.Calls, std::vector<std::string>{"work 2"});

  Game.Spot = false;
  EXPECT_FALSE(C.RepeatWork(0));
  // Spot is still false here, yet only the energy notice is added, so missing energy takes
  // precedence over a missing spot.
  Game.Energy = false;
  EXPECT_FALSE(C.RepeatWork(0));
  EXPECT_EQ(Toolkit.Notices,
            (std::vector<std::string>{GB("取消做技能"), GB("(精力不足)无法工作")}));
  EXPECT_EQ(C.FWorkState, 0);
  EXPECT_EQ(C.FShape, 0);

  // A kind-4 work needs no spot.
  Game.Energy = true;
  // Spot has stayed false since the refusal above, so success can only come from the work kind.
  C.FWorkKind = 4;
  EXPECT_TRUE(C.RepeatWork(0));
}

TEST_F(CursorTest, ActionResultRepeatsWorkOrEndsTheAction) {
  C.SetShape(65);
  C.SetLocked(true);
  C.FTimedDuration = 30;
  C.ActionResult(1);
  EXPECT_EQ(Toolkit.Notices, std::vector<std::string>{GB("黄金PK时间不能使用")});
  EXPECT_EQ(C.FTimedDuration, 0);
  EXPECT_EQ(C.FLocked, 0);  // the action ended

  C.SetShape(48);  // a composition keeps its cursor
  // Locked again because the first result released the lock. The fake keeps the base
  // NextCompositionStep, which answers false, and even then the result must not unlock shape 48.
  C.SetLocked(true);
  C.ActionResult(2);
  EXPECT_EQ(C.FLocked, 1);

  // With repeating work, a result leads on to the next round, recorded as work state 2. This needs
  // the fake's default energy and spot.
  C.FWorkState = 2;
  Game.Calls.clear();
  C.ActionResult(0);
  EXPECT_EQ(Game.Calls, std::vector<std::string>{"work 2"});
}
