#pragma once
// The choices of the sea headquarters' lists in the shared list window: its
// services (NPC service 132) and the side taken in the headquarters war
// (effect 44). Each list's builder stores its handler in the window's
// OnChoose.
#include <cstdint>

// "海上总坛": 1 arranging the headquarters (ranks 1-7 of the holding
// organisation; a lower rank "组织位阶不够"; not the holder: nothing),
// 2 the special composition (category 99), 3 the sacred beast's feeding,
// 4 the buying price (the leader only, "您不是帮主,无法使用此指令").
void SeaHeadquartersChoice(int32_t Row);
// The side in the headquarters war: 1 attack (refused to the holding
// organisation and to a ghost boat), 2 defend; 3 nothing.
void HeadquartersWarSideChoice(int32_t Row);
