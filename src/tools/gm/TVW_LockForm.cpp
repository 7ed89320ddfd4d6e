/*
 * Turns a locked-players message body into the lines of one shared list window and shows it. The
 * reasons are read before the records because the records refer to them by number, and the window
 * is opened and cleared only after the reason count has passed its check.
 */
#include "tools/gm/TVW_LockForm.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "shell/message_body.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<TVW_LockForm> VW_LockForm;

TVW_LockForm& TVW_LockForm::Open() {
  if (!VW_LockForm) {
    VW_LockForm = std::make_unique<TVW_LockForm>();
    // The handler gets a plain pointer; VW_LockForm keeps the ownership.
    if (MenuHandler) MenuHandler->AddForm(VW_LockForm.get());
  }
  return *VW_LockForm;
}

void TVW_LockForm::PaintHeading() {
  DrawControlText(0, FLeft + 15, FTop + 15, 0, 0x07FF, 0, 300, 20, GB("玩家ID    被锁原因    剩余时间"), true);
}

namespace {

// The game masters' locked-players list: reasons (at most 41), then 9-byte
// records until the body ends. A bad record ends the list there.
constexpr size_t MostReasons = 41, LockRecordSize = 9;

}  // namespace

void ShowLockedPlayersList(const std::string& Body) {
  // Byte 0 is the message kind, so reading starts at 1.
  size_t at = 1;
  const uint8_t count = BodyByte(Body, at++);
  if (count > MostReasons) return;
  std::vector<std::string> reasons;
  for (uint8_t k = 0; k < count; ++k) {
    const uint8_t length = BodyByte(Body, at++);
    reasons.push_back(BodyBytes(Body, at, length));
    at += length;
  }
  TVW_LockForm& form = TVW_LockForm::Open();
  form.ClearLines();
  while (at + LockRecordSize <= Body.size()) {
    const int32_t id = BodyInt32(Body, at);
    const uint8_t reason = BodyByte(Body, at + 4);
    const uint16_t remaining = BodyWord(Body, at + 5);
    at += LockRecordSize;
    if (id < 0 || reason == 0 || reason > MostReasons) break;
    // Reasons count from 1. A number within 41 but past those sent gives an empty text, and the
    // line is still added.
    const std::string text = reason <= reasons.size() ? reasons[reason - 1] : std::string();
    form.AddLine(std::to_string(id) + " " + text + " " + std::to_string(remaining));
  }
  form.ShowWindow();
}
