#include "engine/hox_log.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/gb_text.h"

TFileLog::TFileLog() { CurrentClock().Sleep(100); }

TFileLog::~TFileLog() { Close(); }

void TFileLog::SetFileName(const std::string& BaseName, const std::string& Extension) {
  FBaseName = BaseName;
  const LocalTime now = CurrentClock().Now();
  FDay = now.Day;
  char stamp[96];
  std::snprintf(stamp, sizeof stamp, "_%d_%d_%d_%d_%d_%d_%d.", now.Year, now.Month, now.Day,
                now.Hour, now.Minute, now.Second, now.Millisecond);
  FFileName = BaseName + stamp + Extension;
}

void TFileLog::Open() {
  if (!Files::FileExists(FFileName) && !Files::CreateEmptyFile(FFileName))
    throw EInOutError("cannot create " + Files::ShownPath(FFileName));
  FFile.Open(FFileName);
}

void TFileLog::Close() { FFile.Close(); }

std::string TFileLog::TimeStamp() {
  const LocalTime now = CurrentClock().Now();
  char stamp[96];
  std::snprintf(stamp, sizeof stamp, "[%d/%d/%d %d:%d:%d.%d] ", now.Year, now.Month, now.Day,
                now.Hour, now.Minute, now.Second, now.Millisecond);
  return stamp;
}

void TFileLog::WriteLine(const std::string& Text, bool Stamp) {
  WriteRaw(Stamp ? TimeStamp() + Text : Text);
}

void TFileLog::WriteError(const std::string& Text) {
  WriteRaw(TimeStamp() + GB("【Error】") + Text);
}

void TFileLog::WriteRaw(const std::string& Text) {
  // Without an open file there is nothing to roll over from; a write before
  // Open must fail rather than create a file under an empty base name. A
  // roll-over that failed to open its new file is tried again by the next
  // line, so one failure at midnight does not end the log for the run.
  if (!FFile.IsOpen() && !FRollOverPending) throw EInOutError("log file not open");
  const LocalTime now = CurrentClock().Now();
  if (FRollOverPending || now.Day != FDay) {
    FRollOverPending = true;
    Close();
    SetFileName(FBaseName, "log");
    Open();
    FRollOverPending = false;
  }
  FFile.WriteLine(Text);
}
