#include "role/face_off.h"

std::unique_ptr<Ttul_FaceOffForm> FaceOffForm;
