# Libraries the platform layer is written on. Only src/platform/ includes their headers.
function(hox_link_dependencies target)
endfunction()
