// The flower window and the sky-lantern window.
#include <gtest/gtest.h>

#include <algorithm>

#include "chat/chat_lists.h"
#include "chat/gift_windows.h"
#include "engine/wb_graph.h"
#include "net/wb_netcommon.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "scene/game_input.h"
#include "testkit/menu_pictures.h"
#include "testkit/tab_strips.h"
#include "testkit/mail_windows_fixture.h"
#include "ui/tul_textinput.h"
#include "ui/wb_cursor.h"

namespace {

using Sends = std::vector<std::string>;

// Sets up what both gift windows need: the name input form registered with the menu handler, a
// mouse cursor, and player 2001 named "Jia" as someone to send to. The tests open a window by
// using an item, fill in its text, then type or pick a recipient. They check the result in three
// places: the request bytes, the last stored chat line and the notice. TearDown closes whatever a
// test left open, so a test may stop at any step.
class GiftWindows : public MailWindowsFixture {
protected:
  void SetUp() override {
    MailWindowsFixture::SetUp();
    Tul_TextInputForm = std::make_unique<Ttul_TextInputForm>();
    MenuHandler->AddForm(Tul_TextInputForm.get());
    MouseCursor = std::make_unique<Twb_Cursor>();
    PlayerRecord(2001).FName = "Jia";
  }
  void TearDown() override {
    // Closing the flower window also frees it, while the lantern window is only hidden by its
    // Close. The lantern window therefore has to be unregistered here and destroyed separately,
    // after the queues are flushed.
    if (GiveFlowerForm) GiveFlowerForm->Close();
    if (AirLightForm) {
      AirLightForm->Close();
      MenuHandler->RemoveForm(AirLightForm.get());
    }
    MenuHandler->FlushQueues();
    AirLightForm.reset();
    MouseCursor.reset();
    MenuHandler->RemoveForm(Tul_TextInputForm.get());
    Tul_TextInputForm.reset();
    MailWindowsFixture::TearDown();
  }
  // Enter goes in between lines and not after the last one, so two entries give one break and the
  // cursor stays at the end of the last text.
  static void TypeLines(TLineMemo& Memo, const std::vector<std::string>& Lines) {
    for (size_t i = 0; i < Lines.size(); ++i) {
      if (i > 0) {
        uint16_t enter = 13;
        Memo.KeyDown(enter, 0);
      }
      for (const char c : Lines[i]) Memo.InputChar(uint8_t(c));
    }
  }
  // The requests sent since the last call, in order of their bytes (the chat
  // part goes by the priority queue).
  std::vector<std::string> SentSorted() {
    std::vector<std::string> sent = Sent();
    // Strings compare their bytes as unsigned, so a chat part, starting with 02, comes before a
    // flower request (80) or a lantern request (98), whatever order they were sent in.
    std::sort(sent.begin(), sent.end());
    return sent;
  }
  static std::string Chat(uint8_t Channel, int32_t Id, const std::string& Text) {
    // The zero byte is built with a count, since appending the literal "\0" would add nothing.
    // Channel 11 to player 2001 gives 02 0B 00 D1 07 00 00, seven bytes, and then the text.
    return std::string(1, '\x02') + char(Channel) + std::string(1, '\0') + IntToLEBytes4(Id) + Text;
  }
};

// The windows with pictures their buttons can be pressed on, drawn on a
// frame of their own, and the player "Jia" standing on the map.
class GiftWindowPresses : public GiftWindows {
protected:
  void SetUp() override {
    GiftWindows::SetUp();
    InstallGameInput();
    // PressAt and PressOnJia paint a whole frame before pressing, so a surface must be in place
    // before the first press.
    BackSurface = &FFrame;
    Jia = wb_Mans->GetMan(wb_Mans->AddMan(2001));
    Jia->FPlayer = &PlayerRecord(2001);
  }
  void TearDown() override {
    RemoveGameInput();
    GiftWindows::TearDown();
    // Cleared last, because the base teardown still runs with the frame in place; FFrame itself is
    // destroyed only after TearDown, so the global never points to a dead surface.
    BackSurface = nullptr;
  }
  // Names listed together share one button size. The result is one flat list, which the Pictures
  // member takes while the fixture is constructed, before SetUp runs.
  static std::vector<std::pair<std::string, std::string>> Buttons() {
    std::vector<std::pair<std::string, std::string>> strips;
    const struct {
      std::vector<std::string> Names;
      int32_t Width, Height;
    } sizes[] = {{{"lvr006"}, 16, 20},          {{"lvr004", "lvr005"}, 13, 13}, {{"lvr002", "lvr003"}, 90, 25},
                 {{"lvr008", "lvr009"}, 12, 12}, {{"tnd004"}, 16, 18},          {{"scr007", "scr008"}, 12, 12},
                 {{"cls002"}, 16, 16}};
    for (const auto& size : sizes)
      for (auto& strip : SolidButtonStrips(size.Names, size.Width, size.Height)) strips.push_back(strip);
    return strips;
  }
  // A press and release at a screen point, after a frame found what lies
  // there; the last press's button has come up by then.
  void PressAt(int32_t X, int32_t Y) {
    TickClock += 1000;
    // The position must be set before Paint, which looks for the control under it while drawing. A
    // window opened by one press can be hit by the next because each press paints its own frame.
    MenuHandler->MouseMove(0, X, Y);
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->MouseDown(0, 0, X, Y);
    MenuHandler->MouseUp(0, 0, X, Y);
    MenuHandler->FlushQueues();
  }
  // A press on a control drawn at Left, Top of Window (its own offsets),
  // Dx, Dy inside it.
  void PressIn(const Twb_GrBasic& Window, int32_t Left, int32_t Top, int32_t Dx = 3, int32_t Dy = 3) {
    // With the flower window at (100, 160), a control at (569, 60) is pressed at (672, 223):
    // window, offset, then 3 in each direction.
    PressAt(Window.FLeft + Left + Dx, Window.FTop + Top + Dy);
  }
  // A press on Jia where the map draws him.
  void PressOnJia() {
    TickClock += 1000;
    MenuHandler->MouseMove(0, 400, 300);
    MenuHandler->BeginFrame();
    Twb_PlainPic figure;
    figure.SetSize(8, 8);
    // The 8 x 8 figure drawn at (396, 296) covers up to 403 and 303, so the pointer at (400, 300)
    // is inside it. Both gift windows would cover that point too, so the test must have started
    // the pick, which hides the window, beforehand.
    FMap.DrawAndHitTest(Jia, 400, 300, 396, 296, figure, false);
    MenuHandler->Paint();
    MenuHandler->MouseDown(0, 0, 400, 300);
    MenuHandler->MouseUp(0, 0, 400, 300);
    MenuHandler->FlushQueues();
  }

  ScopedMenuPictures Pictures{{"lvr001", "lvr007", "tnd001", "tnd005", "tnd006", "scr005"}, Buttons()};
  Surface FFrame{800, 600};
  Twb_PlainPic FMap;
  Twb_Man* Jia = nullptr;
};

}  // namespace

// Also pins the ends of the preset tables: theme 25 is the last of 26 and fills exactly 8 bytes,
// and the wish at index 102, the first one outside, is empty.
TEST(GiftTexts, ThemesArePaddedOnlyWhenTwoOrMoreBytesShort) {
  EXPECT_EQ(PadTheme("123456"), "123456  ");
  EXPECT_EQ(PadTheme("1234567"), "1234567");
  EXPECT_EQ(PadTheme("12345678"), "12345678");
  EXPECT_EQ(PadTheme(""), "        ");
  EXPECT_EQ(LanternTheme(0), GB("恭喜"));
  EXPECT_EQ(LanternTheme(25), GB("金榜题名"));
  for (int32_t i = 0; i < FlowerPhraseCount; ++i) {
    EXPECT_GE(FlowerPhrase(i).size(), 12u);
    EXPECT_LE(FlowerPhrase(i).size(), 218u);
  }
  for (int32_t i = 0; i < LanternWishCount; ++i) {
    EXPECT_GE(LanternWish(i).size(), 8u);
    EXPECT_LE(LanternWish(i).size(), 140u);
  }
  EXPECT_EQ(LanternWish(LanternWishCount), "");
}

TEST_F(GiftWindows, AFlowerToATypedNameMatchedWithoutCase) {
  UseFlowerItem(40305);
  ASSERT_TRUE(GiveFlowerForm);
  TypeLines(*GiveFlowerForm->FMemo, {"  hello ", "world  "});
  GiveFlowerForm->TypeRecipient();
  Tul_TextInputForm->FEditor->SetText("jIA");
  Tul_TextInputForm->OKClick();
  // Item 40305 is 9D71 in hex and travels as four bytes, 71 9D 00 00; player 2001 is 7D1, sent as
  // D1 07 00 00. The length 10 is given because the zero bytes would otherwise end the string
  // early.
  EXPECT_EQ(SentSorted(), (Sends{Chat(11, 2001, "hello world "),
                                    std::string("\x80\x71\x9D\x00\x00\xC8\xD1\x07\x00\x00", 10)}));
  // The echo keeps the name as it was typed, "jIA", although the request went to the id of "Jia".
  EXPECT_EQ(NoteForm->LastStoredLine(), GB("<情>") + "Hero: jIA,hello world ");
}

TEST_F(GiftWindows, CancelledOrUnknownRecipientsSendNothing) {
  UseFlowerItem(40304);
  GiveFlowerForm->TypeRecipient();
  Tul_TextInputForm->CancelClick();
  EXPECT_TRUE(Sent().empty());
  GiveFlowerForm->TypeRecipient();
  Tul_TextInputForm->FEditor->SetText("nobody");
  Tul_TextInputForm->OKClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastNotice(), GB("无此玩家或玩家未上线，所以无法送花"));
  // A pick that hits no character asks again and sends nothing.
  GiveFlowerForm->PickRecipient();
  EXPECT_EQ(MouseCursor->FShape, 7);
  // Called directly, with no figure drawn under the pointer, so the pick finds nobody. Picking
  // stays on afterwards, letting the player try again without returning to the window.
  GiveFlowerForm->OnRecipientPicked();
  EXPECT_EQ(LastNotice(), GB("欲送花请点选玩家!"));
  EXPECT_EQ(MouseCursor->FPicking, 1);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GiftWindows, APhraseReplacesTheMemoAndShowsInTheLabel) {
  UseFlowerItem(40304);
  TypeLines(*GiveFlowerForm->FMemo, {"mine"});
  GiveFlowerForm->TogglePhraseList();
  ASSERT_TRUE(GiveFlowerForm->FPhraseList);
  EXPECT_EQ(GiveFlowerForm->FPhraseList->FListBox->FLines.size(), 53u);
  const int32_t longest = 10;  // a phrase longer than 52 bytes
  // A phrase of 52 bytes or less would pass the label check below without any cutting, so the
  // index must name a longer one.
  ASSERT_GT(FlowerPhrase(longest).size(), 52u);
  GiveFlowerForm->PhraseChosen(longest);
  EXPECT_EQ(GiveFlowerForm->FListOpen, 0);
  EXPECT_EQ(GiveFlowerForm->FHintLabel->FCaption, FlowerPhrase(longest).substr(0, 52));
  std::string text;
  // Each memo line is stored with one byte after its text. Dropping it joins the wrapped pieces
  // back into the phrase; an empty line stays empty, as substr then takes the whole of it.
  for (const std::string& line : GiveFlowerForm->FMemo->FLines) text += line.substr(0, line.size() - 1);
  EXPECT_EQ(text.find("mine"), std::string::npos);
  EXPECT_EQ(text.substr(0, FlowerPhrase(longest).size()), FlowerPhrase(longest));
}

TEST_F(GiftWindows, ALanternWithAThemeAndAWish) {
  UseSkyLanternItem(40497);
  ASSERT_TRUE(AirLightForm);
  Ttul_AirLightForm& form = *AirLightForm;
  form.ToggleThemeList();
  ASSERT_TRUE(form.FThemeList);
  Ttul_AirLightList& themes = *form.FThemeList;
  EXPECT_EQ(themes.FRowEnd, 6);
  // Thirty steps are more than needed: 26 themes with 6 rows on show leave 20 as the last top row.
  for (int i = 0; i < 30; ++i) themes.ScrollDown();
  EXPECT_EQ(themes.FTopRow, 20) << "down stops with the last row on screen";
  // Rows are counted from the top row, so the list goes back to 0 to make row 5 entry 5. Further
  // down the same rule is used the other way round: top row longWish, row 0.
  themes.FTopRow = 0;
  themes.ChooseRow(5);  // "新年快乐", 8 bytes
  EXPECT_EQ(form.FThemeEditor->FText, GB("新年快乐"));
  form.ToggleWishList();
  Ttul_AirLightList& wishes = *form.FWishList;
  // Looks for the first wish that the 56-byte label has to cut. The search needs such a wish to
  // exist, since indexes past the table give empty strings and would never end it.
  int32_t longWish = 0;
  while (LanternWish(longWish).size() <= 56) ++longWish;
  EXPECT_EQ(wishes.FItems[size_t(longWish)], LanternWish(longWish).substr(0, 56));
  wishes.FTopRow = longWish;
  wishes.ChooseRow(0);
  EXPECT_EQ(form.FWishLabel->FCaption, LanternWish(longWish).substr(0, 56));
  // Closes the window and with it frees both lists, so the references themes and wishes must not
  // be used from here on.
  form.TypeRecipient();
  EXPECT_FALSE(form.FThemeList) << "Close let the lists go";
  Tul_TextInputForm->FEditor->SetText("Jia");
  Tul_TextInputForm->OKClick();
  const std::string wish = LanternWish(longWish);
  // The whole wish is sent, not the 56 bytes on show. Unlike the flower request, this one puts the
  // recipient before the item, and the item takes two bytes: 40497 is 9E31, sent as 31 9E.
  EXPECT_EQ(SentSorted(), (Sends{Chat(13, 2001, wish),
                                    std::string("\x98\x01\xD1\x07\x00\x00\x31\x9E", 8) + GB("新年快乐")}));
  EXPECT_EQ(NoteForm->LastStoredLine(), GB("<愿>") + "Hero: Jia," + wish);
}

// Covers two special cases at once: no wish, and the player's own name as recipient, id 1001 (E9
// 03 00 00). The chat part still goes out with empty text, the six-byte theme gets two blanks, and
// the echo is a fixed sentence without names.
TEST_F(GiftWindows, ASilentLanternToOneself) {
  UseSkyLanternItem(40498);
  AirLightForm->FThemeEditor->SetText("abcdef");
  AirLightForm->TypeRecipient();
  Tul_TextInputForm->FEditor->SetText("hero");
  Tul_TextInputForm->OKClick();
  EXPECT_EQ(SentSorted(), (Sends{Chat(13, 1001, ""),
                                    std::string("\x98\x01\xE9\x03\x00\x00\x32\x9E", 8) + "abcdef  "}));
  EXPECT_EQ(NoteForm->LastStoredLine(), GB("<愿>你默然不语地送了一个天灯给自己"));
}

TEST_F(GiftWindowPresses, APhraseFromThePressedListThenAFlowerToTheCharacterPressedOnTheMap) {
  FMap.SetSize(800, 600);
  UseFlowerItem(40304);
  ASSERT_TRUE(GiveFlowerForm);
  Ttul_GiveFlowerForm& form = *GiveFlowerForm;
  PressIn(form, 569, 60);  // the phrase list's arrow
  ASSERT_TRUE(form.FPhraseList && form.FPhraseList->FVisible);
  Ttul_ListBoxForm& list = *form.FPhraseList;
  const int32_t thumbTop = list.FThumb->FTop;
  // Down twice, then up; the rows' area reaches over the arrows' left part.
  PressIn(list, 433, 77, 10);
  PressIn(list, 433, 77, 10);
  PressIn(list, 433, 6, 10);
  // Two steps down and one up: 0, 1, 2, 1.
  EXPECT_EQ(list.FListBox->FTopIndex, 1);
  EXPECT_GT(list.FThumb->FTop, thumbTop);
  // The second row on show is phrase 2; a press left of its text misses.
  PressAt(list.FLeft + 12, list.FTop + 10 + 18 + 5);
  EXPECT_EQ(form.FListOpen, 1);
  // Rows begin 10 below the list's top and are 18 high, so 10 + 18 + 5 falls in the second row;
  // with the top index at 1 that is phrase 2.
  PressAt(list.FLeft + 20 + 3, list.FTop + 10 + 18 + 5);
  EXPECT_EQ(form.FListOpen, 0);
  // Choosing a phrase hides the list without freeing it, which is why the reference can still be
  // read here.
  EXPECT_FALSE(list.FVisible);
  EXPECT_EQ(form.FHintLabel->FCaption, FlowerPhrase(2).substr(0, 52));
  // A memo of more lines than its four rows scrolls by the arrows.
  TypeLines(*form.FMemo, {"a", "b", "c", "d", "e"});
  ASSERT_GT(form.FMemo->FLineCount, form.FMemo->FRowsPerPage);
  // Typing may have scrolled the memo to follow the cursor, so the top line is set by hand to give
  // the arrow presses a known start.
  form.FMemo->FTopLine = 0;
  PressIn(form, 573, 162);
  EXPECT_EQ(form.FMemo->FTopLine, 1);
  PressIn(form, 573, 90);
  EXPECT_EQ(form.FMemo->FTopLine, 0);
  // The pick button, a press on the empty map (asked again), then on Jia.
  PressIn(form, 184, 184, 45, 12);
  EXPECT_FALSE(form.FVisible);
  EXPECT_EQ(MouseCursor->FPicking, 1);
  PressAt(700, 500);
  EXPECT_EQ(LastNotice(), GB("欲送花请点选玩家!"));
  EXPECT_TRUE(Sent().empty());
  PressOnJia();
  // Kept in a variable because asking again would return only what was sent since this call.
  const std::vector<std::string> sent = SentSorted();
  ASSERT_EQ(sent.size(), 2u);
  // Only the seven bytes before the text are compared, since the memo now holds the phrase
  // together with the lines typed after it.
  EXPECT_EQ(sent[0].substr(0, 7), Chat(11, 2001, ""));
  EXPECT_EQ(sent[1], std::string("\x80\x70\x9D\x00\x00\xC8\xD1\x07\x00\x00", 10));
  EXPECT_EQ(NoteForm->LastStoredLine().substr(0, GB("<情>").size() + 10), GB("<情>") + "Hero: Jia,");
}

TEST_F(GiftWindowPresses, ThemeAndWishRowsPressedThenALanternToTheCharacterPressedOnTheMap) {
  FMap.SetSize(800, 600);
  UseSkyLanternItem(40497);
  ASSERT_TRUE(AirLightForm);
  Ttul_AirLightForm& form = *AirLightForm;
  PressIn(form, 210, 70);  // the theme list's arrow
  ASSERT_TRUE(form.FThemeList && form.FThemeList->FVisible);
  Ttul_AirLightList& themes = *form.FThemeList;
  const int32_t thumbTop = themes.FThumb->FTop;
  PressIn(themes, 70, 90);  // down, twice
  PressIn(themes, 70, 90);
  EXPECT_EQ(themes.FTopRow, 2);
  EXPECT_GT(themes.FThumb->FTop, thumbTop);
  // After two steps down, row 3 shows entry 2 + 3 = 5. The area is in screen coordinates, so it
  // goes to PressAt without the window's offset.
  const TRect fourth = themes.RowArea(3, false);
  PressAt(fourth.Left + 2, fourth.Top + 2);  // entry 5, "新年快乐"
  EXPECT_EQ(form.FThemeEditor->FText, GB("新年快乐"));
  EXPECT_FALSE(themes.FVisible);
  PressIn(form, 599, 94);  // the wish list's arrow
  ASSERT_TRUE(form.FWishList && form.FWishList->FVisible);
  const TRect first = form.FWishList->RowArea(0, false);
  PressAt(first.Left + 2, first.Top + 2);
  EXPECT_EQ(form.FWishLabel->FCaption, LanternWish(0).substr(0, 56));
  EXPECT_FALSE(form.FWishList->FVisible);
  // The pick button, then Jia on the map.
  PressIn(form, 184, 215);
  // The window is hidden but still exists, and the theme and wish chosen in it are sent once Jia
  // is pressed.
  EXPECT_FALSE(form.FVisible);
  PressOnJia();
  EXPECT_EQ(SentSorted(), (Sends{Chat(13, 2001, LanternWish(0)),
                                    std::string("\x98\x01\xD1\x07\x00\x00\x31\x9E", 8) + GB("新年快乐")}));
  EXPECT_EQ(NoteForm->LastStoredLine(), GB("<愿>") + "Hero: Jia," + LanternWish(0));
}
