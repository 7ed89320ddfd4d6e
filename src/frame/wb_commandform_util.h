#pragma once
// What the command families of the command menu share: notices, the own man
// and character, the current scene, the object a target pick found, arming
// a pick, the shared questions and the start of a prepared battle. Used by
// the wb_commandform_*.cpp files only.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "frame/wb_commandform.h"
#include "world/wb_man_type.h"

class Twb_Car;
class Twb_Group;
class Twb_Hunter;
class Twb_Man;
class Twb_NPC;

namespace CommandMenu {

// A notice of the chat window in colour 0: Text is UTF-8 source text and
// is turned into GB; NoticeGb takes GB bytes as they are.
void Notice(const char* Text);
void NoticeGb(const std::string& Text);

// The own character's id (0 without one).
int32_t OwnId();
// The current scene number of the scene controller (0 without one).
int32_t Scene();
bool InWideStaffRange();
bool InNarrowStaffRange();

// Merchant looks and figures: 11-18 and 138-145.
bool IsMerchantCode(uint8_t Code);
// The text without blanks and control characters at either end.
std::string Trimmed(const std::string& Text);
// The team the own man belongs to, nullptr when none.
Twb_Group* OwnTeam();

// Whether one of the counted slots of bag 3 holds Item.
bool Bag3Holds(uint16_t Item);

// A list of numbers and ranges, both ends included.
struct TRange {
  int32_t First, Last;
};
bool InRanges(std::initializer_list<TRange> Ranges, int32_t Value);

// What the last frame found under the mouse, nullptr for anything else.
Twb_Man* PickedMan();
Twb_NPC* PickedNpc();
Twb_Car* PickedCar();
Twb_Hunter* PickedHunter();
// The cursor's shape now (0 without a cursor).
int32_t CursorShape();
// Sets the cursor shape and arms a one-shot pick that calls Picked on the
// command menu while the menu still exists.
void PickTarget(int32_t Shape, void (Twb_CommandForm::*Picked)());
// Ends every cursor mode.
void EndCursorMode();

// The shared OK/Cancel question whose answer goes to Answer (OK, Tag).
void Confirm(int32_t Tag, const std::string& PromptGb, void (Twb_CommandForm::*Answer)(bool, int32_t));
// The shared text input whose answer goes to Answer (OK, Text).
void AskText(const std::string& PromptGb, void (Twb_CommandForm::*Answer)(bool, const std::string&));

// The own man stops, every cursor mode ends, the scene prepares the battle
// against Target with the start values given and the start request goes
// out with the set-up the preparation left in the battle controller.
// Second is the request's first id: the battle number when -1.
void StartPreparedBattle(int32_t Target, uint8_t StartKind, uint8_t StartFlag, uint8_t TargetKind,
                         uint8_t SideA, uint8_t SideB, int32_t Second = -1);

}  // namespace CommandMenu

class TDorv_Form;
namespace CommandMenu {
// The shared list window set up empty at these bounds with this picture
// (made and registered when missing); nullptr while an open list keeps it.
TDorv_Form* BeginList(int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                      const char* Picture);
}  // namespace CommandMenu
