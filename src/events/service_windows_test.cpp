// The feature windows: the inlay window's accept tests, strengthening
// answers and request; the offline practice list and its rules; the pill
// buttons' amounts; the zodiac choice and draw.
#include "events/service_windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/Gorp_NormalForm.h"
#include "testkit/picture_cache_fixtures.h"
#include "frame/wb_commandform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/B_Weather.h"
#include "shell/game_seams.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/font_fixtures.h"
#include "testkit/le_fields.h"
#include "testkit/menu_pictures.h"
#include "testkit/own_man.h"
#include "testkit/own_role_fixture.h"
#include "testkit/table_writers.h"
#include "ui/dorv_grid.h"
#include "ui/gorp_unit.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

using Strings = std::vector<std::string>;
constexpr uint16_t InlayCharm = 61811, InlayLowStone = 44119, InlayMiddleStone = 44120;

class FeatureWindows : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    MenuHandler->AddForm(OKCancelForm.get());
    MenuHandler->AddForm(TextInputForm.get());
  }
  void TearDown() override {
    TGorp_Inlay::Close();
    TGorp_LogoutStudy::Close();
    TGorp_NormalForm::Close();
    TGorp_SelBallForm::Free();
    if (Dorv_Treasure) Dorv_Treasure->Close();
    if (Gorp_BallForm) MenuHandler->RemoveForm(Gorp_BallForm.get());
    Gorp_BallForm.reset();
    ZodiacWeatherManager.reset();
    MenuHandler->FlushQueues();
    TextInputForm.reset();
    OKCancelForm.reset();
    MenuHandler.reset();
    KFManager.reset();
    StageCtrl.reset();
    GameSet.reset();
    SuitStoneCount = 0;
    SuitRecordCount = 0;
    OwnRoleFixture::TearDown();
  }
  static void PressConfirm() { Dorv_Treasure->FOkButton->OnMouseDown(); }
  TGorp_Inlay& Inlay(uint8_t Mode) {
    Gorp_Inlay = std::make_unique<TGorp_Inlay>(Mode);
    MenuHandler->AddForm(Gorp_Inlay.get());
    Gorp_Inlay->Open();
    return *Gorp_Inlay;
  }
  // The charm's record: attack (kind EffectKind) by 15 a level up to MaxLevel.
  static void CharmRecord(uint8_t MaxLevel, uint8_t EffectKind = 1) {
    TSuitStoneRecord r;
    r.Code = InlayCharm;
    r.Carried2[1] = EffectKind;
    r.MaxLevel = MaxLevel;
    for (int level = 1; level <= 15; ++level) r.Carried5[4 * (level - 1)] = uint8_t(15 * level);
    SuitStones[0] = r;
    SuitStoneCount = 1;
  }
  static void PutInCell(TDorv_Grid& Cell, uint16_t Code, uint16_t Durability) {
    *Cell.Entry(0, 0) = TGridItemEntry{Code, Durability, 1, 0, 1, 1, 0};
  }
};

// The inlay of mode 3 puts a stone into the hole its record names: the
// piece's suit record (keyed by its durability) must have that hole made
// and still empty.
TEST_F(FeatureWindows, InlayStonesGoIntoAMadeAndEmptyHoleOfTheSuitRecord) {
  CharmRecord(3);
  TGorp_Inlay& w = Inlay(3);
  PutInCell(*w.FItemCell, 11001, 0x0104);
  EXPECT_FALSE(w.AcceptStone(InlayCharm, 0)) << "no suit record yet";
  EXPECT_EQ(LastNotice(), GB("未放入武器防具,或武器防具不符"));
  TSuitRecord suit;
  suit.Bytes[0] = 0x04;
  suit.Bytes[1] = 0x01;
  suit.Bytes[2] = 2;     // two holes made
  suit.Bytes[3] = 0x57;  // the first holds a stone
  suit.Bytes[4] = 0xAC;
  SuitRecords[0] = suit;
  SuitRecordCount = 1;
  const struct {
    uint8_t Position;
    bool Accepted;
  } cases[] = {{2, true}, {1, false}, {3, false}, {0, true}, {4, true}};
  for (const auto& c : cases) {
    SuitStones[0].Carried2[0] = c.Position;
    EXPECT_EQ(w.AcceptStone(InlayCharm, 0), c.Accepted) << int(c.Position);
    if (!c.Accepted) {
      EXPECT_EQ(LastNotice(), GB("请放入相对应之原料")) << int(c.Position);
    }
  }
}

TEST_F(FeatureWindows, StrengtheningTakesTheStoneOfTheLevelAndAnswers) {
  CharmRecord(3);
  TGorp_Inlay& w = Inlay(4);
  // Without an item the stone is refused.
  EXPECT_FALSE(w.AcceptStone(InlayLowStone, 0));
  EXPECT_EQ(LastNotice(), GB("未放入武器防具,或武器防具不符"));
  ASSERT_TRUE(w.AcceptItem(InlayCharm, 2));
  PutInCell(*w.FItemCell, InlayCharm, 2);
  EXPECT_EQ(w.FMaxLevel, 3);
  EXPECT_EQ(w.FCurrentText.Text, GB("2级:攻加30"));
  EXPECT_EQ(w.FNextText.Text, GB("3级:攻加45"));
  EXPECT_FALSE(w.AcceptStone(InlayMiddleStone, 0));
  EXPECT_EQ(LastNotice(), GB("请放入强化石"));
  EXPECT_TRUE(w.AcceptStone(InlayLowStone, 0));
  PutInCell(*w.FStoneCell, InlayLowStone, 0);
  // Confirm sends family 159 "8" with both pieces; the window stays.
  w.Confirm();
  EXPECT_EQ(Sent(), (Strings{Bytes({0x9F, '8', 0x73, 0xF1, 2, 0, 1, 0x57, 0xAC, 0, 0, 1})}));
  EXPECT_TRUE(Gorp_Inlay);
  ClearSent();
  // A rise to the record's maximum: the level texts follow; a further
  // confirm is refused without a request.
  w.ShowStrengthenResult(1, 3);
  EXPECT_EQ(Notices().back(), GB("物品升级"));
  EXPECT_EQ(w.FItemCell->Entry(0, 0)->Count, 3);
  EXPECT_EQ(w.FStoneCell->Entry(0, 0)->Code, 0);
  EXPECT_EQ(w.FNextText.Text, GB("已达上限"));
  w.Confirm();
  EXPECT_EQ(LastNotice(), GB("已达强化上限"));
  EXPECT_TRUE(Sent().empty());
  // A failure at the same level keeps the item; (1, 0) destroys it.
  PutInCell(*w.FStoneCell, InlayLowStone, 0);
  w.ShowStrengthenResult(0, 3);
  EXPECT_EQ(Notices().back(), GB("强化失败"));
  EXPECT_EQ(w.FItemCell->Entry(0, 0)->Code, InlayCharm);
  PutInCell(*w.FStoneCell, InlayLowStone, 0);
  w.ShowStrengthenResult(1, 0);
  const Strings notices = Notices();
  EXPECT_EQ(Strings(notices.end() - 2, notices.end()), (Strings{GB("强化成功"), GB("物品损毁")}));
  EXPECT_EQ(w.FItemCell->Entry(0, 0)->Code, 0);
  EXPECT_EQ(w.FStoneCell->Entry(0, 0)->Code, 0);
}

TEST_F(FeatureWindows, StrengtheningRecordsBeyondTheirTablesShowNoValue) {
  // A maximum of 40 is held to the fifteen values; an effect kind of 9
  // names no effect.
  CharmRecord(40, 9);
  TGorp_Inlay& w = Inlay(4);
  ASSERT_TRUE(w.AcceptItem(InlayCharm, 15));
  EXPECT_EQ(w.FMaxLevel, 15);
  EXPECT_EQ(w.FCurrentText.Text, GB("15级:") + "225");
  EXPECT_EQ(w.FNextText.Text, GB("已达上限"));
  w.UpdateLevelTexts(16);
  EXPECT_EQ(w.FCurrentText.Text, GB("16级:"));
}

TEST_F(FeatureWindows, InlayModesAcceptByKindAndSockets) {
  Item(11178, 1);  // special kind 1, of bag 1
  TGorp_Inlay& one = Inlay(1);
  struct {
    uint16_t Durability;
    bool Taken;
  } sockets[] = {{0x1020, false}, {0x1000, true}, {0x0020, true}, {0xF1E0, false}};
  for (const auto& c : sockets) EXPECT_EQ(one.AcceptItem(11178, c.Durability), c.Taken) << c.Durability;
  EXPECT_EQ(LastNotice(), GB("镶嵌格数已满"));
  // Mode 1 confirms with "4" and the item and stone code, then closes.
  PutInCell(*one.FItemCell, 11178, 0x1000);
  one.Confirm();
  EXPECT_EQ(Sent(), (Strings{Bytes({0x9F, '4', 0xAA, 0x2B, 0, 0x10, 1, 0, 0})}));
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Gorp_Inlay);
  // Mode 3 takes no item while no item has the inlay attribute.
  TGorp_Inlay& three = Inlay(3);
  EXPECT_FALSE(three.AcceptItem(11178, 0));
  EXPECT_FALSE(three.AcceptItem(InlayCharm, 0));
  EXPECT_TRUE(three.AcceptReturn(false));
  EXPECT_FALSE(three.AcceptReturn(true));
}

class OfflinePractice : public FeatureWindows {
protected:
  void SetUp() override {
    FeatureWindows::SetUp();
    InstallGameSeams();  // the bags as the windows see them
    WriteFixtureFile(FData.Path() + "dat\\KFAtr.dat", KFAttrFileBytes({}));
    WriteFixtureFile(FData.Path() + "dat\\KFName.dat", KFNameFileBytes({}));
    WriteFixtureFile(FData.Path() + "dat\\KFLearn.dat", KFLearnFileBytes({}));
    KFManager = std::make_unique<TVW_KFManager>();
    // 1050: sect 10's category-1 art on the sabre; 1201 a sword art of
    // category 2; 2501 the hidden one.
    KFManager->SetAttrTable({Art(1050, 1, 1), Art(1201, 3, 2), Art(2501, 1, 2), Art(1601, 6, 2)});
    Gorp_LogoutStudy = std::make_unique<TGorp_LogoutStudy>();
    MenuHandler->AddForm(Gorp_LogoutStudy.get());
  }
  static TKFAttrRecord Art(int32_t Id, uint8_t Basic, uint8_t Kind) {
    TKFAttrRecord r;
    r.Id = Id;
    r.Category1 = Basic;
    r.Kind = Kind;
    return r;
  }
  ScopedDataFolder FData;
};

TEST_F(OfflinePractice, ListsTheArtsButTheHiddenOne) {
  R().SetArt(2501, 10, 1);
  R().SetArt(1050, 10, 1);
  R().SetArt(1201, 10, 1);
  R().SetArt(1601, 10, 1);
  Gorp_LogoutStudy->Open();
  EXPECT_EQ(Gorp_LogoutStudy->FArtIds, (std::vector<int32_t>{1050, 1201, 1601}));
  EXPECT_EQ(Gorp_LogoutStudy->FScroll->FMax, 0);
  for (int id = 3001; id <= 3009; ++id) R().SetArt(uint16_t(id), 1, 1);
  Gorp_LogoutStudy->Open();
  EXPECT_EQ(Gorp_LogoutStudy->FScroll->FMax, 3);
}

TEST_F(OfflinePractice, RulesOfTheBasicSkillAndExperience) {
  TGorp_LogoutStudy& w = *Gorp_LogoutStudy;
  // Another sect's category-1 art: refused as such, then judged by its
  // basic skill, which the character lacks.
  OwnSect(11);
  EXPECT_FALSE(w.CanPractise(1050, 10));
  EXPECT_EQ(Notices(), (Strings{GB("非自身门派武功"), GB("无符合的基本武功")}));
  R().FBasicSkills[0].Level = 129;
  R().FBattleExpLow = 190125;
  struct {
    int32_t Level;
    uint16_t Basic;
    uint32_t Experience;
    bool Allowed;
    const char* Refusal;
  } cases[] = {{194, 129, 190125, false, "基本武功等级不足"}, {194, 130, 190125, true, ""},
               {195, 1, 190125, true, ""},                    {195, 1, 190124, false, "实战经验不足"},
               {10, 20, 499, false, "实战经验不足"}};
  for (const auto& c : cases) {
    QueuedNotices().clear();
    R().FBasicSkills[0].Level = c.Basic;
    R().FBattleExpLow = c.Experience;
    EXPECT_EQ(w.CanPractise(1050, c.Level), c.Allowed) << c.Level << " " << c.Basic;
    EXPECT_EQ(LastNotice(), c.Allowed ? GB("非自身门派武功") : GB(c.Refusal)) << c.Level;
  }
  // An art whose basic skill number lies outside 1-15 names none.
  KFManager->SetAttrTable({Art(1050, 16, 1)});
  R().FBasicSkills[0].Level = 200;
  EXPECT_FALSE(w.CanPractise(1050, 10));
  EXPECT_FALSE(w.CanPractise(2501, 10));
}

TEST_F(OfflinePractice, ConfirmUsesThePracticeItemAndSends) {
  R().SetArt(1201, 10, 1);
  R().FBasicSkills[2].Level = 50;
  R().FBattleExpLow = 1000;
  Item(TGorp_LogoutStudy::PracticeItem, 20);
  Put(3, 4, TGorp_LogoutStudy::PracticeItem);
  TGorp_LogoutStudy& w = *Gorp_LogoutStudy;
  w.Open();
  w.Confirm();
  EXPECT_TRUE(Sent().empty());
  w.MouseDown(0, w.FLeft + 20, w.FTop + 70);
  ASSERT_EQ(w.FSelected, 0);
  w.Confirm();
  const Strings sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0][0], '\x0B');  // the item used
  EXPECT_EQ(sent[1], Bytes({0x31, 0xA8, 0xB1, 0x04}));
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Gorp_LogoutStudy);
}

// The background's closing piece is the picture's own last 100 columns,
// however wide the picture is.
TEST_F(OfflinePractice, TheBackgroundClosesWithThePicturesLastColumns) {
  constexpr int32_t Wide = 400, High = 300;
  constexpr uint16_t Paper = 0x1111, Edge = 0x2222;
  std::vector<uint16_t> pixels(size_t(Wide * High), Paper);
  for (int32_t y = 0; y < High; ++y)
    for (int32_t x = Wide - 100; x < Wide; ++x) pixels[size_t(y * Wide + x)] = Edge;
  const ScopedMenuPictures pictures({}, {{"add011", BuildCachePicEntry(Wide, High, pixels)}});
  MenuHandler->RemoveForm(Gorp_LogoutStudy.get());
  Gorp_LogoutStudy = std::make_unique<TGorp_LogoutStudy>();
  MenuHandler->AddForm(Gorp_LogoutStudy.get());
  TGorp_LogoutStudy& w = *Gorp_LogoutStudy;
  w.Open();
  Surface frame{800, 600};
  BackSurface = &frame;
  w.Paint();
  BackSurface = nullptr;
  EXPECT_EQ(frame.Pixel(w.FLeft + 100, w.FTop + 150), Paper);
  for (int32_t x : {240, 300, 329}) EXPECT_EQ(frame.Pixel(w.FLeft + x, w.FTop + 150), Edge) << x;
}

TEST_F(FeatureWindows, PillButtonsCutTheTypedAmountsAtTheLimits) {
  // The stage makes a connection of its own: the builder follows it.
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
  std::string record(29, '\0');
  record[5] = char(990 & 0xFF), record[6] = char(990 >> 8);
  const int32_t pill = 4999000;
  for (int i = 0; i < 4; ++i) record[size_t(8 + i)] = char(pill >> (8 * i));
  std::copy(record.begin(), record.end(), StageCtrl->FInnerPill);
  R().FKnowledgePoints = 100;
  R().FLearnPoints = 6000;
  NormalForm = std::make_unique<TGorp_NormalForm>(uint8_t(4));
  MenuHandler->AddForm(NormalForm.get());
  NormalForm->ShowQuestion(std::string());
  NormalForm->ButtonClick(1);
  ASSERT_TRUE(TextInputForm->FOnNumber.Call);
  TextInputForm->FOnNumber(true, 50);
  NormalForm->ButtonClick(2);
  TextInputForm->FOnNumber(true, 5000);
  NormalForm->ButtonClick(2);
  TextInputForm->FOnNumber(true, 7000);
  EXPECT_EQ(LastNotice(), GB("学点不足"));
  EXPECT_EQ(Sent(), (Strings{Bytes({0x31, 0xAF, 3, 10, 0}), Bytes({0x31, 0xAF, 4, 0xE8, 3})}));
  // Strengthening at level 12 asks nothing.
  StageCtrl->FInnerPill[17] = 12;
  NormalForm->ButtonClick(5);
  EXPECT_EQ(LastNotice(), GB("已达最大上限"));
  // A statue look 41384 shows group 3.
  TGorp_NormalForm::Close();
  MenuHandler->FlushQueues();
  NormalForm = std::make_unique<TGorp_NormalForm>(uint8_t(2));
  NormalForm->ShowItemGroup((41384 - 41379) % 3 + 1);
  EXPECT_EQ(NormalForm->FItemImages[0]->FPicture, 34766);
}

// Kind 4's twelve strengthening marks show once pill data built the six
// lines, not on the empty window before it.
TEST_F(FeatureWindows, PillStrengthMarksWaitForThePillData) {
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  LoadedFonts fonts;
  ScopedMenuPictures pictures({"Suit002"});
  Surface frame{800, 600};
  BackSurface = &frame;
  NormalForm = std::make_unique<TGorp_NormalForm>(uint8_t(4));
  const auto firstMarkDrawn = [&] {
    frame.Fill(0);
    NormalForm->Paint();
    return frame.Pixel(NormalForm->FLeft + 39, NormalForm->FTop + 185) != 0;
  };
  EXPECT_FALSE(firstMarkDrawn());
  NormalForm->ShowPillLines6();
  EXPECT_TRUE(firstMarkDrawn());
  BackSurface = nullptr;
  NormalForm.reset();
}

TEST_F(FeatureWindows, ZodiacChoiceAndDraw) {
  TickClock = 100000;
  Gorp_SelBallForm = std::make_unique<TGorp_SelBallForm>();
  MenuHandler->AddForm(Gorp_SelBallForm.get());
  TGorp_SelBallForm& choice = *Gorp_SelBallForm;
  choice.Open();
  // Nothing chosen: the sign byte 0.
  choice.Confirm();
  EXPECT_EQ(Sent(), (Strings{Bytes({0x31, 0xC0, 1, 0})}));
  ClearSent();
  // Scrolled to the end the last row is the pig, sign 12.
  choice.FScroll->SetPosition(choice.FScroll->FMax);
  const int32_t x = choice.FLeft + 80, y = choice.FTop + 85 + 30 * 7 + 5;
  EXPECT_EQ(choice.RowAt(x, y), 11);
  choice.FHovered = choice.RowAt(x, y);
  choice.MouseDown(0, x, y);
  choice.Confirm();
  EXPECT_EQ(Sent(), (Strings{Bytes({0x31, 0xC0, 1, 12})}));
  // The close comes a quarter second after the request.
  TickClock += 300;
  choice.CheckClose();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Gorp_SelBallForm);

  // The draw: a sign outside 1-12 is ignored; a second draw restarts the
  // spin; with the effects off the sign is told as a notice.
  GameSet = std::make_unique<Twb_GameSet>();
  Gorp_BallForm = std::make_unique<TGorp_BallForm>();
  MenuHandler->AddForm(Gorp_BallForm.get());
  TGorp_BallForm& strip = *Gorp_BallForm;
  strip.Start(13);
  EXPECT_FALSE(ZodiacWeatherManager);
  strip.Start(3);
  EXPECT_TRUE(ZodiacWeatherManager);
  MenuHandler->FlushQueues();
  TickClock += 2000;
  strip.Start(12);
  MenuHandler->FlushQueues();
  TickClock += 2000;
  strip.PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(strip.FSpinStart, 100300u + 2000u);
  TickClock += 1500;
  strip.PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(LastNotice(), GB("元宵生肖猜猜乐:【『猪』事大吉】！"));
  TickClock += 3001;
  strip.PaintAndHitTest(*MenuHandler);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(strip.FVisible);
  EXPECT_FALSE(ZodiacWeatherManager);
}

}  // namespace

namespace {

// Map 9806 at (8736, 2304), the festival item's spot.
const std::string SeaSpot = Bytes({0x4E, 0x26, 0x20, 0x22, 0x00, 0x09});

TEST_F(FeatureWindows, TreasurePromptAsksOnlyWithinReach) {
  struct Case {
    int32_t X;
    bool Asks;
  };
  for (const Case c : {Case{8900, true}, Case{8936, true}, Case{8950, false}}) {
    SCOPED_TRACE(c.X);
    PutOwnMan(9806, c.X, 2400);
    ShowTreasurePrompt(SeaSpot, 0);
    ASSERT_TRUE(Dorv_Treasure);
    const std::string where = GB("宝藏深藏于「第6海域」，座标：(8736_2304) ");
    EXPECT_EQ(Dorv_Treasure->FText, c.Asks ? where + GB("，你现在要挖宝吗？") : where);
    EXPECT_EQ(Dorv_Treasure->FCanAct, c.Asks ? 1 : 0);
    Dorv_Treasure->Close();
    MenuHandler->FlushQueues();
  }
  // Another map is out of reach whatever the place.
  PutOwnMan(9805, 8736, 2304);
  ShowTreasurePrompt(SeaSpot, 0);
  EXPECT_EQ(Dorv_Treasure->FCanAct, 0);
}

TEST_F(FeatureWindows, TreasurePromptConfirmsOnceAndOnlyWithinReach) {
  CommandForm = std::make_unique<Twb_CommandForm>();
  CommandForm->FUseItemCode = 0x1234;
  CommandForm->FUseItemDurability = 0x0506;
  CommandForm->FUseItemCharges = 7;
  PutOwnMan(9806, 8950, 2400);
  ShowTreasurePrompt(SeaSpot, 0);
  PressConfirm();
  EXPECT_TRUE(Sent().empty());
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Dorv_Treasure);

  PutOwnMan(9806, 8900, 2400);
  ShowTreasurePrompt(SeaSpot, 0);
  TDorv_Treasure* first = Dorv_Treasure.get();
  // A second opener while it is open opens nothing.
  ShowTreasurePrompt(Bytes({0x4E, 0x26, 0, 0, 0, 0}), 0);
  EXPECT_EQ(Dorv_Treasure.get(), first);
  EXPECT_EQ(Dorv_Treasure->FX, 8736);
  PressConfirm();
  EXPECT_EQ(Sent(), (Strings{Bytes({0x98, 0x09, 0x34, 0x12, 0x06, 0x05, 0x07})}));
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Dorv_Treasure);
  CommandForm.reset();
}

TEST_F(FeatureWindows, TreasurePromptNeedsTheWholeSpot) {
  PutOwnMan(9806, 8736, 2304);
  ShowTreasurePrompt(SeaSpot.substr(0, 5), 0);
  EXPECT_FALSE(Dorv_Treasure);
  // Cancel closes without a request.
  ShowTreasurePrompt(SeaSpot, 0);
  ASSERT_TRUE(Dorv_Treasure);
  Dorv_Treasure->FCancelButton->OnMouseDown();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Dorv_Treasure);
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
