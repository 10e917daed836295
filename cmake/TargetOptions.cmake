# Compiler options for the project's own targets (not for imported ones).
function(orvik_set_target_options target)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE
            -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
            # The resistance must come out the same to the last bit everywhere: no fused
            # multiply-add, which would skip the rounding between the steps.
            -ffp-contract=off)
        if(ORVIK_WARNINGS_AS_ERRORS)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
        if(ORVIK_HARDENING)
            # _FORTIFY_SOURCE needs optimisation, which the release build has.
            target_compile_options(${target} PRIVATE
                -fstack-protector-strong -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
            target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now)
        endif()
    elseif(MSVC)
        target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8 /fp:precise)
        if(ORVIK_WARNINGS_AS_ERRORS)
            target_compile_options(${target} PRIVATE /WX)
        endif()
    endif()
endfunction()
