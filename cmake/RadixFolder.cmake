# One static library per source folder, made of every .cpp file in it.
# radix_folder_library(NAME [DEPS lib...]) creates radix_NAME; a folder that
# has no sources yet becomes an interface library, so the tree always builds.
function(radix_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    add_library(radix_${name} STATIC ${sources})
    target_include_directories(radix_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(radix_${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(radix_${name} INTERFACE)
    target_include_directories(radix_${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(radix_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test program per tests/ folder, made of every .cpp file in it.
function(radix_folder_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    add_executable(test_${name} ${sources})
    target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
    target_include_directories(test_${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
    target_compile_definitions(test_${name} PRIVATE
      RADIX_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
      RADIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      RADIX_BINARY_DIR="${PROJECT_BINARY_DIR}")
    # NO_PRETTY_VALUES: a parameter is named by its index or name, not by its
    # bytes, so that ctest lines stay short and names stay the same.
    gtest_discover_tests(test_${name} WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NO_PRETTY_VALUES
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
