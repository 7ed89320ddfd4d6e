/*
 * Decodes chat's own small server answers and turns each into a ticker line, a system message or a
 * countdown prompt. NoticeHandler wraps a plain function as a receive handler: it skips the
 * sub-code bytes and passes on the rest, which each Recv function loads into the shared NetReader
 * again and reads in wire order. Numbered notices leave their parameters in the global
 * NoticeParams, so an item or sect number is taken from there only after ReadNoticeParams has run.
 */
#include "chat/notice_message.h"

#include <cstdio>

#include "chat/notice.h"
#include "chat/notice_texts.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/tables/sect_constants.h"
#include "shell/wb_stage.h"
#include "ui/wb_dialogs.h"
#include "world/wb_player.h"

void NoticeStart(const std::string& Body, int32_t SubCodeBytes) {
  NetReader.SetBuffer(Body, 1);
  for (int32_t i = 0; i < SubCodeBytes; ++i) NetReader.ReadByte();
}

ReceiveHandler NoticeHandler(void (*Handler)(const std::string& Rest), int32_t SubCodeBytes) {
  return [Handler, SubCodeBytes](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    NoticeStart(Body, SubCodeBytes);
    Handler(NetReader.ReadRest());
  };
}

std::string FormatNotice(const char* Utf8Format, const std::string& A, const std::string& B) {
  char text[600];
  // The format is converted to GB before it is filled, so A and B go in byte for byte. A result
  // longer than 599 bytes is cut there, the last of the 600 being the terminator.
  std::snprintf(text, sizeof text, GB(Utf8Format).c_str(), A.c_str(), B.c_str());
  return text;
}

std::string FormatNoticeNumber(const char* Utf8Format, const std::string& A, int64_t N) {
  char text[600];
  std::snprintf(text, sizeof text, GB(Utf8Format).c_str(), A.c_str(), static_cast<long long>(N));
  return text;
}

std::string NoticeItemName(uint32_t Code, bool& Found) {
  // This must precede the narrowing cast below: 70000 would wrap to 4464 and name another item.
  if (Code > 0xFFFF) throw ERangeError("item code above 65535");
  int row = 0;
  const TItemRecord& item = GetItemRecord(uint16_t(Code), row);
  Found = row != 0;
  return Found ? item.Name.Text() : std::string();
}

bool HasEntryWithString(int32_t Fixed) {
  if (!NetReader.HasBytes(Fixed + 2)) return false;
  // FPos counts from 1 and FData from 0. The length is only peeked at, so the reader stays at the
  // start of the entry.
  const size_t at = size_t(NetReader.FPos - 1 + Fixed);
  const uint16_t length =
      uint16_t(uint8_t(NetReader.FData[at]) | (uint8_t(NetReader.FData[at + 1]) << 8));
  return NetReader.HasBytes(Fixed + 2 + length);
}

namespace {

// The parameters of a numbered notice: a count and that many number and
// text pairs, at most five. A count above five ends the message once the
// pairs that fit are kept, however few pairs the body holds: the sixth
// would be read past them.
void ReadNoticeParams() {
  const uint8_t count = NetReader.ReadByte();
  // Without this a notice with one pair would leave the previous notice's values in slots 1 to 4.
  ClearNoticeParams();
  for (int i = 0; i < count && i < NoticeParamCount && HasEntryWithString(4); ++i) {
    NoticeParams[i].Value = int32_t(NetReader.ReadLongWord());
    NoticeParams[i].Text = NetReader.ReadString();
  }
  if (count > NoticeParamCount) throw ERangeError("more than five notice parameters");
}

}  // namespace

void RecvMoveRefused(const std::string& Rest) {
  NetReader.SetBuffer(Rest, 1);
  static const char* const Reasons[16] = {
      nullptr, nullptr, "移动失败", "战斗中，不能移动", "运镖中，不能移动", "坐船中，不能移动",
      "搭车中，不能移动", nullptr, nullptr, nullptr, "不是队长，不能移动",
      "队友在战斗中，不能移动", "队友在运镖中，不能移动", "队友在坐船中，不能移动",
      "队友在搭车中，不能移动", "监狱中，不能移动"};
  const uint8_t reason = NetReader.ReadByte();
  // The range test comes first because the byte can reach 255 while the table ends at 15.
  if (reason < 16 && Reasons[reason]) Notice(GB(Reasons[reason]));
}

void RecvTableNotice(const std::string& Rest) {
  NetReader.SetBuffer(Rest, 1);
  const uint16_t id = NetReader.ReadWord();
  ReadNoticeParams();
  if (id == 20) {
    bool found = false;
    const std::string name = NoticeItemName(uint32_t(NoticeParams[0].Value), found);
    Notice(found ? name + GetNoticeText(20) : std::string());
    return;
  }
  if (id == 21) {
    Notice(std::string());
    return;
  }
  const std::string& text = GetNoticeText(id);
  if (!text.empty()) Notice(text);
}

void RecvTableSystemMessage(const std::string& Rest) {
  NetReader.SetBuffer(Rest, 1);
  const uint8_t kind = NetReader.ReadByte();
  const uint16_t id = NetReader.ReadWord();
  // Leaving before ReadNoticeParams keeps the parameters of the previous notice.
  if (kind == 4) return;
  ReadNoticeParams();
  std::string text = GetNoticeText(id);
  // Id 22 shows even with an empty table text, since the sect prefix is put in front of it.
  if (id == 22)
    text = "<" + GetSectName(NoticeParams[0].Value) + ">" + text;
  else if (text.empty())
    return;
  if (StageCtrl) StageCtrl->ShowSystemMessage(kind, text);
}

void RecvSparInvite(const std::string& Rest) {
  NetReader.SetBuffer(Rest, 1);
  const uint32_t inviterId = NetReader.ReadLongWord();
  NetReader.ReadByte();
  if (!PlayerManager) return;
  const int index = PlayerManager->IndexOf(int32_t(inviterId));
  const Twb_Player* inviter = index >= 0 ? PlayerManager->GetPlayer(index) : nullptr;
  if (!inviter) return;
  const std::string prompt = inviter->GetName() + GB("邀请你单人切磋") + GB("，需扣除一张比武帖");
  // Reset before the merchant check, so an invitation ignored there still clears the kind.
  if (CommandForm) CommandForm->FSparKind = 0;
  if (IsMerchantFigure()) return;
  if (StageCtrl) StageCtrl->FSparInvitePending = 1;
  if (Dorv_OKCancelForm) {
    // The inviter's id travels as the Tag, so the callback captures nothing and looks StageCtrl up
    // again when the answer comes.
    Dorv_OKCancelForm->ShowCountdown(int32_t(inviterId), prompt, 60, [](bool OK, int32_t Tag) {
      if (StageCtrl) StageCtrl->AnswerSparInvite(OK, Tag);
    });
    Dorv_OKCancelForm->FOKButton->SetLeft(100);
  }
  if (Dorv_Form && Dorv_Form->Shown) Dorv_Form->Close();
}
