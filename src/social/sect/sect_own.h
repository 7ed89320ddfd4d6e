#pragma once
// The own character as the sect windows and handlers see him: his man on
// the map, his directory record and his id (his sect is the own
// character's, role/wb_role_type.h's OwnSectId); and the sect records of the
// sect directory.
#include <cstdint>
#include <string>

class Twb_Man;
class Twb_Player;
class Twb_Faction;

Twb_Man* SectOwnMan();
Twb_Player* SectOwnPlayer();
int32_t SectOwnId();   // 0 without the own man
// The sect's record of the directory, nullptr when absent.
Twb_Faction* SectRecord(uint16_t SectId);
// The own character is the master of the own sect.
bool OwnIsSectMaster();
// A player of the directory by id or by name (case-insensitive); nullptr.
Twb_Player* SectPlayer(int32_t Id);
Twb_Player* SectPlayerByName(const std::string& Name);
