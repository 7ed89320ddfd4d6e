/*
 * Turns tables of events, conditions and effects, and lists of texts, into the bytes of a map's
 * archive entries, and adds single texts and effects to a pack already in memory. BuildEventTables
 * writes three counted tables in turn and leaves the type-dependent fields to WriteCondition and
 * WriteEffect. Texts take another path: BuildTextArchive scrambles each into one common stream,
 * indexes it by offset and packs the stream. AddEventText keeps the same index and scrambling but
 * skips the packing, as the pack holds its stream unpacked.
 */
#include "testkit/event_archive_writer.h"

#include "platform/gzip.h"
#include "platform/record_bytes.h"

namespace {

void Numbers(RecordWriter& w, const std::vector<int32_t>& List) {
  w.I32(int32_t(List.size()));
  for (const int32_t v : List) w.I32(v);
}

void Pairs(RecordWriter& w, const std::vector<TConditionPair>& List) {
  w.I32(int32_t(List.size()));
  for (const auto& p : List) {
    w.U16(p.Code);
    w.I32(p.Value);
  }
}

// Out must be the string w writes to, since the count goes through the writer and the entries are
// appended straight after it. Each entry fills exactly Size bytes: "abc" at Size 15 gives 3
// letters and 12 zeros, while a name of 15 bytes or more is cut and has no closing zero.
void Entries(RecordWriter& w, std::string& Out, const std::vector<std::string>& List, size_t Size) {
  w.I32(int32_t(List.size()));
  for (const std::string& e : List) Out += (e + std::string(Size, '\0')).substr(0, Size);
}

// The type byte decides which fields follow, and their order is the file's order. A type without a
// branch, such as 0 or 29, stores its type byte alone.
void WriteCondition(RecordWriter& w, const TMirt_Condition& c) {
  const uint8_t t = c.Type;
  w.U8(t);
  // Three tagged sections, 0, 1 and 2, closed by 255. An empty section still writes its tag and a
  // zero count.
  if ((t >= 1 && t <= 4) || (t >= 11 && t <= 14)) {
    w.U8(c.Param);
    w.U8(0);
    Pairs(w, c.Items);
    w.U8(1);
    w.I32(int32_t(c.Arts.size()));
    for (const auto& a : c.Arts) {
      w.U16(a.ArtId);
      w.I32(a.Level);
      w.I32(a.Extra);
    }
    w.U8(2);
    Pairs(w, c.Attributes);
    w.U8(255);
  } else if (t == 5) {
    w.U8(c.Param);
    for (const int16_t e : c.Equip) w.I16(e);
  } else if (t == 6) {
    w.Bytes(c.TimeMin, 5);
    w.Bytes(c.TimeMax, 5);
  } else if (t == 7) {
    for (const int32_t v : {c.Num1, c.Num2, c.Num3, c.Num4, c.Num5, c.Num6}) w.I32(v);
  } else if (t == 8) {
    w.U8(c.Param);
    Pairs(w, c.Attributes);
  } else if (t == 9) {
    w.U8(c.Param);
  } else if (t == 10 || t == 20) {
    w.I32(c.Num2);
  } else if (t == 15) {
    for (const int32_t v : {c.Num2, c.Num4, c.Num6}) w.I32(v);
  } else if ((t >= 16 && t <= 19) || t == 21 || t == 27 || t == 28) {
    w.I32(c.Num4);
    w.I32(c.Num6);
  } else if (t == 22) {
    for (const int32_t v : {c.Num2, c.Num1, c.Num4}) w.I32(v);
  } else if (t >= 23 && t <= 26) {
    Pairs(w, c.Attributes);
  } else if (t == 31) {
    for (const int32_t v : {c.Num2, c.Num3, c.Num4}) w.I32(v);
  } else if (t == 32) {
    for (const int32_t v : {c.Num2, c.Num3, c.Num4, c.Num5, c.Num6}) w.I32(v);
  }
}

void WriteEffect(RecordWriter& w, std::string& Out, const TMirt_Effect& e) {
  const uint8_t t = e.FType;
  w.U8(t);
  const TMirt_War& war = e.FBattle;
  switch (t) {
    case 1: case 21: Numbers(w, e.Numbers1); break;
    case 2:
      w.I32(war.FBattleId);
      w.I32(war.WinEvent);
      w.I32(war.LoseEvent);
      w.U8(war.FGroundFlag);
      w.U8(war.FGround1);
      Entries(w, Out, war.FFighters, 26);
      w.U8(war.FGround2);
      w.I32(war.FStatusValue);
      Entries(w, Out, war.FNamesA, 15);
      Entries(w, Out, war.FNamesB, 15);
      break;
    case 3:
      w.I32(e.S1);
      w.I32(e.S2);
      w.I32(e.S3);
      w.U8(e.S4);
      break;
    case 4: case 5:
      w.U8(e.B1);
      w.U8(e.B2);
      w.U8(0);
      w.I32(int32_t(e.List0.size()));
      for (const auto& p : e.List0) {
        w.U16(p.Code);
        w.I32(p.Value);
      }
      w.U8(1);
      w.I32(int32_t(e.List1.size()));
      for (const auto& p : e.List1) {
        w.U16(p.Code);
        w.I32(p.Value);
        w.I32(p.Value2);
      }
      w.U8(2);
      w.I32(int32_t(e.List2.size()));
      for (const auto& p : e.List2) {
        w.U16(uint16_t(p.AnswerId));
        w.I32(p.TextId);
      }
      w.U8(255);
      break;
    case 9:
      w.I32(e.NumB);
      w.I32(int32_t(e.Pairs.size()));
      for (const auto& p : e.Pairs) {
        w.I32(p.TextId);
        w.I32(p.EventNo);
      }
      break;
    case 10: case 14: case 18: case 19: case 20: case 22: case 23: w.I32(e.NumB); break;
    case 11: case 36: w.I32(e.NumA); break;
    case 13:
      w.I32(e.T1);
      w.I32(e.T2);
      // Stored inverted: a set flag becomes 0.
      w.U8(e.TFlag ? 0 : 1);
      break;
    case 16: Numbers(w, e.Numbers2); break;
    case 25: case 26:
      w.I32(e.NumB);
      w.I32(war.WinEvent);
      w.I32(war.LoseEvent);
      break;
    case 27: case 34:
      // Field order differs by type: NumB comes first here, NumA first in types 29, 30, 31 and 35.
      w.I32(e.NumB);
      w.I32(e.NumA);
      break;
    case 28:
      w.I32(int32_t(e.List2.size()));
      for (const auto& p : e.List2) {
        w.U16(uint16_t(p.AnswerId));
        w.I32(p.TextId);
      }
      break;
    case 29: case 30: case 31: case 35:
      w.I32(e.NumA);
      w.I32(e.NumB);
      break;
    case 32:
      w.I32(e.NumB);
      Numbers(w, e.Numbers2);
      break;
    default: break;
  }
}

}  // namespace

std::string BuildEventTables(const std::vector<EventFields>& Events,
                             const std::vector<TMirt_Condition>& Conditions,
                             const std::vector<TMirt_Effect>& Effects) {
  std::string out;
  RecordWriter w(out);
  w.I32(int32_t(Events.size()));
  for (const EventFields& e : Events) {
    // Twenty zero bytes stand ahead of the status. An event with no conditions and one effect
    // takes 20 + 1 + 4 + 8 = 33 bytes.
    out += std::string(20, '\0');
    w.U8(e.Status);
    Numbers(w, e.Conditions);
    Numbers(w, e.Effects);
  }
  w.I32(int32_t(Conditions.size()));
  for (const TMirt_Condition& c : Conditions) WriteCondition(w, c);
  w.I32(int32_t(Effects.size()));
  for (const TMirt_Effect& e : Effects) WriteEffect(w, out, e);
  return out;
}

// Scrambling twice gives the text back, as both the reversal and the XOR undo themselves. The
// bytes 41 42 become 9E 9D. Reversal goes byte by byte, so the two bytes of a GB character swap
// too.
std::string ScrambleEventText(const std::string& Text) {
  std::string stored(Text.rbegin(), Text.rend());
  for (char& c : stored) c = char(uint8_t(c) ^ 0xDC);
  return stored;
}

std::string BuildTextArchive(const std::vector<std::pair<int32_t, std::string>>& Texts) {
  std::string stream, index;
  RecordWriter iw(index);
  for (const auto& [number, text] : Texts) {
    iw.I32(number);
    iw.U16(uint16_t(text.size()));
    // The offset is the stream's size before this text is appended, so this line must stay ahead
    // of the append. Texts of 5 and 3 bytes get offsets 0 and 5. The length field has 16 bits, so
    // a text must stay below 65536 bytes.
    iw.I32(int32_t(stream.size()));
    stream += ScrambleEventText(text);
  }
  const std::string packed = GzipDeflate(stream);
  std::string out;
  RecordWriter w(out);
  w.I32(int32_t(stream.size()));
  w.I32(int32_t(packed.size()));
  w.I32(int32_t(Texts.size()));
  // An index entry takes 10 bytes, so with two texts the packed stream starts at 12 + 20 = 32.
  return out + index + packed;
}

void AddEventText(TMirt_EventPack& Pack, int32_t TextId, const std::string& Text) {
  Pack.FText2.Index.push_back({TextId, uint16_t(Text.size()), int32_t(Pack.FText2.Stream.size())});
  Pack.FText2.Stream += ScrambleEventText(Text);
  // The lookup is rebuilt after each addition so that it covers the new index entry.
  Pack.FText2.BuildLookup();
}

int32_t AddEventEffect(TMirt_EventPack& Pack, int32_t Event, const TMirt_Effect& Row) {
  const int32_t row = Pack.Effects.Count;
  TMirt_Effect* effect = Pack.Effects.At(row);
  TMirt_Event* event = Pack.Events.At(Event);
  // Leaves before the counts and the event's list change, so a failed call adds no effect.
  if (!effect || !event) return -1;
  *effect = Row;
  // Set after the copy, which would otherwise overwrite it with the caller's Index.
  effect->Index = row;
  Pack.Effects.Count = row + 1;
  event->Effects.push_back(row);
  // Grows the table to reach Event: with 2 events, adding to event 5 makes the count 6.
  if (Pack.Events.Count <= Event) Pack.Events.Count = Event + 1;
  return row;
}
