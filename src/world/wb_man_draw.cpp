// Characters drawn on the map: the figure at the foot point, the name label,
// the men of the view collected into the map control's draw list, and the
// stand-in walk of the own man.
#include <cmath>
#include <cstdlib>

#include "engine/groleuse.h"
#include "engine/hit_target.h"
#include "engine/wb_graph.h"
#include "scene/wb_mapctrl.h"
#include "ui/wb_menu.h"
#include "world/wb_man.h"

namespace {

constexpr uint8_t Standing = 0;
constexpr uint8_t Walking = 1;
// The composer's actions of a standing and a walking figure.
constexpr uint8_t StandAction = 1;
constexpr uint8_t WalkAction = 2;
// A man's marker where the data holds no figure: a box over the foot point.
constexpr int32_t MarkerWidth = 24;
constexpr int32_t MarkerHeight = 56;
constexpr TColor565 MarkerColour = 0xFB20;  // orange
constexpr TColor565 MarkerFoot = 0x0000;
// How far beyond the view a man still takes part in the frame: a figure
// stands above and around his foot point.
constexpr int32_t CollectMargin = 100;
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

// The facing of a step from (X1, Y1) toward (X2, Y2): 0 up, then
// counter-clockwise to 7 up-right; by the nearest of the eight sectors.
uint8_t FacingOf(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  const double angle = std::atan2(double(Y1 - Y2), double(X2 - X1));  // 0 right, up positive
  int32_t sector = int32_t(std::lround(angle / (std::atan(1.0))));          // -4 .. 4
  sector = (sector + 8) % 8;  // 0 right, 1 up-right, 2 up, .. 6 down, 7 down-right
  return uint8_t((sector + 6) % 8);
}

}  // namespace

void Twb_Man::PaintOnMap(int32_t ViewLeft, int32_t ViewTop) {
  if (!BackBuffer) return;
  FScreenX = FPosX - ViewLeft;
  FScreenY = FPosY - ViewTop;
  const uint8_t action = FActionState == Walking ? WalkAction : StandAction;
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

void Twb_ManManager::CollectDrawList(int32_t ViewLeft, int32_t ViewTop) const {
  if (!MapCtrl || !MyRole) return;
  const TRect near{ViewLeft - CollectMargin, ViewTop - CollectMargin,
                   ViewLeft + Twb_MapCtrl::ViewWidth + CollectMargin,
                   ViewTop + Twb_MapCtrl::ViewHeight + CollectMargin * 2};
  for (int i = 0; i < UsedCount; ++i)
    if (const Twb_Man* man = Men[size_t(i)].get(); man && man->NowMap == MyRole->NowMap && near.Contains(man->FPosX, man->FPosY))
      MapCtrl->AddToDrawList(const_cast<Twb_Man*>(man), 0, man->FPosX, man->FPosY);
}

void Twb_ManManager::Tick() {
  ++FTicks;
  Twb_Man* own = MyRole;
  if (!own) return;
  if (own->FDestX < 0 || own->FDestY < 0) {
    own->FActionState = Standing;
    return;
  }
  const int32_t dx = own->FDestX - own->FPosX, dy = own->FDestY - own->FPosY;
  if (dx == 0 && dy == 0) {
    own->FActionState = Standing;
    own->StopMove();
    return;
  }
  own->FDirection = FacingOf(own->FPosX, own->FPosY, own->FDestX, own->FDestY);
  own->FActionState = Walking;
  const double distance = std::sqrt(double(dx) * dx + double(dy) * dy);
  if (distance <= StandInStep) {
    own->FPosX = own->FDestX;
    own->FPosY = own->FDestY;
    return;
  }
  own->FPosX += int32_t(std::lround(dx * StandInStep / distance));
  own->FPosY += int32_t(std::lround(dy * StandInStep / distance));
}
