/*
 * Writes pet message bodies through BodyBuilder, with helpers for the two parts that several
 * bodies share: the run of pet values and the item entries.
 */
#include "testkit/pet_bodies.h"

namespace {

// The slot lists and the state body both take their values from here, so a change of order alters
// both.
void Values(BodyBuilder& B, const TPetFields& P) {
  B.U8(P.Tameness).I32(int32_t(P.Growth)).U8(P.Satiety).U8(P.Fatigue).U8(P.Learning).U8(P.Strength);
  B.U8(P.Stamina).U8(P.Speed).U8(P.Mood).U8(P.Ill).U8(P.GrowthPoints);
}

void Items(BodyBuilder& B, const std::vector<TItemPiece>& Items) {
  for (const TItemPiece& i : Items) B.U16(i.Code).U16(i.Value).U8(i.Charges);
}

}  // namespace

std::string PetListBody(uint8_t Sub, const std::vector<TPetFields>& Pets, int Count) {
  BodyBuilder b;
  // A given Count goes out unchecked: 5 with two pets writes the byte 5 and two entries.
  b.U8(Sub).U8(uint32_t(Count < 0 ? int(Pets.size()) : Count));
  for (const TPetFields& p : Pets) {
    b.U8(0).U16(p.Kind).ByteText(p.Name);
    Values(b, p);
    b.I32(p.Foster).I32(int32_t(p.SkillExp));
    for (uint32_t e : p.LifeExp) b.I32(int32_t(e));
  }
  return b.Text();
}

std::string PetStateBody(const TPetFields& Pet) {
  BodyBuilder b;
  b.U8(24);
  Values(b, Pet);
  b.U16(Pet.Kind).I32(int32_t(Pet.SkillExp));
  for (uint32_t e : Pet.LifeExp) b.I32(int32_t(e));
  // The name has no length byte, so it comes last and runs to the end of the body.
  b.Bytes(Pet.Name);
  return b.Text();
}

std::string PetItemsBody(uint8_t Sub, const std::vector<TItemPiece>& List, const std::string& Head) {
  BodyBuilder b;
  b.U8(Sub).Bytes(Head);
  Items(b, List);
  return b.Text();
}

std::string PetErrandResultBody(uint8_t Errand, uint8_t Ok, int32_t PetMoney, const std::vector<TItemPiece>& List) {
  BodyBuilder b;
  b.U8(38).U8(Errand).U8(Ok);
  // Any answer but 1 ends the body after three bytes, with neither money nor items.
  if (Ok != 1) return b.Text();
  // Errand 5 carries no money; its items follow the answer byte at once.
  if (Errand != 5) b.I32(PetMoney);
  Items(b, List);
  return b.Text();
}

std::string PetSearchFoundBody(int32_t PlayerId, uint16_t Map, int32_t X, int32_t Y) {
  return BodyBuilder().U8(38).U8(6).U8(1).I32(PlayerId).U16(Map).I32(X).I32(Y).Text();
}
