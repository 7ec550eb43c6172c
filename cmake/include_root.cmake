# Gives a target an include root that holds one link, to the named folder of
# the tree, and hands it on to whoever links the target: they can write
# "folder/..." includes for that folder's headers and for no other part of the
# tree. The target's own sources build against the same root.
function(pobblewick_include_root target folder)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
