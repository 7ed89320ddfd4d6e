#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <utility>
#include <vector>

#include "net/wb_commute.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/font_fixtures.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

// The own man 1 and the man 2 on a ground map; nothing is drawn (no frame
// surface), the time-outs still run.
class ManOverlays : public ::testing::Test {
protected:
  ManOverlays() {
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    OwnRole = std::make_unique<Twb_Role>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    OwnRole->SetId(1);
    for (int32_t id : {1, 2}) wb_Mans->AddMan(id);
    wb_Mans->MyRole = wb_Mans->FindMan(1);
    TickClock = 50000;
  }
  ~ManOverlays() override {
    SceneCtrl.reset();
    wb_Mans.reset();
    OwnRole.reset();
    PlayerManager.reset();
    TickClock = 0;
  }
  static Twb_Man& Of(int32_t Id) { return *wb_Mans->FindMan(Id); }
};

}  // namespace

TEST_F(ManOverlays, KindMarkersStepEvery240MsByTheirFrameCounts) {
  struct Case {
    uint8_t Kind;
    int Frames;  // 0: no marker
  };
  const Case cases[] = {{2, 6}, {3, 3}, {6, 3}, {11, 3}, {13, 2}, {15, 3}, {12, 0}, {1, 0},
                        {10, 0}, {14, 0}, {16, 0}, {63, 0}, {0x40 | 13, 2}};
  for (const Case& c : cases) {
    Twb_Man& man = Of(2);
    man.FKindFlags = c.Kind;
    man.FKindMarkFrame = 0;
    man.FKindMarkTime = TickClock;
    for (int step = 1; step <= 8; ++step) {
      TickClock += 120;
      man.DrawKindMarker(0, 0);  // not yet: 240 ms is not more than 240
      TickClock += 121;
      man.DrawKindMarker(0, 0);
      if (c.Frames == 0) continue;
      EXPECT_EQ(man.FKindMarkFrame, step % c.Frames) << int(c.Kind) << " step " << step;
    }
    if (c.Frames == 0) {
      EXPECT_EQ(man.FKindMarkFrame, 0) << int(c.Kind);
      EXPECT_NE(man.FKindMarkTime, TickClock) << int(c.Kind);
    }
  }
  // On a boat only kind 4 shows, and kind 2 on the man's own boat.
  Twb_Man& man = Of(2);
  man.FBoatId = 9;
  for (uint8_t kind : {uint8_t(2), uint8_t(3)}) {
    man.FKindFlags = kind;
    const uint32_t before = man.FKindMarkTime;
    TickClock += 300;
    man.DrawKindMarker(0, 0);
    EXPECT_EQ(man.FKindMarkTime, before) << int(kind);
  }
  man.FBoatId = 2;
  man.FKindFlags = 2;
  TickClock += 300;
  man.DrawKindMarker(0, 0);
  EXPECT_EQ(man.FKindMarkTime, TickClock);
}

TEST_F(ManOverlays, DisplaysEndOnTimeWhenDrawnAlsoForKindTen) {
  for (uint8_t kind : {uint8_t(0), uint8_t(10)}) {
    Twb_Man& man = Of(2);
    man.FKindFlags = kind;
    const uint32_t start = TickClock;
    man.ShowDuelMarker();
    man.FEmoteOn = 1;
    man.FEmoteTime = start;
    man.FEmotePic = 3;
    man.FFaceTrigger = 1;
    auto drawAt = [&](uint32_t T) {
      TickClock = start + T;
      man.DrawSpeech(0, 0);
      man.DrawEffects(0, 0);
      man.DrawDuelMarker(0, 0);
    };
    drawAt(0);
    if (kind == 10) {
      // Kind 10 draws no speech: the face animation never starts.
      EXPECT_EQ(man.FFaceOn, 0);
      man.FFaceTrigger = 0;
    } else {
      EXPECT_EQ(man.FFaceOn, 1);
    }
    drawAt(4000);
    EXPECT_EQ(man.FEmoteOn, 1);
    drawAt(4001);
    EXPECT_EQ(man.FEmoteOn, 0);
    drawAt(8000);
    EXPECT_EQ(man.FFightMarkOn, 1);
    drawAt(8001);
    EXPECT_EQ(man.FFightMarkOn, 0);
    if (kind == 0) {
      drawAt(15000);
      EXPECT_EQ(man.FFaceOn, 1);
      drawAt(15001);
      EXPECT_EQ(man.FFaceOn, 0);
    }
    TickClock = start + 20000;
  }
}

TEST_F(ManOverlays, AnEmoteOfAManOnACartEndsWhileTheCarriageSceneIsOff) {
  Twb_Man& man = Of(2);
  man.FEmoteOn = 1;
  man.FEmoteTime = TickClock;
  man.FCartId = 7;
  man.DrawEffects(0, 0);
  EXPECT_EQ(man.FEmoteOn, 0);
}

TEST_F(ManOverlays, FramedAnimationsStepByTheirIntervalAndEnd) {
  Twb_Man& man = Of(2);
  man.FEffectFlags = 1 | 16;
  man.FEffectKind = 1;
  man.FEffectInterval = 100;
  man.FEffectCounter = 0;
  man.FEffectTime = TickClock;
  man.DrawEffects(0, 0);  // 0 < 0 is false: no step yet
  EXPECT_EQ(man.FEffectCounter, 0);
  TickClock += 1;
  man.DrawEffects(0, 0);
  EXPECT_EQ(man.FEffectCounter, 1);  // the two animations count their steps together
  const uint32_t start = man.FEffectTime;
  TickClock = start + 10001;
  man.DrawEffects(0, 0);
  EXPECT_EQ(man.FEffectFlags, 1);  // B lasts 10 s
  TickClock = start + 15000;
  man.DrawEffects(0, 0);
  EXPECT_EQ(man.FEffectFlags, 1);
  TickClock = start + 15001;
  man.DrawEffects(0, 0);
  EXPECT_EQ(man.FEffectFlags, 0);  // A lasts 15 s
}

TEST_F(ManOverlays, PlateColoursFollowPkAndGoodEvil) {
  struct Case {
    int32_t GoodEvil, Pk;
    uint16_t Colour;
  };
  const Case cases[] = {{351, 0, 0xFFFF}, {350, 0, 0xFFE0}, {-350, 0, 0xFFE0},
                        {-351, 0, 0x07FF}, {400, 1, 0xF800}, {-400, 1, 0xF800}};
  for (const Case& c : cases) {
    Of(2).FGoodEvil = c.GoodEvil;
    Of(2).FPkValue = c.Pk;
    EXPECT_EQ(Of(2).PlateColor(), c.Colour) << c.GoodEvil << " " << c.Pk;
  }
}

TEST_F(ManOverlays, BadgeTextNamesTheLifeSkillAndRank) {
  EXPECT_EQ(Twb_Man::GetBadgeText(0), "");
  EXPECT_EQ(Twb_Man::GetBadgeText(1), GB("伐木新手"));
  EXPECT_EQ(Twb_Man::GetBadgeText(23), GB("织布见习生"));
  EXPECT_EQ(Twb_Man::GetBadgeText(65), GB("打铁好手"));  // the skill name, not the craft's 炼铁
  EXPECT_EQ(Twb_Man::GetBadgeText(110), GB("厨师宗师"));
  EXPECT_EQ(Twb_Man::GetBadgeText(111), "");  // past the eleven skills
  EXPECT_EQ(Twb_Man::GetBadgeText(255), "");
}

namespace {

// A plate's text lines as (text, colour) from the top; the line's Y after
// the text.
std::vector<std::pair<std::string, uint16_t>> PlateTexts(Twb_Man& Man, std::vector<int32_t>* Ys = nullptr) {
  Twb_Man::TPlateLines plate;
  Man.NamePlateLines(100, 100, plate);
  std::vector<std::pair<std::string, uint16_t>> texts;
  for (int i = 0; i < plate.Count; ++i)
    if (plate.Lines[i].Text) {
      texts.emplace_back(*plate.Lines[i].Text, plate.Lines[i].Colour);
      if (Ys) Ys->push_back(plate.Lines[i].Y);
    }
  return texts;
}

}  // namespace

TEST_F(ManOverlays, NamePlatesStackSectOrganisationNicknameAndName) {
  FactionManager = std::make_unique<Twb_FactionManager>();
  OrgManager = std::make_unique<Twb_OrgManager>();
  OrgManager->GetOrg(OrgManager->Add(5))->FName = "Clan";
  Twb_Man& man = Of(2);
  man.SetX(300);
  man.SetY(400);
  man.FGoodEvil = 400;
  Twb_Player& player = *man.FPlayer;
  player.SetName(" Bo");
  player.SetNickname("Swift");
  player.FSectId = 101;
  player.SetSectName("Sect");
  player.SetSectTitle("Elder");
  player.FOrgId = 5;
  std::vector<int32_t> ys;
  using Texts = std::vector<std::pair<std::string, uint16_t>>;
  EXPECT_EQ(PlateTexts(man, &ys), (Texts{{"Sect Elder", 0x07E0}, {"Clan", 0xF800}, {"Swift", 0xFFFF},
                                         {"\x0A" "Bo", 0xFFFF}}));
  EXPECT_EQ(ys, (std::vector<int32_t>{182, 200, 218, 236}));  // from 400 - 100 - 118, 18 apart
  // Without a nickname its line stays empty: the name keeps its place.
  player.SetNickname("");
  ys.clear();
  EXPECT_EQ(PlateTexts(man, &ys), (Texts{{"Sect Elder", 0x07E0}, {"Clan", 0xF800}, {"\x0A" "Bo", 0xFFFF}}));
  EXPECT_EQ(ys, (std::vector<int32_t>{182, 200, 236}));
  player.SetNickname("Swift");
  // On the match server the zone names the founded sect; a man of no zone
  // shows the title alone.
  Commute = std::make_unique<Twb_Commute>();
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  Commute->FUseMatchSocket = 1;
  StageCtrl->SetServerSectName(5, 101, "Far");
  man.FZoneIndex = 5;
  EXPECT_EQ(PlateTexts(man)[0].first, "Far Elder");
  man.FZoneIndex = 0;
  EXPECT_EQ(PlateTexts(man)[0].first, " Elder");
  StageCtrl.reset();
  Commute.reset();
  man.FHidden = 1;
  EXPECT_TRUE(PlateTexts(man).empty());
  OrgManager.reset();
  FactionManager.reset();
}

// The carriage plate: without a nickname its line stays empty and the name
// is drawn 18 pixels below it, where it stands with one.
TEST_F(ManOverlays, TheCarriagePlateKeepsTheNameBelowAnEmptyNickname) {
  LoadedFonts fonts;
  Surface frame(800, 600);
  Surface* const savedSurface = BackSurface;
  BackSurface = &frame;
  OwnRole->FCartId = 600;  // a carriage above 500 draws in screen coordinates
  Twb_Man& man = Of(2);
  man.SetX(300);
  man.SetY(400);
  man.FGoodEvil = 400;
  man.FPlayer->SetName("Bo");
  const auto ink = [&](int32_t Top) {
    int32_t n = 0;
    for (int32_t y = Top; y < Top + 18; ++y)
      for (int32_t x = 260; x < 360; ++x) n += frame.Pixel(x, y) == 0xFFFF;
    return n;
  };
  for (const char* nickname : {"", "Swift"}) {
    SCOPED_TRACE(nickname);
    man.FPlayer->SetNickname(nickname);
    frame.Fill(0);
    man.DrawNamePlateSimple(0, 0);
    EXPECT_EQ(ink(282) > 0, *nickname != '\0');  // 400 - 118: the nickname's line
    EXPECT_GT(ink(300), 0);                        // the name, one line lower
  }
  OwnRole->FCartId = 0;
  BackSurface = savedSurface;
}

TEST_F(ManOverlays, OnTheRaceMapPlatesNameTheHorseAndTheOwnRacersSpeed) {
  Of(1).NowMap = 6457;
  OwnRole->FRaceMode = 1;
  OwnRole->FRaceFigures[3] = {1, 5, 2};
  OwnRole->FRaceSprint = 1;
  OwnRole->FRaceSpeed = 7;
  Twb_Man::TPlateLines plate;
  Of(1).NamePlateLines(0, 0, plate);
  ASSERT_GE(plate.Count, 3);
  const Twb_Man::TPlateLine &name = plate.Lines[plate.Count - 3], &horse = plate.Lines[plate.Count - 2],
                            &speed = plate.Lines[plate.Count - 1];
  EXPECT_EQ(*horse.Text, GB("乌孙马 (状态:冲刺)"));
  EXPECT_EQ(horse.Y, name.Y + 20);
  EXPECT_EQ(*speed.Text, "Speed:7/10");
  EXPECT_EQ(speed.Y, name.Y + 42);
  EXPECT_EQ(plate.BarWidth, 70);
  EXPECT_EQ(plate.BarY, name.Y + 38);
  EXPECT_EQ(plate.BarColour, 0xFFE0);  // yellow from 6 to 9
  // Another man without an entry: an empty horse line, no bar.
  Of(2).NamePlateLines(0, 0, plate);
  EXPECT_EQ(*plate.Lines[plate.Count - 1].Text, "");
  EXPECT_EQ(plate.BarWidth, 0);
  // Off the race map nothing of it.
  OwnRole->FRaceMode = 0;
  Of(1).NamePlateLines(0, 0, plate);
  EXPECT_EQ(plate.Count, 1);
}
