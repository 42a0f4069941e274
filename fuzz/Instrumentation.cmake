# SPDX-License-Identifier: MIT
# Compiles everything in the fuzzing build with libFuzzer's coverage hooks and with
# AddressSanitizer and UndefinedBehaviorSanitizer; any sanitizer report ends the run as a finding.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The fuzzing build needs clang (configure with CXX=clang++)")
endif()
set(CARINSTALLER_SANITIZERS "address,undefined")
add_compile_options(-fsanitize=fuzzer-no-link,${CARINSTALLER_SANITIZERS}
                    -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
add_link_options(-fsanitize=${CARINSTALLER_SANITIZERS})
# Bounds checks of the standard containers turn quiet overreads into findings as well.
add_compile_definitions(_GLIBCXX_ASSERTIONS)
