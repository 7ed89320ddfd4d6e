#include "chat/notice_message.h"

#include <cstdio>

#include "battle/DZ_Fight_Unit.h"
#include "chat/notice.h"
#include "chat/notice_texts.h"
#include "engine/CommonUtils.h"
#include "events/day_login.h"
#include "events/dorv_form.h"
#include "frame/wb_commandform.h"
#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/effect_manager.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/effect_tables.h"
#include "shell/tables/item_table.h"
#include "shell/tables/sect_constants.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "trade/back_handle.h"
#include "trade/store.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

// Every notice of this message goes to the ticker in colour 0.
std::string Format(const char* Utf8Format, const std::string& A, const std::string& B = {}) {
  char text[600];
  std::snprintf(text, sizeof text, GB(Utf8Format).c_str(), A.c_str(), B.c_str());
  return text;
}

std::string FormatNumber(const char* Utf8Format, const std::string& A, int64_t N) {
  char text[600];
  std::snprintf(text, sizeof text, GB(Utf8Format).c_str(), A.c_str(), static_cast<long long>(N));
  return text;
}

// Starts the shared reader on a handler's rest, as every handler but the
// pick-up box's does.
void StartOn(const std::string& Rest) { NetReader.SetBuffer(Rest, 1); }

// The name of the item with that code; empty when the item table has none.
// Item codes are 16 bits: a larger code is a range error.
std::string ItemName(uint32_t Code, bool& Found) {
  if (Code > 0xFFFF) throw ERangeError("item code above 65535");
  int row = 0;
  const TItemRecord& item = GetItemRecord(uint16_t(Code), row);
  Found = row != 0;
  return Found ? item.Name.Text() : std::string();
}

const TEffectRecord* FindEffectRecord(uint32_t EffectId) {
  return EffectTBManager ? EffectTBManager->FindEffect(int32_t(EffectId)) : nullptr;
}

// True when the reader still holds Fixed bytes and, after them, a whole
// WordLenString: a repeated entry is taken only while all its bytes are
// there.
bool HasEntryWithString(int32_t Fixed) {
  if (!NetReader.HasBytes(Fixed + 2)) return false;
  const size_t at = size_t(NetReader.FPos - 1 + Fixed);
  const uint16_t length =
      uint16_t(uint8_t(NetReader.FData[at]) | (uint8_t(NetReader.FData[at + 1]) << 8));
  return NetReader.HasBytes(Fixed + 2 + length);
}

// The parameters of a numbered notice: a count and that many number and
// text pairs, at most five (a sixth is a range error after the five are
// kept).
void ReadNoticeParams() {
  const uint8_t count = NetReader.ReadByte();
  ClearNoticeParams();
  for (int i = 0; i < count && HasEntryWithString(4); ++i) {
    if (i >= NoticeParamCount) throw ERangeError("more than five notice parameters");
    NoticeParams[i].Value = int32_t(NetReader.ReadLongWord());
    NoticeParams[i].Text = NetReader.ReadString();
  }
}

void RunPickUpBox(uint8_t Second) {
  switch (Second) {
    case 1:
      if (BackHandle) BackHandle->ReadList();
      break;
    case 2:
      Notice(GB("还未到刷新时间"));
      break;
    case 3:
      if (BackHandle) BackHandle->ReadTakeResult();
      break;
    default:
      break;
  }
}

using THandler = void (*)(const std::string&);

// The handler of a sub-code with a second byte; nullptr for pairs the
// message does not use.
THandler PairHandler(uint8_t Sub, uint8_t Second) {
  switch (Sub * 256 + Second) {
    case 2 * 256 + 1: return RecvEffectRefused;
    case 2 * 256 + 2: return RecvEffectList;
    case 2 * 256 + 3: return RecvUseRefused;
    case 2 * 256 + 4: return RecvEffectFlags;
    case 3 * 256 + 2: return RecvMoveRefused;
    case 4 * 256 + 1: return RecvDailyLoginState;
    case 4 * 256 + 2: return RecvDailyRewardResult;
    case 8 * 256 + 1: return RecvKillScore;
    case 8 * 256 + 2: return RecvKillRanking;
    case 8 * 256 + 3: return RecvSectKillRanking;
    case 9 * 256 + 1: return RecvCoinExchangeList;
    case 9 * 256 + 2: return RecvMallCatalogue;
    case 10 * 256 + 1: return RecvSparInvite;
    case 11 * 256 + 1: return RecvBattleCountdown;
    default: return nullptr;
  }
}

THandler SingleHandler(uint8_t Sub) {
  switch (Sub) {
    case 5: return RecvTableNotice;
    case 6: return RecvArtProficiency;
    case 7: return RecvTableSystemMessage;
    case 12: return RecvCardRechargeResult;
    default: return nullptr;
  }
}

bool HasSecondByte(uint8_t Sub) {
  return (Sub >= 1 && Sub <= 4) || (Sub >= 8 && Sub <= 11);
}

}  // namespace

void RecvNoticeMessage(const std::string& Body) {
  NetReader.SetBuffer(Body, 1);
  const uint8_t sub = NetReader.ReadByte();
  if (!HasSecondByte(sub)) {
    if (THandler handler = SingleHandler(sub)) handler(NetReader.ReadRest());
    return;
  }
  const uint8_t second = NetReader.ReadByte();
  if (sub == 1) {
    // The pick-up box reads on from the shared reader where it stands.
    RunPickUpBox(second);
    return;
  }
  THandler handler = PairHandler(sub, second);
  if (!handler) return;
  handler(NetReader.ReadRest());
  // The free-PK notice follows the first daily-login state of the run.
  if (sub == 4 && second == 1 && StageCtrl && CommandForm && !CommandForm->FPkAgreed) {
    StageCtrl->ShowPkAgreement();
    CommandForm->FPkAgreed = 1;
  }
}

void RecvEffectRefused(const std::string& Rest) {
  StartOn(Rest);
  const uint8_t result = NetReader.ReadByte();
  const uint32_t value = NetReader.ReadLongWord();
  switch (result) {
    case 1:
    case 3:
      Notice(GB("效果添加失败"));
      break;
    case 2:
      Notice(GB("条件不足,无法添加效果"));
      break;
    case 4:
      Notice(EffectRecordName(FindEffectRecord(value)) + GB("效果内无法使用"));
      break;
    case 5: {
      if (value == 0) break;
      bool found = false;
      const std::string name = ItemName(value, found);
      Notice("<" + name + ">" + GB("物品已使用"));
      break;
    }
    default:
      break;
  }
}

namespace {

void ShowAddedEffect(const TEffectRecord* Record, uint8_t Show, int64_t RemainingMs) {
  if (!Record) {
    Notice(GB("效果添加成功"));
    return;
  }
  const std::string text = EffectRecordText(*Record, 396);
  if (RemainingMs == 0) {
    Notice(text);
    return;
  }
  if (Show > 1) return;
  Notice(Format("%s,剩余时间为%s", text, TvwTime_New::FormatDuration(false, RemainingMs)));
}

}  // namespace

void RecvEffectList(const std::string& Rest) {
  StartOn(Rest);
  const uint8_t kind = NetReader.ReadByte();
  const uint8_t count = NetReader.ReadByte();
  if (kind == 1 || kind == 2 || kind == 4) {
    constexpr int32_t EntrySize = 4 + 1 + 8 + 4 + 4 + 4;
    for (int i = 0; i < count && NetReader.HasBytes(EntrySize); ++i) {
      const uint32_t effectId = NetReader.ReadLongWord();
      const uint8_t show = NetReader.ReadByte();
      const int64_t remaining = NetReader.ReadInt64();
      const uint32_t value1 = NetReader.ReadLongWord();
      const uint32_t value2 = NetReader.ReadLongWord();
      const uint32_t value3 = NetReader.ReadLongWord();
      const TEffectRecord* record = FindEffectRecord(effectId);
      // The message carries no kind byte for the manager: the list's kind.
      if (EffectManager)
        EffectManager->AddEffect(int32_t(effectId), kind, remaining, int32_t(value1),
                                 int32_t(value2), int32_t(value3), 0, 0, record);
      ShowAddedEffect(record, show, remaining);
    }
  } else if (kind == 3) {
    for (int i = 0; i < count && NetReader.HasBytes(4); ++i) {
      const uint32_t effectId = NetReader.ReadLongWord();
      if (effectId == 0) continue;
      if (EffectManager) EffectManager->RemoveEffect(int32_t(effectId));
      Notice(EffectRecordName(FindEffectRecord(effectId)) + GB("效果到达使用时间"));
    }
  }
}

void RecvUseRefused(const std::string& Rest) {
  StartOn(Rest);
  const int8_t code = int8_t(NetReader.ReadWord() & 0xFF);
  const uint32_t effectId = NetReader.ReadLongWord();
  const uint32_t itemCode = NetReader.ReadLongWord();
  if (code >= 0) {
    if (EffectManager) EffectManager->ShowConditionNotice(code, int32_t(itemCode));
    return;
  }
  bool found = false;
  if (code == -1 || code == -2) {
    const char* format = code == -1 ? "[%s]已使用" : "[%s]使用期间，无法自修";
    if (itemCode > 0) {
      Notice(Format(format, ItemName(itemCode, found)));
    } else if (effectId > 0) {
      const TEffectRecord* record = FindEffectRecord(effectId);
      Notice(record ? Format(format, EffectRecordName(record)) : GB("无法使用"));
    }
    return;
  }
  if (itemCode > 0)
    Notice(ItemName(itemCode, found) + GB("无法使用"));
  else if (effectId > 0)
    Notice(EffectRecordName(FindEffectRecord(effectId)) + GB("效果添加失败"));
}

void RecvEffectFlags(const std::string& Rest) {
  StartOn(Rest);
  const int32_t flags = NetReader.ReadInteger();
  if (EffectManager) EffectManager->SetFlagMask(1, flags);
}

void RecvMoveRefused(const std::string& Rest) {
  StartOn(Rest);
  static const char* const Reasons[16] = {
      nullptr, nullptr, "移动失败", "战斗中，不能移动", "运镖中，不能移动", "坐船中，不能移动",
      "搭车中，不能移动", nullptr, nullptr, nullptr, "不是队长，不能移动",
      "队友在战斗中，不能移动", "队友在运镖中，不能移动", "队友在坐船中，不能移动",
      "队友在搭车中，不能移动", "监狱中，不能移动"};
  const uint8_t reason = NetReader.ReadByte();
  if (reason < 16 && Reasons[reason]) Notice(GB(Reasons[reason]));
}

void RecvDailyLoginState(const std::string& Rest) {
  StartOn(Rest);
  const uint16_t state = NetReader.ReadWord();
  const uint16_t day = NetReader.ReadWord();
  if (!OwnRole) return;
  OwnRole->FDailyLoginState = state;
  OwnRole->FDailyLoginDay = day;
  int dayIndex = 0, taken = 0;
  TDayLoginItemTBManager::DecodeLoginState(state, dayIndex, taken);
  if (taken == 0 && OwnRole->FDailyLoginOffered == 0) {
    if (!DayLogin) {
      DayLogin = std::make_unique<TDay_Login>();
      if (MenuHandler) MenuHandler->AddForm(DayLogin.get());
    }
    DayLogin->Open();
  }
  OwnRole->FDailyLoginOffered = 1;
}

void RecvDailyRewardResult(const std::string& Rest) {
  StartOn(Rest);
  const uint8_t result = NetReader.ReadByte();
  if (result == 0) Notice(GB("领取每日奖励成功"));
  if (result == 1) Notice(GB("领取每日奖励失败"));
}

void RecvTableNotice(const std::string& Rest) {
  StartOn(Rest);
  const uint16_t id = NetReader.ReadWord();
  ReadNoticeParams();
  if (id == 20) {
    bool found = false;
    const std::string name = ItemName(uint32_t(NoticeParams[0].Value), found);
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

void RecvArtProficiency(const std::string& Rest) {
  StartOn(Rest);
  const uint32_t artId = NetReader.ReadLongWord();
  const uint32_t gain = NetReader.ReadLongWord();
  if (artId == 0 || gain == 0 || !KFManager) return;
  const std::string name = KFManager->GetKFName(int32_t(artId));
  if (!name.empty()) Notice(FormatNumber("武功<%s>获得熟练度%lld", name, gain));
}

void RecvTableSystemMessage(const std::string& Rest) {
  StartOn(Rest);
  const uint8_t kind = NetReader.ReadByte();
  const uint16_t id = NetReader.ReadWord();
  if (kind == 4) return;
  ReadNoticeParams();
  std::string text = GetNoticeText(id);
  if (id == 22)
    text = "<" + GetSectName(NoticeParams[0].Value) + ">" + text;
  else if (text.empty())
    return;
  if (StageCtrl) StageCtrl->ShowSystemMessage(kind, text);
}

void RecvKillScore(const std::string& Rest) {
  StartOn(Rest);
  const uint16_t score = NetReader.ReadWord();
  if (OwnRole) OwnRole->FKillScore = score;
}

namespace {

// A rank 1-5 and a kill count up to 65,535; anything else is a range error.
void CheckRankEntry(uint8_t Rank, uint32_t Kills) {
  if (Rank < 1 || Rank > 5) throw ERangeError("kill rank outside 1..5");
  if (Kills > 0xFFFF) throw ERangeError("kill count above 65535");
}

}  // namespace

void RecvKillRanking(const std::string& Rest) {
  StartOn(Rest);
  const uint8_t count = NetReader.ReadByte();
  for (int i = 0; i < count && HasEntryWithString(5); ++i) {
    const uint8_t rank = NetReader.ReadByte();
    const uint32_t kills = NetReader.ReadLongWord();
    const std::string name = NetReader.ReadString();
    CheckRankEntry(rank, kills);
    if (!OwnRole) continue;
    OwnRole->FKillRanking[rank].Name = name;
    OwnRole->FKillRanking[rank].Kills = uint16_t(kills);
  }
}

void RecvSectKillRanking(const std::string& Rest) {
  StartOn(Rest);
  const uint8_t count = NetReader.ReadByte();
  for (int i = 0; i < count && NetReader.HasBytes(6); ++i) {
    const uint8_t rank = NetReader.ReadByte();
    const uint32_t kills = NetReader.ReadLongWord();
    const uint8_t sect = NetReader.ReadByte();
    CheckRankEntry(rank, kills);
    if (!OwnRole) continue;
    OwnRole->FSectKillRanking[rank].Sect = sect;
    OwnRole->FSectKillRanking[rank].Kills = int16_t(kills);
  }
}

void RecvCoinExchangeList(const std::string& Rest) {
  if (OwnRole) OwnRole->FSyncInfo.ReadExchangeList(Rest);
  if (CommandForm) CommandForm->ShowFunCoinExchange();
}

void RecvMallCatalogue(const std::string& Rest) {
  if (OwnRole) OwnRole->FSyncInfo.ReadMallCatalogue(Rest);
  if (!Gorp_store) {
    Gorp_store = std::make_unique<TGorp_store>();
    if (MenuHandler) MenuHandler->AddForm(Gorp_store.get());
  }
  Gorp_store->Open();
}

void RecvSparInvite(const std::string& Rest) {
  StartOn(Rest);
  const uint32_t inviterId = NetReader.ReadLongWord();
  NetReader.ReadByte();
  if (!PlayerManager) return;
  const int index = PlayerManager->IndexOf(int32_t(inviterId));
  const Twb_Player* inviter = index >= 0 ? PlayerManager->GetPlayer(index) : nullptr;
  if (!inviter) return;
  const std::string prompt = inviter->GetName() + GB("邀请你单人切磋") + GB("，需扣除一张比武帖");
  if (CommandForm) CommandForm->FSparKind = 0;
  if (IsMerchantFigure()) return;
  if (StageCtrl) StageCtrl->FSparInvitePending = 1;
  if (Dorv_OKCancelForm) {
    Dorv_OKCancelForm->FOKButton->SetLeft(100);
    Dorv_OKCancelForm->ShowCountdown(int32_t(inviterId), prompt, 60, [](bool OK, int32_t Tag) {
      if (StageCtrl) StageCtrl->AnswerSparInvite(OK, Tag);
    });
  }
  if (Dorv_Form && Dorv_Form->ListShown()) Dorv_Form->CloseList();
}

void RecvBattleCountdown(const std::string& Rest) {
  StartOn(Rest);
  const uint8_t kind = NetReader.ReadByte();
  const uint32_t seconds = NetReader.ReadLongWord();
  if (DZ_Fight && DZ_Fight->FJumpText) DZ_Fight->FJumpText->Start(kind, int32_t(seconds));
}

void RecvCardRechargeResult(const std::string& Rest) {
  StartOn(Rest);
  const uint8_t result = NetReader.ReadByte();
  const uint32_t points = NetReader.ReadLongWord();
  const std::string card = NetReader.ReadString();
  static const char* const Texts[9] = {
      nullptr, "卡片资料错误，请重新输入", "卡号或密码错误", "卡已使用过", "卡片资料错误，请重新输入",
      "充值失败", "非指定卡号", "卡号类别错误", "操作太快"};
  std::string text;
  if (result == 0)
    text = FormatNumber("卡片<%s>充值完成！共充值了%lld点", card, points);
  else if (result < 9)
    text = GB(Texts[result]);
  else
    return;
  if (MessageForm) MessageForm->ShowText(text);
}
