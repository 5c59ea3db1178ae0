# The add-ons' packaged files in the build folder's share/addon-catalog/packaged/, where its binaries look by
# default, made from the catalog assets by tools/make_packages.py (they are too large for the repository).
# Their names are read here from the assets' file keys, so the build knows its outputs and remakes any that
# go missing; editing an asset configures again.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(ADDON_CONTENT_DIR ${PROJECT_SOURCE_DIR}/content)
file(GLOB CATALOG_ASSETS CONFIGURE_DEPENDS ${ADDON_CONTENT_DIR}/assets/catalog/*.json)
set(PACKAGED_ADDONS "")
set(PACKAGED_ADDON_KEYS "")
set(PACKAGED_ADDON_SOURCES ${PROJECT_SOURCE_DIR}/tools/make_packages.py ${ADDON_CONTENT_DIR}/localization/English.json)
foreach(asset ${CATALOG_ASSETS})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${asset})
  list(APPEND PACKAGED_ADDON_SOURCES ${asset})
  file(READ ${asset} json)
  string(JSON type ERROR_VARIABLE no_type GET ${json} type)
  string(JSON file_key ERROR_VARIABLE no_file_key GET ${json} FileKey)
  if(NOT type STREQUAL "AddonData" OR no_file_key OR file_key STREQUAL "")
    continue()
  endif()
  list(APPEND PACKAGED_ADDON_KEYS ${file_key})
  list(APPEND PACKAGED_ADDONS ${ADDON_DATA_DIR}/packaged/${file_key})
  string(JSON icon ERROR_VARIABLE no_icon GET ${json} Icon sprite)
  if(NOT no_icon)
    list(APPEND PACKAGED_ADDON_SOURCES ${ADDON_CONTENT_DIR}/sprites/${icon}.png)
  endif()
endforeach()

add_custom_command(
  OUTPUT ${PACKAGED_ADDONS}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_packages.py --content ${ADDON_CONTENT_DIR}
    ${ADDON_DATA_DIR}/packaged
  DEPENDS ${PACKAGED_ADDON_SOURCES}
  COMMENT "Making the add-ons' packaged files"
  VERBATIM)
add_custom_target(packaged-addons DEPENDS ${PACKAGED_ADDONS})
