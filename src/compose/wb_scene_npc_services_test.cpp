// NPC services 0-99: the requests each sends (exact bytes), the refusal
// notices and their order, the windows they make, and how each ends.
#include <gtest/gtest.h>

#include <functional>

#include "battle/DZ_Unit.h"
#include "games/luck/TVW_Lottery_Unit.h"
#include "games/luck/lotteries.h"
#include "games/luck/prize_choice.h"
#include "platform/app.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "games/luck/lotto_window.h"
#include "housing/KDraw.h"
#include "social/service_windows.h"
#include "scene/Mirt_EventClass.h"
#include "frame/wb_commandform.h"
#include "games/tables/table_games.h"
#include "travel/service_windows.h"
#include "travel/shipyard.h"
#include "world/pets.h"
#include "platform/code_page.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/tables/npc_table.h"
#include "shell/receive_table.h"
#include "shell/wb_gameset.h"
#include "testkit/lotto_bodies.h"
#include "testkit/own_man.h"
#include "testkit/service_fixture.h"
#include "testkit/wire_frames.h"
#include "trade/bank.h"
#include "trade/jobs.h"
#include "trade/shop.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

using Strings = std::vector<std::string>;

// Runs one NPC service at a time and compares what it sent, which notices it raised and what state
// it left. Service answers 1 when the service's effect ended at once and 2 while it still waits,
// as with the inn rest (0), the raw material window (37) and the lotto window (99). Ending such an
// effect brings FEffectCount back to 1.
class NpcServices : public ServiceFixture {
public:
  // A fresh own character (id 1001) and no team.
  void Reset() {
    // A new role drops the money, items, pets and skills of the case before. The man in wb_Mans is
    // kept, so his horse, pet and riding flag have to be cleared one by one below.
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(1001);
    GroupManager->Clear();
    wb_Mans->MyRole->FHorse.reset();
    wb_Mans->MyRole->FPet.reset();
    wb_Mans->MyRole->FRiding = 0;
    BoatManager.reset();
    CtrlBoat.reset();
    // Both reads empty their lists and throw the content away. They come last, so nothing left
    // from an earlier case or from this cleaning counts for the next one. Windows, handlers and
    // the cursor are not reset here.
    Sent();
    TakeNotices();
  }
  // One row of a service table. A null Setup runs the service on the bare state after Reset. Setup
  // gets the fixture as its argument because the lambdas capture nothing.
  struct Case {
    const char* Name;
    int32_t Number;
    std::function<void(NpcServices&)> Setup;
    // The whole list of requests in the order sent, each as hex text; an empty list means that
    // nothing may go out.
    Strings Requests;
    std::vector<const char*> NoticeTexts;
  };
  void Check(const std::vector<Case>& Cases) {
    for (const Case& c : Cases) {
      Reset();
      if (c.Setup) c.Setup(*this);
      // Rows need services that end at once, so one that waits for a reply or a window fails here.
      // The checks are EXPECTs, so a failing row is named and the later rows still run.
      EXPECT_EQ(Service(c.Number), 1) << c.Name;
      EXPECT_EQ(Sent(), c.Requests) << c.Name;
      Strings notices;
      // The rows hold the texts as written in the source; they are converted here because the
      // client's notices are compared in GB.
      for (const char* text : c.NoticeTexts) notices.push_back(GB(text));
      EXPECT_EQ(TakeNotices(), notices) << c.Name;
    }
  }
  void Money(uint32_t Amount) { OwnRole->FMoney = Amount; }
  // Dereferences the pet without a check: after Reset there is none, so FollowingPet has to be
  // called first.
  Ttul_Pet& Pet() { return *wb_Mans->MyRole->FPet; }
  // A following pet needs both halves: the current slot number in the role and the pet object on
  // the man.
  void FollowingPet() {
    OwnRole->FCurPet = 1;
    wb_Mans->MyRole->FPet = std::make_unique<Ttul_Pet>();
  }
};

// Prices are tested on both sides of the limit: 1999 and 2000 for the booking, 999 and 1000 for
// fostering, 499 and 500 for healing. Rows that meet two conditions show which refusal comes
// first.
TEST_F(NpcServices, RequestsAndRefusalsOfTheMarriageMercenaryAndPetServices) {
  Check({
      {"1 top ten", 1, nullptr, {"56 01"}, {}},
      {"13 top ten list", 13, nullptr, {"56 09"}, {}},
      {"20 spouse name only", 20, [](NpcServices&) { OwnRole->FSpouseName = GB("阿花"); }, {},
       {"你已婚"}},
      {"20 blank spouse name", 20, [](NpcServices&) { OwnRole->FSpouseName = "  "; }, {},
       {"请慎重点选你的结婚对象"}},
      {"21 not married", 21, nullptr, {}, {"你不是已婚者"}},
      {"23 no mercenary", 23, nullptr, {}, {"目前无佣兵跟随,无法使用此指令"}},
      {"23 mercenary", 23,
       [](NpcServices&) {
         OwnRole->FMercenaries[2].Kind = 43001;
         OwnRole->FCurMercenary = 2;
       },
       {"97 02"}, {}},
      {"25 no word flower", 25, nullptr, {}, {"您的身上没有字花"}},
      {"25 word flower", 25, [](NpcServices& t) { t.Give(40322, 1, 0, 18); }, {"85"}, {}},
      {"28 money 1999", 28, [](NpcServices& t) { t.Money(1999); }, {}, {"钱不够"}},
      {"28 married", 28,
       [](NpcServices& t) {
         // Exactly 2000 is enough for service 28, so the refusal can only come from the spouse id.
         // The rows of service 20 use the spouse's name instead.
         t.Money(2000);
         OwnRole->FSpouseId = 7;
       },
       {}, {"已婚者不能预约婚礼"}},
      {"28 booking", 28, [](NpcServices& t) { t.Money(2000); }, {"8A 01"}, {}},
      {"29", 29, nullptr, {"8A 09"}, {}},
      {"39", 39, nullptr, {"8A 0D"}, {}},
      {"42 pet carries money", 42, [](NpcServices&) { OwnRole->FCurPet = 1;
           // No pet object follows in this row, yet the notice is about the pet's belongings: that
           // check comes before the one for a missing pet.
           OwnRole->FPets[1].Money = 5; }, {},
       {"目前Q宝还有金钱或物品,无法寄养"}},
      {"42 no pet", 42, nullptr, {}, {"目前无Q宝跟随,无法使用此指令"}},
      {"42 pet on an errand", 42,
       [](NpcServices& t) {
         // No money is given, and still the errand is what the notice names: it is checked before
         // the price of 1000.
         t.FollowingPet();
         t.Pet().FOut = 1;
       },
       {}, {"目前Q宝外出,无法寄放Q宝"}},
      {"42 money 999", 42,
       [](NpcServices& t) {
         t.FollowingPet();
         t.Money(999);
       },
       {}, {"银两不足,无法使用此功能"}},
      {"42 foster", 42,
       [](NpcServices& t) {
         t.FollowingPet();
         t.Money(1000);
       },
       {"97 0A"}, {}},
      {"43 none at home", 43, nullptr, {}, {"目前无Q宝可供领取"}},
      {"43 one at home and one following", 43,
       [](NpcServices& t) {
         // Both conditions are set: a pet waiting at home does not help while another one follows.
         OwnRole->FPetAtHome = 1;
         t.FollowingPet();
       },
       {}, {"身上已有一只Q宝,无法再领取,请先寄养"}},
      {"43 collect", 43, [](NpcServices&) { OwnRole->FPetAtHome = 1; }, {"97 09"}, {}},
      {"44 pet list full", 44,
       [](NpcServices&) {
         // Slots 1 to 5 are filled; one free slot would let the request for the shop through.
         for (int i = 1; i <= 5; ++i) OwnRole->FPets[i].InUse = 1;
       },
       {}, {"你目前拥有的Q宝已达最大数量,无法再雇用!"}},
      {"44 shop", 44, nullptr, {"97 07 02"}, {}},
      {"45 money 499", 45,
       [](NpcServices& t) {
         t.FollowingPet();
         t.Money(499);
       },
       {}, {"银两不足,无法使用此功能"}},
      {"45 heal", 45,
       [](NpcServices& t) {
         t.FollowingPet();
         t.Money(500);
       },
       {"97 13"}, {}},
      {"46 in training", 46,
       [](NpcServices& t) {
         // Training is a different flag from FOut of service 42, though this notice also speaks of
         // the pet being out.
         t.FollowingPet();
         t.Pet().FTraining = 1;
       },
       {}, {"目前Q宝外出,无法休息"}},
      {"46 rest", 46,
       [](NpcServices& t) {
         t.FollowingPet();
         t.Money(100);
       },
       {"97 14"}, {}},
      {"48", 48, nullptr, {"94 08"}, {}},
      {"49", 49, nullptr, {"9B 01 01"}, {}},
      {"50", 50, nullptr, {"9B 02 01"}, {}},
      {"67 horse follows", 67,
       [](NpcServices&) { wb_Mans->MyRole->FHorse = std::make_unique<Twb_Horse>(); }, {},
       {"已有马匹跟随"}},
      {"67 take", 67, nullptr, {"9F 03"}, {}},
      {"68 no horse", 68, nullptr, {}, {"无马匹跟随"}},
      {"68 riding", 68,
       [](NpcServices&) {
         // With the riding flag set, two requests are expected, and their order counts because
         // Check compares the lists whole.
         wb_Mans->MyRole->FHorse = std::make_unique<Twb_Horse>();
         wb_Mans->MyRole->FRiding = 1;
       },
       {"9F 02 02", "9F 04"}, {}},
      {"81", 81, nullptr, {"97 21"}, {}},
      {"83 money", 83, [](NpcServices& t) { t.Money(2999999); }, {}, {"身上钱不够"}},
      {"84 no organisation", 84, nullptr, {}, {"你不是组织成员"}},
      {"85", 85, nullptr, {"98 5C"}, {}},
  });
}

TEST_F(NpcServices, TeamTournamentsAreForTheLeaderAndNothingUnderTheSimplifiedLocale) {
  // The locale belongs to the thread and would outlast this test, so it is kept here and put back
  // at the end.
  const uint32_t locale = ThreadLocaleId();
  // 1033 is US English, under which the tournament services answer.
  SetThreadLocaleId(1033);
  Check({
      {"86 no team", 86, nullptr, {}, {"你尚未组队无法报名"}},
      {"87 no team", 87, nullptr, {}, {"你尚未组队无法取消报名"}},
      {"86 member", 86, [](NpcServices& t) { t.Team(3, false); }, {}, {"你不是队长"}},
      {"86 leader", 86, [](NpcServices& t) { t.Team(3, true); }, {"9B 0B"}, {}},
      {"87 leader", 87, [](NpcServices& t) { t.Team(3, true); }, {"9B 0C"}, {}},
      {"90 leader", 90, [](NpcServices& t) { t.Team(3, true); }, {"9B 10"}, {}},
  });
  // 2052 is Chinese as used in mainland China. The first row has no team and the second has a
  // leader: neither the refusal nor the request may appear.
  SetThreadLocaleId(2052);
  Check({{"86 simplified", 86, nullptr, {}, {}},
         {"90 simplified", 90, [](NpcServices& t) { t.Team(3, true); }, {}, {}}});
  SetThreadLocaleId(locale);
}

// Each level is tried with one coin less than the fee, which is refused with the fee in the
// notice, then with the exact fee, which brings up the question. Level 0 costs 50000 and level 25
// costs 25000; from 100 up to 255, the largest value of the byte, the fee stays at 5000.
TEST_F(NpcServices, RecordingAnArtCostsByTheFirstTierThreeSkillLevelClampedToTheLastFee) {
  struct FeeCase {
    uint8_t Level;
    int32_t Fee;
  } cases[] = {{0, 50000}, {1, 40000}, {25, 25000}, {100, 5000}, {110, 5000}, {255, 5000}};
  for (const FeeCase& c : cases) {
    Reset();
    // The piece the service records into; without it the visit ends in the refusal checked at the
    // end of this test.
    Give(40787);
    OwnRole->FTierThreeSkills[0].Level = c.Level;
    Money(uint32_t(c.Fee - 1));
    EXPECT_EQ(Service(57), 1);
    EXPECT_EQ(TakeNotices(), Strings{GB("钱不够，纪录费用：") + std::to_string(c.Fee)}) << int(c.Level);
    Money(uint32_t(c.Fee));
    Service(57);
    EXPECT_TRUE(TakeNotices().empty());
    EXPECT_EQ(OKCancelForm->FPrompt,
              GB("记录武功要花银两") + std::to_string(c.Fee) + GB("，要记录吗？"))
        << int(c.Level);
    // Nothing has been read from the sent list since Reset, so this covers the refused visit as
    // well as the question.
    EXPECT_TRUE(Sent().empty()) << "the question sends nothing itself";
    OKCancelForm->OKClick();
    EXPECT_EQ(Sent(), Strings{"98 05"}) << "the yes records the art";
  }
  Reset();
  // More than the highest fee of 50000, so that only the missing piece can be the reason for the
  // refusal.
  Money(100000);
  Service(57);
  EXPECT_EQ(TakeNotices(), Strings{GB("身上无武功手札")});
}

TEST_F(NpcServices, TheInnRestWaitsForTheServersReply) {
  // The effect stays at the head after its request is sent, with FWaitCheck set. EndEffect stands
  // for the reply below: it removes the effect and clears the flag.
  EXPECT_EQ(Service(0), 2);
  EXPECT_EQ(Sent(), Strings{"57 03"});
  EXPECT_EQ(EventPack->FWaitCheck, 1);
  SceneCtrl->EndEffect();  // the rest reply
  EXPECT_EQ(SceneCtrl->FEffectCount, 1);
  EXPECT_EQ(EventPack->FWaitCheck, 0);
}

TEST_F(NpcServices, ShipServicesWithoutAShipEndAtOnceAndWithOneEndThroughTheRequest) {
  // Reset has removed both boat objects, so these services have no ship to work on and must still
  // end their effect.
  for (int32_t service : {59, 60, 61, 62}) {
    Reset();
    EXPECT_EQ(Service(service), 1) << service;
    EXPECT_TRUE(Sent().empty()) << service;
  }
  struct ShipCase {
    int32_t Service;
    std::string Request;
  } cases[] = {{59, "9C 32 01"}, {60, "9C 32 02"}, {61, "9C 32 03"}, {62, "9C 13"}};
  for (const ShipCase& c : cases) {
    Reset();
    // New objects for each case, so that a flag set by one request cannot hold back the next.
    BoatManager = std::make_unique<TDorv_BoatManager>();
    CtrlBoat = std::make_unique<TDorv_CtrlBoat>();
    // A service that ended its effect both by itself and through the request would also take the
    // effect behind it, and the count would fall below 1.
    EXPECT_EQ(Service(c.Service), 1) << "ended once, by the request: " << c.Service;
    EXPECT_EQ(Sent(), Strings{c.Request});
  }
  // These two values belong to the last case, service 62, whose objects are still in place after
  // the loop.
  EXPECT_EQ(BoatManager->FAreaFlag, 0);
  EXPECT_EQ(CtrlBoat->FLoading, 1);
  // Kind 7, a set area flag and a waiting captain's request send nothing.
  BoatManager->OwnShipId = 5;
  // The boat's id 5 equals OwnShipId, which makes the kind 7 that of the player's own ship.
  BoatManager->AddBoat(5, 7, "", 0, 0, 0, 0);
  EXPECT_EQ(Service(59), 1);
  EXPECT_EQ(Service(61), 1);
  // No Reset has run since the case of service 62, so FLoading is still 1 from its first request.
  EXPECT_EQ(Service(62), 1);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(NpcServices, TheReservedIdRangeReachesOnlyItsFifteenServices) {
  // Reset does not undo this: it renews the role and clears the man's horse, pet and riding flag,
  // but the low id stays for the whole loop.
  wb_Mans->MyRole->FId = 100;
  const std::vector<int32_t> allowed = {13, 14, 18, 19, 37, 39, 48, 51, 52, 58, 84, 86, 87, 88, 89};
  for (int32_t service = 0; service < 238; ++service) {
    const bool reaches = std::find(allowed.begin(), allowed.end(), service) != allowed.end();
    Reset();
    Service(service);
    // A request, a notice or an open window counts as a reaction. Only services outside the list
    // are judged, since a listed one may stay silent for lack of its own conditions.
    const bool acted = !Sent().empty() || !TakeNotices().empty() || MenuHandler->FForms.Count() > 0;
    if (!reaches) { EXPECT_FALSE(acted) << service; }
    // A window opened by a listed service would otherwise still be counted for the next number.
    MenuHandler = std::make_unique<Twb_MenuHandler>();
  }
  Reset();
  // Shows that a listed service really works under this id: the request is the same as for the
  // ordinary id 1001.
  Service(13);
  EXPECT_EQ(Sent(), Strings{"56 09"});
}

// In sect 23 without its token marrying makes a traitor: the proposal (20)
// and the booking (28) go on only after the question's OK.
TEST_F(NpcServices, ASectWhoseMarriageMakesATraitorGoesOnAfterTheQuestionsOK) {
  Reset();
  PlayerRecord(1001).FSectId = 23;
  // The price of the booking, so that lack of money cannot be what keeps service 28 from sending.
  Money(2000);
  for (int32_t service : {20, 28}) {
    Service(service);
    EXPECT_EQ(OKCancelForm->FPrompt, GB("贵门派结婚会触发叛派，确定要结婚吗？"));
    OKCancelForm->CancelClick();
  }
  // Cancelling both questions must leave no trace: no booking request and no cursor waiting for a
  // partner to be picked.
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(MouseCursor->FPicking, 0);
  Service(20);
  OKCancelForm->OKClick();
  // The OK resumes each service where it stopped: 20 turns the cursor to picking and shows its
  // usual notice, while 28 sends its booking.
  EXPECT_EQ(MouseCursor->FShape, 6);
  EXPECT_NE(MouseCursor->FPicking, 0);
  EXPECT_EQ(TakeNotices(), Strings{GB("请慎重点选你的结婚对象")});
  Service(28);
  OKCancelForm->OKClick();
  EXPECT_EQ(Sent(), Strings{"8A 01"});
}

TEST_F(NpcServices, MerchantsAreRefusedMarriageWithoutANotice) {
  wb_Mans->MyRole->SetLook(12);
  for (int32_t service : {20, 28}) {
    EXPECT_EQ(Service(service), 1);
    // The silence sets this refusal apart from the others: without the look, service 20 would show
    // its notice and start picking.
    EXPECT_TRUE(TakeNotices().empty());
    EXPECT_EQ(MouseCursor->FPicking, 0) << service;
  }
}

TEST_F(NpcServices, TheRawMaterialWindowOpensModalAndItsCloseEndsTheEffect) {
  EXPECT_EQ(Service(37), 2);
  ASSERT_TRUE(Mirt_ZoneStoreResForm);
  EXPECT_TRUE(Mirt_ZoneStoreResForm->FVisible);
  EXPECT_EQ(MenuHandler->FModalForm, Mirt_ZoneStoreResForm.get());
  EXPECT_EQ(MenuHandler->FForms.Count(), 1);
  // The close both ends the waiting effect and frees the window at once; no FlushQueues is needed
  // before the checks.
  Mirt_ZoneStoreResForm->CloseClick();
  EXPECT_EQ(SceneCtrl->FEffectCount, 1);
  EXPECT_FALSE(Mirt_ZoneStoreResForm);
  EXPECT_EQ(MenuHandler->FForms.Count(), 0);
  EXPECT_TRUE(Sent().empty()) << "the close buys nothing";
}

TEST_F(NpcServices, ExpiredEventItemsGoWithoutARequest) {
  Give(40544, 2, 0, 18);
  Give(40719, 1, 0, 18);
  Give(50805, 1, 0, 40);
  // 53047 goes and its neighbour 53048 stays, so the expired pieces cannot be taken as one run of
  // numbers.
  Give(53047, 1, 0, 40);
  Give(53048, 1, 0, 40);
  Service(41);
  EXPECT_EQ(OwnRole->CountItem(40544), 0);
  EXPECT_EQ(OwnRole->CountItem(50805), 0);
  EXPECT_EQ(OwnRole->CountItem(53047), 0);
  EXPECT_EQ(OwnRole->CountItem(40719), 1);
  EXPECT_EQ(OwnRole->CountItem(53048), 1);
  EXPECT_TRUE(Sent().empty());
}

// Pieces used before the job items leave holes in the bags: the post
// office's letter (bag 3) and the employer's protection token (bag 5)
// behind them are still found and delivered, and expired bag-5 pieces
// behind a hole still go.
TEST_F(NpcServices, PiecesBehindEmptiedPlacesAreDeliveredAndExpire) {
  Give(28001, 5, 0, 20);
  Give(47080, 1, 0, 20);
  Give(53100, 3, 0, 40);
  Give(51019, 1, 0, 40);
  Give(50805, 1, 0, 40);
  OwnRole->RemoveItems(28001, 0, 0, 0, 2);
  OwnRole->RemoveItems(53100, 0, 0, 0, 3);
  Service(12);
  // The item's number follows the first byte, low byte first: E8 B7 is B7E8 hex, 47080. The token
  // below is sent the same way, 4B C7 being 51019.
  EXPECT_EQ(Sent(), Strings{"3C E8 B7 00 00 00"});
  EXPECT_TRUE(TakeNotices().empty());
  Service(11);
  EXPECT_EQ(Sent(), Strings{"41 4B C7 00 00 00"});
  EXPECT_TRUE(TakeNotices().empty());
  Service(41);
  EXPECT_EQ(OwnRole->CountItem(50805), 0);
  // The token is still there after service 11 has sent its delivery: the service itself does not
  // take the piece away.
  EXPECT_EQ(OwnRole->CountItem(51019), 1);
}

TEST_F(NpcServices, HandlersAreMadeOfTheirKindAndTheValuableJobServiceReplacesTheHandler) {
  Service(6);
  ASSERT_TRUE(VW_BodyGaurdHandle);
  EXPECT_EQ(VW_BodyGaurdHandle->Kind, 3);
  VW_BodyGaurdHandle->JobKind = 4;
  // Delivering without a job item refuses and frees the handler.
  Service(11);
  EXPECT_FALSE(VW_BodyGaurdHandle);
  EXPECT_EQ(TakeNotices(), Strings{GB("您的身上没有打工物品")});
  Service(6);
  // A mark on the old handler. Service 26 must leave a JobKind of 0, which shows that the object
  // was replaced and not reused.
  VW_BodyGaurdHandle->JobKind = 4;
  Service(26);
  ASSERT_TRUE(VW_BodyGaurdHandle);
  EXPECT_EQ(VW_BodyGaurdHandle->JobKind, 0) << "a new handler";
  // The refusal comes with the new handler already in place and leaves it there, unlike service
  // 11, which frees it.
  EXPECT_EQ(TakeNotices(), Strings{GB("实战经验不足100000,无法运送贵重镖")});
  Service(3);
  EXPECT_TRUE(VW_PostOfficeHandle);
  EXPECT_EQ(Sent(), Strings{"3B"});
  Service(8);
  EXPECT_EQ(Sent(), Strings{"23"});
  EXPECT_EQ(VW_BankHandle->FMode, 0);
}

TEST_F(NpcServices, TheShipyardMenuWaitsUntilThePlayerLeavesTheBoardGameHall) {
  // The existence of the casino object alone counts as being in the hall; freeing it below stands
  // for leaving.
  Dorv_Casino = std::make_unique<TDorv_Casino>();
  Service(63);
  EXPECT_EQ(TakeNotices(), Strings{GB("请先离开娱乐场")});
  EXPECT_FALSE(Dorv_MainSelForm);
  Dorv_Casino.reset();
  SceneCtrl->FMapNo = 66;
  Service(64);
  ASSERT_TRUE(Dorv_MainSelForm);
  EXPECT_EQ(Dorv_MainSelForm->FKind, 2);
  EXPECT_EQ(Dorv_MainSelForm->FSubKind, 5);
  Service(69);
  EXPECT_EQ(Dorv_MainSelForm->FSubKind, 5) << "an open menu is kept";
}

TEST_F(NpcServices, TheHeadquartersTalkOpensByTheBattleEnginesMode) {
  DZ = std::make_unique<TDZ>();
  const TEffectSource source = Npc(300, 41000, "总管");
  // The talk speaks with the name of the NPC it was opened at.
  const TNpcRecord savedRow = NpcTableA[1];
  const uint16_t savedCount = NpcCountA;
  NpcTableA[1] = TNpcRecord();
  NpcTableA[1].Id = 41000;
  NpcTableA[1].Name.Assign(GB("总管"));
  NpcCountA = 1;
  // Nothing in the client sets the talk mode (no message or battle writes
  // it): the test sets both modes by hand.
  DZ->FTalkMode = 1;
  Service(47, source);
  ASSERT_TRUE(Dorv_NpcTalk);
  EXPECT_EQ(Dorv_NpcTalk->FKind, 3);
  EXPECT_EQ(CommandForm->FTalkTargetId, 41000);
  EXPECT_EQ(Dorv_NpcTalk->FSpeaker, GB("总管"));
  NpcTableA[1] = savedRow;
  NpcCountA = savedCount;
  Dorv_NpcTalk->SetVisible(true);
  // Mode 0 would make a talk of kind 4, but while the window is visible the service keeps kind 3.
  // Hidden, the same call replaces it.
  DZ->FTalkMode = 0;
  Service(47, source);
  EXPECT_EQ(Dorv_NpcTalk->FKind, 3) << "an open talk is left alone";
  Dorv_NpcTalk->SetVisible(false);
  Service(47, source);
  EXPECT_EQ(Dorv_NpcTalk->FKind, 4);
  // The warning's next button ends it.
  Dorv_NpcTalk->Next();
  // The window is looked for only after the queues have run, since Next leaves its removal to
  // them.
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Dorv_NpcTalk);
  Give(53071, 1, 0, 18);
  // Empties the list, so that the requests read below come from the visit with the token alone.
  Sent();
  Service(47, source);
  // The entry token joins the scripted battle: its start request goes out.
  const std::vector<std::string> sent = Sent();
  // Only the first byte of the last request is compared. The empty case is handled apart because
  // back() must not be called on an empty list.
  EXPECT_EQ(sent.empty() ? std::string() : sent.back().substr(0, 2), "30");
  ASSERT_TRUE(SceneCtrl);
  EXPECT_EQ(SceneCtrl->FSkipHqCheck, 1);
}

// The lottery, the activity request and the event pick of the luck and
// event owners, each ending its effect at once.
TEST_F(NpcServices, LotteryActivityAndEventPick) {
  EXPECT_EQ(Service(27), 1);
  ASSERT_TRUE(VW_LotteryHandle);
  // Kept to compare addresses: the second visit must find the same object, not an equal new one.
  TVW_LotteryHandle* first = VW_LotteryHandle.get();
  EXPECT_TRUE(first->FVisible);
  EXPECT_EQ(MenuHandler->FFocused, first->FEdit1);
  // A second visit keeps the open window and what is typed in it.
  first->FEdit1->SetText("7");
  EXPECT_EQ(Service(27), 1);
  EXPECT_EQ(VW_LotteryHandle.get(), first);
  EXPECT_EQ(first->FEdit1->FText, "7");

  Sent();
  EXPECT_EQ(Service(85), 1);
  EXPECT_EQ(Sent(), Strings{"98 5C"});

  // The effect ends at once although the player has still to pick someone: the cursor carries the
  // rest, and no request goes out yet.
  EXPECT_EQ(Service(36), 1);
  EXPECT_EQ(MouseCursor->FShape, 6);
  EXPECT_EQ(MouseCursor->FPicking, 1);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(NpcServices, TheLottoWindowsEndTheirEffectWhenTheyClose) {
  EXPECT_EQ(Service(99), 2);
  ASSERT_TRUE(B_SelectNumForm);
  EXPECT_TRUE(B_SelectNumForm->FVisible);
  EXPECT_EQ(B_SelectNumForm->FMode, 0);
  B_SelectNumForm->CloseClick();
  EXPECT_EQ(SceneCtrl->FEffectCount, 1);
  // The gift window holds its effect in the same way; after its close the scene must not be left
  // busy either.
  EXPECT_EQ(Service(100), 2);
  B_Num_Gift_Form->Close();
  EXPECT_EQ(SceneCtrl->FEffectCount, 1);
  EXPECT_EQ(SceneCtrl->FEffectBusy, 0);
}

// The draw of the current draw hides the number window, and ends the
// effect only when the window was up for it: the window a lotto message
// made hidden leaves the effect that is running.
TEST_F(NpcServices, ALottoDrawEndsOnlyTheEffectOfTheShownNumberWindow) {
  // The bodies go through the registered handlers under message number 151, so the reading of the
  // bytes is tested along with the windows.
  ReceiveTable table;
  RegisterAllHandlers(table);
  if (GameSet) GameSet->FAnimatedEffects = 0;
  const auto receive = [&](const std::string& Body) { table.Dispatch(*StageCtrl, 151, Body); };
  receive(Hex("25 01 0A 00"));  // draw 10 is on sale: the window made hidden
  ASSERT_TRUE(B_SelectNumForm);
  ASSERT_FALSE(B_SelectNumForm->FVisible);
  // Another effect runs (a dialogue with the NPC, say), one queued behind.
  SceneCtrl->ClearEffects();
  // Two effects are the measure here: if the draw wrongly ended the running one, the count would
  // drop to 1.
  SceneCtrl->AddEffect({})->FType = 1;
  SceneCtrl->AddEffect({});
  receive(LottoDrawBody(10, {1, 2, 3, 4, 5, 6, 7}));
  // Proves that the draw was taken in, so the unchanged count is not due to a message that was
  // ignored.
  EXPECT_EQ(B_SelectNumForm->FSalesClosed, 1);
  EXPECT_EQ(SceneCtrl->FEffectCount, 2) << "the running effect goes on";

  receive(Hex("25 01 0B 00"));
  // The number window is now shown by the service and owns the running effect, so the draw of
  // number 11 has to end it.
  EXPECT_EQ(Service(99), 2);
  ASSERT_TRUE(B_SelectNumForm->FVisible);
  receive(LottoDrawBody(11, {1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(SceneCtrl->FEffectCount, 1) << "the window's effect ends";
  // The same draw again before the queues have run: the window has been told to go but is still
  // there, and must not end a second effect.
  receive(LottoDrawBody(11, {1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(SceneCtrl->FEffectCount, 1) << "a window on its way out ends none";
  MenuHandler->FlushQueues();
  EXPECT_FALSE(B_SelectNumForm->FVisible);
}

TEST_F(NpcServices, ThePrizeChoiceWaitsFor25HoursOnline) {
  // The limit is on the raw counter: 1199 is refused and 1200 is the first value let through.
  StageCtrl->FOnlineTime = 1199;
  EXPECT_EQ(Service(160), 1);
  EXPECT_FALSE(Zov_Laba_Select2);
  EXPECT_EQ(TakeNotices(), Strings{GB("上线时数,需大于25小时才能开启此战役")});
  StageCtrl->FOnlineTime = 1200;
  // The answer is 1 although a modal window is open: the effect does not wait for the choice,
  // unlike that of the raw material window.
  EXPECT_EQ(Service(160), 1);
  ASSERT_TRUE(Zov_Laba_Select2);
  EXPECT_EQ(MenuHandler->FModalForm, Zov_Laba_Select2.get());
  Zov_Laba_Select2->Close();
  MenuHandler->FlushQueues();
}

// The editions the main form marks at its creation (the first two flags)
// have no prize choice: the visit ends without a window or a notice.
TEST_F(NpcServices, ThePrizeChoiceIsNotOpenInAMarkedEdition) {
  HeadlessApp app;
  Form1 = std::make_unique<TForm1>(app, std::vector<std::string>{});
  // Enough time online, so that a missing window can only be due to the flag. Each of the four is
  // set alone and cleared before the next.
  StageCtrl->FOnlineTime = 1200;
  for (uint8_t TForm1::*flag : {&TForm1::FEditionFlag1, &TForm1::FEditionFlag2, &TForm1::FEditionFlag3,
                                &TForm1::FEditionFlag4}) {
    (*Form1).*flag = 1;
    EXPECT_EQ(Service(160), 1);
    EXPECT_FALSE(Zov_Laba_Select2);
    EXPECT_TRUE(TakeNotices().empty());
    (*Form1).*flag = 0;
  }
  EXPECT_EQ(Service(160), 1);
  EXPECT_TRUE(Zov_Laba_Select2) << "an unmarked edition opens it";
  Zov_Laba_Select2->Close();
  MenuHandler->FlushQueues();
  // The form was built on the local app, so it has to go before app leaves its scope.
  Form1.reset();
}

TEST_F(NpcServices, TheHouseExitSendsTheSceneChangeToTheDoor) {
  HomeHandle = std::make_unique<Tpelk_homeHandle>();
  SceneCtrl->FMapNo = 23001;  // the first floor of plot 1 of village map 21000
  Service(58);
  EXPECT_EQ(HomeHandle->FTownMap, 21000);
  EXPECT_EQ(HomeHandle->FDoorX, 3058);
  EXPECT_EQ(HomeHandle->FDoorY, 311);
  EXPECT_EQ(SceneCtrl->FSceneChangePending, 1);
  const Strings sent = Sent();
  // An ASSERT, because the lines below read the first and the last element. Of the scene change
  // only the leading byte is compared.
  ASSERT_GE(sent.size(), 2u) << "busy, then the scene change";
  EXPECT_EQ(sent[0], "24 05 02");
  EXPECT_EQ(sent.back().substr(0, 2), "08") << sent.back();
  Reset();
  // The house handle and the map number are untouched by Reset, so the visit is again made from
  // inside the house, now with a team.
  Team(1, true);
  Service(58);
  EXPECT_TRUE(Sent().empty()) << "not in a team";
}

}  // namespace
