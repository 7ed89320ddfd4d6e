#include "ui/wb_cursor.h"

std::unique_ptr<Twb_Cursor> MouseCursor;
