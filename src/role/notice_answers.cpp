/*
 * Decodes the server's answers about the own character's effects and kill counts, then shows them
 * as notices or stores them in the effect manager and the own role. Roles::RegisterHandlers ties
 * each receive function to its sub-codes of message 93. The receive functions share the global
 * NetReader: each one first points it at its own body and then reads the fields in wire order, so
 * a read may not be skipped or moved even when its value goes unused.
 */
#include "role/notice_answers.h"

#include "chat/notice.h"
#include "chat/notice_message.h"
#include "engine/CommonUtils.h"
#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/effect_manager.h"
#include "role/wb_role.h"
#include "shell/tables/effect_tables.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

namespace {

// Null while the effect table is not loaded, so callers have to cope with a missing record.
const TEffectRecord* FindEffectRecord(uint32_t EffectId) {
  return EffectTBManager ? EffectTBManager->FindEffect(int32_t(EffectId)) : nullptr;
}

}  // namespace

void RecvEffectRefused(const std::string& Rest) {
  NetReader.SetBuffer(Rest, 1);
  const uint8_t result = NetReader.ReadByte();
  // The meaning of this value depends on the result: an effect id for result 4, an item code for
  // result 5, and unused for the others.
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
      // Without an item code there is no name to put in the notice, so nothing is shown.
      if (value == 0) break;
      bool found = false;
      const std::string name = NoticeItemName(value, found);
      Notice("<" + name + ">" + GB("物品已使用"));
      break;
    }
    default:
      break;
  }
}

namespace {

// Show matters only for a known effect with time left: 0 or 1 gives the text with the duration, 2
// and above stays silent. A remaining time of 0 shows the bare text whatever Show says, and an
// unknown effect gets the general success line.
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
  Notice(FormatNotice("%s,剩余时间为%s", text, TvwTime_New::FormatDuration(false, RemainingMs)));
}

}  // namespace

void RecvEffectList(const std::string& Rest) {
  NetReader.SetBuffer(Rest, 1);
  const uint8_t kind = NetReader.ReadByte();
  const uint8_t count = NetReader.ReadByte();
  if (kind == 1 || kind == 2 || kind == 4) {
    // Adds up to 25 bytes, the exact sum of the six reads below. The loop tests for a whole entry
    // first, so a count of 3 with 60 bytes left handles two entries and leaves the last 10 bytes
    // unread.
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
    // Kind 3 carries bare effect ids of 4 bytes, the effects that have run out. An id of 0 still
    // uses up one of the count.
    for (int i = 0; i < count && NetReader.HasBytes(4); ++i) {
      const uint32_t effectId = NetReader.ReadLongWord();
      if (effectId == 0) continue;
      if (EffectManager) EffectManager->RemoveEffect(int32_t(effectId));
      Notice(EffectRecordName(FindEffectRecord(effectId)) + GB("效果到达使用时间"));
    }
  }
}

void RecvUseRefused(const std::string& Rest) {
  NetReader.SetBuffer(Rest, 1);
  // The code travels as a word but its low byte counts, read as signed: 0x00FF becomes -1 and
  // 0x00FE becomes -2. Codes from 0 up are condition numbers for the effect manager.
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
    // The item code wins over the effect id when both are set; with both 0 the refusal passes
    // without a notice.
    if (itemCode > 0) {
      Notice(FormatNotice(format, NoticeItemName(itemCode, found)));
    } else if (effectId > 0) {
      const TEffectRecord* record = FindEffectRecord(effectId);
      Notice(record ? FormatNotice(format, EffectRecordName(record)) : GB("无法使用"));
    }
    return;
  }
  if (itemCode > 0)
    Notice(NoticeItemName(itemCode, found) + GB("无法使用"));
  else if (effectId > 0)
    Notice(EffectRecordName(FindEffectRecord(effectId)) + GB("效果添加失败"));
}

void RecvEffectFlags(const std::string& Rest) {
  NetReader.SetBuffer(Rest, 1);
  const int32_t flags = NetReader.ReadInteger();
  if (EffectManager) EffectManager->SetFlagMask(1, flags);
}

void RecvKillScore(const std::string& Rest) {
  NetReader.SetBuffer(Rest, 1);
  const uint16_t score = NetReader.ReadWord();
  if (OwnRole) OwnRole->FKillScore = score;
}

namespace {

// A rank 1-5 and a kill count up to 65,535; anything else is a range error.
void CheckRankEntry(uint8_t Rank, uint32_t Kills) {
  // Rank serves directly as an array index in both rankings, so it has to be checked before the
  // store.
  if (Rank < 1 || Rank > 5) throw ERangeError("kill rank outside 1..5");
  if (Kills > 0xFFFF) throw ERangeError("kill count above 65535");
}

}  // namespace

void RecvKillRanking(const std::string& Rest) {
  NetReader.SetBuffer(Rest, 1);
  const uint8_t count = NetReader.ReadByte();
  // The 5 is the fixed part of an entry, one rank byte and four bytes of kills, ahead of the name
  // string.
  for (int i = 0; i < count && HasEntryWithString(5); ++i) {
    const uint8_t rank = NetReader.ReadByte();
    const uint32_t kills = NetReader.ReadLongWord();
    const std::string name = NetReader.ReadString();
    // Throws out of the whole handler: entries stored before the bad one stay, those after it are
    // not read.
    CheckRankEntry(rank, kills);
    // Tested after the reads, so that the reader still moves on to the next entry when there is no
    // own role.
    if (!OwnRole) continue;
    OwnRole->FKillRanking[rank].Name = name;
    OwnRole->FKillRanking[rank].Kills = uint16_t(kills);
  }
}

void RecvSectKillRanking(const std::string& Rest) {
  NetReader.SetBuffer(Rest, 1);
  const uint8_t count = NetReader.ReadByte();
  // Six bytes per entry: rank 1, kills 4, sect 1.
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

void Roles::RegisterHandlers(ReceiveTable& Table) {
  RegisterFamily190(Table.Subcodes(190));
  SubcodeTable& message93 = Table.Subcodes(93);
  // Both groups pass 2 to NoticeHandler for the two sub-code bytes that precede the body.
  SubcodeTable& effects = message93.Split(2, "RecvNoticeMessage");
  effects.Register(1, 1, "RecvEffectRefused", NoticeHandler(RecvEffectRefused, 2));
  effects.Register(2, 2, "RecvEffectList", NoticeHandler(RecvEffectList, 2));
  effects.Register(3, 3, "RecvUseRefused", NoticeHandler(RecvUseRefused, 2));
  effects.Register(4, 4, "RecvEffectFlags", NoticeHandler(RecvEffectFlags, 2));
  SubcodeTable& kills = message93.Split(8, "RecvNoticeMessage");
  kills.Register(1, 1, "RecvKillScore", NoticeHandler(RecvKillScore, 2));
  kills.Register(2, 2, "RecvKillRanking", NoticeHandler(RecvKillRanking, 2));
  kills.Register(3, 3, "RecvSectKillRanking", NoticeHandler(RecvSectKillRanking, 2));
}
