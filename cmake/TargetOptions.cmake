# What the project's own targets compile with, as one interface target that each of them
# links: the language level, warnings, exact floating point and, where asked, hardening.
add_library(orvik_options INTERFACE)
add_library(orvik::options ALIAS orvik_options)
target_compile_features(orvik_options INTERFACE cxx_std_20)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(orvik_options INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        # The resistance must come out the same to the last bit everywhere: no fused
        # multiply-add, which would skip the rounding between the steps.
        -ffp-contract=off
        $<$<BOOL:${ORVIK_WARNINGS_AS_ERRORS}>:-Werror>)
    # What is built for users holds no path of the machine it was built on.
    set(prefix_maps -ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
    target_compile_options(orvik_options INTERFACE "$<$<CONFIG:Release,MinSizeRel>:${prefix_maps}>")
    if(ORVIK_HARDENING)
        # _FORTIFY_SOURCE needs optimisation, which the release build has.
        target_compile_options(orvik_options INTERFACE
            -fstack-protector-strong -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
        target_link_options(orvik_options INTERFACE -Wl,-z,relro -Wl,-z,now)
    endif()
elseif(MSVC)
    target_compile_options(orvik_options INTERFACE /W4 /permissive- /utf-8 /fp:precise
        $<$<BOOL:${ORVIK_WARNINGS_AS_ERRORS}>:/WX>)
endif()

