/*
 * Drives the shared dialogs through a test window manager and checks what the player sees and what
 * the asking callback receives. The fixture registers four dialogs; the taller confirmation is a
 * global made on demand, which the tests using it release at their end. Tests press buttons or
 * call the handlers directly, and move time by hand: Advance sets the clock on, Frame draws and
 * notices expired presses, and Tick carries out queued showing and hiding. Answers are collected
 * in local vectors or counters, so their order and number can be compared.
 */
#include "ui/wb_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "testkit/toolkit_harness.h"

namespace {

// The shared dialogs on the harness's window manager.
class DialogTest : public ::testing::Test {
protected:
  DialogTest() {
    for (Twb_Form* form : std::initializer_list<Twb_Form*>{&Message, &Input, &Confirm, &Countdown})
      MenuHandler->AddForm(form);
  }
  // The body runs before the members are destroyed, so the dialogs leave the window manager while
  // they still exist.
  ~DialogTest() override {
    for (Twb_Form* form : std::initializer_list<Twb_Form*>{&Message, &Input, &Confirm, &Countdown})
      MenuHandler->RemoveForm(form);
  }

  // Declared before the dialogs, so it is built before them and destroyed after them.
  ToolkitHarness H;
  FakeToolkitGame Game;
  Twb_MessageForm Message;
  Twb_TextInputForm Input;
  Twb_OKCancelForm Confirm;
  TDorv_OKCancelForm Countdown;
};

struct TagAnswer {
  bool OK;
  int32_t Tag;
  // Lets whole vectors of answers be compared, which checks order, values and number at once.
  bool operator==(const TagAnswer& o) const { return OK == o.OK && Tag == o.Tag; }
};

}  // namespace

TEST_F(DialogTest, PromptsAreCentredUpToTheirWidthAndStartAtTheLeftBeyond) {
  const struct {
    size_t Length;
    // Expected for base 18 and a 20-byte line: 0 bytes give 18 + 4 x 20 = 98, 19 bytes give 18 + 4
    // = 22, and from 20 bytes on X stays at 18.
    int32_t X;
  } cases[] = {{0, 98}, {10, 58}, {19, 22}, {20, 18}, {33, 18}};
  for (const auto& c : cases) {
    const std::string prompt(c.Length, 'a');
    // No callback is assigned. Each dialog shown next displaces the one before, and the Cancel
    // answer that follows then does nothing.
    Confirm.ShowConfirm(1, prompt, nullptr);
    EXPECT_EQ(Confirm.FPromptX, c.X) << c.Length;
    EXPECT_EQ(Confirm.FPromptY, 24);
    Input.ShowTextInput(prompt, nullptr);
    EXPECT_EQ(Input.FPromptX, c.X) << c.Length;
    Message.ShowText(prompt);
    EXPECT_EQ(Message.FPromptX, c.X) << c.Length;
    Countdown.ShowCountdown(1, prompt, 0, nullptr);
    EXPECT_EQ(Countdown.FPromptX, c.X) << c.Length;
    // The taller confirmation places its prompt from 50 at 50.
    TallConfirmForm().ShowConfirm(1, prompt, nullptr);
    // The base is 50 instead of 18, which moves each X by 32.
    EXPECT_EQ(OKCancelFormBig->FPromptX, c.X + 32) << c.Length;
    EXPECT_EQ(OKCancelFormBig->FPromptY, 50);
  }
  // The global outlives the fixture, so it is released here; the next test to need it gets a
  // fresh, registered one.
  OKCancelFormBig.reset();
}

TEST_F(DialogTest, TheConfirmationIsShownModalWithItsPromptDrawn) {
  std::vector<TagAnswer> answers;
  Confirm.ShowConfirm(7, "AB", [&](bool OK, int32_t Tag) { answers.push_back({OK, Tag}); });
  EXPECT_TRUE(Confirm.FVisible);
  EXPECT_EQ(MenuHandler->FModalForm, &Confirm);
  // The focus on OK is also what brings the dialog up; Show makes no other call to show it.
  EXPECT_EQ(MenuHandler->FFocused, Confirm.FOKButton);
  H.Frame();
  // "AB" centred: X 18 + 4 x 18 = 90 from the dialog's left, Y 24, colour 2113.
  EXPECT_EQ(H.Pixel(300 + 90 + SyntheticGlyphInk::SmallLeft, 200 + 24 + SyntheticGlyphInk::SmallTop),
            2113);
  // A modal button answers at the press itself, so the callback and the end of the modal state can
  // be checked before any time passes.
  Confirm.FOKButton->MouseDown(0, 0, 0);
  EXPECT_EQ(answers, (std::vector<TagAnswer>{{true, 7}}));
  EXPECT_EQ(MenuHandler->FModal, 0);
  // The OK button hides the dialog 250 ms after its press.
  H.Advance(251);
  H.Frame();
  H.Tick();
  EXPECT_FALSE(Confirm.FVisible);
}

TEST_F(DialogTest, OKWhileAMiniGameRunsAnswersFalseAndTellsThePlayer) {
  Game.MiniGame = true;
  std::vector<TagAnswer> tags;
  std::vector<std::pair<bool, std::string>> keys;
  Confirm.ShowConfirm(5, "x", [&](bool OK, int32_t Tag) { tags.push_back({OK, Tag}); });
  // The handler is called directly, without a press, since just the answer and the notice matter
  // here.
  Confirm.OKClick();
  Countdown.ShowCountdown(6, "x", 30, [&](bool OK, int32_t Tag) { tags.push_back({OK, Tag}); });
  Countdown.OKClick();
  // The refused answers still carry the tags of their own questions.
  EXPECT_EQ(tags, (std::vector<TagAnswer>{{false, 5}, {false, 6}}));
  EXPECT_EQ(Game.Notices, (std::vector<std::string>{GB("请先离开小游戏"), GB("请先离开小游戏")}));

  // Outside the mini-game OK answers True; the key answer hands the key back,
  // Cancel an empty one.
  Game.MiniGame = false;
  auto onKey = [&](bool OK, const std::string& Key) { keys.emplace_back(OK, Key); };
  Confirm.ShowConfirmKey("k1", "x", onKey);
  Confirm.OKClick();
  Confirm.ShowConfirmKey("k2", "x", onKey);
  Confirm.CancelClick();
  // The second key is missing from the Cancel answer because CancelClick passes an empty string.
  EXPECT_EQ(keys, (std::vector<std::pair<bool, std::string>>{{true, "k1"}, {false, ""}}));
  // Still the two notices from the mini-game; the later answers added none.
  EXPECT_EQ(Game.Notices.size(), 2u);
}

TEST_F(DialogTest, ACountdownOfTenAnswersCancelOnceAfterTenSeconds) {
  std::vector<TagAnswer> answers;
  Countdown.ShowCountdown(3, "wait", 10, [&](bool OK, int32_t Tag) { answers.push_back({OK, Tag}); });
  // Set after the show, because ShowCountdown leaves this flag as it finds it.
  Countdown.FShowCount = 1;
  // Frames every 20 ms: the count stays at 10 through the first second.
  uint32_t elapsed = 0;
  // Ms counts from the show, not from the last call, so successive calls continue where the
  // previous one stopped.
  auto frameAt = [&](uint32_t Ms) {
    while (elapsed < Ms) {
      H.Advance(20);
      elapsed += 20;
      H.Frame();
      H.Tick();
    }
  };
  frameAt(1000);
  // The first frame already used up step 0, and the next step needs more than 1000 ms, so exactly
  // 1000 ms still shows 10.
  EXPECT_EQ(Countdown.FRemaining, 10);
  // The red number at the dialog's top right: "10", its "1" first.
  EXPECT_EQ(H.Pixel(300 + 166 + SyntheticGlyphInk::SmallLeft, 200 + 10 + SyntheticGlyphInk::SmallTop),
            0xF800);
  frameAt(1020);
  EXPECT_EQ(Countdown.FRemaining, 9);
  frameAt(10000);
  // At exactly 10,000 ms the eleventh step is not due yet, so the value from the frame at 9020 ms
  // stands.
  EXPECT_EQ(Countdown.FRemaining, 1);
  EXPECT_TRUE(answers.empty());
  frameAt(10020);  // more than 10,000 ms since the show
  EXPECT_EQ(answers, (std::vector<TagAnswer>{{false, 3}}));
  EXPECT_EQ(Countdown.FShowCount, 0);
  // Nearly a second more: long enough for the pressed Cancel button to hide the dialog, and for a
  // repeated answer to show up.
  frameAt(11000);
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_FALSE(Countdown.FVisible);
}

TEST_F(DialogTest, ACountOfZeroStartsNoCountdown) {
  int answers = 0;
  Countdown.ShowCountdown(1, "x", 0, [&](bool, int32_t) { answers += 1; });
  // 100 frames of 200 ms make 20 seconds, in which a running countdown would have had time to act.
  for (int i = 0; i < 100; ++i) {
    H.Advance(200);
    H.Frame();
  }
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(Countdown.FVisible);
}

TEST_F(DialogTest, TextAndNumberAnswers) {
  std::vector<std::pair<bool, std::string>> texts;
  std::vector<std::pair<bool, int32_t>> numbers;
  std::vector<int32_t> tagged;
  auto onText = [&](bool OK, const std::string& T) { texts.emplace_back(OK, T); };
  auto onNumber = [&](bool OK, int32_t V) { numbers.emplace_back(OK, V); };

  Input.ShowTextInput("name?", onText);
  Input.FEditor->SetText("abc");
  Input.OKClick();
  Input.ShowTextInput("name?", onText);
  // Typed before the Cancel to show that the entered text is not handed over with it.
  Input.FEditor->SetText("abc");
  Input.CancelClick();
  EXPECT_EQ(texts, (std::vector<std::pair<bool, std::string>>{{true, "abc"}, {false, ""}}));

  Input.ShowNumberInput("how many?", 0, onNumber);
  EXPECT_EQ(Input.FEditor->FAlignment, 2);
  EXPECT_EQ(Input.FEditor->FNumbersOnly, 1);
  // Typed key by key instead of with SetText, so that the numbers-only rule of the editor applies
  // and the letters are refused.
  for (char c : std::string("abc")) Input.FEditor->KeyPress(static_cast<uint8_t>(c));
  Input.OKClick();  // no number: OK answers -1
  Input.ShowNumberInput("how many?", 0, onNumber);
  for (char c : std::string("42")) Input.FEditor->KeyPress(static_cast<uint8_t>(c));
  // Set after the show, which clears this callback. The value and tag are packed into one number:
  // 42 x 100 + 3 = 4203.
  Input.FOnTaggedNumber.Set([&](bool, int32_t V, int32_t Tag) { tagged.push_back(V * 100 + Tag); },
                            {});
  Input.FInputTag = 3;
  Input.OKClick();
  // Cancel answers only the plain callback.
  Input.CancelClick();
  // The first entry is OK without a number: the flag is true and -1 alone tells that nothing was
  // entered.
  EXPECT_EQ(numbers, (std::vector<std::pair<bool, int32_t>>{{true, -1}, {true, 42}, {false, -1}}));
  EXPECT_EQ(tagged, std::vector<int32_t>{4203});
  // A new number question clears the tagged number callback.
  Input.ShowNumberInput("again?", 0, onNumber);
  Input.OKClick();
  EXPECT_EQ(tagged.size(), 1u);
}

// A question that comes while the last one's Cancel still shows its press
// stays up.
TEST_F(DialogTest, AQuestionRightAfterACancelStays) {
  Input.ShowTextInput("name?", nullptr);
  Input.FCancelButton->MouseDown(0, 0, 0);
  H.Advance(100);
  Input.ShowTextInput("child's name?", nullptr);
  // The frames fall at 250, 400 and 550 ms after the Cancel press, so its 250 ms run out while the
  // second question is open. ShowTextInput has reset the button's state, and nothing is hidden.
  for (int i = 0; i < 3; ++i) {
    H.Advance(150);
    H.Frame();
    H.Tick();
  }
  EXPECT_TRUE(Input.FVisible);
  EXPECT_EQ(MenuHandler->FModal, 1);
}

TEST_F(DialogTest, EnterInTheEditorAnswersLikeOK) {
  std::vector<std::string> texts;
  Input.ShowTextInput("name?", [&](bool OK, const std::string& T) {
    if (OK) texts.push_back(T);
  });
  // The typed keys go straight to the editor, but the Enter below goes through the window manager
  // to the focused control, so the test stops here if that is another one.
  ASSERT_EQ(MenuHandler->FFocused, Input.FEditor);
  for (char c : std::string("lin")) Input.FEditor->KeyPress(static_cast<uint8_t>(c));
  H.Key(VK_RETURN);
  EXPECT_EQ(texts, std::vector<std::string>{"lin"});
  EXPECT_EQ(Input.FOKButton->FState, 1);  // pressed as a click would
  EXPECT_EQ(MenuHandler->FModal, 0);
}

TEST_F(DialogTest, ThePasswordEditorAnswersWhenItStandsInForTheText) {
  std::vector<std::string> texts;
  Input.ShowTextInput("password?", [&](bool, const std::string& T) { texts.push_back(T); });
  EXPECT_FALSE(Input.FPasswdEditor->FVisible);
  // A different text in the hidden editor shows which of the two OKClick reads.
  Input.FEditor->SetText("shown");
  Input.FEditor->SetVisible(false);
  Input.FPasswdEditor->SetVisible(true);
  Input.FPasswdEditor->SetText("secret");
  Input.OKClick();
  EXPECT_EQ(texts, std::vector<std::string>{"secret"});
}

TEST_F(DialogTest, ADisplacedDialogAnswersCancelBeforeTheNewModalWindow) {
  TestWindow other(0, 0, 50, 50);
  MenuHandler->AddForm(&other);
  std::vector<std::string> events;
  Input.ShowTextInput("name?", [&](bool OK, const std::string& T) {
    events.push_back(std::string(OK ? "ok:" : "cancel:") + T);
    // Records whether the answer came before or after the new window took over the modal state.
    events.push_back(MenuHandler->FModalForm == &other ? "after" : "before");
  });
  MenuHandler->SetModal(true, &other);
  EXPECT_EQ(events, (std::vector<std::string>{"cancel:", "before"}));
  EXPECT_EQ(MenuHandler->FModalForm, &other);
  // The displaced dialog's hiding was queued, so it takes a tick to become visible in FVisible.
  H.Tick();
  EXPECT_FALSE(Input.FVisible);

  // The message box goes without its close callback; the OK/Cancel
  // confirmation answers Cancel; the taller one stays where it is.
  int closed = 0;
  std::vector<TagAnswer> tags;
  Message.ShowTextNotify("note", [&] { closed += 1; });
  // Carries out the queued showing, so the message box is really up when it is displaced.
  H.Tick();
  MenuHandler->SetModal(true, &other);
  Confirm.ShowConfirm(9, "?", [&](bool OK, int32_t Tag) { tags.push_back({OK, Tag}); });
  MenuHandler->SetModal(true, &other);
  TallConfirmForm().ShowConfirm(4, "?", [&](bool OK, int32_t Tag) { tags.push_back({OK, Tag}); });
  MenuHandler->SetModal(true, &other);
  H.Tick();
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(Message.FVisible);
  EXPECT_FALSE(Confirm.FVisible);
  EXPECT_TRUE(OKCancelFormBig->FVisible);
  // Tag 4 is missing because the taller confirmation overrides ModalDisplaced with an empty body
  // and so gives no answer.
  EXPECT_EQ(tags, (std::vector<TagAnswer>{{false, 9}}));
  // The window is a local of this test and has to be unregistered before it goes out of scope.
  MenuHandler->RemoveForm(&other);
  OKCancelFormBig.reset();
}

TEST_F(DialogTest, TheMessageBoxClosesAfterItsButtonAndThenCallsBack) {
  std::vector<std::string> events;
  Message.ShowTextNotify(GB("连接中断"), [&] {
    // These two record the state inside the callback, which shows that CloseClick hides the box
    // and ends the modal state before calling it.
    events.push_back(Message.FVisible ? "visible" : "hidden");
    events.push_back(MenuHandler->FModal ? "modal" : "free");
  });
  H.Tick();
  EXPECT_TRUE(Message.FVisible);
  EXPECT_EQ(Message.FCaption, GB("连接中断"));
  EXPECT_EQ(MenuHandler->FModalForm, &Message);
  Message.FCloseButton->MouseDown(0, 0, 0);
  H.Advance(250);
  H.Frame();
  EXPECT_TRUE(events.empty());  // the close runs 250 ms after the press
  // One millisecond past the limit: the press time is over after more than 250 ms, not at 250.
  H.Advance(1);
  H.Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"hidden", "free"}));
  EXPECT_EQ(MenuHandler->FFocused, nullptr);
  // ShowText clears the callback of the previous box.
  Message.ShowText("again");
  H.Tick();
  // Calls the handler without a press; a callback kept from the first box would add two more
  // events.
  Message.CloseClick();
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(DialogTest, AnAnswerToAnOwnerThatIsGoneIsDropped) {
  int answers = 0;
  auto owner = TDialogOwner::Token();
  // The dialog holds the token weakly, so the local shared pointer alone decides whether the owner
  // counts as alive.
  Confirm.ShowConfirm(1, "?", [&](bool, int32_t) { answers += 1; }, TDialogOwner(owner));
  Confirm.OKClick();
  Confirm.ShowConfirm(1, "?", [&](bool, int32_t) { answers += 1; }, TDialogOwner(owner));
  // Dropped between question and answer: the second OK still runs, but its callback is skipped and
  // the count stays at 1.
  owner.reset();
  Confirm.OKClick();
  EXPECT_EQ(answers, 1);

  // A window asks and is freed before the answer.
  auto window = std::make_unique<TestWindow>(0, 0, 10, 10);
  // A window needs no token of its own, since the owner is built from the window's life token,
  // which expires when the window is freed.
  Input.ShowTextInput("?", [&](bool, const std::string&) { answers += 1; }, TDialogOwner(*window));
  window.reset();
  Input.OKClick();
  EXPECT_EQ(answers, 1);
}

TEST_F(DialogTest, TheTallerConfirmationsCancelTakesPressesOutsideItsRectangle) {
  std::vector<TagAnswer> answers;
  Twb_OKCancelForm_Big& tall = TallConfirmForm();
  EXPECT_TRUE(MenuHandler->IsRegistered(&tall));
  tall.ShowConfirm(2, "?", [&](bool OK, int32_t Tag) { answers.push_back({OK, Tag}); });
  // The Cancel button spans 242 + 8 + 150 = 400 to 448, right of the
  // dialog's own 242..392.
  const TRect cancel = tall.FCancelButton->ScreenRect();
  // With the left edge at 400 and the dialog ending at 242 + 150 = 392, the whole button lies
  // outside.
  EXPECT_GE(cancel.Left, tall.FLeft + tall.FWidth);
  tall.FCancelButton->FPicture = ToolkitHarness::Picture("strip");
  H.Move(cancel.Left + 10, cancel.Top + 5);
  // The frame finds the control under the pointer, and the press below goes to it.
  H.Frame();
  ASSERT_EQ(MenuHandler->FHovered, tall.FCancelButton);
  H.Press();
  EXPECT_EQ(answers, (std::vector<TagAnswer>{{false, 2}}));
  OKCancelFormBig.reset();
}

TEST_F(DialogTest, ACloseButtonHidesItsWindowUnlessTheWindowClosesItself) {
  TestWindow plain(0, 0, 100, 100);
  // Two of the game's windows that close themselves.
  TestWindow list(0, 0, 100, 100), study(0, 0, 100, 100);
  // The fake game reports these two as closing themselves, so the button leaves them alone.
  Game.SelfClosing = {&list, &study};
  std::vector<Twb_CloseButton*> buttons;
  for (Twb_Form* window : std::initializer_list<Twb_Form*>{&plain, &list, &study}) {
    MenuHandler->AddForm(window);
    buttons.push_back(new Twb_CloseButton(window));
    window->SetVisible(true);
  }
  int clicks = 0;
  buttons[0]->OnClick = [&](int32_t) { clicks += 1; };
  EXPECT_EQ(buttons[0]->GetCursor(), 9);
  for (Twb_CloseButton* b : buttons) b->MouseDown(0, 0, 0);
  // OnClick runs at the press, while the hiding waits for the press time and a frame.
  EXPECT_EQ(clicks, 1);  // the owner learns of the close at the press
  H.Advance(251);
  H.Frame();
  H.Tick();
  EXPECT_FALSE(plain.FVisible);
  EXPECT_TRUE(list.FVisible);
  EXPECT_TRUE(study.FVisible);
  EXPECT_EQ(buttons[0]->FState, 0);
  // All three are locals and have to leave the window manager before they are destroyed.
  for (Twb_Form* window : std::initializer_list<Twb_Form*>{&plain, &list, &study})
    MenuHandler->RemoveForm(window);
}

TEST_F(DialogTest, ANewModalWindowTakesOverWhateverTheDisplacedAnswerDoes) {
  // Becoming displaced runs this callback, and its exception must not keep the message box from
  // becoming modal.
  Input.ShowTextInput("id?", [](bool, const std::string&) { throw ERangeError("refused"); });
  EXPECT_NO_THROW(Message.ShowText("bye"));
  EXPECT_EQ(MenuHandler->FModalForm, &Message);
  H.Tick();
  EXPECT_TRUE(Message.FVisible);
  // ModalDisplaced queues the hiding before it answers, so the dialog goes away even though its
  // callback throws.
  EXPECT_FALSE(Input.FVisible);
}

TEST_F(DialogTest, TheMessageBoxShownTwiceInOneTickStaysVisibleAndModal) {
  Message.ShowText("one");
  // The box is already modal here. Showing it again must not count as displacing itself, which
  // would queue its hiding.
  Message.ShowText("two");
  H.Tick();
  EXPECT_TRUE(Message.FVisible);
  EXPECT_EQ(MenuHandler->FModal, 1);
  EXPECT_EQ(MenuHandler->FModalForm, &Message);
  // A window hidden and shown again in one tick keeps its modal state.
  MenuHandler->HideForm(&Message);
  // The later request wins over the hiding still waiting for the tick.
  MenuHandler->ShowForm(&Message);
  H.Tick();
  EXPECT_TRUE(Message.FVisible);
  EXPECT_EQ(MenuHandler->FModalForm, &Message);
}
