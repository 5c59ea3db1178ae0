# A demo of a published catalog, made from the shipped one for tests and trials by tools/publish_catalog.py:
# the tree <build>/published/ (index.signed, pictures, the add-ons' files as hard links to the packaged ones:
# never write into them) signed with a key pair the build makes once, <build>/catalog-demo.key and .pub. Never
# a key of the repository's: each build folder has its own. Tests find them through ADDON_DEMO_CATALOG_DIR and
# ADDON_DEMO_CATALOG_PUBLIC_KEY. Signing needs PyNaCl, which Debian's python3-nacl installs for the system's
# python3, so that one is tried after whichever python3 CMake found.
set(ADDON_DEMO_CATALOG_DATE "2027-01-02" CACHE STRING "The date the build's demo catalog is published with")

set(PUBLISH_PYTHON "")
foreach(candidate ${Python3_EXECUTABLE} /usr/bin/python3)
  execute_process(COMMAND ${candidate} -c "import nacl.signing" RESULT_VARIABLE no_nacl OUTPUT_QUIET ERROR_QUIET)
  if(no_nacl EQUAL 0)
    set(PUBLISH_PYTHON ${candidate})
    break()
  endif()
endforeach()
if(PUBLISH_PYTHON STREQUAL "")
  message(STATUS "No python3 here imports PyNaCl (python3-nacl): the demo published catalog is not made")
  return()
endif()

set(DEMO_CATALOG_DIR ${PROJECT_BINARY_DIR}/published)
set(DEMO_CATALOG_KEY ${PROJECT_BINARY_DIR}/catalog-demo)
file(READ ${ADDON_CONTENT_DIR}/settings/application.json application_settings)
string(JSON DEMO_CATALOG_VERSION GET ${application_settings} catalogVersion)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ADDON_CONTENT_DIR}/settings/application.json)
file(GLOB_RECURSE DEMO_CATALOG_SOURCES CONFIGURE_DEPENDS ${ADDON_CONTENT_DIR}/sprites/addons/*.png
  ${ADDON_CONTENT_DIR}/localization/*.json ${ADDON_CONTENT_DIR}/assets/catalog/*.json)

# The two halves are made together; either gone, both are made anew (and the tree signed again).
add_custom_command(
  OUTPUT ${DEMO_CATALOG_KEY}.key ${DEMO_CATALOG_KEY}.pub
  COMMAND ${CMAKE_COMMAND} -E rm -f ${DEMO_CATALOG_KEY}.key ${DEMO_CATALOG_KEY}.pub
  COMMAND ${PUBLISH_PYTHON} ${PROJECT_SOURCE_DIR}/tools/publish_catalog.py make-key ${DEMO_CATALOG_KEY}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/publish_catalog.py
  COMMENT "Making the demo catalog's key pair"
  VERBATIM)
add_custom_command(
  OUTPUT ${DEMO_CATALOG_DIR}/index.signed
  COMMAND ${PUBLISH_PYTHON} ${PROJECT_SOURCE_DIR}/tools/publish_catalog.py publish --key ${DEMO_CATALOG_KEY}.key
    --from-shipped --content ${ADDON_CONTENT_DIR} --packaged ${ADDON_DATA_DIR}/packaged --out ${DEMO_CATALOG_DIR}
    --version ${DEMO_CATALOG_VERSION} --date ${ADDON_DEMO_CATALOG_DATE} --link-files
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/publish_catalog.py ${DEMO_CATALOG_KEY}.key ${DEMO_CATALOG_SOURCES}
    ${PACKAGED_ADDONS}
  COMMENT "Publishing the demo catalog"
  VERBATIM)
add_custom_target(published-catalog ALL DEPENDS ${DEMO_CATALOG_DIR}/index.signed ${DEMO_CATALOG_KEY}.pub)
add_dependencies(published-catalog packaged-addons)
