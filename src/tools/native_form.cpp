/*
 * Keeps a window's state on the program's side and hands the desktop a complete copy after each
 * change. AddControl collects pointers to the controls, Built turns them into plain data, and
 * SetVisible or Sync passes that data on. What the player does returns through HandleEvent, which
 * stores it in the control before the callback runs and then sends the state back. An event names
 * its control by the position in FControls, so the order of the AddControl calls matters.
 */
#include "tools/native_form.h"

TNativeForm::~TNativeForm() {
  // Handle 0 means the form was never shown, so there is no window to close.
  if (FHandle != 0) CurrentNativeWindows().CloseForm(FHandle);
}

void TNativeForm::AddControl(TNativeControl& Control, NativeControlKind Kind, const char* Name,
                             int32_t Page, int32_t Left, int32_t Top, int32_t Width,
                             int32_t Height) {
  Control.Kind = Kind;
  Control.Name = Name;
  Control.Page = Page;
  Control.Left = Left;
  Control.Top = Top;
  Control.Width = Width;
  Control.Height = Height;
  // Only the address is kept: the control must stay in place as long as the form uses it.
  FControls.push_back(&Control);
}

NativeForm TNativeForm::Built() const {
  NativeForm form = FForm;
  form.Controls.clear();
  form.Controls.reserve(FControls.size());
  // Copies the NativeControl part alone; the callbacks stay with the form.
  for (const TNativeControl* c : FControls) form.Controls.push_back(*c);
  return form;
}

void TNativeForm::SetVisible(bool Visible) {
  FForm.Visible = Visible;
  // The first show opens the window with the current state, so no Sync follows. Hiding a form that
  // was never shown only records the flag.
  if (Visible && FHandle == 0) {
    FHandle = CurrentNativeWindows().OpenForm(Built(), [this](const NativeEvent& E) { HandleEvent(E); });
    return;
  }
  Sync();
}

void TNativeForm::Sync() {
  if (FHandle != 0) CurrentNativeWindows().UpdateForm(FHandle, Built());
}

void TNativeForm::HandleEvent(const NativeEvent& Event) {
  switch (Event.Kind) {
    case NativeEventKind::CloseBox:
      // Cleared before FormClose, so that the closing Sync does not report the window as visible
      // again.
      FForm.Visible = false;
      FormClose();
      break;
    case NativeEventKind::PageChanged:
      if (Event.Index >= 0 && size_t(Event.Index) < FForm.Pages.size()) FForm.ActivePage = Event.Index;
      break;
    case NativeEventKind::Click:
      if (Event.Control < FControls.size() && FControls[Event.Control]->OnClick)
        FControls[Event.Control]->OnClick();
      break;
    case NativeEventKind::DoubleClick:
      if (Event.Control < FControls.size() && FControls[Event.Control]->OnDblClick)
        FControls[Event.Control]->OnDblClick();
      break;
    case NativeEventKind::Changed: {
      if (Event.Control >= FControls.size()) break;
      TNativeControl& c = *FControls[Event.Control];
      switch (c.Kind) {
        case NativeControlKind::Edit: c.Text = Event.Text; break;
        case NativeControlKind::Memo:
          if (!c.ReadOnly) c.Text = Event.Text.substr(0, MemoTextLimit);
          break;
        case NativeControlKind::Check: c.Checked = Event.Checked; break;
        case NativeControlKind::Combo:
          // An entry outside the list becomes -1, no choice: with 3 items, index 3 gives -1.
          c.ItemIndex = Event.Index >= 0 && size_t(Event.Index) < c.Items.size() ? Event.Index : -1;
          break;
        case NativeControlKind::Tree:
          c.Selected = Event.Index >= 0 && size_t(Event.Index) < c.Nodes.size() ? Event.Index : -1;
          break;
        default: break;
      }
      // Runs after the new value is stored, so the callback reads what the player entered.
      if (c.OnChange) c.OnChange();
      break;
    }
  }
  // Also reached when input was refused or cut, so the desktop is handed the text the form really
  // holds.
  Sync();
}
