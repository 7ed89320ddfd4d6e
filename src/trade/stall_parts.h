#pragma once
// Helpers the stall windows of both variants share.
#include <cstdint>
#include <string>

#include "role/wb_role_records.h"
#include "ui/wb_menu_type.h"

class Twb_Form;
class Twb_GrBasic;
class Twb_Editor;

// A request of family 160 with its sub-code and payload.
void SendStallRequest(uint8_t SubCode, const std::string& Payload);
// Shown, focused (Focus, or the window) and modal.
void ShowStallWindowModal(Twb_Form& Window, Twb_GrBasic* Focus);
// Text on the window at (Left + X, Top + Y); FontSize 2 is the large font.
void StallText(const Twb_Form& Window, int32_t X, int32_t Y, TColor565 Colour, const std::string& Text,
               int32_t FontSize = 0, int32_t LineHeight = 20, int32_t Wrap = 500);
// An editor of the stall windows: picture, at most MaxLength bytes (0: no
// limit), enabled.
Twb_Editor* StallEditor(Twb_Form* Window, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                        const char* Picture, int32_t MaxLength);
// The value of a digit string, saturating at 4,294,967,295 however many
// digits it has.
uint32_t StallDigitsValue(const std::string& Digits);
// The unit price as the hints show it: the wanted item's name, " X " and
// its count, then " 金钱 " and the money ("金钱 " and the money alone).
std::string StallPriceText(const TStallEntry& Entry);
// The stall item's information panel centred at (X, Y).
void ShowStallItemInfo(const TStallEntry& Entry, int32_t X, int32_t Y);
// The room a stall of the variant needs around the own man at (X, Y) by
// the scene mode; false after the notice that refuses the set-up.
enum class TStallVariant : uint8_t;
bool StallRoomFree(TStallVariant Variant, int32_t X, int32_t Y);
