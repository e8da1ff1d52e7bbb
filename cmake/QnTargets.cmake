# Helpers that give every folder of the project the same shape.

# Adds the listed folders that exist; a folder joins the build once it has its CMakeLists.txt.
macro(qn_add_subdirectories)
    foreach(_qn_dir ${ARGN})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_qn_dir}/CMakeLists.txt)
            add_subdirectory(${_qn_dir})
        endif()
    endforeach()
endmacro()

# qn_static_runtime(<target>...)
# A DLL that carries its own copy of the C++ runtime (every one of ours, linked -static) gives the
# runtime's emergency exception pool back when it unloads, so hosts can load and free it at will.
function(qn_static_runtime)
    foreach(target ${ARGN})
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/RuntimePoolRelease.cpp)
    endforeach()
endfunction()

# Precompiled headers. Nearly every translation unit of ours starts with windows.h (which brings the
# compiler's intrinsics headers along), the MFC-compatible layer and a few standard headers: parsing
# them was most of each compile. Targets compiled with the same flags share one precompiled set
# (REUSE_FROM); QN_PCH=OFF compiles without them.
option(QN_PCH "Compile with precompiled headers" ON)
set(QN_PCH_HEADERS <windows.h> <afxwin.h> <afxcmn.h> <cstdio> <cstdlib> <cstring> <cmath>
    <string> <vector> <map> <memory> <algorithm> <functional>)

# qn_precompile(<target> [OWN <header>...] [FROM <pch target>])
# OWN gives the target a precompiled set of its own over the headers named; FROM reuses the set of
# a target compiled with the same flags.
function(qn_precompile target)
    cmake_parse_arguments(A "" "FROM" "OWN" ${ARGN})
    if(NOT QN_PCH)
        return()
    endif()
    if(A_FROM)
        target_precompile_headers(${target} REUSE_FROM ${A_FROM})
    else()
        target_precompile_headers(${target} PRIVATE ${A_OWN})
    endif()
endfunction()

# qn_add_layer(<name> [OPTIMIZE])
# One layer of the library: an OBJECT library over every .cpp below the folder. All layers end up in
# the one library DLL (dll/) and call one another both ways (settings read pictures, pictures read
# settings), so every layer folder is on one shared include path, qngui_headers. OPTIMIZE builds the
# layer with full optimisation whatever the build type (the per-pixel code).
function(qn_add_layer name)
    cmake_parse_arguments(A "OPTIMIZE" "" "" ${ARGN})
    target_include_directories(qngui_headers INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    # A layer without sources yet still contributes its headers; its target exists all the same so
    # that the folder can name system libraries.
    if(NOT srcs)
        set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    endif()
    add_library(${name} OBJECT ${srcs})
    target_compile_definitions(${name} PRIVATE QNGUI_BUILDING)
    target_link_libraries(${name} PUBLIC qngui_headers PRIVATE qn_warnings)
    # The first plain layer precompiles the headers for all of them; a layer with other flags has
    # its own set.
    get_property(pch_layer GLOBAL PROPERTY QN_LAYER_PCH)
    if(A_OPTIMIZE)
        target_compile_options(${name} PRIVATE -O3)
        qn_precompile(${name} OWN ${QN_PCH_HEADERS})
    elseif(pch_layer)
        qn_precompile(${name} FROM ${pch_layer})
    else()
        qn_precompile(${name} OWN ${QN_PCH_HEADERS})
        set_property(GLOBAL PROPERTY QN_LAYER_PCH ${name})
    endif()
    set_property(GLOBAL APPEND PROPERTY QN_LAYERS ${name})
endfunction()

# qn_compile_as_program(<target>...)
# Test programs are many small files over the same heavy headers (windows.h, the MFC-compatible
# layer, the test framework): parsing those was most of each compile. They compile with light
# optimisation and line tables only, and in batches of eight files to one translation unit, so that
# the headers are parsed and the framework's templates instantiated once per batch. A batch shares
# its names at file scope (anonymous namespaces and using-directives included): a test file names
# its helpers after what it tests (kFaderId, not kId), and support namespaces do not reuse each
# other's class names. The library itself keeps its full optimisation and debug information.
# QN_UNITY=OFF compiles every file on its own.
option(QN_UNITY "Compile test programs in batches of files" ON)
function(qn_compile_as_program)
    foreach(target ${ARGN})
        target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O1> -g1)
        if(QN_UNITY)
            set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
            # A fixture deriving from a type of a support file of the batch is what batches are for.
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endforeach()
endfunction()

# qn_add_test(<name> LABEL <area> [SOURCES ...] [LIBS ...] [TIMEOUT s] [HEAPCHECK_ARGS ...] [OWN_DESKTOP])
# One test executable per area (every Wine start costs time), run through the Wine runner.
# The test finds its fixtures and its output folder through QN_TEST_FIXTURES and QN_TEST_OUTPUT.
# The heap-checked run of the suite (tests/CMakeLists.txt, tools/heapcheck.sh) runs the program
# once more, with HEAPCHECK_ARGS (for example a filter that leaves out tests too slow under the
# checked heap).
# OWN_DESKTOP runs the test while no other test runs: for tests of what the whole desktop shares
# (the foreground window, the keyboard focus, the cursor position), which the windows of other test
# programs would take away at any moment.
function(qn_add_test name)
    cmake_parse_arguments(A "OWN_DESKTOP" "LABEL;TIMEOUT" "SOURCES;LIBS;HEAPCHECK_ARGS" ${ARGN})
    if(NOT A_SOURCES)
        file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    if(NOT A_TIMEOUT)
        set(A_TIMEOUT 300)
    endif()
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE qn_test_support ${A_LIBS} GTest::gtest GTest::gmock qn_warnings)
    qn_compile_as_program(${name})
    add_test(NAME ${name} COMMAND ${name})
    qn_wine_path(fixtures ${CMAKE_CURRENT_SOURCE_DIR}/fixtures)
    qn_wine_path(output ${CMAKE_BINARY_DIR}/test-output/${name})
    qn_wine_path(source ${CMAKE_CURRENT_SOURCE_DIR})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-output/${name})
    set_tests_properties(${name} PROPERTIES
        LABELS "${A_LABEL}" TIMEOUT ${A_TIMEOUT}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/test-output/${name}
        ENVIRONMENT "QN_TEST_FIXTURES=${fixtures};QN_TEST_OUTPUT=${output};QN_TEST_SOURCE=${source}")
    if(A_OWN_DESKTOP)
        set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
    endif()

    # One line of the heap-checked run's list: name, program, fixtures, source, whether the program
    # runs alone, arguments.
    string(JOIN " " args ${A_HEAPCHECK_ARGS})
    if(A_OWN_DESKTOP)
        set(company alone)
    else()
        set(company shared)
    endif()
    set_property(GLOBAL APPEND PROPERTY QN_HEAPCHECK_TESTS ${name})
    set_property(GLOBAL PROPERTY QN_HEAPCHECK_LINE_${name}
                 "${name}\t$<TARGET_FILE:${name}>\t${fixtures}\t${source}\t${company}\t${args}\n")
endfunction()

# The Windows form of a path of this machine, as Wine's drive Z: shows it.
function(qn_wine_path out path)
    string(REPLACE "/" "\\" p "${path}")
    set(${out} "Z:${p}" PARENT_SCOPE)
endfunction()
