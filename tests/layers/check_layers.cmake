# cmake -DSOURCE_DIR=<repo> -DLINKS_FILE=<build>/tests/layers/target_links.cmake -P check_layers.cmake
#
# Fails, listing every fault, when
# - a file of src/<folder> or tests/<folder> includes a header of a folder
#   its layer may not use, a curses header outside the kit, or a terminal
#   control header in the computation half;
# - a library or program of those folders links a library of a folder its
#   layer may not use, or a terminal library outside the kit;
# - a target of the computation half, or of the batch tool (radix-tool,
#   radix-tool-render and their libraries), reaches a terminal library
#   through the libraries it links.
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/RadixLayers.cmake")
include("${LINKS_FILE}")

set(faults "")
set(folders ${RADIX_COMPUTATION_FOLDERS} ${RADIX_INTERFACE_FOLDERS} app)
set(terminal_header_regex "^(n?curses[a-z]*\\.h|ncursesw?/.*|term\\.h|panel\\.h|form\\.h)$")
set(tty_header_regex "^(termios\\.h|sys/ioctl\\.h)$")
set(terminal_library_regex "([Cc]urses|tinfo|lib(form|panel|menu)w?[.]|^(form|panel|menu)w?$)")

# The folders a folder may use, as one text for a fault's line (the table's
# list, joined by ";", would split the line into several faults).
function(uses_text folder result)
  string(REPLACE ";" " " text "${folder};${RADIX_USES_${folder}}")
  string(STRIP "${text}" text)
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

function(may_use folder other result)
  if(folder STREQUAL other OR other IN_LIST RADIX_USES_${folder})
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# ------------------------------------------------------------ include lines
foreach(tree src tests)
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}/${tree}" "${SOURCE_DIR}/${tree}/*.h" "${SOURCE_DIR}/${tree}/*.cpp")
  foreach(file ${files})
    string(REGEX MATCH "^[^/]+" folder "${file}")
    if(NOT folder IN_LIST folders)
      if(tree STREQUAL "src" OR file MATCHES "/")
        list(APPEND faults "${tree}/${file}: folder ${folder} is not in cmake/RadixLayers.cmake")
      endif()
      continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${tree}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(header "${CMAKE_MATCH_1}")
        if(header MATCHES "^([^/]+)/")
          set(other "${CMAKE_MATCH_1}")
          may_use(${folder} ${other} allowed)
          if(NOT allowed)
            uses_text(${folder} uses)
            list(APPEND faults "${tree}/${file} includes \"${header}\": ${folder} may use only ${uses}")
          endif()
        endif()
      elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
        set(header "${CMAKE_MATCH_1}")
        if(header MATCHES "${terminal_header_regex}" AND NOT folder IN_LIST RADIX_TERMINAL_FOLDERS)
          list(APPEND faults "${tree}/${file} includes <${header}>: only ${RADIX_TERMINAL_FOLDERS} talks to the terminal")
        elseif(header MATCHES "${tty_header_regex}" AND folder IN_LIST RADIX_COMPUTATION_FOLDERS)
          list(APPEND faults "${tree}/${file} includes <${header}>: the computation half knows no terminal")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

# ------------------------------------------------------------ link libraries
# The folder a library target belongs to, or "" for a library of elsewhere.
function(folder_of_library library result)
  if(library MATCHES "^radix_(.+)$" AND DEFINED RADIX_FOLDER_OF_${library})
    set(${result} "${RADIX_FOLDER_OF_${library}}" PARENT_SCOPE)
  else()
    set(${result} "" PARENT_SCOPE)
  endif()
endfunction()

foreach(target ${RADIX_CHECKED_TARGETS})
  set(folder "${RADIX_FOLDER_OF_${target}}")
  foreach(library ${RADIX_LINKS_OF_${target}})
    folder_of_library("${library}" other)
    if(other)
      may_use(${folder} ${other} allowed)
      if(NOT allowed)
        uses_text(${folder} uses)
        list(APPEND faults "${target} (${folder}) links ${library} (${other}): ${folder} may use only ${uses}")
      endif()
    elseif(library MATCHES "${terminal_library_regex}" AND NOT folder IN_LIST RADIX_TERMINAL_FOLDERS)
      list(APPEND faults "${target} (${folder}) links the terminal library ${library}")
    endif()
  endforeach()
endforeach()

# Every target a target reaches through its link libraries, itself included.
function(reached target result)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(DEFINED RADIX_LINKS_OF_${current})
      list(APPEND queue ${RADIX_LINKS_OF_${current}})
    endif()
  endwhile()
  set(${result} "${seen}" PARENT_SCOPE)
endfunction()

foreach(target ${RADIX_CHECKED_TARGETS})
  set(folder "${RADIX_FOLDER_OF_${target}}")
  if(folder IN_LIST RADIX_COMPUTATION_FOLDERS OR target MATCHES "^radix[-_]tool")
    reached(${target} all)
    foreach(library ${all})
      if(library MATCHES "${terminal_library_regex}" OR library STREQUAL "radix_kit")
        list(APPEND faults "${target} reaches ${library}: it must not depend on the terminal")
      endif()
    endforeach()
  endif()
endforeach()

if(faults)
  list(LENGTH faults count)
  string(REPLACE ";" "\n  " text "${faults}")
  message(FATAL_ERROR "The layers are crossed (${count}):\n  ${text}")
endif()
list(LENGTH RADIX_CHECKED_TARGETS target_count)
message(STATUS "Layers kept: includes of src/ and tests/ and the links of ${target_count} targets")
