/*
 * Runs the settings code against real files in temporary folders and checks three things: the
 * fields after a load, the bytes after a save, and the requests queued for the server. The fixture
 * builds the global objects that the settings code reaches through pointers, and clears them again
 * so that no test inherits state from another. Most tests write a settings or companion file, call
 * Load, and compare the result with values worked out by hand. The names on disk follow from the
 * own character's id, padded to ten or eleven digits, or not padded for the music and menu files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SarnSound.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "scene/b_MusicCtrl.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/le_fields.h"
#include "testkit/scoped_item_table.h"
#include "testkit/own_man.h"
#include "testkit/table_writers.h"
#include "testkit/temp_folder.h"
#include "testkit/working_folder.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

constexpr int32_t RoleId = 123;

// The game world as the settings meet it: the own character 123, the control
// panel and system buttons, the sound player, the scene, the chat window,
// the player directory and the connection with its request builder; the
// data folder has "prlfile".
class GameSetTest : public ::testing::Test {
protected:
  GameSetTest() : FCwd(FWork.Native()) {
    // The folder must exist before the first save or load, or GameSetFolder gives an empty path
    // and the companion files go to the working folder.
    Files::ForceDirectories(Prl());
    GameSet = std::make_unique<Twb_GameSet>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = RoleId;
    ControlForm = std::make_unique<Twb_ControlForm>();
    for (int i = 0; i < SysButtonCount; ++i) SysButtons[i] = std::make_unique<Twb_SysButton>(i);
    SoundForm = std::make_unique<TsoundForm>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    MakeChatWindow();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    Commute = std::make_unique<Twb_Commute>();
    // The request builder is handed the connection by reference, so the connection is made first
    // and, in the destructor, released last of the two.
    MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
  }
  ~GameSetTest() override {
    MsgSender.reset();
    Commute.reset();
    PlayerManager.reset();
    FreeChatWindow();
    SceneCtrl.reset();
    SoundForm.reset();
    for (auto& b : SysButtons) b.reset();
    ControlForm.reset();
    OwnRole.reset();
    GameSet.reset();
    // The music globals are plain variables that outlive the fixture, so they are reset by hand.
    CurrentMusicName.clear();
    MusicChoiceSet = false;
    MusicChoiceName.clear();
  }

  std::string Prl() const { return FData.Path() + "prlfile\\"; }
  // The id 123 padded to ten digits, as LoadCharacterSettings and SaveCharacterSettings build the
  // name.
  std::string SettingsPath() const { return Prl() + "gn30000000123.prl"; }

  // The requests queued so far, taken off the connection.
  std::vector<std::string> Sent() {
    // Emptying the queue lets a second call report only what was sent since the first.
    std::vector<std::string> sent(Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end());
    Commute->FThrottledQueue.clear();
    return sent;
  }

  // A settings file as Save writes it, changed by Edit before it is stored.
  template <typename Edit>
  void WriteEditedSettings(Edit edit, size_t size = GameSetFileSize) {
    // A separate object writes the file, so GameSet itself is untouched. SetDefaults and Save send
    // nothing, so the queue stays clean for the test.
    Twb_GameSet source;
    source.SetDefaults();
    source.Save(SettingsPath());
    std::string bytes = Files::ReadAll(SettingsPath());
    edit(reinterpret_cast<uint8_t*>(bytes.data()));
    // The cut comes after the edit, which always sees the full file and may change bytes that a
    // shorter size then drops.
    bytes.resize(size);
    Files::WriteAllAtomic(SettingsPath(), bytes);
  }

  // The declaration order matters: FCwd is built from FWork's path, so FWork must stand before it.
  TempFolder FWork;
  ScopedWorkingFolder FCwd;
  ScopedDataFolder FData;
};

}  // namespace

// With no settings file Load falls back to SetDefaults and still sends both requests.
TEST_F(GameSetTest, MissingFileGivesTheDefaultsAndSendsTheSwitches) {
  PutOwnMan(9850);  // a sea map: music kind 3
  GameSet->Load(SettingsPath());
  const Twb_GameSet& s = *GameSet;

  // Channels 8 and 10 go as 2 because they are off by default, and channel 9 goes as 2 although
  // its switch is on. In the second request server option 14 is 2 because option 22 is on and sent
  // inverted, while 12 and 15 are 2 because options 19 and 25 are off.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({'*', 1, 1, 2, 1, 3,  1, 4,  1, 5,  1, 6,  1, 7,
                                                     1,   8, 2, 9, 2, 10, 2, 11, 1, 12, 1, 13, 1}),
                                              Bytes({'$', 7, 1,  6, 1,  3, 1,  4, 1,  8, 1,  10, 1,
                                                     11,  1, 12, 2, 13, 1, 14, 2, 15, 2, 16, 1})}));
  EXPECT_EQ(s.FMusic, 0);
  EXPECT_FALSE(SoundForm->MusicOn());
  // The kind is worked out even though the defaults switch the music off.
  EXPECT_EQ(SceneCtrl->FMusicKind, 3);
  wb_Mans.reset();
  for (int c = 1; c <= 13; ++c)
    EXPECT_EQ(s.FChannelSwitches[c - 1], c == 8 || c == 10 ? 0 : 1) << c;
  const int defaults[33] = {0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1,
                            1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 1, 1};
  // Option 23 has no byte, so asking for it would raise.
  for (int n = 1; n <= 32; ++n)
    if (n != 23) {
      EXPECT_EQ(s.Option(n), defaults[n]) << "option " << n;
    }
  EXPECT_EQ(s.FCommandPage, 1);
  const int page1[8] = {1000, 2008, 2009, 2002, 2006, 8004, 8007, 8010};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(s.FCommandPages[0][i], page1[i]);
    // The panel's cells show that SetDefaults also refreshed the page on display.
    EXPECT_EQ(ControlForm->FCommandCells[i]->FCode, page1[i]);
  }
  EXPECT_EQ(s.FCommandPages[1][2], 2007);
  // Page 2 has three default entries, so its fourth is the first one left at -1.
  EXPECT_EQ(s.FCommandPages[1][3], -1);
  EXPECT_EQ(s.FCommandPages[8][7], -1);
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 2);
  EXPECT_EQ(ControlForm->FChannelButton->FCaption, GB("轻声细语"));
  EXPECT_EQ(s.FChatColors[0], 2046);
  EXPECT_EQ(s.FChatColors[8], 63510);
  EXPECT_EQ(s.FChatColors[9], 0);
}

// Saves a set of values that differ from the defaults, loads them into fresh objects, and saves
// again to compare the two files byte for byte.
TEST_F(GameSetTest, SavedSettingsReadBackEqual) {
  Twb_GameSet& s = *GameSet;
  s.SetDefaults();
  s.SetMusic(true);
  s.SetSoundEffects(true);
  // Box and switch are cleared together because the file keeps only the box, and a load sets both
  // from it.
  s.FChannelBoxes[4] = 0;
  s.FChannelSwitches[4] = 0;
  s.FChannelHotKeys[29] = 0;
  // Options 21 and 28 are left out because they do not survive a save: 21 is worked out from the
  // reconnect password at load, and 28 is always written as 0.
  for (int n = 1; n <= 32; ++n)
    if (n != 23 && n != 21 && n != 28) s.Option(n) = static_cast<uint8_t>(n % 3 == 0);
  s.FAnimatedEffects = 0;
  s.FCommandPage = 7;
  // The two ends of the int16 range, the last values ApplyBlock accepts.
  s.FCommandPages[6][5] = -32768;
  s.FCommandPages[8][0] = 32767;
  s.FChatColors[29] = 0xBEEF;
  // The first entry of the first group and entry 100 of the eighth, so both ends of the flag area
  // are covered.
  s.ResourceFlag(0, 1) = 1;
  s.ResourceFlag(7, 100) = 1;
  s.FCarriedList = {"line one", "line two"};
  s.FDeathList = {"died once", "died twice"};
  s.FKillerList = {"won"};
  MusicChoiceSet = true;
  MusicChoiceName = "SCENE2";
  ControlForm->FChannelButton->FChannel = 5;
  ControlForm->FGaugeFolded = true;
  ControlForm->FNoteForm2State = 1;
  SysButtons[0]->FFolded = true;
  SaveCharacterSettings();
  const std::string first = Files::ReadAll(SettingsPath());
  ASSERT_EQ(first.size(), static_cast<size_t>(GameSetFileSize));

  // A new run: fresh settings and panel read the files back.
  const std::unique_ptr<Twb_GameSet> saved = std::move(GameSet);
  // Cleared so that the values checked below can only come from the music file.
  MusicChoiceSet = false;
  MusicChoiceName.clear();
  GameSet = std::make_unique<Twb_GameSet>();
  ControlForm = std::make_unique<Twb_ControlForm>();
  for (int i = 0; i < SysButtonCount; ++i) SysButtons[i] = std::make_unique<Twb_SysButton>(i);
  LoadCharacterSettings();
  const Twb_GameSet& t = *GameSet;
  EXPECT_EQ(t.FMusic, 1);
  EXPECT_EQ(t.FSound, 1);
  EXPECT_TRUE(SoundForm->MusicOn());
  EXPECT_TRUE(SoundForm->EffectsOn());
  EXPECT_EQ(t.FChannelSwitches[4], 0);
  EXPECT_EQ(t.FChannelHotKeys[29], 0);
  for (int n = 1; n <= 32; ++n)
    if (n != 23 && n != 21 && n != 28) {
      EXPECT_EQ(t.Option(n), n % 3 == 0 ? 1 : 0) << "option " << n;
    }
  EXPECT_EQ(t.FAnimatedEffects, 0);
  EXPECT_EQ(t.FCommandPage, 7);
  EXPECT_EQ(t.FCommandPages[6][5], -32768);
  EXPECT_EQ(t.FCommandPages[8][0], 32767);
  // The sixth cell shows entry 6 of page 7, so the panel was given the stored page and not page 1.
  EXPECT_EQ(ControlForm->FCommandCells[5]->FCode, -32768);
  EXPECT_EQ(t.FChatColors[29], 0xBEEF);
  EXPECT_EQ(t.FCarriedList, saved->FCarriedList);
  EXPECT_EQ(t.FDeathList, saved->FDeathList);
  EXPECT_EQ(t.FKillerList, saved->FKillerList);
  EXPECT_TRUE(MusicChoiceSet);
  EXPECT_EQ(MusicChoiceName, "SCENE2");
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 5);
  EXPECT_EQ(ControlForm->FChannelButton->FCaption, GB("队伍交谈"));
  EXPECT_TRUE(ControlForm->FGaugeFolded);
  EXPECT_FALSE(ControlForm->FBarFolded);
  // A stored 1 is restored by starting from 0 and stepping once.
  EXPECT_EQ(ControlForm->FNoteForm2State, 1);
  // Only the first button was folded before the save; its byte folds them all.
  for (auto& b : SysButtons) EXPECT_TRUE(b->FFolded);
  // Every used entry but A1 (entry 100 of H has no item); the logging and
  // mining groups use their first 21 entries.
  EXPECT_EQ(t.FUsableResources.size(), 7u + 11 + 32 + 23 + 21 + 21 + 21 + 7 - 1);
  // Entry 1 of group A is flagged and so left out, which makes the group's second code the first
  // in the list.
  EXPECT_EQ(t.FUsableResources.front(), 44152);

  // Saving what was read gives the same file.
  GameSet->Save(SettingsPath());
  // Equal files show that nothing which reaches the disk is lost or altered by a load.
  EXPECT_EQ(Files::ReadAll(SettingsPath()), first);
}

// Checks single bytes of the saved file, so a change of layout shows up even if save and load were
// changed alike.
TEST_F(GameSetTest, FileLayoutOfOptions) {
  Twb_GameSet& s = *GameSet;
  s.SetDefaults();
  // Options 19 and 24-26 are stored inverted, option 28 never; option 22 is
  // sent inverted.
  s.Option(19) = 1;
  s.Option(24) = 0;
  s.Option(25) = 1;
  s.Option(26) = 0;
  s.Option(27) = 0;
  s.Option(28) = 1;
  s.Option(22) = 0;
  s.Save(SettingsPath());
  const std::string f = Files::ReadAll(SettingsPath());
  EXPECT_EQ(f[71], 0);
  // Options 24, 25 and 26 are 0, 1 and 0, stored as 1, 0 and 1.
  EXPECT_EQ(f.substr(77, 3), Bytes({1, 0, 1}));
  EXPECT_EQ(f[81], 0);
  EXPECT_EQ(f[86], 0);
  // Bytes 73, 76 and 80 are fixed values that no option changes.
  EXPECT_EQ(f[73], 1);
  EXPECT_EQ(f[76], 0);
  EXPECT_EQ(f[80], 1);
  EXPECT_EQ(f.substr(484, 8), Bytes({1, 2, 3, 4, 5, 6, 7, 0}));
  // Bytes 16 to 52, 37 in all, are filled with 1.
  EXPECT_EQ(f.substr(16, 37), std::string(37, '\1'));
  EXPECT_EQ(f.substr(136, 4), Bytes({0xE8, 0x03, 0, 0}));  // page 1 entry 1: 1000

  GameSet->Load(SettingsPath());
  EXPECT_EQ(s.Option(19), 1);
  EXPECT_EQ(s.Option(24), 0);
  EXPECT_EQ(s.Option(25), 1);
  EXPECT_EQ(s.Option(26), 0);
  EXPECT_EQ(s.Option(27), 0);
  EXPECT_EQ(s.Option(28), 0);  // always off after a load
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  // The request starts with '$' and the pairs follow from index 1, so the tenth pair starts at 1 +
  // 9 * 2 = 19. It is server option 14, followed by 15 for option 25, which is on.
  EXPECT_EQ(sent[1].substr(19, 4), Bytes({14, 1, 15, 1}));  // option 22 off sends 1
}

// One value out of range must reject the whole block and not just the field it stands in.
TEST_F(GameSetTest, BadValuesTakeTheDefaults) {
  struct Case {
    const char* Name;
    void (*Edit)(uint8_t*);
  };
  // Offset 40 is entry 3 of page 2, and offset 284 is 8 * 32 + 28, the last entry of the last
  // page. Pages 0 and 10 lie just outside the valid 1 to 9.
  const Case cases[] = {
      {"skill entry above int16", [](uint8_t* b) { StoreLE32(b + 136 + 40, 40000); }},
      {"skill entry below int16",
       [](uint8_t* b) { StoreLE32(b + 136 + 284, static_cast<uint32_t>(-40000)); }},
      {"skill page 0", [](uint8_t* b) { b[133] = 0; }},
      {"skill page 10", [](uint8_t* b) { b[133] = 10; }},
  };
  for (const Case& c : cases) {
    WriteEditedSettings([&c](uint8_t* b) {
      // Music and colour 0 get valid values that differ from the defaults. Music is even applied
      // before the bad value is met, so finding it off shows that SetDefaults ran afterwards.
      b[0] = 1;               // music on
      StoreLE16(b + 424, 7);  // colour 0
      c.Edit(b);
    });
    GameSet = std::make_unique<Twb_GameSet>();
    GameSet->Load(SettingsPath());
    EXPECT_EQ(GameSet->FMusic, 0) << c.Name;
    EXPECT_EQ(GameSet->FChatColors[0], 2046) << c.Name;
    EXPECT_EQ(GameSet->FCommandPages[0][0], 1000) << c.Name;
    // The exception comes before the first SendSwitches, so just one pair of requests is queued.
    EXPECT_EQ(Sent().size(), 2u) << c.Name;  // the defaults' switches, once
  }
}

TEST_F(GameSetTest, ChatChannelAndColourFromTheFile) {
  WriteEditedSettings([](uint8_t* b) {
    b[2] = 7;
    // Colours are two bytes each, so offset 16 is colour 8, the one whose 0 is replaced on load.
    StoreLE16(b + 424 + 16, 0);
  });
  GameSet->Load(SettingsPath());
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 7);
  EXPECT_EQ(ControlForm->FChannelButton->FCaption, GB("客服中心"));
  EXPECT_EQ(GameSet->FChatColors[8], 63510);

  // On a match server outside a contest the input goes to channel 0.
  Commute->FUseMatchSocket = true;
  GameSet->Load(SettingsPath());
  // The same file still holds channel 7; the connection alone decides that 0 is used.
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 0);
  EXPECT_EQ(ControlForm->FChannelButton->FCaption, GB("千里传音"));
  Commute->FContestMode = true;
  GameSet->Load(SettingsPath());
  // Contest mode lifts the rule, and the stored channel counts again.
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 7);
}

// A file of 692 bytes ends after groups A to D, so loading it must not touch the flags from group
// E on.
TEST_F(GameSetTest, ShortFileKeepsTheFlagsItDoesNotReach) {
  WriteEditedSettings(
      [](uint8_t* b) {
        b[492] = 1;       // group A entry 1
        b[692 + 99] = 1;  // group E entry 100
      },
      692);
  // A flag beyond the end of the file, set beforehand to show that the load keeps it.
  GameSet->ResourceFlag(4, 1) = 1;  // group E entry 1, set before the load
  GameSet->Load(SettingsPath());
  EXPECT_EQ(GameSet->ResourceFlag(0, 1), 1);
  EXPECT_EQ(GameSet->ResourceFlag(4, 1), 1);
  // This entry was set in the edit but lay behind the cut, so it never reached the file.
  EXPECT_EQ(GameSet->ResourceFlag(4, 100), 0);
  EXPECT_EQ(GameSet->FUsableResources.front(), 44152);

  // A block cut short counts as a missing file.
  WriteEditedSettings([](uint8_t* b) { b[0] = 1; }, 491);
  // The block needs 492 bytes, so the read of 491 fails and the stored music flag is not used.
  GameSet->Load(SettingsPath());
  EXPECT_EQ(GameSet->FMusic, 0);
}

TEST_F(GameSetTest, DeathListKeepsTheNewestFifty) {
  // The entries are pushed directly and not through AddNote, so the list really holds 70 and it is
  // SaveNotes that has to limit it.
  for (int i = 1; i <= 70; ++i) GameSet->FDeathList.push_back("death " + std::to_string(i));
  GameSet->FKillerList.clear();
  GameSet->Save(SettingsPath());
  const std::string note = Files::ReadAll(Prl() + "Die0000000123.note");
  // Two bytes of count and 50 records of a length byte and 255 text bytes make 12802 bytes.
  ASSERT_EQ(note.size(), 2u + 50 * 256);
  EXPECT_EQ(note.substr(0, 2), Bytes({50, 0}));
  EXPECT_EQ(note.substr(2, 9),
            "\x08"
            "death 70");  // newest first
  // An empty list leaves no file behind.
  EXPECT_FALSE(Files::FileExists(Prl() + "Killer0000000123.note"));

  GameSet = std::make_unique<Twb_GameSet>();
  GameSet->Load(SettingsPath());
  ASSERT_EQ(GameSet->FDeathList.size(), 50u);
  // Of 70 entries the last 50 remain, so the oldest is number 70 - 50 + 1 = 21.
  EXPECT_EQ(GameSet->FDeathList.front(), "death 21");
  EXPECT_EQ(GameSet->FDeathList.back(), "death 70");

  // A count above the records held reads what is there.
  std::string cut = note.substr(0, 2 + 3 * 256);
  // The count still says 50, but only three records follow. They are the newest three, and loading
  // turns them round to oldest first.
  Files::WriteAllAtomic(Prl() + "Killer0000000123.note", cut);
  GameSet->Load(SettingsPath());
  EXPECT_EQ(GameSet->FKillerList, (std::vector<std::string>{"death 68", "death 69", "death 70"}));
}

// Reads both lists first from the record files and then from the text files, which are used only
// once the record files are gone.
TEST_F(GameSetTest, BlockAndFriendLists) {
  WriteFixtureFile(Prl() + "hox0000000123.stp", BlockListFileBytes({{77, "bad"}, {-5, "worse"}}));
  // Id 250 is not above 300, so this name may not stand on a friend list. The directory has
  // "Staff" and the record has "staff", so the lookup has to ignore case.
  const int known = PlayerManager->Add(250);
  PlayerManager->GetPlayer(known)->FName = "Staff";
  const int player = PlayerManager->Add(9000);
  PlayerManager->GetPlayer(player)->FName = "Buddy";
  WriteFixtureFile(Prl() + "hox00000000123.frd",
                   FriendListFileBytes({{"ab", "Buddy", 9000},
                                        {"cd", "staff", 250},             // reserved id: skipped
                                        {"ef", std::string(17, 'x'), 1},  // name too long: skipped
                                        {"gh", "   ", 2},                 // blank: skipped
                                        {"ij", "Big Man", 3}}));
  GameSet->Load(SettingsPath());
  // The ids are signed, and the names in the block records are not kept.
  EXPECT_EQ(GameSet->FBlockIds, (std::vector<std::string>{"77", "-5"}));
  EXPECT_EQ(GameSet->FFriendMarks, (std::vector<std::string>{"ab", "ij"}));
  // The names are shown masked as received texts are: the blank too.
  ASSERT_NE(Twb_StageCtrl::MaskText("Big Man"), "Big Man");
  EXPECT_EQ(GameSet->FFriendNames,
            (std::vector<std::string>{"Buddy", Twb_StageCtrl::MaskText("Big Man")}));
  // "Big Man" is unknown to the directory and still allowed; its id 3 comes from the record.
  EXPECT_EQ(GameSet->FFriendIds, (std::vector<std::string>{"9000", "3"}));

  // The text forms of older versions, read when the record files are missing.
  Files::DeleteFile(Prl() + "hox0000000123.stp");
  Files::DeleteFile(Prl() + "hox00000000123.frd");
  // Covers an empty line, a line without a star, and a line with two stars, where the first one
  // ends the id.
  WriteFixtureFile(Prl() + "hox0000000123.txt", "12*one\r\n\r\nno star\r\n34*two*x\r\n");
  // Here the lines end in LF alone, and the blanks around "Buddy" are trimmed before the lookup.
  WriteFixtureFile(Prl() + "hox00000000123.txt",
                   " Buddy \nStaff\n\n" + std::string(17, 'y') + "\nNew\n");
  GameSet->Load(SettingsPath());
  EXPECT_EQ(GameSet->FBlockIds, (std::vector<std::string>{"12", "34"}));
  EXPECT_EQ(GameSet->FFriendNames, (std::vector<std::string>{"Buddy", "New"}));
  EXPECT_EQ(GameSet->FFriendMarks, (std::vector<std::string>{"__", "__"}));
  // The text file has no ids: 9000 comes from the directory, and "New", unknown there, gets 0.
  EXPECT_EQ(GameSet->FFriendIds, (std::vector<std::string>{"9000", "0"}));
}

// Saving without the folder creates it, moves the old lists out of the working folder and writes
// the companion files.
TEST_F(GameSetTest, ShutdownCreatesTheFolderAndMovesTheOldLists) {
  ScopedDataFolder bare;  // a data folder without "prlfile"
  // These names have no folder and so land in the fixture's temporary working folder.
  WriteFixtureFile("hox0000000123.stp", BlockListFileBytes({{5, "x"}}));
  WriteFixtureFile("hox00000000123.frd", FriendListFileBytes({}));
  WriteFixtureFile("bk0000000123.txt", "old");
  SaveCharacterSettings();
  const std::string prl = bare.Path() + "prlfile\\";
  EXPECT_TRUE(Files::FileExists(prl + "gn30000000123.prl"));
  EXPECT_TRUE(Files::FileExists(prl + "hox0000000123.stp"));
  EXPECT_TRUE(Files::FileExists(prl + "hox00000000123.frd"));
  EXPECT_FALSE(Files::FileExists("hox0000000123.stp"));
  // Save removes the old carried list from the working folder, whereas the block and friend lists
  // are moved.
  EXPECT_FALSE(Files::FileExists("bk0000000123.txt"));
  EXPECT_TRUE(Files::FileExists(prl + "music123.set"));
  EXPECT_EQ(Files::FileSize(prl + "Menu123.set"), 4);

  // Without an own character nothing is saved.
  ScopedDataFolder none;
  OwnRole.reset();
  SaveCharacterSettings();
  // The early return comes before the folder would be created.
  EXPECT_FALSE(Files::DirectoryExists(none.Path() + "prlfile"));
}

// Load sets the opposite state and folds once, so the result must equal the stored byte whatever
// the panel was before.
TEST_F(GameSetTest, MenuStateIsRestoredThroughTheFoldOperations) {
  struct Case {
    std::string Stored;
    bool Gauge, Shortcut, Buttons;
    int NoteState;
  };
  // In the last case note state 2 comes back as 1, because a stored 1 and a stored 2 both start
  // from 0 and are stepped once.
  const Case cases[] = {{Bytes({0, 0, 0, 0}), false, false, false, 0},
                        {Bytes({1, 1, 1, 1}), true, true, true, 1},
                        {Bytes({0, 1, 0, 2}), false, true, false, 1}};
  for (const Case& c : cases) {
    WriteFixtureFile(Prl() + "Menu123.set", c.Stored);
    // Reset for each case, so a result cannot be carried over from the one before.
    ControlForm->FNoteForm2State = 1;
    GameSet->Load(SettingsPath());
    EXPECT_EQ(ControlForm->FGaugeFolded, c.Gauge);
    EXPECT_EQ(ControlForm->FBarFolded, c.Shortcut);
    for (auto& b : SysButtons) EXPECT_EQ(b->FFolded, c.Buttons);
    EXPECT_EQ(ControlForm->FNoteForm2State, c.NoteState);
  }
  // Another stored state leaves the window's state and still steps it once.
  WriteFixtureFile(Prl() + "Menu123.set", Bytes({0, 0, 0, 9}));
  ControlForm->FNoteForm2State = 1;
  GameSet->Load(SettingsPath());
  // The value 9 matches neither branch, so the current 1 is stepped to 2.
  EXPECT_EQ(ControlForm->FNoteForm2State, 2);
}

// The scene's piece plays until a piece is chosen, and then the chosen one goes first.
TEST_F(GameSetTest, MusicFollowsTheSceneOrTheChosenPiece) {
  PutOwnMan(2805);  // music kind 2
  GameSet->SetMusic(true);
  EXPECT_EQ(CurrentMusicName, "SCENE1");
  EXPECT_EQ(SceneCtrl->FMusicKind, 2);
  MusicChoiceSet = true;
  MusicChoiceName = "Fight3";
  GameSet->SetMusic(true);
  EXPECT_EQ(CurrentMusicName, "Fight3");
  GameSet->SetMusic(false);
  EXPECT_FALSE(SoundForm->MusicOn());
  // With the music off no piece is current, although the choice is still set.
  EXPECT_EQ(CurrentMusicName, "");
  wb_Mans.reset();
}

TEST_F(GameSetTest, ItemChecks) {
  // A single code, one from the middle of a run, the last of a run and the first of another: both
  // ends of a run are included.
  for (uint16_t code : {28019, 38103, 45027, 48005})
    EXPECT_TRUE(GameSet->IsUnstorableItem(false, code)) << code;
  // One past the run that ends at 45027.
  EXPECT_FALSE(GameSet->IsUnstorableItem(false, 45028));
  // The waist bag is still empty here, so this code may be stored; with something in the bag it
  // may not.
  EXPECT_FALSE(GameSet->IsUnstorableItem(false, 40943));
  OwnRole->FWaistBag[6].ItemId = 1234;
  EXPECT_TRUE(GameSet->IsUnstorableItem(false, 40943));
  // The refusal queues its notice exactly once, and the calls before it queued none.
  ASSERT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(QueuedNotices()[0].Text, GB("请先卸下霹雳腰包上的东西"));

  // Kinds from the item table, and the codes a list pop-up offers.
  const ScopedItemTable kept;
  ScopedDataFolder data;
  auto item = [](uint16_t code, uint8_t kind, uint8_t byte46) {
    TItemRecord r;
    r.Code = code;
    r.Kind = kind;
    // Byte 46 of the record, in an array that starts at byte 21.
    r.Carried21[46 - 21] = byte46;
    r.Name.Assign("n");
    return r;
  };
  // The kinds sit on the edges of the refused ranges: 4 and 12 belong to them, 3 and 13 lie just
  // outside. The last argument is byte 46, where 1 and 2 can be listed, and 0 and 3 cannot.
  WriteFixtureFile(data.Path() + "Dat\\Item3.dat",
                   ItemFileBytes({item(0, 0, 0), item(11001, 4, 1), item(11009, 12, 2),
                                  item(55048, 3, 2), item(55001, 13, 3), item(12001, 7, 0)}));
  LoadItemTables();
  BuildItemCodeMap();
  EXPECT_TRUE(GameSet->IsUnstorableItem(true, 11001));
  // The same code passes when the kinds are not checked.
  EXPECT_FALSE(GameSet->IsUnstorableItem(false, 11001));
  EXPECT_TRUE(GameSet->IsUnstorableItem(true, 11009));
  EXPECT_FALSE(GameSet->IsUnstorableItem(true, 55048));
  EXPECT_FALSE(GameSet->IsUnstorableItem(true, 55001));
  // The list starts with one entry to show that the codes are appended to what is there.
  std::vector<uint16_t> listed{1};
  GameSet->CollectListedItems(listed);
  EXPECT_EQ(listed, (std::vector<uint16_t>{1, 11001, 55048}));  // 11009 is not in the set
}

// Takes the opposite of the defaults' case: every option off and every channel on.
TEST_F(GameSetTest, AllOptionsOffAndChannelNine) {
  for (int n = 1; n <= 32; ++n)
    if (n != 23) GameSet->Option(n) = 0;
  // With all switches on, the 2 sent for channel 9 can only come from the rule in SendSwitches.
  std::fill(std::begin(GameSet->FChannelSwitches), std::end(GameSet->FChannelSwitches), uint8_t{1});
  GameSet->SendSwitches();
  // Server option 14 is the only one sent as 1, since option 22 is sent inverted and is off.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({'*', 1, 1, 2, 1, 3,  1, 4,  1, 5,  1, 6,  1, 7,
                                                     1,   8, 1, 9, 2, 10, 1, 11, 1, 12, 1, 13, 1}),
                                              Bytes({'$', 7, 2,  6, 2,  3, 2,  4, 2,  8, 2,  10, 2,
                                                     11,  2, 12, 2, 13, 2, 14, 1, 15, 2, 16, 2})}));
}
