// What the river crossing, the assassins, the mud dolls and the inner force
// circles share: the tick-clock gate and the drawing into the back buffer.
#include "engine/wb_graph.h"
#include "games/action/pelk_Game.h"
#include "platform/tick_clock.h"
#include "text/wb_tpu_chin.h"

// Times intervals on the shared tick clock and puts pictures and text into BackBuffer. A gate is
// started once, polled with HasElapsed and started again for the next interval. The drawing
// helpers quietly do nothing when the target, the picture or the text renderer is absent.
TTickGate::TTickGate() : FStart(TickClock.Peek()) {}

void TTickGate::Start() {
  // A gate already running keeps its start time, so calling Start on every frame does not push the
  // end away.
  if (!FIdle) return;
  FStart = TickClock;
  FIdle = false;
}

bool TTickGate::HasElapsed(uint32_t N) {
  // Exactly N counts as elapsed: started at 1000 with N = 200, it answers true from 1200 on, and
  // keeps doing so until Start is called again.
  if (TickClock - FStart < N) return false;
  FIdle = true;
  return true;
}

void PelkDraw(const Twb_PlainPic* Picture, int32_t X, int32_t Y, bool Transparent) {
  if (BackBuffer && BackBuffer->Bits && Picture && Picture->Bits) BackBuffer->Draw(X, Y, *Picture, Transparent);
}

void PelkDraw(const Twb_Mem8bit* Picture, int32_t X, int32_t Y) {
  if (BackBuffer && BackBuffer->Bits && Picture && Picture->Bits) BackBuffer->Draw(X, Y, *Picture, true);
}

void PelkDrawRect(const Twb_Mem8bit* Picture, const TRect& Part, int32_t X, int32_t Y) {
  if (BackBuffer && BackBuffer->Bits && Picture && Picture->Bits) BackBuffer->DrawRect(X, Y, *Picture, Part, true);
}

void PelkText(int32_t X, int32_t Y, const std::string& Gb, int32_t WrapWidth, int32_t FontColour, bool Large) {
  if (!ChineseRenderer || !BackBuffer || !BackBuffer->Bits) return;
  if (Large)
    ChineseRenderer->DrawTextLargeToPic(X, Y, 1, FontColour, 0, WrapWidth, 30, Gb, *BackBuffer, true);
  else
    ChineseRenderer->DrawTextToPic(X, Y, 1, FontColour, 0, WrapWidth, 30, Gb, *BackBuffer, true);
}
