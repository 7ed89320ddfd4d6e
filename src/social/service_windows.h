#pragma once
// The social features that NPC services open, at their least until the
// social subsystem is built: the bounty hunter handler and the numbered NPC
// dialogue of headquarters and scripted battles.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class TVW_PrizeHunterHandle {
public:
  void AskBountyTarget() { FCalls.push_back("AskBountyTarget"); }
  void ApplyHunterPermit() { FCalls.push_back("ApplyHunterPermit"); }
  std::vector<std::string> FCalls;
};
extern std::unique_ptr<TVW_PrizeHunterHandle> VW_PrizeHunterHandle;

// Made with its kind (3 or 4).
class TDorv_NpcTalk : public TSolidForm {
public:
  explicit TDorv_NpcTalk(uint8_t Kind) : FKind(Kind) {}
  uint8_t FKind;
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<TDorv_NpcTalk> Dorv_NpcTalk;
