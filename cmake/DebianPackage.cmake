# SPDX-License-Identifier: GPL-3.0-or-later
# make package: the Debian package of what cmake --install puts in place,
# installed under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(LOGIC_FUNCTIONS_HOMEPAGE)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LOGIC_FUNCTIONS_HOMEPAGE})
endif()

# The libraries the program links come from dpkg-shlibdeps. What it loads only
# at run time is named here, one package a line: the font the window is drawn
# in (fontconfig gives Liberation Serif for Times New Roman), and Qt's own
# texts in Bulgarian. The X11 platform plugin is part of libqt6gui6, which the
# program links anyway.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(run_time_packages
    fonts-liberation
    qt6-translations-l10n
)
list(JOIN run_time_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# On a Wayland desktop the program runs natively with Qt's Wayland plugin;
# without it, through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

# The long description, in Bulgarian and in English; CPack puts the summary
# above it and indents each line. A line of one dot is an empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Учебна програма по двузначна логика с един прозорец. Избирате две или три
входни променливи и една от шестте функции (Or, Nor, And, Nand, Xor, Eqv),
задавате стойностите на A, B и C и програмата показва стойността на
функцията и нейното означение като формула.
.
A one-window teaching tool for two-valued logic, with a Bulgarian
interface. Choose two or three inputs and one of six functions (Or, Nor,
And, Nand, Xor, Eqv), set A, B and C to 0 or 1, and the program shows the
function's value and its formula. It reads and writes no files and uses no
network.")

# The same package from the same sources: every file's time is the last
# commit's (SOURCE_DATE_EPOCH, which make package sets), and the files of the
# archive are in a fixed order with fixed owners.
set(CPACK_DEBIAN_ARCHIVE_TYPE gnutar)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
