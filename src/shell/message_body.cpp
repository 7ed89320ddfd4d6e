#include "shell/message_body.h"

#include "engine/wb_util_bytes.h"
#include "platform/errors.h"
#include "platform/record_bytes.h"

namespace {
// A reader at Offset of a body that holds Count bytes from there; a shorter
// body is a range error, which drops the message.
RecordReader FieldAt(const std::string& Body, size_t Offset, size_t Count) {
  if (Offset > Body.size() || Count > Body.size() - Offset)
    throw ERangeError("message body too short");
  return RecordReader(Body, Offset);
}
}  // namespace

uint8_t BodyByte(const std::string& Body, size_t Offset) { return FieldAt(Body, Offset, 1).U8(); }

uint16_t BodyWord(const std::string& Body, size_t Offset) { return FieldAt(Body, Offset, 2).U16(); }

int32_t BodyInt32(const std::string& Body, size_t Offset) { return FieldAt(Body, Offset, 4).I32(); }

int32_t BodyId(const std::string& Body, size_t Offset) {
  const int32_t id = BodyInt32(Body, Offset);
  if (id < 0) throw ERangeError("negative character id");
  return id;
}

std::string BodyBytes(const std::string& Body, size_t Offset, size_t Count) {
  return FieldAt(Body, Offset, Count).Text(Count);
}

size_t BodyRecords(const std::string& Body, size_t Offset, size_t RecordSize) {
  if (RecordSize == 0 || Offset >= Body.size()) return 0;
  return (Body.size() - Offset) / RecordSize;
}

int64_t BodyNumber5(const std::string& Body, size_t Offset) {
  // The flag and sign rule is the engine's, shared with the other readers of
  // 5-byte numbers.
  return Str5ToInt64(BodyBytes(Body, Offset, 5));
}

std::string BodyRest(const std::string& Body, size_t Offset) {
  return FieldAt(Body, Offset, 0).Rest();
}
