# What a Kelvaro program needs to be a proper Windows program:
#
#   kelvaro_windows_resources(<target> <edition>)
#
# links <target> as a GUI program with a wide-character entry point (-mwindows
# -municode: wWinMain) and gives it its resources: the application manifest
# (per-monitor DPI aware, common controls 6, asInvoker), the edition's icon as
# resource KELVARO_ICON (packaging/windows/kelvaro_resources.h, on the target's
# include path) and version information. The icon is made at build time from
# assets/<edition>/icon.png and icon-256.png. The runtime is linked statically by
# the toolchain file (-static).

find_program(KELVARO_CONVERT NAMES convert DOC "ImageMagick's convert, which makes the .ico files")
if(NOT KELVARO_CONVERT)
  message(FATAL_ERROR "ImageMagick's convert is needed to make the programs' icons (package imagemagick)")
endif()

set(KELVARO_WINDOWS_DIR "${CMAKE_CURRENT_LIST_DIR}/../packaging/windows")
cmake_path(NORMAL_PATH KELVARO_WINDOWS_DIR)

set(KELVARO_DESCRIPTION_kesu "Kelvaro typing game, edition 1.33")
set(KELVARO_DESCRIPTION_kesu130 "Kelvaro typing game, standard edition 1.30")
# Each program carries its own edition as its version, as Explorer's Details show it.
set(KELVARO_EDITION_VERSION_kesu 1.33.0)
set(KELVARO_EDITION_VERSION_kesu130 1.30.0)

# The edition's .ico in OUT: 256 px (stored as PNG); 48, 40, 24, 20 and 16 px scaled
# from it, the sizes of 100 %, 125 % and 150 % displays; and the drawn 32 px icon.
function(kelvaro_windows_ico edition out)
  set(assets "${PROJECT_SOURCE_DIR}/assets/${edition}")
  add_custom_command(
    OUTPUT "${out}/${edition}.ico"
    COMMAND "${KELVARO_CONVERT}" "${assets}/icon-256.png" ("${assets}/icon-256.png" -resize 48x48)
            ("${assets}/icon-256.png" -resize 40x40) "${assets}/icon.png" ("${assets}/icon-256.png" -resize 24x24)
            ("${assets}/icon-256.png" -resize 20x20) ("${assets}/icon-256.png" -resize 16x16) "${out}/${edition}.ico"
    DEPENDS "${assets}/icon.png" "${assets}/icon-256.png"
    COMMENT "Making the icon of ${edition} in ${out}"
    VERBATIM)
endfunction()

# Only the edition's icon, as resource KELVARO_ICON: for test programs that open the
# game's window as the programs do.
function(kelvaro_windows_icon target edition)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_icon")
  file(MAKE_DIRECTORY "${out}")
  kelvaro_windows_ico(${edition} "${out}")
  file(WRITE "${out}/${target}_icon.rc"
       "#include \"kelvaro_resources.h\"\nKELVARO_ICON ICON \"${out}/${edition}.ico\"\n")
  target_sources(${target} PRIVATE "${out}/${target}_icon.rc")
  set_source_files_properties("${out}/${target}_icon.rc" TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS
                                                                                               "${out}/${edition}.ico")
  target_include_directories(${target} PRIVATE "${KELVARO_WINDOWS_DIR}")
endfunction()

function(kelvaro_windows_resources target edition)
  set(assets "${PROJECT_SOURCE_DIR}/assets/${edition}")
  if(NOT EXISTS "${assets}/icon.png")
    message(FATAL_ERROR "kelvaro_windows_resources: no icon for edition '${edition}' in ${assets}")
  endif()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources")
  file(MAKE_DIRECTORY "${out}")

  kelvaro_windows_ico(${edition} "${out}")
  set(KELVARO_PROGRAM "${target}")
  set(KELVARO_DESCRIPTION "${KELVARO_DESCRIPTION_${edition}}")
  set(KELVARO_EDITION_VERSION "${KELVARO_EDITION_VERSION_${edition}}")
  if(NOT KELVARO_EDITION_VERSION)
    message(FATAL_ERROR "kelvaro_windows_resources: no version for edition '${edition}'")
  endif()
  string(REPLACE "." "," KELVARO_VERSION_COMMAS "${KELVARO_EDITION_VERSION}.0")
  set(KELVARO_MANIFEST "${out}/${target}.manifest")
  set(KELVARO_ICO "${out}/${edition}.ico")
  configure_file("${KELVARO_WINDOWS_DIR}/kelvaro.manifest.in" "${KELVARO_MANIFEST}" @ONLY)
  configure_file("${KELVARO_WINDOWS_DIR}/kelvaro.rc.in" "${out}/${target}.rc" @ONLY)

  target_sources(${target} PRIVATE "${out}/${target}.rc")
  # The runtime linked in, whatever the toolchain file's flags: no MinGW DLL to ship.
  target_link_options(${target} PRIVATE -static)
  set_target_properties(${target} PROPERTIES KELVARO_ICON_FILE "${KELVARO_ICO}" # for the installer
                                             KELVARO_MANIFEST_FILE "${KELVARO_MANIFEST}"
  )# for the check of the built program
  # windres reads the icon and manifest itself; the generator cannot see that.
  set_source_files_properties(
    "${out}/${target}.rc" TARGET_DIRECTORY ${target}
    PROPERTIES OBJECT_DEPENDS "${KELVARO_ICO};${KELVARO_MANIFEST};${KELVARO_WINDOWS_DIR}/kelvaro_resources.h")
  target_include_directories(${target} PRIVATE "${KELVARO_WINDOWS_DIR}")
  target_link_options(${target} PRIVATE -mwindows -municode)
endfunction()
