# Read by cpack once per generator: which components each one packs, and a
# refusal of the build that does not suit it.
if(CPACK_GENERATOR STREQUAL "DEB")
    if(NOT CPACK_KAZERUNO_SETTINGS_IN_CONFIG_HOME)
        message(FATAL_ERROR "The Debian package installs the program where only root may write: "
                            "configure with -DKAZERUNO_SETTINGS_IN_CONFIG_HOME=ON (scripts/deb.sh does).")
    endif()
    if(NOT CPACK_KAZERUNO_UI)
        message(FATAL_ERROR "The Debian package holds the window: configure with -DKAZERUNO_UI=ON.")
    endif()
    set(CPACK_COMPONENTS_ALL ${CPACK_KAZERUNO_DEB_COMPONENTS})
    set(CPACK_DEB_COMPONENT_INSTALL ON)
    set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    # Debian wants every manual page compressed, also those installed plain.
    set(CPACK_PRE_BUILD_SCRIPTS ${CPACK_KAZERUNO_COMPRESS_MAN_PAGES})
else()
    if(CPACK_KAZERUNO_SETTINGS_IN_CONFIG_HOME AND CPACK_KAZERUNO_UI)
        message(FATAL_ERROR "The portable archive keeps its settings beside the program: "
                            "configure without KAZERUNO_SETTINGS_IN_CONFIG_HOME.")
    endif()
    set(CPACK_COMPONENTS_ALL portable)
endif()
