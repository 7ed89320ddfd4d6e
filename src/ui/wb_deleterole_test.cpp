/*
 * Submits the confirmation window with different kinds and compares the exact request bytes, then
 * checks its layout, keyboard moves and lifetime. Requests collects what would be sent, and the
 * fake game holds the skill removals and the server address. Since a submission only queues the
 * window for freeing, H.Tick is what actually removes it.
 */
#include "ui/wb_deleterole.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/wb_commute.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/toolkit_harness.h"

namespace {

class PasswordConfirmTest : public ::testing::Test {
protected:
  // Frees a window that a test left behind. This body runs before the members are destroyed, so
  // the harness is still there at that point.
  ~PasswordConfirmTest() override { DeleteRoleForm.reset(); }

  void Submit(uint8_t Kind, const std::string& P, const std::string& C) {
    SubmitPasswordConfirm(Kind, P, C);
  }
  std::vector<std::string> Sent() const { return Requests.Queued(); }

  ScopedRequestBuilder Requests;
  ToolkitHarness H;
  FakeToolkitGame Game;
};

// Takes ints so that values above 127, such as 0x98, can be listed without a narrowing error. Zero
// bytes are kept too, where a plain literal would end at the first one.
std::string B(std::initializer_list<int> Bytes) {
  std::string s;
  for (int b : Bytes) s += static_cast<char>(b);
  return s;
}

}  // namespace

TEST_F(PasswordConfirmTest, EachKindSendsItsRequestWithTheTextsInUpperCase) {
  // L(x) x for "ABC" and "XYZ".
  const std::string lp = B({3}) + "ABC", lc = B({3}) + "XYZ";
  // Kinds 3 and 8 have tests of their own below. For kinds 1 and 7 the code follows without a
  // length byte, hence the bare "XYZ".
  const struct {
    uint8_t Kind;
    std::string Request;
  } cases[] = {
      {1, B({'3', 1}) + lp + "XYZ"},
      {2, "g" + lp + lc},
      {4, B({0x98, 0x0D}) + lp + lc},
      {5, B({0x99, 0x13}) + lp + lc},
      {6, B({0xA3, 16}) + lp + lc},
      {7, B({0xA4, 5}) + lp + "XYZ"},
      {9, "g" + lp + lc},
  };
  for (const auto& c : cases) {
    Requests.Clear();
    Submit(c.Kind, "abc", "xyz");
    EXPECT_EQ(Sent(), std::vector<std::string>{c.Request}) << int(c.Kind);
    // The window goes after every submission.
    EXPECT_FALSE(DeleteRoleForm) << int(c.Kind);
    // Lets the queued window be freed before the next kind makes a new one.
    H.Tick();
  }
}

TEST_F(PasswordConfirmTest, SkillDeletionGoesToTheGameWithTheTextsInUpperCase) {
  Submit(3, "pw", "sc");
  const std::string both = B({2}) + "PW" + B({2}) + "SC";
  EXPECT_EQ(Game.SkillRemovals, (std::vector<std::vector<std::string>>{{"PW", "SC", both}}));
  EXPECT_TRUE(Sent().empty());
}

// "a1" goes out as 2, "A1": digits are unchanged by the upper casing. The empty code is one zero
// byte, and the address follows without a length.
TEST_F(PasswordConfirmTest, AServerMoveSendsTheKeptAddressAndClearsIt) {
  Game.ServerAddress = "10.0.0.7:7000";
  Submit(8, "a1", "");
  EXPECT_EQ(Sent(), std::vector<std::string>{"1I" + B({2}) + "A1" + B({0}) + "10.0.0.7:7000"});
  EXPECT_EQ(Game.ServerAddress, "");
}

TEST_F(PasswordConfirmTest, FillerReplacesTheTypedTextsAndTheWindowIsFreedAtTheFlush) {
  Twb_DeleteRoleForm& form = PasswordConfirmForm();
  EXPECT_TRUE(MenuHandler->IsRegistered(&form));
  form.SetMode(2);
  form.FPasswordEditor->SetText("mine");
  form.FCodeEditor->SetText("1234");
  form.Submit();
  EXPECT_EQ(form.FPasswordEditor->FText, "MTVQBWLZNRPC");
  EXPECT_EQ(form.FCodeEditor->FText, "870392078106");
  EXPECT_FALSE(DeleteRoleForm);
  EXPECT_TRUE(MenuHandler->IsRegistered(&form));  // still there until the flush
  // Counted after Submit and before the tick, so the difference of one is the freed window alone.
  // The form reference is dead after the tick and must not be used again.
  const int32_t registered = MenuHandler->FForms.Count();
  H.Tick();
  EXPECT_EQ(MenuHandler->FForms.Count(), registered - 1);
}

TEST_F(PasswordConfirmTest, KindsLayTheWindowOutAndKindNineKeepsThePreviousPrompt) {
  Twb_DeleteRoleForm& form = PasswordConfirmForm();
  form.SetMode(1);
  EXPECT_EQ(form.FPrompt, GB("！！！删除角色将丧失所有资料(含物流中心物品)"));
  EXPECT_EQ(form.FPasswordEditor->FTop, 105);
  EXPECT_EQ(form.FCodeEditor->FTop, 159);
  EXPECT_EQ(form.FOKButton->FTop, 196);
  EXPECT_TRUE(form.FVisible);
  EXPECT_EQ(MenuHandler->FFocused, form.FPasswordEditor);
  EXPECT_EQ(MenuHandler->FModal, 0);  // not modal

  // Some text is put in so that the empty editor after SetMode(3) proves the clearing.
  form.FPasswordEditor->SetText("x");
  form.SetMode(3);  // 25 pixels higher, emptied
  EXPECT_EQ(form.FPasswordEditor->FTop, 80);
  EXPECT_EQ(form.FCodeEditor->FTop, 134);
  EXPECT_EQ(form.FCancelButton->FTop, 186);
  EXPECT_EQ(form.FPasswordEditor->FText, "");
  form.FCancelButton->MouseDown(0, 0, 0);  // Cancel only hides it
  H.Advance(251);
  H.Frame();
  H.Tick();
  EXPECT_FALSE(form.FVisible);
  // An ASSERT, because form refers to the window this pointer owns; had Cancel freed it, the lines
  // below would touch a destroyed object.
  ASSERT_TRUE(DeleteRoleForm);
  form.SetMode(9);
  EXPECT_EQ(form.FPrompt, GB("删除技能"));
  EXPECT_TRUE(form.FVisible);
}

TEST_F(PasswordConfirmTest, EnterAndTabMoveBetweenTheEditorsAndEnterSubmits) {
  Twb_DeleteRoleForm& form = PasswordConfirmForm();
  form.SetMode(2);
  H.Key(VK_TAB);
  EXPECT_EQ(MenuHandler->FFocused, form.FCodeEditor);
  H.Key(VK_TAB);
  EXPECT_EQ(MenuHandler->FFocused, form.FPasswordEditor);
  form.FPasswordEditor->KeyPress('a');
  // The first Enter only moves on to the secret code, as the empty queue shows; the second one
  // submits. The typed 'a' arrives as 'A' behind its length 1.
  H.Key(VK_RETURN);
  EXPECT_EQ(MenuHandler->FFocused, form.FCodeEditor);
  EXPECT_TRUE(Sent().empty());
  H.Key(VK_RETURN);
  // An empty secret code is sent as it is.
  EXPECT_EQ(Sent(), std::vector<std::string>{"g" + B({1}) + "A" + B({0})});
}
