/*
 * Builds message bodies by appending fields to a string in wire order. Word and Int write the
 * numbers low byte first, and Values makes the five-byte start that the begging and alms bodies
 * share. Nothing is checked, so a test can also build bodies whose codes or lengths a reader
 * should refuse.
 */
#include "testkit/card_bodies.h"

#include "trade/stall_windows.h"

namespace CardBodies {

namespace {

// 0x1234 is appended as 34 then 12.
void Word(std::string& Out, uint16_t Value) {
  Out += char(Value & 0xFF);
  Out += char(Value >> 8);
}

void Int(std::string& Out, uint32_t Value) {
  for (int shift = 0; shift < 32; shift += 8) Out += char((Value >> shift) & 0xFF);
}

std::string Values(uint8_t SubCode, uint16_t Jing, uint16_t Shen) {
  std::string body(1, char(SubCode));
  Word(body, Jing);
  Word(body, Shen);
  return body;
}

}  // namespace

std::string OffersBody(const std::vector<TOffer>& Offers) {
  std::string body(1, char(CardOffersSubCode));
  for (const TOffer& o : Offers) {
    // The cast keeps the bit pattern of a negative number: -1 becomes four FF bytes.
    Int(body, uint32_t(o.Seller));
    Word(body, o.Points);
    Word(body, o.Days);
    Int(body, uint32_t(o.Price));
    Word(body, o.WantedCount);
    Word(body, o.WantedId);
    Word(body, o.WantedDurability);
    body += char(o.WantedCharges);
    const std::string name = o.Name.substr(0, 16);
    // A NameLength that is not zero is stored as given, even above 16, while the name field stays
    // 16 bytes and the record 37.
    body += char(o.NameLength != 0 ? o.NameLength : uint8_t(name.size()));
    body += name + std::string(16 - name.size(), '\0');
    body += char(o.Kind);
  }
  return body;
}

std::string CardResultBody(uint8_t SubCode, uint8_t Result) { return std::string{char(SubCode), char(Result)}; }

std::string TopUpBody(uint8_t Result, uint32_t Points, const std::string& Card) {
  std::string body(1, char(Result));
  Int(body, Points);
  Word(body, uint16_t(Card.size()));
  return body + Card;
}

std::string BeggingBody(uint16_t Jing, uint16_t Shen, const std::vector<TPiece>& Items) {
  std::string body = Values(1, Jing, Shen);
  for (const TPiece& p : Items) {
    Word(body, p.Id);
    Word(body, p.Durability);
    body += char(p.Charges);
  }
  return body;
}

std::string AlmsBody(uint16_t Jing, uint16_t Shen, uint16_t Amount, uint32_t Money) {
  std::string body = Values(3, Jing, Shen);
  Word(body, Amount);
  Int(body, Money);
  return body;
}

std::string AlmsStateBody(uint8_t SubCode, uint16_t Jing, uint16_t Shen) { return Values(SubCode, Jing, Shen); }

}  // namespace CardBodies
