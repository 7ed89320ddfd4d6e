#include "ui/contract.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "text/ChineseCharactersConvert.h"

std::unique_ptr<TForm2> Form2;

namespace {

// The lines of an agreement file. Lines end with CR LF only: a stored line is
// scrambled, so a lone CR or LF byte in it is a scrambled text byte (the GB
// bytes 0xD2 and 0xD5, which begin common characters), not a line end. A last
// line without CR LF counts as a line.
std::vector<std::string> AgreementLines(const std::string& Bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < Bytes.size()) {
    const size_t end = Bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(Bytes.substr(start));
      break;
    }
    lines.push_back(Bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace

std::string UnscrambleAgreementLine(const std::string& Line) {
  std::string result = Line;
  for (char& c : result) c = char(uint8_t(c) ^ AgreementKey);
  return result;
}

TForm2::TForm2() {
  FWindow.Caption = "HOXOnLine Contract";
  FWindow.Width = 547;
  FWindow.Height = 427;
  FWindow.Maximized = true;
  FWindow.CenterOnScreen = true;
  FWindow.PanelHeight = 89;
  NativeButton button1;
  button1.Left = 271;
  button1.Top = 20;
  button1.Width = 61;
  button1.Height = 20;
  NativeButton button2;
  button2.Left = 464;
  button2.Top = 20;
  button2.Width = 60;
  button2.Height = 20;
  FWindow.Buttons = {button1, button2};
  FormCreate();
}

void TForm2::FormCreate() {
  // Our captions are GB already: a BIG5-to-GB pass for players of
  // simplified characters would garble them. The desktop draws them, so they
  // go over in its code page like the agreement's lines.
  Button1().Caption = ToDisplayText(GB("同意"));
  Button2().Caption = ToDisplayText(GB("不同意"));
}

void TForm2::Button1Click() { ModalResult = 1; }

void TForm2::Button2Click() { ModalResult = 2; }

bool TForm2::LoadAgreement(const std::string& FileName) {
  if (!Files::FileExists(FileName)) return true;
  if (Files::FileSize(FileName) > MaxAgreementBytes) throw EReadError("larger than an agreement");
  for (const std::string& line : AgreementLines(Files::ReadAll(FileName)))
    FWindow.Lines.push_back(ToDisplayText(UnscrambleAgreementLine(line)));
  return true;
}

int32_t TForm2::ShowModal() {
  ModalResult = 0;
  if (CurrentNativeWindows().ShowModal(FWindow) == 0)
    Button1Click();
  else
    Button2Click();
  return ModalResult;
}
