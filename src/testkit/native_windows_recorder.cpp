/*
 * Takes the place of the native windows during a test: it records what the program shows and lets
 * the test act as the player. Message windows are answered at once from scripted captions. Forms
 * are kept by handle, and the test's actions look them up by caption, check that the player could
 * do them and send an event to the form's handler. Apart from the close box, an action leaves the
 * recorded form alone; the program's own UpdateForm has to bring in the new state. Misuse is
 * reported as a test failure that does not stop the test.
 */
#include "testkit/native_windows_recorder.h"

#include <gtest/gtest.h>

// Installs this recorder and keeps the one it replaces for the destructor to put back, so nested
// recorders must end in reverse order.
ScopedNativeWindowsRecorder::ScopedNativeWindowsRecorder() : FPrevious(SetNativeWindows(this)) {}

ScopedNativeWindowsRecorder::~ScopedNativeWindowsRecorder() { SetNativeWindows(FPrevious); }

size_t ScopedNativeWindowsRecorder::ShowModal(const NativeTextWindow& Window) {
  // Recorded before the answer is looked up, so a window without a scripted answer can still be
  // inspected.
  Shown.push_back(Window);
  if (FAnswers.empty()) {
    ADD_FAILURE() << "a window was shown with no answer scripted: " << Window.Caption;
    return 0;
  }
  const std::string caption = FAnswers.front();
  // The answer is used up even when no button bears its caption; the result is then button 0,
  // along with a failure.
  FAnswers.pop_front();
  for (size_t i = 0; i < Window.Buttons.size(); ++i)
    if (Window.Buttons[i].Caption == caption) return i;
  ADD_FAILURE() << "the window " << Window.Caption << " has no button to answer with";
  return 0;
}

int32_t ScopedNativeWindowsRecorder::OpenForm(const NativeForm& Form,
                                              std::function<void(const NativeEvent&)> OnEvent) {
  // Handles count upwards and are not reused after CloseForm, so a late update through an old
  // handle is caught in UpdateForm.
  FForms[++FLastHandle] = RecordedForm{Form, std::move(OnEvent)};
  return FLastHandle;
}

void ScopedNativeWindowsRecorder::UpdateForm(int32_t Handle, const NativeForm& Form) {
  auto it = FForms.find(Handle);
  if (it == FForms.end()) return ADD_FAILURE() << "an update of a form that is not open";
  // Only the contents are replaced; the handler given to OpenForm stays.
  it->second.Form = Form;
}

void ScopedNativeWindowsRecorder::CloseForm(int32_t Handle) { FForms.erase(Handle); }

// Returns null without reporting a failure, so a test can check that a form is not open; Find is
// the variant that reports.
const NativeForm* ScopedNativeWindowsRecorder::FindForm(const std::string& Caption) const {
  for (const auto& [handle, form] : FForms)
    if (form.Form.Caption == Caption) return &form.Form;
  return nullptr;
}

const NativeControl& ScopedNativeWindowsRecorder::Control(const std::string& Caption,
                                                          const std::string& Name) const {
  // Static, so the reference returned after a failure stays valid and the test can go on.
  static const NativeControl none;
  const NativeForm* form = FindForm(Caption);
  if (!form) {
    ADD_FAILURE() << "no form " << Caption;
    return none;
  }
  for (const NativeControl& c : form->Controls)
    if (c.Name == Name) return c;
  ADD_FAILURE() << "no control " << Name;
  return none;
}

ScopedNativeWindowsRecorder::RecordedForm* ScopedNativeWindowsRecorder::Find(
    const std::string& Caption) {
  for (auto& [handle, form] : FForms)
    if (form.Form.Caption == Caption) return &form;
  ADD_FAILURE() << "no form " << Caption;
  return nullptr;
}

// Gives the control's index in the form, the number events carry, or -1 after reporting why the
// player could not use it. The first control of that name decides.
int32_t ScopedNativeWindowsRecorder::Reach(RecordedForm& Form, const std::string& Name) {
  if (!Form.Form.Visible) {
    ADD_FAILURE() << "the form is hidden: " << Name;
    return -1;
  }
  for (size_t i = 0; i < Form.Form.Controls.size(); ++i) {
    const NativeControl& c = Form.Form.Controls[i];
    if (c.Name != Name) continue;
    // A negative Page means the control belongs to no page and is within reach on all of them; one
    // with Page 1 is refused while ActivePage is 0.
    if (!c.Enabled || (c.Page >= 0 && c.Page != Form.Form.ActivePage)) {
      ADD_FAILURE() << "the player cannot reach " << Name;
      return -1;
    }
    return int32_t(i);
  }
  ADD_FAILURE() << "no control " << Name;
  return -1;
}

void ScopedNativeWindowsRecorder::Deliver(const std::string& Caption, const NativeEvent& Event) {
  RecordedForm* form = Find(Caption);
  if (form && form->OnEvent) form->OnEvent(Event);
}

void ScopedNativeWindowsRecorder::Click(const std::string& Caption, const std::string& Name) {
  RecordedForm* form = Find(Caption);
  if (!form) return;
  // A menu item is reached through the menu bar, whatever the page.
  for (size_t i = 0; i < form->Form.Controls.size(); ++i)
    if (form->Form.Controls[i].Name == Name &&
        form->Form.Controls[i].Kind == NativeControlKind::MenuItem && form->Form.Visible)
      return Deliver(Caption, NativeEvent{NativeEventKind::Click, i, {}, false, -1});
  // Other controls come here, and so does a menu item of a hidden form, which Reach then reports.
  const int32_t i = Reach(*form, Name);
  if (i >= 0) Deliver(Caption, NativeEvent{NativeEventKind::Click, size_t(i), {}, false, -1});
}

// Plays the typing key by key: the first event empties the field, then each accepted character
// sends the whole text so far. Typing "a1" where KeyFilter refuses letters sends "" and then "1".
void ScopedNativeWindowsRecorder::Type(const std::string& Caption, const std::string& Name,
                                       const std::string& Text) {
  RecordedForm* form = Find(Caption);
  if (!form) return;
  const int32_t i = Reach(*form, Name);
  if (i < 0) return;
  std::string text;
  Deliver(Caption, NativeEvent{NativeEventKind::Changed, size_t(i), text, false, -1});
  for (char ch : Text) {
    // Looked up again for each key, because the handler may have closed or updated the form during
    // the last event.
    form = Find(Caption);
    if (!form) return;
    const NativeControl& c = form->Form.Controls[size_t(i)];
    if (c.KeyFilter && c.KeyFilter(ch) == 0) continue;
    text += ch;
    Deliver(Caption, NativeEvent{NativeEventKind::Changed, size_t(i), text, false, -1});
  }
}

void ScopedNativeWindowsRecorder::Toggle(const std::string& Caption, const std::string& Name) {
  RecordedForm* form = Find(Caption);
  if (!form) return;
  const int32_t i = Reach(*form, Name);
  if (i < 0) return;
  // Worked out from the recorded state, which this call does not change: without an UpdateForm in
  // between, a second Toggle sends the same value again.
  const bool checked = !form->Form.Controls[size_t(i)].Checked;
  Deliver(Caption, NativeEvent{NativeEventKind::Changed, size_t(i), {}, checked, -1});
}

void ScopedNativeWindowsRecorder::Choose(const std::string& Caption, const std::string& Name,
                                         int32_t Index) {
  RecordedForm* form = Find(Caption);
  if (!form) return;
  const int32_t i = Reach(*form, Name);
  if (i < 0) return;
  if (Index < 0 || size_t(Index) >= form->Form.Controls[size_t(i)].Items.size())
    return ADD_FAILURE() << "no entry " << Index << " in " << Name;
  Deliver(Caption, NativeEvent{NativeEventKind::Changed, size_t(i), {}, false, Index});
}

void ScopedNativeWindowsRecorder::SelectNode(const std::string& Caption, const std::string& Name,
                                             int32_t Node) {
  RecordedForm* form = Find(Caption);
  if (!form) return;
  const int32_t i = Reach(*form, Name);
  if (i < 0) return;
  // Here -1 is accepted besides the real nodes, so with three nodes the range is -1 to 2.
  if (Node < -1 || Node >= int32_t(form->Form.Controls[size_t(i)].Nodes.size()))
    return ADD_FAILURE() << "no node " << Node << " in " << Name;
  Deliver(Caption, NativeEvent{NativeEventKind::Changed, size_t(i), {}, false, Node});
}

void ScopedNativeWindowsRecorder::DoubleClickNode(const std::string& Caption,
                                                  const std::string& Name, int32_t Node) {
  // The selection is sent first, as its own event; its handler may close or change the form, hence
  // the new lookup and the second Reach.
  SelectNode(Caption, Name, Node);
  RecordedForm* form = Find(Caption);
  if (!form) return;
  const int32_t i = Reach(*form, Name);
  if (i < 0) return;
  Deliver(Caption, NativeEvent{NativeEventKind::DoubleClick, size_t(i), {}, false, Node});
}

void ScopedNativeWindowsRecorder::ChoosePage(const std::string& Caption, int32_t Page) {
  RecordedForm* form = Find(Caption);
  if (!form) return;
  if (!form->Form.Visible || Page < 0 || size_t(Page) >= form->Form.Pages.size())
    return ADD_FAILURE() << "no page " << Page;
  // The page number travels in the last field and the control index 0 is only a filler. Controls
  // of the new page come within reach once the program updates ActivePage.
  Deliver(Caption, NativeEvent{NativeEventKind::PageChanged, 0, {}, false, Page});
}

void ScopedNativeWindowsRecorder::CloseBox(const std::string& Caption) {
  RecordedForm* form = Find(Caption);
  if (!form) return;
  if (!form->Form.Visible) return ADD_FAILURE() << "the form is hidden";
  // The desktop hides the form itself before it reports the close box.
  form->Form.Visible = false;
  // The form stays recorded, though hidden, until the program calls CloseForm; until an update
  // shows it again, Reach refuses its controls.
  Deliver(Caption, NativeEvent{NativeEventKind::CloseBox, 0, {}, false, -1});
}
