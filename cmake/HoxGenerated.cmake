# Sources generated at build time from rules and checked-in tables.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(hox_generated_sources target)
  set(dir ${CMAKE_BINARY_DIR}/generated)
  file(MAKE_DIRECTORY ${dir})
  # The built-in GB and BIG5 code tables of the text subsystem.
  set(generator ${CMAKE_SOURCE_DIR}/src/text/CVCode_tables.py)
  set(variants ${CMAKE_SOURCE_DIR}/src/platform/chinese_variants_table.cpp)
  add_custom_command(
    OUTPUT ${dir}/CVCode_tables.cpp
    COMMAND Python3::Interpreter ${generator} ${variants} ${dir}/CVCode_tables.cpp
    DEPENDS ${generator} ${variants}
    COMMENT "Generating the GB and BIG5 code tables")
  target_sources(${target} PRIVATE ${dir}/CVCode_tables.cpp)
endfunction()
