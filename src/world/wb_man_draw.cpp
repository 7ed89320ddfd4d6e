// Characters drawn on the map: the figure at the foot point and the name
// label.
#include <cmath>
#include <cstdlib>

#include "engine/groleuse.h"
#include "engine/hit_target.h"
#include "engine/wb_graph.h"
#include "scene/wb_mapctrl.h"
#include "ui/wb_menu.h"
#include "world/wb_man.h"

namespace {

// The composer's actions of a standing and a walking figure.
constexpr uint8_t StandAction = 1;
constexpr uint8_t WalkAction = 2;
// A man's marker where the data holds no figure: a box over the foot point.
constexpr int32_t MarkerWidth = 24;
constexpr int32_t MarkerHeight = 56;
constexpr TColor565 MarkerColour = 0xFB20;  // orange
constexpr TColor565 MarkerFoot = 0x0000;
constexpr TColor565 LabelColour = 0xFFFF;
constexpr TColor565 LabelShadow = 0x0000;

bool FigureHasPictures(uint8_t Figure, uint8_t Action, int32_t Direction) {
  if (!MainRole) return false;
  int32_t slot = -1;
  MainRole->LoadBodyFrames(Figure, Action, Direction, 0, slot);
  return slot >= 0;
}

void FillBox(Twb_PlainPic& Target, const TRect& Box, TColor565 Colour) {
  const TRect clipped = IntersectRect(Box, TRect{0, 0, Target.Width, Target.Height});
  for (int32_t y = clipped.Top; y < clipped.Bottom; ++y) {
    TColor565* row = Target.ScanLine(y);
    for (int32_t x = clipped.Left; x < clipped.Right; ++x) row[x] = Colour;
  }
}

bool MouseOn(const TRect& Box) {
  return MenuHandler && Box.Contains(MenuHandler->MouseX, MenuHandler->MouseY);
}

}  // namespace

void Twb_Man::PaintOnMap(int32_t ViewLeft, int32_t ViewTop) {
  if (!BackBuffer) return;
  FScreenX = FPosX - ViewLeft;
  FScreenY = FPosY - ViewTop;
  // The cells the lightness jump can reach, under the own man's figure.
  if (wb_Mans && wb_Mans->JumpMode && IsOwnMan()) wb_Mans->DrawJumpRange(ViewLeft, ViewTop);
  const uint8_t action = FActionState == Twb_Man::Walking ? WalkAction : StandAction;
  if (FigureHasPictures(GetFigure(), action, FDirection)) {
    uint16_t codes[3] = {uint16_t(FEquip[0].ItemId), uint16_t(FEquip[1].ItemId), uint16_t(FEquip[2].ItemId)};
    if (MenuHandler) {
      SpriteHitX = MenuHandler->MouseX;
      SpriteHitY = MenuHandler->MouseY;
    }
    MainRole->DrawRole(FScreenX, FScreenY, this, GetFigure(), action, FDirection, 0, codes, *BackBuffer,
                       0, false, true, true, 0, 0, 0);
    FDrawnRect = TRect{FScreenX - 32, FScreenY - 96, FScreenX + 32, FScreenY + 8};
    for (TSingleFlashPicDraw& flash : FFlashPics) flash.Draw(FPosX, FPosY, ViewLeft, ViewTop);
    return;
  }
  FDrawnRect = TRect{FScreenX - MarkerWidth / 2, FScreenY - MarkerHeight, FScreenX + MarkerWidth / 2,
                     FScreenY};
  FillBox(*BackBuffer, FDrawnRect, MarkerColour);
  FillBox(*BackBuffer, TRect{FScreenX - 3, FScreenY - 3, FScreenX + 3, FScreenY + 1}, MarkerFoot);
  if (MouseOn(FDrawnRect)) ReportHit(this);
  for (TSingleFlashPicDraw& flash : FFlashPics) flash.Draw(FPosX, FPosY, ViewLeft, ViewTop);
}

void Twb_Man::PaintNameLabel() {
  const std::string name = GetName();
  if (name.empty()) return;
  const int32_t width = ControlTextWidth(0, name, 0);
  const int32_t x = FScreenX - width / 2, y = FDrawnRect.Top - 16;
  // One line: wide enough that the name never wraps.
  const int32_t wrap = width + 16;
  DrawControlText(0, x + 1, y + 1, 0, LabelShadow, 0, wrap, 14, name, true);
  DrawControlText(0, x, y, 0, LabelColour, 0, wrap, 14, name, true);
}

void Twb_Man::PaintCartLabel() { PaintNameLabel(); }
