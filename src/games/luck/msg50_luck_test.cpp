// Message 50's luck game rows read their bodies field by field: a body too
// short for a field stops the message; the windows' own behaviour is tested
// in games/luck.
#include <gtest/gtest.h>

#include <string>

#include "games/luck/ZOV_HappyPoke.h"
#include "games/luck/slot_machine.h"
#include "platform/errors.h"
#include "testkit/msg50_bodies.h"

namespace {

class LuckRows : public Msg50Fixture {
protected:
  ~LuckRows() override {
    ZovLaba.reset();
    HappyPoke.reset();
  }
};

TEST_F(LuckRows, AShortBodyStopsTheMessage) {
  for (const std::string& body : {Msg50Body(96).Str(), Msg50Body(97).Byte(1).Str(), Msg50Body(98).Word(1).Str(),
                                   Msg50Body(101).Word(1).Str(), Msg50Body(102).Word(0).Int32(7).Byte(1).Str(),
                                   Msg50Body(103).Word(0).Int32(7).Byte(1).Byte(1).Byte(2).Str(),
                                   Msg50Body(113).Byte(1).Word(2).Str(), Msg50Body(116).Byte(1).Str(),
                                   Msg50Body(120).Byte(1).Str()})
    EXPECT_THROW(Receive(body), ERangeError) << int(uint8_t(body[0]));
  // A poke board body may stop anywhere in its cells: the rest are covered.
  Receive(Msg50Body(101).Word(1).Int32(7).Bytes(std::string(3, '\x01')));
  ASSERT_TRUE(HappyPoke);
  EXPECT_EQ(HappyPoke->FBoard[0][2], 1);
  EXPECT_EQ(HappyPoke->FBoard[0][3], 0);
}

}  // namespace
