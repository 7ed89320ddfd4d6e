#include "battle/DZ_Unit.h"

std::unique_ptr<TDZ> DZ;

void TDZ::LoadPictures(const std::string& DataPath) {
  FDataPath = DataPath;
  FPicturesLoaded = true;
}

void TDZ::FreePictures() { FPicturesLoaded = false; }
