# The Debian package (scripts/package.sh builds it with CPack) and the two
# documents every package carries, installed with the program.

# Who answers for the package: scripts/package.sh sets it from DEBFULLNAME
# and DEBEMAIL when they are set. The default address is a placeholder in the
# reserved ".invalid" domain.
set(TS_PACKAGE_MAINTAINER "Tessaro <tessaro@tessaro-calc.invalid>" CACHE STRING
    "Maintainer of the Debian package: name <address>")

set(TS_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${TS_PROGRAM_NAME})
execute_process(COMMAND date --utc --rfc-email --date=${TS_RELEASE_DATE}
                OUTPUT_VARIABLE TS_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE date_failed)
if(date_failed)
  message(FATAL_ERROR "date could not write the release date ${TS_RELEASE_DATE} in e-mail form")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in changelog @ONLY)
find_program(GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT changelog.gz
  COMMAND ${GZIP} -9 --no-name --force --keep changelog
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog
  VERBATIM)
add_custom_target(packagedocs ALL DEPENDS changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${TS_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TS_PROGRAM_NAME})
set(CPACK_PACKAGE_VENDOR Tessaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "damage, IV and type coverage calculators for creature battles")
# Lines of the long description stay within 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tessaro版集成计算器 is a toolkit for players of a turn-based"
  "creature-battling game (fourth generation). A small launcher opens three"
  "calculators: the damage of a move between two creatures with its chance of"
  "a one-hit knock-out, the hidden individual values of a creature from the"
  "stats seen in the game, and the best type multiplier that a set of attacking"
  "types reaches against every creature in competitive use."
  "The interface is in simplified Chinese; all game data comes with the program.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TS_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries the program links come from the shared-library scan; the
# SQLite driver is a plugin the scan cannot see. Chinese and kana need a CJK
# font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n")
include(CPack)
