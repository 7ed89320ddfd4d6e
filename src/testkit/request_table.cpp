/*
 * Runs request cases through one shared builder, comparing the queued bytes after each, and swaps
 * the global MsgSenderGame for a fake.
 */
#include "testkit/request_table.h"

#include <gtest/gtest.h>

#include "net/wb_commute.h"
#include "testkit/request_builder_fixture.h"

void ExpectRequestBytes(const std::vector<TRequestCase>& Cases) {
  ScopedRequestBuilder builder;
  for (const TRequestCase& c : Cases) {
    builder.Clear();
    c.Send(*MsgSender);
    const auto expected =
        c.Bytes.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Bytes};
    EXPECT_EQ(builder.Queued(), expected) << c.Name;
  }
}

FakeMsgSenderGame::FakeMsgSenderGame() : FBefore(MsgSenderGame) { MsgSenderGame = this; }

// Nested fakes must end in reverse order, or a stale pointer is put back.
FakeMsgSenderGame::~FakeMsgSenderGame() { MsgSenderGame = FBefore; }
