#include "tools/assistant/plug_in.h"

std::unique_ptr<TForm3> Form3;
