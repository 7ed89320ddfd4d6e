#pragma once
// What the command families of the command menu share: the own man and
// character, the scene lists, the object a target pick found, arming a
// pick, the shared questions and the start of a prepared battle. Used by
// the wb_commandform_*.cpp files only.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/wb_range.h"
#include "frame/wb_commandform.h"
#include "world/wb_man_type.h"

class Twb_Car;
class Twb_Group;
class Twb_Hunter;
class Twb_Man;
class Twb_NPC;

namespace CommandMenu {

// The own character's id (0 without one).
int32_t OwnId();
bool InWideStaffRange();
bool InReservedIdRange();

// The team the own man belongs to, nullptr when none.
Twb_Group* OwnTeam();

// Whether one of the counted slots of bag 3 holds Item.
bool Bag3Holds(uint16_t Item);

// Scenes where no fight starts and no team is formed or recruited for.
constexpr TRange NoFightScenes[] = {
    {1206, 1206}, {2106, 2106}, {2206, 2206}, {2446, 2446}, {2505, 2505},
    {3102, 3102}, {4103, 4103}, {4306, 4306}, {4385, 4385}, {5102, 5102},
    {5202, 5202}, {6460, 6462}, {17108, 17108}};
// The players' houses.
constexpr TRange HouseScenes[] = {{21000, 21009}, {22000, 22006}, {23001, 24500}};
// The inns, where nobody is attacked.
constexpr TRange InnScenes[] = {{1309, 1310}, {2822, 2823}, {3309, 3310}, {3320, 3321}};

// The cursor shape of a pick of another character.
constexpr int32_t PickShape = 6;
// The cursor shapes of the intimacy pick (the spouse for the love message)
// and of the gift pick; each picks again after every click.
constexpr int32_t IntimacyShape = 61, GiftShape = 101;
// A contest runs on the stage.
bool ContestRunning();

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

// The own man stops, every cursor mode ends (unless EndCursorModes is
// false), the scene prepares the battle against Target with the start
// values given and the start request goes out with the set-up the
// preparation left in the battle controller. Second is the request's first
// id: the battle number when -1.
void StartPreparedBattle(int32_t Target, uint8_t StartKind, uint8_t StartFlag, uint8_t TargetKind,
                         uint8_t SideA, uint8_t SideB, int32_t Second = -1,
                         bool EndCursorModes = true);

}  // namespace CommandMenu

class TDorv_Form;
namespace CommandMenu {
// The shared list window set up empty at these bounds with this picture
// (made and registered when missing); nullptr while an open list keeps it.
TDorv_Form* BeginList(int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                      const char* Picture);
}  // namespace CommandMenu
