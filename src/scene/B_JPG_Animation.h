#pragma once
// The JPEG animation window (TB_JPGAnim): a small modal window that plays a
// short animation of 240 x 180 JPEG frames from "pic\smlanti.mrg" over a
// decorated background, each frame for its delay, then closes itself and
// calls OnEnd. The command menu shows it before two of its commands. At most
// one is open, in JPGAnim. The animation moves only while the window is
// painted, timed by the tick clock.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/wb_menu.h"

class TIJL_JpgToBmp;
class Twb_Mem8bit;
class Twb_MrgFile;
class Twb_PlainPic;

// Bytes of the buffer a decoded frame lands in (a 240 x 180 frame needs
// 129,600 of them).
constexpr size_t JPGAnimFrameBufferSize = 172810;

class TB_JPGAnim : public Twb_Form {
public:
  // At 273, 130, 254 x 194: the background "antibg" of "pic\DorvGame4.mrg"
  // and the frames of Kind (0 or 1; other kinds have no frames), frame 0
  // loaded.
  explicit TB_JPGAnim(uint8_t Kind);
  ~TB_JPGAnim() override;

  std::vector<uint8_t> FrameBuffer;
  std::unique_ptr<Twb_PlainPic> FramePicture;
  std::unique_ptr<TIJL_JpgToBmp> Decoder;
  std::unique_ptr<Twb_MrgFile> FrameArchive;
  // The entry index of every frame in play order; -1 for a name the archive
  // lacks.
  std::vector<int32_t> Frames;
  std::unique_ptr<Twb_Mem8bit> Background;
  uint8_t FrameIndex = 0;
  uint32_t FrameTime = 0;   // tick clock when the frame on show was loaded
  uint32_t FrameDelay = 0;  // milliseconds it stays
  uint8_t Kind;
  // Set by the opener after Show; called once when the animation ends.
  TNotifyEvent OnEnd;

  // Makes, registers and shows the window of Kind unless one is open; then
  // activates the open one (a second Show does not restart it).
  static void Show(uint8_t Kind);
  // Focuses the window and makes it modal.
  void Activate();
  // Ends the modal state and hands the window to the window manager, which
  // frees it at its next flush; JPGAnim becomes empty.
  static void Close();

  // The frames of kind 0 (157 "T1" frames) and kind 1 (239 "T2" frames).
  void LoadFrames1();
  void LoadFrames2();
  // Once the frame's delay has passed: the next frame, or at the end OnEnd
  // and Close.
  void Animate();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  // The frame names and delays of one kind.
  struct FrameSet;

private:
  void LoadFrames(const FrameSet& Set);
  // Decodes the frame at FrameIndex into FrameBuffer and FramePicture; a
  // frame that cannot be read leaves the previous one.
  void LoadFrame();
};

extern std::unique_ptr<TB_JPGAnim> JPGAnim;
