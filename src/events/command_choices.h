#pragma once
// The choice handlers the command menu and the inventory open, at their
// least until the events subsystem is built: the self-castration warning.

// The self-castration: refused to women ("女生无法使用此功能") and to the
// castrated ("你已自宫过了"); otherwise the warning window, made once and
// registered.
void ShowCastrateInfo();
