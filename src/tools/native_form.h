#pragma once
// A desktop window of the tools (the assistant, later the batch top-up) in
// the manner of the class library's forms: the form holds its controls as
// members, its handlers are callbacks of the controls, and the desktop shows
// a copy that follows every change (NativeWindows). What the player does
// comes back through the desktop's pump as the controls' events.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/native_windows.h"

// One control: what the desktop shows of it, and its handlers (unassigned
// ones are skipped). OnChange follows a change the player made (text, check,
// entry, tree node), not one the program made.
struct TNativeControl : NativeControl {
  std::function<void()> OnClick;
  std::function<void()> OnChange;
  std::function<void()> OnDblClick;
};

class TNativeForm {
public:
  // The most of a memo's text the form takes from the player.
  static constexpr size_t MemoTextLimit = 64 * 1024;
  TNativeForm() = default;
  virtual ~TNativeForm();
  TNativeForm(const TNativeForm&) = delete;
  TNativeForm& operator=(const TNativeForm&) = delete;

  bool Visible() const { return FForm.Visible; }
  // Shows or hides the form; the desktop's window is made at the first show.
  void SetVisible(bool Visible);
  // Hands the desktop what changed since the last call.
  void Sync();
  // What the player did, as the desktop's pump delivers it.
  void HandleEvent(const NativeEvent& Event);

  NativeForm FForm;  // the form's own properties; Controls is filled by Sync

protected:
  // Adds a member control (in the order the desktop lays them out).
  void AddControl(TNativeControl& Control, NativeControlKind Kind, const char* Name, int32_t Page,
                  int32_t Left, int32_t Top, int32_t Width, int32_t Height);
  // The close box: the desktop has already hidden the window.
  virtual void FormClose() {}

private:
  NativeForm Built() const;
  std::vector<TNativeControl*> FControls;
  int32_t FHandle = 0;
};
