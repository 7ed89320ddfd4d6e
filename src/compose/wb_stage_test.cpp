/*
 * Drives the client's stage controller through opening, login, creation, world and closing, and
 * checks what each change creates, keeps or frees. The StageTest cases run on a scripted socket
 * and a tick clock they advance by hand: a test feeds in bytes or socket events, calls Tick or
 * Dispatch, then reads the send queue, the recorded message boxes and the controller's fields.
 * Windows, managers and the request builder are globals that the stages make and free, so tests
 * that need a second start rebuild the fixture or the controller. The one StageLoopback test runs
 * the whole headless application against a gateway process over a real socket and in real time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/DZ_Unit.h"
#include "chat/important_mes.h"
#include "chat/wb_noteform.h"
#include "engine/mmxutil.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "scene/talk_form.h"
#include "frame/TMirt_GroupPicForm.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "frame/wb_sysform.h"
#include "games/luck/ZOV_HappyPoke.h"
#include "games/tables/Dorv_Casino.h"
#include "items/wb_itemform.h"
#include "items/wb_iteminfo.h"
#include "items/zov_showmap.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/app.h"
#include "platform/client_socket.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_infoform.h"
#include "role/wb_infoform2.h"
#include "role/wb_wugonform.h"
#include "scene/wb_scene.h"
#include "scene/world_map.h"
#include "shell/receive_table.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/windows/DrillWugon.h"
#include "testkit/client_install.h"
#include "testkit/data_folder.h"
#include "testkit/fake_socket.h"
#include "testkit/gateway_process.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/picture_writer.h"
#include "testkit/stage_fixture.h"
#include "testkit/wire_frames.h"
#include "text/ChineseCharactersConvert.h"
#include "trade/bank.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

using BattleMessages = std::vector<std::pair<int32_t, std::string>>;

// A battle controller that keeps what its message receiver gets.
class RecordingBattle : public TDZ {
public:
  // The vector belongs to the test and must outlive the controller, which is handed to the global
  // DZ. Its records stay readable whatever becomes of the controller.
  explicit RecordingBattle(BattleMessages& Sink) : FSink(Sink) {}
  void ReceiveBattleMessage(int32_t Code, const std::string& Body) override {
    FSink.emplace_back(Code, Body);
  }

private:
  BattleMessages& FSink;
};

class StageTest : public StageFixture {
protected:
  // Walk requests sent or queued, in order.
  std::vector<std::string> Walks() const {
    // A request may still sit in the throttled queue or may already have gone out, so both places
    // are read. The sent ones come first because they left earlier. The first byte of a frame is
    // its code, 6 for a walk, so the frames must not be empty.
    std::vector<std::string> walks;
    for (const std::string& r : Sent())
      if (r[0] == 6) walks.push_back(r);
    for (const std::string& r : Commute->FThrottledQueue)
      if (r[0] == 6) walks.push_back(r);
    return walks;
  }
};

}  // namespace

// A key leaves the opening and LeaveStage does the other steps. Reaching the closing stage does
// not close the main form by itself; the next Tick does, so the form is checked before and after
// that Tick.
TEST_F(StageTest, StagesWalkFromOpeningToClose) {
  EXPECT_EQ(Stage->FStage, TStage::Opening);
  EXPECT_EQ(Stage->FNextStage, TStage::Login);
  uint16_t key = 'A';
  Stage->FOnKeyDown(key, 0);  // a key leaves the opening
  EXPECT_EQ(Stage->FStage, TStage::Login);
  EXPECT_TRUE(MsgSender);
  Stage->LeaveStage();
  EXPECT_EQ(Stage->FStage, TStage::Creation);
  Stage->LeaveStage();
  EXPECT_EQ(Stage->FStage, TStage::World);
  Stage->LeaveStage();
  EXPECT_EQ(Stage->FStage, TStage::Closing);
  EXPECT_FALSE(MsgSender) << "leaving the world frees the request builder";
  EXPECT_FALSE(FormClosed());
  Stage->Tick();
  EXPECT_TRUE(FormClosed()) << "the stage work of stage 4 closes the main form";
  EXPECT_TRUE(Boxes.Texts.empty());
}

TEST_F(StageTest, LoginBackgroundComesFromTheProgramFolder) {
  // These two are globals that outlive the fixture, so the test puts them back at its end for the
  // tests that follow.
  const std::string savedProgram = ProgramFolder;
  const int32_t savedLanguage = LanguageType;
  ProgramFolder = Data.Path();
  // The two pictures differ in size so that the width alone tells which file was read: 80 for
  // language 0, 40 for language 2.
  Files::WriteAllAtomic(Data.Path() + "backpic.jpg", BuildJpegEntry(80, 60, 3));
  Files::WriteAllAtomic(Data.Path() + "backpic_gat.jpg", BuildJpegEntry(40, 30, 3));
  for (int32_t language : {0, 2}) {
    LanguageType = language;
    // Assigning the new controller directly would construct it while the old one still lived, so
    // the old one is destroyed in a step of its own.
    Stage.reset();  // one stage controller at a time: it owns the connection
    Stage = std::make_unique<Twb_StageCtrl>();
    Stage->LeaveStage();
    ASSERT_TRUE(Stage->FBackground);
    EXPECT_EQ(Stage->FBackground->Width(), language == 2 ? 40 : 80);
    // Pixel (39, 29) is the last one of the 40 by 30 picture and also lies inside the 80 by 60
    // one, so the same comparison serves both languages.
    EXPECT_NE(Stage->FBackground->Pixel(0, 0), Stage->FBackground->Pixel(39, 29))
        << "the picture, not a blank surface";
  }
  // The background is bound to the display: freed when it goes, read again
  // when it comes back.
  Stage->FreeSurfaces();
  EXPECT_FALSE(Stage->FBackground);
  Stage->RestoreSurfaces();
  ASSERT_TRUE(Stage->FBackground);
  EXPECT_EQ(Stage->FBackground->Width(), 40);

  // The loop left the language at 2, so this removes the very file that login will look for.
  // backpic.jpg is still there, which shows that the other language's picture is not taken in its
  // place.
  Files::DeleteFile(Data.Path() + "backpic_gat.jpg");
  Stage.reset();
  Stage = std::make_unique<Twb_StageCtrl>();
  Stage->LeaveStage();
  EXPECT_EQ(Stage->FStage, TStage::Login);
  EXPECT_FALSE(Stage->FBackground) << "no background file: no background";
  ProgramFolder = savedProgram;
  LanguageType = savedLanguage;
}

TEST_F(StageTest, LoginBackgroundStaysForCreationOnly) {
  Stage->LeaveStage();
  // A blank surface set by hand stands in for the picture, so the test needs no file and looks
  // only at when the background is freed.
  Stage->FBackground = std::make_unique<Surface>(800, 600);
  Stage->LeaveStage();
  EXPECT_EQ(Stage->FStage, TStage::Creation);
  EXPECT_TRUE(Stage->FBackground) << "creation keeps showing the login background";
  Stage->LeaveStage();
  EXPECT_FALSE(Stage->FBackground);

  Stage.reset();
  Stage = std::make_unique<Twb_StageCtrl>();
  Stage->LeaveStage();
  Stage->FBackground = std::make_unique<Surface>(800, 600);
  // The other way out of login: straight to the world without creation. The background has to go
  // on this path too, although the step from creation to world never runs.
  Stage->FSkipNewRole = 1;
  Stage->FNextStage = TStage::World;
  Stage->LeaveStage();
  EXPECT_EQ(Stage->FStage, TStage::World);
  EXPECT_FALSE(Stage->FBackground);
}

TEST_F(StageTest, TheWorldMakesAndFreesItsWindowsAndScene) {
  EnterWorld();
  EXPECT_TRUE(NoteForm && SceneCtrl && wb_Mans && MsgSender);
  ASSERT_TRUE(MenuHandler);
  EXPECT_NE(MenuHandler->FGameInput, nullptr) << "the world routes input to the game";
  ASSERT_TRUE(ControlForm);
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 2);
  EXPECT_TRUE(SysButtons[0] && SysButtons[5]);
  Stage->LeaveStage();
  EXPECT_EQ(Stage->FStage, TStage::Closing);
  // Joined with ||, the check fails if even one of these objects is left over.
  EXPECT_FALSE(NoteForm || ControlForm || SysButtons[0] || SceneCtrl || wb_Mans || MsgSender);
  // The menu handler itself lives on after the world, so its game input must be cleared or it
  // would still point into the stage that ended.
  EXPECT_EQ(MenuHandler->FGameInput, nullptr);

  // Rebuilds the fixture inside one test. The framework's own TearDown then runs on this second
  // setup.
  TearDown();
  SetUp();
  Commute->FUseMatchSocket = true;  // on a match server: no system buttons
  // The swap puts the fixture's socket in the match slot, to agree with the flag set above.
  Commute->FGameSocket.swap(Commute->FMatchSocket);
  EnterWorld();
  EXPECT_TRUE(ControlForm);
  EXPECT_FALSE(SysButtons[0]);
}

TEST_F(StageTest, TheWorldsWindowsAreDrawnAndHitInTheirOrder) {
  EnterWorld();
  // Choosing the chat channel focuses the control panel's input line, which
  // brings the panel up over the windows made before it.
  const std::vector<const Twb_GrBasic*> order = {
      BackHandle->FWindow.get(), NoteForm.get(),       NoteForm2.get(),         SysButtons[0].get(),
      SysButtons[5].get(),       CartSwitchButton.get(), CartLeaveButton.get(), CommandForm.get(),
      InfoForm.get(),            InfoForm2.get(),      SysForm.get(),           WugonForm.get(),
      ItemForm.get(),            ItemInfoForm.get(),   TalkForm.get(),          ChannelPop.get(),
      SelectTalkerForm.get(),    TalkerPop.get(),      MapForm.get(),           GroupPicForm.get(),
      ControlForm.get(),         ShowMap.get(),        ImportantMes.get()};
  // Starting at -1 makes 0 the lowest index that passes, so an index of -1 fails even for the
  // first window in the list.
  int32_t below = -1;
  for (size_t i = 0; i < order.size(); ++i) {
    const int32_t at = MenuHandler->FForms.IndexOf(order[i]);
    // The indices must rise but need not be adjacent, so a window that is not listed may sit
    // between two that are. Only the last one is pinned to the end of the list, by the check after
    // the loop.
    EXPECT_GT(at, below) << "window " << i << " is registered out of its order";
    below = at;
  }
  EXPECT_EQ(below, MenuHandler->FForms.Count() - 1) << "the notice strip is the top window";

  // The notice strip lies over the second chat window's lower edge: the
  // mouse there is the strip's.
  ASSERT_TRUE(NoteForm2->FVisible && ImportantMes->FVisible);
  MenuHandler->MouseMove(0, 600, 585);
  MenuHandler->Paint();
  EXPECT_EQ(MenuHandler->FHovered.Control(), ImportantMes.get());
}

TEST_F(StageTest, TheWorldMakesTheItemPicturesOnTheDisplayFrame) {
  ScopedDataFolder data;
  Files::ForceDirectories(DataFolder + "pic");
  std::string error;
  // The display has to exist before the world is entered, because the item pictures made there are
  // bound to its frame.
  ASSERT_TRUE(Application->InitializeDisplay(error)) << error;
  GameSet = std::make_unique<Twb_GameSet>();
  GameSet->VideoMemoryClass = 2;
  EnterWorld();
  ASSERT_TRUE(ItemPicDB);
  EXPECT_EQ(ItemPicDB->FIconSlotCount, 200);
  EXPECT_TRUE(ItemPicDB->UseSurface);
  // Compares addresses: the item pictures must draw into the display's own frame, not into a copy
  // of it.
  EXPECT_EQ(ItemPicDB->BackSurface, &Application->GetDisplay()->Frame());
  FreeItemPicDB();
}

// A cut add-on archive counts as missing: the items of every other archive
// still show their icons, and the error log names the cut one.
TEST_F(StageTest, ACutItemArchiveLeavesTheOtherItemsIcons) {
  ScopedDataFolder data;
  Files::ForceDirectories(DataFolder + "pic");
  // Each row object is held through a pointer until the test ends, so the item rows are still
  // there when the icons are drawn.
  std::vector<std::unique_ptr<ScopedItemRow>> rows;
  const std::vector<std::pair<std::string, uint16_t>> archives{
      {"pic\\items.mrg", 1}, {"pic\\add8.mrg", 8}, {"pic\\add9.mrg", 9}, {"pic\\add10.mrg", 10}};
  for (const auto& [name, picNo] : archives) {
    rows.push_back(std::make_unique<ScopedItemRow>(picNo, picNo, picNo, ""));
    // Every icon is one flat colour derived from its picture number, for example 0x1008 for number
    // 8, so a single pixel shows which archive an icon came from.
    ItemArchiveBuilder().Icon(picNo, std::vector<uint16_t>(36 * 36, uint16_t(0x1000 + picNo))).Write(name);
  }
  ItemArchiveBuilder().Icon(7, std::vector<uint16_t>(36 * 36, 0x1007)).Write("pic\\add7.mrg");
  const std::string cut = Files::ReadAll(DataFolder + "pic\\add7.mrg");
  // Keeps just the first 12 bytes of a valid archive, so the file exists but its reading runs out
  // of data.
  Files::WriteAllAtomic(DataFolder + "pic\\add7.mrg", cut.substr(0, 12));
  // Static, so the hook's lambda can reach it without a capture. It therefore survives a repeated
  // run of the test in one process and is cleared before use.
  static std::vector<std::string> told;
  told.clear();
  SpoiledFileLog = [](const std::string& Text) { told.push_back(Text); };
  std::string error;
  ASSERT_TRUE(Application->InitializeDisplay(error)) << error;
  GameSet = std::make_unique<Twb_GameSet>();
  GameSet->VideoMemoryClass = 2;
  EnterWorld();
  // The hook is removed as soon as the world has been entered, so the list holds what was logged
  // up to here.
  SpoiledFileLog = nullptr;
  ASSERT_TRUE(ItemPicDB);
  Surface& frame = Application->GetDisplay()->Frame();
  for (const auto& [name, picNo] : archives) {
    SCOPED_TRACE(name);
    // Icons 36 pixels wide at steps of 40 do not overlap. Number 8 is drawn at x 320 and sampled
    // at x 330, well inside its own square.
    ItemPicDB->DrawIcon(40 * picNo, 0, picNo, 0, true);
    uint16_t want = uint16_t(0x1000 + picNo);
    // On a 555 display the frame holds the converted colour: 0x1001 has red 2 and blue 1, which
    // becomes 0x0801.
    if (Rgb555Display) want = Rgb565To555(want);
    EXPECT_EQ(frame.Pixel(40 * picNo + 10, 10), want);
  }
  // Comparing the whole list also shows that the cut archive is reported once and that none of the
  // intact ones is reported.
  EXPECT_EQ(told, (std::vector<std::string>{"archive taken as missing: pic/add7.mrg: Stream read error"}));
  FreeItemPicDB();
}

TEST_F(StageTest, MatchLoginReentersTheWorldWithARequestBuilder) {
  EnterWorld();
  // The world is left for the world again. Leaving frees the request builder, so the entry that
  // follows has to make a new one.
  Stage->FNextStage = TStage::World;  // the login reply on the match server
  Stage->LeaveStage();
  EXPECT_EQ(Stage->FStage, TStage::World);
  ASSERT_TRUE(MsgSender);
  MsgSender->SendCodeAndPayload(0x72, "");
  // 0x72 is the letter r, and with an empty payload the frame is that single byte.
  EXPECT_EQ(Commute->FThrottledQueue.back(), "r");
}

TEST_F(StageTest, ConnectSendsTheLoginWhenTheSocketConnects) {
  Stage->LeaveStage();
  // A leftover from before the connection. Connect must drop it, or it would go out ahead of the
  // login.
  Commute->QueueMessage("\x09stale");
  Stage->FHost = "127.0.0.1";
  Stage->FPort = 7000;
  Stage->Connect("abc", "Se cret");
  EXPECT_TRUE(Socket->FOpened);
  EXPECT_EQ(Stage->FConnecting, 1);
  EXPECT_EQ(Stage->FConnectStart, 432000u);
  // The fake socket makes no connection of its own: the test sets the link state and then raises
  // the event itself.
  Socket->FLinked = true;
  Socket->OnConnect(*Socket);
  EXPECT_EQ(Stage->FConnecting, 0);
  EXPECT_TRUE(Commute->FConnected);
  ASSERT_EQ(Commute->FThrottledQueue.size(), 1u) << "the queues start empty";
  const std::string version = ProgramVersion.FileVersion;
  // Code 1, a zero byte, then strings with a two-byte length, low byte first: 3 and abc, 6 and
  // secret. That is 1 + 1 + 2 + 3 + 2 + 6 = 15 bytes, given explicitly because the literal
  // contains zeros. The literal is split before abc so that the hex escape does not swallow those
  // letters. The password typed as "Se cret" goes out in lower case and without its blank.
  EXPECT_EQ(Commute->FThrottledQueue[0], std::string("\x01\x00\x03\x00" "abc\x06\x00" "secret", 15) +
                                             static_cast<char>(version.size()) + '\0' + version);
}

TEST_F(StageTest, NoConnectionWithin50SecondsQuitsSilently) {
  Stage->LeaveStage();
  Stage->FHost = "127.0.0.1";
  Stage->FPort = 7000;
  Stage->Connect("abc", "pw");
  TickClock += 50000;
  Stage->Tick();
  EXPECT_FALSE(FormClosed());
  // The limit must be exceeded: at exactly 50000 ms the client still waits, at 50001 it quits.
  TickClock += 1;
  Stage->Tick();
  EXPECT_TRUE(FormClosed());
  EXPECT_TRUE(Boxes.Texts.empty());
  EXPECT_NE(Stage->FPassword, "pw") << "the credentials are wiped";
}

TEST_F(StageTest, AnsweredLoginIsNoMissingConnection) {
  // A login sent again on the open connection waits for its answer like a
  // connection; once the server answered (here a refusal the player reads
  // for a minute) nothing is missing and the client stays.
  Stage->LeaveStage();
  Stage->FHost = "127.0.0.1";
  Stage->FPort = 7000;
  Stage->Connect("abcd", "pw");
  Socket->FLinked = true;
  Socket->OnConnect(*Socket);
  // The socket is already open, yet sending the login again starts the wait anew.
  Stage->ResendLogin("abcd", "pw2");
  EXPECT_EQ(Stage->FConnecting, 1);
  Stage->Dispatch(1, std::string("\x00\x08", 2));
  EXPECT_EQ(Stage->FConnecting, 0);
  // Longer than the 50 seconds allowed, so the client would quit here if the answer had not ended
  // the wait.
  TickClock += 60000;
  Stage->Tick();
  EXPECT_FALSE(FormClosed());
}

TEST_F(StageTest, DisconnectMessages) {
  struct Case {
    uint8_t SessionEnded;
    bool World;
    const char* Box;  // nullptr: none
  } cases[] = {
      {0, false, "server connected broken. type: 12"},
      {0, true, "server connected broken. type: 12"},
      {1, false, "网路传输中断，游戏即将结束"},
      {1, true, nullptr},  // after a kick the kick's own box is all
  };
  for (const Case& c : cases) {
    // A case can close the main form and always ends the connection, so the next one starts from a
    // rebuilt fixture.
    TearDown();
    SetUp();
    Boxes.Utf8Texts.clear();
    if (c.World)
      EnterWorld();
    else
      EnterLoginConnected();
    Stage->FSessionEnded = c.SessionEnded;
    HappyPoke = std::make_unique<TZov_HappyPoke>();
    HappyPoke->FVisible = true;
    Socket->FLinked = false;
    Socket->OnDisconnect(*Socket);
    // The card game is dropped when the connection is lost unexpectedly, and stays when the
    // session had already been ended.
    EXPECT_EQ(HappyPoke != nullptr, c.SessionEnded != 0) << "a lost connection leaves the game";
    HappyPoke.reset();
    if (c.Box) {
      EXPECT_EQ(Boxes.Utf8Texts, std::vector<std::string>{c.Box});
      EXPECT_TRUE(FormClosed()) << "OK of the box quits";
    } else {
      EXPECT_TRUE(Boxes.Utf8Texts.empty());
      EXPECT_FALSE(FormClosed());
    }
    EXPECT_FALSE(Commute->FConnected);
  }
}

TEST_F(StageTest, MatchServerMoveDisconnectLeavesTheLoginToTheMainTick) {
  EnterWorld();
  // The body is the sub-code 0x43, the marker 7 as four bytes with the low one first, and the
  // address: 1 + 4 + 8 = 13 bytes. The literal is split before the address because its digits
  // would otherwise extend the hex escape.
  Receive(50, std::string("\x43\x07\x00\x00\x00" "10.0.0.9", 13));
  Stage->Tick();
  EXPECT_EQ(Form1->FMatchMarker, 7);
  EXPECT_EQ(Stage->FHost, "10.0.0.9");
  EXPECT_EQ(Stage->FMatchWait, 1);
  EXPECT_EQ(Socket->FCloses, 1);
  // The close was requested by the client itself, so this disconnect must mark the move as pending
  // and neither show a box nor quit, unlike an unexpected one.
  Socket->OnDisconnect(*Socket);
  EXPECT_TRUE(Commute->FMovePending);
  EXPECT_TRUE(Boxes.Texts.empty());
  EXPECT_FALSE(FormClosed());
}

TEST_F(StageTest, FiftyOneSendErrorsEndTheGame) {
  EnterLoginConnected();
  int code = 10053;
  // The code is passed by reference and the handler sets it to 0, so the calls after this one pass
  // 0. They are still counted, so the count goes by the kind of event and not by the code.
  Socket->OnError(*Socket, SocketErrorEvent::Receive, code);  // receive errors count too
  for (int i = 0; i < 49; ++i) Socket->OnError(*Socket, SocketErrorEvent::Send, code);
  EXPECT_EQ(code, 0);
  Socket->OnError(*Socket, SocketErrorEvent::Connect, code);
  Socket->OnError(*Socket, SocketErrorEvent::General, code);
  EXPECT_TRUE(Boxes.Texts.empty()) << "50 errors; connect and general errors are not counted";
  // One receive and 49 send errors make 50, which is tolerated. This is the 51st.
  Socket->OnError(*Socket, SocketErrorEvent::Send, code);
  EXPECT_EQ(Boxes.Utf8Texts, std::vector<std::string>{"网路传输错误，游戏即将结束"});
  EXPECT_TRUE(FormClosed());
}

TEST_F(StageTest, AConnectionBrokenByAnErrorEndsTheGame) {
  EnterLoginConnected();
  int code = 10054;
  Socket->OnError(*Socket, SocketErrorEvent::Disconnect, code);
  EXPECT_EQ(Boxes.Utf8Texts, std::vector<std::string>{"网路传输中断，游戏即将结束"});
  EXPECT_TRUE(FormClosed());
  // A broken connection ends the game at once and does not go through the error count.
  EXPECT_EQ(Stage->FSocketErrors, 0);
}

TEST_F(StageTest, QuitGameDisconnectsAndForgetsTheCredentials) {
  EnterLoginConnected();
  // The reconnect data holds a password of its own, so wiping the login fields alone would leave
  // this one in memory.
  Stage->FReconnect.Password = "secret";
  Stage->QuitGame();
  EXPECT_EQ(Socket->FCloses, 1);
  EXPECT_TRUE(Stage->FReconnect.Password.empty());
  // These two checks accept any overwritten value; they do not demand an empty string.
  EXPECT_NE(Stage->FAccount, "abc");
  EXPECT_NE(Stage->FPassword, "Se cret");
  EXPECT_TRUE(FormClosed());
}

TEST_F(StageTest, DrainGuardsEachMessage) {
  std::vector<std::string> handled;
  Stage->FReceiveTable->Register(14, "record", [&](Twb_StageCtrl&, uint8_t, const std::string& b) {
    handled.push_back(b);
  });
  Stage->FReceiveTable->Register(15, "throw", [&](Twb_StageCtrl&, uint8_t, const std::string& b) {
    // Recorded before the throw, to prove that the handler ran and that the exception ended this
    // message alone.
    handled.push_back("before " + b);
    throw ERangeError("short body");
  });
  Receive(14, "a");
  Receive(15, "b");
  Receive(14, "c");
  Receive(0, "unhandled");
  Receive(14, "d");
  Receive(50, "");  // a sub-coded message without its sub-code
  Receive(14, "e");
  // One Tick has to drain all seven messages: the throw, the code without a handler and the empty
  // body must not stop those behind them.
  Stage->Tick();
  EXPECT_EQ(handled, (std::vector<std::string>{"a", "before b", "c", "d", "e"}));
  EXPECT_TRUE(Commute->FRecvCodes.empty());
}

TEST_F(StageTest, BattleMessagesReachTheBattleWithTheirCode) {
  BattleMessages received;
  DZ = std::make_unique<RecordingBattle>(received);
  // 252 is sent as well but is missing from the expected list: it lies between two forwarded codes
  // and still does not reach the battle.
  for (int code : {198, 210, 251, 253, 252}) Stage->Dispatch(code, "body");
  EXPECT_EQ(received, (BattleMessages{
                              {198, "body"}, {210, "body"}, {251, "body"}, {253, "body"}}));
}

TEST_F(StageTest, MovesAreThrottledTo600Ms) {
  EnterWorld();
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(5));
  wb_Mans->MyRole->FPosX = 100;
  wb_Mans->MyRole->FPosY = 200;
  // Places the last move 601 ms back, so the first request goes out at once instead of being held.
  Stage->FLastMoveSent = TickClock - 601;
  Stage->RequestMove(300, 400);
  const uint32_t first = TickClock;
  TickClock += 100;
  Stage->RequestMove(500, 600);
  EXPECT_EQ(Stage->FMovePending, 1);
  // The role moves on while the second request is held, so the frame sent later shows which
  // position it was built from.
  wb_Mans->MyRole->FPosX = 150;
  wb_Mans->MyRole->FPosY = 250;
  // Exactly 600 ms after the first move is still too early; the held move leaves at 601.
  TickClock = first + 600;
  Stage->Tick();
  auto walks = Walks();
  ASSERT_EQ(walks.size(), 1u);
  // Code 6, then start and target as four 16-bit numbers, low byte first: 100 is 64 00, 200 is C8
  // 00, 300 is 2C 01 and 400 is 90 01. Only these 9 bytes are compared.
  EXPECT_EQ(walks[0].substr(0, 9), Hex("06 64 00 C8 00 2C 01 90 01"));
  TickClock = first + 601;
  Stage->Tick();
  walks = Walks();
  ASSERT_EQ(walks.size(), 2u);
  EXPECT_EQ(walks[1].substr(0, 9), Hex("06 96 00 FA 00 F4 01 58 02")) << "from the own position";
  EXPECT_EQ(Stage->FMovePending, 0);
  // -1 means that no target is held.
  EXPECT_EQ(Stage->FPendingX, -1);
}

TEST_F(StageTest, HeldTargetIsTheStartOfTheNextDirectMove) {
  EnterWorld();
  // With the last move set to now, both requests below fall inside the 600 ms and are held.
  Stage->FLastMoveSent = TickClock;
  Stage->RequestMove(10, 20);
  Stage->RequestMove(30, 40);
  EXPECT_EQ(Stage->FPendingX, 10);
  EXPECT_EQ(Stage->FLastTargetX, 30);
  Commute->FThrottledQueue.clear();
  // No Tick runs after this, so the held move is not sent by itself. The next request finds the
  // interval over and goes out directly as one frame, from the held 10, 20 (0A 00 14 00) to 50, 60
  // (32 00 3C 00).
  TickClock += 601;
  Stage->RequestMove(50, 60);
  ASSERT_EQ(Commute->FThrottledQueue.size(), 1u);
  EXPECT_EQ(Commute->FThrottledQueue[0].substr(0, 9), Hex("06 0A 00 14 00 32 00 3C 00"));
}

TEST_F(StageTest, PlayTimeReminders) {
  EnterWorld();
  // A fresh chat window, so lines written while entering the world are not counted.
  NoteForm = std::make_unique<Twb_NoteForm>();
  const uint32_t start = Stage->FGameStart;
  const struct {
    uint32_t At;
    size_t Lines;
  } steps[] = {{3000000, 0}, {3000001, 1}, {6600000, 1}, {6600001, 2}, {25000000, 7}};
  // The first reminder falls due after 3000000 ms and the next after 3600000 more, each once its
  // time is exceeded. With that hourly step the seventh is due at 24600000, so 25000000 gives 7
  // lines. The jump to it makes five reminders due at once, which is why one Tick per step would
  // not do.
  for (const auto& step : steps) {
    TickClock = start + step.At;
    for (int i = 0; i < 10; ++i) Stage->Tick();  // at most one reminder per tick
    EXPECT_EQ(size_t(NoteForm->StoredLineCount()), step.Lines) << step.At;
  }
  EXPECT_EQ(NoteForm->StoredLine(0), GB("系统讯息: 坐在电脑前已一个小时了，该起来活动活动吧！"));
  EXPECT_EQ(NoteForm->Row(0).Info.Kind, 12);
  EXPECT_EQ(NoteForm->StoredLine(5), GB("系统讯息: 明天再继续玩吧，我好想睡觉喔....."));
  // The seventh reminder repeats the sixth: the text stops changing at the end of the series.
  EXPECT_EQ(NoteForm->StoredLine(6), NoteForm->StoredLine(5));
}

TEST_F(StageTest, TickFlushesTheDeferredWindowQueues) {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  Twb_Form window;
  MenuHandler->AddForm(&window);
  MenuHandler->ShowForm(&window);
  Stage->Tick();
  EXPECT_TRUE(window.FVisible);
  // The window is a local object, so the handler that holds a pointer to it must go before the
  // window does.
  MenuHandler.reset();
}

// The headless client against the local test gateway over a real loopback
// socket: the opening picture, the login stage, connecting when asked,
// draining what the gateway sends, and quitting through QuitGame when the
// gateway closes the connection.
namespace {

// Stands in for the login window: once the login stage is there, it connects
// with the launcher's gateway and account as a submit would. It also watches
// the battle messages that reach the battle controller.
class LoginStandInApp : public HeadlessApp {
public:
  explicit LoginStandInApp(BattleMessages& Battle) : FBattle(Battle) {}

protected:
  // Called again and again by the application's loop. The base class goes first so that the
  // scripted key can leave the opening; the login is then asked for once, as soon as the login
  // stage is there. The controller may not exist when this runs, hence the null check.
  void PumpEvents() override {
    HeadlessApp::PumpEvents();
    if (FAsked || !StageCtrl || StageCtrl->FStage != TStage::Login) return;
    FAsked = true;
    FStageSeen = 1;
    // Must be in place before connecting, since battle messages can follow as soon as the login is
    // answered.
    DZ = std::make_unique<RecordingBattle>(FBattle);
    StageCtrl->FHost = GatewayHost;
    StageCtrl->FPort = GatewayPort;
    StageCtrl->Connect(AccountPrefix, StartPassword);
  }

public:
  // Stays 0 if the login stage was never reached, which the test checks after the run.
  int FStageSeen = 0;

private:
  bool FAsked = false;
  BattleMessages& FBattle;
};

}  // namespace

TEST(StageLoopback, HeadlessClientConnectsDrainsAndQuitsWhenTheGatewayCloses) {
  // The first frame of a connection is at least 7 bytes long.
  const std::string scenario = R"({"steps": [
    {"accept": {}},
    {"expect": {"code": 1, "fields": [["u8", 0], ["wstr", "tester"], ["wstr", "secret"],
                                      ["wstr", "1.0.0.0"]]}},
    {"send": [{"code": 3, "body": "000000"}, {"code": 0, "body": "00"}, {"code": 210, "body": "0102"},
              {"code": 151, "body": ""}, {"code": 251, "body": "03"}]},
    {"wait": 300},
    {"close": {}}
  ]})";
  // The script expects tester and secret although the command line gives Tester and SECRET, so the
  // lower-casing is covered from end to end. Its wait before the close leaves the client time to
  // drain the five messages.
  GatewayProcess gateway(scenario);
  ASSERT_GT(gateway.Port(), 0) << gateway.Output();

  ClientInstall install;
  Clock* installClock = SetClock(nullptr);  // real time: the gateway runs in it
  ScopedMessageRecorder boxes;
  BattleMessages battle;
  LoginStandInApp application(battle);
  AppEvent key;
  key.AtMs = 100;
  key.What = AppEvent::KeyDown;
  key.Key = 13;
  application.Script(key);  // leaves the opening picture
  const std::vector<std::string> args = {"-gwsip",   "127.0.0.1", "-gwsport",
                                         std::to_string(gateway.Port()),
                                         "-account", "Tester",    "-password", "SECRET"};
  EXPECT_EQ(RunApplication(application, args), 0);
  // Puts back the clock that was active before the run, while the objects of this test are still
  // alive.
  SetClock(installClock);

  EXPECT_EQ(application.FStageSeen, 1);
  // Five messages were sent; codes 3, 0 and 151 do not reach the battle controller.
  EXPECT_EQ(battle, (BattleMessages{{210, "\x01\x02"}, {251, "\x03"}}));
  EXPECT_EQ(boxes.Utf8Texts, std::vector<std::string>{"server connected broken. type: 12"});
  EXPECT_FALSE(StageCtrl) << "the main form's end freed the stage controller";
  // The gateway's own exit status counts too, so a login frame that did not match the script fails
  // the test.
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

TEST_F(StageTest, EnteringAStageClearsTheFocus) {
  Stage->LeaveStage();
  Stage->LeaveStage();  // creation focuses its name editor
  ASSERT_EQ(Stage->FStage, TStage::Creation);
  // A control of a window that outlives the stage.
  MenuHandler->FocusControl(MessageForm->FCloseButton);
  Stage->LeaveStage();
  ASSERT_EQ(Stage->FStage, TStage::World);
  // The world's entry selects chat channel 2, which focuses the chat input.
  ASSERT_TRUE(ControlForm);
  EXPECT_EQ(MenuHandler->FFocused, ControlForm->FChatInput);
  // The control keeps a focus flag of its own, which has to be cleared along with the handler's
  // pointer.
  EXPECT_FALSE(MessageForm->FCloseButton->FFocused);
}

TEST_F(StageTest, LeavingTheWorldFreesTheItemPictures) {
  ScopedDataFolder data;
  Files::ForceDirectories(DataFolder + "pic");
  std::string error;
  ASSERT_TRUE(Application->InitializeDisplay(error)) << error;
  GameSet = std::make_unique<Twb_GameSet>();
  EnterWorld();
  // Both must exist at this point, or the checks after leaving would prove nothing.
  ASSERT_TRUE(ItemPicDB && CommandForm);
  Stage->LeaveStage();
  EXPECT_FALSE(ItemPicDB);
  EXPECT_FALSE(CommandForm);
}

// The paired-practice invitation (message 181, 1) asks its question with the
// inviter as the command window's target, and the dialog keeps the inviter
// after the player refused: a modal window opened later closes the practice
// window, unless it is the message box or the game-table menu, or another
// question was asked since.
TEST_F(StageTest, AModalWindowOverThePracticeQuestionClosesThePractice) {
  EnterWorld();
  // A later world entry makes its command form before the old one goes;
  // the practice is still closed for the new one.
  CommandForm = std::make_unique<Twb_CommandForm>();
  MenuHandler->AddForm(CommandForm.get());
  // Player 77 is 4D in hexadecimal, the inviter's number in the message body below; the prompt
  // takes the name Lin from here.
  PlayerManager->GetPlayer(PlayerManager->Add(77))->SetName("Lin");
  enum TWindow { Prompt, MessageBox, GameTableMenu };
  struct Case {
    bool Invited, OtherQuestion;
    TWindow Window;  // the window that goes modal
    bool Closed;
  } cases[] = {
      {false, false, Prompt, false},        // no question
      {true, false, Prompt, true},
      {true, false, MessageBox, false},     // the message box leaves the practice alone
      {true, false, GameTableMenu, false},  // so does the game-table menu
      {true, true, Prompt, false},          // the teleport question came after it
  };
  // The order of the cases matters: the dialog keeps its inviter after a refusal, so the case
  // without a question has to run before the first invitation.
  for (const Case& c : cases) {
    if (c.Invited) {
      Receive(181, Hex("01 4D 00 00 00"));
      Stage->Tick();
      ASSERT_EQ(OKCancelForm->FPrompt, "Lin" + GB("想与你一起修练合体武功，你愿意吗？"));
      OKCancelForm->CancelClick();  // refused
    }
    if (c.OtherQuestion) {
      Receive(185, Hex("20 01 00 00 00 00 00"));  // the teleport question
      Stage->Tick();
      // rfind with position 0 tests whether the prompt starts with this text; what follows it is
      // left open.
      ASSERT_EQ(OKCancelForm->FPrompt.rfind(GB("确定要传送到"), 0), 0u);
      OKCancelForm->CancelClick();
    }
    // Finishes the deferred closing of the question dialog, so that the window opened next is the
    // one going modal.
    MenuHandler->FlushQueues();
    DrillWugon = std::make_unique<TDorv_DrillWugon>();
    if (c.Window == MessageBox)
      MessageForm->ShowText("x");
    else if (c.Window == GameTableMenu)
      OpenCasinoMenu(1);
    else
      TextInputForm->ShowTextInput("x", [](bool, const std::string&) {});
    // The global pointer is already empty here, although the window object itself lives until the
    // queues are flushed.
    EXPECT_EQ(DrillWugon == nullptr, c.Closed) << c.Invited << c.OtherQuestion << c.Window;
    MenuHandler->FlushQueues();  // a closed practice window is freed here
    // Ends the modal state that this case's window set up, so it does not carry over into the next
    // case.
    MenuHandler->SetModal(false, nullptr);
    DrillWugon.reset();
  }
  // The handler must forget the menu before the menu is freed, or it would keep a dangling
  // pointer.
  MenuHandler->RemoveForm(Dorv_CasinoMenu.get());
  Dorv_CasinoMenu.reset();
}

TEST_F(StageTest, ANegativeMatchServerMarkerIsIgnored) {
  EnterWorld();
  const int32_t before = Form1->FMatchMarker;
  // The same layout as a real move order, but the marker is -5, sent as FB FF FF FF. The address
  // is valid, so the marker alone is the reason for ignoring the message.
  Receive(50, std::string("\x43", 1) + IntToLEBytes4(-5) + "10.0.0.9");
  Stage->Tick();
  EXPECT_EQ(Form1->FMatchMarker, before);
  EXPECT_EQ(Stage->FMatchWait, 0);
  EXPECT_EQ(Socket->FCloses, 0);
}

TEST_F(StageTest, AMatchServerThatCannotBeReachedEndsTheGame) {
  // A connect error outside the login stage.
  EnterWorld();
  int code = 10061;
  // During login a connect error is not even counted; in the world a single one ends the game.
  Socket->OnError(*Socket, SocketErrorEvent::Connect, code);
  EXPECT_EQ(Boxes.Utf8Texts, std::vector<std::string>{"网路传输中断，游戏即将结束"});
  EXPECT_TRUE(FormClosed());

  // No answer within 50 seconds.
  TearDown();
  SetUp();
  EnterWorld();
  Boxes.Utf8Texts.clear();
  Commute->ResetForServerMove();
  Stage->Connect("77", "480957");
  TickClock += 50000;
  Stage->Tick();
  EXPECT_TRUE(Boxes.Utf8Texts.empty());
  // The same limit as at login, passed by the same single millisecond, but in the world the player
  // is told by a box instead of the client quitting silently.
  TickClock += 1;
  Stage->Tick();
  EXPECT_EQ(Boxes.Utf8Texts, std::vector<std::string>{"网路传输中断，游戏即将结束"});
  EXPECT_TRUE(FormClosed());

  // A login sent again on the open connection is no missing connection.
  TearDown();
  SetUp();
  EnterWorld();
  Boxes.Utf8Texts.clear();
  Stage->ResendLogin("abc", "secret");
  // No answer is delivered here, so it is not a reply that keeps the client running past the 50
  // seconds.
  TickClock += 60000;
  Stage->Tick();
  EXPECT_TRUE(Boxes.Utf8Texts.empty());
  EXPECT_FALSE(FormClosed());
}
