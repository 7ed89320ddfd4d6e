/*
 * Takes the forgetting window from the NPC service that opens it, through ticks, level picker and
 * password, to the exact bytes requested, and feeds server answers back in as message 122. Row
 * presses are worked out from the list's origin and scroll position, so they follow the list's
 * real hit test. Requests are expected only after the password has been submitted.
 */
#include "skills/windows/VW_DelSkill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "scene/Mirt_Effect.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/menu_pictures.h"
#include "testkit/skill_window_fixture.h"
#include "testkit/tab_strips.h"
#include "testkit/toolkit_harness.h"
#include "testkit/wire_frames.h"
#include "ui/wb_deleterole.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"

namespace {

class ForgetWindow : public SkillWindowFixture {
protected:
  ForgetWindow() : SkillWindowFixture({{1001, "太极拳"}, {1002, "易筋经"}, {1003, "猴拳"}}) {
    // Life skill i has level 10 times i, so each row shows a level of its own, from 0 to 100.
    for (int i = 0; i < 11; ++i) OwnRole->FLifeSkills[i].Level = uint8_t(10 * i);
    BackSurface = &Frame;
  }
  // Runs before the base fixture's destructor, so the windows go while what the base set up is
  // still there. Frame is destroyed after this body, hence the cleared pointer.
  ~ForgetWindow() override {
    VW_DelSKillForm.reset();
    PickSkillPtForm.reset();
    DeleteRoleForm.reset();
    BackSurface = nullptr;
  }
  // The delete button's picture, so that a press finds it where it is drawn.
  ScopedMenuPictures Pictures{{}, SolidButtonStrips({"Skl004", "Skl004s"}, 48, 20)};
  Surface Frame{800, 600};
  // The NPC's service 17 opens the window, as the map script runs it.
  TVW_DelSKillForm& Open() {
    ServiceTables tables;
    RegisterAllServices(tables);
    TMirt_Effect effect;
    effect.NumB = 17;
    const TEffectSource source;
    tables.Npc.Run(17, TServiceCall{*SceneCtrl, effect, source});
    return *VW_DelSKillForm;
  }
  // A left press on list row Row, which must be shown.
  void Press(int32_t Row) {
    TVW_DelSkillListBox& list = *VW_DelSKillForm->ListBox;
    const TPoint origin = list.GetClientOrigin();
    const int32_t shown = Row - VW_DelSKillForm->ScrollBar->FTopIndex;
    // 50 lies within the columns that take a press, 10 is the top margin and 15 the row height,
    // and the extra 3 lands inside the row and not on its edge.
    list.MouseDown(0, origin.X + 50, origin.Y + 10 + 15 * shown + 3);
  }
  void Dispatch(const std::string& Body) {
    ReceiveTable table;
    RegisterAllHandlers(table);
    Twb_StageCtrl stage;
    table.Dispatch(stage, 122, Body);
  }
};

}  // namespace

TEST_F(ForgetWindow, LifeSkillLevelsGoOutInOneRequestAfterThePassword) {
  TVW_DelSKillForm& window = Open();
  EXPECT_EQ(MenuHandler->FModalForm, &window);
  Press(0);
  ASSERT_TRUE(PickSkillPtForm);
  EXPECT_EQ(window.Mode, 3);
  PickSkillPtForm->Choose(3);
  EXPECT_EQ(window.Mode, 1);
  Press(4);
  PickSkillPtForm->Choose(10);
  PressMiddleOf(*window.DeleteButton);
  EXPECT_EQ(window.Mode, 3);
  // Two records of three bytes: row 0 with 30 levels, hex 1E, and row 4 with 100, hex 64.
  EXPECT_EQ(window.Selection, Hex("00 00 1E 04 00 64"));
  EXPECT_FALSE(MenuHandler->IsRegistered(&window));
  SubmitPasswordConfirm(3, "abc", "xyz");
  // After 6A 03 come the two entries, each behind its length and in upper case, and then Selection
  // unchanged.
  EXPECT_EQ(TakeRequests(),
            std::vector<std::string>{Hex("6A 03 03 41 42 43 03 58 59 5A 00 00 1E 04 00 64")});
  EXPECT_FALSE(VW_DelSKillForm);
}

TEST_F(ForgetWindow, APickerClosedWithoutAChoiceUnticksItsRow) {
  TVW_DelSKillForm& window = Open();
  Press(2);
  ASSERT_TRUE(PickSkillPtForm);
  PickSkillPtForm->Close();
  EXPECT_EQ(window.ListBox->FFlags[2].Ticked, 0);
  EXPECT_EQ(window.Mode, 1);
  // The modal state must return to the forgetting window, or its buttons would be left behind the
  // closed picker.
  EXPECT_EQ(MenuHandler->FModalForm, &window);
  PressMiddleOf(*window.DeleteButton);
  EXPECT_EQ(window.Selection, "");
  // An empty selection still asks, and sends nothing.
  SubmitPasswordConfirm(3, "abc", "xyz");
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(ForgetWindow, HighLevelSkillsFollowTheLifeSkillsAndGoOutSeparately) {
  // The slots are filled with gaps on purpose, so that row and slot numbers differ: slot 2 becomes
  // row 11 and slot 7 row 12.
  OwnRole->FHighSkills[2] = {1, 4, 33, 0};
  OwnRole->FHighSkills[7] = {0, 11, 44, 0};
  TVW_DelSKillForm& window = Open();
  ASSERT_EQ(window.ListBox->FRowCount, 13);
  const std::string blanks(25, ' ');
  EXPECT_EQ(window.ListBox->FRows[11], "(" + GB("日") + ")" + GB("裁缝") + blanks + "33");
  EXPECT_EQ(window.ListBox->FRows[12], GB("厨师") + blanks + "44");
  EXPECT_EQ(window.ListBox->FRows[3], GB("裁缝技能") + blanks + "30");
  // A high-level row is ticked without the picker.
  window.ScrollBar->LineDown();
  window.ScrollBar->LineDown();
  // With top row 2 the eleven rows shown are 2 to 12, which brings the last one within reach of a
  // press.
  ASSERT_EQ(window.ScrollBar->FTopIndex, 2);
  Press(12);
  EXPECT_FALSE(PickSkillPtForm);
  PressMiddleOf(*window.DeleteButton);
  EXPECT_EQ(window.HighSkillPicks, std::vector<std::string>{Hex("00 0B")});
  SubmitPasswordConfirm(3, "abc", "xyz");
  // High-level picks go out under A0 05 and not 6A. No life skill is ticked, so this is the only
  // request.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("A0 05 03 41 42 43 03 58 59 5A 00 0B")});
}

TEST_F(ForgetWindow, TheArtTabSendsTheTickedIdsInRowOrder) {
  Learn(1001, 10);
  Learn(1002, 20);
  Learn(1003, 30);
  Learn(1004, 40);
  TVW_DelSKillForm& window = Open();
  window.ShowArtTab();
  ASSERT_EQ(window.ListBox->FRowCount, 4);
  EXPECT_EQ(window.ListBox->FRows[0], GB("太极拳") + std::string(31 - 6, ' ') + "10");
  // Ticked in the order 3, 1, while the ids below come out as 1002 and 1004, by row and not by
  // time of ticking.
  Press(3);
  Press(1);
  EXPECT_FALSE(PickSkillPtForm);
  // The point is in row 0, which was not ticked, so the right press must leave the other two ticks
  // alone.
  window.ListBox->RightMouseDown(0, window.ListBox->GetClientOrigin().X + 50,
                                 window.ListBox->GetClientOrigin().Y + 10 + 3);
  PressMiddleOf(*window.DeleteButton);
  EXPECT_EQ(window.Mode, 2);
  EXPECT_EQ(window.Selection, Hex("EA 03 EC 03"));
  SubmitPasswordConfirm(3, "a", "b");
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("6A 02 01 41 01 42 EA 03 EC 03")});
}

TEST_F(ForgetWindow, TheAnswerUpdatesTheCharacterAndRefillsTheWindow) {
  for (int i = 0; i < 50; ++i) Learn(uint16_t(1001 + i), uint16_t(i));
  OwnRole->FReadiedArts[3] = 1001;
  TVW_DelSKillForm& window = Open();
  window.ShowArtTab();
  // E9 03 is art 1001, the first of fifty. Its removal moves the others down one place, empties
  // the last entry and also clears the readied slot that held it.
  Dispatch(Hex("02 E9 03"));
  EXPECT_EQ(OwnRole->FArtCount, 49);
  EXPECT_EQ(OwnRole->FArts[0].Id, 1002);
  EXPECT_EQ(OwnRole->FArts[48].Id, 1050);
  EXPECT_EQ(OwnRole->FArts[49].Id, 0);
  EXPECT_EQ(OwnRole->FReadiedArts[3], 0);
  // The answer brings the window back to the life tab's rows although the art tab was open.
  EXPECT_EQ(window.Mode, 1);
  EXPECT_EQ(window.ListBox->FRowCount, 11);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("删除成功")});
  // An id nobody holds lowers nothing.
  Dispatch(Hex("02 E9 03"));
  EXPECT_EQ(OwnRole->FArtCount, 49);

  // Kind 3 sets the level and clears the experience; an index past the
  // eleven life skills and a cut-off record are ignored.
  OwnRole->FLifeSkills[0].Exp = 77;
  // Three-byte records after the kind: index 0 to level 5, index 11 with level 9, which is out of
  // range, and a lone 01 that is too short to count.
  Dispatch(Hex("03 00 00 05 0B 00 09 01"));
  EXPECT_EQ(OwnRole->FLifeSkills[0].Level, 5);
  EXPECT_EQ(OwnRole->FLifeSkills[0].Exp, 0);
  EXPECT_EQ(OwnRole->FLifeSkills[1].Level, 10);
}

TEST_F(ForgetWindow, ANewOpeningFreesAWindowLeftByACancelledConfirmation) {
  PressMiddleOf(*Open().DeleteButton);
  TVW_DelSKillForm* first = VW_DelSKillForm.get();
  // The player walks away from the confirmation: the window stays hidden.
  Flush();
  // Leaving the confirmation does not free the hidden window; it waits in the global slot for the
  // next opening.
  ASSERT_EQ(VW_DelSKillForm.get(), first);
  Open();
  EXPECT_NE(VW_DelSKillForm.get(), first);
  EXPECT_TRUE(MenuHandler->IsRegistered(VW_DelSKillForm.get()));
  Flush();
}
