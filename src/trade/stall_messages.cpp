// The stall messages of family 189: the portable stall's sub-codes 21-33
// and the rental stall's 41-58. They fill the stall store through the own
// character's routines, answer the stall windows of their family, place
// and remove the stalls of other characters on the map and set the rental
// values of the control panel. A record cut short ends the message; what
// came before stays.
#include "trade/stall_messages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "chat/notice.h"
#include "engine/wb_bounded.h"
#include "frame/wb_controlform.h"
#include "scene/ground_items.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/tables/item_table.h"
#include "trade/stall_windows.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"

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
    if (pieces > std::numeric_limits<uint16_t>::max()) throw ERangeError("stall payment above 65535 pieces");
    TStallEntry payment;
    payment.ItemId = sold.WantedId;
    payment.Charges = FullCharges(sold.WantedId);
    payment.Count = uint16_t(pieces);
    OwnRole->AddStallItem(payment);
  } else if (kind == 2) {
    if (count == 0) return Notice(GB("购买失败"));
    OwnRole->AddItems(uint16_t(id), uint16_t(durability), FullCharges(id), 0, count);
    Notice(GB("购买") + CountText(count) + GB("个") + ItemName(uint16_t(id)) + GB("成功"));
  }
}

// Sign lines: a line outside 1-5 ends the message, a text keeps at most
// 20 bytes, cut at a character.
void SignLines(RecordReader& R) {
  if (!OwnRole) return;
  uint8_t records = 0;
  OwnRole->FStallLineCount = 0;
  while (R.Remaining() > 2) {
    const uint8_t line = R.U8();
    std::string text = R.Text(R.U8());
    if (line < 1 || line > Twb_Role::StallSignLines) return;
    CutGbText(text, Twb_Role::StallSignBytes);
    OwnRole->FStallSign[size_t(line - 1)] = text;
    records = uint8_t(std::min<size_t>(records + 1u, Twb_Role::StallSignLines));
    OwnRole->FStallLineCount = records;
  }
}

// The sign colour of stall kind 1-10; the rental family's kind 10 has its
// own. 0 outside the kinds, which end the message before it is asked.
uint16_t StallColour(TStallVariant Variant, uint8_t Kind) {
  static const uint16_t Colours[10] = {1344, 31, 44384, 64512, 63519, 43029, 21, 43680, 43008, 63488};
  if (Kind < 1 || Kind > 10) return 0;
  return Variant == TStallVariant::K && Kind == 10 ? 1069 : Colours[Kind - 1];
}

// A stall record's wares (3 bytes each) and its lines; more than five
// lines end the message.
void ReadWaresAndLines(RecordReader& R, std::string& Wares, std::vector<std::string>& Lines) {
  Wares = R.Text(size_t(R.U8()) * 3);
  const uint8_t count = R.U8();
  if (count > Twb_Role::StallSignLines) throw ERangeError("stall lines");
  Lines.clear();
  for (uint8_t i = 0; i < count; ++i) Lines.push_back(R.Text(R.U8()));
}

// The ids of a removal message, to its end: at most a quarter of the body,
// which the framing bounds.
std::vector<int32_t> ReadIds(RecordReader& R) {
  std::vector<int32_t> ids;
  ids.reserve(R.Remaining() / 4);
  while (R.Has(4)) ids.push_back(R.I32());
  return ids;
}

int32_t OwnRoleIdOrZero() { return OwnRole ? OwnRole->FId : 0; }

// 26: the portable stalls of characters on the map. The record of a
// character who is not on the map is read and passed over; a line count of
// 0 keeps the character's old lines.
void PlacePortableStalls(RecordReader& R) {
  std::string wares;
  std::vector<std::string> lines;
  while (R.Remaining() > 9) {
    const int32_t owner = R.I32();
    const uint8_t kind = R.U8();
    R.Skip(1);  // the style, which portable stalls do not use
    if (kind < 1 || kind > 10) throw ERangeError("stall kind");
    ReadWaresAndLines(R, wares, lines);
    Twb_Man* man = wb_Mans ? wb_Mans->FindMan(owner) : nullptr;
    if (!man) continue;
    PreparedItemNpcManager(StallKind).AddStall(owner, man->GetX(), man->GetY(), kind, 0, wares);
    Twb_Man::TStallSign& sign = man->FStallSign;
    sign.AnchorX = man->GetX(), sign.AnchorY = man->GetY();
    sign.Colour = StallColour(TStallVariant::B, kind);
    if (!lines.empty())
      for (size_t i = 0; i < 5; ++i) sign.Lines[i] = i < lines.size() ? std::string(GbPrefix(lines[i], 20)) : "";
    sign.LineCount = uint8_t(lines.size());
  }
}

// 46: the rental stalls, placed whether or not their keeper is on the map.
void PlaceRentalStalls(RecordReader& R) {
  std::string wares;
  std::vector<std::string> lines;
  while (R.Remaining() > 9) {
    const int32_t owner = R.I32(), x = R.I32(), y = R.I32();
    const uint8_t kind = R.U8(), style = R.U8();
    if (kind < 1 || kind > 10) throw ERangeError("stall kind");
    ReadWaresAndLines(R, wares, lines);
    const std::string title = R.Text(R.U8());
    // The map position is two bytes on the ground: one outside them cannot
    // be placed, and the message ends there.
    if (owner < 0 || x < 0 || x > 65535 || y < 0 || y > 65535) return;
    TDorv_ItemNpcManager& m = PreparedItemNpcManager(StallKind);
    m.StageColour = StallColour(TStallVariant::K, kind);
    m.StageAdvertCount = uint8_t(lines.size());
    if (!lines.empty())
      for (size_t i = 0; i < 5; ++i) m.StageAdverts[i] = i < lines.size() ? std::string(GbPrefix(lines[i], 50)) : "";
    m.StageOwnerName = title;
    m.AddStallWithAdverts(owner, x, y, kind, style, wares);
    if (owner == OwnRoleIdOrZero() && ControlForm) ControlForm->FStallOpen = 1;
  }
}

// 27 and 47: stalls closed. Thousands of ids come at once: they are removed
// in one go. Without the placed-object manager only the rental family's
// own stall flag is cleared.
void RemoveStalls(TStallVariant Variant, RecordReader& R) {
  const std::vector<int32_t> ids = ReadIds(R);
  if (ItemNpcManager) return ItemNpcManager->RemoveStalls(ids);
  if (Variant != TStallVariant::K || !ControlForm) return;
  for (const int32_t id : ids)
    if (id == OwnRoleIdOrZero()) ControlForm->FStallOpen = 0;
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
        OwnRole->AddItems(uint16_t(entry.ItemId), uint16_t(entry.Durability), entry.Charges, 0, entry.Count);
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
    case 30: {
      const int32_t owner = R.I32();
      const uint8_t slot = R.U8();
      if (GdItemManager) GdItemManager->RemoveOwnerItems(owner, slot);
      return;
    }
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
      const int32_t experience = r.I32();
      if (OwnRole) OwnRole->FTradeLevel = level, OwnRole->FTradeExp = experience;
      return;
    }
    if (sub == 26) return PlacePortableStalls(r);
    if (sub == 27) return RemoveStalls(TStallVariant::B, r);
    OwnStallMessage(TStallVariant::B, sub, r);
  } catch (const Exception&) {
    // A record cut short or out of range ends the message.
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
      case 46: return PlaceRentalStalls(r);
      case 47: return RemoveStalls(TStallVariant::K, r);
      case 55:
      case 57:
      case 58: return;  // accepted; the client does not use these values
      default:
        if (sub >= 41 && sub <= 53) OwnStallMessage(TStallVariant::K, uint8_t(sub - 20), r);
    }
  } catch (const Exception&) {
    // A record cut short or out of range ends the message.
  }
}
