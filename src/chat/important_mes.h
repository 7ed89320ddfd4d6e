#pragma once
// The important-notice strip: a one-line ticker near the bottom of the
// screen that scrolls the server's standing text from right to left, over
// and over (queued again each time the queue runs empty). Made by the world
// stage outside match mode.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chat/notice_ticker.h"
#include "ui/wb_menu_controls.h"

class Tpelk_ImportantMes : public Tpelk_FloatForm {
public:
  static constexpr int32_t VisibleChars = 29;  // (Width - 32) div 8

  // At (549, 570), 270 x 34, border 8, stepping every 250 ms; Draggable 0
  // makes it fixed.
  explicit Tpelk_ImportantMes(int32_t Draggable);

  // Queues Text at least six cells after the texts before it, and never
  // inside the strip's visible part.
  void AddNotice(const std::string& Text, uint8_t Colour);
  // The server's new standing text (cut to what the ticker keeps), queued
  // once at once.
  void ShowImportantText(const std::string& Text);
  // One frame: steps the first entry on, drops it when it is out, draws.
  void DrawTicker();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  // Queued texts, oldest first: at most MaxTickerNotices, each cut to
  // MaxTickerTextBytes (notice_ticker.h).
  std::vector<TTickerNotice> FNotices;
  int32_t FScrollPos = 0;  // bytes of the first entry, lead-in included, scrolled out
  uint32_t FStepStamp = 0;
  static constexpr int32_t FStepDelay = 250;
  std::string FStandingText;  // cut to MaxTickerTextBytes, as every queued text

private:
  // The screen y of the texts by the control panel's layout; -1 draws none.
  int32_t TextTop() const;
};
extern std::unique_ptr<Tpelk_ImportantMes> ImportantMes;
