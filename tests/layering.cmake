# Checks that the source folders read as layers: a file may include headers of
# its own folder and of the folders below it, never of a folder above it, and
# the three calculators never include each other.
#   common < data < forms, sets < damage, individual, coverage < app
# Run: cmake -DSRC=<path of src> -P layering.cmake

set(rank_common 0)
set(rank_data 1)
set(rank_forms 2)
set(rank_sets 2)
set(rank_damage 3)
set(rank_individual 3)
set(rank_coverage 3)
set(rank_app 4)

file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
set(faults "")
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder "${file}")
  if(NOT DEFINED rank_${folder})
    string(APPEND faults "\n  ${file}: the folder ${folder} has no place in the layers")
    continue()
  endif()
  file(STRINGS "${SRC}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^/\"]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^/\"]+)/.*" "\\1" target "${line}")
    if(target STREQUAL folder)
      continue()
    endif()
    if(NOT DEFINED rank_${target} OR NOT rank_${target} LESS rank_${folder})
      string(APPEND faults "\n  ${file} includes ${target}/")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the layer order:${faults}")
endif()
