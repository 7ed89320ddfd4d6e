/*
 * Stores the received login state in OwnRole, offers the gift window when a gift is waiting, and
 * turns the claim's result into a notice.
 */
#include "events/day_login_messages.h"

#include "chat/notice.h"
#include "events/day_login.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/effect_tables.h"
#include "ui/wb_menu_type.h"

void RecvDailyLoginState(const std::string& Rest) {
  NetReader.SetBuffer(Rest, 1);
  const uint16_t state = NetReader.ReadWord();
  const uint16_t day = NetReader.ReadWord();
  if (!OwnRole) return;
  OwnRole->FDailyLoginState = state;
  OwnRole->FDailyLoginDay = day;
  int dayIndex = 0, taken = 0;
  TDayLoginItemTBManager::DecodeLoginState(state, dayIndex, taken);
  // The offered mark is set after the first state message even if the gift was already taken, so
  // later ones only refresh the stored state.
  if (taken == 0 && OwnRole->FDailyLoginOffered == 0) OpenDayLogin();
  OwnRole->FDailyLoginOffered = 1;
}

void OpenDayLogin() {
  if (!DayLogin) {
    DayLogin = std::make_unique<TDay_Login>();
    // The handler gets a plain pointer, while DayLogin keeps ownership.
    if (MenuHandler) MenuHandler->AddForm(DayLogin.get());
  }
  DayLogin->Open();
}

void RecvDailyRewardResult(const std::string& Rest) {
  NetReader.SetBuffer(Rest, 1);
  const uint8_t result = NetReader.ReadByte();
  if (result == 0) Notice(GB("领取每日奖励成功"));
  if (result == 1) Notice(GB("领取每日奖励失败"));
}
