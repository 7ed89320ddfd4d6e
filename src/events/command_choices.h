#pragma once
// The choice handlers the command menu and the inventory open, at their
// least until the events subsystem is built: the self-castration warning,
// the companion's feeding amount and the player the seeking item looks for.
#include <cstdint>
#include <string>

// The self-castration: refused to women ("女生无法使用此功能") and to the
// castrated ("你已自宫过了"); otherwise the warning window, made once and
// registered.
void ShowCastrateInfo();

// The number of companion food pieces (the command window's item in use) to
// feed: Cancel does nothing; above 250 or above the unlocked pieces like it
// "请输入正确数字"; otherwise 9B 40, the item code and the amount (2 bytes
// each).
void BeastFeedAmount(bool OK, int32_t Amount);

// The player the seeking item (48021) looks for: Cancel does nothing; a
// name not in the player directory "此人目前不在线上"; otherwise A3 0E, the
// player's id:4 and the item's charges, and one piece of 48021 leaves the
// bags.
void SeekPlayerAnswer(bool OK, const std::string& Name);
