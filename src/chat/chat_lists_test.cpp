/*
 * Checks the names offered by the text input's drop-down list and the name the input finally
 * answers with. The friend tests write a list file for the own character, then either call
 * ReadFriendNames directly or drive the form: ShowInput sets the kind, ToggleList or the button
 * fills the list, choosing a row copies it to the editor, and OK or Cancel reports to the
 * callback. The form and the reader work on globals, which the fixture builds before each test and
 * clears after it.
 */
#include "chat/chat_lists.h"
#include "testkit/own_man.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "text/CVCode.h"
#include "testkit/menu_pictures.h"
#include "testkit/tab_strips.h"
#include "testkit/table_writers.h"
#include "testkit/toolkit_harness.h"
#include "ui/tul_textinput.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

// The own character 123, the player directory, the organisation directory,
// the friend-list input with the chat subsystem's list, and a connection that
// keeps what is sent.
class FriendInputTest : public ::testing::Test {
protected:
  // The sender is built on the connection, so Commute has to exist before MsgSender.
  FriendInputTest() {
    FriendListGame = &ChatFriendLists();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 123;
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    OrgManager = std::make_unique<Twb_OrgManager>();
    Commute = std::make_unique<Twb_Commute>();
    MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
    Tul_TextInputForm = std::make_unique<Ttul_TextInputForm>();
    MenuHandler->AddForm(Tul_TextInputForm.get());
    Files::ForceDirectories(DataFolder + "prlfile");
  }
  // Tears down users before what they use: the input before the managers, the sender before its
  // connection. Dorv_StopListen is cleared too, because opening the friend list creates that
  // editor as a side effect.
  ~FriendInputTest() override {
    Tul_TextInputForm.reset();
    Dorv_StopListen.reset();
    MsgSender.reset();
    Commute.reset();
    OrgManager.reset();
    PlayerManager.reset();
    OwnRole.reset();
    FriendListGame = nullptr;
  }

  void AddPlayer(int32_t Id, const std::string& Name) {
    PlayerRecord(Id).FName = Name;
  }
  // The name holds the id 123 padded with zeros, so it must agree with the id given to OwnRole.
  std::string FriendFile(const char* Ext) const {
    return DataFolder + "prlfile\\hox00000000123." + Ext;
  }

  // Being a member, the harness is built before the constructor's body, which already uses
  // MenuHandler, and is destroyed after the destructor's body.
  ToolkitHarness H;
  Ttul_TextInputForm& Form() { return *Tul_TextInputForm; }
  // Valid only once the list has been opened, since the form starts without one.
  Ttul_AirLightList& List() { return static_cast<Ttul_AirLightList&>(*Form().FList); }
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(FriendInputTest, FriendFileNamesAreMarkedOnlineOutsideTheReservedIds) {
  AddPlayer(5000, "online");
  AddPlayer(100, "staff");
  // Three of six records stay. The player 100 has a reserved id, one name is empty and one has 17
  // bytes, a byte more than the longest name taken.
  WriteFixtureFile(FriendFile("frd"),
                   FriendListFileBytes({{"aa", "online", 5000},
                                        {"aa", "stranger", 0},
                                        {"aa", "staff", 100},
                                        {"aa", "", 0},
                                        {"aa", std::string(17, 'x'), 0},
                                        {"aa", std::string(16, 'y'), 0}}));
  WriteFixtureFile(FriendFile("txt"), "ignored\r\n");  // the .frd file wins
  Names names, marks;
  ReadFriendNames(names, marks);
  EXPECT_EQ(names, (Names{"online", "stranger", std::string(16, 'y')}));
  EXPECT_EQ(marks, (Names{GB("[上线中]"), "", ""}));

  // A file that ends before its declared records stops there.
  std::string cut = FriendListFileBytes({{"aa", "one", 0}, {"aa", "two", 0}});
  // One missing byte makes the second record incomplete: it is dropped whole, and the first stays.
  cut.resize(cut.size() - 1);
  WriteFixtureFile(FriendFile("frd"), cut);
  names.clear();
  marks.clear();
  ReadFriendNames(names, marks);
  EXPECT_EQ(names, Names{"one"});
}

TEST_F(FriendInputTest, TheOlderTextListSkipsEmptyAndLongLines) {
  AddPlayer(4000, "bob");
  // A bare line feed ends a line as well, and the last line counts without one. The blanks around
  // bob must go, or the lookup for the online mark would miss him.
  WriteFixtureFile(FriendFile("txt"),
                   "  bob \r\n\r\n" + std::string(17, 'z') + "\r\n" + std::string(16, 'w') + "\nann");
  Names names, marks;
  ReadFriendNames(names, marks);
  EXPECT_EQ(names, (Names{"bob", std::string(16, 'w'), "ann"}));
  EXPECT_EQ(marks, (Names{GB("[上线中]"), "", ""}));

  // Without a friend file the list is empty.
  Files::DeleteFile(FriendFile("txt"));
  names.clear();
  marks.clear();
  ReadFriendNames(names, marks);
  EXPECT_TRUE(names.empty());
}

TEST_F(FriendInputTest, TheListButtonOpensAndClosesTheDropDown) {
  WriteFixtureFile(FriendFile("frd"), FriendListFileBytes({{"aa", "amy", 0}}));
  Form().ShowInput("to whom?", 3, nullptr);
  EXPECT_TRUE(Form().FListButton->FVisible);
  // The editor starts at 12 beside the list button and at 20 when the kind has no list.
  EXPECT_EQ(Form().FEditor->FLeft, 12);
  Form().FListButton->MouseDown(0, 0, 0);
  ASSERT_TRUE(Form().FList);
  // The visible state is checked only after a tick, here and after the closing press.
  H.Tick();
  EXPECT_TRUE(Form().FList->FVisible);
  EXPECT_EQ(List().FItems, Names{"amy"});
  EXPECT_EQ(Form().FList->FLeft, 500);
  EXPECT_EQ(Form().FList->FTop, 100);
  EXPECT_EQ(List().FMode, 3);
  ASSERT_TRUE(Dorv_StopListen);
  EXPECT_EQ(Dorv_StopListen->FPage, 2);
  EXPECT_FALSE(Dorv_StopListen->FVisible);  // opened and hidden again
  H.Advance(251);
  H.Frame();
  Form().FListButton->MouseDown(0, 0, 0);
  H.Tick();
  EXPECT_FALSE(Form().FList->FVisible);
  EXPECT_EQ(Form().FListOpen, 0);

  // Kind 1 has no list.
  Form().ShowInput("text?", 1, nullptr);
  EXPECT_FALSE(Form().FListButton->FVisible);
  EXPECT_EQ(Form().FEditor->FLeft, 20);
}

TEST_F(FriendInputTest, KindTwoListsTheOrganisations) {
  OrgManager->GetOrg(OrgManager->Add(1))->FName = "north";
  OrgManager->GetOrg(OrgManager->Add(2))->FName = "south";
  Form().ShowInput("merge with?", 2, nullptr);
  Form().ToggleList();
  EXPECT_EQ(List().FItems, (Names{"north", "south"}));
  // The second column holds the online marks for friends; organisations get an empty one each, so
  // both columns keep the same length.
  EXPECT_EQ(List().FSecondColumn, (Names{"", ""}));
}

TEST_F(FriendInputTest, APickedNameAnswersOnlyWhileTheEditorShowsIt) {
  std::vector<std::string> answers;
  // Prefixes each answer with its OK flag, so that a cancel shows up in the sequence as "no:" with
  // no text.
  auto onText = [&](bool OK, const std::string& T) { answers.push_back((OK ? "ok:" : "no:") + T); };
  WriteFixtureFile(FriendFile("frd"), FriendListFileBytes({{"aa", "amy", 0}, {"aa", "ben", 0}}));

  Form().ShowInput("to whom?", 3, onText);
  Form().ToggleList();
  // Choosing a row fills the editor and closes the list, so OK can follow directly.
  List().ChooseRow(1);
  EXPECT_EQ(Form().FEditor->FText, "ben");
  EXPECT_EQ(Form().FListOpen, 0);
  Form().OKClick();

  // Picked, then overtyped: the typed name answers.
  Form().ShowInput("to whom?", 3, onText);
  Form().ToggleList();
  List().ChooseRow(0);
  // The editor no longer shows the picked name, so the pick must not answer in its place.
  Form().FEditor->SetText("carl");
  Form().OKClick();

  // Picked, cancelled, asked again: the old pick is gone.
  Form().ShowInput("to whom?", 3, onText);
  Form().ToggleList();
  List().ChooseRow(0);
  Form().CancelClick();
  Form().ShowInput("to whom?", 3, onText);
  // This check carries the case: "amy" is typed again below, so the answer would read the same
  // with a stale pick.
  EXPECT_EQ(Form().FPickedName, "");
  Form().FEditor->SetText("amy");
  Form().OKClick();
  EXPECT_EQ(answers, (Names{"ok:ben", "ok:carl", "no:", "ok:amy"}));
}

// Under the simplified display a friend picked from the list shows converted,
// as the other name lists show their names, and the name as stored answers.
TEST_F(FriendInputTest, APickedFriendShowsConvertedUnderTheSimplifiedDisplay) {
  const ScopedChineseChoice choice(0, 2052);
  const ScopedMenuPictures pictures({"add007"}, SolidButtonStrips({"lvr006"}, 16, 20));
  // The input made again, to take the list button's picture.
  MenuHandler->RemoveForm(Tul_TextInputForm.get());
  Tul_TextInputForm = std::make_unique<Ttul_TextInputForm>();
  MenuHandler->AddForm(Tul_TextInputForm.get());
  const std::string stored = GB("无标题");
  // Guards the test itself: if the conversion left the text alone, the shown and the stored name
  // could not be told apart.
  ASSERT_NE(Big5ToGB(stored), stored);
  WriteFixtureFile(FriendFile("frd"), FriendListFileBytes({{"aa", stored, 0}}));
  std::vector<std::string> answers;
  Form().ShowInput("to whom?", 3, [&](bool, const std::string& T) { answers.push_back(T); });
  PressMiddleOf(*Form().FListButton);
  MenuHandler->FlushQueues();
  ASSERT_TRUE(Form().FList && Form().FList->FVisible);
  const TRect row = List().RowArea(0, false);
  H.Move(row.Left + 2, row.Top + 2);
  // The frame runs the hit test, so the press finds the row now under the mouse.
  H.Frame();
  H.Press();
  H.Release();
  EXPECT_EQ(Form().FEditor->FText, Big5ToGB(stored));
  Form().OKClick();
  // The editor shows the converted name, but the answer has to be the stored bytes, by which the
  // friend is known.
  EXPECT_EQ(answers, (Names{stored}));
}
