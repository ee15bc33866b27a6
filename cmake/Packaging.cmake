# The Debian package, imprinta_<version>_<arch>.deb, that tools/package makes with CPack from the
# installed tree, and the documentation Debian wants in it: a copyright file, a changelog and a
# manual page, compressed as Debian policy asks (gzip -9n, so the same input gives the same bytes).
# They are installed by every installation, not only the package's.
include(GNUInstallDirs)

# gzip_for_install(SOURCE OUTPUT) compresses SOURCE into OUTPUT now, and again whenever SOURCE
# changes, since CMake then configures anew.
function(gzip_for_install source output)
    execute_process(COMMAND gzip -9nc INPUT_FILE ${source} OUTPUT_FILE ${output} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip could not compress ${source}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

# The copyright file in Debian's machine-readable format, made from LICENSE so that the two always
# agree. Debian calls this licence "Expat": "MIT" names several different licences there.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
    message(FATAL_ERROR "LICENSE does not hold a copyright line followed by the licence's text")
endif()
set(copyright_holders ${CMAKE_MATCH_1})
string(REPLACE "\n\n" "\n.\n" license_text "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " license_text " ${license_text}")
string(CONCAT copyright
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: Imprinta\n"
    "\n"
    "Files: *\n"
    "Copyright: ${copyright_holders}\n"
    "License: Expat\n"
    "${license_text}\n")
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/copyright CONTENT "${copyright}")

foreach(program IN ITEMS imprinta imprinta-cli)
    configure_file(${PROJECT_SOURCE_DIR}/data/${program}.1.in ${PROJECT_BINARY_DIR}/${program}.1 @ONLY)
    gzip_for_install(${PROJECT_BINARY_DIR}/${program}.1 ${PROJECT_BINARY_DIR}/${program}.1.gz)
endforeach()
gzip_for_install(${PROJECT_SOURCE_DIR}/data/changelog ${PROJECT_BINARY_DIR}/changelog.gz)

install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_BINARY_DIR}/imprinta.1.gz ${PROJECT_BINARY_DIR}/imprinta-cli.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Qt's standard project setup has installed programs look beside themselves for their own
# libraries; Imprinta has none, and it finds Qt in the system's folders like any program in /usr.
set_target_properties(imprinta imprinta-cli PROPERTIES INSTALL_RPATH "")

# Whoever publishes a package puts their own name and address here; the default is the project's
# name with an address that says it takes no mail.
set(IMPRINTA_PACKAGE_MAINTAINER "The Imprinta developers <developers@imprinta.invalid>"
    CACHE STRING "The Debian package's Maintainer field: a name and <an address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME imprinta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders 0755 as Debian expects them, whatever the umask of the build; install() makes files 0644.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${IMPRINTA_PACKAGE_MAINTAINER})
# dpkg-shlibdeps finds the libraries the program links (libheif for HEIC and AVIF, libswscale for
# the resize, among them); the TIFF and WebP readers and writers are Qt plug-ins, loaded at run time, so
# that package is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-image-formats-plugins)
# Qt's own texts (dialog buttons, the file and colour dialogs) in the user's language; without
# them those stay English, and Imprinta's own texts are translated still.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stamp a watermark onto every image of a folder")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Imprinta puts a watermark on a whole folder of pictures in one go. Choose a\n"
    "source folder and a destination folder, then either a logo image or a line\n"
    "of text with its font, size, style and colour, where the mark goes and how\n"
    "opaque it is, and press Start.\n"
    "\n"
    "Every picture, phones' HEIC and AVIF photos among them, is stamped, resized\n"
    "if asked, and saved into the destination folder as BMP, JPEG, PNG, PPM,\n"
    "TIFF, XBM, XPM, WebP or AVIF with a chosen quality. The originals are never\n"
    "changed.\n"
    "\n"
    "imprinta-cli does the same from the command line, with no display, for\n"
    "scripts, servers and runs split over many machines.")
include(CPack)
