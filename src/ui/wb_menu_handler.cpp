// The window manager: registration, focus, the deferred queues, painting.
#include <algorithm>
#include <exception>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "ui/map_object.h"
#include "ui/toolkit_game.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_controls.h"

// Keeps the registered windows in one bottom-to-top list and runs focus, hover, modal state,
// popups and painting over it. Hit tests during painting fill FHovered; BeginFrame compares it
// with FLastHovered, sends leave and enter, and clears it for the next pass. Hiding, showing and
// freeing are queued and carried out by FlushQueues, so a window can be disposed of while its own
// handler still runs. The fields and queues hold raw pointers, so a new one that names a control
// also needs clearing in RemoveForm and ForgetControl.
std::unique_ptr<Twb_MenuHandler> MenuHandler;

// --- The hovered reference ------------------------------------------------------

THoveredRef::THoveredRef(Twb_GrBasic* Control) : FControl(Control) {
  // The life token, not the pointer, tells whether the target still exists. A null target leaves
  // FLife empty, which counts as expired, so the reference reads as nothing.
  if (Control) FLife = Control->LifeToken();
}

THoveredRef::THoveredRef(TMapObject* Object) : FMapObject(Object) {
  if (Object) FLife = Object->LifeToken();
}

Twb_GrBasic* THoveredRef::Control() const { return FLife.expired() ? nullptr : FControl; }

TMapObject* THoveredRef::MapObject() const { return FLife.expired() ? nullptr : FMapObject; }

namespace {

// The hit tests' report: a map object drawn under the mouse becomes the
// hovered object.
void ReportHovered(THitTarget* Target) {
  // A target that is not a map object casts to null and so clears the hover. Each report replaces
  // the one before, so the last one in a pass wins.
  if (MenuHandler) MenuHandler->FHovered = dynamic_cast<TMapObject*>(Target);
}

void EraseAll(std::vector<Twb_GrBasic*>& Queue, const Twb_GrBasic* Control) {
  Queue.erase(std::remove(Queue.begin(), Queue.end(), Control), Queue.end());
}

}  // namespace

Twb_MenuHandler::Twb_MenuHandler() { SetHitReport(&ReportHovered); }

Twb_MenuHandler::~Twb_MenuHandler() {
  // Taken out only while it is still this one, so a report installed by other code stays.
  if (InstalledHitReport() == &ReportHovered) SetHitReport(nullptr);
  FShowQueue.clear();
  FHideQueue.clear();
  // Pending shows and hides can be dropped, but windows in the release queue have no one else to
  // delete them, so that queue is run.
  RunQueue(FReleaseQueue, &Twb_MenuHandler::ReleaseStep);
}

bool Twb_MenuHandler::Holds(const Twb_GrBasic* Window, const void* Object) const {
  const Twb_GrBasic* control = AsControl(Object);
  return control && Window->ContainsControl(control);
}

void Twb_MenuHandler::AddForm(Twb_GrBasic* Window) {
  FForms.Add(Window);
}

void Twb_MenuHandler::RemoveForm(Twb_GrBasic* Window) {
  // A window that was not registered changes nothing here, so a second call for the same window
  // does no harm.
  if (!Window || FForms.Remove(Window) < 0) return;
  if (Holds(Window, FFocused)) FFocused = nullptr;
  if (Holds(Window, FHovered.Control())) FHovered = nullptr;
  if (Holds(Window, FLastHovered.Control())) FLastHovered = nullptr;
  // Nothing else may point into a window the manager no longer knows.
  if (Holds(Window, FPopup)) FPopup = nullptr;
  if (Holds(Window, FScrollPopup)) FScrollPopup = nullptr;
  if (Holds(Window, FDragSource)) FDragSource = nullptr;
  if (Holds(Window, FModalForm)) {
    FModal = 0;
    FModalForm = nullptr;
  }
  for (auto* queue : {&FShowQueue, &FHideQueue})
    queue->erase(std::remove_if(queue->begin(), queue->end(),
                                [&](Twb_GrBasic* entry) { return Holds(Window, entry); }),
                 queue->end());
  // Entries inside the window are blanked in a running hide or show flush. A release flush is left
  // alone: blanking there would lose windows that still have to be deleted.
  if (FFlushing && !FFlushingRelease)
    for (Twb_GrBasic*& entry : *FFlushing)
      if (Holds(Window, entry)) entry = nullptr;
}

// Matches the one control by address, without asking a window what it contains. Unlike RemoveForm
// it also drops the control from the release queue, so a control already being freed is not
// deleted a second time.
void Twb_MenuHandler::ForgetControl(Twb_GrBasic* Control) {
  FForms.Remove(Control);
  if (FFocused == Control) FFocused = nullptr;
  if (FHovered.Is(Control)) FHovered = nullptr;
  if (FLastHovered.Is(Control)) FLastHovered = nullptr;
  if (FPopup == Control) FPopup = nullptr;
  if (FScrollPopup == Control) FScrollPopup = nullptr;
  if (FDragSource == Control) FDragSource = nullptr;
  if (FModalForm == Control) {
    FModal = 0;
    FModalForm = nullptr;
  }
  EraseAll(FShowQueue, Control);
  EraseAll(FHideQueue, Control);
  EraseAll(FReleaseQueue, Control);
  if (FFlushing) std::replace(FFlushing->begin(), FFlushing->end(), Control, (Twb_GrBasic*)nullptr);
}

void Twb_MenuHandler::ForgetMapObject(TMapObject* Object) {
  if (FHovered.Is(Object)) FHovered = nullptr;
  if (FLastHovered.Is(Object)) FLastHovered = nullptr;
}

// Returns the control that had the focus before, or Control itself when nothing changes. The
// window holding the control is also shown and raised.
Twb_GrBasic* Twb_MenuHandler::FocusControl(Twb_GrBasic* Control) {
  Twb_GrBasic* previous = FFocused;
  if (Control == FFocused) return Control;
  if (FFocused) FFocused->SetFocused(false);
  if (Control) {
    for (int32_t i = FForms.Count() - 1; i >= 0; --i) {
      Twb_GrBasic* window = FForms.Items(i);
      if (!window->ContainsControl(Control)) continue;
      window->SetVisible(true);
      // The index is looked up again instead of using i, so the right window is raised even if
      // SetVisible changed the order.
      FForms.BringToFront(FForms.IndexOf(window));
      Control->SetFocused(true);
      break;
    }
  }
  FFocused = Control;
  return previous;
}

void Twb_MenuHandler::FocusHovered() {
  Twb_GrBasic* hovered = FHovered.Control();
  if (hovered == FFocused) return;
  if (FFocused) FFocused->SetFocused(false);
  // A map object under the mouse also reads as no control, so it takes the focus away too.
  if (!hovered) {
    FFocused = nullptr;
    return;
  }
  for (int32_t i = FForms.Count() - 1; i >= 0; --i) {
    if (!FForms.Items(i)->ContainsControl(hovered)) continue;
    FForms.BringToFront(i);
    hovered->SetFocused(true);
    FFocused = hovered;
    return;
  }
}

void Twb_MenuHandler::ShowBeneathModal(Twb_GrBasic* Window) {
  const int32_t index = FForms.IndexOf(Window);
  if (index < 0) return;
  Window->SetVisible(true);
  const int32_t modal = FModal ? FForms.IndexOf(FModalForm) : -1;
  // A higher index is nearer the top. With the modal window at 3 and this one at 5, the modal
  // window is raised; at 6 it already lies above and nothing moves.
  if (modal >= 0 && modal < index) FForms.BringToFront(modal);
}

// Hiding also gives up the focus, hover and modal state tied to the window, so an invisible window
// cannot go on holding the input. Showing neither raises nor focuses it.
void Twb_MenuHandler::SetFormVisible(Twb_GrBasic* Window, bool Visible) {
  if (!Window || !IsRegistered(Window)) return;
  Window->SetVisible(Visible);
  if (Visible) return;
  if (Window->ContainsControl(FFocused)) {
    FFocused = nullptr;
    Window->SetFocused(false);
  }
  if (FHovered.Is(Window)) FHovered = nullptr;
  if (FModal && Window == FModalForm) {
    FModal = 0;
    FModalForm = nullptr;
  }
}

void Twb_MenuHandler::CancelHide(Twb_GrBasic* Window) { EraseAll(FHideQueue, Window); }

void Twb_MenuHandler::RemoveFromShowQueue(Twb_GrBasic* Control) {
  if (AsControl(Control)) EraseAll(FShowQueue, Control);
}

// Unregisters the window at once but leaves the delete to the next release flush. Erasing first
// keeps a single entry when it is disposed of twice.
void Twb_MenuHandler::DisposeForm(Twb_GrBasic* Window) {
  if (!Window) return;
  RemoveForm(Window);
  EraseAll(FReleaseQueue, Window);
  FReleaseQueue.push_back(Window);
}

void Twb_MenuHandler::RunQueue(std::vector<Twb_GrBasic*>& Queue,
                               void (Twb_MenuHandler::*Step)(Twb_GrBasic*)) {
  // The entries are taken out first: steps may queue new work for the next
  // flush, and a control freed meanwhile is blanked by ForgetControl.
  std::vector<Twb_GrBasic*> entries;
  entries.swap(Queue);
  // The outer flush is remembered because a step may itself start a flush; afterwards blanking
  // must act on the outer entries again.
  std::vector<Twb_GrBasic*>* outer = FFlushing;
  const bool outerRelease = FFlushingRelease;
  FFlushing = &entries;
  FFlushingRelease = Step == &Twb_MenuHandler::ReleaseStep;
  for (size_t i = 0; i < entries.size(); ++i) {
    Twb_GrBasic* entry = entries[i];
    if (!entry) continue;
    (this->*Step)(entry);
  }
  FFlushing = outer;
  FFlushingRelease = outerRelease;
}

void Twb_MenuHandler::ShowStep(Twb_GrBasic* Control) {
  FocusControl(Control);
  // FocusControl shows the window around the control, and returns early if the control already has
  // the focus, so the control itself is shown here.
  Control->SetVisible(true);
}

void Twb_MenuHandler::ReleaseStep(Twb_GrBasic* Window) {
  // A window queued twice is freed once.
  std::replace(FFlushing->begin(), FFlushing->end(), Window, (Twb_GrBasic*)nullptr);
  // Does nothing after DisposeForm, but covers a window registered again while it waited.
  RemoveForm(Window);
  delete Window;
}

// The order matters: a window queued for both hiding and showing ends up shown, and freeing comes
// last. A show queued by a hide step still runs in this flush, while a hide queued by a show step
// waits for the next.
void Twb_MenuHandler::FlushQueues() {
  RunQueue(FHideQueue, &Twb_MenuHandler::HideStep);
  RunQueue(FShowQueue, &Twb_MenuHandler::ShowStep);
  RunQueue(FReleaseQueue, &Twb_MenuHandler::ReleaseStep);
}

void Twb_MenuHandler::SetModal(bool Modal, Twb_Form* Window) {
  // A window shown modal again is not displaced by itself. The displaced
  // window's answer runs its owner's code: whatever that does, the new modal
  // window still takes over.
  if (Modal && FModal && FModalForm && FModalForm != Window) {
    try {
      FModalForm->ModalDisplaced();
    } catch (const std::exception&) {
    }
  }
  // Called before the two fields below are set, so the callback still sees the earlier modal
  // state. It gets Window even when modality is being ended.
  if (FOnModalChange) FOnModalChange(Window);
  FModal = Modal;
  FModalForm = Modal ? Window : nullptr;
}

// Null just closes the current popup. The scroll popup has its own slot, so the two do not replace
// each other.
void Twb_MenuHandler::ShowPopup(Twb_GrBasic* Control) {
  if (FPopup) FPopup->SetVisible(false);
  FPopup = Control;
  if (Control) ShowForm(Control);
}

void Twb_MenuHandler::ShowScrollPopup(Twb_GrBasic* PopForm) {
  if (FScrollPopup) FScrollPopup->SetVisible(false);
  FScrollPopup = PopForm;
  if (PopForm) ShowForm(PopForm);
}

void Twb_MenuHandler::ResetInput() {
  // With the last hover cleared too, the next BeginFrame sends no MouseLeave to the old control.
  FLastHovered = nullptr;
  FHovered = nullptr;
  if (FFocused) FFocused->SetFocused(false);
  FFocused = nullptr;
  FModal = 0;
  FModalForm = nullptr;
}

void Twb_MenuHandler::RememberMouse(int32_t X, int32_t Y) {
  // Reports of an unchanged position do not restart the wait for the hint.
  if (X != FMouseX || Y != FMouseY) FLastMoveTime = TickClock;
  FMouseX = X;
  FMouseY = Y;
}

void Twb_MenuHandler::BeginFrame() {
  // While bit 0 of FButtons is set no leave or enter is sent, yet FLastHovered still moves on
  // below, so that change is not notified later either.
  if (!(FHovered == FLastHovered) && !(FButtons & 1)) {
    try {
      if (Twb_GrBasic* old = FLastHovered.Control()) old->MouseLeave();
      // The leave handler may have freed the new one: it reads as nothing.
      if (Twb_GrBasic* now = FHovered.Control()) now->MouseEnter();
    } catch (...) {
      // A failing notification ends the step; the frame goes on.
    }
  }
  FLastHovered = FHovered;
  FHovered = nullptr;
}

void Twb_MenuHandler::Paint() {
  // Bottom to top, by index: painting may queue work but a window may also
  // be unregistered by a handler that runs while it paints.
  for (int32_t i = 0; i < FForms.Count(); ++i) FForms.Items(i)->PaintAndHitTest(*this);

  // Drawn after the windows, so it covers them; the hint and the drag icon come later still.
  if (ToolkitGame) ToolkitGame->DrawOverlay();

  Twb_GrBasic* hovered = FHovered.Control();
  const bool carrying = MouseCursor && MouseCursor->FCarried;
  // No hint while a popup is open or the cursor carries something. With the last move at 1000, a
  // paint at 1400 is still too early and asks for a frame at 1401, when the difference first
  // exceeds 400.
  if (!FPopup && !carrying && hovered && hovered->FShowHint) {
    // The hint comes when the mouse has rested 400 ms.
    if (TickClock.Peek() - FLastMoveTime > 400)
      hovered->PaintHint();
    else
      MarkFrameChangeAt(FLastMoveTime + 401);
  }

  if (const auto* image = dynamic_cast<const Twb_Image*>(FDragSource);
      image && image->ShowsDragIcon())
    DrawItemIcon(FDragIcon, FMouseX - 18, FMouseY - 18);
  // Cleared after each paint, so the icon has to be set again for the next frame.
  FDragIcon = 0;
}

// Takes the first line whose address matches; without a match Name keeps the caller's value.
void Twb_MenuHandler::FindServerName(const std::string& Address, std::string& Name) const {
  const std::string text = Files::ReadAll(ProgramFolder + "server.ini");
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    // The last line may lack a line break; start then passes the end of the text and the loop
    // stops.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // A line break is CR LF, a lone CR or a lone LF.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);

    // Without a '*' the name is empty and the whole line is the address.
    const size_t star = line.find('*');
    const std::string candidate = star == std::string::npos ? std::string() : line.substr(0, star);
    const std::string rest = star == std::string::npos ? line : line.substr(star + 1);
    // The address ends at the next '*' or at the end of the line: "Name*host*5" gives the name
    // "Name" and the address "host".
    const std::string address = rest.substr(0, rest.find('*'));
    if (address == Address) {
      Name = candidate;
      return;
    }
  }
}
