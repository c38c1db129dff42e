# Instrumentation of the whole program for the fuzz build (TQ310_FUZZ=ON,
# clang): coverage for libFuzzer plus address and undefined-behaviour checks.
# No finding recovers: each ends the input's run, so the target fails.
option(TQ310_FUZZ "Build the libFuzzer targets of the board links (clang only)" OFF)
if(TQ310_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
                      -fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/ubsan-ignore.txt)
  add_link_options(-fsanitize=address,undefined)
endif()
