# Shared build settings for every target of the project.

add_library(orvan_warnings INTERFACE)
target_compile_options(orvan_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wno-unused-parameter)

if(ORVAN_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(ORVAN_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT ORVAN_SANITIZE STREQUAL "")
  message(FATAL_ERROR "ORVAN_SANITIZE must be empty, address or thread")
endif()

# A fuzz build instruments every library a fuzz target links (the console, the component
# stores, the platform), not only the target's own file: coverage guides libFuzzer through the
# readers it tests, and the sanitizers check them. Programs take the sanitizer runtimes at link
# time; the fuzz targets add libFuzzer's own entry point. Undefined behaviour stops the run
# like a crash, so libFuzzer keeps the input that shows it.
if(ORVAN_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-fsanitize=address,undefined>)
endif()

# The source that stamps the project version into a product file (see
# src/platform/versionstamp.h); compiled into every orvan_component and orvan_program.
function(orvan_version_stamp_source out_var)
  set(file ${CMAKE_BINARY_DIR}/generated/orvan_version_stamp.cpp)
  set(v ${CMAKE_PROJECT_VERSION_MAJOR} ${CMAKE_PROJECT_VERSION_MINOR} ${CMAKE_PROJECT_VERSION_PATCH} ${CMAKE_PROJECT_VERSION_TWEAK})
  list(TRANSFORM v REPLACE "^$" "0")
  list(LENGTH v count)
  while(count LESS 4)
    list(APPEND v 0)
    list(LENGTH v count)
  endwhile()
  list(JOIN v ", " parts)
  file(CONFIGURE OUTPUT ${file} CONTENT "#include \"platform/versionstamp.h\"\nORVAN_VERSION_STAMP(${parts});\n")
  set(${out_var} ${file} PARENT_SCOPE)
endfunction()

# A product library: a module loaded at run time by its product file name ("ZirCfg.dll"
# becomes ZirCfg.so), never linked. Its own folder is searched for its dependencies, in the
# build tree too, and no other folder (never the current one).
function(orvan_component target file_base)
  orvan_version_stamp_source(stamp)
  add_library(${target} MODULE ${ARGN} ${stamp})
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME ${file_base} SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${ORVAN_PRODUCT_DIR}
    CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden
    INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
  target_link_libraries(${target} PRIVATE orvan_platform orvan_interfaces orvan_warnings)
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
  install(TARGETS ${target} LIBRARY DESTINATION ${ORVAN_INSTALL_DIR})
endfunction()

# A product program: installed in the install folder under its product name without suffix
# ("Aovxdwin.exe" becomes Aovxdwin).
function(orvan_program target file_base)
  orvan_version_stamp_source(stamp)
  add_executable(${target} ${ARGN} ${stamp})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${file_base}
    RUNTIME_OUTPUT_DIRECTORY ${ORVAN_PRODUCT_DIR}
    INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
  target_link_libraries(${target} PRIVATE orvan_platform orvan_interfaces orvan_warnings)
  install(TARGETS ${target} RUNTIME DESTINATION ${ORVAN_INSTALL_DIR})
endfunction()
