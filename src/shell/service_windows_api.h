#pragma once
// The service windows the core's choices and the features' messages open
// while the events own them: the inlay and strengthening window, the zodiac
// draw strip with the visa stamp's texts and the tip window. The owner
// installs its calls at the composition point (InstallAllServiceWindows);
// the table is filled at its first use. A call left unset opens nothing and
// gives no text.
#include <cstdint>
#include <string>

struct TServiceWindowsApi {
  // Opens the inlay and strengthening window in Mode (1-4) afresh, closing
  // the one open.
  void (*OpenInlay)(uint8_t Mode) = nullptr;
  // Plays the zodiac draw strip for the drawn sign (1-12).
  void (*StartZodiacDraw)(uint8_t Sign) = nullptr;
  // Text 1-14 of the visa stamp (GB); "" for another number.
  std::string (*VisaText)(int32_t Number) = nullptr;
  // The command menu's tip window with Text; the open one closes first.
  void (*ShowTip)(const std::string& Text) = nullptr;
};

// The client's service windows, installed at the first call.
const TServiceWindowsApi& ServiceWindows();

// Defined at the composition point: every owner's calls.
void InstallAllServiceWindows(TServiceWindowsApi& Api);

namespace Events { void InstallServiceWindows(TServiceWindowsApi& Api); }  // src/events
