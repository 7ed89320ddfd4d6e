#pragma once
// The treasure-box picture window (TZov_ShowBmp), at its least: registered
// when first made, it keeps the mode it was shown in.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class TZov_ShowBmp : public TSolidForm {
public:
  TZov_ShowBmp();
  int32_t FMode = -1;
  // Shows the window in mode 0-3.
  void Show(int32_t Mode);
};

extern std::unique_ptr<TZov_ShowBmp> Zov_ShowBmp;

// Makes and registers the window when it does not exist.
TZov_ShowBmp& TreasurePictures();
