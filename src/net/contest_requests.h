#pragma once
// The requests of the sect battle (its matches, role shop and spoils shop)
// and of the cross-server games: '1' and a sub-code, then small fields,
// queued on the connection (Commute; nothing without one). Integers are
// little-endian. (contest_requests.cpp)
#include <cstdint>
#include <string>

// '1' 0x16: a new sect battle match is opened.
void SendSectBattleOpen();
// '1' 0x17 and the match (1-10): the player joins an opened match.
void SendSectBattleJoin(uint8_t Match);
// '1' 0x18, the match and the camp (0 when none was chosen yet).
void SendSectBattleCamp(uint8_t Match, uint8_t Camp);
// '1' 0x1A, the match and the battlefield code:2 (1750 or 1751).
void SendSectBattleField(uint8_t Match, uint16_t FieldCode);
// '1' 0x1B, the match and 2: the opener starts the battle.
void SendSectBattleStart(uint8_t Match);
// '1' 0x1C 0x02 and the role code:2 (58000-58019) bought with spoils.
void SendSpoilsRole(uint16_t RoleCode);
// '1' 0x1C 0x03 and the item code:2 bought with spoils.
void SendSpoilsItem(uint16_t ItemCode);

// '1' 0x21 and the host id:4: the player joins that host's game.
void SendCrossGameJoin(int32_t HostId);
// '1' 0x22 and the own seat (1-16): a player who is not the host leaves.
void SendCrossGameLeave(uint8_t Seat);
// '1' 0x23, the camp (1 or 2) and the own seat: the seat moves to the camp.
void SendCrossGameCamp(uint8_t Camp, uint8_t Seat);
// '1' 0x24, the action (1 open, 2 close) and an empty seat: from the host.
void SendCrossGameSeat(uint8_t Action, uint8_t Seat);
// '1' 0x25, the player id:4 and the seat: the host removes the player.
void SendCrossGameRemove(int32_t PlayerId, uint8_t Seat);
// '1' 0x26 and the game's mode byte the host sets.
void SendCrossGameMode(uint8_t Mode);
// '1' 0x27 and the name bytes (1-16, no length byte); nothing for another
// length.
void SendCrossGameCreate(const std::string& Name);
// '1' 0x28: the host dissolves the game.
void SendCrossGameDissolve();
// '1' 0x29: the host starts the battle.
void SendCrossGameStart();
// '1' 0x2C or 0x2D and the own seat: the seat is confirmed, or the
// confirmation withdrawn.
void SendCrossGameConfirm(uint8_t Seat, bool Confirmed);
