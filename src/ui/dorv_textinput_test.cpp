/*
 * Checks the text input dialog from opening to answer, its suggestion pop-up, the look-up file
 * limits and the numeric editor. The fixture opens the shared dialog as a feature does: create it,
 * register it, call ShowInput, and collect the answers. Closed forms are freed only at a later
 * flush, so the tests tick the harness to let that happen. The last test comes in through the
 * server list pop-up, which uses the same dialog.
 */
#include "ui/dorv_textinput.h"

#include <gtest/gtest.h>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "testkit/toolkit_harness.h"
#include "ui/server_lists.h"

namespace {

struct TextInputFixture {
  // First member, so it outlives the answers and is still there while the destructor body runs.
  ToolkitHarness H;
  std::vector<std::pair<bool, std::string>> Answers;

  ~TextInputFixture() {
    // The dialog is a global and would otherwise survive into the next test. The tick then frees
    // the closed forms while the harness still exists.
    if (Dorv_TextInputForm) Dorv_TextInputForm->Close();
    H.Tick();
  }
  TDorv_TextInputForm& Open(uint8_t Kind, const std::string& Prompt = "name?") {
    Dorv_TextInputForm = std::make_unique<TDorv_TextInputForm>(Kind);
    // Registered before ShowInput, which focuses the editor and makes the dialog modal.
    MenuHandler->AddForm(Dorv_TextInputForm.get());
    Dorv_TextInputForm->ShowInput(Prompt, [this](bool OK, const std::string& Text) {
      Answers.emplace_back(OK, Text);
    });
    H.Tick();
    return *Dorv_TextInputForm;
  }
  void Type(const std::string& Text) {
    // Feeds the editor directly, without the handler's focus.
    for (const char c : Text) Dorv_TextInputForm->FEditor->KeyPress(uint8_t(c));
  }
};

}  // namespace

TEST(DorvTextInput, KindZeroOpensAnEmptyListAndOKAnswersTheTypedText) {
  TextInputFixture f;
  TDorv_TextInputForm& form = f.Open(0);
  EXPECT_EQ(MenuHandler->FModalForm, &form);
  EXPECT_EQ(MenuHandler->FFocused, form.FEditor);
  EXPECT_EQ(form.FEditor->FMaxLength, 16);
  form.FSuggestButton->MouseDown(0, 0, 0);
  f.H.Tick();
  EXPECT_EQ(MenuHandler->FPopup, form.FPopup);
  EXPECT_TRUE(form.FPopup->FVisible);
  EXPECT_EQ(form.FPopup->FLeft, 300 + 51);
  EXPECT_EQ(form.FPopup->FRowCount, 0);
  f.Type("bob");
  // Kept in a local because Close sets the form's FPopup to null.
  TDorv_TextInputPop* popup = form.FPopup;
  form.FOKButton->MouseDown(0, 0, 0);
  EXPECT_EQ(f.Answers, (std::vector<std::pair<bool, std::string>>{{true, "bob"}}));
  // The global is empty as soon as OK returns, although the objects wait for the tick below.
  EXPECT_EQ(Dorv_TextInputForm, nullptr);
  EXPECT_FALSE(MenuHandler->IsRegistered(popup));
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);
  f.H.Tick();  // both freed at the flush
}

TEST(DorvTextInput, CancelAndEnterAnswer) {
  TextInputFixture f;
  f.Open(2);
  f.Type("x");
  // The typed "x" is discarded: Cancel answers with an empty text.
  Dorv_TextInputForm->FCancelButton->MouseDown(0, 0, 0);
  EXPECT_EQ(Dorv_TextInputForm, nullptr);
  f.H.Tick();
  f.Open(2);
  f.Type("amy");
  // Key 13 is Enter, which reaches OK through the editor's OnEnter and PressOK.
  f.H.Key(13);
  EXPECT_EQ(f.Answers, (std::vector<std::pair<bool, std::string>>{{false, ""}, {true, "amy"}}));
  EXPECT_EQ(Dorv_TextInputForm, nullptr);
}

TEST(DorvTextInput, PromptIsCentredUpToTwentyBytes) {
  TextInputFixture f;
  // 19 bytes are one short of the limit, giving 18 + 1 * 4 = 22. From 20 on the prompt stays at
  // 18.
  const struct {
    size_t Length;
    int32_t X;
  } cases[] = {{8, 66}, {19, 22}, {20, 18}, {30, 18}};
  for (const auto& c : cases) {
    f.Open(0, std::string(c.Length, 'p'));
    EXPECT_EQ(Dorv_TextInputForm->FCaptionX, c.X) << c.Length;
    EXPECT_EQ(Dorv_TextInputForm->FCaptionY, 24);
    Dorv_TextInputForm->Close();
    f.H.Tick();
  }
}

TEST(DorvTextInput, PlaceCategoryFiveScrollsItsSeventyFiveNames) {
  TextInputFixture f;
  TDorv_TextInputForm& form = f.Open(5);
  // A new dialog starts in category 0, which has 22 names.
  EXPECT_EQ(form.FList->size(), 22u);
  // Setting the field alone changes nothing in the list; OpenSuggestions refills it.
  form.FCategory = 5;
  form.OpenSuggestions();
  ASSERT_EQ(form.FList->size(), 75u);
  EXPECT_EQ(form.FEditor->FText, PlaceCategoryNames(5)[0]);
  TDorv_TextInputPop& pop = *form.FPopup;
  EXPECT_EQ(pop.FRowCount, 75);
  EXPECT_EQ(pop.FShownRows, 8);
  EXPECT_EQ(pop.FThumb->FMinPos, 20);
  EXPECT_EQ(pop.FThumb->FMaxPos, 168);
  for (int32_t t = 1; t <= 3; ++t) {
    pop.LineDown();
    EXPECT_EQ(pop.FTopRow, t);
    // 75 names in 8 slots give 67 as the last top row, and the thumb has 168 - 20 = 148 pixels to
    // travel. Rows 1, 2 and 3 put it at 22, 24 and 26.
    EXPECT_EQ(pop.FThumb->FTop, 20 + 148 * t / 67);
  }
  for (int32_t c = 0; c < 5; ++c) EXPECT_EQ(PlaceCategoryNames(c).size(), (std::vector<size_t>{22, 21, 8, 9, 15})[size_t(c)]);
}

TEST(DorvTextInput, FewSuggestionsNeverScrollAndARowPressChoosesIt) {
  TextInputFixture f;
  TextInputSources.Friends = [] { return std::vector<std::string>{"ann", "ben", "cid"}; };
  TDorv_TextInputForm& form = f.Open(2);
  // The names were copied into FList when the dialog was created, so the source can go before the
  // list is opened.
  TextInputSources.Friends = nullptr;
  form.OpenSuggestions();
  f.H.Tick();
  TDorv_TextInputPop& pop = *form.FPopup;
  EXPECT_EQ(pop.FShownRows, 3);
  // Three names fit into the eight slots, so neither arrow may move the list.
  pop.LineDown();
  pop.LineUp();
  EXPECT_EQ(pop.FTopRow, 0);
  EXPECT_EQ(pop.FThumb->FTop, 20);
  // The second slot, then a press there.
  f.H.Move(pop.FLeft + 10, pop.FTop + 22 + 20 + 5);
  f.H.Frame();
  // The mouse is 47 pixels below the pop-up's top, inside slot 1, which runs from 42 to 58.
  pop.MouseDown(0, MenuHandler->FMouseX, MenuHandler->FMouseY);
  EXPECT_EQ(form.FEditor->FText, "ben");
  // Below the last suggestion nothing is chosen.
  pop.MouseDown(0, pop.FLeft + 10, pop.FTop + 22 + 20 * 5 + 5);
  EXPECT_EQ(form.FEditor->FText, "ben");
}

TEST(DorvTextInput, LookUpItemLinesAreCutToThirtyBytes) {
  TextInputFixture f;
  EXPECT_TRUE(f.Open(4).FList->empty());  // no file
  // The list is read when a dialog is created, so the file written below needs a new one.
  Dorv_TextInputForm->Close();
  Files::ForceDirectories(DataFolder + "prlfile");
  Files::WriteAllAtomic(DataFolder + "prlfile\\LookUpItem.txt",
                        "sword\r\n" + std::string(40, 'k') + "\r\n" + GB("药") + "\r\n");
  TDorv_TextInputForm& form = f.Open(4);
  // The 40-byte line is cut to 30; the shorter ones stay whole.
  EXPECT_EQ(*form.FList, (std::vector<std::string>{"sword", std::string(30, 'k'), GB("药")}));
  EXPECT_EQ(form.FEditor->FMaxLength, 30);
  form.Close();
  // A file of more lines than the list keeps: its first (newest) 700.
  std::string lines;
  for (int n = 0; n < 5000; ++n) lines += "item" + std::to_string(n) + "\r\n";
  Files::WriteAllAtomic(DataFolder + "prlfile\\LookUpItem.txt", lines);
  TDorv_TextInputForm& many = f.Open(4);
  ASSERT_EQ(many.FList->size(), 700u);
  // Counting from item0, the 700th line is item699.
  EXPECT_EQ(many.FList->back(), "item699");
  EXPECT_EQ(many.FPopup->FRowCount, 700);
}

TEST(DorvEditor, KeepsDigitsOnlyAndTheNumberTheyShow) {
  ToolkitHarness h;
  TestWindow window(0, 0, 200, 100);
  MenuHandler->AddForm(&window);
  auto* editor = new TDorv_Editor(&window);
  editor->SetBounds(0, 0, 100, 20);
  MenuHandler->FocusControl(editor);
  const auto type = [](const std::string& Text) {
    for (const char c : Text) MenuHandler->CharInput(uint8_t(c));
  };
  // The letter is dropped before it reaches the text, so the 3 follows the 2.
  type("12a3");
  EXPECT_EQ(editor->FText, "123");
  EXPECT_EQ(editor->FValue, 123);
  h.Key(8);  // Backspace
  EXPECT_EQ(editor->FValue, 12);
  h.Key(8);
  h.Key(8);
  EXPECT_EQ(editor->FText, "");
  EXPECT_EQ(editor->FValue, 0);
  // Past 2147483647 the digits do not fit 32 bits: the last number that did
  // stays, for ten digits as for eleven.
  type("4294967295");
  // Nine digits still fit; the tenth makes 4294967295, which is above 2147483647, so the value of
  // the first nine remains.
  EXPECT_EQ(editor->FValue, 429496729);
  type("1");
  EXPECT_EQ(editor->FText, "42949672951");
  EXPECT_EQ(editor->FValue, 429496729);
  int32_t pressed = -1;
  editor->FTag = 4;
  SupplyFieldPressed = [&](int32_t Tag) { pressed = Tag; };
  editor->MouseDown(0, 0, 0);
  // The handler refers to a local of this test, so it must not stay installed.
  SupplyFieldPressed = nullptr;
  EXPECT_EQ(pressed, 4);
  // The window is on the stack and has to be unregistered before it goes out of scope.
  MenuHandler->RemoveForm(&window);
}

TEST(DorvTextInput, SectCommandNamesAreOfferedOnceAtATime) {
  TextInputFixture f;
  uint8_t pending = 3;
  std::vector<std::string> answers;
  // The sources refer to this test's locals: a pending command of 3 until the answer sets it to 0.
  ServerListSources.PendingSectCommand = [&] { return pending; };
  ServerListSources.SectCommandAnswer = [&](uint8_t Command, bool OK, const std::string& Name) {
    pending = 0;
    answers.push_back(std::to_string(Command) + (OK ? " ok " : " no ") + Name);
  };
  const auto record = [](const std::string& Name) {
    // A record is 27 bytes: a length byte, the name padded with zeros to 16, and 10 bytes of
    // filler. For "ann" that is 1 + 3 + 13 + 10.
    return char(Name.size()) + Name + std::string(16 - Name.size(), '\0') + std::string(10, 'x');
  };
  // The explicit length keeps the zero byte of the count, which would otherwise end the string.
  OpenServerListPopup(255, 107, std::string("\x02\x00", 2) + record("ann") + record("bo"));
  ASSERT_TRUE(Dorv_TextInputForm);
  TDorv_TextInputForm* first = Dorv_TextInputForm.get();
  EXPECT_EQ(first->FPrompt, GB("请输入门派弟子的姓名"));
  EXPECT_EQ(*first->FList, (std::vector<std::string>{"ann", "bo"}));
  // While it asks, another list does nothing.
  OpenServerListPopup(255, 107, std::string("\x01\x00", 2) + record("cy"));
  EXPECT_EQ(Dorv_TextInputForm.get(), first);
  EXPECT_EQ(first->FList->size(), 2u);
  // Index 1 puts "bo" into the editor, and OK sends it back together with command 3.
  first->Choose(1);
  first->OK();
  EXPECT_EQ(answers, (std::vector<std::string>{"3 ok bo"}));
  // Drops the lambdas before the locals they refer to are gone.
  ServerListSources = {};
}
