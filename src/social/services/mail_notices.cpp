/*
 * Handles four server messages: a letter, a mail notice, the mail list and the result of a short
 * message. Letters and list entries are read one after another into holders that are made on first
 * use and cleared for each message. A notice may tell the player about the sender, and it may
 * change the mail bird's state.
 */
#include "social/services/mail_notices.h"

#include <string_view>

#include "chat/mirt_mail.h"
#include "chat/mirt_mailwindows.h"
#include "chat/notice.h"
#include "chat/wb_birdbutton.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "shell/message_body.h"
#include "world/wb_player.h"

namespace {

// The new-mail notice: sender id and flag.
constexpr size_t MailNoticeSize = 5;
// The option switch the server asks for with flag 250, without a value.
constexpr char MailboxOptionSwitch = '\x15';

}  // namespace

void RecvMailLetter(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!MailRead) MailRead = std::make_unique<TMirt_Mail>();
  MailRead->Clear();
  // AddLetter must take what it reads off the front of rest, or the loop would not end.
  std::string_view rest = Body;
  while (!rest.empty()) MailRead->AddLetter(rest);
  // An empty body is an error here, thrown before any window is shown.
  if (MailRead->FCount == 0) throw ERangeError("mail letter message without a letter");
  ShowMailLetter();
}

void RecvMailNotice(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (Body.size() < MailNoticeSize) return;
  const int32_t sender = BodyId(Body, 0);
  const uint8_t flag = BodyByte(Body, 4);
  // Tested before the sender, so such a request never shows a notice.
  if (flag == MailboxOptionMarker) {
    if (MsgSender) MsgSender->SendOptionSwitches(std::string(1, MailboxOptionSwitch));
    return;
  }
  // System and GM senders go on to the flag checks below, so their mail marks the bird too.
  if (sender == SystemMailSender) Notice("系统寄信给你");
  if (sender > SystemMailSender)
    Notice(GB("客服中心 GM") + std::to_string(sender - SystemMailSender) + GB("寄信给你"));
  Twb_BirdButton* bird = MailBird();
  // Without a sender the flag alone sets or clears the new-mail mark.
  if (sender == 0) {
    if (bird) bird->SetNewMail(flag != 0);
    return;
  }
  // The letter did not arrive, so the bird stays as it is; a sender the player manager does not
  // know is passed over silently.
  if (flag == MailboxFullMarker) {
    const int index = PlayerManager ? PlayerManager->IndexOf(sender) : -1;
    if (index >= 0) Notice(PlayerManager->GetPlayer(index)->GetName() + GB("想寄信给你，但信箱已满"));
    return;
  }
  if (bird) {
    bird->SetNewMail(true);
    bird->FAllRead = 0;
  }
}

void RecvMailList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!MailList) MailList = std::make_unique<TMirt_Mail>();
  MailList->Clear();
  std::string_view rest = Body;
  while (!rest.empty()) MailList->AddListEntry(rest);
  // While a letter is read or written the list only updates its holder.
  const Twb_BirdButton* bird = MailBird();
  if (!bird || (bird->FState != 2 && bird->FState != 3)) ShowMailList();
}

void RecvShortMessage(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  if (sub != 1 && sub != 2) return;
  const int32_t points = BodyInt32(Body, 1);
  // A negative number of points is not announced.
  if (points < 0) return;
  Notice(GB(sub == 1 ? "简讯发送成功  剩余点数:" : "简讯发送失败  剩余点数:") + std::to_string(points) + GB("点"));
}
