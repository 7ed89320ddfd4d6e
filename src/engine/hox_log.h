#pragma once
// Append-only text logs: one file per run and per calendar day, named after a
// base name and the local moment the file was opened; lines may carry a local
// time stamp, error lines an error mark. Every line reaches the disk at once.
#include <cstdint>
#include <string>

#include "platform/files.h"

class TFileLog {
public:
  // No file yet; waits 100 ms before returning, so two logs made in a row
  // never get the same millisecond in their names.
  TFileLog();
  ~TFileLog();
  TFileLog(const TFileLog&) = delete;
  TFileLog& operator=(const TFileLog&) = delete;

  // Names the file "<BaseName>_<y>_<m>_<d>_<h>_<min>_<s>_<ms>.<Extension>"
  // from the local time now (no leading zeros); opens nothing.
  void SetFileName(const std::string& BaseName, const std::string& Extension);
  // Creates the named file empty when missing, then opens it for appending.
  // Raises EInOutError.
  void Open();
  void Close();

  // "[y/m/d h:min:s.ms] " of the local time now, with no leading zeros.
  static std::string TimeStamp();

  void WriteLine(const std::string& Text, bool Stamp);
  // The time stamp, the error mark and the text.
  void WriteError(const std::string& Text);
  // Moves to a new file when the day of the month changed since the current
  // file was named (or when such a move failed before), then appends Text as
  // one line. Raises EInOutError, also when the log was never opened.
  void WriteRaw(const std::string& Text);

  const std::string& FileName() const { return FFileName; }
  bool IsOpen() const { return FFile.IsOpen(); }

private:
  AppendFile FFile;
  std::string FFileName;
  std::string FBaseName;
  int32_t FDay = 0;
  bool FRollOverPending = false;  // a move to a new file has not succeeded yet
};
