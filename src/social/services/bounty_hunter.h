#pragma once
// The bounty hunter's two requests, carried by a handler object the NPC
// services make on first use: the licence, and a bounty posted on a player
// by name and amount. The server decides both.
#include <cstdint>
#include <memory>
#include <string>

class Twb_TextInputForm;

class TVW_PrizeHunterHandle {
public:
  // Makes and registers the handler's own input window for the amount, so
  // that the shared text input can carry the name meanwhile.
  TVW_PrizeHunterHandle();
  // Unregisters and frees the amount window.
  ~TVW_PrizeHunterHandle();
  TVW_PrizeHunterHandle(const TVW_PrizeHunterHandle&) = delete;
  TVW_PrizeHunterHandle& operator=(const TVW_PrizeHunterHandle&) = delete;

  // 'e' alone, unless the PK value is not 0 or bag 3 carries a licence.
  void RequestLicence();
  // Asks the target's name, then the amount; sends 'd' + name + amount
  // when the money covers it.
  void PostBounty();
  void OnTargetName(bool OK, const std::string& Name);
  void OnAmount(bool OK, int32_t Amount);

  std::string FTargetName;  // GB, as typed
  uint32_t FAmount = 0;
  std::unique_ptr<Twb_TextInputForm> FAmountInput;
};
extern std::unique_ptr<TVW_PrizeHunterHandle> VW_PrizeHunterHandle;
