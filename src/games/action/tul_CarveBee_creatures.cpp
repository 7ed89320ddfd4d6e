// The needle tattoo's creatures: three bees (Mode 0) or a snake, a
// centipede and a spider (Mode 1), one per slot, all following the same
// three paths; each moves one step every time the game is drawn.
#include <cmath>
#include <cstdlib>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/tul_CarveBee.h"
#include "platform/tick_clock.h"

namespace {

// The bee's and the spider's directions by the third slot's phase.
uint8_t ThirdSlotDirection(int32_t Phase, bool Insect) {
  // Exclusive upper bounds, 65 phases apart, with the first sector split across the wrap: phases 0
  // to 32 and 488 to 519 both give 6. Phase 300 falls below 358, the sixth entry, so the bee gets
  // 3 and the spider 1.
  static constexpr int32_t Below[8] = {33, 98, 163, 228, 293, 358, 423, 488};
  static constexpr uint8_t Bee[8] = {6, 7, 0, 1, 2, 3, 4, 5};
  static constexpr uint8_t Spider[8] = {6, 5, 4, 3, 2, 1, 0, 7};
  for (int32_t i = 0; i < 8; ++i)
    if (Phase < Below[i]) return Insect ? Spider[i] : Bee[i];
  return 6;
}

}  // namespace

// --- Ttul_Insect --------------------------------------------------------------------

Ttul_Insect::Ttul_Insect(uint8_t NewKind) {
  std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("Pic\\DorvGame3.mrg");
  Picture = LoadKeyedPicture(archive.get(), "CB00" + std::to_string(NewKind));
  Shape = NewKind == 3 ? 1 : 0;
  Reset();
}

Ttul_Insect::~Ttul_Insect() = default;

void Ttul_Insect::Reset() {
  FrameTime = TickClock;
  FrameInterval = 300;
  Frame = 1;
  Shown = 0;
  X = Y = 0;
  Direction = 0;
  FrameRect = TRect{};
  HitBoxes.clear();
}

int32_t Ttul_Insect::FrameWidth() const { return Picture ? Picture->Width / 4 : 0; }
int32_t Ttul_Insect::FrameHeight() const { return Picture ? Picture->Height / 8 : 0; }

void Ttul_Insect::SetPosition(int32_t NewX, int32_t NewY) {
  X = NewX;
  Y = NewY;
  // The boxes depend on Direction, so it has to be set before this method is called, as
  // MoveInsects does.
  HitBoxes.clear();
  const int32_t fw = FrameWidth(), fh = FrameHeight();
  if (Shape == 1) {
    const int32_t u = fw / 4, v = fh / 4;
    HitBoxes.push_back(MakeRect(X + 60, Y + 60, X + 60 + u, Y + 60 + v));
    return;
  }
  // Seven boxes along the body, laid the way the body points.
  const int32_t u = fw / 16, v = fh / 16;
  for (int32_t i = 4; i <= 10; ++i) {
    // Directions four apart lie on the same axis and share one layout, as the row of boxes is the
    // same whichever way the creature faces.
    switch (Direction % 4) {
      case 0:
        // With 128 px frames u and v are 8. At (100, 100) the first box is (167, 122, 175, 160),
        // and each next one starts only 8 px lower, so they overlap.
        HitBoxes.push_back(MakeRect(X + 4 * u + 35, Y + i * v - 10, X + 5 * u + 35, Y + (i + 1) * v + 20));
        break;
      case 1:
        HitBoxes.push_back(MakeRect(X + i * u + 5, Y + i * v + 10, X + (i + 1) * u + 5, Y + (i + 1) * v + 10));
        break;
      case 2:
        HitBoxes.push_back(MakeRect(X + i * u, Y + 3 * v, X + (i + 1) * u, Y + 5 * v));
        break;
      default:
        HitBoxes.push_back(
            MakeRect(X + i * u + 5, Y + (10 - i) * v + 50, X + (i + 1) * u + 5, Y + (11 - i) * v + 50));
        break;
    }
  }
}

bool Ttul_Insect::HitTest(int32_t Px, int32_t Py) const {
  for (const TRect& box : HitBoxes)
    if (box.Contains(Px + 87, Py)) return true;
  return false;
}

void Ttul_Insect::Paint() {
  if (!Shown) return;
  const uint32_t now = TickClock;
  if (now - FrameTime > uint32_t(FrameInterval)) {
    // Frame runs from 1 to 4, hence the Frame - 1 when the sheet column is computed below.
    Frame = Frame >= 4 ? 1 : uint8_t(Frame + 1);
    FrameTime = now;
  }
  const int32_t fw = FrameWidth(), fh = FrameHeight();
  FrameRect = MakeRect(fw * (Frame - 1), fh * Direction, fw * Frame, fh * (Direction + 1));
  if (!Picture || !Picture->Bits || !BackBuffer || !BackBuffer->Bits) return;
  BackBuffer->DrawRect(X, Y, *Picture, FrameRect, true);
}

// --- The creatures of the tattoo ------------------------------------------------------

void Ttul_CarveBee::MoveSlot(int32_t Slot, int32_t& X, int32_t& Y, uint8_t& Direction) const {
  const bool insect = Mode == 1;
  // The phase decides only whether the slot goes down or up and which way it faces; X is computed
  // from Y. The caller keeps Y between calls, and Y and Phase have to advance together: 410 steps
  // down and 410 up bring slot 1 from -20 to 390 and back.
  const int32_t phase = Phase[size_t(Slot - 1)];
  if (Slot == 1) {
    const bool down = phase < 410;
    Y += down ? 1 : -1;
    // Two parabolas meet at X 260, Y 200, the lower one bending left more strongly. A new Y of 151
    // gives 102 * 2401 / 40804 = 6, so X is 254 plus the offset; Y 300 gives 74, so 186.
    const int64_t c = Y < 200 ? 102 : 302;
    X = int32_t(260 - (c * int64_t(Y - 200) * int64_t(Y - 200)) / 40804) + OffsetX[0];
    // The two kinds of sheet number their rows differently: going straight down is 4 for the
    // insects but 0 for the bees, and straight up is 0 against 4.
    if (insect)
      Direction = down ? (Y < 185 ? 5 : Y > 215 ? 3 : 4) : (Y < 195 ? 1 : Y > 225 ? 7 : 0);
    else
      Direction = down ? (Y < 195 ? 7 : Y > 215 ? 1 : 0) : (Y < 195 ? 3 : Y > 225 ? 5 : 4);
  } else if (Slot == 2) {
    const bool down = phase < 410;
    Y += down ? 1 : -1;
    // The division rounds towards zero, also above the screen: Y 100 takes off 31, and Y -19 adds
    // 5.
    X = 438 - (150 * Y) / 477 - OffsetX[1];
    Direction = insect ? (down ? 3 : 7) : (down ? 1 : 5);
  } else {
    // Two half circles of radius 130 about (550, 200).
    const bool down = phase < 260;
    Y += down ? 1 : -1;
    const int64_t dy = Y - 200;
    // Within the path Y stays between 70 and 330, so the difference is not negative; the absolute
    // value keeps the root defined for any other Y. At Y 71 it is the root of 259, about 16, which
    // puts X at 566 before the offset.
    const double root = std::sqrt(double(std::llabs(16900 - dy * dy)));
    X = (down ? int32_t(550 + root) : 550 - int32_t(root)) - OffsetX[2];
    Direction = ThirdSlotDirection(phase, insect);
  }
}

void Ttul_CarveBee::AdvancePhases() {
  Phase[0] = (Phase[0] + 1) % 820;
  Phase[1] = (Phase[1] + 1) % 820;
  Phase[2] = (Phase[2] + 1) % 520;
}

void Ttul_CarveBee::PaintBee(int32_t X, int32_t Y, uint8_t Direction, int32_t Wing) {
  if (!BeeSprite || !BeeSprite->Bits || !BackBuffer || !BackBuffer->Bits) return;
  const int32_t w = BeeSprite->Width, h = BeeSprite->Height, fw = w / 8;
  const bool upper = Direction < 4;
  // Each direction has two neighbouring wing columns, directions 0 to 3 in the upper half and 4 to
  // 7 in the lower. Direction 5 with wing 3 gives 2 * 1 + 1 = 3 in the lower half.
  const int32_t column = 2 * (upper ? Direction : Direction - 4) + Wing % 2;
  const TRect source = upper ? MakeRect(column * fw, 0, (column + 1) * fw, h / 2)
                             : MakeRect(column * fw, h / 2, (column + 1) * fw, h - 2);
  BackBuffer->DrawRect(X, Y, *BeeSprite, source, true);
}

void Ttul_CarveBee::MoveBees() {
  WingFrame %= 8;
  const int32_t fw = BeeSprite ? BeeSprite->Width / 8 : 0, h = BeeSprite ? BeeSprite->Height : 0;
  for (int32_t slot = 1; slot <= Slots; ++slot) {
    const size_t i = size_t(slot - 1);
    uint8_t direction = 0;
    MoveSlot(slot, BeeX[i], BeeY[i], direction);
    // Adding the slot makes neighbouring bees show opposite wing pictures at the same moment.
    PaintBee(BeeX[i], BeeY[i], direction, WingFrame + slot - 1);
    // The box lies left of where the bee is drawn.
    const int32_t left = BeeX[i] - 72, top = BeeY[i] + 18;
    // A frame 100 px wide on a sheet 120 px high gives a box of 70 by 26.
    BeeBoxes[i] = MakeRect(left, top, left + (fw - 30), top + (h / 2 - 34));
  }
  const uint32_t now = TickClock;
  if (now - WingTime > WingInterval) {
    ++WingFrame;
    WingTime = now;
  }
  AdvancePhases();
}

void Ttul_CarveBee::MoveInsects() {
  for (int32_t slot = 1; slot <= Slots; ++slot) {
    const size_t i = size_t(slot - 1);
    uint8_t direction = 0;
    MoveSlot(slot, InsectX[i], InsectY[i], direction);
    // The position has already advanced here, so it keeps step with the phase even for a slot
    // without an insect.
    if (!Insects[i]) continue;
    Insects[i]->Direction = direction;
    Insects[i]->SetPosition(InsectX[i], InsectY[i]);
  }
  AdvancePhases();
  for (const auto& insect : Insects)
    if (insect) insect->Paint();
}

int32_t Ttul_CarveBee::CreatureAt(int32_t Px, int32_t Py) const {
  for (int32_t slot = 1; slot <= Slots; ++slot) {
    const size_t i = size_t(slot - 1);
    // Bee boxes already include their shift to the left, so the point is used as it is, while
    // HitTest shifts it for the insects. Where boxes overlap, the lowest slot is returned.
    if (Mode == 0 ? BeeBoxes[i].Contains(Px, Py) : Insects[i] && Insects[i]->HitTest(Px, Py)) return slot;
  }
  return 0;
}
