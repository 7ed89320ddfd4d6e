#pragma once
// The agreement window: an ordinary desktop window (not drawn by the game's
// toolkit) with the read-only agreement text and two push buttons, agree and
// disagree. The main block makes one hidden instance that is never shown; the
// program start makes a new one each time it shows the agreement.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/native_windows.h"

// The key every byte of a stored agreement line is XORed with.
constexpr uint8_t AgreementKey = 0xDF;

// The largest agreement file read: its text is a few pages; a larger file is
// spoiled and is not read into memory.
constexpr int64_t MaxAgreementBytes = 1 << 20;

// A copy of Line with every byte XORed with the agreement key.
std::string UnscrambleAgreementLine(const std::string& Line);

class TForm2 {
public:
  // The form as designed; runs FormCreate as its creation event.
  TForm2();

  // Creation event: the captions of the two buttons.
  void FormCreate();
  // Agree: modal result 1.
  void Button1Click();
  // Disagree: modal result 2.
  void Button2Click();

  // Fills the text from an agreement file: its lines (ended by CR LF) are
  // unscrambled and converted for the desktop. True in every case, also when
  // the file does not exist; raises EInOutError when it exists but cannot be
  // read, EReadError when it is larger than MaxAgreementBytes.
  bool LoadAgreement(const std::string& FileName);

  // Shows the window modally until a button sets the modal result, which it
  // returns. Raises Exception when no desktop can show it.
  int32_t ShowModal();

  // The window: its caption, size and state, the text (Memo1) and the bottom
  // panel (Panel1) with Button1 and Button2. Texts are in the desktop's code
  // page.
  NativeTextWindow FWindow;
  NativeButton& Button1() { return FWindow.Buttons[0]; }
  NativeButton& Button2() { return FWindow.Buttons[1]; }
  int32_t ModalResult = 0;
};

extern std::unique_ptr<TForm2> Form2;
