# Fails unless building each of TARGETS alone builds the JPEG decoder DLL, which the library loads at
# run time and so links nothing against: ninja lists every input a target needs, order-only ones too.
# cmake -DNINJA=<ninja> -DBUILD=<build folder> -DTARGETS=<a,b,...> -P DecoderDependency.cmake
string(REPLACE "," ";" targets "${TARGETS}")
foreach(target IN LISTS targets)
    execute_process(COMMAND ${NINJA} -C ${BUILD} -t inputs ${target}
                    OUTPUT_VARIABLE inputs ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "ninja cannot list what ${target} needs: ${errors}")
    endif()
    if(NOT inputs MATCHES "(^|[\n/])ijl20x64\\.dll\n")
        message(FATAL_ERROR "building ${target} alone does not build the JPEG decoder ijl20x64.dll")
    endif()
    message(STATUS "${target} builds the JPEG decoder")
endforeach()
