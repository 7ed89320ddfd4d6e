// The messages that address characters through sub-codes of their families:
// horses and leaps (172), mercenaries and the face animation (183), the
// masters following (188/62), shown marks (185/29), special pictures
// (184/150), title holders (47), sect titles (191/50), a new name (181/30),
// attribute 53 (189/74); and the records of the announcements with a full
// table.
#include <gtest/gtest.h>

#include <string>

#include "world/pets.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/npc_table.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/world_bodies.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

class ManMessages : public ::testing::Test {
protected:
  void SetUp() override {
    InstallGameSeams();
    RegisterAllHandlers(Table);
    TickClock = 50000;
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    OwnRole = std::make_unique<Twb_Role>();
    MakeChatWindow();
    Own = wb_Mans->GetMan(wb_Mans->AddMan(1001));
    wb_Mans->MyRole = Own;
    Other = wb_Mans->GetMan(wb_Mans->AddMan(7));
  }
  void TearDown() override {
    FreeChatWindow();
    OwnRole.reset();
    wb_Mans.reset();
    PlayerManager.reset();
    StageCtrl.reset();
    TickClock = 0;
  }
  void Receive(uint8_t Code, const std::string& Body) { Table.Dispatch(*StageCtrl, Code, Body); }
  ReceiveTable Table;
  Twb_Man* Own = nullptr;
  Twb_Man* Other = nullptr;
};

TEST_F(ManMessages, HorsesAreSetRiddenAndTakenAway) {
  Receive(172, BodyBuilder().U8(6).I32(7).U8(3).Bytes("Swift").Text());
  ASSERT_TRUE(Other->FHorse);
  EXPECT_EQ(Other->FHorse->FKind, 2);
  EXPECT_EQ(Other->FHorse->FName, "Swift");
  Receive(172, BodyBuilder().U8(3).I32(7).U8(1).Text());
  EXPECT_EQ(Other->FRiding, 1);
  Other->SetSpeedLevel(30);
  Receive(172, BodyBuilder().U8(5).I32(7).Text());
  EXPECT_FALSE(Other->FHorse);
  EXPECT_EQ(Other->FRiding, 0);
  EXPECT_EQ(Other->GetSpeed(), 260);  // back to level 20
  // A horse byte outside 1-6 leaves no horse.
  for (uint8_t kind : {0, 7, 255}) {
    Other->SetHorse(1);
    Receive(172, BodyBuilder().U8(6).I32(7).U8(kind).Text());
    EXPECT_FALSE(Other->FHorse) << int(kind);
  }
  // Records of 17 bytes: a horse and the ride; an unknown man is skipped.
  Receive(172, BodyBuilder().U8(7).I32(99).U8(1).U8(2).Name("X", 10).I32(7).U8(1).U8(6).Name("Night", 10).Text());
  ASSERT_TRUE(Other->FHorse);
  EXPECT_EQ(Other->FHorse->FKind, 5);
  EXPECT_EQ(Other->FHorse->FName, "Night");
  EXPECT_EQ(Other->FRiding, 1);
}

TEST_F(ManMessages, ALeapByMessage) {
  Other->PlaceAt(100, 100, 4);
  Receive(172, BodyBuilder().U8(11).I32(7).U16(100).U16(100).U16(300).U16(100).I32(5).Text());
  EXPECT_EQ(Other->FActionState, Twb_Man::Leaping);
  EXPECT_EQ(Other->FDestX, 300);
}

TEST_F(ManMessages, MercenariesAndTheFaceAnimation) {
  Receive(183, BodyBuilder().U8(9).I32(7).U16(30001).Bytes(std::string("Guard\0\0\0\0\0", 10)).Text());
  ASSERT_TRUE(Other->FMercenary);
  EXPECT_EQ(Other->FMercenary->FKind, 30001);
  EXPECT_EQ(Other->FMercenary->FName, "Guard");
  Receive(183, BodyBuilder().U8(9).I32(7).U16(0).Bytes(std::string(10, '\0')).Text());
  EXPECT_FALSE(Other->FMercenary);
  Receive(183, BodyBuilder().U8(44).I32(7).U8(1).Text());
  EXPECT_EQ(Own->FFaceTrigger, 1);  // whatever the id
}

TEST_F(ManMessages, MastersFollowingAndTheirLeaving) {
  Receive(188, BodyBuilder().U8(62).I32(7).I32(59001).I32(1001).I32(12).Text());
  ASSERT_TRUE(Other->FFollower4);
  EXPECT_EQ(Other->FFollower4->FKind, 59001);
  ASSERT_TRUE(Own->FFollower3);
  EXPECT_EQ(Own->FFollower3->FKind, 12);
  Receive(188, BodyBuilder().U8(62).I32(1001).I32(0).I32(7).I32(0).Text());
  EXPECT_FALSE(Own->FFollower3);
  EXPECT_FALSE(Other->FFollower4);
  ASSERT_EQ(QueuedNotices().size(), 1u);  // for the own man only
  EXPECT_EQ(QueuedNotices()[0].Text, GB("高手已离开, 从此要自食其力练功了"));
}

TEST_F(ManMessages, ShownMarksAndHiding) {
  Receive(185, BodyBuilder().U8(29).I32(7).U8(1).U8(1).I32(7).U8(4).U8(1).I32(7).U8(10).U8(2).I32(7).U8(3).U8(1)
                   .I32(1001).U8(3).U8(1).Text());
  EXPECT_EQ(Other->FShownStates[7], 1);
  EXPECT_EQ(Other->FShownStates[0], 1);
  EXPECT_EQ(Other->FShownStates[6], 0);  // a value other than 1 is off
  EXPECT_EQ(Other->FHidden, 1);
  EXPECT_EQ(Own->FHidden, 0);  // the own man is never hidden
}

TEST_F(ManMessages, SpecialPictures) {
  // Shape codes past the figure table are NPC rows: the merged codes show
  // NPC 41087's figure; a blinking figure keeps the tick of its swap.
  const TNpcRecord savedA = NpcTableA[12], savedB = NpcTableA[13];
  NpcIdMap[41087] = 12;
  NpcTableA[12].Figure = 41087;
  NpcIdMap[41109] = 13;
  NpcTableA[13].Figure = 41109;
  Receive(184, BodyBuilder().U8(150).I32(7).U16(41012).I32(1001).U16(41109).U8(9).Text());
  EXPECT_EQ(Other->FSpecialPic, 1);
  EXPECT_EQ(Other->FSpecialPicId, 41087);
  EXPECT_EQ(Own->FSpecialPicId, 41109);
  EXPECT_EQ(Own->FSpecialPicTime, TickClock);
  Receive(184, BodyBuilder().U8(150).I32(7).U16(0).Text());
  EXPECT_EQ(Other->FSpecialPic, 0);
  NpcIdMap[41087] = NpcIdMap[41109] = 0;
  NpcTableA[12] = savedA;
  NpcTableA[13] = savedB;
}

TEST_F(ManMessages, TitleHoldersAuraListAndSectTitles) {
  Receive(47, BodyBuilder().U8(4).I32(0).I32(5).Text());
  EXPECT_EQ(PlayerManager->FWorldTitleIds[0], 1);  // a first id of 0 is kept as 1
  EXPECT_EQ(PlayerManager->FWorldTitleIds[1], 5);
  EXPECT_EQ(PlayerManager->FWorldTitleIds[2], 0);
  Receive(47, BodyBuilder().U8(9).I32(3).I32(4).I32(5).I32(6).Text());
  EXPECT_EQ(PlayerManager->FAuraIds[2], 5);
  Receive(47, BodyBuilder().U8(10).I32(8).Text());
  EXPECT_EQ(PlayerManager->FFigureRankIds[0], 8);
  BodyBuilder list;
  list.U8(11);
  for (int i = 0; i < 300; ++i) list.I32(i);
  Receive(47, list.Text());
  EXPECT_EQ(PlayerManager->FAuraList.size(), 256u);
  PlayerManager->FWorldTitleIds[0] = 7;
  Other->SetLook(9);
  Receive(47, BodyBuilder().U8(8).U8(1).Text());
  EXPECT_EQ(PlayerManager->FSavedLook, 9);
  Receive(191, BodyBuilder().U8(50).U16(0).I32(7).Name("Elder", 8).Text());
  EXPECT_EQ(PlayerManager->GetPlayer(PlayerManager->IndexOf(7))->GetSectTitle(), "Elder");
  Receive(181, BodyBuilder().U8(30).I32(7).Bytes("Newname").Text());
  EXPECT_EQ(Other->GetName(), "Newname");
}

TEST_F(ManMessages, Attribute53) {
  Receive(189, BodyBuilder().U8(74).U16(321).Text());
  EXPECT_TRUE(OwnRole->CompareAttribute(53, 2, 321));
}

TEST_F(ManMessages, AFullTableSkipsTheRecordAndReadsOn) {
  for (int32_t id = 100; wb_Mans->ManCount < Twb_ManManager::kCapacity; ++id) wb_Mans->AddMan(id);
  wb_Mans->RemoveMan(100);
  PlayerManager->Remove(100);
  // One slot is free: the first record takes it, the second finds no room
  // and is skipped, the third is read into a man already held.
  const std::string body = BodyBuilder().I32(50001).U16(1).Bytes(AppearanceRecord(10, 12, "A")).Text() +
                           BodyBuilder().I32(50002).U16(1).Bytes(AppearanceRecord(20, 22, "B")).Text() +
                           BodyBuilder().I32(7).U16(1).Bytes(AppearanceRecord(30, 32, "C")).Text();
  Receive(2, body);
  EXPECT_GE(wb_Mans->IndexOf(50001), 0);
  EXPECT_LT(wb_Mans->IndexOf(50002), 0);
  EXPECT_EQ(Other->GetX(), 30);
  EXPECT_EQ(Other->GetName(), "C");
  // A free slot while the directory is full: no man without a record.
  wb_Mans->RemoveMan(101);
  EXPECT_EQ(wb_Mans->AddMan(60000), -1);
  EXPECT_GE(wb_Mans->AddMan(101), 0);  // his record is still there
}

TEST_F(ManMessages, DirectoryEntriesAreWholeBeforeTheyAreAdded) {
  // An entry for a held id reads into that record.
  const int held = PlayerManager->IndexOf(7);
  Receive(64, PlayerEntry(7, "Seven"));
  EXPECT_EQ(PlayerManager->IndexOf(7), held);
  EXPECT_EQ(PlayerManager->GetPlayer(held)->GetName(), "Seven");
  // A cut entry adds nothing.
  const int32_t count = PlayerManager->FCount;
  EXPECT_THROW(Receive(64, PlayerEntry(8, "Eight").substr(0, 12)), std::exception);
  EXPECT_EQ(PlayerManager->FCount, count);
  EXPECT_LT(PlayerManager->IndexOf(8), 0);
}

TEST_F(ManMessages, NamesFromTheServerAreRepaired) {
  struct Case {
    std::string Sent, Kept;
  } cases[] = {
      {"Li Mu", "Li$Mu"},                    // a blank
      {std::string("Li\0Mu", 5), "Li!Mu"},  // a NUL
      {"\xA4\xA4x", "\xA4\xA4x"},          // a BIG5 character stays
      {"\xB0\x90x", "%<x"},                // a GB character outside BIG5
      {"\xA1\x40", "!&"},                  // the first edge code
      {"\xFC\x61", "})"},                  // the last edge code
      {"\xFA\x41", "}&"},                  // lead FA
      {"ab\xA4", ""},                       // cut inside a pair
  };
  for (const Case& c : cases) {
    Receive(2, BodyBuilder().I32(7).U16(1).Bytes(AppearanceRecord(10, 12, c.Sent)).Text());
    EXPECT_EQ(Other->GetName(), c.Kept) << c.Sent;
  }
  // The directory entries of players off the map are repaired alike.
  Receive(64, PlayerEntry(8, "A B\xB0\x90"));
  EXPECT_EQ(PlayerManager->GetPlayer(PlayerManager->IndexOf(8))->GetName(), "A$B%<");
}

TEST(ItemLinks, LinksBecomeBracketedNamesAndANameWithANulIsNotALinkAgain) {
  EXPECT_EQ(BracketItemLinks("ab", false), "ab");
  // A link cut short stays as it is.
  EXPECT_EQ(BracketItemLinks(std::string("x\0\x01\x02", 4), false), std::string("x\0\x01\x02", 4));
  const std::string text = std::string("a\0", 2) + std::string("\x01\x00\x00\x00\x00", 5) + "b";
  const std::string shown = BracketItemLinks(text, false);
  EXPECT_EQ(shown.substr(0, 1), "a");
  EXPECT_EQ(shown.substr(shown.size() - 1), "b");
  EXPECT_EQ(shown.find('\0'), std::string::npos);
}

TEST_F(ManMessages, WalkRecordsMoveOthersAndANegativeIdEndsThem) {
  auto* third = wb_Mans->GetMan(wb_Mans->AddMan(8));
  Other->PlaceAt(100, 100, 4);
  third->PlaceAt(200, 200, 4);
  Own->PlaceAt(300, 300, 4);
  // An unknown man is passed over; the own man walks by his own plan; a
  // negative id ends the message before the last record.
  Receive(6, BodyBuilder().I32(99).U16(1).U16(1).U16(2).U16(2)
                 .I32(7).U16(100).U16(100).U16(160).U16(100)
                 .I32(1001).U16(300).U16(300).U16(400).U16(300)
                 .I32(-1).U16(0).U16(0).U16(0).U16(0)
                 .I32(8).U16(200).U16(200).U16(260).U16(200).Text());
  EXPECT_EQ(Other->FActionState, Twb_Man::Walking);
  EXPECT_EQ(Other->FDestX, 160);
  EXPECT_EQ(Own->FDestX, 300);
  EXPECT_EQ(third->FDestX, 200);
  EXPECT_NE(third->FActionState, Twb_Man::Walking);
}

}  // namespace
