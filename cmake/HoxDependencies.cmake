# Libraries the platform layer is written on. Only src/platform/ includes their
# headers: they are linked PRIVATE to it, and every other target of src/ sees
# the stand-ins of cmake/platform_only/ in their place (SDL2, libjpeg, GTK,
# libqrencode, iconv and the socket API), which stop the compile. devtools/check_layers.py
# checks the same from the includes, zlib too.
find_package(SDL2 REQUIRED)
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PkgConfig REQUIRED)
# The desktop's own windows beside the game window.
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
# The QR symbols of the payment pages.
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)

function(hox_link_dependencies target)
  target_link_libraries(${target} PRIVATE SDL2::SDL2 JPEG::JPEG ZLIB::ZLIB PkgConfig::GTK3 PkgConfig::QRENCODE)
endfunction()

function(hox_forbid_platform_headers target)
  target_include_directories(${target} BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/cmake/platform_only)
endfunction()
