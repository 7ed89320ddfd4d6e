#pragma once
// The organisation member rank window: a name editor and a rank (mode 2) or
// title (mode 1) editor with OK and Cancel. At its least until the
// organisation windows are built: it keeps its mode and its call-back, and
// Answer gives the call-back the text the window would make.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_OrgRankForm : public Twb_Form {
public:
  using TAnswer = std::function<void(bool OK, const std::string& Text)>;
  Twb_OrgRankForm();
  // Lays the window out for mode 1 (name and title) or 2 (name and rank).
  void SetupMode(uint8_t Mode) { FMode = Mode; }
  // Clears both editors, shows the window modally; its answer goes to
  // Callback.
  void OpenWithCallback(TAnswer Callback);
  // The answer of OK or Cancel: the name's length in decimal digits,
  // "@#@", the name and the second field.
  void Answer(bool OK, const std::string& Name, const std::string& Second);

  uint8_t FMode = 0;
  TAnswer FCallback;
};

// Made on demand by the organisation directory's rules button.
extern std::unique_ptr<Twb_OrgRankForm> OrgRankForm;

// The window that expels members of the own organisation, at its least:
// made once, then opened.
class TZov_ExpelGang : public TSolidForm {
public:
  void Open() { SetVisible(true); }
};
extern std::unique_ptr<TZov_ExpelGang> ExpelGang;
