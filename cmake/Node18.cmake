# Node 18 as unpacked by scripts/install-deps into .deps/. Never the system's
# /usr/include/node, which may belong to another Node.
set(QV_DEPS_DIR ${CMAKE_SOURCE_DIR}/.deps CACHE PATH "Unpacked dependencies")
set(NODE18_INCLUDE_DIR ${QV_DEPS_DIR}/usr/include/node)
set(NODE18_LIBRARY ${QV_DEPS_DIR}/usr/lib/x86_64-linux-gnu/libnode.so.108)
if(NOT EXISTS ${NODE18_LIBRARY} OR NOT EXISTS ${NODE18_INCLUDE_DIR}/node.h)
  message(FATAL_ERROR "Node 18 not found in ${QV_DEPS_DIR}: run scripts/install-deps")
endif()
# libnode exports V8's inspector; its header ships in the V8 folder of the
# same Node's development files (the same V8 as NODE18_INCLUDE_DIR).
set(NODE18_INSPECTOR_INCLUDE_DIR ${QV_DEPS_DIR}/usr/include/nodejs/deps/v8/include)
if(NOT EXISTS ${NODE18_INSPECTOR_INCLUDE_DIR}/v8-inspector.h)
  message(FATAL_ERROR "v8-inspector.h not found in ${NODE18_INSPECTOR_INCLUDE_DIR}: run scripts/install-deps")
endif()
add_library(node18 SHARED IMPORTED GLOBAL)
set_target_properties(node18 PROPERTIES
  IMPORTED_LOCATION ${NODE18_LIBRARY}
  IMPORTED_SONAME libnode.so.108
  INTERFACE_INCLUDE_DIRECTORIES "${NODE18_INCLUDE_DIR};${NODE18_INSPECTOR_INCLUDE_DIR}")
# The output folder carries its own copy so that it can be moved anywhere.
configure_file(${NODE18_LIBRARY} ${QV_OUT_DIR}/lib/libnode.so.108 COPYONLY)
