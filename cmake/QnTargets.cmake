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

option(QN_UNITY "Compile the library and the test programs in batches of files" ON)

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
    qn_batch_compile(${name})
    set_property(GLOBAL APPEND PROPERTY QN_LAYERS ${name})
endfunction()

# qn_batch_compile(<target>...)
# The library's files, and the demo's and the benchmark's, compile eight to a translation unit as
# the test programs' do (see qn_compile_as_program), at their own optimisation: most of a file's
# compile was loading the precompiled headers, not its own code. The same rule holds for names at
# file scope.
function(qn_batch_compile)
    foreach(target ${ARGN})
        if(QN_UNITY)
            qn_compile_in_batches(${target} 8)
            # A type of one file of a batch used in a class of another is what batches are for.
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endforeach()
endfunction()

# qn_compile_as_program(<target>...)
# Test programs are many small files over the same heavy headers (windows.h, the MFC-compatible
# layer, the test framework): parsing those was most of each compile. They compile with light
# optimisation and line tables only, and in batches of eight files to one translation unit, so that
# the headers are parsed and the framework's templates instantiated once per batch. A batch shares
# its names at file scope (anonymous namespaces and using-directives included): a test file names
# its helpers after what it tests (kFaderId, not kId), and support namespaces do not reuse each
# other's class names. The library itself keeps its full optimisation and debug information.
# QN_UNITY=OFF compiles every file on its own (the library's too).
function(qn_compile_as_program)
    foreach(target ${ARGN})
        target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O1> -g1)
        qn_batch_compile(${target})
    endforeach()
endfunction()

# qn_compile_in_batches(<target> <size>)
# Compiles the target's C++ files <size> to a translation unit. The batch files include the sources
# by their path from the repository's root, never by an absolute path, so that a clone in another
# folder compiles the same text and the compiler cache (based at the root, see tools/build.sh)
# serves it. The batches are made once the folder's CMakeLists.txt has run, so that a file marked
# SKIP_UNITY_BUILD_INCLUSION below the target's creation still compiles on its own.
function(qn_compile_in_batches target size)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL qn_write_batches ${target} ${size})")
endfunction()

function(qn_write_batches target size)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(kept "")
    set(batched "")
    foreach(source ${sources})
        get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
        get_source_file_property(skip "${path}" SKIP_UNITY_BUILD_INCLUSION)
        file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${path}")
        if(NOT path MATCHES "\\.(cpp|cc|cxx)$" OR skip OR relative MATCHES "^\\.\\.")
            list(APPEND kept "${source}")
        else()
            list(APPEND batched "${relative}")
        endif()
    endforeach()
    list(LENGTH batched count)
    if(count LESS 2)
        return()
    endif()
    set(index 0)
    set(text "")
    set(in_batch 0)
    foreach(relative ${batched})
        string(APPEND text "#include \"${relative}\"\n")
        math(EXPR in_batch "${in_batch} + 1")
        if(in_batch EQUAL size)
            qn_write_batch(${target} ${index} "${text}" kept)
            math(EXPR index "${index} + 1")
            set(text "")
            set(in_batch 0)
        endif()
    endforeach()
    if(in_batch GREATER 0)
        qn_write_batch(${target} ${index} "${text}" kept)
    endif()
    set_property(TARGET ${target} PROPERTY SOURCES ${kept})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# Writes one batch file (only when its text changes, so that a new configure rebuilds nothing) and
# adds it to the list named by <list_var>.
function(qn_write_batch target index text list_var)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches/batch_${index}.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT "// One batch of ${target}'s files (made by the build).\n${text}")
    list(APPEND ${list_var} ${file})
    set(${list_var} ${${list_var}} PARENT_SCOPE)
endfunction()

# qn_add_test(<name> LABEL <area> [SOURCES ...] [LIBS ...] [TIMEOUT s] [HEAPCHECK_ARGS ...] [OWN_DESKTOP]
#             [PARTS <part>=<filter> ...])
# One test executable per area (every Wine start costs time), run through the Wine runner.
# The test finds its fixtures and its output folder through QN_TEST_FIXTURES and QN_TEST_OUTPUT.
# A run that ends without Google Test's report of the whole run fails (QN_RESULT, tools/wine-run.sh).
# The heap-checked run runs the program once more (ctest test heapcheck_<name>, label heapcheck,
# through tools/heapcheck.sh), with HEAPCHECK_ARGS (for example a filter that leaves out tests too
# slow under the checked heap).
# OWN_DESKTOP: the test needs what the whole desktop shares (the foreground window, the keyboard
# focus, the cursor position), which the windows of other test programs would take away at any
# moment. The test command gives every program a desktop of its own (tools/with-wine.sh -d); a run
# without one keeps such a program apart from every other (tools/wine-run.sh).
# PARTS splits a long program into tests that run side by side: <name>_<part> runs the tests that
# the gtest filter <filter> selects, and <name>_rest the ones no part names, so that none is left
# out when tests are added. The heap-checked run is split the same way.
function(qn_add_test name)
    cmake_parse_arguments(A "OWN_DESKTOP" "LABEL;TIMEOUT" "SOURCES;LIBS;HEAPCHECK_ARGS;PARTS" ${ARGN})
    if(NOT A_SOURCES)
        file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    if(NOT A_TIMEOUT)
        set(A_TIMEOUT 300)
    endif()
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE qn_test_support ${A_LIBS} GTest::gtest GTest::gmock qn_warnings)
    qn_compile_as_program(${name})
    qn_wine_path(fixtures ${CMAKE_CURRENT_SOURCE_DIR}/fixtures)
    qn_wine_path(source ${CMAKE_CURRENT_SOURCE_DIR})
    if(A_OWN_DESKTOP)
        set(company alone)
        set(own 1)
    else()
        set(company shared)
        set(own 0)
    endif()

    # The parts' filters, and the rest: what no part names.
    set(runs "")
    if(A_PARTS)
        set(named "")
        foreach(part ${A_PARTS})
            string(REGEX MATCH "^([^=]+)=(.+)$" matched "${part}")
            list(APPEND runs "${name}_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
            string(APPEND named ":${CMAKE_MATCH_2}")
        endforeach()
        string(SUBSTRING "${named}" 1 -1 named)
        list(APPEND runs "${name}_rest" "*-${named}")
    else()
        list(APPEND runs "${name}" "")
    endif()
    # The heap-checked run's own filter: a list of tests it leaves out ("--gtest_filter=-A:B").
    set(heap_excluded "")
    set(heap_args ${A_HEAPCHECK_ARGS})
    foreach(arg ${A_HEAPCHECK_ARGS})
        if(arg MATCHES "^--gtest_filter=-(.+)$")
            set(heap_excluded "${CMAKE_MATCH_1}")
            list(REMOVE_ITEM heap_args "${arg}")
        endif()
    endforeach()

    list(LENGTH runs count)
    math(EXPR last "${count} - 1")
    foreach(at RANGE 0 ${last} 2)
        math(EXPR next "${at} + 1")
        list(GET runs ${at} run)
        list(GET runs ${next} filter)
        set(args "")
        set(heap_filter "")
        if(filter)
            set(args "--gtest_filter=${filter}")
            set(heap_filter "${filter}")
            if(heap_excluded)
                if(heap_filter MATCHES "-")
                    string(APPEND heap_filter ":${heap_excluded}")
                else()
                    string(APPEND heap_filter "-${heap_excluded}")
                endif()
            endif()
        elseif(heap_excluded)
            set(heap_filter "-${heap_excluded}")
        endif()
        add_test(NAME ${run} COMMAND ${name} ${args})
        qn_wine_path(output ${CMAKE_BINARY_DIR}/test-output/${run})
        file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-output/${run})
        set_tests_properties(${run} PROPERTIES
            LABELS "${A_LABEL}" TIMEOUT ${A_TIMEOUT}
            WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/test-output/${run}
            ENVIRONMENT "QN_TEST_FIXTURES=${fixtures};QN_TEST_OUTPUT=${output};QN_TEST_SOURCE=${source};QN_OWN_DESKTOP=${own};QN_BUILD_DIR=${CMAKE_BINARY_DIR};QN_RESULT=gtest")

        # A part made only of tests the heap-checked run leaves out has no heap-checked run.
        if(filter AND heap_excluded AND NOT filter MATCHES "[-*?]")
            string(REPLACE ":" ";" part_tests "${filter}")
            string(REPLACE ":" ";" excluded_tests "${heap_excluded}")
            list(REMOVE_ITEM part_tests ${excluded_tests})
            if(NOT part_tests)
                continue()
            endif()
        endif()

        # The heap-checked run: one line of its list (name, program, fixtures, source, whether the
        # program runs alone, arguments) and a test that runs that line.
        set(line_args ${heap_args})
        if(heap_filter)
            list(PREPEND line_args "--gtest_filter=${heap_filter}")
        endif()
        string(JOIN " " line_args ${line_args})
        set_property(GLOBAL APPEND PROPERTY QN_HEAPCHECK_TESTS ${run})
        set_property(GLOBAL PROPERTY QN_HEAPCHECK_LINE_${run}
                     "${run}\t$<TARGET_FILE:${name}>\t${fixtures}\t${source}\t${company}\t${line_args}\n")
        add_test(NAME heapcheck_${run}
                 COMMAND bash ${PROJECT_SOURCE_DIR}/tools/heapcheck.sh -b ${CMAKE_BINARY_DIR}
                         -o ${run} ${CMAKE_BINARY_DIR}/heapcheck-tests.txt)
        set_tests_properties(heapcheck_${run} PROPERTIES LABELS heapcheck TIMEOUT 900
                             ENVIRONMENT "QN_BUILD_DIR=${CMAKE_BINARY_DIR}")
    endforeach()
endfunction()

# The Windows form of a path of this machine, as Wine's drive Z: shows it.
function(qn_wine_path out path)
    string(REPLACE "/" "\\" p "${path}")
    set(${out} "Z:${p}" PARENT_SCOPE)
endfunction()
