#include "engine/wb_db.h"

#include "platform/surface.h"

int32_t CachePicBudget = 0;
std::unique_ptr<Twb_CachePicDB> CachePicDB;
std::unique_ptr<Surface> DragSurface;
std::unique_ptr<Twb_CachePictures> CachePictures;

Twb_CachePicDB::Twb_CachePicDB(const std::string& MainArchive)
    : FMainArchive(MainArchive), FBufferPixels(CachePicBudget) {}
