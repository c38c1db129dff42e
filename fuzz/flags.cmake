# Instrumentation of the whole program for the fuzz build (TQ310_FUZZ=ON,
# clang): coverage for libFuzzer plus address and undefined-behaviour checks.
option(TQ310_FUZZ "Build the libFuzzer targets of the board links (clang only)" OFF)
if(TQ310_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
