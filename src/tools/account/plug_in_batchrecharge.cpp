#include "tools/account/plug_in_batchrecharge.h"

std::unique_ptr<TForm4> Form4;
