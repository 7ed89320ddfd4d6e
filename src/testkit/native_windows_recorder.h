#pragma once
// A stand-in for the desktop's windows: while it lives, every window the
// client would show is recorded instead, and answered by pressing the button
// the test scripted.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/native_windows.h"

class ScopedNativeWindowsRecorder : public NativeWindows {
public:
  ScopedNativeWindowsRecorder();
  ~ScopedNativeWindowsRecorder() override;
  ScopedNativeWindowsRecorder(const ScopedNativeWindowsRecorder&) = delete;
  ScopedNativeWindowsRecorder& operator=(const ScopedNativeWindowsRecorder&) = delete;

  // The next window shown is answered by its button with this caption (in the
  // desktop's code page). A window shown with no answer scripted, or whose
  // buttons lack the caption, fails the test and is answered by its first
  // button.
  void Answer(const std::string& ButtonCaption) { FAnswers.push_back(ButtonCaption); }

  std::vector<NativeTextWindow> Shown;

  size_t ShowModal(const NativeTextWindow& Window) override;

  // The modeless forms: each one's state as the client last showed it.
  int32_t OpenForm(const NativeForm& Form, std::function<void(const NativeEvent&)> OnEvent) override;
  void UpdateForm(int32_t Handle, const NativeForm& Form) override;
  void CloseForm(int32_t Handle) override;
  void Pump() override {}
  // The web pages the client opened, in order.
  std::vector<NativeWebPage> WebPages;
  void OpenWebPage(const NativeWebPage& Page) override { WebPages.push_back(Page); }

  // The open form with this caption (in the desktop's code page); nullptr
  // when there is none.
  const NativeForm* FindForm(const std::string& Caption) const;
  // A control of that form by its name; fails the test when it is missing.
  const NativeControl& Control(const std::string& Caption, const std::string& Name) const;

  // What the player does, delivered as the desktop would deliver it from a
  // pump: a click on a button or menu item; text typed into an edit
  // (character by character through its key filter, after the edit was
  // emptied); a check box clicked; a list entry chosen; a tree node clicked
  // or double-clicked; a page chosen; the close box. A control that is
  // disabled or not shown takes nothing (the test fails).
  void Click(const std::string& Caption, const std::string& Name);
  void Type(const std::string& Caption, const std::string& Name, const std::string& Text);
  void Toggle(const std::string& Caption, const std::string& Name);
  void Choose(const std::string& Caption, const std::string& Name, int32_t Index);
  void SelectNode(const std::string& Caption, const std::string& Name, int32_t Node);
  void DoubleClickNode(const std::string& Caption, const std::string& Name, int32_t Node);
  void ChoosePage(const std::string& Caption, int32_t Page);
  void CloseBox(const std::string& Caption);

private:
  struct RecordedForm {
    NativeForm Form;
    std::function<void(const NativeEvent&)> OnEvent;
  };
  RecordedForm* Find(const std::string& Caption);
  // The control's index, or -1 (the test fails) when the player cannot
  // reach it.
  int32_t Reach(RecordedForm& Form, const std::string& Name);
  void Deliver(const std::string& Caption, const NativeEvent& Event);
  std::map<int32_t, RecordedForm> FForms;
  int32_t FLastHandle = 0;

  std::deque<std::string> FAnswers;
  NativeWindows* FPrevious;
};
