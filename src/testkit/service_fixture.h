#pragma once
// A test of the NPC services and feature commands: the effect fixture with
// the window manager, the shared dialogs, the cursor and the command menu;
// item rows for the codes a test gives the own character; every window and
// handler the services make is freed after each test.
#include <cstdint>
#include <string>
#include <vector>

#include "testkit/effect_fixture.h"

class ServiceFixture : public EffectFixture {
protected:
  ServiceFixture();
  ~ServiceFixture() override;

public:
  // Runs effect Type with Parameter (and Parameter2) from Source at the
  // head of the queue, a plain effect queued behind it; answers how many
  // effects are left (1 ended, 2 waits).
  int32_t Run(uint8_t Type, int32_t Parameter, int32_t Parameter2 = 0,
              const TEffectSource& Source = {});
  int32_t Service(int32_t Number, const TEffectSource& Source = {}) {
    return Run(19, Number, 0, Source);
  }
  int32_t Command(int32_t Number, int32_t Argument, const TEffectSource& Source = {}) {
    return Run(27, Number, Argument, Source);
  }
  // Count pieces of Code (an item row of Kind made for it) in the own
  // character's bags, with Charges each.
  void Give(uint16_t Code, int32_t Count = 1, uint8_t Charges = 0, uint8_t Kind = 40);
  // Puts the own man in a team of Members members besides the leader;
  // Leads: the own man leads it.
  void Team(int32_t Members, bool Leads);
  // Requests as hex text ("31 0C 02"), and the notices, since the last call.
  std::vector<std::string> Sent();
  std::vector<std::string> TakeNotices();
  std::vector<uint16_t> FCodes;
};
