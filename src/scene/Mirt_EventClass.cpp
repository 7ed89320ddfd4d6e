// The event pack's tables: the map's events, conditions and effects read
// from the event archives, and the two event text archives.
#include "scene/Mirt_EventClass.h"

#include <algorithm>

#include "engine/wb_file.h"
#include "scene/Mirt_EventCheck.h"
#include "scene/Mirt_EventObj.h"
#include "platform/gzip.h"
#include "platform/message_box.h"
#include "platform/record_bytes.h"

// Turns archive bytes into the current map's event, condition and effect tables, and answers text
// look-ups. LoadEvents finds the map's entry, unpacks it and passes the bytes to ReadTables, which
// walks events, conditions and effects with one TableReader, since each table starts where the one
// before it ends. A record cut short stops the walk, and each table's Count covers only records
// read whole. The constructor loads both text sets; GetText then finds a record by binary search
// and unscrambles it on each call.
std::unique_ptr<TMirt_EventPack> EventPack;

namespace {

// The largest gzip ratio: an unpacked size above it cannot come from the
// packed bytes given.
constexpr size_t InflateRatioBound = 1032;
constexpr size_t TextRecordSize = 10;
constexpr uint8_t TextKey = 0xDC;
constexpr uint8_t EndOfLists = 255;

// The reading of one table's records: every read checks the bytes left, and
// a record cut short makes Bad true so that the load stops after what it read.
class TableReader {
public:
  TableReader(const std::string& Bytes) : FR(Bytes, 0) {}
  bool Bad = false;
  // Bad stays set once a read fails: later reads give 0 or an empty string and take nothing, even
  // if they would fit. Callers can therefore read a whole record and test Bad once at its end.
  bool Need(size_t N) {
    if (!Bad && FR.Remaining() < N) Bad = true;
    return !Bad;
  }
  uint8_t U8() { return Need(1) ? FR.U8() : 0; }
  uint16_t U16() { return Need(2) ? FR.U16() : 0; }
  int16_t I16() { return int16_t(U16()); }
  int32_t I32() { return Need(4) ? FR.I32() : 0; }
  std::string Raw(size_t N) { return Need(N) ? FR.Text(N) : std::string(); }
  // A list count: not negative, and no more entries than the bytes left hold.
  size_t Count(size_t EntrySize) {
    const int32_t n = I32();
    // Dividing keeps the test free of overflow: with 20 bytes left and 6-byte entries at most 3
    // are allowed. It also stops a damaged count from sizing a huge vector before the first entry
    // is read.
    if (Bad || n < 0 || size_t(n) > FR.Remaining() / EntrySize) {
      Bad = true;
      return 0;
    }
    return size_t(n);
  }
  std::vector<int32_t> Numbers() {
    std::vector<int32_t> out(Count(4));
    for (int32_t& v : out) v = I32();
    return out;
  }
  std::vector<TConditionPair> Pairs() {
    std::vector<TConditionPair> out(Count(6));
    for (auto& p : out) {
      p.Code = U16();
      p.Value = I32();
    }
    return out;
  }
  std::vector<TConditionArt> Triples() {
    std::vector<TConditionArt> out(Count(10));
    for (auto& a : out) {
      a.ArtId = U16();
      a.Level = I32();
      a.Extra = I32();
    }
    return out;
  }

private:
  RecordReader FR;
};

// The type byte decides which fields follow; there is no record length, so a wrong branch would
// shift every later record. A type without a branch has no further bytes. Fields that are not read
// keep what Clear left in them.
void ReadCondition(TableReader& r, TMirt_Condition& c) {
  c.Type = r.U8();
  const uint8_t t = c.Type;
  if ((t >= 1 && t <= 4) || (t >= 11 && t <= 14)) {
    c.Param = r.U8();
    // Lists come in tagged runs until the end tag; a tag seen twice replaces the earlier list. The
    // Bad test is needed because a failed U8 gives 0, which is a valid tag and never the end.
    for (uint8_t tag = r.U8(); !r.Bad && tag != EndOfLists; tag = r.U8()) {
      if (tag == 0) c.Items = r.Pairs();
      if (tag == 1) c.Arts = r.Triples();
      if (tag == 2) c.Attributes = r.Pairs();
    }
  } else if (t == 5) {
    c.Param = r.U8();
    for (int16_t& e : c.Equip) e = r.I16();
  } else if (t == 6) {
    for (uint8_t& b : c.TimeMin) b = r.U8();
    for (uint8_t& b : c.TimeMax) b = r.U8();
  } else if (t == 7) {
    c.Num1 = r.I32();
    c.Num2 = r.I32();
    c.Num3 = r.I32();
    c.Num4 = r.I32();
    c.Num5 = r.I32();
    c.Num6 = r.I32();
  } else if (t == 8) {
    c.Param = r.U8();
    c.Attributes = r.Pairs();
  } else if (t == 9) {
    c.Param = r.U8();
  } else if (t == 10 || t == 20) {
    c.Num2 = r.I32();
  } else if (t == 15) {
    c.Num2 = r.I32();
    c.Num4 = r.I32();
    c.Num6 = r.I32();
  } else if ((t >= 16 && t <= 19) || t == 21 || t == 27 || t == 28) {
    c.Num4 = r.I32();
    c.Num6 = r.I32();
  } else if (t == 22) {
    c.Num2 = r.I32();
    c.Num1 = r.I32();
    c.Num4 = r.I32();
  } else if (t >= 23 && t <= 26) {
    c.Attributes = r.Pairs();
  } else if (t == 31) {
    c.Num2 = r.I32();
    c.Num3 = r.I32();
    c.Num4 = r.I32();
  } else if (t == 32) {
    c.Num2 = r.I32();
    c.Num3 = r.I32();
    c.Num4 = r.I32();
    c.Num5 = r.I32();
    c.Num6 = r.I32();
  }
}

std::vector<std::string> Entries(TableReader& r, size_t Size) {
  std::vector<std::string> out(r.Count(Size));
  for (std::string& e : out) e = r.Raw(Size);
  return out;
}

// FType must be set before the call, since it alone picks the layout. Types share fields: the
// battle's WinEvent and LoseEvent are also filled for types 25 and 26.
void ReadEffect(TableReader& r, TMirt_Effect& e) {
  const uint8_t t = e.FType;
  TMirt_War& war = e.FBattle;
  switch (t) {
    case 1:
    case 21:
      e.Numbers1 = r.Numbers();
      break;
    case 2:
      war.FBattleId = r.I32();
      war.WinEvent = r.I32();
      war.LoseEvent = r.I32();
      war.FGroundFlag = r.U8();
      war.FGround1 = r.U8();
      war.FFighters = Entries(r, 26);
      war.FGround2 = r.U8();
      war.FStatusValue = r.I32();
      war.FNamesA = Entries(r, 15);
      war.FNamesB = Entries(r, 15);
      break;
    case 3:
      e.S1 = r.I32();
      e.S2 = r.I32();
      e.S3 = r.I32();
      e.S4 = r.U8();
      break;
    case 4:
    case 5:
      e.B1 = r.U8();
      e.B2 = r.U8();
      for (uint8_t tag = r.U8(); !r.Bad && tag != EndOfLists; tag = r.U8()) {
        // Unlike a condition's lists, these are appended to, so a repeated tag adds its entries to
        // those already read.
        if (tag == 0)
          for (const TConditionPair& p : r.Pairs()) e.List0.push_back({p.Code, p.Value});
        if (tag == 1)
          for (const TConditionArt& a : r.Triples()) e.List1.push_back({a.ArtId, a.Level, a.Extra});
        if (tag == 2)
          for (const TConditionPair& p : r.Pairs()) e.List2.push_back({int16_t(p.Code), p.Value});
      }
      break;
    case 9: {
      e.NumB = r.I32();
      const size_t n = r.Count(8);
      for (size_t i = 0; i < n; ++i) {
        // Read into a local first: the order in which call arguments are evaluated is not fixed,
        // so two reads inside the call could swap the pair.
        const int32_t first = r.I32();
        e.AddPair(first, r.I32());
      }
      break;
    }
    case 10: case 14: case 18: case 19: case 20: case 22: case 23:
      e.NumB = r.I32();
      break;
    case 11:
    case 36:
      e.NumA = r.I32();
      break;
    case 13:
      e.T1 = r.I32();
      e.T2 = r.I32();
      // The flag is turned round: a stored 0 becomes 1, any other byte 0.
      e.TFlag = r.U8() == 0 ? 1 : 0;
      break;
    case 16:
      e.Numbers2 = r.Numbers();
      break;
    case 25:
    case 26:
      e.NumB = r.I32();
      war.WinEvent = r.I32();
      war.LoseEvent = r.I32();
      break;
    case 27:
    case 34:
      e.NumB = r.I32();
      e.NumA = r.I32();
      break;
    case 28:
      for (const TConditionPair& p : r.Pairs()) e.List2.push_back({int16_t(p.Code), p.Value});
      break;
    case 29: case 30: case 31: case 35:
      e.NumA = r.I32();
      e.NumB = r.I32();
      break;
    case 32:
      e.NumB = r.I32();
      e.Numbers2 = r.Numbers();
      break;
    default:
      break;
  }
}

}  // namespace

// Table items are reused from map to map, so a condition whose type does not read Num2, Num4 or
// Num6 still holds the numbers of an earlier one in that slot.
void TMirt_Condition::Clear() {
  const int32_t num2 = Num2, num4 = Num4, num6 = Num6;
  *this = TMirt_Condition();
  Num2 = num2;
  Num4 = num4;
  Num6 = num6;
}

int32_t TMirt_EventTable::FirstSceneMap(int32_t Event, const TMirt_EffectTable& Effects) const {
  const TMirt_Event* e = At(Event);
  if (!e || e->Effects.empty()) return 0;
  const TMirt_Effect* first = Effects.At(e->Effects[0]);
  return first && first->FType == 3 ? first->S1 : 0;
}

// Sorted holds positions in Index, so it must be rebuilt whenever Index changes. Numbers 7, 3, 7
// give the pairs (3,1), (7,0), (7,2), and Find(7) lands on (7,0), the first record of the file.
void TTextSet::BuildLookup() {
  Sorted.clear();
  Sorted.reserve(Index.size());
  for (uint32_t i = 0; i < Index.size(); ++i) Sorted.push_back({Index[i].Number, i});
  // Equal numbers keep their file order: the first record answers.
  std::stable_sort(Sorted.begin(), Sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

const TTextRecord* TTextSet::Find(int32_t Number) const {
  const auto at = std::lower_bound(Sorted.begin(), Sorted.end(), Number,
                                   [](const auto& e, int32_t n) { return e.first < n; });
  if (at == Sorted.end() || at->first != Number) return nullptr;
  return &Index[at->second];
}

TMirt_EventPack::TMirt_EventPack() {
  MirtCheck = std::make_unique<TMirt_Check>();
  FEvtArchive2 = Twb_MrgFile::OpenOptional(DataFolder + "pic\\EvtMrg2.mrg");
  FEvtArchive3 = Twb_MrgFile::OpenOptional(DataFolder + "pic\\EvtMrg3.mrg");
  const std::pair<const char*, const char*> texts[2] = {{"pic\\TextMrg.mrg", "Text"},
                                                       {"pic\\TextMrg2.mrg", "Text2"}};
  for (int set = 0; set < 2; ++set) {
    const auto archive = Twb_MrgFile::OpenOptional(DataFolder + texts[set].first);
    const int32_t entry = archive ? archive->IndexOf(texts[set].second) : -1;
    if (entry < 0 || archive->GetSize(entry) <= 0) continue;
    std::string bytes(size_t(archive->GetSize(entry)), '\0');
    archive->ReadEntry(entry, bytes.data());
    ReadTextArchive(bytes, set == 0 ? FText1 : FText2);
  }
}

// Frees the global checker made by the constructor. The destructor also has to be defined here,
// where Twb_MrgFile is a complete type, because the header only declares it and unique_ptr needs
// the full type to delete.
TMirt_EventPack::~TMirt_EventPack() { MirtCheck.reset(); }

// An entry is three 4-byte numbers, the index and then the gzip data. Set is emptied first, so
// every early return leaves an empty set rather than the former one.
void TMirt_EventPack::ReadTextArchive(const std::string& Entry, TTextSet& Set) {
  Set = TTextSet();
  if (Entry.size() < 12) return;
  RecordReader r(Entry, 0);
  const int32_t unpacked = r.I32();
  const int32_t packed = r.I32();
  const int32_t count = r.I32();
  if (unpacked < 0 || packed < 0 || count < 0 || size_t(count) > r.Remaining() / TextRecordSize)
    return;
  std::vector<TTextRecord> index(static_cast<size_t>(count));
  for (TTextRecord& t : index) {
    t.Number = r.I32();
    t.Length = r.U16();
    t.Offset = r.I32();
  }
  if (size_t(packed) > r.Remaining()) return;
  const std::string data = r.Text(size_t(packed));
  const size_t capacity = std::min(size_t(unpacked), data.size() * InflateRatioBound);
  std::string stream;
  GzipInflate(data, capacity, stream);
  // Records whose text lies outside what was unpacked are dropped, and the
  // index ends at the first of them.
  for (const TTextRecord& t : index) {
    // The sign is tested first: as size_t an offset of -1 plus a length of 1 would wrap to 0 and
    // pass. With 100 unpacked bytes, offset 90 and length 10 just fits; length 11 ends the index.
    if (t.Offset < 0 || size_t(t.Offset) + t.Length > stream.size()) break;
    Set.Index.push_back(t);
  }
  Set.Stream = std::move(stream);
  Set.BuildLookup();
}

// The bytes are stored back to front and XORed with the key: 9E 9D turns into 9D 9E and then 41
// 42, the text AB.
std::string TMirt_EventPack::Unscramble(const std::string& Stored) {
  std::string text(Stored.rbegin(), Stored.rend());
  for (char& c : text) c = char(uint8_t(c) ^ TextKey);
  return text;
}

bool TMirt_EventPack::GetText(int32_t TextId, std::string& Text) const {
  if (TextId < 0) return false;
  for (const TTextSet* set : {&FText2, &FText1}) {
    if (const TTextRecord* t = set->Find(TextId)) {
      Text = Unscramble(set->Stream.substr(size_t(t->Offset), t->Length));
      return true;
    }
  }
  return false;
}

void TMirt_EventPack::ResetTables() {
  Scratch.Clear();
  CurCondition.Clear();
  Events.Clear();
  Conditions.Clear();
  Effects.Clear();
}

void TMirt_EventPack::ReadTables(const std::string& Bytes) {
  TableReader r(Bytes);
  const int32_t events = r.I32();
  for (int32_t i = 0; i < events && !r.Bad; ++i) {
    TMirt_Event* e = Events.At(i);
    if (!e) break;
    r.Raw(20);  // the name is not kept
    const uint8_t status = r.U8();
    std::vector<int32_t> conditions = r.Numbers();
    std::vector<int32_t> effects = r.Numbers();
    if (r.Bad) break;
    e->Clear();
    e->Status = status == 1 ? 1 : 0;
    e->Conditions = std::move(conditions);
    e->Effects = std::move(effects);
    // Raised after each whole record, so Count is right wherever the reading stops.
    Events.Count = i + 1;
  }
  if (r.Bad) return;
  const int32_t conditions = r.I32();
  for (int32_t i = 0; i < conditions && !r.Bad; ++i) {
    TMirt_Condition* c = Conditions.At(i);
    if (!c) return;
    c->Clear();
    ReadCondition(r, *c);
    if (r.Bad) {
      // Count does not cover this item, so the table's own Clear would pass it by; the half-read
      // fields have to be reset here.
      c->Clear();
      return;
    }
    Conditions.Count = i + 1;
  }
  if (r.Bad) return;
  const int32_t effects = r.I32();
  for (int32_t i = 0; i < effects && !r.Bad; ++i) {
    TMirt_Effect* e = Effects.At(i);
    if (!e) return;
    e->Clear();
    e->FType = r.U8();
    e->Index = i;
    ReadEffect(r, *e);
    if (r.Bad) {
      e->Clear();
      return;
    }
    Effects.Count = i + 1;
  }
}

void TMirt_EventPack::LoadEvents(const std::string& Name) {
  Events.Clear();
  Conditions.Clear();
  Effects.Clear();
  Twb_MrgFile* archive = FEvtArchive3.get();
  int32_t entry = archive ? archive->IndexOf(Name) : -1;
  if (entry < 0) {
    archive = FEvtArchive2.get();
    entry = archive ? archive->IndexOf(Name) : -1;
  }
  if (entry >= 0 && archive->GetSize(entry) > 0) {
    std::string packed(size_t(archive->GetSize(entry)), '\0');
    archive->ReadEntry(entry, packed.data());
    bool mismatch = false;
    const std::string bytes = UnpackMapEntry(packed, mismatch);
    if (mismatch) ShowMessage("Evt express error");
    ReadTables(bytes);
  }
  // Called on every path, also when no entry was found and the tables are empty.
  BuildLists();
}
