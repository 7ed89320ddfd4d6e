/*
 * Fills the table of show calls inside a static initializer, so InstallAllMapShows runs at the
 * first request and later callers get the same table.
 */
#include "scene/map_shows_api.h"

const TMapShowsApi& MapShows() {
  static const TMapShowsApi api = [] {
    TMapShowsApi installed;
    InstallAllMapShows(installed);
    return installed;
  }();
  return api;
}
