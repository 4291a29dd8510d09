# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the web page together in SITE, afresh: the program, its font, the page
# files, the licences and notices, and a service worker whose cache is named
# after the files' contents.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})

# The icons, the style sheet and the manifest are made in BUILT_DIR.
file(GLOB icons ${BUILT_DIR}/icon-*.png)
file(COPY ${PROGRAM_DIR}/${PROGRAM}.js ${PROGRAM_DIR}/${PROGRAM}.wasm ${FONT} ${icons}
     ${PAGE_DIR}/loader.js ${BUILT_DIR}/page.css ${BUILT_DIR}/manifest.webmanifest
     ${QT_NOTICE} ${NOTICES}
     DESTINATION ${SITE})
file(COPY_FILE ${FONT_LICENCE} ${SITE}/LiberationSerif-LICENSE.txt)
file(COPY_FILE ${LICENCE} ${SITE}/LICENSE.txt)

# The progress the page shows counts against these.
file(SIZE ${SITE}/${PROGRAM}.wasm WASM_BYTES)
get_filename_component(font_name ${FONT} NAME)
file(SIZE ${SITE}/${font_name} FONT_BYTES)
get_filename_component(SOURCE_PACKAGE_NAME ${SOURCE_PACKAGE} NAME)
configure_file(${PAGE_DIR}/index.html.in ${SITE}/index.html @ONLY)

# Every file but the service worker itself, and the folder's own address,
# which the server answers with index.html.
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(contents "")
set(SITE_FILES "'./'")
foreach(name IN LISTS files)
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND contents "${name} ${hash}\n")
    string(APPEND SITE_FILES ", './${name}'")
endforeach()
string(SHA256 SITE_VERSION "${contents}")
string(SUBSTRING ${SITE_VERSION} 0 16 SITE_VERSION)
configure_file(${PAGE_DIR}/service-worker.js.in ${SITE}/service-worker.js @ONLY)

# The complete corresponding source, which the notices say travels with the
# page and the page links to; the service worker leaves it out of what it
# keeps, as it is fetched only when asked for.
if(NOT EXISTS ${SOURCE_PACKAGE})
    message(FATAL_ERROR "${SOURCE_PACKAGE} is missing: make source-package writes it")
endif()
file(COPY ${SOURCE_PACKAGE} DESTINATION ${SITE})
