// The agreement the launcher may ask for before the game starts.
#include "shell/wb_game.h"

void TForm1::ShowAgreement() {
  // The agreement window is not built yet: the start goes on as it does when
  // the agreement file is missing.
}
