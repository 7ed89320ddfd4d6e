// The control base and the window base.
#include <algorithm>
#include <unordered_set>

#include "ui/wb_menu.h"
#include "ui/wb_menu_controls.h"

// Keeps controls in a tree of parents and children and gives windows their frame pictures, client
// area and paint order. A control joins the set of live controls and its parent's list when
// constructed; its destructor deletes its children, unlinks it from its parent and then leaves the
// set. Screen positions are summed up through the parents at each call, so moving a window moves
// its children. Painting starts at a window, which draws itself and then hands the handler to its
// children.
Surface* BackSurface = nullptr;

namespace {

// Every toolkit control alive, so that an object the window manager holds
// without its type (the hovered object) can be told apart from scene objects.
// Never freed: windows held by globals are destroyed at the program's end in
// any order.
std::unordered_set<const void*>& LiveControls() {
  static auto* controls = new std::unordered_set<const void*>;
  return *controls;
}

}  // namespace

// The pointer is looked up before it is used, so an address that is no control just gives nullptr.
// A control must be passed by its Twb_GrBasic address, which is what the set holds and the cast
// relies on.
Twb_GrBasic* AsControl(const void* Object) {
  if (!Object) return nullptr;
  const auto& live = LiveControls();
  if (live.find(Object) == live.end()) return nullptr;
  return static_cast<Twb_GrBasic*>(const_cast<void*>(Object));
}

Twb_GrBasic::Twb_GrBasic(Twb_GrBasic* Parent) {
  LiveControls().insert(static_cast<const void*>(this));
  // Only the base part of this control exists yet, so an AddChild override must not count on the
  // child's derived class.
  if (Parent) Parent->AddChild(this);
}

Twb_GrBasic::~Twb_GrBasic() {
  // Children last to first; each child's destructor takes it off the list.
  while (FChildren.Count() > 0) {
    const int32_t last = FChildren.Count() - 1;
    Twb_GrBasic* child = FChildren.Items(last);
    delete child;
    // A child added to a second parent unlinks itself from that one and stays in this list;
    // without this line the loop would delete it again.
    if (FChildren.Count() > last && FChildren.Items(last) == child) FChildren.Delete(last);
  }
  FChildCount = 0;
  if (FParent) {
    const int32_t before = FParent->FChildCount;
    FParent->FChildren.Remove(this);
    FParent->FChildCount = FParent->FChildren.Count();
    if (FParent->FChildCount != before) FParent = nullptr;
  }
  if (MenuHandler) MenuHandler->ForgetControl(this);
  LiveControls().erase(static_cast<const void*>(this));
}

// The token is made at the first request. The control holds the shared pointer, so the weak one
// handed out expires when the control is destroyed.
std::weak_ptr<const void> Twb_GrBasic::LifeToken() const {
  if (!FLifeToken) FLifeToken = std::make_shared<char>(0);
  return FLifeToken;
}

Twb_GrBasic* Twb_GrBasic::SetLeft(int32_t Value) {
  FLeft = std::max(Value, 0);
  return this;
}

Twb_GrBasic* Twb_GrBasic::SetTop(int32_t Value) {
  FTop = std::max(Value, 0);
  return this;
}

void Twb_GrBasic::SetWidth(int32_t Value) { FWidth = std::max(Value, 0); }

void Twb_GrBasic::SetHeight(int32_t Value) { FHeight = std::max(Value, 0); }

Twb_GrBasic* Twb_GrBasic::SetEnabled(bool Value) {
  FEnabled = Value;
  return this;
}

// Taking the focus away also clears the flag of direct children, but not of grandchildren; giving
// it leaves the children alone.
void Twb_GrBasic::SetFocused(bool Value) {
  FFocused = Value;
  if (!Value)
    for (Twb_GrBasic* child : FChildren.FList) child->FFocused = 0;
}

void Twb_GrBasic::SetVisible(bool Visible) {
  FVisible = Visible;
  if (!Visible) FFocused = 0;
  // By index: a child's override may add or remove children.
  for (int32_t i = 0; i < FChildren.Count(); ++i) FChildren.Items(i)->SetVisible(Visible);
}

void Twb_GrBasic::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter();
}

void Twb_GrBasic::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave();
}

void Twb_GrBasic::MouseDown(uint8_t, int32_t, int32_t) {}
void Twb_GrBasic::MouseUp(uint8_t, int32_t, int32_t) {}
void Twb_GrBasic::RightMouseDown(uint8_t, int32_t, int32_t) {}
void Twb_GrBasic::RightMouseUp(uint8_t, int32_t, int32_t) {}
void Twb_GrBasic::MouseDrag(uint8_t, int32_t, int32_t) {}
void Twb_GrBasic::MouseHover(uint8_t, int32_t, int32_t) {}
void Twb_GrBasic::KeyDown(uint16_t&, uint8_t) {}
void Twb_GrBasic::KeyUp(uint16_t&, uint8_t) {}

int32_t Twb_GrBasic::AddChild(Twb_GrBasic* Child) {
  const int32_t index = FChildren.Add(Child);
  FChildCount += 1;
  Child->FParent = this;
  return index;
}

void Twb_GrBasic::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  FLeft = Left;
  FTop = Top;
  FWidth = Width;
  FHeight = Height;
}

// Depth-first search in which a control contains itself. Null also counts as contained, so a
// caller that needs a real control must check for it first.
bool Twb_GrBasic::ContainsControl(const Twb_GrBasic* Control) const {
  if (!Control || Control == this) return true;
  for (const Twb_GrBasic* child : FChildren.FList)
    if (child->ContainsControl(Control)) return true;
  return false;
}

TPoint Twb_GrBasic::ParentOrigin() const {
  return FParent ? FParent->GetClientOrigin() : TPoint{0, 0};
}

// Climbs through the parents, adding each FLeft and FTop, until a control without a parent or a
// class with its own origin, such as Twb_Form, ends the sum.
TPoint Twb_GrBasic::GetClientOrigin() const {
  const TPoint origin = ParentOrigin();
  return TPoint{origin.X + FLeft, origin.Y + FTop};
}

TRect Twb_GrBasic::GetClientRect() const { return ScreenRect(); }

TRect Twb_GrBasic::ScreenRect() const {
  const TPoint origin = ParentOrigin();
  const int32_t left = origin.X + FLeft, top = origin.Y + FTop;
  return TRect{left, top, left + FWidth, top + FHeight};
}

bool Twb_GrBasic::MouseInside(const Twb_MenuHandler& Handler) const {
  return ScreenRect().Contains(Handler.FMouseX, Handler.FMouseY);
}

// ---------------------------------------------------------------------------

namespace {

// A null name puts -1 in its slot instead of looking a picture up.
void LoadFrameSet(int32_t (&Parts)[9], const char* const (&Names)[9]) {
  for (int i = 0; i < 9; ++i) Parts[i] = Names[i] ? MenuPictureNumber(Names[i]) : -1;
}

}  // namespace

Twb_Form::Twb_Form() : Twb_GrBasic(nullptr) {
  static const char* const names[9] = {"brd001", "brd003", "brd005", "brd007", "brd002",
                                       "brd004", "brd006", "brd008", nullptr};
  LoadFrameSet(FFrameParts, names);
}

Twb_Form::Twb_Form(NoFrame) : Twb_GrBasic(nullptr) {}

void Twb_Form::LoadFrameStyle2() {
  static const char* const names[9] = {"brd201", "brd202", "brd203", "brd204", "brd205",
                                       "brd206", "brd207", "brd208", "brd211"};
  LoadFrameSet(FFrameParts, names);
}

void Twb_Form::LoadFrameStyle3() {
  static const char* const names[9] = {"brd301", "brd302", "brd304", "brd303", "brd305",
                                       "brd308", "brd307", "brd306", "brd309"};
  LoadFrameSet(FFrameParts, names);
}

void Twb_Form::PaintChildren(Twb_MenuHandler& Handler) {
  // Last entry first, so the first child is drawn on top and its hit wins.
  for (int32_t i = FChildren.Count() - 1; i >= 0; --i) {
    // With five children, if painting index 4 leaves two, indexes 3 and 2 are skipped and the loop
    // goes on at 1.
    if (i >= FChildren.Count()) continue;  // a child's painting removed others
    FChildren.Items(i)->PaintAndHitTest(Handler);
  }
}

// Paints the unselected tabs from last to first, then the selected one over them, then the other
// children on top. Null entries in Tabs are allowed.
void Twb_Form::PaintChildrenTabsFirst(Twb_MenuHandler& Handler, std::span<Twb_TabButton* const> Tabs) {
  for (auto tab = Tabs.rbegin(); tab != Tabs.rend(); ++tab)
    if (*tab && !(*tab)->FSelected) (*tab)->PaintAndHitTest(Handler);
  for (Twb_TabButton* tab : Tabs)
    if (tab && tab->FSelected) tab->PaintAndHitTest(Handler);
  for (int32_t i = FChildren.Count() - 1; i >= 0; --i) {
    if (i >= FChildren.Count()) continue;  // a child's painting removed others
    Twb_GrBasic* child = FChildren.Items(i);
    if (std::find(Tabs.begin(), Tabs.end(), child) == Tabs.end()) child->PaintAndHitTest(Handler);
  }
}

void Twb_Form::PaintAndHitTest(Twb_MenuHandler& Handler) {
  // Children keep their own FVisible, so this return is what keeps them from being drawn or hit in
  // a hidden window.
  if (!FVisible) return;
  Paint();
  PaintChildren(Handler);
}

// Grows FChildrenRect by the bounds the child has at this call, in client coordinates. Bounds 10,
// 10, 60, 60 and 30, 30, 80, 80 join to 10, 10, 80, 80.
int32_t Twb_Form::AddChild(Twb_GrBasic* Child) {
  const int32_t index = Twb_GrBasic::AddChild(Child);
  const TRect bounds{Child->FLeft, Child->FTop, Child->FLeft + Child->FWidth,
                     Child->FTop + Child->FHeight};
  // A union in which an empty rectangle counts for nothing.
  if (FChildrenRect.IsEmpty()) {
    if (!bounds.IsEmpty()) FChildrenRect = bounds;
  } else if (!bounds.IsEmpty()) {
    FChildrenRect = TRect{std::min(FChildrenRect.Left, bounds.Left),
                          std::min(FChildrenRect.Top, bounds.Top),
                          std::max(FChildrenRect.Right, bounds.Right),
                          std::max(FChildrenRect.Bottom, bounds.Bottom)};
  }
  return index;
}

TPoint Twb_Form::GetClientOrigin() const {
  return TPoint{FLeft + FBorderWidth, FTop + FBorderWidth + FCaptionHeight};
}

// The caption takes height from the top alone. A window at 100, 50 of 300 x 200 with border 8 and
// caption 20 gives 108, 78, 392, 242.
TRect Twb_Form::GetClientRect() const {
  return TRect{FLeft + FBorderWidth, FTop + FBorderWidth + FCaptionHeight,
               FLeft + FWidth - FBorderWidth, FTop + FHeight - FBorderWidth};
}
