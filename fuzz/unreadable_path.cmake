# Runs a fuzz replay over a good corpus and a path that does not exist: it must say that it
# cannot read the path and end with a failure. A crash over the good corpus, or a runner
# that cannot start the program, gives neither the message nor the status alone.
# Usage: cmake -DREPLAY=program [-DEMULATOR=runner] -DCORPUS=folder -P unreadable_path.cmake
set(missing "${CORPUS}/../no_such_folder")
execute_process(COMMAND ${EMULATOR} "${REPLAY}" "${CORPUS}" "${missing}"
    RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
if(status EQUAL 0)
    message(FATAL_ERROR "the replay passed although it could not read ${missing}")
endif()
if(NOT errors MATCHES "cannot read [^\n]*no_such_folder")
    message(FATAL_ERROR "the replay failed (${status}) without naming the path it could not read:\n${errors}")
endif()
