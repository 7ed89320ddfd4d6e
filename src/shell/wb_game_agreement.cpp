// The agreement the launcher may ask for before the game starts.
#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "shell/wb_game.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/contract.h"

void TForm1::ShowAgreement() {
  // The file of the installation's language variant, in the program folder;
  // without it the start goes on with no agreement.
  const std::string fileName =
      ProgramFolder + (LanguageType == 2 ? "agrees_gat.dat" : "agrees.dat");
  if (!Files::FileExists(fileName)) return;

  Form2 = std::make_unique<TForm2>();
  Form2->FWindow.Maximized = true;
  // The buttons follow the panel's width.
  Form2->Button1().LeftNumerator = 27;
  Form2->Button1().LeftDenominator = 80;
  Form2->Button2().LeftNumerator = 29;
  Form2->Button2().LeftDenominator = 50;
  Form2->FWindow.Width = 800;
  Form2->FWindow.Height = 600;
  Form2->Button1().Caption = ToDisplayText(GB("同意"));
  Form2->Button2().Caption = ToDisplayText(GB("不同意"));
  // An agreement that cannot be read or shown ends the start, as the
  // launcher asked for it; the message names the file as every start-up
  // file's does.
  int32_t answer = 0;
  try {
    Form2->LoadAgreement(fileName);
    FAgreementShowing = 1;
    answer = Form2->ShowModal();
  } catch (const Exception& e) {
    FAgreementShowing = 0;
    Form2.reset();
    throw EInOutError(Files::ShownPath(fileName) + ": " + e.what());
  }
  if (answer == 2) Halt();  // disagreed: a failed start
  FAgreementShowing = 0;
  Form2.reset();
}
