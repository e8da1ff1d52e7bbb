# One INTERFACE target carries the project's warning set; every target of ours links it.
option(QN_WERROR "Treat warnings as errors" OFF)

add_library(qn_warnings INTERFACE)
target_compile_options(qn_warnings INTERFACE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align -Wformat=2
    # MFC-style code passes handles and message parameters through integer casts by design.
    -Wno-unused-parameter)
if(QN_WERROR)
    target_compile_options(qn_warnings INTERFACE -Werror)
endif()
