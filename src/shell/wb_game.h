#pragma once
// The shell's main module: the program logs and the start-up values the rest
// of the client reads.
#include <memory>
#include <string>

class TFileLog;

// The three program logs, from InitShellLogs to FreeShellLogs.
extern std::unique_ptr<TFileLog> ErrorLog;
extern std::unique_ptr<TFileLog> WarningLog;  // made, never written
extern std::unique_ptr<TFileLog> GeneralLog;

// The word after the command-line option "-account"; empty without it.
extern std::string AccountPrefix;

// Creates the folder "log" under the working folder when missing, then the
// logs "log\ErrorLog", "log\WarningLog" and "log\Log" in this order, each
// named and opened at once. Raises EInOutError when one cannot be opened.
void InitShellLogs();
// Destroys the three logs.
void FreeShellLogs();

// An error line in the error log. A log that is absent or cannot be written
// is skipped: logging never breaks the caller's work.
void LogError(const std::string& Text);
// A stamped line in the general log, skipped like LogError.
void LogInfo(const std::string& Text);
