/*
 * Turns the server's children list into a card for one child at a time, or into the take-back
 * choice list. OpenChildCard creates and registers the card, ShowChildren decodes and filters the
 * list, and SetUpChild prepares the texts and the animation for the child at FIndex. Visit times
 * arrive separately and are matched to the child by id. Painting drives the animation: Paint calls
 * Animate first, which moves a small state machine in FState by tick-clock differences, so the
 * child stands still while the card is not painted.
 */
#include "social/family/view_child.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chat/wb_noteform.h"
#include "engine/SarnSound.h"
#include "engine/groleuse.h"
#include "platform/date_time.h"
#include "platform/date_time_text.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/record_bytes.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "ui/dorv_menu.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"
#include "world/man_helpers.h"

std::unique_ptr<TDorv_ViewChild> ViewChild;

namespace {

constexpr uint8_t kVisitMode = 1, kTakeBackMode = 2;
constexpr uint8_t kGrownUp = 5;
constexpr uint8_t kMaxIntimacy = 16;

// Spinning leads to walking for stages 1 and 2 and to sitting for stage 3, while stage 4 keeps
// spinning. Walking alternates with pausing, and a baby's ride ends in gone, which returns to
// walking after five seconds. Nothing leads out of sitting except setting up a child again.
constexpr uint8_t kSpinning = 1, kPausing = 2, kWalking = 3, kGone = 4, kSitting = 5;
constexpr uint8_t kWalkAction = 1, kStandAction = 2;

constexpr int32_t kLabelX = 234, kLabelY = 60, kLabelStep = 25;
constexpr TColor565 kLabelColour = 31, kValueColour = 0xFFFF;

// Indexed by stage - 1; the first entry is also where a baby comes back after its ride.
const TDorv_ViewChild::TPoint2 kStartPoints[4] = {{120, 260}, {115, 270}, {115, 260}, {115, 260}};
const TDorv_ViewChild::TPoint2 kBabyWaypoints[6] = {{50, 175},  {181, 175}, {50, 252},
                                                   {181, 252}, {50, 326},  {181, 326}};

// A name slot takes 17 bytes, a length byte and 16 characters: three slots and the 12 bytes of
// other fields make the 63 of a record.
std::string CardName(RecordReader& R) {
  TShortString<16> slot;
  R.Str(slot);
  return slot.Text();
}

void CardNotice(const char* Text) {
  if (NoteForm) NoteForm->AddNotice(GB(Text), 0);
}

// The movement code goes by sprite and not by stage. Stage 1 shares 10590 between boys and girls;
// stage 2 is 10591 for a boy and 10594 for a girl.
bool IsBabySprite(int32_t Sprite) { return Sprite == 10590; }
bool IsToddlerSprite(int32_t Sprite) { return Sprite == 10591 || Sprite == 10594; }

}  // namespace

std::vector<TChildCardRecord> ReadChildCardList(const std::string& Body) {
  RecordReader r(Body);
  const uint8_t count = r.U8();
  // The whole list must be there before anything is allocated for it.
  if (!r.Has(size_t(count) * TChildCardRecord::Size)) throw EReadError("short children list");
  std::vector<TChildCardRecord> children(count);
  // The reads follow the wire order, so moving one shifts every field after it. Bytes beyond the
  // counted records are ignored.
  for (TChildCardRecord& c : children) {
    c.Id = r.U16();
    c.Guardian = r.U8();
    c.Sex = r.U8();
    c.Stage = r.U8();
    if (c.Stage == 0) c.Stage = 1;
    // An unknown stage becomes 4 and not 5, so it cannot put a child among the grown-ups that may
    // be taken back.
    if (c.Stage > kGrownUp) c.Stage = 4;
    c.Flag = r.U8();
    c.Birthday = r.U32();
    c.Name = CardName(r);
    c.Father = CardName(r);
    c.Mother = CardName(r);
    c.FatherIntimacy = r.U8();
    c.MotherIntimacy = r.U8();
  }
  return children;
}

std::string ChildVisitText(double Value) {
  // This test comes first because NaN and infinity have no date to format. A valid date below 1.0
  // then counts as no visit.
  if (!IsCalendarDateTime(Value)) return std::string();
  if (Value < 1.0) return GB("没有探视过");
  // The mm after hh means minutes, while the single m is the month without a leading zero: 45000.5
  // gives 2023/3/15,12:00.
  return FormatDateTime("yyyy'/'m'/'d','hh:mm'", Value);
}

std::string ChildIntimacyText(uint8_t Value) {
  // Sixteenths are exact in binary, so halves are true halves and go to the even neighbour: 2 of
  // 16 is 12.5 and gives 12, 10 of 16 is 62.5 and gives 62.
  const double percent = std::nearbyint(double(Value) / kMaxIntimacy * 100.0);
  return std::to_string(int32_t(percent)) + " %";
}

// An entry is flag, id and name, each led by the @#@ mark, and a nonzero Flag is written as 1.
// Child 5 named A with Flag 3 gives @#@1@#@5@#@A. Without grown-ups the text is empty, which
// ShowChildren takes as nothing to list.
std::string ChildTakeBackListText(const std::vector<TChildCardRecord>& Children) {
  std::string text;
  for (const TChildCardRecord& c : Children) {
    if (c.Stage != kGrownUp) continue;
    text += "@#@";
    text += c.Flag ? "1" : "0";
    text += "@#@" + std::to_string(c.Id) + "@#@" + c.Name;
  }
  return text;
}

// ---------------------------------------------------------------------------

TDorv_ViewChild::TDorv_ViewChild() {
  SetBounds(180, 70, 500, 399);
  SetBorderWidth(0);
  FPicture = MenuPictureNumber("clrball3");
  CloseButton = new Twb_CloseButton(this);
  CloseButton->FPicture = MenuPictureNumber("cls002");
  CloseButton->SetBounds(474, 9, 16, 16);
  CloseButton->OnMouseDown = [this] { Close(); };
  PreviousButton = new Twb_Button(this);
  PreviousButton->FPicture = MenuPictureNumber("map011");
  PreviousButton->SetBounds(50, 320, 25, 25);
  PreviousButton->OnMouseDown = [this] { ShowPrevious(); };
  NextButton = new Twb_Button(this);
  NextButton->FPicture = MenuPictureNumber("map012");
  NextButton->SetBounds(160, 320, 25, 25);
  NextButton->OnMouseDown = [this] { ShowNext(); };
}

// Gives up the modal state and then the card itself. When ViewChild holds this card, the pointer
// is emptied at once, so OpenChildCard can make a new one, and the object goes to the menu handler
// for disposal or is deleted here. Callers must not touch members afterwards. A card held
// elsewhere is just hidden and unregistered, and its owner keeps it.
void TDorv_ViewChild::Close() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  SetVisible(false);
  if (ViewChild.get() == this) {
    if (MenuHandler)
      MenuHandler->DisposeForm(ViewChild.release());
    else
      ViewChild.reset();
  } else if (MenuHandler) {
    MenuHandler->RemoveForm(this);
  }
}

void TDorv_ViewChild::ShowChildren(uint8_t Mode, const std::string& Data) {
  std::vector<TChildCardRecord> children;
  try {
    // An empty body counts as a list without children and leads to the notice; a body that is too
    // short closes the card silently.
    if (!Data.empty()) children = ReadChildCardList(Data);
  } catch (const EReadError&) {
    Close();
    return;
  }
  if (Mode == kTakeBackMode) {
    const std::string text = ChildTakeBackListText(children);
    if (text.empty()) {
      CardNotice("目前没有成年小孩可以领回");
      Close();
      return;
    }
    // The list text is a local string, so it outlives the card that is closed before the popup
    // opens.
    Close();
    OpenServerListPopup(255, 117, text);
    return;
  }
  if (Mode != kVisitMode) {
    // Nothing to show: a card left unshown would block every later one.
    Close();
    return;
  }
  std::vector<TChildCardRecord> shown;
  for (TChildCardRecord& c : children) {
    if (c.Stage == kGrownUp) {
      // The highest intimacy is 16, so a grown-up child is left out only when both parents have
      // reached it; 15 and 16 still shows the child, drawn as stage 4.
      if (c.FatherIntimacy > 15 && c.MotherIntimacy > 15) continue;
      c.Stage = 4;
    }
    shown.push_back(std::move(c));
  }
  if (shown.empty()) {
    CardNotice("目前没有未成年小孩可以探视");
    Close();
    return;
  }
  // SetUpChild reads FChildren at FIndex without a check, so the non-empty list and the index must
  // be in place before it runs.
  FChildren = std::move(shown);
  FIndex = 0;
  SetUpChild();
  if (MenuHandler) {
    MenuHandler->SetFormVisible(this, true);
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
  PreviousButton->SetVisible(false);
  NextButton->SetVisible(FChildren.size() > 1);
}

void TDorv_ViewChild::SetVisitRecords(const std::string& Data) {
  std::vector<TChildVisitRecord> visits;
  try {
    RecordReader r(Data);
    const uint8_t count = r.U8();
    // The count is one byte, so at most 255 entries are allocated before the reads show whether
    // the body is long enough.
    visits.resize(count);
    for (TChildVisitRecord& v : visits) {
      v.Id = r.U16();
      const uint64_t father = r.U64(), mother = r.U64();
      // The date-times travel as the raw eight bytes of a double; copying the bits keeps the
      // value, where a conversion from the integer would not.
      std::memcpy(&v.Father, &father, sizeof(double));
      std::memcpy(&v.Mother, &mother, sizeof(double));
    }
  } catch (const EReadError&) {
    return;
  }
  // The records are replaced only after the whole body was read, so a short one leaves the earlier
  // visits on the card.
  FVisits = std::move(visits);
  UpdateVisitTexts();
}

void TDorv_ViewChild::UpdateVisitTexts() {
  // Cleared first, so a child without a record shows blanks and not the texts of the child shown
  // before it.
  FFatherVisit.clear();
  FMotherVisit.clear();
  if (FIndex < 0 || size_t(FIndex) >= FChildren.size()) return;
  const uint16_t id = FChildren[size_t(FIndex)].Id;
  for (const TChildVisitRecord& v : FVisits)
    if (v.Id == id) {
      FFatherVisit = ChildVisitText(v.Father);
      FMotherVisit = ChildVisitText(v.Mother);
      return;
    }
}

std::string TDorv_ViewChild::ParentCall() const {
  return OwnRole && OwnRole->FGender == 1 ? "Pa..Pa.." : "Ma..Ma..";
}

// Picks one of two mirrored rides with equal chance. The first two points run across the top of
// the card, and the third, at 589, lies below its height of 399, so the baby leaves through the
// bottom.
void TDorv_ViewChild::DrawRideTable() {
  if ((Random(10) + 1) % 2 == 1) {
    FRide[0] = {480, 0};
    FRide[1] = {0, 0};
    FRide[2] = {0, 589};
  } else {
    FRide[0] = {30, 0};
    FRide[1] = {500, 0};
    FRide[2] = {550, 589};
  }
}

void TDorv_ViewChild::SetUpChild() {
  const TChildCardRecord& c = FChildren[size_t(FIndex)];
  // ShowChildren already turned grown-ups into stage 4; the clamp keeps stage - 1 inside the four
  // start points for other values too.
  const int32_t stage = std::clamp<int32_t>(c.Stage, 1, 4);
  // The boy's sprites are 10590 to 10593. SpriteGirl + 1 would be 10593, the boy of stage 4, so a
  // girl of stage 1 takes the shared baby sprite instead. A sex other than 1 is drawn as a girl,
  // though its text stays empty unless it is 2.
  if (c.Sex == 1)
    FSprite = SpriteBoy + stage;
  else
    FSprite = stage == 1 ? 10590 : SpriteGirl + stage;
  FX = kStartPoints[stage - 1].X;
  FY = kStartPoints[stage - 1].Y;
  FSexText = c.Sex == 1 ? GB("男") : c.Sex == 2 ? GB("女") : std::string();
  if (stage == 1) {
    std::copy(std::begin(kBabyWaypoints), std::end(kBabyWaypoints), FWaypoints);
  } else if (stage == 2) {
    // All six points share one height, so after the first move a toddler walks left and right
    // along a line.
    for (TPoint2& p : FWaypoints) p = {55 + Random(430), 417};
  }
  FBubbleText = ParentCall();
  FAction = kWalkAction;
  FHidden = false;
  // The number of full turns before the child does something else: 1 to 3, or 1 to 5 at stage 3.
  // Stage 4 gets 0, which Animate reads as turning without end.
  if (stage <= 2)
    FSpinTarget = Random(3) + 1;
  else if (stage == 3)
    FSpinTarget = Random(5) + 1;
  else {
    FSpinTarget = 0;
    if (c.Sex == 1) {
      FAction = kStandAction;
      FBubbleText = GB("我要做一位大侠");
    } else {
      FBubbleText = GB("我是一个乖乖女");
    }
  }
  FGuardian = c.Guardian == 1 ? c.Mother : c.Father;
  // A birthday outside the calendar leaves that field blank and does not stop the card from
  // opening.
  try {
    FBirthday = GameTimeToText(c.Birthday);
  } catch (const ERangeError&) {
    FBirthday.clear();
  }
  FFatherIntimacy = ChildIntimacyText(c.FatherIntimacy);
  FMotherIntimacy = ChildIntimacyText(c.MotherIntimacy);
  UpdateVisitTexts();
  DrawRideTable();
  FDone = false;
  FSpins = 0;
  FFrame = 0;
  FLastWaypoint = 0;
  FState = kSpinning;
  const uint32_t now = TickClock;
  // All timers start from the same tick, so time spent on the previous child does not count for
  // this one.
  FFrameTime = FSpinTime = FWalkTime = FPauseTime = now;
}

void TDorv_ViewChild::ShowPrevious() {
  if (FIndex > 0) {
    --FIndex;
    // Runs only when the index moved; setting up the same child again would restart its animation.
    SetUpChild();
  }
  NextButton->SetVisible(true);
  if (FIndex == 0) PreviousButton->SetVisible(false);
}

void TDorv_ViewChild::ShowNext() {
  // Adding to the index avoids size() - 1, which would wrap on an empty list.
  if (size_t(FIndex) + 1 < FChildren.size()) {
    ++FIndex;
    SetUpChild();
  }
  PreviousButton->SetVisible(true);
  if (size_t(FIndex) + 1 >= FChildren.size()) NextButton->SetVisible(false);
}

int32_t TDorv_ViewChild::RandomWaypoint() {
  // Any of the six but the last one; the draws are bounded so a generator
  // stuck on one value cannot hang the paint.
  int32_t w = Random(6) + 1;
  for (int32_t k = 0; k < 64 && w == FLastWaypoint; ++k) w = Random(6) + 1;
  // If the draws keep giving the last point, the next number is taken: 3 becomes 4 and 6 becomes
  // 1. The result runs from 1 to 6, so callers subtract 1, and FLastWaypoint 0 excludes nothing.
  if (w == FLastWaypoint) w = w % 6 + 1;
  FLastWaypoint = w;
  return w;
}

// Chooses the next walk. A baby makes five waypoint moves, then five free moves, then the ride of
// three legs; a toddler keeps to its waypoints. The walk starts from the current position and
// tick, so FX and FY must be final before the call.
void TDorv_ViewChild::NextTarget() {
  if (IsBabySprite(FSprite)) {
    if (FWaypointMoves < 5) {
      ++FWaypointMoves;
      FTarget = FWaypoints[RandomWaypoint() - 1];
    } else if (FRiding) {
      // Counted up before use: steps 1 to 3 pick FRide[0] to FRide[2], and the fourth call ends
      // the ride.
      ++FRideStep;
      if (FRideStep >= 4) {
        FRiding = false;
        FHidden = true;
        FState = kGone;
        FPauseTime = TickClock;
        // Returns before a new walk is set up, since the hidden baby has no target until the gone
        // state ends.
        return;
      }
      if (FRideStep == 3) {
        FSpeed = 1500;
        PlaySoundEffect("sg09", true);
      } else {
        FSpeed = 100;
      }
      FTarget = {FRide[FRideStep - 1].X, FRide[FRideStep - 1].Y + 50};
    } else {
      FTarget = {11 + Random(480), 61 + Random(379)};
      // The fifth free target is still walked to; the ride begins with the call after it.
      if (++FFreeMoves >= 5) {
        FRiding = true;
        FFreeMoves = 0;
      }
    }
  } else if (IsToddlerSprite(FSprite)) {
    FTarget = FWaypoints[RandomWaypoint() - 1];
  }
  FOrigin = {FX, FY};
  FDirection = DirectionToPoint(FX, FY, FTarget.X, FTarget.Y);
  FAction = kWalkAction;
  FWalkTime = TickClock;
}

void TDorv_ViewChild::Pause() {
  FState = kPausing;
  FAction = kStandAction;
  FPauseTime = TickClock;
  // This changes the words without showing them: they appear when the player clicks the child or
  // if a bubble is still up.
  if (IsBabySprite(FSprite))
    FBubbleText = GB("我要喝Ne..Ne..");
  else if (IsToddlerSprite(FSprite))
    FBubbleText = GB("我要学英文");
}

void TDorv_ViewChild::Walk(uint32_t Now) {
  const double dx = FTarget.X - FOrigin.X, dy = FTarget.Y - FOrigin.Y;
  const double distance = std::sqrt(dx * dx + dy * dy);
  if (distance > 0) {
    // The share of the way covered so far, with FSpeed in pixels per 2000 ms: at speed 100, 1000
    // ms into a walk of 100 pixels give 0.5. Working from the origin each time keeps rounding
    // errors from adding up.
    const double part = double(FSpeed) * double(Now - FWalkTime) / (distance * 2000.0);
    int32_t x = int32_t(std::nearbyint(FOrigin.X + dx * part));
    const int32_t y = int32_t(std::nearbyint(FOrigin.Y + dy * part));
    // Keeps x + y even while under way, so (101, 60) becomes (102, 60).
    if (((x + y) & 1) != 0) ++x;
    // Stops each axis at its target in the direction of travel. Without it a late paint would
    // overshoot, and the test for exact arrival below would fail.
    const auto hold = [](int32_t Value, int32_t From, int32_t To) {
      if (To >= From) return Value >= To ? To : Value;
      return Value <= To ? To : Value;
    };
    FX = hold(x, FOrigin.X, FTarget.X);
    FY = hold(y, FOrigin.Y, FTarget.Y);
  } else {
    // Origin and target coincide: the walk is over at once, and the division by the distance is
    // avoided.
    FX = FTarget.X;
    FY = FTarget.Y;
  }
  if (FX != FTarget.X || FY != FTarget.Y) return;
  // Three of the ten draws (3, 6 and 9) pause. A ride is not interrupted, because the end of a
  // pause sets walking after NextTarget and would overwrite the gone state.
  if ((Random(10) + 1) % 3 == 0 && !FRiding)
    Pause();
  else
    NextTarget();
}

void TDorv_ViewChild::Animate() {
  const uint32_t now = TickClock;
  // Unsigned subtraction keeps the elapsed time right when the tick clock wraps. However late the
  // paint, a single frame is advanced.
  if (now - FFrameTime > 80) {
    FFrame = FFrame >= 7 ? 0 : FFrame + 1;
    FFrameTime = now;
  }
  if (FBubble && now - FBubbleTime > 3000) FBubble = false;
  switch (FState) {
    case kSpinning:
      if (now - FSpinTime <= 800) break;
      FSpinTime = now;
      FDirection = FDirection >= 7 ? 0 : FDirection + 1;
      // A turn is complete when the direction passes from 7 back to 0, so from direction 0 it
      // takes eight steps of a little over 800 ms.
      if (FDirection == 0) ++FSpins;
      if (FSpins < FSpinTarget || FSpinTarget == 0) break;
      if ((IsBabySprite(FSprite) || IsToddlerSprite(FSprite)) && !FDone) {
        FDone = true;
        NextTarget();
        FState = kWalking;
      } else if (FSprite == SpriteBoy + 3 || FSprite == SpriteGirl + 3) {
        FAction = kStandAction;
        FState = kSitting;
        FDirection = 4;
        FBubbleText = GB("转得好累，不想转啦！");
        FBubble = true;
        FBubbleTime = now;
      }
      break;
    case kPausing:
      if (now - FPauseTime <= 3000) break;
      NextTarget();
      FState = kWalking;
      FBubbleText = ParentCall();
      break;
    case kWalking:
      Walk(now);
      break;
    case kGone:
      if (now - FPauseTime <= 5000) break;
      FRideStep = 0;
      FFreeMoves = 0;
      FHidden = false;
      FRiding = false;
      // Position and speed are set before NextTarget, which takes FX and FY as the origin.
      // FWaypointMoves stays at 5, so the baby goes straight on to free moves.
      FX = kStartPoints[0].X;
      FY = kStartPoints[0].Y;
      FSpeed = 100;
      DrawRideTable();
      NextTarget();
      FState = kWalking;
      FBubbleText = GB("好好玩...");
      FBubble = true;
      FBubbleTime = now;
      break;
    default:
      break;
  }
}

void TDorv_ViewChild::Paint() {
  Animate();
  const TPoint o = GetClientOrigin();
  DrawMenuPicture(FPicture, o.X, o.Y, false);
  DrawMenuPicture(MenuPictureNumber("clrball4"), o.X + 28, o.Y + 100, true);
  DrawMenuPicture(MenuPictureNumber("lote02"), o.X + 225, o.Y + 45, true);
  // The background is drawn even without a child; the texts need a valid index.
  if (FIndex < 0 || size_t(FIndex) >= FChildren.size()) return;
  const TChildCardRecord& c = FChildren[size_t(FIndex)];
  static const char* const labels[10] = {"姓名:", "性别:", "生日:", "父亲名字:",
                                         "母亲名字:", "监护人:", "父亲对小孩的亲密度:",
                                         "母亲对小孩的亲密度:", "父亲上次探视时间:",
                                         "母亲上次探视时间:"};
  // Pointers in the same order as the labels; the two tables must change together.
  const std::string* values[10] = {&c.Name,     &FSexText,        &FBirthday,
                                   &c.Father,   &c.Mother,        &FGuardian,
                                   &FFatherIntimacy, &FMotherIntimacy, &FFatherVisit,
                                   &FMotherVisit};
  for (int32_t k = 0; k < 10; ++k) {
    const std::string label = GB(labels[k]);
    const int32_t x = o.X + kLabelX, y = o.Y + kLabelY + kLabelStep * k;
    DrawControlText(0, x, y, 0, kLabelColour, 0, 800, 16, label, true);
    DrawControlText(0, x + ControlTextWidth(0, label, 0), y, 0, kValueColour, 0, 800, 16,
                    *values[k], true);
  }
}

void TDorv_ViewChild::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
  // The sprite and bubble come after the buttons and so lie over them. During the gone state both
  // are skipped, while the card itself is still painted and hit-tested.
  if (FHidden) return;
  const TPoint o = GetClientOrigin();
  const int32_t x = o.X + FX, y = o.Y + FY;
  if (MainRole && BackSurface)
    MainRole->DrawSpriteToSurface(x, y, nullptr, FSprite, FAction, FDirection, FFrame, *BackSurface,
                                  TRect{}, 0);
  if (FBubble) DrawControlText(0, x - 20, y - 100, 0, 0xFFFF, 0, 192, 16, FBubbleText, true);
}

void TDorv_ViewChild::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const TPoint o = GetClientOrigin();
  const int32_t x = o.X + FX, y = o.Y + FY;
  // The clickable area lies above and mostly left of the child's point: at card position (120,
  // 260) it spans x 70 to 138 and y 190 to 235. A click shows the current words and restarts their
  // three seconds.
  if (X >= x - 50 && X <= x + 18 && Y >= y - 70 && Y <= y - 25) {
    FBubble = true;
    FBubbleTime = TickClock;
  }
}

void OpenChildCard(uint8_t Mode, const std::string& Body) {
  if (ViewChild) return;
  ViewChild = std::make_unique<TDorv_ViewChild>();
  // Registered before ShowChildren, which may close the card at once and hand it back to the
  // handler for disposal.
  if (MenuHandler) MenuHandler->AddForm(ViewChild.get());
  ViewChild->ShowChildren(Mode, Body);
}

void RefreshChildCardVisits(const std::string& Body) {
  if (ViewChild) ViewChild->SetVisitRecords(Body);
}
