# A module (src/engine/modules/LibraryModule.h): a shared library in the modules folder, loaded on first use,
# that shows the program its one entry only and reaches the program only through the interfaces it is handed,
# so a call into any other code of the program fails the module's link instead of binding at load. Clang's
# sanitizer and coverage runtimes live in the program alone, so those builds leave the module's references to
# them open.
function(addon_add_module name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ADDON_MODULE_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  # The module's own calls are bound when it is loaded, so one it cannot make fails the load, not a later call;
  # the libraries it brings bind theirs lazily (engine/modules/LibraryModule.cpp).
  target_link_options(${name} PRIVATE -Wl,-z,now)
  if(NOT ADDON_FUZZ AND NOT (ADDON_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()
