#pragma once
// The connection (Commute) and the request builder on it (MsgSender) for the
// lifetime of the object: nothing goes out, the requests stay in the queues
// for the test to read.
#include <string>
#include <vector>

class ScopedRequestBuilder {
public:
  ScopedRequestBuilder();
  ~ScopedRequestBuilder();
  ScopedRequestBuilder(const ScopedRequestBuilder&) = delete;
  ScopedRequestBuilder& operator=(const ScopedRequestBuilder&) = delete;

  // Every queued request, the priority queue first.
  std::vector<std::string> Queued() const;
  void Clear();
};
