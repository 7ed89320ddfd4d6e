#include "scene/FlashPic.h"

std::unique_ptr<TFlashPicManager> FlashPicManager;
