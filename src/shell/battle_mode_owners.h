#pragma once
// The owners of battle kinds and battle-start hooks: each registers its
// entries, and RegisterAllBattleModes calls them in the order a battle's
// start ran them.
class TBattleModes;

namespace Contests { void RegisterBattleModes(TBattleModes& Modes); }  // src/contests
namespace Trade { void RegisterBattleModes(TBattleModes& Modes); }     // src/trade
namespace Travel { void RegisterBattleModes(TBattleModes& Modes); }    // src/travel
namespace Housing { void RegisterBattleModes(TBattleModes& Modes); }   // src/housing

void RegisterAllBattleModes(TBattleModes& Modes);
// The client's table (BattleModes()) filled once; InstallGameSeams calls it.
void InstallBattleModes();
