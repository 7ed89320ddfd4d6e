#pragma once
// The box picture (TZov_ShowBmp): after the player confirms a box or key
// item, a closed box for one second and an opened one for the next 1.4
// seconds; then it sends the request of its kind and goes. The server's
// answer opens the matching luck window.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class TZov_ShowBmp : public Twb_Form {
public:
  static constexpr int32_t Left = 120, Top = 10, Width = 680, Height = 520;
  static constexpr uint32_t OpenAfter = 1000, LivesFor = 2400;
  TZov_ShowBmp();
  // Kind 0-3: which box, and which request it sends at its end.
  void Open(int32_t Kind);
  // Sends the kind's request, drops the modal state and lets the window go.
  void Finish();
  // The opened box shows once a second has passed.
  bool ShowsOpenBox() const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  uint32_t FOpenTime = 0;
  int32_t FClosedBoxPicture = -1, FOpenBoxPicture = -1, FBoxStripPicture = -1;
  uint8_t FKind = 0;
};

extern std::unique_ptr<TZov_ShowBmp> Zov_ShowBmp;

// The box picture, made and registered when it does not exist.
TZov_ShowBmp& TreasurePictures();
