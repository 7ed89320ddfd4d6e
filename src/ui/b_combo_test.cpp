/*
 * Exercises a scrolling select list, the combo box that opens one as a popup, and the choice
 * dialog built around a combo. A ToolkitHarness comes first in each test, and tests that need a
 * window register it with MenuHandler and remove it before it leaves scope. Opening or closing the
 * popup is checked after a tick, whereas unregistering a list and answering a dialog are checked
 * at once.
 */
#include "ui/b_combo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/gb_text.h"
#include "testkit/toolkit_harness.h"

// Five items fit, so the arrows leave the top row at 0 and the thumb at 15. With 20 items, 15
// steps down stop at top row 11, because rows 11 to 19 then fill the nine visible places.
TEST(TBSelectForm, ArrowsScrollOnlyLongLists) {
  ToolkitHarness h;
  TB_SelectForm list;
  for (int i = 0; i < 5; ++i) list.AddItem("item " + std::to_string(i));
  list.LineDown();
  list.LineUp();
  EXPECT_EQ(list.FTopRow, 0);
  EXPECT_EQ(list.FThumb->FTop, 15);
  for (int i = 5; i < 20; ++i) list.AddItem("item " + std::to_string(i));
  for (int i = 0; i < 15; ++i) list.LineDown();
  EXPECT_EQ(list.FTopRow, 11);
  EXPECT_EQ(list.FThumb->FTop, 172);  // at the end of its range
  list.LineUp();
  EXPECT_EQ(list.FThumb->FTop, 15 + 143);  // 10 x 157 / 11, to the nearest
  EXPECT_EQ(list.IndexOf("item 3"), 3);
  EXPECT_EQ(list.IndexOf("item"), -1);
  EXPECT_EQ(list.GetItem(20), "");
}

TEST(TBComboBox, TheListShowsAndAChosenRowFillsTheEditor) {
  ToolkitHarness h;
  TestWindow window(100, 100, 300, 300);
  MenuHandler->AddForm(&window);
  auto* combo = new TB_ComboBox(&window);
  combo->MoveBy(20, 10);
  // The list is placed in screen coordinates, so the window's 100 is added to the combo's own
  // offset; vertically the list also starts 32 pixels below the combo's top.
  EXPECT_EQ(combo->FList->FLeft, 20 + 100);
  EXPECT_EQ(combo->FList->FTop, 32 + 10 + 100);
  for (const char* t : {"north", "south", "east"}) combo->AddItem(t);
  combo->Toggle();
  h.Tick();
  ASSERT_TRUE(combo->FList->FVisible);
  // A press on the second row.
  const TB_SelectForm& list = *combo->FList;
  // Rows are 20 pixels high and begin 8 below the list's top, so 8 + 20 + 5 lies five pixels
  // inside row 1.
  h.Move(list.FLeft + 20, list.FTop + 8 + 20 + 5);
  h.Frame();
  h.Press();
  h.Release();
  EXPECT_EQ(list.FChosenIndex, 1);
  EXPECT_EQ(combo->GetText(), "south");
  EXPECT_EQ(combo->IndexOf("south"), 1);
  combo->SetShown(false);
  h.Tick();
  EXPECT_FALSE(combo->FList->FVisible);
  MenuHandler->RemoveForm(&window);
}

TEST(TBComboBox, ARowPressThroughTheWindowManagerChoosesOnce) {
  ToolkitHarness h;
  TestWindow window(100, 100, 300, 300);
  MenuHandler->AddForm(&window);
  auto* combo = new TB_ComboBox(&window);
  for (const char* t : {"north", "south", "east"}) combo->AddItem(t);
  TB_SelectForm& list = *combo->FList;
  int chosen = 0;
  // Replacing OnChoose drops the handler that fills the editor, so the old one is kept and called
  // from the counting one.
  const TNotifyEvent fillEditor = list.OnChoose;
  list.OnChoose = [&chosen, fillEditor] {
    chosen += 1;
    fillEditor();
  };
  for (int press = 1; press <= 2; ++press) {
    combo->Toggle();
    h.Tick();
    ASSERT_TRUE(list.FVisible);
    // The press number doubles as the row index: press 1 takes row 1, press 2 takes row 2, which
    // is why the text ends as "east".
    const int32_t x = list.FLeft + 20, y = list.FTop + 8 + 20 * press + 5;
    MenuHandler->MouseMove(0, x, y);
    // A frame has to run between move and press, because controls find out that they are hovered
    // while they are painted.
    h.Frame();
    MenuHandler->MouseDown(mbLeft, 0, x, y);
    MenuHandler->MouseUp(mbLeft, 0, x, y);
    h.Tick();
    EXPECT_EQ(chosen, press);
    EXPECT_FALSE(list.FVisible);
  }
  EXPECT_EQ(combo->GetText(), "east");
  MenuHandler->RemoveForm(&window);
}

TEST(TBComboBox, DestroyingItLetsGoOfItsList) {
  ToolkitHarness h;
  TestWindow window(100, 100, 300, 300);
  MenuHandler->AddForm(&window);
  auto* combo = new TB_ComboBox(&window);
  TB_SelectForm* list = combo->FList;
  EXPECT_TRUE(MenuHandler->IsRegistered(list));
  combo->Toggle();
  h.Tick();
  ASSERT_EQ(MenuHandler->FPopup, list);
  // The popup is still open here. The combo has to unregister it and clear FPopup within its
  // destructor, while the list object itself lives until the next tick; from here on the test uses
  // only the pointer's value.
  delete combo;
  EXPECT_FALSE(MenuHandler->IsRegistered(list));
  EXPECT_EQ(MenuHandler->FPopup, nullptr);
  h.Tick();  // freed here; ASan reports a leak or a second free otherwise
  h.Frame();
  MenuHandler->RemoveForm(&window);
}

// A text found among the choices answers true with its index, an unknown text answers true with
// -1, and a cancelled dialog answers false with -1.
TEST(TBChooseForm, OKWithATextThatIsNoChoiceAnswersMinusOne) {
  ToolkitHarness h;
  std::vector<std::pair<bool, int32_t>> answers;
  for (const char* typed : {"two", "three", ""}) {
    InitChooseForm();
    ASSERT_TRUE(ChooseForm);
    ChooseForm->ShowChoice(GB("选择"), [&answers](bool OK, int32_t Index) {
      answers.push_back({OK, Index});
    });
    EXPECT_EQ(MenuHandler->FModalForm, ChooseForm.get());
    EXPECT_TRUE(ChooseForm->FVisible);
    EXPECT_FALSE(ChooseForm->FNameEditor->FVisible);
    ChooseForm->AddChoice("one");
    ChooseForm->AddChoice("two");
    ChooseForm->FCombo->SetText(typed);
    if (*typed)
      ChooseForm->OK();
    else
      ChooseForm->Cancel();
    EXPECT_FALSE(ChooseForm);  // every use makes it again
    EXPECT_EQ(MenuHandler->FModalForm, nullptr);
    h.Tick();
  }
  EXPECT_EQ(answers, (std::vector<std::pair<bool, int32_t>>{{true, 1}, {true, -1}, {false, -1}}));
}

TEST(TBChooseForm, AnAnswerMayOpenTheDialogAgain) {
  ToolkitHarness h;
  int answers = 0;
  InitChooseForm();
  // This callback replaces ChooseForm while OK() of the first dialog is still running, so OK()
  // must not clear the global after giving the answer.
  ChooseForm->ShowChoice("a", [&answers](bool, int32_t) {
    answers += 1;
    InitChooseForm();
    ChooseForm->ShowChoice("b", nullptr);
  });
  ChooseForm->OK();
  EXPECT_EQ(answers, 1);
  ASSERT_TRUE(ChooseForm);
  EXPECT_TRUE(MenuHandler->IsRegistered(ChooseForm.get()));
  h.Tick();
  ChooseForm->Cancel();
  h.Tick();
  EXPECT_FALSE(ChooseForm);
}

TEST(TBChooseForm, RecordLayoutsReportTheFirstBayAtOnce) {
  ToolkitHarness h;
  for (int32_t layout : {1, 2}) {
    SCOPED_TRACE(layout);
    std::vector<int32_t> chosen;
    InitChooseForm();
    ChooseForm->ShowChoice(GB("仓库"), nullptr);
    ChooseForm->ShowRecord(layout, [&chosen](int32_t Index) { chosen.push_back(Index); });
    // Index 0 arrives from ShowRecord itself, with no press and no tick, and exactly once.
    EXPECT_EQ(chosen, std::vector<int32_t>{0});
    EXPECT_EQ(ChooseForm->FCombo->GetText(), GB("材1舱"));
    EXPECT_EQ(ChooseForm->FOKButton->FTop, 179);
    EXPECT_EQ(ChooseForm->FTitle->FTop, 35);
    const TB_SelectForm& list = *ChooseForm->FCombo->FList;
    EXPECT_EQ(list.FTop, ChooseForm->FTop + (layout == 1 ? 60 : 120));
    // The thumb's limit comes to 91, the same in both layouts although the list's top differs by
    // 60 pixels.
    EXPECT_EQ(list.FThumbMax, 106 + 15 - 30);
    EXPECT_FALSE(list.FThumb->OnMouseDown);
    EXPECT_EQ(ChooseForm->FNameEditor->FVisible, layout == 1);
    EXPECT_EQ(ChooseForm->FNameLabel->FVisible, layout == 2);
    ChooseForm->Cancel();
    h.Tick();
  }
}
