#include "world/wb_org.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/wb_noteform.h"
#include "platform/gb_text.h"
#include "testkit/request_builder_fixture.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// The organisation directory, the chat window and a connection that keeps
// what is sent.
class OrgAnswerTest : public ::testing::Test {
protected:
  OrgAnswerTest() {
    OrgManager = std::make_unique<Twb_OrgManager>();
    NoteForm = std::make_unique<Twb_NoteForm>();
  }
  ~OrgAnswerTest() override {
    NoteForm.reset();
    OrgManager.reset();
    wb_Mans.reset();
    PlayerManager.reset();
  }
  std::vector<std::string> Sent() const { return Requests.Queued(); }

  ScopedRequestBuilder Requests;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(OrgAnswerTest, MergeRefusesTheOwnOrganisationAndDissolveSendsThePassword) {
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(123));
  wb_Mans->MyRole->FPlayer->FOrgId = 7;
  OrgManager->Add(7, "mine");
  MergeOrgAnswer(true, "mine");
  EXPECT_TRUE(Sent().empty());
  ASSERT_EQ(NoteForm->FNotices.size(), 1u);
  EXPECT_EQ(NoteForm->FNotices[0].Text, GB("你耍我呀,自己的组织怎么合并?!"));
  MergeOrgAnswer(false, "other");
  MergeOrgAnswer(true, "other");
  DissolveOrgAnswer(false, "pw");
  DissolveOrgAnswer(true, "pw");
  EXPECT_EQ(Sent(), (Names{"O\x04other", "O\x02pw"}));
}
