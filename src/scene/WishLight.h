#pragma once
// The wish lanterns of the lantern festival: 36 lanterns on map 2808. A
// player clicks an empty lantern, the server lets him write a wish of up to
// 100 bytes into it, and from then on the lantern glows, shows the wisher's
// name under the mouse and the wish in a reading window when clicked. Each
// player may wish once a day.
//
// The handler (WishLightHandler) owns the lanterns and exists from the
// festival's switch on; the map view collects and draws the lanterns on map
// 2808; the writing window (EditWishMsg) opens on the server's word, the
// reading window (ReadWishMsg) on a click on a wished lantern.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/map_object.h"
#include "ui/wb_menu.h"

class TDorv_Memo;

class Tpelk_WishLight : public TMapObject {
public:
  static constexpr int32_t FrameWidth = 95, FrameHeight = 204, Frames = 5;

  Tpelk_WishLight(int32_t Number, int32_t X, int32_t Y, int32_t Picture);

  // The map view's draw: the animation step, the frame into the colour
  // buffer, the glow of a wished lantern into the light map, the hit test.
  // Only on map 2808.
  void PaintOnMap(int32_t ViewLeft, int32_t ViewTop) override;
  // "许愿者：" and the wisher of a wished lantern, on the frame surface.
  void PaintLabel() override;
  void MapPress(int32_t, int32_t) override { Click(); }
  // Reads the wish, refuses a second wish of the day, or asks to wish.
  void Click();

  int32_t FBlink = 0;  // selects the glow's frame
  int32_t FFrame = 0;
  int32_t FX, FY;      // map point of the picture's top-left corner
  int32_t FNumber;     // 1-36
  int32_t FPicture;    // "glt001" or "glt002" of the interface picture cache
  uint32_t FLastStep = 0;
  uint8_t FHasWish = 0;
  std::string FWisher;  // GB
  // GB, at most WishBytes: the reading window wraps it at 270 pixels in
  // lines of 20 over the 210 pixels below its title, some 450 bytes, and the
  // writing window takes 100; a longer text from the server is cut.
  std::string FWish;
  static constexpr size_t WishBytes = 512;

private:
  void PaintGlow(int32_t CentreX, int32_t CentreY) const;
};

// The glow of a festival lantern centred on the screen point: light pair
// Kind (1-4) of the mask pictures, its first or second picture by Blink,
// into the light map. Only while the own man stands on the scene's map.
void PaintLanternGlow(int32_t Kind, int32_t Blink, int32_t CentreX, int32_t CentreY);

class Tpelk_WhishLightHandler {
public:
  static constexpr int32_t LanternCount = 36;
  static constexpr uint16_t FestivalMap = 2808;

  // The 36 lanterns at their places, empty.
  Tpelk_WhishLightHandler();
  ~Tpelk_WhishLightHandler();
  // Frees the lanterns and the shared handler; WishLightHandler becomes
  // empty.
  static void FreeAll();
  // On map 2808: the lanterns about the view into the map view's draw list.
  void CollectDrawList(int32_t ViewLeft, int32_t ViewTop);
  // Lantern Number gets the wish of PlayerId; false, and nothing changed,
  // for a number outside 1-36.
  bool ApplyWish(int32_t PlayerId, int32_t Number, const std::string& Text);
  Tpelk_WishLight* Lantern(int32_t Number) const;

  std::array<std::unique_ptr<Tpelk_WishLight>, LanternCount + 1> FLights;  // 1-36 used
  uint8_t FCurrentLantern = 0;
  uint8_t FWishedToday = 0;
};

// The window in which a wish is written (modal; freed when closed).
class Tpelk_EditWishMsg : public Twb_Form {
public:
  Tpelk_EditWishMsg();
  ~Tpelk_EditWishMsg() override;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void Open();
  // Sends the memo's lines as one text for the current lantern and closes;
  // an empty wish is refused and the window stays.
  void OkClick();
  // Ends the modal state and lets the window go; EditWishMsg becomes empty.
  static void Close();

  TDorv_Memo* FMemo;
  Twb_Button* FOkButton;
  int32_t FTitle1 = -1, FTitle2 = -1;
};

// The window that shows a wish (modal; any click closes it).
class Tpelk_ReadWishMsg : public Twb_Form {
public:
  Tpelk_ReadWishMsg();
  void Open(int32_t Lantern);
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  static void Close();

  int32_t FLantern = 0;
};

extern std::unique_ptr<Tpelk_WhishLightHandler> WishLightHandler;
extern std::unique_ptr<Tpelk_EditWishMsg> EditWishMsg;
extern std::unique_ptr<Tpelk_ReadWishMsg> ReadWishMsg;

// Makes the writing window when missing and opens it (the server's answer
// that the player may wish on the current lantern).
void OpenEditWishMsg();
