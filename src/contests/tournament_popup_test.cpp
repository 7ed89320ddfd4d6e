// The tournament information pop-up: its tournament pages, the answer
// pages' edition input, the task prompts on the test clock and the
// headquarters entry pages, driven by the openers and the player's presses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contests/WCGForm.h"
#include "contests/tournament_windows.h"
#include "engine/wb_db.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/msg50_bodies.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/service_fixture.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

class TournamentPopup : public ServiceFixture {
protected:
  TournamentPopup() { Sent(); }
  ~TournamentPopup() override {
    if (Pop5 && MenuHandler) MenuHandler->RemoveForm(Pop5.get());
    Pop5.reset();
    WugonRaceForm.reset();
    MenuHandler->FlushQueues();
  }
  Tzov_Pop_5& Open(uint8_t Count, uint8_t Page) {
    Tzov_Pop_5& popup = MadeAndRegistered(Pop5);
    popup.ShowPage(Count, Page);
    return popup;
  }
  // A press in option n's click box (its first pixel row).
  void PressOption(int32_t N) {
    Tzov_Pop_5& popup = *Pop5;
    popup.MouseDown(0, popup.FLeft + 20, popup.FTop + 42 + 25 * (N - 1));
  }
  void Frame() {
    if (Pop5) Pop5->PaintAndHitTest(*MenuHandler);
  }
  // The pop-up is closed once the window manager flushed.
  bool Closed() {
    MenuHandler->FlushQueues();
    return !Pop5;
  }
};

}  // namespace

TEST_F(TournamentPopup, ThePastHeroesPageSendsTheGroupAndKeepsTheChoice) {
  Service(52);  // page 0 with three options
  ASSERT_TRUE(Pop5);
  EXPECT_EQ(Pop5->FPage, 0);
  EXPECT_EQ(MenuHandler->FModalForm, Pop5.get());
  // A second map script leaves the open pop-up as it is.
  Service(51);
  EXPECT_EQ(Pop5->FPage, 0);
  PressOption(2);
  EXPECT_EQ(Sent(), std::vector<std::string>{"9B 04 00 00 02"});
  EXPECT_EQ(OwnRole->FContestChoice, 2);
  EXPECT_TRUE(Closed());
}

TEST_F(TournamentPopup, TheQueryMenuSendsEachQueryAndCloses) {
  const std::vector<std::string> requests = {"31 2B 64", "31 2B 00", "31 5A 01", "31 5A 02", "31 5A 03 00 00"};
  for (int32_t n = 1; n <= 5; ++n) {
    Open(5, 255);
    PressOption(n);
    EXPECT_EQ(Sent(), std::vector<std::string>{requests[size_t(n - 1)]}) << n;
    EXPECT_TRUE(Closed()) << n;
  }
  // Opened with no options (the server's answer page), presses do nothing.
  Open(0, 255);
  for (int32_t n = 1; n <= 5; ++n) PressOption(n);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(Closed());
}

TEST_F(TournamentPopup, APageShowsNoMoreOptionsThanItsList) {
  Tzov_Pop_5& popup = Open(9, 251);
  EXPECT_EQ(popup.ShownOptions(), 2);
  PressOption(3);
  EXPECT_TRUE(Sent().empty());
  // The exchange stays open after its request; the second option closes.
  PressOption(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 43"});
  EXPECT_FALSE(Closed());
  PressOption(2);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Closed());
}

TEST_F(TournamentPopup, ThePrizeAndSchedulePagesSendOrOpenTheirGroup) {
  Open(3, 2);
  PressOption(3);
  EXPECT_EQ(Sent(), std::vector<std::string>{"9B 05 03"});
  EXPECT_TRUE(Closed());
  Open(3, 1);
  PressOption(2);
  ASSERT_TRUE(WugonRaceForm);
  EXPECT_EQ(WugonRaceForm->FKind, 2);
  EXPECT_TRUE(Closed());
}

TEST_F(TournamentPopup, TheEditionInputHidesTheResultsPageUntilItsAnswer) {
  Tzov_Pop_5& popup = Open(0, 254);
  EXPECT_EQ(popup.FWidth, 300);
  EXPECT_EQ(popup.FHeight, 400);
  struct Case {
    bool OK;
    const char* Typed;
    std::vector<std::string> Requests;
  } cases[] = {
      {true, "7", {"31 5A 03 07 00"}},
      {true, "0", {}},
      {false, "7", {}},
  };
  for (const Case& c : cases) {
    popup.MouseDown(0, popup.FLeft + 61, popup.FTop + 81);
    EXPECT_EQ(popup.FDrawGate, 0);
    EXPECT_EQ(TextInputForm->FPrompt, GB("请输入查询届数"));
    TextInputForm->FEditor->FText = c.Typed;
    if (c.OK)
      TextInputForm->OKClick();
    else
      TextInputForm->CancelClick();
    EXPECT_EQ(popup.FDrawGate, 1) << c.Typed;
    EXPECT_EQ(Sent(), c.Requests) << c.Typed;
  }
}

TEST(AnswerLines, ALineTakesARowPerTwentySixBytesBegun) {
  struct Case {
    size_t Bytes;
    int32_t Height;
  } cases[] = {{0, 0}, {1, 18}, {26, 18}, {27, 36}, {52, 36}, {53, 54}};
  for (const Case& c : cases) EXPECT_EQ(AnswerLineHeight(std::string(c.Bytes, 'a')), c.Height) << c.Bytes;
}

TEST_F(TournamentPopup, AQuestionAskedMeanwhileKeepsTheModalState) {
  Open(5, 255);
  Frame();
  bool answered = false;
  OKCancelForm->ShowConfirm(7, "ring", [&answered](bool, int32_t) { answered = true; });
  Frame();
  Frame();
  EXPECT_EQ(MenuHandler->FModalForm, OKCancelForm.get());
  EXPECT_FALSE(answered);
  OKCancelForm->OKClick();
  EXPECT_TRUE(answered);
  Frame();
  EXPECT_EQ(MenuHandler->FModalForm, Pop5.get());
}

TEST_F(TournamentPopup, AnAnswerUnderAQuestionShowsBeneathItAndTakesOverOnceItIsAnswered) {
  // The pictures the windows take when they are made, each a colour of its own.
  constexpr TColor565 Panel = 0x0011, Large = 0x0222, Question = 0x0333;
  const auto solid = [](int32_t Width, int32_t Height, TColor565 Colour) {
    return BuildCachePicEntry(Width, Height, std::vector<uint16_t>(size_t(Width * Height), Colour));
  };
  WriteDataArchive("pic\\menu.mrg",
                   {{"ash002", solid(254, 240, Panel)}, {"ash004", solid(300, 400, Large)},
                    {"cls002", solid(48, 16, 0x0444)}, {"add009", solid(194, 133, Question)},
                    {"yes001", solid(144, 20, 0x0555)}, {"yes002", solid(144, 20, 0x0666)}});
  CachePicDB = std::make_unique<Twb_CachePicDB>(DataFolder + "pic\\menu.mrg");
  Surface frame{800, 600};
  BackSurface = &frame;
  const auto draw = [&frame] {
    frame.Fill(0);
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
  };
  const auto press = [&draw](const Twb_GrBasic& Control) {
    const TRect r = Control.ScreenRect();
    const int32_t x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    MenuHandler->MouseMove(0, x, y);
    draw();
    MenuHandler->MouseDown(0, 0, x, y);
    MenuHandler->MouseUp(0, 0, x, y);
  };
  // The question of the program's start, registered before the pop-up.
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  MenuHandler->AddForm(OKCancelForm.get());
  bool answered = false;
  OKCancelForm->ShowConfirm(7, "ring", [&answered](bool OK, int32_t) { answered = OK; });
  draw();
  // The next opponent arrives while it is asked: the large panel at (250, 80)
  // is drawn, the question at (300, 200) over it and still modal.
  StageCtrl->Dispatch(50, Msg50Body(86).Byte(1).Double(45000.5).Bytes("Li"));
  draw();
  ASSERT_TRUE(Pop5);
  EXPECT_EQ(frame.Pixel(260, 90), Large);
  EXPECT_EQ(frame.Pixel(305, 205), Question);
  EXPECT_EQ(MenuHandler->FModalForm, OKCancelForm.get());
  press(*OKCancelForm->FOKButton);
  EXPECT_TRUE(answered);
  TickClock += 300;  // the button lets its window go after its pressed look
  for (int32_t tick = 0; tick < 2; ++tick) {
    draw();
    MenuHandler->FlushQueues();
  }
  draw();
  EXPECT_FALSE(OKCancelForm->FVisible);
  EXPECT_EQ(MenuHandler->FModalForm, Pop5.get());
  EXPECT_EQ(frame.Pixel(305, 205), Large);
  // Closed by its button, the pop-up opens again for the map scripts.
  press(*Pop5->FCloseButton);
  MenuHandler->FlushQueues();
  ASSERT_FALSE(Pop5);
  const struct {
    int32_t Service;
    uint8_t Page;
  } services[] = {{51, 1}, {52, 0}, {53, 2}};
  for (const auto& c : services) {
    Service(c.Service);
    ASSERT_TRUE(Pop5) << c.Service;
    EXPECT_EQ(Pop5->FPage, c.Page) << c.Service;
    draw();
    EXPECT_EQ(frame.Pixel(305, 205), Panel) << c.Service;
    press(*Pop5->FCloseButton);
    MenuHandler->FlushQueues();
    ASSERT_FALSE(Pop5) << c.Service;
  }
  BackSurface = nullptr;
  MenuHandler->RemoveForm(OKCancelForm.get());
  CachePicDB.reset();
}

TEST_F(TournamentPopup, ATaskPageCountsFromTheTalkAndEndsTheTaskAtTheLimit) {
  TickClock = 500000;
  Tzov_Pop_5& popup = Open(2, 5);  // task 2
  popup.FOpenTick = 500000 - 100000;
  Frame();
  EXPECT_EQ(popup.FRemaining, 80);
  TickClock += 21000;
  Frame();
  EXPECT_EQ(popup.FRemaining, 59);
  EXPECT_TRUE(Sent().empty());
  TickClock += 60000;
  Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"9B 1C 02 02"});
  EXPECT_TRUE(Closed());
  // The silent page only runs out, with no request, and answers no press.
  Tzov_Pop_5& silent = Open(2, 16);
  silent.FOpenTick = TickClock;
  PressOption(1);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(Closed());
  TickClock += 180000;
  Frame();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Closed());
}

TEST_F(TournamentPopup, ContinuingATaskStartsItsBattle) {
  TickClock = 1000;
  Open(2, 22).FOpenTick = 1000;  // task 7, battle 1713300
  PressOption(1);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], "9B 1C 01 07");
  // 0x30, target 0, the six bytes, the battle, r, 0 and 0.
  EXPECT_EQ(sent[1].substr(0, 3 * 15), "30 00 00 00 00 01 01 00 0E 00 00 94 24 1A 00 ");
  EXPECT_EQ(sent[1].substr(3 * 19), "00 00 00 00");
  EXPECT_TRUE(Closed());
  Open(2, 22).FOpenTick = 1000;
  PressOption(2);
  EXPECT_EQ(Sent(), std::vector<std::string>{"9B 1C 02 07"});
  EXPECT_TRUE(Closed());
}

TEST_F(TournamentPopup, AnEntryPageEntersWithTheChosenCart) {
  MenuHandler->FSelectedMap = 9602;
  struct Case {
    uint8_t Count, Page;
    int32_t Option;
    const char* Cart;
  } cases[] = {{3, 11, 1, "00 00"}, {3, 11, 3, "02 00"}, {2, 12, 2, "01 00"}, {2, 13, 2, "02 00"},
               {2, 13, 1, "00 00"}};
  for (const Case& c : cases) {
    Open(c.Count, c.Page);
    SceneCtrl->FBattleRequested = 0;
    PressOption(c.Option);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 2u) << int(c.Page) << " " << c.Option;
    // The battle request: the six bytes, the map 9602 and the cart kind.
    EXPECT_EQ(sent[1].substr(0, 3 * 15), "30 00 00 00 00 01 02 01 05 00 05 82 25 00 00 ");
    EXPECT_EQ(sent[1].substr(3 * 21), c.Cart);
    EXPECT_EQ(SceneCtrl->FBattleRequested, 1);
    // It sends again on every press until the battle starts.
    EXPECT_FALSE(Closed());
  }
  // A status value refuses the carts, not the direct entry.
  OwnRole->FStates[5] = 1;
  Open(3, 11);
  for (int32_t option : {2, 3}) {
    PressOption(option);
    EXPECT_TRUE(Sent().empty()) << option;
    EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("状态中无法使用")});
  }
  PressOption(1);
  EXPECT_EQ(Sent().size(), 2u);
}
