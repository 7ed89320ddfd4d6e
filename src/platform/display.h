#pragma once
// The frame surface and its presentation. The program presents through the
// surface of an SDL2 window; tests use a headless display that
// keeps the last presented frame and can write it out as BMP or PNG. Frames
// are 5-6-5 or 5-5-5 pixels, as the display says.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/bitmap24.h"
#include "platform/surface.h"

class Display {
public:
  virtual ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // The surface the frame is drawn on.
  Surface& Frame() { return FFrame; }
  const Surface& Frame() const { return FFrame; }
  // True when the display's pixels are 5-5-5 (red mask 0x7C00).
  bool Rgb555() const { return FRgb555; }
  // Shows the frame surface as it is now.
  virtual void Present() = 0;
  // Whether the last Present showed other pixels than the one before it (the
  // first one always does).
  bool LastPresentChanged() const { return FPresentChanged; }
  // A 24-bit copy of the frame as it was last presented (what the player
  // sees, not the frame being drawn); black before the first Present.
  Bitmap24 PresentedBitmap() const;

protected:
  Display(int32_t Width, int32_t Height, bool Rgb555);
  // The pixels of the last presented frame, rows of Frame().Pitch() bytes;
  // nullptr before the first Present.
  virtual const uint8_t* PresentedBits() const = 0;
  bool FPresentChanged = false;

private:
  Surface FFrame;
  bool FRgb555;
};

class HeadlessDisplay : public Display {
public:
  explicit HeadlessDisplay(int32_t Width = 800, int32_t Height = 600, bool Rgb555 = false);

  void Present() override;
  // A copy of the frame as it was at the last Present.
  const Surface& LastFrame() const { return FLast; }
  int32_t PresentCount() const { return FPresentCount; }
  // Write the last presented frame; raise EInOutError on failure.
  void WriteBmp(const std::string& Path) const;
  void WritePng(const std::string& Path) const;

private:
  const uint8_t* PresentedBits() const override;
  Surface FLast;
  int32_t FPresentCount = 0;
};

// An 800 x 600 window presenting through SDL2. Open returns nullptr and sets
// Error when no window can be made (no video device, for instance). A full
// screen or resizable window scales the frame to its size, keeping its
// proportions; mouse events then still come in frame points.
class SdlDisplay : public Display {
public:
  static std::unique_ptr<SdlDisplay> Open(const std::string& Title, bool Rgb555,
                                          std::string& Error, bool FullScreen = false,
                                          bool Resizable = false);
  ~SdlDisplay() override;
  void Present() override;
  // The window's title, UTF-8.
  void SetTitle(const std::string& Utf8Title);
  // Places the desktop input method's candidate window below the frame
  // rectangle (X, Y, Width, Height), scaled as the window shows the frame.
  void SetTextInputRect(int32_t X, int32_t Y, int32_t Width, int32_t Height);
  // Turns a point of the window into a point of the frame, as the window
  // shows the frame (scaled and centred when their sizes differ).
  void WindowToFrame(int32_t& X, int32_t& Y) const;
  // The window lost what it showed (exposed, resized): the next Present
  // sends the frame even when it has not changed.
  void Invalidate();

private:
  struct Impl;
  SdlDisplay(bool Rgb555, std::unique_ptr<Impl> State);
  const uint8_t* PresentedBits() const override;
  std::unique_ptr<Impl> FImpl;
};

// Writes a surface of 5-6-5 (or, with Rgb555, 5-5-5) pixels as a 24-bit BMP
// or an 8-bit RGB PNG; the channels are widened by repeating their top bits.
// Raise EInOutError on failure.
void WriteSurfaceBmp(const Surface& Source, bool Rgb555, const std::string& Path);
void WriteSurfacePng(const Surface& Source, bool Rgb555, const std::string& Path);

// Draws the display test pattern on an SDL window, writes the drawn frame as
// a BMP to ReferencePath, prints "ready" and keeps the window up until
// standard input closes (at most 60 s). Returns the program's exit code.
int RunDisplaySelfTest(bool Rgb555, const std::string& ReferencePath);
// The test pattern itself: bands, gradients, keyed and stretched copies.
void DrawDisplayTestPattern(Surface& Frame, bool Rgb555);
