#pragma once
// The pictures and texts the controls draw (wb_menu_pictures.cpp); light,
// for the code that draws on the back surface without the toolkit's
// classes.
#include <cstdint>
#include <string>

#include "platform/rect.h"
#include "ui/wb_menu_type.h"

class Twb_MemSur;

// Interface pictures by number through the interface picture cache; item
// icons through the item picture store. All draw on BackSurface and do
// nothing while it, or the store, is absent.
int32_t MenuPictureNumber(const std::string& Name);  // -1 when no picture has the name
void DrawMenuPicture(int32_t Picture, int32_t X, int32_t Y, bool Transparent);
void DrawMenuPictureRect(int32_t Picture, int32_t X, int32_t Y, const TRect& Source,
                         bool Transparent);
bool MenuPictureOpaqueAt(int32_t Picture, int32_t X, int32_t Y);
int32_t MenuPictureHeight(int32_t Picture);  // 0 without the picture or the cache
int32_t MenuPictureWidth(int32_t Picture);   // 0 without the picture or the cache
void DrawItemIcon(int32_t Picture, int32_t X, int32_t Y);
// Copies the item icon onto the drag icon surface.
void SetItemDragIcon(int32_t Picture);
// Draws the drag icon surface, keyed, with its top-left at the frame point
// (X, Y).
void DrawItemDragIcon(int32_t X, int32_t Y);
// Text through the text renderer with the font of FontSize (0 small, 1
// middle, 2 large), on BackSurface; nothing while either is absent.
// FontColor is a font colour value as the renderer takes it (RGB565, any
// value past 65534 white).
void DrawControlText(int32_t FontSize, int32_t X, int32_t Y, int32_t Style, int32_t FontColor,
                     TColor565 BackColor, int32_t WrapWidth, int32_t LineHeight,
                     const std::string& Text, bool Transparent);
// Fills Rect (right and bottom outside) of BackSurface with Colour.
void FillControlRect(const TRect& Rect, TColor565 Colour);
// The scene's part of the frame surface: the top 800 x 490 pixels, above
// the control panel.
constexpr int32_t SceneAreaWidth = 800, SceneAreaHeight = 490;
// The part Source of Picture (cut to the picture) added onto BackSurface
// with its top-left at (X, Y), each channel saturating and pixels of Key
// skipped, cut to the scene area; the surface is locked only when some of
// it lies there.
void AddToSceneArea(const Twb_MemSur& Picture, const TRect& Source, int32_t X, int32_t Y, TColor565 Key);
// Width of Text set on one line in the font of FontSize with Style.
int32_t ControlTextWidth(int32_t FontSize, const std::string& Text, int32_t Style);
