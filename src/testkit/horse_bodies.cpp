/*
 * Chains BodyBuilder calls to write the horse and shark messages, sub-code first. Own horse and
 * stable entries share HorseRecord, which picks the layout by a flag; lists simply put record
 * after record.
 */
#include "testkit/horse_bodies.h"

#include <cstring>

namespace {

// The 22 bytes of a horse record or stable entry; the name slot holds 10
// bytes in the own record and 14 in a stable entry.
std::string HorseRecord(const THorseFields& H, bool Stable) {
  BodyBuilder b;
  b.U8(H.Slot).U8(H.KindPlusOne);
  // Both layouts come to 22 bytes, because the stable entry's name slot is four bytes longer where
  // the own record has the four-byte life.
  if (Stable) {
    b.Name(H.Name, 14).U16(H.Stamina).U16(H.StaminaMax);
  } else {
    b.Name(H.Name, 10).I32(H.Life).U16(H.Stamina).U16(H.StaminaMax);
  }
  b.U8(H.Last);
  return b.Text();
}

}  // namespace

std::string OwnHorseBody(const THorseFields& Horse) {
  return BodyBuilder().U8(9).Bytes(HorseRecord(Horse, false)).Text();
}

std::string StableListBody(const std::vector<THorseFields>& Horses) {
  BodyBuilder b;
  b.U8(8);
  for (const THorseFields& h : Horses) b.Bytes(HorseRecord(h, true));
  return b.Text();
}

std::string HorsesAndRidersBody(const std::vector<TRideFields>& Records) {
  BodyBuilder b;
  b.U8(7);
  for (const TRideFields& r : Records) b.I32(r.Id).U8(r.Ride).U8(r.KindPlusOne).Name(r.Name, 10);
  return b.Text();
}

std::string SharkRecordBody(const TSharkFields& S) {
  BodyBuilder b;
  b.U8(14).Name(S.Name, 16).I32(S.SharkId);
  b.U8(S.Strength).U8(S.Speed).U8(S.Stamina).U8(S.Burst).U8(S.Satiety).U8(S.Look).U16(S.Training);
  // The zeros here and below hold the places of fields that the tests leave unset; dropping one
  // would shift everything after it.
  b.U8(S.FreePoints).U8(0).U8(0).U8(S.TrainingsToday).U8(S.GamesToday).I32(0);
  char time[8];
  // Copies the double's raw bytes, in the machine's own byte order.
  std::memcpy(time, &S.TimeC, 8);
  b.Bytes(std::string(16, '\0')).Bytes(std::string(time, 8)).Bytes(std::string(12, '\0'));
  return b.Text();
}
