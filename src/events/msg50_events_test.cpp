#include "events/msg50_events.h"

#include <gtest/gtest.h>

#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/errors.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"

namespace {

class Msg50Test : public ::testing::Test {
protected:
  void TearDown() override {
    Stage.reset();
    MsgSender.reset();
    Form1.reset();
  }
  std::unique_ptr<Twb_StageCtrl> Stage = std::make_unique<Twb_StageCtrl>();
};

}  // namespace

TEST_F(Msg50Test, MatchServerMoveKeepsAtMost15BytesOfHost) {
  HeadlessApp application;
  Form1 = std::make_unique<TForm1>(application, std::vector<std::string>{});
  Commute->FMovePending = true;
  HandleMsg50Events(*Stage, std::string("\x43\x07\x00\x00\x00", 5) + "123.123.123.123:4567");
  EXPECT_EQ(Form1->FMatchMarker, 7);
  EXPECT_EQ(Stage->FHost, "123.123.123.123");
  EXPECT_EQ(Stage->FMatchWait, 1);
  EXPECT_FALSE(Commute->FMovePending);

  HandleMsg50Events(*Stage, "\x45");
  EXPECT_EQ(Stage->FMatchWait, 0);

  // A marker the next login could not send back: the move is not taken.
  Stage->FHost.clear();
  HandleMsg50Events(*Stage, std::string("\x43\xFF\xFF\xFF\xFF") + "10.0.0.9");
  EXPECT_EQ(Form1->FMatchMarker, 7);
  EXPECT_TRUE(Stage->FHost.empty());
  EXPECT_EQ(Stage->FMatchWait, 0);
  Form1.reset();  // before the application it lives in
}

TEST_F(Msg50Test, ShortOrEmptyBodiesFailWithoutChanges) {
  Stage->FHost = "10.1.1.1";
  EXPECT_THROW(HandleMsg50Events(*Stage, "\x43\x01\x02"), ERangeError);
  EXPECT_THROW(HandleMsg50Events(*Stage, ""), ERangeError);
  EXPECT_EQ(Stage->FHost, "10.1.1.1");
  EXPECT_EQ(Stage->FMatchWait, 0);
  HandleMsg50Events(*Stage, "\x0C");  // other events: not built, ignored
}
