// Placed objects end to end: the headless stage against the local test
// gateway. A campfire with a grill appears beside the own man; a click on it
// asks for the grill, the grill window opens modal, a grillable piece dragged
// onto a slot goes on the grill, closing the window is reported; a wish tree
// is lit by a wish, a stall place shows its owner and bubble, a lantern is
// released. A frame of the map is written for a person to look at. Floods of
// grill items and of lanterns with long names keep the grill and the
// lanterns to their bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "chat/wb_noteform.h"
#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_commandform.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/main_role.h"
#include "testkit/picture_fill.h"
#include "testkit/world_bodies.h"
#include "testkit/window_loopback.h"
#include "testkit/world_loopback.h"
#include "ui/wb_menu_type.h"
#include "world/AirLight.h"
#include "world/Barbecue.h"
#include "world/ItemNpc.h"
#include "testkit/test_paths.h"

namespace {

// Campfire 7001 with the empty grill at (150, 130), beside the own man at
// (100, 100): 0x98 18 asks for its grill, 20 puts 44051 (durability 5,
// charges 1) on, 19 closes; then the tree of map 1201 and a wish of the own
// player, the stall of player 2002 and a lantern of the own player.
const std::string PlacedScenario = WorldEntryOn1201() + R"(
  {"send": [{"code": 184, "fields": [["u8", 20], ["i32", 7001], ["u16", 150], ["u16", 130], ["u8", 1], ["u8", 0]]}]},
  {"expect": {"code": 152, "body": "12 59 1b 00 00"}},
  {"send": [{"code": 184, "fields": [["u8", 26], ["u16", 44052]]}]},
  {"expect": {"code": 152, "body": "14 59 1b 00 00 13 ac 05 00 01"}},
  {"send": [{"code": 184, "fields": [["u8", 27], ["u16", 44051]]}]},
  {"expect": {"code": 152, "body": "13"}},
  {"send": [{"code": 184, "fields": [["u8", 162], ["u16", 1201], ["u16", 400], ["u16", 300], ["u16", 0]]},
            {"code": 184, "fields": [["u8", 163], ["i32", 1001], ["text", "愿望"]]},
            {"code": 189, "fields": [["u8", 46], ["i32", 2002], ["i32", 250], ["i32", 200], ["u8", 1], ["u8", 0], ["u8", 0], ["u8", 2], ["bstr", "便宜卖"], ["bstr", "快来买"], ["bstr", "Bob"]]},
            {"code": 184, "fields": [["u8", 1], ["u16", 40497], ["u16", 1201], ["i32", 1001], ["i32", 120], ["i32", 160], ["text", "平安喜乐"], ["text", "Hero"]]}]},
  {"expect_close": {}}
]})";

class PlacedObjectsLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    for (const char* name : {"pic/ItemNpc1.mrg", "pic/ItemNpc2.mrg", "pic/mask.mrg"}) CopySample(name);
    // The creature sprites: the lanterns and their ground rings.
    LinkSampleFigures(DataFolder);
    MakeMainRole();
    FPreviousBackBuffer = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    WindowLoopback::TearDown();
    MainRole.reset();
    // The program's frame picture again: later tests draw into it.
    BackBuffer = std::move(FPreviousBackBuffer);
  }
  std::unique_ptr<Twb_PlainPic> FPreviousBackBuffer;
  static void CopySample(const std::string& Name) {
    std::string target = Name;
    std::replace(target.begin(), target.end(), '/', '\\');
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + Name), DataFolder + target))
        << Name;
  }
  // The map part of a frame, kept in Out.
  void PaintFrame(Surface& Out) {
    MenuHandler->BeginFrame();
    FillRows800(BackBuffer->Bits, 0x2945, 600);
    MapCtrl->Paint();
    CopyPicture(*BackBuffer, Out);
    MapCtrl->ForgetDrawList();
  }
  void WriteFrame(const std::string& Name) {
    Surface out(800, 600);
    PaintFrame(out);
    WriteSurfacePng(out, false, TestBuildDir() + Name);
  }
};

TEST_F(PlacedObjectsLoopback, CampfireGrillWishTreeStallAndLantern) {
  ScopedItemKinds kinds({{44051, 34}});
  GatewayProcess gateway(PlacedScenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  // The stall bubble's pictures were looked up on entering the world.
  EXPECT_GE(StageCtrl->FStallBubbleRight, 0);
  EXPECT_EQ(StageCtrl->FStallBubbleRight, CachePicDB->GetPicture("vendor03"));
  EXPECT_EQ(StageCtrl->FStallBubbleLeft, CachePicDB->GetPicture("vendor04"));
  ASSERT_TRUE(RunUntil([] { return ItemNpcManager && ItemNpcManager->IndexOf(7001, CampfireKind) >= 0; }))
      << gateway.Output();
  OwnRole->AddItem(44051, 5, 1, 0);  // durability 5, charges 1

  // A click inside the campfire's square, 58 pixels from the own man.
  TDorv_ItemNpc& fire = *ItemNpcManager->GetItem(ItemNpcManager->IndexOf(7001, CampfireKind));
  MenuHandler->FMouseX = fire.Left - MapCtrl->FViewLeft + 40;
  MenuHandler->FMouseY = fire.Top - MapCtrl->FViewTop + 40;
  fire.Click();
  ASSERT_TRUE(RunUntil([] { return Barbecue != nullptr; })) << gateway.Output();
  EXPECT_EQ(Barbecue->CampfireId, 7001);
  EXPECT_EQ(MenuHandler->FModal, 1);
  EXPECT_EQ(Barbecue->GrillableCount, 1);

  // The piece dragged from the grid onto the first slot.
  TDorv_BarbeImage& cell = *Barbecue->Cells[0];
  cell.Paint();
  ASSERT_FALSE(cell.FEmpty);
  cell.MouseUp(0, Barbecue->FLeft + TDorv_Barbecue::SlotPos[1].X + 10, Barbecue->FTop + TDorv_Barbecue::SlotPos[1].Y + 10);
  ASSERT_TRUE(RunUntil([] { return Barbecue->GrillItems.size() == 2; })) << gateway.Output();
  WriteFrame("placed_objects_grill.png");
  Barbecue->Close();

  // The wish lights the tree and goes to the chat history; the stall and
  // the lantern follow.
  ASSERT_TRUE(RunUntil([] { return AirLightManager && AirLightManager->FLights[0]; })) << gateway.Output();
  const TDorv_ItemNpc& tree = *ItemNpcManager->GetItem(ItemNpcManager->IndexOf(1201, WishTreeKind));
  // Lit by the wish; it counts its lit seconds on from 1 as the ticks run.
  EXPECT_GE(tree.Seconds, 1);
  EXPECT_LT(tree.Seconds, 300);
  EXPECT_NE(NoteForm->LastStoredLine().find(GB("<圣诞心愿>")), std::string::npos);
  EXPECT_NE(NoteForm->LastStoredLine().find(":" + GB("愿望")), std::string::npos);
  const TDorv_ItemNpc& stall = *ItemNpcManager->GetItem(ItemNpcManager->IndexOf(2002, StallKind));
  EXPECT_EQ(stall.OwnerName, "Bob");
  EXPECT_EQ(stall.AdvertCount, 2);
  EXPECT_EQ(stall.Adverts[1], GB("快来买"));
  const Ttul_AirLight& lantern = *AirLightManager->FLights[0];
  EXPECT_EQ(lantern.FPicKind, 42006);
  EXPECT_EQ(lantern.FText, GB("平安喜乐"));
  // With the wish lights shown, the lantern's sprite reaches the frame just
  // above its screen place.
  if (!GameSet) GameSet = std::make_unique<Twb_GameSet>();
  Surface dark(800, 600), lit(800, 600);
  GameSet->FOptions[72] = 0;
  PaintFrame(dark);
  GameSet->FOptions[72] = 1;
  PaintFrame(lit);
  int32_t changed = 0;
  for (int32_t y = std::max(lantern.FScreenY - 60, 0); y < std::min(lantern.FScreenY + 2, 600); ++y)
    for (int32_t x = std::max(lantern.FScreenX - 30, 0); x < std::min(lantern.FScreenX + 30, 800); ++x)
      changed += dark.Pixel(x, y) != lit.Pixel(x, y);
  EXPECT_GT(changed, 100) << lantern.FScreenX << "," << lantern.FScreenY;
  WriteFrame("placed_objects.png");

  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace

namespace {

// The campfire of PlacedScenario, its grill asked for and given empty; then
// 2,000 added grill items 44051 and a last 44053, and 2,000 lanterns of a
// sender the directory lacks, each naming him with a 60,000-byte text, and
// a last one of "Last".
const std::string FloodScenario = WorldEntryOn1201() + R"(
  {"send": [{"code": 184, "fields": [["u8", 20], ["i32", 7001], ["u16", 150], ["u16", 130], ["u8", 1], ["u8", 0]]}]},
  {"expect": {"code": 152, "body": "12 59 1b 00 00"}},
  {"send": [{"code": 184, "fields": [["u8", 26]]}]},
  {"send": [{"code": 184, "fields": [["u8", 27], ["u16", 44051]]}], "repeat": 2000},
  {"send": [{"code": 184, "fields": [["u8", 27], ["u16", 44053]]}]},
  {"send": [{"code": 184, "fields": [["u8", 1], ["u16", 40497], ["u16", 1201], ["i32", 9999], ["i32", 120], ["i32", 160], ["text", "平安喜乐"], ["text", {"repeat": "某", "bytes": 60000}]]}], "repeat": 2000},
  {"send": [{"code": 184, "fields": [["u8", 1], ["u16", 40497], ["u16", 1201], ["i32", 9999], ["i32", 120], ["i32", 160], ["text", "平安喜乐"], ["text", "Last"]]}]},
  {"expect": {"code": 152, "body": "13"}},
  {"expect_close": {}}
]})";

TEST_F(PlacedObjectsLoopback, GrillAndLanternFloodsKeepTheirBounds) {
  GatewayProcess gateway(FloodScenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return ItemNpcManager && ItemNpcManager->IndexOf(7001, CampfireKind) >= 0; }))
      << gateway.Output();
  TDorv_ItemNpc& fire = *ItemNpcManager->GetItem(ItemNpcManager->IndexOf(7001, CampfireKind));
  MenuHandler->FMouseX = fire.Left - MapCtrl->FViewLeft + 40;
  MenuHandler->FMouseY = fire.Top - MapCtrl->FViewTop + 40;
  fire.Click();

  // The grill keeps the newest ten of what the server put on it.
  ASSERT_TRUE(RunUntil([] { return Barbecue && !Barbecue->GrillItems.empty() && Barbecue->GrillItems.back() == 44053; }))
      << gateway.Output();
  EXPECT_EQ(Barbecue->GrillItems.size(), size_t(TDorv_Barbecue::GrillSlots));
  EXPECT_EQ(Barbecue->GrillNames.size(), size_t(TDorv_Barbecue::GrillSlots));
  EXPECT_EQ(Barbecue->GrillItems.front(), 44051);

  // Every lantern slot holds one, each name cut; the last one released is
  // shown in the slot of the first.
  ASSERT_TRUE(RunUntil([] {
    return AirLightManager && AirLightManager->FLights[0] && AirLightManager->FLights[0]->FName == "Last";
  })) << gateway.Output();
  int32_t lanterns = 0;
  for (const auto& lantern : AirLightManager->FLights) {
    if (!lantern) continue;
    ++lanterns;
    EXPECT_LE(lantern->FName.size(), Ttul_AirLight::NameBytes);
  }
  EXPECT_EQ(lanterns, Ttul_AirLightManager::Slots);
  std::string cut;
  while (cut.size() < Ttul_AirLight::NameBytes) cut += GB("某");
  EXPECT_EQ(AirLightManager->FLights[1]->FName, cut);
  Barbecue->Close();
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
