#include "shell/message_body.h"

#include "platform/errors.h"

namespace {
void Need(const std::string& Body, size_t Offset, size_t Count) {
  if (Offset > Body.size() || Count > Body.size() - Offset)
    throw ERangeError("message body too short");
}
}  // namespace

uint8_t BodyByte(const std::string& Body, size_t Offset) {
  Need(Body, Offset, 1);
  return static_cast<uint8_t>(Body[Offset]);
}

uint16_t BodyWord(const std::string& Body, size_t Offset) {
  Need(Body, Offset, 2);
  return uint16_t(static_cast<uint8_t>(Body[Offset]) | static_cast<uint8_t>(Body[Offset + 1]) << 8);
}

int32_t BodyInt32(const std::string& Body, size_t Offset) {
  Need(Body, Offset, 4);
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t(static_cast<uint8_t>(Body[Offset + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

int32_t BodyId(const std::string& Body, size_t Offset) {
  const int32_t id = BodyInt32(Body, Offset);
  if (id < 0) throw ERangeError("negative character id");
  return id;
}

std::string BodyBytes(const std::string& Body, size_t Offset, size_t Count) {
  Need(Body, Offset, Count);
  return Body.substr(Offset, Count);
}
