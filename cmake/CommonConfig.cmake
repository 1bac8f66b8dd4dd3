# Compile settings shared by every target of the project.
add_library(qolt_common INTERFACE)
target_compile_options(qolt_common INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(qolt_common INTERFACE
  QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_USE_QSTRINGBUILDER)
target_include_directories(qolt_common INTERFACE ${PROJECT_SOURCE_DIR})
if(QOLT_WERROR)
  target_compile_options(qolt_common INTERFACE -Werror)
endif()
if(QOLT_SANITIZE)
  target_compile_options(qolt_common INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(qolt_common INTERFACE -fsanitize=address,undefined)
endif()
if(QOLT_FUZZ)
  # Every library instrumented for the fuzzer and both sanitizers; a sanitizer finding stops the
  # run. The fuzz targets add the fuzzer's main themselves (tests/fuzz).
  target_compile_options(qolt_common INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(qolt_common INTERFACE -fsanitize=address,undefined)
endif()
