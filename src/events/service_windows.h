#pragma once
// The event windows that NPC services and feature commands open, at their
// least until the events subsystem is built: the item socket window (an
// open one is closed before a new one opens), the offline self-study window
// and the zodiac ball window.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class TGorp_Inlay : public TSolidForm {
public:
  explicit TGorp_Inlay(uint8_t Kind) : FKind(Kind) {}
  uint8_t FKind;
  // Closes the open socket window, if any.
  static void CloseCurrent();
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<TGorp_Inlay> Gorp_Inlay;

class TGorp_LogoutStudy : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<TGorp_LogoutStudy> Gorp_LogoutStudy;

class TGorp_SelBallForm : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<TGorp_SelBallForm> Gorp_SelBallForm;
