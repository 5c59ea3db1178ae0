# What `cmake --install` puts under its prefix, in the layout the program finds its folders by
# (src/engine/files/ProgramFolders.h), and the Debian package `cpack -G DEB` makes of it:
#   bin/addon-catalog
#   lib/addon-catalog/lib<module>.so
#   share/addon-catalog/content/, share/addon-catalog/packaged/ (component "packaged", the add-ons' files)
#   share/applications/<id>.desktop, share/metainfo/<id>.metainfo.xml, share/icons/hicolor/<N>x<N>/apps/<id>.png
# Everything but the add-ons' packaged files is the component "program": a run that installs nothing from the
# catalog needs only that (`cmake --install <build> --component program`).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME program)

# The desktop knows the program by the identifier and name its content declares.
file(READ ${PROJECT_SOURCE_DIR}/content/settings/application.json ADDON_APPLICATION_SETTINGS)
string(JSON ADDON_APPLICATION_ID GET ${ADDON_APPLICATION_SETTINGS} identifier)
string(JSON ADDON_APPLICATION_NAME GET ${ADDON_APPLICATION_SETTINGS} name)
string(JSON ADDON_APPLICATION_ICON GET ${ADDON_APPLICATION_SETTINGS} icon)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/settings/application.json)

install(TARGETS addon-catalog RUNTIME DESTINATION bin)
install(TARGETS addon-http addon-media LIBRARY DESTINATION ${ADDON_MODULE_SUBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${ADDON_DATA_SUBDIR}/content)
foreach(file_key ${PACKAGED_ADDON_KEYS})
  get_filename_component(folder ${file_key} DIRECTORY)
  install(FILES ${ADDON_DATA_DIR}/packaged/${file_key} DESTINATION ${ADDON_DATA_SUBDIR}/packaged/${folder}
    COMPONENT packaged)
endforeach()

configure_file(${PROJECT_SOURCE_DIR}/app/desktop/application.desktop.in ${ADDON_APPLICATION_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/app/desktop/application.metainfo.xml.in ${ADDON_APPLICATION_ID}.metainfo.xml
  @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${ADDON_APPLICATION_ID}.desktop DESTINATION share/applications)
install(FILES ${PROJECT_BINARY_DIR}/${ADDON_APPLICATION_ID}.metainfo.xml DESTINATION share/metainfo)

# The icon in the theme's sizes, shrunk from the window's icon sprite (256 across).
set(ADDON_ICON_SIZES 16 24 32 48 64 128 256)
set(ADDON_ICON_SPRITE ${PROJECT_SOURCE_DIR}/content/sprites/${ADDON_APPLICATION_ICON}.png)
set(ADDON_ICONS "")
foreach(size ${ADDON_ICON_SIZES})
  list(APPEND ADDON_ICONS ${PROJECT_BINARY_DIR}/icons/${size}x${size}/apps/${ADDON_APPLICATION_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${ADDON_ICONS}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_icons.py ${ADDON_ICON_SPRITE}
    ${PROJECT_BINARY_DIR}/icons ${ADDON_APPLICATION_ID} ${ADDON_ICON_SIZES}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_icons.py ${ADDON_ICON_SPRITE}
  COMMENT "Making the application's icons"
  VERBATIM)
add_custom_target(application-icons ALL DEPENDS ${ADDON_ICONS})
install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/ DESTINATION share/icons/hicolor)

# The Debian package holds both components; its dependencies are the packages of the shared libraries its
# binaries link, as dpkg-shlibdeps (dpkg-dev) finds them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME addon-catalog)
set(CPACK_PACKAGE_VENDOR Brambleworks)
set(CPACK_PACKAGE_CONTACT "Brambleworks <packages@brambleworks.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Browse add-ons and install them")
set(CPACK_PACKAGE_DESCRIPTION
  "A phone-style catalog of add-ons with an installer, pages for each add-on, settings and a mini-game.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
