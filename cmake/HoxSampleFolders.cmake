cmake_minimum_required(VERSION 3.25)
# Makes the sample data's shared folders in DATA, each named once in FOLDERS
# (a comma list). A folder that exists already in another case is kept: a
# second one beside it would split the files between the two.
file(GLOB existing LIST_DIRECTORIES true RELATIVE ${DATA} ${DATA}/*)
string(TOLOWER "${existing}" existing)
string(REPLACE "," ";" FOLDERS "${FOLDERS}")
foreach(folder IN LISTS FOLDERS)
  string(TOLOWER "${folder}" lower)
  if(NOT lower IN_LIST existing)
    file(MAKE_DIRECTORY ${DATA}/${folder})
  endif()
endforeach()
