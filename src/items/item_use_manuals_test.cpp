// Inventory item use for manuals and sect items: the graduation items by
// sect, the training books' level bounds and event hours, the secret
// manuals' question, the drill items of reserved characters and the
// practice and training books, the book binding, composing and restoring
// lists and what their rows send.
#include "items/item_use.h"

#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "engine/wb_file.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "items/wb_itemform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/windows/ZovDrillWugon.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/cursor_writer.h"
#include "testkit/data_folder.h"
#include "testkit/own_man.h"
#include "testkit/table_writers.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Manuals and sect items are clicked in the bag and judged by the notices, questions, requests and
// lists that follow. Press picks the bag and clicks a cell, Learn gives the own role an art at a
// level, and Asked tells whether the question window is up. Many cases let a book pass the rule
// under test and then stop at a later one, so the notice shows how far the press came. BookListUse
// adds the shared list window for binding, composing and restoring. Role, stage, scene and server
// clock are globals the tests write to directly.
class ManualUse : public ItemWindowsFixture {
protected:
  ~ManualUse() override {
    MenuHandler->FHideQueue.clear();
    // The drill window exists only if a test's press opened it, hence the test before it is taken
    // out of the handler.
    if (ZovDrillWugon) MenuHandler->RemoveForm(ZovDrillWugon.get());
    ZovDrillWugon.reset();
    // The clock is a global, so an event hour set by one test would otherwise still hold in the
    // next.
    ServerDate = 0;
  }
  void Press(int Bag, int Cell) {
    ItemForm->FTag = Bag;
    ItemForm->RefreshScrollRanges();
    ItemForm->FCells[Cell]->RightMouseDown(0, 0, 0);
  }
  void Learn(uint16_t Art, uint16_t Level) {
    // Arts are appended, so the first one learned is FArts[0], which a test can then change in
    // place.
    OwnRole->FArts[OwnRole->FArtCount++] = TWugonSlot{0, Level, 0, Art};
  }
  bool Asked() { return OKCancelForm->FVisible; }
};

TEST_F(ManualUse, GraduationItemsBySect) {
  Item(33719, 30);
  Item(63589, 30);
  Put(3, 0, 33719);
  Put(3, 1, 63589);
  struct Case {
    uint16_t Sect;
    int Cell;
    // Sect 100 is the border and passes for both items, while 99 and 101 are refused by one item
    // each.
    const char* Refusal;  // nullptr: the question
  } cases[] = {{0, 0, "你没有门派 无法使用此指令"},
               {101, 0, "您是玩家门派,不可使用此物品"},
               {100, 0, nullptr},
               {99, 1, "您是NPC终身门派,不可使用此物品"},
               {100, 1, nullptr}};
  for (const Case& c : cases) {
    // The sect is set on the player record found by the own role's id, which is where the item's
    // test gets it from.
    PlayerRecord(OwnRole->FId).FSectId = c.Sect;
    // The prompt outlives its question, so it is emptied to show whether this press asked one.
    OKCancelForm->FPrompt.clear();
    Press(3, c.Cell);
    if (c.Refusal) {
      EXPECT_EQ(Notices(), std::vector<std::string>{GB(c.Refusal)}) << c.Sect;
      EXPECT_TRUE(OKCancelForm->FPrompt.empty()) << c.Sect;
    } else {
      EXPECT_TRUE(Notices().empty()) << c.Sect;
      EXPECT_FALSE(OKCancelForm->FPrompt.empty()) << c.Sect;
    }
  }
}

TEST_F(ManualUse, TrainingBooksStopAtTwoHundred) {
  Item(33553, 30).TaughtArt = 3101;
  Put(3, 0, 33553);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("等级不足")}) << "not learned";
  Learn(3101, 200);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("等级超过200级")});
  // One level below the bound the level tests pass. With no learning points the book's own test
  // then refuses, and its notice proves the press got that far.
  OwnRole->FArts[0].Level = 199;
  OwnRole->FLearnPoints = 0;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("学习点数不足")}) << "the book test decides";
  EXPECT_TRUE(Requests().empty());
}

// A book that passes its reading test locks the reading cursor, read from
// the data folder's cursor file.
TEST_F(ManualUse, ReadingABookShowsTheReadingCursor) {
  ScopedDataFolder data;
  CursorPictureParts picture;
  picture.Pixels = {0xFF000000u, 0xFFFFFFFFu, 0, 0xFF000000u};
  AniWriter ani;
  ani.Frames = {CurFile(picture), CurFile(picture)};
  WriteFixtureFile(DataFolder + "cursor\\cur50_02.ani", ani.Build());
  Item(33553, 30).TaughtArt = 3101;
  Put(3, 0, 33553);
  Learn(3101, 50);
  Twb_Role& r = *OwnRole;
  // Points, both body values, reading level and battle experience are set so that the book test
  // passes; in the test above, 0 learning points alone were enough to refuse.
  r.FLearnPoints = 6000;
  r.FMaxJing = r.FJing = 100;
  r.FMaxShen = r.FShen = 100;
  r.FReadingLevel = 70;
  r.FBattleExpLow = 10000000;
  Press(3, 0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(MouseCursor->FShape, 47);
  EXPECT_EQ(MouseCursor->FLocked, 1);
  EXPECT_TRUE(MouseCursor->Table().HasCursor(47));
}

TEST_F(ManualUse, EventBooksFollowTheServerClockBothEndsIncluded) {
  Item(57001, 30).TaughtArt = 3101;
  Put(3, 0, 57001);
  Learn(3101, 50);
  // Without learning points the book fails right after the hours test, so an allowed hour shows as
  // another notice and not as a request.
  OwnRole->FLearnPoints = 0;
  // A real date has a large whole part, and taking it off leaves a fraction that is slightly
  // inexact. The four seconds below would catch a missing rounding.
  const double day = 46000;
  struct Case {
    int32_t Second;
    bool Refused;
  } cases[] = {{20 * 3600 - 1, false}, {20 * 3600, true}, {22 * 3600, true}, {22 * 3600 + 1, false}};
  for (const Case& c : cases) {
    ServerDate = day + c.Second / 86400.0;
    Press(3, 0);
    EXPECT_EQ(Notices(), std::vector<std::string>{GB(c.Refused ? "活动期间无法使用" : "学习点数不足")})
        << c.Second;
  }
}

TEST_F(ManualUse, SecretManualQuestionNamesTheArt) {
  Item(33704, 30);
  Item(57968, 30);
  Put(3, 0, 33704);
  Put(3, 1, 57968);
  StageCtrl->FOnlineTime = 216000;
  // Set beforehand so that the press can be seen to clear it.
  OwnRole->FManualPending = 1;
  Press(3, 0);
  ASSERT_TRUE(Asked());
  EXPECT_EQ(OwnRole->FManualPending, 0);
  // 33704 has no name entry, so the words before and after the name meet without a gap. The level
  // 200 follows from the online time set above.
  EXPECT_EQ(OKCancelForm->FPrompt, GB("「使用秘笈,将可获得武功200级，确定要使用吗？」"));
  OKCancelForm->OKClick();
  EXPECT_EQ(Requests().size(), 1u) << "OK uses the slot";
  // Lets the queued window changes take effect before the next press.
  MenuHandler->FlushQueues();
  Press(3, 1);
  ASSERT_TRUE(Asked());
  // 57968 counts from base 57966, which gives entry 2, the third name of the list.
  EXPECT_NE(OKCancelForm->FPrompt.find(GB("秘传武功丙")), std::string::npos) << "entry 2";
  OKCancelForm->CancelClick();
  StageCtrl->FOnlineTime = 0;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("条件不足,无法阅读")});
}

TEST_F(ManualUse, DrillItemsOfReservedCharactersOrDuringATimedActionDoNothing) {
  Item(28285, 30);
  Put(3, 0, 28285);
  // Id 200 is a reserved one and 1001 is not. The press is dropped without a notice, so the
  // missing window is the only sign.
  wb_Mans->MyRole->FId = 200;
  Press(3, 0);
  EXPECT_FALSE(ZovDrillWugon);
  EXPECT_TRUE(Notices().empty());
  wb_Mans->MyRole->FId = 1001;
  // A timed cursor action still runs (a talisman being made).
  SceneCtrl->FTimedAction = 1;
  Press(3, 0);
  EXPECT_FALSE(ZovDrillWugon);
  SceneCtrl->FTimedAction = 0;
  // The same click now opens the window, which shows that the two silent presses failed for the
  // reasons set up and not for the item itself.
  Press(3, 0);
  ASSERT_TRUE(ZovDrillWugon);
}

TEST_F(ManualUse, PracticeAndTrainingBooksAskTheAdvancedSkills) {
  Item(58679, 30);
  Item(58901, 30);
  Put(3, 0, 58679);
  Put(3, 1, 58901);
  // The practice book without its advanced-skill record: the controller
  // refuses and the tick it was given is cleared again.
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你尚无此进阶技能")});
  // The item is remembered before the controller is asked, so a refused book is still the command
  // menu's item.
  EXPECT_EQ(uint16_t(CommandForm->FUseItemCode), 58679);
  EXPECT_EQ(HighLevelSkill->FPracticeTime, 0u);
  // The training book with a basic life skill at 30: the practice starts.
  OwnRole->FJing = 100;
  OwnRole->FLifeSkills[0].Level = 30;
  Press(3, 1);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9E 31 00 00")});
  EXPECT_EQ(HighLevelSkill->FPracticeMode, 2);
  // On a cart the training book is refused before the controller.
  OwnRole->FCartId = 5;
  Press(3, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("目前状态不能修练")});
  EXPECT_TRUE(Requests().empty());
  OwnRole->FCartId = 0;
}

// Adds the list window, which ManualUse goes without. This destructor runs before the base one, so
// the window is taken out of the handler here. The battle is reset as well, in case a failed
// ASSERT leaves a test while it is still on.
class BookListUse : public ManualUse {
protected:
  BookListUse() {
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
  }
  ~BookListUse() override {
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
    DZ_Fight.reset();
  }
  // True for a queued hide of whatever form; the queue is not flushed in these tests.
  bool Hidden() const { return !MenuHandler->FHideQueue.empty(); }
  // A left click on the first shown slot's row Row (1-based).
  void Choose(int32_t Row) {
    // The row counts through the whole list and the slot through its visible part. With nothing
    // scrolled they are equal; after scrolling the top row has to be taken off.
    const int32_t row = Row - 1, slot = row - Dorv_Form->TopRow();
    const TPoint p = Dorv_Form->RowPoint(slot, row);
    Dorv_Form->MouseDown(0, p.X, p.Y);
  }
  // Count fragments (56xxx) in bag 3 from slot First on.
  void Fragments(int First, int Count) {
    for (int i = 0; i < Count; ++i) Put(3, First + i, uint16_t(56001 + i));
  }
  // Low byte first, as the requests carry their numbers: Le(57001, 4) is A9 DE 00 00, since 57001
  // is 0xDEA9.
  static std::string Le(uint32_t V, int Bytes) {
    std::string s;
    for (int i = 0; i < Bytes; ++i) s += char((V >> (8 * i)) & 0xFF);
    return s;
  }
};

TEST_F(BookListUse, BindingOpensTheTwoKindsThenTheSecretManuals) {
  Item(48028, 30);
  Item(57001, 30, "秘本甲");
  Put(3, 0, 48028, 0, 4);
  DZ_Fight = std::make_unique<TDZ_Fight>();
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("战斗中不能使用此物品")});
  EXPECT_FALSE(Dorv_Form->Shown);
  DZ_Fight.reset();
  Press(3, 0);
  ASSERT_TRUE(Dorv_Form->Shown);
  EXPECT_TRUE(Hidden());
  EXPECT_EQ(Dorv_Form->Title, GB("请选择要装订的书类"));
  EXPECT_EQ(Dorv_Form->Rows, (std::vector<std::string>{"1." + GB("秘本"), "2." + GB("宝典")}));
  Choose(1);
  // The first answer refills the same window, so one Press is followed by two choices.
  ASSERT_TRUE(Dorv_Form->Shown) << "the secret manuals follow";
  EXPECT_EQ(Dorv_Form->Title, GB("选 择 欲 合 定 的 秘 本"));
  EXPECT_EQ(Dorv_Form->Rows.size(), 245u);
  EXPECT_EQ(Dorv_Form->Rows[0], GB("秘本甲"));
  EXPECT_EQ(HighLevelSkill->FBookMode, 1);
  ASSERT_EQ(HighLevelSkill->FBookCodes.size(), 245u);
  // Index 36 would be 57037 if the list simply counted up from 57001, so the codes must be looked
  // up by row and not computed.
  EXPECT_EQ(HighLevelSkill->FBookCodes[36], 57169) << "the list's own order";
  // 19 fragments are one short of the 20 needed. The 20th, put below, is 56999, the last code that
  // counts as one.
  Fragments(1, 19);
  Choose(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你身上要有20本以上的残章才能换秘本")});
  EXPECT_TRUE(Requests().empty());
  Put(3, 20, 56999);
  HighLevelSkill->FBookCodes[0] = 0;
  EXPECT_FALSE(Dorv_Form->Shown);
  // The list has closed after the choice, so its answer is called directly. FBookCodes is still
  // read by row, which lets the test swap the code under row 1.
  Dorv_Form->OnChoose(1);
  EXPECT_TRUE(Requests().empty()) << "code 0 does nothing";
  HighLevelSkill->FBookCodes[0] = 57001;
  Dorv_Form->OnChoose(1);
  // 01 is the book mode for secret manuals, followed by the code in four bytes. The canons send 02
  // in the same place.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("A3 13 01") + Le(57001, 4)});
  // A manual that may not be exchanged is passed over without a word.
  HighLevelSkill->FBookCodes[0] = 57003;
  Dorv_Form->OnChoose(1);
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(Notices().empty());
}

// The two kinds sit on the binding picture from 56 below its top, 30
// apart: a click there picks them, whatever the list's own layout.
TEST_F(BookListUse, TheBindingKindsSitWhereThePicturePlacesThem) {
  Item(48028, 30);
  Put(3, 0, 48028);
  for (const int32_t row : {1, 2}) {
    SCOPED_TRACE(row);
    Press(3, 0);
    ASSERT_TRUE(Dorv_Form->Shown);
    // Worked out from the window's place (300, 200), the row's left edge 25 and the text top 56,
    // with 4 added to land inside the row: (329, 260) for the first kind and (329, 290) for the
    // second.
    Dorv_Form->MouseDown(0, 300 + 25 + 4, 200 + 56 + 30 * (row - 1) + 4);
    EXPECT_EQ(Dorv_Form->Title, GB(row == 1 ? "选 择 欲 合 定 的 秘 本" : "选 择 欲 合 定 的 宝 典"));
    // The binder opens nothing while a list is shown, so the second round needs the window closed.
    Dorv_Form->Close();
  }
}

TEST_F(BookListUse, BindingACanonNeedsFifteenFragmentsAndFiveOfItsManual) {
  Item(48024, 30);
  Item(57701, 30, "宝典甲");
  Item(57753, 30, "宝典丙");
  Item(57101, 30, "所需秘本");
  Put(3, 0, 48024);
  Press(3, 0);
  Choose(2);
  ASSERT_EQ(Dorv_Form->Rows.size(), 243u);
  EXPECT_EQ(Dorv_Form->Title, GB("选 择 欲 合 定 的 宝 典"));
  EXPECT_EQ(HighLevelSkill->FBookCodes[0], 57701);
  EXPECT_EQ(HighLevelSkill->FBookMode, 2);
  // Canon 57753, on row 53, is compounded from secret manual 57101.
  constexpr int32_t CanonRow = 53;
  constexpr uint16_t Canon = 57753, Manual = 57101;
  ASSERT_EQ(HighLevelSkill->FBookCodes[CanonRow - 1], Canon);
  // 52 steps down bring row 53 into view; a click can reach only rows that are shown.
  for (int i = 1; i < CanonRow; ++i) Dorv_Form->ScrollBar->LineDown();
  // 14 fragments are one short, and the refusal comes before the manuals are counted.
  Fragments(1, 14);
  Choose(CanonRow);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你身上要有15本以上的残章加相关秘本5本")});
  Put(3, 15, 56500);
  // With the fragments complete, four manuals are still one too few, and this notice names the
  // manual that is wanted.
  for (int i = 0; i < 4; ++i) Put(3, 20 + i, Manual);
  Dorv_Form->OnChoose(CanonRow);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("需要5本以上的[所需秘本],才可以制作!")});
  EXPECT_TRUE(Requests().empty());
  Put(3, 24, Manual);
  Dorv_Form->OnChoose(CanonRow);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("A3 13 02") + Le(Canon, 4)});
  // 57857 stands in the list, but nothing is compounded into it.
  ASSERT_EQ(HighLevelSkill->FBookCodes[156], 57857);
  // Index 156 is row 157, as rows count from 1. Fragments and manuals are still in the bag, so the
  // refusal is about the canon itself.
  Dorv_Form->OnChoose(157);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("无法合成此宝典")});
  EXPECT_TRUE(Requests().empty());
  // Nor into a code outside the books.
  HighLevelSkill->FBookCodes[0] = 11001;
  Dorv_Form->OnChoose(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("无法合成此宝典")});
  EXPECT_TRUE(Requests().empty());
}

TEST_F(BookListUse, ComposingACanonNeedsTwentyEventManuals) {
  Item(58520, 30);
  Item(57702, 30, "宝典乙");
  Put(3, 0, 58520, 0x0102, 7);
  // Nineteen copies of one manual are one short. The twentieth, added below, is the last code of
  // the range, so the count goes by range and not by distinct code.
  for (int i = 1; i < 20; ++i) Put(3, i, 57001);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你身上要有20本以上的秘本才能合成宝典")});
  EXPECT_FALSE(Dorv_Form->Shown);
  Put(3, 20, 57499);
  Press(3, 0);
  ASSERT_TRUE(Dorv_Form->Shown);
  EXPECT_EQ(Dorv_Form->Title, GB("选 择 欲 合 定 的 宝 典"));
  EXPECT_EQ(Dorv_Form->Rows.size(), 243u);
  EXPECT_EQ(HighLevelSkill->FBookCodes.back(), 33813);
  Choose(2);
  // The chosen canon comes first (66 E1), then the composer 58520 (98 E4) with its durability
  // 0x0102 and 7 charges.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9E 53") + Le(57702, 2) + Le(58520, 2) +
                                                 Hex("02 01 07")});
  // The code under row 2 is replaced after the list was built, so the answer has to test the code
  // again and not trust the list.
  HighLevelSkill->FBookCodes[1] = 11001;
  Dorv_Form->OnChoose(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("无法合成此宝典")});
  EXPECT_TRUE(Requests().empty());
}

TEST_F(BookListUse, RestoringListsBooksWithEnoughCharges) {
  Item(58522, 30);
  Item(57701, 30, "宝典甲");
  Item(57001, 30, "秘本甲");
  Put(3, 0, 58522, 9, 2);
  Put(3, 1, 57701, 0, 4);  // a canon below 5 charges
  Put(3, 2, 57702, 0, 5);
  Put(3, 3, 57001, 0, 2);  // an event manual below 3
  Put(3, 4, 57001, 0, 3);
  Put(3, 5, 11001, 0, 9);
  Press(3, 0);
  ASSERT_TRUE(Dorv_Form->Shown);
  EXPECT_TRUE(Hidden());
  EXPECT_EQ(Dorv_Form->Title, GB("选择欲还原的宝典或秘本"));
  // Of five candidates two remain: the canon with exactly 5 charges and the event manual with
  // exactly 3. 11001 has 9 charges but is no book.
  EXPECT_EQ(Dorv_Form->RowCodes, (std::vector<uint16_t>{57702, 57001}));
  Choose(2);
  // Row 2 is manual 57001. The trailing bytes belong to the restorer and not to the book:
  // durability 9 and 2 charges.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9E 54") + Le(57001, 2) + Le(58522, 2) +
                                                 Hex("09 00 02")});
}

}  // namespace
