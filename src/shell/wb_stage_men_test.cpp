// Characters on the map, ground items and relics, and the own character's
// state messages, through the receive dispatcher.
#include <gtest/gtest.h>

#include "items/wb_itemform.h"

#include "frame/dorv_form.h"

#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "net/wb_commute.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/ground_items.h"
#include "scene/wb_scene.h"
#include "scene/world_map.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/stage_fixture.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "text/ChineseCharactersConvert.h"
#include "testkit/world_messages_fixture.h"
#include "ui/wb_cursor.h"
#include "world/wb_man.h"
#include "world/wb_faction.h"
#include "world/wb_org.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

TEST_F(WorldMessages, MenAppearEnterWalkAndLeave) {
  Stage->Dispatch(2, ManRecord(7, 3345, AppearanceRecord(40, 50, "Ann")) +
                         ManRecord(8, 2, AppearanceRecord(60, 70, "Bob")));
  ASSERT_TRUE(Man(7) && Man(8));
  EXPECT_EQ(Man(7)->GetName(), "Ann");
  EXPECT_EQ(Man(7)->FSpecialPicId, 10102);
  EXPECT_EQ(Man(8)->FSpecialPic, 0);
  // A new man entering with an escort follower shows the arrival effect;
  // a party member joins the leader's team.
  PartyManager->GetParty(PartyManager->Add(5))->SetLeaderAndName(&PlayerRecord(8), "P");
  PlayerRecord(9).FPartyId = 5;
  SceneCtrl->FAwaitArrival = 0;
  Stage->Dispatch(97, ManRecord(9, 2, EntryRecord(1, 2, 43005)));
  EXPECT_EQ(Man(9)->FHoldOn, 1);
  ASSERT_TRUE(GroupManager->FindGroup(8));
  EXPECT_EQ(TeamMembers(*GroupManager->FindGroup(8)), std::vector<int32_t>{9});
  // Walks: the own man never moves; a truncated record is not read.
  Stage->Dispatch(6, BodyBuilder().I32(1001).U16(0).U16(0).U16(99).U16(99).I32(7).U16(40).U16(50)
                         .U16(80).U16(90).U16(1).Text());
  EXPECT_EQ(wb_Mans->MyRole->FDestX, -1);
  EXPECT_EQ(Man(7)->FDestX, 80);
  // A leader leaving removes his team.
  Stage->Dispatch(98, BodyBuilder().I32(8).Text());
  EXPECT_FALSE(Man(8));
  EXPECT_FALSE(GroupManager->FindGroup(8));
  // A record cut short ends the handler; what came before stays.
  EXPECT_THROW(Stage->Dispatch(48, ManRecord(20, 1, AppearanceRecord(1, 1, "C")) +
                                       ManRecord(21, 1, "short")),
               std::exception);
  EXPECT_TRUE(Man(20));
  EXPECT_THROW(Stage->Dispatch(2, ManRecord(-3, 1, AppearanceRecord(1, 1, "D"))), std::exception);
}

TEST_F(WorldMessages, TheOwnMansKindStepsTheWorkCursor) {
  MouseCursor = std::make_unique<Twb_Cursor>();
  const auto kindOfOwnMan = [this](uint8_t Kind) {
    Stage->Dispatch(130, BodyBuilder().I32(1001).U8(Kind).U8(0).Text());
  };
  MouseCursor->FWorkState = 1;
  kindOfOwnMan(4);  // working: one-shot work becomes repeating work
  EXPECT_EQ(MouseCursor->FWorkState, 2);
  // Standing again: the next step is tried; without work energy the
  // repeating work ends with its notice.
  kindOfOwnMan(0);
  EXPECT_EQ(MouseCursor->FWorkState, 0);
  ASSERT_FALSE(QueuedNotices().empty());
  EXPECT_EQ(QueuedNotices().back().Text, GB("(精力不足)无法工作"));
  MouseCursor.reset();
}

// Turning to work in the advanced-skill mode refills the bar with 28007
// as a count of it does: one piece left asks for supply 4, two go up.
TEST_F(WorldMessages, TheOwnMansWorkKindRefillsTheBarOrAsksForSupply) {
  MouseCursor = std::make_unique<Twb_Cursor>();
  ASSERT_TRUE(HighLevelSkill);
  HighLevelSkill->FMode = 1;
  const auto queued = [] {
    return std::vector<std::string>(Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end());
  };
  OwnRole->AddItem(28007, 1, 1, 0);
  Stage->Dispatch(130, BodyBuilder().I32(1001).U8(4).U8(0).Text());
  EXPECT_EQ(queued(), (std::vector<std::string>{Hex("9E 27 04"), Hex("9E 27 03")}));
  EXPECT_EQ(OwnRole->CountShortcutItem(28007), 0) << "the last piece stays in the bag";
  Commute->FThrottledQueue.clear();
  OwnRole->AddItem(28007, 1, 1, 0);
  Stage->Dispatch(130, BodyBuilder().I32(1001).U8(4).U8(0).Text());
  EXPECT_EQ(queued(), std::vector<std::string>{Hex("9E 27 03")});
  EXPECT_EQ(OwnRole->CountShortcutItem(28007), 2);
  HighLevelSkill->FMode = 0;
  MouseCursor.reset();
}

TEST_F(WorldMessages, APlacementFacingTenLeavesTheManWhereHeIs) {
  Stage->Dispatch(2, ManRecord(7, 2, AppearanceRecord(40, 50, "Ann")));
  Stage->Dispatch(7, BodyBuilder().I32(7).U16(300).U16(400).U8(10).Text());
  EXPECT_EQ(std::vector<int32_t>({Man(7)->GetX(), Man(7)->GetY()}), std::vector<int32_t>({40, 50}));
  EXPECT_LT(Man(7)->FDirection, 8);
  Stage->Dispatch(7, BodyBuilder().I32(7).U16(300).U16(400).U8(6).Text());
  EXPECT_EQ(std::vector<int32_t>({Man(7)->GetX(), Man(7)->GetY()}), std::vector<int32_t>({300, 400}));
  EXPECT_EQ(Man(7)->FDirection, 6);
}

TEST_F(WorldMessages, EquipmentMarksAndSettings) {
  Stage->Dispatch(2, ManRecord(7, 1, AppearanceRecord(40, 50, "Ann")));
  Stage->Dispatch(23, BodyBuilder().I32(7).U8(3).U16(500).U16(9).U8(0).Text());
  EXPECT_EQ(Man(7)->FEquip[1].ItemId, 500);
  Stage->Dispatch(24, BodyBuilder().I32(7).U8(23).Text());  // 23 clears shown slot 3
  EXPECT_EQ(Man(7)->FEquip[1].ItemId, 0);
  // Mark levels: 7 only restarts the time; 0 clears.
  Stage->Dispatch(135, BodyBuilder().I32(7).U8(3).Text());
  EXPECT_EQ(Man(7)->FGlowLevel, 4);
  EXPECT_EQ(Man(7)->FGlowDuration, 1000000u);
  Stage->Dispatch(135, BodyBuilder().I32(7).U8(7).Text());
  EXPECT_EQ(Man(7)->FGlowLevel, 4);
  Stage->Dispatch(135, BodyBuilder().I32(7).U8(0).Text());
  EXPECT_EQ(Man(7)->FGlowLevel, 0);
  // Emotes only while option 7 is on.
  GameSet->Option(7) = 0;
  Stage->Dispatch(19, BodyBuilder().I32(7).I32(1001).U8(5).Text());
  EXPECT_EQ(Man(7)->FEmoteOn, 0);
  GameSet->Option(7) = 1;
  Stage->Dispatch(19, BodyBuilder().I32(7).I32(1001).U8(5).Text());
  EXPECT_EQ(Man(7)->FEmoteOn, 1);
  Stage->Dispatch(158, BodyBuilder().U16(58510).U8(0).U8(0).U8(0).I32(7).Text());
  EXPECT_EQ(Man(7)->FSkillShowId, 900012);
}

// The server's confirmation of a newly worn attribute weapon whose art is
// still unset asks for the art; a chosen art, another piece of the same
// weapon and a weapon outside the attribute ranges ask nothing.
TEST_F(WorldMessages, AConfirmedAttributeWeaponWithoutItsArtAsksForIt) {
  ASSERT_TRUE(Dorv_Form);
  const auto record = [](uint16_t Key, uint16_t Item, uint16_t Art) {
    std::string r(25, '\0');
    r[0] = char(Key & 0xFF), r[1] = char(Key >> 8);
    r[6] = char(Item & 0xFF), r[7] = char(Item >> 8);
    r[11] = 11;  // the second attribute is a martial art
    r[23] = char(Art & 0xFF), r[24] = char(Art >> 8);
    return r;
  };
  const auto wear = [&](uint16_t Item, uint16_t Durability) {
    Dorv_Form->Close();
    Dorv_Form->Title.clear();
    OwnRole->FEquipment[6] = TEquipSlot{int16_t(Item), Durability, 0, 18};  // worn, awaiting the server
    Stage->Dispatch(23, BodyBuilder().I32(1001).U8(6).U16(Item).U16(Durability).U8(0).Text());
    return Dorv_Form->FVisible ? Dorv_Form->Title : std::string();
  };
  Stage->Dispatch(50, BodyBuilder().U8(105).Bytes(record(700, 15120, 0)).Text());
  Stage->Dispatch(50, BodyBuilder().U8(105).Bytes(record(800, 15121, 1203)).Text());
  Stage->Dispatch(50, BodyBuilder().U8(105).Bytes(record(900, 15900, 0)).Text());
  EXPECT_EQ(wear(15120, 700), GB("请设定『爆』搭配的武功"));
  EXPECT_EQ(Dorv_Form->ListTag, 700);
  EXPECT_EQ(OwnRole->FEquipment[6].State, 0);
  EXPECT_EQ(wear(15121, 800), "");  // its art is chosen
  EXPECT_EQ(wear(15120, 701), "");  // another piece: no record of its own
  EXPECT_EQ(wear(15900, 900), "");  // not one of the attribute weapons
}

TEST_F(WorldMessages, DirectoryRecords) {
  Stage->Dispatch(64, PlayerEntry(7, "Ann", 3, 4, 5) + PlayerEntry(8, "Bob"));
  ASSERT_GE(PlayerManager->IndexOf(8), 0);
  EXPECT_EQ(PlayerManager->GetPlayer(PlayerManager->IndexOf(7))->FOrgId, 4);
  // A friend among the announced players is greeted on the ticker.
  GameSet->FFriendNames = {"Cy"};
  const size_t before = QueuedNotices().size();
  Stage->Dispatch(96, PlayerEntry(9, "Cy"));
  ASSERT_EQ(QueuedNotices().size(), before + 1);
  EXPECT_EQ(QueuedNotices().back().Text, GB("好友：") + "Cy" + GB("  上线罗！"));
  // Organisation names: "扛" becomes "百" only for simplified characters.
  const std::string name = GB("扛门");
  PlayerManager->GetPlayer(PlayerManager->IndexOf(7))->FOrgId = 3;
  Stage->Dispatch(68, OrgEntry(3, name));
  EXPECT_EQ(OrgManager->GetName(OrgManager->IndexOf(3)),
            IsSimplifiedChinese(false) ? GB("百门") : name);
  // The directory's records take the names of their organisations.
  EXPECT_EQ(PlayerManager->GetPlayer(PlayerManager->IndexOf(7))->FOrgName,
            OrgManager->GetName(OrgManager->IndexOf(3)));
  // Message 67: a count and sect records of 47 bytes.
  BodyBuilder sects;
  sects.U16(1).I32(7).U16(130).U8(3).Bytes(std::string("Mei") + std::string(5, '\0'));
  for (int i = 0; i < 8; ++i) sects.I32(0);
  Stage->Dispatch(67, sects.Text());
  EXPECT_EQ(FactionManager->GetMaster(130), 7);
  Stage->Dispatch(69, BodyBuilder().U16(4).I32(7).ByteText("Pals").Text());
  EXPECT_EQ(PartyManager->GetParty(PartyManager->IndexOf(4))->FLeaderId, 7);
  EXPECT_THROW(Stage->Dispatch(69, BodyBuilder().U16(4).I32(-7).ByteText("x").Text()),
               std::exception);
  // A full directory ends the party list at the entry that finds no slot.
  for (int id = 100; PartyManager->FCount < Twb_PartyManager::kCapacity; ++id)
    PartyManager->Add(uint16_t(id));
  // Man 7 leads party 4 on the map: a rebuild would make his team.
  wb_Mans->AddMan(7);
  PlayerRecord(7).FPartyId = 4;
  GroupManager->Clear();
  Stage->Dispatch(69, BodyBuilder().U16(60000).I32(7).ByteText("x").Text());
  EXPECT_EQ(PartyManager->IndexOf(60000), -1);
  EXPECT_EQ(GroupManager->FCount, 0);
  const size_t notices = QueuedNotices().size();
  Stage->Dispatch(21, BodyBuilder().I32(1001).Bytes("Nick").Text());
  ASSERT_EQ(QueuedNotices().size(), notices + 1);
  EXPECT_EQ(QueuedNotices().back().Text, GB("外号更改为 ") + "Nick");
}

TEST_F(WorldMessages, GroundItemsAndRelics) {
  Stage->Dispatch(61, GroundItemRecord(5, 1, 0, 1, 1) + GroundItemRecord(0, 1, 0, 1, 1) +
                          GroundItemRecord(6, 2, 0, 3, 3));
  EXPECT_EQ(GdItemManager->FCount, 2);
  Stage->Dispatch(61, "");
  EXPECT_EQ(GdItemManager->FCount, 0);
  Stage->Dispatch(66, RelicRecord(7, 11, 1, 5, 5) + RelicRecord(7, 0, 1, 5, 5));
  EXPECT_EQ(BodyManager->FCount, 1);
  // An odd value removes a relic, never a ground item.
  GdItemManager->AddItem(11, 1, 5, 5, 0);
  Stage->Dispatch(53, GroundItemRecord(11, 1, 0, 5, 5));
  EXPECT_EQ(BodyManager->FCount, 0);
  EXPECT_EQ(GdItemManager->FCount, 1);
  // Value 1 with the own owner adds a relic and settles nothing.
  OwnRole->AddItem(5, 1, 0, 19);
  Stage->Dispatch(13, BodyBuilder().I32(1001).Bytes(GroundItemRecord(5, 1, 0, 9, 9)).Text());
  EXPECT_EQ(BodyManager->FCount, 1);
  EXPECT_EQ(OwnRole->CountItem(5), 1);
  // Placing the last piece of a light item lowers its bonus; one of two
  // does not.
  HighLevelSkill->FLightBonus[1] = 300;
  for (int i = 0; i < 3; ++i) OwnRole->AddItem(58397, 2, 0, 0);
  for (int expected : {300, 300, 200}) {
    // The drop request holds one piece in state 19 until the answer.
    for (TBagSlot& slot : OwnRole->FBag1)
      if (slot.ItemId == int16_t(58397) && slot.State == 0) {
        slot.State = 19;
        break;
      }
    Stage->Dispatch(13, BodyBuilder().I32(1001).Bytes(GroundItemRecord(58397, 2, 0, 9, 9)).Text());
    EXPECT_EQ(HighLevelSkill->FLightBonus[1], expected);
  }
  EXPECT_THROW(Stage->Dispatch(13, BodyBuilder().I32(-1).Bytes(GroundItemRecord(5, 2, 0, 9, 9)).Text()),
               std::exception);
  Stage->Dispatch(132, BodyBuilder().U16(5).U16(1).Text());
  EXPECT_EQ(QueuedNotices().back().Text, GB("负重不足无法捡取"));
}

// Message 11 in the advanced-skill mode keeps the own man of kinds 3-5 in
// supplies: the pills (28007) go onto an empty shortcut bar from two pieces
// on, else they are asked for; a supply item has his kind's supply counted,
// asked for below two pieces. Other kinds and the plain mode ask nothing.
TEST_F(WorldMessages, UsedUpSuppliesAreRefilledInTheAdvancedSkillMode) {
  struct Case {
    const char* Name;
    uint8_t Kind, Mode;
    uint16_t Used;                     // the item of message 11
    uint16_t Held;                     // the item in the bags
    int Pieces;                        // of Held
    bool OnBar;                        // one piece of Held already on the shortcut bar
    std::vector<std::string> Requests;
    int Placed;                        // pieces of 28007 on the shortcut bar after
  } cases[] = {
      {"pills, two pieces: onto the bar", 3, 1, 28007, 28007, 2, false, {}, 2},
      {"pills, five pieces, kind 5", 5, 2, 28007, 28007, 5, false, {}, 5},
      {"pills, one piece: asked for", 4, 1, 28007, 28007, 1, false, {Hex("9E 27 04")}, 0},
      {"pills already on the bar", 3, 1, 28007, 28007, 1, true, {}, 1},
      {"pills in the plain mode", 3, 0, 28007, 28007, 1, false, {}, 0},
      {"pills of kind 2", 2, 1, 28007, 28007, 1, false, {}, 0},
      {"kind 3 counts 45010", 3, 1, 45001, 45010, 1, false, {Hex("9E 27 02")}, 0},
      {"kind 3 with two of 45010", 3, 1, 45001, 45010, 2, false, {}, 0},
      {"kind 4 counts 45001", 4, 1, 45401, 45001, 1, false, {Hex("9E 27 03")}, 0},
      {"kind 4 with two of 45001", 4, 1, 45010, 45001, 2, false, {}, 0},
      {"kind 5 counts 45007", 5, 1, 45010, 45007, 0, false, {Hex("9E 27 01")}, 0},
      {"kind 5 with two of 45007", 5, 1, 45001, 45007, 3, false, {}, 0},
      {"a supply in the plain mode", 5, 0, 45010, 45007, 0, false, {}, 0},
      {"a supply of kind 6", 6, 1, 45010, 45007, 0, false, {}, 0},
  };
  ASSERT_TRUE(HighLevelSkill);
  Twb_Man& own = *wb_Mans->MyRole;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    OwnRole->ClearAllItems();
    own.FKindFlags = c.Kind;
    HighLevelSkill->FMode = c.Mode;
    for (int i = 0; i < c.Pieces; ++i) OwnRole->AddItem(c.Held, 1, 0, 0);
    if (c.OnBar) OwnRole->AddToShortcutBar(Twb_Role::BagOfItem(c.Held), 0);
    Commute->FThrottledQueue.clear();
    Stage->Dispatch(11, BodyBuilder().U16(c.Used).U16(1).U8(0).U8(0).Text());
    EXPECT_EQ(std::vector<std::string>(Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end()),
              c.Requests);
    EXPECT_EQ(OwnRole->CountShortcutItem(28007), c.Placed);
    EXPECT_EQ(OwnRole->CountItem(c.Held), c.Pieces) << "nothing taken from the bags";
  }
  HighLevelSkill->FMode = 0;
}

TEST_F(WorldMessages, OwnStateMessages) {
  // Kind 18 with count 0 adds a piece; count 3 takes pieces in use first.
  Stage->Dispatch(11, BodyBuilder().U16(18).U16(4).U8(0).U8(0).Text());
  EXPECT_EQ(OwnRole->CountItem(18), 1);
  for (uint8_t state : {0, 17, 0, 17}) OwnRole->AddItem(5, 1, 0, state);
  Stage->Dispatch(11, BodyBuilder().U16(5).U16(1).U8(0).U8(3).Text());
  EXPECT_EQ(OwnRole->CountItem(5), 1);
  int inUse = 0;
  for (const auto& slot : OwnRole->FBag1) inUse += slot.ItemId == 5 && slot.State == 17;
  EXPECT_EQ(inUse, 0);
  // Indexed values: an index out of range ends the handler, earlier records
  // stay.
  EXPECT_THROW(Stage->Dispatch(114, BodyBuilder().U8('>').U8(2).Number5(7).U8('>').U8(28)
                                        .Number5(1).Text()),
               std::exception);
  EXPECT_EQ(OwnRole->FStates[2], 7);
  // A shown status mark stays while its status lasts and goes when it ends;
  // status 10 closes the open inventory.
  Twb_Man& own = *wb_Mans->MyRole;
  own.FShownStates[0] = 1;  // status 21
  own.FShownStates[8] = 1;  // status 19
  Stage->Dispatch(114, BodyBuilder().U8('>').U8(21).Number5(4).Text());
  EXPECT_EQ(own.FShownStates[0], 1);
  EXPECT_EQ(own.FShownStates[8], 0);
  Stage->Dispatch(114, BodyBuilder().U8('>').U8(21).Number5(0).Text());
  EXPECT_EQ(own.FShownStates[0], 0);
  ASSERT_TRUE(ItemForm);
  ItemForm->SetVisible(true);
  Stage->Dispatch(114, BodyBuilder().U8('>').U8(10).Number5(1).Text());
  EXPECT_FALSE(ItemForm->FVisible);
  EXPECT_EQ(own.FKindFlags & 0x80, 0x80);
  Stage->Dispatch(114, BodyBuilder().U8('>').U8(10).Number5(0).Text());
  // Attribute numbers: the flag byte decides the sign of the little-endian
  // int32 after it (0 signed, any other value unsigned); a value the field
  // cannot hold drops the message.
  struct Case {
    const char* Name;
    uint8_t Code, Flag;
    const char* Bytes;
    int64_t Expected;  // -2: refused
  };
  for (const Case& c : {Case{"signed -1", 41, 0, "\xFF\xFF\xFF\xFF", -1},
                        Case{"little-endian", 41, 0, "\x02\x01\x00\x00", 258},
                        Case{"unsigned, flag 1", 43, 1, "\xFF\xFF\xFF\xFF", 4294967295LL},
                        Case{"signed -1 in an unsigned counter", 43, 0, "\xFF\xFF\xFF\xFF", -2},
                        Case{"any flag but 0 is unsigned", 43, 7, "\x00\x00\x00\x80", 2147483648LL},
                        Case{"2^31 unsigned overflows a signed field", 41, 7, "\x00\x00\x00\x80", -2}}) {
    SCOPED_TRACE(c.Name);
    const std::string body = BodyBuilder().U8(c.Code).U8(c.Flag).Bytes(std::string(c.Bytes, 4)).Text();
    if (c.Expected == -2) {
      EXPECT_THROW(Stage->Dispatch(123, body), std::exception);
      continue;
    }
    Stage->Dispatch(123, body);
    EXPECT_EQ(c.Code == 41 ? int64_t(OwnRole->FAttr41) : int64_t(OwnRole->FBattleExpLow), c.Expected);
  }
  // The PK value reaches the own man too: his name plate turns red.
  Stage->Dispatch(123, BodyBuilder().U8(56).U8(0).I32(3).Text());
  EXPECT_EQ(OwnRole->FPkValue, 3);
  EXPECT_EQ(wb_Mans->MyRole->FPkValue, 3);
  Stage->Dispatch(153, BodyBuilder().U8(5).I32(1001).U8(20).Text());
  EXPECT_EQ(QueuedNotices().back().Text, GB("轻功效果已结束"));
  EXPECT_EQ(wb_Mans->MyRole->GetSpeed(), 260);
  // Eleven place markers and a short remainder: the first ten are kept.
  BodyBuilder marks;
  for (uint16_t i = 1; i <= 11; ++i) marks.U16(1000 + i).U16(i).U16(2 * i);
  Stage->Dispatch(149, marks.Text() + "\x05");
  EXPECT_EQ(MapForm->FMarkerCount, 10);
  EXPECT_EQ(MapForm->FMarkers[9].Map, 1010);
  EXPECT_EQ(MapForm->FMarkers[9].Y, 20);
  Stage->Dispatch(149, marks.Text().substr(0, 12));
  EXPECT_EQ(MapForm->FMarkerCount, 2);
  Stage->Dispatch(51, BodyBuilder().I32(200).I32(6).Text());
  EXPECT_EQ(GameKe, 200u);
  Stage->Dispatch(51, BodyBuilder().I32(-5).I32(6).Text());
  EXPECT_EQ(GameKe, 200u) << "a negative clock is ignored";
  GameKe = 0;
  EXPECT_EQ(Stage->FOnlineTime, 6);
  EXPECT_THROW(Stage->Dispatch(99, BodyBuilder().U16(1).I32(-1).U16(1).U8(0).Text()), std::exception);
}

}  // namespace
