# Include roots that enforce the layers.
#
# Includes name a header from the repository root ("sheet/zrk_spread_sheet.h"), so each folder is
# reached through an include root of its own in the build tree that holds a single link to it.
# A target sees its own root and the roots of the libraries it links, and no other: an include
# that runs up the layers, or across to a peer, does not compile.

# zrk_include_root(FOLDER OUT_VAR): the include root of FOLDER, made on first use.
function(zrk_include_root folder out_var)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out_var} ${root} PARENT_SCOPE)
endfunction()

# zrk_expose_folder(TARGET FOLDER): TARGET and whatever links it see FOLDER's headers.
function(zrk_expose_folder target folder)
  zrk_include_root(${folder} root)
  get_target_property(type ${target} TYPE)
  set(scope PUBLIC)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}>)
endfunction()
