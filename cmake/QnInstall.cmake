# What `cmake --install <build> --prefix <dir>` puts in place for host programs:
#   bin/      qngui.dll, qnmfc.dll and every DLL they load (the house-font, gesture, desktop-composition,
#             JPEG and image-processing DLLs)
#   lib/      their import libraries, and the sample skin's static library (QNGUI::sampleskin)
#   include/  every header a host includes, in one folder: the library's layers, the MFC-compatible
#             layer (afx*.h, afx/), the export macros and the platform DLLs' headers; the private
#             helpers the headers reach stay in include/detail/ and include/Source/
#   lib/cmake/QNGUI/  the package: find_package(QNGUI) gives QNGUI::qngui (with QNGUI::qnmfc) and
#             QNGUI::sampleskin, and QNGUI_RUNTIME_DLLS, the DLLs a host copies beside its program.
# Hosts build with the same MinGW-w64 g++ (the exports are C++ classes) and the headers installed here.
set(qn_runtime_targets qngui qnmfc qnbrask qndaruraruv qnglazier qnijl qnipl)
install(TARGETS ${qn_runtime_targets}
        RUNTIME DESTINATION bin
        ARCHIVE DESTINATION lib)
install(TARGETS qn_sample_skin qn_default_style ARCHIVE DESTINATION lib)

# Headers: each folder's own into include/, its detail/ and Source/ helpers into the same subfolders
# there (their names are unique across the tree, and the headers reach them by those relative paths).
get_property(qn_layers GLOBAL PROPERTY QN_LAYERS)
set(qn_header_folders mfc/include dll/include platform/brask/include platform/daruraruv/include
                      platform/glazier/include platform/ijl/include platform/ipl/include
                      tools/sampleskin tools/defaultstyle)
foreach(layer ${qn_layers})
    get_target_property(folder ${layer} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    list(APPEND qn_header_folders ${folder})
endforeach()
foreach(folder ${qn_header_folders})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder}/ DESTINATION include
            FILES_MATCHING PATTERN "*.h" PATTERN "CMakeFiles" EXCLUDE)
endforeach()

# The package configuration names the files as the build made them.
set(qn_package_dir lib/cmake/QNGUI)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/package/QNGUIConfig.cmake
     INPUT ${PROJECT_SOURCE_DIR}/cmake/QNGUIConfig.cmake.in)
install(FILES ${PROJECT_BINARY_DIR}/package/QNGUIConfig.cmake DESTINATION ${qn_package_dir})
