# Installs the build tree into a fresh prefix and proves the package from outside, as a host
# developer would use it:
#  1. zrk-regsvr from the prefix registers the installed module in a registry of its own;
#  2. examples/minimal_host is configured and built with find_package(zrkaxmapeditor) against the
#     prefix, and runs (offscreen) until its quit timer;
#  3. a host compiled with nothing but pkg-config's flags creates the control through the
#     registry.
# Variables: BUILD_DIR, SOURCE_DIR, WORK_DIR, CXX, CXX_FLAGS (the sanitizer flags of the build,
# which the installed libraries need in every program that loads them), GENERATOR.
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
set(ENV{ZRK_REGISTRY_DIR} ${WORK_DIR}/registry)
set(ENV{QT_QPA_PLATFORM} offscreen)

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
file(GLOB module ${prefix}/lib*/libzrkaxmapeditor.so ${prefix}/lib*/*/libzrkaxmapeditor.so)
if(NOT module)
  message(FATAL_ERROR "the module was not installed under ${prefix}")
endif()

run(${prefix}/bin/zrk-regsvr ${module})
if(NOT run_output MATCHES "0x00000000 S_OK")
  message(FATAL_ERROR "zrk-regsvr said: ${run_output}")
endif()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/minimal_host -B ${WORK_DIR}/example -G ${GENERATOR}
  -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/example)
run(${WORK_DIR}/example/minimal_host --quit-after 300)
if(NOT run_output MATCHES "control shown: a 16 x 12 map")
  message(FATAL_ERROR "minimal_host said: ${run_output}")
endif()

set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
run(pkg-config --cflags --libs zrkaxmapeditor)
string(STRIP "${run_output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS}")
run(${CXX} -std=c++20 ${cxx_flags} ${SOURCE_DIR}/tests/sdk/pkg_config_host.cpp ${flags}
  -o ${WORK_DIR}/pkg_config_host)
run(${WORK_DIR}/pkg_config_host)
message(STATUS "${run_output}")
file(REMOVE_RECURSE ${WORK_DIR})
