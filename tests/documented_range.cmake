# The manual pages and the AppStream metadata state the range the program checks, and
# orvik-calc's the sensor's range it reads resistances back to.
# Usage: cmake -DMANUAL=FILE -DCALC_MANUAL=FILE -DMETAINFO=FILE -P THIS
cmake_minimum_required(VERSION 3.25)
# The switch's range spelt as the program's messages spell it ("-200°C"), the sensor's as a
# table's ("-200 °C").
foreach(pair "MANUAL|(\\-200\\(deC bis +478\\(deC)" "METAINFO|zwischen -200°C und +478°C"
        "CALC_MANUAL|(\\-200\\(deC bis +478\\(deC)"
        "CALC_MANUAL|(\\-200\\ \\(deC bis +850\\ \\(deC)")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 variable)
    list(GET pair 1 wanted)
    file(READ "${${variable}}" text)
    string(FIND "${text}" "${wanted}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${${variable}} does not say \"${wanted}\"")
    endif()
endforeach()
