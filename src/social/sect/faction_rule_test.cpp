// The sect rules window: the member's pages, the rule lines, the master's
// rule edit through the rule editor, and the punishments' checks, requests
// and controls.
#include "social/sect/faction_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "shell/wb_newrole.h"
#include "social/org/org_rule_form.h"
#include "testkit/sect_bodies.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_memo.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"

namespace {

using Strings = std::vector<std::string>;

// Fixture that opens the window through the received message instead of building it, so the choice
// of mode and the filling are tested as well. By default the own character is master of the sect;
// BecomeMember has to run before Open to get the view mode.
class SectRules : public SectFixture {
protected:
  SectRules() { JoinSect(OwnId, Sect); }
  // Message 191/6 with the block; the own character masters sect 120.
  TDorv_FactionRule& Open(const std::string& Block) {
    Receive(191, Sect191(6, Block));
    EXPECT_TRUE(Dorv_FactionRule);
    return *Dorv_FactionRule;
  }
  // The own character as a plain member of sect 121, mastered by player 2.
  void BecomeMember() {
    FactionManager->AddSect(2, 121, GB("白虎"));
    JoinSect(OwnId, 121);
  }
  // Editor counts from 1, as in the header's list of range editors, so 5 and 6 are the bounds of
  // item 5.
  static void SetRange(TDorv_FactionRule& W, int32_t Editor, const std::string& Text) {
    W.FEditors[Editor - 1]->SetText(Text);
  }
};

TEST_F(SectRules, AMemberReadsFivePagesOfRulesThenThePunishments) {
  BecomeMember();
  TDorv_FactionRule& window = Open(SectRuleBlock({"a"}, {{1, 10, 20, 2, 30}}));
  EXPECT_EQ(window.FMode, 2);
  EXPECT_EQ(window.FNameLabel->FCaption, GB("白虎"));
  EXPECT_FALSE(window.FRulesTab || window.FPunishTab || window.FOKButton || window.FRestoreButton || window.FPop);
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(window.FEditButtons[k] || window.FChoosers[k]);
  for (const Twb_Editor* editor : window.FEditors) EXPECT_FALSE(editor->FInputEnabled);
  EXPECT_FALSE(window.FPrevButton->FVisible);
  // The last pair is repeated on purpose: a further press on the punishment page must change
  // nothing.
  const std::vector<std::pair<int, int>> pages = {{6, 10}, {11, 15}, {12, 16}, {12, 16}};
  for (const auto& [first, last] : pages) {
    window.NextPage();
    EXPECT_EQ(window.FFirstRule, first);
    EXPECT_EQ(window.FLastRule, last);
  }
  EXPECT_TRUE(window.FPunishPage);
  EXPECT_FALSE(window.FNextButton->FVisible);
  EXPECT_TRUE(window.FPrevButton->FVisible);  // back to rules 11-15
  for (const Twb_Editor* editor : window.FEditors) EXPECT_FALSE(editor->FVisible);  // drawn as text
  window.PrevPage();
  EXPECT_FALSE(window.FPunishPage);
  EXPECT_EQ(window.FFirstRule, 11);
  // Called directly, since this mode has no button for it; the mode check inside Apply has to stop
  // it.
  window.Apply();  // no OK in this mode
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SectRules, RuleLinesNeverCutACharacter) {
  const std::string gb = GB("门");
  struct Case {
    std::string Text;
    size_t Line1, Line2;  // bytes after the "N." prefix
  };
  const std::vector<Case> cases = {{std::string(49, 'a'), 49, 0},
                                   {std::string(50, 'a'), 49, 1},
                                   {std::string(48, 'a') + gb + "b", 50, 1},
                                   {std::string(100, 'a'), 49, 51}};
  std::vector<std::string> rules;
  for (const Case& c : cases) rules.push_back(c.Text);
  TDorv_FactionRule& window = Open(SectRuleBlock(rules));
  for (size_t n = 1; n <= cases.size(); ++n) {
    SCOPED_TRACE(n);
    const std::string prefix = std::to_string(n) + ".";
    EXPECT_EQ(window.FRuleLines[n - 1][0], prefix + cases[n - 1].Text.substr(0, cases[n - 1].Line1));
    EXPECT_EQ(window.FRuleLines[n - 1][1].size(), cases[n - 1].Line2);
  }
  // A rule the block leaves empty still gets its number.
  EXPECT_EQ(window.FRuleLines[14][0], "15.");
  // Every rule shows whole: nothing differs from the block to be sent.
  EXPECT_EQ(window.BuildChangedRules(), "");
}

TEST_F(SectRules, AnEditedRuleGoesOutOnOKAndAnEditBackSendsNothing) {
  // "old rule" is the twelfth entry, so it stands on the third page under the second edit button;
  // this is why two page steps and EditRule(2) follow.
  TDorv_FactionRule& window = Open(SectRuleBlock({"one", "", "", "", "", "", "", "", "", "", "", "old rule"}));
  EXPECT_EQ(window.FMode, 1);
  EXPECT_EQ(window.FNameLabel->FCaption, GB("青龙"));
  // The name has two characters of two bytes each, 4 * 8 = 32 pixels.
  EXPECT_EQ(window.FNameLabel->FLeft, 277 + (144 - 32) / 2);
  window.OnRulesTab();
  window.NextPage();
  window.NextPage();
  EXPECT_TRUE(window.FEditButtons[1]->FVisible);
  window.EditRule(2);
  ASSERT_TRUE(window.FRuleEditor);
  Twb_EditOrgRule& editor = *window.FRuleEditor;
  // The memo holds the rule without its number, yet the answer below arrives as "12.abc": the rule
  // editor puts the prefix back.
  EXPECT_EQ(editor.FMemo->FLines, Strings{"old rule"});
  editor.FMemo->FLines = {"abc"};
  editor.OnOK();
  EXPECT_EQ(MenuHandler->FModalForm, &window);  // the editor hands it back
  EXPECT_EQ(window.FRuleLines[11][0], "12.abc");
  window.Apply();
  // Command 2, then rule 0C = 12, length 3 and the bytes of "abc". The other rules equal the block
  // and are left out.
  EXPECT_EQ(Sent(), Strings{Hex("A1 02 0C 03 61 62 63")});
  EXPECT_EQ(LastNotice(), GB("修定成功"));

  window.EditRule(2);
  // Apply compares with the block as received, so restoring the received text leaves no
  // difference, hence neither a request nor a notice.
  editor.FMemo->FLines = {"old rule"};
  editor.OnOK();
  window.Apply();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(SectRules, UntickedItemsAreTakenOffOneByOne) {
  TDorv_FactionRule& window = Open(SectRuleBlock({}));
  window.OnPunishTab();
  window.Apply();
  // One request for each item and no command 3 after them, since no ticked item is left to put
  // into it.
  EXPECT_EQ(Sent(), (Strings{Hex("A1 04 01"), Hex("A1 04 02"), Hex("A1 04 03"), Hex("A1 04 04"), Hex("A1 04 05")}));
  EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(SectRules, TickedItemsGoAfterTheUntickedOnesWithTheirRecords) {
  // Item 5 arrives with both bounds 0, which the check of lower against upper would refuse, so its
  // range is set before Apply. The values chosen are the two limits themselves, which must still
  // be accepted.
  TDorv_FactionRule& window = Open(SectRuleBlock({}, {{1, 10, 50, 2, 30}, {}, {}, {}, {1, 0, 0, 3, 5}}));
  window.OnPunishTab();
  SetRange(window, 5, "-1000");
  SetRange(window, 6, "1000");
  window.Apply();
  // Items 2 to 4 are removed first. In the joint request 0A and 32 are 10 and 50, and 1E is 30
  // minutes; for item 5, 18 FC FF FF is -1000 and E8 03 00 00 is 1000.
  EXPECT_EQ(Sent(), (Strings{Hex("A1 04 02"), Hex("A1 04 03"), Hex("A1 04 04"),
                             Hex("A1 03 01 01 0A 00 00 00 32 00 00 00 02 1E"
                                 " 05 01 18 FC FF FF E8 03 00 00 03 05")}));
  EXPECT_EQ(LastNotice(), GB("设定处罚成功"));
}

TEST_F(SectRules, TheChecksStopAtTheFirstFailure) {
  struct Case {
    int Item;
    std::string Lower, Upper;
    uint8_t Kind;
    const char* Notice;
    int Focused;  // editor 1-6, 0 none
  };
  // Each row breaks one rule and expects the notice of the first check that catches it. A blank
  // bound shows the order: item 1 gets the notice for blank ranges, while item 5 is stopped
  // earlier by the test of its text.
  const std::vector<Case> cases = {
      {1, "10", "10", 2, "左边的范围数值不能大于或等于右边数值", 1},
      {1, "10", "251", 2, "PK值不能大于250", 2},
      {1, "", "20", 2, "处罚范围不能空白", 1},
      {1, "10", "20", 0, "请选择处罚的项目", 0},
      {4, "1", "1000001", 3, "煞气数值不能大于1百万", 4},
      {5, "-", "10", 2, "善恶数值不对", 5},
      {5, "0", "", 2, "善恶数值不对", 6},
      {5, "-1001", "0", 2, "善恶值范围在-1000与1000之间", 5},
      {5, "5", "-5", 2, "左边的范围数值不能大于或等于右边数值", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Notice);
    std::vector<TSectPunishmentFields> items(5);
    items[size_t(c.Item - 1)] = {1, 0, 0, c.Kind, 10};
    // A refused Apply leaves the window open, so it is dropped here and each case starts with a
    // new one.
    Dorv_FactionRule.reset();
    TDorv_FactionRule& window = Open(SectRuleBlock({}, items));
    window.OnPunishTab();
    // First editor of the pair: item 1 has editors 1 and 2, item 4 has 3 and 4, item 5 has 5 and
    // 6.
    const int lower = c.Item == 1 ? 1 : c.Item == 4 ? 3 : 5;
    SetRange(window, lower, c.Lower);
    SetRange(window, lower + 1, c.Upper);
    // Moves the focus off the editors, so a focused editor afterwards can only be the work of the
    // refusal.
    MenuHandler->FocusControl(&window);
    window.Apply();
    // The other four items are unticked, so this also shows that no removal goes out before the
    // checks have passed.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(LastNotice(), GB(c.Notice));
    if (c.Focused) {
      EXPECT_TRUE(window.FEditors[c.Focused - 1]->FFocused);
    }
  }
}

// The master's punishment page (its tab) shows no page arrows: they page
// the rules, which it does not show. Back on the rules they show again.
TEST_F(SectRules, TheMastersPunishmentPageHasNoPageArrows) {
  TDorv_FactionRule& window = Open(SectRuleBlock({"a"}));
  window.OnRulesTab();
  window.NextPage();
  window.NextPage();
  window.OnPunishTab();
  EXPECT_FALSE(window.FPrevButton->FVisible);
  EXPECT_FALSE(window.FNextButton->FVisible);
  window.OnRulesTab();
  EXPECT_TRUE(window.FPrevButton->FVisible);
  // Going to the punishments and back keeps the page of rules that was open.
  EXPECT_EQ(window.FFirstRule, 11);
}

TEST_F(SectRules, TickBoxesChoosersAndMinutes) {
  TDorv_FactionRule& window = Open(SectRuleBlock({}, {{}, {}, {}, {1, 100, 200, 3, 40}}));
  // A point 5 pixels inside the tick box of item 4, whose corner is at 90, 300 in the window.
  const int32_t tickX = window.FLeft + 95, tickY = window.FTop + 150 + 3 * 50 + 5;
  window.MouseDown(0, tickX, tickY);  // the rules page: no tick boxes
  EXPECT_EQ(window.FTicked[3], 1);
  window.OnPunishTab();
  window.MouseDown(0, tickX, tickY);
  EXPECT_EQ(window.FTicked[3], 0);
  EXPECT_EQ(window.FKinds[3], 0);
  EXPECT_EQ(window.FMinutes[3], 0);
  EXPECT_EQ(window.FEditors[2]->FText, "0");
  EXPECT_EQ(window.FEditors[3]->FText, "0");

  window.ChooseItem(4);
  EXPECT_EQ(LastNotice(), GB("请先勾选此处罚"));
  // The refusal comes before the item is remembered.
  EXPECT_EQ(window.FCurrentItem, 0);

  window.MouseDown(0, tickX, tickY);
  window.ChooseItem(4);
  EXPECT_EQ(window.FCurrentItem, 4);
  // 27 pixels down lies in the second row, which covers 25 to 41, so the pending kind becomes 3.
  // The prompt below shows the name without its "3.".
  window.ChoosePunishment(window.FPop->RowAt(window.FPop->FLeft + 10, window.FPop->FTop + 27));
  EXPECT_EQ(window.FPendingKind, 3);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入处罚无法使用门频(最长120分钟)"));
  // The values just outside the accepted range of 1 to 120.
  for (const int32_t minutes : {0, 121}) {
    window.OnPunishMinutes(true, minutes);
    EXPECT_EQ(window.FMinutes[3], 0);
  }
  // 30 would be a valid number, so only the cancelled answer can be what keeps the kind at 0.
  window.OnPunishMinutes(false, 30);
  EXPECT_EQ(window.FKinds[3], 0);
  window.OnPunishMinutes(true, 120);
  EXPECT_EQ(window.FKinds[3], 3);
  EXPECT_EQ(window.FMinutes[3], 120);
  EXPECT_EQ(MenuHandler->FModalForm, &window);

  // The block was never changed, so the minutes and the bounds it arrived with come back, although
  // the item was unticked and set anew in between.
  window.Restore();  // back to the block
  EXPECT_EQ(window.FMinutes[3], 40);
  EXPECT_EQ(window.FEditors[3]->FText, "200");
}

}  // namespace
