/*
 * Sets up the global Commute and MsgSender for one scope and reads or empties the two queues
 * directly. Objects already held by these globals are replaced and not restored afterwards.
 */
#include "testkit/request_builder_fixture.h"

#include <memory>

#include "net/wb_commute.h"
#include "net/wb_msgsender.h"

ScopedRequestBuilder::ScopedRequestBuilder() {
  Commute = std::make_unique<Twb_Commute>();
  MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
}

ScopedRequestBuilder::~ScopedRequestBuilder() {
  // The builder was constructed on *Commute, so it goes first.
  MsgSender.reset();
  Commute.reset();
}

std::vector<std::string> ScopedRequestBuilder::Queued() const {
  std::vector<std::string> all(Commute->FPriorityQueue.begin(), Commute->FPriorityQueue.end());
  all.insert(all.end(), Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end());
  return all;
}

void ScopedRequestBuilder::Clear() {
  Commute->FPriorityQueue.clear();
  Commute->FThrottledQueue.clear();
}
