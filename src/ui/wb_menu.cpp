/*
 * Keeps the registered windows in an ordered list and carries out queued hides, shows and
 * releases. Focusing a window moves it to the list's end. FlushQueues hides first, then shows,
 * then deregisters and destroys the released windows.
 */
#include "ui/wb_menu.h"

#include <algorithm>

std::unique_ptr<Twb_MenuHandler> MenuHandler;

namespace {
template <class List>
void Erase(List& Items, Twb_GrBasic* Window) {
  Items.erase(std::remove(Items.begin(), Items.end(), Window), Items.end());
}
}  // namespace

void Twb_MenuHandler::AddForm(Twb_GrBasic* Window) { FForms.push_back(Window); }

void Twb_MenuHandler::RemoveForm(Twb_GrBasic* Window) {
  if (std::find(FForms.begin(), FForms.end(), Window) == FForms.end()) return;
  Erase(FForms, Window);
  Erase(FShowQueue, Window);
  Erase(FHideQueue, Window);
  if (HoveredObject == Window) HoveredObject = nullptr;
}

void Twb_MenuHandler::SetFormVisible(Twb_GrBasic* Window, bool Visible) {
  if (std::find(FForms.begin(), FForms.end(), Window) != FForms.end())
    Window->SetVisible(Visible);
}

void Twb_MenuHandler::FocusControl(Twb_GrBasic* Window) {
  auto found = std::find(FForms.begin(), FForms.end(), Window);
  if (found == FForms.end()) return;
  Window->SetVisible(true);
  // With A, B, C in the list, focusing A gives B, C, A; the others keep their order.
  std::rotate(found, found + 1, FForms.end());
}

void Twb_MenuHandler::ReleaseForm(std::unique_ptr<Twb_GrBasic> Window) {
  if (Window) FReleaseQueue.push_back(std::move(Window));
}

void Twb_MenuHandler::FlushQueues() {
  std::vector<Twb_GrBasic*> hides;
  // Swapped out first, so a hide queued while SetVisible runs waits for the next flush and cannot
  // disturb the loop.
  hides.swap(FHideQueue);
  for (Twb_GrBasic* window : hides)
    if (window) SetFormVisible(window, false);
  std::vector<Twb_GrBasic*> shows;
  shows.swap(FShowQueue);
  for (Twb_GrBasic* window : shows) {
    if (!window) continue;
    FocusControl(window);
    // FocusControl skips an unregistered window, so this call is what shows it.
    window->SetVisible(true);
  }
  std::vector<std::unique_ptr<Twb_GrBasic>> releases;
  releases.swap(FReleaseQueue);
  // Deregistered while still alive; the local vector destroys them on return.
  for (auto& window : releases) RemoveForm(window.get());
}
