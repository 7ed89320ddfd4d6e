/*
 * Raises EReadError out of line for RecordReader's failed bounds checks.
 */
#include "platform/record_bytes.h"

#include "platform/errors.h"

void RecordReader::RaiseReadError() { throw EReadError("Stream read error"); }
