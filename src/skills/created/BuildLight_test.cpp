/*
 * Runs the builder and its window together and checks what they send, show and store. The fixture
 * writes an archive of numbered lights with one gap, and its helpers open a builder in a given
 * mode and drag tiles by mouse calls at real screen positions. Tests then read the slots, the tile
 * marks, the scene mode and the recorded requests and notices. Where the sound must be known, the
 * random list is overwritten before ChooseSound.
 */
#include "skills/created/BuildLight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_commandform.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "skills/created/KFDemo.h"
#include "skills/created/light_sounds.h"
#include "skills/created/MainWugon.h"
#include "testkit/created_art_fixture.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

using Texts = std::vector<std::string>;

// Its fixed ids are easy to find in the sent bytes: art 1202 is B2 04, partner art 1203 is B3 04
// and partner 2002 is D2 07 00 00.
class LightBuilder : public CreatedArtFixture {
protected:
  LightBuilder() {
    // Lights 1 to 72, but light 5 is missing.
    WriteLightTiles(72, 5);
    CommandForm->FArtPartnerId = 2002;
  }
  // The builder of Mode with its art at level Level.
  TDorv_BuildLight& Open(uint8_t Mode, uint16_t Level = 34) {
    TDorv_BuildLight& b = OpenLightBuilder();
    b.FMode = Mode;
    b.FRefArt = 1202;
    b.FPartnerRefArt = 1203;
    b.FWeaponSkill = 2;
    b.FArtName = GB("飞剑");
    LightLimitsForLevel(Level, b.FPages, b.FSounds);
    // Follows the limits, since the list takes its length from FSounds.
    LightForm->FillSoundList();
    // Set only now, as the window saved the earlier mode when it was made and gives that one back
    // on closing.
    SceneCtrl->FSceneMode = TSceneMode::LightBuilder;
    return b;
  }
  // Drags tile Tile into slot Slot with the left button.
  void Drag(int32_t Tile, int32_t Slot) {
    // The tile is pressed in its middle, 40 of 80 pixels in, and released 10 pixels inside the
    // slot.
    const TPoint from = TDorv_BuildLight::TilePos(Tile), to = TDorv_BuildLight::SlotPos(Slot);
    BuildLight->MouseDown(0, 0, from.X + 40, from.Y + 40);
    BuildLight->MouseMove(0, to.X + 10, to.Y + 10);
    BuildLight->MouseUp(0, 0, to.X + 10, to.Y + 10);
  }
  void FillSlots() {
    for (int32_t i = 1; i <= 4; ++i) Drag(i, i);
  }
  // EntryValue1 holds the light number here, so the marks tell which light each tile really
  // loaded; 0 is a tile whose light was missing.
  std::vector<int32_t> TileMarks() const {
    std::vector<int32_t> marks;
    for (const auto& tile : BuildLight->FTiles) marks.push_back(tile->EntryValue1);
    return marks;
  }
};

TEST_F(LightBuilder, LimitsByLevel) {
  struct Case {
    int32_t Level, Pages, Sounds;
  };
  // Neighbouring levels show where a step falls: 34 still has 8 pages, 35 has 9. At 75 the sounds
  // are already at 120, while the pages stay at 17 until 80.
  const Case cases[] = {{0, 8, 30},    {34, 8, 30},   {35, 9, 40},   {39, 9, 40},  {60, 14, 90},
                        {75, 17, 120}, {79, 17, 120}, {80, 18, 120}, {200, 18, 120}};
  for (const Case& c : cases) {
    int32_t pages = 0, sounds = 0;
    LightLimitsForLevel(c.Level, pages, sounds);
    EXPECT_EQ(pages, c.Pages) << c.Level;
    EXPECT_EQ(sounds, c.Sounds) << c.Level;
  }
}

TEST_F(LightBuilder, ScrollingThePages) {
  Open(TDorv_BuildLight::GeneralMode, 34);
  std::vector<int32_t> first(16);
  for (int32_t i = 0; i < 16; ++i) first[size_t(i)] = i == 4 ? 0 : i + 1;  // light 5 missing
  EXPECT_EQ(TileMarks(), first);
  LightForm->ScrollDownClick();
  EXPECT_EQ(BuildLight->FPage, 2);
  EXPECT_EQ(TileMarks(), first);  // pages 1 and 2 both show 1-16
  LightForm->ScrollDownClick();
  EXPECT_EQ(BuildLight->FFirstLight, 9);
  EXPECT_EQ(TileMarks().front(), 9);
  EXPECT_EQ(TileMarks().back(), 24);
  // More clicks than pages: the page stops at 8, whose first light is 1 + 8 x 6 = 49.
  for (int i = 0; i < 10; ++i) LightForm->ScrollDownClick();
  EXPECT_EQ(BuildLight->FPage, 8);
  EXPECT_EQ(TileMarks().front(), 49);
  EXPECT_EQ(TileMarks().back(), 64);
  // Going back past page 1 must land on light 1 again, which fails if up and down shift at
  // different pages.
  for (int i = 0; i < 10; ++i) LightForm->ScrollUpClick();
  EXPECT_EQ(BuildLight->FPage, 1);
  EXPECT_EQ(BuildLight->FFirstLight, 1);
}

TEST_F(LightBuilder, DraggingLightsIntoTheSlots) {
  Open(TDorv_BuildLight::GeneralMode);
  Drag(3, 2);
  EXPECT_EQ(BuildLight->FSlots[1], 3);
  EXPECT_EQ(BuildLight->FSlotPictures[1]->EntryValue1, 3);
  EXPECT_EQ(LightForm->FDraggedTile, 0);
  // Released beside the slots: nothing changes, the drag ends.
  const TPoint tile = TDorv_BuildLight::TilePos(12);
  BuildLight->MouseDown(0, 0, tile.X + 1, tile.Y + 1);
  EXPECT_EQ(LightForm->FDraggedTile, 12);
  // The slots start at y 98, so 60 lies above them.
  BuildLight->MouseMove(0, 400, 60);
  EXPECT_EQ(BuildLight->FDragX, 400);
  BuildLight->MouseUp(0, 0, 400, 60);
  EXPECT_EQ(LightForm->FDraggedTile, 0);
  EXPECT_EQ(BuildLight->FDragX, 0);
  EXPECT_EQ(std::count(std::begin(BuildLight->FSlots), std::end(BuildLight->FSlots), 0), 3);
  // The right button drags nothing; a missing light keeps the old picture.
  BuildLight->MouseDown(1, 0, tile.X + 1, tile.Y + 1);
  EXPECT_EQ(LightForm->FDraggedTile, 0);
  // Light 5 is not in the archive: the slot takes its number, yet still shows the picture of light
  // 3.
  Drag(5, 2);
  EXPECT_EQ(BuildLight->FSlots[1], 5);
  EXPECT_EQ(BuildLight->FSlotPictures[1]->EntryValue1, 3);
}

TEST_F(LightBuilder, TheFramesStepEvery200Ms) {
  Open(TDorv_BuildLight::GeneralMode);
  // Far more than 200 past the starting time of 0, so the first Tick steps from frame 0 to 1.
  TickClock = 10000;
  BuildLight->Tick();
  EXPECT_EQ(BuildLight->FDragFrame, 1);
  // Exactly 200 is not enough for a step; 201 is.
  TickClock += 200;
  BuildLight->Tick();
  EXPECT_EQ(BuildLight->FDragFrame, 1);
  for (int i = 0; i < 6; ++i) {
    TickClock += 201;
    BuildLight->Tick();
  }
  EXPECT_EQ(BuildLight->FDragFrame, 1);  // 2..6, then back to 1
}

TEST_F(LightBuilder, TheSoundListOffersDifferentSoundsInTextOrder) {
  Open(TDorv_BuildLight::GeneralMode, 34);
  const std::vector<std::string>& numbers = LightForm->FSoundNumbers;
  ASSERT_EQ(numbers.size(), 30u);
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
  // The set keeps its size only if no number was drawn twice.
  EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), 30u);
  for (const std::string& n : numbers) EXPECT_TRUE(std::stoi(n) >= 1 && std::stoi(n) <= 120) << n;
  EXPECT_EQ(LightForm->FSoundPop->FRows[0], "1." + LightSoundLabel(std::stoi(numbers[0])));
  EXPECT_EQ(LightForm->FSoundPop->FRows[29], "30." + LightSoundLabel(std::stoi(numbers[29])));
  LightForm->ChooseSound(1);
  EXPECT_EQ(LightForm->FSoundNumber, std::stoi(numbers[1]));
  EXPECT_EQ(LightForm->FSoundName, LightSoundName(std::stoi(numbers[1])));
  EXPECT_EQ(LightForm->FSoundRowText, LightForm->FSoundPop->FRows[1]);
}

TEST_F(LightBuilder, ThePreviewNeedsFourLightsAndASound) {
  Open(TDorv_BuildLight::GeneralMode);
  for (int32_t i = 1; i <= 3; ++i) Drag(i, i);
  // Three of four slots filled: no preview, and no notice either.
  LightForm->PreviewClick();
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_FALSE(EditLight);
  Drag(4, 4);
  LightForm->PreviewClick();
  EXPECT_EQ(TakeNotices(), Texts{GB("请选择音效")});
  LightForm->ChooseSound(0);
  LightForm->PreviewClick();
  ASSERT_TRUE(EditLight);
  EXPECT_FALSE(LightForm->FVisible);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::ArtPreview);
  EXPECT_EQ(EditLight->FCreatorId, 1001);
  // Closing the preview goes back to the builder.
  KFDemo->CloseClick();
  EXPECT_FALSE(EditLight);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::LightBuilder);
  EXPECT_TRUE(LightForm->FVisible);
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(LightBuilder, AJointPreviewGoesThroughTheServer) {
  Open(TDorv_BuildLight::JointMode);
  FillSlots();
  // One known row replaces the random list, so the chosen sound is certain to be 7.
  LightForm->FSoundNumbers = {"7"};
  LightForm->FSoundPop->FRows = {"1.x"};
  LightForm->ChooseSound(0);
  LightForm->PreviewClick();
  // After 96 and 08 come partner 2002 in four bytes, low byte first, then lights 1 to 4 and sound
  // 7.
  EXPECT_EQ(TakeRequests(), Texts{Hex("96 08 D2 07 00 00 01 02 03 04 07")});
  EXPECT_FALSE(EditLight);
}

TEST_F(LightBuilder, FinishingByMode) {
  struct Case {
    uint8_t Mode;
    std::string Sent;
  };
  // The layouts differ in what stands before the lights: art and weapon skill, both arts and
  // weapon skill, or the art alone. Only the first two end with the name.
  const Case cases[] = {
      {TDorv_BuildLight::GeneralMode, Hex("96 04 B2 04 02 01 02 03 04 07") + GB("飞剑")},
      {TDorv_BuildLight::JointMode, Hex("96 09 B2 04 B3 04 02 01 02 03 04 07") + GB("飞剑")},
      {TDorv_BuildLight::ModifyMode, Hex("96 0C B2 04 01 02 03 04 07")},
  };
  for (const Case& c : cases) {
    for (bool ok : {false, true}) {
      Open(c.Mode);
      // Slots are checked before the sound, so an empty builder asks for lights first.
      LightForm->FinishClick();
      EXPECT_EQ(TakeNotices(), Texts{GB("请挑选武功光影")});
      FillSlots();
      LightForm->FinishClick();  // no sound: nothing
      EXPECT_TRUE(ConfirmPrompt().empty());
      LightForm->FSoundNumbers = {"7"};
      LightForm->FSoundPop->FRows = {"1.x"};
      LightForm->ChooseSound(0);
      LightForm->FinishClick();
      EXPECT_EQ(ConfirmPrompt(), GB("确定要完成此自创「飞剑」武功？"));
      AnswerConfirm(ok);
      // Cancel gives up the whole creation, in every mode.
      EXPECT_EQ(TakeRequests(), Texts{ok ? c.Sent : Hex("96 0A")}) << int(c.Mode) << ok;
      EXPECT_FALSE(LightForm);
      EXPECT_FALSE(BuildLight);
      EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::OpenMap);  // the mode it was opened in
      Flush();
    }
  }
}

TEST_F(LightBuilder, TheCancelButtonSendsNothingForALightChange) {
  for (uint8_t mode : {TDorv_BuildLight::GeneralMode, TDorv_BuildLight::JointMode, TDorv_BuildLight::ModifyMode}) {
    // Each round starts from the map mode again, because opening saves whatever mode is current.
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    Open(mode);
    // Calls the button's own handler, so its link to CancelClick is tested too.
    LightForm->FCancelButton->OnMouseDown();
    EXPECT_EQ(TakeRequests(), mode == TDorv_BuildLight::ModifyMode ? Texts{} : Texts{Hex("96 0A")});
    EXPECT_FALSE(BuildLight);
    EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::OpenMap);
    Flush();
  }
}

}  // namespace
