// The sect help pages: the file's pages, the rows of the choices, links,
// going back, the example, and the final message that lets the command
// menu go on.
#include "social/sect/simulate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "social/sect/my_faction_form.h"
#include "testkit/data_folder.h"
#include "testkit/sect_bodies.h"
#include "testkit/table_writers.h"
#include "ui/wb_menu_type.h"

namespace {

// Frees the global help and message windows in its destructor, which runs before Data and the base
// fixture go.
class SectHelp : public SectFixture {
protected:
  ~SectHelp() override {
    Dorv_Simulate.reset();
    Dorv_MessageForm.reset();
  }
  // The tests write the file before they open the window.
  void WriteFile(const std::string& Bytes) { WriteFixtureFile(Data.Path() + "dat\\Simulate.dat", Bytes); }
  // Opens the window through the command form, not directly, so that the form also holds the
  // command that waits for the help to end.
  TDorv_Simulate& OpenHelp(uint8_t Command = 3) {
    CommandForm->OpenSectHelp(Command);
    EXPECT_TRUE(Dorv_Simulate);
    return *Dorv_Simulate;
  }
  // A press on choice N of the shown page.
  static void Press(TDorv_Simulate& W, int32_t N) { W.MouseDown(0, W.FLeft + 20, W.FTop + W.FRows[N - 1] + 5); }
  // A fixed point near the window's foot. Choices are instead pressed 5 below the top that FRows
  // gives, since their rows move with the text.
  static void Back(TDorv_Simulate& W) { W.MouseDown(0, W.FLeft + 210, W.FTop + 440); }
  ScopedDataFolder Data;
};

// Rows start at 50 and move down 20 for each line above them. A line holds 54 bytes, so 54 bytes
// of text put the first choice at 70, 55 bytes at 90, and no text at 50.
TEST_F(SectHelp, ChoiceRowsFollowThePageText) {
  struct Case {
    size_t Text;
    std::vector<size_t> Choices;
    std::vector<int32_t> Rows;  // of the shown choices
  };
  // In the first case the 60-byte choice takes two lines, so the third choice stands at 130 and
  // not 110. In the last case the empty choice is not shown and takes no row.
  const std::vector<Case> cases = {{54, {10, 60, 5}, {70, 90, 130}},
                                   {55, {10}, {90}},
                                   {0, {10}, {50}},
                                   {10, {10, 0, 10}, {70, 90}}};
  // Page 0's choice k leads to page k, which holds case k - 1.
  std::vector<TSimulatePageFields> pages = {{"", {"1", "2", "3", "4"}, {2, 3, 4, 5}, ""}};
  for (const Case& c : cases) {
    TSimulatePageFields page{std::string(c.Text, 'x'), {}, {}, {}};
    for (const size_t length : c.Choices) page.Choices.push_back(std::string(length, 'c'));
    // Link 1 leads nowhere; these choices are here only for their rows.
    page.Links.assign(page.Choices.size(), 1);
    pages.push_back(page);
  }
  WriteFile(SimulateFileBytes(pages));
  TDorv_Simulate& window = OpenHelp();
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    Press(window, int32_t(k) + 1);
    // An assertion that stops the test, because the rows of a wrong page would mean nothing.
    ASSERT_EQ(window.FCurrentPage, int32_t(k) + 1);
    std::vector<int32_t> rows;
    // Hidden slots are left out, so the list can be shorter than the page's choices.
    for (int n = 0; n < 5; ++n)
      if (window.FShown[n]) rows.push_back(window.FRows[n]);
    EXPECT_EQ(rows, cases[k].Rows);
    // The next round presses a choice of page 0, so the window must be back there.
    Back(window);
  }
}

TEST_F(SectHelp, LinksAndBackWalkTheHistory) {
  // Page p's first choice links to page p + 2 (link p + 3); its second does
  // nothing; its third points past the file.
  std::vector<TSimulatePageFields> pages;
  // Link n leads to page n - 1, link 1 stays, and 40 lies past the six pages.
  for (uint8_t p = 0; p < 6; ++p) pages.push_back({"page", {"on", "stay", "far"}, {uint8_t(p + 3), 1, 40}, ""});
  // Without this change page 0 would lead to page 2, and the walk would not be 0, 1, 3, 5.
  pages[0].Links[0] = 2;  // page 0 -> 1
  WriteFile(SimulateFileBytes(pages));
  TDorv_Simulate& window = OpenHelp();
  // Going back on the first page must leave its entry in the history.
  Back(window);
  EXPECT_EQ(window.FCurrentPage, 0);
  EXPECT_EQ(window.FHistory, std::vector<int32_t>{0});
  Press(window, 1);
  Press(window, 1);
  Press(window, 1);
  EXPECT_EQ(window.FHistory, (std::vector<int32_t>{0, 1, 3, 5}));
  // Neither the idle choice nor the one past the file may move the page or add to the history.
  Press(window, 2);
  Press(window, 3);
  EXPECT_EQ(window.FCurrentPage, 5);
  Back(window);
  EXPECT_EQ(window.FCurrentPage, 3);
  Back(window);
  EXPECT_EQ(window.FCurrentPage, 1);
  Back(window);
  // The fourth step back finds page 0 on show already and must not close the window.
  Back(window);
  EXPECT_EQ(window.FCurrentPage, 0);
  EXPECT_TRUE(Dorv_Simulate);
}

TEST_F(SectHelp, AFinalChoiceShowsItsTextAndTheCommandGoesOn) {
  // Link 0 makes a choice final: its own text becomes the message.
  WriteFile(SimulateFileBytes({{"page", {"go", "done"}, {1, 0}, ""}}));
  OpenHelp(3);
  EXPECT_EQ(CommandForm->FSectHelpCommand, 3);
  // This press frees the help window, so the test looks only at the globals from here on.
  Press(*Dorv_Simulate, 2);
  EXPECT_FALSE(Dorv_Simulate);
  ASSERT_TRUE(Dorv_MessageForm);
  EXPECT_EQ(Dorv_MessageForm->FText, "done");
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_MessageForm.get());
  EXPECT_FALSE(Dorv_MyFactionForm);
  // Closing the message, not the choice itself, lets command 3 go on.
  Dorv_MessageForm->Close();
  EXPECT_FALSE(Dorv_MessageForm);
  EXPECT_TRUE(Dorv_MyFactionForm);  // the sect window
  EXPECT_EQ(CommandForm->FSectHelpCommand, 0);
}

TEST_F(SectHelp, TheFileGivesOnlyTheWholePagesItCounts) {
  const TSimulatePageFields page{"text", {"one"}, {0}, ""};
  struct Case {
    std::string Bytes;
    size_t Pages;
  };
  const std::string two = SimulateFileBytes({page, page});
  // A count of -1 gives no pages, a count of 5 gives the two that are there, and a file one byte
  // short loses its second page.
  const std::vector<Case> cases = {{std::string(), 0},
                                   {SimulateFileBytes({page}, -1), 0},
                                   {SimulateFileBytes({page, page}, 5), 2},
                                   {two.substr(0, two.size() - 1), 1},
                                   {"\x01", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ReadSimulatePages(c.Bytes).size(), c.Pages);
  }
  // No file: an empty window, which the command menu then passes by.
  Dorv_Simulate = std::make_unique<TDorv_Simulate>(1);
  TDorv_Simulate& window = *Dorv_Simulate;
  window.Open();
  EXPECT_TRUE(window.FPages.empty());
  EXPECT_EQ(window.FRows[0], 50);
  for (const uint8_t shown : window.FShown) EXPECT_FALSE(shown);
  window.Close();
}

TEST_F(SectHelp, TheExampleSplitsIntoFourParts) {
  // 6 + 44 bytes; the line count shows in the next part's row, 15 + 20 * 3 = 75.
  const std::string first = "label:" + std::string(44, 'a');  // 50 bytes: 3 lines
  // Only the first three '@' split the text. The two in a row make an empty third part, and the
  // last part keeps its own '@'.
  WriteFile(SimulateFileBytes({{"page", {}, {}, first + "@short@@rest@more"}}));
  TDorv_Simulate& window = OpenHelp();
  window.MouseDown(0, window.FLeft + 300, window.FTop + 440);
  const TDorv_SimulatePop& pop = *window.FPop;
  EXPECT_EQ(pop.FParts[0], first);
  EXPECT_EQ(pop.FParts[1], "short");
  EXPECT_EQ(pop.FParts[2], "");
  EXPECT_EQ(pop.FParts[3], "rest@more");
  EXPECT_EQ(pop.FRows[0], 15);
  EXPECT_EQ(pop.FRows[1], 15 + 20 * 3);
  EXPECT_EQ(pop.FRows[2], 75 + 20 * 1);
  EXPECT_EQ(pop.FRows[3], 95);  // an empty part takes no row
}

}  // namespace
