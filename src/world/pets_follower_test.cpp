// The followers and the horse: kinds, names and routes, the formation, the
// walk, the lines a click draws, the mercenary command, the riding rules
// and the horse's label.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/tables/npc_table.h"
#include "social/services/mercenary_form.h"
#include "testkit/chat_window.h"
#include "testkit/font_fixtures.h"
#include "testkit/social_service_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_party.h"

namespace {

// Puts an own character (1001) and another one (7) on a map and drives their followers and horse
// by direct calls or through the owner's Tick. Time is TickClock, moved by hand, so walks, speech
// and animation run without waiting. What the code does is read back from the companions' fields,
// from the requests in Sent() and from the notices. HorseLabel builds on the same setup and adds a
// frame to count label pixels in.
class Followers : public SocialServiceFixture {
protected:
  void SetUp() override {
    SocialServiceFixture::SetUp();
    TickClock = 100000;
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    Own = wb_Mans->GetMan(wb_Mans->AddMan(1001));
    wb_Mans->MyRole = Own;
    Other = wb_Mans->GetMan(wb_Mans->AddMan(7));
    // Destination equals position, so neither man has a walk left when a test begins.
    for (Twb_Man* man : {Own, Other}) {
      man->SetX(1000);
      man->SetY(1000);
      man->FDestX = 1000;
      man->FDestY = 1000;
    }
  }
  void TearDown() override {
    // The form the mercenary command may have opened goes first, then the men, then the scene, the
    // reverse of their creation.
    MercenaryForm.reset();
    wb_Mans.reset();
    SceneCtrl.reset();
    TickClock = 0;
    SocialServiceFixture::TearDown();
  }
  void Mode(TSceneMode M) { SceneCtrl->FSceneMode = M; }
  // Ticks Ms milliseconds in steps of 20.
  void Run(Twb_Man& Man, uint32_t Ms) {
    // The clock moves before each tick, and a length that is no multiple of 20 is rounded up: 130
    // ms would make 7 ticks. Ticking the man also ticks his companions.
    for (uint32_t t = 0; t < Ms; t += 20) {
      TickClock += 20;
      Man.Tick();
    }
  }
  Twb_Man* Own = nullptr;
  Twb_Man* Other = nullptr;
};

TEST_F(Followers, KindsGiveCategoryPictureAndName) {
  const struct {
    int32_t Kind, Category, Picture;
    const char* Name;
  } cases[] = {
      {47037, 1, 42101, "到大理的镖车"},      {47049, 1, 42101, "到大理的镖车队"},
      {47061, 2, 42102, "到大理的镖车大队"},  {47115, 1, 42101, "到华山的镖车"},
      {47123, 1, 42101, "到华山的镖车队"},    {47134, 2, 42102, "到大理的镖车大队"},
      {47161, 2, 42102, "到京城的镖车大队"},  {47085, 0, 42101, "从西夏到大理的贵重镖车大队"},
      {51019, 3, 10517, "少妇"},              {51297, 5, 10398, "官绅"},
      {51204, 6, 10398, "有钱官绅"},          {43001, 7, 10136, ""},
      {43010, 7, 10058, ""},                  {12345, 0, 0, ""},
  };
  // One car takes all the kinds in turn, so SetKind has to overwrite what the kind before left:
  // 12345 ends with category 0, picture 0 and no name right after a mercenary.
  Twb_Car car(Own);
  for (const auto& c : cases) {
    car.SetKind(c.Kind);
    EXPECT_EQ(car.FCategory, c.Category) << c.Kind;
    EXPECT_EQ(car.FPicture, c.Picture) << c.Kind;
    EXPECT_EQ(car.FName, GB(c.Name)) << c.Kind;
    EXPECT_EQ(car.FNameColor, 0xFFFF);
  }
}

TEST_F(Followers, CompanionsAndMastersTakeTheirNpcRow) {
  // The NPC table is global, so its count and row 1 are saved here and put back at the end. Rows
  // are counted from 1, which is why a count of 1 covers NpcTableA[1].
  const uint16_t count = NpcCountA;
  const TNpcRecord first = NpcTableA[1];
  NpcCountA = 1;
  NpcTableA[1] = TNpcRecord{};
  NpcTableA[1].Id = 10119;
  NpcTableA[1].Figure = 10120;
  NpcTableA[1].Name.Assign("Bo");
  Twb_Car car(Own);
  car.SetKind(10119);
  EXPECT_EQ(car.FCategory, 8);
  // The picture comes from the row's Figure, 10120, and not from its Id, 10119.
  EXPECT_EQ(car.FPicture, 10120);
  EXPECT_EQ(car.FName, "Bo");
  // Kinds without a row get picture -1 and an empty name, so "Bo" does not linger from the kind
  // before.
  for (int32_t kind : {38041, 59000}) {
    car.SetKind(kind);
    EXPECT_EQ(car.FPicture, -1) << kind;
    EXPECT_EQ(car.FName, "") << kind;
  }
  NpcTableA[1] = first;
  NpcCountA = count;
}

TEST_F(Followers, ValuableEscortKinds) {
  Twb_Car car(Own);
  // The kinds sit at the edges of the valuable ranges: 47090 is in and 47091 out, 47147 in and
  // 47146 out, 51296 in and 51297 out. Category does not decide it, as 47085 has category 0 and
  // 47161 category 2.
  for (int32_t kind : {47085, 47090, 47147, 47161, 51051, 51283, 51296}) {
    car.SetKind(kind);
    EXPECT_TRUE(car.IsValuableEscort()) << kind;
  }
  for (int32_t kind : {47037, 47091, 47146, 51050, 51297, 43001}) {
    car.SetKind(kind);
    EXPECT_FALSE(car.IsValuableEscort()) << kind;
  }
}

TEST_F(Followers, FormationPlacesByModeCountAndDirection) {
  const struct {
    TSceneMode Mode;
    bool Mercenary, Horse;
    uint8_t Direction;
    int32_t Dx, Dy;  // of the mercenary (or the cart when alone)
  } cases[] = {
      {TSceneMode::OpenMap, false, false, 0, 0, 34},
      {TSceneMode::OpenMap, true, false, 2, 22, -14},  // 2 places, place 1
      {TSceneMode::OpenMap, true, false, 6, -27, 15},  // not the mirror of direction 2
      {TSceneMode::Town, true, true, 6, -38, -4},      // 3 places, place 1
      {TSceneMode::HomeGrounds, true, true, 2, 38, -4},
      {TSceneMode::Battle, true, true, 2, 0, 0},
  };
  for (const auto& c : cases) {
    Mode(c.Mode);
    // The number of companions picks the formation row, so those of the last case are removed
    // before this case adds its own.
    Own->ClearMercenary();
    Own->ClearHorse();
    Own->SetFollower(47037);
    if (c.Mercenary) Own->SetMercenary(43001, "A");
    if (c.Horse) Own->SetHorse(1);
    // FollowTo reads the owner's direction when it is called, so it must be set first.
    Own->FDirection = c.Direction;
    Twb_Car& walker = c.Mercenary ? *Own->FMercenary : *Own->FFollower;
    walker.FollowTo(2000, 2000);
    // FollowTo is given the owner's destination, so what remains after taking off 2000 is the
    // formation offset alone.
    EXPECT_EQ(walker.FDestX - 2000, c.Dx) << int(c.Mode) << " " << int(c.Direction);
    EXPECT_EQ(walker.FDestY - 2000, c.Dy) << int(c.Mode) << " " << int(c.Direction);
  }
  // The horse takes the last of three places, also in the scene table.
  Mode(TSceneMode::HqMap);
  // Cart, mercenary and horse are still there from the last case, which makes three places.
  Own->FDirection = 6;
  Own->FHorse->FollowTo(2000, 2000);
  EXPECT_EQ(Own->FHorse->FDestX - 2000, -41);
  EXPECT_EQ(Own->FHorse->FDestY - 2000, 25);
  // Near the map's corner the place is clamped to 0.
  Mode(TSceneMode::OpenMap);
  Own->FDirection = 5;
  Own->FHorse->FollowTo(10, 10);
  // Each axis is clamped by itself: X would fall below 0 and stops there, while Y keeps its offset
  // of -6 and ends at 4.
  EXPECT_EQ(Own->FHorse->FDestX, 0);
  EXPECT_EQ(Own->FHorse->FDestY, 4);
}

TEST_F(Followers, AFourthPlaceTakesTheThreePlaceRow) {
  Mode(TSceneMode::OpenMap);
  Own->SetFollower(47037);
  Own->SetMercenary(43001, "A");
  Own->SetHorse(1);
  // The extra follower raises the count to four, and the horse still stands last. Its offset (28,
  // 28) is then taken from the row for three places.
  Own->SetFollower3(38041);
  Own->FDirection = 0;
  Own->FHorse->FollowTo(2000, 2000);
  EXPECT_EQ(Own->FHorse->FDestX - 2000, 28) << "place 3 of 4 stands at place 2 of 3";
  EXPECT_EQ(Own->FHorse->FDestY - 2000, 28);
}

TEST_F(Followers, TheWalkKeepsXPlusYEvenAndJumpsFarLegs) {
  Mode(TSceneMode::OpenMap);
  Own->SetFollower(47037);
  Twb_Car& cart = *Own->FFollower;
  Own->FDirection = 0;
  // A lone cart behind an owner facing 0 stands at offset (0, 34), hence 1207 + 34 = 1241.
  cart.FollowTo(1301, 1207);  // to (1301, 1241)
  ASSERT_EQ(cart.FMoving, 1);
  // The limit of 400 ticks, 8 seconds, makes a cart that does not arrive fail the test instead of
  // hanging it.
  for (int i = 0; i < 400 && cart.FMoving; ++i) {
    TickClock += 20;
    cart.Tick();
    // The start 1000 + 1000 and the end 1301 + 1241 are both even, so the rule can hold from the
    // first step to the last.
    EXPECT_EQ((cart.FPosX + cart.FPosY) % 2, 0) << i;
  }
  EXPECT_EQ(cart.FMoving, 0);
  EXPECT_EQ(cart.FPosX, 1301);
  EXPECT_EQ(cart.FPosY, 1241);
  for (int32_t far : {3000, 2999}) {
    cart.FPosX = cart.FPosY = 1000;
    // Taking 34 off Y cancels the formation offset, leaving a purely horizontal leg. At 3000 one
    // tick puts the cart on its place and ends the walk; at 2999 it is still walking.
    cart.FollowTo(1000 + far, 1000 - 34);  // the place lies (far, 0) off
    TickClock += 20;
    cart.Tick();
    EXPECT_EQ(cart.FPosX == 1000 + far, far >= 3000) << far;
    EXPECT_EQ(cart.FMoving == 0, far >= 3000) << far;
  }
}

TEST_F(Followers, ASpeedOfNothingStandsStill) {
  Own->SetFollower(47037);
  Twb_Car& cart = *Own->FFollower;
  Own->FSpeed = -20;  // the team speed + 20 is 0
  cart.FollowTo(1500, 1500);
  const uint8_t frame = cart.FFrame;
  // 130 ms is just past the 120 ms between frames, so one tick is enough to change the picture
  // while the cart stays where it is.
  TickClock += 130;
  cart.Tick();
  EXPECT_EQ(cart.FPosX, 1000);
  // The walk is not given up: the destination is still ahead, so the cart counts as moving.
  EXPECT_EQ(cart.FMoving, 1);
  EXPECT_NE(cart.FFrame, frame) << "the standing interval";
}

TEST_F(Followers, MercenaryLinesByRollSeasonAndFestival) {
  Own->SetMercenary(43001, "A");
  Other->SetMercenary(43002, "B");
  Twb_Car& own = *Own->FMercenary;
  Twb_Car& other = *Other->FMercenary;
  const std::string guard = GB("我是") + Other->GetName() + GB("的") + GB("保镖");
  // Rolls 7 and 8 exist for another player's mercenary, who then names his master; the own one has
  // lines for 0 to 6 and returns nothing here.
  for (int32_t r : {7, 8}) {
    EXPECT_EQ(own.MercenaryLine(r, 0, 0, 5, 5), "") << r;
    EXPECT_EQ(other.MercenaryLine(r, 0, 0, 5, 5), guard) << r;
  }
  // Months count from 0: month 7, day 14 brings the Mid-Autumn line and month 11, day 29 the one
  // about the coming new year. Month 9, day 3 has no festival, so K2 picks the line there, while K
  // picks the season's line in the row for month 0, day 0.
  const struct {
    int32_t R, K, K2, Month, Day;
    const char* Line;
  } cases[] = {
      {0, 1, 0, 3, 0, "夏天还是要到海边看星星最好呀"},
      {3, 0, 0, 0, 15, "我得快去买灯笼、吃元宵、猜灯谜，过个好元宵节了"},
      {4, 0, 0, 7, 14, "人有悲欢离合，月有阴晴圆缺，中秋节快乐"},
      {3, 2, 0, 0, 0, "已经春天了，怎么还是有点冷"},
      {3, 0, 4, 9, 3, "今天天气真好！"},
      {4, 0, 1, 9, 3, "这么冷的天气，老天爷真是不给人好日子过"},
      {3, 0, 0, 11, 29, "快要过年了，得赶快去采购一些年货才行"},
      {5, 3, 0, 6, 1, "听说有位精通奇门五行的武学高人住在东方海上孤岛"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(own.MercenaryLine(c.R, c.K, c.K2, c.Month, c.Day), GB(c.Line)) << c.Month << "/" << c.Day;
  EXPECT_EQ(own.MercenaryLine(0, 0, 0, 12, 0), "") << "no season above month 11";
}

TEST_F(Followers, PassengerLinesFollowTheJourney) {
  // The kind fixes both ends of the journey: roll 0 names the destination, roll 3 the origin, and
  // roll 7 is a general line.
  Other->SetFollower(51019);  // route 0: from 西夏 to 大理
  Twb_Car& other = *Other->FFollower;
  EXPECT_EQ(other.PassengerLine(0), GB("我正要去大理"));
  EXPECT_EQ(other.PassengerLine(3), GB("我来自西夏"));
  EXPECT_EQ(other.PassengerLine(7), GB("真想早点到达目的地"));
  EXPECT_EQ(other.PassengerLine(8), "") << "set A never says the fifth general line";
  Own->SetFollower(51291);  // a rich official's route: from 华山 to 西夏
  Twb_Car& own = *Own->FFollower;
  EXPECT_EQ(own.PassengerLine(8), GB("这么久没回去了，好想念我的故乡呀"));
  EXPECT_EQ(own.PassengerLine(1), "") << "the escort item is not carried";
  Own->SetFollower(51501);
  // This passenger names his origin on roll 2, where 51019 did so on roll 3: what a roll means
  // depends on the kind.
  EXPECT_EQ(Own->FFollower->PassengerLine(2), GB("我来自扬州"));
}

TEST_F(Followers, TheSpeechBoxLastsTwoSeconds) {
  Own->SetMercenary(43001, "A");
  Twb_Car& m = *Own->FMercenary;
  m.SpeakOnClick();
  // The line hangs on a drawn roll, so the test checks that there is one and not which.
  EXPECT_FALSE(m.FSayText.empty());
  EXPECT_EQ(m.FSayOffsetX, -83);
  // The comparison is strict: at exactly 2000 ms the text still stands, and one millisecond later
  // it is cleared.
  TickClock += 2000;
  m.Tick();
  EXPECT_FALSE(m.FSayText.empty());
  TickClock += 1;
  m.Tick();
  EXPECT_TRUE(m.FSayText.empty());
  Own->FCartId = 3;
  m.SpeakOnClick();
  EXPECT_TRUE(m.FSayText.empty()) << "riding a cart he says nothing";
}

TEST_F(Followers, TheMercenaryCommandNeedsACurrentMercenary) {
  Own->SetMercenary(43001, "A");
  // FCurMercenary is an index into FMercenaries, and 0 means that none is current. The command
  // then gives a notice, opens no form and sends nothing.
  OwnRole->FCurMercenary = 0;
  Own->FMercenary->OpenMercenaryCommand();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("目前无佣兵跟随,无法使用此指令")});
  EXPECT_FALSE(MercenaryForm);
  EXPECT_TRUE(Sent().empty());
  OwnRole->FCurMercenary = 1;
  OwnRole->FMercenaries[1].Kind = 43001;
  OwnRole->FMercenaries[1].Name = "A";
  Own->FMercenary->OpenMercenaryCommand();
  ASSERT_TRUE(MercenaryForm);
  ASSERT_EQ(MercenaryForm->FEntries.size(), 1u);
  EXPECT_EQ(MercenaryForm->FEntries[0].Kind, 43001);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("97 1A")});
  // Another player's mercenary opens nothing.
  Other->SetMercenary(43001, "B");
  Other->FMercenary->OpenMercenaryCommand();
  // Sent() keeps the earlier request, so a size of 1 means that nothing was added.
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(Followers, RidingRules) {
  Own->SetHorse(1);
  Twb_Horse& horse = *Own->FHorse;
  {
    // The team lives only in this block. Its end frees the own man from the group, without which
    // the later ride commands would be refused as well.
    Twb_Group team(1001, "T");
    ASSERT_TRUE(Own->FGroup);
    horse.ToggleRide();
    // Mounted, the command would be a request to dismount; the team rule refuses that too, hence
    // the same notice twice.
    Own->Mount();
    horse.ToggleRide();
    EXPECT_EQ(Notices(), (std::vector<std::string>{GB("组队不可骑马"), GB("组队不可骑马")}));
    EXPECT_TRUE(Sent().empty());
  }
  // He is still mounted from the block above, so this command asks to dismount.
  horse.ToggleRide();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("9F 02 02")});
  EXPECT_EQ(horse.FState, Twb_Horse::RiddenState) << "until the server answers";
  // Stands in for the server's answer, which is what takes him off the horse.
  Own->Dismount();
  // Drops the two team notices so that the next comparison sees the new one alone.
  QueuedNotices().clear();
  // 47085 is valuable cargo, so the horse stays standing; with the plain cart 47037 below it sets
  // out.
  Own->SetFollower(47085);
  horse.ToggleRide();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("保贵重镖无法骑马")});
  EXPECT_EQ(horse.FState, Twb_Horse::StandingState);
  Own->SetFollower(47037);
  horse.ToggleRide();
  EXPECT_EQ(horse.FState, Twb_Horse::ComingState);
}

// A right press on the own horse opens its menu through HorseMenuOpener:
// unset, no window opens or takes the focus and nothing is sent;
// installed, only the own
// horse's press reaches it.
TEST_F(Followers, OnlyTheOwnHorsesRightPressOpensItsMenu) {
  Own->SetHorse(1);
  Other->SetHorse(1);
  // The opener is a global pointer, so the installed one is kept and put back at the end for the
  // tests that follow.
  const auto installed = HorseMenuOpener;
  HorseMenuOpener = nullptr;
  const int32_t forms = MenuHandler->FForms.Count();
  const Twb_GrBasic* focused = MenuHandler->FFocused;
  Own->FHorse->MapRightPress();
  // Flushed before counting, so that a form still waiting in a queue would show.
  MenuHandler->FlushQueues();
  EXPECT_EQ(MenuHandler->FForms.Count(), forms);
  EXPECT_EQ(MenuHandler->FFocused, focused);
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);
  EXPECT_TRUE(Sent().empty());
  // Static, because a lambda that captures nothing is needed to fit the plain function pointer. It
  // is set to 0 again since a static keeps its value when the test is repeated in one process.
  static int opened = 0;
  opened = 0;
  HorseMenuOpener = [] { opened += 1; };
  Other->FHorse->MapRightPress();
  EXPECT_EQ(opened, 0);
  Own->FHorse->MapRightPress();
  EXPECT_EQ(opened, 1);
  HorseMenuOpener = installed;
}

TEST_F(Followers, TheHorseComesToItsRiderAndAsksOnce) {
  Mode(TSceneMode::Battle);  // no formation offsets, no free-cell search
  Own->SetHorse(1);
  Twb_Horse& horse = *Own->FHorse;
  // The horse starts 100 pixels from its rider, so it has to walk before it can ask to be mounted.
  horse.FPosX = 1100;
  horse.FPosY = 1000;
  horse.ToggleRide();
  // The rider walks away meanwhile: the horse follows him and asks nothing.
  Own->FActionState = Twb_Man::Walking;
  // Position and destination differ on purpose: the horse must head for 800, where his walk ends,
  // and not for 900, where he is now.
  Own->FPosX = 900;
  Own->FDestX = 800;
  Run(*Own, 2000);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(horse.FDestX, 800) << "after his walk's end";
  // Once he stands, the horse can reach him, and the request to mount goes out on arrival.
  Own->FActionState = Twb_Man::Idle;
  Own->FPosX = 800;
  Run(*Own, 3000);
  EXPECT_EQ(horse.FPosX, 800);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("9F 02 01")});
  Run(*Own, 500);
  EXPECT_EQ(Sent().size(), 1u) << "once per approach";
  Own->Mount();
  // A jump of 100 pixels is followed within a single 20 ms tick: a ridden horse takes its rider's
  // place and does not walk there.
  Own->FPosX = 700;
  Run(*Own, 20);
  EXPECT_EQ(horse.FPosX, 700) << "ridden, under him";
}

// Has the label drawn into its own frame by pointing the global BackSurface at it, so that single
// rows of pixels can be counted.
class HorseLabel : public Followers {
protected:
  void SetUp() override {
    Followers::SetUp();
    FFrame.SetSize(800, 600);
    FPrevious = BackSurface;
    BackSurface = &FFrame;
    Own->SetHorse(1);
    Own->FHorse->SetName("H");
    // The horse record holds the kind plus one, so 2 stands for the kind 1 set above.
    OwnRole->FHorse[1] = 2;
  }
  void TearDown() override {
    // Put back before the fixture goes, or BackSurface would point into a destroyed member.
    BackSurface = FPrevious;
    Followers::TearDown();
  }
  // Pixels of Colour on the frame's row Y from X on.
  int32_t Row(int32_t X, int32_t Y, uint16_t Colour) {
    int32_t n = 0;
    // The 60 pixels looked at are wider than the longest bar expected, 50, so a bar drawn too long
    // is noticed.
    for (int32_t x = X; x < X + 60; ++x) n += FFrame.Pixel(x, Y) == Colour;
    return n;
  }
  // The label's left and the stamina bar's row.
  int32_t Left() const { return Own->FHorse->FPosX - 4; }
  // The label's top lies 118 above the horse's position and the bar 56 below that top: for a horse
  // at 300 this is row 238.
  int32_t BarRow() const { return Own->FHorse->FPosY - 118 + 56; }
  Surface FFrame;
  Surface* FPrevious = nullptr;
};

TEST_F(HorseLabel, StaminaBarColours) {
  Own->FHorse->FPosX = Own->FHorse->FPosY = 300;
  const struct {
    int32_t Stamina;
    uint16_t Colour;
    int32_t Length;
  } cases[] = {{34, 0xF800, 17}, {36, 0xFFE0, 18}, {67, 0xFFE0, 33}, {68, 0x07E0, 34}};
  for (const auto& c : cases) {
    // Without clearing, a longer bar from the case before would be counted too.
    FFrame.Fill(0);
    Own->FHorse->FStamina = c.Stamina;
    Own->FHorse->FStaminaMax = 100;
    Own->FHorse->DrawName();
    EXPECT_EQ(Row(Left(), BarRow(), c.Colour), c.Length) << c.Stamina;
  }
  FFrame.Fill(0);
  Own->FHorse->FStaminaMax = 0;
  Own->FHorse->DrawName();
  EXPECT_EQ(Row(Left(), BarRow(), 0xF800), 0) << "no maximum, no bar";
}

TEST_F(HorseLabel, LifeBarByKindAndLife) {
  Own->FHorse->FPosX = Own->FHorse->FPosY = 300;
  const struct {
    uint8_t KindPlusOne;
    int32_t Life, Width;
  } cases[] = {{2, 25920, 25}, {5, 0, 50}, {1, 34560, 50}, {9, 34560, 0}};
  // Kind 1 with life 25920 fills half of the 50 pixels, kind 4 is drawn full even at life 0, and 9
  // stands for kind 8, which is outside the table and gets no bar.
  for (const auto& c : cases) {
    FFrame.Fill(0);
    OwnRole->FHorse[1] = c.KindPlusOne;
    // The life value lies in bytes 13 to 16 of the record, lowest byte first: 25920 is 0x6540 and
    // is stored as 0x40, 0x65, 0, 0.
    for (int k = 0; k < 4; ++k) OwnRole->FHorse[13 + k] = uint8_t(c.Life >> (8 * k));
    Own->FHorse->DrawName();
    EXPECT_EQ(Row(Left() + 18, BarRow() - 16 + 7, 0x07FF), c.Width) << int(c.KindPlusOne);
  }
}

// The own escort cart's name, drawn when hovered, takes the colour of the
// wear of its contract piece: green while fresh, yellow when worn, red when
// nearly used up. A contract item without full charges never wears.
TEST_F(Followers, TheOwnEscortNameShowsTheWearOfItsContract) {
  LoadedFonts fonts;
  Surface frame{800, 600};
  Surface* previous = BackSurface;
  BackSurface = &frame;
  Own->SetFollower(47037);
  Twb_Car& cart = *Own->FFollower;
  cart.FPosX = 300;
  cart.FPosY = 300;
  // Comes before the next line, which finds the item's row through ItemCodeMap.
  Item(47037, 20);
  TItemRecord& row = ItemTable[ItemCodeMap[47037]];
  // The name is centred with 4 pixels to each side per byte: six characters are 12 GB bytes, so it
  // starts 48 left of 300, at 252.
  const int32_t left = cart.FPosX - 4 * int32_t(cart.FName.size()), top = cart.FPosY - 118;
  const auto namePixels = [&](uint16_t Colour) {
    int32_t n = 0;
    for (int32_t y = top; y < top + 15; ++y)
      for (int32_t x = left; x < left + 200; ++x) n += frame.Pixel(x, y) == Colour;
    return n;
  };
  // With 30 full charges, 10 left is yellow and 7 left is red. With 0 full charges the colour
  // stays green whatever is left.
  const struct {
    uint8_t FullCharges, Charges;
    uint16_t Colour;
  } cases[] = {{30, 30, 0x07E0}, {30, 10, 0xFFE0}, {30, 7, 0xF800}, {0, 5, 0x07E0}, {0, 0, 0x07E0}};
  for (const auto& c : cases) {
    row.FullCharges = c.FullCharges;
    Put(3, 0, 47037, 1, c.Charges);
    frame.Fill(0);
    cart.PaintLabel();
    // The font's shapes decide the exact number of pixels, so a minimum is asked for.
    EXPECT_GT(namePixels(c.Colour), 10) << int(c.FullCharges) << "/" << int(c.Charges);
    // White, the colour SetKind gives, is among those that must not appear, so the wear colour
    // replaces it for the whole name.
    for (uint16_t other : {0x07E0, 0xFFE0, 0xF800, 0xFFFF})
      if (other != c.Colour) EXPECT_EQ(namePixels(other), 0) << int(c.FullCharges) << "/" << int(c.Charges);
  }
  // The frame is a local, so the global must let go of it before the test returns.
  BackSurface = previous;
}

}  // namespace
