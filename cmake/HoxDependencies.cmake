# Libraries the platform layer is written on. Only src/platform/ includes their headers.
function(hox_link_dependencies target)
  find_package(SDL2 REQUIRED)
  find_package(JPEG REQUIRED)
  find_package(ZLIB REQUIRED)
  target_link_libraries(${target} PUBLIC SDL2::SDL2 JPEG::JPEG ZLIB::ZLIB)
endfunction()
