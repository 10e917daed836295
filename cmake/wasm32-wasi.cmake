# Compiling for WebAssembly (wasm32-wasi) with Debian's clang 22, its wasm32 libc++ and
# compiler runtime, and wasi-libc. Used by the web page's build: the calculation as a
# module without a main function (a "reactor"), and the calculation's tests as a command.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(ORVIK_WASM ON)

set(ORVIK_WASM_TRIPLET wasm32-wasi)
set(CMAKE_C_COMPILER clang-22)
set(CMAKE_CXX_COMPILER clang++-22)
set(CMAKE_C_COMPILER_TARGET ${ORVIK_WASM_TRIPLET})
set(CMAKE_CXX_COMPILER_TARGET ${ORVIK_WASM_TRIPLET})

# Debian's wasi-libc lives under the wasm32-wasi name, which clang 22 calls deprecated in
# favour of wasm32-wasip1 (under which it finds no C library); the driver's note about it
# would fail every build with warnings as errors. The same sources build natively with all
# warnings, so nothing is hidden. Debian's wasm32 libc++ is built without exceptions.
set(CMAKE_C_FLAGS_INIT "-Wno-deprecated")
set(CMAKE_CXX_FLAGS_INIT "-Wno-deprecated -fno-exceptions")

set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi /usr/include/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
