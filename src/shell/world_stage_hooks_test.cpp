// The world's and the program's stage tables: rows run in their own make and
// free order whatever order they were registered in, and a name is one row.
#include "shell/world_stage_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Collects the trace lines of a table's runs. The function Trace returns captures this recorder by
// pointer, so the recorder has to stay alive and in place while a table may still call it.
struct HookRecorder {
  std::vector<std::string> Steps;
  TWorldTrace Trace() {
    return [this](const std::string& Step) { Steps.push_back(Step); };
  }
};

// A row whose object lives in Made, so that freeing it can say whether it was there.
TWorldObject Row(const std::string& Name, int32_t MakeOrder, int32_t FreeOrder, std::vector<std::string>& Made,
                 bool Kept = false) {
  // Both functions refer to the caller's Made, which must outlive the row's last run, but they
  // copy Name, since the parameter may be a temporary that is gone once Row returns.
  return {Name, MakeOrder, FreeOrder, [&Made, Name] { Made.push_back(Name); },
          [&Made, Name] {
            const auto at = std::find(Made.begin(), Made.end(), Name);
            // The false answer keeps a row that was never made, or was freed already, out of the
            // trace, and makes freeing twice harmless.
            if (at == Made.end()) return false;
            Made.erase(at);
            return true;
          },
          Kept};
}

}  // namespace

TEST(WorldStageHooks, RowsAreMadeInMakeOrderAndFreedInFreeOrder) {
  std::vector<std::string> made;
  TWorldObjects objects("world object");
  // A feature's row registered last sits between the core's by its keys.
  objects.Add(Row("core first", 10, 30, made));
  // Make and free keys are independent: make orders 10, 15, 20 put the feature between the two
  // core rows, and free orders 10, 20, 30 run second, feature, first.
  objects.Add(Row("core second", 20, 10, made));
  objects.Add(Row("kept", 30, 40, made, true));
  objects.Add(Row("feature", 15, 20, made));
  // With an empty Make this row gives no "+" line although its make order 0 is the lowest, and its
  // Free answers false, so free order 25 gives no "-" line either.
  objects.Add({"made on the way", 0, 25, {}, [] { return false; }});
  HookRecorder trace;
  objects.MakeAll(trace.Trace());
  EXPECT_EQ(trace.Steps, (std::vector<std::string>{"+core first", "+feature", "+core second", "+kept"}));
  trace.Steps.clear();
  objects.FreeAll(trace.Trace());
  // What was not there is not told; the kept row stays.
  EXPECT_EQ(trace.Steps, (std::vector<std::string>{"-core second", "-feature", "-core first"}));
  EXPECT_EQ(made, (std::vector<std::string>{"kept"}));
  trace.Steps.clear();
  objects.FreeKept(trace.Trace());
  EXPECT_EQ(trace.Steps, (std::vector<std::string>{"-kept"}));
  EXPECT_TRUE(made.empty());
}

TEST(WorldStageHooks, AMakeThatThrowsLeavesTheLaterRowsUnmade) {
  std::vector<std::string> made;
  TWorldObjects objects("world object");
  objects.Add(Row("first", 10, 20, made));
  // Order 20 places the throw between "first" at 10 and "last" at 30. The exception passes out of
  // MakeAll to the caller.
  objects.Add({"failing", 20, 10, [] { throw std::runtime_error("spoiled"); }, [] { return false; }});
  objects.Add(Row("last", 30, 30, made));
  EXPECT_THROW(objects.MakeAll(), std::runtime_error);
  // MakeAll undoes nothing itself: "first" is still there after the throw, and the caller has to
  // free it.
  EXPECT_EQ(made, (std::vector<std::string>{"first"}));
  // FreeAll also reaches the rows that were never made, so a row's Free must cope with an absent
  // object.
  objects.FreeAll();
  EXPECT_TRUE(made.empty());
}

TEST(WorldStageHooks, ANameRegisteredTwiceIsAnError) {
  std::vector<std::string> made;
  TWorldObjects objects("world window");
  objects.Add(Row("DayLogin", 0, 200, made));
  // The name alone is the key: a different free order, 210 instead of 200, does not make it
  // another row.
  EXPECT_THROW(objects.Add(Row("DayLogin", 0, 210, made)), std::logic_error);
  // The refused row leaves the table as it was, with the first registration's orders.
  EXPECT_EQ(objects.List(), (std::vector<std::string>{"DayLogin make 0 free 200"}));
}

TEST(WorldStageHooks, TheFeaturesRowsSitBetweenTheCoresSteps) {
  TWorldStageHooks hooks;
  RegisterAllWorldStageHooks(hooks);
  const std::vector<std::string> objects = hooks.SceneObjects.List();
  // The whole List line is matched, so a change to either of the row's orders fails here as well
  // as a change of name.
  const auto cart = std::find(objects.begin(), objects.end(), "TDorv_CartManager make 255 free 225");
  ASSERT_NE(cart, objects.end());
  // Both neighbours are dereferenced below, so the row may be neither first nor last; ASSERT ends
  // the test before that could go wrong.
  ASSERT_TRUE(cart != objects.begin() && cart + 1 != objects.end());
  EXPECT_EQ(*(cart - 1), "Twb_GroupManager make 250 free 150");
  EXPECT_EQ(*(cart + 1), "Twb_MapCtrl make 260 free 230");
  // Registering the same owners again is refused.
  EXPECT_THROW(RegisterAllWorldStageHooks(hooks), std::logic_error);
}

TEST(WorldStageHooks, StageStepsRunInOrderBetweenTheCoresMarks) {
  TStageEvent<int32_t, int32_t> mapChange("map change");
  std::vector<std::string> ran;
  const auto step = [&ran](const char* Name) {
    return [&ran, Name](int32_t Old, int32_t New) {
      ran.push_back(std::string(Name) + " " + std::to_string(Old) + ">" + std::to_string(New));
    };
  };
  // Registered out of order on purpose: the orders are 310, 120, 110 and 210, and Add inserts each
  // at its sorted place.
  mapChange.Add("late", MapChangeMark::Done + 10, step("late"));
  mapChange.Add("second", MapChangeMark::WarFrameSet + 20, step("second"));
  mapChange.Add("first", MapChangeMark::WarFrameSet + 10, step("first"));
  mapChange.Add("after load", MapChangeMark::SceneLoaded + 10, step("after load"));
  // The range is half-open, [100, 200): the steps at 110 and 120 run, those at 210 and 310 wait
  // for a later range. The last two arguments are the old and new map.
  mapChange.Run(MapChangeMark::WarFrameSet, MapChangeMark::SceneLoaded, 8208, 8206);
  EXPECT_EQ(ran, (std::vector<std::string>{"first 8208>8206", "second 8208>8206"}));
  ran.clear();
  // Two arguments choose the overload without a range, so 1 and 2 are the old and new map here,
  // not orders, and all four steps run.
  mapChange.Run(1, 2);
  EXPECT_EQ(ran, (std::vector<std::string>{"first 1>2", "second 1>2", "after load 1>2", "late 1>2"}));
  EXPECT_THROW(mapChange.Add("first", 0, step("again")), std::logic_error);
}

TEST(WorldStageHooks, TheMapChangeStepsOfTheOwnersKeepTheirPlaces) {
  TWorldStageHooks hooks;
  RegisterAllWorldStageHooks(hooks);
  // The orders fix the side of each mark a step runs on: 110 to 130 before the scene loads (200),
  // 210 and 220 after it, 310 after the core's own steps (300).
  EXPECT_EQ(hooks.Events.MapChange.List(),
            (std::vector<std::string>{"race menu closed order 110", "king prizes closed order 120",
                                      "first task prompt closed order 130", "carts cleared order 210",
                                      "shots and ships left order 220", "stall packed on scene 66 order 310"}));
}

TEST(WorldStageHooks, RowsMadeAndFreedBetweenMarksLeaveTheOthers) {
  std::vector<std::string> made;
  TWorldObjects program("program object");
  program.Add(Row("form object", ProgramMark::FormObjects + 10, ProgramMark::FormObjects + 10, made));
  // The two forms have crossed orders: made at 120 and freed at 110, against 110 and 120 for the
  // first form.
  program.Add(Row("second form", ProgramMark::Forms + 20, ProgramMark::Forms + 10, made));
  program.Add(Row("first form", ProgramMark::Forms + 10, ProgramMark::Forms + 20, made));
  program.MakeBetween(ProgramMark::FormObjects, ProgramMark::Forms);
  EXPECT_EQ(made, (std::vector<std::string>{"form object"}));
  // The range [100, 200) skips the form object at 10, which would otherwise be made a second time.
  program.MakeBetween(ProgramMark::Forms, ProgramMark::End);
  EXPECT_EQ(made, (std::vector<std::string>{"form object", "first form", "second form"}));
  // The forms go, and the form's object stays.
  program.FreeBetween(ProgramMark::Forms, ProgramMark::End);
  EXPECT_EQ(made, (std::vector<std::string>{"form object"}));
  program.FreeBetween(ProgramMark::FormObjects, ProgramMark::Forms);
  EXPECT_TRUE(made.empty());
}

TEST(WorldStageHooks, TheMainTimersStepsRunAroundTheStageTickEachTick) {
  TTickHooks ticks;
  std::vector<std::string> ran;
  ticks.MainTimer.Add("after the stage", TickMark::StageTicked + 10, [&ran] { ran.push_back("after the stage"); });
  ticks.MainTimer.Add("before the stage", TickMark::MatchServerDone + 10, [&ran] { ran.push_back("before the stage"); });
  // Two rounds show that a run does not use up the steps: they stay registered for the next tick.
  for (int tick = 0; tick < 2; ++tick) {
    // As the main timer runs them: its own stage tick between the two marks.
    ticks.MainTimer.Run(TickMark::MatchServerDone, TickMark::StageTicked);
    ran.push_back("stage");
    ticks.MainTimer.Run(TickMark::StageTicked, TickMark::End);
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"before the stage", "stage", "after the stage", "before the stage",
                                           "stage", "after the stage"}));
  EXPECT_THROW(ticks.MainTimer.Add("before the stage", 0, [] {}), std::logic_error);
}

TEST(WorldStageHooks, TheOwnersProgramObjectsTicksAndEventsKeepTheirPlaces) {
  TWorldStageHooks hooks;
  RegisterAllWorldStageHooks(hooks);
  // The batch top-up is made after the assistant and goes before it.
  EXPECT_EQ(hooks.ProgramObjects.List(),
            (std::vector<std::string>{"TQRcodeManager make 10 free 10", "TForm3 make 110 free 120",
                                      "TForm4 make 120 free 110"}));
  // Order 110 falls in the range run before the stage ticks, 210 in the one run after it and
  // before the frame is drawn.
  EXPECT_EQ(hooks.Ticks.MainTimer.List(),
            (std::vector<std::string>{"game-master report order 110", "assistant refresh order 210"}));
  EXPECT_EQ(hooks.Events.SceneLoading.List(),
            (std::vector<std::string>{"house on the town map order 10", "house attributes closed order 20"}));
  EXPECT_EQ(hooks.Events.MoneyButton.List(),
            (std::vector<std::string>{"mall order 0", "month card window order 1"}));
  // An owner registering its steps again is refused.
  EXPECT_THROW(Tools::RegisterStageEvents(hooks.Events), std::logic_error);
  // The refusal rests on a repeated step name, so it needs the owner to have at least one step
  // among the events.
  EXPECT_THROW(Trade::RegisterStageEvents(hooks.Events), std::logic_error);
}
