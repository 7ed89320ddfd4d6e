# Libraries the platform layer is written on. Only src/platform/ includes their headers.
function(hox_link_dependencies target)
  find_package(SDL2 REQUIRED)
  find_package(JPEG REQUIRED)
  find_package(ZLIB REQUIRED)
  find_package(PkgConfig REQUIRED)
  # The desktop's own windows beside the game window.
  pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
  target_link_libraries(${target} PUBLIC SDL2::SDL2 JPEG::JPEG ZLIB::ZLIB PkgConfig::GTK3)
endfunction()
