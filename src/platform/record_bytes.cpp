#include "platform/record_bytes.h"

#include "platform/errors.h"

const uint8_t* RecordReader::Take(size_t count) {
  if (count > FSize - FPos) throw ERangeError("record field past the end of its record");
  const uint8_t* p = FData + FPos;
  FPos += count;
  return p;
}
