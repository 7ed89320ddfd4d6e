#pragma once
// The core windows of the toolkit (wb_menu_corewindows.cpp), made and freed
// by the shell.

// Made once, at the first surface set-up, in this order: the cursor manager,
// the message box, the window manager (which registers the message box),
// then, each registered, the text input, the OK/Cancel confirmation, the
// shared list window, the countdown confirmation, the text input with a
// friend list and the selection window; each kept in its global.
void CreateCoreWindows();
// The end of the program: frees the core windows and the windows the dialogs
// made when first needed, then the window manager and the cursor manager.
void FreeCoreWindows();
