// The sect chronicle: its entries, the preview lines, the master's titles,
// texts and deletions and the one request on closing, and the editor's
// lines and drag.
#include "social/sect/my_faction_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "testkit/sect_bodies.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_memo.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"

namespace {

using Strings = std::vector<std::string>;

// The own character joins the fixture's default sect, where he counts as master, so tests edit
// unless they move him to another sect.
class SectChronicle : public SectFixture {
protected:
  SectChronicle() { JoinSect(OwnId, Sect); }
  // Goes in through message 191/27, so the receive handler is tested too. That handler ignores the
  // message while a chronicle is open, so a test must close the first window before opening a
  // second with other data.
  TDorv_MyFactionRecord& Open(const std::string& Data) {
    Receive(191, Sect191(27, Data));
    EXPECT_TRUE(Dorv_MyFactionRecord);
    return *Dorv_MyFactionRecord;
  }
  // The expected wire form of an entry. Title must not exceed 16 bytes, since the unsigned pad
  // count would wrap.
  static std::string Entry(const std::string& Title, const std::string& Text) {
    return Title + std::string(16 - Title.size(), ' ') + Text;
  }
};

TEST_F(SectChronicle, AMemberReadsAndClosingSendsNothing) {
  // Sect 121 has player 2 as its master, which makes the own character a plain member there.
  FactionManager->AddSect(2, 121, GB("白虎"));
  JoinSect(OwnId, 121);
  TDorv_MyFactionRecord& window = Open(SectChronicleData({{"rules", "be kind"}, {"", "lost text"}}));
  EXPECT_FALSE(window.FIsMaster);
  EXPECT_EQ(window.FShownTitle, "rules");
  EXPECT_EQ(window.FPreview[0], "be kind");
  EXPECT_EQ(window.FTitles[1], EmptyChronicleTitle());
  EXPECT_EQ(window.FTexts[1], "");
  // The master's button areas do nothing for him.
  window.MouseDown(0, window.FLeft + 400, window.FTop + 360);
  EXPECT_FALSE(TextInputForm->FVisible);
  window.Close();
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(Dorv_MyFactionRecord);
}

TEST_F(SectChronicle, CutOrShortEntriesReadSafely) {
  std::string data = SectChronicleData({{"a", "text"}, {"b", "x"}});
  data[0] = char(200);  // beyond the entry's 116 bytes
  data[117] = char(10);  // shorter than a title
  // Leaves entry 0 whole and of entry 1 only its length byte and 10 bytes of title; entries 2 to
  // 14 lie past the end.
  data.resize(117 + 11);
  TDorv_MyFactionRecord& window = Open(data);
  EXPECT_EQ(window.FEntries[0].size(), 116u);
  EXPECT_EQ(window.FTitles[1], "b");
  EXPECT_EQ(window.FTexts[1], "");
  EXPECT_EQ(window.FTitles[14], EmptyChronicleTitle());
  window.Close();
  // Entry 1 came with 10 bytes and is rebuilt with 16, so closing sent it. Taking that request
  // here lets the check below see only the second window.
  Sent();
  // The master who edits nothing sends nothing.
  Open(SectChronicleData({{"a", "text"}, {GB("门规"), GB("一二三")}})).Close();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SectChronicle, PreviewLinesHoldWholeCharacters) {
  TDorv_MyFactionRecord& window = Open(std::string());
  const std::string gb = GB("门");
  struct Case {
    std::string Text;
    std::vector<size_t> Lines;
  };
  // 100 bytes fill three lines of 31 and leave 7; 32 bytes stay below the splitting limit of 33;
  // in the third text the double-byte character starts at byte 30 and carries its line to 32.
  const std::vector<Case> cases = {{std::string(100, 'a'), {31, 31, 31, 7}},
                                   {std::string(32, 'a'), {32}},
                                   {std::string(30, 'a') + gb + std::string(10, 'b'), {32, 10}}};
  for (const Case& c : cases) {
    window.SetPreview(c.Text);
    // Lines beyond the expected ones must be empty, which also shows that the longer text of the
    // case before was cleared.
    for (size_t i = 0; i < 4; ++i)
      EXPECT_EQ(window.FPreview[i].size(), i < c.Lines.size() ? c.Lines[i] : 0u) << c.Text << " line " << i;
  }
}

TEST_F(SectChronicle, TheMasterTitlesWritesAndDeletesAndClosingSendsTheChanges) {
  TDorv_MyFactionRecord& window = Open(SectChronicleData({{"old", "kept"}, {"gone", "soon"}}));
  ASSERT_TRUE(window.FIsMaster);
  window.Select(2);
  // Both a blank title and the empty mark must be refused, without the editor being made.
  for (const std::string& title : {std::string(), EmptyChronicleTitle()}) {
    window.OnEditPressed();
    EXPECT_EQ(TextInputForm->FPrompt, GB("请输入记事的标题"));
    window.OnTitleEntered(true, title);
    EXPECT_FALSE(window.FEditor);
    EXPECT_EQ(window.FTitles[2], EmptyChronicleTitle());
  }
  window.OnEditPressed();
  window.OnTitleEntered(true, "new");
  ASSERT_TRUE(window.FEditor);
  EXPECT_EQ(MenuHandler->FModalForm, window.FEditor.get());
  window.FEditor->FMemo->FLines = {" written ", "here"};
  window.FEditor->Confirm();
  EXPECT_EQ(window.FTexts[2], "writtenhere");
  EXPECT_EQ(window.FPreview[0], "writtenhere");
  EXPECT_EQ(MenuHandler->FModalForm, &window);

  window.Select(1);
  window.OnDeletePressed();
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定要删除") + "gone" + GB("标题"));
  // The tag is not used; the deletion falls on the selected entry.
  window.OnDeleteAnswer(true, 1);
  EXPECT_EQ(window.FShownTitle, EmptyChronicleTitle());
  // Emptied so that a new question would show up in the check after the second press.
  OKCancelForm->FPrompt.clear();
  window.OnDeletePressed();  // an empty entry: nothing to ask
  EXPECT_EQ(OKCancelForm->FPrompt, "");

  window.Close();
  const std::string third = Entry("new", "writtenhere");
  // Entry 1 is unchanged and missing from the request. Entry 2 goes as 16 blanks (length 0x10),
  // and entry 3 as 16 bytes of title and 11 of text.
  EXPECT_EQ(Sent(), Strings{Hex("A1 19") + "\x02\x10" + std::string(16, ' ') + "\x03" + char(third.size()) + third});
}

TEST_F(SectChronicle, TheEditorLaysOutItsTextAndComesBackOnScreen) {
  TDorv_MyFactionRecord& window = Open(SectChronicleData({{"t", std::string(40, 'a') + GB("门")}}));
  window.OnEditPressed();
  ASSERT_TRUE(window.FEditor);
  TDorv_EditMemo& editor = *window.FEditor;
  // 42 bytes in all: the first line ends at 29, and the remaining 13 fit the last.
  EXPECT_EQ(editor.FMemo->FLines, (Strings{std::string(29, 'a'), std::string(11, 'a') + GB("门")}));
  editor.Cancel();
  EXPECT_EQ(window.FTexts[0], std::string(40, 'a') + GB("门"));

  struct Drag {
    int32_t ToX, ToY, Left, Top;
  };
  // Wholly off means the far edge at 0 or beyond: a right edge at exactly 0
  // comes back too, one pixel on the screen stays where it is.
  for (const Drag& d : {Drag{-500, 300, 20 - 353, 300 - 5}, Drag{900, 700, 780, 580}, Drag{300, -400, 290, 20 - 217},
                        Drag{-343, 300, 20 - 353, 295}, Drag{-342, 300, -352, 295}, Drag{300, -212, 290, 20 - 217},
                        Drag{300, -211, 290, -216}}) {
    // Grabs 10 right and 5 down of the current corner, so each case is independent of where the
    // last one ended: dragging to x -343 puts the left at -353 and the right edge at exactly 0.
    editor.MouseDown(0, editor.FLeft + 10, editor.FTop + 5);
    editor.MouseDrag(0, d.ToX, d.ToY);
    editor.MouseUp(0, d.ToX, d.ToY);
    EXPECT_EQ(editor.FLeft, d.Left) << d.ToX;
    EXPECT_EQ(editor.FTop, d.Top) << d.ToY;
  }
}

}  // namespace
