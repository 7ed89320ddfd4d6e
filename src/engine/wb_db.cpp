/*
 * Defines the effect picture cache's global owning pointer, null until assigned.
 */
#include "engine/wb_db.h"

std::unique_ptr<Twb_CachePictures> CachePictures;
