#pragma once
// The created arts' messages on the created-art fixture: a press as the
// player makes it, and the own character meeting the sets' requirements.
#include <cstdint>

#include "platform/app.h"
#include "role/wb_role.h"
#include "testkit/created_art_fixture.h"
#include "ui/wb_menu.h"

class CreatedArtMessages : public CreatedArtFixture {
protected:
  static void PressAt(int32_t X, int32_t Y) {
    MenuHandler->MouseMove(0, X, Y);
    MenuHandler->Paint();
    MenuHandler->MouseDown(mbLeft, 0, X, Y);
    MenuHandler->MouseUp(mbLeft, 0, X, Y);
    MenuHandler->FlushQueues();
  }
  // The own character meets the requirements of sets 1 to Sets.
  void MeetSets(int32_t Sets) {
    static const uint32_t Battle[] = {0, 5000000, 10000000, 20000000};
    static const uint16_t Inner[] = {0, 60, 80, 100};
    static const uint32_t Fame[] = {0, 2000, 5000, 10000};
    static const uint8_t Insight[] = {0, 45, 50, 55};
    OwnRole->FBattleExpLow = Battle[Sets];
    OwnRole->FBasicSkills[5].Level = Inner[Sets];
    OwnRole->FFame = OwnRole->FWorldExp = Fame[Sets];
    OwnRole->FInsight = Insight[Sets];
    OwnRole->FLearnPoints = Sets ? 65200 : 0;
  }
};
