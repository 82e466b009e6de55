# Embeds the pictures of one edition (assets/<edition>/*.jpg, *.png) into a program:
#
#   kelvaro_embed_assets(<target> <edition>)
#
# On Windows as RCDATA resources named after the asset ("kesu/journey1.jpg" is
# KESU_JOURNEY1_JPG, see ResourceName in platform/win32/pictures.h), elsewhere as
# Qt resources under :/assets/<edition>/. The folder is looked at again on every
# build, so art that arrives later is picked up; a program built without its art
# still runs and paints the missing pictures as nothing.
function(kelvaro_embed_assets target edition)
  cmake_path(SET root NORMALIZE "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../assets")
  file(GLOB files CONFIGURE_DEPENDS "${root}/${edition}/*.jpg" "${root}/${edition}/*.png")
  if(NOT files)
    message(WARNING "kelvaro: no pictures in ${root}/${edition}; ${target} is built without them")
    return()
  endif()
  if(WIN32)
    set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}_${edition}_pictures.rc") # one per edition: a test embeds both
    set(lines "")
    foreach(file IN LISTS files)
      cmake_path(GET file FILENAME name)
      string(TOUPPER "${edition}/${name}" id)
      string(REGEX REPLACE "[^A-Z0-9]" "_" id "${id}")
      string(APPEND lines "${id} RCDATA \"${file}\"\n")
    endforeach()
    file(CONFIGURE OUTPUT "${rc}" CONTENT "${lines}")
    target_sources(${target} PRIVATE "${rc}")
    set_source_files_properties("${rc}" TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS "${files}")
  else()
    # Qt's resource commands need Qt found in the caller's scope as well.
    find_package(Qt6 6.4 REQUIRED COMPONENTS Core)
    qt6_add_resources(${target} "${target}_assets_${edition}" PREFIX "/assets" BASE "${root}" FILES ${files})
  endif()
endfunction()
