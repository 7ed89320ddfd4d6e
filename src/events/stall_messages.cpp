// The own stall's messages of family 189: the B stall's sub-codes 21-33
// and the K stall's 41-56 (the K sub-code is the B one plus 20 where both
// exist). They fill the stall store through the own character's routines,
// answer the stall windows of their variant and set the K stall's values of
// the control panel. A record cut short ends the message; what came before
// stays.
#include "events/stall_messages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "chat/notice.h"
#include "frame/wb_controlform.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/tables/item_table.h"
#include "trade/stall_windows.h"

namespace {

constexpr size_t OwnStallMessageBytes = 14;  // a stall item seen on the ground

uint8_t FullCharges(int16_t ItemId) { return ItemRow(uint16_t(ItemId)).FullCharges; }

std::string CountText(uint16_t Count) { return std::to_string(Count); }

// The remaining K term: days as a float64 made whole seconds; a value that
// is not a finite number counts as 0, others are held to 0..INT32_MAX.
int32_t TermSeconds(double Days) {
  if (!std::isfinite(Days)) return 0;
  const double seconds = std::trunc(Days * 86400.0);
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  if (seconds >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return int32_t(seconds);
}

double ReadDouble(RecordReader& R) {
  const uint64_t bits = R.U64();
  double value;
  static_assert(sizeof value == sizeof bits);
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void PriceAnswer(TStallVariant Variant, int16_t ItemId, int16_t Durability, uint8_t Result) {
  if (Result != 1 && Result != 2) return;
  if (Result == 1) {
    Notice(GB("变更价格成功"));
    if (OwnRole) OwnRole->SetStallItemPriceFromList(Variant, ItemId, Durability);
    if (TStallInOutItemForm* stocking = StallInOutItemForm(Variant)) stocking->ApplyPendingPrice(ItemId, Durability);
    if (TSetItemPriceForm* prices = SetItemPriceForm(Variant)) prices->ApplyPendingPrice(ItemId, Durability);
  } else {
    Notice(GB("变更价格失败"));
  }
  RemovePendingPrice(Variant, ItemId, Durability);
}

void PurchaseResult(RecordReader& R) {
  const uint8_t kind = R.U8();
  const int16_t id = R.I16(), durability = R.I16();
  const uint16_t count = R.U16();
  if (!OwnRole) return;
  if (kind == 1) {
    // A sale from the own stall: the payment in wanted pieces joins the
    // store as an entry of its own, through the store's cap.
    if (count == 0) return;
    const int slot = OwnRole->FindPortableStallItem(id, durability);
    if (slot < 0) return;
    const TStallEntry sold = *OwnRole->FStallItems[slot];
    OwnRole->TakeStallItems(id, durability, sold.Charges, count, false);
    if (sold.WantedId == 0 || sold.WantedCount == 0) return;
    const uint32_t pieces = uint32_t(count) * sold.WantedCount;
    TStallEntry payment;
    payment.ItemId = sold.WantedId;
    payment.Charges = FullCharges(sold.WantedId);
    payment.Count = uint16_t(std::min<uint32_t>(pieces, std::numeric_limits<uint16_t>::max()));
    OwnRole->AddStallItem(payment);
  } else if (kind == 2) {
    if (count == 0) return Notice(GB("购买失败"));
    for (uint16_t n = 0; n < count; ++n)
      if (!OwnRole->AddItem(uint16_t(id), uint16_t(durability), FullCharges(id), 0)) break;
    Notice(GB("购买") + CountText(count) + GB("个") + ItemName(uint16_t(id)) + GB("成功"));
  }
}

// Sign lines: lines outside 1-5 are passed over, a text keeps at most 20
// bytes.
void SignLines(RecordReader& R) {
  if (!OwnRole) return;
  uint8_t records = 0;
  while (R.Remaining() > 2) {
    const uint8_t line = R.U8();
    std::string text = R.Text(R.U8());
    if (line < 1 || line > Twb_Role::StallSignLines) continue;
    text.resize(std::min(text.size(), Twb_Role::StallSignBytes));
    OwnRole->FStallSign[size_t(line - 1)] = text;
    records = uint8_t(std::min<size_t>(records + 1u, Twb_Role::StallSignLines));
    OwnRole->FStallSignCount = records;
  }
}

// What both variants do alike, by the B sub-code (21-33).
void OwnStallMessage(TStallVariant Variant, uint8_t Sub, RecordReader& R) {
  switch (Sub) {
    case 21:
      while (R.Remaining() > 6) {
        TStallEntry entry;
        entry.ItemId = R.I16();
        entry.Durability = R.I16();
        entry.Count = R.U16();
        R.Skip(1);
        entry.Charges = FullCharges(entry.ItemId);
        if (OwnRole) OwnRole->AddStallItem(entry);
      }
      return;
    case 22:
    case 23: {
      TStallEntry entry;
      entry.ItemId = R.I16();
      entry.Durability = R.I16();
      entry.Charges = R.U8();
      entry.Count = R.U16();
      if (!OwnRole) return;
      const std::string name = ItemName(uint16_t(entry.ItemId));
      if (Sub == 22) {
        OwnRole->AddStallItem(entry);
        OwnRole->RemoveItems(uint16_t(entry.ItemId), uint16_t(entry.Durability), entry.Charges, 0, entry.Count);
        Notice(GB("已将") + CountText(entry.Count) + GB("个") + name + GB("放入随身摊"));
      } else {
        for (uint16_t n = 0; n < entry.Count; ++n)
          if (!OwnRole->AddItem(uint16_t(entry.ItemId), uint16_t(entry.Durability), entry.Charges, 0)) break;
        Notice(GB("已将") + CountText(entry.Count) + GB("个") + name + GB("放入身上"));
        OwnRole->TakeStallItems(entry.ItemId, entry.Durability, entry.Charges, entry.Count, true);
      }
      return;
    }
    case 24: {
      const int16_t id = R.I16(), durability = R.I16();
      return PriceAnswer(Variant, id, durability, R.U8());
    }
    case 25: {
      const uint8_t line = R.U8(), result = R.U8();
      const char* outcome = result == 1 ? "成功" : result == 2 ? "失败" : "";
      return Notice(GB("设定第") + std::to_string(line) + GB("句对话") + GB(outcome));
    }
    case 28: {
      if (!R.Has(OwnStallMessageBytes)) return;
      TStallEntry entry;
      entry.ItemId = R.I16();
      entry.Durability = R.I16();
      entry.Count = R.U16();
      entry.WantedId = R.I16();
      entry.WantedCount = R.U16();
      entry.Money = R.I32();
      entry.Charges = FullCharges(entry.ItemId);
      if (Variant == TStallVariant::B)
        TB_StallTradeForm::Open();
      else
        TK_StallTradeForm::Open();
      StallTradeForm(Variant)->Show(entry);
      return;
    }
    case 29: return PurchaseResult(R);
    case 31: return SignLines(R);
    case 32:
      while (R.Remaining() > 11) {
        TStallEntry entry;
        entry.ItemId = R.I16();
        entry.Durability = R.I16();
        entry.WantedId = R.I16();
        entry.WantedCount = R.U16();
        entry.Money = R.I32();
        if (OwnRole) OwnRole->SetStallItemPrice(entry);
      }
      return;
    default: return;
  }
}

}  // namespace

void HandleMsg189PortableStall(Twb_StageCtrl&, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  try {
    RecordReader r(Body, 1);
    if (sub == 33) {
      const uint16_t level = r.U16();
      r.I32();
      if (OwnRole) OwnRole->FTradeLevel = level;
      return;
    }
    OwnStallMessage(TStallVariant::B, sub, r);
  } catch (const EReadError&) {
  }
}

void HandleMsg189RentalStall(Twb_StageCtrl&, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  try {
    RecordReader r(Body, 1);
    switch (sub) {
      case 53:
        if (const int32_t money = r.I32(); ControlForm) ControlForm->FStallMoney = money;
        return;
      case 54:
        if (const int32_t seconds = TermSeconds(ReadDouble(r)); ControlForm) ControlForm->FStallPeriod = seconds;
        return;
      case 56:
        if (ControlForm) ControlForm->FStallOpen = 1;
        return;
      default: OwnStallMessage(TStallVariant::K, uint8_t(sub - 20), r);
    }
  } catch (const EReadError&) {
  }
}
